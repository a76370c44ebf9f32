#include "platform/signature.h"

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

std::string toBase64(std::string_view bytes) {
    const SodiumLibrary* sodium = sodiumLibrary();
    if (!sodium) return {};
    constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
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
    std::string bytes(text.size(), '\0');
    size_t length = 0;
    const char* end = nullptr;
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
