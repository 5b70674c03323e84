// One portal per user: later starts hand their links to the running one over its socket, as
// real processes, and the socket itself refuses what is not ours to take.
#include "app/singleinstance.h"
#include "portalprocess.h"
#include "support/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSignIn = u"tavuri-portal://signin"_s;
const QString kShown = u"window shown"_s;

QString handedOver(const QString &link)
{
    return u"links from another start: QList(QUrl(\"%1\"))"_s.arg(link);
}

mode_t modeOf(const QString &path)
{
    struct stat info
    { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// Delivers a message to the socket from another thread, so that a server in this thread can
// answer meanwhile.
InstanceMessage::Delivery deliverAside(const QString &socket, const QByteArray &message)
{
    QFuture<InstanceMessage::Delivery> delivery
        = QtConcurrent::run([socket, message] { return InstanceMessage::deliver(socket, message); });
    if (!QTest::qWaitFor([&] { return delivery.isFinished(); }, 15000))
        return InstanceMessage::Delivery::Silent;
    return delivery.result();
}

// Runs a desktop tool to its end; its exit code (-1 when it did not end normally), with its
// output in `output`.
int runTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
    QString *output = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The processes of this user whose program is the file at `program`.
QList<qint64> processesOf(const QString &program)
{
    const QString wanted = QFileInfo(program).canonicalFilePath();
    QList<qint64> found;
    QDirIterator it(u"/proc"_s, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        bool number = false;
        const qint64 pid = QFileInfo(dir).fileName().toLongLong(&number);
        if (number && QFileInfo(dir + u"/exe"_s).canonicalFilePath() == wanted)
            found.append(pid);
    }
    return found;
}

// What the X server knows of a process's windows.
namespace X11 {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

QByteArray property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    QByteArray value;
    if (reply)
        value = QByteArray(
            static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

// The startup id (_NET_STARTUP_ID) on a top-level window of process `pid`; empty when none has one.
QString startupIdOf(qint64 pid)
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    QString found;
    if (xcb_connection_has_error(connection) == 0) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
        const xcb_atom_t idAtom = atom(connection, "_NET_STARTUP_ID");
        xcb_query_tree_reply_t *tree
            = xcb_query_tree_reply(connection, xcb_query_tree(connection, screens.data->root), nullptr);
        if (tree) {
            const xcb_window_t *children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree) && found.isEmpty(); ++i) {
                const QByteArray owner = property(connection, children[i], pidAtom);
                if (owner.size() != sizeof(quint32) || *reinterpret_cast<const quint32 *>(owner.constData()) != pid)
                    continue;
                found = QString::fromUtf8(property(connection, children[i], idAtom));
            }
            std::free(tree);
        }
    }
    xcb_disconnect(connection);
    return found;
}

} // namespace X11

} // namespace

Q_DECLARE_METATYPE(InstanceMessage::Delivery)

