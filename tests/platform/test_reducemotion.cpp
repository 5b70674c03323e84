// Reduce motion from the settings portal: a small portal of the test's own on the session bus
// (under a name of its own, so that nothing else on the bus meets it), answering from its own
// thread as a separate process would.
#include "platform/reducemotion.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace {

// The two groups that the tests fill. The appearance group carries a number, the GNOME one a bool,
// and the rows below expect the appearance answer to win when both are present.
const QString kAppearance = u"org.freedesktop.appearance"_s;
const QString kGnome = u"org.gnome.desktop.interface"_s;

// The portal's Settings interface over a table of values. An old portal has Read only.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Set in the portal's own thread before the object is registered on the bus, so the slots read
    // it without the lock.
    bool hasReadOne = true;

    // Stores the value and then emits the change in the portal's thread, returning only after the
    // emission. A caller already in that thread gets a direct call, since a blocking queued call
    // to one's own thread would deadlock.
    void set(const QString &group, const QString &key, const QVariant &value)
    {
        {
            // The lock ends with this inner block, before the wait below. Held longer, it could
            // stop a bus call in the portal's thread that needs the same mutex, and then neither
            // thread would go on.
            QMutexLocker lock(&m_mutex);
            m_values.insert({ group, key }, value);
        }
        // The bus relays only signals emitted in the portal's own thread.
        QMetaObject::invokeMethod(
            this, [=, this] { Q_EMIT SettingChanged(group, key, QDBusVariant(value)); },
            thread() == QThread::currentThread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    }

public Q_SLOTS:
    QDBusVariant ReadOne(const QString &group, const QString &key)
    {
        // The slot is exported either way, so an old portal is imitated by the error a caller
        // would get for a missing method. Once the error reply is sent, Qt ignores the returned
        // value.
        if (!hasReadOne) {
            sendErrorReply(QDBusError::UnknownMethod, u"No such method “ReadOne”"_s);
            return {};
        }
        return value(group, key);
    }

    // Wraps the value in one more variant than ReadOne does: a stored 1u leaves here as a variant
    // holding a variant holding 1u, so a reader has to unwrap it twice.
    QDBusVariant Read(const QString &group, const QString &key)
    {
        return QDBusVariant(QVariant::fromValue(value(group, key)));
    }

Q_SIGNALS:
    void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    // Looks a setting up for both slots. A miss answers the current bus call with an error, so
    // this may run only while such a call is being handled.
    QDBusVariant value(const QString &group, const QString &key)
    {
        QMutexLocker lock(&m_mutex);
        const auto found = m_values.constFind({ group, key });
        if (found == m_values.constEnd()) {
            sendErrorReply(u"org.freedesktop.portal.Error.NotFound"_s, u"Requested setting not found"_s);
            return {};
        }
        return QDBusVariant(*found);
    }

    // Guards m_values, which set() writes from the test's thread while bus calls read it in the
    // portal's thread.
    QMutex m_mutex;
    QHash<std::pair<QString, QString>, QVariant> m_values;
};

// The portal on a bus connection of its own. It is made, serves and ends in a thread of its
// own, as the bus wants of an object whose signals it relays.
class PortalService
{
public:
    // Both names carry the counter, and the service name also the process id: the first portal of
    // process 4242 is org.tavuri.test.Portal4242x1. Portals of parallel test runs on one bus
    // therefore don't collide.
    explicit PortalService(bool hasReadOne)
        : m_name(u"tavuri-test-portal-%1"_s.arg(++s_count)),
          m_service(u"org.tavuri.test.Portal%1x%2"_s.arg(QCoreApplication::applicationPid()).arg(s_count)),
          m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name))
    {
        qRegisterMetaType<QDBusVariant>(); // the signal relay needs it before the first change
        m_thread.start();
        // An object can be moved only from the thread it lives in, so this happens here. From then
        // on, work invoked on m_context runs in m_thread.
        m_context.moveToThread(&m_thread);
        inThread([&] {
            // Made inside the thread so that it belongs to it; bus calls are then delivered there,
            // even while the test's thread is blocked waiting for an answer.
            m_portal = std::make_unique<FakePortal>();
            m_portal->hasReadOne = hasReadOne;
            // The object goes on the bus before the service name does, so whoever finds the name
            // also finds the interface.
            m_connection.registerObject(u"/org/freedesktop/portal/desktop"_s, m_portal.get(),
                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
            m_registered = m_connection.registerService(m_service);
        });
    }

    ~PortalService()
    {
        // Undoes the constructor in reverse, in the same thread: the name goes first, then the
        // object, and only then is the portal deleted. m_context is handed back last, because only
        // its current thread can do that, and it is destroyed after m_thread has stopped.
        inThread([&] {
            m_connection.unregisterService(m_service);
            m_connection.unregisterObject(u"/org/freedesktop/portal/desktop"_s);
            m_portal.reset();
            m_context.moveToThread(QCoreApplication::instance()->thread());
        });
        m_thread.quit();
        // A QThread must not be destroyed while it still runs, so the destructor waits for the
        // event loop to end.
        m_thread.wait();
        QDBusConnection::disconnectFromBus(m_name);
    }

    [[nodiscard]] bool registered() const { return m_registered; }
    [[nodiscard]] QString service() const { return m_service; }
    [[nodiscard]] FakePortal &portal() { return *m_portal; }

private:
    // Runs the work in m_thread and waits for it, which is why the callers can capture by
    // reference. It must not be called from m_thread itself, where the wait would never end.
    void inThread(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }

    static inline int s_count = 0;
    // Has to stay declared before m_service and m_connection: members are initialised in this
    // order, m_service reads the count that this one raises, and m_connection uses this name.
    QString m_name;
    QString m_service;
    QDBusConnection m_connection;
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<FakePortal> m_portal;
    bool m_registered = false;
};

