#include "setup/menu/artwork.h"

#include <QLinearGradient>
#include <QPainter>

namespace qv::menu::artwork {
namespace {

const QColor kNight(0x0D, 0x2B, 0x4A);
const QColor kSea(0x1F, 0x5F, 0x9A);

QLinearGradient band(int width) {
    QLinearGradient gradient(0, 0, width, 0);
    gradient.setColorAt(0, kNight);
    gradient.setColorAt(1, kSea);
    return gradient;
}

} // namespace

QPixmap menuBackground(QSize size, int questionTop) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const int bannerBottom = questionTop + 22;
    painter.fillRect(QRect(0, 0, size.width(), bannerBottom), band(size.width()));
    painter.fillRect(QRect(0, size.height() - 30, size.width(), 30), band(size.width()));
    QFont name = painter.font();
    name.setPixelSize(30);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 10, size.width(), 50), Qt::AlignCenter, QStringLiteral("Quorvex Antivirus"));
    return picture;
}

QIcon programIcon() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(band(32));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(13, 6, 6, 20));
    painter.drawRect(QRectF(6, 13, 20, 6));
    painter.end();
    return QIcon(picture);
}

} // namespace qv::menu::artwork
