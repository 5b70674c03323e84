// tavuri-hdiutil: a stand-in for the system's disk-image tool, with its command lines and output.
//
//   hdiutil attach IMAGE [-nobrowse] [-readonly] [-noautoopen] [-mountpoint DIR]
//   hdiutil detach DIR|DEVICE [-force]
//   hdiutil info
//
// "Attaching" unpacks a UDIF disk image, an ISO 9660 image or a zip file with 7-Zip into the
// mount point, laid out as a mount would show the volume; detaching removes what it unpacked.
// The attached images are recorded under the system root in "var/run/hdiutil/images.json".
// The system root is taken from the tool's own path when it is called as
// "<root>/usr/bin/hdiutil", else from TAVURI_SYSTEM_ROOT, else "/".
#include "standin/hold.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

int fail(const QString &verb, const QString &reason)
{
    print(stderr, u"hdiutil: %1 failed - %2\n"_s.arg(verb, reason));
    return 1;
}

int usage()
{
    print(stderr,
        u"Usage: hdiutil <verb> <options>\n"
        u"  attach IMAGE [-nobrowse] [-readonly] [-noautoopen] [-mountpoint DIR]\n"
        u"  detach DIR|DEVICE [-force]\n"
        u"  info\n"_s);
    return 1;
}

QString systemRoot(const QString &invokedAs)
{
    const QString suffix = u"/usr/bin/hdiutil"_s;
    const QString self = QDir::cleanPath(QFileInfo(invokedAs).absoluteFilePath());
    if (self.endsWith(suffix) && self.size() > suffix.size())
        return self.chopped(suffix.size());
    const QString env = qEnvironmentVariable("TAVURI_SYSTEM_ROOT");
    return env.isEmpty() ? u"/"_s : QDir::cleanPath(env);
}

// The list of attached images, read and rewritten under a lock so that concurrent calls
// do not lose each other's entries.
class Registry
{
public:
    explicit Registry(const QString &root)
        : m_dir(QDir::cleanPath(root + u"/var/run/hdiutil"_s)), m_lock(m_dir + u"/images.lock"_s)
    {
        QDir().mkpath(m_dir);
        m_lock.setStaleLockTime(0);
        m_ok = m_lock.lock();
        QFile file(m_dir + u"/images.json"_s);
        if (file.open(QIODevice::ReadOnly))
            m_images = QJsonDocument::fromJson(file.readAll()).array();
    }

    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] QJsonArray &images() { return m_images; }

    [[nodiscard]] bool save() const
    {
        QSaveFile file(m_dir + u"/images.json"_s);
        return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(m_images).toJson()) >= 0 && file.commit();
    }

    [[nodiscard]] int nextDevice() const
    {
        int device = 4; // the numbers a Mac gives its first attached images
        for (const QJsonValue image : m_images)
            device = std::max(device, image[u"device"_s].toInt() + 1);
        return device;
    }

private:
    QString m_dir;
    QLockFile m_lock;
    QJsonArray m_images;
    bool m_ok = false;
};

QString sevenZip()
{
    return QStandardPaths::findExecutable(u"7zz"_s);
}

// The archive type 7-Zip sees in the file ("Dmg", "Iso", "zip", …), or "" when it sees none.
QString imageType(const QString &image)
{
    QProcess process;
    process.start(sevenZip(), { u"l"_s, u"-slt"_s, u"--"_s, image });
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return {};
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines) {
        if (line.startsWith(u"Type = "_s))
            return line.sliced(7).trimmed();
    }
    return {};
}

// Unpacked folders from read-only media keep their modes; make them writable to the owner so
// that detaching can remove them.
void makeOwnerWritable(const QString &dir)
{
    QDirIterator walk(
        dir, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        QFile entry(walk.next());
        if (!walk.fileInfo().isSymLink())
            entry.setPermissions(
                entry.permissions() | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    }
}

// 7-Zip puts an HFS+ volume's contents under a folder named after the volume, and shows the
// volume's hidden metadata folder that a mount never lists; lay it out as a mount shows it.
bool liftVolume(const QString &mount)
{
    QDir dir(mount);
    const QFileInfoList top = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (top.size() != 1 || !top.first().isDir() || top.first().isSymLink())
        return true;
    // Renamed aside first: the volume may hold an entry with the volume's own name.
    const QString aside = u".volume-"_s + QUuid::createUuid().toString(QUuid::Id128);
    if (!dir.rename(top.first().fileName(), aside))
        return false;
    QDir volume(mount + u'/' + aside);
    const QStringList entries = volume.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry == u"[HFS+ Private Data]"_s) {
            QDir(volume.filePath(entry)).removeRecursively();
            continue;
        }
        if (!dir.rename(aside + u'/' + entry, entry))
            return false;
    }
    return dir.rmdir(aside);
}

