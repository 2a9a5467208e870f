#include "lumarel/LumarelDrawing.h"

#include "lumarel/CasCharge.h"
#include "lumarel/Couches.h"
#include "lumarel/DonneesSite.h"
#include "lumarel/LumarelHelpers.h"
#include "lumarel/LumarelStudy.h"
#include "lumarel/SolsTassement.h"
#include "lumarel/SousCouches.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace lumarel {

using platform::Brush;
using platform::Colour;
using platform::DeviceContext;
using platform::Font;
using platform::Pen;
using platform::Point;
using platform::Rect;
using platform::StringPrintf;
namespace TA = platform::TextAlign;

namespace {

// 8 × 8 soil hatches, bit 7 the leftmost pixel: dots, lines, crosses, bricks, waves...
constexpr unsigned char kPatterns[CRessourcesDessin::kPatternCount][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 0: plain
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // 1: horizontal lines
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},  // 2: vertical lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 3: rising diagonals
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // 4: falling diagonals
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // 5: grid
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 6: diagonal cross
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // 7: sparse dots (sand)
    {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00},  // 8: dense dots
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},  // 9: bricks
    {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00},  // 10: dashes
    {0x00, 0x30, 0x48, 0x84, 0x03, 0x00, 0x00, 0x00},  // 11: waves (clay)
    {0x00, 0x18, 0x24, 0x24, 0x18, 0x00, 0x00, 0x00},  // 12: rings (gravel)
    {0xCC, 0xCC, 0x00, 0x00, 0x33, 0x33, 0x00, 0x00},  // 13: small squares
    {0x11, 0x22, 0x44, 0x88, 0x44, 0x22, 0x11, 0x00},  // 14: zigzag
    {0x10, 0x28, 0x44, 0xFE, 0x00, 0x00, 0x00, 0x00},  // 15: triangles
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // 16: half tone (peat)
};

Brush MakePatternBrush(int pattern, Colour ink, Colour paper) {
    auto image = std::make_shared<platform::Image>(8, 8, paper);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (kPatterns[pattern][row] & (0x80 >> col)) image->setPixel(col, row, ink);
    image->setSource(StringPrintf("motif %d", pattern));
    return Brush::withPattern(std::move(image));
}

// From the right side of a layer's band to the end of its name.
constexpr int kLayerLabelMargin = 9;

Pen DashedPen(Colour c) { return Pen::userDashes(1, c, {4, 4}, platform::LineCap::Flat); }

double TopOfSubLayer(const CSousCouches& subLayers, const CDonneesSite& site, int i) {
    return i == 0 ? site.GetAltitudeTN() : subLayers.GetBottom(i - 1);
}

}  // namespace

CRessourcesDessin::CRessourcesDessin() {
    const Colour black = Colour::black(), grey{180, 180, 180}, red{255, 0, 0}, blue{0, 0, 255};
    blackPen = Pen::solid(1, black);
    thickBlackPen = Pen::solid(2, black);
    greyPen = Pen::solid(1, grey);
    greyDashedPen = DashedPen(grey);
    redPen = Pen::solid(1, red);
    redDashedPen = DashedPen(red);
    thickRedPen = Pen::solid(2, red);
    nullPen = Pen::null();
    bluePen = Pen::solid(1, blue);
    blueDashedPen = DashedPen(blue);
    thickBluePen = Pen::solid(2, blue);
    whiteBrush = Brush::white();
    nullBrush = Brush::null();
    blackBrush = Brush::black();
    blueBrush = Brush::solid(blue);
    titleFont = Font::make("Arial", 14, 0, 0, 700);
    smallBoldFont = Font::make("Arial", 12, 0, 0, 700);
    tinyFont = Font::make("Arial", 9);
    headingFont = Font::make("Arial", 16, 0, 0, 800, false, true);
    underlinedBoldFont = Font::make("Arial", 14, 0, 0, 700, false, true);
    textFont = Font::make("Arial", 12, 4);
    smallFont = Font::make("Arial", 9, 3);
    smallVerticalFont = Font::make("Arial", 9, 3, 900);
    microFont = Font::make("Arial", 6, 2);
    bigTitleFont = Font::make("Arial", 17, 0, 0, 800);
    tableFont = Font::make("Arial", 14, 5);
    italicUnderlinedFont = Font::make("Arial", 14, 5, 0, 400, true, true);
    verticalItalicFont = Font::make("Arial", 14, 5, 900, 400, true, true);
    secondSmallBoldFont = Font::make("Arial", 12, 0, 0, 700);
    textColour = black;
    blueColour = blue;
    greyColour = grey;
    labelColour = Colour{90, 90, 90};
    for (int p = 0; p < kPatternCount; ++p) {
        normal_[std::size_t(p)] = MakePatternBrush(p, black, Colour::white());
        highlighted_[std::size_t(p)] = MakePatternBrush(p, red, Colour{255, 255, 200});
    }
}

