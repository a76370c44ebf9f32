/*
 * Checks detached signatures and the base64 form of binary data. Fresh keys sign one message, then
 * each further check changes a single input, so that a refusal can only come from that change.
 * Failures arrive as false or as an empty result, not as exceptions.
 */
#include "platform/signature.h"

#include <gtest/gtest.h>

namespace tovi {
namespace {

TEST(Signature, VerifiesOnlyTheSignedBytesWithTheMatchingKey) {
    const auto keys = generateSigningKeys();
    const auto other = generateSigningKeys();
    ASSERT_TRUE(keys && other);
    EXPECT_EQ(keys->publicKey.size(), 32u);
    EXPECT_EQ(keys->secretKey.size(), 64u);
    // The explicit length keeps the inner zero; read as a C string the literal would end after 18
    // bytes.
    const std::string message("PK\x03\x04 package bytes\0 with a zero", 32);
    const auto signature = signDetached(keys->secretKey, message);
    ASSERT_TRUE(signature);
    EXPECT_EQ(signature->size(), 64u);

    EXPECT_TRUE(verifyDetached(keys->publicKey, message, *signature));
    std::string tampered = message;
    tampered[5] ^= 1;
    EXPECT_FALSE(verifyDetached(keys->publicKey, tampered, *signature));
    EXPECT_FALSE(verifyDetached(other->publicKey, message, *signature));
    std::string badSignature = *signature;
    badSignature[0] ^= 1;
    EXPECT_FALSE(verifyDetached(keys->publicKey, message, badSignature));
    EXPECT_FALSE(verifyDetached(keys->publicKey, message, signature->substr(0, 63)));
    EXPECT_FALSE(verifyDetached("", message, *signature));
    EXPECT_FALSE(verifyDetached(keys->publicKey, message, ""));
    EXPECT_FALSE(signDetached("short", message));
}

TEST(Base64, RoundTripAndStrictReading) {
    // Seven bytes are two groups of three and one left over, hence 12 characters ending in two
    // '='.
    const std::string bytes("\x00\xFF\x10 abc", 7);
    const std::string text = toBase64(bytes);
    EXPECT_EQ(text, "AP8QIGFiYw==");
    EXPECT_EQ(fromBase64(text), bytes);
    EXPECT_EQ(fromBase64("  " + text + "\r\n"), bytes);
    EXPECT_FALSE(
        fromBase64("AP8QIGFiYw=="
                   "!"));
    EXPECT_FALSE(fromBase64("not base64 at all"));
    // Empty text counts as a failure, not as zero bytes.
    EXPECT_FALSE(fromBase64(""));
}

}  // namespace
}  // namespace tovi
