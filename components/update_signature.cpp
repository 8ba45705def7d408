/*
 * Wraps libsodium's Ed25519 calls for the self-update. Key texts are decoded to exact byte counts,
 * and sizes are checked before any library call. Every entry point starts the library first, so
 * callers need no set-up order.
 */
#include "components/update_signature.h"

#include <sodium.h>
#include <stdexcept>

namespace qv {
namespace {

void initSodium() {
    // Safe to repeat; only a broken platform makes it fail.
    if (sodium_init() < 0) {
        // sodium_init returns 0 on the first start, 1 when already started, and -1 only on
        // failure.
        throw std::runtime_error("libsodium cannot start");
    }
}

const unsigned char* bytesOf(QByteArrayView bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// An empty text passes, so decodeKeyText must still check the decoded size.
bool isHexText(QByteArrayView text) {
    if (text.size() % 2 != 0) {
        return false;
    }
    for (const char c : text) {
        const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<QByteArray> decodeKeyText(QByteArrayView text, qsizetype size) {
    const QByteArrayView trimmed = text.trimmed();
    QByteArray bytes;
    // Hex is tried only at exactly twice the byte count; for 32 bytes, 64 hex digits qualify,
    // while a 44-character base64 text falls through to the base64 branch.
    if (trimmed.size() == 2 * size && isHexText(trimmed)) {
        bytes = QByteArray::fromHex(trimmed.toByteArray());
    } else {
        auto decoded = QByteArray::fromBase64Encoding(
            trimmed.toByteArray(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            return std::nullopt;
        }
        bytes = *decoded;
    }
    // Base64 that decodes cleanly to some other length is refused here.
    if (bytes.size() != size) {
        return std::nullopt;
    }
    return bytes;
}

bool signatureMatches(QByteArrayView file, QByteArrayView signature, QByteArrayView publicKey) {
    // Wrong sizes are refused before libsodium is reached, which reads fixed-length buffers.
    if (signature.size() != kUpdateSignatureSize || publicKey.size() != kUpdatePublicKeySize) {
        return false;
    }
    initSodium();
    return crypto_sign_verify_detached(bytesOf(signature), bytesOf(file),
                                       static_cast<unsigned long long>(file.size()), bytesOf(publicKey)) == 0;
}

QByteArray signProgramFile(QByteArrayView file, QByteArrayView secretKey) {
    if (secretKey.size() != kUpdateSecretKeySize) {
        throw std::invalid_argument("a secret key has 64 bytes");
    }
    initSodium();
    QByteArray signature(kUpdateSignatureSize, '\0');
    // The length output is left null because a detached Ed25519 signature is always 64 bytes.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, bytesOf(file),
                         static_cast<unsigned long long>(file.size()), bytesOf(secretKey));
    return signature;
}

UpdateKeyPair makeUpdateKeyPair() {
    initSodium();
    UpdateKeyPair pair{QByteArray(kUpdatePublicKeySize, '\0'), QByteArray(kUpdateSecretKeySize, '\0')};
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

} // namespace qv
