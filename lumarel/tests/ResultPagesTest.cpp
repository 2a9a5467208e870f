// Result pages drawn on the recording device: title block, logo, case boxes, the page break of
// the results tables, the pages that exist only after their runs, and the input sketch's hit test.
#include "lumarel/ConsolidationRun.h"
#include "lumarel/LumarelDrawing.h"
#include "lumarel/LumarelHelpers.h"
#include "lumarel/ResultPages.h"
#include "lumarel/SolsTassement.h"
#include "platform/gfx/RecordingDC.h"

#include <unistd.h>
#include <gtest/gtest.h>

#include <set>

#include <map>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace lumarel {
namespace {

using platform::DrawOp;
using platform::RecordingDC;

platform::DeviceInfo Printer() {
    platform::DeviceInfo d;
    d.printer = true;
    return d;
}

// A study of examples/lumarel/ as the program reads it.
bool ReadSample(const char* name, LumarelStudy& study) {
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    return ReadStudyFile(std::filesystem::path(source ? source : ".") / "examples/lumarel" / name, study).ok;
}

std::unique_ptr<CCasCharge> Fill(double thickness, int periods) {
    auto c = std::make_unique<CCasChargeRemblaiInfini>();
    c->m_dEpaisseur = thickness;
    c->m_dGamma = 20;
    c->SetPeriodCount(periods);
    for (int p = 0; p < periods; ++p) c->SetPeriod(p, p == 0 && periods == 1 ? 0.0 : 10.0 * (p + 1), 0);
    c->SetName("cas");
    return c;
}

// A study of 4 sub-layers with results made up for `cases` cases; case k has `periods[k]` time
// rows, and one period of 0 s makes it instantaneous.
struct Fixture {
    LumarelStudy study;
    ConsolidationResults results;
    Fixture(const std::vector<int>& periods) {
        study.ResetStudy();
        study.sousCouches.SetCount(0);
        study.couches.SetCount(0);
        for (int i = 0; i < 4; ++i) study.sousCouches.Add(28.0 - 2 * i, 0, 0);
        study.couches.Add(1, 5);
        study.sols.Add(18, 1, 0.35, 0.03, 1e-7, 1e-6, 1);
        auto& r = results.page;
        r.m_nSubLayers = 4;
        r.m_nCases = int(periods.size());
        for (std::size_t k = 0; k < periods.size(); ++k) {
            const bool inst = periods[k] == 0;
            study.cas.push_back(Fill(1.0 + double(k), inst ? 1 : periods[k]));
            r.m_nTimes[k] = inst ? 1 : periods[k];
            r.m_dTimes[k][0] = inst ? 0.0 : 10.0;
            r.m_dTotalSettlement[k] = 0.1 * double(k + 1);
            for (int p = 0; p < r.m_nTimes[k]; ++p) {
                r.m_dTimeRows[k][p][CResultatsTassement::kTotalTime] = 1000.0 * (p + 1);
                r.m_dTimeRows[k][p][CResultatsTassement::kCumulatedSettlement] = 0.01 * (p + 1);
                r.m_dTimeRows[k][p][CResultatsTassement::kGroundAltitude] = 30.0;
            }
        }
    }
    ResultPageSet Pages() const {
        ResultPageSet pages;
        pages.SetRun(study, results);
        return pages;
    }
};

TEST(ResultPages, TitleBlockJoinsReferenceAndSignature) {
    struct Case {
        const char* reference;
        const char* signature;
        const char* shown;
    } cases[] = {{"", "JPB", "JPB"}, {"Dossier 12", "", "Dossier 12"}, {"Dossier 12", "JPB", "Dossier 12 _ JPB"},
                 {"", "", ""}};
    for (const Case& c : cases) {
        Fixture f({0});
        f.study.cartouche.m_strReference = c.reference;
        f.study.cartouche.m_strSignature = c.signature;
        ResultPageSet pages = f.Pages();
        RecordingDC dc(Printer());
        PageEnvironment env{&f.study, "/tmp/etude.qvd", "", 1000};
        pages.DrawAll(dc, env);
        bool found = false;
        for (const auto& t : dc.texts())
            if (t.at.x == 13 && t.at.y == 978) {
                EXPECT_EQ(t.text, c.shown);
                found = true;
                break;
            }
        EXPECT_EQ(found, *c.shown != 0) << c.shown;
    }
}

void WriteBmp(const std::filesystem::path& path, int w, int h) {
    const int row = (w * 3 + 3) / 4 * 4;
    const std::uint32_t size = 54 + std::uint32_t(row * h);
    std::vector<unsigned char> b(size, 0x80);
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[std::size_t(at + i)] = (v >> (8 * i)) & 0xFF;
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(6, 0);
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(w));
    put32(22, std::uint32_t(h));
    b[26] = 1;
    b[27] = 0;
    b[28] = 24;
    b[29] = 0;
    for (int i = 30; i < 54; ++i) b[std::size_t(i)] = 0;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

TEST(ResultPages, UserLogoFittedInItsBox) {
    const auto folder = std::filesystem::temp_directory_path() / ("lumarel_logo_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    WriteBmp(folder / "utilisateur.bmp", 200, 100);
    Fixture f({0});
    ResultPageSet pages = f.Pages();
    RecordingDC dc(Printer());
    pages.DrawAll(dc, PageEnvironment{&f.study, "", folder.string() + "/", 1000});
    const auto images = dc.callsOf(DrawOp::Image);
    ASSERT_FALSE(images.empty());
    // 39 / 100 of 200 × 100 is 78 × 39, centred: 13 + (164 − 78) / 2 = 56.
    EXPECT_EQ(images.front()->rect, (platform::Rect{56, 998, 134, 1037}));
    std::filesystem::remove_all(folder);

    RecordingDC without(Printer());
    pages.DrawAll(without, PageEnvironment{&f.study, "", folder.string() + "/", 1000});
    EXPECT_TRUE(without.callsOf(DrawOp::Image).empty());
}

TEST(ResultPages, OneBoxPerLoadCaseOnTheDataPage) {
    Fixture f({0, 0, 0});
    ResultPageSet pages = f.Pages();
    RecordingDC dc(Printer());
    pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000});
    std::vector<platform::Rect> boxes;
    for (const auto* c : dc.callsOf(DrawOp::Rectangle))
        if (c->rect.left == 10 && c->rect.right == 740 && c->rect.top >= 560 && c->rect.bottom < 1000)
            boxes.push_back(c->rect);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].top, 560);
    EXPECT_EQ(boxes[2].top, 724);
    EXPECT_EQ(boxes[2].bottom, 799);
    EXPECT_TRUE(dc.findText("Fichier : "));
}

