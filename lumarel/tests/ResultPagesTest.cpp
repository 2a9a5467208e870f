// Result pages drawn on the recording device: title block, logo, case boxes, the page break of
// the results tables, the pages that exist only after their runs, and the input sketch's hit test.
#include "lumarel/ConsolidationRun.h"
#include "lumarel/LumarelDrawing.h"
#include "lumarel/LabelLayout.h"
#include "lumarel/LumarelHelpers.h"
#include "lumarel/ResultPages.h"
#include "lumarel/SolsTassement.h"
#include "lumarel/tests/PageCheck.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"
#include "platform/gfx/RecordingDC.h"

#include <unistd.h>
#include <gtest/gtest.h>

#include <functional>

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
namespace TA = platform::TextAlign;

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

// A study of 4 sub-layers (or `subLayers`, 2 m thick from 30 m down, then 0.5 m) with results made
// up for `cases` cases; case k has `periods[k]` time rows, and one period of 0 s makes it
// instantaneous.
struct Fixture {
    LumarelStudy study;
    ConsolidationResults results;
    Fixture(const std::vector<int>& periods, int subLayers = 4) {
        study.ResetStudy();
        study.sousCouches.SetCount(0);
        study.couches.SetCount(0);
        for (int i = 0; i < subLayers; ++i) study.sousCouches.Add(i < 4 ? 28.0 - 2 * i : 22.0 - 0.5 * (i - 3), 0, 0);
        study.couches.Add(1, subLayers + 1);
        study.sols.Add(18, 1, 0.35, 0.03, 1e-7, 1e-6, 1);
        auto& r = results.page;
        r.m_nSubLayers = subLayers;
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

// Every results table measured as it is drawn: the page breaks where what a case draws would reach
// the title block, and a case that cannot fit a page (20 sub-layers and 10 periods) has its time rows
// on the next page, after its title once more. By the page's layout, a case's title has its foot at
// the cursor (230 on a new page, 30 more after a title alone); its table reaches 30 + 50 + 30 n below
// it, its time rows 30 + 30 P further; the page's texts end 5 above the title block (975), at 970.
TEST(ResultPages, EveryTableIsMeasuredAsItIsDrawn) {
    struct Title {
        int loadCase;    // from 1
        bool continued;  // its time rows, on the page after its table
        int page, foot;
    };
    const struct {
        std::vector<int> periods;  // 0: instantaneous
        int subLayers;
        int pages;
        std::vector<Title> titles;
        const char* why;
    } cases[] = {
        {{0, 0, 0, 0}, 20, 3, {{1, false, 2, 230}, {2, false, 2, 260}, {3, false, 2, 290}, {4, false, 3, 230}},
         "the last, instantaneous, case's table from 320 would reach 320 + 80 + 600 = 1000"},
        {{0, 0, 0, 2}, 15, 2, {{1, false, 2, 230}, {2, false, 2, 260}, {3, false, 2, 290}, {4, false, 2, 320}},
         "from 320 the table reaches 320 + 80 + 450 + 30 + 60 = 940"},
        {{0, 0, 0, 3}, 16, 3, {{1, false, 2, 230}, {2, false, 2, 260}, {3, false, 2, 290}, {4, false, 3, 230}},
         "from 320: 320 + 80 + 480 + 30 + 90 = 1000"},
        {{10}, 20, 3, {{1, false, 2, 230}, {1, true, 3, 230}}, "from 230: 230 + 80 + 600 + 30 + 300 = 1240; its stresses reach 910"},
        {{2, 0}, 20, 4, {{1, false, 2, 230}, {1, true, 3, 230}, {2, false, 4, 230}},
         "230 + 80 + 600 + 30 + 60 = 1000: the time rows go on, then the last case on a page of its own"},
        {{0, 3}, 4, 2, {{1, false, 2, 230}, {2, false, 2, 260}}, "a table of 4 rows after an instantaneous case"},
    };
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    const std::string continued = " " + platform::LookUpMessageText(54351);
    for (const auto& c : cases) {
        Fixture f(c.periods, c.subLayers);
        ResultPageSet pages = f.Pages();
        RecordingDC dc(Printer());
        const PageEnvironment env{&f.study, "", "", 1000};
        EXPECT_EQ(pages.DrawAll(dc, env), c.pages) << c.why;
        EXPECT_EQ(pages.PageCount(), c.pages) << c.why;
        EXPECT_EQ(LayOutPrintedPages(pages, env), c.pages) << c.why;
        for (const Title& title : c.titles) {
            const std::string text = "Cas de charge " + std::to_string(title.loadCase) + " : Remblai infini";
            const auto t = dc.findText(title.continued ? text + continued : text);
            ASSERT_TRUE(t) << text << ", " << c.why;
            EXPECT_EQ(t->at.y, (title.page - 1) * kPageStep + title.foot) << text << ", " << c.why;
            // The time rows continued: the first 70 under the title, 30 apart (the fixture's times are
            // 1000, 2000, ... s).
            for (int p = 0; title.continued && p < c.periods[std::size_t(title.loadCase - 1)]; ++p) {
                const auto row = dc.findText(std::to_string(1000 * (p + 1)));
                ASSERT_TRUE(row) << c.why;
                EXPECT_EQ(row->at.y, t->at.y + 70 + 30 * p) << c.why;
            }
        }
        EXPECT_EQ(test::Joined(test::PageFaults(dc, c.pages, true)), "") << c.why;
    }
}

// A lowering of the water table whose table fills its page (20 sub-layers) and whose 10 time rows go
// on the next: that page draws the case's figure as the page before it did (the level in force, the
// arrow down to the new one), not from the level the first drawing left.
TEST(ResultPages, AContinuedCaseDrawsItsFigureAsItsFirstPage) {
    Fixture f({10}, 20);
    f.study.site.SetAltitudeNappe(29);
    auto lowering = std::make_unique<CCasChargeNappe>();
    lowering->SetName("Rabattement");
    lowering->m_dNouvelleNappe = 27;
    lowering->SetPeriodCount(10);
    for (int p = 0; p < 10; ++p) lowering->SetPeriod(p, p + 1, CCasCharge::kMonths);
    f.study.cas[0] = std::move(lowering);
    ResultPageSet pages = f.Pages();
    RecordingDC dc(Printer());
    ASSERT_EQ(pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000}), 3);
    // The strokes within the figure's box (160 to 590 across, 20 to 200 down), each page's from its top.
    auto figure = [&](int page) {
        std::vector<std::pair<platform::Point, platform::Point>> strokes;
        const int top = (page - 1) * kPageStep;
        for (const platform::DrawnSegment& s : dc.segments())
            if (s.from.y >= top + 20 && s.from.y <= top + 200 && s.to.y >= top + 20 && s.to.y <= top + 200 &&
                s.from.x >= 160 && s.from.x <= 590)
                strokes.push_back({{s.from.x, s.from.y - top}, {s.to.x, s.to.y - top}});
        return strokes;
    };
    ASSERT_FALSE(figure(2).empty());
    EXPECT_EQ(figure(3), figure(2));
}

