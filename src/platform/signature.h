#pragma once
// Package signatures: Ed25519 detached signatures (libsodium). The publisher keeps the secret
// key; installations carry the public key (installation.ini's publisher_key, base64) and accept
// an update package only when its signature verifies.
#include <sodium.h>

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

// SHA-256 of a stream of bytes, fed piece by piece (a package is never held whole in memory).
class Sha256 {
  public:
    Sha256();
    void update(std::string_view bytes);
    // The 32-byte digest; the object is finished afterwards. Empty when the library is missing.
    std::string finish();

  private:
    crypto_hash_sha256_state state_{};
    bool ready_ = false;
};

// The SHA-256 of the file at `path`, read in pieces; nullopt when it cannot be read.
std::optional<std::string> sha256OfFile(const std::string& path);

// Lower-case hexadecimal text of bytes, and back (nullopt for anything else).
std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view text);

// Standard base64 (with padding) and back; fromBase64 ignores surrounding blanks and line
// breaks and gives nullopt for anything else that is not base64.
std::string toBase64(std::string_view bytes);
std::optional<std::string> fromBase64(std::string_view text);

}  // namespace tovi