TEST(ResultPages, TheFileOfTheDataPageStaysUnderItsFrame) {
    // The path, right-aligned at the frame's right side (740), starts at its left side (10) at the most.
    // The page's font is 12 high with letters 4 wide: "Fichier : " and a short path fit; the long one,
    // 188 characters in all (752 units), does not fit the 730 units: narrowed to 3 its letters would keep
    // half of their normal 6, so it takes smaller ones, in the font's proportions: at 11 high 4 x 11 / 12
    // -> 4 wide again, at 10 high 4 x 10 / 12 -> 3 wide, 564 units.
    struct Case {
        std::string path;
        int height, width;
    };
    const Case cases[] = {
        {"/tmp/x.qvd", 12, 4},
        {"/home/ingenieur/projets/2026/Zone d'activite des Quatre Chemins/Lot 3 - Batiment logistique/etudes d'execution/remblais/tassements remblai de prechargement phase 2 variante B.qvd", 10, 3},
    };
    for (const Case& c : cases) {
        Fixture f({0});
        ResultPageSet pages = f.Pages();
        RecordingDC dc(Printer());
        pages.DrawAll(dc, PageEnvironment{&f.study, c.path, "", 1000});
        const auto file = dc.findText("Fichier : " + c.path);
        ASSERT_TRUE(file) << c.path;
        EXPECT_GE(file->cell.left, 10) << c.path;
        EXPECT_LE(file->cell.right, 740) << c.path;
        EXPECT_EQ(file->font.height, c.height) << c.path;
        EXPECT_EQ(file->font.width, c.width) << c.path;
    }
}

TEST(ResultPages, EveryDescriptionLineInsideItsBox) {
    // A strip fill has eight description lines: they are written closer to stay in the 72-unit box.
    CCasChargeRemblaiSemiInfini strip;
    strip.SetName("Bande");
    strip.SetPeriodCount(1);
    strip.SetPeriod(0, 1, CCasCharge::kYears);
    RecordingDC dc;
    const int used = DrawDescription(dc, strip, 13, 562, 545, 72);
    const auto texts = dc.texts();
    ASSERT_EQ(texts.size(), strip.DescriptionLines().size());
    EXPECT_LE(used, 72);
    for (const auto& t : texts) {
        EXPECT_GE(t.cell.top, 562) << t.text;
        EXPECT_LE(t.cell.bottom, 562 + 72) << t.text;
    }
}

TEST(ResultPages, InstantaneousCaseThenTimeDependentCaseShareAPage) {
    Fixture f({0, 3});
    ResultPageSet pages = f.Pages();
    RecordingDC dc(Printer());
    EXPECT_EQ(pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000}), 2);
    const auto first = dc.findText("Cas de charge 1 : Remblai infini");
    const auto second = dc.findText("Cas de charge 2 : Remblai infini");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->at.y, kPageStep + 230);
    EXPECT_EQ(second->at.y, kPageStep + 260);
    // The total of the case that follows the instantaneous one: its own final settlement, which
    // holds the other's load already (TheTotalOfACaseHoldsTheInstantaneousCaseBeforeIt).
    EXPECT_FALSE(dc.findText("0.3"));
    const auto total = dc.findText("0.2");
    ASSERT_TRUE(total);
    EXPECT_EQ(total->at.y, kPageStep + 290 + 40 + 30 * 4);
    // Three time rows, 30 apart, from c + 110 + 30 n.
    for (int p = 0; p < 3; ++p) {
        const auto t = dc.findText(std::to_string(1000 * (p + 1)));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->at.y, kPageStep + 290 + 110 + 120 + 30 * p);
    }
}

