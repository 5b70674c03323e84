/*
 * Turns one product, found by its id in the launcher's catalog, into the texts and flags its card
 * shows, and passes the card's actions on to the launcher and the navigation. Changes in either
 * arrive as the one signal changed(), after which the getters work out their values afresh.
 * state() gathers what the launcher knows into a snapshot, and the functions ending in `For`
 * decide from that alone, so chip, button and feedback follow the same facts. changed() also
 * starts and stops the background check for Premiere Pro.
 */
#include "window/productpresenter.h"

#include "catalog/formatting.h"
#include "engine/premiere.h"
#include "launcher/qmlvalues.h"
#include "window/follow.h"

#include <QDate>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Premiere Pro is looked for while an open card of an installed product shows its button: the
// search reads the process table, so it runs in the background, and only then.
constexpr int premiereIntervalMs = 2000;

// The label is shown in capitals, while `name` keeps its normal case for reading as one phrase:
// "Latest" and "1.4.0" give "LATEST", "1.4.0" and "Latest: 1.4.0".
QVariantMap fact(const QString &label, const QString &value)
{
    return { { u"label"_s, QVariant(label.toUpper()) }, { u"value"_s, QVariant(value) },
        { u"name"_s, QVariant(QString(label + u": "_s + value)) } };
}

} // namespace

ProductPresenter::ProductPresenter(QObject *parent) : QObject(parent)
{
    m_premiereTimer.setInterval(premiereIntervalMs);
    connect(&m_premiereTimer, &QTimer::timeout, this, &ProductPresenter::checkPremiere);
    connect(&m_premiereCheck, &QFutureWatcher<bool>::finished, this, [this] {
        const bool running = m_premiereCheck.result();
        // A check comes back every two seconds or so; only a different answer makes the views read
        // everything again.
        if (running != m_premiereRunning) {
            m_premiereRunning = running;
            Q_EMIT changed();
        }
    });
    // A change of any kind may open or close the card or install the product, so each one
    // reconsiders the timer. This does not loop, as watchPremiere() emits nothing itself.
    connect(this, &ProductPresenter::changed, this, &ProductPresenter::watchPremiere);
}

void ProductPresenter::setLauncher(Launcher *launcher)
{
    if (!follow(m_launcher, launcher, this,
            { &Launcher::installedChanged, &Launcher::loadedChanged, &Launcher::opsChanged, &Launcher::messagesChanged,
                &Launcher::errorsChanged, &Launcher::premiereAppsChanged, &Launcher::upiaFoundChanged,
                &Launcher::operationsChanged }))
        return;
    // appsChanged goes to findApp() instead of straight to changed(), because m_app is a copy that
    // must be renewed first. follow() drops this connection too when the launcher is replaced, as
    // it disconnects all signals between the two objects.
    if (launcher)
        connect(launcher, &Launcher::appsChanged, this, &ProductPresenter::findApp);
    Q_EMIT launcherChanged();
    findApp();
}

void ProductPresenter::setNavigation(Navigation *navigation)
{
    if (!follow(m_navigation, navigation, this, { &Navigation::selectedChanged }))
        return;
    Q_EMIT navigationChanged();
    Q_EMIT changed();
}

void ProductPresenter::setAppId(const QString &id)
{
    if (m_appId == id)
        return;
    m_appId = id;
    Q_EMIT appIdChanged();
    findApp();
}

void ProductPresenter::findApp()
{
    // Cleared first, so that a product gone from the catalog, or a launcher taken away, leaves no
    // old entry behind. changed() follows even when the same entry is found again.
    m_app.reset();
    if (m_launcher) {
        for (const CatalogApp &app : m_launcher->apps()) {
            if (app.id == m_appId) {
                m_app = app;
                break;
            }
        }
    }
    Q_EMIT changed();
}

Row ProductPresenter::row() const
{
    // Until both the launcher and the catalog entry are there, the product counts as being
    // checked, not as missing.
    return m_launcher && m_app ? m_launcher->rowFor(*m_app) : Row::checking();
}

