// The deep module's pages (single pile, stone columns, rigid inclusions, pile group, single pile
// under lateral loads) and the recap page in every test kind, standard and calculation kind, with an
// empty result record and with the records computed on the sample pile, on stone columns under a
// raft, on a small pile group and on the sample pile under lateral loads: nothing undefined is
// written, and the page count agrees with the pages drawn. The pile-model method of NF P 94-262 reads its per-sounding lists at a current sounding that
// may lie outside them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/sheets/result/ResultSheet.h"

#include "ResultProjects.h"

namespace stonecolumntest {
std::unique_ptr<CProjet> Computed(bool footing);
}

using platform::RecordingDC;

namespace {

using resultsheettest::TitleBlocks;

void CheckDeepMode(CProjet& p, const std::string& what)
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
        // The right column and the lower part: what the result pages write.
        if (t.at.y < 520 && t.at.x < 470)
            continue;
        EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << what << ": " << t.shown;
    }
}

// The recap page, notes shown or not: one title block, nothing undefined.
void CheckRecap(CProjet& p, const std::string& what)
{
    for (bool notes : {false, true}) {
        RecordingDC dc;
        DrawRecapPage(dc, p, notes);
        EXPECT_EQ(TitleBlocks(dc), 1) << what;
        for (const auto& t : dc.texts())
            EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << what << " recap: " << t.shown;
    }
}

} // namespace

TEST(ResultSheetSmoke, DeepModesWithEmptyAndComputedResults)
{
    static const auto pile = resultsheettest::Compute("pieu-pressio.tvx", [](CProjet& p) {
        p.FondationProf.bVerifierCharges = true;
        p.FondationProf.bVerifierBeton = true;
        p.FondationProf.bFrottementNegatif = true;
        p.FondationProf.bFrottementNegatifGroupe = true;
        p.FondationProf.bProfLimiteCalcul = true;
        p.FondationProf.aCharges[CFondationProf::CHARGE_ELU_FOND_MAX] = {1.0, true};
        p.FondationProf.aCharges[CFondationProf::CHARGE_ELU_FOND_MIN] = {-0.5, true};
        p.DonneesGenerales.bLimiterFrottementTraction = true;
    });
    static const auto columns = stonecolumntest::Computed(false);
    static const auto group = resultsheettest::ComputedPileGroup();
    static const auto lateral = resultsheettest::ComputedLateralPile();
    static const auto sampleGroup = resultsheettest::Compute("groupe-pieux.tvx");
    static const auto sampleLateral = resultsheettest::Compute("pieu-transversal.tvx");
    ASSERT_TRUE(sampleGroup.ran) << sampleGroup.messages;
    ASSERT_TRUE(sampleLateral.ran) << sampleLateral.messages;
    ASSERT_TRUE(pile.ran);
    ASSERT_TRUE(columns);
    ASSERT_TRUE(group);
    ASSERT_TRUE(lateral);

    const std::vector<const CProjet*> sources = {nullptr,       pile.project.get(),          columns.get(),
                                                 group.get(),   lateral.get(),               sampleGroup.project.get(),
                                                 sampleLateral.project.get()};
    auto name = [&](const CProjet* source) {
        return source == nullptr             ? " empty"
               : source == columns.get()     ? " columns"
               : source == group.get()       ? " group"
               : source == lateral.get()     ? " lateral"
               : source == sampleGroup.project.get()   ? " sample group"
               : source == sampleLateral.project.get() ? " sample lateral"
                                             : " pile";
    };
    struct Run {
        int calc;
        int standard;
    };
    const Run runs[] = {{0, 0}, {0, 3}, {0, 5}, {0, 10}, {1, 3}, {1, 10}, {2, 3}, {2, 10}};
    for (const CProjet* source : sources) {
        CProjet p = source ? *source : CProjet();
        if (!source)
            p.FeuilleResultat.ResetResults();
        p.calcModule = 1;
        for (int test : {0, 1, 4})
            for (int foundation : {2, 3, 4, 5, 6})
                for (const Run& run : runs)
                    for (int model : {0, 1})
                        for (bool footing : {false, true}) {
                            p.ConfigSortie.g_testKind = test;
                            p.ConfigSortie.g_foundationKind = foundation;
                            p.ConfigSortie.g_standard = run.standard;
                            p.ConfigSortie.g_calcKind = run.calc;
                            p.DonneesGenerales.nModelisation = model;
                            p.ColonneBallastees.bSousSemelle = footing;
                            // A current sounding beyond every per-sounding list.
                            p.currentSounding[5] = model == 0 ? 7 : 0;
                            const std::string what = "test " + std::to_string(test) + " foundation " +
                                                     std::to_string(foundation) + " standard " +
                                                     std::to_string(run.standard) + " calc " + std::to_string(run.calc) +
                                                     " model " + std::to_string(model) + (footing ? " footing" : "") +
                                                     name(source);
                            CheckDeepMode(p, what);
                            CheckRecap(p, what);
                            if (HasFailure())
                                return;
                        }
    }
}
