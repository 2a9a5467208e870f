// Every row of a series is the single calculation of the project typed with the row's value: for every
// parameter of every structure's series, as the first parameter and as the second, whatever value the
// range starts from. What moves with a value moves from the project's own values by the value's distance
// from the project's own value, never from the range's start: a footing's base and its embedment in the
// bearing layer go down with its embedment D, its embedment in the bearing layer with its base; a pile's
// toe and its embedment in the bearing layer with its length; the columns keep their bottom when the
// foundation goes deeper; an inclusion's embedment in the bearing layer follows its toe. An embedment
// never goes below 0. The project "typed" is set here field by field as the engineer sets it in the
// dialogs, and computed by the calculate command on a file of its own.

#include "tarvane/document/ProjectFile.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/SeriesCharts.h"
#include "tarvane/run/tests/RunTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace runtest;

namespace {

enum class Structure { Footing, Pile, StoneColumns, Inclusions };

CProjet Sample(Structure s)
{
    const char* const names[] = {"semelle-pressio.tvx", "pieu-pressio.tvx", "colonnes-ballastees.tvx",
                                 "inclusions-rigides.tvx"};
    CProjet p;
    ReadReport report;
    EXPECT_GE(ReadProjectFile(p, SourceDir() / "examples" / "projects" / names[static_cast<int>(s)], report), 0);
    if (s == Structure::StoneColumns) {
        // FHWA's composite pressure and Priebe's settlement under the sample's raft: two methods that
        // give a result for the columns (the sample stores none).
        p.ConfigSortie.g_standard = 7;
        p.ConfigSortie.nSettlementMethod = 7;
    }
    return p;
}

// The project's own value of a parameter, as the sample stores it.
double Own(Structure s, const CProjet& p, int code)
{
    switch (s) {
    case Structure::Footing:
        return code == kSeriesParamB ? p.Fondation.dB : code == kSeriesParamD ? p.Fondation.dHauteurEncastrement : 0.0;
    case Structure::Pile: return code == kSeriesParamB ? p.FondationProf.dB : code == kSeriesParamL ? p.FondationProf.dLongueur : 0.0;
    case Structure::StoneColumns:
        return code == kSeriesParamB ? p.ColonneBallastees.dDiametre
                                     : code == kSeriesParamD ? p.ColonneBallastees.dEncastrementFondation : 0.0;
    case Structure::Inclusions:
        return code == kSeriesParamB ? p.InclusionRigide.dB : code == kSeriesParamE ? p.InclusionRigide.dMailleX : 0.0;
    }
    return 0.0;
}

// The project with the value typed, and what goes with it moved as far.
void Typed(Structure s, CProjet& p, int code, double v)
{
    CFondation& f = p.Fondation;
    CFondationProf& pile = p.FondationProf;
    CColonneBallastees& c = p.ColonneBallastees;
    CInclusionRigide& i = p.InclusionRigide;
    switch (s) {
    case Structure::Footing:
        if (code == kSeriesParamB) {
            f.dB = v;
        } else if (code == kSeriesParamD) {
            const double by = v - f.dHauteurEncastrement;
            f.dHauteurEncastrement = v;
            f.dProfondeurBase += by;
            f.dEncastrementCouchePorteuse = std::max(0.0, f.dEncastrementCouchePorteuse + by);
        } else if (code == kSeriesParamBase) {
            f.dEncastrementCouchePorteuse = std::max(0.0, f.dEncastrementCouchePorteuse + (v - f.dProfondeurBase));
            f.dProfondeurBase = v;
        } else if (code == kSeriesParamAlpha) {
            // The sounding's uniform rheological coefficient, switched on.
            CValPressio& sounding = p.DonneesGenerales.GetSoundings(0).at(0);
            sounding.bValeurUniforme = true;
            sounding.dValeurUniforme = v;
        } else if (code == kSeriesParamQ) {
            f.SetLoadForAllCases(p.ConfigSortie.g_standard, v);
        } else if (code == kSeriesParamDelta) {
            f.SetInclinationForAllCases(p.ConfigSortie.g_standard, v);
        }
        break;
    case Structure::Pile:
        if (code == kSeriesParamB) {
            pile.dB = v;
        } else if (code == kSeriesParamL) {
            const double by = v - pile.dLongueur;
            pile.dLongueur = v;
            pile.dProfBase += by;
            if (pile.bEncastrementPorteur)
                pile.dEncastrementPorteur = std::max(0.0, pile.dEncastrementPorteur + by);
        } else if (code == kSeriesParamQ) {
            // The head load of the settlement curve: the load to verify chosen for it (quasi-permanent,
            // rare, ultimate fundamental, accidental or seismic), typed in MN.
            const int chosen[] = {CFondationProf::CHARGE_ELS_QP_MAX, CFondationProf::CHARGE_ELS_RARE_MAX,
                                  CFondationProf::CHARGE_ELU_FOND_MAX, CFondationProf::CHARGE_ELU_ACC_MAX,
                                  CFondationProf::CHARGE_ELU_SISM_MAX};
            ASSERT_TRUE(pile.nChargeTassement >= 0 && pile.nChargeTassement <= 4);
            CFondationProf::Charge& load = pile.aCharges[static_cast<std::size_t>(chosen[pile.nChargeTassement])];
            load.bSaisie = true;
            load.dValeur = v / 1000.0;
            pile.bVerifierCharges = true;
        }
        break;
    case Structure::StoneColumns:
        if (code == kSeriesParamB) {
            c.dDiametre = v;
            c.bDiametreConstant = true;
        } else if (code == kSeriesParamD) {
            c.dLongueur = std::max(0.0, c.dLongueur - (v - c.dEncastrementFondation));
            c.dEncastrementFondation = v;
        } else if (code == kSeriesParamQ) {
            p.ChargeColBal.dCharge = v;
        } else if (code == kSeriesParamE) {
            c.dTailleMaille = v;
        }
        break;
    case Structure::Inclusions:
        if (code == kSeriesParamB) {
            i.dB = v;
        } else if (code == kSeriesParamD) {
            if (i.bEncastrementPorteur)
                i.dEncastrementPorteur = std::max(0.0, i.dEncastrementPorteur + (v - i.dProfBase));
            i.dProfBase = v;
        } else if (code == kSeriesParamE) {
            i.dMailleX = v;
        } else if (code == kSeriesParamSigma) {
            i.dChargeRepartie = v;
        }
        break;
    }
}

// The results a row of the structure's series table gives.
std::vector<double> Results(Structure s, const CFeuilleResultat& r)
{
    std::vector<double> v;
    switch (s) {
    case Structure::Footing:
        v = r.vQRef;
        v.insert(v.end(), r.vQAdm.begin(), r.vQAdm.end());
        v.insert(v.end(), r.vTassMenard.begin(), r.vTassMenard.end());
        break;
    case Structure::Pile:
        v = {r.dTassementCharge, r.dQadmEluFond, r.dQadmEluAcc, r.dQadmElsRare, r.dQadmElsQp, r.dTassementPieu};
        break;
    case Structure::StoneColumns: v = {r.dQAdmElsComposite, r.dSfColonnes}; break;
    case Structure::Inclusions: v = {r.dContrainteInclusion, r.dTassementPieu}; break;
    }
    return v;
}

} // namespace

