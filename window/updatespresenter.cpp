/*
 * Turns the state of a Launcher into what two QML items display: a keyed list of rows with its
 * header texts, and a card for the portal's own update. Both classes keep the launcher in a
 * QPointer and read it on demand, so their getters fall back to an empty or false value without
 * one. The product ids are the exception: updateLists() stores them, and later getters combine
 * that snapshot with live launcher state. The static ...For() functions hold the wording and
 * precedence rules and work on plain arguments, apart from any launcher.
 */
#include "window/updatespresenter.h"

#include "launcher/qmlvalues.h"
#include "platform/placewords.h"
#include "platform/settings.h"
#include "platform/workspace.h"
#include "window/follow.h"
#include "window/productpresenter.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList ids(const QList<CatalogApp> &apps)
{
    QStringList result;
    result.reserve(apps.size());
    for (const CatalogApp &app : apps)
        result.append(app.id);
    return result;
}

} // namespace

UpdatesPresenter::UpdatesPresenter(QObject *parent) : QObject(parent) { }

void UpdatesPresenter::setLauncher(Launcher *launcher)
{
    if (!follow(m_launcher, launcher, this,
            { &Launcher::productStateChanged, &Launcher::operationsChanged, &Launcher::lastCheckedChanged,
                &Launcher::selfUpdateChanged }))
        return;
    // Only a product state change rebuilds the rows here; operationsChanged is not connected to
    // updateLists().
    if (launcher)
        connect(launcher, &Launcher::productStateChanged, this, &UpdatesPresenter::updateLists);
    Q_EMIT launcherChanged();
    Q_EMIT changed();
    updateLists();
}

void UpdatesPresenter::updateLists()
{
    QStringList updates;
    QStringList current;
    if (m_launcher) {
        updates = ids(m_launcher->updates());
        for (const CatalogApp &app : m_launcher->installedPlugins()) {
            // A product with an update is left out, so it doesn't also get a row in the up-to-date
            // section.
            if (!m_launcher->updateAvailable(app))
                current.append(app.id);
        }
    }
    // Both lists must be stored before the rows are built, because showsNothingInstalled() and the
    // loops below read the members.
    m_updateIds = updates;
    m_currentIds = current;

    using Row = KeyedRows::Row;
    QList<Row> rows;
    // Three extra places cover the fixed rows: self, summary, and either nothing or heading. The
    // last two exclude each other, as one needs m_currentIds empty and the other needs it filled.
    rows.reserve(updates.size() + current.size() + 3);
    if (showsSelfUpdate())
        rows.append(Row { u"self"_s, u"self"_s, QString() });
    // The prefix keeps keys distinct between sections: a product that moves from pending to
    // current changes from "update:" to "current:" plus its id.
    for (const QString &id : std::as_const(m_updateIds))
        rows.append(Row { QString(u"update:"_s + id), u"update"_s, id });
    if (showsSummary())
        rows.append(Row { u"summary"_s, u"summary"_s, QString() });
    if (showsNothingInstalled())
        rows.append(Row { u"nothing"_s, u"nothing"_s, QString() });
    if (loaded() && !m_currentIds.isEmpty()) {
        rows.append(Row { u"heading"_s, u"heading"_s, QString() });
        for (const QString &id : std::as_const(m_currentIds))
            rows.append(Row { QString(u"current:"_s + id), u"current"_s, id });
    }
    m_list.setRows(rows);
}

QString UpdatesPresenter::subtitleFor(bool loaded, int updatesCount)
{
    if (!loaded)
        return siteText(tr("Checking {site}…"));
    if (updatesCount == 0)
        return tr("Everything is up to date.");
    return tr("%n update(s) ready.", nullptr, updatesCount);
}

QString UpdatesPresenter::subtitle() const
{
    return subtitleFor(loaded(), m_launcher ? m_launcher->updatesCount() : 0);
}

bool UpdatesPresenter::loaded() const
{
    return m_launcher && m_launcher->loaded();
}

bool UpdatesPresenter::updateAllEnabled() const
{
    // The ids date from the last updateLists(), while busy() is asked at the time of the call.
    return m_launcher && !m_updateIds.isEmpty() && !m_launcher->busy();
}

bool UpdatesPresenter::showsSelfUpdate() const
{
    return m_launcher && m_launcher->selfUpdate().has_value();
}

bool UpdatesPresenter::showsSummary() const
{
    // loaded() is false without a launcher, so m_launcher is dereferenced only when it is set.
    return loaded() && m_launcher->updatesCount() == 0;
}

QString UpdatesPresenter::lastCheckedFor(const std::optional<QDateTime> &lastChecked, const QLocale &locale)
{
    if (!lastChecked)
        return QString();
    //: %1 is a time of day, such as "9:41 AM".
    return tr("Last checked at %1.").arg(locale.toString(lastChecked->toLocalTime().time(), shortTimeFormat(locale)));
}

// The short format of some locales (the C locale among them, which is what a program started
// without LANG gets) holds the seconds: "HH:mm:ss". They go, with the separator before them;
// quoted literal text is kept as it is.
QString UpdatesPresenter::shortTimeFormat(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Both quotes of a pair are copied: the closing one ends the quoted state and then passes
        // the test below as a character other than "s". A doubled quote toggles twice and leaves
        // the state as it was.
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u's') {
            result.append(c);
            continue;
        }
        // Skips the rest of a run, so "s" and "ss" are both dropped as one field.
        while (i + 1 < format.size() && format.at(i + 1) == u's')
            ++i;
        // The separator that led to the seconds ("HH:mm:ss", "H.mm.ss") goes with them.
        while (!result.isEmpty() && !result.back().isLetter() && result.back() != u'\'' && !result.back().isSpace())
            result.chop(1);
    }
    return result.trimmed();
}

