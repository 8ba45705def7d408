/*
 * Chooses the public key, an environment override or the built-in text, and checks update
 * signatures against it.
 */
#include "components/update_signature.h"

#include "update_signature_key.h"

#include <QtGlobal>

namespace qv {

std::optional<QByteArray> updatePublicKey() {
    const QByteArray replacement = qgetenv("QUORVEX_UPDATE_KEY");
    // An empty variable counts as unset and falls back to the built-in key; a non-empty but
    // undecodable one does not.
    if (!replacement.isEmpty()) {
        return decodeKeyText(replacement, kUpdatePublicKeySize);
    }
    return decodeKeyText(kBuiltInUpdatePublicKey, kUpdatePublicKeySize);
}

bool updateSignatureMatches(QByteArrayView file, QByteArrayView signature) {
    const auto key = updatePublicKey();
    // No key short-circuits to false.
    return key && signatureMatches(file, signature, *key);
}

} // namespace qv
