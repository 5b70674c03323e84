// tavuri-portal: the application. It reads its settings, hands its links to the instance
// already running for this user (or becomes that instance), and opens the one window.
#include "account/accountmodel.h"
#include "account/keychain.h"
#include "account/portallink.h"
#include "app/alerts.h"
#include "app/logging.h"
#include "app/portalwindow.h"
#include "app/singleinstance.h"
#include "app/startupoffers.h"
#include "launcher/launcher.h"
#include "platform/activation.h"
#include "platform/bundle.h"
#include "platform/clock.h"
#include "platform/desktopregistration.h"
#include "platform/filewrite.h"
#include "platform/gui/guidesktop.h"
#include "platform/installation.h"
#include "platform/languages.h"
#include "platform/reducemotion.h"
#include "platform/settings.h"
#include "ui/brandfonts.h"
#include "ui/ui.h"
#include "window/contentcontroller.h"

#include <QGuiApplication>
#include <QTextStream>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kUsage = 2;

void printUsage(QTextStream &out)
{
    //: The command line's help. The words in capitals stand for what the user types; keep the options and the links as
    //: they are.
    out << QCoreApplication::translate("main",
        "Usage: tavuri-portal [OPTION]... [LINK]...\n"
        "  or:  tavuri-portal --register\n"
        "  or:  tavuri-portal --unregister [--purge]\n"
        "Open the portal's window, or hand LINKs (tavuri-portal://signin, tavuri-portal://refresh) to the\n"
        "portal already running for this user.\n"
        "\n"
        "Options:\n"
        "  --site-base URL      the service's base URL (TAVURI_SITE_BASE)\n"
        "  --site-name NAME     the host name shown in messages (TAVURI_SITE_NAME)\n"
        "  --system-root DIR    where system paths are looked up (TAVURI_SYSTEM_ROOT)\n"
        "  --reduce-motion      show the window without animations (TAVURI_REDUCE_MOTION=1)\n"
        "  --register           make the portal this user's handler of tavuri-portal: links; from the\n"
        "                       build tree it first installs a copy under ~/.local\n"
        "  --unregister         remove what --register wrote, and say what it removed\n"
        "  --purge              with --unregister, remove this user's settings, activity log, caches\n"
        "                       and account state as well\n"
        "  -h, --help           show this help and exit\n"
        "  --version            show the version and exit\n");
}

// What the command line asks for beyond the settings.
struct Options
{
    QStringList links; // the arguments that are not options, in order (links such as "tavuri-portal://signin")
    bool reduceMotion = false;
    bool help = false;
    bool version = false;
    bool registerUser = false;
    bool unregisterUser = false;
    bool purge = false;
};

std::optional<Options> parseOptions(const QStringList &arguments, QString *error)
{
    Options options;
    for (const QString &arg : arguments) {
        if (arg == u"--help"_s || arg == u"-h"_s) {
            options.help = true;
        } else if (arg == u"--version"_s) {
            options.version = true;
        } else if (arg == u"--register"_s) {
            options.registerUser = true;
        } else if (arg == u"--unregister"_s) {
            options.unregisterUser = true;
        } else if (arg == u"--purge"_s) {
            options.purge = true;
        } else if (arg == u"--reduce-motion"_s) {
            options.reduceMotion = true;
        } else if (arg.startsWith(u"--"_s)) {
            *error = QCoreApplication::translate("main", "unknown option \"%1\"").arg(arg);
            return std::nullopt;
        } else {
            options.links.append(arg);
        }
    }
    if (options.purge && !options.unregisterUser) {
        *error = QCoreApplication::translate("main", "--purge goes with --unregister");
        return std::nullopt;
    }
    if (options.registerUser && options.unregisterUser) {
        *error = QCoreApplication::translate("main", "--register and --unregister cannot go together");
        return std::nullopt;
    }
    return options;
}

// The files and folders a registration or its undoing removed, one line each.
void printRemoved(QTextStream &out, const DesktopRegistration::Report &report)
{
    for (const QString &path : std::as_const(report.removed))
        //: %1 is a file's path.
        out << QCoreApplication::translate("main", "removed %1").arg(path) << "\n";
    if (!report.removedFolders.isEmpty())
        out << QCoreApplication::translate(
            "main", "removed the %n folder(s) that registering had made", nullptr, int(report.removedFolders.size()))
            << "\n";
}

int registerUser()
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    DesktopRegistration::Report report;
    const Installation::Place place = Installation::own();
    if (const auto failure = DesktopRegistration::registerUser(place, &report)) {
        //: %1 is the reason.
        err << "tavuri-portal: " << QCoreApplication::translate("main", "could not register: %1").arg(*failure) << "\n";
        return 1;
    }
    printRemoved(out, report);
    const int written = int(report.written.size());
    if (place.kind == Installation::Kind::Bundle)
        //: %1 is the command the desktop runs for a link.
        out << QCoreApplication::translate("main",
            "registered %1 as the handler of tavuri-portal: links (a copy under ~/.local, %n file(s) written; "
            "tavuri-portal --unregister removes them)",
            nullptr, written)
                   .arg(report.command);
    else
        //: %1 is the command the desktop runs for a link.
        out << QCoreApplication::translate("main",
            "registered %1 as the handler of tavuri-portal: links (%n file(s) written; tavuri-portal --unregister "
            "removes them)",
            nullptr, written)
                   .arg(report.command);
    out << "\n";
    return 0;
}

