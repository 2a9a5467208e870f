/*
 * Runs the bearing capacity calculation for five kinds of soil test against two sets of loads, and
 * expects each run to return false with a single message. Two tables drive the nested loops: one
 * supplies the calculator and project settings, the other alters the footing's loads and holds the
 * expected text. Every pass builds its own project, recorder, footing, sounding and calculator,
 * while the language table and text lookup are set once before the loops.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/CalculPeneDyn.h"
#include "tarvane/calc/shallow/CalculPenetroStatiqueF62.h"
#include "tarvane/calc/shallow/CalculSPT.h"
#include "tarvane/calc/shallow/CalculTrad.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

// A load case without a positive vertical load lifts the footing or leaves it unloaded: every test kind
// refuses it by name, once, instead of computing negative pressures, settlements and sliding resistances.

namespace {

// testKind and standard are written to the current project before make is called; make is a
// factory, so each pass gets a fresh calculator.
struct Kind {
    const char* name;
    int testKind;
    int standard;
    std::function<std::unique_ptr<CCalcul>()> make;
};

} // namespace

TEST(VerticalLoadRefusal, EveryTestKindRefusesACaseWithoutPositiveVerticalLoad)
{
    // The expected texts are the French ones: load them here, whichever suite ran before.
    const char* root = std::getenv("TARVANE_SOURCE_DIR");
    // Fatal, because building a path from a null pointer is undefined; the variable must be set in
    // the environment for the test to go on.
    ASSERT_NE(root, nullptr);
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::path(root));
    platform::SetMessageTextLookup([](int id) { return GetText(id); });
    const Kind kinds[] = {
        {"pressuremeter", 0, 10, [] { return std::make_unique<CCalcul>(); }},
        {"static penetrometer", 1, 10, [] { return std::make_unique<CCalculPenetroStatiqueF62>(); }},
        {"SPT", 2, 3, [] { return std::make_unique<CCalculSPT>(); }},
        {"dynamic penetrometer", 3, 0, [] { return std::make_unique<CCalculPeneDyn>(); }},
        {"c-phi", 4, 10, [] { return std::make_unique<CCalculTrad>(); }},
    };
    struct Loads {
        const char* why;
        std::function<void(CFondation&)> set;
        const char* text;
    };
    // The first entry puts a valid 500 kN ahead of the zero, so the text must name case 2: cases
    // count from 1 and the check has to reach past the first.
    const Loads loads[] = {
        {"magnitude 0 in the second case",
         [](CFondation& f) { SetLoadCases(f, {{500.0, 0.0, 0.0, 0.0, 0, 0}, {0.0, 0.0, 0.0, 0.0, 1, 3}}); },
         "Cas de charge 2 : la charge verticale V = 0.0 kN n'est pas positive ; la portance ne peut pas être "
         "calculée."},
        {"uplift force Fz = -50 kN in component mode",
         [](CFondation& f) {
             // This row holds 0.0 as its magnitude, so the -50.0 in the expected text shows that
             // the force was read from vTorseurs[0] instead.
             SetLoadCases(f, {{0.0, 0.0, 0.0, 0.0, 1, 3}});
             f.nModeSaisieCharges = 0;
             f.vTorseurs[0] = CTorseur(10.0, 0.0, -50.0, 20.0, 0.0, 0.0);
         },
         "Cas de charge 1 : la charge verticale V = -50.0 kN n'est pas positive ; la portance ne peut pas être "
         "calculée."},
    };
    for (const Kind& k : kinds) {
        for (const Loads& l : loads) {
            SCOPED_TRACE(std::string(k.name) + ", " + l.why);
            CProjet projet;
            // projet and messages are declared before the scoped objects that refer to them, so
            // they are destroyed after them.
            ScopedCurrentProject courant(projet);
            platform::RecordingUserMessages messages;
            platform::ScopedUserMessages use(messages);
            projet.ConfigSortie.g_testKind = k.testKind;
            projet.ConfigSortie.g_standard = k.standard;
            CFondation fondation;
            fondation.nForme = 0;
            fondation.dB = fondation.dL = 2.0;
            fondation.dProfondeurBase = 1.0;
            fondation.dHauteurEncastrement = 1.0;
            l.set(fondation);
            CDonneesGenerales donnees;
            donnees.dGammaApresTravaux = 18.0;
            donnees.dGammaAvantTravaux = 18.0;
            // A sounding every kind can read: 1 in the first column (Pl, qc, N, Rd or c), 20 in the second
            // (modulus or angle), 18 in the third (unit weight of the dynamic sounding).
            CValPressio sondage;
            for (int z = 0; z <= 15; ++z)
                sondage.AddPoint3(z, 1.0, 20.0, 18.0);
            // The uniform values repeat the sounding's third column (18) and second column (20).
            sondage.dValeurUniforme = 18.0;
            sondage.dSecondeValeur = 20.0;
            CValImposees imposees;
            CFeuilleResultat resultat;
            const std::unique_ptr<CCalcul> calcul = k.make();
            EXPECT_FALSE(calcul->ComputeBearingCapacity(&resultat, &fondation, &sondage, &imposees, &donnees));
            // Comparing the whole list fails on a missing message, on another id and on a repeated
            // one.
            EXPECT_EQ(messages.ShownIds(), std::vector<int>{10181});
            const std::vector<std::string> textes = messages.ShownTexts();
            // Fatal, because textes[0] on an empty list would read out of bounds; it ends the
            // whole test, remaining combinations included.
            ASSERT_EQ(textes.size(), 1u);
            EXPECT_EQ(textes[0], l.text);
        }
    }
}
