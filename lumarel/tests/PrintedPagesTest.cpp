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
#include <filesystem>
#include <string>

namespace lumarel {
namespace {

namespace fs = std::filesystem;

fs::path Samples() {
    const char* dir = std::getenv("TARVANE_SOURCE_DIR");
    return (dir ? fs::path(dir) : fs::path(".")) / "examples" / "lumarel";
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

        platform::PaperRecordingDC sketch;
        DrawInputSketch(sketch, study, 1000, 0, 0, 0, {});
        EXPECT_EQ(test::Joined(test::PageFaults(sketch, 1)), "") << name << ", input sketch";

        InProcessConsolidationEngine engine;
        const RunOutcome run = RunConsolidationStudy(study, (folder / std::string("etude.kzt")).string(), engine);
        ASSERT_TRUE(run.ok) << name << ": " << run.message;
        ResultPageSet pages;
        pages.SetRun(study, run.results);
        const PageEnvironment env{&study, "/tmp/" + name, "", 1000};
        platform::PaperRecordingDC paper;
        const int count = pages.DrawAll(paper, env);
        EXPECT_EQ(count, LayOutPrintedPages(pages, env)) << name;
        EXPECT_EQ(test::Joined(test::PageFaults(paper, count)), "") << name;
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
        platform::PaperRecordingDC sketch;
        DrawInputSketch(sketch, study, 1000, 0, 0, 0, {});
        EXPECT_EQ(test::Joined(test::PageFaults(sketch, 1)), "") << v.what << ", input sketch";
        InProcessConsolidationEngine engine;
        const RunOutcome run = RunConsolidationStudy(study, (folder / std::string("etude.kzt")).string(), engine);
        ASSERT_TRUE(run.ok) << v.what << ": " << run.message;
        ResultPageSet pages;
        pages.SetRun(study, run.results);
        const PageEnvironment env{&study, "/tmp/etude.qvd", "", 1000};
        platform::PaperRecordingDC paper;
        const int count = pages.DrawAll(paper, env);
        EXPECT_EQ(count, LayOutPrintedPages(pages, env)) << v.what;
        EXPECT_EQ(test::Joined(test::PageFaults(paper, count)), "") << v.what;
    }
}

}  // namespace
}  // namespace lumarel