// The pointer is for reading at once, not for keeping: a change to the launcher's operations can
// leave it dangling.
const Op *ProductPresenter::op() const
{
    if (!m_launcher)
        return nullptr;
    const auto found = m_launcher->ops().constFind(m_appId);
    return found == m_launcher->ops().cend() ? nullptr : &found.value();
}

ProductState ProductPresenter::state() const
{
    ProductState state;
    // The defaults of ProductState stand here, which is why actionEnabled() and removeEnabled()
    // also ask for m_app.
    if (!m_launcher || !m_app)
        return state;
    state.row = m_launcher->rowFor(*m_app);
    state.updateAvailable = m_launcher->updateAvailable(*m_app);
    state.comingSoon = m_app->isComingSoon();
    state.version = m_app->version;
    state.busy = m_launcher->busy();
    state.upiaFound = m_launcher->upiaFound();
    state.hasPremiere = !m_launcher->premiereApps().isEmpty();
    state.premiereRunning = m_premiereRunning;
    state.inFlight = m_launcher->ops().contains(m_appId);
    state.hasError = m_launcher->errors().contains(m_appId);
    state.hasMessage = m_launcher->messages().contains(m_appId);
    return state;
}

ProductPresenter::Chip ProductPresenter::chipFor(const ProductState &state)
{
    switch (state.row.kind) {
    case Row::Kind::Checking: return Chip::Checking;
    // Coming soon matters only for a product that is not installed; an installed one shows its
    // version or its update even when the catalog marks it so.
    case Row::Kind::NotInstalled: return state.comingSoon ? Chip::ComingSoon : Chip::NotInstalled;
    case Row::Kind::Installed: break;
    }
    return state.updateAvailable ? Chip::UpdateReady : Chip::Installed;
}

QString ProductPresenter::actionTitleFor(const ProductState &state)
{
    switch (chipFor(state)) {
    case Chip::NotInstalled: return tr("Install");
    case Chip::UpdateReady: return tr("Update");
    // An empty title means there is no action to offer: while checking, when coming soon, or when
    // installed and up to date.
    default: return QString();
    }
}

bool ProductPresenter::actionEnabledFor(const ProductState &state)
{
    // The title alone is not enough. An installed product with an update that is marked as coming
    // soon has the title "Update", yet its button stays disabled; so does one whose catalog
    // version is "0".
    return !actionTitleFor(state).isEmpty() && !state.busy && state.version != u"0"_s && !state.comingSoon
        && state.upiaFound;
}

ProductPresenter::Feedback ProductPresenter::feedbackFor(const ProductState &state)
{
    // The order decides what is seen when several apply: a running operation hides an error left
    // from an earlier try, and an error hides a message.
    if (state.inFlight)
        return Feedback::Progress;
    if (state.hasError)
        return Feedback::Error;
    if (state.hasMessage)
        return Feedback::Message;
    return Feedback::None;
}

QString ProductPresenter::premiereTitleFor(const ProductState &state)
{
    return state.premiereRunning ? tr("Premiere Pro is open") : tr("Open Premiere Pro");
}

bool ProductPresenter::premiereEnabledFor(const ProductState &state)
{
    return state.hasPremiere && !state.premiereRunning;
}

bool ProductPresenter::removeEnabledFor(const ProductState &state)
{
    // Unlike installing, removing does not depend on upiaFound here.
    return state.row.kind == Row::Kind::Installed && !state.busy;
}

QVariantMap ProductPresenter::app() const
{
    return m_app ? QmlValues::app(*m_app) : QVariantMap();
}

QString ProductPresenter::name() const
{
    return m_app ? m_app->name : QString();
}

QString ProductPresenter::tagline() const
{
    return m_app ? m_app->tagline.value_or(QString()) : QString();
}

bool ProductPresenter::beta() const
{
    return m_app && m_app->beta.value_or(false);
}

bool ProductPresenter::open() const
{
    if (!m_navigation || !m_app)
        return false;
    const auto &selected = m_navigation->selected();
    // Compared by id and not as whole entries: the navigation holds its own copy, which may differ
    // from m_app after the catalog is refreshed while still meaning the same product.
    return selected && selected->id == m_app->id;
}

ProductPresenter::Chip ProductPresenter::chip() const
{
    return chipFor(state());
}

