// The study file: defaults, versions, sections written and read back, and damaged files that
// must leave the study in memory as it was.
#include "lumarel/LumarelStudy.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/ReadFile.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/tests/CopyForms.h"

#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace lumarel {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A study with every section filled: two layers, four sub-layers, two soils, one case of each kind
// but 5 (kinds 1, 2, 4, 5 and 6), accents and blanks in the texts.
LumarelStudy FullStudy() {
    LumarelStudy s;
    s.ResetStudy();
    s.cartouche.m_strTitre = "Étude déblai « nord »";
    s.cartouche.m_strCommentaire1 = "Argile grise, sondage S2";
    s.cartouche.m_strReference = "R-12";
    s.cartouche.m_strTypeFigure = "";
    s.cartouche.m_strSignature = "JPé";
    s.cartouche.m_strNumeroPage = "12";
    s.couches.Reset();
    s.couches.Add(1, 3);
    s.couches.Add(3, 5);
    s.couches.SetBottomDrained(0);
    s.sousCouches.Reset();
    s.sousCouches.Add(18.0, 0, 120.0);
    s.sousCouches.Add(16.0, 0, -1.0);
    s.sousCouches.Add(14.5, 1, -1.0);
    s.sousCouches.Add(12.0, 1, -1.0);
    s.sols.Add(17.0, 1.2, 0.45, 0.05, 2.5e-8, 1.25e-7, 4);
    s.sols.Add(19.0, 0.8, 0.2, 0.03, 1e-7, 5e-7, 16);
    s.site.SetAltitudeTN(20.0);
    s.site.SetAltitudeNappe(19.0);
    auto efforts = std::make_unique<CCasChargeEfforts>();
    efforts->SetName("Efforts mesurés");
    efforts->SetPeriodCount(2);
    efforts->SetPeriod(0, 6.0, CCasCharge::kMonths);
    efforts->SetPeriod(1, 2.5, CCasCharge::kYears);
    efforts->SetRows({{10, 12, 40}, {25, 25, 60}, {40, 41, 80}, {55, 56, 95}});
    s.cas.push_back(std::move(efforts));
    auto nappe = std::make_unique<CCasChargeNappe>();
    nappe->SetName("Rabattement");
    nappe->m_dNouvelleNappe = 17.25;
    s.cas.push_back(std::move(nappe));
    auto bande = std::make_unique<CCasChargeRemblaiSemiInfini>();
    bande->SetName("Bande");
    bande->m_dNouvelleAltitude = 22.0;
    bande->m_dEpaisseur = 2.0;
    bande->m_dGamma = 20.0;
    bande->m_dLargeur = 8.0;
    bande->m_dAxe = -3.5;
    bande->m_bDejaugeage = true;
    s.cas.push_back(std::move(bande));
    auto cercle = std::make_unique<CCasChargeRemblaiCirculaire>();
    cercle->SetName("Silo");
    cercle->m_dGamma = 18.0;
    cercle->m_dEpaisseur = 1.5;
    cercle->m_dDiametre = 12.0;
    cercle->m_dDistanceRayon = -1.0;
    cercle->m_nFacteurs = 3;
    cercle->m_dFacteurs[0] = 0.9;
    cercle->m_dFacteurs[1] = 0.5;
    cercle->m_dFacteurs[2] = 0.25;
    s.cas.push_back(std::move(cercle));
    auto trapeze = std::make_unique<CCasChargeRemblaiTrapeze>();
    trapeze->SetName("Remblai trapézoïdal");
    trapeze->SetPeriodCount(1);
    trapeze->SetPeriod(0, 3600.0, CCasCharge::kSeconds);
    trapeze->SetShape({3.0, 10.0, 6.0, 4.5, 1.0, 20.0});
    trapeze->SetAbscissae({0.0, 5.0});
    trapeze->m_dCourbeDe = -20.0;
    trapeze->m_dCourbeA = 25.0;
    s.cas.push_back(std::move(trapeze));
    s.optionTempsTassement = true;
    return s;
}