const CRessourcesDessin& CRessourcesDessin::Get() {
    static const CRessourcesDessin resources;
    return resources;
}

const Brush& CRessourcesDessin::SoilBrush(int pattern, bool highlighted) const {
    const std::size_t p = (pattern >= 0 && pattern < kPatternCount) ? std::size_t(pattern) : 0;
    return highlighted ? highlighted_[p] : normal_[p];
}

std::array<unsigned char, 8> CRessourcesDessin::PatternRows(int pattern) {
    std::array<unsigned char, 8> rows{};
    if (pattern >= 0 && pattern < kPatternCount) std::copy(kPatterns[pattern], kPatterns[pattern] + 8, rows.begin());
    return rows;
}

// ---- profile frame ----------------------------------------------------------------------------

double CCadreProfil::PixelToAltitude(int y) const {
    const int h = bottom - top;
    if (h == 0) return zMax;
    // Altitudes grow upward while y grows downward.
    return zMax - double(y - top) / h * (zMax - zMin);
}

int CCadreProfil::AltitudeToPixel(double z) const {
    if (zMax == zMin) return top;
    return top + int(std::lround((zMax - z) / (zMax - zMin) * (bottom - top)));
}

void CCadreProfil::GetCorners(Point& bottomLeft, Point& topRight) const {
    bottomLeft = {left, bottom};
    topRight = {right, top};
}

// ---- layer profile ----------------------------------------------------------------------------

