#include "platform/bundle.h"

#include "platform/plist.h"
#include "platform/runningapps.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr QStringView kMacOSMarker = u".app/Contents/MacOS/";
}

namespace Bundle {

std::optional<QVariantMap> info(const QString &bundlePath)
{
    // No bundle (an empty mainBundle(), say) must not read "/Contents/Info.plist".
    if (bundlePath.isEmpty())
        return std::nullopt;
    return Plist::read(bundlePath + u"/Contents/Info.plist"_s);
}

std::optional<QString> string(const QString &bundlePath, const QString &key)
{
    const std::optional<QVariantMap> plist = info(bundlePath);
    if (!plist)
        return std::nullopt;
    const QVariant value = plist->value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

QString containing(const QString &filePath)
{
    if (filePath.isEmpty())
        return {};
    const QString path = QDir::cleanPath(QDir(filePath).absolutePath());
    // The innermost bundle wins when bundles are nested.
    const qsizetype at = path.lastIndexOf(kMacOSMarker);
    // ".app" must end a named component ("/x/Name.app", not "/x/.app") and a file must follow.
    if (at <= 0 || path.at(at - 1) == u'/' || at + kMacOSMarker.size() >= path.size())
        return {};
    return path.first(at + 4); // up to and including ".app"
}

QString mainBundle()
{
    return containing(RunningApps::executableOf(u"/proc/self"_s));
}

QString executable(const QString &bundlePath)
{
    const std::optional<QString> name = string(bundlePath, u"CFBundleExecutable"_s);
    if (!name || name->isEmpty() || name->contains(u'/') || *name == u"."_s || *name == u".."_s)
        return {};
    return bundlePath + u"/Contents/MacOS/"_s + *name;
}

} // namespace Bundle