int unregisterUser(bool purge)
{
    QTextStream out(stdout);
    DesktopRegistration::Report report;
    if (const auto failure = DesktopRegistration::unregisterUser(purge, &report)) {
        //: %1 is the reason.
        QTextStream(stderr) << "tavuri-portal: "
                            << QCoreApplication::translate("main", "could not unregister: %1").arg(*failure) << "\n";
        return 1;
    }
    printRemoved(out, report);
    for (const QString &note : std::as_const(report.notes))
        out << note << "\n";
    return 0;
}

QList<QUrl> toUrls(const QStringList &links)
{
    QList<QUrl> urls;
    for (const QString &link : links)
        urls.append(QUrl(link));
    return urls;
}

} // namespace

int main(int argc, char **argv)
{
    FileWrite::failWritesInsteadOfDying();
    QTextStream err(stderr);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QString error;
    Settings settings = Settings::load(arguments, &error);
    std::optional<Options> options;
    if (error.isEmpty())
        options = parseOptions(arguments, &error);
    if (!options || options->help || options->version || options->registerUser || options->unregisterUser) {
        // What needs no window speaks from a plain application object, which carries the
        // translations (and runs update-desktop-database for --register): the command line is
        // read again under it, for its words in the user's language.
        const QCoreApplication tools(argc, argv);
        Languages::installFromEnvironment();
        arguments = QCoreApplication::arguments().mid(1);
        error.clear();
        settings = Settings::load(arguments, &error);
        options = error.isEmpty() ? parseOptions(arguments, &error) : std::nullopt;
        if (!options) {
            err << "tavuri-portal: " << error << "\n";
            printUsage(err);
            return kUsage;
        }
        if (options->help) {
            QTextStream out(stdout);
            printUsage(out);
            return 0;
        }
        if (options->version) {
            QTextStream(stdout) << "tavuri-portal " << Installation::builtVersion() << "\n";
            return 0;
        }
        return options->registerUser ? registerUser() : unregisterUser(options->purge);
    }

    // A second start hands its links to the running instance and ends; it needs no display.
    SingleInstance instance;
    const SingleInstance::Start start = instance.start(options->links, Activation::Token::fromEnvironment(), &error);
    switch (start) {
    case SingleInstance::Start::HandedOver: return 0;
    case SingleInstance::Start::NotTaken: err << "tavuri-portal: " << error << "\n"; return 1;
    case SingleInstance::Start::Alone:
        err << "tavuri-portal: runs without taking links from other starts: " << error << "\n";
        break;
    case SingleInstance::Start::Primary: break;
    }

    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationDomain(u"tavuri.com"_s);
    QGuiApplication::setApplicationName(u"tavuri-portal"_s);
    QGuiApplication::setApplicationDisplayName(u"Tavuri Portal"_s);
    // Docks and the window manager match the window to the installed desktop file by this name.
    QGuiApplication::setDesktopFileName(Installation::appId());
    Settings::setCurrent(settings);
    Languages::installFromEnvironment();
    GuiDesktop desktop; // the libraries' desktop services, for as long as the application lives

    registerBrandFonts();
    Ui::chooseSceneGraphBackend();

    // The models live as long as the application; the window only shows them.
    Launcher launcher(SystemClock::instance());
    SecretServiceStore keychain;
    AccountModel account(keychain, SystemClock::instance());
    ContentController controller(launcher, account, SystemClock::instance());
    ReduceMotion reduceMotion(options->reduceMotion || ReduceMotion::forcedByEnvironment());
    controller.setSkipBoot(reduceMotion.enabled());
    QObject::connect(&reduceMotion, &ReduceMotion::enabledChanged, &controller,
        [&] { controller.setSkipBoot(reduceMotion.enabled()); });

    // Links of this first start wait in the queue like any other until the window drains it.
    PortalLinks::process().receive(toUrls(options->links));

    // The old-copy offers ask on the window's sheet once the start-up sequence has settled.
    Alerts alerts;
    OldApp::offerWhenDue(controller, alerts, Bundle::mainBundle());

    PortalWindow window(controller);
    if (!window.load(&error)) {
        err << "tavuri-portal: the window could not be made: " << error << "\n";
        return 1;
    }
    OldApp::showOn(*window.window(), alerts);
    QObject::connect(&instance, &SingleInstance::linksArrived, &window,
        [&window](const QList<QUrl> &links, const Activation::Token &token) {
            PortalLinks::process().receive(links);
            window.bringForward(token);
        });
    if (start == SingleInstance::Start::Primary && !instance.listen(&error))
        err << "tavuri-portal: runs without taking links from other starts: " << error << "\n";
    window.showAtLaunch();
    return app.exec();
}
