// Every window of the five programs looks the same whatever font the desktop
// is set to, in every language, no text in it is cut off, and every caption
// that runs over lines is drawn by the window kit, which pitches its lines as
// Windows does. Menus are the desktop's, as a Windows menu follows the
// desktop's menu font, and are left out.
#include "components/vista_progress.h"
#include "platform/desktop/caption_fit.h"
#include "scan/vista_progress_scan.h"
#include "scanner/idioma.h"
#include "tests/support/text_fit.h"
#include "tools/render_windows/window_renderer.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace qv::test {
namespace {

// The window as drawn, with its animated bars blanked: where a bar's sweep
// stands depends on how far its timer got, not on the window.
QImage picture(QWidget& window) {
    QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(image.width() / double(window.width()), image.height() / double(window.height()));
    for (QWidget* bar : window.findChildren<QWidget*>()) {
        if ((qobject_cast<VistaProgress*>(bar) != nullptr ||
             qobject_cast<VistaProgressScan*>(bar) != nullptr) &&
            bar->isVisibleTo(&window)) {
            painter.fillRect(QRect(bar->mapTo(&window, QPoint(0, 0)), bar->size()), Qt::magenta);
        }
    }
    return image;
}

int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return a.width() * a.height();
    }
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

class DesktopFont {
public:
    explicit DesktopFont(qreal points) {
        QFont font = before_;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(before_); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont before_ = QApplication::font();
};

void expectLinesAreTheKits(const QWidget& window, const std::string& where) {
    for (const QLabel* label : window.findChildren<const QLabel*>()) {
        const bool runsOverLines = label->wordWrap() || shownCaption(label->text()).contains(u'\n');
        if (runsOverLines && !label->text().isEmpty()) {
            EXPECT_NE(qobject_cast<const CaptionLabel*>(label), nullptr)
                << where << "." << label->objectName().toStdString();
        }
    }
}

using Pictures = std::map<QString, QImage>;

Pictures renderAt(const QString& language, qreal points) {
    const DesktopFont desktop(points);
    Pictures pictures;
    render::renderWindows(language, [&](const QString& name, QWidget& window) {
        if (qobject_cast<QMenu*>(&window) != nullptr) {
            return;
        }
        const std::string where = name.toStdString() + " at " + std::to_string(points) + " pt";
        EXPECT_GT(expectNoTextIsCut(window, where), 0) << where;
        expectLinesAreTheKits(window, where);
        pictures[name] = picture(window);
    });
    return pictures;
}

class RenderedWindowsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RenderedWindowsTest, LookTheSameAtEveryDesktopFontSizeAndCutNoText) {
    const QString language = QString::fromLatin1(GetParam());
    const Pictures small = renderAt(language, 8);
    ASSERT_GE(small.size(), 20U);
    for (const qreal points : {11.0, 14.0}) {
        const Pictures large = renderAt(language, points);
        ASSERT_EQ(large.size(), small.size());
        for (const auto& [name, image] : small) {
            EXPECT_EQ(differingPixels(image, large.at(name)), 0)
                << name.toStdString() << " at " << points << " pt against 8 pt";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RenderedWindowsTest, ::testing::ValuesIn(kLanguageKeys),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
} // namespace qv::test
