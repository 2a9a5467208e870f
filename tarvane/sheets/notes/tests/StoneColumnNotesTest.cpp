// The stone-column notes drawn from computed projects: the two pages of a footing on columns and the
// settlement note of a raft on columns, as golden line lists, with their key figures against the
// independent working tests/working/stone_column_notes.py (itself on the formulas of the stone-column
// working of tarvane/calc/deep).

#include "tarvane/calc/deep/tests/StructureFixtures.h"
#include "tarvane/sheets/notes/tests/NoteTestSupport.h"

#include <algorithm>

using namespace notetest;

namespace {

// Soft clay and silt over sand (depth, Pl, Em, alpha, gamma, c6): the sounding of the working.
CValPressio WorkingSounding()
{
    CValPressio s;
    deepfixture::FillWorkingSounding(s);
    s.sNom = "SP1";
    return s;
}

void StoneColumnMode()
{
    g_calcModule = 1;
    CConfigSortie& c = g_ConfigSortie;
    c.g_testKind = 0;
    c.g_foundationKind = 2;
    c.g_calcKind = 0;
    c.g_standard = 10;
}

// The footing of the working: 2 m x 3 m on six columns of 0.6 m from 1 m to 6 m, 150 kPa, uniform
// alpha 0.5, no water table.
void BuildFooting()
{
    StoneColumnMode();
    CValPressio s = WorkingSounding();
    s.bValeurUniforme = true;
    s.dValeurUniforme = 0.5;
    g_DonneesGenerales.GetSoundings(7) = {s};
    g_currentSounding[7] = 0;
    g_DonneesGenerales.bNappe = false;
    CColonneBallastees& c = g_ColonneBallastees;
    c.dProfondeurTF = 0.0;
    c.dEncastrementFondation = 1.0;
    c.dLongueur = 5.0;
    c.dProfondeurSubstratum = 8.0;
    c.dDiametre = 0.6;
    c.nTypeImplantation = 2;
    c.dPlEtoile = 1.2;
    c.dCoefRheologique = 0.33;
    c.bSousSemelle = true;
    c.dLargeurFondation = 2.0;
    c.dLongueurFondation = 3.0;
    c.nNbColonnes = 6;
    c.nTypeSol = 2;
    g_ChargeColBal.dCharge = 150.0;
}

// The raft of the working: a 2.5 m square mesh of 0.8 m columns from 1 m to 7 m under 120 kPa, water
// table at 2 m, substratum at 10 m.
void BuildRaft()
{
    StoneColumnMode();
    deepfixture::BuildWorkingRaft(CurrentProject());
}

class StoneColumnNoteTest : public NoteTest {
protected:
    template <typename Build>
    bool RunBuilt(const std::string& name, Build build)
    {
        folder_ = std::filesystem::temp_directory_path() / ("tarvane_notes_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        SetContourRenderer(nullptr);
        if (!document_.OnNewDocument())
            return false;
        build();
        if (!document_.OnSaveDocument(folder_ / name))
            return false;
        const bool ok = OnRunCalculation(document_, host_);
        g_FeuilleResultat.nDateCalcul = 1'700'000'000; // 14/11/2023 22:13 UTC
        return ok;
    }

    // The formula lines only (text after the position).
    static std::vector<std::string> Texts(const std::vector<std::string>& lines)
    {
        std::vector<std::string> texts;
        for (const std::string& l : lines)
            texts.push_back(l.substr(l.find(": ") + 2));
        return texts;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& text)
    {
        const std::vector<std::string> t = Texts(lines);
        return std::find(t.begin(), t.end(), text) != t.end();
    }
};

TEST_F(StoneColumnNoteTest, FootingOnColumnsBearingPage)
{
    ASSERT_TRUE(RunBuilt("semelle-colonnes.tvx", BuildFooting)) << recorder_.ShownIds().front();
    ASSERT_EQ(NotePageCount(), 2);
    const std::vector<std::string> lines = NotePageLines(0);
    ExpectGolden(lines, "stonecolumn-footing-bearing.txt");

    // The working's figures: ple* of the columns, qre = ple* tan²(45° + 38°/2), the allowable column
    // stresses; the NF P 94-261 factors of the soil between the columns (class 2, B x L = 2 x 3 m); the
    // composite capacities; Scb = π 0.6² / 4; the homogeneous equivalent ground.
    const char* const expected[] = {
        "ple* = min[ple*(z)] = 0.309 MPa",
        "qre = ple*.tan²(π/4 + φ'c/2) = 1.3 MPa",
        "qa(ELS) = min(qre / 2 ; 0.8 MPa) = 0.649 MPa",
        "qa(ELU) = min(qre / 1.5 ; 1.06 MPa) = 0.865 MPa",
        "Ple* = exp( ln(10) / (hr) ∫[D; D + hr]log(Pl*(z)).dz) = 0.379 MPa",
        "hr = 1.5 * B  = 3 m ",
        "De = 1/Ple*∫[d; D]Pl*(z).dz = 0.94 m",
        "kp = kp;(B/L=0)*(1-B/L) + kp;(B/L=1)*(B/L) = 1.14 ",
        // Longer than the right column: wrapped at a blank, its second row a little to the right.
        "Avec kp; (B/L=0) = kp0 + (a+b*De/B)*(1-e^(-c*De/B)) et",
        "kp0 = 0.8, a = 0.28, b = 0.22 et c = 2.8",
        "qnet = ple* . kp = 0.433 MPa ",
        "Capa. Portante (ELU) = (Ncb * Scb * qa(ELU) + (S - (Ncb * mScb)) * qnet / 2) / S = 400 kPa ",
        "Capa. Portante (ELS) = (Ncb * Scb * qa(ELS) + (S - (Ncb * mScb)) * qnet / 3) / S = 287 kPa ",
        "avec Ncb = 6 ; Scb = 0.283 m²; S = 6 m²  ",
        "Calcul idem - COPREC-SOFFONS avec ple modèle homogène équivalent ple* = 0.593 MPa",
        "Capa. Portante (ELU) = (kp * ple + q'0) / 2  = 348 kPa ",
        "Capa. Portante (ELS) = (kp * ple + q'0) / 3  = 232 kPa",
    };
    for (const char* e : expected)
        EXPECT_TRUE(Has(lines, e)) << e;
    // The column stresses are named by the limit states of the output language: no French "ELS" or
    // "ELU" on an English page.
    LoadLanguageTable(g_TableTextesSortie, kLanguageEnglish, SourceDir());
    const std::vector<std::string> english = NotePageLines(0);
    LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, SourceDir());
    for (const char* e : {"qa(SLS) = min(qre / 2 ; 0.8 MPa) = 0.649 MPa", "qa(ULS) = min(qre / 1.5 ; 1.06 MPa) = 0.865 MPa",
                          "Bearing cap. (ULS) = (Ncb * Scb * qa(ULS) + (S - (Ncb * mScb)) * qnet / 2) / S = 400 kPa ",
                          "Bearing cap. (SLS) = (Ncb * Scb * qa(SLS) + (S - (Ncb * mScb)) * qnet / 3) / S = 287 kPa "})
        EXPECT_TRUE(Has(english, e)) << e << "\n" << ::testing::PrintToString(Texts(english));
    // The right column stands at x + 400 from the top of the left one; the rectangle's three kp lines,
    // two of them over two rows, put qnet at y0 + 260 and the capacities from y0 + 285 (y0 = 13, the
    // box's first line).
    EXPECT_EQ(LineStarting(lines, "qnet"), "qnet = ple* . kp = 0.433 MPa ");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "425,213: kp0 = 0.8, a = 0.28, b = 0.22 et c = 2.8"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "415,273: qnet = ple* . kp = 0.433 MPa "), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "15,298: Capa. Portante (ELU) = (Ncb * Scb * qa(ELU) + (S - (Ncb * mScb)) * qnet / 2) / S = 400 kPa "),
              lines.end());

    // A soil class outside 0 to 3 leaves the constants empty; the lines keep their order, the two kp
    // lines now short enough for one row each.
    g_ColonneBallastees.nTypeSol = 5;
    const std::vector<std::string> noClass = Texts(NotePageLines(0));
    EXPECT_TRUE(Has(NotePageLines(0), "Avec kp;(B/L=1) = kp0 + (a+b*De/B)*(1-e^(-c*De/B))"));
    EXPECT_EQ(noClass.size() + 2, Texts(lines).size());
}

