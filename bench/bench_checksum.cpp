// SHA-256 of a 1 GiB file: the engine's sha256Hex against `openssl dgst -sha256` on the same
// file, both reading from a warm page cache. Target: at least 0.9 of OpenSSL's throughput.
//   build/bench/bench_checksum [SIZE_MIB]
#include "benchsupport.h"

#include "engine/checksum.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 size = argc > 1 ? QByteArray(argv[1]).toLongLong() << 20 : Bench::kGiB;
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        Bench::line("bench_checksum: openssl is not installed");
        return 1;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("data.bin"));
    if (!Bench::makeFile(file, size)) {
        Bench::line("bench_checksum: could not write the test file in %s", qPrintable(dir.path()));
        return 1;
    }
    const QStringList arguments { QStringLiteral("dgst"), QStringLiteral("-sha256"), file };
    Bench::run(openssl, arguments); // warms the page cache

    QString digest;
    const double ours = Bench::bestOf(3, [&] { digest = sha256Hex(file); });
    const double theirs = Bench::bestOf(3, [&] { Bench::run(openssl, arguments); });
    const double mb = static_cast<double>(size) / 1e6;
    Bench::line("file:                  %.0f MiB in %s", static_cast<double>(size) / (1 << 20), qPrintable(dir.path()));
    Bench::line("sha256Hex:             %7.3f s  %7.1f MB/s", ours, mb / ours);
    Bench::line("openssl dgst -sha256:  %7.3f s  %7.1f MB/s", theirs, mb / theirs);
    Bench::line("ratio (ours/openssl):  %.2f   (target >= 0.90)", theirs / ours);
    return 0;
}