DrawnProfile DrawProfile(DeviceContext& dc, const CCouches& layers, const CSousCouches& subLayers,
                         const CSolsTassement& soils, const CDonneesSite& site, int x, int y, int w, int h,
                         const ProfileStyle& style) {
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    DrawnProfile out;
    CCadreProfil& f = out.frame;
    f.left = x + 150;
    f.right = x + w - 10;
    f.top = y + 40;
    f.bottom = y + h - 40;
    const double ground = site.GetAltitudeTN();
    const int n = subLayers.GetCount();
    double zTop = std::max(ground, site.GetAltitudeNappe());
    double zBottom = n > 0 ? std::min(subLayers.GetBottom(n - 1), site.GetAltitudeNappe()) : ground - 10.0;
    if (zTop - zBottom < 1.0) zBottom = zTop - 1.0;
    f.zMax = zTop + 0.04 * (zTop - zBottom);
    f.zMin = zBottom;
    out.drawn = true;

    const Pen oldPen = dc.selectPen(res.greyPen);
    const Brush oldBrush = dc.selectBrush(res.whiteBrush);
    const Font oldFont = dc.selectFont(res.textFont);
    const unsigned oldAlign = dc.textAlign();
    const Colour oldColour = dc.setTextColour(res.textColour);
    const auto oldMode = dc.setBackgroundMode(platform::BackgroundMode::Transparent);

    // Sub-layers hatched with their soils.
    for (int i = 0; i < n; ++i) {
        const Rect r{f.left, f.AltitudeToPixel(TopOfSubLayer(subLayers, site, i)), f.right,
                     f.AltitudeToPixel(subLayers.GetBottom(i))};
        out.subLayerRects.push_back(r);
        const int soil = subLayers.GetSoil(i);
        const bool known = soil >= 0 && soil < soils.GetCount();
        if (known) {
            const bool lit = soil == style.selectedSoil ||
                             (style.highlight.kind == HitResult::kSoilArea && style.highlight.index == soil);
            dc.selectBrush(res.SoilBrush(soils.Get(soil).pattern, lit));
        } else {
            dc.selectBrush(res.whiteBrush);
        }
        dc.selectPen(res.greyPen);
        dc.rectangle(r);
    }

    // Interfaces: the ground and every sub-layer bottom, with altitude and depth.
    dc.setTextAlign(TA::Right | TA::Bottom);
    for (int k = 0; k <= n; ++k) {
        const double z = k == 0 ? ground : subLayers.GetBottom(k - 1);
        const int yy = f.AltitudeToPixel(z);
        const bool lit = style.highlight.kind == HitResult::kInterface && style.highlight.index == k;
        dc.selectPen(lit ? res.thickRedPen : res.blackPen);
        dc.moveTo(f.left, yy);
        dc.lineTo(f.right, yy);
        dc.setTextColour(lit ? Colour{255, 0, 0} : res.textColour);
        dc.textOut(f.left - 4, yy + 5, platform::WithoutExponents(StringPrintf("z = %g m (p = %g m)", z, RoundToDecimals(ground - z, 10))));
    }
    dc.setTextColour(res.textColour);

    // Layer bands: a thick frame and the layer's number.
    dc.selectBrush(res.nullBrush);
    // At the right of the band: the water-table label starts at its left.
    dc.setTextAlign(TA::Right | TA::Top);
    dc.selectFont(res.smallBoldFont);
    for (int l = 0; l < layers.GetCount(); ++l) {
        const int topIf = layers.GetTop(l), bottomIf = layers.GetBottom(l);
        if (topIf < 1 || bottomIf <= topIf || bottomIf - 1 > n) continue;
        const double zt = topIf == 1 ? ground : subLayers.GetBottom(topIf - 2);
        const double zb = subLayers.GetBottom(bottomIf - 2);
        const Rect band{f.left, f.AltitudeToPixel(zt), f.right, f.AltitudeToPixel(zb)};
        dc.selectPen(res.thickBlackPen);
        dc.rectangle(band);
        dc.setBackgroundMode(platform::BackgroundMode::Opaque);
        // Clear of the band's thick right side (2 units across the edge) by the width of a letter: 4
        // units from the edge left the last figure a pixel or two from the side, as if cut by it.
        dc.textOut(f.right - kLayerLabelMargin, band.top + 3, StringPrintf("Couche %d", l + 1));
        dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    }

    // Drainage of the bottom.
    dc.selectFont(res.textFont);
    dc.setTextAlign(TA::Left | TA::Top);
    if (n > 0)
        dc.textOut(f.left, f.AltitudeToPixel(subLayers.GetBottom(n - 1)) + 6,
                   layers.GetBottomDrained() ? "drainage 2 faces" : "drainage 1 face");

    // The sub-layer under the mouse.
    if (style.showSubLayerInfo && style.highlight.kind == HitResult::kInterface && style.highlight.index > 0 &&
        style.highlight.index <= n) {
        const int i = style.highlight.index - 1;
        const double zt = TopOfSubLayer(subLayers, site, i), zb = subLayers.GetBottom(i);
        dc.textOut(x + 10, y + 4,
                   platform::WithoutExponents(StringPrintf("Sous-couche %d ; de z = %g m à z = %g m (p = %g m à p = %g m)", i + 1, zt, zb,
                                RoundToDecimals(ground - zt, 10), RoundToDecimals(ground - zb, 10))));
    }

    dc.setBackgroundMode(oldMode);
    dc.setTextColour(oldColour);
    dc.setTextAlign(oldAlign);
    dc.selectFont(oldFont);
    dc.selectBrush(oldBrush);
    dc.selectPen(oldPen);
    return out;
}

