// The installer agent's "--list all" output, as bytes, and the quoting of its last lines.
#include "engine/upia.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray output = Fuzz::bytes(data, size);
    const QMap<QString, QString> plugins = Upia::parse(QByteArrayView(output));
    for (auto it = plugins.cbegin(); it != plugins.cend(); ++it)
        Fuzz::require(!it.value().isEmpty() && !it.value().contains(u' '), "a version is one word");
    (void)Upia::lastLines(QString::fromUtf8(output));
    return 0;
}
