// The rigid-inclusion page on a result record filled by hand (the inclusion computation is not in
// this build): each check shows the value it compares, green up to its limit and red above; the
// last check reads the inclusion's stress Q against its design stress; the second Q check only for
// the model type that has it; a platform soil type outside the formation names shows "-"; a series
// or a probabilistic approach says why its bearing box holds no check.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "ResultProjects.h"

using platform::RecordingDC;

namespace {

CProjet InclusionProject(double Q, double S, double inclusionDesign, int model)
{
    resultsheettest::LoadTexts();
    CProjet p;
    p.FeuilleResultat.ResetResults();
    p.calcModule = 1;
    p.ConfigSortie.g_foundationKind = 4;
    p.ConfigSortie.g_testKind = 0;
    p.ConfigSortie.g_calcKind = 0;
    p.ConfigSortie.g_standard = 10;
    CInclusionRigide& inc = p.InclusionRigide;
    inc.nModele = model;
    inc.dChargeRepartie = 50;
    inc.dMailleX = inc.dMailleY = 2.0;
    inc.nTypeSolMatelas = 99;
    CFeuilleResultat& r = p.FeuilleResultat;
    r.dInclusionNiveauTete4 = Q;
    r.dInclusionNiveauTete3 = S;
    r.dPortanceInclusion09 = 2000;  // platform limit
    r.dPortanceInclusion10 = 40;
    r.dPortanceInclusion11 = 1000;  // second limit (model 3)
    r.dPortanceInclusion02 = 80;    // soil design stress
    r.dPortanceInclusion01 = inclusionDesign;
    return p;
}

struct Check {
    bool found = false;
    std::string shown;
    bool green = false, red = false;
};

// The verdict drawn after the caption that starts with `caption`.
Check CheckAfter(const RecordingDC& dc, const std::string& caption)
{
    const auto texts = dc.texts();
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        if (texts[i].shown.rfind(caption, 0) == 0 && texts[i + 1].at.y == texts[i].at.y) {
            Check c;
            c.found = true;
            c.shown = texts[i + 1].shown;
            c.green = texts[i + 1].colour == g_TablePolices.Colour(6);
            c.red = texts[i + 1].colour == g_TablePolices.Colour(5);
            return c;
        }
    return {};
}

RecordingDC& DrawCurrent(RecordingDC& dc, CProjet& p)
{
    ScopedCurrentProject current(p);
    p.FeuilleResultat.nOrigineX = 0;
    p.FeuilleResultat.nOrigineY = 0;
    p.FeuilleResultat.nDecalagePage = 0;
    DrawResultSheet(dc, p);
    return dc;
}

std::string Caption(int id, double limit)
{
    return resultsheet::FillNum(GetText(id), {limit});
}

} // namespace