TEST(StudyFile, VersionOnlyOpensAsTheDefaultStudy) {
    LumarelStudy study = FullStudy();
    const StudyReadResult read = ReadDocument({"#VERSION", "Lumarel V1.02"}, study);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(read.fileVersion, 2);
    EXPECT_EQ(study.couches.GetCount(), 1);
    EXPECT_EQ(study.couches.GetTop(0), 1);
    EXPECT_EQ(study.couches.GetBottom(0), 2);
    EXPECT_EQ(study.sousCouches.GetCount(), 1);
    EXPECT_EQ(study.sousCouches.GetBottom(0), 10.0);
    EXPECT_EQ(study.sousCouches.GetPreconsolidation(0), -1.0);
    EXPECT_EQ(study.site.GetAltitudeTN(), 30.0);
    EXPECT_EQ(study.site.GetAltitudeNappe(), 25.0);
    EXPECT_EQ(study.site.GetGammaW(), 9.81);
    EXPECT_EQ(study.sols.GetCount(), 0);
    EXPECT_TRUE(study.cas.empty());
    EXPECT_EQ(study.cartouche.m_strTypeFigure, "FIGURE");
    EXPECT_EQ(study.cartouche.m_strTitre, "");
}

TEST(StudyFile, VersionLines) {
    const struct {
        const char* line;
        int version;  // -1: refused
    } cases[] = {{"Lumarel V1.00", 0}, {"Lumarel V1.01", 1}, {"Lumarel V1.02", 2}, {"Lumarel V1.03", 3},
                 {"Lumarel V1.04", -1}, {"Lumarel V2.00", -1}, {"lumarel V1.03", -1}, {"", -1}};
    for (const auto& c : cases) {
        LumarelStudy study = FullStudy();
        const StudyReadResult read = ReadDocument({"#VERSION", c.line, "#OPTCALCUL", "0"}, study);
        EXPECT_EQ(read.ok, c.version >= 0) << c.line;
        if (c.version >= 0) {
            EXPECT_EQ(read.fileVersion, c.version) << c.line;
        } else {
            EXPECT_EQ(read.message, std::string("Erreur : Version du logiciel inconnue ligne 2 : \"") + c.line + "\".")
                << c.line;
            // A refused file leaves the study that was open.
            EXPECT_EQ(study.WriteDocument(), FullStudy().WriteDocument()) << c.line;
        }
    }
}

