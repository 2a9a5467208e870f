// Import of older main-program projects into the bending-pile problem. Expected Kh values are
// worked out by hand from the formula (checked with a short script), not taken from the code.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <vector>

#include "corvex/SystemReason.h"
#include "corvex/TarvaneImport.h"
#include "corvex/tests/CorvexTestSupport.h"
#include "platform/core/ReadFile.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"

namespace corvex {
namespace {

using test::ScratchFolder;

// A deep-foundation project in the V1.2 form: EM is 10 x pl, the pile line has ten fields and
// two lines after it.
const char* kDeepV12 =
    "Tarvane V1.2\n"
    "#CARTOUCHE\nPont sur la Loire\nCul\xE9" "e C0\nSondage SP2\nx\nREF-12\nx\nFig 3\nx\n"
    "#MODULE\n1\n"
    "#PIEU\n0 0 0 0 0.5 12 1 0 0 0\n#not a section\nalso skipped\n"
    "#MODYOUNG\n1\n0 30000\n"
    "#CHARGEFONDPROF\n850 0\n"
    "#VALPRESSIOPROF\n5 1.2 0 0\n7 1.0 0 0\n12 2.0 0 0\n"
    "#FIN\n";

// Two deep sounding sections, each asking for alpha.
const char* kTwoDeepSectionsV12 = "Tarvane V1.2\n#MODULE\n1\n#PIEU\n0 0 0 0 0.5 12 1 0 0 0\nx\ny\n"
                                  "#VALPRESSIOPROF\n5 1.2 0 0\n#VALPRESSIOPROF\n7 1.0 0 0\n";
// V1.3: EM read from the file; the pile line after the points.
const char* kDeepV13 = "Tarvane V1.3\n#MODULE\n1\n#VALPRESSIOPROF\n1 0.8 10 9\n6 0.8 10 9\n"
                       "#PIEU\n0 0 0 0 1.0 10 1 0 0 0\na\nb\n";
// A shallow project: the deep section skipped, a uniform alpha, the old eleven-field pile line.
const char* kShallowV10 = "Tarvane V1.0\n#MODULE\n0\n#VALPRESSIOPROF\n5 1 2 3\n"
                          "#VALPRESSIO\n1 0.5\n3 0.7 7 0.9\n"
                          "#PIEU\n0 8 0 0 0 0 0.4 1 1 1 1\n";

RheologicalChoice StepsOfTheExample()
{
    RheologicalChoice c;
    c.Alpha0 = 0.33;
    c.StepUsed[0] = true;
    c.StepDepth[0] = 5.0;
    c.StepAlpha[0] = 0.5;
    c.StepUsed[1] = true;
    c.StepDepth[1] = 10.0;
    c.StepAlpha[1] = 0.67;
    return c;
}

TEST(TarvaneImport, ReactionModulusFormula)
{
    EXPECT_NEAR(ReactionModulusFromPressuremeter(10, 0.5, 0.5), 89870.494, 1e-3);
    EXPECT_NEAR(ReactionModulusFromPressuremeter(10, 1.0, 0.5), 55013.838, 1e-3);
    EXPECT_EQ(ReactionModulusFromPressuremeter(10, -1.0, 0.5), 0.0);
    // At 0.6 m the small-pile formula still holds.
    EXPECT_NEAR(ReactionModulusFromPressuremeter(10, 0.6, 0.0), 12000.0 * 10 / (0.6 * 1.3333333333333333), 1e-6);
}

TEST(TarvaneImport, DeepProjectFillsTableFieldsAndTitle)
{
    ScratchFolder dir;
    dir.write("p.tvx", kDeepV12);
    ImportedPileFields fields;
    TitleBlock title;
    CTableProfondeur table;
    int asked = 0;
    auto outcome = ImportTarvaneDocument(dir / "p.tvx", 1, fields, title, table, [&] {
        ++asked;
        return StepsOfTheExample();
    });
    ASSERT_TRUE(outcome.Imported) << outcome.Message;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(title.Title, "Pont sur la Loire");
    EXPECT_EQ(title.Comment1, "Culée C0");
    EXPECT_EQ(title.Comment2, "Sondage SP2");
    EXPECT_EQ(title.Reference, "REF-12");
    EXPECT_EQ(title.FigureNumber, "Fig 3");
    EXPECT_FLOAT_EQ(fields.Diameter, 0.5f);
    EXPECT_FLOAT_EQ(fields.PileLength, 12.f);
    EXPECT_FLOAT_EQ(fields.PileModulus, 3.0e7f);  // MPa to kPa
    EXPECT_FLOAT_EQ(fields.VerticalLoad, 850.f);
    EXPECT_FLOAT_EQ(fields.StationSpacing, 0.12f);

    // alpha 0.33 at 5 m (not below the 5 m step), 0.5 at 7 m, 0.67 at 12 m; EM = 10 pl.
    struct Row { double depth, kh, pu; } expected[] = {
        {500, 13.27727871671331, 12}, {700, 8.987049393964424, 10}, {1200, 14.853264938985447, 20}};
    ASSERT_EQ(table.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const DepthRow& r = table.Row(i);
        EXPECT_DOUBLE_EQ(r.DepthFrom, expected[i].depth);
        EXPECT_DOUBLE_EQ(r.DepthTo, expected[i].depth);
        EXPECT_EQ(r.SoilDisplacement, 0.0);
        EXPECT_NEAR(r.ReactionModulus, expected[i].kh, 1e-5 * expected[i].kh) << i;
        EXPECT_NEAR(r.UltimatePressure, expected[i].pu, 1e-5) << i;
    }
}

// Each deep sounding section asks for alpha once the whole file is read, in file order, and its
// choices apply to every point read up to its end: the second answer (the example's steps) sets
// the point of the first section too, as when it was asked at the end of its section.
TEST(TarvaneImport, EachDeepSectionsAlphaAppliesToThePointsReadBeforeItsEnd)
{
    ScratchFolder dir;
    dir.write("two.tvx", kTwoDeepSectionsV12);
    ImportedPileFields fields;
    TitleBlock title;
    CTableProfondeur table;
    int asked = 0;
    const ImportOutcome outcome = ImportTarvaneDocument(dir / "two.tvx", 1, fields, title, table, [&] {
        return ++asked == 1 ? RheologicalChoice{} : StepsOfTheExample();
    });
    ASSERT_TRUE(outcome.Imported) << outcome.Message;
    EXPECT_EQ(asked, 2);
    // alpha 0.33 at 5 m and 0.5 at 7 m, as in DeepProjectFillsTableFieldsAndTitle.
    ASSERT_EQ(table.Count(), 2);
    EXPECT_NEAR(table.Row(0).ReactionModulus, 13.27727871671331, 1e-5 * 13.28);
    EXPECT_NEAR(table.Row(1).ReactionModulus, 8.987049393964424, 1e-5 * 8.99);
}

TEST(TarvaneImport, FileIsOnlyRead)
{
    ScratchFolder dir;
    dir.write("p.tvx", kDeepV12);
    const auto before = std::filesystem::last_write_time(dir / "p.tvx");
    ImportedPileFields fields;
    TitleBlock title;
    CTableProfondeur table;
    ASSERT_TRUE(ImportTarvaneDocument(dir / "p.tvx", 0, fields, title, table, StepsOfTheExample).Imported);
    EXPECT_EQ(dir.read("p.tvx"), kDeepV12);
    EXPECT_EQ(std::filesystem::last_write_time(dir / "p.tvx"), before);
    // kg-cm: 0.5 m is 50 cm, 30000 MPa is 300000 kg/cm2, 850 kN is 85000 (the factor given).
    EXPECT_FLOAT_EQ(fields.Diameter, 50.f);
    EXPECT_FLOAT_EQ(fields.PileModulus, 300000.f);
    EXPECT_FLOAT_EQ(fields.VerticalLoad, 85000.f);

    // A missing file is reported and not created.
    auto outcome = ImportTarvaneDocument(dir / "absent.tvx", 0, fields, title, table, StepsOfTheExample);
    EXPECT_FALSE(outcome.Imported);
    EXPECT_NE(outcome.Message.find("absent.tvx"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "absent.tvx"));
}

TEST(TarvaneImport, ReductionsAndCriticalDepth)
{
    // V1.3: EM read from the file. B = 1 m, zc = 2B = 2 m: at 1 m rho = 0.75, at 6 m rho = 1;
    // long term with the second reduction halves Kh.
    ScratchFolder dir;
    dir.write("r.tvx", kDeepV13);
    RheologicalChoice c;
    c.Alpha0 = 0.5;
    c.Reduction1 = true;
    ImportedPileFields fields;
    TitleBlock title;
    CTableProfondeur table;
    ASSERT_TRUE(ImportTarvaneDocument(dir / "r.tvx", 1, fields, title, table, [&] { return c; }).Imported);
    ASSERT_EQ(table.Count(), 2);
    EXPECT_NEAR(table.Row(0).ReactionModulus, 4.126037874062945, 1e-6);
    EXPECT_NEAR(table.Row(1).ReactionModulus, 5.501383832083928, 1e-6);
    EXPECT_NEAR(table.Row(0).UltimatePressure, 8.0, 1e-5);

    c.Reduction2 = true;
    c.LongTerm = true;
    ASSERT_TRUE(ImportTarvaneDocument(dir / "r.tvx", 1, fields, title, table, [&] { return c; }).Imported);
    EXPECT_NEAR(table.Row(0).ReactionModulus, 4.126037874062945 / 2, 1e-6);
    EXPECT_NEAR(table.Row(1).ReactionModulus, 5.501383832083928 / 2, 1e-6);

    // The dialog closed at once (every choice 0) gives alpha 0 at every point.
    ASSERT_TRUE(ImportTarvaneDocument(dir / "r.tvx", 1, fields, title, table, [] { return RheologicalChoice{}; }).Imported);
    EXPECT_NEAR(table.Row(0).ReactionModulus, 12000.0 * 10 / (1.0 * 2.4 * 1.0 / 3.0) * 1e-4, 1e-6);
}

TEST(TarvaneImport, ShallowProjectUsesUniformAlphaAndSkipsDeepSection)
{
    ScratchFolder dir;
    dir.write("s.tvx", kShallowV10);
    ImportedPileFields fields;
    TitleBlock title;
    CTableProfondeur table;
    bool asked = false;
    ASSERT_TRUE(ImportTarvaneDocument(dir / "s.tvx", 1, fields, title, table, [&] {
                    asked = true;
                    return RheologicalChoice{};
                }).Imported);
    EXPECT_FALSE(asked);
    EXPECT_FLOAT_EQ(fields.Diameter, 0.4f);
    EXPECT_FLOAT_EQ(fields.PileLength, 8.f);
    ASSERT_EQ(table.Count(), 1);
    EXPECT_DOUBLE_EQ(table.Row(0).DepthFrom, 300.0);
    EXPECT_NEAR(table.Row(0).ReactionModulus, 7.86366821971887, 1e-6);
    EXPECT_NEAR(table.Row(0).UltimatePressure, 7.0, 1e-5);
}

// A refused file changes nothing, and is refused before the coefficient alpha is asked for: the
// engineer does not answer for a file that is then refused. A file of another version names the
// versions the import reads and what the file's first line says, a current project (UTF-16) as
// its program wrote it.
TEST(TarvaneImport, RefusalsChangeNothing)
{
    ScratchFolder dir;
    const std::string readable = "Corvex importe les projets de Tarvane enregistrés par les versions V0.0 à V1.13, dont "
                                 "la première ligne est « Tarvane V0.0 » à « Tarvane V1.13 » ; celle de ce fichier est ";
    std::string current = "\xFF\xFE";
    for (char c : std::string("Tarvane V1.4.8\r\n#MODULE\r\n1\r\n"))
        current += std::string(1, c) + '\0';
    std::string many = "Tarvane V1.13\n#MODULE\n0\n#VALPRESSIO\n0 0\n";
    for (int i = 0; i < 201; ++i) many += std::to_string(i) + " 1 10 0.5\n";
    std::string zeroDiameter = "Tarvane V1.5\n#MODULE\n1\n#PIEU\n0 0 0 0 0 10 1 0 0 0\nx\ny\n#VALPRESSIOPROF\n1 1 1 1\n";
    struct Case { const char* name; std::string bytes; std::string message; } cases[] = {
        {"later", "Tarvane V1.14\n#MODULE\n0\n",
         "Format ou version du fichier non pris en charge : " + readable + "« Tarvane V1.14 »."},
        {"current", current, "Format ou version du fichier non pris en charge : " + readable + "« Tarvane V1.4.8 »."},
        {"current without its mark", current.substr(2), readable + "« Tarvane V1.4.8 »."},
        {"empty", "", readable + "«  »."},
        // A deep sounding before a damaged line, and before a pile line without a diameter.
        {"damaged after the sounding", "Tarvane V1.5\n#MODULE\n1\n#VALPRESSIOPROF\n1 1 1 1\n#CHARGEFONDPROF\n85x\n",
         "ligne 7, champ 1 « 85x » n'est pas un nombre"},
        {"many", many, "plus de 200"},
        {"zero", zeroDiameter, "diamètre du pieu est nul"},
        // A number that is not finite, or that a float cannot hold, in a point, the pile line,
        // the modulus or the load: the file is refused, not read with the value left out.
        {"nan point", "Tarvane V1.5\n#MODULE\n1\n#VALPRESSIOPROF\n1 nan 1 1\n", "non fini"},
        {"inf point", "Tarvane V1.5\n#MODULE\n0\n#VALPRESSIO\n0 0.5\n1 1 inf 1\n", "non fini"},
        {"huge pile", "Tarvane V1.5\n#PIEU\n0 1e999 0 0 0 0 0.5 0 0 0 0\n", "non fini"},
        {"float pile", "Tarvane V1.5\n#PIEU\n0 1e39 0 0 0 0 0.5 0 0 0 0\n", "non fini"},
        {"nan modulus", "Tarvane V1.5\n#MODYOUNG\n1\n0 nan\n", "non fini"},
        {"inf load", "Tarvane V1.5\n#CHARGEFONDPROF\n-inf\n", "non fini"},
        // Finite as read, beyond a float once converted (1e37 kN x 100 kg/kN).
        {"converted load", "Tarvane V1.5\n#CHARGEFONDPROF\n1e37\n", "hors limites"},
    };
    for (const Case& c : cases) {
        dir.write(c.name, c.bytes);
        ImportedPileFields fields{1, 2, 3, 4, 5};
        TitleBlock title{"T", "a", "b", "r", "f"};
        CTableProfondeur table;
        ASSERT_EQ(table.AddInterval(0, 100, 1, 2, 3, true, true, true), 0);
        int asked = 0;
        auto outcome = ImportTarvaneDocument(dir / c.name, 0, fields, title, table, [&] {
            ++asked;
            return StepsOfTheExample();
        });
        EXPECT_FALSE(outcome.Imported) << c.name;
        EXPECT_EQ(asked, 0) << c.name;
        EXPECT_NE(outcome.Message.find(c.message), std::string::npos) << c.name << ": " << outcome.Message;
        EXPECT_EQ(fields.Diameter, 1.f) << c.name;
        EXPECT_EQ(fields.StationSpacing, 5.f) << c.name;
        EXPECT_EQ(title.Title, "T") << c.name;
        ASSERT_EQ(table.Count(), 1) << c.name;
        EXPECT_EQ(table.Row(0).ReactionModulus, 2.0) << c.name;
        EXPECT_EQ(dir.read(c.name), c.bytes) << c.name;
    }
}

// A field that is only partly a number was read as its leading part ("1.2x" as 1.2, "0x10" as 0) and
// the fields after it kept what they held; a NUL character cut its line (a section's name included,
// whose section was then skipped). Each refuses the file, naming the line, the field and the text.
TEST(TarvaneImport, HalfNumbersAndNulCharactersRefuseTheFile)
{
    ScratchFolder dir;
    struct Case {
        std::string bytes;
        std::string said;
    };
    std::vector<Case> cases;
    for (const char* half : {"1.2x", "1..2", "1e", "1e+", "+-1", "0x10", "1,5", "1.5d0", "850-"})
        cases.push_back({std::string("Tarvane V1.5\n#CHARGEFONDPROF\n") + half + " 0\n",
                         std::string("ligne 3, champ 1 « ") + half + " » n'est pas un nombre"});
    cases.push_back({"Tarvane V1.5\n#MODULE\n1x\n#VALPRESSIOPROF\n1 1 1 1\n", "ligne 3, champ 1 « 1x » n'est pas un nombre"});
    cases.push_back({"Tarvane V1.5\n#MODULE\n1.0\n#VALPRESSIOPROF\n1 1 1 1\n", "ligne 3, champ 1 « 1.0 » n'est pas un nombre"});
    cases.push_back({"Tarvane V1.5\n#MODULE\n1\n#VALPRESSIOPROF\n1 1 1 1\n2 1.5.2 1 1\n", "ligne 6, champ 2 « 1.5.2 » n'est pas un nombre"});
    cases.push_back({"Tarvane V1.5\n#PIEU\n0 8 0 0 0 0 0.4o 1 1 1 1\n", "ligne 3, champ 7 « 0.4o » n'est pas un nombre"});
    cases.push_back({"Tarvane V1.5\n#MODYOUNG\n1\n0 3e4e\n", "ligne 4, champ 2 « 3e4e » n'est pas un nombre"});
    // A NUL character in a value, after a value, in a section's name.
    cases.push_back({std::string("Tarvane V1.5\n#CHARGEFONDPROF\n85\0" "0 0\n", 36), "la ligne 3 contient un caractère NUL"});
    cases.push_back({std::string("Tarvane V1.5\n#MODULE\n1\n#VALPRESSIOPROF\n1 1\0 1 1\n", 48),
                     "la ligne 5 contient un caractère NUL"});
    cases.push_back({std::string("Tarvane V1.5\n#PIEU\0\n0 8 0 0 0 0 0.4 1 1 1 1\n", 44), "la ligne 2 contient un caractère NUL"});
    for (const Case& c : cases) {
        dir.write("h.tvx", c.bytes);
        ImportedPileFields fields{1, 2, 3, 4, 5};
        TitleBlock title{"T", "a", "b", "r", "f"};
        CTableProfondeur table;
        const ImportOutcome outcome = ImportTarvaneDocument(dir / "h.tvx", 1, fields, title, table, StepsOfTheExample);
        EXPECT_FALSE(outcome.Imported) << c.said;
        EXPECT_EQ(outcome.Message,
                  "Le fichier " + (dir / "h.tvx").string() + " est endommagé : " + c.said + " : rien n'est importé.");
        EXPECT_EQ(fields.VerticalLoad, 4.f) << c.said;
        EXPECT_EQ(fields.Diameter, 1.f) << c.said;
        EXPECT_EQ(table.Count(), 0) << c.said;
    }

    // The numbers the old files hold in every form the C library wrote or read are still numbers:
    // a sign, an exponent, a point without decimals, a load line without its two whole numbers.
    dir.write("ok.tvx", "Tarvane V1.5\n#CHARGEFONDPROF\n+8.5E2\n#PIEU\n-0 0 0 0 .4 8. 1e0 0 0 0\nx\ny\n");
    ImportedPileFields fields{1, 2, 3, 4, 5};
    TitleBlock title;
    CTableProfondeur table;
    const ImportOutcome outcome = ImportTarvaneDocument(dir / "ok.tvx", 1, fields, title, table, StepsOfTheExample);
    ASSERT_TRUE(outcome.Imported) << outcome.Message;
    EXPECT_FLOAT_EQ(fields.VerticalLoad, 850.f);
    EXPECT_FLOAT_EQ(fields.Diameter, 0.4f);
    EXPECT_FLOAT_EQ(fields.PileLength, 8.f);
}

// A line holding fewer fields than the import reads from it had its missing values taken as 0 (a
// file cut inside its last point imported that point with Kh = 0; a blank line among the points
// added a point at depth 0 with Kh = pu = 0), or left as the dialog held them; one holding more
// than its layout shifted the fields after it. Each refuses the file, naming the line and its text;
// blank lines that end the file hold no point and are passed over.
TEST(TarvaneImport, LinesWithMoreOrFewerFieldsThanTheirLayoutRefuseTheFile)
{
    ScratchFolder dir;
    const std::string deep = "Tarvane V1.3\n#MODULE\n1\n#PIEU\n0 0 0 0 0.5 12 1 0 0 0\na\nb\n#VALPRESSIOPROF\n";
    struct Case {
        std::string bytes;
        std::string said;
    };
    const Case cases[] = {
        {deep + "5 1.2 12 0\n7 1.0 10 0\n12 2.0", "ligne 11 : 2 nombre(s) lu(s), au moins 4 attendus : « 12 2.0 »"},
        {deep + "5 1.2 12 0\n\n7 1.0 10 0\n", "ligne 10 : 0 nombre(s) lu(s), au moins 4 attendus : «  »"},
        {deep + "5 1.2 12 0\n \n7 1.0 10 0\n#FIN\n", "ligne 10 : 0 nombre(s) lu(s), au moins 4 attendus : «   »"},
        {"Tarvane V1.5\n#MODULE\n0\n#VALPRESSIO\n0 0.5\n1 0.5 5 0.5 0\n\r\n3 0.7 7 0.9 1\n#PIEU\n",
         "ligne 7 : 0 nombre(s) lu(s), de 4 à 5 attendus : «  »"},
        {"Tarvane V1.5\n#MODULE\n0\n#VALPRESSIO\n0 0.5\n3 0.7 7 0.9 0 5\n",
         "ligne 6 : 6 nombre(s) lu(s), de 4 à 5 attendus : « 3 0.7 7 0.9 0 5 »"},
        {"Tarvane V1.5\n#MODULE\n0\n#VALPRESSIO\n1\n3 0.7 7 0.9\n", "ligne 5 : 2 nombre(s) attendu(s), 1 lu(s) : « 1 »"},
        {"Tarvane V1.5\n#MODULE\n1 0\n#VALPRESSIOPROF\n5 1 1 1\n", "ligne 3 : 1 nombre(s) attendu(s), 2 lu(s) : « 1 0 »"},
        {"Tarvane V1.5\n#PIEU\n0 0 0 0 0.5\nx\ny\n", "ligne 3 : 10 nombre(s) attendu(s), 5 lu(s) : « 0 0 0 0 0.5 »"},
        // Cut after the length: the import does not take the fields after it, but the line is damaged.
        {"Tarvane V1.5\n#PIEU\n0 0 0 0 0.5 12 1\nx\ny\n", "ligne 3 : 10 nombre(s) attendu(s), 7 lu(s) : « 0 0 0 0 0.5 12 1 »"},
        {"Tarvane V1.5\n#PIEU\n0 0 0 0 0.5 12 1 1 1 1 1\nx\ny\n",
         "ligne 3 : 10 nombre(s) attendu(s), 11 lu(s) : « 0 0 0 0 0.5 12 1 1 1 1 1 »"},
        {"Tarvane V1.0\n#PIEU\n0 8 0 0 0 0\n", "ligne 3 : 11 nombre(s) attendu(s), 6 lu(s) : « 0 8 0 0 0 0 »"},
        {"Tarvane V1.5\n#PIEU\n", "ligne 3 : 10 nombre(s) attendu(s), 0 lu(s) : «  »"},
        {"Tarvane V1.5\n#MODYOUNG\n1\n30000\n", "ligne 4 : 2 nombre(s) attendu(s), 1 lu(s) : « 30000 »"},
        {"Tarvane V1.5\n#CHARGEFONDPROF\n850 0 0 1\n", "ligne 3 : 4 nombre(s) lu(s), de 1 à 3 attendus : « 850 0 0 1 »"},
    };
    for (const Case& c : cases) {
        dir.write("c.tvx", c.bytes);
        ImportedPileFields fields{1, 2, 3, 4, 5};
        TitleBlock title{"T", "a", "b", "r", "f"};
        CTableProfondeur table;
        ASSERT_EQ(table.AddInterval(0, 100, 1, 2, 3, true, true, true), 0);
        const ImportOutcome outcome = ImportTarvaneDocument(dir / "c.tvx", 0, fields, title, table, StepsOfTheExample);
        EXPECT_FALSE(outcome.Imported) << c.said;
        EXPECT_EQ(outcome.Message,
                  "Le fichier " + (dir / "c.tvx").string() + " est endommagé : " + c.said + " : rien n'est importé.");
        EXPECT_EQ(fields.Diameter, 1.f) << c.said;
        EXPECT_EQ(fields.VerticalLoad, 4.f) << c.said;
        ASSERT_EQ(table.Count(), 1) << c.said;
        EXPECT_EQ(table.Row(0).ReactionModulus, 2.0) << c.said;
    }

    // Blank lines that end the points, at the end of the file or before the next keyword: two
    // points, as written.
    for (const char* end : {"\n  \n", "\n  \n#FIN\n"}) {
        dir.write("fin.tvx", deep + "5 1.2 12 0\n7 1.0 10 0 3 4\n" + end);
        ImportedPileFields fields;
        TitleBlock title;
        CTableProfondeur table;
        const ImportOutcome outcome = ImportTarvaneDocument(dir / "fin.tvx", 1, fields, title, table, StepsOfTheExample);
        ASSERT_TRUE(outcome.Imported) << outcome.Message;
        EXPECT_EQ(outcome.PointCount, 2);
        EXPECT_EQ(table.Count(), 2);
    }
}

// What an import gives: its outcome, the dialog's fields, the title block and the depth table.
struct Import {
    ImportOutcome outcome;
    ImportedPileFields fields{1, 2, 3, 4, 5};
    TitleBlock title{"T", "a", "b", "r", "f"};
    std::vector<std::tuple<double, double, double, double, double>> rows;
};

Import ImportBytes(const std::string& bytes)
{
    Import i;
    CTableProfondeur table;
    i.outcome = ImportTarvaneText(bytes, 1, i.fields, i.title, table, StepsOfTheExample);
    for (int r = 0; r < table.Count(); ++r) {
        const DepthRow& row = table.Row(r);
        i.rows.emplace_back(row.DepthFrom, row.DepthTo, row.SoilDisplacement, row.ReactionModulus, row.UltimatePressure);
    }
    return i;
}

void ExpectSameImport(const Import& a, const Import& b, const std::string& what)
{
    EXPECT_EQ(a.outcome.Imported, b.outcome.Imported) << what;
    EXPECT_EQ(a.outcome.Message, b.outcome.Message) << what;
    EXPECT_EQ(a.outcome.PointCount, b.outcome.PointCount) << what;
    EXPECT_EQ(std::tie(a.fields.Diameter, a.fields.PileLength, a.fields.PileModulus, a.fields.VerticalLoad,
                       a.fields.StationSpacing),
              std::tie(b.fields.Diameter, b.fields.PileLength, b.fields.PileModulus, b.fields.VerticalLoad,
                       b.fields.StationSpacing))
        << what;
    EXPECT_EQ(std::tie(a.title.Title, a.title.Comment1, a.title.Comment2, a.title.Reference, a.title.FigureNumber),
              std::tie(b.title.Title, b.title.Comment1, b.title.Comment2, b.title.Reference, b.title.FigureNumber))
        << what;
    EXPECT_EQ(a.rows, b.rows) << what;
}

// A sample project of the current program (UTF-16) as the last version the import reads, V1.13,
// wrote it: 8-bit; the sections the import reads in their layout of that version (one sounding of
// points without counts, the pile line's first seventeen fields and the three lines after it); the
// others as they stand, which the import passes over.
std::string AsVersion113(const std::filesystem::path& sample)
{
    std::string bytes;
    EXPECT_TRUE(platform::ReadFileBytes(sample, bytes)) << sample;
    platform::LineReader reader;
    reader.OpenBytes(std::move(bytes), platform::TextEncoding::Utf16Le);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);) lines.push_back(line);
    std::string text = "Tarvane V1.13\n";
    auto count = [&](std::size_t at) { return at < lines.size() ? std::atoi(lines[at].c_str()) : 0; };
    for (std::size_t at = 1; at < lines.size(); ++at) {
        text += lines[at] + "\n";
        if (lines[at] == "#VALPRESSIOPROF") {
            // Soundings, then per sounding its point count and points: the first sounding's points.
            const int soundings = count(++at);
            for (int s = 0; s < soundings; ++s) {
                const int points = count(++at);
                for (int p = 0; p < points && at + 1 < lines.size(); ++p) {
                    ++at;
                    if (s == 0) text += lines[at] + "\n";
                }
            }
        } else if (lines[at] == "#PIEU" && at + 6 < lines.size()) {
            const std::vector<std::string> fields = test::Words(lines[at + 1]);
            for (std::size_t f = 0; f < 17 && f < fields.size(); ++f) text += (f ? " " : "") + fields[f];
            text += "\n" + lines[at + 2] + "\n" + lines[at + 3] + "\n" + lines[at + 4] + "\n";
            at += 6;
        }
    }
    return platform::Utf8ToWindows1252(text);
}

