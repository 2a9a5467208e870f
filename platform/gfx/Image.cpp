#include "platform/gfx/Image.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/ReadFile.h"
#include "platform/core/RegularFile.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

namespace platform {

namespace {

Image::Decoder g_decoder = nullptr;

std::uint32_t toArgb(Colour c)
{
    return static_cast<std::uint32_t>(c.alpha) << 24 | static_cast<std::uint32_t>(c.red) << 16 |
           static_cast<std::uint32_t>(c.green) << 8 | static_cast<std::uint32_t>(c.blue);
}

std::uint32_t readU32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t readU16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Pictures larger than this are refused rather than allocated: no page shows one.
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

} // namespace

Image::Image(int width, int height, Colour fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), toArgb(fill))
{
}

Colour Image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Colour::argb(0, 0, 0, 0);
    const std::uint32_t v = pixels_[static_cast<std::size_t>(y) * width_ + x];
    return Colour::argb(static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF),
                        static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
}

void Image::setPixel(int x, int y, Colour c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = toArgb(c);
}

void Image::setDecoder(Decoder decoder) { g_decoder = decoder; }

std::optional<Image> Image::load(const std::string& path, std::size_t maxFileBytes)
{
    // Read through the regular-file reader: a folder named as a picture would make a stream throw,
    // a FIFO or a device would hang the paint that asked for it.
    std::string bytes;
    if (path.empty() || !ReadFileBytes(path, bytes, nullptr, std::min(maxFileBytes, kMaxFileBytes))) return std::nullopt;
    std::optional<Image> image = decode(bytes);
    if (image) image->setSource(path);
    return image;
}

