#pragma once

#include <cstdint>

namespace platform {

// A colour as red, green and blue components with an opacity. The drawing resources give
// colours as RGB(r, g, b); the translucent fills of the charts add an alpha (ARGB). Files of
// the engines and the viewer store the packed Windows value r | g << 8 | b << 16.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255; // 255 opaque, 0 fully transparent

    static constexpr Colour rgb(int r, int g, int b)
    {
        return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
    }
    static constexpr Colour argb(int a, int r, int g, int b)
    {
        return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                static_cast<std::uint8_t>(a)};
    }
    // The packed value r | g << 8 | b << 16 (the high byte is ignored).
    static constexpr Colour fromPacked(std::uint32_t value)
    {
        return rgb(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                   static_cast<int>((value >> 16) & 0xFF));
    }
    constexpr std::uint32_t packed() const
    {
        return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
               static_cast<std::uint32_t>(blue) << 16;
    }
    constexpr bool isOpaque() const { return alpha == 255; }

    static constexpr Colour black() { return rgb(0, 0, 0); }
    static constexpr Colour white() { return rgb(255, 255, 255); }

    friend bool operator==(const Colour&, const Colour&) = default;
};

} // namespace platform
