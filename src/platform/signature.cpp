/*
 * Signs and verifies messages, hashes byte streams and files, and converts bytes to and from hex
 * and base64. Signing, hashing and base64 go through the function table from sodiumLibrary(); when
 * that is null they report an empty result or false, while the hex functions work without it. Key
 * and signature sizes are checked first, because the library takes those as bare pointers with no
 * length. A Sha256 is constructed, updated any number of times and finished once, which is the
 * sequence sha256OfFile drives.
 */
#include "platform/signature.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sodium_library.h"

namespace tovi {
namespace {

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::optional<SigningKeys> generateSigningKeys() {
    const SodiumLibrary* sodium = sodiumLibrary();
    if (!sodium) return std::nullopt;
    SigningKeys keys{std::string(crypto_sign_PUBLICKEYBYTES, '\0'),
                     std::string(crypto_sign_SECRETKEYBYTES, '\0')};
    sodium->sign_keypair(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                         reinterpret_cast<unsigned char*>(keys.secretKey.data()));
    return keys;
}

std::optional<std::string> signDetached(std::string_view secretKey, std::string_view message) {
    const SodiumLibrary* sodium = sodiumLibrary();
    if (!sodium || secretKey.size() != crypto_sign_SECRETKEYBYTES) return std::nullopt;
    std::string signature(crypto_sign_BYTES, '\0');
    // The length output is null because a detached signature has a fixed size, which the buffer
    // already has.
    sodium->sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                          bytesOf(message), message.size(), bytesOf(secretKey));
    return signature;
}

bool verifyDetached(std::string_view publicKey, std::string_view message,
                    std::string_view signature) {
    const SodiumLibrary* sodium = sodiumLibrary();
    if (!sodium || publicKey.size() != crypto_sign_PUBLICKEYBYTES ||
        signature.size() != crypto_sign_BYTES) {
        return false;
    }
    return sodium->sign_verify_detached(bytesOf(signature), bytesOf(message), message.size(),
                                        bytesOf(publicKey)) == 0;
}

Sha256::Sha256() {
    const SodiumLibrary* sodium = sodiumLibrary();
    // ready_ holds only from a successful init until finish, so update and finish can use
    // sodiumLibrary() without a null check of their own.
    ready_ = sodium && sodium->sha256_init(&state_) == 0;
}

void Sha256::update(std::string_view bytes) {
    if (ready_) sodiumLibrary()->sha256_update(&state_, bytesOf(bytes), bytes.size());
}

std::string Sha256::finish() {
    if (!ready_) return {};
    // Finalising spends the state, so a second finish returns empty text and later updates do
    // nothing.
    ready_ = false;
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    sodiumLibrary()->sha256_final(&state_, reinterpret_cast<unsigned char*>(digest.data()));
    return digest;
}

std::optional<std::string> sha256OfFile(const std::string& path) {
    // O_NONBLOCK keeps open from waiting for a writer when the path names a FIFO; the fstat check
    // then rejects whatever is not a regular file, on the very descriptor that will be read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd < 0) return std::nullopt;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    Sha256 hash;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        hash.update(std::string_view(buffer, std::size_t(n)));
    }
    ::close(fd);
    std::string digest = hash.finish();
    // An empty file still gives a full 32-byte digest, so empty text here means that hashing could
    // not start.
    if (digest.empty()) return std::nullopt;
    return digest;
}

std::string toHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Where char is signed, byte 0xE9 would be negative and index outside kDigits; as unsigned
        // it splits into 14 and 9, giving "e9".
        const auto b = static_cast<unsigned char>(c);
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

std::optional<std::string> fromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = value(text[i]);
        const int low = value(text[i + 1]);
        // Upper-case digits are refused too, so accepted text is exactly what toHex would produce.
        // "7f" gives 7 * 16 + 15 = 127, and empty text gives empty bytes.
        if (high < 0 || low < 0) return std::nullopt;
        bytes += char(high * 16 + low);
    }
    return bytes;
}

std::string toBase64(std::string_view bytes) {
    const SodiumLibrary* sodium = sodiumLibrary();
    if (!sodium) return {};
    constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
    // The encoded length counts the terminating zero: 3 bytes need 4 characters plus 1, so the
    // text is made 5 long and cut to 4.
    std::string text(sodium->base64_encoded_len(bytes.size(), kVariant), '\0');
    sodium->bin2base64(text.data(), text.size(), bytesOf(bytes), bytes.size(), kVariant);
    text.resize(text.size() - 1);  // the terminating zero
    return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
    const SodiumLibrary* sodium = sodiumLibrary();
    if (!sodium) return std::nullopt;
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // Decoding never lengthens the text (4 characters give at most 3 bytes), so its own size is
    // room enough.
    std::string bytes(text.size(), '\0');
    size_t length = 0;
    const char* end = nullptr;
    // With an end pointer supplied, the decoder can succeed after stopping at a foreign character.
    // Comparing end with the end of the text rejects such input, for example "QUJD QUJD", where it
    // stops at the inner blank.
    if (sodium->base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                           text.data(), text.size(), nullptr, &length, &end,
                           sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace tovi
