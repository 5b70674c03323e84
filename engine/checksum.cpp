#include "engine/checksum.h"

#include "engine/logging.h"
#include "platform/error.h"

#include <QFile>

#include <openssl/evp.h>

#include <memory>

namespace {

// One SHA-256 computation on OpenSSL's EVP interface, which picks the processor's SHA extensions.
class Sha256
{
public:
    Sha256() : m_context(EVP_MD_CTX_new())
    {
        if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1)
            throw std::bad_alloc();
    }

    void add(const char *data, qint64 size) { EVP_DigestUpdate(m_context.get(), data, static_cast<size_t>(size)); }

    [[nodiscard]] QString hex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(m_context.get(), digest, &length);
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), length).toHex());
    }

private:
    struct Free
    {
        void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
    };
    std::unique_ptr<EVP_MD_CTX, Free> m_context;
};

} // namespace

// Streams the file in 1 MiB chunks so that installer images of any size hash in constant memory.
QString sha256Hex(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileError(file.errorString());
    Sha256 hash;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    qint64 n = 0;
    while ((n = file.read(chunk.data(), chunk.size())) > 0)
        hash.add(chunk.constData(), n);
    if (n < 0 || file.error() != QFileDevice::NoError)
        throw FileError(file.errorString());
    return hash.hex();
}

bool matchesSha256(const QString &path, const QString &expected)
{
    if (!expected.isEmpty() && sha256Hex(path) == expected.toLower())
        return true;
    qCInfo(lcEngine) << "the download did not match its checksum:" << path;
    return false;
}
