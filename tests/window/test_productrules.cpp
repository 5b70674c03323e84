/*
 * Checks the titles, states and texts that the window's presenters derive from plain values, and
 * how KeyedRows turns one list into the next. The presenter rules are called without an object, so
 * most tests fill a state or pass bare arguments and compare the answer. Each slot ending in _data
 * builds a table whose columns the slot without that ending fetches by name and type, so the two
 * must be changed together. ready(), installed() and product() supply starting values, and a row
 * then alters the fields it is about. The time zone test changes the environment of the whole
 * process and puts it back.
 */
#include "platform/settings.h"
#include "window/keyedrows.h"
#include "window/productpresenter.h"
#include "window/updatespresenter.h"

#include <QScopeGuard>
#include <QTest>

#include <ctime>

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

// Builds on ready(), so the catalog version stays 1.3.0 while the row holds the version given. The
// update flag is taken from the caller and not worked out from the two versions:
// installed("1.2.0", true) is an outdated product, installed("1.3.0", false) a current one.
ProductState installed(const QString &version, bool update)
{
    ProductState state = ready();
    state.row = Row::installed(version);
    state.updateAvailable = update;
    return state;
}

// A catalog entry with a value for each fact that can be listed. The bare package size is not set
// here, so the download size comes from `size` until a test sets `ccxSize`.
CatalogApp product()
{
    CatalogApp app;
    app.id = u"cutter"_s;
    app.name = u"Cutter"_s;
    app.version = u"1.3.0"_s;
    app.download = u"/products/cutter.dmg"_s;
    app.sha256 = u"ab"_s;
    app.released = u"2025-01-05"_s;
    app.size = 12'300'000;
    app.requires_ = u"Premiere Pro 25"_s;
    return app;
}

// "LABEL: value" for each fact, in order.
QStringList shown(const QVariantList &facts)
{
    // Flattening the maps to strings lets one comparison check labels, values and order together,
    // and a failure prints readable text.
    QStringList lines;
    for (const QVariant &fact : facts) {
        const QVariantMap map = fact.toMap();
        lines.append(map.value(u"label"_s).toString() + u": "_s + map.value(u"value"_s).toString());
    }
    return lines;
}

} // namespace

