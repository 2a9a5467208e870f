// The single-pile page on results computed from the sample pile project: the data blocks, the
// design rows with the verdict of each given load (text and colour), traction loads checked by
// their magnitude under every standard, and the concrete check.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "ResultProjects.h"

using platform::RecordingDC;

namespace {

using Index = CFondationProf::ChargeIndex;

void SetLoad(CProjet& p, Index i, double value)
{
    p.FondationProf.aCharges[i].dValeur = value;
    p.FondationProf.aCharges[i].bSaisie = true;
}

using resultsheettest::Draw;

using resultsheettest::Verdict;

// The verdict drawn right after the row that starts with `rowStart`: its text and whether it is green.
Verdict VerdictAfterRowStarting(const RecordingDC& dc, const std::string& rowStart)
{
    const auto texts = dc.texts();
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        // The verdict follows its row on its line, or on the line below where the two on one line
        // would narrow beyond reading.
        const int below = texts[i + 1].at.y - texts[i].at.y;
        const bool verdictColour =
            texts[i + 1].colour == g_TablePolices.Colour(6) || texts[i + 1].colour == g_TablePolices.Colour(5);
        if (texts[i].shown.rfind(rowStart, 0) != 0 || (below != 0 && !(below == 15 && verdictColour)))
            continue;
        Verdict v;
        v.found = true;
        v.text = texts[i + 1].shown;
        v.green = texts[i + 1].colour == g_TablePolices.Colour(6);
        v.red = texts[i + 1].colour == g_TablePolices.Colour(5);
        return v;
    }
    return {};
}

using resultsheettest::Row;

} // namespace

TEST(PilePage, FasciculeDesignRowsVerdictPerLoad)
{
    // Loads placed just under and just over the design values the calculation finds.
    static const auto base = resultsheettest::Compute("pieu-pressio.tvx", [](CProjet& p) {
        p.ConfigSortie.g_standard = 3;
        p.FondationProf.bVerifierCharges = true;
    });
    ASSERT_TRUE(base.ran);
    const CFeuilleResultat& r0 = base.project->FeuilleResultat;
    ASSERT_GT(r0.dQadmEluFond, 0);
    ASSERT_LT(r0.dQadmTracEluFond, 0);

    const double under = r0.dQadmEluFond - 0.1, over = r0.dQadmElsRare + 0.1;
    const double tracUnder = r0.dQadmTracEluFond + 0.05, tracOver = r0.dQadmTracEluAcc - 0.05;
    auto computed = resultsheettest::Compute("pieu-pressio.tvx", [&](CProjet& p) {
        p.ConfigSortie.g_standard = 3;
        p.FondationProf.bVerifierCharges = true;
        SetLoad(p, Index::CHARGE_ELU_FOND_MAX, under);
        SetLoad(p, Index::CHARGE_ELS_RARE_MAX, over);
        SetLoad(p, Index::CHARGE_ELU_FOND_MIN, tracUnder);
        SetLoad(p, Index::CHARGE_ELU_ACC_MIN, tracOver);
    });
    ASSERT_TRUE(computed.ran);
    CProjet& p = *computed.project;
    const CFeuilleResultat& r = p.FeuilleResultat;
    ScopedCurrentProject current(p);
    RecordingDC dc;
    Draw(dc, p);

    struct Case {
        int rowId;
        double value;
        bool holds;
        int textId;
        double shown;
    };
    const Case cases[] = {
        {30822, r.dQadmEluFond, true, 30824, under},
        {30827, r.dQadmElsRare, false, 30825, over},
        {30830, r.dQadmTracEluFond, true, 30831, std::fabs(tracUnder)},
        {30833, r.dQadmTracEluAcc, false, 30832, std::fabs(tracOver)},
    };
    for (const Case& c : cases) {
        const Verdict v = VerdictAfterRowStarting(dc, Row(c.rowId, c.value));
        ASSERT_TRUE(v.found) << c.rowId << "\n" << dc.dump();
        EXPECT_EQ(v.text, resultsheet::FillNum(GetText(c.textId), {c.shown})) << c.rowId;
        EXPECT_EQ(v.green, c.holds) << c.rowId;
        EXPECT_EQ(v.red, !c.holds) << c.rowId;
    }
    // Combinations without a given load have no verdict.
    EXPECT_FALSE(VerdictAfterRowStarting(dc, Row(30826, r.dQadmEluAcc)).found);
    EXPECT_FALSE(VerdictAfterRowStarting(dc, Row(30835, r.dQadmTracElsQp)).found);
    // The data blocks: the pile and its loads.
    EXPECT_TRUE(dc.findText(GetText(30200)));
    EXPECT_TRUE(dc.findText(GetText(30221)));
    EXPECT_TRUE(dc.findText(resultsheet::Num("%g", -tracUnder)));
}

