#pragma once

#include "platform/gfx/Colour.h"
#include "platform/gfx/Image.h"

#include <memory>
#include <optional>

namespace platform {

enum class BrushStyle {
    Solid,
    Null,    // the hollow brush: shapes are outlined, not filled
    Hatched, // lines of the brush colour over the background (see Brush::hatchBackground)
    Pattern, // a small image repeated over the shape (the 8 x 8 soil patterns)
};

enum class HatchStyle {
    Horizontal,       // -----
    Vertical,         // |||||
    ForwardDiagonal,  // \\\\\ lines falling to the right at 45 degrees
    BackwardDiagonal, // ///// lines rising to the right at 45 degrees
    Cross,            // +++++
    DiagonalCross,    // xxxxx
};

// A brush is a description, not a handle, selected by value. Hatch lines are one device pixel
// wide and 8 device pixels apart on a 96 dpi screen (in proportion on a finer device), laid
// from the device origin so that neighbouring shapes join up.
struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Colour colour = Colour::white();
    HatchStyle hatch = HatchStyle::Horizontal;
    // Hatched brushes: without a background of their own the gaps take the device context's
    // background colour in the opaque mode and stay untouched in the transparent mode; with
    // one (the translucent chart bands) they take it whatever the mode.
    std::optional<Colour> hatchBackground;
    std::shared_ptr<const Image> pattern; // Pattern brushes: one image pixel per device pixel at 96 dpi

    static Brush solid(Colour colour)
    {
        Brush b;
        b.colour = colour;
        return b;
    }
    static Brush hatched(HatchStyle hatch, Colour colour)
    {
        Brush b = solid(colour);
        b.style = BrushStyle::Hatched;
        b.hatch = hatch;
        return b;
    }
    static Brush hatched(HatchStyle hatch, Colour colour, Colour background)
    {
        Brush b = hatched(hatch, colour);
        b.hatchBackground = background;
        return b;
    }
    static Brush withPattern(std::shared_ptr<const Image> image)
    {
        Brush b;
        b.style = BrushStyle::Pattern;
        b.pattern = std::move(image);
        return b;
    }
    static Brush null()
    {
        Brush b;
        b.style = BrushStyle::Null;
        return b;
    }
    static Brush hollow() { return null(); }
    static Brush white() { return solid(Colour::white()); }
    static Brush black() { return solid(Colour::black()); }

    bool isNull() const { return style == BrushStyle::Null; }

    friend bool operator==(const Brush& a, const Brush& b)
    {
        return a.style == b.style && a.colour == b.colour && a.hatch == b.hatch &&
               a.hatchBackground == b.hatchBackground && a.pattern == b.pattern;
    }
};

} // namespace platform
