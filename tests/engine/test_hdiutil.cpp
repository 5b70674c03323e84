// The stand-in disk-image tool, run as a real process the way the engine runs it.
#include "engine/shell.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList tree(const QString &dir)
{
    QStringList entries;
    QDirIterator walk(
        dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext())
        entries.append(QDir(dir).relativeFilePath(walk.next()));
    entries.sort();
    return entries;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestHdiutil : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_tool; // "<root>/usr/bin/hdiutil"

    ShellResult hdiutil(const QStringList &arguments) const { return shell(m_tool, arguments); }

    ShellResult attach(const QString &image, const QString &mount) const
    {
        return hdiutil(
            { u"attach"_s, image, u"-nobrowse"_s, u"-readonly"_s, u"-noautoopen"_s, u"-mountpoint"_s, mount });
    }

    // A folder of sample content: a package inside a sub-folder and a file at the top.
    QString sampleFolder() const
    {
        QString folder = m_dir.filePath(u"content"_s);
        writeFile(folder + u"/Read Me.txt"_s, "hello");
        writeFile(folder + u"/Plugin/Tool.ccx"_s, "package bytes");
        return folder;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString root = m_dir.filePath(u"root"_s);
        QVERIFY(QDir().mkpath(root + u"/usr/bin"_s));
        m_tool = root + u"/usr/bin/hdiutil"_s;
        QVERIFY(QFile::link(TestPaths::bin() + u"/tavuri-hdiutil"_s, m_tool));
        if (QStandardPaths::findExecutable(u"7zz"_s).isEmpty())
            QSKIP("7zz (Debian package 7zip) is not installed");
    }

    void realUdifImage()
    {
        const QString fixtures = TestPaths::fixtures();
        if (fixtures.isEmpty())
            QSKIP("../shared/fixtures is absent: no real UDIF image to attach");
        const QString image = fixtures + u"/hfsplus_zlib.dmg"_s;
        const QString mount = m_dir.filePath(u"udif/mount"_s);
        QVERIFY(QDir().mkpath(mount));

        const ShellResult attached = attach(image, mount);
        QCOMPARE(attached.code, 0);
        // The real tool's layout: whole disk, then the HFS volume at the mount point.
        static const QRegularExpression lines(u"^/dev/disk(\\d+) +\tGUID_partition_scheme +\t\n"
                                              u"/dev/disk\\1s1 +\tApple_HFS +\t"_s
            + QRegularExpression::escape(mount) + u"\n$"_s);
        QVERIFY2(lines.match(attached.output).hasMatch(), qPrintable(attached.output));

        // The volume's own contents at the mount point, as a mount shows them: no folder named
        // after the volume, no forks or attributes as extra files.
        const QStringList entries = tree(mount);
        for (const QString &expected :
            { u"passwords.txt"_s, u"a_directory/a_file"_s, u"a_directory/another_file"_s, u"a_link"_s })
            QVERIFY2(entries.contains(expected), qPrintable(entries.join(u", "_s)));
        QVERIFY2(!entries.contains(u"hfsplus_test"_s), qPrintable(entries.join(u", "_s)));
        for (const QString &entry : entries)
            QVERIFY2(!entry.contains(u':'), qPrintable(entry));
        QCOMPARE(QFileInfo(mount + u"/passwords.txt"_s).size(), 116);
        QVERIFY(QFileInfo(mount + u"/a_link"_s).isSymLink());

        QVERIFY(hdiutil({ u"info"_s }).output.contains(u"image-path      : "_s + image + u'\n'));
        const ShellResult detached = hdiutil({ u"detach"_s, mount, u"-force"_s });
        QCOMPARE(detached.code, 0);
        QVERIFY2(detached.output.endsWith(u"\" ejected.\n"_s), qPrintable(detached.output));
        QCOMPARE(tree(mount), QStringList());
        QVERIFY(!hdiutil({ u"info"_s }).output.contains(image));
    }

    void otherImages_data()
    {
        QTest::addColumn<QStringList>("make"); // program and arguments; IMAGE and FOLDER are filled in
        QTest::addRow("ISO 9660") << QStringList { u"xorriso"_s, u"-as"_s, u"mkisofs"_s, u"-quiet"_s, u"-V"_s,
            u"Tool"_s, u"-J"_s, u"-R"_s, u"-o"_s, u"IMAGE"_s, u"FOLDER"_s };
        QTest::addRow("zip") << QStringList { u"7zz"_s, u"a"_s, u"-tzip"_s, u"-bso0"_s, u"IMAGE"_s, u"FOLDER/*"_s };
    }

    void otherImages()
    {
        QFETCH(QStringList, make);
        const QString folder = sampleFolder();
        const QString image = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + u" Tool.dmg"_s);
        const QString program = QStandardPaths::findExecutable(make.takeFirst());
        if (program.isEmpty())
            QSKIP("the tool that makes this kind of image is not installed");
        make.replaceInStrings(u"IMAGE"_s, image).replaceInStrings(u"FOLDER"_s, folder);
        const ShellResult made = shell(program, make); // 7-Zip expands its wildcard itself
        QVERIFY2(made.code == 0, qPrintable(made.output));

        const QString mount = m_dir.filePath(u"other mount"_s); // created by the tool, removed on detach
        const ShellResult attached = attach(image, mount);
        QCOMPARE(attached.code, 0);
        QVERIFY2(attached.output.startsWith(u"/dev/disk"_s) && attached.output.endsWith(u'\t' + mount + u'\n'),
            qPrintable(attached.output));
        QCOMPARE(tree(mount), (QStringList { u"Plugin"_s, u"Plugin/Tool.ccx"_s, u"Read Me.txt"_s }));
        QCOMPARE(attach(image, mount).code, 1); // already in use

        QVERIFY(hdiutil({ u"info"_s }).output.contains(u"image-path      : "_s + image + u'\n'));
        QCOMPARE(hdiutil({ u"detach"_s, mount, u"-force"_s }).code, 0);
        QVERIFY(!QFileInfo::exists(mount));
        QCOMPARE(hdiutil({ u"detach"_s, mount, u"-force"_s }).code, 1);
        QVERIFY(!hdiutil({ u"info"_s }).output.contains(image));
    }

    void refusesNonImages_data()
    {
        QTest::addColumn<QString>("make");
        QTest::addRow("random bytes") << u"head -c 5000 /dev/urandom > \"$0\""_s;
        QTest::addRow("a tar archive") << u"tar -cf \"$0\" -C / etc/hostname"_s;
        QTest::addRow("missing file") << u"true"_s;
    }

    void refusesNonImages()
    {
        QFETCH(QString, make);
        const QString image = m_dir.filePath(u"not-an-image.dmg"_s);
        QFile::remove(image);
        QCOMPARE(shell(u"/bin/sh"_s, { u"-c"_s, make, image }).code, 0);
        const QString mount = m_dir.filePath(u"refused"_s);
        QVERIFY(QDir().mkpath(mount));

        const ShellResult attached = attach(image, mount);
        QVERIFY(attached.code != 0);
        QVERIFY2(attached.output.startsWith(u"hdiutil: attach failed - "_s), qPrintable(attached.output));
        if (QFileInfo::exists(image))
            QCOMPARE(attached.output, u"hdiutil: attach failed - image not recognized\n"_s);
        QCOMPARE(tree(mount), QStringList());
        QVERIFY(!hdiutil({ u"info"_s }).output.contains(image));
    }

    void refusesBusyMountPoint()
    {
        // What is already in the folder would be hidden by a mount and lost on detach here.
        const QString mount = m_dir.filePath(u"busy"_s);
        writeFile(mount + u"/mine.txt"_s, "keep me");
        const QString image = m_dir.filePath(u"busy.zip"_s);
        QCOMPARE(
            shell(u"/bin/sh"_s, { u"-c"_s, u"cd \"$1\" && 7zz a -tzip -bso0 \"$0\" ."_s, image, sampleFolder() }).code,
            0);
        QVERIFY(attach(image, mount).code != 0);
        QCOMPARE(tree(mount), QStringList { u"mine.txt"_s });
    }
};

QTEST_GUILESS_MAIN(TestHdiutil)
#include "test_hdiutil.moc"