TEST_F(StoneColumnNoteTest, FootingOnColumnsSettlementPage)
{
    ASSERT_TRUE(RunBuilt("semelle-colonnes.tvx", BuildFooting)) << recorder_.ShownIds().front();
    const std::vector<std::string> lines = NotePageLines(1);
    ExpectGolden(lines, "stonecolumn-footing-settlement.txt");

    // The working's Ménard runs (untreated, treated height alone, improved ground), Priebe's integrals
    // and the stiffness method; the effective stress of the run (18 kPa) shown in MPa; the uniform
    // alpha of the sounding as one combined segment.
    const char* const expected[] = {
        "Ec = E1 = 3.73 MPa  ;  Ed = 4.0/(1/E1 + 1/(0.85 E2) + 1/E3,5 + 1/(2.5 E6,8) + 1/(2.5 E9,16) = 4.39 MPa",
        "σv0' = 0.018 MPa  ;  λc = 1.15  ;  λd = 1.33  ;  αc = αd = 0.5",
        "Sc = αc / (9 Ec) * (qref - σ'v0) * λc * B = 0.452 cm  ;  Sd = 2 / (9 Ed) * (qref - σ'v0) * 0.6 * (λd * B / 0.6)^αd = 0.843 cm",
        "s00 = Sd + Sc = 1.29 cm",
        "s0b = Sd + Sc = 1.24 cm  ;  tassement sous les colonnes S0c = s00 - s0b = 0.053 cm",
        "sf = Sd + Sc = 0.621 cm",
        "ks = q / s00 = 11.6 MPa/m  ;  kc = Ec / H = 12 MPa/m  ;  ",
        "k = (ks.As + kc.Ac) / A = 11.7 MPa/m",
        "σc = kc.s / 0.85 = 0.181 MPa  ;  raccourcissement de la colonne = 1.51 cm",
        "σs = ks.s / 0.85 = 0.175 MPa",
    };
    for (const char* e : expected)
        EXPECT_TRUE(Has(lines, e)) << e;
    EXPECT_NE(LineStarting(lines, "Maillage infini : S∞c = σ∫").find("dz = 3.81 cm"), std::string::npos);
    EXPECT_NE(LineStarting(lines, "Semelle isolée : Sc = σ ∫").find("dz = 1.9 cm"), std::string::npos);
    EXPECT_EQ(LineStarting(lines, "Tassement final"),
              "Tassement final, maillage infini : S∞ = S∞c + S0c = 3.86 cm  ;  semelle isolée : S = Sc + S0c = 1.95 cm");
    EXPECT_NE(LineStarting(lines, "Ec  = 7.08 MPa  ;  Ed = 8.67 MPa").find("Sc = 0.218 cm  ;  Sd = 0.403 cm"), std::string::npos);
}

