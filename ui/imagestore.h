#pragma once

#include "platform/clock.h"

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QUrl>

// The disk cache and downloader of product images: one file per image URL in
// "<caches>/com.tavuri.launcher/images", holding the bytes exactly as the server sent them.
// No index, no expiry; a successful fetch replaces the file. Every failure is silent and gives
// a null image.
namespace ImageStore {

// The cache folder, created (with its parents) on every call; a failure to create it is ignored.
[[nodiscard]] QString dir();
// The first 24 lower-case hexadecimal digits of the SHA-256 of the URL's absolute string.
[[nodiscard]] QString fileName(const QUrl &url);
// The cache file for an image URL.
[[nodiscard]] QString file(const QUrl &url);
// The image decoded from the cache file; null when the file is missing or not an image.
[[nodiscard]] QImage cached(const QUrl &url);
// Downloads the image (10 seconds without data or 30 in all, status 200 only, a body that decodes
// as an image), stores the bytes atomically in the cache and returns the image; null on any
// failure or when `token` is cancelled. Decoding and writing run off the main thread.
[[nodiscard]] QCoro::Task<QImage> fetch(QUrl url, CancelToken token = {});

} // namespace ImageStore