// An instantaneous fill followed by a fill observed over a year: the engine leaves the load of a
// case computed without time to the next case, whose final settlement is then that of both loads.
// The table prints it once: one sub-layer 30 to 10 m (soil 16.5 kN/m³, e0 1.8, Cc 0.6), water at
// 25 m, so p0 = 16.5 × 5 + (16.5 - 9.81) × 5 = 115.95 kPa; two fills of 1 m × 20 kN/m³,
// s = 0.6 / 2.8 × 20 × log10((115.95 + 40) / 115.95) = 0.551634 m (not 0.296179 + 0.551634).
// Runs `study` through the engine's library (its files in a temporary folder) and draws its pages.
::testing::AssertionResult DrawPagesOfARun(const LumarelStudy& study, RecordingDC& dc) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lumarel-pages-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    InProcessConsolidationEngine engine;
    const RunOutcome run = RunConsolidationStudy(study, (folder / "etude.kzt").string(), engine);
    std::filesystem::remove_all(folder);
    if (!run.ok) return ::testing::AssertionFailure() << run.message;
    ResultPageSet pages;
    pages.SetRun(study, run.results);
    pages.DrawAll(dc, PageEnvironment{&study, "", "", 1000});
    return ::testing::AssertionSuccess();
}

TEST(ResultPages, TheTotalOfACaseHoldsTheInstantaneousCaseBeforeIt) {
    LumarelStudy study;
    study.ResetStudy();
    study.sols.Add(16.5, 1.8, 0.6, 0.08, 3e-8, 1.5e-7, 3);
    for (const double period : {0.0, 1.0}) {
        auto fill = std::make_unique<CCasChargeRemblaiInfini>();
        fill->SetName(period == 0.0 ? "Premier remblai" : "Second remblai");
        fill->m_dEpaisseur = 1.0;
        fill->m_dGamma = 20.0;
        fill->SetPeriodCount(1);
        fill->SetPeriod(0, period, CCasCharge::kYears);
        study.cas.push_back(std::move(fill));
    }
    RecordingDC dc(Printer());
    ASSERT_TRUE(DrawPagesOfARun(study, dc));
    const auto label = dc.findText("Tass. (sans effet de déjaugeage) (m) :");
    ASSERT_TRUE(label);
    double total = 0.0;
    for (const platform::DrawnText& t : dc.texts())
        if (t.at.y == label->at.y && t.at.x == 233) total = std::stod(t.text);
    EXPECT_NEAR(total, 0.551634, 2e-6);
}

// Whether a straight stroke passes through a rectangle (Liang-Barsky clipping).
bool Crosses(const platform::DrawnSegment& s, const platform::Rect& r) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {double(s.from.x - r.left), double(r.right - s.from.x), double(s.from.y - r.top),
                        double(r.bottom - s.from.y)};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] <= 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    return t0 < t1;
}

// The figures of the results pages: no line of the page strikes through a label of a figure (the
// calculation points, the fill's dimensions), as the sub-layers' lines did through "Pt. calcul".
// A line drawn before the label is hidden by its white ground; none is drawn over it.
TEST(ResultPages, NoLineStrikesThroughTheLabelsOfTheFigures) {
    LumarelStudy study;
    ASSERT_TRUE(ReadSample("deux-remblais-temps.qvd", study));
    study.optionTempsTassement = false;
    RecordingDC dc(Printer());
    ASSERT_TRUE(DrawPagesOfARun(study, dc));
    int labels = 0;
    for (int page : {2, 3}) {
        // The figure's box on the page: (160, 20) to (590, 200).
        const platform::Rect box{160, (page - 1) * kPageStep + 20, 590, (page - 1) * kPageStep + 200};
        for (const platform::DrawnText& t : dc.texts()) {
            if (t.cell.left < box.left || t.cell.right > box.right || t.cell.top < box.top || t.cell.bottom > box.bottom)
                continue;
            ++labels;
            const platform::DcState& state = dc.calls()[t.callIndex].state;
            for (const platform::DrawnSegment& line : dc.segments()) {
                if (!Crosses(line, t.cell)) continue;
                const bool hidden = line.callIndex < t.callIndex && t.backgroundMode == platform::BackgroundMode::Opaque &&
                                    state.backgroundColour == platform::Colour::white();
                EXPECT_TRUE(hidden) << "page " << page << ": a line from (" << line.from.x << ", " << line.from.y
                                    << ") to (" << line.to.x << ", " << line.to.y << ") through \"" << t.text << "\"";
            }
        }
    }
    EXPECT_GE(labels, 2 * 4) << "the crest, the height and two calculation points on each page";
}

// The time curve's U axis runs over the combined final settlement of the cases: the settlement
// reached when the last case begins plus that case's final settlement. Made-up results of two
// cases of two time rows: reached 0.02 m (the first case's last row) + 0.2 m = 0.22 m. The curve
// rises to 0.22 m; the graduation (range 0 to 0.22 widened by 5 %, step 0.1) gives the
// settlements 0, 0.1 and 0.2 m, that is U = 0, 45.45 and 90.91 %.
TEST(ResultPages, TheTimeCurveIsGraduatedOverTheCombinedFinalSettlement) {
    Fixture f({2, 2});
    f.results.curveCount = 1;
    for (int k = 0; k < kCurvePoints; ++k) f.results.curves[0][std::size_t(k)] = 0.22 * k / (kCurvePoints - 1);
    f.study.optionTempsTassement = true;
    ResultPageSet pages = f.Pages();
    RecordingDC dc(Printer());
    pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000});
    for (const char* u : {"0.00", "45.45", "90.91"}) EXPECT_TRUE(dc.findText(u)) << u;
    EXPECT_FALSE(dc.findText("100.00"));
}

