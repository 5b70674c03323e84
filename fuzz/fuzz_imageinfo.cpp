// The disk-image tool's "info" text, read by the clean-up of work folders a stopped install
// left to find the images still attached from them.
#include "engine/workdirs.h"
#include "fuzzsupport.h"

using namespace Qt::Literals::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString output = QString::fromUtf8(Fuzz::bytes(data, size));
    const QList<Engine::AttachedImage> images = Engine::parseImageInfo(output);
    Fuzz::require(images.size() <= output.count(u"image-path"_s), "an image for each image-path line at most");
    for (const Engine::AttachedImage &image : images) {
        for (const QString &device : image.devices)
            Fuzz::require(device.startsWith(u"/dev/"_s), "a device is a /dev/ path");
        for (const QString &mount : image.mountPoints)
            Fuzz::require(mount.startsWith(u'/'), "a mount point is absolute");
    }
    return 0;
}
