#pragma once

#include <array>

#include "platform/gfx/Brush.h"
#include "platform/gfx/Pen.h"

namespace platform {
class DeviceContext;
}

// The process-wide pen and brush table: 32 pens and 9 solid brushes selected by number everywhere.
// Dashed pens draw 4 units and leave 4, dotted pens 2 and 2 (geometric pens, flat ends, round joins).
// Built once before anything draws and never changed.
class CTableStylos
{
public:
    CTableStylos();

    static constexpr int kPenCount = 32;
    static constexpr int kBrushCount = 9;

    std::array<platform::Pen, kPenCount> m_pens;
    std::array<platform::Brush, kBrushCount> m_brushes;

    // Select pen entry j or brush entry k; a number outside the table leaves the current one.
    void SelectPen(platform::DeviceContext& dc, int j) const;
    void SelectBrush(platform::DeviceContext& dc, int k) const;
};

extern const CTableStylos g_TableStylos;
