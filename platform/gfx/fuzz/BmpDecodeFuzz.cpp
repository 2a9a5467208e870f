#include "platform/gfx/Image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"

// Picture files come from the user (the title-block logo): the bitmap reader must refuse any
// damaged file without reading past it. A picture read has its size and all its pixels, within
// the 64 Mi pixels a page shows; it is no file cut before its end; the program's reading of a
// picture (without the Qt decoder) is the bitmap reader's; and a file one byte shorter holds the
// same picture or none, never another one.

namespace {

bool Same(const std::optional<platform::Image>& a, const std::optional<platform::Image>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->width() == b->width() && a->height() == b->height() && a->pixels() == b->pixels());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::optional<platform::Image> image = platform::Image::decodeBmp(bytes);
    const std::string file(bytes.begin(), bytes.end());
    if (image)
        fuzz::Check(!platform::Image::endsEarly(file), "a file cut before its end holds no picture");
    fuzz::Check(Same(platform::Image::decode(file), image), "the program reads a bitmap as the bitmap reader does");
    if (!image || image->isNull())
        return 0;
    fuzz::Check(image->width() > 0 && image->height() > 0, "a picture has a size");
    const auto pixels = static_cast<std::size_t>(image->width()) * static_cast<std::size_t>(image->height());
    fuzz::Check(pixels <= (std::size_t(64) << 20), "no picture of more than 64 Mi pixels");
    fuzz::Check(image->pixels().size() == pixels, "a picture has all its pixels");
    (void)image->pixel(image->width() - 1, image->height() - 1);
    const std::optional<platform::Image> shorter =
        platform::Image::decodeBmp(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1));
    fuzz::Check(!shorter || Same(shorter, image), "a file one byte shorter holds the same picture or none");
    return 0;
}