TEST(RigidInclusionPage, EachCheckComparesAndShowsTheSameValue)
{
    struct Case {
        double Q, S, design;
        int model;
        bool lastHolds;   // Q against the inclusion's design stress
        bool soilHolds;   // S against the soil's design stress
    };
    // The fault this guards: a Q above the inclusion's design stress with a small S was green.
    const Case cases[] = {
        {900, 30, 800, 2, false, true},
        {700, 90, 800, 2, true, false},
        {800, 80, 800, 3, true, true}, // equal to the limit: holds
    };
    for (const Case& c : cases) {
        CProjet p = InclusionProject(c.Q, c.S, c.design, c.model);
        RecordingDC dc;
        DrawCurrent(dc, p);
        const Check last = CheckAfter(dc, Caption(37428, c.design));
        ASSERT_TRUE(last.found) << dc.dump();
        EXPECT_EQ(last.shown, resultsheet::FillNum(GetText(c.lastHolds ? 37430 : 37429), {c.Q}));
        EXPECT_EQ(last.green, c.lastHolds);
        EXPECT_EQ(last.red, !c.lastHolds);
        const Check soil = CheckAfter(dc, Caption(37427, 80));
        ASSERT_TRUE(soil.found);
        EXPECT_EQ(soil.shown, resultsheet::FillNum(GetText(c.soilHolds ? 37430 : 37429), {c.S}));
        EXPECT_EQ(soil.green, c.soilHolds);
        // The second platform check only for model type 3.
        EXPECT_EQ(CheckAfter(dc, Caption(37425, 1000)).found, c.model == 3);
        // A soil type outside the formation names: "-" in its place.
        EXPECT_TRUE(dc.findText(platform::FormatChecked(GetText(30422), std::string("-"))));
    }
    // A series and a probabilistic approach check no bearing run by run: the box keeps its title and
    // says so, every word inside its frame, rather than stand empty.
    for (const auto& [kind, reason] : {std::pair{1, 50600}, std::pair{2, 50601}}) {
        CProjet p = InclusionProject(900, 30, 800, 2);
        p.ConfigSortie.g_calcKind = kind;
        RecordingDC dc;
        DrawCurrent(dc, p);
        ASSERT_TRUE(dc.findText(GetText(37412))) << kind;
        EXPECT_EQ(dc.findText(GetText(37412))->at, (platform::Point{15, 572})) << kind;
        std::string said;
        for (const auto& t : dc.texts())
            if (t.at.y > 572 && t.at.y < 970 && t.cell.left >= 10 && t.at.x < 360) {
                EXPECT_LE(t.cell.right, 360) << t.shown;
                EXPECT_LE(t.cell.bottom, 970) << t.shown;
                said += t.shown;
            }
        EXPECT_EQ(said, GetText(reason)) << kind;
    }
}

TEST(RigidInclusionPage, SeriesOnTheLoadGrowsTheInclusionBox)
{
    CProjet p = InclusionProject(900, 30, 800, 2);
    RecordingDC plain;
    DrawCurrent(plain, p);
    const auto platformTop = [](const RecordingDC& dc) {
        const auto t = dc.findText(GetText(30415));
        return t ? t->at.y : -1;
    };
    p.ConfigSortie.g_calcKind = 1;
    p.ConfigSortie.SetSeriesParam1(1632);
    p.ConfigSortie.dSeriesMin1 = 20;
    p.ConfigSortie.dSeriesMax1 = 80;
    RecordingDC series;
    DrawCurrent(series, p);
    EXPECT_EQ(platformTop(plain), 10 + 124 + 5 + 2);
    EXPECT_EQ(platformTop(series), platformTop(plain) + 15);
    EXPECT_TRUE(series.findText(resultsheet::FillNum(GetText(30408), {20, 80})));
}

// The inclusion box shows the width and the modulus the calculation takes at the inclusion head. With the
// head 2 m below the natural ground (toe at 12 m, 10 m long), depth 0 lies above the inclusion: the box
// showed a width of 0 there while the calculation used 0.4 m, and the modulus of the table's first depth
// while the calculation reads the table at the head.
TEST(RigidInclusionPage, WidthAndModulusAreThoseOfTheHead)
{
    CProjet p = InclusionProject(900, 30, 800, 2);
    CInclusionRigide& inc = p.InclusionRigide;
    inc.dB = 0.4;
    inc.dProfBase = 12.0;
    inc.dLongueur = 10.0;
    inc.bModuleVariable = true;
    inc.vModuleProfondeur = {{1.0, 5000.0}, {2.0, 12000.0}, {20.0, 15000.0}};
    RecordingDC dc;
    DrawCurrent(dc, p);
    EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(30402), {0.4}))) << dc.dump();
    EXPECT_FALSE(dc.findText(resultsheet::FillNum(GetText(30402), {0.0})));
    // The first pair whose depth is not above the head: 12000 MPa at 2 m.
    EXPECT_TRUE(dc.findText("Module d'Young : 12000 MPa")) << dc.dump();
}