void DrawWaterTable(DeviceContext& dc, const CDonneesSite& site, const DrawnProfile& profile, bool highlighted) {
    if (!profile.drawn) return;
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    const CCadreProfil& f = profile.frame;
    const int x1 = f.left, x2 = f.right;
    const int y = f.AltitudeToPixel(site.GetAltitudeNappe());
    const Pen oldPen = dc.selectPen(highlighted ? res.thickRedPen : res.thickBluePen);
    dc.moveTo(x1, y);
    dc.lineTo(x2, y);
    const int m = x1 + (x2 - x1) / 12;
    dc.selectPen(highlighted ? res.redPen : res.bluePen);
    const Brush oldBrush = dc.selectBrush(highlighted ? Brush::solid(Colour{255, 0, 0}) : res.blueBrush);
    const Point triangle[] = {{m - 9, y}, {m - 12, y - 4}, {m - 6, y - 4}};
    dc.polygon(triangle);
    const Point zigzag[] = {{m - 11, y + 2}, {m - 7, y + 4}, {m - 11, y + 6}, {m - 7, y + 8}};
    dc.polyline(zigzag);
    const Font oldFont = dc.selectFont(res.textFont);
    const unsigned oldAlign = dc.setTextAlign(TA::Left | TA::Bottom);
    const Colour oldColour = dc.setTextColour(highlighted ? Colour{255, 0, 0} : res.blueColour);
    const auto oldMode = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    dc.textOut(x1 + 4, y - 3,
               platform::WithoutExponents(StringPrintf("z = %g m (p = %g m)", site.GetAltitudeNappe(),
                            RoundToDecimals(site.GetAltitudeTN() - site.GetAltitudeNappe(), 10))));
    dc.setBackgroundMode(oldMode);
    dc.setTextColour(oldColour);
    dc.setTextAlign(oldAlign);
    dc.selectFont(oldFont);
    dc.selectBrush(oldBrush);
    dc.selectPen(oldPen);
}

int DrawSoilTable(DeviceContext& dc, const CSolsTassement& soils, int x, int y, int selectedSoil) {
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    const Font oldFont = dc.selectFont(res.textFont);
    const unsigned oldAlign = dc.setTextAlign(TA::Left | TA::Bottom);
    const Pen oldPen = dc.selectPen(res.blackPen);
    const Brush oldBrush = dc.selectBrush(res.whiteBrush);
    const auto oldMode = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    const int columns[] = {0, 30, 80, 120, 160, 200, 255};
    const char* heads[] = {"Sol", "γ (kN/m³)", "e0", "Cc", "Ccs", "Cv (m²/s)", "Cvs (m²/s)"};
    for (int c = 0; c < 7; ++c) dc.textOut(x + columns[c], y + 14, heads[c]);
    int row = y + 18;
    for (int s = 0; s < soils.GetCount(); ++s) {
        const CSolsTassement::Soil soil = soils.Get(s);
        dc.selectBrush(res.SoilBrush(soil.pattern, s == selectedSoil));
        dc.rectangle(x, row + 2, x + 24, row + 16);
        const double values[] = {soil.gamma, soil.e0, soil.cc, soil.ccs, soil.cv, soil.cvs};
        dc.textOut(x + 26, row + 16, StringPrintf("%d", s + 1));
        // Six significant digits as "%g"; Cv and Cvs with their exponent (3.0E-08 m²/s).
        for (int c = 0; c < 6; ++c)
            dc.textOut(x + columns[c + 1] + 8, row + 16,
                       c < 4 ? platform::SignificantFigures(values[c], 6) : CoefficientText(values[c], 6));
        row += 18;
    }
    dc.setBackgroundMode(oldMode);
    dc.selectBrush(oldBrush);
    dc.selectPen(oldPen);
    dc.setTextAlign(oldAlign);
    dc.selectFont(oldFont);
    return row;
}