// One setting that a data row puts into the portal before ReduceMotion is made.
struct Value
{
    QString group;
    QString key;
    QVariant value;
};

} // namespace

Q_DECLARE_METATYPE(QList<Value>)

class TestReduceMotion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole test class, not just one function.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus here (scripts/test runs the suite under dbus-run-session)");
    }

    void atStart_data()
    {
        QTest::addColumn<QString>("portal"); // "current", "old" (Read only) or "none"
        QTest::addColumn<QList<Value>>("values");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("enabled");
        // The u suffix matters: it makes the value an unsigned integer on the bus, while
        // enable-animations travels as a bool.
        const Value reduced { kAppearance, u"reduced-motion"_s, QVariant::fromValue(1u) };
        const Value noPreference { kAppearance, u"reduced-motion"_s, QVariant::fromValue(0u) };
        const Value still { kGnome, u"enable-animations"_s, false };
        const Value moving { kGnome, u"enable-animations"_s, true };
        QTest::addRow("reduced motion asked") << u"current"_s << QList { reduced, moving } << false << true;
        QTest::addRow("no preference wins over animations off")
            << u"current"_s << QList { noPreference, still } << false << false;
        QTest::addRow("animations off, no appearance key") << u"current"_s << QList { still } << false << true;
        QTest::addRow("animations on, no appearance key") << u"current"_s << QList { moving } << false << false;
        QTest::addRow("neither key") << u"current"_s << QList<Value> {} << false << false;
        QTest::addRow("old portal, reduced motion asked") << u"old"_s << QList { reduced } << false << true;
        QTest::addRow("old portal, animations off") << u"old"_s << QList { still } << false << true;
        QTest::addRow("no portal") << u"none"_s << QList<Value> {} << false << false;
        QTest::addRow("no portal, forced") << u"none"_s << QList<Value> {} << true << true;
        QTest::addRow("forced over no preference") << u"current"_s << QList { noPreference } << true << true;
    }

    void atStart()
    {
        QFETCH(QString, portal);
        QFETCH(QList<Value>, values);
        QFETCH(bool, forced);
        QFETCH(bool, enabled);
        // A "none" row also starts a working portal; what makes it absent is the name asked for
        // below, which nobody owns.
        PortalService service(portal != u"old"_s);
        QVERIFY(service.registered());
        for (const Value &value : values)
            service.portal().set(value.group, value.key, value.value);
        const QString name = portal == u"none"_s ? service.service() + u"Absent"_s : service.service();
        const ReduceMotion motion(forced, QDBusConnection::sessionBus(), name);
        QCOMPARE(motion.enabled(), enabled);
    }

    // Changes the portal announces while the program runs are followed, and announced once
    // each time the answer changes.
    void followsChanges()
    {
        PortalService service(true);
        QVERIFY(service.registered());
        // The starting value is in place before ReduceMotion exists, so it is read at the start
        // and not counted by the spy.
        service.portal().set(kGnome, u"enable-animations"_s, true);
        ReduceMotion motion(false, QDBusConnection::sessionBus(), service.service());
        QSignalSpy changed(&motion, &ReduceMotion::enabledChanged);
        QVERIFY(!motion.enabled());

        service.portal().set(kGnome, u"enable-animations"_s, false);
        // The signal crosses the bus and arrives only when this thread's event loop runs, so the
        // check has to retry.
        QTRY_COMPARE(changed.size(), 1);
        QVERIFY(motion.enabled());

        // Motion is already reduced because animations are off, so the 1 changes nothing. The 0
        // then overrides the GNOME key and turns the answer to false, which makes two
        // announcements in all, not three.
        service.portal().set(kAppearance, u"reduced-motion"_s, QVariant::fromValue(1u));
        service.portal().set(kAppearance, u"reduced-motion"_s, QVariant::fromValue(0u));
        QTRY_COMPARE(changed.size(), 2);
        QVERIFY(!motion.enabled());
        service.portal().set(u"org.example.other"_s, u"reduced-motion"_s, QVariant::fromValue(1u));
        service.portal().set(kAppearance, u"reduced-motion"_s, QVariant::fromValue(1u));
        QTRY_COMPARE(changed.size(), 3);
        QVERIFY(motion.enabled());
    }
};

QTEST_MAIN(TestReduceMotion)
#include "test_reducemotion.moc"
