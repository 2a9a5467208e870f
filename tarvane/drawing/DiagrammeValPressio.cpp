#include "platform/core/NumberText.h"
#include "tarvane/drawing/DiagrammeValPressio.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tarvane/drawing/DiagrammeValPressioSupport.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/Rounding.h"

using namespace sketch;

CDiagrammeValPressio g_DiagrammeValPressio;

namespace {

// No label or grid walk of the sketch runs longer than this, whatever the data.
constexpr int kMaxWalk = 1000;

// Which store kind feeds the sketch in each mode; -1 none.
int WorkingStoreKind()
{
    const int tk = TestKind();
    const int fk = FoundationKind();
    if (Module() == 0) {
        switch (tk) {
        case 0: return 0;
        case 1: return 1;
        case 3: return 2;
        case 2: return 3;
        case 4: return 4;
        default: return -1;
        }
    }
    if (tk == 0) {
        switch (fk) {
        case 3: return 5;
        case 2: return 7;
        case 4: return 8;
        case 5:
        case 6: return 10;
        default: return -1;
        }
    }
    if (tk == 1)
        return 6;
    if (tk == 4)
        return 9;
    return -1;
}

bool FramedMode()
{
    const int tk = TestKind();
    return Module() == 0 ? (tk >= 0 && tk <= 4) : (tk == 0 || tk == 1 || tk == 4);
}

} // namespace

void CPointCroquis::Draw(platform::DeviceContext& dc, bool highlighted) const
{
    int b = 2;
    if (highlighted) {
        Pen(dc, 12);
        Brush(dc, 2);
        b = 3;
    } else {
        switch (kind) {
        case 0: Pen(dc, 4); Brush(dc, 0); break;
        case 1: Pen(dc, 8); Brush(dc, 1); break;
        case 2: Pen(dc, 30); Brush(dc, 7); break;
        case 3: Pen(dc, 31); Brush(dc, 7); break;
        default: Pen(dc, 0); Brush(dc, 3); break;
        }
    }
    switch (kind) {
    case 0: dc.rectangle(x - b, y - b, x + b, y + b); break;
    case 1:
    case 3: dc.ellipse(x - b, y - b, x + b, y + b); break;
    case 2:
        Line(dc, x - b, y - b, x + b, y + b);
        Line(dc, x - b, y + b, x + b, y - b);
        break;
    default: break;
    }
}

CDiagrammeValPressio::CDiagrammeValPressio() = default;

int CDiagrammeValPressio::DepthToScreen(double depth) const
{
    const double extent = m_bottomDepth - m_topDepth;
    if (!(extent > 0) || !std::isfinite(extent) || !std::isfinite(depth))
        return m_plotTop;
    return ToCoord((std::max(depth, m_topDepth) - m_topDepth) / extent * m_plotHeight) + m_plotTop;
}

double CDiagrammeValPressio::ScreenToDepth(int y) const
{
    if (m_plotHeight == 0)
        return m_topDepth;
    return static_cast<double>(y - m_plotTop) / m_plotHeight * (m_bottomDepth - m_topDepth) + m_topDepth;
}

int CDiagrammeValPressio::ValueToX(double value) const
{
    const double range = std::log10(m_valueMax) - std::log10(0.1);
    if (!(range > 0) || !std::isfinite(range))
        return m_plotLeft;
    const double v = std::isfinite(value) ? std::max(value, 0.1) : 0.1;
    return ToCoord((std::log10(v) - std::log10(0.1)) / range * m_plotWidth) + m_plotLeft;
}

void CDiagrammeValPressio::ForgetLastDrawing()
{
    // The hit test must see only what this drawing draws: no rectangle, mark or point of an earlier one.
    m_drawnStructureKind = 0;
    m_drawnStructureRect = {};
    m_projectWaterMarkDrawn = false;
    m_oedoWaterMarkDrawn = false;
    m_layerCount = 0;
    m_layerRects.clear();
    m_stripCells.clear();
    m_pointCount = 0;
    m_secondCount = 0;
    g_Fondation.rcCroquis = {};
    g_FondationProf.rcCroquis = {};
    g_ColonneBallastees.rcCroquis = {};
    g_InclusionRigide.rcCroquis = {};
    g_GroupePieux.rcCroquis = {};
}