void emptyFolder(const QString &path)
{
    makeOwnerWritable(path);
    QDir dir(path);
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            dir.remove(entry.fileName());
    }
}

QString column(const QString &text, qsizetype width)
{
    return text.leftJustified(width, u' ');
}

// The lines the real tool prints for an attached image: the whole disk, then its volume.
QString deviceLines(const QJsonObject &image)
{
    const QString disk = u"/dev/disk%1"_s.arg(image[u"device"_s].toInt());
    const QString mount = image[u"mountpoint"_s].toString();
    if (image[u"type"_s].toString() == u"Dmg"_s)
        return column(disk, 20) + u'\t' + column(u"GUID_partition_scheme"_s, 31) + u"\t\n" + column(disk + u"s1"_s, 20)
            + u'\t' + column(u"Apple_HFS"_s, 31) + u'\t' + mount + u'\n';
    return column(disk, 20) + u'\t' + column(QString(), 31) + u'\t' + mount + u'\n';
}

int attach(const QString &root, QStringList arguments)
{
    QString image;
    QString mount;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == u"-mountpoint"_s) {
            if (arguments.isEmpty())
                return usage();
            mount = arguments.takeFirst();
        } else if (argument == u"-nobrowse"_s || argument == u"-readonly"_s || argument == u"-noautoopen"_s
            || argument == u"-quiet"_s) {
            continue;
        } else if (!argument.startsWith(u'-') && image.isEmpty()) {
            image = argument;
        } else {
            return usage();
        }
    }
    if (image.isEmpty())
        return usage();
    const QFileInfo imageInfo(image);
    if (!imageInfo.isFile())
        return fail(u"attach"_s, u"No such file or directory"_s);
    if (sevenZip().isEmpty())
        return fail(u"attach"_s, u"7zz (7-Zip) is not installed"_s);

    const QString type = imageType(imageInfo.absoluteFilePath());
    static const QStringList known = { u"Dmg"_s, u"Iso"_s, u"Udf"_s, u"zip"_s };
    if (!known.contains(type))
        return fail(u"attach"_s, u"image not recognized"_s);

    if (mount.isEmpty())
        mount = QDir::cleanPath(root + u"/Volumes/"_s + imageInfo.completeBaseName());
    mount = QDir::cleanPath(QFileInfo(mount).absoluteFilePath());

    Registry registry(root);
    if (!registry.ok())
        return fail(u"attach"_s, u"the list of attached images is locked"_s);
    for (const QJsonValue attached : registry.images()) {
        if (attached[u"mountpoint"_s].toString() == mount)
            return fail(u"attach"_s, u"Resource busy"_s);
    }
    const bool created = !QFileInfo::exists(mount);
    if (created && !QDir().mkpath(mount))
        return fail(u"attach"_s, u"Permission denied"_s);
    if (!QDir(mount).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return fail(u"attach"_s, u"Resource busy"_s);

    QProcess unpack;
    unpack.setProcessChannelMode(QProcess::MergedChannels);
    unpack.start(sevenZip(),
        { u"x"_s, u"-y"_s, u"-sns-"_s, u"-bso0"_s, u"-bsp0"_s, u"-o"_s + mount, u"--"_s,
            imageInfo.absoluteFilePath() });
    const bool unpacked
        = unpack.waitForFinished(-1) && unpack.exitStatus() == QProcess::NormalExit && unpack.exitCode() == 0;
    makeOwnerWritable(mount);
    if (!unpacked || (type == u"Dmg"_s && !liftVolume(mount))) {
        // A full disk, or a file-size limit, is named as the real tool names it.
        const QString said = QString::fromLocal8Bit(unpack.readAll());
        emptyFolder(mount);
        if (created)
            QDir().rmdir(mount);
        for (const int code : { ENOSPC, EFBIG }) {
            const QString cause = QString::fromLocal8Bit(std::strerror(code));
            if (said.contains(cause, Qt::CaseInsensitive))
                return fail(u"attach"_s, cause);
        }
        return fail(u"attach"_s, u"corrupt image"_s);
    }

    QJsonObject entry { { u"image"_s, imageInfo.absoluteFilePath() }, { u"mountpoint"_s, mount },
        { u"device"_s, registry.nextDevice() }, { u"type"_s, type }, { u"createdMountpoint"_s, created },
        { u"blocks"_s, (imageInfo.size() + 511) / 512 } };
    registry.images().append(entry);
    if (!registry.save()) {
        emptyFolder(mount);
        return fail(u"attach"_s, u"the list of attached images could not be written"_s);
    }
    print(stdout, deviceLines(entry));
    return 0;
}