namespace {

std::uint32_t byteAt(const std::string& b, std::size_t at)
{
    return static_cast<unsigned char>(b[at]);
}

std::uint32_t u32At(const std::string& b, std::size_t at)
{
    return byteAt(b, at) | byteAt(b, at + 1) << 8 | byteAt(b, at + 2) << 16 | byteAt(b, at + 3) << 24;
}

std::uint32_t u16At(const std::string& b, std::size_t at)
{
    return byteAt(b, at) | byteAt(b, at + 1) << 8;
}

bool bmpEndsEarly(const std::string& b)
{
    const std::size_t size = b.size();
    // The file header (14 bytes) and the size of the info header that follows it.
    if (size < 18)
        return true;
    const std::uint32_t dataOffset = u32At(b, 10);
    const std::uint32_t headerSize = u32At(b, 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0, imageSize = 0;
    if (headerSize == 12) {
        // OS/2 1.x: 16-bit width and height, never compressed.
        if (size < 26)
            return true;
        width = u16At(b, 18);
        height = u16At(b, 20);
        bits = u16At(b, 24);
    } else {
        if (size < 54)
            return true;
        width = static_cast<std::int32_t>(u32At(b, 18));
        height = static_cast<std::int32_t>(u32At(b, 22));
        bits = u16At(b, 28);
        compression = u32At(b, 30);
        imageSize = u32At(b, 34);
    }
    if (dataOffset > size)
        return true;
    const std::uint64_t room = size - dataOffset;
    // Uncompressed rows (BI_RGB, and BI_BITFIELDS / BI_ALPHABITFIELDS, whose masks lie before the
    // pixels): every row padded to 4 bytes.
    if (compression == 0 || compression == 3 || compression == 6) {
        if (width <= 0 || bits == 0 || bits > 64)
            return false; // no picture a decoder would draw: not for this check to say
        const std::uint64_t rowBytes = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
        const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
        return rows > room / rowBytes;
    }
    // Compressed (run lengths, or a JPEG or PNG inside): the size of the pixel data its header gives,
    // else the size of the file.
    if (imageSize != 0)
        return imageSize > room;
    const std::uint32_t fileSize = u32At(b, 2);
    return fileSize > size;
}

bool jpegEndsEarly(const std::string& b)
{
    // The segments from the start-of-image marker, each skipped by its length (a thumbnail lies inside
    // one of them), the entropy-coded data of each scan up to the next marker, until end of image.
    const std::size_t size = b.size();
    std::size_t at = 2;
    while (true) {
        if (at >= size)
            return true;
        if (byteAt(b, at) != 0xFF)
            return false; // no marker where one stands: the decoder judges it
        while (at < size && byteAt(b, at) == 0xFF)
            ++at; // fill bytes
        if (at >= size)
            return true;
        const std::uint32_t marker = byteAt(b, at);
        ++at;
        if (marker == 0xD9)
            return false; // end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        if (at + 2 > size)
            return true;
        const std::size_t length = byteAt(b, at) << 8 | byteAt(b, at + 1);
        if (length < 2)
            return false;
        at += length;
        if (at > size)
            return true;
        if (marker != 0xDA)
            continue;
        // A scan's data: an FF byte is followed by 00 (a data byte), a restart marker or fill, else it
        // starts the next marker.
        while (true) {
            at = b.find('\xFF', at);
            if (at == std::string::npos || at + 1 >= size)
                return true;
            const std::uint32_t next = byteAt(b, at + 1);
            if (next == 0xFF)
                ++at;
            else if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                at += 2;
            else
                break;
        }
    }
}

bool gifEndsEarly(const std::string& b)
{
    const std::size_t size = b.size();
    if (size < 13)
        return true;
    // A colour table of 2^(n+1) entries of 3 bytes follows a descriptor whose flags set bit 7.
    const auto colourTable = [](std::uint32_t flags) -> std::size_t {
        return (flags & 0x80) != 0 ? 3u * (2u << (flags & 7)) : 0u;
    };
    std::size_t at = 13 + colourTable(byteAt(b, 10));
    // Data sub-blocks: a length byte and as many bytes, up to a length of 0.
    const auto skipSubBlocks = [&]() {
        while (at < size) {
            const std::size_t length = byteAt(b, at);
            ++at;
            if (length == 0)
                return true;
            at += length;
        }
        return false;
    };
    while (at < size) {
        switch (byteAt(b, at)) {
        case 0x3B: // trailer
            return false;
        case 0x21: // extension: introducer, label, sub-blocks
            at += 2;
            if (!skipSubBlocks())
                return true;
            break;
        case 0x2C: // image: descriptor, local colour table, LZW code size, sub-blocks
            if (at + 10 > size)
                return true;
            at += 10 + colourTable(byteAt(b, at + 9)) + 1;
            if (!skipSubBlocks())
                return true;
            break;
        default:
            return false; // not a block of a GIF: the decoder judges it
        }
    }
    return true;
}

} // namespace

bool Image::endsEarly(const std::string& bytes)
{
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return bmpEndsEarly(bytes);
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0)
        return jpegEndsEarly(bytes);
    if (bytes.size() >= 6 && (bytes.compare(0, 6, "GIF87a") == 0 || bytes.compare(0, 6, "GIF89a") == 0))
        return gifEndsEarly(bytes);
    return false;
}

