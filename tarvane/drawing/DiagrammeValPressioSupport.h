#pragma once

// Shorthands shared by the painters of the data sketch (not part of the toolkit's interface).

#include <cmath>
#include <optional>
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

// Pen, brush and text colour of a depth a rule reaches (CDiagrammeValPressio::DrawDepthReach): the
// averaging zone of a bearing capacity, the depth of a settlement computation.
struct ReachStyle {
    int pen;
    int brush;
    int textColour;
};
inline constexpr ReachStyle kBearingReach{4, 0, 2};
inline constexpr ReachStyle kSettlementReach{8, 1, 3};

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

// The coefficient table of the probabilistic approach that varies value column `column` point by point
// for the sounding store `kind`, -1 for none.
inline int ProbabilisticTable(int kind, int column)
{
    using S = CStockApprProba;
    switch (kind) {
    case 0: return column == 1 ? S::TAB_PRESSIO_PL : column == 2 ? S::TAB_PRESSIO_E : -1;
    case 1: return column == 1 ? S::TAB_PENETRO_1 : column == 2 ? S::TAB_PENETRO_2 : -1;
    case 2: return column == 1 ? S::TAB_PENEDYN : -1;
    case 3: return column == 1 ? S::TAB_SPT : -1;
    case 5:
    case 10: return column == 1 ? S::TAB_PRESSIO_PROF_PL : column == 2 ? S::TAB_PRESSIO_PROF_E : -1;
    case 6: return column == 1 ? S::TAB_PENETRO_PROF_1 : column == 3 ? S::TAB_PENETRO_PROF_2 : -1;
    case 7: return column == 1 ? S::TAB_COLBAL_PL : column == 2 ? S::TAB_COLBAL_E : -1;
    case 8: return column == 1 ? S::TAB_IR_PL : column == 2 ? S::TAB_IR_E : -1;
    case 9: return column == 1 ? S::TAB_TRAD_PROF_C : column == 2 ? S::TAB_TRAD_PROF_PHI : -1;
    default: return -1;
    }
}

// The standard deviation the probabilistic approach gives value column `column` of point `point` of the
// current sounding of store `kind`: its coefficient of variation (percent) times the value. None where the
// approach varies no such value point by point.
inline std::optional<double> ProbabilisticDeviation(int kind, int column, int point, double value)
{
    const int table = ProbabilisticTable(kind, column);
    if (table < 0 || kind >= kSoundingKindCount || point < 0)
        return std::nullopt;
    const auto& lists = g_StockApprProba.vvTables[static_cast<std::size_t>(table)];
    const int list = CStockApprProba::ListOfSounding(kind, g_currentSounding[kind]);
    if (list < 0 || list >= static_cast<int>(lists.size()) || point >= static_cast<int>(lists[static_cast<std::size_t>(list)].size()))
        return std::nullopt;
    const double deviation = lists[static_cast<std::size_t>(list)][static_cast<std::size_t>(point)] / 100.0 * value;
    if (!std::isfinite(deviation))
        return std::nullopt;
    return std::fabs(deviation);
}

// Value of column 1..6 at point i, NaN when the point or the column does not exist.
inline double At(const CValPressio* s, int i, int column)
{
    if (s == nullptr || i < 0 || i >= s->Count() || column < 1 || column > 6)
        return std::nan("");
    return s->GetValueAtPoint(i, column);
}

} // namespace sketch
