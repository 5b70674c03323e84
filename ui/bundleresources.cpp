#include "ui/bundleresources.h"

#include "platform/bundle.h"

#include <QHash>
#include <QMutex>

using namespace Qt::Literals::StringLiterals;

namespace BundleResources {

namespace {

struct State
{
    QMutex mutex;
    QString override;
    QHash<QString, QImage> pictures; // keyed by full path
};

State &state()
{
    static State s;
    return s;
}

} // namespace

QString dir()
{
    {
        QMutexLocker lock(&state().mutex);
        if (!state().override.isEmpty())
            return state().override;
    }
    const QString own = Bundle::mainBundle();
    if (!own.isEmpty())
        return own + u"/Contents/Resources"_s;
    return QString::fromUtf8(TAVURI_BUNDLE_RESOURCES);
}

void setDir(const QString &folder)
{
    QMutexLocker lock(&state().mutex);
    state().override = folder;
}

QImage picture(const QString &name)
{
    const QString path = dir() + u'/' + name + u".png"_s;
    QMutexLocker lock(&state().mutex);
    auto it = state().pictures.constFind(path);
    if (it != state().pictures.constEnd())
        return *it;
    QImage image(path);
    if (!image.isNull())
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    state().pictures.insert(path, image);
    return image;
}

} // namespace BundleResources
