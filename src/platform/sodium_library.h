#pragma once
// The signature and random-number library (libsodium), loaded on first use.
#include <sodium.h>

namespace tovi {

struct SodiumLibrary {
    decltype(&::crypto_sign_keypair) sign_keypair;
    decltype(&::crypto_sign_detached) sign_detached;
    decltype(&::crypto_sign_verify_detached) sign_verify_detached;
    decltype(&::sodium_bin2base64) bin2base64;
    decltype(&::sodium_base642bin) base642bin;
    decltype(&::sodium_base64_encoded_len) base64_encoded_len;
    decltype(&::randombytes_uniform) random_uniform;
    decltype(&::crypto_hash_sha256_init) sha256_init;
    decltype(&::crypto_hash_sha256_update) sha256_update;
    decltype(&::crypto_hash_sha256_final) sha256_final;
};

// The library's functions, initialised and ready; nullptr when the library or one of its
// functions cannot be loaded, or it cannot start (no random source).
const SodiumLibrary* sodiumLibrary();

}  // namespace tovi