// Two instantaneous changes of the water table, then a fill observed over time, on one page, and a
// second fill on the next: each figure starts from the level the case before it left. Ground 30 m,
// water 29 m, lowered to 27 m then to 25 m; sub-layers down to 22 m, so the figure's scale is
// 87 / 8 = 10.875 per metre (the largest size, 30 - 22), the ground at 110 under the page's top and a
// level z at 110 + (30 - z) x 10.875 cut: 29 m at 120, 27 m at 142, 25 m at 164. The arrows at
// x 530 (210 + 330 - 10) go 120 to 142, then 142 to 164; the next page's figure starts at 25 m.
TEST(ResultPages, EachFigureStartsFromTheWaterLevelTheCaseBeforeItLeft) {
    Fixture f({0, 0, 3, 3});
    f.study.site.SetAltitudeTN(30);
    f.study.site.SetAltitudeNappe(29);
    for (std::size_t k = 0; k < 2; ++k) {
        auto change = std::make_unique<CCasChargeNappe>();
        change->SetName("Rabattement");
        change->m_dNouvelleNappe = k == 0 ? 27 : 25;
        change->SetPeriodCount(1);
        change->SetPeriod(0, 0.0, 0);
        f.study.cas[k] = std::move(change);
    }
    ResultPageSet pages = f.Pages();
    RecordingDC dc(Printer());
    ASSERT_EQ(pages.DrawAll(dc, PageEnvironment{&f.study, "", "", 1000}), 3);
    std::vector<std::pair<int, int>> arrows;
    std::vector<std::pair<int, int>> waterLines;  // page, y from the page's top
    for (const platform::DrawnSegment& s : dc.segments()) {
        const int page = s.from.y / kPageStep + 1, y = s.from.y % kPageStep;
        if (y < 20 || y > 200)
            continue;
        if (page == 2 && s.from.x == 530 && s.to.x == 530)
            arrows.push_back({y, s.to.y % kPageStep});
        if (s.pen == CRessourcesDessin::Get().blueDashedPen && s.from.x == 210 && s.to.x == 540 && page == 3)
            waterLines.push_back({page, y});
    }
    EXPECT_EQ(arrows, (std::vector<std::pair<int, int>>{{120, 142}, {142, 164}}));
    EXPECT_EQ(waterLines, (std::vector<std::pair<int, int>>{{3, 164}}));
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
        // Nor is any crossed by a line of the page (the curves, the marks' lines, the axes).
        std::string crossed;
        for (const std::string& fault : test::PageFaults(dc, 4))
            if (fault.rfind("page 3", 0) == 0 || fault.rfind("page 4", 0) == 0) crossed += fault + "\n";
        EXPECT_EQ(crossed, "") << c.from << " to " << c.to << ", " << c.peak;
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

// A number in a table's cell takes the most significant digits its cell holds, six at most and two at
// least, else the exponent form with two digits, then one; with the recording device's letters of the
// table (4 units each) a cell of 44 holds 11 characters. By hand: -0.0000963566 (13 characters, 52
// units) reads -0.00009636 with four digits (11, 44 units); 143.917 fits whole; -1e-12 with two digits is
// still 15 characters, "-1.0E-12" 8; 1e-30 in 10 units fits no form, the shortest is "1E-30". A Cv of
// 2.345678901234E-08 reads "2.3457E-08" in 40 units (10 characters; with six digits, 44).
TEST(ResultPages, ANumberTakesTheDigitsItsCellHolds) {
    const auto figures = [](double v) { return [v](int digits) { return platform::WithoutExponents(platform::StringPrintf("%.*g", digits, v)); }; };
    const auto coefficient = [](double v) { return [v](int digits) { return CoefficientText(v, digits); }; };
    const struct {
        double value;
        int room;
        std::function<std::string(int)> write;
        const char* text;
    } cases[] = {
        {-0.0000963566, 44, figures(-0.0000963566), "-0.00009636"},
        {-0.0000963566, 52, figures(-0.0000963566), "-0.0000963566"},
        {143.917, 44, figures(143.917), "143.917"},
        {-1e-12, 44, figures(-1e-12), "-1.0E-12"},
        {1e-30, 10, figures(1e-30), "1E-30"},
        {2.345678901234e-08, 40, coefficient(2.345678901234e-08), "2.3457E-08"},
        {2.345678901234e-08, 36, coefficient(2.345678901234e-08), "2.346E-08"},
        {3e-8, 40, coefficient(3e-8), "3.0E-08"},
    };
    RecordingDC dc(Printer());
    dc.selectFont(platform::Font::make("Arial", 12, 4));
    for (const auto& c : cases) EXPECT_EQ(NumberForCell(dc, c.value, c.room, 6, c.write), c.text) << c.value << " in " << c.room;

    // The data page's soil table: Cv in its column, a blank (4 units) clear of Cvs's (from 420 + 255): 55 - 8 - 4
    // = 43 units, 10 characters; the soil keeps its Cv.
    CSolsTassement soils;
    soils.Add(15, 2.4, 0.9, 0.1, 2.345678901234e-08, 1e-7, 16);
    DrawSoilTable(dc, soils, 420, 70);
    const auto cv = dc.findText("2.3457E-08");
    ASSERT_TRUE(cv);
    EXPECT_LE(cv->cell.right, 420 + 255 - 4);
    EXPECT_EQ(soils.Get(0).cv, 2.345678901234e-08);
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

// A result that is zero, or that six figures round to zero, is written 0, without a sign; one that its
// digits would not hold in its cell is written in exponent form (-1e-12 takes 15 characters, 60 units
// of the recording device's letters, in the 44 of its cell: "-1.0E-12" takes 32).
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
    EXPECT_EQ(textAt({133, 1166 + 300}), "-1.0E-12");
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
    // The mark's labels are in the small upright font (its time in the turned one).
    std::optional<platform::DrawnText> mark;
    for (const platform::DrawnText& t : dc.texts())
        if (t.cell.top >= 3 * kPageStep && t.font.height == 9 && t.font.escapement == 0) mark = mark ? mark : t;
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->text, "0.27 m");
    EXPECT_TRUE(dc.findText("180 j"));
    // The mark's line runs from the time axis' edge (x 50) at the label's side, 1 unit over or under
    // it, and meets the curve where it runs before the end of the case.
    bool onCurve = false;
    for (const platform::DrawnSegment& line : dc.segments()) {
        if (line.to.x != 50 || line.from.y != line.to.y || line.from.y < 3 * kPageStep) continue;
        if (line.from.y != mark->cell.top - 1 && line.from.y != mark->cell.bottom + 1) continue;
        for (const platform::DrawnSegment& s : dc.segments())
            if (s.pen.width == 2 && s.from.y == line.from.y && s.from.x < mark->cell.left) onCurve = true;
    }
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
                DrawCaseSketch(dc, c, x, y, w, h, &c, 0.0, 0.0);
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

// A change of the water table in its case box (175 × 67 from (560, 4)) drawn about the study's
// ground: from 12 m to 10 m, 2 m under the ground, at 0.4 × 67 / 2 = 13.4 units a metre: the ground
// and the level in force at 4 + 33 = 37, the new level at int(37 + 2 × 13.4) = 63, the arrow down to
// it 10 left of the box's side (725), its label over it at the left (foot 63 − 2), in blue.
TEST(ResultPages, AChangeOfTheWaterTableIsSketchedUnderTheGroundItLowers) {
    CCasChargeNappe lowering;
    lowering.m_dNouvelleNappe = 10;
    RecordingDC dc;
    EXPECT_EQ(DrawCaseSketch(dc, lowering, 560, 4, 175, 67, nullptr, 12.0, 12.0), 0);
    bool level = false, arrow = false;
    for (const platform::DrawnSegment& s : dc.segments()) {
        level = level || (s.from == platform::Point{560, 63} && s.to == platform::Point{735, 63} && s.pen.colour == platform::Colour{0, 0, 255});
        arrow = arrow || (s.from == platform::Point{725, 37} && s.to == platform::Point{725, 63});
    }
    EXPECT_TRUE(level);
    EXPECT_TRUE(arrow);
    const auto label = dc.findText("10 m");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->at, (platform::Point{564, 61}));
    EXPECT_EQ(label->colour, (platform::Colour{0, 0, 255}));
}

