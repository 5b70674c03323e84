// tavuri-portal-cli with a folder it writes on a full disk, and under a file-size limit: each
// run ends normally with the system's own reason for the failure, leaves nothing half-made, and
// keeps what the user had.
#include "clirun.h"
#include "support/confined.h"
#include "tests/launcher/shop.h"

#include "support/demoroot.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 KiB = 1024;

enum class Padding { None, Random, Zeros };

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Work folders and their locks, and the download's pieces, left in a folder.
QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList(
        { u"tavuri-*"_s, u".*.part"_s, u".tavuri-*"_s }, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The images the disk-image tool still lists as attached.
qsizetype attachedImages(const Shop &shop)
{
    return QJsonDocument::fromJson(readAll(shop.systemRoot() + u"/var/run/hdiutil/images.json"_s)).array().size();
}

} // namespace

class TestCliDiskFull : public QObject
{
    Q_OBJECT

    std::unique_ptr<Shop> m_shop;

    // A plug-in disk image; `padding` adds a file of `size` bytes beside the package in it
    // (random bytes make the image that large, zeros only its unpacked contents).
    Shop::Package image(const QString &version, Padding padding, qint64 size)
    {
        const QString ccx = m_shop->env().root() + u"/quill.ccx"_s;
        if (!DemoRoot::makeCcx(ccx, DemoRoot::manifest(u"Quillmark"_s, version)))
            qFatal("could not make a package");
        QMap<QString, QByteArray> files { { u"Installer/quillmark.ccx"_s, readAll(ccx) } };
        if (padding == Padding::Random) {
            QByteArray bytes(size, Qt::Uninitialized);
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
            files.insert(u"Installer/padding.bin"_s, bytes);
        } else if (padding == Padding::Zeros) {
            files.insert(u"Installer/padding.bin"_s, QByteArray(size, '\0'));
        }
        const QString zip = m_shop->env().root() + u"/quill.zip"_s;
        QFile::remove(zip);
        if (!DemoRoot::makeZip(zip, files))
            qFatal("could not make a disk image");
        return m_shop->file(u"quill-%1.dmg"_s.arg(version), readAll(zip));
    }

    CliRun::Result confinedRun(const Confined::Disk &disk, const QStringList &arguments)
    {
        QProcess process;
        Confined::start(process, disk, TestPaths::bin() + u"/tavuri-portal-cli"_s,
            QStringList { u"--site-base"_s, m_shop->base().toString(), u"--system-root"_s, m_shop->systemRoot() }
                + arguments);
        return CliRun::finish(process);
    }