TEST(PilePage, NfTractionRowsCompareTheLoadMagnitudeWithRtd)
{
    // Under NF P 94-262 the traction resistances are positive and the given minimum loads negative:
    // each row's verdict follows |load| against Rt;d, an equal load holding.
    static const auto base = resultsheettest::Compute("pieu-pressio.tvx", [](CProjet& p) {
        p.ConfigSortie.g_standard = 10;
        p.DonneesGenerales.nModelisation = 1;
        p.FondationProf.nTypeNF = 0;
        p.FondationProf.bVerifierCharges = true;
    });
    ASSERT_TRUE(base.ran);
    const CFeuilleResultat& r0 = base.project->FeuilleResultat;
    ASSERT_GT(r0.dRtdEluFond, 0);
    const double rtd = r0.dRtdEluFond, rtdAcc = r0.dRtdEluAcc, rtcr = r0.dRtcrdCar;
    auto computed = resultsheettest::Compute("pieu-pressio.tvx", [&](CProjet& p) {
        p.ConfigSortie.g_standard = 10;
        p.DonneesGenerales.nModelisation = 1;
        p.FondationProf.nTypeNF = 0;
        p.FondationProf.bVerifierCharges = true;
        SetLoad(p, Index::CHARGE_ELU_FOND_MIN, -0.5 * rtd);
        SetLoad(p, Index::CHARGE_ELU_ACC_MIN, -2.0 * rtdAcc);
        SetLoad(p, Index::CHARGE_ELS_RARE_MIN, -rtcr);
        SetLoad(p, Index::CHARGE_ELU_FOND_MAX, 0.5 * r0.dRcdEluFond);
    });
    ASSERT_TRUE(computed.ran);
    CProjet& p = *computed.project;
    const CFeuilleResultat& r = p.FeuilleResultat;
    ASSERT_EQ(r.dRtdEluFond, rtd);
    ScopedCurrentProject current(p);
    RecordingDC dc;
    Draw(dc, p);

    struct Case {
        int rowId;
        double value;
        bool holds;
        double shown;
    };
    const Case cases[] = {
        {30881, r.dRtdEluFond, true, 0.5 * rtd},
        {30882, r.dRtdEluAcc, false, 2.0 * rtdAcc},
        {30884, r.dRtcrdCar, true, rtcr},
    };
    for (const Case& c : cases) {
        const Verdict v = VerdictAfterRowStarting(dc, Row(c.rowId, c.value));
        ASSERT_TRUE(v.found) << c.rowId << "\n" << dc.dump();
        EXPECT_EQ(v.text, resultsheet::FillNum(GetText(c.holds ? 30831 : 30832), {c.shown})) << c.rowId;
        EXPECT_EQ(v.green, c.holds) << c.rowId;
        EXPECT_EQ(v.red, !c.holds) << c.rowId;
    }
    const Verdict compression = VerdictAfterRowStarting(dc, Row(30876, r.dRcdEluFond));
    ASSERT_TRUE(compression.found);
    EXPECT_TRUE(compression.green);
    EXPECT_EQ(compression.text, resultsheet::FillNum(GetText(30824), {0.5 * r0.dRcdEluFond}));
}

TEST(PileCheck, MagnitudeAgainstDesignValueEqualHolds)
{
    struct Case {
        double load, design;
        bool holds;
    };
    const Case cases[] = {{1.0, 1.12, true}, {1.12, 1.12, true}, {1.2, 1.12, false}, {-0.5, 0.6, true},
                          {-0.7, 0.6, false}, {-0.6, -0.6, true}, {-0.7, -0.6, false}, {-0.5, -0.6, true}};
    for (const Case& c : cases)
        EXPECT_EQ(resultsheet::PileCheckHolds(c.load, c.design), c.holds) << c.load << " " << c.design;
}

