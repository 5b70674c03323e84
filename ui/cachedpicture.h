#pragma once

#include "platform/clock.h"

#include <QCoroTask>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The drawing and loading half of CachedImage: shows the cached copy of `url` at once, then the
// fresh download; sets `failed` when neither could be had. Loading is keyed on `url` and is
// cancelled when the item goes away. The image is scaled to fit with its aspect kept and clipped
// to a rounded rectangle of `radius` over the item's bounds.
class CachedPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize NOTIFY imageChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    explicit CachedPicture(QQuickItem *parent = nullptr);
    ~CachedPicture() override;

    [[nodiscard]] QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);
    [[nodiscard]] double radius() const { return m_radius; }
    void setRadius(double radius);
    [[nodiscard]] bool hasImage() const { return !m_image.isNull(); }
    [[nodiscard]] QSize sourceSize() const { return m_image.size(); }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] bool loading() const { return m_loading; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void urlChanged();
    void radiusChanged();
    void imageChanged();
    void failedChanged();
    void loadingChanged();

protected:
    void componentComplete() override;

private:
    void restart();
    QCoro::Task<> load(QUrl url, quint64 generation, CancelToken token);
    void setImage(const QImage &image);
    void setLoading(bool loading);

    QUrl m_url;
    double m_radius = 0;
    QImage m_image;
    bool m_failed = false;
    bool m_loading = false;
    quint64 m_generation = 0;
    CancelToken m_token;
};