TEST(ResultPages, TablePassingTheLimitGoesToANewPage) {
    // Each time-dependent case ends its page: the second case's table starts page 3.
    Fixture f({2, 2});
    ResultPageSet pages = f.Pages();
    RecordingDC dc(Printer());
    EXPECT_EQ(pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000}), 3);
    EXPECT_EQ(pages.PageCount(), 3);
    EXPECT_EQ(pages.PageObjects(), 5);
    const auto second = dc.findText("Cas de charge 2 : Remblai infini");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->at.y, 2 * kPageStep + 230);
    EXPECT_TRUE(dc.findText("page 3"));
}

TEST(ResultPages, ProfileAndTimePagesOnlyAfterTheirRuns) {
    Fixture f({2});
    {
        ResultPageSet pages = f.Pages();
        RecordingDC dc(Printer());
        EXPECT_EQ(pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000}), 2);
        EXPECT_FALSE(dc.findText("tassements (m)"));
        EXPECT_FALSE(dc.findText("U = Δh / Δh∞ (%)"));
    }
    f.results.profileShown = true;
    f.results.profileFrom = -20;
    f.results.profileTo = 20;
    f.results.curveCount = 1;
    for (int k = 0; k < kCurvePoints; ++k) f.results.curves[0][std::size_t(k)] = 0.001 * k;
    f.study.optionTempsTassement = true;
    ResultPageSet pages = f.Pages();
    RecordingDC dc(Printer());
    EXPECT_EQ(pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000}), 4);
    EXPECT_EQ(pages.PageCount(), 4);
    EXPECT_TRUE(dc.findText("page 3"));
    EXPECT_TRUE(dc.findText("page 4"));
    const auto u = dc.findText("U = Δh / Δh∞ (%)");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->at, (platform::Point{630, 3 * kPageStep + 46}));
}

// Each printed sheet, on an A4 printer of 2480 × 3508 pixels (210 × 297 mm) with margins of
// 1 cm: its page's title block where the page puts it on the sheet, the other pages clipped away.
// Worked by hand from the page geometry (750 × 1060 units, pages every 1166):
//   margins: left = trunc(1 × 2480 × 10 / 210) = 118, top = trunc(1 × 3508 × 10 / 297) = 118,
//   right = 118, bottom = 118; area 2244 × 3272 pixels.
//   isotropic: s = min(2244 / 750, 3272 / 1060) = min(2.992, 3.0868) = 2.992 pixels per unit.
//   title block (10, 975)-(740, 1040) of the page: x 118 + 29.92 = 147.92 to 118 + 2214.08 =
//   2332.08; y 118 + 2917.2 = 3035.2 to 118 + 3111.68 = 3229.68.
//   clip: the page, x 118 to 118 + 2244 = 2362, y 118 to 118 + 1060 × 2.992 = 3289.52.
TEST(ResultPages, EachPrintedSheetHoldsItsOwnPage) {
    Fixture f({2});
    f.results.profileShown = true;
    f.results.profileFrom = -20;
    f.results.profileTo = 20;
    f.results.curveCount = 1;
    f.study.optionTempsTassement = true;
    ResultPageSet pages = f.Pages();
    platform::DeviceInfo a4;
    a4.printer = true;
    a4.widthPixels = 2480;
    a4.heightPixels = 3508;
    a4.widthMm = 210;
    a4.heightMm = 297;
    a4.dpiX = a4.dpiY = 300;
    const PageEnvironment env{&f.study, "", "", 1000};
    ASSERT_EQ(LayOutPrintedPages(pages, env), 4);
    auto device = [](const platform::DcState& st, double x, double y) {
        const double sx = double(st.viewportExtent.width) / st.windowExtent.width;
        const double sy = double(st.viewportExtent.height) / st.windowExtent.height;
        return std::pair<double, double>{st.viewportOrigin.x + (x - st.windowOrigin.x) * sx,
                                         st.viewportOrigin.y + (y - st.windowOrigin.y) * sy};
    };
    for (int p = 1; p <= 4; ++p) {
        RecordingDC dc(a4);
        PreparePrintedPage(dc, p, PrintMargins{1, 1, 1, 1, true});
        pages.DrawAll(dc, env);
        // The title block of every page is drawn; only this page's falls on the sheet.
        int onSheet = 0;
        for (const platform::DrawCall* call : dc.callsOf(DrawOp::Rectangle)) {
            const platform::Rect r = call->rect;
            if (r.left != 10 || r.right != 740 || (r.top - 975) % kPageStep != 0 || r.bottom != r.top + 65) continue;
            const int page = (r.top - 975) / kPageStep + 1;
            ASSERT_TRUE(call->state.clip.has_value());
            const platform::RectF clip = *call->state.clip;
            EXPECT_NEAR(clip.left, 118, 0.6);
            EXPECT_NEAR(clip.top, 118, 0.6);
            EXPECT_NEAR(clip.right, 2362, 0.6);
            EXPECT_NEAR(clip.bottom, 3289.52, 0.6);
            const auto [x0, y0] = device(call->state, r.left, r.top);
            const auto [x1, y1] = device(call->state, r.right, r.bottom);
            if (page == p) {
                ++onSheet;
                EXPECT_NEAR(x0, 147.92, 0.6) << "page " << p;
                EXPECT_NEAR(y0, 3035.2, 0.6) << "page " << p;
                EXPECT_NEAR(x1, 2332.08, 0.6) << "page " << p;
                EXPECT_NEAR(y1, 3229.68, 0.6) << "page " << p;
            } else {
                EXPECT_TRUE(y1 <= clip.top || y0 >= clip.bottom) << "page " << page << " shows on sheet " << p;
            }
        }
        EXPECT_EQ(onSheet, 1) << "sheet " << p;
    }
}