TEST(PilePage, NegativeFrictionInAGroupGivesTheMeshRadiusInMetres)
{
    // A pile in a single row of piles 2 m apart: the soil cylinder around it has the radius
    // b = 2 / sqrt(pi) = 1.128 m, printed between the two estimates of G-infinity in kN, the second
    // the surcharge on the cylinder: pi b^2 q0 = 2 x 2 x 20 = 80 kN.
    auto computed = resultsheettest::Compute("pieu-pressio.tvx", [](CProjet& p) {
        CFondationProf& pile = p.FondationProf;
        pile.bFrottementNegatif = true;
        pile.bFrottementNegatifGroupe = true;
        pile.nFiles = 0;
        pile.dEntraxeFile = 2.0;
        pile.dSurchargeP0 = 20.0;
        pile.vSolsFrottementNegatif.assign(1, CSolsFn());
        pile.vSolsFrottementNegatif[0].AddLayer(6.0, 18.0, 0.15);
        pile.nSolsCourant = 0;
    });
    ASSERT_TRUE(computed.ran) << computed.messages;
    CProjet& p = *computed.project;
    ScopedCurrentProject current(p);
    RecordingDC dc;
    Draw(dc, p);
    const auto lines = dc.textsContaining("G∞ = ");
    ASSERT_EQ(lines.size(), 1u) << dc.dump();
    EXPECT_NE(lines[0].shown.find("b = 1.13 m"), std::string::npos) << lines[0].shown;
    EXPECT_EQ(lines[0].shown.rfind(" 80 kN"), lines[0].shown.size() - 6) << lines[0].shown;
    EXPECT_EQ(lines[0].shown.find("1.13 kN"), std::string::npos) << lines[0].shown;
}

// With a limit depth, the zone of action printed is the one the forces were summed over: from the head
// down to the neutral depth, no deeper than the limit. A neutral depth of 8 m and a limit of 4 m below a
// head at 1.5 m: from 1.5 to 5.5 m (the page printed "de 9.5 à 5.5 m", upwards); a neutral depth of 3 m
// above the limit: from 1.5 to 4.5 m; the group alike with its own neutral depth.
TEST(PilePage, NegativeFrictionZoneRunsFromTheHeadToTheNeutralDepthWithinTheLimit)
{
    auto computed = resultsheettest::Compute("pieu-pressio.tvx", [](CProjet& p) {
        CFondationProf& pile = p.FondationProf;
        pile.bFrottementNegatif = true;
        pile.bFrottementNegatifGroupe = true;
        pile.nFiles = 0;
        pile.dEntraxeFile = 2.0;
        pile.vSolsFrottementNegatif.assign(1, CSolsFn());
        pile.vSolsFrottementNegatif[0].AddLayer(6.0, 18.0, 0.15);
        pile.nSolsCourant = 0;
        pile.bProfLimiteCalcul = true;
        pile.dProfLimiteCalcul = 4.0;
    });
    ASSERT_TRUE(computed.ran) << computed.messages;
    CProjet& p = *computed.project;
    const double head = p.FondationProf.GetHeadDepth();
    struct Case {
        double h1, h1b, isolatedEnd, groupEnd;
    };
    for (const Case& k : {Case{8.0, 3.0, 4.0, 3.0}, Case{3.0, 8.0, 3.0, 4.0}}) {
        p.FeuilleResultat.dH1 = k.h1;
        p.FeuilleResultat.dH1b = k.h1b;
        p.FeuilleResultat.dH2 = 4.0;
        ScopedCurrentProject current(p);
        RecordingDC dc;
        Draw(dc, p);
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(31619), {head, head + k.isolatedEnd}))) << k.h1 << dc.dump();
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(31619), {head, head + k.groupEnd}))) << k.h1b;
    }
}