QString UpdatesPresenter::lastCheckedText() const
{
    return m_launcher ? lastCheckedFor(m_launcher->lastChecked(), QLocale()) : QString();
}

bool UpdatesPresenter::showsNothingInstalled() const
{
    // An installed product with a pending update is missing from m_currentIds, so the update count
    // has to be zero too.
    return loaded() && m_currentIds.isEmpty() && m_launcher->updatesCount() == 0;
}

void UpdatesPresenter::updateAll()
{
    // QML can invoke this whatever the button shows, so the condition is tested again.
    if (updateAllEnabled())
        m_launcher->updateAll();
}

void UpdatesPresenter::setNavigation(Navigation *navigation)
{
    if (m_navigation == navigation)
        return;
    m_navigation = navigation;
    Q_EMIT navigationChanged();
}

void UpdatesPresenter::browseProducts()
{
    if (m_navigation)
        m_navigation->setTab(Tab::Products);
}

SelfUpdatePresenter::SelfUpdatePresenter(QObject *parent) : QObject(parent) { }

void SelfUpdatePresenter::setLauncher(Launcher *launcher)
{
    if (!follow(m_launcher, launcher, this,
            { &Launcher::selfUpdateChanged, &Launcher::selfOpChanged, &Launcher::errorsChanged,
                &Launcher::messagesChanged, &Launcher::operationsChanged }))
        return;
    Q_EMIT launcherChanged();
    Q_EMIT changed();
}

QVariantMap SelfUpdatePresenter::app() const
{
    if (!m_launcher)
        return QVariantMap();
    const auto &update = m_launcher->selfUpdate();
    return update ? QmlValues::app(*update) : QVariantMap();
}

QString SelfUpdatePresenter::currentVersion() const
{
    return m_launcher ? m_launcher->currentVersion() : QString();
}

QString SelfUpdatePresenter::version() const
{
    if (!m_launcher)
        return QString();
    const auto &update = m_launcher->selfUpdate();
    return update ? update->version : QString();
}

QString SelfUpdatePresenter::versionChange() const
{
    return ProductPresenter::versionChange(currentVersion(), version());
}

SelfUpdatePresenter::Status SelfUpdatePresenter::statusFor(bool downloading, const std::optional<QString> &error)
{
    // Tested first, so an error still recorded from an earlier attempt doesn't hide a running
    // download.
    if (downloading)
        return Status::Progress;
    return error ? Status::Error : Status::Note;
}

QString SelfUpdatePresenter::statusTextFor(bool downloading, const std::optional<QString> &error,
    const std::optional<QString> &saved, const std::optional<QStringList> &notes, bool opensImages)
{
    switch (statusFor(downloading, error)) {
    case Status::Progress: return QString();
    case Status::Error: return error.value_or(QString());
    case Status::Note: break;
    }
    // The test is for presence, not content: a saved text that is empty would still win over the
    // notes.
    if (saved)
        return *saved;
    if (notes && !notes->isEmpty())
        return notes->first();
    return PlaceWords::portalDownloadHint(opensImages);
}

namespace {

// The portal download's entry in one of the launcher's per-product maps.
std::optional<QString> portalEntry(const QMap<QString, QString> &outcomes)
{
    const auto found = outcomes.constFind(Launcher::launcherKey.toString());
    // A missing key gives nullopt, while a stored empty string gives a set optional, which
    // statusFor() counts as an error when it comes from errors().
    return found == outcomes.cend() ? std::nullopt : std::optional(found.value());
}

} // namespace

std::optional<QString> SelfUpdatePresenter::error() const
{
    return m_launcher ? portalEntry(m_launcher->errors()) : std::nullopt;
}

std::optional<QString> SelfUpdatePresenter::saved() const
{
    return m_launcher ? portalEntry(m_launcher->messages()) : std::nullopt;
}

SelfUpdatePresenter::Status SelfUpdatePresenter::status() const
{
    return statusFor(m_launcher && m_launcher->selfOp(), error());
}

QString SelfUpdatePresenter::statusText() const
{
    const bool downloading = m_launcher && m_launcher->selfOp();
    std::optional<QStringList> notes;
    if (m_launcher) {
        // Without an update entry, notes stays unset and statusTextFor() falls through to the
        // download hint, unless an error or saved text comes first.
        if (const auto &update = m_launcher->selfUpdate())
            notes = update->notes;
    }
    return statusTextFor(downloading, error(), saved(), notes, Workspace::opensInstallerImages());
}

double SelfUpdatePresenter::progress() const
{
    if (!m_launcher)
        return 0;
    const auto &op = m_launcher->selfOp();
    // Zero means either no download or one that has just begun; status() tells them apart.
    return op ? op->progress : 0;
}

QString SelfUpdatePresenter::progressName() const
{
    if (!m_launcher)
        return QString();
    const auto &op = m_launcher->selfOp();
    return op ? ProductPresenter::progressName(*op, u"Tavuri Portal"_s) : QString();
}

bool SelfUpdatePresenter::downloadEnabled() const
{
    return m_launcher && m_launcher->selfUpdate() && !m_launcher->busy();
}

void SelfUpdatePresenter::download()
{
    // Covers a missing launcher, a missing update and a busy launcher, so m_launcher can be
    // dereferenced below.
    if (!downloadEnabled())
        return;
    if (const auto &update = m_launcher->selfUpdate())
        m_launcher->downloadLauncher(*update);
}
