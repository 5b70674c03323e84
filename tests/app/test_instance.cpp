// One portal per user: later starts hand their links to the running one over its socket, as
// real processes, and the socket itself refuses what is not ours to take.
#include "app/singleinstance.h"
#include "portalprocess.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <csignal>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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
        = QtConcurrent::run([socket, message] { return InstanceMessage::deliver(socket, message, 5000); });
    if (!QTest::qWaitFor([&] { return delivery.isFinished(); }, 15000))
        return InstanceMessage::Delivery::Silent;
    return delivery.result();
}

} // namespace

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

    // A second start hands its link to the first and ends; the first keeps its one window.
    void secondStartHandsOver()
    {
        PortalProcess first(environment());
        first.start();
        QVERIFY2(first.waitForOutput(kShown), qPrintable(first.output()));

        const QString socket = folder() + u"/instance.socket"_s;
        QVERIFY(S_ISSOCK(modeOf(socket)));
        QCOMPARE(modeOf(socket) & 07777, mode_t(0700));
        QCOMPARE(modeOf(folder()) & 07777, mode_t(0700));

        PortalProcess second(environment());
        second.start({ kSignIn });
        QCOMPARE(second.waitForExit(), 0);
        QVERIFY2(!second.output().contains(kShown), qPrintable(second.output()));
        QVERIFY2(first.waitForOutput(handedOver(kSignIn)), qPrintable(first.output()));
        QVERIFY(first.waitForOutput(u"window brought forward"_s));
        QCOMPARE(first.output().count(kShown), 1);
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
        QTest::addColumn<QByteArray>("message");
        QTest::addRow("not JSON") << QByteArray("tavuri-portal://signin\n");
        QTest::addRow("a bare list") << QByteArray(R"(["tavuri-portal://signin"])"
                                                   "\n");
        QTest::addRow("links not a list") << QByteArray(R"({"links":"tavuri-portal://signin"})"
                                                        "\n");
        QTest::addRow("a link that is not text") << QByteArray(R"({"links":["tavuri-portal://signin",7]})"
                                                               "\n");
        QTest::addRow("no end of line, too long") << QByteArray(InstanceMessage::maxSize + 10, 'x');
    }

    // What is not a list of links is neither taken nor answered, and the socket goes on serving.
    void foreignMessageIgnored()
    {
        QFETCH(QByteArray, message);
        SingleInstance instance(folder());
        QString error;
        QCOMPARE(instance.start({}, &error), SingleInstance::Start::Primary);
        QVERIFY2(instance.listen(&error), qPrintable(error));
        QSignalSpy arrived(&instance, &SingleInstance::linksArrived);

        QCOMPARE(deliverAside(instance.socketPath(), message), InstanceMessage::Delivery::Silent);
        QCOMPARE(arrived.size(), 0);

        const QByteArray links = InstanceMessage::encode({ kSignIn, u"https://example.test/"_s });
        QCOMPARE(deliverAside(instance.socketPath(), links), InstanceMessage::Delivery::Delivered);
        QCOMPARE(arrived.size(), 1);
        QCOMPARE(arrived.first().first().value<QList<QUrl>>(),
            (QList<QUrl> { QUrl(kSignIn), QUrl(u"https://example.test/"_s) }));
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
        QCOMPARE(instance.start({ kSignIn }, &error), SingleInstance::Start::Alone);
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
        QCOMPARE(instance.start({}, &error), SingleInstance::Start::Primary);
        QCOMPARE(modeOf(folder()) & 07777, mode_t(0700));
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
        QCOMPARE(instance.start({}, &error), SingleInstance::Start::Primary);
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
