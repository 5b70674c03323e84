#include "ui/window/productpresenter.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

using Chip = ProductPresenter::Chip;
using Feedback = ProductPresenter::Feedback;

namespace {

// A product that can be installed from its card, on a machine with the agent and Premiere Pro.
ProductState ready()
{
    ProductState state;
    state.row = Row::notInstalled();
    state.version = u"1.3.0"_s;
    state.upiaFound = true;
    state.hasPremiere = true;
    return state;
}

ProductState installed(const QString &version, bool update)
{
    ProductState state = ready();
    state.row = Row::installed(version);
    state.updateAvailable = update;
    return state;
}

} // namespace

// The rules of a product card over every state that matters, including those the model only
// reaches through timing (an agent that vanished after the installed list was read).
class TestProductRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void card_data()
    {
        QTest::addColumn<ProductState>("state");
        QTest::addColumn<Chip>("chip");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("actionEnabled");
        QTest::addColumn<bool>("removeEnabled");

        ProductState checking = ready();
        checking.row = Row::checking();
        QTest::addRow("checking") << checking << Chip::Checking << QString() << false << false;
        QTest::addRow("not installed") << ready() << Chip::NotInstalled << u"Install"_s << true << false;

        ProductState soon = ready();
        soon.comingSoon = true;
        QTest::addRow("coming soon") << soon << Chip::ComingSoon << QString() << false << false;

        ProductState zero = ready();
        zero.version = u"0"_s;
        QTest::addRow("version 0") << zero << Chip::NotInstalled << u"Install"_s << false << false;

        ProductState busy = ready();
        busy.busy = true;
        QTest::addRow("busy, install") << busy << Chip::NotInstalled << u"Install"_s << false << false;
        QTest::addRow("update") << installed(u"1.2.0"_s, true) << Chip::UpdateReady << u"Update"_s << true << true;

        ProductState busyUpdate = installed(u"1.2.0"_s, true);
        busyUpdate.busy = true;
        QTest::addRow("busy, update") << busyUpdate << Chip::UpdateReady << u"Update"_s << false << false;

        ProductState noAgent = installed(u"1.2.0"_s, true);
        noAgent.upiaFound = false;
        QTest::addRow("no agent, update") << noAgent << Chip::UpdateReady << u"Update"_s << false << true;
        ProductState noAgentInstall = ready();
        noAgentInstall.upiaFound = false;
        QTest::addRow("no agent, install") << noAgentInstall << Chip::NotInstalled << u"Install"_s << false << false;

        QTest::addRow("current") << installed(u"1.3.0"_s, false) << Chip::Installed << QString() << false << true;
        ProductState busyCurrent = installed(u"1.3.0"_s, false);
        busyCurrent.busy = true;
        QTest::addRow("busy, current") << busyCurrent << Chip::Installed << QString() << false << false;
    }

    void card()
    {
        QFETCH(ProductState, state);
        QFETCH(Chip, chip);
        QFETCH(QString, action);
        QFETCH(bool, actionEnabled);
        QFETCH(bool, removeEnabled);
        QCOMPARE(ProductPresenter::chipFor(state), chip);
        QCOMPARE(ProductPresenter::actionTitleFor(state), action);
        QCOMPARE(ProductPresenter::actionEnabledFor(state), actionEnabled);
        QCOMPARE(ProductPresenter::removeEnabledFor(state), removeEnabled);
    }

    void feedback_data()
    {
        QTest::addColumn<bool>("inFlight");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("message");
        QTest::addColumn<Feedback>("shown");

        QTest::addRow("nothing") << false << false << false << Feedback::None;
        QTest::addRow("message") << false << false << true << Feedback::Message;
        QTest::addRow("error over message") << false << true << true << Feedback::Error;
        QTest::addRow("progress over error") << true << true << false << Feedback::Progress;
        QTest::addRow("progress over message") << true << false << true << Feedback::Progress;
    }

    void feedback()
    {
        ProductState state = ready();
        QFETCH(bool, inFlight);
        QFETCH(bool, error);
        QFETCH(bool, message);
        state.inFlight = inFlight;
        state.hasError = error;
        state.hasMessage = message;
        QFETCH(Feedback, shown);
        QCOMPARE(ProductPresenter::feedbackFor(state), shown);
    }

    void premiere_data()
    {
        QTest::addColumn<bool>("hasPremiere");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("enabled");

        QTest::addRow("installed, not running") << true << false << u"Open Premiere Pro"_s << true;
        QTest::addRow("running") << true << true << u"Premiere Pro is open"_s << false;
        QTest::addRow("none installed") << false << false << u"Open Premiere Pro"_s << false;
    }

    void premiere()
    {
        ProductState state = installed(u"1.3.0"_s, false);
        QFETCH(bool, hasPremiere);
        QFETCH(bool, running);
        QFETCH(QString, title);
        QFETCH(bool, enabled);
        state.hasPremiere = hasPremiere;
        state.premiereRunning = running;
        QCOMPARE(ProductPresenter::premiereTitleFor(state), title);
        QCOMPARE(ProductPresenter::premiereEnabledFor(state), enabled);
    }
};

QTEST_GUILESS_MAIN(TestProductRules)

#include "test_productrules.moc"