// The first pair of texts of a page whose cells overlap, or a text too faint to read on white
// (a channel above 128: the light grey of the lines); empty when the page reads cleanly.
std::string UnreadableText(const RecordingDC& dc, int page) {
    std::vector<platform::DrawnText> texts;
    for (const platform::DrawnText& t : dc.texts())
        if (t.cell.top >= (page - 1) * kPageStep && t.cell.bottom <= (page - 1) * kPageStep + kPageHeight && !t.text.empty())
            texts.push_back(t);
    for (const platform::DrawnText& t : texts)
        if (t.colour.red > 128 || t.colour.green > 128 || t.colour.blue > 128) return "faint: " + t.text;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const platform::Rect& a = texts[i].cell;
            const platform::Rect& b = texts[j].cell;
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                return "\"" + texts[i].text + "\" over \"" + texts[j].text + "\"";
        }
    return {};
}

// The settlement profile and the settlement-time curves over a range of spans and settlements:
// every label legible and clear of the others.
TEST(ResultPages, ProfileAndTimeLabelsAreLegibleAndApart) {
    const struct {
        double from, to, peak;
    } cases[] = {{-20, 20, 0.7}, {-35, 35, 0.7}, {-20, 20, 0.05}, {0, 50, 0.3}, {-7.5, 12.5, 1.2}, {-100, 100, 0.02}};
    for (const auto& c : cases) {
        Fixture f({2});
        // Periods of one month and two years: two marks on the time axis.
        f.study.cas[0]->SetPeriod(0, 1, CCasCharge::kMonths);
        f.study.cas[0]->SetPeriod(1, 2, CCasCharge::kYears);
        f.results.profileShown = true;
        f.results.profileFrom = c.from;
        f.results.profileTo = c.to;
        for (int k = 0; k < kProfilePoints; ++k) {
            const double x = c.from + k * (c.to - c.from) / 99;
            f.results.profile[std::size_t(k)] = c.peak * std::exp(-x * x / 200);
        }
        f.results.curveCount = 1;
        for (int k = 0; k < kCurvePoints; ++k)
            f.results.curves[0][std::size_t(k)] = c.peak * (1 - std::exp(-SettlementTimeAt(k) / 3e7));
        f.results.page.m_dTotalSettlement[0] = c.peak;
        f.study.optionTempsTassement = true;
        ResultPageSet pages = f.Pages();
        RecordingDC dc(Printer());
        ASSERT_EQ(pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000}), 4);
        EXPECT_EQ(UnreadableText(dc, 3), "") << "profile " << c.from << " to " << c.to << ", " << c.peak;
        EXPECT_EQ(UnreadableText(dc, 4), "") << "curves, " << c.peak;
    }
}

// A profile drawn far left of the axis' origin: its graduations are found at once, not walked to
// step by step from 0 (which would not end), and fall within the drawn range.
TEST(ResultPages, ProfileFarFromTheOriginIsGraduatedWithinItsRange) {
    Fixture f({1});
    f.results.profileShown = true;
    f.results.profileFrom = -1e12;
    f.results.profileTo = -1e12 + 40;
    for (int k = 0; k < kProfilePoints; ++k)
        f.results.profile[std::size_t(k)] = 0.1;
    ResultPageSet pages = f.Pages();
    RecordingDC dc(Printer());
    pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000});
    // Steps of 10 m from -1e12: labels -1e12, -1e12 + 10, … as "%g" rounds them, written with their
    // digits.
    bool graduated = false;
    for (const auto& t : dc.texts())
        graduated = graduated || t.text == "-1000000000000";
    EXPECT_TRUE(graduated);
}

// A load case's end time is marked on the settlement-time page where the time axis has room for
// it: after one day (the axis' left edge, where a mark's lines would vanish into the edge and its
// labels fall on the graduation's) and up to 100 years. Its label gives the digits the time has,
// in days or years: 180 days (15,552,000 s) read "180 j", never "16000000 s" as if 16,000,000 s
// were exact; 1.5 years (47,304,000 s) "1.5 a"; 1,000,000 s (11.57 days) "12 j".
TEST(ResultPages, LoadCaseEndTimesMarkedFromADayToAHundredYears) {
    const struct {
        double seconds;
        const char* label;  // the time label of the mark; empty when none is drawn
    } cases[] = {{1, ""},           {3600, ""},           {86400, ""},       {172800, "2 j"}, {1e6, "12 j"},
                 {15552000, "180 j"}, {47304000, "1.5 a"}, {3.1e9, "98 a"}, {4e9, ""}};
    for (const auto& c : cases) {
        Fixture f({1});
        f.study.cas[0]->SetPeriod(0, c.seconds, CCasCharge::kSeconds);
        f.results.curveCount = 1;
        for (int k = 0; k < kCurvePoints; ++k)
            f.results.curves[0][std::size_t(k)] = 0.5 * (1 - std::exp(-SettlementTimeAt(k) / 3e7));
        f.results.page.m_dTotalSettlement[0] = 0.5;
        f.study.optionTempsTassement = true;
        ResultPageSet pages = f.Pages();
        RecordingDC dc(Printer());
        ASSERT_EQ(pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000}), 3);
        int marks = 0;  // on the third page, the settlement-time page: the small vertical labels
        for (const platform::DrawnText& t : dc.texts())
            if (t.cell.top >= 2 * kPageStep && t.font.escapement == 900 && t.font.height == 9) {
                ++marks;
                EXPECT_EQ(t.text, c.label) << c.seconds;
            }
        EXPECT_EQ(marks, *c.label ? 1 : 0) << c.seconds;
    }
}

