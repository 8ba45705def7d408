/*
 * Exercises the signing of program files: a signature made with a fresh key pair's secret key
 * verifies only for the same bytes and that pair's public key, and a signature or key of the wrong
 * size never verifies. The key text parser accepts hex in either case and Base64, with blanks
 * around them, at exactly the public key's size. updatePublicKey takes QUORVEX_UPDATE_KEY in place
 * of the built-in key when set, falls back to the built-in key when the setting is empty, and
 * leaves no key at all when the text cannot be read.
 */
#include "components/update_signature.h"

#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScopedEnv;

// The explicit length of 20 keeps the embedded NUL and the bytes after it, which the literal alone
// would cut off at the NUL.
const QByteArray kProgram = QByteArray("MZ\x90\0program bytes\r\n", 20);

TEST(UpdateSignature, OnlyTheUntouchedFileSignedByTheKeyHolderVerifies) {
    const UpdateKeyPair maker = makeUpdateKeyPair();
    const UpdateKeyPair stranger = makeUpdateKeyPair();
    const QByteArray signature = signProgramFile(kProgram, maker.secretKey);
    ASSERT_EQ(signature.size(), kUpdateSignatureSize);

    EXPECT_TRUE(signatureMatches(kProgram, signature, maker.publicKey));
    EXPECT_FALSE(signatureMatches(kProgram, signature, stranger.publicKey));
    // Two appended bytes, one dropped byte or one flipped bit in byte 10 of the signature each
    // break verification.
    EXPECT_FALSE(signatureMatches(kProgram + "\r\n", signature, maker.publicKey));
    EXPECT_FALSE(signatureMatches(kProgram.left(kProgram.size() - 1), signature, maker.publicKey));
    QByteArray flipped = signature;
    flipped[10] = static_cast<char>(flipped[10] ^ 1);
    EXPECT_FALSE(signatureMatches(kProgram, flipped, maker.publicKey));
}

TEST(UpdateSignature, SignatureOrKeyOfTheWrongSizeNeverVerifies) {
    const UpdateKeyPair maker = makeUpdateKeyPair();
    const QByteArray signature = signProgramFile(kProgram, maker.secretKey);
    // An empty signature, one cut to 63 bytes, one with a NUL appended, and its hex text, which is
    // twice as long.
    for (const QByteArray& bad : {QByteArray(), signature.left(63), signature + '\0', signature.toHex()}) {
        EXPECT_FALSE(signatureMatches(kProgram, bad, maker.publicKey)) << bad.size();
    }
    // A public key one byte short of 32, or an empty one, is refused as well.
    EXPECT_FALSE(signatureMatches(kProgram, signature, maker.publicKey.left(31)));
    EXPECT_FALSE(signatureMatches(kProgram, signature, QByteArray()));
}

TEST(UpdateSignature, AnEmptyFileCanBeSigned) {
    const UpdateKeyPair maker = makeUpdateKeyPair();
    EXPECT_TRUE(
        signatureMatches(QByteArray(), signProgramFile(QByteArray(), maker.secretKey), maker.publicKey));
}

TEST(UpdateKeyText, HexAndBase64AreReadWithBlanksAroundThem) {
    const QByteArray key = makeUpdateKeyPair().publicKey;
    struct Case {
        QByteArray text;
        bool valid;
    };
    // Valid cases: hex in lower or upper case, hex with blanks and CRLF around it, and Base64 with
    // or without a newline. Invalid cases: hex cut to 62 characters or with 2 more, Base64 cut to
    // 20, empty text, 64 characters that are neither encoding, and hex whose first digit is
    // replaced by g.
    const Case cases[] = {
        {key.toHex(), true},
        {key.toHex().toUpper(), true},
        {"  " + key.toHex() + "\r\n", true},
        {key.toBase64(), true},
        {key.toBase64() + "\n", true},
        {key.toHex().left(62), false},
        {key.toHex() + "00", false},
        {key.toBase64().left(20), false},
        {"", false},
        {"not a key at all, not a key at all, not a key at all, not a key!", false},
        {key.toHex().replace(0, 1, "g"), false},
    };
    for (const Case& c : cases) {
        const auto decoded = decodeKeyText(c.text, kUpdatePublicKeySize);
        EXPECT_EQ(decoded.has_value(), c.valid) << c.text.constData();
        // Only the valid cases are compared, and each must decode to the very key it was made
        // from.
        if (decoded && c.valid) {
            EXPECT_EQ(*decoded, key);
        }
    }
}

TEST(UpdateKeyText, BuiltInKeyIsAWellFormedPublicKey) {
    ScopedEnv none("QUORVEX_UPDATE_KEY", "");
    const auto key = updatePublicKey();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->size(), kUpdatePublicKeySize);
}

TEST(UpdateKeyText, EnvironmentKeyReplacesTheBuiltInOne) {
    const UpdateKeyPair mirror = makeUpdateKeyPair();
    const QByteArray signature = signProgramFile(kProgram, mirror.secretKey);
    {
        ScopedEnv none("QUORVEX_UPDATE_KEY", "");
        // The built-in key does not belong to this freshly made pair, so its signature fails until
        // the environment names the pair's key.
        EXPECT_FALSE(updateSignatureMatches(kProgram, signature));
    }
    for (const QByteArray& text : {mirror.publicKey.toHex(), mirror.publicKey.toBase64()}) {
        ScopedEnv key("QUORVEX_UPDATE_KEY", text.toStdString());
        EXPECT_EQ(updatePublicKey(), mirror.publicKey);
        EXPECT_TRUE(updateSignatureMatches(kProgram, signature));
    }
}

TEST(UpdateKeyText, AnUnreadableEnvironmentKeyTrustsNoKeyAtAll) {
    // "0123" decodes to far fewer bytes than a key. Such a setting does not fall back to the
    // built-in key: no key is trusted, so even a correctly signed file fails.
    ScopedEnv key("QUORVEX_UPDATE_KEY", "0123");
    EXPECT_FALSE(updatePublicKey().has_value());
    const UpdateKeyPair maker = makeUpdateKeyPair();
    EXPECT_FALSE(updateSignatureMatches(kProgram, signProgramFile(kProgram, maker.secretKey)));
}

} // namespace
} // namespace qv
