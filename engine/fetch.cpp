// The first half of an install: work folder, download, checksum and disk-image unpacking.
#include "engine/downloader.h"
#include "engine/downloadname.h"
#include "engine/engine.h"
#include "engine/launchererror.h"
#include "engine/logging.h"
#include "engine/shell.h"

#include "catalog/catalogstore.h"
#include "platform/background.h"
#include "platform/error.h"
#include "platform/filewrite.h"
#include "platform/paths.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>

using namespace Qt::Literals::StringLiterals;

namespace Engine {

namespace {

QString invalidAddress()
{
    return QCoreApplication::translate("Engine", "The download address in the app list is not valid.");
}

// Creates a folder with its parents, throwing the system's reason when it cannot.
void makePath(const QString &dir)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(dir).toStdString()), error);
    if (error)
        throw FileError(QString::fromStdString(error.message()));
}

// Detaches the image when the unpacking step leaves, whichever way it leaves.
class Detach
{
public:
    Detach(QString tool, QString mount) : m_tool(std::move(tool)), m_mount(std::move(mount)) { }
    ~Detach()
    {
        (void)shell(m_tool, { u"detach"_s, m_mount, u"-force"_s });
        qCDebug(lcEngine) << "fetch: detached" << m_mount;
    }
    Detach(const Detach &) = delete;
    Detach &operator=(const Detach &) = delete;

private:
    QString m_tool;
    QString m_mount;
};

// The cause a failed attach names when it is the disk's, not the image's: a full disk or a
// file-size limit reads as itself rather than as a bad download.
std::optional<QString> diskCause(const QString &output)
{
    for (const int code : { ENOSPC, EDQUOT, EFBIG }) {
        const QString cause = QString::fromLocal8Bit(std::strerror(code));
        if (output.contains(cause, Qt::CaseInsensitive))
            return cause;
    }
    return std::nullopt;
}

// Copies in 1 MiB chunks, failing with the system's own reason: QFile::copy() reports a full
// disk as "Failure to write block". A partial copy is deleted.
void copyFile(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw FileError(source.errorString());
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw FileError(target.errorString());
    try {
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (qint64 n; (n = source.read(chunk.data(), chunk.size())) > 0;)
            FileWrite::writeAll(target, QByteArrayView(chunk.constData(), n));
        if (source.error() != QFileDevice::NoError)
            throw FileError(source.errorString());
    } catch (...) {
        target.remove();
        throw;
    }
}

} // namespace

QCoro::Task<QString> fetchPlugin(CatalogApp app, QString work, Stage stage)
{
    // Plain helpers keep conditional temporaries out of the coroutine body (g++ 12 mishandles them).
    const CatalogApp::PackageSource source = app.packageSource();
    const auto report = [stage](const QString &text, double fraction) {
        if (stage)
            stage(text, fraction);
    };

    const std::optional<QUrl> url = CatalogStore::resolve(source.address);
    if (!url)
        throw LauncherError(invalidAddress());
    // The address comes from the catalog, so a file name that could leave the work folder is
    // refused like a bad address.
    const std::optional<QString> name = downloadName(*url);
    if (!name)
        throw LauncherError(invalidAddress());
    const QString target = work + u'/' + *name;

    report(QCoreApplication::translate("Engine", "Downloading…"), 0.02);
    qCDebug(lcEngine) << "fetch: downloading" << *url;
    Downloader downloader(target);
    // The checksum is taken as the body is written, and a package that does not match never
    // gets its name in the work folder: what is left there has been checked.
    downloader.setCheck({ .sha256 = source.checksum,
        .refusal = QCoreApplication::translate(
            "Engine", "The download did not match its checksum, so it was not installed. Try again in a moment."),
        .onChecking = [report] {
            qCDebug(lcEngine) << "fetch: downloaded";
            report(QCoreApplication::translate("Engine", "Checking the download…"), 0.64);
        } });
    const Downloader::Progress progress = [report](double fraction) {
        report(QCoreApplication::translate("Engine", "Downloading…"), 0.02 + 0.6 * fraction);
    };
    QCoro::Task<QString> transfer = downloader.download(*url, progress);
    QString file = co_await transfer;
    qCDebug(lcEngine) << "fetch: checked" << file;

    if (QFileInfo(file).suffix().toLower() == u"ccx"_s)
        co_return file;

    report(QCoreApplication::translate("Engine", "Opening the installer…"), 0.7);
    QFuture<Outcome<QString>> unpacking = inBackground([file, work] { return extractCCX(file, work); });
    Outcome<QString> unpacked = co_await unpacking;
    co_return unpacked.take();
}

QString extractCCX(const QString &dmg, const QString &work)
{
    const QString mount = work + u"/mount"_s;
    makePath(mount);

    const QString tool = systemPath(u"/usr/bin/hdiutil");
    const std::chrono::milliseconds limit = ToolLimits::current().lengthy;
    const ShellResult attach = shell(
        tool, { u"attach"_s, dmg, u"-nobrowse"_s, u"-readonly"_s, u"-noautoopen"_s, u"-mountpoint"_s, mount }, limit);
    if (attach.timedOut) {
        // It may have got as far as attaching: undo that too.
        (void)shell(tool, { u"detach"_s, mount, u"-force"_s });
        //: %1 is a duration, such as "10 minutes".
        throw LauncherError(QCoreApplication::translate("Engine",
            "The download could not be opened: the disk-image tool did not finish within %1, so Portal stopped it.")
                                .arg(limitText(limit)));
    }
    if (attach.code != 0) {
        if (const std::optional<QString> cause = diskCause(attach.output))
            //: %1 is the disk-image tool's reason.
            throw LauncherError(
                QCoreApplication::translate("Engine", "The download could not be opened (%1).").arg(*cause));
        throw LauncherError(QCoreApplication::translate("Engine", "The download could not be opened."));
    }
    const Detach detach(tool, mount);
    qCDebug(lcEngine) << "fetch: attached" << dmg;

    const QFileInfo mountInfo(mount);
    if (!mountInfo.isDir() || !mountInfo.isReadable())
        throw LauncherError(QCoreApplication::translate("Engine", "The download was empty."));

    // Hidden entries and the insides of bundles are walked too; linked folders are not entered.
    QDirIterator walk(
        mount, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        if (entry.suffix().toLower() != u"ccx"_s || !entry.isFile())
            continue;
        QString copy = work + u'/' + entry.fileName();
        copyFile(entry.filePath(), copy);
        qCDebug(lcEngine) << "fetch: copied" << copy;
        return copy;
    }
    throw LauncherError(QCoreApplication::translate("Engine", "The plugin file was not found inside the download."));
}

} // namespace Engine
