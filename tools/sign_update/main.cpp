// sign-update: the maker's side of the signed self-update.
//
//   sign-update keygen SECRET_KEY_FILE PUBLIC_KEY_FILE
//       makes a new key pair; the secret key file is readable by its owner
//       alone, and neither file may exist yet
//   sign-update sign SECRET_KEY_FILE PROGRAM_FILE
//       writes PROGRAM_FILE.sig, the detached signature to publish beside it
//   sign-update verify PUBLIC_KEY_FILE PROGRAM_FILE
//       checks PROGRAM_FILE.sig as the scanner will
//
// Key files hold one line of hexadecimal text (base64 is read too). Keep the
// secret key off the repository and off the update server.
#include "components/update_signature.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <optional>

namespace {

// Returns exit code 1 so that callers can write `return fail(...)`.
int fail(const QString& text) {
    std::fprintf(stderr, "sign-update: %s\n", qPrintable(text));
    return 1;
}

// Gives nullopt only when the file cannot be opened; a readable empty file gives an empty array.
std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

// NewOnly makes the open fail when the path already exists, so keygen never overwrites a key. The
// permissions are set before any bytes are written, so the key never sits in a file with the
// default access.
bool writeNewFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return false;
    }
    return file.setPermissions(permissions) && file.write(bytes) == bytes.size() && file.flush();
}

// Truncate lets a new signature replace an older .sig file.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush();
}

// `size` is the key length in bytes that decodeKeyText is asked for. An unreadable file and text
// that does not decode both give nullopt.
std::optional<QByteArray> readKey(const QString& path, qsizetype size) {
    const auto text = readFile(path);
    return text ? qv::decodeKeyText(*text, size) : std::nullopt;
}

// The secret key is written first. If the public key file cannot be made, the new secret key file
// is removed, so a failed keygen leaves no half pair behind.
int makeKeys(const QString& secretPath, const QString& publicPath) {
    const qv::UpdateKeyPair pair = qv::makeUpdateKeyPair();
    if (!writeNewFile(secretPath, pair.secretKey.toHex() + '\n',
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return fail(QStringLiteral("cannot create %1 (does it exist already?)").arg(secretPath));
    }
    // Only the owner may change the public key file, but anyone may read it.
    const auto everyoneReads =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!writeNewFile(publicPath, pair.publicKey.toHex() + '\n', everyoneReads)) {
        QFile::remove(secretPath);
        return fail(QStringLiteral("cannot create %1 (does it exist already?)").arg(publicPath));
    }
    return 0;
}

int sign(const QString& secretPath, const QString& programPath) {
    const auto secretKey = readKey(secretPath, qv::kUpdateSecretKeySize);
    if (!secretKey) {
        return fail(QStringLiteral("%1 holds no secret key").arg(secretPath));
    }
    const auto program = readFile(programPath);
    if (!program) {
        return fail(QStringLiteral("cannot read %1").arg(programPath));
    }
    // The signature is written beside the program as PROGRAM_FILE.sig, and any earlier .sig there
    // is replaced.
    if (!writeFile(programPath + QStringLiteral(".sig"), qv::signProgramFile(*program, *secretKey))) {
        return fail(QStringLiteral("cannot write %1.sig").arg(programPath));
    }
    return 0;
}

int verify(const QString& publicPath, const QString& programPath) {
    const auto publicKey = readKey(publicPath, qv::kUpdatePublicKeySize);
    if (!publicKey) {
        return fail(QStringLiteral("%1 holds no public key").arg(publicPath));
    }
    const auto program = readFile(programPath);
    // Both files are read before the check, so one message covers a missing program and a missing
    // signature alike.
    const auto signature = readFile(programPath + QStringLiteral(".sig"));
    if (!program || !signature) {
        return fail(QStringLiteral("cannot read %1 and its signature").arg(programPath));
    }
    // A mismatch exits with 1. Success prints to stdout and exits with 0.
    if (!qv::signatureMatches(*program, *signature, *publicKey)) {
        return fail(QStringLiteral("%1.sig does not match").arg(programPath));
    }
    std::printf("%s: signature good\n", qPrintable(programPath));
    return 0;
}

} // namespace

// Exit codes: 2 for bad usage, 1 for any failure, and 0 for success.
int main(int argc, char** argv) {
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Exactly three arguments must follow the program name: the command and two paths.
    if (argc != 4 || (command != "keygen" && command != "sign" && command != "verify")) {
        std::fprintf(stderr, "usage: sign-update keygen SECRET_KEY_FILE PUBLIC_KEY_FILE\n"
                             "       sign-update sign SECRET_KEY_FILE PROGRAM_FILE\n"
                             "       sign-update verify PUBLIC_KEY_FILE PROGRAM_FILE\n");
        return 2;
    }
    const QString first = QString::fromLocal8Bit(argv[2]);
    const QString second = QString::fromLocal8Bit(argv[3]);
    if (command == "keygen") {
        return makeKeys(first, second);
    }
    // The command was checked above to be one of the three, so anything that is not "sign" here is
    // "verify".
    return command == "sign" ? sign(first, second) : verify(first, second);
}