// The list rules of the Ménard blocks on a record changed after the run.
TEST_F(StoneColumnNoteTest, ModulusListsOfTheSettlementPage)
{
    ASSERT_TRUE(RunBuilt("semelle-colonnes.tvx", BuildFooting)) << recorder_.ShownIds().front();
    CFeuilleResultat& r = g_FeuilleResultat;

    // Sixteen positive moduli: nine on the first line, seven on the second, the last without separator.
    r.vModulesCouchesSansColonnes.assign(16, 2.0);
    std::vector<std::string> texts = Texts(NotePageLines(1));
    std::string nine;
    for (int i = 1; i <= 9; ++i)
        nine += "E" + std::to_string(i) + " = 2 MPa ; ";
    EXPECT_NE(std::find(texts.begin(), texts.end(), nine.substr(0, nine.size() - 3)), texts.end());
    std::string seven;
    for (int i = 10; i <= 16; ++i)
        seven += "E" + std::to_string(i) + " = 2 MPa" + (i < 16 ? " ; " : "");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), seven), 1) << "the s00 list";

    // A first s00 modulus of 0 empties the s00 and s0b lists; an s0b modulus of 0 is written while
    // the s00 one is positive.
    r.vModulesCouchesSansColonnes = {0.0, 3.0};
    r.vModulesCouchesS0b = {4.0, 5.0};
    texts = Texts(NotePageLines(1));
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("E1 = 4", 0) == 0; }), 0);
    r.vModulesCouchesSansColonnes = {3.0, 3.0};
    r.vModulesCouchesS0b = {0.0, 5.0};
    texts = Texts(NotePageLines(1));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "E1 = 0 MPa ; E2 = 5 MPa ; "), 1);

    // E6,8 = 0 selects the 3.2 form even with E9,16 positive; E6,8 > 0 without E9,16 the 3.6 one.
    r.vModulesZonesSansColonnes = {3.0, 3.0, 3.0, 0.0, 5.0};
    EXPECT_NE(LineStarting(NotePageLines(1), "Ec = E1").find("Ed = 3.2/"), std::string::npos);
    r.vModulesZonesSansColonnes = {3.0, 3.0, 3.0, 4.0, -1.0};
    EXPECT_NE(LineStarting(NotePageLines(1), "Ec = E1").find("Ed = 3.6/"), std::string::npos);

    // The improved sounding, nine points a line: 20 points make lines of 9, 9 and 2; none, no line.
    CValPressio improved;
    for (int i = 0; i < 20; ++i)
        improved.AddPoint3(i + 1.0, 1.0, 10.0 + i, 0.5);
    r.ValPressioColonnes = improved;
    std::vector<std::string> lines = NotePageLines(1);
    EXPECT_EQ(LineStarting(lines, "19 m"), "19 m 28 MPa ; 20 m 29 MPa");
    EXPECT_EQ(LineStarting(lines, "10 m").substr(0, 14), "10 m 19 MPa ; ");
    const std::size_t withPoints = lines.size();
    r.ValPressioColonnes = CValPressio();
    EXPECT_EQ(NotePageLines(1).size(), withPoints - 3);

    // A sounding with an alpha per depth shows both factors in each block.
    g_DonneesGenerales.GetSoundings(7)[0].bValeurUniforme = false;
    lines = NotePageLines(1);
    EXPECT_NE(LineStarting(lines, "σv0' = 0.018 MPa").find("αc = 0.5 (couche de 0 à B/2 sous la base)  ;  αd = 0.5 (pondéré comme Ed)"),
              std::string::npos);
    EXPECT_NE(LineStarting(lines, "Ec  = 7.08").find("αc = 0.457   ;  αd = 0.462   ;  Sc = 0.218 cm"), std::string::npos);
}

