#include "tools/security_icons/security_icons.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>

namespace qv::security_icons {
namespace {

struct Look {
    QColor light;
    QColor dark;
};

// One colour per icon, in the order the wizard numbers them.
constexpr std::array<QRgb, 7> kLight = {0x4FA3E8, 0x5CC46A, 0xF2B33D, 0xE8574F, 0x9B7BE0, 0x3FC7C0, 0x8A96A3};
constexpr std::array<QRgb, 7> kDark = {0x17508F, 0x1E6E2B, 0x9A5B0A, 0x8C1D17, 0x4A2E8C, 0x12706B, 0x3A434D};

QPainterPath shield(double s) {
    QPainterPath path;
    path.moveTo(0.50 * s, 0.04 * s);
    path.cubicTo(0.66 * s, 0.13 * s, 0.80 * s, 0.16 * s, 0.92 * s, 0.16 * s);
    path.cubicTo(0.92 * s, 0.56 * s, 0.76 * s, 0.80 * s, 0.50 * s, 0.96 * s);
    path.cubicTo(0.24 * s, 0.80 * s, 0.08 * s, 0.56 * s, 0.08 * s, 0.16 * s);
    path.cubicTo(0.20 * s, 0.16 * s, 0.34 * s, 0.13 * s, 0.50 * s, 0.04 * s);
    path.closeSubpath();
    return path;
}

// The white mark in the middle of the shield, one per icon.
QPainterPath emblem(int number, double s) {
    QPainterPath path;
    switch (number) {
    case 1: // a tick
        path.moveTo(0.30 * s, 0.50 * s);
        path.lineTo(0.45 * s, 0.64 * s);
        path.lineTo(0.71 * s, 0.34 * s);
        break;
    case 2: // a padlock
        path.addRoundedRect(QRectF(0.32 * s, 0.44 * s, 0.36 * s, 0.26 * s), 0.04 * s, 0.04 * s);
        path.moveTo(0.39 * s, 0.44 * s);
        path.arcTo(QRectF(0.39 * s, 0.26 * s, 0.22 * s, 0.30 * s), 180, -180);
        break;
    case 3: // a star
        for (int i = 0; i < 10; ++i) {
            const double radius = (i % 2 == 0 ? 0.24 : 0.10) * s;
            const QPointF point = QPointF(0.50 * s, 0.50 * s) +
                                  QPointF(radius * std::sin(i * M_PI / 5), -radius * std::cos(i * M_PI / 5));
            i == 0 ? path.moveTo(point) : path.lineTo(point);
        }
        path.closeSubpath();
        break;
    case 4: // a cross
        path.addRect(QRectF(0.44 * s, 0.28 * s, 0.12 * s, 0.44 * s));
        path.addRect(QRectF(0.28 * s, 0.44 * s, 0.44 * s, 0.12 * s));
        break;
    case 5: // a key
        path.addEllipse(QRectF(0.28 * s, 0.34 * s, 0.20 * s, 0.20 * s));
        path.moveTo(0.48 * s, 0.44 * s);
        path.lineTo(0.72 * s, 0.44 * s);
        path.lineTo(0.72 * s, 0.56 * s);
        path.moveTo(0.63 * s, 0.44 * s);
        path.lineTo(0.63 * s, 0.53 * s);
        break;
    case 6: // a bolt
        path.moveTo(0.56 * s, 0.24 * s);
        path.lineTo(0.34 * s, 0.54 * s);
        path.lineTo(0.50 * s, 0.54 * s);
        path.lineTo(0.44 * s, 0.76 * s);
        path.lineTo(0.66 * s, 0.44 * s);
        path.lineTo(0.50 * s, 0.44 * s);
        path.closeSubpath();
        break;
    default: // an eye
        path.moveTo(0.24 * s, 0.50 * s);
        path.quadTo(0.50 * s, 0.24 * s, 0.76 * s, 0.50 * s);
        path.quadTo(0.50 * s, 0.76 * s, 0.24 * s, 0.50 * s);
        path.addEllipse(QPointF(0.50 * s, 0.50 * s), 0.08 * s, 0.08 * s);
        break;
    }
    // Overlapping parts (the arms of the cross) stay filled.
    path.setFillRule(Qt::WindingFill);
    return path;
}

// Emblems drawn as lines rather than filled shapes.
bool strokedEmblem(int number) {
    return number == 1 || number == 2 || number == 5 || number == 7;
}

// Icon file entries take one byte for each side; 0 stands for 256.
char sideByte(int side) {
    return static_cast<char>(side >= 256 ? 0 : side);
}

void appendLittleEndian16(QByteArray& out, int value) {
    const quint16 le = qToLittleEndian(static_cast<quint16>(value));
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void appendLittleEndian32(QByteArray& out, qint64 value) {
    const quint32 le = qToLittleEndian(static_cast<quint32>(value));
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// Qt's encoder leaves the bytes that pad each row of the transparency mask to
// four bytes as they happen to be; they are zeroed, so that one drawing always
// gives the same file.
void clearMaskPadding(QByteArray& data, QSize size, int bitCount) {
    constexpr qsizetype kBitmapHeader = 40;
    const qsizetype colourRow = ((qsizetype(size.width()) * bitCount + 31) / 32) * 4;
    const qsizetype maskRow = ((qsizetype(size.width()) + 31) / 32) * 4;
    const qsizetype used = (size.width() + 7) / 8;
    const qsizetype maskStart = kBitmapHeader + colourRow * size.height();
    if (data.size() != maskStart + maskRow * size.height()) {
        return;
    }
    for (qsizetype row = 0; row < size.height(); ++row) {
        std::fill(data.begin() + maskStart + row * maskRow + used,
                  data.begin() + maskStart + (row + 1) * maskRow, '\0');
    }
}

// The picture data of a one-picture icon file as Qt's encoder writes it
// (bitmap header, colours and mask), without its file and entry headers.
QByteArray encodedPicture(const QImage& picture, int& bitCount) {
    QByteArray single;
    QBuffer buffer(&single);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    constexpr int kHeaders = 6 + 16;
    if (!writer.write(picture) || single.size() <= kHeaders) {
        return {};
    }
    bitCount = qFromLittleEndian<quint16>(single.constData() + 6 + 6);
    const quint32 offset = qFromLittleEndian<quint32>(single.constData() + 6 + 12);
    QByteArray data = single.mid(offset);
    clearMaskPadding(data, picture.size(), bitCount);
    return data;
}

} // namespace

QImage draw(int number, int size) {
    const std::size_t index = static_cast<std::size_t>(number - 1) % kLight.size();
    const Look look{QColor::fromRgb(kLight[index]), QColor::fromRgb(kDark[index])};
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    QLinearGradient face(0, 0, s, s);
    face.setColorAt(0, look.light);
    face.setColorAt(1, look.dark);
    painter.setPen(QPen(look.dark.darker(140), std::max(1.0, s / 32)));
    painter.setBrush(face);
    painter.drawPath(shield(s));
    // The gloss on the shield's upper half.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    QPainterPath upperHalf;
    upperHalf.addRect(QRectF(0, 0, s, 0.45 * s));
    painter.drawPath(shield(s).intersected(upperHalf));
    if (strokedEmblem(number)) {
        painter.setPen(QPen(Qt::white, std::max(1.5, s / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
    }
    painter.drawPath(emblem(number, s));
    return picture;
}

QByteArray iconFile(const QList<QImage>& pictures) {
    QList<QByteArray> encoded;
    QList<int> bitCounts;
    for (const QImage& picture : pictures) {
        int bitCount = 0;
        encoded << encodedPicture(picture, bitCount);
        bitCounts << bitCount;
        if (encoded.back().isEmpty()) {
            return {};
        }
    }
    QByteArray out;
    appendLittleEndian16(out, 0); // reserved
    appendLittleEndian16(out, 1); // an icon, not a cursor
    appendLittleEndian16(out, static_cast<int>(pictures.size()));
    qint64 offset = 6 + 16 * pictures.size();
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        out.append(sideByte(pictures[i].width()));
        out.append(sideByte(pictures[i].height()));
        out.append('\0'); // no palette
        out.append('\0');
        appendLittleEndian16(out, 1); // planes
        appendLittleEndian16(out, bitCounts[i]);
        appendLittleEndian32(out, encoded[i].size());
        appendLittleEndian32(out, offset);
        offset += encoded[i].size();
    }
    for (const QByteArray& data : encoded) {
        out += data;
    }
    return out;
}

} // namespace qv::security_icons