// Where rounding to two digits carries into a third, or the whole part has three, the label keeps
// them rather than write zeros in their place (worked from the seconds by hand: 99.7 years is
// 3,144,139,200 s; 364.6 days 31,501,440 s).
TEST(ResultPages, TimeMarkLabelsKeepTheDigitsTheyHave) {
    const struct {
        double seconds;
        const char* label;
    } cases[] = {{3144139200.0, "99.7 a"}, {3153600000.0, "100 a"}, {31501440.0, "365 j"},
                 {31536000.0, "1 a"},      {86400.0 * 9.96, "10 j"}, {45.0, "45 s"}};
    for (const auto& c : cases) EXPECT_EQ(TimeMarkLabel(c.seconds), c.label) << c.seconds;
}

// Cv and Cvs (m²/s) in exponent form, whose exponent reads at a glance where the zeros of 0.00000003
// are easily miscounted: the fewest significant digits, two at least, that give the value back, up to
// the digits asked for (six on the data page, as "%g", fifteen in a field).
TEST(ResultPages, CoefficientsOfConsolidationShowTheirExponent) {
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {{3e-8, 6, "3.0E-08"},           {1e-7, 6, "1.0E-07"},          {1.5e-7, 6, "1.5E-07"},
                 {2.5e-11, 15, "2.5E-11"},        {1.234e-9, 15, "1.234E-09"},   {1.23456789e-9, 6, "1.23457E-09"},
                 {1.23456789e-9, 15, "1.23456789E-09"}, {0.0, 6, "0"},          {4e-3, 6, "4.0E-03"}};
    for (const auto& c : cases) EXPECT_EQ(CoefficientText(c.value, c.digits), c.text) << c.value;

    // The data page's soil table: γ, e0, Cc and Ccs as figures, Cv and Cvs with their exponent.
    CSolsTassement soils;
    soils.Add(16.5, 1.8, 0.6, 0.08, 3e-8, 1.5e-7, 1);
    soils.Add(18.5, 0.9, 0.25, 0.04, 1e-7, 4e-7, 2);
    RecordingDC dc(Printer());
    DrawSoilTable(dc, soils, 420, 70);
    for (const char* text : {"16.5", "0.08", "3.0E-08", "1.5E-07", "1.0E-07", "4.0E-07"})
        EXPECT_TRUE(dc.findText(text)) << text;
    for (const platform::DrawnText& t : dc.texts()) EXPECT_EQ(t.text.find("0.0000"), std::string::npos) << t.text;
}

// With results by abscissa each block of columns is headed by its abscissa, on a line above the
// table over the middle of the block: in the total row the first block's "X = ..." ran into the
// row's label ("Tass. (sans effet de déjaugeage) (m)X = 0 m"), which now covers no other text.
TEST(ResultPages, EachBlockOfColumnsIsHeadedByItsAbscissa) {
    Fixture f({2});
    f.results.byAbscissa = {f.results.page, f.results.page, f.results.page};
    f.results.abscissae = {-12.5, 0, 7.5};
    ResultPageSet pages = f.Pages();
    RecordingDC dc(Printer());
    pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000});
    const auto label = dc.findText("Tass. (sans effet de déjaugeage) (m) :");
    ASSERT_TRUE(label);
    for (const platform::DrawnText& t : dc.texts()) {
        const platform::Rect& a = label->cell;
        const platform::Rect& b = t.cell;
        if (t.callIndex != label->callIndex) {
            EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                << "the total's label covers \"" << t.text << "\"";
        }
    }
    // Page 2 from y 1166: the case's title at the cursor 230, the table 30 + 15 lower (its top line
    // at 275 - 20), the headings' foot 3 units over that line, at 1166 + 252; the block b spans
    // 80 + 210 b to 290 + 210 b.
    const char* headings[] = {"X = -12.5 m", "X = 0 m", "X = 7.5 m"};
    for (int b = 0; b < 3; ++b) {
        bool found = false;
        for (const platform::DrawnText& t : dc.texts())
            found = found || (t.text == headings[b] && t.at == platform::Point{185 + 210 * b, 1166 + 252} &&
                              (t.align & platform::TextAlign::Centre) != 0);
        EXPECT_TRUE(found) << headings[b];
    }
}

