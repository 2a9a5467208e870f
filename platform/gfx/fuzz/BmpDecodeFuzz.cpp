#include "platform/gfx/Image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Picture files come from the user (the title-block logo): the bitmap reader must refuse any
// damaged file without reading past it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto image = platform::Image::decodeBmp(bytes);
    if (image && !image->isNull()) (void)image->pixel(image->width() - 1, image->height() - 1);
    return 0;
}
