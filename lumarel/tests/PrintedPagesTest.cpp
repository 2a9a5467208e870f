// Every shipped study run and its pages laid out as the printer lays them, their texts measured with
// the program's fonts as the PDF shows them: no text over another, under a line or on a hatching,
// none below the frame, every page counted drawn and none blank; the input sketch alike.
#include "lumarel/CasCharge.h"
#include "lumarel/ConsolidationRun.h"
#include "lumarel/LumarelDrawing.h"
#include "lumarel/ResultPages.h"
#include "lumarel/tests/PageCheck.h"
#include "platform/core/tests/TempFolder.h"
#include "platform/qt/PaperRecordingDC.h"


#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <filesystem>
#include <string>

namespace lumarel {
namespace {

namespace fs = std::filesystem;

fs::path Samples() {
    const char* dir = std::getenv("TARVANE_SOURCE_DIR");
    return (dir ? fs::path(dir) : fs::path(".")) / "examples" / "lumarel";
}

// The study's input sketch drawn, the study run and its pages laid out as the printer lays them, on
// `sketch` and `paper`, each read cleanly (the faults of PageCheck), every page counted drawn.
void PrintStudy(const LumarelStudy& study, const fs::path& folder, platform::PaperRecordingDC& sketch,
                platform::PaperRecordingDC& paper, const std::string& what, const std::string& document = "/tmp/etude.qvd") {
    DrawInputSketch(sketch, study, 1000, 0, 0, 0, {});
    EXPECT_EQ(test::Joined(test::PageFaults(sketch, 1)), "") << what << ", input sketch";
    InProcessConsolidationEngine engine;
    const RunOutcome run = RunConsolidationStudy(study, (folder / std::string("etude.kzt")).string(), engine);
    ASSERT_TRUE(run.ok) << what << ": " << run.message;
    ResultPageSet pages;
    pages.SetRun(study, run.results);
    const PageEnvironment env{&study, document, "", 1000};
    const int count = pages.DrawAll(paper, env);
    EXPECT_EQ(count, LayOutPrintedPages(pages, env)) << what;
    EXPECT_EQ(test::Joined(test::PageFaults(paper, count)), "") << what;
}

TEST(PrintedPages, EverySampleReadsCleanlyOnPaperAndOnTheSketch) {
    const platform::testing::TempFolder folder;
    int samples = 0;
    for (const auto& entry : fs::directory_iterator(Samples())) {
        if (entry.path().extension() != ".qvd") continue;
        ++samples;
        const std::string name = entry.path().filename().string();
        LumarelStudy study;
        ASSERT_TRUE(ReadStudyFile(entry.path(), study).ok) << name;

        platform::PaperRecordingDC sketch, paper;
        PrintStudy(study, folder.Path(), sketch, paper, name, "/tmp/" + name);
    }
    EXPECT_EQ(samples, 8);
}

// The dense sample varied as far as a study goes: the water at the ground, over it, in a thin layer,
// at an interface and below the column; the calculation points close together or on the axis; ten
// periods a case (many marks on the time curves); a thin fill; a change of the water table between
// the fills; instantaneous cases before the first fill, whose figures its page draws over each other.
// Every variant's pages and sketch read cleanly with the program's fonts.
TEST(PrintedPages, DenseStudiesReadCleanly) {
    const platform::testing::TempFolder folder;
    LumarelStudy dense;
    ASSERT_TRUE(ReadStudyFile(Samples() / "remblai-seize-sous-couches.qvd", dense).ok);
    struct Variant {
        const char* what;
        double water;
        std::vector<double> abscissae;
        int periods;
        double fillHeight;
        bool lowering;
        bool instantaneousFirst = false;
    };
    const Variant variants[] = {
        {"the sample", 19.5, {0, 6, 12}, 3, 4, false},
        {"water at the ground", 20, {0, 6, 12}, 3, 4, false},
        {"water over the ground", 21, {0, 6, 12}, 3, 4, false},
        {"water in the thin layer", 19.2, {0, 1, 2}, 3, 4, false},
        {"water under the column", 2, {-1, 0, 1}, 10, 4, false},
        {"points close, ten periods", 18.5, {0, 0.5, 1}, 10, 2, false},
        {"points left of the axis", 17, {-12, -6, 0}, 10, 0.5, true},
        {"a thin fill", 19.5, {0, 6, 12}, 6, 0.3, true},
        {"instantaneous cases first", 19.5, {0, 6, 12}, 3, 4, false, true},
        {"instantaneous cases first, water over the ground", 20.5, {-3, 0, 3}, 3, 1, true, true},
    };
    for (const Variant& v : variants) {
        LumarelStudy study = dense;
        study.site.SetAltitudeNappe(v.water);
        auto& fill = static_cast<CCasChargeRemblaiTrapeze&>(*study.cas[0]);
        fill.SetAbscissae(v.abscissae);
        fill.m_dH = v.fillHeight;
        fill.SetPeriodCount(v.periods);
        for (int p = 0; p < v.periods; ++p) fill.SetPeriod(p, 2 * p + 1, CCasCharge::kMonths);
        if (v.lowering) {
            auto lowering = std::make_unique<CCasChargeNappe>();
            lowering->SetName("Rabattement");
            lowering->m_dNouvelleNappe = v.water - 1.5;
            lowering->SetPeriodCount(2);
            lowering->SetPeriod(0, 6, CCasCharge::kMonths);
            lowering->SetPeriod(1, 3, CCasCharge::kYears);
            study.cas.insert(study.cas.begin() + 1, std::move(lowering));
        }
        if (v.instantaneousFirst) {
            auto lowering = std::make_unique<CCasChargeNappe>();
            lowering->SetName("Pompage");
            lowering->m_dNouvelleNappe = v.water - 0.5;
            lowering->SetPeriodCount(1);
            lowering->SetPeriod(0, 0, CCasCharge::kSeconds);
            auto platform = std::make_unique<CCasChargeRemblaiInfini>();
            platform->SetName("Plate-forme");
            platform->m_dEpaisseur = 0.4;
            platform->m_dGamma = 19;
            platform->SetPeriodCount(1);
            platform->SetPeriod(0, 0, CCasCharge::kSeconds);
            study.cas.insert(study.cas.begin(), std::move(platform));
            study.cas.insert(study.cas.begin(), std::move(lowering));
            while (study.cas.size() > std::size_t(kMaxLoadCases)) study.cas.pop_back();
        }
        platform::PaperRecordingDC sketch, paper;
        PrintStudy(study, folder.Path(), sketch, paper, v.what);
    }
}

// Texts on one line of a page (most of their height side by side) that stand less than a blank (3
// units) apart read as one: "2.34568E-08" against the next column's "1.0E-07".
std::vector<std::string> TextsRunTogether(const platform::RecordingDC& dc) {
    std::vector<std::string> faults;
    const std::vector<platform::DrawnText> texts = dc.texts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = 0; j < texts.size(); ++j) {
            const platform::Rect& a = texts[i].cell;
            const platform::Rect& b = texts[j].cell;
            const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
            if (i == j || texts[i].font.escapement != 0 || texts[j].font.escapement != 0 || 2 * shared <= std::min(a.height(), b.height()))
                continue;
            if (b.left >= a.right && b.left - a.right < 3)
                faults.push_back("\"" + texts[i].shown + "\" and \"" + texts[j].shown + "\" stand " + std::to_string(b.left - a.right) + " apart");
        }
    return faults;
}

// Studies whose labels found no place, or whose numbers ran out of their cells, printed with the
// program's fonts: the shipped dense study (its first layer's sub-layers, 0.5 m thick, hold no name), the
// water table lowered from 12 to 10 m and raised to 11 m under a 2 m fill (the level before close under
// the new one), the dense study with the water raised to the ground in a fourth case (its marks crowd
// the settlement-time curves), with a first case that takes 1 cm of the ground away (the sub-layers heave
// by -0.0000963566 m, written in the Δh cells beside the next block's σ'v), and with a Cv of
// 2.345678901234E-08. Every label shows, no page says it left one out, every text stands clear of the
// others and of the lines, and no two numbers run together.
TEST(PrintedPages, LabelsMoveRatherThanGoAndNumbersKeepToTheirCells) {
    const platform::testing::TempFolder folder;
    const auto dense = [](const std::function<void(LumarelStudy&)>& edit) {
        return [edit](LumarelStudy& study) {
            ASSERT_TRUE(ReadStudyFile(Samples() / "remblai-seize-sous-couches.qvd", study).ok);
            edit(study);
        };
    };
    const auto periods = [](CCasCharge& c) {
        c.SetPeriodCount(3);
        c.SetPeriod(0, 1, CCasCharge::kMonths);
        c.SetPeriod(1, 3, CCasCharge::kMonths);
        c.SetPeriod(2, 10, CCasCharge::kYears);
    };
    const struct {
        const char* what;
        std::function<void(LumarelStudy&)> make;
        std::vector<std::string> shown;
    } cases[] = {
        {"the dense study", dense([](LumarelStudy&) {}), {"Couche 1", "Couche 2", "Couche 3"}},
        {"the water lowered to 10 m, then raised to 11 m",
         [&](LumarelStudy& study) {
             ASSERT_TRUE(ReadStudyFile(Samples() / "rabattement-nappe.qvd", study).ok);
             study.cas.clear();
             auto fill = std::make_unique<CCasChargeRemblaiInfini>();
             fill->SetName("Remblai général");
             fill->m_dNouvelleAltitude = 14;
             fill->m_dEpaisseur = 2;
             fill->m_dGamma = 20;
             periods(*fill);
             study.cas.push_back(std::move(fill));
             for (const double level : {10.0, 11.0}) {
                 auto water = std::make_unique<CCasChargeNappe>();
                 water->SetName(level < 11 ? "Rabattement" : "Remontée de la nappe");
                 water->m_dNouvelleNappe = level;
                 periods(*water);
                 study.cas.push_back(std::move(water));
             }
         },
         {"10 m", "11 m"}},
        {"the water raised to the ground in a fourth case", dense([&](LumarelStudy& study) {
             auto water = std::make_unique<CCasChargeNappe>();
             water->SetName("Remontée de la nappe");
             water->m_dNouvelleNappe = 20;
             periods(*water);
             study.cas.push_back(std::move(water));
         }),
         {}},
        {"1 cm of the ground taken away first", dense([&](LumarelStudy& study) {
             auto cut = std::make_unique<CCasChargeRemblaiInfini>();
             cut->SetName("Décapage");
             cut->m_dEpaisseur = -0.01;
             cut->m_dGamma = 20;
             periods(*cut);
             study.cas.insert(study.cas.begin(), std::move(cut));
         }),
         {}},
        {"a Cv of 2.345678901234E-08", dense([](LumarelStudy& study) {
             CSolsTassement::Soil soil = study.sols.Get(0);
             soil.cv = 2.345678901234E-08;
             study.sols.Set(0, soil);
         }),
         {}},
    };
    for (const auto& c : cases) {
        LumarelStudy study;
        c.make(study);
        platform::PaperRecordingDC sketch, paper;
        PrintStudy(study, folder.Path(), sketch, paper, c.what);
        EXPECT_TRUE(sketch.textsContaining("omise").empty()) << c.what << ", input sketch";
        EXPECT_EQ(test::Joined(TextsRunTogether(paper)), "") << c.what;
        EXPECT_TRUE(paper.textsContaining("omise").empty()) << c.what;
        for (const std::string& label : c.shown) EXPECT_TRUE(paper.findText(label)) << label << ", " << c.what;
    }
}

}  // namespace
}  // namespace lumarel