// A result that is zero, or that six figures round to zero, is written 0, without a sign.
TEST(ResultPages, AZeroResultHasNoSign) {
    Fixture f({2});
    f.results.page.m_dFinalSettlement[0][0] = -0.0;
    f.results.page.m_dFinalStress[0][0] = -1e-12;  // "%g": -1e-12, a figure of its own
    f.results.page.m_dTimeRows[0][0][CResultatsTassement::kCumulatedSettlement] = -0.0;
    ResultPageSet pages = f.Pages();
    RecordingDC dc(Printer());
    pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000});
    auto textAt = [&](platform::Point at) {
        for (const platform::DrawnText& t : dc.texts())
            if (t.at == at) return t.text;
        return std::string("(none)");
    };
    // Page 2 from y 1166, the table from the cursor 260: the first row's foot at 260 + 40, its Δh at
    // x 233, σ'v final at 133; the first time row's foot at 260 + 110 + 4 x 30, its settlement at 90.
    EXPECT_EQ(textAt({233, 1166 + 300}), "0");
    EXPECT_EQ(textAt({133, 1166 + 300}), "-0.000000000001");
    EXPECT_EQ(textAt({90, 1166 + 490}), "0");
}

// Two cases of fill, the first ending at 180 days (1.5552e7 s) with 0.273112 m in the table, the
// second bringing the settlement to 0.6 m: the curve's samples after 180 days already hold the
// second case's load. The first case's mark gives the table's settlement, "0.27 m", at the height
// of the curve's samples before 180 days, not the mean of the samples around the end (0.44 m).
TEST(ResultPages, LoadCaseMarkGivesThePeriodsOwnSettlement) {
    Fixture f({1, 1});
    f.study.cas[0]->SetPeriod(0, 1.5552e7, CCasCharge::kSeconds);
    f.study.cas[1]->SetPeriod(0, 1, CCasCharge::kYears);
    auto& r = f.results.page;
    r.m_dTimeRows[0][0][CResultatsTassement::kTotalTime] = 1.5552e7;
    r.m_dTimeRows[0][0][CResultatsTassement::kCumulatedSettlement] = 0.273112;
    r.m_dTimeRows[1][0][CResultatsTassement::kTotalTime] = 1.5552e7 + 3.1536e7;
    r.m_dTimeRows[1][0][CResultatsTassement::kCumulatedSettlement] = 0.6;
    r.m_dTotalSettlement[1] = 0.35;
    f.results.curveCount = 1;
    for (int k = 0; k < kCurvePoints; ++k) {
        const double t = SettlementTimeAt(k);
        f.results.curves[0][std::size_t(k)] = t < 1e5 ? 0.273112 * t / 1e5 : t < 1.5552e7 ? 0.273112 : 0.6;
    }
    f.study.optionTempsTassement = true;
    ResultPageSet pages = f.Pages();
    RecordingDC dc(Printer());
    // The data page, a results page per case, then the settlement-time page.
    ASSERT_EQ(pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000}), 4);
    std::optional<platform::DrawnText> mark;
    for (const platform::DrawnText& t : dc.texts())
        if (t.cell.top >= 3 * kPageStep && t.text.size() > 2 && t.text.compare(t.text.size() - 2, 2, " m") == 0)
            mark = mark ? mark : t;
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->text, "0.27 m");
    EXPECT_TRUE(dc.findText("180 j"));
    // The label stands 1 unit above the mark's line, which meets the curve where it runs before
    // the end of the case.
    bool onCurve = false;
    for (const platform::DrawnSegment& s : dc.segments())
        if (s.pen.width == 2 && s.from.y == mark->at.y + 1 && s.from.x < mark->at.x) onCurve = true;
    EXPECT_TRUE(onCurve);
}

// The trapezoidal fill's sketch in the 175 x 67 box of the data page and in the 330 x 180 box of
// the results page: the crest width, the height and the calculation points' labels never run into
// each other, and the points' labels stay within the box, however close the points.
// The run computes at the calculation points of the first trapezoidal fill only; a second fill's own
// points (left from before the first was edited, or from the file) are no result of it. The
// sample's two fills, the second given points of its own: every "Pt. calcul" drawn, on the data page
// and on the figures, is one of the first fill's, each once per figure.
TEST(ResultPages, OnlyTheCalculationPointsTheRunComputesAreDrawn) {
    LumarelStudy study;
    ASSERT_TRUE(ReadSample("deux-remblais-temps.qvd", study));
    study.optionTempsTassement = false;
    std::vector<CCasChargeRemblaiTrapeze*> fills;
    for (auto& c : study.cas)
        if (c->GetKindIndex() == 5) fills.push_back(static_cast<CCasChargeRemblaiTrapeze*>(c.get()));
    ASSERT_EQ(fills.size(), 2u);
    std::set<std::string> computed;
    for (int a = 0; a < fills[0]->GetAbscissaCount(); ++a)
        computed.insert(platform::WithoutExponents(platform::StringPrintf("Pt. calcul %g", fills[0]->GetAbscissa(a))));
    ASSERT_FALSE(computed.empty());
    fills[1]->SetAbscissae({3.5, 17.25});
    RecordingDC dc(Printer());
    ASSERT_TRUE(DrawPagesOfARun(study, dc));
    std::map<std::string, int> drawn;
    for (const platform::DrawnText& t : dc.texts())
        if (t.text.rfind("Pt. calcul", 0) == 0) ++drawn[t.text];
    ASSERT_FALSE(drawn.empty());
    for (const auto& [text, count] : drawn) EXPECT_TRUE(computed.count(text)) << text << " is drawn, not computed";
    for (const std::string& text : computed) EXPECT_GE(drawn[text], 1) << text;
}

