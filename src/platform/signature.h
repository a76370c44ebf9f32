#pragma once
// Package signatures: Ed25519 detached signatures (libsodium). The publisher keeps the secret
// key; installations carry the public key (installation.ini's publisher_key, base64) and accept
// an update package only when its signature verifies.
#include <optional>
#include <string>
#include <string_view>

namespace tovi {

struct SigningKeys {
    std::string publicKey;  // 32 bytes
    std::string secretKey;  // 64 bytes
};

// A fresh key pair; nullopt when the system's random source cannot be used.
std::optional<SigningKeys> generateSigningKeys();

// The 64-byte detached signature of `message`; nullopt for a secret key of the wrong size.
std::optional<std::string> signDetached(std::string_view secretKey, std::string_view message);

// True exactly when `signature` is a valid signature of `message` by `publicKey`; false for
// keys or signatures of the wrong size.
bool verifyDetached(std::string_view publicKey, std::string_view message,
                    std::string_view signature);

// Standard base64 (with padding) and back; fromBase64 ignores surrounding blanks and line
// breaks and gives nullopt for anything else that is not base64.
std::string toBase64(std::string_view bytes);
std::optional<std::string> fromBase64(std::string_view text);

}  // namespace tovi
