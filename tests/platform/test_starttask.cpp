// Tasks nobody awaits: they run to their end, and a failure is logged rather than lost.
#include "platform/error.h"
#include "platform/starttask.h"

#include <QCoroTimer>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

Q_LOGGING_CATEGORY(lcCaller, "tavuri.caller")

namespace {

// Fails with `kind` ("error": a sentence of ours, else a plain exception), after waiting on a
// timer when `suspend` is set.
QCoro::Task<int> failing(QString kind, bool suspend)
{
    if (suspend) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(1ms);
        co_await timer;
    }
    if (kind == u"error"_s)
        throw FileError(u"No space left on device"_s);
    throw std::runtime_error("bad state");
}

// The warnings logged while a Recorder lives, each as "category: text".
QStringList *g_warnings = nullptr;

void recordWarning(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && g_warnings)
        g_warnings->append(QString::fromUtf8(context.category) + u": "_s + text);
}

struct Recorder
{
    QStringList warnings;
    QtMessageHandler previous;
    Recorder() : previous(qInstallMessageHandler(recordWarning)) { g_warnings = &warnings; }
    ~Recorder()
    {
        qInstallMessageHandler(previous);
        g_warnings = nullptr;
    }
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;
};

// Shares its flag with the test, which may be gone when the task ends.
QCoro::Task<> finishing(std::shared_ptr<bool> done)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(1ms);
    co_await timer;
    *done = true;
}

} // namespace

class TestStartTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failureIsLogged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("suspend");
        QTest::addColumn<QString>("logged");
        // Under the category of the library that started the task.
        QTest::addRow("our sentence, at once")
            << u"error"_s << false << u"tavuri.caller: refresh failed: No space left on device"_s;
        QTest::addRow("our sentence, after a wait")
            << u"error"_s << true << u"tavuri.caller: refresh failed: No space left on device"_s;
        QTest::addRow("any exception, after a wait")
            << u"other"_s << true << u"tavuri.caller: refresh failed: bad state"_s;
    }

    void failureIsLogged()
    {
        QFETCH(QString, kind);
        QFETCH(bool, suspend);
        QFETCH(QString, logged);
        const Recorder recorder;
        Tasks::start(failing(kind, suspend), u"refresh"_s, lcCaller);
        QTRY_COMPARE(recorder.warnings, QStringList { logged });
    }

    void runsToItsEnd()
    {
        const auto done = std::make_shared<bool>(false);
        Tasks::start(finishing(done), u"finishing"_s, lcCaller);
        QVERIFY(!*done);
        QTRY_VERIFY(*done);
    }
};

QTEST_GUILESS_MAIN(TestStartTask)
#include "test_starttask.moc"
