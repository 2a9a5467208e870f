#pragma once

#include <array>
#include <optional>

#include "platform/gfx/Colour.h"
#include "platform/gfx/Font.h"

namespace platform {
class DeviceContext;
}

// The process-wide font table: 41 fonts and 8 text colours that every page, sketch, chart and dialog
// picture selects by number. Entry numbers are part of the interface. Built once before anything draws
// and never changed.
class CTablePolices
{
public:
    CTablePolices();

    static constexpr int kFontCount = 41;
    static constexpr int kColourCount = 8;

    // Entry 36 is never made and stays empty: selecting it leaves the current font.
    std::array<std::optional<platform::Font>, kFontCount> m_fonts;
    // 0 black, 1 dark grey (100, 100, 100), 2 blue (80, 80, 250), 3 purple (150, 50, 120), 4 brown (180, 100, 0),
    // 5 red (190, 30, 30), 6 green (50, 200, 50), 7 orange (250, 120, 50).
    std::array<platform::Colour, kColourCount> m_colours;

    // Selects font entry i into the device context; an empty entry or a number outside the table leaves
    // the current font.
    void SelectFont(platform::DeviceContext& dc, int i) const;
    // Colour entry c (black for a number outside the table).
    platform::Colour Colour(int c) const;
};

extern const CTablePolices g_TablePolices;