std::optional<Image> Image::decode(const std::string& bytes)
{
    if (endsEarly(bytes))
        return std::nullopt;
    try {
        return g_decoder ? g_decoder(bytes) : decodeBmp(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } catch (const std::bad_alloc&) {
        return std::nullopt; // a picture too large for the memory left is no picture to draw
    }
}

std::optional<Image> Image::decodeBmp(const std::vector<std::uint8_t>& b)
{
    // BITMAPFILEHEADER (14 bytes) then at least a BITMAPINFOHEADER (40 bytes).
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const std::uint32_t dataOffset = readU32(b, 10);
    const std::uint32_t headerSize = readU32(b, 14);
    if (headerSize < 40 || 14u + headerSize > b.size()) return std::nullopt;
    const auto width = static_cast<std::int32_t>(readU32(b, 18));
    const auto rawHeight = static_cast<std::int32_t>(readU32(b, 22));
    const std::uint16_t bits = readU16(b, 28);
    const std::uint32_t compression = readU32(b, 30);
    std::uint32_t coloursUsed = readU32(b, 46);
    // 0 = BI_RGB; 3 = BI_BITFIELDS is accepted for 32-bit pictures in the usual BGRA layout.
    if (compression != 0 && !(compression == 3 && bits == 32)) return std::nullopt;
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return std::nullopt;
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;
    if (static_cast<std::int64_t>(width) * height > kMaxPixels) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;

    std::vector<std::uint32_t> palette;
    if (bits <= 8) {
        const std::uint32_t maxColours = 1u << bits;
        if (coloursUsed == 0 || coloursUsed > maxColours) coloursUsed = maxColours;
        const std::size_t paletteAt = 14u + headerSize;
        if (paletteAt + 4u * coloursUsed > b.size()) return std::nullopt;
        for (std::uint32_t i = 0; i < coloursUsed; ++i) {
            const std::size_t at = paletteAt + 4u * i;
            palette.push_back(0xFF000000u | static_cast<std::uint32_t>(b[at + 2]) << 16 |
                              static_cast<std::uint32_t>(b[at + 1]) << 8 | b[at]);
        }
    }
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    if (dataOffset > b.size() || rowBytes * static_cast<std::size_t>(height) > b.size() - dataOffset)
        return std::nullopt;

    Image image(width, height);
    for (std::int32_t row = 0; row < height; ++row) {
        const std::size_t rowAt = dataOffset + rowBytes * static_cast<std::size_t>(row);
        const std::int32_t y = topDown ? row : height - 1 - row;
        std::uint32_t* out = image.pixels_.data() + static_cast<std::size_t>(y) * width;
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint32_t v = 0xFF000000u;
            switch (bits) {
            case 32: {
                const std::size_t at = rowAt + 4u * x;
                v = 0xFF000000u | static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 1]) << 8 | b[at];
                break;
            }
            case 24: {
                const std::size_t at = rowAt + 3u * x;
                v = 0xFF000000u | static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 1]) << 8 | b[at];
                break;
            }
            default: {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                const std::uint8_t byte = b[rowAt + bit / 8];
                const unsigned shift = 8u - bits - static_cast<unsigned>(bit % 8);
                const std::uint32_t index = (byte >> shift) & ((1u << bits) - 1u);
                if (index >= palette.size()) return std::nullopt;
                v = palette[index];
            }
            }
            out[x] = v;
        }
    }
    return image;
}

UserMessage UndrawablePictureMessage(const std::string& path, const std::string& bytes)
{
    UserMessage message;
    message.textId = Image::endsEarly(bytes) ? 49203 : 45821;
    message.text = FormatChecked(LookUpMessageText(message.textId), path);
    message.icon = MessageIcon::Warning;
    return message;
}

std::shared_ptr<const Image> LoadImageOnce(const std::string& path)
{
    struct Entry {
        std::string path;
        std::optional<FileStamp> stamp;
        std::shared_ptr<const Image> image;
    };
    // A few files at most (the logos of one program): the oldest entry makes way for a new path.
    static std::mutex guard;
    static std::vector<Entry> entries;
    const std::optional<FileStamp> stamp = FileStampOf(path);
    if (!stamp)
        return nullptr;
    const std::lock_guard<std::mutex> lock(guard);
    auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == path; });
    if (entry == entries.end()) {
        if (entries.size() >= 4)
            entries.erase(entries.begin());
        entries.push_back(Entry{path, std::nullopt, nullptr});
        entry = entries.end() - 1;
    }
    if (entry->stamp != stamp) {
        std::optional<Image> image = Image::load(path);
        entry->image = image && !image->isNull() ? std::make_shared<const Image>(std::move(*image)) : nullptr;
        entry->stamp = stamp;
    }
    return entry->image;
}

} // namespace platform