// The rules of a product card over every state that matters, including those the model only
// reaches through timing (an agent that vanished after the installed list was read).
class TestProductRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. Pinning the default locale keeps expected texts such as
    // "Jan 5, 2025" and "12.3 MB" independent of the settings of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Each row pairs a state with the four answers expected for it. An empty action title means
    // the card offers no install or update action, and in those rows the action is expected to be
    // disabled as well.
    void card_data()
    {
        QTest::addColumn<ProductState>("state");
        QTest::addColumn<Chip>("chip");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("actionEnabled");
        QTest::addColumn<bool>("removeEnabled");

        ProductState checking = ready();
        // While the installed list is still being read nothing may be started, even though the
        // agent is present and a version is known.
        checking.row = Row::checking();
        QTest::addRow("checking") << checking << Chip::Checking << QString() << false << false;
        QTest::addRow("not installed") << ready() << Chip::NotInstalled << u"Install"_s << true << false;

        ProductState soon = ready();
        // Coming soon wins over the ordinary install offer: the row is still "not installed", yet
        // the title goes away.
        soon.comingSoon = true;
        QTest::addRow("coming soon") << soon << Chip::ComingSoon << QString() << false << false;

        ProductState zero = ready();
        // Version "0" keeps the Install title but disables it, unlike coming soon, which has no
        // title at all.
        zero.version = u"0"_s;
        QTest::addRow("version 0") << zero << Chip::NotInstalled << u"Install"_s << false << false;

        ProductState busy = ready();
        // Being busy changes neither chip nor title, it just disables the action, so the card
        // keeps its wording while work is running.
        busy.busy = true;
        QTest::addRow("busy, install") << busy << Chip::NotInstalled << u"Install"_s << false << false;
        QTest::addRow("update") << installed(u"1.2.0"_s, true) << Chip::UpdateReady << u"Update"_s << true << true;

        ProductState busyUpdate = installed(u"1.2.0"_s, true);
        // Busy blocks removal too. The same state without it, one row up, allows both the update
        // and the removal.
        busyUpdate.busy = true;
        QTest::addRow("busy, update") << busyUpdate << Chip::UpdateReady << u"Update"_s << false << false;

        ProductState noAgent = installed(u"1.2.0"_s, true);
        // Without the agent an update cannot start, but removal stays enabled. A rule that tied
        // both to the agent would fail this row.
        noAgent.upiaFound = false;
        QTest::addRow("no agent, update") << noAgent << Chip::UpdateReady << u"Update"_s << false << true;
        ProductState noAgentInstall = ready();
        noAgentInstall.upiaFound = false;
        QTest::addRow("no agent, install") << noAgentInstall << Chip::NotInstalled << u"Install"_s << false << false;

        // With nothing newer to install there is no action title, while removal does not depend on
        // an action being offered.
        QTest::addRow("current") << installed(u"1.3.0"_s, false) << Chip::Installed << QString() << false << true;
        ProductState busyCurrent = installed(u"1.3.0"_s, false);
        busyCurrent.busy = true;
        QTest::addRow("busy, current") << busyCurrent << Chip::Installed << QString() << false << false;
    }

    // The four rules are separate functions over the same state, so each is compared on its own.
    // QCOMPARE leaves the function at the first mismatch, and later rules are then not checked for
    // that row.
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

    // The order of precedence is progress, then error, then message, then nothing. Each
    // overlapping row sets two flags at once, so a rule that tested them in another order would
    // give a different answer.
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
        // The row stays "not installed" throughout, so the three flags alone account for the
        // differences between the results.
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

    // The title depends on whether Premiere Pro is running, the enabled state on both flags: it
    // must be installed and not already open. With none installed the title stays the same and the
    // button is disabled.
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
        // Starts from an installed, current product. Both Premiere flags are then overwritten,
        // because ready() has already set `hasPremiere` to true.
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

    // An empty `have` stands for a product that is not installed, and its "YOU HAVE" line is left
    // out instead of being shown blank. The expected lists also fix the order of the facts.
    void facts_data()
    {
        QTest::addColumn<CatalogApp>("app");
        QTest::addColumn<QString>("have");
        QTest::addColumn<QStringList>("facts");

        QTest::addRow("all") << product() << u"1.2.0"_s
                             << QStringList { u"LATEST: 1.3.0"_s, u"YOU HAVE: 1.2.0"_s, u"RELEASED: Jan 5, 2025"_s,
                                    u"DOWNLOAD: 12.3 MB"_s, u"NEEDS: Premiere Pro 25"_s };
        CatalogApp bare = product();
        // Both sizes are present here, 12,300,000 and 450,000 bytes. The bare package size takes
        // precedence, and with 1,000 bytes to the kB it reads "450 kB".
        bare.ccxSize = 450'000;
        QTest::addRow("bare package size wins") << bare << QString()
                                                << QStringList { u"LATEST: 1.3.0"_s, u"RELEASED: Jan 5, 2025"_s,
                                                       u"DOWNLOAD: 450 kB"_s, u"NEEDS: Premiere Pro 25"_s };
        CatalogApp sparse = product();
        // A date that cannot be parsed drops the RELEASED line and is not shown as raw text. With
        // size and requirement cleared too, only LATEST remains.
        sparse.released = u"early 2025"_s;
        sparse.size.reset();
        sparse.requires_.reset();
        QTest::addRow("unreadable date, no size") << sparse << QString() << QStringList { u"LATEST: 1.3.0"_s };
        CatalogApp soon = product();
        // The entry still carries a version, a date and a size, but coming soon hides all three.
        // What the product needs stays, and so does an installed version, as the next row shows.
        soon.soon = true;
        QTest::addRow("coming soon") << soon << QString() << QStringList { u"NEEDS: Premiere Pro 25"_s };
        QTest::addRow("coming soon, installed")
            << soon << u"1.0.0"_s << QStringList { u"YOU HAVE: 1.0.0"_s, u"NEEDS: Premiere Pro 25"_s };
        // Copied from the coming soon entry, so clearing the requirement leaves no fact at all,
        // and the result must be an empty list.
        CatalogApp none = soon;
        none.requires_.reset();
        QTest::addRow("coming soon, nothing") << none << QString() << QStringList();
    }

    void facts()
    {
        QFETCH(CatalogApp, app);
        QFETCH(QString, have);
        QFETCH(QStringList, facts);
        QCOMPARE(shown(ProductPresenter::factsFor(app, have)), facts);
    }

    // The text carries its own "· " separator, so an unknown size has to give a wholly empty
    // string, or a lone dot would be left behind. A size of zero counts as unknown.
    void sizeText_data()
    {
        QTest::addColumn<std::optional<qint64>>("size");
        QTest::addColumn<std::optional<qint64>>("ccxSize");
        QTest::addColumn<QString>("text");

        QTest::addRow("package") << std::optional<qint64>(12'300'000) << std::optional<qint64>() << u"· 12.3 MB"_s;
        QTest::addRow("bare package") << std::optional<qint64>(12'300'000) << std::optional<qint64>(450'000)
                                      << u"· 450 kB"_s;
        QTest::addRow("none") << std::optional<qint64>() << std::optional<qint64>() << QString();
        QTest::addRow("zero") << std::optional<qint64>(0) << std::optional<qint64>() << QString();
    }

    void sizeText()
    {
        QFETCH(std::optional<qint64>, size);
        QFETCH(std::optional<qint64>, ccxSize);
        QFETCH(QString, text);
        CatalogApp app = product();
        // Both sizes are assigned even when empty, which replaces the 12,300,000 that product()
        // sets. Otherwise the "none" row would still find a size.
        app.size = size;
        app.ccxSize = ccxSize;
        QCOMPARE(ProductPresenter::sizeTextFor(app), text);
    }

    // Until the catalog is loaded the count is ignored: the first row passes 2 and still expects
    // the checking text. After that, 0 and 1 have sentences of their own and larger counts use the
    // plural.
    void subtitle_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");

        QTest::addRow("not loaded") << false << 2 << siteText(u"Checking {site}…"_s);
        QTest::addRow("none") << true << 0 << u"Everything is up to date."_s;
        QTest::addRow("one") << true << 1 << u"1 update is ready."_s;
        QTest::addRow("two") << true << 2 << u"2 updates are ready."_s;
        QTest::addRow("twelve") << true << 12 << u"12 updates are ready."_s;
    }

    void subtitle()
    {
        QFETCH(bool, loaded);
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(UpdatesPresenter::subtitleFor(loaded, count), text);
    }

    // The time of day in the user's short format, local time, never with seconds, no date;
    // nothing before the first check. The stored time is UTC; the zone here is 5 h 45 ahead of
    // it, so a time shown in UTC, or with seconds, does not pass.
    void lastChecked_data()
    {
        // The locale is passed to the rule as an argument, so these rows do not depend on the
        // default set in initTestCase(). The C and German rows expect a 24-hour time with a
        // leading zero, the US one a 12-hour time with AM.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addRow("no locale set") << QLocale::c() << u"Last checked at 03:26."_s;
        QTest::addRow("German") << QLocale(QLocale::German, QLocale::Germany) << u"Last checked at 03:26."_s;
        QTest::addRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                    << u"Last checked at 3:26 AM."_s;
    }

    void lastChecked()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        // A variable that is not set comes back as a null array, one set to nothing as an empty
        // array that is not null. The guard below needs that difference to restore the exact
        // earlier state.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Asia/Kathmandu");
        // The C library keeps the zone it has read, so it must be told to read TZ again after the
        // change, and once more after it is restored.
        tzset();
        // A failing QCOMPARE returns from the function at once. The guard restores the zone on
        // that path too, so later tests do not run in the wrong one.
        const auto restore = qScopeGuard([&] {
            if (zone.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", zone);
            tzset();
        });
        // 21:41:30 UTC plus 5:45 is 03:26:30 on the next day, 5 March. The 30 seconds are there so
        // that a format with seconds would show them.
        const QDateTime at(QDate(2026, 3, 4), QTime(21, 41, 30), Qt::UTC);
        QString shown = UpdatesPresenter::lastCheckedFor(at, locale);
        // Some releases of the locale data put a narrow space before AM, others a plain one.
        shown.replace(u' ', u' ');
        text.replace(u' ', u' ');
        QCOMPARE(shown, text);
        // Without a time the answer is an empty string, whatever the locale of the row.
        QCOMPARE(UpdatesPresenter::lastCheckedFor(std::nullopt, locale), QString());
    }

    // The text is chosen in a fixed order: nothing while downloading, then the error, then where
    // the file was saved, then the first release note, and last a general sentence that depends on
    // whether the desktop opens disk images.
    void portalStatus_data()
    {
        using Status = SelfUpdatePresenter::Status;
        QTest::addColumn<bool>("downloading");
        QTest::addColumn<std::optional<QString>>("error");
        QTest::addColumn<std::optional<QString>>("saved");
        QTest::addColumn<std::optional<QStringList>>("notes");
        QTest::addColumn<bool>("opensImages");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("text");

        // These are declared as optionals because a value streamed into a row must have exactly
        // the type of its column. A plain string would not match a column of
        // std::optional<QString>.
        const std::optional<QString> failed(u"The download did not match its checksum."_s);
        const std::optional<QString> saved(u"Saved in Downloads as Tavuri-Portal-2.0.dmg."_s);
        const std::optional<QString> notSaved;
        const std::optional<QStringList> notes(QStringList { u"Faster start."_s, u"Fewer clicks."_s });
        const std::optional<QStringList> none;
        const QString open = u"Opens from Downloads. Drag it into Applications."_s;
        const QString keep = u"Saves the new version in Downloads."_s;
        // The error, the saved place and the notes are all set as well, so this row shows that a
        // running download hides each of them.
        QTest::addRow("downloading over an error")
            << true << failed << saved << notes << false << Status::Progress << QString();
        QTest::addRow("error over where it was saved")
            << false << failed << saved << notes << false << Status::Error << *failed;
        QTest::addRow("where it was saved over the note")
            << false << std::optional<QString>() << saved << notes << false << Status::Note << *saved;
        QTest::addRow("first note") << false << std::optional<QString>() << notSaved << notes << false << Status::Note
                                    << u"Faster start."_s;
        QTest::addRow("no notes, a desktop that opens the image")
            << false << std::optional<QString>() << notSaved << none << true << Status::Note << open;
        QTest::addRow("no notes, a desktop that cannot")
            << false << std::optional<QString>() << notSaved << none << false << Status::Note << keep;
        // A list that is present but empty is treated like no list, so the rule must check for a
        // first note before using it.
        QTest::addRow("empty notes") << false << std::optional<QString>() << notSaved << std::optional(QStringList())
                                     << false << Status::Note << keep;
    }

    void portalStatus()
    {
        using Status = SelfUpdatePresenter::Status;
        QFETCH(bool, downloading);
        QFETCH(std::optional<QString>, error);
        QFETCH(std::optional<QString>, saved);
        QFETCH(std::optional<QStringList>, notes);
        QFETCH(bool, opensImages);
        QFETCH(Status, status);
        QFETCH(QString, text);
        // The status depends on the download and the error alone. The saved place, the notes and
        // the desktop can change the text, but the status stays Note.
        QCOMPARE(SelfUpdatePresenter::statusFor(downloading, error), status);
        QCOMPARE(SelfUpdatePresenter::statusTextFor(downloading, error, saved, notes, opensImages), text);
    }

    // The rows of a lazily built list change in place: what stays keeps its row (and its
    // delegate), so an install or a refresh that brings the same list changes nothing; rows
    // that go are removed, new ones inserted, moved ones moved, and a changed value updates its
    // row alone. A list made afresh (reset) only when nearly everything moved.
    void listRowsChangeInPlace_data()
    {
        // The five counters are compared in the order given for `changes`. Inserts, removals and
        // updates count rows, while moves and resets count signals.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");  // "key" or "key=value"
        QTest::addColumn<QList<int>>("changes"); // inserted, removed, moved, updated rows, resets
        const QStringList five { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s };
        QTest::addRow("the same list") << five << five << QList<int> { 0, 0, 0, 0, 0 };
        QTest::addRow("one value changed")
            << five << QStringList { u"a"_s, u"b"_s, u"c=new"_s, u"d"_s, u"e"_s } << QList<int> { 0, 0, 0, 1, 0 };
        QTest::addRow("one dropped") << five << QStringList { u"a"_s, u"b"_s, u"d"_s, u"e"_s }
                                     << QList<int> { 0, 1, 0, 0, 0 };
        QTest::addRow("two added together")
            << five << QStringList { u"a"_s, u"x"_s, u"y"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s }
            << QList<int> { 2, 0, 0, 0, 0 };
        // Taking "d" from row 3 to row 1 is enough, since "b" and "c" then shift down without
        // moves of their own.
        QTest::addRow("one moved") << five << QStringList { u"a"_s, u"d"_s, u"b"_s, u"c"_s, u"e"_s }
                                   << QList<int> { 0, 0, 1, 0, 0 };
        // "b" and "d" go (2 removed), "z" comes (1 inserted) and "e" moves to the front (1 moved).
        // "a" and "c" keep their order and need nothing.
        QTest::addRow("dropped, added and moved")
            << five << QStringList { u"e"_s, u"a"_s, u"z"_s, u"c"_s } << QList<int> { 1, 2, 1, 0, 0 };
        QTest::addRow("a key twice keeps the first")
            << QStringList() << QStringList { u"a=1"_s, u"b"_s, u"a=2"_s } << QList<int> { 2, 0, 0, 0, 0 };
        QStringList many;
        for (int i = 0; i < 10000; ++i)
            many.append(u"p"_s + QString::number(i));
        // A large list that is purely new must arrive as inserts, with no reset, however many rows
        // there are.
        QTest::addRow("10,000 at once") << QStringList() << many << QList<int> { 10000, 0, 0, 0, 0 };
        const QStringList first(many.cbegin(), many.cbegin() + 200);
        // Reversing 200 rows would take far more than 64 moves. The expected values fix the limit:
        // 64 moves are signalled, then the model gives up and resets once. A change to that limit
        // has to be made here too.
        QTest::addRow("nearly all moved")
            << first << QStringList(first.crbegin(), first.crend()) << QList<int> { 0, 0, 64, 0, 1 };
    }

    void listRowsChangeInPlace()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, changes);
        // Splits at the first "=": "c=new" gives key "c" and value "new", a bare "a" gives an
        // empty value. Repeated keys are passed on as they are, since dropping them is the model's
        // task.
        const auto rows = [](const QStringList &entries) {
            QList<KeyedRows::Row> list;
            for (const QString &entry : entries)
                list.append(KeyedRows::Row { entry.section(u'=', 0, 0), entry.section(u'=', 1) });
            return list;
        };
        KeyedRows model({ QByteArrayLiteral("key"), QByteArrayLiteral("value") });
        // The first list is set before the signals are connected, so filling the model is not
        // counted as a change.
        model.setRows(rows(before));
        int inserted = 0, removed = 0, moved = 0, updated = 0, resets = 0;
        // The rows of the signal are inclusive at both ends, hence the + 1: "x" and "y" added at
        // rows 1 and 2 give 2 - 1 + 1 = 2.
        connect(&model, &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int first, int last) { inserted += last - first + 1; });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &, int first, int last) { removed += last - first + 1; });
        connect(&model, &QAbstractItemModel::rowsMoved, this, [&] { ++moved; });
        connect(&model, &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex &first, const QModelIndex &last) { updated += last.row() - first.row() + 1; });
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { ++resets; });

        model.setRows(rows(after));
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // braced list into macro arguments at its commas.
        QCOMPARE((QList<int> { inserted, removed, moved, updated, resets }), changes);
        // Whatever the changes, the model ends as the list given, a key given twice once.
        QStringList keys;
        QStringList seen;
        for (const QString &entry : std::as_const(after)) {
            // Keeps the first occurrence of each key in the order given: "a=1", "b", "a=2" becomes
            // "a", "b".
            const QString key = entry.section(u'=', 0, 0);
            if (!seen.contains(key)) {
                keys.append(key);
                seen.append(key);
            }
        }
        // Comparing the counts first keeps the loop below within `keys`, because a mismatch ends
        // the test here.
        QCOMPARE(model.count(), keys.size());
        for (int i = 0; i < model.count(); ++i)
            QCOMPARE(model.data(model.index(i), Qt::UserRole).toString(), keys.at(i));
        // Matches the row with the repeated key, whose first entry is exactly "a=1". The earlier
        // value 1 must survive, not the later 2.
        if (after.startsWith(u"a=1"_s))
            QCOMPARE(model.value(model.indexOf(u"a"_s), u"value"_s).toString(), u"1"_s);
    }
};

// No window is created by these tests, so they run on a core application and need no display.
QTEST_GUILESS_MAIN(TestProductRules)

#include "test_productrules.moc"