    QString temp() const { return m_shop->env().root() + u"/tmp"_s; }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<Shop>(Shop::Server::Process);
        QVERIFY2(m_shop->problem().isEmpty(), qPrintable(m_shop->problem()));
    }

    void cleanup() { m_shop.reset(); }

    void temporaryFolderFull_data()
    {
        QTest::addColumn<int>("padding");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("disk");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("logged");
        const QStringList failed { u"Could not install Quillmark"_s };
        // An install that could not even start logs nothing.
        QTest::addRow("no room for a work folder") << int(Padding::None) << 0LL << 256 * KiB << true
                                                   << u"Could not create a working folder."_s << QStringList();
        QTest::addRow("room for the work folder, not the download")
            << int(Padding::Random) << 512 * KiB << 128 * KiB << false << u"No space left on device"_s << failed;
        QTest::addRow("room for the download, not its unpacking")
            << int(Padding::Zeros) << 4096 * KiB << 512 * KiB << false
            << u"The download could not be opened (No space left on device)."_s << failed;
    }

    // The install fails with the disk's own reason, its work folder and image go, and the next
    // install, with room again, works.
    void temporaryFolderFull()
    {
        QFETCH(int, padding);
        QFETCH(qint64, size);
        QFETCH(qint64, disk);
        QFETCH(bool, fill);
        QFETCH(QString, error);
        if (const QString problem = Confined::mountProblem(); !problem.isEmpty())
            QSKIP(qPrintable(u"no private tmpfs mount here: "_s + problem));
        m_shop->publish(
            { Shop::plugin(u"quill"_s, u"Quillmark"_s, u"1.2.0"_s, image(u"1.2.0"_s, Padding(padding), size)) });

        const CliRun::Result run
            = confinedRun({ .folder = temp(), .size = disk, .fill = fill }, { u"install"_s, u"quill"_s, u"--json"_s });
        QVERIFY2(run.code == 1, run.err.constData());
        QCOMPARE(run.json()[u"error"_s].toString(), error);
        QCOMPARE(leftovers(temp()), QStringList());
        QCOMPARE(attachedImages(*m_shop), 0);
        QCOMPARE(CliRun::product(*m_shop, u"quill"_s)[u"installedVersion"_s].toString(), QString());
        QTEST(CliRun::activityTexts(*m_shop), "logged");

        QCOMPARE(CliRun::run(*m_shop, { u"install"_s, u"quill"_s, u"--json"_s }).code, 0);
        QCOMPARE(CliRun::product(*m_shop, u"quill"_s)[u"installedVersion"_s].toString(), u"1.2.0"_s);
    }

    void fileSizeLimit_data()
    {
        QTest::addColumn<int>("padding");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("error");
        QTest::addRow("a download beyond the limit") << int(Padding::Random) << 512 * KiB << u"File too large"_s;
        // The disk-image tool, started by the run, meets the limit itself.
        QTest::addRow("unpacking beyond the limit")
            << int(Padding::Zeros) << 4096 * KiB << u"The download could not be opened (File too large)."_s;
    }

    // A write past the file-size limit fails like a full disk: the process is not killed.
    void fileSizeLimit()
    {
        QFETCH(int, padding);
        QFETCH(qint64, size);
        QFETCH(QString, error);
        m_shop->publish(
            { Shop::plugin(u"quill"_s, u"Quillmark"_s, u"1.2.0"_s, image(u"1.2.0"_s, Padding(padding), size)) });
        const CliRun::Result run = confinedRun({ .fileLimit = 256 * KiB }, { u"install"_s, u"quill"_s, u"--json"_s });
        QVERIFY2(run.code == 1, run.err.constData());
        QCOMPARE(run.json()[u"error"_s].toString(), error);
        QCOMPARE(leftovers(temp()), QStringList());
        QCOMPARE(attachedImages(*m_shop), 0);
    }

    void downloadsFull_data()
    {
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QString>("error");
        QTest::addRow("no room at all") << true << u"No space left on device"_s;
        QTest::addRow("room for its folder, not the image") << false << u"No space left on device"_s;
    }

    // The portal's image cannot be saved: the user's file of that name is untouched and
    // nothing else is left in Downloads.
    void downloadsFull()
    {
        QFETCH(bool, fill);
        QFETCH(QString, error);
        if (const QString problem = Confined::mountProblem(); !problem.isEmpty())
            QSKIP(qPrintable(u"no private tmpfs mount here: "_s + problem));
        QByteArray bytes(256 * KiB, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        const Shop::Package portal = m_shop->file(u"portal.dmg"_s, bytes);
        m_shop->publish(
            { QJsonObject { { u"id"_s, u"portal"_s }, { u"name"_s, u"Tavuri Portal"_s }, { u"kind"_s, u"launcher"_s },
                { u"version"_s, u"99.0"_s }, { u"download"_s, portal.path }, { u"sha256"_s, portal.sha256 } } });
        const QString mine = m_shop->downloads() + u"/portal.dmg"_s;
        {
            QFile file(mine);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("mine") == 4);
        }

        const CliRun::Result run
            = confinedRun({ .folder = m_shop->downloads(), .size = 64 * KiB, .fill = fill }, { u"download-portal"_s });
        QCOMPARE(run.code, 1);
        // Its last line; the ones before it show the progress.
        QCOMPARE(QString::fromUtf8(run.err).trimmed().section(u'\n', -1), error);
        QCOMPARE(QDir(m_shop->downloads()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { u"portal.dmg"_s });
        QCOMPARE(readAll(mine), QByteArray("mine"));
    }

    // With the settings' disk full the install still works; the activity log it could not
    // extend keeps the lines it had.
    void configFull()
    {
        if (const QString problem = Confined::mountProblem(); !problem.isEmpty())
            QSKIP(qPrintable(u"no private tmpfs mount here: "_s + problem));
        m_shop->publish({ Shop::plugin(u"quill"_s, u"Quillmark"_s, u"1.2.0"_s, image(u"1.2.0"_s, Padding::None, 0)) });
        QCOMPARE(CliRun::run(*m_shop, { u"install"_s, u"quill"_s, u"--json"_s }).code, 0);
        const QString config = m_shop->env().home() + u"/.config"_s;
        m_shop->publish({ Shop::plugin(u"quill"_s, u"Quillmark"_s, u"1.3.0"_s, image(u"1.3.0"_s, Padding::None, 0)) });

        const CliRun::Result run = confinedRun(
            { .folder = config, .size = 64 * KiB, .fill = true }, { u"install"_s, u"quill"_s, u"--json"_s });
        QVERIFY2(run.code == 0, run.out.constData());
        QCOMPARE(CliRun::product(*m_shop, u"quill"_s)[u"installedVersion"_s].toString(), u"1.3.0"_s);
        QCOMPARE(CliRun::activityTexts(*m_shop), QStringList { u"Installed Quillmark 1.2.0"_s });
    }
};

QTEST_GUILESS_MAIN(TestCliDiskFull)
#include "test_cli_diskfull.moc"