// A case of ten periods: the line of their times, 190 letters of 4 units, is wider than the data
// page's case box (545): it goes on over the next line, broken after a comma, and the six lines are
// written 72 / 6 = 12 apart; every line whole within the box, the times in their order.
TEST(ResultPages, TheTimesOfManyPeriodsGoOnOverTheNextLine) {
    CCasChargeRemblaiInfini fill;
    fill.SetName("Remblai");
    fill.m_dEpaisseur = 2;
    fill.m_dGamma = 20;
    fill.SetPeriodCount(10);
    for (int p = 0; p < 10; ++p) fill.SetPeriod(p, p + 1, CCasCharge::kMonths);
    RecordingDC dc;
    EXPECT_EQ(DrawDescription(dc, fill, 13, 562, 545, 72), 72);
    const std::vector<platform::DrawnText> lines = dc.texts();
    ASSERT_EQ(lines.size(), 6u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].cell.top, 562 + 12 * int(i)) << lines[i].text;
        EXPECT_GE(lines[i].cell.left, 13) << lines[i].text;
        EXPECT_LE(lines[i].cell.right, 13 + 545) << lines[i].text;
    }
    const std::string times = fill.DescriptionLines()[2];
    EXPECT_EQ(lines[2].text + " " + lines[3].text, times);
    EXPECT_EQ(lines[2].text.back(), ',');
}

