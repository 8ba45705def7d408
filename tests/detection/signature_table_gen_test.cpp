// The build-time generator of the signature table, run as the build runs it.
#include "tests/detection/printable.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// exitCode and errors come from the generator process; generated is the output file's text, empty
// when no file was written.
struct GeneratorRun {
    int exitCode;
    std::string errors;
    std::string generated;
};

class SignatureTableGeneratorTest : public ::testing::Test {
protected:
    GeneratorRun generate(const QByteArray& data) {
        const QString input = dir_.filePath("firmas.tsv");
        const QString output = dir_.filePath("table.cpp");
        QFile file(input);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        file.close();
        // Removes output left by an earlier call in the same test, so generated only ever shows
        // this run's file.
        QFile::remove(output);

        QProcess generator;
        // The generator's path comes from QV_SIGNATURE_GENERATOR, and the generator takes the
        // input and output paths as its two arguments; the wait allows 30 seconds.
        generator.start(QStringLiteral(QV_SIGNATURE_GENERATOR), {input, output});
        EXPECT_TRUE(generator.waitForFinished(30000));
        QFile result(output);
        return {generator.exitCode(), generator.readAllStandardError().toStdString(),
                result.open(QIODevice::ReadOnly) ? result.readAll().toStdString() : std::string()};
    }

    // The path that error messages must begin with.
    std::string inputName() const { return dir_.filePath("firmas.tsv").toStdString(); }

    QTemporaryDir dir_;
};

constexpr const char* kGoodRow = "44D88612FEA8A8F36DE82E1278ABB02F\tEicar Test File\n";

TEST_F(SignatureTableGeneratorTest, TurnsRowsIntoATable) {
    // The comment and blank lines are skipped, and the carriage return of the CRLF ending stays
    // out of the verdict. The quote, the backslash and é are written as octal escapes.
    const GeneratorRun run = generate(QByteArray("# comment\n\n") + kGoodRow +
                                      "D41D8CD98F00B204E9800998ECF8427E\tWorm/\"Quoted\\\" \xC3\xA9\r\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.generated.find("{\"44D88612FEA8A8F36DE82E1278ABB02F\", \"Eicar Test File\"}"),
              std::string::npos);
    EXPECT_NE(run.generated.find("\"Worm/\\042Quoted\\134\\042 \\303\\251\""), std::string::npos);
}

struct MalformedCase {
    const char* text;
    int line;
    const char* complaint;
};

std::ostream& operator<<(std::ostream& out, const MalformedCase& c) {
    return out << qv::test::printable(c.text);
}

class MalformedRowTest : public SignatureTableGeneratorTest,
                         public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedRowTest, StopsTheBuildNamingFileAndLine) {
    const MalformedCase& c = GetParam();
    const GeneratorRun run = generate(QByteArray(kGoodRow) + "# a comment\n" + c.text);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(inputName() + ":" + std::to_string(c.line) + ": error:"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find(c.complaint), std::string::npos) << run.errors;
    // A failing run must leave no output file at all.
    EXPECT_EQ(run.generated, "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MalformedRowTest,
    ::testing::Values(
        MalformedCase{"44d88612fea8a8f36de82e1278abb02f\tEicar\n", 3, "0-9 and A-F"},
        MalformedCase{"44D88612FEA8A8F36DE82E1278ABB02\tShort\n", 3, "0-9 and A-F"},
        MalformedCase{"44D88612FEA8A8F36DE82E1278ABB02FF\tLong\n", 3, "0-9 and A-F"},
        MalformedCase{"44D88612FEA8A8F36DE82E1278ABB02G\tNotHex\n", 3, "0-9 and A-F"},
        MalformedCase{" 44D88612FEA8A8F36DE82E1278ABB02F\tBlank\n", 3, "0-9 and A-F"},
        MalformedCase{"44D88612FEA8A8F36DE82E1278ABB02F\t\n", 3, "empty verdict"},
        MalformedCase{"44D88612FEA8A8F36DE82E1278ABB02F\n", 3, "a key, a tab and a verdict"},
        MalformedCase{"44D88612FEA8A8F36DE82E1278ABB02F Eicar\n", 3, "a key, a tab and a verdict"},
        MalformedCase{"\n\n44D88612FEA8A8F36DE82E1278ABB02F\tA\tB\n", 5, "control character"},
        MalformedCase{"44D88612FEA8A8F36DE82E1278ABB02F\tBad \xE9 byte\n", 3, "UTF-8"},
        MalformedCase{"44D88612FEA8A8F36DE82E1278ABB02F\tBeyond \xF4\x9F\x98\x80\n", 3, "UTF-8"},
        MalformedCase{"44D88612FEA8A8F36DE82E1278ABB02F\tSurrogate \xED\xA0\x80\n", 3, "UTF-8"},
        MalformedCase{"44D88612FEA8A8F36DE82E1278ABB02F\tOverlong \xE0\x80\xAF\n", 3, "UTF-8"}));

TEST_F(SignatureTableGeneratorTest, ATableWithoutRowsIsRefused) {
    const GeneratorRun run = generate("# only a comment\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(inputName() + ":0: error: no signature rows"), std::string::npos) << run.errors;
}

} // namespace