void DrawBottomLines(DeviceContext& dc, const CSousCouches& subLayers, int x, int y, int w, int h, double zRef,
                     double scale) {
    const Pen oldPen = dc.selectPen(CRessourcesDessin::Get().greyPen);
    for (int i = 0; i < subLayers.GetCount(); ++i) {
        const int yy = platform::ToCoord(y + h / 2 - (subLayers.GetBottom(i) - zRef) * scale);
        dc.moveTo(x, yy);
        dc.lineTo(x + w, yy);
    }
    dc.selectPen(oldPen);
}

int DrawDescription(DeviceContext& dc, const CCasCharge& loadCase, int x, int y, int w, int h) {
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    const std::vector<std::string> lines = loadCase.DescriptionLines();
    // Lines 15 apart; a case with more lines than its box holds is written closer, in the small
    // font below 12 units, so that every line shows.
    int step = 15;
    if (!lines.empty() && int(lines.size()) * step > h) step = std::max(6, h / int(lines.size()));
    const Font oldFont = dc.selectFont(step >= 12 ? res.textFont : res.smallFont);
    const unsigned oldAlign = dc.setTextAlign(TA::Left | TA::Top);
    const Colour oldColour = dc.setTextColour(res.textColour);
    const auto oldMode = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    int used = 0;
    for (const std::string& line : lines) {
        Rect r{x, y + used, x + w, y + used + step};
        dc.drawText(line, r, platform::TextFormat::SingleLine | platform::TextFormat::NoPrefix);
        used += step;
    }
    dc.setBackgroundMode(oldMode);
    dc.setTextColour(oldColour);
    dc.setTextAlign(oldAlign);
    dc.selectFont(oldFont);
    return used;
}