// The figures the engineer typed print as typed, to the last digit: a length of 10.02 m printed "10 m"
// through the texts' three significant digits, a base depth of 12.35 m "12.3 m" and a modulus of
// 12000 MPa "1.2e+04 MPa". A head moved by a series on D is the toe less the length, 11.05 - 10.02 =
// 1.0300000000000011 m: 1.03 m, the sum's rounding error left out. Computed values (the area) keep
// their three digits.
TEST(RigidInclusionPage, TypedFiguresPrintAsTyped)
{
    CProjet p = InclusionProject(900, 30, 800, 2);
    CInclusionRigide& inc = p.InclusionRigide;
    inc.dB = 0.42;
    inc.dProfBase = 12.35;
    inc.dLongueur = 10.02;
    inc.dMailleX = 2.25;
    inc.dMailleY = 2.5;
    inc.dModuleYoung = 12000.0;
    inc.dEpaisseurMatelas = 0.015;
    p.FeuilleResultat.dAirePointe = 0.138544;
    RecordingDC dc;
    DrawCurrent(dc, p);
    for (const char* shown : {"Longueur : 10.02 m", "Profondeur de la base : 12.35 m", "Largeur B : 0.42 m",
                              "Maille X : 2.25 m ; Maille Y : 2.5 m", "Module d'Young : 12000 MPa",
                              "Épaisseur : 0.015 m"})
        EXPECT_TRUE(dc.findText(shown)) << shown << "\n" << dc.dump();
    EXPECT_FALSE(dc.textsContaining("Aire : 0.139 m²").empty()) << dc.dump();

    p.ConfigSortie.g_calcKind = 1;
    p.ConfigSortie.SetSeriesParam1(1630);
    p.ConfigSortie.dSeriesMin1 = 11.05;
    p.ConfigSortie.dSeriesMax1 = 13.0;
    RecordingDC series;
    DrawCurrent(series, p);
    EXPECT_TRUE(series.findText("Profondeur de la base : de 11.05 à 13 m")) << series.dump();
    EXPECT_TRUE(series.findText("Tête : de 1.03 à 2.98 m")) << series.dump();
}

// Mode 4 imposes the soil's displacement and computes no force in the soil column: the settlement box
// says the soil's force, share and stress at the platform top are not computed, where mode 2 shows them;
// the inclusion's own lines stay in both.
TEST(RigidInclusionPage, ModeFourSaysTheSoilShareIsNotComputed)
{
    for (const int model : {2, 4}) {
        CProjet p = InclusionProject(500, 60, 900, model);
        CFeuilleResultat& r = p.FeuilleResultat;
        r.dInclusionTete3 = 56.8; // inclusion force at the top, kN
        r.dRatioChargeInclusion = 0.142;
        r.dInclusionTete4 = model == 4 ? 0.0 : 143.2;
        r.dRatioChargeInclusion2 = model == 4 ? 0.0 : 0.858;
        RecordingDC dc;
        DrawCurrent(dc, p);
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(37382), {14.2}))) << model;
        struct Line {
            int numberId;
            double shown;
            int textId;
        };
        const Line soilLines[] = {{37387, r.dInclusionTete4, 45756},
                                  {37381, r.dRatioChargeInclusion2 * 100, 45757},
                                  {37389, r.dInclusionTete1, 45758}};
        for (const Line& l : soilLines) {
            EXPECT_EQ(dc.findText(resultsheet::FillNum(GetText(l.numberId), {l.shown})).has_value(), model != 4)
                << model << " " << l.numberId;
            EXPECT_EQ(dc.findText(GetText(l.textId)).has_value(), model == 4) << model << " " << l.textId;
        }
    }
}

