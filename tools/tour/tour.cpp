// The screenshot tour. Everything runs in this process on real time: the web service (the demo
// site, with one package served by a PackageServer that can stop part-way), a private home, a
// fresh demo system root, a keyring on a private session bus, and the window content itself.
// Each step finds the controls it needs by their accessible role and name, presses them with
// their press action, waits for the state it shows, and takes the window's picture.
#include "tour.h"

#include "accessiblecontrols.h"
#include "contentwindow.h"
#include "packageserver.h"

#include "devserver/devserver.h"
#include "support/demoroot.h"
#include "support/keyringsession.h"
#include "support/testenv.h"
#include "ui/dotmath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

QTextStream err(stderr);

// An operation's end sends a ripple across the dot field; pictures taken after one wait it out.
constexpr int kRippleMs = int(DotMath::kRippleSeconds * 1000) + 300;

// A control's name as the window shows it in the language the tour runs in.
QString said(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

// A port on 127.0.0.1 that nobody listens on: the service "unreachable".
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

bool copyTree(const QString &from, const QString &to)
{
    QDir source(from);
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// A request to the service as a browser or another Mac would make it; the reply's body, or
// nothing when it failed.
std::optional<QByteArray> post(
    const QUrl &url, const QByteArray &body, const QString &type, const QByteArray &bearer = {})
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, type);
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer);
    std::unique_ptr<QNetworkReply> reply(network.post(request, body));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000) || reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    return reply->readAll();
}

QJsonObject object(const std::optional<QByteArray> &bytes)
{
    return bytes ? QJsonDocument::fromJson(*bytes).object() : QJsonObject();
}

// The browser's half of a sign-in: confirms `userCode` for `email` on the service's page.
bool confirmCode(const QUrl &base, const QString &userCode, const QString &email)
{
    const QByteArray form = "code=" + QUrl::toPercentEncoding(userCode) + "&email=" + QUrl::toPercentEncoding(email);
    const std::optional<QByteArray> page
        = post(QUrl(base.toString() + u"/device"_s), form, u"application/x-www-form-urlencoded"_s);
    return page && page->contains("tavuri-portal://refresh");
}

// Signs another Mac in to the account, as that Mac's own portal would.
bool signInOtherMac(const QUrl &base, const QString &name, const QString &email)
{
    const QString json = u"application/json"_s;
    const QJsonObject start = object(post(QUrl(base.toString() + u"/api/device/start"_s),
        QJsonDocument(QJsonObject { { u"name"_s, name } }).toJson(), json));
    if (!confirmCode(base, start.value(u"user_code").toString(), email))
        return false;
    const QJsonObject token = object(post(QUrl(base.toString() + u"/api/device/token"_s),
        QJsonDocument(QJsonObject { { u"device_code"_s, start.value(u"device_code") } }).toJson(), json));
    return token.contains(u"credential"_s);
}

struct Step
{
    QString file;
    QString title;
    QString note;
};

class Tour
{
public:
    Tour(ContentWindow &window, QDir out) : m_view(window.view()), m_out(out) { }

    // Waits (in real time, with the event loop running) until `done` holds.
    bool waitFor(const std::function<bool()> &done, const QString &what, int ms = 20000)
    {
        if (QTest::qWaitFor(done, ms))
            return true;
        fail(u"waited in vain for "_s + what);
        return false;
    }

    QAccessibleInterface *control(QAccessible::Role role, const QString &name, int ms = 10000)
    {
        QAccessibleInterface *found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                found = AccessibleControls::find(m_view, role, name);
                return found && !found->state().disabled;
            },
            ms);
        if (!found || found->state().disabled)
            fail(u"no enabled "_s + AccessibleControls::describe(role, name) + u" in the window"_s);
        return found && !found->state().disabled ? found : nullptr;
    }

    // Presses the button of that name through its accessibility interface.
    bool press(const QString &name, QAccessible::Role role = QAccessible::Button)
    {
        QAccessibleInterface *found = control(role, name);
        if (!found)
            return false;
        if (!AccessibleControls::press(found)) {
            fail(AccessibleControls::describe(role, name) + u" offers no press action"_s);
            return false;
        }
        return true;
    }

    // Lets animations end, then writes the window's picture.
    void shot(const QString &file, const QString &title, const QString &note = {}, int settleMs = 700)
    {
        QTest::qWait(settleMs);
        const QString path = m_out.filePath(file + u".png"_s);
        if (!m_view.grabWindow().save(path)) {
            fail(u"cannot write "_s + path);
            return;
        }
        m_steps.append({ file + u".png"_s, title, note });
        err << "tavuri-tour: " << file << ".png  " << title << "\n";
        err.flush();
    }

    void fail(const QString &why)
    {
        m_failures.append(why);
        err << "tavuri-tour: " << why << "\n";
        if (m_failures.size() == 1)
            err << "the window's controls:\n" << AccessibleControls::dump(m_view);
        err.flush();
    }

    [[nodiscard]] bool failed() const { return !m_failures.isEmpty(); }

    bool writeIndex() const
    {
        QFile file(m_out.filePath(u"index.html"_s));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QTextStream html(&file);
        html << "<!doctype html>\n<meta charset=\"utf-8\">\n<title>Tavuri Portal: the tour</title>\n"
                "<style>body{background:#111;color:#eee;font:14px sans-serif;margin:2em}"
                "figure{margin:0 0 2.5em}img{border:1px solid #333;max-width:100%}</style>\n"
                "<h1>Tavuri Portal: the tour</h1>\n";
        int n = 0;
        for (const Step &step : m_steps) {
            html << "<figure><figcaption><b>" << ++n << ". " << step.title.toHtmlEscaped() << "</b>";
            if (!step.note.isEmpty())
                html << " " << step.note.toHtmlEscaped();
            html << "</figcaption><img src=\"" << step.file << "\" alt=\"" << step.title.toHtmlEscaped()
                 << "\"></figure>\n";
        }
        for (const QString &failure : m_failures)
            html << "<p>Not shown: " << failure.toHtmlEscaped() << "</p>\n";
        return true;
    }