TEST(SeriesRun, EveryRowIsTheSingleRunOfTheProjectTypedWithItsValueWhateverTheRange)
{
    LoadFrenchTexts();
    Scratch scratch("rows");
    struct Case {
        Structure structure;
        int code;
        double value, lo, hi, step; // the row at `value` of a series from lo to hi
    };
    using S = Structure;
    // Values away from the project's own (footing B 2 m, D 1 m, base 1 m; pile L 12 m, B 0.6 m; columns
    // 0.8 m diameter, 0.5 m embedment, mesh 2.5 m, 120 kPa; inclusion toe at 12 m, B 0.4 m, mesh 2 m,
    // 100 kPa), each from a range that starts elsewhere than the value and than the project's own.
    const Case cases[] = {
        {S::Footing, kSeriesParamB, 2.5, 1.5, 2.5, 0.5},
        {S::Footing, kSeriesParamD, 1.5, 0.5, 1.5, 0.5},
        {S::Footing, kSeriesParamBase, 2.0, 1.5, 2.5, 0.5},
        {S::Footing, kSeriesParamAlpha, 0.375, 0.25, 0.5, 0.125},
        {S::Footing, kSeriesParamQ, 800.0, 600.0, 1000.0, 200.0},
        {S::Footing, kSeriesParamDelta, 10.0, 5.0, 15.0, 5.0},
        {S::Pile, kSeriesParamL, 14.0, 8.0, 14.0, 2.0},
        {S::Pile, kSeriesParamL, 13.0, 12.0, 14.0, 1.0},
        {S::Pile, kSeriesParamL, 10.0, 8.0, 14.0, 2.0},
        {S::Pile, kSeriesParamB, 0.8, 0.4, 1.0, 0.2},
        {S::Pile, kSeriesParamQ, 700.0, 500.0, 900.0, 200.0},
        {S::StoneColumns, kSeriesParamB, 0.9, 0.6, 1.0, 0.3},
        {S::StoneColumns, kSeriesParamD, 1.0, 0.6, 1.2, 0.4},
        {S::StoneColumns, kSeriesParamQ, 100.0, 80.0, 140.0, 20.0},
        {S::StoneColumns, kSeriesParamE, 2.0, 1.5, 3.0, 0.5},
        {S::Inclusions, kSeriesParamB, 0.5, 0.3, 0.6, 0.2},
        {S::Inclusions, kSeriesParamD, 13.0, 10.0, 14.0, 3.0},
        {S::Inclusions, kSeriesParamE, 2.2, 1.8, 2.4, 0.4},
        {S::Inclusions, kSeriesParamSigma, 90.0, 70.0, 110.0, 20.0},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string what = "structure " + std::to_string(static_cast<int>(c.structure)) + ", parameter " +
                                 std::to_string(c.code) + " = " + std::to_string(c.value);
        // The single run of the project typed with the value.
        CProjet typed = Sample(c.structure);
        typed.ConfigSortie.g_calcKind = 0;
        Typed(c.structure, typed, c.code, c.value);
        std::vector<double> expected;
        {
            std::string error;
            const fs::path file = scratch.folder / ("typed" + std::to_string(k) + ".tvx");
            ASSERT_TRUE(WriteProjectFile(typed, file, error)) << error;
            ConsoleRunHost host;
            RunOnFile run(file, host);
            ASSERT_TRUE(run.ok) << what << ": " << run.FirstMessage();
            expected = Results(c.structure, g_FeuilleResultat);
        }
        ASSERT_FALSE(expected.empty()) << what;
        // The parameter first, over its range; then second, under a first parameter held at the
        // project's own value.
        for (const bool second : {false, true}) {
            CProjet series = Sample(c.structure);
            if (!second) {
                SetSeries(series.ConfigSortie, c.code, c.lo, c.hi, c.step);
            } else {
                const int first = c.code == kSeriesParamB
                                      ? (c.structure == S::Pile ? kSeriesParamL : c.structure == S::Inclusions ? kSeriesParamE : kSeriesParamD)
                                      : kSeriesParamB;
                const double own = Own(c.structure, series, first);
                SetSeries(series.ConfigSortie, first, own, own, 1.0);
                SetSecond(series.ConfigSortie, c.code, c.lo, c.hi, c.step);
            }
            std::string error;
            const fs::path file = scratch.folder / ("series" + std::to_string(k) + (second ? "b" : "a") + ".tvx");
            ASSERT_TRUE(WriteProjectFile(series, file, error)) << error;
            ConsoleRunHost host;
            RunOnFile run(file, host);
            ASSERT_TRUE(run.ok) << what << ": " << run.FirstMessage();
            const auto row = std::find_if(g_extraResults.begin(), g_extraResults.end(), [&](const CFeuilleResultat& r) {
                return (second ? r.dValeurParam2 : r.dValeurParam1) == c.value;
            });
            ASSERT_NE(row, g_extraResults.end()) << what << (second ? " (second)" : "");
            const std::vector<double> got = Results(c.structure, *row);
            ASSERT_EQ(got.size(), expected.size()) << what;
            for (std::size_t n = 0; n < got.size(); ++n)
                EXPECT_NEAR(got[n], expected[n], 1e-9 * std::max(1.0, std::fabs(expected[n])))
                    << what << (second ? " (second)" : "") << ", result " << n;
        }
        ++k;
    }
}