TEST(StudyFile, DamagedFilesKeepThePreviousStudy) {
    const std::string whole = FullStudy().WriteDocument();
    const std::vector<std::string> lines = Lines(whole);
    struct Case {
        std::vector<std::string> lines;
        std::string message;  // start of the message
    };
    std::vector<Case> cases;
    cases.push_back({{"#VERSION", "Lumarel V1.03", "#NAPPE", "12"}, "Erreur : mot cle \"#NAPPE\" inconnu ligne 3."});
    cases.push_back({{"#VERSION", "Lumarel V1.03", "", "#OPTCALCUL", "0"}, "Erreur : ligne 3 vide : un mot cle est attendu."});
    // A line of nothing ends the study only where nothing but such lines follow it.
    cases.push_back({{"#VERSION", "Lumarel V1.03", " \t", "\x1a", "#OPTCALCUL", "0"}, "Erreur : ligne 3 vide : un mot cle est attendu."});
    cases.push_back({{"#VERSION", "Lumarel V1.03", "\x1a", "0"}, "Erreur : mot cle \"<0x1A>\" inconnu ligne 3."});
    cases.push_back({{"#OPTCALCUL", "0", "#VERSION"}, "Erreur : Version du logiciel inconnue : fin de fichier après la ligne 3."});
    cases.push_back({{"#VERSION", "Lumarel V1.03", "#COUCHES", "2", "1 3 2"},
                     "Erreur : fichier d'étude incomplet ou illisible, section #COUCHES de la ligne 3 : fin de fichier inattendue après la ligne 5."});
    cases.push_back({{"#COUCHES", "11"}, "Erreur : fichier d'étude incomplet ou illisible, section #COUCHES de la ligne 1 : nombre de couches 11"});
    cases.push_back({{"#SOUSCOUCHES", "21"}, "Erreur : fichier d'étude incomplet ou illisible, section #SOUSCOUCHES de la ligne 1 : nombre de sous-couches 21"});
    cases.push_back({{"#SOLS", "1", "17 1.2 abc"},
                     "Erreur : fichier d'étude incomplet ou illisible, section #SOLS de la ligne 1 : ligne 3 illisible : 7 nombre(s) "
                     "attendu(s), 3 lu(s) : \"17 1.2 abc\"."});
    cases.push_back({{"#CASCHARGE2", "11", "Rabattement"}, "Erreur : fichier d'étude incomplet ou illisible, section #CASCHARGE2 de la ligne 1 : nombre de périodes 11"});
    cases.push_back({{"#CARTOUCHE", "Titre", "Commentaire"}, "Erreur : fichier d'étude incomplet ou illisible, section #CARTOUCHE de la ligne 1 : cartouche incomplet (ligne 3)."});
    // Numbers that are not finite, or beyond a double, are refused as a damaged line is.
    const std::string sols = "Erreur : fichier d'étude incomplet ou illisible, section #SOLS de la ligne 1 : ligne 3, ";
    cases.push_back({{"#SOLS", "1", "17 1.2 nan 0.05 1e-7 4e-7 0"}, sols + "champ 3 : \"nan\" n'est pas un nombre décimal fini"});
    cases.push_back({{"#SOLS", "1", "17 1.2 0.3 0.05 1e999 4e-7 0"}, sols + "champ 5 : \"1e999\" n'est pas un nombre décimal fini"});
    cases.push_back({{"#DONNEES", "-inf 12 9.81 0"},
                     "Erreur : fichier d'étude incomplet ou illisible, section #DONNEES de la ligne 1 : ligne 2, champ 1 : \"-inf\""});
    cases.push_back({{"#SOUSCOUCHES", "1", "INFINITY 0 -1"},
                     "Erreur : fichier d'étude incomplet ou illisible, section #SOUSCOUCHES de la ligne 1 : ligne 3, champ 1 : \"INFINITY\""});
    cases.push_back({{"#VERSION", "Lumarel V1.03", "#CASCHARGE3", "1", "Remblai", "NAN 2"},
                     "Erreur : fichier d'étude incomplet ou illisible, section #CASCHARGE3 de la ligne 3 : ligne 6, champ 1 : \"NAN\""});
    // A file of the first versions holds a period's length alone on its line.
    cases.push_back({{"#CASCHARGE3", "1", "Remblai", "6 2"},
                     "Erreur : fichier d'étude incomplet ou illisible, section #CASCHARGE3 de la ligne 1 : ligne 4 illisible : 1 nombre(s) attendu(s), 2 lu(s)"});
    // A period whose length in seconds overflows a double.
    cases.push_back({{"#VERSION", "Lumarel V1.03", "#CASCHARGE3", "1", "Remblai", "1e301 2"},
                     "Erreur : fichier d'étude incomplet ou illisible, section #CASCHARGE3 de la ligne 3 : ligne 6 : durée de période hors limites"});
    // Every cut of a whole file inside a section fails too.
    for (std::size_t cut : {std::size_t(5), std::size_t(20), lines.size() - 1})
        cases.push_back({std::vector<std::string>(lines.begin(), lines.begin() + long(cut)), "Erreur : "});
    for (const Case& c : cases) {
        LumarelStudy study = FullStudy();
        const StudyReadResult read = ReadDocument(c.lines, study);
        EXPECT_FALSE(read.ok) << c.message;
        EXPECT_EQ(read.message.rfind(c.message, 0), 0u) << read.message;
        EXPECT_EQ(study.WriteDocument(), whole) << c.message;
    }
}

// A number is read only when its whole field is one: half-numbers in a count and in a real are
// refused at their own line, naming the field and the text, and the study in memory stays as it was.
TEST(StudyFile, HalfNumbersAreRefusedAtTheirLineNamingFieldAndText) {
    const std::string whole = FullStudy().WriteDocument();
    const std::string head = "Erreur : fichier d'étude incomplet ou illisible, section ";
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    std::vector<Case> cases;
    for (const char* count : {"8x", "8.5", "8e1", "0x8", "+-8", "9.0x"})
        cases.push_back({{"#COUCHES", count, "1 3 2"},
                         head + "#COUCHES de la ligne 1 : ligne 2, champ 1 : \"" + count + "\" n'est pas un nombre entier"});
    cases.push_back({{"#COUCHES", "8 9", "1 3 2"}, head + "#COUCHES de la ligne 1 : ligne 2 illisible : 1 nombre(s) attendu(s), 2 lu(s)"});
    for (const char* real : {"9e", "9e+", "0x10", "1,5", "1..2", "+-1", "1.5d0", "12x"})
        cases.push_back({{"#DONNEES", std::string("12 ") + real + " 9.81 0"},
                         head + "#DONNEES de la ligne 1 : ligne 2, champ 2 : \"" + real + "\" n'est pas un nombre décimal fini"});
    for (const Case& c : cases) {
        LumarelStudy study = FullStudy();
        const StudyReadResult read = ReadDocument(c.lines, study);
        EXPECT_FALSE(read.ok) << c.message;
        EXPECT_EQ(read.message.rfind(c.message, 0), 0u) << read.message;
        EXPECT_EQ(study.WriteDocument(), whole) << c.message;
    }
    // Whole numbers in any decimal form, blanks and tabs around them, still read.
    LumarelStudy study = FullStudy();
    const StudyReadResult read = ReadDocument({"#DONNEES", " 12.5\t1.2e1  9.81 +0 "}, study);
    EXPECT_TRUE(read.ok) << read.message;
}

