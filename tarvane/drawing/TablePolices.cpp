/*
 * Builds the numbered fonts and text colours once, from a constant table of rows, and hands them
 * out by number. The constructor turns each row that has a face into a font, so a row's position
 * is its entry number; a row without a face leaves its entry empty. SelectFont and Colour then
 * only read the finished arrays, and both check the number before they index.
 */
#include "tarvane/drawing/TablePolices.h"

#include "platform/gfx/DeviceContext.h"

namespace {

// The four integers are filled by position, so two values swapped in a row still compile. Equal
// rows (9 and 16, 10 and 17, 18 and 20) each keep their place, since removing one would shift the
// number of every later entry.
struct FontRow {
    const char* face;
    // An escapement of 1350, as in entry 22, is 135 degrees.
    int height, width, escapement, weight;
    bool italic, underline;
};

// Heights and widths in logical units, escapement in tenths of a degree counter-clockwise.
constexpr FontRow kFonts[CTablePolices::kFontCount] = {
    {"Arial", 15, 0, 0, 800, false, false},          // 0
    {"Symbol", 15, 0, 0, 800, false, false},         // 1
    {"Arial", 14, 0, 0, 700, false, false},          // 2
    {"Symbol", 14, 0, 0, 700, false, false},         // 3
    {"Arial", 14, 0, 900, 700, false, false},        // 4
    {"Arial", 11, 0, 0, 700, false, false},          // 5
    {"Arial", 11, 0, 600, 700, false, false},        // 6
    {"Arial", 11, 0, 900, 700, false, false},        // 7
    {"Symbol", 11, 0, 900, 700, false, false},       // 8
    {"Arial", 10, 0, 0, 700, false, false},          // 9
    {"Arial", 10, 0, 600, 700, false, false},        // 10
    {"Arial", 8, 0, 600, 700, false, false},         // 11
    {"Arial", 14, 0, 0, 800, false, false},          // 12
    {"Arial", 13, 0, 0, 700, false, false},          // 13
    {"Symbol", 13, 0, 0, 700, false, false},         // 14
    {"Arial", 13, 0, 900, 700, false, false},        // 15
    {"Arial", 10, 0, 0, 700, false, false},          // 16
    {"Arial", 10, 0, 600, 700, false, false},        // 17
    {"Arial", 10, 0, 900, 700, false, false},        // 18
    {"Arial", 8, 0, 0, 700, false, false},           // 19
    {"Arial", 10, 0, 900, 700, false, false},        // 20
    {"Symbol", 8, 0, 0, 700, false, false},          // 21
    {"Arial", 8, 0, 1350, 700, false, false},        // 22
    {"Arial", 12, 0, 900, 800, false, false},        // 23
    {"Arial", 9, 0, 900, 400, false, false},         // 24
    {"Arial", 9, 0, 0, 400, false, false},           // 25
    {"Arial", 17, 0, 0, 800, false, false},          // 26
    {"Arial", 14, 5, 0, 400, false, false},          // 27
    {"Arial", 14, 5, 0, 400, true, false},           // 28
    {"Arial", 14, 5, 0, 800, false, true},           // 29
    {"Arial", 14, 5, 0, 800, false, false},          // 30
    {"Arial", 12, 0, 900, 400, false, false},        // 31
    {"Arial", 12, 4, 0, 400, false, false},          // 32
    {"Symbol", 14, 5, 0, 400, false, false},         // 33
    {"Symbol", 14, 5, 0, 800, false, false},         // 34
    {"Symbol", 12, 0, 900, 400, false, false},       // 35
    {nullptr, 0, 0, 0, 0, false, false},             // 36: never made
    {"MS Sans Serif", 8, 0, 0, 400, false, false},   // 37
    {"Symbol", 15, 0, 0, 400, false, false},         // 38
    {"Arial", 24, 0, 0, 800, false, false},          // 39
    {"Symbol", 16, 0, 0, 400, false, false},         // 40
};

} // namespace

// Its constructor reads kFonts, which is constexpr and so is ready before any constructor of a
// global runs. A global of another source file has no such guarantee about this object and should
// not use it while being constructed itself.
const CTablePolices g_TablePolices;

CTablePolices::CTablePolices()
{
    for (int i = 0; i < kFontCount; ++i) {
        const FontRow& f = kFonts[i];
        if (f.face)
            m_fonts[i] = platform::Font::make(f.face, f.height, f.width, f.escapement, f.weight, f.italic, f.underline);
    }
    using platform::Colour;
    // The using-declaration above is needed because inside the class a plain Colour would name the
    // member function, not the type.
    m_colours = {Colour::rgb(0, 0, 0),      Colour::rgb(100, 100, 100), Colour::rgb(80, 80, 250),
                 Colour::rgb(150, 50, 120), Colour::rgb(180, 100, 0),   Colour::rgb(190, 30, 30),
                 Colour::rgb(50, 200, 50),  Colour::rgb(250, 120, 50)};
}

void CTablePolices::SelectFont(platform::DeviceContext& dc, int i) const
{
    // The range tests come first, so the array is never indexed outside 0 to 40. Number 36 passes
    // them and is stopped by the last test, before the empty optional would be dereferenced.
    if (i < 0 || i >= kFontCount || !m_fonts[i])
        return;
    dc.selectFont(*m_fonts[i]);
}

platform::Colour CTablePolices::Colour(int c) const
{
    // Numbers -1 and 8 both give black, the same colour as entry 0.
    if (c < 0 || c >= kColourCount)
        return platform::Colour::black();
    return m_colours[c];
}
