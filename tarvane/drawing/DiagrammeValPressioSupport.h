#pragma once

// Shorthands shared by the painters of the data sketch (not part of the toolkit's interface).

#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/NumberText.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/DrawingMath.h"
#include "tarvane/drawing/SelectionCroquis.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/Projet.h"

namespace sketch {

inline void Font(platform::DeviceContext& dc, int entry) { g_TablePolices.SelectFont(dc, entry); }
inline void Pen(platform::DeviceContext& dc, int entry) { g_TableStylos.SelectPen(dc, entry); }
inline void Brush(platform::DeviceContext& dc, int entry) { g_TableStylos.SelectBrush(dc, entry); }
inline void TextColour(platform::DeviceContext& dc, int entry) { dc.setTextColour(g_TablePolices.Colour(entry)); }
inline void Align(platform::DeviceContext& dc, unsigned align) { dc.setTextAlign(align); }
inline void Text(platform::DeviceContext& dc, int x, int y, std::string_view text) { dc.textOut(x, y, text); }
inline void Line(platform::DeviceContext& dc, int x1, int y1, int x2, int y2)
{
    dc.moveTo(x1, y1);
    dc.lineTo(x2, y2);
}

// Text alignments by their values: left-top 0, right 2, centre 6, bottom 8, baseline 24.
inline constexpr unsigned kLeftTop = 0;
inline constexpr unsigned kRightTop = 2;
inline constexpr unsigned kCentreTop = 6;
inline constexpr unsigned kLeftBottom = 8;
inline constexpr unsigned kRightBottom = 10;
inline constexpr unsigned kCentreBottom = 14;
inline constexpr unsigned kLeftBaseline = 24;
inline constexpr unsigned kRightBaseline = 26;
inline constexpr unsigned kCentreBaseline = 30;

// A number in a printf form, or "-" when it is not finite: an undefined value never prints "nan".
inline std::string Num(const char* format, double v)
{
    return std::isfinite(v) ? platform::WithoutExponents(platform::WithoutNegativeZeros(platform::StringPrintf(format, v))) : std::string("-");
}

// A load in a printf form with all the digits of its whole part ("1000 kN", never "1e+03 kN"), or "-"
// when it is not finite.
inline std::string LoadNum(const char* format, double v)
{
    return std::isfinite(v) ? FormatLoad(format, v) : std::string("-");
}

inline int Module() { return g_calcModule; }
inline int TestKind() { return g_ConfigSortie.g_testKind; }
inline int FoundationKind() { return g_ConfigSortie.g_foundationKind; }
inline int Standard() { return g_ConfigSortie.g_standard; }
inline int CalcKind() { return g_ConfigSortie.RunCalcKind(); }
inline bool ResultsShown() { return g_FeuilleResultat.bResultatsAffiches; }
inline bool Selected(int kind) { return g_SelectionCroquis.m_kind == kind; }

// A depth shown as an elevation when the current input kind uses elevations.
inline double Shown(double depth) { return g_DonneesGenerales.modeCote.ToDepth(depth); }

// Pen, brush and text colour of a depth a rule reaches: the averaging zone of a bearing capacity, the
// depth of a settlement computation.
struct ReachStyle {
    int pen;
    int brush;
    int textColour;
};
inline constexpr ReachStyle kBearingReach{4, 0, 2};
inline constexpr ReachStyle kSettlementReach{8, 1, 3};

// The depth a rule reaches: an arrow at x from yFrom down to the depth's level yTo, the level line from the
// plot's left edge, the depth written on it and the caption left of the arrow's start.
inline void DrawDepthReach(platform::DeviceContext& dc, const ReachStyle& style, int left, int x, int yFrom, int yTo,
                           std::string_view depth, std::string_view caption, int fontDepth, int fontCaption)
{
    Pen(dc, style.pen);
    Brush(dc, style.brush);
    DrawArrow(x, yFrom, x, yTo, 2, dc, 3);
    Pen(dc, 16);
    Line(dc, left, yTo, x, yTo);
    Font(dc, fontDepth);
    Align(dc, kLeftBottom);
    TextColour(dc, style.textColour);
    Text(dc, left + 3, yTo, depth);
    Font(dc, fontCaption);
    Align(dc, kRightBottom);
    Text(dc, x - 3, yFrom + 3, caption);
}

// Font entry by the box width: the first when the box is 475 wide or more.
inline int BySize(int w, int large, int small) { return w >= 475 ? large : small; }

// The current sounding of a store kind, or nullptr when its index names none.
inline const CValPressio* StoreSounding(int kind)
{
    if (kind < 0 || kind >= kSoundingKindCount)
        return nullptr;
    const auto& list = g_DonneesGenerales.GetSoundings(kind);
    const int index = g_currentSounding[kind];
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

// Value of column 1..6 at point i, NaN when the point or the column does not exist.
inline double At(const CValPressio* s, int i, int column)
{
    if (s == nullptr || i < 0 || i >= s->Count() || column < 1 || column > 6)
        return std::nan("");
    return s->GetValueAtPoint(i, column);
}

} // namespace sketch