TEST(StudyFile, EverySectionWrittenAndReadBackByteForByte) {
    const LumarelStudy study = FullStudy();
    const std::string text = study.WriteDocument();
    // The sections as written, worked out from their formats.
    const std::string expectedStart =
        "#VERSION\nLumarel V1.03\n#CARTOUCHE\nÉtude déblai « nord »\nArgile grise, sondage S2\n\n\nR-12\nJPé\n12\n\n"
        "#COUCHES\n2\n1 3 2\n3 5 0\n"
        "#SOUSCOUCHES\n4\n18.0000000000 0 120.0000000000\n16.0000000000 0 -1.0000000000\n"
        "14.5000000000 1 -1.0000000000\n12.0000000000 1 -1.0000000000\n"
        "#SOLS\n2\n17.0000000000 1.2000000000 0.4500000000 0.0500000000 0.00000002500000000000 "
        "0.00000012500000000000 4\n19.0000000000 0.8000000000 0.2000000000 0.0300000000 0.00000010000000000000 "
        "0.00000050000000000000 16\n"
        "#DONNEES\n19.0000000000 20.0000000000 9.8100000000 0\n"
        "#CASCHARGE1\n2\nEfforts mesurés\n6.0000000000 1\n2.5000000000 2\n4\n"
        "10.0000000000 12.0000000000 40.0000000000\n";
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
    EXPECT_NE(text.find("#CASCHARGE2\n0\nRabattement\n17.2500000000\n"), std::string::npos);
    EXPECT_NE(text.find("#CASCHARGE4\n0\nBande\n22.0000000000 2.0000000000 20.0000000000 8.0000000000 -3.5000000000 1\n"),
              std::string::npos);
    EXPECT_NE(text.find("#CASCHARGE5\n0\nSilo\n0.0000000000 1.5000000000 18.0000000000 12.0000000000 -1.0000000000 0\n"
                        "3\n0.9\n0.5\n0.25\n"),
              std::string::npos);
    EXPECT_NE(text.find("#CASCHARGE6\n1\nRemblai trapézoïdal\n3600.0000000000 0\n"
                        "20.0000000000 6.0000000000 4.5000000000 3.0000000000 10.0000000000 1.0000000000\n2\n"
                        "0.0000000000\n5.0000000000\n-20.0000000000 25.0000000000\n"),
              std::string::npos);
    // "#OPTCALCUL" and its value are the last two lines.
    EXPECT_EQ(text.substr(text.size() - 13), "#OPTCALCUL\n1\n");

    LumarelStudy reread;
    const StudyReadResult read = ReadDocument(Lines(text), reread);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(reread.WriteDocument(), text);
    EXPECT_EQ(reread.cartouche.m_strTypeFigure, "");  // an empty figure type stays empty

    // Through the file on disk (Windows-1252), with CR LF line ends read alike.
    const auto folder = std::filesystem::temp_directory_path() / ("lumarel-study-file-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(SaveStudyFile(folder / "etude.qvd", study, nullptr));
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(folder / "etude.qvd", bytes));
    EXPECT_NE(bytes.find("\xC9tude d\xE9" "blai \xAB nord \xBB\n"), std::string::npos);
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    // Every form a copy gives it (CR LF, CR CR LF of line ends converted twice, no end of its last line,
    // empty or blank lines after it, the end-of-file mark of old editors), and CR CR LF on the title's
    // line alone: the study itself (a line of nothing after the last section was refused as a line where
    // a keyword is due).
    std::vector<std::pair<std::string, std::string>> forms = platform::testing::CopyForms(bytes);
    std::string titleCrCrLf = bytes;
    titleCrCrLf.insert(titleCrCrLf.find("\xC9tude d\xE9" "blai \xAB nord \xBB\n") + 21, "\r\r");
    forms.push_back({"CR CR LF after the title", titleCrCrLf});
    forms.push_back({"as saved", bytes});
    for (const auto& [form, formBytes] : forms) {
        ASSERT_TRUE(platform::WriteFileAtomically(folder / "copie.qvd", formBytes));
        LumarelStudy fromFile;
        const StudyReadResult r = ReadStudyFile(folder / "copie.qvd", fromFile);
        ASSERT_TRUE(r.ok) << form << ": " << r.message;
        EXPECT_EQ(fromFile.WriteDocument(), text) << form;
    }
    // Its lines ended by CR alone (an old Mac OS editor's): read at LF it would be one line, its
    // first; refused, the file named and the reason said.
    std::string crAlone = bytes;
    std::replace(crAlone.begin(), crAlone.end(), '\n', '\r');
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "mac.qvd", crAlone));
    LumarelStudy refused;
    const StudyReadResult r = ReadStudyFile(folder / "mac.qvd", refused);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, (folder / "mac.qvd").string() + "\n" + platform::CrAloneDocumentMessage());
    std::filesystem::remove_all(folder);
}