void CDiagrammeValPressio::RecordStructure(int kind, const platform::Rect& rect)
{
    m_drawnStructureKind = kind;
    m_drawnStructureRect = rect;
    const CRectangle r{rect.left, rect.top, rect.right, rect.bottom};
    switch (kind) {
    case 2: g_Fondation.rcCroquis = r; break;
    case 4:
    case 9: g_FondationProf.rcCroquis = r; break;
    case 5: g_ColonneBallastees.rcCroquis = r; break;
    case 6: g_InclusionRigide.rcCroquis = r; break;
    case 7: g_GroupePieux.rcCroquis = r; break;
    default: break;
    }
}

void CDiagrammeValPressio::ChooseWorkingSounding()
{
    m_sounding.Clear();
    m_secondSounding.Clear();
    m_testKind = TestKind();
    m_storeKind = WorkingStoreKind();
    m_soundingAsStored = false;
    if (const CValPressio* s = StoreSounding(m_storeKind)) {
        m_sounding = *s;
        m_sounding.Repair();
        m_soundingAsStored = m_sounding.Count() == s->Count();
    }
    if (Module() == 1 && TestKind() == 0 && FoundationKind() == 4) {
        const CInclusionRigide& ir = g_InclusionRigide;
        const double zTF = ir.dProfBase - ir.dLongueur;
        const double zP = zTF - ir.dEpaisseurMatelas;
        if (zP != zTF && m_sounding.Count() > 0) {
            m_soundingAsStored = false;
            m_sounding.ReplaceValuesBetweenDepths(zP, zTF, ir.dPlMatelas, ir.dEmMatelas, ir.nTypeSolMatelas,
                                                  ir.dAlphaMatelas, ir.dGammaMatelas, ir.dPoissonMatelas,
                                                  m_secondSounding);
        }
        m_secondSounding.Repair();
    }
}