// The note says the range of the group chart for the column count and how far the columns read it; the
// footing's six columns of 0.6 m (range 20.94, the shorter of the curves of 4 and 9 columns) 12 m long
// reach z/D = 13 / 0.6 = 21.7: Priebe's settlement under the footing is "hors abaque" where its value
// stood, and the total it makes is said not computed, with no figure ("- cm"); the infinite mesh's and
// the other methods' stay.
TEST_F(StoneColumnNoteTest, PriebeBeyondTheGroupChartIsHorsAbaqueInTheNote)
{
    ASSERT_TRUE(RunBuilt("semelle-colonnes-longues.tvx", [] {
        BuildFooting();
        g_ColonneBallastees.dLongueur = 12.0;
    })) << recorder_.ShownIds().front();
    EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{47802});
    // The note's texts in the order drawn, a wrapped line's rows joined by the blank they broke at.
    std::string note;
    for (const std::string& text : Texts(NotePageLines(1)))
        note += text + " ";
    const char* const expected[] = {
        "Semelle isolée : Sc = σ ∫[TN; base col.]α(z).Rw(z)/(Em(z).n1(z).fz(z)).dz : hors abaque (z/D = 21.7 > 20.9) ",
        "Abaque de Priebe des petits groupes, 6 colonnes : courbe lue de z/D = 0 à 20.9 (positive et décroissante) ; "
        "les colonnes atteignent z/D = 21.7 : hors abaque, le tassement de Priebe sous la semelle n'est pas calculé. ",
        "semelle isolée : S = Sc + S0c non calculé, hors abaque (z/D = 21.7 > 20.9) ",
        "sf = Sd + Sc = 0.61 cm ",
    };
    for (const char* e : expected)
        EXPECT_NE(note.find(e), std::string::npos) << e << "\n" << note;
    EXPECT_EQ(note.find("- cm"), std::string::npos) << note;
    EXPECT_NE(note.find("Maillage infini : S∞c = σ∫[TN; base col.]α(z)/(Em(z).n1(z).fz(z)).dz = "), std::string::npos);
}

