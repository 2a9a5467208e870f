/*
 * Checks the rules a deck must pass before use by starting from a sound sample, changing one thing
 * and comparing the verdict with an expected French text, where an empty text means the deck
 * passes. ValidateDeck is watched through a recorder of user messages, while CurveFault and
 * FirstDeckFault hand back their text directly. The curve tests also write the same tables out as
 * a deck and run the engine on it, so that Brisquet's refusal and the engine's must agree case by
 * case. Cases share no tables: each builds or reads its own, so their order does not matter.
 */
#include "brisquet/DeckValidation.h"

#include <gtest/gtest.h>

#include <functional>

#include "brisquet/DeckFile.h"
#include "brisquet/tests/SampleTables.h"
#include "engines/qesh/EngineRun.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/UserMessages.h"

namespace {

using namespace brisquet;

// Runs ValidateDeck on variants of the three-step sample. Cases that carry two faults at once pin
// the order of the checks, since only the message of the earlier check may appear. A new rule in
// ValidateDeck therefore needs a place in that order as well as a text.
TEST(DeckValidation, FirstFaultInOrderWithItsMessage)
{
    struct Case {
        const char* why;
        // Works on the tables in place. A case that adds or removes cards must also bring the
        // counts of table 1 into line, or the mismatch between the tables is reported instead of
        // the fault it is after.
        std::function<void(DeckTables&)> change;
        const char* message;  // "" : passes
    };
    // Limits are tested on both sides. Lengths count characters, not bytes: 44 letters and an "é"
    // make 45 characters but 46 bytes in UTF-8 and pass, while 46 plain letters, also 46 bytes,
    // fail. The lowest station depends on the table: -1 passes on the second card of a pair in
    // table 4 and -2 does not, whereas a curve of table 5 is already refused at -1.
    const Case cases[] = {
        {"the sample", [](DeckTables&) {}, ""},
        {"title of 45 characters", [](DeckTables& t) { t.DeckTitle = std::string(44, 'a') + "é"; }, ""},
        {"title of 46", [](DeckTables& t) { t.DeckTitle = std::string(46, 'a'); },
         "Le titre du calcul dépasse 45 caractères."},
        {"comment of 46", [](DeckTables& t) { t.DeckComment = std::string(46, 'a'); },
         "Le titre du calcul dépasse 45 caractères."},
        {"title before counts",
         [](DeckTables& t) {
             t.DeckTitle = std::string(46, 'a');
             // This count is a fault by itself, as the case "table 3 count" shows. The title's
             // message must still win, so the title is checked before the counts.
             t.Control(1)[CardsTable3] = 1;
         },
         "Le titre du calcul dépasse 45 caractères."},
        {"description of 36 characters", [](DeckTables& t) { t.Description(2) = std::string(35, 'd') + "é"; }, ""},
        {"description of 37 characters", [](DeckTables& t) { t.Description(2) = std::string(37, 'd'); },
         "La description de l'étape n°2 dépasse 36 caractères."},
        {"description before counts",
         [](DeckTables& t) {
             // 45 characters would fit a title, so it is the description's own limit of 36 that
             // refuses this one.
             t.Description(3) = std::string(45, 'd');
             t.Control(1)[CardsTable3] = 1;
         },
         "La description de l'étape n°3 dépasse 36 caractères."},
        {"table 3 count", [](DeckTables& t) { t.Control(1)[CardsTable3] = 1; },
         "Erreur de correspondance entre la table 1 et la table 3"},
        {"table 4 count", [](DeckTables& t) { t.Table4.pop_back(); },
         "Erreur de correspondance entre la table 1 et la table 4"},
        {"two curves counted as three cards",
         [](DeckTables& t) { t.Table5.push_back(t.Table5[0]); },
         "Erreur de correspondance entre la table 1 et la table 5"},
        {"1200 increments", [](DeckTables& t) { t.Table2[0].IncrementCount = 1200; }, ""},
        {"1201 increments", [](DeckTables& t) { t.Table2[0].IncrementCount = 1201; },
         "Le nombre d'incréments du problème n°1 est incorrect."},
        {"0 increments", [](DeckTables& t) { t.Table2[0].IncrementCount = 0; },
         "Le nombre d'incréments du problème n°1 est incorrect."},
        {"length 0", [](DeckTables& t) { t.Table2[0].IncrementLength = 0; },
         "La longueur des incréments du problème n°1 est incorrecte."},
        {"negative modulus", [](DeckTables& t) { t.Table2[0].YoungModulus = -1; },
         "La valeur du module d'Young du problème n°1 est incorrecte."},
        {"negative width", [](DeckTables& t) { t.Table2[0].BeamWidth = -0.5; },
         "La valeur de la largeur de la poutre du problème n°1 est incorrecte."},
        {"deflection beyond n of the table 2 in force", [](DeckTables& t) { t.Table3[1].Station = 21; },
         "L'intervalle de définition de la table des déformées et des pentes du problème n°3 est incorrect."},
        {"case 4", [](DeckTables& t) { t.Table3[0].Case = 4; },
         "Le bit indicateur de la table 3 du problème n°3 est incorrect."},
        {"second card of a pair: -1", [](DeckTables& t) { t.Table4[1].FromStation = -1; }, ""},
        {"-2", [](DeckTables& t) { t.Table4[1].FromStation = -2; },
         "L'intervalle de définition de la table 4 du problème n°3 est incorrect."},
        {"end beyond n", [](DeckTables& t) { t.Table4[0].ToStation = 21; },
         "L'intervalle de définition de la table 4 du problème n°1 est incorrect."},
        {"curve from -1", [](DeckTables& t) { t.Table5[0].FromStation = -1; },
         "L'intervalle de définition de la table 5 du problème n°2 est incorrect."},
        {"curve on a step without geometry in force",
         [](DeckTables& t) {
             // Moves the only change of geometry from step 1 to step 3, so that the curve on step
             // 2 has no beam in force to measure its stations against. Step 1 is now without
             // geometry too, yet the interval of table 5 is what gets reported: the intervals are
             // checked before the missing geometry.
             t.Table2[0].Step = 3;
             t.Control(1)[CardsTable2] = 0;
             t.Control(3)[CardsTable2] = 1;
             // Table 4 goes together with its counts. Its first card belongs to step 1, which has
             // just lost its geometry, and cards removed without their counts would give the
             // mismatch between table 1 and table 4.
             t.Table4.clear();
             t.Control(1)[CardsTable4] = t.Control(3)[CardsTable4] = 0;
         },
         "L'intervalle de définition de la table 5 du problème n°2 est incorrect."},
        {"one iteration", [](DeckTables& t) { t.Control(2)[MaxIterations] = 1; }, ""},
        {"no iteration in step 2 (a new deck's value)", [](DeckTables& t) { t.Control(2)[MaxIterations] = 0; },
         "Le nombre maximum d'itérations de l'étape n°2 est 0 : le calcul n'en ferait aucune et ne donnerait que "
         "des zéros. Donnez-le dans « Itérations » (« Nombre maximum d'itérations »)."},
        {"a negative count", [](DeckTables& t) { t.Control(3)[MaxIterations] = -5; },
         "Le nombre maximum d'itérations de l'étape n°3 est -5 : le calcul n'en ferait aucune et ne donnerait que "
         "des zéros. Donnez-le dans « Itérations » (« Nombre maximum d'itérations »)."},
        // calcul-qesh reads a geometry card whenever the step does not keep the previous one.
        {"step 2 neither keeps its geometry nor has one", [](DeckTables& t) { t.Control(2)[HoldTable2] = 0; },
         "L'étape n°2 ne conserve pas la géométrie de la poutre de l'étape précédente et n'a pas la sienne : "
         "calcul-qesh lirait la carte suivante comme géométrie. Saisissez-la dans « Saisie de la géométrie de la "
         "poutre » ou cochez « Conserver les données de l'étape précédente »."},
        {"a flag other than 1 keeps nothing", [](DeckTables& t) { t.Control(3)[HoldTable2] = 2; },
         "L'étape n°3 ne conserve pas la géométrie de la poutre de l'étape précédente et n'a pas la sienne : "
         "calcul-qesh lirait la carte suivante comme géométrie. Saisissez-la dans « Saisie de la géométrie de la "
         "poutre » ou cochez « Conserver les données de l'étape précédente »."},
        {"a new deck's one step without its geometry",
         [](DeckTables& t) {
             // Drops the sample altogether and starts from empty tables.
             t = DeckTables{};
             t.SetStepCount(1);
             // A new deck has 0 iterations, which is a fault in its own right. With 10, the
             // missing geometry is the only fault left to report.
             t.Control(1)[MaxIterations] = 10;
         },
         "L'étape n°1 n'a pas de géométrie de la poutre : calcul-qesh lirait la carte suivante comme géométrie. "
         "Saisissez-la dans « Saisie de la géométrie de la poutre »."},
        {"step 1 keeps a geometry", [](DeckTables& t) { t.Control(1)[HoldTable2] = 1; },
         "L'étape n°1 conserve la géométrie de la poutre d'une étape précédente qui n'existe pas. Saisissez-la dans "
         "« Saisie de la géométrie de la poutre »."},
        {"step 3 keeps the deflections and gives its own", [](DeckTables& t) { t.Control(3)[HoldTable3] = 1; },
         "L'étape n°3 conserve les déformées et tangentes de l'étape précédente et en donne aussi : calcul-qesh ne "
         "lirait pas les siennes et prendrait leurs lignes pour les suivantes. Décochez « Conserver les déformées "
         "et tangentes » ou supprimez celles de l'étape."},
        {"a count of table 2 that disagrees: the engine only lists it",
         [](DeckTables& t) {
             // Only the counts move; the geometry card itself still belongs to step 1. The deck
             // passes, so whether a step has its geometry is judged by the card's step and not by
             // the count in table 1.
             t.Control(1)[CardsTable2] = 0;
             t.Control(2)[CardsTable2] = 1;
         },
         ""},
    };
    for (const Case& c : cases) {
        // A fresh sample for each case, because the change and ValidateDeck itself both write to
        // the tables.
        DeckTables t = samples::ThreeSteps();
        c.change(t);
        platform::RecordingUserMessages messages;
        // Sends messages to the recorder until the end of this turn of the loop. It is declared
        // after the recorder, so it is destroyed first and never outlives what it points to.
        platform::ScopedUserMessages use(messages);
        // The right-hand side is true when the expected text is empty, that is when the deck
        // should pass.
        EXPECT_EQ(ValidateDeck(t), *c.message == 0) << c.why;
        if (*c.message != 0) {
            // Exactly one message, even for a deck with several faults: validation stops at the
            // first. This is an ASSERT because the next lines read element 0, which would not
            // exist in an empty list; a failure here ends the whole test, not just this case.
            ASSERT_EQ(messages.Shown().size(), 1u) << c.why;
            EXPECT_EQ(messages.Shown()[0].text, c.message) << c.why;
            EXPECT_EQ(messages.Shown()[0].icon, platform::MessageIcon::Error);
        } else {
            EXPECT_TRUE(messages.Shown().empty()) << c.why;
        }
    }
}

// ValidateDeck also corrects: it brings monitor stations into 0 to n, n being the increments of
// the geometry in force. The test fixes where this happens, after the counts are checked and
// before the increment length is, so a refused deck may come back changed.
TEST(DeckValidation, MonitorStationsBroughtIntoRangeSilently)
{
    DeckTables t = samples::ThreeSteps();
    // Sets the upper bound for the steps below: 500 becomes 100, -3 becomes 0, and 5 stays.
    t.Table2[0].IncrementCount = 100;
    t.Control(1)[MonitorStations] = 500;
    // MonitorStations is the index of the first of several neighbouring entries; + 4 reaches the
    // fifth, so the clamping is seen beyond the first entry and beyond step 1.
    t.Control(2)[MonitorStations + 4] = -3;
    t.Table2[0].IncrementLength = 0;  // a later fault does not stop the clamping
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    EXPECT_FALSE(ValidateDeck(t));
    EXPECT_EQ(t.Control(1)[MonitorStations], 100);
    EXPECT_EQ(t.Control(2)[MonitorStations + 4], 0);
    EXPECT_EQ(t.Control(1)[MonitorStations + 1], 5) << "in range: kept";

    // A count fault stops before the clamping.
    t.Control(1)[MonitorStations] = 500;
    t.Control(1)[CardsTable3] = 7;
    EXPECT_FALSE(ValidateDeck(t));
    EXPECT_EQ(t.Control(1)[MonitorStations], 500);
}

// A support curve whose points calcul-qesh refuses is refused before a save or a run, named by its
// step and stations, exactly where the engine refuses the deck as written: fewer than two points
// (after the mirror image of a symmetric curve), a W that decreases, a first or a last segment without
// width (W as written, four significant digits of the largest: 0.01000001 after 0.010 is 1000 after
// 1000 under the base 1E-05). The curve is the sample's twelve points (W = 0.001 i) on stations 0 to 10.
TEST(DeckValidation, ACurveTheEngineRefusesIsNamedByItsStepAndStations)
{
    // The expected texts are French, so the suite's French texts are put in use before any fault
    // is asked for. If they cannot be, the test ends here instead of failing on every comparison.
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    const std::string fewer = "Étape n°1, courbe des stations 0 à 10 : moins de deux points. calcul-qesh refuse une courbe "
                              "de moins de deux points (une courbe symétrique compte deux fois les siens) : donnez-lui ses "
                              "points ou supprimez-la dans « Caractéristiques géotechniques du sol et de la poutre ».";
    const std::string decreasing = "Étape n°1, courbe des stations 0 à 10 : les valeurs de W doivent croître d'un point au "
                                   "suivant, sans quoi calcul-qesh refuse la courbe.";
    const std::string flat = "Étape n°1, courbe des stations 0 à 10 : le premier et le dernier segment doivent avoir des "
                             "valeurs de W distinctes, sans quoi calcul-qesh refuse la courbe.";
    // Here a change sees one curve only, not the whole deck.
    struct Case {
        const char* why;
        std::function<void(SupportCurveEntry&)> change;
        std::string message;  // "" : passes
    };
    // The mirror image is counted before the two-point rule applies: one symmetric point at W = 0
    // gives two points with equal W, hence "flat" and not "fewer". Equal W are refused only in the
    // first and last segments: the sixth point may repeat the fifth's 0.004, but the twelfth may
    // not repeat the eleventh's 0.010. As written under the base 1E-05, 0.01001 is 1001 against
    // 1000 and passes.
    const Case cases[] = {
        {"twelve points", [](SupportCurveEntry&) {}, ""},
        {"one point", [](SupportCurveEntry& c) { c.PointCount = 1; }, fewer},
        {"no point", [](SupportCurveEntry& c) { c.PointCount = 0; }, fewer},
        {"one point at station 4", [](SupportCurveEntry& c) { c.PointCount = 1; c.FromStation = c.ToStation = 4; },
         "Étape n°1, courbe de la station 4 : moins de deux points. calcul-qesh refuse une courbe de moins de deux points "
         "(une courbe symétrique compte deux fois les siens) : donnez-lui ses points ou supprimez-la dans « Caractéristiques "
         "géotechniques du sol et de la poutre »."},
        {"one symmetric point at W = 0: -0 and 0", [](SupportCurveEntry& c) { c.PointCount = 1; c.Symmetric = 1; }, flat},
        {"one symmetric point at W = 0.002: -0.002 and 0.002",
         [](SupportCurveEntry& c) {
             c.PointCount = 1;
             c.Symmetric = 1;
             // The sample's first W is 0, whose mirror image falls on itself; 0.002 gives two
             // distinct values.
             c.CurveW[0] = 0.002;
         },
         ""},
        {"W of the sixth point below the fifth's", [](SupportCurveEntry& c) { c.CurveW[5] = 0.0001; }, decreasing},
        {"two equal W inside", [](SupportCurveEntry& c) { c.CurveW[5] = c.CurveW[4]; }, ""},
        {"two equal W at the end", [](SupportCurveEntry& c) { c.CurveW[11] = c.CurveW[10]; }, flat},
        {"two equal W at the start", [](SupportCurveEntry& c) { c.CurveW[1] = c.CurveW[0]; }, flat},
        {"the last two W equal as written", [](SupportCurveEntry& c) { c.CurveW[11] = 0.01000001; }, flat},
        {"the last two W apart as written", [](SupportCurveEntry& c) { c.CurveW[11] = 0.01001; }, ""},
    };
    for (const Case& c : cases) {
        DeckTables t = samples::OneStepOfEveryTable();
        c.change(t.Table5[0]);
        // Asked twice: alone, then through the check of the whole deck. The same text from both
        // shows that the curve rule is part of the full check and that no other rule speaks before
        // it on this sample.
        EXPECT_EQ(CurveFault(t), c.message) << c.why;
        EXPECT_EQ(FirstDeckFault(t), c.message) << c.why;
        std::string text;
        // The engine reads cards by column. An accented letter takes two bytes in UTF-8 but one in
        // Windows-1252, so the conversion keeps the fields after it in place.
        for (const std::string& line : DeckLines(t))
            text += platform::Utf8ToWindows1252(line) + "\n";
        // Only the status and message of the run are used, so figures and listing are turned off.
        qesh::RunSettings quiet;
        quiet.figures = false;
        quiet.listing = false;
        const qesh::RunOutput engine = qesh::RunDeck(text, quiet);
        // Holds both ways: the engine must refuse each deck Brisquet refuses and accept each one
        // it passes. A rule changed on one side alone fails here.
        EXPECT_EQ(engine.status == qesh::kRunDeckError, !c.message.empty()) << c.why << ": " << engine.message;
    }
}

// A curve typed by hand with multipliers of decimals (F5.0 reads ".001") keeps them when Brisquet writes
// the deck: its points are judged as written, not as a base of four digits of the largest (0.01, under
// which .001 and .002 would be 0 and the first segment flat) would give them. Brisquet refuses such a
// curve exactly where calcul-qesh refuses the deck Brisquet writes, which is the deck typed.
TEST(DeckValidation, ACurveOfMultipliersWithDecimalsIsJudgedAsItIsWritten)
{
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    // The deck up to the card before the multipliers of W; each case adds that last card. The text
    // is plain ASCII, so its bytes are the same in UTF-8 and Windows-1252 and can be compared with
    // the written file without conversion.
    const std::string head[] = {
        "Pieu court",
        "",
        "    1     Courbe saisie a la main",
        "         0    0    0    0    0    1    1    1    3  100    0    6   12   24    0",
        "        24          2.500E-0011.000E+0001.000E-007",
        "         0         12.000E-002          ",
        "         0   24     9.2039E+040.000E+0000.000E+0000.000E+0000.000E+0000.000E+000",
        "         0   24    0-2.50E-0021.000E+000    4    0",
        "                                  0  300  600  600",
    };
    const std::string decreasing = "Étape n°1, courbe des stations 0 à 24 : les valeurs de W doivent croître d'un point au "
                                   "suivant, sans quoi calcul-qesh refuse la courbe.";
    const std::string flat = "Étape n°1, courbe des stations 0 à 24 : le premier et le dernier segment doivent avoir des "
                             "valeurs de W distinctes, sans quoi calcul-qesh refuse la courbe.";
    // The second case also shows that the base is kept: under a base of 0.01, .002 and .001 would
    // both be written 0, and the curve would look flat instead of decreasing.
    const struct {
        const char* w;  // the card of the multipliers of W, under BASE W = 1
        std::string message;
    } cases[] = {
        {"                                  0 .001 .002   10", ""},  // W = 0, 0.001, 0.002, 10
        {"                                  0 .002 .001   10", decreasing},
        {"                                  0 .001   10   10", flat},
    };
    qesh::RunSettings quiet;
    quiet.figures = false;
    quiet.listing = false;
    for (const auto& c : cases) {
        // Copied for each case, since the card of W is added to the end.
        std::vector<std::string> lines(std::begin(head), std::end(head));
        lines.push_back(c.w);
        DeckTables t;
        std::string error;
        // The cases below need the tables, so a deck that cannot be read ends the test, with the
        // reader's reason in the output.
        ASSERT_TRUE(ReadDeckLines(lines, t, &error)) << c.w << ": " << error;
        EXPECT_EQ(CurveFault(t), c.message) << c.w;
        const std::string written = DeckFileBytes(t);
        std::string typed;
        for (const std::string& line : lines)
            typed += line + "\n";
        // Reading then writing must give back the typed deck byte for byte, with a line end after
        // the last card too. This is what lets the engine's verdict on the written deck, taken
        // next, stand for the typed one.
        EXPECT_EQ(written, typed) << c.w;
        EXPECT_EQ(qesh::RunDeck(written, quiet).status == qesh::kRunDeckError, !c.message.empty()) << c.w;
    }
}

}  // namespace
