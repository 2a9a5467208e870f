// The frame of the result sheet: page outlines, the data sketch, the right column, the project-file
// and identification boxes, the sections chosen by module, test kind and structure, the title block
// of every page and the body frames of continuation pages; the page count and the page entry points.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"
#include "tarvane/sheets/result/TitleBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/NumberText.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/document/UserConfig.h"
#include "tarvane/drawing/DiagrammeValPressio.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

namespace {

// The version and release date shown in the identification box.
constexpr const char* kVersion = "V1.4.8";
constexpr const char* kReleaseDate = "12/03/2026";

// The lines of `text` within `width` units in the selected font: broken at blanks, and a word wider
// than a line goes on from where the line stands, broken after the last '_', '-', '.' or '/' that keeps
// the line within the width, else after the last letter that does (never inside a letter's bytes); at
// least one letter a line, so this ends.
std::vector<std::string> BreakWithin(platform::DeviceContext& dc, std::string_view text, int width)
{
    const auto skipBlanks = [&](std::size_t at) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        return at;
    };
    const auto wordEnd = [&](std::size_t at) { return std::min(text.find(' ', at), text.size()); };
    std::vector<std::string> lines;
    for (std::size_t start = skipBlanks(0); start < text.size();) {
        // The longest run of whole words from `start` within the width.
        std::size_t end = start;
        for (std::size_t candidate = wordEnd(start);; candidate = wordEnd(skipBlanks(candidate))) {
            if (dc.textWidth(text.substr(start, candidate - start)) > width)
                break;
            end = candidate;
            if (candidate == text.size())
                break;
        }
        // The next word, where it is wider than a line by itself, begins on this line.
        const std::size_t word = end == start ? start : skipBlanks(end);
        if (word < text.size() && (end == start || dc.textWidth(text.substr(word, wordEnd(word) - word)) > width)) {
            std::size_t fits = end, separator = end;
            for (std::size_t next = word + 1; next <= wordEnd(word); ++next) {
                if (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
                    continue;
                if (dc.textWidth(text.substr(start, next - start)) > width)
                    break;
                fits = next;
                if (std::string_view("_-./").find(text[next - 1]) != std::string_view::npos)
                    separator = next;
            }
            end = separator > word ? separator : fits;
        }
        if (end == start) {
            // Not even one letter fits: the letter alone.
            end = start + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                ++end;
        }
        std::string line(text.substr(start, end - start));
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(std::move(line));
        start = skipBlanks(end);
    }
    return lines;
}

// A text laid out in a box `width` by `height` units: its lines, their font and their step.
struct NameLayout {
    std::vector<std::string> lines;
    platform::Font font;
    int lineHeight = 1;
};

// The least height of a name's letters (about 5 points on paper) before they are narrowed beyond reading.
constexpr int kLeastNameHeight = 7;

// `text` in the box: in the selected font where it fits; else in the widest letters that read (down to
// LeastReadableWidth) and hold it in the lines the box holds, the tallest first (down to
// kLeastNameHeight); else at that height in letters as narrow as they need. The selected font is kept.
NameLayout LayOutName(platform::DeviceContext& dc, const std::string& text, int width, int height)
{
    const platform::Font natural = dc.font();
    const auto attempt = [&](const platform::Font& font) -> std::optional<NameLayout> {
        dc.selectFont(font);
        NameLayout layout{BreakWithin(dc, text, width), font, std::max(1, dc.textMetrics().height)};
        const bool fits = static_cast<int>(layout.lines.size()) * layout.lineHeight <= height &&
                          std::all_of(layout.lines.begin(), layout.lines.end(),
                                      [&](const std::string& line) { return dc.textWidth(line) <= width; });
        if (!fits)
            return std::nullopt;
        return layout;
    };
    std::optional<NameLayout> layout = attempt(natural);
    const int tallest = std::abs(natural.height);
    for (int h = tallest; !layout && h >= std::min(kLeastNameHeight, tallest); --h) {
        platform::Font font = h == tallest ? natural : platform::FontAtHeight(natural, h);
        font.width = 0;
        dc.selectFont(font);
        const int least = LeastReadableWidth(dc);
        const int start = natural.width > 0 ? std::max(1, natural.width * h / std::max(1, tallest))
                                            : std::max(1, dc.textMetrics().averageCharWidth);
        for (int w = std::max(start, least); !layout && w >= least; --w) {
            font.width = w;
            layout = attempt(font);
        }
    }
    if (!layout) {
        platform::Font font = FontAtHeight(natural, std::min(kLeastNameHeight, tallest));
        font.width = 0;
        dc.selectFont(font);
        for (int w = std::max(1, dc.textMetrics().averageCharWidth); !layout && w >= 1; --w) {
            font.width = w;
            layout = attempt(font);
        }
        if (!layout) {
            // Not even the narrowest letters hold it in the box: drawn in them on the lines they take.
            font.width = 1;
            dc.selectFont(font);
            layout = NameLayout{BreakWithin(dc, text, width), font, std::max(1, dc.textMetrics().height)};
        }
    }
    dc.selectFont(natural);
    return *layout;
}

// A device that draws nothing: the page count runs the painters on it. Text is measured like the
// recording device, though no page break depends on it.
class CountingDC final : public platform::DeviceContext {
public:
    CountingDC() : DeviceContext(platform::DeviceInfo{}) {}

protected:
    void paintPolyline(std::span<const platform::Point>) override {}
    void paintPolygon(std::span<const platform::Point>) override {}
    void paintRectangle(const platform::Rect&) override {}
    void paintRoundRect(const platform::Rect&, int, int) override {}
    void paintEllipse(const platform::Rect&) override {}
    void paintArc(ArcShape, const platform::Rect&, platform::Point, platform::Point) override {}
    void paintFillRect(const platform::Rect&, const platform::Brush&) override {}
    void paintText(platform::Point, std::string_view) override {}
    void paintTextBlock(const platform::TextBlock&) override {}
    void paintImage(const platform::Image&, const platform::Rect&) override {}
    int measureText(std::string_view text) override
    {
        return static_cast<int>(text.size()) * 7;
    }
    platform::TextMetrics measureFont() override
    {
        platform::TextMetrics m;
        m.height = 14;
        m.ascent = 11;
        m.descent = 3;
        return m;
    }
};

void ClosedRect(platform::DeviceContext& dc, int left, int top, int right, int bottom)
{
    const platform::Point pts[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    dc.polyline(pts);
}

} // namespace

std::string Num(const char* format, std::optional<double> value)
{
    if (!value)
        return "-";
    return platform::WithoutExponents(platform::WithoutNegativeZeros(platform::FormatChecked(format, *value == 0 ? 0.0 : *value)));
}

namespace {

// A format whose conversions all take numbers, filled with values that may be missing: a missing
// value shows as "-" in place of its conversion. Any other format goes through the checked
// formatter as it stands (which marks a mismatch).
// A figure the engineer typed (a length, a depth, a mesh, a modulus), written in full: a "%.Ng"
// conversion takes as many more digits as the number needs to read back as it stands (10.02 m, not
// "10"; 10000 MPa, not "1e+04"), rounding errors of a sum beyond 1e-9 of it left out (11.05 - 10 writes
// 1.05). Any other conversion as it stands.
std::string TypedFigure(const std::string& spec, double v)
{
    const std::string plain = platform::FormatChecked(spec, v);
    if (spec.size() < 4 || spec.compare(0, 2, "%.") != 0 || spec.back() != 'g' ||
        spec.find_first_not_of("0123456789", 2) != spec.size() - 1)
        return plain;
    const double a = std::fabs(v);
    for (int p = std::atoi(spec.c_str() + 2); p <= 15; ++p) {
        const std::string text = platform::StringPrintf("%.*g", p, v);
        double back = 0.0;
        const bool exponent = text.find('e') != std::string::npos && a >= 1e-4 && a < 1e15;
        if (platform::ParseDouble(text, back) && !exponent && std::fabs(back - v) <= 1e-9 * std::max(1.0, a))
            return text;
    }
    return plain;
}

std::string FillFormat(const std::string& format, std::initializer_list<std::optional<double>> values,
                       bool typed = false)
{
    const platform::ParsedFormat parsed = platform::ParseFormat(format);
    bool allFloating = parsed.Valid() && parsed.conversions.size() <= values.size();
    for (const auto& c : parsed.conversions)
        allFloating = allFloating && c.kind == platform::ArgumentKind::Floating && !c.widthFromArgument &&
                      !c.precisionFromArgument;
    if (!allFloating) {
        // Let the checked formatter report the mismatch.
        switch (values.size()) {
        case 0: return platform::FormatChecked(format);
        case 1: return platform::FormatChecked(format, values.begin()[0].value_or(0.0));
        default: return platform::FormatChecked(format, values.begin()[0].value_or(0.0), values.begin()[1].value_or(0.0));
        }
    }
    std::string out;
    std::size_t from = 0;
    auto literal = [&](std::size_t to) { out += platform::FormatChecked(format.substr(from, to - from)); };
    std::size_t k = 0;
    for (const auto& c : parsed.conversions) {
        literal(c.offset);
        const std::optional<double> v = values.begin()[k++];
        const double x = v && *v == 0 ? 0.0 : v.value_or(0.0);
        from = c.offset + c.spec.size();
        // A figure the engineer typed reads as typed; a load of 1000 kN or more with all its digits,
        // never "1e+03 kN".
        out += v ? platform::WithoutExponents(platform::WithoutNegativeZeros(
                       typed ? TypedFigure(c.spec, x) : FormatPageNumber(c.spec, x, std::string_view(format).substr(from))))
                 : std::string("-");
    }
    literal(format.size());
    return out;
}

} // namespace

std::string FillNum(const std::string& format, std::initializer_list<std::optional<double>> values)
{
    return FillFormat(format, values);
}

std::string FillTyped(const std::string& format, std::initializer_list<std::optional<double>> values)
{
    return FillFormat(format, values, true);
}

ResultSheetPainter::ResultSheetPainter(platform::DeviceContext& dcIn, CProjet& projectIn)
    : dc(dcIn), project(projectIn), res(projectIn.FeuilleResultat)
{
}

unsigned ResultSheetPainter::VerdictColour(bool satisfied)
{
    return g_TablePolices.Colour(satisfied ? 6 : 5).packed();
}

std::string ResultSheetPainter::VerdictText(bool satisfied)
{
    return satisfied ? GetText(37002) : GetText(37001);
}

void ResultSheetPainter::TextAt(int tx, int ty, const std::string& text)
{
    dc.textOut(tx, ty, text);
}

std::optional<platform::Font> ResultSheetPainter::FitTo(const std::string& text, int room)
{
    return FitToWidth(dc, text, room);
}

int ResultSheetPainter::LineStep()
{
    return std::max(1, std::abs(dc.font().height));
}

void ResultSheetPainter::TextWithin(int tx, int ty, const std::string& text, int room)
{
    const std::optional<platform::Font> previous = FitTo(text, room);
    dc.textOut(tx, ty, text);
    if (previous)
        dc.selectFont(*previous);
}

void ResultSheetPainter::TextWithinLines(int tx, int ty, const std::string& text, int room, int lines)
{
    const NarrowedLines shown = NarrowOrWrap(dc, text, room, lines);
    for (std::size_t k = 0; k < shown.lines.size(); ++k)
        dc.textOut(tx, ty + 15 * static_cast<int>(k), shown.lines[k]);
    if (shown.previous)
        dc.selectFont(*shown.previous);
}

int ResultSheetPainter::ValueAndReference(int from, int to, int ty, const std::string& text, const std::string& reference)
{
    // The least height (about 7 points on paper) of the letters a value and its reference shrink to.
    constexpr int kLeastReferenceHeight = 10;
    std::optional<platform::Font> together;
    const int blank = dc.textExtent(" ").width;
    if (!reference.empty()) {
        const int room = to - from - dc.textExtent(text).width - blank;
        if (dc.textExtent(reference).width > room) {
            const std::optional<platform::Font> trial = CondenseToWidth(dc, reference, room);
            const bool readable = trial && dc.font().width >= LeastReadableWidth(dc);
            if (trial)
                dc.selectFont(*trial);
            if (!readable)
                together = ShrinkToBox(dc, text + " " + reference, to - from, dc.textMetrics().height, kLeastReferenceHeight);
        }
    }
    const unsigned align = dc.textAlign();
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    TextAt(from, ty, text);
    const int end = from + dc.textExtent(text).width;
    if (!reference.empty()) {
        dc.setTextAlign(platform::TextAlign::Right | platform::TextAlign::Top);
        TextWithin(to, ty, reference, to - end - dc.textExtent(" ").width);
    }
    dc.setTextAlign(align);
    if (together)
        dc.selectFont(*together);
    return end;
}

void ResultSheetPainter::Frame(int left, int top, int right, int bottom)
{
    ClosedRect(dc, left, top, right, bottom);
}

void ResultSheetPainter::Font(int entry)
{
    g_TablePolices.SelectFont(dc, entry);
}

void ResultSheetPainter::Pen(int entry)
{
    g_TableStylos.SelectPen(dc, entry);
}

void ResultSheetPainter::Colour(int entry)
{
    dc.setTextColour(g_TablePolices.Colour(entry));
}

void ResultSheetPainter::DrawSheet()
{
    const CConfigSortie& cfg = project.ConfigSortie;
    const CFondation& fnd = project.Fondation;
    const int entryX = res.nOrigineX;
    const int entryY = res.nOrigineY;
    const bool bare = dc.isPrinting() || res.bExportImage;

    // 1. Origin of the sheet being drawn; a printed or exported page has its own.
    res.nOrigineY += res.nDecalagePage;
    if (bare) {
        res.nOrigineX = 0;
        res.nOrigineY = res.nDecalagePage;
    }
    x = res.nOrigineX;
    y = res.nOrigineY;
    res.nNbPages = 1;

    // 2. Page outline.
    Pen(13);
    if (!bare)
        ClosedRect(dc, x, y, x + 750, y + 1060);

    // 3. Data sketch.
    if (!counting) {
        if (cfg.g_testKind == 5)
            g_DiagrammeValPressio.DrawOedoSketch(dc, x + 10, y + 10, 440, 510);
        else
            g_DiagrammeValPressio.DrawDataSketch(dc, x + 10, y + 10, 440, 510);
    }

    const int nCases = static_cast<int>(fnd.vCharge.size());
    const bool shallow = project.calcModule == 0;
    // 4.-5. Right column, shallow module.
    if (shallow && cfg.g_testKind == 5) {
        int yy = y + 10;
        if (cfg.RunCalcKind() == 0 && cfg.g_foundationKind == 1)
            yy = DrawEmbankmentBlock();
        if (!project.Remblai.bInfini && y + 485 - yy > 0)
            project.Remblai.DrawPlan(dc, x + 475, yy, 270, y + 485 - yy, 0);
    } else if (shallow) {
        int yy = y + 10;
        if (cfg.RunCalcKind() == 0 && (cfg.g_testKind == 0 || cfg.g_testKind == 4) && cfg.g_foundationKind == 1) {
            yy = DrawEmbankmentBlock();
        } else {
            DrawFootingBlock(yy);
            yy += 7;
        }
        DrawSoilBlock(yy);
        yy += 7;
        if (fnd.bTalus) {
            DrawSlopeBlock(yy);
            yy += 7;
        }
        if (cfg.RunCalcKind() == 0 && cfg.g_testKind == 0 && cfg.g_foundationKind == 1 && !project.Remblai.bInfini)
            yy += 7;
        if ((cfg.bCpSemPressioSeismeNFEN19985 && fnd.bChargesSaisies && cfg.g_standard == 10) || cfg.g_testKind == 0 ||
            cfg.g_testKind == 1 || cfg.g_testKind == 4) {
            int seismic = 0;
            for (int k = 0; k < nCases; ++k)
                if (At(fnd.vSituation, static_cast<std::size_t>(k)).value_or(-1) == 5)
                    ++seismic;
            if (seismic > 0)
                DrawSeismicBlock(yy);
        }
    }
    // 6. Right column, deep module.
    const bool pile = !shallow && cfg.g_foundationKind == 3;
    const bool columns = !shallow && cfg.g_foundationKind == 2;
    if (pile)
        DrawPileDataBlocks();
    else if (columns)
        DrawStoneColumnData();
    const bool inclusions = !shallow && cfg.g_foundationKind == 4;
    if (inclusions) {
        int yy = y + 10;
        DrawRigidInclusionData(yy);
        DrawLoadTransferPlatformData(yy);
    }
    if (!shallow && cfg.g_foundationKind == 5)
        DrawPileGroupSection();
    else if (!shallow && cfg.g_foundationKind == 6)
        DrawSinglePileSection();

    // 7.-8. Project file and identification.
    if (g_document != nullptr && !g_document->GetPathName().empty())
        DrawProjectFileBox();
    DrawIdentificationBox();

    // 9. Lower part.
    if (cfg.g_testKind == 5) {
        DrawOedoEmbankmentResults();
    } else if (shallow && cfg.g_testKind == 0 && cfg.g_foundationKind == 1) {
        DrawEmbankmentResults();
    } else if (pile) {
        DrawPileBearingSection();
        DrawPileSettlementSection();
    } else if (columns) {
        DrawStoneColumnBearing();
        DrawStoneColumnSettlement();
    } else if (inclusions) {
        DrawRigidInclusionBearing();
        DrawRigidInclusionSettlement();
    } else if (shallow) {
        const bool casesGiven = fnd.bChargesSaisies && nCases > 0;
        const bool perCase = casesGiven && cfg.RunCalcKind() != 1 && cfg.RunCalcKind() != 2 && cfg.g_foundationKind == 0 &&
                             cfg.g_testKind >= 0 && cfg.g_testKind <= 4;
        if (perCase)
            DrawVerificationSections(y + 575);
        else
            DrawBearingSection();
        bool goOn = true;
        if (!perCase) {
            DrawSettlementSection();
            goOn = cfg.g_foundationKind == 0;
        }
        if (goOn && cfg.g_standard == 10 && cfg.RunCalcKind() != 1 && cfg.RunCalcKind() != 2 &&
            (cfg.g_testKind == 0 || cfg.g_testKind == 1) && fnd.bRadier &&
            (fnd.bVarierModuleRadier || fnd.bVarierEpaisseurRadier)) {
            if (!casesGiven)
                res.nNbPages = 1;
            DrawRaftStiffnessSection();
        }
    }

    // The rows of the charts' keys that their charts had no room for, on pages of their own.
    DrawCarriedKeys();

    // 10. Title block of every page.
    DrawTitleBlock();

    // 11. Continuation pages.
    if (res.nNbPages > 1) {
        for (int c = 0; c < res.nNbPages; ++c) {
            const int yc = y + kPageStep * c;
            Pen(13);
            if (!bare)
                ClosedRect(dc, x, yc, x + 750, yc + 1060);
            if (cfg.g_foundationKind >= 1 && cfg.g_foundationKind <= 4) {
                Pen(0);
                ClosedRect(dc, x + 10, yc + 10, x + 740, yc + 970);
            }
        }
    }

    // 12.
    res.nOrigineX = entryX;
    res.nOrigineY = entryY;
}

void ResultSheetPainter::DrawProjectFileBox()
{
    Pen(0);
    ClosedRect(dc, x + 470, y + 495, x + 740, y + 520);
    Font(27);
    Colour(0);
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    const std::string title = g_document != nullptr ? g_document->GetTitle() : std::string();
    // A long project name stays whole inside the box: in narrower letters while they read, then smaller
    // ones, on as many lines as the box holds, broken at blanks and, in a name without them, inside it.
    const std::string text = platform::FormatChecked(GetText(31801), title);
    const platform::Rect box{x + 475, y + 497, x + 735, y + 518};
    const platform::Font previous = dc.font();
    const NameLayout layout = LayOutName(dc, text, box.width(), box.height());
    dc.selectFont(layout.font);
    for (std::size_t k = 0; k < layout.lines.size(); ++k)
        dc.textOut(box.left, box.top + static_cast<int>(k) * layout.lineHeight, layout.lines[k]);
    dc.selectFont(previous);
}

void ResultSheetPainter::DrawIdentificationBox()
{
    Pen(0);
    ClosedRect(dc, x + 10, y + 525, x + 740, y + 565);
    // The program's picture (28 x 30 at x + 20, y + 531) ships with the Windows resources only; the
    // box keeps its place.
    Font(32);
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    Colour(0);
    TextAt(x + 60, y + 527, platform::FormatChecked(GetText(102), kVersion, kReleaseDate));
    TextAt(x + 60, y + 545, GetText(130) + " " + GetText(129));
    TextAt(x + 315, y + 527, GetText(117) + ", " + GetText(124));
    TextAt(x + 315, y + 547, GetText(126));
    dc.setTextAlign(platform::TextAlign::Right | platform::TextAlign::Top);
    TextAt(x + 730, y + 527, GetText(127));
}

void ResultSheetPainter::DrawTitleBlock()
{
    const CCartouche& c = project.Cartouche;
    // The calculation date in local time; placeholders when the conversion fails.
    int day = 0, month = 0, year = 0, hour = -1, minute = -1;
    const std::time_t t = static_cast<std::time_t>(res.nDateCalcul);
    std::tm tmLocal{};
    if (localtime_r(&t, &tmLocal) != nullptr) {
        day = tmLocal.tm_mday;
        month = tmLocal.tm_mon + 1;
        year = tmLocal.tm_year + 1900;
        hour = tmLocal.tm_hour;
        minute = tmLocal.tm_min;
    }
    const std::string date = platform::FormatChecked("%.2d/%.2d/%.2d %.2d:%.2d", day, month, year, hour, minute);
    for (int p = 0; p < res.nNbPages; ++p) {
        const int yp = y + kPageStep * p;
        DrawTitleBlockTexts(dc, c, x, yp, date);
        if (const std::shared_ptr<const platform::Image> logo = TitleBlockLogo())
            DrawImageFitted(dc, *logo, x + 12, yp + 997, 41, 166);
        Pen(0);
        ClosedRect(dc, x + 10, yp + 975, x + 740, yp + 1040);
        dc.moveTo(x + 180, yp + 975);
        dc.lineTo(x + 180, yp + 1040);
        dc.moveTo(x + 675, yp + 975);
        dc.lineTo(x + 675, yp + 1040);
        dc.moveTo(x + 10, yp + 995);
        dc.lineTo(x + 675, yp + 995);
    }
}

} // namespace resultsheet