void DrawFigure(DeviceContext& dc, const CCasCharge& loadCase, int x, int y, int w, int h, double groundAltitude,
                double scale, double& water, const CCasCharge* computed) {
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    const Pen oldPen = dc.selectPen(res.blackPen);
    const Brush oldBrush = dc.selectBrush(res.nullBrush);
    const Font oldFont = dc.selectFont(res.textFont);
    const unsigned oldAlign = dc.textAlign();
    const auto oldMode = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    const Colour oldColour = dc.setTextColour(res.textColour);
    const Colour oldBackground = dc.setBackgroundColour(Colour::white());
    // The figure's labels on a white ground, readable over the hatching, the fill and the lines
    // of the soil below (a sub-layer's bottom).
    auto label = [&](int lx, int ly, const std::string& text) {
        dc.setBackgroundMode(platform::BackgroundMode::Opaque);
        dc.textOut(lx, ly, text);
        dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    };
    const int ym = y + h / 2;
    const int xc = x + w / 2;
    // Levels and sizes of a study may lie far outside the figure (a water table 1000 m down):
    // their coordinates are held far off it rather than made to overflow an int.
    auto yOf = [&](double z) { return platform::ToCoord(ym - (z - groundAltitude) * scale); };

    // Ground line with its hatching below.
    dc.moveTo(x, ym);
    dc.lineTo(x + w, ym);
    for (int gx = x + 3; gx + 12 < x + w; gx += 21)
        for (int s = 0; s < 3; ++s) {
            dc.moveTo(gx + 4 * s, ym + 6);
            dc.lineTo(gx + 4 * s + 6, ym);
        }
    // The water level in force.
    const int yw = yOf(water);
    if (yw > y && yw < y + h) {
        dc.selectPen(res.blueDashedPen);
        dc.moveTo(x, yw);
        dc.lineTo(x + w, yw);
    }
    dc.selectPen(res.blackPen);
    dc.setTextAlign(TA::Left | TA::Bottom);
    switch (loadCase.GetKindIndex()) {
    case 1: {
        const auto& c = static_cast<const CCasChargeNappe&>(loadCase);
        const int yn = std::clamp(yOf(c.m_dNouvelleNappe), y, y + h);
        dc.selectPen(res.bluePen);
        dc.moveTo(x, yn);
        dc.lineTo(x + w, yn);
        dc.setTextColour(res.blueColour);
        label(x + 4, yn - 2, platform::WithoutExponents(StringPrintf("%g m", c.m_dNouvelleNappe)));
        dc.selectBrush(res.blueBrush);
        if (yn != std::clamp(yw, y, y + h)) DrawArrow(x + w - 10, std::clamp(yw, y, y + h), x + w - 10, yn, 2, dc);
        water = c.m_dNouvelleNappe;
        break;
    }
    case 2: {
        const auto& c = static_cast<const CCasChargeRemblaiInfini&>(loadCase);
        const double t = c.m_dEpaisseur != 0.0 ? c.m_dEpaisseur : c.m_dNouvelleAltitude - groundAltitude;
        const int yt = std::clamp(yOf(groundAltitude + t), y, y + h);
        dc.selectBrush(Brush::hatched(platform::HatchStyle::Cross, Colour{150, 150, 150}));
        dc.rectangle(Rect{x, std::min(yt, ym), x + w, std::max(yt, ym) + 1}.normalized());
        dc.selectBrush(res.blackBrush);
        if (yt != ym) DrawArrow(xc, ym, xc, yt, 3, dc);
        label(xc + 5, (yt + ym) / 2 + 6, platform::WithoutExponents(StringPrintf("%g m", t)));
        break;
    }
    case 5: {
        const auto& c = static_cast<const CCasChargeRemblaiTrapeze&>(loadCase);
        const auto t = c.GetShape();
        auto xOf = [&](double ax) { return platform::ToCoord(xc + ax * scale); };
        const int top = std::clamp(yOf(groundAltitude + t.h), y, y + h);
        const Point shape[] = {{xOf(t.axis - t.b / 2 - t.bg), ym},
                               {xOf(t.axis - t.b / 2), top},
                               {xOf(t.axis + t.b / 2), top},
                               {xOf(t.axis + t.b / 2 + t.bd), ym}};
        dc.selectBrush(Brush::hatched(platform::HatchStyle::Cross, Colour{150, 150, 150}));
        dc.polygon(shape);
        // The crest's width above it and the height beside the right slope, clear of it (the text
        // stands above mid-height, where the slope lies nearer the crest); on a small figure the
        // height moves right, clear of the width.
        const std::string width = platform::WithoutExponents(StringPrintf("%g m", t.b)), height = platform::WithoutExponents(StringPrintf("%g m", t.h));
        const platform::Size widthCell = dc.textExtent(width), heightCell = dc.textExtent(height);
        dc.setTextAlign(TA::Centre | TA::Bottom);
        label(xOf(t.axis), top - 2, width);
        int hx = xOf(t.axis + t.b / 2 + t.bd / 2) + 3;
        const int hy = (top + ym) / 2;
        if (hy - heightCell.height < top - 2 && hy > top - 2 - widthCell.height)
            hx = std::max(hx, xOf(t.axis) + (widthCell.width + 1) / 2 + 3);
        dc.setTextAlign(TA::Left | TA::Bottom);
        label(hx, hy, height);
        // The calculation points: a red tick each, its label under it; labels that would run
        // into each other are moved apart along the line, each joined to its tick.
        struct PointLabel {
            int px;
            std::string text;
            int width;
            int left;
        };
        std::vector<PointLabel> labels;
        dc.selectFont(res.smallFont);
        const auto* points = computed != nullptr && computed->GetKindIndex() == 5
                                 ? static_cast<const CCasChargeRemblaiTrapeze*>(computed)
                                 : nullptr;
        for (int a = 0; points != nullptr && a < points->GetAbscissaCount(); ++a) {
            const int px = xOf(points->GetAbscissa(a));
            if (px < x || px > x + w) continue;
            const std::string text = platform::WithoutExponents(StringPrintf("Pt. calcul %g", points->GetAbscissa(a)));
            const int tw = dc.textExtent(text).width;
            labels.push_back({px, text, tw, px - tw / 2});
        }
        std::stable_sort(labels.begin(), labels.end(), [](const PointLabel& l, const PointLabel& r) { return l.px < r.px; });
        const int gap = 4;
        for (std::size_t i = 1; i < labels.size(); ++i)
            labels[i].left = std::max(labels[i].left, labels[i - 1].left + labels[i - 1].width + gap);
        // Back within the figure's right edge, then its left edge, as far as the labels allow.
        for (std::size_t i = labels.size(); i-- > 0;) {
            const int right = i + 1 < labels.size() ? labels[i + 1].left - gap : x + w;
            labels[i].left = std::min(labels[i].left, right - labels[i].width);
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const int left = i > 0 ? labels[i - 1].left + labels[i - 1].width + gap : x;
            labels[i].left = std::max(labels[i].left, left);
        }
        dc.selectPen(res.redPen);
        dc.setTextAlign(TA::Centre | TA::Top);
        for (const PointLabel& l : labels) {
            const int centre = l.left + l.width / 2;
            dc.moveTo(l.px, ym);
            dc.lineTo(l.px, ym + 20);
            if (centre != l.px) dc.lineTo(centre, ym + 20);
            label(centre, ym + 21, l.text);
        }
        break;
    }
    default: break;
    }
    dc.setBackgroundColour(oldBackground);
    dc.setTextColour(oldColour);
    dc.setBackgroundMode(oldMode);
    dc.setTextAlign(oldAlign);
    dc.selectFont(oldFont);
    dc.selectBrush(oldBrush);
    dc.selectPen(oldPen);
}

