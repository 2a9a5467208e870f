#include "brisquet/DeckValidation.h"

#include <gtest/gtest.h>

#include <functional>

#include "brisquet/tests/SampleTables.h"
#include "platform/core/UserMessages.h"

namespace {

using namespace brisquet;

TEST(DeckValidation, FirstFaultInOrderWithItsMessage)
{
    struct Case {
        const char* why;
        std::function<void(DeckTables&)> change;
        const char* message;  // "" : passes
    };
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
             t.Control(1)[CardsTable3] = 1;
         },
         "Le titre du calcul dépasse 45 caractères."},
        {"description of 36 characters", [](DeckTables& t) { t.Description(2) = std::string(35, 'd') + "é"; }, ""},
        {"description of 37 characters", [](DeckTables& t) { t.Description(2) = std::string(37, 'd'); },
         "La description de l'étape n°2 dépasse 36 caractères."},
        {"description before counts",
         [](DeckTables& t) {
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
             t.Table2[0].Step = 3;
             t.Control(1)[CardsTable2] = 0;
             t.Control(3)[CardsTable2] = 1;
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
             t = DeckTables{};
             t.SetStepCount(1);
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
             t.Control(1)[CardsTable2] = 0;
             t.Control(2)[CardsTable2] = 1;
         },
         ""},
    };
    for (const Case& c : cases) {
        DeckTables t = samples::ThreeSteps();
        c.change(t);
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        EXPECT_EQ(ValidateDeck(t), *c.message == 0) << c.why;
        if (*c.message != 0) {
            ASSERT_EQ(messages.Shown().size(), 1u) << c.why;
            EXPECT_EQ(messages.Shown()[0].text, c.message) << c.why;
            EXPECT_EQ(messages.Shown()[0].icon, platform::MessageIcon::Error);
        } else {
            EXPECT_TRUE(messages.Shown().empty()) << c.why;
        }
    }
}

TEST(DeckValidation, MonitorStationsBroughtIntoRangeSilently)
{
    DeckTables t = samples::ThreeSteps();
    t.Table2[0].IncrementCount = 100;
    t.Control(1)[MonitorStations] = 500;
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

}  // namespace