// The water raised from 10 to 11 m under a ground at 11.6 m (figure box 210, 20, 330 x 180, 10 units a
// metre: the ground at 110, its hatching down to 116, the new level at 116, the level before at 126):
// none of the label's places is clear (over the line it stands on the ground's line, under it on the
// level before), so it moves from them as little as takes it clear: 4 up from over the line, its foot at
// 110 on the ground's line, tied by a leader in its colour from a unit under it down to its line, 6 in
// from the figure's side (x 220, 116); no label is left out.
TEST(ResultPages, AWaterLevelWithNoRoomBesideItsLineMovesAndIsTiedToIt) {
    CCasChargeNappe raising;
    raising.m_dNouvelleNappe = 11;
    RecordingDC dc(Printer());
    double water = 10;
    EXPECT_EQ(DrawFigures(dc, {&raising}, 210, 20, 330, 180, 11.6, 10, water, nullptr, nullptr), 0);
    const auto label = dc.findText("11 m");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->at, (platform::Point{214, 110}));
    EXPECT_EQ(label->colour, (platform::Colour{0, 0, 255}));
    bool leader = false;
    for (const platform::DrawnSegment& s : dc.segments())
        leader = leader || (s.from == platform::Point{220, 111} && s.to == platform::Point{220, 116} && s.pen.colour == platform::Colour{0, 0, 255});
    EXPECT_TRUE(leader);
    EXPECT_EQ(test::Joined(test::PageFaults(dc, 1)), "");
}