// The settlement box of a pile under its settlement load: the tip (its depth, the pile's toe, its
// resistance qb, the qp of the capacity in MPa, the stress and force it mobilises) under words that say so,
// and the shoulder of an enlarged base only for a pile that has one, at the depth where its section
// changes. No line claims a point of the load-settlement curve.
TEST(PilePage, SettlementBoxNamesTheTipAndShowsTheShoulderOnlyOfAnEnlargedBase)
{
    for (const bool enlarged : {false, true}) {
        auto computed = resultsheettest::Compute("pieu-pressio.tvx", [&](CProjet& p) {
            p.ConfigSortie.g_standard = 3;
            p.ConfigSortie.bCpPieuPressioFZ = true;
            CFondationProf& pile = p.FondationProf;
            pile.dChargeTassement = 400.0;
            if (enlarged) {
                // The lower 2 m narrower than the shaft: the shoulder at toe - 2 m bears.
                pile.bLargeurBaseDifferente = true;
                pile.sFormuleLargeurBase = "B/2";
                pile.dProfLargeurBase = pile.dProfBase - 2.0;
            }
        });
        ASSERT_TRUE(computed.ran) << computed.messages;
        CProjet& p = *computed.project;
        const CFeuilleResultat& r = p.FeuilleResultat;
        ASSERT_TRUE(r.bTassementCalcule) << enlarged;
        ScopedCurrentProject current(p);
        RecordingDC dc;
        Draw(dc, p);
        const double toe = p.FondationProf.dProfBase;
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(45750), {toe, r.dQp}))) << enlarged << "\n"
                                                                                                << dc.dump();
        if (!enlarged) {
            // The capacity's own qb, digit for digit: 6.225 MPa prints 6.22 there as in the bearing box,
            // where the load transfer's 6225 kPa taken back to MPa printed 6.23.
            p.FeuilleResultat.dQp = 6.225;
            p.FeuilleResultat.dChargeCourbe3 = 6225.0;
            RecordingDC again;
            Draw(again, p);
            EXPECT_TRUE(again.findText(resultsheet::FillNum(GetText(45750), {toe, 6.225}))) << again.dump();
            EXPECT_TRUE(again.textsContaining("qb = 6.23").empty()) << again.dump();
        }
        const auto caption = [](int id) { return GetText(id).substr(0, GetText(id).find('%')); };
        EXPECT_EQ(dc.textsContaining(caption(45751)).size(), 1u) << enlarged;
        EXPECT_EQ(dc.textsContaining(caption(45752)).size(), 1u) << enlarged;
        EXPECT_TRUE(dc.textsContaining(" mm : Q").empty()) << dc.dump();
        const auto shoulder = dc.textsContaining(caption(45753));
        if (!enlarged) {
            EXPECT_TRUE(shoulder.empty()) << dc.dump();
            continue;
        }
        ASSERT_EQ(shoulder.size(), 1u) << dc.dump();
        EXPECT_GT(r.dChargeCourbe1, 0.0) << "the resistance under the shoulder";
        EXPECT_EQ(shoulder[0].shown, resultsheet::FillNum(GetText(45753), {toe - 2.0, r.dChargeCourbe1 / 1000.0}));
        EXPECT_EQ(dc.textsContaining(caption(45755)).size(), 1u);
    }
}

// A project holding a minimum load of +0.3 MN (not typed through the load dialog, which turns the sign at
// once): the run takes it as the pull it is, -0.3 MN, into the project and the record, and the page's
// traction column shows its magnitude, 0.3, as for a load stored -0.3.
TEST(PilePage, APositiveMinimumLoadIsRunAsAPull)
{
    auto computed = resultsheettest::Compute("pieu-pressio.tvx", [](CProjet& p) {
        p.ConfigSortie.g_standard = 3;
        p.FondationProf.bVerifierCharges = true;
        SetLoad(p, Index::CHARGE_ELU_FOND_MIN, 0.3);
        SetLoad(p, Index::CHARGE_ELS_QP_MIN, -0.2);
    });
    ASSERT_TRUE(computed.ran) << computed.messages;
    CProjet& p = *computed.project;
    EXPECT_EQ(p.FondationProf.aCharges[Index::CHARGE_ELU_FOND_MIN].dValeur, -0.3);
    EXPECT_EQ(p.FondationProf.aCharges[Index::CHARGE_ELS_QP_MIN].dValeur, -0.2);
    EXPECT_EQ(p.FeuilleResultat.dChargeEluFondMin, -0.3);
    ScopedCurrentProject current(p);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_TRUE(dc.findText(resultsheet::Num("%g", 0.3))) << dc.dump();
    EXPECT_FALSE(dc.findText(resultsheet::Num("%g", -0.3)));
}

