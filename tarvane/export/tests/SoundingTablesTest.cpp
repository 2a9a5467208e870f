#include <gtest/gtest.h>

#include "tarvane/export/tests/ExportTestSupport.h"
#include "tarvane/model/ValPressio.h"

using namespace OrvaExportDatas;

namespace {

using SoundingTables = ExportTest;

// Three points, the last added by extrapolation.
CValPressio Pressio(bool uniform)
{
    // The uniform value 0.5 differs from the 0.33 and 0.67 of the end points, so a table that
    // mixed up the two sources of alpha would show it.
    CValPressio s;
    s.AddPoint3Flag(1.0, 0.5, 4.0, 0.33, false);
    s.AddPoint3Flag(2.0, 1.25, 10.0, 0.5, false);
    s.AddPoint3Flag(3.0, 2.0, 20.0, 0.67, true);
    s.bValeurUniforme = uniform;
    s.dValeurUniforme = 0.5;
    return s;
}

} // namespace

TEST_F(SoundingTables, ShallowPressuremeterWithAndWithoutUniformAlpha)
{
    tables_.AddPressioSoundingTable(Pressio(false), "Argiles");
    tables_.AddPressioSoundingTable(Pressio(true), "Sables");
    // Each call appends two tables, the points and then the sounding data: indices 0 and 1 belong
    // to "Argiles", 2 and 3 to "Sables". The assertion stops the test before a missing table is
    // indexed.
    ASSERT_EQ(tables_.tables.size(), 4u);
    EXPECT_EQ(TableText(tables_, 0),
              Lines({"Sondage", "", "", "Profondeur;Pression limite pl;Module pressiométrique E;Coefficient rhéologique α;Extrapolation;",
                     "(m);(MPa);(MPa);;;", "1;0.5;4;0.33;;", "2;1.25;10;0.5;;", "3;2;20;0.67;Point extrapolé;", ""}));
    EXPECT_EQ(TableText(tables_, 1), Lines({"Données du sondage", "", "", "Formation;;Argiles;;", ""}));
    EXPECT_EQ(LineOf(TableText(tables_, 2), 3), "Profondeur;Pression limite pl;Module pressiométrique E;Extrapolation;")
        << "uniform alpha: no alpha column";
    EXPECT_EQ(TableText(tables_, 3),
              Lines({"Données du sondage", "", "", "Formation;;Sables;;", "Coefficient rhéologique α uniforme;;0.5;;", ""}));
}

