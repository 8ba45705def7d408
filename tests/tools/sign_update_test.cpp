// sign-update as the maker runs it: a key pair, a signature beside the program
// file, and the check the scanner makes of it.
#include "components/update_signature.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv {
namespace {

class SignUpdateTest : public ::testing::Test {
protected:
    // Waits up to 30 seconds. It returns the exit code, or −1 when the process did not end
    // normally, so a crash never passes for 0 or for the expected 1.
    int run(const QStringList& arguments) {
        QProcess tool;
        tool.start(QStringLiteral(SIGN_UPDATE), arguments);
        EXPECT_TRUE(tool.waitForFinished(30000));
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    // Every file lives in the fixture's temporary directory, which is removed with the fixture.
    QString path(const QString& name) const { return dir_.filePath(name); }

    // A missing file reads as empty, so tests can compare against expected contents without
    // checking existence first.
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        // Inside a void helper, ASSERT ends only this helper, not the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir dir_;
};

TEST_F(SignUpdateTest, SignsAProgramFileSoThatTheScannerAcceptsIt) {
    ASSERT_EQ(run({"keygen", path("maker.secret"), path("maker.public")}), 0);
    EXPECT_EQ(QFile::permissions(path("maker.secret")) & (QFile::ReadGroup | QFile::ReadOther), 0)
        << "the secret key is its owner's alone";
    // The public key text is decoded with the scanner's own decoder at the expected size, so the
    // tool's output must be what the scanner reads.
    const auto publicKey = decodeKeyText(read("maker.public"), kUpdatePublicKeySize);
    ASSERT_TRUE(publicKey.has_value());

    // The explicit length keeps the embedded NUL and the bytes after it.
    const QByteArray program("MZ\x90\0the program\r\n", 18);
    write("quorvex.exe", program);
    ASSERT_EQ(run({"sign", path("maker.secret"), path("quorvex.exe")}), 0);
    EXPECT_TRUE(signatureMatches(program, read("quorvex.exe.sig"), *publicKey));
    EXPECT_EQ(run({"verify", path("maker.public"), path("quorvex.exe")}), 0);

    // The program changes but the old signature file stays, so verify must report 1.
    write("quorvex.exe", program + "tampered");
    EXPECT_EQ(run({"verify", path("maker.public"), path("quorvex.exe")}), 1);
}

TEST_F(SignUpdateTest, NeverOverwritesAKeyAndRefusesWhatIsNoKey) {
    // keygen must refuse when the secret file already exists. It must leave that file untouched
    // and make no public key.
    write("maker.secret", "an older key");
    EXPECT_EQ(run({"keygen", path("maker.secret"), path("maker.public")}), 1);
    EXPECT_EQ(read("maker.secret"), "an older key");
    EXPECT_FALSE(QFile::exists(path("maker.public")));

    write("quorvex.exe", "program");
    // Signing with text that is not a key fails and leaves no signature behind.
    EXPECT_EQ(run({"sign", path("maker.secret"), path("quorvex.exe")}), 1);
    EXPECT_FALSE(QFile::exists(path("quorvex.exe.sig")));
    EXPECT_EQ(run({"sign", path("missing.secret"), path("quorvex.exe")}), 1);
    // An unknown command gives 2, kept apart from 1 for a failed operation.
    EXPECT_EQ(run({"frobnicate"}), 2);
}

} // namespace
} // namespace qv