void CDiagrammeValPressio::ComputeExtents()
{
    const int tk = TestKind();
    const int fk = FoundationKind();
    const int n = m_sounding.Count();
    const int n2 = m_secondSounding.Count();
    m_topDepth = m_bottomDepth = 0.0;
    if (n > 0) {
        if (m_sounding.vProfondeur.front() < 0)
            m_topDepth = m_sounding.vProfondeur.front();
        if (m_sounding.vProfondeur[n - 1] > 0)
            m_bottomDepth = m_sounding.vProfondeur[n - 1];
    }
    if (n2 > 0) {
        m_topDepth = std::min(m_topDepth, m_secondSounding.vProfondeur.front());
        m_bottomDepth = std::max(m_bottomDepth, m_secondSounding.vProfondeur[n2 - 1]);
    }
    if (fk == 0) {
        const double zTF = g_Fondation.dProfondeurBase - g_Fondation.dHauteurEncastrement;
        const double zB = g_Fondation.dProfondeurBase;
        if (zTF < 0)
            m_topDepth = zTF;
        m_bottomDepth = std::max({m_bottomDepth, zB, zTF});
    }
    if (fk == 1) {
        const CRemblai& r = g_Remblai;
        const double zE = r.dProfondeurBase - r.dHauteur;
        if (m_topDepth > zE) {
            const int room = tk == 4 ? ToCoord(1.1285714285714286 * m_plotWidth) : ToCoord(0.4 * m_plotWidth);
            const double b = r.ComputeBaseWidth();
            const double extent = m_bottomDepth - m_topDepth;
            int widthUnits = 0;
            if (extent > 0)
                widthUnits = ToCoord((std::max(b, m_topDepth) - m_topDepth) / extent * m_plotHeight) -
                             ToCoord((std::max(0.0, m_topDepth) - m_topDepth) / extent * m_plotHeight);
            const double ratio = widthUnits > room ? static_cast<double>(room) / widthUnits : 1.0;
            m_topDepth = ratio < 1 ? RoundToDecimals(zE * ratio, 2) : zE * ratio;
        }
        m_bottomDepth = std::max(m_bottomDepth, r.dProfondeurBase);
    }
    if (g_DonneesGenerales.bNappe)
        m_bottomDepth = std::max(m_bottomDepth, g_DonneesGenerales.dProfNappe);
    if (tk == 4) {
        if (m_topDepth + 1 >= m_bottomDepth) {
            m_bottomDepth = m_topDepth + 1;
            if (g_Fondation.bTalus)
                m_bottomDepth += 2;
        }
    } else if (m_topDepth >= m_bottomDepth) {
        m_bottomDepth = m_topDepth + 1;
    }
    if (!std::isfinite(m_topDepth) || !std::isfinite(m_bottomDepth)) {
        m_topDepth = 0;
        m_bottomDepth = 1;
    }

    // Value range.
    double m = 0.2;
    auto take = [&m](double v) {
        if (std::isfinite(v))
            m = std::max(m, v);
    };
    for (int i = 0; i < n; ++i) {
        take(m_sounding.vValeur1[i]);
        if (tk == 0) {
            take(m_sounding.vValeur2[i]);
            if (fk == 5)
                take(m_sounding.vValeur5[i]);
        }
    }
    for (int i = 0; i < n2; ++i) {
        take(m_secondSounding.vValeur1[i]);
        if (tk == 0) {
            take(m_secondSounding.vValeur2[i]);
            if (fk == 4 && m_secondSounding.vValeur4[i] != 0)
                take(m_secondSounding.vValeur2[i] / m_secondSounding.vValeur4[i]);
        }
    }
    m_valueMax = 2 * m;
    m_bottomDepth *= 1.05;
    if (m_bottomDepth <= m_topDepth) // a negative bottom made shallower by the factor
        m_bottomDepth = m_topDepth + 1;

    // Points.
    const bool thirdSeries = Module() == 1 && tk == 0 && (fk == 5 || fk == 6);
    m_pointCount = n;
    for (auto& s : m_series)
        s.clear();
    for (int i = 0; i < n; ++i) {
        const double z = m_sounding.vProfondeur[i];
        auto point = [&](int kind, double v) { return CPointCroquis{z, kind, v, ValueToX(v), DepthToScreen(z)}; };
        m_series[0].push_back(point(0, m_sounding.vValeur1[i]));
        m_series[1].push_back(point(1, m_sounding.vValeur2[i]));
        if (thirdSeries)
            m_series[2].push_back(point(2, m_sounding.vValeur5[i]));
    }
    m_secondCount = n2;
    for (auto& s : m_secondSeries)
        s.clear();
    for (int i = 0; i < n2; ++i) {
        const double z = m_secondSounding.vProfondeur[i];
        auto point = [&](int kind, double v) { return CPointCroquis{z, kind, v, ValueToX(v), DepthToScreen(z)}; };
        m_secondSeries[0].push_back(point(0, m_secondSounding.vValeur1[i]));
        m_secondSeries[1].push_back(point(1, m_secondSounding.vValeur2[i]));
        if (Module() == 1 && tk == 0 && fk == 4) {
            const double alpha = m_secondSounding.vValeur4[i];
            m_secondSeries[2].push_back(point(3, alpha != 0 ? m_secondSounding.vValeur2[i] / alpha : std::nan("")));
        }
    }
}

bool CDiagrammeValPressio::DrawSketch(platform::DeviceContext& dc, int x, int y, int w, int h)
{
    return TestKind() == 5 ? DrawOedoSketch(dc, x, y, w, h) : DrawDataSketch(dc, x, y, w, h);
}

