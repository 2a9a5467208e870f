#include "lumarel/LumarelDrawing.h"

#include "lumarel/CasCharge.h"
#include "lumarel/Couches.h"
#include "lumarel/DonneesSite.h"
#include "lumarel/LabelLayout.h"
#include "lumarel/LumarelHelpers.h"
#include "lumarel/LumarelStudy.h"
#include "lumarel/SolsTassement.h"
#include "lumarel/SousCouches.h"
#include "platform/core/NumberText.h"
#include "platform/gfx/TextFitting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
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
// The room between the altitudes and the column for the leaders of those moved off their lines.
constexpr int kAltitudeLeaderRoom = 12;
// The room between the column and the name of a layer too thin for it, for its leader; and the least
// width the column keeps when it gives room to such names.
constexpr int kLayerLeaderRoom = 12;
constexpr int kLeastColumnWidth = 100;
// How far a figure's label moves from its places, a step at a time, where none of them is clear.
constexpr int kLabelStep = 2;
constexpr int kLabelReach = 40;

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

    // The interfaces' levels: the ground and every sub-layer bottom; the water's.
    std::vector<int> interfaceY;
    for (int k = 0; k <= n; ++k) interfaceY.push_back(f.AltitudeToPixel(k == 0 ? ground : subLayers.GetBottom(k - 1)));
    const double water = site.GetAltitudeNappe();
    const int yWater = f.AltitudeToPixel(water);

    // Each layer's name: at the right of the first of its sub-layers (cut by the water line) that holds
    // it clear of their lines, 3 under its top and 2 over its bottom; a layer none of whose sub-layers
    // holds it has it beside the column, on its right, tied to its band by a leader, the column giving
    // up the room for it (down to kLeastColumnWidth: below, the name is left out).
    struct LayerName {
        std::string text;
        int top = 0, bottom = 0;  // the band
        int nameTop = -1;         // in the band; -1: beside the column
    };
    std::vector<LayerName> names;
    dc.selectFont(res.smallBoldFont);
    const int nameHeight = dc.textExtent("C").height;
    int besideWidth = 0;
    for (int l = 0; l < layers.GetCount(); ++l) {
        const int topIf = layers.GetTop(l), bottomIf = layers.GetBottom(l);
        if (topIf < 1 || bottomIf <= topIf || bottomIf - 1 > n) continue;
        LayerName name{StringPrintf("Couche %d", l + 1), interfaceY[std::size_t(topIf - 1)], interfaceY[std::size_t(bottomIf - 1)]};
        std::vector<int> lines(interfaceY.begin() + (topIf - 1), interfaceY.begin() + bottomIf);
        if (water < ground && yWater > name.top && yWater < name.bottom) lines.push_back(yWater);
        std::sort(lines.begin(), lines.end());
        for (std::size_t i = 1; i < lines.size() && name.nameTop < 0; ++i)
            if (lines[i - 1] + 3 + nameHeight <= lines[i] - 2) name.nameTop = lines[i - 1] + 3;
        if (name.nameTop < 0) besideWidth = std::max(besideWidth, dc.textExtent(name.text).width);
        names.push_back(name);
    }
    const bool beside = besideWidth > 0 && f.right - f.left - besideWidth - kLayerLeaderRoom >= kLeastColumnWidth;
    if (beside) f.right -= besideWidth + kLayerLeaderRoom;
    dc.selectFont(res.textFont);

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

    // Interfaces: the ground and every sub-layer bottom, with altitude and depth on the left.
    for (int k = 0; k <= n; ++k) {
        const int yy = interfaceY[std::size_t(k)];
        const bool lit = style.highlight.kind == HitResult::kInterface && style.highlight.index == k;
        dc.selectPen(lit ? res.thickRedPen : res.blackPen);
        dc.moveTo(f.left, yy);
        dc.lineTo(f.right, yy);
    }
    // The water table's label over the column where no soil lies under it: the water at or above
    // the ground, the label's foot 3 above its line. Lower down it would stand on the hatching: it
    // joins the altitudes on the left, its foot there 3 above its line too.
    const std::string waterText =
        platform::WithoutExponents(StringPrintf("z = %g m (p = %g m)", water, RoundToDecimals(ground - water, 10)));
    const bool waterOverColumn = yWater - 3 <= interfaceY.front();
    if (waterOverColumn) out.waterLabel = PlacedLabel{true, waterText, {f.left + 4, yWater - 3}, TA::Left | TA::Bottom, false, {}, {}};

    // The altitudes, each centred on its line (its foot 5 below it), moved apart where they would
    // run into each other; a layer's boundaries, the ground and the water hold their labels longest.
    struct Altitude {
        std::string text;
        int line;       // the ordinate of what it names
        int foot;       // its foot where it stands on its own
        bool keep;      // the ground, a layer's boundary, the bottom, the water
        int interface;  // -1: the water
    };
    std::vector<Altitude> altitudes;
    auto layerBoundary = [&](int k) {
        for (int l = 0; l < layers.GetCount(); ++l)
            if (layers.GetTop(l) == k + 1 || layers.GetBottom(l) == k + 1) return true;
        return false;
    };
    for (int k = 0; k <= n; ++k) {
        const double z = k == 0 ? ground : subLayers.GetBottom(k - 1);
        altitudes.push_back({platform::WithoutExponents(StringPrintf("z = %g m (p = %g m)", z, RoundToDecimals(ground - z, 10))),
                             interfaceY[std::size_t(k)], interfaceY[std::size_t(k)] + 5, k == 0 || k == n || layerBoundary(k), k});
    }
    if (!waterOverColumn) altitudes.push_back({waterText, yWater, yWater - 3, true, -1});
    std::stable_sort(altitudes.begin(), altitudes.end(), [](const Altitude& a, const Altitude& b) { return a.foot < b.foot; });
    const int labelHeight = dc.textExtent("z").height;
    std::vector<LabelSpan> spans;
    int leftOut = 0;
    for (;;) {
        spans.clear();
        for (const Altitude& a : altitudes) spans.push_back({a.foot - labelHeight, labelHeight, 0});
        if (SpreadApart(spans, y + 20, y + h, 1)) break;
        // No room for them all: the sub-layer boundary closest to the label above it goes.
        std::size_t drop = altitudes.size();
        for (std::size_t i = 1; i < altitudes.size(); ++i)
            if (!altitudes[i].keep && (drop == altitudes.size() || altitudes[i].foot - altitudes[i - 1].foot <
                                                                       altitudes[drop].foot - altitudes[drop - 1].foot))
                drop = i;
        if (drop == altitudes.size()) break;
        altitudes.erase(altitudes.begin() + std::ptrdiff_t(drop));
        ++leftOut;
    }
    bool moved = false;
    for (std::size_t i = 0; i < spans.size(); ++i) moved = moved || spans[i].start != spans[i].wanted;
    // Moved labels stand back from the column by the room of their leaders, and so do the others,
    // each joined to its line.
    const int labelRight = f.left - 4 - (moved ? kAltitudeLeaderRoom : 0);
    dc.setTextAlign(TA::Right | TA::Bottom);
    for (std::size_t i = 0; i < altitudes.size(); ++i) {
        const Altitude& a = altitudes[i];
        const int foot = spans[i].start + spans[i].length;
        const Point from{labelRight + 2, foot - labelHeight / 2}, to{f.left - 1, a.line};
        if (a.interface < 0) {
            out.waterLabel = PlacedLabel{true, a.text, {labelRight, foot}, TA::Right | TA::Bottom, moved, from, to};
            continue;
        }
        const bool lit = style.highlight.kind == HitResult::kInterface && style.highlight.index == a.interface;
        if (moved) {
            dc.selectPen(lit ? res.redPen : res.blackPen);
            dc.moveTo(from.x, from.y);
            dc.lineTo(to.x, to.y);
        }
        dc.setTextColour(lit ? Colour{255, 0, 0} : res.textColour);
        dc.textOut(labelRight, foot, a.text);
    }
    dc.setTextColour(res.textColour);

    // Layer bands: a thick frame and the layer's name in it, or beside the column (LayerName).
    dc.selectBrush(res.nullBrush);
    dc.selectPen(res.thickBlackPen);
    for (const LayerName& name : names) dc.rectangle(Rect{f.left, name.top, f.right, name.bottom});
    dc.selectFont(res.smallBoldFont);
    dc.setTextAlign(TA::Right | TA::Top);
    std::vector<const LayerName*> besides;
    for (const LayerName& name : names) {
        if (name.nameTop < 0) {
            if (beside) besides.push_back(&name);
            else ++leftOut;
            continue;
        }
        dc.setBackgroundMode(platform::BackgroundMode::Opaque);
        // Clear of the band's thick right side (2 units across the edge) by the width of a letter: 4
        // units from the edge left the last figure a pixel or two from the side, as if cut by it.
        dc.textOut(f.right - kLayerLabelMargin, name.nameTop, name.text);
        dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    }
    // The names beside the column each level with its band's middle, moved apart where they would run
    // into each other; a leader from the band's side to each.
    for (;;) {
        std::vector<LabelSpan> spans;
        for (const LayerName* name : besides) spans.push_back({(name->top + name->bottom - nameHeight) / 2, nameHeight, 0});
        if (SpreadApart(spans, y + 20, y + h, 1) || besides.empty()) {
            dc.setTextAlign(TA::Left | TA::Top);
            dc.selectPen(res.blackPen);
            for (std::size_t i = 0; i < besides.size(); ++i) {
                dc.moveTo(f.right + 2, (besides[i]->top + besides[i]->bottom) / 2);
                dc.lineTo(f.right + kLayerLeaderRoom - 2, spans[i].start + nameHeight / 2);
                dc.textOut(f.right + kLayerLeaderRoom, spans[i].start, besides[i]->text);
            }
            break;
        }
        besides.pop_back();
        ++leftOut;
    }

    // Drainage of the bottom, and under it the labels left out; under the water line and its mark
    // (4 over it, 8 under it) where the water lies under the column.
    dc.selectFont(res.textFont);
    dc.setTextAlign(TA::Left | TA::Top);
    int below = (n > 0 ? f.AltitudeToPixel(subLayers.GetBottom(n - 1)) : f.bottom) + 6;
    const int texts = (n > 0 ? labelHeight + 2 : 0) + (leftOut > 0 ? labelHeight : 0);
    if (yWater + 8 >= below && yWater - 4 <= below + texts) below = yWater + 10;
    if (n > 0) {
        dc.textOut(f.left, below, layers.GetBottomDrained() ? "drainage 2 faces" : "drainage 1 face");
        below += labelHeight + 2;
    }
    if (leftOut > 0) {
        const std::string note = LabelsLeftOutNote(leftOut);
        const std::optional<Font> before = platform::FitToWidth(dc, note, f.right - f.left);
        dc.textOut(f.left, below, note);
        if (before) dc.selectFont(*before);
    }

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
    const PlacedLabel& label = profile.waterLabel;
    const unsigned oldAlign = dc.setTextAlign(label.align);
    const Colour oldColour = dc.setTextColour(highlighted ? Colour{255, 0, 0} : res.blueColour);
    const auto oldMode = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    if (label.shown) {
        if (label.leader) {
            dc.moveTo(label.leaderFrom.x, label.leaderFrom.y);
            dc.lineTo(label.leaderTo.x, label.leaderTo.y);
        }
        dc.textOut(label.at.x, label.at.y, label.text);
    }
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
    // The columns' left sides, and the table's right end (that of the data page's frame).
    const int columns[] = {0, 30, 80, 120, 160, 200, 255, 317};
    const char* heads[] = {"Sol", "γ (kN/m³)", "e0", "Cc", "Ccs", "Cv (m²/s)", "Cvs (m²/s)"};
    for (int c = 0; c < 7; ++c) dc.textOut(x + columns[c], y + 14, heads[c]);
    const int blank = platform::BlankWidth(dc);
    int row = y + 18;
    for (int s = 0; s < soils.GetCount(); ++s) {
        const CSolsTassement::Soil soil = soils.Get(s);
        dc.selectBrush(res.SoilBrush(soil.pattern, s == selectedSoil));
        dc.rectangle(x, row + 2, x + 24, row + 16);
        const double values[] = {soil.gamma, soil.e0, soil.cc, soil.ccs, soil.cv, soil.cvs};
        dc.textOut(x + 26, row + 16, StringPrintf("%d", s + 1));
        // Six significant digits as "%g"; Cv and Cvs with their exponent (3.0E-08 m²/s); fewer where the
        // column has no room for them, a blank clear of the next column. The soil keeps its values.
        for (int c = 0; c < 6; ++c) {
            const double value = values[c];
            const int room = columns[c + 2] - columns[c + 1] - 8 - blank;
            dc.textOut(x + columns[c + 1] + 8, row + 16, NumberForCell(dc, value, room, 6, [c, value](int digits) {
                           return c < 4 ? platform::SignificantFigures(value, digits) : CoefficientText(value, digits);
                       }));
        }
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
    // The first line names the case: the name the user typed, then a colon.
    std::vector<std::string> given = loadCase.DescriptionLines();
    if (!given.empty()) given.erase(given.begin());
    struct Line {
        std::string text;
        std::optional<Font> font;  // the name's own, fitted to the box
    };
    // A line wider than the box goes on over the next lines, broken after its commas (the times of
    // many periods). The name takes the lines of 15 the box has left, one at least: a longer one ends
    // with an ellipsis.
    auto wrap = [&](const Font& font) {
        dc.selectFont(font);
        std::vector<Line> lines;
        for (const std::string& line : given) {
            if (dc.textExtent(line).width <= w) {
                lines.push_back({line, std::nullopt});
                continue;
            }
            std::string current;
            for (std::size_t from = 0; from < line.size();) {
                const std::size_t comma = line.find(", ", from);
                const std::size_t end = comma == std::string::npos ? line.size() : comma + 1;
                const std::string piece = line.substr(from, end - from);
                if (!current.empty() && dc.textExtent(current + piece).width > w) {
                    lines.push_back({current, std::nullopt});
                    current = piece.front() == ' ' ? piece.substr(1) : piece;
                } else {
                    current += piece;
                }
                from = end;
            }
            lines.push_back({current, std::nullopt});
        }
        const platform::FittedText name =
            platform::FitTypedText(dc, loadCase.GetName(), w, std::max(1, h / 15 - int(lines.size())), " :");
        std::vector<Line> named;
        for (const std::string& line : name.lines) named.push_back({line, name.font});
        lines.insert(lines.begin(), named.begin(), named.end());
        return lines;
    };
    const Font oldFont = dc.selectFont(res.textFont);
    std::vector<Line> lines = wrap(res.textFont);
    // Lines 15 apart; a case with more lines than its box holds is written closer, in the small
    // font below 12 units, so that every line shows.
    int step = 15;
    if (!lines.empty() && int(lines.size()) * step > h) step = std::max(6, h / int(lines.size()));
    if (step < 12) {
        lines = wrap(res.smallFont);
        step = std::min(15, std::max(6, h / int(lines.size())));
    }
    const unsigned oldAlign = dc.setTextAlign(TA::Left | TA::Top);
    const Colour oldColour = dc.setTextColour(res.textColour);
    const auto oldMode = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    const Font lineFont = dc.font();
    int used = 0;
    for (const Line& line : lines) {
        Rect r{x, y + used, x + w, y + used + step};
        // A program's line longer than the box takes narrower, then smaller letters: never cut.
        dc.selectFont(line.font.value_or(lineFont));
        if (!line.font) platform::FitToWidth(dc, line.text, w);
        dc.drawText(line.text, r, platform::TextFormat::SingleLine | platform::TextFormat::NoPrefix);
        used += step;
    }
    dc.setBackgroundMode(oldMode);
    dc.setTextColour(oldColour);
    dc.setTextAlign(oldAlign);
    dc.selectFont(oldFont);
    return used;
}

