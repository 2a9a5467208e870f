#include "tarvane/sheets/notes/PileSettlementSheet.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/CurveDiagram.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/FeuilleResultatTassPieux.h"
#include "tarvane/model/PileSettlementCurves.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/FeuilleResultatSup.h"

namespace {

constexpr int kPageWidth = 750;
constexpr int kPageHeight = 1060;
constexpr double kPageStep = 1166.0;

// Fonts of the sheet: vertical captions of the pile charts (Arial, and Symbol for a Greek letter),
// vertical titles and captions of the inclusion charts, the page number of the title block.
constexpr int kCaptionFont = 7;
constexpr int kCaptionSymbolFont = 8;
constexpr int kDepthAxisFont = 9; // the depth axis's title, upright
constexpr int kInclusionTitleFont = 23;
constexpr int kInclusionCaptionFont = 24;
constexpr int kPageNumberFont = 32;
// The title and the lines of the text that stands in the charts' place when the curve was not computed.
constexpr int kNoticeTitleFont = 26;
constexpr int kNoticeFont = 27;

platform::Pen PenEntry(int j)
{
    return j >= 0 && j < CTableStylos::kPenCount ? g_TableStylos.m_pens[static_cast<std::size_t>(j)] : platform::Pen{};
}

std::vector<platform::Pen> Pens(std::initializer_list<int> entries)
{
    std::vector<platform::Pen> pens;
    for (int j : entries)
        pens.push_back(PenEntry(j));
    return pens;
}

void Polyline(platform::DeviceContext& dc, std::initializer_list<platform::Point> points)
{
    const platform::Point* p = points.begin();
    dc.moveTo(*p);
    for (++p; p != points.end(); ++p)
        dc.lineTo(*p);
}

// A vertical stroke in a pen, from y1 up to y2.
void Stroke(platform::DeviceContext& dc, int pen, int x, int y1, int y2)
{
    g_TableStylos.SelectPen(dc, pen);
    Polyline(dc, {{x, y1}, {x, y2}});
}

// The legend stroke of a vertical caption that runs up the page from `captionY`, `width` units long:
// 40 units from y1 upward, or above the caption's end when a longer caption (a translation) reaches it.
void LegendStroke(platform::DeviceContext& dc, int pen, int x, int y1, int captionY, int width)
{
    const int bottom = std::min(y1, captionY - width - 5);
    Stroke(dc, pen, x, bottom, bottom - 40);
}

// How long a caption is in a font of the sheet.
int CaptionLength(platform::DeviceContext& dc, int font, const std::string& text)
{
    g_TablePolices.SelectFont(dc, font);
    return dc.textExtent(text).width;
}

void Caption(platform::DeviceContext& dc, int font, int colour, int x, int y, const std::string& text,
             unsigned align = platform::TextAlign::Left | platform::TextAlign::Top)
{
    g_TablePolices.SelectFont(dc, font);
    dc.setTextColour(g_TablePolices.Colour(colour));
    dc.setTextAlign(align);
    dc.textOut(x, y, text);
}

// The profiles a pile chart draws: the sheet's own, or, under the pile-model method of NF P 94-262,
// those the calculation kept for the current sounding.
struct PileProfiles {
    const std::vector<double>* depths;
    const CProfilOptionnel* extra1;
    const CProfilOptionnel* extra2;
    const std::vector<double>* pileModulus;
    const std::vector<double>* limitFriction;
    const std::vector<double>* mobilisedFriction;
    const std::vector<double>* forceTaken;
    const std::vector<double>* forceRemaining;
    const std::vector<double>* displacement;
    const PileCurveStatus* status;
};

template <typename T>
const T* AtOr(const std::vector<T>& lists, int i, const T* otherwise)
{
    return i >= 0 && static_cast<std::size_t>(i) < lists.size() ? &lists[static_cast<std::size_t>(i)] : otherwise;
}

PileProfiles ProfilesOf(const CFeuilleResultatTassPieux& s)
{
    PileProfiles p{&s.depths,      &s.extraProfile1,  &s.extraProfile2,     &s.pileModulus, &s.limitFriction,
                   &s.mobilisedFriction, &s.forceTaken, &s.forceRemaining, &s.displacement, &s.curveStatus};
    const CConfigSortie& c = g_ConfigSortie;
    if (c.g_standard != 10 || s.depthsBySounding.empty())
        return p;
    const int kind = c.g_testKind == 0 ? 5 : c.g_testKind == 1 ? 6 : -1;
    const int k = kind >= 0 ? g_currentSounding[static_cast<std::size_t>(kind)] : 0;
    // A sounding the calculation kept no profiles for keeps the sheet's own lists only when they are
    // those of this sounding: without its entry the charts stay empty rather than show another's.
    static const std::vector<double> none;
    static const CProfilOptionnel noProfile;
    static const PileCurveStatus computed;
    p.depths = AtOr(s.depthsBySounding, k, &none);
    p.extra1 = AtOr(s.extraProfile1BySounding, k, &noProfile);
    p.extra2 = AtOr(s.extraProfile2BySounding, k, &noProfile);
    p.pileModulus = AtOr(s.pileModulusBySounding, k, &none);
    p.limitFriction = AtOr(s.limitFrictionBySounding, k, &none);
    p.mobilisedFriction = AtOr(s.mobilisedFrictionBySounding, k, &none);
    p.forceTaken = AtOr(s.forceTakenBySounding, k, &none);
    p.forceRemaining = AtOr(s.forceRemainingBySounding, k, &none);
    p.displacement = AtOr(s.displacementBySounding, k, &none);
    p.status = AtOr(s.curveStatusBySounding, k, &computed);
    return p;
}

class SheetPainter {
public:
    SheetPainter(platform::DeviceContext& dc, const CFeuilleResultatTassPieux& s)
        : dc_(dc), sheet_(s), x_(s.originX), y_(s.originY + s.pageTop)
    {
    }

