/*
 * Checks that each text a window shows is drawn whole. It walks every child that is visible with
 * the window and tests it according to its type. Labels and buttons go through captionFits with
 * the same font, area and flags the desktop layer draws with. List rows are checked against the
 * viewport's width and the font's height, and a combo box's current text against the style's edit
 * field. Each failure joins `where` with the control's objectName and its text. The returned count
 * lets a test see that anything was checked at all.
 */
#include "tests/support/text_fit.h"

#include "platform/desktop/caption_fit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

std::string named(const QWidget& control, const QString& text) {
    return control.objectName().toStdString() + ": " + text.toStdString();
}

// Builds the flags that QLabel draws with: its alignment, plus word wrap when wrapping is on.
int labelFlags(const QLabel& label) {
    int flags = static_cast<int>(label.alignment());
    if (label.wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

void expectLabelFits(const QLabel& label, const std::string& where) {
    // A CaptionLabel is judged by its own caption font, text and flags rather than by its QLabel
    // text.
    if (const auto* caption = qobject_cast<const CaptionLabel*>(&label)) {
        EXPECT_TRUE(captionFits(caption->font(), caption->captionFont(),
                                roomTakingCaption(caption->captionText()), QRectF(caption->contentsRect()),
                                caption->captionFlags()))
            << where << "." << named(label, label.text());
        return;
    }
    EXPECT_TRUE(captionFits(label.font(), label.text(), QRectF(label.contentsRect()), labelFlags(label)))
        << where << "." << named(label, label.text());
}

// The font is the one buttonCaptionFont picks for this text and face, so a caption that is shrunk
// to fit passes.
void expectButtonFits(const QAbstractButton& button, const std::string& where) {
    EXPECT_TRUE(captionFits(buttonCaptionFont(button.font(), button.text(), button.rect()), button.text(),
                            buttonCaptionArea(button.rect()), kButtonCaptionFlags))
        << where << "." << named(button, button.text());
}

// Each row as wide and as high as its text needs, within the list's view.
int expectRowsFit(const QListView& list, const std::string& where) {
    const QAbstractItemModel* model = list.model();
    const int viewWidth = list.viewport()->width();
    // Only the model column the list shows is checked. The row count is returned so that each row
    // counts as one text.
    for (int row = 0; row < model->rowCount(list.rootIndex()); ++row) {
        const QModelIndex index = model->index(row, list.modelColumn(), list.rootIndex());
        const QString text = index.data().toString();
        const QFontMetrics metrics(list.font());
        EXPECT_LE(metrics.horizontalAdvance(text), viewWidth) << where << "." << named(list, text);
        EXPECT_GE(list.visualRect(index).height(), metrics.height()) << where << "." << named(list, text);
    }
    return model->rowCount(list.rootIndex());
}

// The field's rect comes from the widget's style for this box's state. Only the current text is
// measured, not the other entries.
void expectComboLineFits(const QComboBox& box, const std::string& where) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.currentText = box.currentText();
    const QRect field =
        box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    EXPECT_LE(QFontMetrics(box.font()).horizontalAdvance(box.currentText()), field.width())
        << where << "." << named(box, box.currentText());
}

} // namespace

int expectNoTextIsCut(QWidget& window, const std::string& where) {
    int texts = 0;
    // isVisibleTo skips controls that are hidden themselves or inside a hidden parent, even before
    // the window is on show.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window)) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // Labels showing a pixmap, and empty captions, are neither checked nor counted. A
            // combo box is counted even when its text is empty.
            if (!label->text().isEmpty() && label->pixmap().isNull()) {
                expectLabelFits(*label, where);
                ++texts;
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            if (!button->text().isEmpty()) {
                expectButtonFits(*button, where);
                ++texts;
            }
        } else if (const auto* list = qobject_cast<const QListView*>(control)) {
            texts += expectRowsFit(*list, where);
        } else if (const auto* box = qobject_cast<const QComboBox*>(control)) {
            expectComboLineFits(*box, where);
            ++texts;
        }
    }
    return texts;
}

} // namespace qv::test
