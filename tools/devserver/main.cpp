// tavuri-devserver: the maker's web service on 127.0.0.1, for the demo and for development.
// Prints its base URL on the first line of standard output, then serves until ended.
#include "accountoptions.h"
#include "devserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"tavuri-devserver"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Serves a Tavuri catalog folder on 127.0.0.1."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"Port to listen on (default: a free one)."_s, u"port"_s, u"0"_s);
    const QCommandLineOption catalogOption(u"catalog"_s, u"Folder to serve (default: the demo catalog)."_s, u"folder"_s,
        QString::fromUtf8(TAVURI_DEMO_CATALOG));
    parser.addOptions({ portOption, catalogOption });
    const AccountOptions accountOptions(parser);
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "tavuri-devserver: the port must be a number from 0 to 65535\n");
        return 2;
    }

    QString accountError;
    const std::optional<AccountService::Options> account = accountOptions.read(parser, &accountError);
    if (!account) {
        std::fprintf(stderr, "tavuri-devserver: %s\n", qUtf8Printable(accountError));
        return 2;
    }
    DevServer server(
        { .catalogRoot = parser.value(catalogOption), .port = static_cast<quint16>(port), .account = *account });
    if (!server.listen()) {
        std::fprintf(stderr, "tavuri-devserver: %s\n", qUtf8Printable(server.errorString()));
        return 1;
    }
    std::printf("%s\n", qUtf8Printable(server.baseUrl().toString()));
    std::fflush(stdout);
    return app.exec();
}