    void TitleBlock()
    {
        // The title block of a note page, with the sheet's page number.
        CFeuilleResultatSup page;
        page.originX = sheet_.originX;
        page.originY = sheet_.originY;
        page.pageTop = sheet_.pageTop;
        page.result = sheet_.result;
        // The title ends a blank before the number at the end of its cell.
        const std::string number = FormatText(31800, sheet_.pageIndex + 1);
        const int numberLength = CaptionLength(dc_, kPageNumberFont, number);
        page.DrawTitleBlock(dc_, 672 - numberLength - BlankWidth(dc_));
        Caption(dc_, kPageNumberFont, 0, x_ + 672, y_ + 978, number, platform::TextAlign::Right | platform::TextAlign::Top);
    }

    void PileCharts()
    {
        const PileProfiles p = ProfilesOf(sheet_);
        if (!p.status->computed()) {
            // Profiles of loads and displacements that met no load are no result: none is drawn, and the
            // page says why.
            Caption(dc_, kNoticeTitleFont, 0, x_ + 15, y_ + 30, GetText(31610));
            g_TablePolices.SelectFont(dc_, kNoticeFont);
            dc_.setTextColour(g_TablePolices.Colour(0));
            dc_.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
            WrapTextToWidth(dc_, PileCurveNotComputedText(*p.status), x_ + 15, y_ + 60, kPageWidth - 40);
            return;
        }
        const std::vector<double>& z = *p.depths;

        // Test profile along the pile (Pl and Em, or qc and Em), logarithmic.
        DrawCurveDiagramSimpleLog(dc_, x_ + 70, x_ + 740, y_ + 15, y_ + 190, z, {p.extra1->values, p.extra2->values},
                                  {1.0, 1.0}, Pens({4, 10}), true);
        Caption(dc_, kCaptionFont, 2, x_ + 5, y_ + 175, p.extra1->title);
        Caption(dc_, kCaptionFont, 3, x_ + 17, y_ + 175, p.extra2->title);
        LegendStroke(dc_, 4, x_ + 11, y_ + 120, y_ + 175, CaptionLength(dc_, kCaptionFont, p.extra1->title));
        LegendStroke(dc_, 10, x_ + 23, y_ + 120, y_ + 175, CaptionLength(dc_, kCaptionFont, p.extra2->title));

        // Limit and mobilised skin friction.
        DrawCurveDiagramSimple(dc_, x_ + 70, x_ + 740, y_ + 208, y_ + 383, z, {*p.limitFriction, *p.mobilisedFriction},
                               {1.0, 1.0}, Pens({4, 10}));
        dc_.setTextAlign(platform::TextAlign::UpdateCP);
        dc_.setTextColour(g_TablePolices.Colour(2));
        g_TablePolices.SelectFont(dc_, kCaptionFont);
        dc_.moveTo(x_ + 5, y_ + 368);
        dc_.textOut(0, 0, "qs, kPa");
        dc_.setTextColour(g_TablePolices.Colour(3));
        dc_.moveTo(x_ + 17, y_ + 368);
        g_TablePolices.SelectFont(dc_, kCaptionSymbolFont);
        dc_.textOut(0, 0, "t");
        g_TablePolices.SelectFont(dc_, kCaptionFont);
        dc_.textOut(0, 0, " z, kPa");
        LegendStroke(dc_, 4, x_ + 11, y_ + 313, y_ + 368, CaptionLength(dc_, kCaptionFont, "qs, kPa"));
        LegendStroke(dc_, 10, x_ + 23, y_ + 313, y_ + 368,
                     CaptionLength(dc_, kCaptionSymbolFont, "t") + CaptionLength(dc_, kCaptionFont, " z, kPa"));

        // Modulus of the pile.
        DrawCurveDiagramSimple(dc_, x_ + 70, x_ + 740, y_ + 401, y_ + 576, z, {*p.pileModulus}, {1.0}, Pens({24}));
        Caption(dc_, kCaptionFont, 6, x_ + 5, y_ + 561, "Eb, MPa");
        LegendStroke(dc_, 24, x_ + 11, y_ + 506, y_ + 561, CaptionLength(dc_, kCaptionFont, "Eb, MPa"));

        // Force taken by the soil and force remaining in the pile.
        DrawCurveDiagramSimple(dc_, x_ + 70, x_ + 740, y_ + 594, y_ + 769, z, {*p.forceTaken, *p.forceRemaining},
                               {1.0, 1.0}, Pens({4, 10}));
        Caption(dc_, kCaptionFont, 0, x_ + 5, y_ + 754, GetText(35113));
        Caption(dc_, kCaptionFont, 2, x_ + 17, y_ + 754, GetText(35114));
        Caption(dc_, kCaptionFont, 3, x_ + 29, y_ + 754, GetText(35115));
        LegendStroke(dc_, 4, x_ + 23, y_ + 699, y_ + 754, CaptionLength(dc_, kCaptionFont, GetText(35114)));
        LegendStroke(dc_, 10, x_ + 35, y_ + 699, y_ + 754, CaptionLength(dc_, kCaptionFont, GetText(35115)));

        // Displacement of the pile.
        DrawCurveDiagramSimple(dc_, x_ + 70, x_ + 740, y_ + 787, y_ + 948, z, {*p.displacement}, {1.0}, Pens({0}));
        Caption(dc_, kCaptionFont, 0, x_ + 5, y_ + 933, GetText(35116));
        Caption(dc_, kCaptionFont, 0, x_ + 17, y_ + 933, GetText(35117));
        LegendStroke(dc_, 0, x_ + 23, y_ + 878, y_ + 933, CaptionLength(dc_, kCaptionFont, GetText(35117)));
        // The charts share their abscissa, the depth along the pile: its title and unit under the last
        // one's slanted labels, at the axis's end.
        Caption(dc_, kDepthAxisFont, 0, x_ + 740, y_ + 960, GetText(109), platform::TextAlign::Right | platform::TextAlign::Top);
    }

