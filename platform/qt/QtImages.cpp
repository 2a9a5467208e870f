/*
 * Converts pictures between Image and Qt's QImage by copying 32-bit rows, and gives Image a
 * decoder that reads encoded bytes through Qt and returns them by the same conversion.
 */
#include "platform/qt/QtImages.h"

#include <QBuffer>
#include <QImageReader>

#include <cstring>

namespace platform {

namespace {

// Pictures larger than this are refused rather than decoded: no page shows one.
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

std::optional<Image> decodeWithQt(const std::string& bytes)
{
    // Wraps the caller's bytes without copying them; they need only last until the return, as
    // fromQImage copies the pixels out.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // Tested before read() decodes: 8192 x 8192 just passes. The cast keeps the product from
    // overflowing int; a picture whose size is not known beforehand goes on to read().
    if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > kMaxPixels) return std::nullopt;
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return fromQImage(image);
}

} // namespace

QImage toQImage(const Image& image)
{
    QImage out(image.width(), image.height(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(out.scanLine(y), image.pixels().data() + static_cast<std::size_t>(y) * image.width(),
                    static_cast<std::size_t>(image.width()) * 4);
    return out;
}

Image fromQImage(const QImage& source)
{
    // Palette, premultiplied and other layouts become four bytes a pixel, which the row copy
    // relies on.
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    Image out(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y)
        std::memcpy(out.pixels().data() + static_cast<std::size_t>(y) * argb.width(), argb.constScanLine(y),
                    static_cast<std::size_t>(argb.width()) * 4);
    return out;
}

void installQtImageDecoder() { Image::setDecoder(&decodeWithQt); }

} // namespace platform
