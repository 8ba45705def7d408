// The threat text on the alert panel stays legible whatever the threat's
// path: drawn no smaller than 7 points, its lines pitched for the size drawn,
// and where a path is too long for that, the path's middle is left out of the
// drawing, so message 4, message 5 and the verdict always show whole. The
// label's text keeps the whole path. Read from the drawn pixels, in every
// language, with the widest letters and the longest verdict.
#include "platform/desktop/caption_fit.h"
#include "scan/frmpanel.h"
#include "scan/funciones.h"
#include "scanner/idioma.h"
#include "scanner/scanner_windows.h"
#include "tests/scanner/frmindex_fixture.h"
#include "tests/support/ink_lines.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace qv::test {
namespace {

const QString kVerdict = QStringLiteral("Rootkit/FakeNotepad.GENERIC-ONE");
const QString kFirstFolder = QStringLiteral("E:\\\\WMWMWMWM\\");
constexpr QChar kLeftOut = u'\u2026';

// A path of `length` characters of wide capitals, so that every line of it
// stands as high: folders of eight letters under the drive's root, then the
// file.
QString widePath(int length) {
    const QString name = QStringLiteral("\\MMMMWW.EXE");
    QString folders;
    while (folders.size() < length) {
        folders += QStringLiteral("WMWMWMWM\\MWMWMWMW\\");
    }
    folders.truncate(length - 4 - name.size());
    if (folders.endsWith(u'\\')) {
        folders.back() = u'W';
    }
    return QStringLiteral("E:\\\\") + folders + name;
}

// A file of that many letters in the first folder.
QString wideName(int letters) {
    return kFirstFolder + QString(letters, u'W') + QStringLiteral(".EXE");
}

// A file in a first folder of that many letters.
QString wideFirstFolder(int letters) {
    return QStringLiteral("E:\\\\") + QString(letters, u'W') + QStringLiteral("\\MMMMWW.EXE");
}

struct Row {
    const char* name;
    QString path;
    qreal points;
    int pitch;
    // How many runs of the path are left out of the drawing, and what stays of
    // its start and its end at least.
    int marks;
    QString keptStart;
    QString keptEnd;
};

const Row kRows[] = {
    {"40 characters", widePath(40), 7.75, 12, 0, {}, {}},
    {"60 characters", widePath(60), 7.75, 12, 0, {}, {}},
    {"100 characters", widePath(100), 7, 11, 1, kFirstFolder, QStringLiteral("\\MMMMWW.EXE")},
    {"200 characters", widePath(200), 7, 11, 1, kFirstFolder, QStringLiteral("\\MMMMWW.EXE")},
    {"a name of 150 letters", wideName(150), 7, 11, 1, kFirstFolder, QStringLiteral(".EXE")},
    {"a first folder of 150 letters", wideFirstFolder(150), 7, 11, 2, QStringLiteral("E:\\\\"),
     QStringLiteral(".EXE")},
};

// What is drawn of the path is the whole path with runs of it left out, "…"
// in the place of each; a single run is left out of the middle of what may go.
void expectShortened(const QString& drawn, const Row& row) {
    const QStringList pieces = drawn.split(kLeftOut);
    ASSERT_EQ(pieces.size(), row.marks + 1) << drawn.toStdString();
    qsizetype from = 0;
    for (const QString& piece : pieces) {
        from = row.path.indexOf(piece, from);
        ASSERT_GE(from, 0) << drawn.toStdString();
        from += piece.size();
    }
    EXPECT_TRUE(row.path.startsWith(pieces.first()) && pieces.first().startsWith(row.keptStart))
        << drawn.toStdString();
    EXPECT_TRUE(row.path.endsWith(pieces.last()) && pieces.last().endsWith(row.keptEnd))
        << drawn.toStdString();
    if (row.marks == 1) {
        const qsizetype before = pieces.first().size() - row.keptStart.size();
        const qsizetype after = pieces.last().size() - row.keptEnd.size();
        EXPECT_LE(before - after, 1) << drawn.toStdString();
        EXPECT_GE(before - after, 0) << drawn.toStdString();
    }
}

class ThreatTextTest : public FrmindexFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ThreatTextTest, ALongPathStaysLegibleAndTheVerdictInView) {
    frmindex ventana(contexto, variante);
    ASSERT_FALSE(Cargar_Idioma(GetParam(), ventana.ventanas(), contexto.mensajes).has_value());
    auto* info = qobject_cast<CaptionLabel*>(ventana.ventanas().panel().peligro_lbl_info);
    ASSERT_NE(info, nullptr);

    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const QString text = threatText(contexto, row.path, kVerdict);
        info->setText(text);
        EXPECT_EQ(info->text(), text);
        EXPECT_EQ(info->captionFont().pointSizeF(), row.points);

        const QStringList drawn = info->captionText().split(u'\n');
        ASSERT_EQ(drawn.size(), 5);
        EXPECT_EQ(drawn[0], contexto.mensajes[4]);
        EXPECT_EQ(drawn[3], contexto.mensajes[5]);
        EXPECT_EQ(drawn[4], kVerdict);
        if (row.marks == 0) {
            EXPECT_EQ(drawn[1], row.path);
        } else {
            expectShortened(drawn[1], row);
        }

        // Message 4, the path's two lines, message 5 and the verdict, all of
        // the last line's ink above the label's bottom edge.
        const QImage picture = drawnAlone(*info);
        const std::vector<int> steps = lineSteps(picture);
        ASSERT_EQ(steps.size(), 4U);
        EXPECT_EQ(steps[1], row.pitch);
        EXPECT_LT(lastInkRow(picture), picture.height() - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ThreatTextTest, ::testing::ValuesIn(kLanguageKeys),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
} // namespace qv::test