// The same six columns 11.5664 m long: z/D = 12.5664 / 0.6 = 20.944, just past the range 20.943 (the first
// zero of the four-column curve, solved by bisection): the note and the warning write both figures
// with the digits that tell them apart.
TEST_F(StoneColumnNoteTest, ARatioJustPastTheGroupChartsRangeReadsPastItInTheNote)
{
    ASSERT_TRUE(RunBuilt("semelle-colonnes-limite.tvx", [] {
        BuildFooting();
        g_ColonneBallastees.dLongueur = 11.5664;
    })) << recorder_.ShownIds().front();
    ASSERT_EQ(recorder_.ShownIds(), std::vector<int>{47802});
    const std::string warning = recorder_.Shown().front().text;
    EXPECT_NE(warning.find("atteint 20.944 ;"), std::string::npos) << warning;
    EXPECT_NE(warning.find("jusqu'à z/D = 20.943,"), std::string::npos) << warning;
    std::string note;
    for (const std::string& text : Texts(NotePageLines(1)))
        note += text + " ";
    const char* const expected[] = {
        "hors abaque (z/D = 20.944 > 20.943) ",
        "courbe lue de z/D = 0 à 20.943 (positive et décroissante) ; les colonnes atteignent z/D = 20.944 : hors abaque",
    };
    for (const char* e : expected)
        EXPECT_NE(note.find(e), std::string::npos) << e << "\n" << note;
}

TEST_F(StoneColumnNoteTest, RaftOnColumnsSettlementNote)
{
    ASSERT_TRUE(RunBuilt("radier-colonnes.tvx", BuildRaft)) << recorder_.ShownIds().front();
    ASSERT_EQ(NotePageCount(), 1);
    const std::vector<std::string> lines = NotePageLines(0);
    ExpectGolden(lines, "stonecolumn-raft-settlement.txt");

    // The working's raft: untreated height and soil below the columns (S0), then each method's
    // treated height, its Sf (plus the soil below) and N = S0 / Sf.
    // Both on one line: the untreated height at x, the soil below the columns at x + 398.
    const std::string untreated = LineStarting(lines, "Sol non traité sur la hauteur des colonnes : S = σ ∫");
    EXPECT_NE(untreated.find("dz = 8.52 cmSous les colonnes : S = σ ∫"), std::string::npos) << untreated;
    EXPECT_NE(untreated.find("dz = 0.922 cm"), std::string::npos) << untreated;
    EXPECT_EQ(LineStarting(lines, "S0 = "), "S0 = 9.44 cm");
    const std::vector<std::string> texts = Texts(lines);
    const std::vector<std::string> finals = {"Sf = 7.33 cm", "N = S0/Sf = 1.29", "Sf = 7.4 cm", "N = S0/Sf = 1.28",
                                             "Hauteur traitée, Sc = 6.6 cm", "Sf = 7.53 cm", "N = S0/Sf = 1.25"};
    auto at = texts.begin();
    for (const std::string& f : finals) {
        at = std::find(at, texts.end(), f);
        EXPECT_NE(at, texts.end()) << f << " (in this order)";
    }
    EXPECT_NE(LineStarting(lines, "Hauteur traitée, Sc : σ ∫").find("(Em(z).n1(z).fz(z)).dz = 6.41 cm"), std::string::npos);
    EXPECT_EQ(LineStarting(lines, "0.5 m 3.5 MPa ; ").empty(), false) << "the profile of equivalent moduli";
    // The raft has no bearing note: its box says so under its title, as tall as its words, and the
    // settlement box follows it, so that no frame stands empty.
    const auto title = std::find(texts.begin(), texts.end(), "Calcul de la capacité portante");
    const auto settlement = std::find(texts.begin(), texts.end(), "Calcul des tassements");
    ASSERT_LT(title, settlement);
    std::string reason;
    for (auto t = title + 1; t != settlement; ++t)
        reason += (reason.empty() ? "" : " ") + *t;
    EXPECT_EQ(reason, GetText(51500));
    const std::string settlementLine = *std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.ends_with(": Calcul des tassements");
    });
    EXPECT_LT(std::stoi(settlementLine.substr(settlementLine.find(',') + 1)), 150) << settlementLine;

    // A final settlement of zero has no ratio.
    g_FeuilleResultat.vTassBurland = {0.0};
    const std::vector<std::string> zero = Texts(NotePageLines(0));
    EXPECT_EQ(std::count(zero.begin(), zero.end(), "N = S0/Sf = -"), 1);
}

} // namespace