namespace {

// A label of a figure: its text in its colour, and the places it may stand (reference point and
// alignment), the first its own.
struct FigureLabel {
    std::string text;
    Colour colour;
    std::vector<std::pair<Point, unsigned>> places;
    std::optional<Point> anchor = std::nullopt;  // what a leader ties it to when it moves off its places
};

// A calculation point of a figure: where it stands on the ground, and its label.
struct CalculationPoint {
    int px;
    std::string text;
};

// Records the strokes of an arrow as DrawArrow draws it.
void AddArrow(LabelObstacles& obstacles, int x1, int y1, int x2, int y2, int heads) {
    obstacles.AddStroke({x1, y1}, {x2, y2});
    for (const auto& head : ArrowHeads(x1, y1, x2, y2, heads)) obstacles.AddPolyline({head[0], head[1], head[2], head[0]});
}

void AddRectangle(LabelObstacles& obstacles, const Rect& r) {
    obstacles.AddPolyline({{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}});
}

}  // namespace

int DrawFigures(DeviceContext& dc, const std::vector<const CCasCharge*>& cases, int x, int y, int w, int h,
                double groundAltitude, double scale, double& water, const CCasCharge* computed, FigureSurroundings* around) {
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    const Pen oldPen = dc.selectPen(res.blackPen);
    const Brush oldBrush = dc.selectBrush(res.nullBrush);
    const Font oldFont = dc.selectFont(res.textFont);
    const unsigned oldAlign = dc.textAlign();
    const auto oldMode = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    const Colour oldColour = dc.setTextColour(res.textColour);
    const Colour oldBackground = dc.setBackgroundColour(Colour::white());
    const int ym = y + h / 2;
    const int xc = x + w / 2;
    // Levels and sizes of a study may lie far outside the figure (a water table 1000 m down):
    // their coordinates are held far off it rather than made to overflow an int.
    auto yOf = [&](double z) { return platform::ToCoord(ym - (z - groundAltitude) * scale); };
    FigureSurroundings own;
    LabelObstacles& obstacles = (around != nullptr ? *around : own).obstacles;
    const std::vector<int>& verticals = (around != nullptr ? *around : own).verticals;
    std::vector<FigureLabel> labels;
    std::vector<CalculationPoint> points;

    // The shapes of every figure first, so that no figure's lines run over another's labels.
    for (const CCasCharge* loadCase : cases) {
        dc.selectPen(res.blackPen);
        dc.selectBrush(res.nullBrush);
        // Ground line with its hatching below.
        dc.moveTo(x, ym);
        dc.lineTo(x + w, ym);
        obstacles.AddStroke({x, ym}, {x + w, ym});
        for (int gx = x + 3; gx + 12 < x + w; gx += 21)
            for (int s = 0; s < 3; ++s) {
                dc.moveTo(gx + 4 * s, ym + 6);
                dc.lineTo(gx + 4 * s + 6, ym);
                obstacles.AddStroke({gx + 4 * s, ym + 6}, {gx + 4 * s + 6, ym});
            }
        // The water level in force.
        const int yw = yOf(water);
        if (yw > y && yw < y + h) {
            dc.selectPen(res.blueDashedPen);
            dc.moveTo(x, yw);
            dc.lineTo(x + w, yw);
            obstacles.AddStroke({x, yw}, {x + w, yw});
        }
        dc.selectPen(res.blackPen);
        switch (loadCase->GetKindIndex()) {
        case 1: {
            const auto& c = static_cast<const CCasChargeNappe&>(*loadCase);
            const int yn = std::clamp(yOf(c.m_dNouvelleNappe), y, y + h);
            dc.selectPen(res.bluePen);
            dc.moveTo(x, yn);
            dc.lineTo(x + w, yn);
            obstacles.AddStroke({x, yn}, {x + w, yn});
            dc.selectBrush(res.blueBrush);
            const int from = std::clamp(yw, y, y + h);
            if (yn != from) {
                DrawArrow(x + w - 10, from, x + w - 10, yn, 2, dc);
                AddArrow(obstacles, x + w - 10, from, x + w - 10, yn, 2);
            }
            // Over its line at the left, else under it, else in the middle.
            labels.push_back({platform::WithoutExponents(StringPrintf("%g m", c.m_dNouvelleNappe)), res.blueColour,
                              {{{x + 4, yn - 2}, TA::Left | TA::Bottom}, {{x + 4, yn + 2}, TA::Left | TA::Top},
                               {{xc, yn - 2}, TA::Centre | TA::Bottom}, {{xc, yn + 2}, TA::Centre | TA::Top}},
                              Point{x + 10, yn}});
            water = c.m_dNouvelleNappe;
            break;
        }
        case 2: {
            const auto& c = static_cast<const CCasChargeRemblaiInfini&>(*loadCase);
            const double t = c.AddedThickness(groundAltitude);
            const int yt = std::clamp(yOf(groundAltitude + t), y, y + h);
            dc.selectBrush(Brush::hatched(platform::HatchStyle::Cross, Colour{150, 150, 150}));
            const Rect fill = Rect{x, std::min(yt, ym), x + w, std::max(yt, ym) + 1}.normalized();
            dc.rectangle(fill);
            AddRectangle(obstacles, fill);
            dc.selectBrush(res.blackBrush);
            if (yt != ym) {
                DrawArrow(xc, ym, xc, yt, 3, dc);
                AddArrow(obstacles, xc, ym, xc, yt, 3);
            }
            // Beside its arrow within the fill; a fill too thin to hold it has it over its top, by the
            // arrow or, where another case's figure stands there, at an end of the fill (else under its
            // bottom, clear of the ground's hatching).
            const int upper = std::min(yt, ym), lower = std::max(yt, ym);
            labels.push_back({platform::WithoutExponents(StringPrintf("%g m", t)), res.textColour,
                              {{{xc + 5, (yt + ym) / 2 + 6}, TA::Left | TA::Bottom},
                               {{xc + 5, upper - 2}, TA::Left | TA::Bottom},
                               {{xc - 5, upper - 2}, TA::Right | TA::Bottom},
                               {{x + 4, upper - 2}, TA::Left | TA::Bottom},
                               {{x + w - 4, upper - 2}, TA::Right | TA::Bottom},
                               {{xc + 5, lower + 8}, TA::Left | TA::Top}}});
            break;
        }
        case 5: {
            const auto& c = static_cast<const CCasChargeRemblaiTrapeze&>(*loadCase);
            const auto t = c.GetShape();
            auto xOf = [&](double ax) { return platform::ToCoord(xc + ax * scale); };
            const int top = std::clamp(yOf(groundAltitude + t.h), y, y + h);
            const std::vector<Point> shape{{xOf(t.axis - t.b / 2 - t.bg), ym},
                                           {xOf(t.axis - t.b / 2), top},
                                           {xOf(t.axis + t.b / 2), top},
                                           {xOf(t.axis + t.b / 2 + t.bd), ym}};
            dc.selectBrush(Brush::hatched(platform::HatchStyle::Cross, Colour{150, 150, 150}));
            dc.polygon(shape);
            obstacles.AddPolyline({shape[0], shape[1], shape[2], shape[3], shape[0]});
            // The crest's width above it and the height beside the right slope, clear of it (the text
            // stands above mid-height, where the slope lies nearer the crest); on a small figure the
            // height moves right, clear of the width. Where the figure's lines or another label are
            // in the way, the width goes beside the crest's middle and the height beside the left slope.
            const std::string width = platform::WithoutExponents(StringPrintf("%g m", t.b)),
                              height = platform::WithoutExponents(StringPrintf("%g m", t.h));
            const platform::Size widthCell = dc.textExtent(width), heightCell = dc.textExtent(height);
            int hx = xOf(t.axis + t.b / 2 + t.bd / 2) + 3;
            const int hy = (top + ym) / 2;
            if (hy - heightCell.height < top - 2 && hy > top - 2 - widthCell.height)
                hx = std::max(hx, xOf(t.axis) + (widthCell.width + 1) / 2 + 3);
            FigureLabel widthLabel{width, res.textColour, {{{xOf(t.axis), top - 2}, TA::Centre | TA::Bottom}}};
            for (int v : verticals) {
                widthLabel.places.push_back({{v + 3, top - 2}, TA::Left | TA::Bottom});
                widthLabel.places.push_back({{v - 3, top - 2}, TA::Right | TA::Bottom});
            }
            labels.push_back(widthLabel);
            labels.push_back({height, res.textColour,
                              {{{hx, hy}, TA::Left | TA::Bottom},
                               {{xOf(t.axis - t.b / 2 - t.bg / 2) - 3, hy}, TA::Right | TA::Bottom},
                               {{xOf(t.axis + t.b / 2) + 3, top - 2}, TA::Left | TA::Bottom},
                               {{xOf(t.axis - t.b / 2) - 3, top - 2}, TA::Right | TA::Bottom}}});
            // The calculation points the run computes: those of the first fill drawn.
            const auto* marked = computed != nullptr && computed->GetKindIndex() == 5
                                     ? static_cast<const CCasChargeRemblaiTrapeze*>(computed)
                                     : nullptr;
            for (int a = 0; marked != nullptr && a < marked->GetAbscissaCount(); ++a) {
                const int px = xOf(marked->GetAbscissa(a));
                if (px < x || px > x + w) continue;
                points.push_back({px, platform::WithoutExponents(StringPrintf("Pt. calcul %g", marked->GetAbscissa(a)))});
            }
            computed = nullptr;
            break;
        }
        default: break;
        }
    }

    int leftOut = 0;
    // The calculation points: a red tick each, its label under it; labels that would run into each
    // other are moved apart along the line, each joined to its tick by a leader that leaves it
    // slanting, so that no two leaders run together. A line down the figure (an axis) keeps the
    // labels on either side of it. Laid out first, for the other labels to keep clear of them, and
    // drawn last.
    struct PlacedPoint {
        int px, centre;
        std::string text;
    };
    std::vector<PlacedPoint> row;
    dc.selectFont(res.smallFont);
    std::stable_sort(points.begin(), points.end(), [](const CalculationPoint& l, const CalculationPoint& r) { return l.px < r.px; });
    std::vector<int> bounds{x};
    for (int v : verticals)
        if (v > x && v < x + w) bounds.push_back(v);
    bounds.push_back(x + w);
    std::sort(bounds.begin(), bounds.end());
    // Two labels closer than this read as one, the more so with the lines of the soil between them.
    const int gap = 8;
    std::size_t next = 0;
    for (std::size_t part = 0; part + 1 < bounds.size(); ++part) {
        // The points of this part: those left of its right bound (a point on a line goes right of it).
        const bool lastPart = part + 2 == bounds.size();
        std::vector<CalculationPoint> these;
        while (next < points.size() && (lastPart || points[next].px < bounds[part + 1])) these.push_back(points[next++]);
        // Clear of a line and of its own marks (3 units to its right), the labels on either side of it
        // as far apart as any two.
        const int first = part == 0 ? bounds[part] : bounds[part] + 5;
        const int last = lastPart ? bounds[part + 1] : bounds[part + 1] + 5 - gap;
        std::vector<LabelSpan> spans;
        for (;;) {
            spans.clear();
            for (const CalculationPoint& p : these) {
                const int tw = dc.textExtent(p.text).width;
                spans.push_back({p.px - tw / 2, tw, 0});
            }
            if (SpreadApart(spans, first, last, gap) || these.empty()) break;
            // No room for all: the middle one goes, the outer ones keep their places best.
            these.erase(these.begin() + std::ptrdiff_t(these.size() / 2));
            ++leftOut;
        }
        for (std::size_t i = 0; i < these.size(); ++i) {
            const PlacedPoint p{these[i].px, spans[i].start + spans[i].length / 2, these[i].text};
            if (p.centre == p.px) {
                obstacles.AddStroke({p.px, ym}, {p.px, ym + 20});
            } else {
                obstacles.AddStroke({p.px, ym}, {p.px, ym + 10});
                obstacles.AddStroke({p.px, ym + 10}, {p.centre, ym + 20});
            }
            obstacles.AddCell(TextCell(dc, p.text, {p.centre, ym + 21}, TA::Centre | TA::Top));
            row.push_back(p);
        }
    }

    // The labels on a white ground, readable over the hatching of a fill and the lines of the soil
    // behind the figure (the sub-layers' bottoms), each at the first of its places clear of the
    // figure's lines and of the labels before it. A label none of whose places is clear (a water level
    // between the ground's hatching and the level before it) moves from them, as little as takes it
    // clear, within kLabelReach, and a leader in its colour ties it to its place (PlaceLabel).
    const Rect room{x, y, x + w, y + h};
    auto label = [&](Point at, unsigned align, const std::string& text) {
        dc.setTextAlign(align);
        dc.setBackgroundMode(platform::BackgroundMode::Opaque);
        dc.textOut(at.x, at.y, text);
        dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    };
    dc.selectFont(res.textFont);
    for (const FigureLabel& l : labels) {
        const std::optional<LabelPlace> p =
            PlaceLabel(dc, obstacles, l.text, l.places, room, l.places.size(), kLabelStep, kLabelReach, l.anchor);
        if (!p) {
            ++leftOut;
            continue;
        }
        if (p->leader) {
            dc.selectPen(platform::Pen::solid(1, l.colour));
            dc.moveTo(p->leader->first.x, p->leader->first.y);
            dc.lineTo(p->leader->second.x, p->leader->second.y);
            obstacles.AddStroke(p->leader->first, p->leader->second);
        }
        dc.setTextColour(l.colour);
        label(p->at, p->align, l.text);
        obstacles.AddCell(p->cell);
    }
    dc.setTextColour(res.textColour);

    dc.selectFont(res.smallFont);
    dc.selectPen(res.redPen);
    for (const PlacedPoint& p : row) {
        dc.moveTo(p.px, ym);
        if (p.centre == p.px) {
            dc.lineTo(p.px, ym + 20);
        } else {
            dc.lineTo(p.px, ym + 10);
            dc.lineTo(p.centre, ym + 20);
        }
        label({p.centre, ym + 21}, TA::Centre | TA::Top, p.text);
    }

    dc.setBackgroundColour(oldBackground);
    dc.setTextColour(oldColour);
    dc.setBackgroundMode(oldMode);
    dc.setTextAlign(oldAlign);
    dc.selectFont(oldFont);
    dc.selectBrush(oldBrush);
    dc.selectPen(oldPen);
    return leftOut;
}

int DrawFigure(DeviceContext& dc, const CCasCharge& loadCase, int x, int y, int w, int h, double groundAltitude,
               double scale, double& water, const CCasCharge* computed) {
    return DrawFigures(dc, {&loadCase}, x, y, w, h, groundAltitude, scale, water, computed, nullptr);
}

int DrawCaseSketch(DeviceContext& dc, const CCasCharge& loadCase, int x, int y, int w, int h, const CCasCharge* computed,
                   double groundAltitude, double waterBefore) {
    // The water in force is shown in a case box only where the case changes it.
    double water = loadCase.GetKindIndex() == 1 ? waterBefore : -1e9;
    const double scale = 0.4 * h * std::min(1.0, loadCase.GetFigureScale(groundAltitude));
    return DrawFigure(dc, loadCase, x, y, w, h, groundAltitude, scale, water, computed);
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
