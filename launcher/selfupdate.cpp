// The portal's own update: recognising a newer portal in the catalog and downloading its
// installer image for the user to open.
#include "launcher/launcher.h"

#include "catalog/catalogstore.h"
#include "catalog/versions.h"
#include "engine/checksum.h"
#include "engine/downloader.h"
#include "engine/downloadname.h"
#include "engine/workdirs.h"
#include "launcher/failure.h"
#include "launcher/logging.h"
#include "platform/background.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/scopeexit.h"
#include "platform/workspace.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// The hidden folders in Downloads where the portal's image is fetched and checked.
constexpr QStringView kSelfDownloadPrefix = u".tavuri-portal-download-";

// "Saved in Downloads as Tavuri-Portal-2.0.dmg."
QString savedSentence(const QString &path)
{
    const QFileInfo file(path);
    if (file.absolutePath() == QDir::homePath())
        //: %1 is the downloaded file's name.
        return QCoreApplication::translate("Launcher", "Saved in your home folder as %1.").arg(file.fileName());
    //: %1 is the folder's name, such as "Downloads", %2 the downloaded file's name.
    return QCoreApplication::translate("Launcher", "Saved in %1 as %2.")
        .arg(QFileInfo(file.absolutePath()).fileName(), file.fileName());
}

} // namespace

bool Launcher::offersSelfUpdate()
{
    return TAVURI_SELF_UPDATE != 0;
}

void Launcher::recogniseSelfUpdate()
{
    // Only the first entry of the portal's kind counts, whatever later ones say.
    const auto entry
        = std::find_if(m_apps.cbegin(), m_apps.cend(), [](const CatalogApp &app) { return app.isLauncher(); });
    if (offersSelfUpdate() && entry != m_apps.cend() && isNewer(entry->version, m_currentVersion))
        setSelfUpdate(*entry);
    else
        setSelfUpdate(std::nullopt);
}

QCoro::Task<> Launcher::downloadLauncher(CatalogApp app)
{
    if (!offersSelfUpdate() || busy())
        co_return;
    const std::optional<QUrl> url = CatalogStore::resolve(app.downloadPath());
    if (!url)
        co_return;
    const std::optional<QString> fileName = downloadName(*url);
    if (!fileName)
        co_return;

    // The last download's outcome goes first, so the card never shows it beside the new one.
    clearOutcome(launcherKey.toString());
    const quint64 serial = startSelfOp({ u"Downloading"_s, tr("Downloading…"), 0.02 });
    QPointer<Launcher> self(this);
    const ScopeExit ended([self] {
        if (self)
            self->endSelfOp();
    });

    // The image is downloaded and checked in a hidden folder of its own beside its final
    // place, and only a verified image gets a visible name, one that nothing holds yet: a file
    // the user already has is never replaced or deleted, and a process stopped half-way leaves
    // no unverified installer under a name the user would trust. The hidden folder is locked
    // while in use, and such folders that a stopped process left go at the next download.
    const QString folder = Paths::downloadsDir();
    QString error;
    QString work;
    try {
        if (!Paths::makeFolders(folder))
            throw FileError(tr("The Downloads folder could not be made."));
        auto cleaning = inBackground([folder] { return Engine::removeStaleWorkDirs(folder, kSelfDownloadPrefix); });
        Outcome<int> cleaned = co_await cleaning;
        Q_UNUSED(cleaned);
        if (!self)
            co_return;
        work = Engine::makeWorkDir(folder, kSelfDownloadPrefix);
    } catch (const std::exception &failure) {
        error = failureText(failure);
    }
    const ScopeExit removeWork([work] {
        if (!work.isEmpty())
            Engine::removeWorkDir(work);
    });

    const auto progress = [report = reporter(), serial](double fraction) {
        report([serial, fraction](Launcher &model) {
            model.updateSelfOp(serial, { u"Downloading"_s, Launcher::tr("Downloading…"), 0.02 + 0.95 * fraction });
        });
    };
    QString downloaded;
    if (error.isEmpty()) {
        try {
            Downloader downloader(work + u'/' + *fileName);
            auto download = downloader.download(*url, progress);
            downloaded = co_await std::move(download);
        } catch (const std::exception &failure) {
            error = failureText(failure);
        }
        if (!self)
            co_return;
    }
    if (error.isEmpty()) {
        auto checking
            = inBackground([downloaded, expected = app.checksum()] { return matchesSha256(downloaded, expected); });
        Outcome<bool> matched = co_await checking;
        if (!self)
            co_return;
        try {
            if (!matched.take())
                error = tr("The download did not match its checksum. Try again in a moment.");
            else
                downloaded = moveToFreeName(downloaded, folder, *fileName);
        } catch (const std::exception &failure) {
            error = failureText(failure);
        }
    }

    if (error.isEmpty()) {
        // A window-less process (the command-line tool) has no desktop to hand the image to;
        // it reports the file instead. A desktop that cannot open the image shows where it is.
        if (Workspace::opensInstallerImages()) {
            if (Workspace::hasDesktop())
                Workspace::openFile(downloaded);
        } else {
            setMessage(launcherKey.toString(), savedSentence(downloaded));
            if (Workspace::hasDesktop())
                Workspace::showInFileManager(downloaded);
        }
        Q_EMIT launcherDownloaded(downloaded);
    } else {
        setError(launcherKey.toString(), error);
    }
}

quint64 Launcher::startSelfOp(Op op)
{
    m_selfSerial = ++m_nextSerial;
    m_selfOp = std::move(op);
    Q_EMIT selfOpChanged();
    Q_EMIT operationsChanged();
    return m_selfSerial;
}

void Launcher::updateSelfOp(quint64 serial, Op op)
{
    if (!m_selfOp || m_selfSerial != serial || *m_selfOp == op)
        return;
    m_selfOp = std::move(op);
    Q_EMIT selfOpChanged();
    Q_EMIT operationsChanged();
}

void Launcher::endSelfOp()
{
    m_selfSerial = 0;
    if (!m_selfOp)
        return;
    m_selfOp.reset();
    Q_EMIT selfOpChanged();
    Q_EMIT operationsChanged();
}