class TestInstance : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnv> m_env;
    QString m_runtime;

    [[nodiscard]] QProcessEnvironment environment() const { return PortalProcess::environment(m_runtime); }
    [[nodiscard]] QString folder() const { return m_runtime + u"/tavuri-portal"_s; }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_runtime = m_env->root() + u"/run"_s;
        QVERIFY(QDir().mkpath(m_runtime));
        QVERIFY(QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void cleanup() { m_env.reset(); }

    // A second start hands its link to the first and ends; the first keeps its one window. The
    // first had a link of its own, handled as its window came up.
    void secondStartHandsOver()
    {
        PortalProcess first(environment());
        first.start({ u"tavuri-portal://refresh"_s });
        QVERIFY2(first.waitForOutput(kShown), qPrintable(first.output()));

        const QString socket = folder() + u"/instance.socket"_s;
        QVERIFY(S_ISSOCK(modeOf(socket)));
        QCOMPARE(modeOf(socket) & 07777, mode_t(0700));
        QCOMPARE(modeOf(folder()) & 07777, mode_t(0700));

        PortalProcess second(environment());
        QElapsedTimer handOver;
        handOver.start();
        second.start({ kSignIn });
        QCOMPARE(second.waitForExit(), 0);
        qInfo("the second start handed its link over and ended in %lld ms", handOver.elapsed());
        QVERIFY2(!second.output().contains(kShown), qPrintable(second.output()));
        QVERIFY2(first.waitForOutput(handedOver(kSignIn)), qPrintable(first.output()));
        QVERIFY(first.waitForOutput(u"window brought forward"_s));
        QCOMPARE(first.output().count(kShown), 1);
    }

    void refusedLinksSaySo_data()
    {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QString>("said");
        QTest::addRow("a link of 100 KB")
            << QStringList { u"tavuri-portal://signin?"_s + QString(qsizetype { 100 } * 1024, u'x') }
            << u"tavuri-portal: the running Tavuri Portal refused the link as too long: it takes at most 64 KiB of "
               "links from one start"_s;
        QTest::addRow("65 links") << QStringList(65, u"tavuri-portal://refresh"_s)
                                  << u"tavuri-portal: the running Tavuri Portal refused the links: 65 arrived at "
                                     "once, and it takes at most 64 from one start"_s;
    }

    // A later start whose links the running portal refuses says why, and the running portal
    // takes none of them.
    void refusedLinksSaySo()
    {
        QFETCH(QStringList, links);
        QFETCH(QString, said);
        PortalProcess first(environment());
        first.start();
        QVERIFY2(first.waitForOutput(kShown), qPrintable(first.output()));

        PortalProcess second(environment());
        second.start(links);
        QCOMPARE(second.waitForExit(), 1);
        QVERIFY2(second.output().contains(said), qPrintable(second.output().left(2000)));
        QVERIFY2(!second.output().contains(u"did not answer"_s), qPrintable(second.output().left(2000)));
        // Another start afterwards still gets through, and only its link arrives.
        PortalProcess third(environment());
        third.start({ kSignIn });
        QCOMPARE(third.waitForExit(), 0);
        QVERIFY(first.waitForOutput(handedOver(kSignIn)));
        QCOMPARE(first.output().count(u"links from another start: "_s), 1);
    }

    // A running portal that is slow to answer (stopped here for a few seconds, as a loaded
    // machine may hold it) still gets the link: the later start waits for it.
    void slowPortalStillGetsTheLink()
    {
        PortalProcess first(environment());
        first.start();
        QVERIFY2(first.waitForOutput(kShown), qPrintable(first.output()));
        QCOMPARE(::kill(static_cast<pid_t>(first.pid()), SIGSTOP), 0);
        PortalProcess second(environment());
        second.start({ kSignIn });
        QTest::qWait(4000);
        QCOMPARE(::kill(static_cast<pid_t>(first.pid()), SIGCONT), 0);
        QCOMPARE(second.waitForExit(), 0);
        QVERIFY2(first.waitForOutput(handedOver(kSignIn)), qPrintable(first.output() + second.output()));
    }

    // A later start hands over the token the desktop started it with, so that the running
    // window may come forward where the desktop asks for one: on X11 the window then carries the
    // start's startup id.
    void activationTokenHandedOver()
    {
        if (!qEnvironmentVariableIsSet("DISPLAY"))
            QSKIP("needs an X display (scripts/test runs the tests on a virtual one)");
        QProcessEnvironment env = environment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        env.remove(u"DESKTOP_STARTUP_ID"_s);
        env.remove(u"XDG_ACTIVATION_TOKEN"_s);
        PortalProcess first(env);
        first.start();
        QVERIFY2(first.waitForOutput(kShown), qPrintable(first.output()));

        const QString startupId = u"tavuri-test-%1_TIME4242"_s.arg(::getpid());
        env.insert(u"DESKTOP_STARTUP_ID"_s, startupId);
        env.insert(u"XDG_ACTIVATION_TOKEN"_s, u"token-from-the-compositor"_s);
        PortalProcess second(env);
        second.start({ kSignIn });
        QCOMPARE(second.waitForExit(), 0);
        QVERIFY2(first.waitForOutput(handedOver(kSignIn)), qPrintable(first.output()));
        QTRY_COMPARE(X11::startupIdOf(first.pid()), startupId);
        QVERIFY2(
            first.waitForOutput(u"window brought forward with the later start's activation token and startup id"_s),
            qPrintable(first.output()));
    }

    // Registered for this user, the portal is what the desktop starts for a link (gio open here,
    // the browser's way through the desktop file); that start hands the link to the running one.
    void linkFromTheDesktop()
    {
        const QProcessEnvironment env = environment();
        PortalProcess registration(env);
        registration.start({ u"--register"_s });
        QCOMPARE(registration.waitForExit(), 0);

        const QString data = env.value(u"XDG_DATA_HOME"_s);
        const QString home = env.value(u"HOME"_s);
        const QString entry = data + u"/applications/com.tavuri.launcher.desktop"_s;
        const QString program = home + u"/.local/bin/tavuri-portal"_s;
        const QString copy = home + u"/.local/libexec/tavuri-portal/tavuri-portal"_s;
        QCOMPARE(QFileInfo(program).canonicalFilePath(), QFileInfo(copy).canonicalFilePath());
        for (const QString &file : QStringList { data + u"/metainfo/com.tavuri.launcher.metainfo.xml"_s,
                 data + u"/icons/hicolor/48x48/apps/com.tavuri.launcher.png"_s,
                 data + u"/icons/hicolor/512x512/apps/com.tavuri.launcher.png"_s,
                 home + u"/.local/share/tavuri-portal/Fonts/DotGothic16-Regular.ttf"_s })
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QString output;
        // The entry names the copy by its path and is still a valid desktop file.
        QCOMPARE(runTool(u"desktop-file-validate"_s, { entry }, env, &output), 0);
        QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));
        QFile written(entry);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains(u"\nExec=%1 %u\n"_s.arg(program).toUtf8()));
        QCOMPARE(
            runTool(u"xdg-mime"_s, { u"query"_s, u"default"_s, u"x-scheme-handler/tavuri-portal"_s }, env, &output), 0);
        QCOMPARE(output.trimmed(), u"com.tavuri.launcher.desktop"_s);
        QFile cache(data + u"/applications/mimeinfo.cache"_s);
        QVERIFY(cache.open(QIODevice::ReadOnly));
        QVERIFY(cache.readAll().contains("x-scheme-handler/tavuri-portal=com.tavuri.launcher.desktop;"));

        PortalProcess first(env);
        first.start();
        QVERIFY2(first.waitForOutput(kShown), qPrintable(first.output()));
        // gio asks GLib for the link's handler; xdg-open, with no desktop environment here, reads
        // the desktop file itself.
        const QList<QStringList> openers { { u"gio"_s, u"open"_s }, { u"xdg-open"_s } };
        for (qsizetype i = 0; i < openers.size(); ++i) {
            const QStringList &opener = openers.at(i);
            const QString link = i == 0 ? kSignIn : u"tavuri-portal://refresh"_s;
            if (opener.first() == u"xdg-open"_s && !env.contains(u"DISPLAY"_s) && !env.contains(u"WAYLAND_DISPLAY"_s)) {
                qInfo("xdg-open hands links to their handler only on a display; not tried here");
                continue;
            }
            QVERIFY2(runTool(opener.first(), opener.mid(1) << link, env, &output) == 0,
                qPrintable(opener.first() + u": "_s + output));
            QVERIFY2(
                first.waitForOutput(handedOver(link)), qPrintable(opener.first() + u": "_s + first.output() + output));
            QTRY_COMPARE(first.output().count(u"window brought forward"_s), i + 1); // one for each opener
            // The start that the opener made ends by itself, and the first keeps its one window.
            QVERIFY(QTest::qWaitFor([&] { return processesOf(copy).isEmpty(); }, 15000));
        }
        QCOMPARE(first.output().count(kShown), 1);

        // Registering again, from the registered copy itself, replaces nothing it runs from.
        QCOMPARE(runTool(program, { u"--register"_s }, env, &output), 0);
        QVERIFY2(QFileInfo::exists(copy), qPrintable(output));

        // Unregistering, from the copy, takes it all away: the links find no handler again.
        QCOMPARE(runTool(program, { u"--unregister"_s }, env, &output), 0);
        QVERIFY2(output.contains(u"removed "_s + copy + u'\n'), qPrintable(output));
        for (const QString &gone : QStringList { copy, program, entry, home + u"/.local/share/tavuri-portal"_s })
            QVERIFY2(!QFileInfo::exists(gone), qPrintable(gone));
        runTool(u"xdg-mime"_s, { u"query"_s, u"default"_s, u"x-scheme-handler/tavuri-portal"_s }, env, &output);
        QCOMPARE(output.trimmed(), QString());
    }

    // Two first starts at the same moment: one becomes the instance, the other hands over.
    void twoFirstStartsAtOnce()
    {
        PortalProcess a(environment());
        PortalProcess b(environment());
        a.start({ kSignIn });
        b.start({ kSignIn });
        QVERIFY(QTest::qWaitFor(
            [&] {
                return a.output().contains(kShown) + b.output().contains(kShown) == 1
                    && (a.output().contains(handedOver(kSignIn)) || b.output().contains(handedOver(kSignIn)));
            },
            30000));
        PortalProcess &ended = a.output().contains(kShown) ? b : a;
        QCOMPARE(ended.waitForExit(), 0);
    }

    // An instance killed outright leaves its socket behind; the next start takes it over.
    void staleSocketTakenOver()
    {
        PortalProcess killed(environment());
        killed.start();
        QVERIFY(killed.waitForOutput(kShown));
        killed.kill();
        QVERIFY(QFileInfo::exists(folder() + u"/instance.socket"_s));

        PortalProcess next(environment());
        next.start();
        QVERIFY2(next.waitForOutput(kShown), qPrintable(next.output()));
        PortalProcess third(environment());
        third.start({ kSignIn });
        QCOMPARE(third.waitForExit(), 0);
        QVERIFY(next.waitForOutput(handedOver(kSignIn)));
    }

    void foreignMessageIgnored_data()
    {
        using InstanceMessage::Delivery;
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<Delivery>("answer");
        QTest::addRow("not JSON") << QByteArray("tavuri-portal://signin\n") << Delivery::Silent;
        QTest::addRow("a bare list") << QByteArray(R"(["tavuri-portal://signin"])"
                                                   "\n")
                                     << Delivery::Silent;
        QTest::addRow("links not a list") << QByteArray(R"({"links":"tavuri-portal://signin"})"
                                                        "\n")
                                          << Delivery::Silent;
        QTest::addRow("a link that is not text") << QByteArray(R"({"links":["tavuri-portal://signin",7]})"
                                                               "\n")
                                                 << Delivery::Silent;
        QTest::addRow("a token that is not text") << QByteArray(R"({"links":[],"startupId":7})"
                                                                "\n")
                                                  << Delivery::Silent;
        QTest::addRow("no end of line, too long")
            << QByteArray(InstanceMessage::maxSize + 10, 'x') << Delivery::TooLong;
        QTest::addRow("a long link") << InstanceMessage::encode({ QString(InstanceMessage::maxSize, u'x') })
                                     << Delivery::TooLong;
        QTest::addRow("65 links") << InstanceMessage::encode(QStringList(65, kSignIn)) << Delivery::TooMany;
    }

    // What is not a list of links is neither taken nor answered, what is too much is refused
    // with its reason, and the socket goes on serving.
    void foreignMessageIgnored()
    {
        QFETCH(QByteArray, message);
        QFETCH(InstanceMessage::Delivery, answer);
        SingleInstance instance(folder());
        QString error;
        QCOMPARE(instance.start({}, {}, &error), SingleInstance::Start::Primary);
        QVERIFY2(instance.listen(&error), qPrintable(error));
        QSignalSpy arrived(&instance, &SingleInstance::linksArrived);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"message on the instance socket|refused more"_s));
        QCOMPARE(deliverAside(instance.socketPath(), message), answer);
        QCOMPARE(arrived.size(), 0);

        const QByteArray links
            = InstanceMessage::encode({ kSignIn, u"https://example.test/"_s }, { u"xdg-token"_s, u"id_TIME7"_s });
        QCOMPARE(deliverAside(instance.socketPath(), links), InstanceMessage::Delivery::Delivered);
        QCOMPARE(arrived.size(), 1);
        QCOMPARE(arrived.first().first().value<QList<QUrl>>(),
            (QList<QUrl> { QUrl(kSignIn), QUrl(u"https://example.test/"_s) }));
        const auto token = arrived.first().at(1).value<Activation::Token>();
        QCOMPARE(token.xdgActivationToken, u"xdg-token"_s);
        QCOMPARE(token.startupId, u"id_TIME7"_s);
    }

    void unsafeFolderRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addRow("a link to a folder") << u"symlink"_s;
        QTest::addRow("a file") << u"file"_s;
        QTest::addRow("another user's folder") << u"foreign"_s;
    }

    // The socket's folder must be a real folder of ours; a start runs alone rather than use another.
    void unsafeFolderRefused()
    {
        QFETCH(QString, kind);
        const QString elsewhere = m_env->root() + u"/elsewhere"_s;
        QVERIFY(QDir().mkpath(elsewhere));
        if (kind == u"symlink"_s) {
            QVERIFY(QFile::link(elsewhere, folder()));
        } else if (kind == u"file"_s) {
            QFile file(folder());
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            if (::geteuid() != 0)
                QSKIP("giving the folder to another user needs root");
            QVERIFY(QDir().mkpath(folder()));
            const passwd *nobody = ::getpwnam("nobody");
            QVERIFY(nobody);
            QCOMPARE(::chown(QFile::encodeName(folder()).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        SingleInstance instance(folder());
        QString error;
        QCOMPARE(instance.start({ kSignIn }, {}, &error), SingleInstance::Start::Alone);
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFileInfo::exists(elsewhere + u"/instance.lock"_s));
    }

    // A folder of ours that others could enter is closed to them before use.
    void openFolderClosed()
    {
        QVERIFY(QDir().mkpath(folder()));
        QCOMPARE(::chmod(QFile::encodeName(folder()).constData(), 0755), 0);
        SingleInstance instance(folder());
        QString error;
        QCOMPARE(instance.start({}, {}, &error), SingleInstance::Start::Primary);
        QCOMPARE(modeOf(folder()) & 07777, mode_t(0700));
    }

    // Only a peer of the instance's own user may talk to it: another user, root among them, and a
    // peer the system could not name are refused.
    void peerCheck_data()
    {
        QTest::addColumn<bool>("named"); // the system told who the peer is
        QTest::addColumn<uint>("peerUser");
        QTest::addColumn<uint>("instanceUser");
        QTest::addColumn<bool>("allowed");
        QTest::addRow("the same user") << true << 1000u << 1000u << true;
        QTest::addRow("another user") << true << 1001u << 1000u << false;
        QTest::addRow("root, to a user's instance") << true << 0u << 1000u << false;
        QTest::addRow("a user, to root's instance") << true << 1000u << 0u << false;
        QTest::addRow("root, to root's instance") << true << 0u << 0u << true;
        QTest::addRow("unnamed") << false << 1000u << 1000u << false;
        // Credentials that could not be read are not user 0's.
        QTest::addRow("unnamed, to root's instance") << false << 0u << 0u << false;
    }

    void peerCheck()
    {
        QFETCH(bool, named);
        QFETCH(uint, peerUser);
        QFETCH(uint, instanceUser);
        std::optional<InstancePeer::Credentials> peer;
        if (named)
            peer = InstancePeer::Credentials { .user = peerUser, .group = peerUser, .process = 4242 };
        QTEST(InstancePeer::allowed(peer, instanceUser), "allowed");
    }

    // The credentials of a real connection are those of the process at its other end.
    void peerOfAConnection()
    {
        int ends[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        const std::optional<InstancePeer::Credentials> peer = InstancePeer::of(ends[0]);
        ::close(ends[0]);
        ::close(ends[1]);
        QVERIFY(peer);
        QCOMPARE(peer->user, ::geteuid());
        QCOMPARE(peer->group, ::getegid());
        QCOMPARE(peer->process, ::getpid());
        QVERIFY(InstancePeer::allowed(peer, ::geteuid()));
        QVERIFY(!InstancePeer::of(-1));
    }

    // Another user reaches neither the socket's file nor, were its mode ever wrong, the instance.
    void otherUserRefused()
    {
        if (::geteuid() != 0)
            QSKIP("connecting as another user needs root, to switch to that user in a child");
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody)
            QSKIP("this machine has no user \"nobody\" to connect as");
        const uid_t uid = nobody->pw_uid;
        const gid_t gid = nobody->pw_gid;

        // A folder in /tmp, which every user can pass through, unlike the test's own home.
        QTemporaryDir outer(u"/tmp/tavuri-peer-XXXXXX"_s);
        QVERIFY(outer.isValid());
        const QString socketFolder = outer.path() + u"/tavuri-portal"_s;
        SingleInstance instance(socketFolder);
        QString error;
        QCOMPARE(instance.start({}, {}, &error), SingleInstance::Start::Primary);
        QVERIFY2(instance.listen(&error), qPrintable(error));
        QSignalSpy arrived(&instance, &SingleInstance::linksArrived);

        // Everything the child needs is made before it exists: after fork() it makes system calls only.
        const QByteArray path = QFile::encodeName(instance.socketPath());
        const QByteArray message = InstanceMessage::encode({ kSignIn });
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        // The child's exit code: 10 connect refused by the file's mode, 20 connected and then
        // dropped unanswered, 30 answered, 40 could not switch user.
        const auto connectAsNobody = [&]() -> int {
            const pid_t child = ::fork();
            if (child == 0) {
                if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                    ::_exit(40);
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
                    ::_exit(10);
                (void)::send(fd, message.constData(), static_cast<size_t>(message.size()), MSG_NOSIGNAL);
                char answer[8];
                ::_exit(::read(fd, answer, sizeof(answer)) > 0 ? 30 : 20);
            }
            int status = 0;
            // The instance answers in this thread: keep its events running while the child waits.
            const bool ended = QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 15000);
            if (!ended) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return -1;
            }
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        };

        QCOMPARE(connectAsNobody(), 10);
        // Open every folder on the way and the socket itself, as a careless file system might.
        for (const QString &dir : { outer.path(), socketFolder })
            QCOMPARE(::chmod(QFile::encodeName(dir).constData(), 0755), 0);
        QCOMPARE(::chmod(path.constData(), 0777), 0);
        QCOMPARE(connectAsNobody(), 20);
        QCOMPARE(arrived.size(), 0);
    }
};

QTEST_MAIN(TestInstance)
#include "test_instance.moc"