// Mode 3 with a nil imposed share: the inclusion's force, share and stress at the platform top are
// figures that cancel, computed as rounding errors (-6.53e-13 kN of a cell load of 2 x 2 m x 50 kPa =
// 200 kN). Below what three significant digits of their load show (0.05 %: 0.1 kN, 0.05 % of the
// whole, 0.025 kPa of the 50 kPa load) the page writes 0, without a sign; a small value above that
// stays as computed.
TEST(RigidInclusionPage, RoundingErrorsAtThePlatformTopShowAsZero)
{
    struct Case {
        double force, share, stress;
        double shownForce, shownShare, shownStress;
        const char* why;
    };
    const Case cases[] = {
        {-6.53e-13, -1.63e-15, 1.12e-11, 0.0, 0.0, 0.0, "rounding errors"},
        {0.099, 0.0004, -0.024, 0.0, 0.0, 0.0, "just below the precision of the load"},
        {0.25, 0.00125, 0.05, 0.25, 0.125, 0.05, "small but above it"},
        // The stress is the force over the head's area (0.0996 kN over 0.126 m2): nil with its force.
        {0.0996, 0.0004, 0.79, 0.0, 0.0, 0.0, "a force shown as 0 beside a stress of 0.79 kPa"},
    };
    for (const Case& c : cases) {
        CProjet p = InclusionProject(500, 60, 900, 3);
        CFeuilleResultat& r = p.FeuilleResultat;
        r.dInclusionTete3 = c.force;
        r.dInclusionTete4 = 200.0 - c.force;
        r.dRatioChargeInclusion = c.share;
        r.dRatioChargeInclusion2 = 1.0 - c.share;
        r.dInclusionTete2 = c.stress;
        r.dInclusionTete1 = 52.0;
        RecordingDC dc;
        DrawCurrent(dc, p);
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(37386), {c.shownForce}))) << c.why << dc.dump();
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(37382), {c.shownShare}))) << c.why;
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(37388), {c.shownStress}))) << c.why;
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(37387), {200.0 - c.force}))) << c.why;
        for (const auto& t : dc.texts())
            EXPECT_FALSE(std::regex_search(t.shown, std::regex("[0-9]e-[0-9]"))) << c.why << ": " << t.shown;
    }
    // The zero is written "0", never "-0" nor an exponent.
    CProjet p = InclusionProject(500, 60, 900, 3);
    p.FeuilleResultat.dInclusionTete3 = -6.53e-13;
    RecordingDC dc;
    DrawCurrent(dc, p);
    const std::string format = GetText(37386);
    EXPECT_TRUE(dc.findText(format.substr(0, format.find('%')) + "0 kN")) << dc.dump();
}

// Without the load-settlement option the load transfer is not run: the forces, stresses and
// displacements it gives, the resistances read from its mobilised friction and the checks of the stresses
// at the head say "non calculé", and nothing is checked as holding; the oedometric settlement of the soil,
// which reads the soil alone, keeps its value, and so do the platform's limits.
TEST(RigidInclusionPage, WhatTheLoadTransferDidNotComputeIsSaidSo)
{
    CProjet p = InclusionProject(0.0, 0.0, 0.0, 2);
    p.ConfigSortie.bCpPieuPressioFZ = false;
    p.FeuilleResultat.dInclusionSommeSol = 0.0262;
    p.FeuilleResultat.dRcdEluFond = 0.215; // the tip alone
    RecordingDC dc;
    DrawCurrent(dc, p);
    const std::string word = GetText(47800);
    EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(37380), {2.62}))) << dc.dump();
    EXPECT_TRUE(dc.findText("ELU fondamental : Rc;d = " + word)) << dc.dump();
    EXPECT_TRUE(dc.findText("Q = " + word + " (inclusion en tête)")) << dc.dump();
    EXPECT_TRUE(dc.findText("Effort en haut du matelas, colonne : " + word)) << dc.dump();
    EXPECT_TRUE(dc.findText("Part de la charge reprise par l'inclusion : " + word)) << dc.dump();
    EXPECT_TRUE(dc.findText("Inclusion : qd = " + word + " ; Q")) << dc.dump();
    // The platform's limit is computed; the stress it bounds is not.
    const Check platform = CheckAfter(dc, Caption(37422, 2000));
    ASSERT_TRUE(platform.found) << dc.dump();
    EXPECT_EQ(platform.shown, " = " + word);
    for (const auto& t : dc.texts()) {
        EXPECT_EQ(t.shown.find("vérifié"), std::string::npos) << t.shown;
        EXPECT_EQ(t.shown.find("0.215"), std::string::npos) << t.shown;
    }
}