    void InclusionCharts()
    {
        const std::vector<CLigneTransfert>& rows = sheet_.inclusionRows;
        std::vector<double> z;
        for (const CLigneTransfert& l : rows)
            z.push_back(l.dProfondeur);
        auto column = [&rows](double CLigneTransfert::*field) {
            std::vector<double> v;
            for (const CLigneTransfert& l : rows)
                v.push_back(l.*field);
            return v;
        };

        struct Curve {
            double CLigneTransfert::*field;
            int pen;
            int strokePen;
            int caption;
        };
        auto chart = [&](int top, int bottom, int titleId, int titleY, const std::vector<Curve>& curves, int strokeRise) {
            CurveList values;
            std::vector<platform::Pen> pens;
            for (const Curve& c : curves) {
                values.push_back(column(c.field));
                pens.push_back(PenEntry(c.pen));
            }
            DrawCurveDiagramSimpleLog(dc_, x_ + 50, x_ + 705, y_ + top, y_ + bottom, z, values,
                                      std::vector<double>(values.size(), 1.0), pens, false);
            Caption(dc_, kInclusionTitleFont, 0, x_ + 10, y_ + titleY, GetText(titleId),
                    platform::TextAlign::Centre | platform::TextAlign::Top);
            for (std::size_t k = 0; k < curves.size(); ++k) {
                const int xk = x_ + 715 + 10 * static_cast<int>(k);
                Stroke(dc_, curves[k].strokePen, xk, y_ + bottom, y_ + bottom - strokeRise);
                Caption(dc_, kInclusionCaptionFont, 0, xk + 5, y_ + bottom - strokeRise - 5, GetText(curves[k].caption),
                        platform::TextAlign::Left | platform::TextAlign::Bottom);
            }
        };

        // Each chart ends 22 units above the next one: its depth labels, slanted below its bottom edge,
        // would otherwise run across the next chart's frame.
        chart(16, 233, 37396, 128,
              {{&CLigneTransfert::dDeplacementPieu, 4, 4, 37397}, {&CLigneTransfert::dDeplacementSol, 8, 8, 37398}}, 23);
        std::vector<Curve> friction{{&CLigneTransfert::dFrottementMobilise, 4, 4, 37400},
                                    {&CLigneTransfert::dFrottementLimite, 11, 11, 37401}};
        if (g_InclusionRigide.bImposerKTanDelta)
            friction.push_back({&CLigneTransfert::dContrainteSolKTanDelta, 31, 30, 37411});
        chart(255, 472, 37399, 367, friction, 23);
        chart(494, 711, 37403, 606,
              {{&CLigneTransfert::dEffortPieu, 4, 4, 37404}, {&CLigneTransfert::dEffortSol, 11, 11, 37405}}, 23);
        chart(733, 948, 37406, 840,
              {{&CLigneTransfert::dContrainteInitiale, 4, 4, 37407},
               {&CLigneTransfert::dContrainteSol, 8, 8, 37408},
               {&CLigneTransfert::dDeltaContrainte, 21, 21, 37410}},
              22);
        // The abscissa the charts share, the depth: its title under the last one's labels, at the axis's
        // end, as on the pile's page.
        Caption(dc_, kDepthAxisFont, 0, x_ + 705, y_ + 960, GetText(109), platform::TextAlign::Right | platform::TextAlign::Top);
    }

private:
    platform::DeviceContext& dc_;
    const CFeuilleResultatTassPieux& sheet_;
    int x_;
    int y_;
};

} // namespace

