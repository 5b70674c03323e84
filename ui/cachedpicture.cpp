#include "ui/cachedpicture.h"

#include "ui/imagestore.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

CachedPicture::CachedPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

CachedPicture::~CachedPicture()
{
    m_token.cancel();
}

void CachedPicture::setUrl(const QUrl &url)
{
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    if (isComponentComplete())
        restart();
}

void CachedPicture::setRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void CachedPicture::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    restart();
}

void CachedPicture::restart()
{
    m_token.cancel();
    m_token = CancelToken();
    ++m_generation;
    // A task that is not awaited runs on by itself; it only touches this item after checking
    // that the item still exists and still wants its result.
    (void)load(m_url, m_generation, m_token);
}

QCoro::Task<> CachedPicture::load(QUrl url, quint64 generation, CancelToken token)
{
    QPointer<CachedPicture> self(this);
    setLoading(true);
    const QImage cached = ImageStore::cached(url);
    if (!cached.isNull())
        setImage(cached);
    QCoro::Task<QImage> fetching = ImageStore::fetch(url, token);
    const QImage fresh = co_await std::move(fetching);
    if (!self || token.isCancelled() || generation != self->m_generation)
        co_return;
    if (!fresh.isNull())
        self->setImage(fresh);
    if (self->m_image.isNull() && !self->m_failed) {
        self->m_failed = true;
        Q_EMIT self->failedChanged();
    }
    self->setLoading(false);
}

void CachedPicture::setImage(const QImage &image)
{
    m_image = image;
    Q_EMIT imageChanged();
    update();
}

void CachedPicture::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void CachedPicture::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = boundingRect();
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(bounds, m_radius, m_radius);
        painter->setClipPath(clip);
    }
    QSizeF fitted = m_image.size();
    fitted.scale(bounds.size(), Qt::KeepAspectRatio);
    const QRectF target(bounds.center().x() - fitted.width() / 2, bounds.center().y() - fitted.height() / 2,
        fitted.width(), fitted.height());
    painter->drawImage(target, m_image);
}