// A new water level far down in its case box (560, 4, 175 x 67), the level in force at the ground:
// the arrow runs from the ground to the new level whatever the depth. By hand: the box's scale is
// 0.4 x 67 / |level| (a level below 1 m), so the new level lies 26.8 units below the ground, drawn at
// 4 + 67 / 2 = 37 (whole units): 37 + 26.8 = 63.8, cut to 63; the arrow stands at 560 + 175 - 10.
// A level 1000 m or a million metres down puts positions a billion scaled metres away, which no int
// holds.
TEST(ResultPages, ANewWaterLevelFarDownInACaseBoxIsReachedFromTheLevelInForce) {
    for (const double level : {-3.0, -20.0, -1000.0, -1e6}) {
        CCasChargeNappe c;
        c.m_dNouvelleNappe = level;
        RecordingDC dc;
        DrawCaseSketch(dc, c, 560, 4, 175, 67, &c, 0.0, 0.0);
        bool arrow = false;
        for (const platform::DrawnSegment& s : dc.segments())
            arrow = arrow || (s.from == platform::Point{725, 37} && s.to == platform::Point{725, 63});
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

// A soil column of 30 m down to 22 m drawn in the box (0, 0, 500, 600) (the input sketch's): its
// frame from 40 to 560, the altitudes from 30.32 (4 % over the top) to 22, so that an altitude z stands
// at 40 + round((30.32 - z) × 62.5). With the recording device's letters (4 wide, 12 high) the
// altitudes and the water's label are 12 high, right-aligned 4 left of the column (x 146), each centred
// on its line (its foot 5 under it), the water's foot 3 over its line; moved apart 1 unit at least, and
// then 12 further left (x 134) with a leader from 2 right of its end at mid-height (its foot − 6) to the
// line's end (x 149). A layer's name (12 high, 48 wide) stands 3 under the top of the first of its
// sub-layers (cut by the water line) that holds it with 2 to spare, its end 9 before the column's right
// side (490: x 481); a layer none of whose sub-layers holds it has it beside the column, which gives up
// 48 + 12 units for it (its side at 430, the names in it at 421): at x 442, level with its band's middle
// (its top 6 over it), a leader from 2 right of the column to 2 left of the name.
TEST(InputSketch, LabelsOfTheSoilColumnStayClearOfItsHatchingAndOfEachOther) {
    struct Leader {
        int foot, line;
    };
    const struct {
        std::vector<double> bottoms;
        std::vector<std::pair<int, int>> layers;
        double water;
        platform::Point waterAt;
        unsigned waterAlign;
        std::vector<Leader> leaders;  // the moved labels' feet (at x 134) and their lines
        std::vector<platform::Point> names;  // where each layer's name is drawn
        const char* note;
        const char* why;
    } cases[] = {
        {{28, 26, 24, 22}, {{1, 5}}, 25.5, {146, 338}, TA::Right | TA::Bottom, {}, {{481, 63}}, "",
         "the water at 25.5 m (line 341) in the soil: its label left of the column, clear of the altitudes 26 (feet 315) "
         "and 24 (440)"},
        {{28, 26, 24, 22}, {{1, 5}}, 30, {154, 57}, TA::Left | TA::Bottom, {}, {{481, 63}}, "",
         "the water at the ground (60): its label over the column, where no soil is"},
        {{29.75, 29.5, 29.25, 29.1, 28, 26, 24, 22}, {{1, 5}, {5, 9}}, 29.6, {134, 94}, TA::Right | TA::Bottom,
         {{81, 76}, {94, 85}, {107, 91}, {120, 107}, {133, 116}}, {{442, 82}, {421, 119}}, "",
         "lines at 60, 76, 91, 107, 116 and the water at 85: the labels from 29.75 m on pushed down 1 apart "
         "(feet 81, 94, 107, 120, 133), the first layer's slots (16 high at most) hold no name: it stands beside "
         "the column, level with the band's middle (88)"},
        {{29.75, 28, 26, 22}, {{1, 5}}, 25.5, {146, 338}, TA::Right | TA::Bottom, {}, {{481, 79}}, "",
         "a thin first sub-layer (60 to 76): the name in the next one, from 76"},
    };
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    for (const auto& c : cases) {
        LumarelStudy study;
        study.ResetStudy();
        study.sousCouches.SetCount(0);
        study.couches.SetCount(0);
        for (double b : c.bottoms) study.sousCouches.Add(b, 0, 0);
        for (const auto& [top, bottom] : c.layers) study.couches.Add(top, bottom);
        study.sols.Add(18, 1, 0.35, 0.03, 1e-7, 1e-6, 5);
        study.site.SetAltitudeNappe(c.water);
        RecordingDC dc;
        const DrawnProfile p = DrawProfile(dc, study.couches, study.sousCouches, study.sols, study.site, 0, 0, 500, 600);
        DrawWaterTable(dc, study.site, p, false);
        EXPECT_EQ(test::Joined(test::PageFaults(dc, 1)), "") << c.why;
        // Every altitude is written, and the water's.
        EXPECT_EQ(dc.textsContaining("z = ").size(), c.bottoms.size() + 2) << c.why;
        const auto water = dc.findText(platform::WithoutExponents(
            platform::StringPrintf("z = %g m (p = %g m)", c.water, RoundToDecimals(30 - c.water, 10))));
        ASSERT_TRUE(water) << c.why;
        // The last one drawn of that text is the water's (an interface may have the same altitude).
        std::optional<platform::DrawnText> last;
        for (const platform::DrawnText& t : dc.texts())
            if (t.text == water->text) last = t;
        EXPECT_EQ(last->at, c.waterAt) << c.why;
        EXPECT_EQ(last->align, c.waterAlign) << c.why;
        EXPECT_EQ(last->colour, (platform::Colour{0, 0, 255})) << c.why;
        for (const Leader& l : c.leaders) {
            bool found = false;
            for (const platform::DrawnSegment& s : dc.segments())
                found = found || (s.from == platform::Point{136, l.foot - 6} && s.to == platform::Point{149, l.line});
            EXPECT_TRUE(found) << "leader of the label with its foot at " << l.foot << ", " << c.why;
            bool label = false;
            for (const platform::DrawnText& t : dc.texts()) label = label || t.at == platform::Point{134, l.foot};
            EXPECT_TRUE(label) << l.foot << ", " << c.why;
        }
        for (std::size_t l = 0; l < c.names.size(); ++l) {
            const auto name = dc.findText("Couche " + std::to_string(l + 1));
            ASSERT_TRUE(name) << c.why;
            EXPECT_EQ(name->at, c.names[l]) << c.why;
            if (c.names[l].x != 442) continue;
            bool leader = false;
            for (const platform::DrawnSegment& s : dc.segments())
                leader = leader || (s.from == platform::Point{432, 88} && s.to == platform::Point{440, c.names[l].y + 6});
            EXPECT_TRUE(leader) << c.why;
        }
        EXPECT_EQ(bool(dc.findText(c.note)), *c.note != 0) << c.why;
        if (*c.note == 0) {
            EXPECT_TRUE(dc.textsContaining("omise").empty()) << c.why;
        }
    }
}

// The labels of the calculation points under a trapezoidal fill (3 m high, crest 10 m, slopes 6 m,
// 22 m wide in all) in the data page's case box (175 × 67 from (560, 4): ground at 37, middle 647,
// 0.4 × 67 / 22 = 1.218 units a metre) and with the profile page's axis through the middle: each
// label (12 letters of 3 units, 36 wide) under its tick, or moved along the row 8 apart at least and
// joined by a leader that leaves its tick 10 under the ground and slants to the label's middle 20
// under it; the leaders never meet. Points at 0, 1 and 2 m (ticks 647, 648, 649): pushed apart from
// 629 − 18 = 611 on (611, 655, 699) they would end at 735 + 8 = 743 past the box (735): pulled back,
// 699 (the box's end less 36), 655, 611: middles 629, 673, 717. With the axis at 647, the point at
// −1 m (tick 645) keeps left of it (its label, 39 wide, ends at 644: 605 to 644, middle 624) and 0 and
// 1 m right of it, from 652 on, clear of the axis' marks (652 and 696, middles 670 and 714).
TEST(ResultPages, CalculationPointsLabelsAreApartAndTheirLeadersNeverMeet) {
    const struct {
        std::vector<double> points;
        bool axis;
        std::vector<int> middles;
    } cases[] = {
        {{0, 1, 2}, false, {629, 673, 717}},
        {{-1, 0, 1}, true, {624, 670, 714}},
        {{0, 5}, false, {},},
    };
    for (const auto& c : cases) {
        CCasChargeRemblaiTrapeze fill;
        fill.m_dGamma = 20;
        fill.m_dH = 3;
        fill.m_dB = 10;
        fill.m_dBg = fill.m_dBd = 6;
        fill.SetAbscissae(c.points);
        RecordingDC dc;
        FigureSurroundings around;
        if (c.axis) around.verticals.push_back(647);
        double water = -1e9;
        EXPECT_EQ(DrawFigures(dc, {&fill}, 560, 4, 175, 67, 0.0, 0.4 * 67 / 22, water, &fill, &around), 0);
        std::vector<platform::DrawnText> labels;
        for (const platform::DrawnText& t : dc.texts())
            if (t.text.rfind("Pt. calcul", 0) == 0) labels.push_back(t);
        ASSERT_EQ(labels.size(), c.points.size());
        std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.at.x < b.at.x; });
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].at.y, 37 + 21);
            EXPECT_GE(labels[i].cell.left, 560);
            EXPECT_LE(labels[i].cell.right, 735);
            if (i > 0) {
                EXPECT_GE(labels[i].cell.left - labels[i - 1].cell.right, 8) << labels[i].text;
            }
            if (!c.middles.empty()) {
                EXPECT_EQ(labels[i].at.x, c.middles[i]) << labels[i].text;
            }
            if (c.axis) {
                EXPECT_TRUE(labels[i].cell.right <= 644 || labels[i].cell.left >= 652) << labels[i].text;
            }
        }
        // Each leader: the red strokes from a tick on the ground to a label's top middle.
        std::vector<std::vector<platform::DrawnSegment>> leaders;
        for (const platform::DrawnSegment& s : dc.segments()) {
            if (s.pen.colour != platform::Colour{255, 0, 0}) continue;
            if (s.from.y == 37) leaders.push_back({s});
            else if (!leaders.empty()) leaders.back().push_back(s);
        }
        ASSERT_EQ(leaders.size(), labels.size());
        for (std::size_t i = 0; i < leaders.size(); ++i) {
            const auto& l = leaders[i];
            EXPECT_EQ(l.back().to, (platform::Point{labels[i].at.x, 37 + 20})) << labels[i].text;
            if (l.size() == 2) {
                EXPECT_EQ(l.front().to, (platform::Point{l.front().from.x, 37 + 10})) << labels[i].text;
            }
            // No stroke of one leader meets a stroke of another below the ground.
            for (std::size_t j = i + 1; j < leaders.size(); ++j)
                for (const auto& a : l)
                    for (const auto& b : leaders[j]) {
                        const double d1 = double(b.to.x - b.from.x) * (a.from.y - b.from.y) - double(b.to.y - b.from.y) * (a.from.x - b.from.x);
                        const double d2 = double(b.to.x - b.from.x) * (a.to.y - b.from.y) - double(b.to.y - b.from.y) * (a.to.x - b.from.x);
                        const double d3 = double(a.to.x - a.from.x) * (b.from.y - a.from.y) - double(a.to.y - a.from.y) * (b.from.x - a.from.x);
                        const double d4 = double(a.to.x - a.from.x) * (b.to.y - a.from.y) - double(a.to.y - a.from.y) * (b.to.x - a.from.x);
                        EXPECT_FALSE(d1 * d2 <= 0 && d3 * d4 <= 0) << labels[i].text << " and " << labels[j].text;
                    }
        }
    }
}