bool CDiagrammeValPressio::DrawDataSketch(platform::DeviceContext& dc, int x, int y, int w, int h)
{
    // The sketch's labels stand on white over the lines they mark, on a page as in a window.
    const ScopedBackgroundMode opaque(dc, platform::BackgroundMode::Opaque);
    ForgetLastDrawing();
    ChooseWorkingSounding();
    m_plotLabels.reset();
    m_valueLabels.clear();
    m_plotTexts.clear();
    m_usedZones.clear();
    m_valuesLeftOut = false;
    m_footText.reset();
    m_frame = {x, y, x + w, y + h};
    const bool large = w >= 475;
    m_fonts = large ? Fonts{4, 7, 3, 9, 0, 2, 6, 5} : Fonts{15, 18, 14, 19, 12, 13, 17, 16};

    const int tk = TestKind();
    const int fk = FoundationKind();
    const bool narrow = tk == 4 || (Module() == 1 && fk == 4 && tk == 0);
    m_plotLeft = x + w / 10;
    m_plotTop = y + h / 10;
    m_plotWidth = (narrow ? ToCoord(0.85 * w) : w) - w / 2;
    m_plotHeight = h - (3 * h) / 20;

    if (FramedMode()) {
        ComputeExtents();

        Font(dc, m_fonts.a);
        Align(dc, kLeftTop);
        TextColour(dc, 0);
        Text(dc, x + 3, m_plotTop + m_plotHeight / 2,
             GetText(g_DonneesGenerales.modeCote.IsElevationMode() ? 37242 : 30000));

        std::vector<platform::Rect> axisNumbers; // the value axis' numbers, which the plot's texts keep clear
        if (m_pointCount >= 2) {
            std::vector<int> anchors;
            std::vector<bool> decades;
            std::vector<std::string> labels;
            int mantissa = 0;
            int exponent = -1;
            for (int k = 0; k < kMaxWalk; ++k) {
                mantissa = mantissa == 1 ? 2 : mantissa + 2;
                if (mantissa >= 10) {
                    mantissa = 1;
                    ++exponent;
                }
                const double v = mantissa * std::pow(10.0, exponent);
                if (v >= m_valueMax)
                    break;
                anchors.push_back(ValueToX(v));
                decades.push_back(mantissa == 1);
                labels.push_back(platform::WithoutExponents(platform::StringPrintf("%g", v)));
            }
            // Near each decade the labels stand closer than they are high (0.8 beside 1): those that
            // would run into a neighbour are left out, never a decade's.
            Font(dc, m_fonts.g);
            Align(dc, kLeftBottom);
            TextColour(dc, 1);
            std::string widest;
            for (const std::string& label : labels)
                if (dc.textExtent(label).width > dc.textExtent(widest).width)
                    widest = label;
            const std::vector<bool> kept = KeptTickLabels(anchors, decades, TickLabelSpacing(dc, widest, true));
            for (std::size_t k = 0; k < anchors.size(); ++k) {
                if (kept[k]) {
                    Font(dc, m_fonts.g);
                    Align(dc, kLeftBottom);
                    TextColour(dc, 1);
                    Text(dc, anchors[k], m_plotTop - 2, labels[k]);
                    axisNumbers.push_back(TextCellAt(dc, anchors[k], m_plotTop - 2, labels[k]));
                }
                Pen(dc, 16);
                Line(dc, anchors[k], m_plotTop, anchors[k], m_plotTop + m_plotHeight);
            }
        }

        Pen(dc, 0);
        dc.selectBrush(platform::Brush::hollow());
        dc.rectangle(x, y, x + w, y + h);
        const int r = m_plotLeft + m_plotWidth;
        const int b = m_plotTop + m_plotHeight;
        Line(dc, m_plotLeft, m_plotTop, r, m_plotTop);
        Line(dc, m_plotLeft, m_plotTop, m_plotLeft, b);
        Line(dc, r, m_plotTop, r, b);
        Line(dc, m_plotLeft, b, r, b);

        DrawColumnFrames(dc);
        DrawTitleAndLegend(dc, x, y, w, h);

        if (m_sounding.Count() == 0)
            return true;

        // The value labels stand inside the plot, clear of its depth ticks, on their points' levels where
        // they can; they are placed last, once every curve, line and text of the plot is drawn.
        m_plotLabels.emplace(platform::Rect{m_plotLeft + 3, m_plotTop + 1, r - 3, b - 1}, 3);
        // Two numbers side by side on one line keep a blank apart, so that they never read as one: a blank
        // of the larger of the labels' fonts.
        Font(dc, m_fonts.d);
        int blank = BlankWidth(dc);
        Font(dc, m_fonts.h);
        blank = std::max(blank, BlankWidth(dc));
        m_plotLabels->KeepTextsApart(blank);
        for (const platform::Rect& cell : axisNumbers)
            m_plotLabels->AddKeptBox(cell);

        DrawDepthLabels(dc, x);
        DrawSecondSounding(dc);
        const auto platformLabels = static_cast<std::ptrdiff_t>(m_valueLabels.size());
        DrawSoundingCurves(dc, x, w);
        // The platform's sounding runs along the soil's but between the platform's depths: where both
        // label a point alike, the soil's label is the one written.
        std::rotate(m_valueLabels.begin(), m_valueLabels.begin() + platformLabels, m_valueLabels.end());
        for (std::size_t k = 0; k < m_valueLabels.size(); ++k)
            m_valueLabels[k].order = static_cast<int>(k);
        DrawCPhiStrip(dc);
        DrawImprovedValues(dc);
    }

    // The marks and the structure stand on the extents of the last framed drawing; before any there is
    // no depth axis to put them on.
    if (!(m_bottomDepth > m_topDepth)) {
        PlaceValueLabels(dc);
        return true;
    }
    DrawSiteMarks(dc, x);

    if (Module() == 0) {
        if (fk == 1)
            DrawEmbankmentSketch(dc, x, y, w, h);
        else
            DrawFootingSketch(dc, x, y, w, h);
    } else {
        switch (fk) {
        case 3:
        case 6: DrawPileSketch(dc, x, y, w, h); break;
        case 2: DrawStoneColumnSketch(dc, x, y, w, h); break;
        case 4: DrawRigidInclusionSketch(dc, x, y, w, h, m_plotLeft + m_plotWidth); break;
        case 5: DrawPileGroupSketch(dc, x, y, w, h); break;
        default: break;
        }
    }
    PlaceValueLabels(dc);
    return true;
}

