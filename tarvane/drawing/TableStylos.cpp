/*
 * Builds the numbered pens and solid brushes once, from constant values, and selects them into a
 * device context on request. The constructor turns each pen row into a solid or dashed pen by its
 * kind, and each brush colour into a solid brush, position giving the number in both cases. The
 * select methods only read the arrays.
 */
#include "tarvane/drawing/TableStylos.h"

#include "platform/gfx/DeviceContext.h"

namespace {

// Solid comes first, so its value is zero: a row missing at the end of kPens would compile and
// become a solid black pen of width 0.
enum class Kind { Solid, Dashed, Dotted };

struct PenRow {
    Kind kind;
    int width;
    int r, g, b;
};

// Three pens to a line, so pen 10 is the second of the fourth line: dashed, width 2, (150, 50,
// 120).
constexpr PenRow kPens[CTableStylos::kPenCount] = {
    {Kind::Solid, 1, 0, 0, 0},        {Kind::Dashed, 1, 0, 0, 0},       {Kind::Dotted, 1, 0, 0, 0},
    {Kind::Solid, 2, 0, 0, 0},        {Kind::Solid, 1, 80, 80, 250},    {Kind::Dashed, 1, 80, 80, 250},
    {Kind::Dotted, 1, 80, 80, 250},   {Kind::Solid, 2, 80, 80, 250},    {Kind::Solid, 1, 150, 50, 120},
    {Kind::Dashed, 1, 150, 50, 120},  {Kind::Dashed, 2, 150, 50, 120},  {Kind::Dotted, 1, 150, 50, 120},
    {Kind::Solid, 1, 190, 30, 30},    {Kind::Dashed, 1, 190, 30, 30},   {Kind::Solid, 2, 190, 30, 30},
    {Kind::Solid, 1, 190, 190, 190},  {Kind::Dashed, 1, 150, 150, 150}, {Kind::Dotted, 1, 150, 150, 150},
    {Kind::Solid, 1, 180, 100, 0},    {Kind::Dashed, 1, 180, 100, 0},   {Kind::Solid, 2, 180, 100, 0},
    {Kind::Solid, 1, 50, 200, 50},    {Kind::Dotted, 1, 50, 200, 50},   {Kind::Solid, 3, 50, 200, 50},
    {Kind::Solid, 2, 50, 200, 50},    {Kind::Dashed, 1, 50, 200, 50},   {Kind::Dotted, 2, 180, 100, 0},
    {Kind::Solid, 1, 100, 100, 100},  {Kind::Dotted, 1, 100, 100, 100}, {Kind::Dashed, 1, 250, 120, 50},
    {Kind::Solid, 1, 250, 120, 50},   {Kind::Dotted, 1, 250, 120, 50},
};

} // namespace

const CTableStylos g_TableStylos;

CTableStylos::CTableStylos()
{
    using platform::Colour;
    using platform::Pen;
    for (int j = 0; j < kPenCount; ++j) {
        const PenRow& p = kPens[j];
        const Colour c = Colour::rgb(p.r, p.g, p.b);
        // There is no default case: a kind added to the enum without a case here leaves its pens
        // as default-constructed.
        switch (p.kind) {
        case Kind::Solid: m_pens[j] = Pen::solid(p.width, c); break;
        // The dash lengths do not depend on the width: pen 10, of width 2, gets the same {4, 4} as
        // pen 9, of width 1.
        case Kind::Dashed: m_pens[j] = Pen::userDashes(p.width, c, {4, 4}); break;
        case Kind::Dotted: m_pens[j] = Pen::userDashes(p.width, c, {2, 2}); break;
        }
    }
    // Brush 5 is the colour value 4: shows as black but is not the black of brush 3.
    const Colour brushes[kBrushCount] = {Colour::rgb(80, 80, 250), Colour::rgb(150, 50, 120), Colour::rgb(190, 30, 30),
                                         Colour::rgb(0, 0, 0),     Colour::rgb(190, 190, 190), Colour::rgb(4, 0, 0),
                                         Colour::rgb(50, 200, 50), Colour::rgb(250, 120, 50), Colour::rgb(180, 100, 0)};
    // Brush numbers follow their own order, not that of the text colours: brush 0 is the blue that
    // is text colour 2.
    for (int k = 0; k < kBrushCount; ++k)
        m_brushes[k] = platform::Brush::solid(brushes[k]);
}

void CTableStylos::SelectPen(platform::DeviceContext& dc, int j) const
{
    if (j >= 0 && j < kPenCount)
        dc.selectPen(m_pens[j]);
}

void CTableStylos::SelectBrush(platform::DeviceContext& dc, int k) const
{
    if (k >= 0 && k < kBrushCount)
        dc.selectBrush(m_brushes[k]);
}