using resultsheet::ResultSheetPainter;

void DrawResultSheet(platform::DeviceContext& dc, CProjet& project)
{
    ScopedCurrentProject current(project);
    ResultSheetPainter painter(dc, project);
    painter.DrawSheet();
}

bool SettlementMapLacksItsData(CProjet& project)
{
    resultsheet::CountingDC dc;
    CFeuilleResultat& res = project.FeuilleResultat;
    const int pages = res.nNbPages;
    bool lacking = false;
    {
        ScopedCurrentProject current(project);
        ResultSheetPainter painter(dc, project);
        painter.counting = true;
        painter.DrawSheet();
        lacking = painter.mapWithoutData;
    }
    res.nNbPages = pages;
    return lacking;
}

int ResultSheetPageCount(CProjet& project)
{
    resultsheet::CountingDC dc;
    CFeuilleResultat& res = project.FeuilleResultat;
    const int pages = res.nNbPages;
    {
        ScopedCurrentProject current(project);
        ResultSheetPainter painter(dc, project);
        painter.counting = true;
        painter.DrawSheet();
    }
    const int counted = res.nNbPages < 1 ? 1 : res.nNbPages;
    res.nNbPages = pages;
    return counted;
}

void DrawResultPage(platform::DeviceContext& dc, CProjet& project, int page)
{
    CFeuilleResultat& res = project.FeuilleResultat;
    // Every sheet has its first page; a later one is checked against the count first.
    if (page < 0 || (page > 0 && page >= ResultSheetPageCount(project)))
        return;
    const int keepX = res.nOrigineX, keepY = res.nOrigineY, keepOffset = res.nDecalagePage;
    const bool keepExport = res.bExportImage;
    const int saved = dc.save();
    dc.intersectClipRect(platform::Rect{0, 0, resultsheet::kPageWidth + 1, resultsheet::kPageHeight + 1});
    // Page `page` of the stack lands at (0, 0): the origin moves up by its top.
    if (dc.isPrinting() || res.bExportImage) {
        res.nDecalagePage = -resultsheet::PageTop(page);
    } else {
        res.nOrigineX = 0;
        res.nOrigineY = -resultsheet::PageTop(page);
        res.nDecalagePage = 0;
    }
    DrawResultSheet(dc, project);
    dc.restore(saved);
    res.nOrigineX = keepX;
    res.nOrigineY = keepY;
    res.nDecalagePage = keepOffset;
    res.bExportImage = keepExport;
}