// Labels moved apart along a line, in their order, each as near its place as the others allow:
// pushed past the one before, back within the end of the room, then within its start.
TEST(LabelLayout, SpreadApartKeepsTheOrderAndTheRoom) {
    const struct {
        std::vector<std::pair<int, int>> spans;  // wanted start, length
        int first, last, gap;
        std::vector<int> starts;
        bool fits;
    } cases[] = {
        {{{0, 10}, {30, 10}}, 0, 100, 4, {0, 30}, true},           // apart already
        {{{0, 10}, {5, 10}, {8, 10}}, 0, 100, 4, {0, 14, 28}, true}, // pushed on
        {{{80, 10}, {85, 10}}, 0, 100, 4, {76, 90}, true},          // 85 + 4 + 10 past 100: back
        {{{-5, 10}, {0, 10}}, 0, 100, 4, {0, 14}, true},            // before the room: from its start
        {{{0, 60}, {10, 60}}, 0, 100, 4, {0, 64}, false},           // 124 > 100: from the start on
    };
    for (const auto& c : cases) {
        std::vector<LabelSpan> spans;
        for (const auto& [wanted, length] : c.spans) spans.push_back({wanted, length, 0});
        EXPECT_EQ(SpreadApart(spans, c.first, c.last, c.gap), c.fits);
        for (std::size_t i = 0; i < spans.size(); ++i) EXPECT_EQ(spans[i].start, c.starts[i]) << i;
    }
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
