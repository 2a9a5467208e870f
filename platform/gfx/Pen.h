#pragma once

#include "platform/gfx/Colour.h"

#include <utility>
#include <vector>

namespace platform {

enum class PenStyle {
    Solid,
    Dash,       // long dashes
    Dot,        // dots
    DashDot,
    DashDotDot,
    Null,       // draws nothing: shapes are filled without an outline
    UserDashes, // geometric pen with the caller's on/off lengths (Pen::dashes)
};

enum class LineCap { Round, Square, Flat };
enum class LineJoin { Round, Bevel, Miter };

// A pen is a description, not a handle: painters keep their pens in tables and select them
// into the device context by value.
//
// Widths are logical units. A cosmetic pen (the plain solid or styled pens) of width 0 is one
// device pixel whatever the mapping; its styled patterns are in device pixels (of a 96 dpi
// screen, enlarged in proportion on a finer device), and a styled cosmetic pen wider than 1 unit
// draws solid, as the original pens did. In the opaque background mode the gaps of a styled
// cosmetic pen are painted in the background colour. A geometric pen scales its width and its
// dash lengths with the mapping, has the caps and joins asked for and leaves its gaps
// unpainted.
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 0;
    Colour colour = Colour::black();
    bool geometric = false;
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    std::vector<int> dashes; // UserDashes: drawn length, gap, drawn length, gap, ... in logical units

    // The plain pen of the original CreatePen(style, width, colour).
    static Pen solid(int width, Colour colour) { return styled(PenStyle::Solid, width, colour); }
    static Pen styled(PenStyle style, int width, Colour colour)
    {
        Pen p;
        p.style = style;
        p.width = width;
        p.colour = colour;
        return p;
    }
    // The geometric pen with a user dash pattern, as ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE |
    // cap | join, width, solid brush of colour, dashes) makes it.
    static Pen userDashes(int width, Colour colour, std::vector<int> onOff, LineCap cap = LineCap::Flat,
                          LineJoin join = LineJoin::Round)
    {
        Pen p = geometricSolid(width, colour, cap, join);
        p.style = PenStyle::UserDashes;
        p.dashes = std::move(onOff);
        return p;
    }
    // A geometric solid pen with chosen caps and joins.
    static Pen geometricSolid(int width, Colour colour, LineCap cap, LineJoin join)
    {
        Pen p = solid(width, colour);
        p.geometric = true;
        p.cap = cap;
        p.join = join;
        return p;
    }
    static Pen null() { return styled(PenStyle::Null, 0, Colour::black()); }
    static Pen black() { return solid(0, Colour::black()); }
    static Pen white() { return solid(0, Colour::white()); }

    bool isNull() const { return style == PenStyle::Null; }

    friend bool operator==(const Pen&, const Pen&) = default;
};

} // namespace platform