// The third number of a layer's line says the bottom drainage on the last layer only: on the
// others it is read and means nothing. A study saved as it was read keeps it, whatever it is (a
// save wrote 2 over the 1 of every layer but the last of the shipped studies); the last layer's
// is the one its drainage changes, and layers the program makes get the numbers it writes.
TEST(StudyFile, LayerLinesAreWrittenBackAsRead) {
    struct Case {
        std::vector<std::string> section;
        int drained;
        const char* why;
    };
    const Case cases[] = {
        {{"#COUCHES", "3", "1 5 1", "5 13 1", "13 17 1"}, 1, "1 on every layer"},
        {{"#COUCHES", "2", "1 5 2", "5 9 1"}, 1, "2 then 1, as written"},
        {{"#COUCHES", "2", "1 5 0", "5 9 0"}, 0, "0 on every layer, impervious bottom"},
        {{"#COUCHES", "2", "1 5 7", "5 9 2"}, 1, "any number: the last one's not 0 is drained"},
        {{"#COUCHES", "1", "1 9 -1"}, 1, "a negative number is a drained bottom too"},
    };
    for (const Case& c : cases) {
        LumarelStudy study;
        ASSERT_TRUE(ReadDocument(c.section, study).ok) << c.why;
        EXPECT_EQ(study.couches.GetBottomDrained(), c.drained) << c.why;
        const std::string text = study.WriteDocument();
        std::string expected;
        for (const std::string& line : c.section) expected += line + "\n";
        EXPECT_NE(text.find(expected), std::string::npos) << c.why << "\n" << text;
    }

    // The drainage of the last layer changed: its number is the new one, the others' stay.
    LumarelStudy study;
    ASSERT_TRUE(ReadDocument({"#COUCHES", "2", "1 5 1", "5 9 2"}, study).ok);
    study.couches.SetBottomDrained(0);
    EXPECT_NE(study.WriteDocument().find("#COUCHES\n2\n1 5 1\n5 9 0\n"), std::string::npos);
    // Back to drained: the number read says so again.
    study.couches.SetBottomDrained(1);
    EXPECT_NE(study.WriteDocument().find("#COUCHES\n2\n1 5 1\n5 9 2\n"), std::string::npos);
    // A layer added below: the former last one keeps its number, the new last one says the drainage.
    ASSERT_TRUE(study.couches.Add(9, 11));
    EXPECT_NE(study.WriteDocument().find("#COUCHES\n3\n1 5 1\n5 9 2\n9 11 1\n"), std::string::npos);
    // A layer emptied and removed takes its number with it.
    study.couches.ModifyLayer(1, 5, 5);
    EXPECT_NE(study.WriteDocument().find("#COUCHES\n2\n1 5 1\n5 11 1\n"), std::string::npos)
        << study.WriteDocument();
    // Layers the program makes: 2 on every layer but the last.
    LumarelStudy made;
    made.ResetStudy();
    made.couches.Reset();
    made.couches.SetCount(2);
    made.couches.SetTop(0, 1);
    made.couches.SetBottom(0, 3);
    made.couches.SetTop(1, 3);
    made.couches.SetBottom(1, 5);
    EXPECT_NE(made.WriteDocument().find("#COUCHES\n2\n1 3 2\n3 5 1\n"), std::string::npos);
}