TEST(ResultPages, TrapezoidSketchLabelsDoNotOverlap) {
    const std::vector<std::vector<double>> pointSets = {{0, 5}, {0, 1, 2}, {-20, 0, 20}, {5, 0}};
    for (const auto& points : pointSets)
        for (const bool thumbnail : {true, false}) {
            CCasChargeRemblaiTrapeze c;
            c.m_dGamma = 20;
            c.m_dH = 3;
            c.m_dB = 10;
            c.m_dBg = c.m_dBd = 6;
            c.SetAbscissae(points);
            RecordingDC dc;
            const int x = 560, y = 4, w = thumbnail ? 175 : 330, h = thumbnail ? 67 : 180;
            if (thumbnail) {
                DrawCaseSketch(dc, c, x, y, w, h, &c);
            } else {
                double water = -1e9;
                DrawFigure(dc, c, x, y, w, h, 0.0, 87 * c.GetFigureScale(0.0), water, &c);
            }
            const std::vector<platform::DrawnText> texts = dc.texts();
            ASSERT_EQ(texts.size(), 2 + points.size());
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const platform::Rect& a = texts[i].cell;
                if (texts[i].text.rfind("Pt. calcul", 0) == 0) {
                    EXPECT_GE(a.left, x) << texts[i].text;
                    EXPECT_LE(a.right, x + w) << texts[i].text;
                }
                for (std::size_t j = i + 1; j < texts.size(); ++j) {
                    const platform::Rect& b = texts[j].cell;
                    const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
                    EXPECT_TRUE(apart) << "\"" << texts[i].text << "\" on \"" << texts[j].text << "\", box " << w;
                }
            }
        }
}

// A case box of a new water level (560, 4, 175 x 67) does not show the level in force: the arrow to
// the new level starts from the box's top edge whatever the depth. By hand: the box's scale is
// 0.4 x 67 / |level| (a level below 1 m), so the new level lies 26.8 units below the middle,
// 4 + 67 / 2 = 37 (whole units): 37 + 26.8 = 63.8, cut to 63; the arrow stands at 560 + 175 - 10.
// A level 1000 m or a million metres down puts the level in force a billion scaled metres away,
// which no int holds.
TEST(ResultPages, ANewWaterLevelInACaseBoxIsReachedFromTheBoxTop) {
    for (const double level : {-3.0, -20.0, -1000.0, -1e6}) {
        CCasChargeNappe c;
        c.m_dNouvelleNappe = level;
        RecordingDC dc;
        DrawCaseSketch(dc, c, 560, 4, 175, 67, &c);
        bool arrow = false;
        for (const platform::DrawnSegment& s : dc.segments())
            arrow = arrow || (s.from == platform::Point{725, 4} && s.to == platform::Point{725, 63});
        EXPECT_TRUE(arrow) << "level " << level << "\n" << dc.dump();
    }
}

TEST(ResultPages, SplitDecimalAndEndTimes) {
    struct Case {
        double v, m;
        int e;
    } cases[] = {{0.0, 0.0, 0}, {1000.0, 1.0, 3}, {-0.025, 2.5, -2}, {9.99, 9.99, 0}};
    for (const Case& c : cases) {
        double m = 0;
        int e = 0;
        SplitDecimal(c.v, m, e);
        EXPECT_NEAR(m, c.m, 1e-12) << c.v;
        EXPECT_EQ(e, c.e) << c.v;
    }
    Fixture f({0, 2, 3});
    // Case 2: 10, 20 s; case 3 from 20 s: 30, 40, 50 s.
    EXPECT_EQ(CollectLoadCaseEndTimes(f.study), (std::vector<double>{10, 20, 30, 40, 50}));
}

TEST(InputSketch, HitTestWithinFourUnits) {
    Fixture f({0});
    RecordingDC dc;
    const DrawnProfile p = DrawInputSketch(dc, f.study, 800, 0, 0, 0, {});
    const int ground = p.frame.AltitudeToPixel(30.0);
    const int bottom1 = p.frame.AltitudeToPixel(28.0);
    const int x = (p.frame.left + p.frame.right) / 2;
    EXPECT_EQ(HitTestProfile(p, f.study.sousCouches, f.study.site, x, ground - 4), (HitResult{1, 0}));
    EXPECT_EQ(HitTestProfile(p, f.study.sousCouches, f.study.site, x, bottom1 - 4), (HitResult{1, 1}));
    // Five units above the first bottom: inside the first sub-layer, soil 0.
    EXPECT_EQ(HitTestProfile(p, f.study.sousCouches, f.study.site, x, bottom1 - 5), (HitResult{2, 0}));
    const int water = p.frame.AltitudeToPixel(25.0);
    EXPECT_EQ(HitTestProfile(p, f.study.sousCouches, f.study.site, x, water + 3), (HitResult{3, 0}));
    EXPECT_EQ(HitTestProfile(p, f.study.sousCouches, f.study.site, p.frame.left - 40, 5), (HitResult{}));
    // The box is placed at (800 − 0) / 2 − 250 = 150.
    EXPECT_EQ(p.frame.left, 150 + 150);
}

}  // namespace
}  // namespace lumarel