// Under NF P 94-262 with the ground model the creep resistance Rc;cr;k is printed with the formula its
// value uses, as the recap page gives it: 0.5 Rb;k + 0.7 Rs;k for a pile that does not displace the
// soil, 0.7 Rb;k + 0.7 Rs;k for one that does (checked against the record's Rb;k and Rs;k); the line
// stays within the left column and overlaps no other text of its row.
TEST(PilePage, GroundModelCreepResistanceShowsTheFormulaItsValueUses)
{
    for (const bool displacement : {false, true}) {
        auto computed = resultsheettest::Compute("pieu-pressio.tvx", [&](CProjet& p) {
            p.ConfigSortie.g_standard = 10;
            p.ConfigSortie.bCpPieuPressioEC7Compr = true;
            p.ConfigSortie.bCpPieuPressioEC7Trac = true;
            p.DonneesGenerales.nModelisation = 1;
            p.FondationProf.nTypeNF = 0;
            p.FondationProf.bRefoulement = displacement;
        });
        ASSERT_TRUE(computed.ran) << computed.messages;
        CProjet& p = *computed.project;
        const CFeuilleResultat& r = p.FeuilleResultat;
        EXPECT_NEAR(r.dRccrk, (displacement ? 0.7 : 0.5) * r.dRbk + 0.7 * r.dRsk, 1e-12 * r.dRccrk);
        ScopedCurrentProject current(p);
        RecordingDC dc;
        Draw(dc, p);
        const auto line = dc.findText(resultsheet::FillNum(GetText(displacement ? 30924 : 30925), {r.dRccrk}));
        ASSERT_TRUE(line) << displacement << "\n" << dc.dump();
        EXPECT_FALSE(dc.findText(GetText(displacement ? 30925 : 30924).substr(0, 20)));
        EXPECT_TRUE(dc.textsContaining(GetText(30886)).empty());
        for (const auto& t : dc.texts()) {
            if (t.callIndex == line->callIndex || t.shown.empty())
                continue;
            const bool apart = t.cell.right <= line->cell.left || t.cell.left >= line->cell.right ||
                               t.cell.bottom <= line->cell.top || t.cell.top >= line->cell.bottom;
            EXPECT_TRUE(apart) << "\"" << line->shown << "\" overlaps \"" << t.shown << "\"";
        }
    }
}

// The pile box prints the figures the engineer typed as typed: a toe at 12.35 m and a width of 1.225 m
// printed "12.3 m" and "1.23 m" through the texts' three significant digits.
TEST(PilePage, TypedFiguresPrintAsTyped)
{
    auto computed = resultsheettest::Compute("pieu-pressio.tvx", [](CProjet& p) {
        p.FondationProf.dProfBase = 12.35;
        p.FondationProf.dB = 1.225;
    });
    ASSERT_TRUE(computed.ran) << computed.messages;
    CProjet& p = *computed.project;
    ScopedCurrentProject current(p);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_TRUE(dc.findText("Profondeur de la base : 12.35 m")) << dc.dump();
    EXPECT_FALSE(dc.textsContaining("Largeur B : 1.225 m").empty()) << dc.dump();
}

// A series on the length grows the embedment in the bearing layer from the project's own length and
// embedment, never below 0: the sample pile is 12 m long with 3 m in its bearing layer, so from 8 to 14 m
// the embedment runs from max(0, 3 + 8 - 12) = 0 to 3 + 14 - 12 = 5 m, the values the runs use (the
// range's spread from the typed 3 m, "de 3 à 9 m", is not what was computed).
TEST(PilePage, ASeriesOnTheLengthPrintsTheEmbedmentItsRunsUse)
{
    auto computed = resultsheettest::Compute("pieu-pressio.tvx", [](CProjet& p) {
        p.FondationProf.dLongueur = 12.0;
        p.FondationProf.dProfBase = 12.0;
        p.FondationProf.bEncastrementPorteur = true;
        p.FondationProf.dEncastrementPorteur = 3.0;
        p.ConfigSortie.g_calcKind = 1;
        p.ConfigSortie.SetSeriesParam1(1628);
        p.ConfigSortie.dSeriesMin1 = 8.0;
        p.ConfigSortie.dSeriesMax1 = 14.0;
        p.ConfigSortie.dSeriesTableStep = 1.0;
    });
    ASSERT_TRUE(computed.ran) << computed.messages;
    CProjet& p = *computed.project;
    ScopedCurrentProject current(p);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_TRUE(dc.findText("Ancrage dans la couche porteuse : de 0 à 5 m")) << dc.dump();
}