void CDiagrammeValPressio::DrawDepthLabels(platform::DeviceContext& dc, int frameLeft)
{
    m_extrapolatedCaptionFoot = m_plotLeft - 10;
    double value = (m_bottomDepth - m_topDepth) * 0.5;
    double mantissa = 0;
    int exponent = 0;
    SplitDecimalExponent(value, mantissa, exponent);
    const double step = std::pow(10.0, exponent);
    if (!(step > 0) || !std::isfinite(step))
        return;
    std::vector<DepthLabel> labels;
    Font(dc, m_fonts.h);
    double d = 0;
    for (int k = 0; k < kMaxWalk && d > m_topDepth; ++k)
        d -= step;
    for (int k = 0; k < kMaxWalk && d < m_bottomDepth; ++k, d += step) {
        // The walk starts at a multiple of the step at or above the top: one above it (-10 over an
        // embankment whose crest is 2 m up) lies beyond the axis and would sit on its top edge,
        // against the depth there.
        if (d < m_topDepth - 1e-9 * step)
            continue;
        const int yd = DepthToScreen(d);
        Pen(dc, 0);
        Line(dc, m_plotLeft, yd, m_plotLeft + 3, yd);
        Line(dc, m_plotLeft + m_plotWidth, yd, m_plotLeft + m_plotWidth - 3, yd);
        // Multiples of a power of ten: round away the drift of the repeated sums.
        std::string label = platform::WithoutExponents(platform::WithoutNegativeZeros(platform::StringPrintf("%g", Shown(RoundToDecimals(d, 6)))));
        const platform::Size size = dc.textExtent(label);
        labels.push_back({yd, std::move(label), size});
    }
    PlaceExtrapolatedCaption(dc, labels, frameLeft);
    // A label that the ground level's caption (or the extrapolated values', where the margin has no
    // room beside the labels) would cover is left out; its tick stays.
    const std::vector<platform::Rect> captions = SiteCaptionCells(dc);
    Font(dc, m_fonts.h);
    Align(dc, kRightBottom);
    TextColour(dc, 1);
    for (const DepthLabel& l : labels) {
        const platform::Rect cell{m_plotLeft - 3 - l.size.width, l.y - l.size.height, m_plotLeft - 3, l.y};
        const bool covered = std::any_of(captions.begin(), captions.end(), [&](const platform::Rect& c) {
            return c.left < cell.right && cell.left < c.right && c.top < cell.bottom && cell.top < c.bottom;
        });
        if (!covered) {
            Text(dc, m_plotLeft - 3, l.y, l.text);
            if (m_plotLabels)
                m_plotLabels->AddKeptBox(cell);
        }
    }
}

