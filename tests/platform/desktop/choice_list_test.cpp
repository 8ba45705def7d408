// The pickers' list box: nothing drawn as chosen until the user picks an
// entry, whole rows only, and the same rows whatever the widget style.
#include "platform/desktop/choice_list.h"

#include "platform/desktop/designed_fonts.h"
#include "tests/support/widget_style.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qv {
namespace {

class ChoiceListTest : public ::testing::Test {
protected:
    ChoiceListTest() : list(&window) {
        window.resize(120, 100);
        list.setFrameShape(QFrame::NoFrame);
        list.setGeometry(0, 0, 95, 65);
        list.addItems({"Spanish", "Deutsch", "English", "French", "Italian", "Portuguese"});
    }

    QImage rows() { return list.viewport()->grab().toImage(); }

    QWidget window;
    ChoiceList list;
};

// Taking the focus by the keyboard marks no row; the first arrow key then
// picks the first entry, as on a list where nothing was chosen.
TEST_F(ChoiceListTest, TakingTheFocusDrawsNoEntryAsChosen) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QImage unfocused = rows();

    window.setAttribute(Qt::WA_KeyboardFocusChange);
    list.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list.hasFocus());
    EXPECT_FALSE(list.currentIndex().isValid());
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_EQ(rows(), unfocused);

    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 0);
    ASSERT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.selectedItems().front()->text(), QStringLiteral("Spanish"));
    EXPECT_NE(rows(), unfocused);
}

// Each row is a line of the font with a pixel above and below, and the rows
// shown are whole ones: what a height holds beyond them is left blank.
TEST_F(ChoiceListTest, ShowsWholeRowsOnly) {
    window.show();
    const int row = list.rowHeight();
    ASSERT_EQ(row, QFontMetrics(list.font()).height() + 2);
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), row);
    for (const int height : {row * 5, row * 5 + 1, row * 5 + row / 2, row * 6 - 1}) {
        list.resize(95, height);
        SCOPED_TRACE(height);
        EXPECT_EQ(list.viewport()->height(), row * 5);
    }
}

// A list laid out a pixel beyond each side of its frame, so that its own
// border is cut away, shows its rows in the whole of the frame, whatever
// width of border the style would draw.
TEST(ChoiceListStyleTest, TheBorderAndTheRowsShownAreTheListsWhateverTheStyle) {
    std::vector<test::ShownRows> shown;
    for (const char* style : test::kWidgetStyles) {
        SCOPED_TRACE(style);
        const test::ScopedWidgetStyle drawnIn(style);
        QWidget frame;
        frame.setFont(formDefaultFont());
        frame.resize(95, 65);
        ChoiceList list(&frame);
        list.setGeometry(-1, -1, 97, 67);
        list.addItems({"Spanish", "Deutsch", "English", "French", "Italian", "Portuguese"});
        frame.show();
        EXPECT_EQ(list.frameWidth(), 1);
        shown.push_back(test::shownRows(list));
    }
    EXPECT_EQ(shown.front().area, QRect(0, 0, 95, 65));
    EXPECT_EQ(shown.front().entries, QStringList({"Spanish", "Deutsch", "English", "French", "Italian"}));
    EXPECT_EQ(shown.back(), shown.front());
}

} // namespace
} // namespace qv