int detach(const QString &root, QStringList arguments)
{
    arguments.removeAll(u"-force"_s);
    arguments.removeAll(u"-quiet"_s);
    if (arguments.size() != 1)
        return usage();
    const QString target = arguments.first();
    const QString path = QDir::cleanPath(QFileInfo(target).absoluteFilePath());

    Registry registry(root);
    if (!registry.ok())
        return fail(u"detach"_s, u"the list of attached images is locked"_s);
    QJsonArray &images = registry.images();
    for (qsizetype i = 0; i < images.size(); ++i) {
        const QJsonObject image = images.at(i).toObject();
        const QString disk = u"/dev/disk%1"_s.arg(image[u"device"_s].toInt());
        if (image[u"mountpoint"_s].toString() != path && target != disk && target != disk + u"s1"_s)
            continue;
        const QString mount = image[u"mountpoint"_s].toString();
        emptyFolder(mount);
        if (image[u"createdMountpoint"_s].toBool())
            QDir().rmdir(mount);
        images.removeAt(i);
        if (!registry.save())
            return fail(u"detach"_s, u"the list of attached images could not be written"_s);
        print(stdout, u"\"disk%1\" ejected.\n"_s.arg(image[u"device"_s].toInt()));
        return 0;
    }
    return fail(u"detach"_s, u"No such file or directory"_s);
}

int info(const QString &root)
{
    Registry registry(root);
    QString text = u"framework       : 671.100.2\n"
                   u"driver          : 10.8\n"_s;
    for (const QJsonValue value : registry.images()) {
        const QJsonObject image = value.toObject();
        const QString path = image[u"image"_s].toString();
        const bool udif = image[u"type"_s].toString() == u"Dmg"_s;
        text += u"================================================\n"_s;
        text += u"image-path      : "_s + path + u'\n';
        text += u"image-alias     : "_s + path + u'\n';
        text += u"shadow-path     : <none>\n"_s;
        text
            += u"icon-path       : /System/Library/PrivateFrameworks/DiskImages.framework/Resources/CDiskImage.icns\n"_s;
        text += u"image-type      : "_s + (udif ? u"UDIF read-only compressed (zlib)"_s : u"read-only disk image"_s)
            + u'\n';
        text += u"system-image    : TRUE\n"_s;
        text += u"blockcount      : %1\n"_s.arg(image[u"blocks"_s].toInteger());
        text += u"blocksize       : 512\n"_s;
        text += u"writeable       : FALSE\n"_s;
        text += u"autodiskmount   : TRUE\n"_s;
        text += u"removable       : TRUE\n"_s;
        text += u"image-encrypted : false\n"_s;
        text += u"mounting user   : "_s + qEnvironmentVariable("USER", u"root"_s) + u'\n';
        text += u"mounting mode   : <unknown>\n"_s;
        text += deviceLines(image);
    }
    print(stdout, text);
    return 0;
}

// Test switches that make the tool hang, for time-limit and interruption tests: while the
// empty file `name` is in "<root>/var/run/hdiutil", wait (at most an hour), holding no lock.
// Meanwhile the file "`name`.waiting" beside it says that a call waits there.
//   hang-attach        before attaching
//   hang-after-attach  after the image is attached and recorded, before the tool exits
//   hang-detach        before detaching
void waitWhileSwitch(const QString &root, const QString &name)
{
    Standin::holdWhile(QDir::cleanPath(root + u"/var/run/hdiutil/"_s + name));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    const QString root = systemRoot(arguments.takeFirst());
    if (arguments.isEmpty())
        return usage();
    const QString verb = arguments.takeFirst();
    if (verb == u"attach"_s) {
        waitWhileSwitch(root, u"hang-attach"_s);
        const int code = attach(root, arguments);
        waitWhileSwitch(root, u"hang-after-attach"_s);
        return code;
    }
    if (verb == u"detach"_s || verb == u"eject"_s) {
        waitWhileSwitch(root, u"hang-detach"_s);
        return detach(root, arguments);
    }
    if (verb == u"info"_s && arguments.isEmpty())
        return info(root);
    return usage();
}
