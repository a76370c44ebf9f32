/*
 * Fills the libsodium function table on the first call and hands out the same pointer afterwards.
 * The outcome is held in a function-local static, so a failed load is remembered as well and is
 * not tried again.
 */
#include "platform/sodium_library.h"

#include "platform/shared_library.h"

namespace tovi {

const SodiumLibrary* sodiumLibrary() {
    return boundFunctions<SodiumLibrary>(TOVI_SODIUM_LIBRARY, [](SharedLibrary& library,
                                                                 SodiumLibrary& f) {
        // Kept out of the table because it is needed only here, before any other function is used.
        decltype(&::sodium_init) init = nullptr;
        const bool complete = library.bind("sodium_init", init) &&
                              library.bind("crypto_sign_keypair", f.sign_keypair) &&
                              library.bind("crypto_sign_detached", f.sign_detached) &&
                              library.bind("crypto_sign_verify_detached", f.sign_verify_detached) &&
                              library.bind("sodium_bin2base64", f.bin2base64) &&
                              library.bind("sodium_base642bin", f.base642bin) &&
                              library.bind("sodium_base64_encoded_len", f.base64_encoded_len) &&
                              library.bind("randombytes_uniform", f.random_uniform) &&
                              library.bind("crypto_hash_sha256_init", f.sha256_init) &&
                              library.bind("crypto_hash_sha256_update", f.sha256_update) &&
                              library.bind("crypto_hash_sha256_final", f.sha256_final);
        // If a bind failed, init may still be null, so complete is tested first. sodium_init
        // returns 0 on success, 1 when already initialised and -1 on failure.
        return complete && init() >= 0;
    });
}

}  // namespace tovi