QString ProductPresenter::chipText() const
{
    switch (chip()) {
    case Chip::Checking: return tr("Checking…");
    case Chip::ComingSoon: return tr("Coming soon");
    case Chip::NotInstalled: return tr("Not installed");
    case Chip::UpdateReady:
        //: %1 is the version installed, %2 the newer one.
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): an update is ready only for a product
        return tr("%1 installed, %2 ready").arg(installedVersion(), m_app->version);
    case Chip::Installed: break;
    }
    //: %1 is the version installed.
    return tr("Installed %1").arg(installedVersion());
}

QString ProductPresenter::actionTitle() const
{
    return actionTitleFor(state());
}

QString ProductPresenter::actionName() const
{
    switch (chip()) {
    //: The Install button as a screen reader names it; %1 is the product.
    case Chip::NotInstalled: return tr("Install %1").arg(name());
    //: The Update button as a screen reader names it; %1 is the product.
    case Chip::UpdateReady: return tr("Update %1").arg(name());
    default: return QString();
    }
}

bool ProductPresenter::actionEnabled() const
{
    return m_app && actionEnabledFor(state());
}

ProductPresenter::Feedback ProductPresenter::feedback() const
{
    return feedbackFor(state());
}

QString ProductPresenter::feedbackText() const
{
    switch (feedback()) {
    // op() cannot be null here: Progress is chosen only when the launcher's operations contain
    // m_appId, the same lookup op() makes.
    case Feedback::Progress: return op()->stage;
    case Feedback::Error: return m_launcher->errors().value(m_appId);
    case Feedback::Message: return m_launcher->messages().value(m_appId);
    case Feedback::None: break;
    }
    return QString();
}

double ProductPresenter::progress() const
{
    const Op *current = op();
    return current ? current->progress : 0;
}

QString ProductPresenter::progressName() const
{
    const Op *current = op();
    return current ? progressName(*current, name()) : QString();
}

QString ProductPresenter::progressName(const Op &op, const QString &name)
{
    // Clamped before rounding, so the spoken number stays within 0 to 100: 0.426 is read as 43,
    // and 1.2 as 100.
    const int percent = int(std::lround(std::clamp(op.progress, 0.0, 1.0) * 100));
    //: Read out for a progress bar. %1 is what is happening, such as "Installing Cutter".
    return tr("%1, %2 percent").arg(op.title(name)).arg(percent);
}

QVariantList ProductPresenter::facts() const
{
    return m_app ? factsFor(*m_app, installedVersion()) : QVariantList();
}

QVariantList ProductPresenter::factsFor(const CatalogApp &app, const QString &installedVersion)
{
    const bool soon = app.isComingSoon();
    QVariantList result;
    // For a product coming soon, the version, release date and download size are left out; what
    // remains is the installed version, if there is one, and what it needs.
    if (!soon)
        result.append(fact(tr("Latest"), app.version));
    if (!installedVersion.isEmpty())
        result.append(fact(tr("You have"), installedVersion));
    // A release date that does not read as a date is left out, not shown raw.
    if (!soon && app.released && QDate::fromString(*app.released, u"yyyy-MM-dd"_s).isValid()) {
        if (const auto date = shortDate(app.released))
            result.append(fact(tr("Released"), *date));
    }
    if (!soon) {
        // ccxSize is preferred, with size as the fallback; when formatBytes() gives nothing, the
        // fact is left out.
        if (const auto bytes = formatBytes(app.ccxSize ? app.ccxSize : app.size))
            //: The size of the download.
            result.append(fact(tr("Download"), *bytes));
    }
    if (app.requires_)
        result.append(fact(tr("Needs"), *app.requires_));
    return result;
}

QStringList ProductPresenter::notes() const
{
    return m_app ? m_app->notes.value_or(QStringList()) : QStringList();
}

bool ProductPresenter::showsUpdateNotes() const
{
    // The notes step aside while an operation on this product is running and return once it has
    // left the launcher's map.
    return showsNotes() && !op();
}

bool ProductPresenter::installed() const
{
    return row().kind == Row::Kind::Installed;
}