void DrawCaseSketch(DeviceContext& dc, const CCasCharge& loadCase, int x, int y, int w, int h,
                    const CCasCharge* computed) {
    // Not shown in the case boxes: a level far above the box, so that the arrow of a new water level
    // starts from its top edge.
    double water = 1e9;
    const double scale = 0.4 * h * std::min(1.0, loadCase.GetFigureScale(0.0));
    DrawFigure(dc, loadCase, x, y, w, h, 0.0, scale, water, computed);
}

HitResult HitTestProfile(const DrawnProfile& profile, const CSousCouches& subLayers, const CDonneesSite& site,
                         int x, int y) {
    HitResult hit;
    if (!profile.drawn) return hit;
    Point bl, tr;
    profile.frame.GetCorners(bl, tr);
    const CCadreProfil& f = profile.frame;
    if (x > bl.x && y < bl.y) {
        if (std::abs(y - f.AltitudeToPixel(site.GetAltitudeTN())) < 5) {
            hit = {HitResult::kInterface, 0};
        } else {
            for (int i = 0; i < subLayers.GetCount(); ++i)
                if (std::abs(y - f.AltitudeToPixel(subLayers.GetBottom(i))) < 5) {
                    hit = {HitResult::kInterface, i + 1};
                    break;
                }
            if (hit.kind == HitResult::kNothing && std::abs(y - f.AltitudeToPixel(site.GetAltitudeNappe())) < 5)
                hit = {HitResult::kWaterTable, 0};
        }
    }
    if (hit.kind == HitResult::kNothing)
        for (std::size_t i = 0; i < profile.subLayerRects.size(); ++i) {
            const Rect& r = profile.subLayerRects[i];
            if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) {
                hit = {HitResult::kSoilArea, subLayers.GetSoil(int(i))};
                break;
            }
        }
    return hit;
}

DrawnProfile DrawInputSketch(DeviceContext& dc, const LumarelStudy& study, int clientWidth, int panelWidth, int panX,
                             int panY, const ProfileStyle& style) {
    const int x = (clientWidth - panelWidth) / 2 + panX + panelWidth - 250;
    const int y = panY + 20;
    DrawnProfile p = DrawProfile(dc, study.couches, study.sousCouches, study.sols, study.site, x, y, 500, 600, style);
    DrawWaterTable(dc, study.site, p, style.highlight.kind == HitResult::kWaterTable);
    return p;
}

}  // namespace lumarel
