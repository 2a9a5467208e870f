#pragma once

#include "platform/core/UserMessages.h"
#include "platform/gfx/Colour.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A picture held in memory: rows from the top, each pixel 0xAARRGGBB. Pictures drawn on pages
// (the title-block logo, the contour chart, the program's own bitmaps) are loaded into one and
// handed to DeviceContext::drawImage.
class Image {
public:
    Image() = default;
    Image(int width, int height, Colour fill = Colour::white());

    int width() const { return width_; }
    int height() const { return height_; }
    bool isNull() const { return width_ <= 0 || height_ <= 0; }

    Colour pixel(int x, int y) const;
    void setPixel(int x, int y, Colour c);
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::vector<std::uint32_t>& pixels() { return pixels_; }

    // Where the picture came from (a file path), for messages and for tests that look for it.
    const std::string& source() const { return source_; }
    void setSource(std::string s) { source_ = std::move(s); }

    // Reads a picture file. Without a decoder installed only Windows bitmaps (.bmp:
    // uncompressed 1, 4, 8, 24 and 32 bits per pixel) are read; the Qt layer installs a decoder
    // for every format Qt reads. Returns nothing when the file cannot be read or decoded: it is
    // missing, is no regular file (a folder, a FIFO, a device), is larger than kMaxFileBytes or
    // holds no picture. Never throws: pages call it while they paint.
    // No page shows a picture of more than 64 Mi pixels: its file (uncompressed, 4 bytes a pixel,
    // with room for the headers) is never larger than kMaxFileBytes; a caller may set a lower bound.
    static constexpr std::size_t kMaxFileBytes = (std::size_t(256) << 20) + (std::size_t(1) << 20);
    static std::optional<Image> load(const std::string& path, std::size_t maxFileBytes = kMaxFileBytes);

    // The picture held in the bytes of a file, through the installed decoder (as load). A file cut
    // before its end (endsEarly) holds no picture: decoders draw what they read and fill the rest
    // with black or grey, which would print as a block where the picture stands.
    static std::optional<Image> decode(const std::string& bytes);

    // Whether the bytes are a picture file cut before its end: a Windows bitmap shorter than its
    // headers and pixel rows (or, compressed, than the size its header gives), a JPEG whose segments and
    // scans stop before its end marker, a GIF whose blocks stop before its trailer. Other bytes, and other
    // formats (whose decoders refuse a cut file themselves), are not judged here: false.
    static bool endsEarly(const std::string& bytes);

    // Decodes a picture from the bytes of its file.
    using Decoder = std::optional<Image> (*)(const std::string& bytes);
    // Replaces the decoder used by load (nullptr puts back the bitmap reader). Set once at start-up.
    static void setDecoder(Decoder decoder);

    // The bitmap reader itself, on the bytes of a .bmp file.
    static std::optional<Image> decodeBmp(const std::vector<std::uint8_t>& bytes);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::string source_;
};

// Why a picture file that is there and could be read (`bytes`) holds no picture to draw, as a warning
// naming `path`: cut before its end (text 49203) or no picture the program reads (text 45821), both of
// which say that the logo is not printed. The programs say it once when they read their logo; their
// pages, which draw it, say nothing.
UserMessage UndrawablePictureMessage(const std::string& path, const std::string& bytes);

// A picture file that pages paint again and again (a title block's logo): read and decoded once
// for as long as the file stays the same (its identity, size and time of change, looked at without
// reading it), again as soon as it is replaced. Null when the file is missing, cannot be read or holds
// no picture. Safe to call from the threads that paint.
std::shared_ptr<const Image> LoadImageOnce(const std::string& path);

} // namespace platform
