// The pile partial factors without a window: gamma R;d1 by test kind, pile type at the toe and soil at
// the base (figures of the NF P 94-262 tables), the fixed defaults of the other factors, the check box
// showing stored values or defaults, and OK refusing a field that is not a number.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/foundation/CoeffSecuPieuCore.h"
#include "tarvane/model/Projet.h"

namespace {

using Core = CoeffSecuPieuCore;

// A sounding with points at 0, 2 and 4 m whose formation codes are given, made current in `kind`.
void AddSounding(CProjet& project, int kind, const std::vector<double>& codes)
{
    CValPressio s;
    s.nNbPoints = static_cast<int>(codes.size());
    for (size_t i = 0; i < codes.size(); ++i)
        s.vProfondeur.push_back(2.0 * static_cast<double>(i));
    (kind == kSoundingPenetroDeep ? s.vValeur2 : s.vValeur3) = codes;
    project.DonneesGenerales.GetSoundings(kind).push_back(s);
    project.currentSounding[static_cast<size_t>(kind)] =
        static_cast<int>(project.DonneesGenerales.GetSoundings(kind).size()) - 1;
}

TEST(CoeffSecuPieuCore, GammaRd1DefaultByTestKindPileTypeAndSoilAtTheBase)
{
    struct Case {
        int testKind, foundationKind, pileType;
        double base;                // depth of the toe below the natural ground (m)
        std::vector<double> codes;  // formation codes at 0, 2, 4 m of the current sounding (none: empty)
        double compression, traction;
        const char* why;
    };
    // Stored gamma R;d1 of the configuration: 1.9 in compression, 2.1 in traction.
    const Case cases[] = {
        {0, 3, 3, 5.0, {1, 2, 4}, 1.4, 1.7, "listed type, soil 4, pressuremeter"},
        {1, 3, 3, 5.0, {1, 2, 4}, 1.45, 1.75, "listed type, soil 4, static penetrometer"},
        {0, 3, 3, 1.0, {2, 4, 4}, 1.15, 1.4, "listed type, soil 2, pressuremeter"},
        {1, 3, 15, 1.0, {2, 4, 4}, 1.18, 1.45, "type 15, soil 2, static penetrometer"},
        {0, 3, 10, 3.0, {4, 6, 4}, 1.15, 1.4, "type 10, soil 6"},
        {0, 3, 20, 5.0, {1, 2, 4}, 1.15, 1.2, "type 20"},
        {1, 3, 20, 5.0, {1, 2, 4}, 1.15, 1.2, "type 20, static penetrometer"},
        {0, 3, 9, 3.0, {4, 6, 4}, 1.4, 1.7, "other type, soil 6"},
        {1, 3, 14, 1.0, {3, 0, 0}, 1.45, 1.75, "other type, soil 3, static penetrometer"},
        {0, 3, 9, 3.0, {1, 5, 1}, 2.0, 2.0, "other type, soil 5"},
        {0, 3, 9, 3.0, {}, 2.0, 2.0, "other type, empty sounding: soil 0"},
        {0, 3, 9, 3.0, {1, 7, 1}, 1.9, 2.1, "other type, soil 7: the stored values"},
        {2, 3, 3, 5.0, {1, 2, 4}, 1.9, 2.1, "SPT: the stored values"},
        // The base is looked up 1 cm lower: a base 5 mm above a boundary takes the layer beneath.
        {0, 3, 9, 1.995, {1, 4, 1}, 2.0, 2.0, "5 mm above the boundary at 2 m: soil 4"},
        {0, 3, 9, 1.98, {1, 4, 1}, 1.4, 1.7, "2 cm above the boundary at 2 m: soil 1"},
        {0, 3, 9, 12.0, {1, 4, 6}, 1.4, 1.7, "below the last point: its soil 6"},
    };
    for (const Case& c : cases) {
        CProjet project;
        project.FondationProf.nTypeNF = c.pileType;
        project.FondationProf.dProfBase = c.base;
        project.FondationProf.dLongueur = c.base;
        // Both pressuremeter stores and the penetrometer one hold the case's sounding.
        for (int kind : {kSoundingPressioDeep, kSoundingPenetroDeep, kSoundingPressioInclusion})
            AddSounding(project, kind, c.codes);
        CConfigSortie config;
        config.g_testKind = c.testKind;
        config.g_foundationKind = c.foundationKind;
        config.SetGammaRd1Compression(1.9);
        config.SetGammaRd1Traction(2.1);
        const Core core(project, config);
        EXPECT_DOUBLE_EQ(core.Effective(Core::kRd1Compression), c.compression) << c.why;
        EXPECT_DOUBLE_EQ(core.Effective(Core::kRd1Traction), c.traction) << c.why;
    }
}

TEST(CoeffSecuPieuCore, SoundingAndPileTypeOfTheBase)
{
    CProjet project;
    CFondationProf& pile = project.FondationProf;
    pile.nTypeNF = 20;
    pile.dProfBase = 11.0; // head 1 m below the natural ground, toe at 11 m
    pile.dLongueur = 10.0;
    AddSounding(project, kSoundingPressioDeep, {1, 1, 1});
    AddSounding(project, kSoundingPressioInclusion, {4, 4, 4});
    AddSounding(project, kSoundingPenetroDeep, {6, 6, 6});
    CConfigSortie config;
    config.g_testKind = 0;
    config.g_foundationKind = 3;
    EXPECT_EQ(ComputePileBaseCodes(project, config).soilCode, 1) << "piles: the deep pressuremeter sounding";
    config.g_foundationKind = 4;
    EXPECT_EQ(ComputePileBaseCodes(project, config).soilCode, 4) << "rigid inclusions: their own sounding";
    config.g_testKind = 1;
    EXPECT_EQ(ComputePileBaseCodes(project, config).soilCode, 6) << "static penetrometer";
    config.g_testKind = 3;
    EXPECT_EQ(ComputePileBaseCodes(project, config).soilCode, 0) << "no sounding for another test kind";
    project.currentSounding[kSoundingPenetroDeep] = 5;
    config.g_testKind = 1;
    EXPECT_EQ(ComputePileBaseCodes(project, config).soilCode, 0) << "a stale current index reads no sounding";

    EXPECT_EQ(ComputePileBaseCodes(project, config).pileType, 20) << "one type for the whole pile";
    // Types varying with depth (intervals from the head): type 9 from the head, type 3 from 6 m below it.
    pile.bTypeVariable = true;
    ASSERT_EQ(pile.AddPileTypeInterval(0.0, 0, 0, 9), 0);
    ASSERT_EQ(pile.AddPileTypeInterval(6.0, 0, 0, 3), 0);
    EXPECT_EQ(ComputePileBaseCodes(project, config).pileType, 3) << "the interval at the toe";
    ASSERT_EQ(pile.AddPileTypeInterval(9.5, 0, 0, 11), 0);
    EXPECT_EQ(ComputePileBaseCodes(project, config).pileType, 11) << "the last interval reaches the toe";
}

TEST(CoeffSecuPieuCore, OtherFactorsShowTheirDefaultsUntilImposedAndTypedValuesStayStored)
{
    CProjet project;
    project.FondationProf.nTypeNF = 3;
    CConfigSortie config;
    config.g_testKind = 0;
    // Stored values all unlike the defaults: 2 + i / 100 for the i-th field.
    Core probe(project, config);
    probe.SetImposed(true);
    for (size_t i = 0; i < Core::kFields.size(); ++i)
        probe.SetText(Core::kFields[i], std::to_string(2 + static_cast<int>(i)) + ",5");
    config = probe.Config();
    config.bImposePartialFactors = false;
    const CConfigSortie original = config;

    struct Default {
        int control;
        double value;
    };
    const Default defaults[] = {
        {Core::kRd2Compression, 1.1}, {Core::kRd2Traction, 1.1}, {Core::kBDurable, 1.1},          {Core::kBAccidental, 1.0},
        {Core::kBSeismic, 1.1},       {Core::kSDurable, 1.1},    {Core::kSAccidental, 1.0},       {Core::kSSeismic, 1.1},
        {Core::kStDurable, 1.15},     {Core::kStAccidental, 1.05}, {Core::kStSeismic, 1.15},      {Core::kCrCharacteristic, 0.9},
        {Core::kCrQuasiPermanent, 1.1}, {Core::kCrtCharacteristic, 1.1}, {Core::kCrtQuasiPermanent, 1.5},
        {Core::kRd1Compression, 1.15}, {Core::kRd1Traction, 1.4}, // type 3, empty sounding (soil 0)
    };
    Core core(project, config);
    ASSERT_FALSE(core.Imposed());
    for (const Default& d : defaults) {
        EXPECT_DOUBLE_EQ(core.Effective(d.control), d.value) << d.control;
        double shown = 0.0;
        ASSERT_TRUE(platform::ParseDouble(core.Text(d.control), shown)) << d.control;
        EXPECT_DOUBLE_EQ(shown, d.value) << d.control;
    }
    // Typing while not imposed stores nothing.
    core.SetText(Core::kBDurable, "3");
    EXPECT_DOUBLE_EQ(core.Config().GetStoredGammaBDurable(), 6.5);

    core.SetImposed(true);
    for (size_t i = 0; i < Core::kFields.size(); ++i)
        EXPECT_EQ(core.Text(Core::kFields[i]), std::to_string(2 + static_cast<int>(i)) + ".5") << Core::kFields[i];
    core.SetText(Core::kRd1Compression, "1,3");
    core.SetText(Core::kCrtQuasiPermanent, "1.65");
    EXPECT_DOUBLE_EQ(core.Effective(Core::kRd1Compression), 1.3);
    core.SetImposed(false);
    EXPECT_EQ(core.Text(Core::kRd1Compression), "1.15");
    EXPECT_EQ(core.Text(Core::kCrtQuasiPermanent), "1.5");
    EXPECT_DOUBLE_EQ(core.Config().GetStoredGammaRd1Compression(), 1.3) << "kept in the copy";
    EXPECT_DOUBLE_EQ(core.Config().GetStoredGammaCrtQuasiPermanent(), 1.65);
    core.SetImposed(true);
    EXPECT_EQ(core.Text(Core::kRd1Compression), "1.3");
    ASSERT_TRUE(core.Finish().closed);
    EXPECT_TRUE(core.Config().bImposePartialFactors);
    EXPECT_FALSE(config.bImposePartialFactors) << "the configuration opened is a copy";
    EXPECT_DOUBLE_EQ(config.GetStoredGammaRd1Compression(), original.GetStoredGammaRd1Compression());
}

TEST(CoeffSecuPieuCore, AFieldThatIsNotANumberStopsOkAndTheSecondModelRowFollowsTheModel)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    CProjet project;
    project.DonneesGenerales.nModelisation = 0;
    CConfigSortie config;
    config.bImposePartialFactors = true;
    Core core(project, config);
    EXPECT_FALSE(core.ShowsSecondModelRow()) << "pile model";
    core.SetText(Core::kSSeismic, "1.2.3");
    const Core::Finished finished = core.Finish();
    EXPECT_FALSE(finished.closed);
    EXPECT_EQ(finished.focus, Core::kSSeismic);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{42300});
    EXPECT_DOUBLE_EQ(core.Config().GetStoredGammaSSeismic(), config.GetStoredGammaSSeismic());
    // Resistances are divided by the factors: zero, or what rounds to it, is refused.
    for (const char* text : {"0", "0,0004"}) {
        messages.Clear();
        core.SetText(Core::kSSeismic, text);
        const Core::Finished zero = core.Finish();
        EXPECT_FALSE(zero.closed) << text;
        EXPECT_EQ(zero.focus, Core::kSSeismic) << text;
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{Core::kNotPositiveText}) << text;
        EXPECT_DOUBLE_EQ(core.Config().GetStoredGammaSSeismic(), config.GetStoredGammaSSeismic()) << text;
    }
    core.SetText(Core::kSSeismic, "1,23456");
    EXPECT_TRUE(core.Finish().closed);
    EXPECT_DOUBLE_EQ(core.Config().GetStoredGammaSSeismic(), 1.235) << "3 decimals, as the project file keeps";

    project.DonneesGenerales.nModelisation = 1;
    EXPECT_TRUE(Core(project, config).ShowsSecondModelRow()) << "ground model";
}

} // namespace
