#include "ui/brandfonts.h"

#include "ui/bundleresources.h"
#include "ui/logging.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

using namespace Qt::Literals::StringLiterals;

void registerBrandFonts()
{
    const QString resources = BundleResources::dir();
    if (resources.isEmpty())
        return;
    registerFontsIn(resources + u"/Fonts"_s);
}

QStringList registerFontsIn(const QString &folder)
{
    QStringList handed;
    const QDir dir(folder);
    // Direct entries only, hidden ones included; a folder that cannot be listed gives nothing.
    const QFileInfoList entries
        = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.suffix().toLower() != u"ttf"_s)
            continue;
        handed.append(entry.absoluteFilePath());
        if (QFontDatabase::addApplicationFont(entry.absoluteFilePath()) < 0)
            qCWarning(lcUi) << "the font could not be loaded:" << entry.absoluteFilePath();
    }
    return handed;
}
