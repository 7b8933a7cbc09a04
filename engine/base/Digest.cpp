/*
 * Computes MD5 or SHA-1 through OpenSSL's EVP interface: the constructor starts the hash, Add
 * feeds it any number of times and Finish ends it, once. The static helpers run that same sequence
 * over a text or a file.
 */
#include "engine/base/Digest.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"

#include <openssl/evp.h>

#include <array>

namespace Drovik {
namespace {

EVP_MD_CTX* Context(const std::shared_ptr<void>& context) {
    return static_cast<EVP_MD_CTX*>(context.get());
}

} // namespace

// The pointer carries its own deleter, which keeps OpenSSL's types out of the header. Copies of a
// Digest share one running hash.
Digest::Digest(Kind kind) : m_Context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    if (EVP_DigestInit_ex(Context(m_Context), kind == Kind::Md5 ? EVP_md5() : EVP_sha1(), nullptr) != 1)
        throw Error("This system's libcrypto offers no MD5 or SHA-1");
}

void Digest::Add(std::string_view bytes) {
    EVP_DigestUpdate(Context(m_Context), bytes.data(), bytes.size());
}

std::string Digest::Finish() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> bytes{};
    unsigned size = 0;
    // Sets size to 16 for MD5 or 20 for SHA-1, so the text has 32 or 40 digits.
    EVP_DigestFinal_ex(Context(m_Context), bytes.data(), &size);
    return Text::ToHex({bytes.data(), size});
}

std::string Digest::Of(Kind kind, std::string_view bytes) {
    Digest digest(kind);
    digest.Add(bytes);
    return digest.Finish();
}

std::string Digest::OfFile(Kind kind, const Path& path) {
    File file = File::OpenForReading(path);
    Digest digest(kind);
    std::array<char, 64 * 1024> buffer;
    while (const size_t count = file.Read(buffer))
        digest.Add({buffer.data(), count});
    return digest.Finish();
}

} // namespace Drovik