void SetPileSettlementSheetShown(bool shown)
{
    CFeuilleResultatTassPieux& s = g_FeuilleResultatTassPieux;
    s.shown = shown;
    s.pageIndex = shown ? 1 : 0;
    s.result = shown ? &g_FeuilleResultat : nullptr;
}

bool PileSettlementSheetShown()
{
    const CFeuilleResultatTassPieux& s = g_FeuilleResultatTassPieux;
    return s.shown && s.result != nullptr;
}

void DrawPileSettlementSheet(platform::DeviceContext& dc, CFeuilleResultatTassPieux& sheet)
{
    if (sheet.result == nullptr || sheet.pageIndex < 1)
        return;
    sheet.originX = g_FeuilleResultat.nOrigineX;
    sheet.originY = g_FeuilleResultat.nOrigineY;
    sheet.pageTop = static_cast<int>(sheet.pageIndex * kPageStep);
    const bool plain = dc.isPrinting() || sheet.drawingForExport;
    if (plain)
        sheet.originX = sheet.originY = 0;
    if (sheet.drawingForExport)
        sheet.pageTop = 0;

    const platform::Font oldFont = dc.font();
    const platform::Colour oldColour = dc.textColour();
    const unsigned oldAlign = dc.textAlign();
    const int x = sheet.originX;
    const int y = sheet.originY + sheet.pageTop;
    g_TableStylos.SelectPen(dc, 13);
    if (!plain)
        Polyline(dc, {{x, y}, {x + kPageWidth, y}, {x + kPageWidth, y + kPageHeight}, {x, y + kPageHeight}, {x, y}});

    SheetPainter painter(dc, sheet);
    painter.TitleBlock();
    if (g_ConfigSortie.g_foundationKind == 4)
        painter.InclusionCharts();
    else
        painter.PileCharts();
    dc.selectFont(oldFont);
    dc.setTextColour(oldColour);
    dc.setTextAlign(oldAlign);
}

void DrawPileSettlementPageAt(platform::DeviceContext& dc, int pageIndex)
{
    CFeuilleResultatTassPieux& s = g_FeuilleResultatTassPieux;
    if (!PileSettlementSheetShown())
        return;
    // Drawn as for an exported picture: origin 0, page top 0, no outline.
    const bool exporting = s.drawingForExport;
    const int index = s.pageIndex;
    s.drawingForExport = true;
    s.pageIndex = std::max(pageIndex, 1);
    DrawPileSettlementSheet(dc, s);
    s.drawingForExport = exporting;
    s.pageIndex = index;
}
