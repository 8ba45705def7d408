#pragma once
// Signed program files of the self-update. The update server publishes, beside
// each program file, a detached Ed25519 signature of its bytes at the same path
// with ".sig" appended; the signature file holds the 64 signature bytes and
// nothing else. A downloaded program file is written and started only when its
// signature verifies against the maker's public key.
//
// Key texts (the built-in key file, QUORVEX_UPDATE_KEY, the signer's key files)
// are either hexadecimal (two digits a byte, either case) or standard base64
// with its padding; blanks and line ends around the text are ignored.
#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace qv {

inline constexpr qsizetype kUpdatePublicKeySize = 32;
inline constexpr qsizetype kUpdateSecretKeySize = 64;
inline constexpr qsizetype kUpdateSignatureSize = 64;

// The bytes of a key text that decodes to exactly `size` bytes, or nothing.
std::optional<QByteArray> decodeKeyText(QByteArrayView text, qsizetype size);

// True only when `signature` is a valid Ed25519 signature of `file` by the
// holder of `publicKey`; a key or signature of the wrong size never verifies.
bool signatureMatches(QByteArrayView file, QByteArrayView signature, QByteArrayView publicKey);

// The detached signature of `file`, made with a 64-byte secret key.
QByteArray signProgramFile(QByteArrayView file, QByteArrayView secretKey);

struct UpdateKeyPair {
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes
};
UpdateKeyPair makeUpdateKeyPair();

// The public key updates are checked against: the key that QUORVEX_UPDATE_KEY
// holds when it is set and not empty (tests and private mirrors), else the
// maker's key built into the program. Nothing when QUORVEX_UPDATE_KEY holds no
// valid key: then no update verifies, rather than quietly trusting another key.
std::optional<QByteArray> updatePublicKey();

// Whether `file` is signed by the key of updatePublicKey().
bool updateSignatureMatches(QByteArrayView file, QByteArrayView signature);

} // namespace qv