// Sound files as other writers and editors also leave them: CR LF line ends, no final line feed,
// the last line ended by blanks and no line feed, empty and blank lines at the end, an empty line
// before every keyword. Each imports as the file itself does: the sample projects as V1.13 wrote
// them, the older-version files of the project reader's tests in the sections the import reads, and
// this file's own. (An empty line before the keyword that ends the points was refused as a point
// without its values.)
TEST(TarvaneImport, SoundFilesAsOtherWritersLeaveThemImportAlike)
{
    std::vector<std::pair<std::string, std::string>> files = {
        {"deep V1.2", kDeepV12},
        {"two deep sections", kTwoDeepSectionsV12},
        {"deep V1.3", kDeepV13},
        {"shallow V1.0", kShallowV10},
        {"old layout of the points", "Tarvane V1.1\n#VALPRESSIOPROF\n2.0 0.5 1.2 0 1\n"},
        {"points with EM", "Tarvane V1.3\n#VALPRESSIOPROF\n2.0 0.5 6.0 1.2 1\n"},
        {"old pile line", "Tarvane V1.1\n#PIEU\n0.2827 12.0 1.885 0.9 0.8 1.5 0.6 1 0 1 3\n"},
        {"pile V1.2", "Tarvane V1.2\n#PIEU\n12 1 1 0 0.6 11 0 0 0 5\nB*B\n4*B\n"},
        {"pile V1.8", "Tarvane V1.8\n#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75\nB\nB\n3 1 1\n"},
        {"pile V1.9", "Tarvane V1.9\n#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0\nB\nB\n3 0 0\n"},
        // Sections the import passes over, of the oldest versions on.
        {"footing V0.0", "Tarvane V0.0\n#FONDATION\n1.5 1 2.0 3.0 250.0 10.0\n#DEBLAI\n0.5\n#EXCENTR\n0.1 0.2\n"},
        {"penetrometer V1.2", "Tarvane V1.2\n#MODULE\n1\n#VALPENETROPROF\n1.0 5.0 2 3.5\n#VALPRESSIOPROF\n5 1.2 0 0\n"},
        {"negative friction V1.12", "Tarvane V1.12\n#FROTNEG\n20 3 18 1 1.5 0 0 10 0 0 0 0\n2\n1 0.2 18\n"},
    };
    const std::filesystem::path samples = std::filesystem::path(std::getenv("TARVANE_SOURCE_DIR")) / "examples/projects";
    int samplesWithPoints = 0;
    for (const auto& entry : std::filesystem::directory_iterator(samples)) {
        if (entry.path().extension() != ".tvx") continue;
        files.emplace_back(entry.path().filename().string(), AsVersion113(entry.path()));
        samplesWithPoints += ImportBytes(files.back().second).outcome.PointCount > 0;
    }
    EXPECT_GE(samplesWithPoints, 4) << "the samples' soundings are read";
    for (const auto& [name, text] : files) {
        const Import plain = ImportBytes(text);
        // A sample of a shallow foundation has no pile: refused for its zero diameter, never as damaged.
        if (!plain.outcome.Imported) {
            EXPECT_NE(plain.outcome.Message.find("diamètre du pieu est nul"), std::string::npos)
                << name << ": " << plain.outcome.Message;
        }
        std::string crlf, spaced;
        for (char c : text) {
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            if (c == '#' && !spaced.empty() && spaced.back() == '\n') spaced += '\n';
            spaced += c;
        }
        const std::string unended = text.substr(0, text.size() - 1);
        const std::pair<const char*, std::string> variants[] = {
            {"CR LF", crlf},
            {"no final line feed", unended},
            {"the last line ended by blanks", unended + "   "},
            {"empty and blank lines at the end", text + "\n \t\n\n"},
            {"an empty line before every keyword", spaced},
        };
        for (const auto& [what, variant] : variants) ExpectSameImport(plain, ImportBytes(variant), name + ", " + what);
    }
}

// A project that cannot be read is refused with the reason in French; a FIFO is not waited on.
TEST(TarvaneImport, UnreadableFileIsRefusedWithItsReason)
{
    ScratchFolder dir;
    std::filesystem::create_directory(dir / "dossier.tvx");
    ASSERT_EQ(::mkfifo((dir / "tube.tvx").c_str(), 0600), 0);
    const std::pair<const char*, int> cases[] = {{"absent.tvx", ENOENT}, {"dossier.tvx", EISDIR}, {"tube.tvx", 0}};
    for (const auto& [name, errorNumber] : cases) {
        ImportedPileFields fields{1, 2, 3, 4, 5};
        TitleBlock title{"T", "", "", "", ""};
        CTableProfondeur table;
        const ImportOutcome outcome = ImportTarvaneDocument(dir / name, 0, fields, title, table, StepsOfTheExample);
        EXPECT_FALSE(outcome.Imported) << name;
        EXPECT_NE(outcome.Message.find((dir / name).string() + " ne peut pas être ouvert : " + SystemReason(errorNumber)),
                  std::string::npos)
            << outcome.Message;
        EXPECT_EQ(title.Title, "T");
    }
}

}  // namespace
}  // namespace corvex