void CDiagrammeValPressio::PlaceExtrapolatedCaption(platform::DeviceContext& dc, const std::vector<DepthLabel>& labels,
                                                    int frameLeft)
{
    const std::optional<double> from = ExtrapolatedFromDepth();
    if (!from)
        return;
    // The caption reads upwards along its zone, its foot 10 units left of the axis: where the depth
    // labels beside the zone reach further left (11, 12, 13 beside it), it stands left of them instead,
    // so that none is lost; unless it would then run into the depth axis' own caption or out of the frame.
    Font(dc, m_fonts.b);
    const platform::Size e = dc.textExtent(GetText(30020));
    const int middle = (DepthToScreen(*from) + m_plotTop + m_plotHeight) / 2;
    const int top = middle - e.width / 2, bottom = middle + e.width / 2;
    int widest = 0;
    for (const DepthLabel& l : labels)
        if (l.y - l.size.height < bottom && top < l.y)
            widest = std::max(widest, l.size.width);
    if (m_plotLeft - 3 - widest >= m_extrapolatedCaptionFoot)
        return; // the labels end right of its foot
    const int beside = m_plotLeft - 3 - widest - 2;
    Font(dc, m_fonts.a);
    const platform::Size a = dc.textExtent(GetText(g_DonneesGenerales.modeCote.IsElevationMode() ? 37242 : 30000));
    const int axisMiddle = m_plotTop + m_plotHeight / 2;
    const bool meetsAxisCaption = beside - e.height < frameLeft + 3 + a.height && axisMiddle - a.width < bottom &&
                                  top < axisMiddle;
    if (beside - e.height > frameLeft && !meetsAxisCaption)
        m_extrapolatedCaptionFoot = beside;
}

