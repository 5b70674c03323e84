// tavuri-portal-cli checksum FILE [--json]: the file's SHA-256 as the portal computes it when it
// checks a download, which is what a catalog's "sha256" (or "ccxSha256") must hold.
#include "cli/cli.h"
#include "cli/commands.h"
#include "engine/checksum.h"
#include "platform/background.h"
#include "platform/error.h"

#include <QFileInfo>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

QCoro::Task<int> checksumCommand(Invocation invocation)
{
    const bool json = invocation.json;
    const QString file = invocation.arguments.first();

    QFuture<Outcome<QString>> hashing = inBackground([file] { return sha256Hex(file); });
    Outcome<QString> hashed = co_await hashing;
    QString digest;
    try {
        digest = hashed.take();
    } catch (const FileError &error) {
        co_return Cli::fail(invocation, Exit::failed, Code::unreadableFile, u"%1: %2"_s.arg(file, error.message()));
    }
    if (json)
        Cli::printJson(QJsonObject { { u"ok"_s, true }, { u"file"_s, QFileInfo(file).absoluteFilePath() },
            { u"size"_s, QFileInfo(file).size() }, { u"sha256"_s, digest } });
    else
        Cli::out(digest);
    co_return Exit::ok;
}
