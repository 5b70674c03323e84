#include "fuzzsupport.h"

#include <QString>
#include <QtGlobal>

// Qt warns about odd input (a bad URL, a bad argument); printing each would flood the output
// and slow the run. Fatal messages still end it.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
            std::abort();
        }
    });
    return 0;
}