namespace {

// A caption in the margin left of the plot, right-aligned at `right` from `top` down: broken at blanks
// into lines no wider than `room` ("Nivel / freático"), a word wider than that condensed
// ("Grundwasser"), so that it never runs across the sketch's frame.
void MarginCaption(platform::DeviceContext& dc, int right, int top, const std::string& text, int room)
{
    Align(dc, kRightTop);
    std::vector<std::string> words;
    std::string widest;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) {
            words.push_back(text.substr(start, end - start));
            if (dc.textExtent(words.back()).width > dc.textExtent(widest).width)
                widest = words.back();
        }
        start = end + 1;
    }
    if (dc.textExtent(text).width <= room || room <= 0) {
        Text(dc, right, top, text);
        return;
    }
    // A word that would narrow beyond reading is broken in two near its middle with a hyphen
    // ("Grund-" over "wasser").
    {
        const int least = LeastReadableWidth(dc);
        const std::optional<platform::Font> trial = CondenseToWidth(dc, widest, room);
        const bool unreadable = trial && dc.font().width < least;
        if (trial)
            dc.selectFont(*trial);
        if (unreadable) {
            std::vector<std::string> broken;
            for (const std::string& word : words) {
                if (dc.textExtent(word).width <= room) {
                    broken.push_back(word);
                    continue;
                }
                std::size_t cut = word.size() / 2;
                while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
                    --cut;
                if (cut == 0) {
                    broken.push_back(word);
                    continue;
                }
                broken.push_back(word.substr(0, cut) + "-");
                broken.push_back(word.substr(cut));
            }
            words = std::move(broken);
            widest.clear();
            for (const std::string& word : words)
                if (dc.textExtent(word).width > dc.textExtent(widest).width)
                    widest = word;
        }
    }
    const std::optional<platform::Font> previous = CondenseToWidth(dc, widest, room);
    const int line = dc.textMetrics().height;
    const std::vector<std::string> lines = WrapWords(dc, words, room);
    for (std::size_t k = 0; k < lines.size(); ++k)
        Text(dc, right, top + static_cast<int>(k) * line, lines[k]);
    if (previous)
        dc.selectFont(*previous);
}

} // namespace

void CDiagrammeValPressio::DrawSiteMarks(platform::DeviceContext& dc, int frameLeft)
{
    const int L = m_plotLeft;
    const int tk = TestKind();
    const int fk = FoundationKind();

    // Water table: the project's, or for piles the pile's own.
    const bool pileWater = Module() == 1 && fk == 3 && g_FondationProf.bFrottementNegatif && g_FondationProf.bNappeFrottementNegatif;
    if (g_DonneesGenerales.bNappe || pileWater) {
        const bool own = !g_DonneesGenerales.bNappe;
        const double level = own ? g_FondationProf.dProfNappeFrottementNegatif : g_DonneesGenerales.dProfNappe;
        const int Y = DepthToScreen(level);
        Pen(dc, Selected(3) ? 7 : 4);
        Line(dc, L, Y, L - 20, Y);
        const platform::Point mark[] = {{L - 9, Y}, {L - 12, Y - 4}, {L - 6, Y - 4}, {L - 9, Y}, {L - 11, Y + 2},
                                        {L - 7, Y + 4}, {L - 11, Y + 6}, {L - 7, Y + 8}};
        dc.polyline(mark);
        Font(dc, m_fonts.h);
        TextColour(dc, 2);
        Align(dc, kCentreBottom);
        Text(dc, L - 20, Y - 3, Num("%g m", own ? level : Shown(level)));
        Font(dc, m_fonts.d);
        MarginCaption(dc, L - 2, Y + 9, GetText(30017), L - frameLeft - 4);
        m_projectWaterMarkDrawn = true;
        m_projectWaterMark = {L, Y};
    }

    // Ground level.
    const double zg = GroundLevelDepth();
    const int Yg = DepthToScreen(zg);
    Pen(dc, 18);
    Line(dc, L, Yg, L - 20, Yg);
    for (const auto& [a, b] : {std::pair{19, 17}, {16, 14}, {13, 11}, {7, 9}, {4, 6}, {1, 3}})
        Line(dc, L - a, Yg, L - b, Yg + 5);
    Font(dc, m_fonts.h);
    TextColour(dc, 4);
    Align(dc, kCentreBottom);
    Text(dc, L - 20, Yg - 3, Num("%g", Shown(zg)));

    // Soft layer.
    if (Module() == 0 && tk == 0 && g_DonneesGenerales.bCoucheMolle) {
        const int Yt = DepthToScreen(g_DonneesGenerales.dProfHautCoucheMolle);
        const int Yb = DepthToScreen(g_DonneesGenerales.dProfBasCoucheMolle);
        Pen(dc, 18);
        const platform::Point layer[] = {{L, Yt}, {L - 20, Yt}, {L - 20, Yb}, {L, Yb}};
        dc.polyline(layer);
        Font(dc, m_fonts.h);
        TextColour(dc, 4);
        Align(dc, kCentreBottom);
        Text(dc, L - 20, Yt - 3, Num("%g", g_DonneesGenerales.dProfHautCoucheMolle));
        Text(dc, L - 20, Yb - 3, Num("%g", g_DonneesGenerales.dProfBasCoucheMolle));
        Font(dc, m_fonts.d);
        MarginCaption(dc, L - 2, Yb + 2, GetText(30018), L - frameLeft - 4);
    }

    Font(dc, m_fonts.d);
    MarginCaption(dc, L - 2, Yg + 5, GetText(30019), L - frameLeft - 4);

    // Marked zone: from the level of the last point before the first marked one (the first point's own
    // level when that one is marked) down to the bottom of the plot.
    if (const std::optional<double> from = ExtrapolatedFromDepth()) {
        const int Y = DepthToScreen(*from);
        const int bottom = m_plotTop + m_plotHeight;
        Pen(dc, 29);
        Line(dc, L, Y, L - 10, Y);
        Brush(dc, 7);
        Pen(dc, 30);
        DrawArrow(L, Y, L, bottom, 2, dc, 3);
        Font(dc, m_fonts.b);
        TextColour(dc, 7);
        Align(dc, kCentreBottom);
        Text(dc, m_extrapolatedCaptionFoot, (Y + bottom) / 2, GetText(30020));
    }
}