TEST_F(SoundingTables, StaticPenetrometerRatioCodes)
{
    CValPressio s;
    // Codes 0, 1 and 2 stand for the ratios 2, 3 and 4.5. A negative value is a typed ratio shown
    // without its sign, so -3.5 gives 3.5, and the unlisted code 7 gives 2 like code 0.
    const double codes[] = {0, 1, 2, -3.5, 7};
    for (int k = 0; k < 5; ++k)
        s.AddPoint3(k + 1.0, 10.0, codes[k], 0.0);
    tables_.AddPenetroSoundingTable(s, "Limons");
    const std::string text = TableText(tables_, 0);
    EXPECT_EQ(LineOf(text, 3), "Profondeur;Résistance de pointe qc;Rapport E/qc;Extrapolation;");
    const char* expected[] = {"1;10;2;;", "2;10;3;;", "3;10;4.5;;", "4;10;3.5;;", "5;10;2;;"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(LineOf(text, 5 + static_cast<size_t>(k)), expected[k]);
}

TEST_F(SoundingTables, FormationIndicesAreNeverRewritten)
{
    // NF P 94-262 formation list (seven names): index 7 is its length, -2 is negative; both name
    // the first formation, and the sounding keeps the indices it had (it is saved afterwards).
    g_ConfigSortie.g_standard = 10;
    CValPressio s;
    s.AddPoint3(1.0, 0.5, 4.0, 1.0);
    s.AddPoint3(2.0, 0.8, 6.0, 7.0);
    s.AddPoint3(3.0, 1.0, 8.0, -2.0);
    // The copy has to be taken before the table is built, since it is the reference for the
    // indices afterwards.
    const CValPressio before = s;
    tables_.AddDeepPressioSoundingTableWithSuffix(s, "3");
    EXPECT_EQ(s.vValeur3, before.vValeur3);
    const std::string text = TableText(tables_, 0);
    EXPECT_EQ(LineOf(text, 0), "Sondage n°: 3");
    const std::vector<std::string>& names = g_choiceLists[2];
    // Must hold before names[0] and names[1] are read below; it also confirms that index 7 lies
    // just past the end of the list.
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(LineOf(text, 5), "1;0.5;4;" + names[1] + ";;");
    EXPECT_EQ(LineOf(text, 6), "2;0.8;6;" + names[0] + ";;");
    EXPECT_EQ(LineOf(text, 7), "3;1;8;" + names[0] + ";;");

    tables_.AddDeepPressioSoundingTable(s);
    EXPECT_EQ(LineOf(TableText(tables_, 1), 0), "Sondage") << "no suffix: the title alone";
}

// A deep static-penetrometer sounding keeps the formation index in its column 2 and the ratio Em/qc in
// column 3: the ratio column shows the ratio (3.5 and 2 as typed), the formation column the name.
TEST_F(SoundingTables, DeepPenetrometerRatioColumnHoldsTheRatio)
{
    g_ConfigSortie.g_standard = 10;
    CValPressio s;
    // The third argument is the formation index and the fourth the ratio, the reverse of the
    // printed order: (1, 8, 1, 3.5) prints as 1;8;3.5 and then the name at index 1.
    s.AddPoint3(1.0, 8.0, 1.0, 3.5);
    s.AddPoint3(2.0, 12.0, 2.0, 2.0);
    tables_.AddDeepPenetroSoundingTable(s);
    const std::string text = TableText(tables_, 0);
    EXPECT_EQ(LineOf(text, 3), "Profondeur;Résistance de pointe qc;Rapport E/qc;Formation;Extrapolation;");
    EXPECT_EQ(LineOf(text, 5), "1;8;3.5;" + g_choiceLists[2][1] + ";;");
    EXPECT_EQ(LineOf(text, 6), "2;12;2;" + g_choiceLists[2][2] + ";;");
}

TEST_F(SoundingTables, GroupAndInclusionColumns)
{
    g_ConfigSortie.g_standard = 10;
    CValPressio s;
    // For a group the fourth value is alpha, the fifth the formation index, and the sixth is
    // printed between the limit pressure and the modulus. The typed alphas 0.33 and 0.5 must give
    // way to the uniform 0.67.
    s.AddPoint(1.0, 0.5, 4.0, 0.33, 2.0, 0.3, 0.0, false);
    s.AddPoint(2.0, 0.9, 7.0, 0.5, 2.0, 0.6, 0.0, true);
    s.bValeurUniforme = true;
    s.dValeurUniforme = 0.67;
    tables_.AddGroupSoundingTable(s);
    const std::string group = TableText(tables_, 0);
    EXPECT_EQ(LineOf(group, 4), "(m);(MPa);(MPa);(MPa);;;;");
    EXPECT_EQ(LineOf(group, 5), "1;0.5;0.3;4;0.67;" + g_choiceLists[2][2] + ";;") << "uniform alpha on every row";
    EXPECT_EQ(LineOf(group, 6), "2;0.9;0.6;7;0.67;" + g_choiceLists[2][2] + ";Point extrapolé;");

    CValPressio ir;
    // Here the fourth value is the formation index and the fifth alpha, the opposite of the group
    // sounding above.
    ir.AddPoint(1.0, 0.5, 4.0, 1.0, 0.5, 18.0, 0.3, false);
    tables_.AddInclusionSoundingTable(ir);
    const std::string inclusion = TableText(tables_, 1);
    EXPECT_EQ(LineOf(inclusion, 3), "Profondeur;Pression limite pl;Module pressiométrique E;Formation;α;γ;v;Extrapolation;");
    EXPECT_EQ(LineOf(inclusion, 4), "(m);(MPa);(MPa);;;kN/m³;;;");
    EXPECT_EQ(LineOf(inclusion, 5), "1;0.5;4;" + g_choiceLists[2][1] + ";0.5;18;0.3;;");

    // A sounding without points still gets its title, headings and units, with no row after them.
    CValPressio empty;
    tables_.AddSPTSoundingTable(empty);
    EXPECT_EQ(TableText(tables_, 2), Lines({"Sondage SPT", "", "", "Profondeur;Nombre de coups N;Extrapolation;", "(m);;;", ""}));
}
