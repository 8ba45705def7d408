/*
 * Reads a security icon file into memory, refusing files over 1 << 20 bytes, and picks the image
 * that best fits a side. An image whose width equals the side wins at once. Otherwise the widest
 * readable image is scaled to the side, keeping its aspect. A missing, oversized or failed file
 * yields an empty byte array, which leaves no image to read and so an empty pixmap.
 */
#include "setup/usb_wizard/icono_seguridad.h"

#include "platform/system/files.h"

#include <QBuffer>
#include <QImageReader>

namespace qv::usb {
namespace {

// An icon file is small; anything larger is no icon of ours.
constexpr std::int64_t kLargestIcon = 1 << 20;

QByteArray contentsOf(const QString& winPath) {
    auto reader = sys::FileReader::open(winPath.toStdString());
    if (!reader || reader->length() > kLargestIcon) {
        return {};
    }
    QByteArray bytes(static_cast<qsizetype>(reader->length()), Qt::Uninitialized);
    const std::size_t got = reader->read(bytes.data(), static_cast<std::size_t>(bytes.size()));
    // After a short read, only the bytes actually got are kept.
    bytes.truncate(static_cast<qsizetype>(got));
    return reader->failed() ? QByteArray() : bytes;
}

} // namespace

QPixmap securityIconPicture(const QString& winPath, int side) {
    QByteArray bytes = contentsOf(winPath);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QImage best;
    // At least one read is tried even when imageCount reports 0. A failed jump to any image after
    // the first ends the loop.
    for (int i = 0; i < std::max(reader.imageCount(), 1); ++i) {
        if (!reader.jumpToImage(i) && i > 0) {
            break;
        }
        const QImage picture = reader.read();
        if (picture.isNull()) {
            continue;
        }
        if (picture.width() == side) {
            return QPixmap::fromImage(picture);
        }
        // The null best starts with width 0, so any readable image replaces it.
        if (picture.width() > best.width()) {
            best = picture;
        }
    }
    return best.isNull()
               ? QPixmap()
               : QPixmap::fromImage(best.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace qv::usb