double CDiagrammeValPressio::GroundLevelDepth() const
{
    const int fk = FoundationKind();
    if (Module() == 0) {
        // A series on the embedment moves the base from the project's own embedment: the ground stays
        // where the project has it.
        return fk == 1 ? g_Remblai.dProfondeurBase : g_Fondation.dProfondeurBase - g_Fondation.dHauteurEncastrement;
    }
    if (fk == 3 || fk == 6)
        return g_FondationProf.dProfBase - g_FondationProf.dLongueur;
    if (fk == 2)
        return g_ColonneBallastees.dProfondeurTF;
    if (fk == 4)
        return g_InclusionRigide.dProfBase - g_InclusionRigide.dLongueur;
    return 0;
}

std::optional<double> CDiagrammeValPressio::ExtrapolatedFromDepth() const
{
    const int n = m_sounding.Count();
    for (int i = 0; i < n && i < static_cast<int>(m_sounding.vbAjoute.size()); ++i)
        if (m_sounding.vbAjoute[i])
            return m_sounding.vProfondeur[i > 0 ? i - 1 : 0];
    return std::nullopt;
}

std::vector<platform::Rect> CDiagrammeValPressio::SiteCaptionCells(platform::DeviceContext& dc)
{
    const int L = m_plotLeft;
    std::vector<platform::Rect> cells;
    // The ground level's caption, right-aligned at L - 2 from its level + 5 down (one line: a short
    // abbreviation in every language).
    Font(dc, m_fonts.d);
    const std::string ground = GetText(30019);
    const platform::Size g = dc.textExtent(ground);
    const int Yg = DepthToScreen(GroundLevelDepth());
    cells.push_back({L - 2 - g.width, Yg + 5, L - 2, Yg + 5 + g.height});
    // The extrapolated values' caption reads upwards, centred on its zone, its foot where
    // PlaceExtrapolatedCaption put it.
    if (const std::optional<double> from = ExtrapolatedFromDepth()) {
        Font(dc, m_fonts.b);
        const platform::Size e = dc.textExtent(GetText(30020));
        const int middle = (DepthToScreen(*from) + m_plotTop + m_plotHeight) / 2;
        const int foot = m_extrapolatedCaptionFoot;
        cells.push_back({foot - e.height, middle - e.width / 2, foot, middle + e.width / 2});
    }
    return cells;
}