private:
    QQuickView &m_view;
    QDir m_out;
    QList<Step> m_steps;
    QStringList m_failures;
};

bool preinstall(const QString &root, const QString &name, const QString &version, const QString &work)
{
    const QString ccx = work + u"/preinstalled.ccx"_s;
    if (!DemoRoot::makeCcx(ccx, DemoRoot::manifest(name, version)))
        return false;
    const QString agent = root
        + u"/Library/Application Support/Adobe/Adobe Desktop Common/RemoteComponents/UPI/"
          u"UnifiedPluginInstallerAgent/UnifiedPluginInstallerAgent.app/Contents/MacOS/UnifiedPluginInstallerAgent"_s;
    return QProcess::execute(agent, { u"--install"_s, ccx }) == 0;
}

} // namespace

int runTour(const QString &outDir)
{
    QDir out(outDir);
    if (!QDir().mkpath(out.path())) {
        err << "tavuri-tour: cannot create " << outDir << "\n";
        return 1;
    }

    // A world of its own: home, system root, keyring, service.
    TestEnv env(QUrl(u"http://127.0.0.1:%1"_s.arg(closedPort())));
    const QString root = env.root() + u"/system"_s;
    QString why;
    if (!DemoRoot::create(root, &why)) {
        err << "tavuri-tour: cannot lay out the demo system root: " << why << "\n";
        return 1;
    }
    env.setSystemRoot(root);
    // One plug-in already installed at an older version, so an update is ready.
    if (!preinstall(root, u"Glint Color"_s, u"2.0.0"_s, env.root())) {
        err << "tavuri-tour: cannot install the older Glint Color\n";
        return 1;
    }
    KeyringSession keyring;
    const bool haveKeyring = keyring.start(&why);
    if (!haveKeyring)
        err << "tavuri-tour: no keyring (" << why << "); the signed-in steps are left out\n";

    // The demo site, with Cutter's disk image served by a server that can stop part-way.
    const QString site = env.root() + u"/site"_s;
    const QString demoSite = TestPaths::build() + u"/demo-site"_s;
    QFile image(demoSite + u"/products/cutter/Cutter-1.4.0.dmg"_s);
    if (!copyTree(demoSite, site) || !image.open(QIODevice::ReadOnly)) {
        err << "tavuri-tour: cannot copy the demo site from " << demoSite << "\n";
        return 1;
    }
    DevServer::Options serverOptions;
    serverOptions.catalogRoot = site;
    serverOptions.account.interval = 1;
    DevServer server(serverOptions);
    if (!server.listen()) {
        err << "tavuri-tour: " << server.errorString() << "\n";
        return 1;
    }
    // The package on the service's own origin (the portal takes no other): the package server
    // stands in front of the service, which answers everything else.
    const QString packagePath = u"/products/cutter/Cutter-1.4.0.dmg"_s;
    PackageServer package(image.readAll(), packagePath, server.baseUrl());
    if (!package.listen()) {
        err << "tavuri-tour: cannot listen on 127.0.0.1\n";
        return 1;
    }
    {
        QFile catalogFile(site + u"/apps/catalog.json"_s);
        if (!catalogFile.open(QIODevice::ReadWrite)) {
            err << "tavuri-tour: the demo site has no catalog\n";
            return 1;
        }
        QJsonObject catalog = QJsonDocument::fromJson(catalogFile.readAll()).object();
        QJsonArray apps = catalog.value(u"apps").toArray();
        for (QJsonValueRef entry : apps) {
            QJsonObject app = entry.toObject();
            if (app.value(u"id").toString() == u"cutter"_s)
                app.insert(u"download"_s, package.url(packagePath).toString());
            entry = app;
        }
        catalog.insert(u"apps"_s, apps);
        catalogFile.resize(0);
        catalogFile.write(QJsonDocument(catalog).toJson());
    }

    ContentWindow window({});
    QList<QUrl> opened;
    window.account().setOpener([&](const QUrl &url) { opened.append(url); });
    if (!window.load(&why)) {
        err << "tavuri-tour: " << why << "\n";
        return 1;
    }
    Launcher &launcher = window.launcher();
    AccountModel &account = window.account();
    Tour tour(window, out);

    // 1. The first start, offline: the splash mid-way, then the placeholders.
    window.view().show();
    if (!QTest::qWaitForWindowExposed(&window.view())) {
        err << "tavuri-tour: the window was never shown\n";
        return 1;
    }
    tour.shot(u"01-splash"_s, u"The splash, mid-way"_s, u"the wordmark assembling, first start, offline"_s, 1300);
    tour.waitFor([&] { return window.controller().phase() == 2; }, u"the start-up sequence to settle"_s);
    if (tour.control(QAccessible::PageTab, said("Tabs", "Products"), 15000)
        && tour.press(said("Tabs", "Products"), QAccessible::PageTab))
        tour.shot(u"02-offline-placeholders"_s, u"First start offline"_s,
            u"the placeholder products, and the Offline set-up line"_s);

    // 2. The service comes back: "Check again" loads the catalog, an update is ready.
    env.setSiteBase(package.url(QString()));
    if (tour.press(said("SidebarPresenter", "Check the catalog again"))
        && tour.waitFor(
            [&] { return !launcher.refreshing() && !launcher.loadError() && launcher.plugins().size() >= 2; },
            u"the catalog"_s)
        && tour.press(said("Tabs", "Updates"), QAccessible::PageTab))
        tour.shot(u"03-updates-ready"_s, u"The catalog loaded, updates ready"_s,
            u"Glint Color 2.0.0 with 2.1.0 ready, and a newer portal"_s);

    // 3. Installing Cutter: in progress, failed, installed.
    const auto cutterOp = [&] {
        return launcher.ops().value(u"cutter"_s);
    };
    package.setMode(PackageServer::Mode::Pause, image.size() / 2);
    if (tour.press(said("Tabs", "Products"), QAccessible::PageTab) && tour.press(u"Cutter"_s)
        && tour.press(said("ProductPresenter", "Install %1").arg(u"Cutter"_s))
        && tour.waitFor([&] { return package.paused() > 0 && cutterOp().progress > 0.2; }, u"the download to start"_s))
        tour.shot(u"04-install-in-progress"_s, u"An install in progress"_s, u"Cutter downloading, held half-way"_s);
    package.resume(true);
    if (tour.waitFor([&] { return !launcher.busy() && launcher.errors().contains(u"cutter"_s); },
            u"the damaged download to fail"_s))
        tour.shot(u"05-install-failed"_s, u"An install that failed"_s, u"the download did not match its checksum"_s,
            kRippleMs);
    package.setMode(PackageServer::Mode::Whole);
    if (tour.press(said("ProductPresenter", "Install %1").arg(u"Cutter"_s))
        && tour.waitFor(
            [&] { return !launcher.busy() && launcher.messages().contains(u"cutter"_s); }, u"Cutter to install"_s))
        tour.shot(u"06-installed"_s, u"Installed"_s, u"Cutter 1.4.0, with its facts and notes"_s, kRippleMs);

    // 4. Remove asks first.
    if (tour.press(said("ProductPresenter", "Remove %1…").arg(u"Cutter"_s))
        && tour.control(QAccessible::Button, said("ProductPresenter", "Remove %1").arg(u"Cutter"_s))) {
        tour.shot(u"07-remove-confirmation"_s, u"The remove confirmation"_s);
        tour.press(said("ProductPresenter", "Keep %1").arg(u"Cutter"_s));
    }

    // 5. The activity log.
    if (tour.press(said("Tabs", "Activity"), QAccessible::PageTab))
        tour.shot(u"08-activity"_s, u"The activity log"_s, u"the failed install marked in signal red"_s);

    // 6. Signing in: the code card, then signed in with two Macs.
    const QString email = u"studio@example.com"_s;
    if (haveKeyring && signInOtherMac(server.baseUrl(), u"Studio iMac"_s, email)) {
        if (tour.press(said("Tabs", "Account"), QAccessible::PageTab) && tour.press(said("AccountPresenter", "Sign in"))
            && tour.waitFor([&] { return account.flow().kind() == AccountFlow::SigningIn; }, u"a sign-in code"_s))
            tour.shot(u"09-code-card"_s, u"The code card"_s, u"the code to check in the browser"_s);
        if (confirmCode(server.baseUrl(), account.flow().code(), email)
            && tour.waitFor([&] { return account.signedIn() && account.hasInfo() && account.macs().size() == 2; },
                u"the signed-in account with two Macs"_s))
            tour.shot(u"10-signed-in"_s, u"Signed in with two Macs"_s, u"this Mac and the Studio iMac"_s);
    } else if (haveKeyring) {
        tour.fail(u"the service did not sign in the other Mac"_s);
    }

    if (!tour.writeIndex())
        err << "tavuri-tour: cannot write " << out.filePath(u"index.html"_s) << "\n";
    err << "tavuri-tour: " << out.filePath(u"index.html"_s) << "\n";
    return tour.failed() ? 1 : 0;
}