QString ProductPresenter::installedVersion() const
{
    const Row state = row();
    // Empty unless installed, and factsFor() relies on that to leave out "You have".
    return state.kind == Row::Kind::Installed ? state.version : QString();
}

QString ProductPresenter::version() const
{
    return m_app ? m_app->version : QString();
}

QString ProductPresenter::sizeText() const
{
    return m_app ? sizeTextFor(*m_app) : QString();
}

QString ProductPresenter::versionChange() const
{
    return versionChange(installedVersion(), version());
}

QString ProductPresenter::versionChange(const QString &from, const QString &to)
{
    //: A version change, such as "1.3.0 to 1.4.0".
    return tr("%1 to %2").arg(from, to);
}

QString ProductPresenter::sizeTextFor(const CatalogApp &app)
{
    const auto bytes = formatBytes(app.ccxSize ? app.ccxSize : app.size);
    return bytes ? u"· "_s + *bytes : QString();
}

QString ProductPresenter::premiereTitle() const
{
    return premiereTitleFor(state());
}

bool ProductPresenter::premiereEnabled() const
{
    return premiereEnabledFor(state());
}

bool ProductPresenter::removeEnabled() const
{
    return m_app && removeEnabledFor(state());
}

QString ProductPresenter::removeQuestion() const
{
    //: %1 is the product's name.
    return tr("Remove %1 from Premiere Pro?").arg(name());
}

QString ProductPresenter::removeMessage()
{
    return tr("You can install it again from here at any time.");
}

QString ProductPresenter::removeTitle() const
{
    //: The button that removes the product; %1 is its name.
    return tr("Remove %1").arg(name());
}

QString ProductPresenter::removeAskName() const
{
    //: A card's Remove button as a screen reader names it (it asks first); %1 is the product.
    return tr("Remove %1…").arg(name());
}

QString ProductPresenter::keepTitle() const
{
    //: The removal question's Cancel as a screen reader names it; %1 is the product.
    return tr("Keep %1").arg(name());
}

void ProductPresenter::setWatchesPremiere(bool watches)
{
    if (watches == m_watchesPremiere)
        return;
    m_watchesPremiere = watches;
    // This also reaches watchPremiere() through the connection made in the constructor, so the
    // timer starts or stops at once.
    Q_EMIT changed();
}

void ProductPresenter::toggle()
{
    if (!m_navigation || !m_app)
        return;
    // The navigation holds a single product, so opening this card closes another that was open; a
    // second call closes this one.
    m_navigation->setSelected(open() ? std::nullopt : m_app);
}

void ProductPresenter::act()
{
    // The rule is checked again at the moment of acting, since another operation may have started
    // after the button was last drawn. openPremiere() and remove() do the same.
    if (m_app && actionEnabled())
        m_launcher->install(*m_app);
}

void ProductPresenter::openPremiere()
{
    if (premiereEnabled())
        m_launcher->openPremiere();
}

void ProductPresenter::remove()
{
    if (m_app && removeEnabled())
        m_launcher->remove(*m_app);
}

void ProductPresenter::show()
{
    if (!m_navigation || !m_app)
        return;
    // Selected before the page changes, so that the Products page comes forward with this card
    // already open.
    m_navigation->setSelected(m_app);
    m_navigation->setTab(Tab::Products);
}

void ProductPresenter::watchPremiere()
{
    const bool wanted = m_watchesPremiere && open() && installed();
    // Comparing with the timer's own state makes repeated calls harmless: a timer already running
    // is not restarted by each changed(), which would keep pushing its next tick back.
    if (wanted == m_premiereTimer.isActive())
        return;
    if (wanted) {
        m_premiereTimer.start();
        // The first answer is asked for at once; the timer alone would leave the button on old
        // knowledge for two seconds.
        checkPremiere();
    } else {
        // A check already under way still finishes and reports. Its answer is kept until the next
        // time the card is watched.
        m_premiereTimer.stop();
    }
}

void ProductPresenter::checkPremiere()
{
    // A tick that finds the previous search still running is skipped, so slow searches do not pile
    // up and the watcher is not turned away from a result it is waiting for.
    if (!m_premiereCheck.isRunning())
        m_premiereCheck.setFuture(QtConcurrent::run(&Premiere::isRunning));
}
