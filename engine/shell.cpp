#include "engine/shell.h"

#include <QProcess>
#include <QStringDecoder>

ShellResult shell(const QString &path, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProgram(path);
    process.setArguments(arguments);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1))
        return { -1, process.errorString() };

    // Drain the pipe to its end before taking the exit status, so a child that writes more than
    // the pipe holds is never left blocked on a full pipe.
    QByteArray bytes;
    while (process.waitForReadyRead(-1))
        bytes += process.readAll();
    process.waitForFinished(-1);
    bytes += process.readAll();

    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text.clear();
    return { code, text };
}