// Every shipped study opened and saved as it is keeps its bytes.
TEST(StudyFile, EveryShippedStudySavedAsReadKeepsItsBytes) {
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const auto folder = std::filesystem::temp_directory_path() / ("lumarel-shipped-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    int studies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(source) / "examples" / "lumarel")) {
        if (entry.path().extension() != ".qvd") continue;
        ++studies;
        LumarelStudy study;
        const StudyReadResult read = ReadStudyFile(entry.path(), study);
        ASSERT_TRUE(read.ok) << entry.path() << ": " << read.message;
        ASSERT_TRUE(SaveStudyFile(folder / "copie.qvd", study, nullptr));
        std::string original, saved;
        ASSERT_TRUE(platform::ReadFileBytes(entry.path(), original));
        ASSERT_TRUE(platform::ReadFileBytes(folder / "copie.qvd", saved));
        EXPECT_EQ(saved, original) << entry.path();
    }
    EXPECT_GE(studies, 8);
    std::filesystem::remove_all(folder);
}

TEST(StudyFile, NumbersReadAreRoundedAndTheListedCountIsReset) {
    LumarelStudy study;
    const StudyReadResult read = ReadDocument(
        {"#SOLS", "1", "17.123456789049 1 0.5 0.05 0.000000012345678901234567 0.00000001 0", "#DONNEES",
         "12.00000000004 13.99999999996 9.81 7", "#SOUSCOUCHES", "1", "10.55555555555 0 -1"},
        study);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(study.sols.Get(0).gamma, 17.1234567890);
    EXPECT_EQ(study.sols.Get(0).cv, 0.00000001234567890123);
    EXPECT_EQ(study.site.GetAltitudeNappe(), 12.0);
    EXPECT_EQ(study.site.GetAltitudeTN(), 14.0);
    EXPECT_EQ(study.sousCouches.GetBottom(0), 10.5555555556);
    EXPECT_EQ(study.site.GetListedCount(), 0);
}

TEST(StudyFile, ASoilNumberOutOfRangeOpensIsReportedAndWrittenWithoutOverflow) {
    // The data check names the sub-layer; the engine input counts soils from 1, and the largest
    // number a file can hold becomes 2147483647 + 1 = 2147483648 there, never a wrapped number.
    LumarelStudy study;
    const StudyReadResult read = ReadDocument({"#SOUSCOUCHES", "2", "10 2147483647 -1", "8 -2147483648 -1"}, study);
    ASSERT_TRUE(read.ok) << read.message;
    std::vector<std::string> messages;
    study.sousCouches.Validate(messages);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Le matériau affecté à la sous-couche 1 est incorrect"),
              messages.end());
    const std::string input = study.WriteEngineInput();
    EXPECT_NE(input.find("1, 10.0000000000, 2147483648, -1.0000000000,"), std::string::npos) << input;
    EXPECT_NE(input.find("2, 8.0000000000, -2147483647, -1.0000000000,"), std::string::npos) << input;
}

TEST(StudyFile, TenLayersAndTwentySubLayersRoundTrip) {
    LumarelStudy study;
    study.ResetStudy();
    study.couches.Reset();
    study.sousCouches.Reset();
    for (int j = 0; j < 10; ++j) ASSERT_TRUE(study.couches.Add(2 * j + 1, 2 * j + 3));
    EXPECT_FALSE(study.couches.Add(21, 22));
    for (int k = 0; k < 20; ++k) ASSERT_TRUE(study.sousCouches.Add(29.0 - k, 0, -1.0));
    EXPECT_FALSE(study.sousCouches.Add(8.0, 0, -1.0));
    LumarelStudy reread;
    ASSERT_TRUE(ReadDocument(Lines(study.WriteDocument()), reread).ok);
    EXPECT_EQ(reread.couches.GetCount(), 10);
    EXPECT_EQ(reread.sousCouches.GetCount(), 20);
    EXPECT_EQ(reread.couches.GetBottom(9), 21);
    EXPECT_EQ(reread.WriteDocument(), study.WriteDocument());
}

TEST(StudyFile, SixthLoadCaseIsSkippedAndItsLinesStopTheRead) {
    std::vector<std::string> lines;
    for (int i = 0; i < 6; ++i) lines.insert(lines.end(), {"#CASCHARGE2", "0", "Nappe", "11.0"});
    LumarelStudy study;
    const StudyReadResult read = ReadDocument(lines, study);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.message, "Erreur : mot cle \"0\" inconnu ligne 22.");
}

}  // namespace
}  // namespace lumarel
