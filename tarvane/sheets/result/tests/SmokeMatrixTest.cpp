// Every mode that reaches the result sheet, with an empty result record and with the records
// computed on the sample footing and embankment and on an oedometric embankment: nothing undefined
// is written, and the page count agrees with the pages drawn.

#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/sheets/result/ResultSheet.h"

#include "ResultProjects.h"

using platform::RecordingDC;

namespace {

using resultsheettest::TitleBlocks;

void CheckMode(CProjet& p, const std::string& what)
{
    const int counted = ResultSheetPageCount(p);
    RecordingDC dc;
    p.FeuilleResultat.nOrigineX = 0;
    p.FeuilleResultat.nOrigineY = 0;
    p.FeuilleResultat.nDecalagePage = 0;
    DrawResultSheet(dc, p);
    ASSERT_GE(counted, 1) << what;
    EXPECT_EQ(p.FeuilleResultat.nNbPages, counted) << what;
    EXPECT_EQ(TitleBlocks(dc), counted) << what;
    for (const auto& t : dc.texts()) {
        // Below the sketch: what the result pages write.
        if (t.at.y < 520)
            continue;
        EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << what << ": " << t.shown;
    }
}

} // namespace

TEST(ResultSheetSmoke, EveryModeWithEmptyAndComputedResults)
{
    static const auto footing = resultsheettest::Compute("semelle-pressio.tvx", [](CProjet& p) {
        resultsheettest::MakeLongFootingCase(p, 4);
    });
    static const auto embankment = resultsheettest::Compute("remblai-pressio.tvx");
    static const auto oedometric = resultsheettest::OedometricEmbankment(false, true);
    ASSERT_TRUE(footing.ran);
    ASSERT_TRUE(embankment.ran);
    ASSERT_TRUE(oedometric);

    const std::vector<const CProjet*> sources = {nullptr, footing.project.get(), embankment.project.get(), oedometric.get()};
    struct Module {
        int module;
        std::vector<int> tests;
        std::vector<int> foundations;
    };
    const Module modules[] = {{0, {0, 1, 2, 3, 4, 5, 6}, {0, 1}}, {1, {0, 5}, {1, 3, 5}}};
    // Every standard code in a detailed calculation; a series and the probabilistic approach under
    // Fascicule 62 and NF P 94-262.
    struct Run {
        int calc;
        int standard;
    };
    const Run runs[] = {{0, 0}, {0, 3}, {0, 5}, {0, 9}, {0, 10}, {1, 3}, {1, 10}, {2, 3}, {2, 10}};
    // One working copy per record (painting writes only the page bookkeeping); the mode changes.
    for (const CProjet* source : sources) {
        CProjet p = source ? *source : CProjet();
        if (!source)
            p.FeuilleResultat.ResetResults();
        for (const Module& m : modules)
            for (int test : m.tests)
                for (int foundation : m.foundations)
                    for (const Run& run : runs) {
                            const int standard = run.standard, calc = run.calc;
                            p.calcModule = m.module;
                            p.ConfigSortie.g_testKind = test;
                            p.ConfigSortie.g_foundationKind = foundation;
                            p.ConfigSortie.g_standard = standard;
                            p.ConfigSortie.g_calcKind = calc;
                            const std::string what = "module " + std::to_string(m.module) + " test " + std::to_string(test) +
                                                     " foundation " + std::to_string(foundation) + " standard " +
                                                     std::to_string(standard) + " calc " + std::to_string(calc) +
                                                     (source == nullptr ? " empty" : source == footing.project.get() ? " footing" : " embankment results");
                            CheckMode(p, what);
                            if (HasFailure())
                                return;
                        }
    }
}
