#include "brisquet/DeckValidation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "brisquet/DeckFile.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"

namespace brisquet {

namespace {
// "La courbe de la station %d", "des stations %d à %d" as the messages name a curve.
constexpr int kCurveFewerThanTwoPointsText = 54100;
constexpr int kCurveWDecreasingText = 54101;
constexpr int kCurveFlatEndText = 54102;
constexpr int kAtStationText = 54103;
constexpr int kOnStationsText = 54104;
}  // namespace

std::string CurveFault(const DeckTables& t)
{
    // The curves as the deck writes them and calcul-qesh reads them back: a point keeps the text it
    // was read from while that still reads as the point (a multiplier of ".001" under a base of 1),
    // the others are whole multiples of a base of four significant digits of the largest. A deck the
    // reader takes back is judged on what it reads; one it refuses (a curve of no point), on the
    // points a base of four digits would give them.
    DeckTables written;
    const bool readBack = ReadDeckLines(DeckLines(t), written, nullptr);
    for (const SupportCurveEntry& c : (readBack ? written : t).Table5) {
        const int count = std::clamp(Whole(c.PointCount), 0, kMaxCurvePoints);
        std::vector<double> w;
        if (readBack) {
            w.assign(c.CurveW.begin(), c.CurveW.begin() + count);
        } else {
            const double base = CurveBase(c.CurveW, count, c.BaseW);
            for (int k = 0; k < count; ++k)
                w.push_back(base * static_cast<double>(std::lround(c.CurveW[static_cast<std::size_t>(k)] / base)));
        }
        // A symmetric curve's mirror image (-W in reverse order) before its points.
        if (Whole(c.Symmetric) != 0) {
            std::vector<double> mirrored;
            for (auto k = w.rbegin(); k != w.rend(); ++k)
                mirrored.push_back(-*k);
            w.insert(w.begin(), mirrored.begin(), mirrored.end());
        }
        // calcul-qesh's rules: two points at least, W that never decreases, and a first and a last
        // segment of some width (the search for the segment of a deflection needs them).
        int text = 0;
        if (w.size() < 2)
            text = kCurveFewerThanTwoPointsText;
        else if (std::adjacent_find(w.begin(), w.end(), std::greater<>()) != w.end())
            text = kCurveWDecreasingText;
        else if (!(w[1] > w[0]) || !(w.back() > w[w.size() - 2]))
            text = kCurveFlatEndText;
        if (text == 0)
            continue;
        const int from = Whole(c.FromStation), to = Whole(c.ToStation);
        const std::string stations =
            from == to ? platform::FormatChecked(platform::LookUpMessageText(kAtStationText), from)
                       : platform::FormatChecked(platform::LookUpMessageText(kOnStationsText), from, to);
        return platform::FormatChecked(platform::LookUpMessageText(text), Whole(c.Step), stations);
    }
    return {};
}

std::string FirstDeckFault(DeckTables& t)
{
    if (CharacterCount(t.DeckTitle) > kMaxTitleLength || CharacterCount(t.DeckComment) > kMaxTitleLength)
        return "Le titre du calcul dépasse 45 caractères.";
    // A description longer than its card field is reported here, never cut when saved.
    for (int k = 1; k <= t.StepCount; ++k) {
        if (CharacterCount(t.Description(k)) > kMaxDescriptionLength)
            return platform::StringPrintf("La description de l'étape n°%d dépasse %d caractères.", k,
                                          kMaxDescriptionLength);
    }

    // A count below 1 is no card, as calcul-qesh reads it.
    long long cards3 = 0, cards4 = 0, cards5 = 0;
    for (int k = 1; k <= t.StepCount; ++k) {
        cards3 += std::max(t.Control(k)[CardsTable3], 0);
        cards4 += std::max(t.Control(k)[CardsTable4], 0);
        cards5 += std::max(t.Control(k)[CardsTable5], 0);
    }
    if (cards3 != t.Table3Count())
        return "Erreur de correspondance entre la table 1 et la table 3";
    if (cards4 != t.Table4Count())
        return "Erreur de correspondance entre la table 1 et la table 4";
    if (cards5 != 3LL * t.Table5Count())
        return "Erreur de correspondance entre la table 1 et la table 5";

    // A step with no geometry in force has no station but 0.
    for (int k = 1; k <= t.StepCount; ++k) {
        const int n = IncrementsInForce(t, k);
        for (int m = 0; m < 5; ++m) {
            int& station = t.Control(k)[static_cast<std::size_t>(MonitorStations + m)];
            station = std::max(std::min(station, n), 0);
        }
    }

    auto message = [](const char* format, double step) { return platform::StringPrintf(format, Whole(step)); };
    for (const ConstantsEntry& e : t.Table2) {
        const int n = Whole(e.IncrementCount);
        if (n < 1 || n > kMaxIncrements)
            return message("Le nombre d'incréments du problème n°%d est incorrect.", e.Step);
        if (!(e.IncrementLength > 0))
            return message("La longueur des incréments du problème n°%d est incorrecte.", e.Step);
        if (e.YoungModulus < 0)
            return message("La valeur du module d'Young du problème n°%d est incorrecte.", e.Step);
        if (e.BeamWidth < 0)
            return message("La valeur de la largeur de la poutre du problème n°%d est incorrecte.", e.Step);
    }
    for (const SpecifiedDeflectionEntry& e : t.Table3) {
        const int n = IncrementsInForce(t, Whole(e.Step));
        const int station = Whole(e.Station), kind = Whole(e.Case);
        if (station < 0 || station > n)
            return message("L'intervalle de définition de la table des déformées et des pentes du problème n°%d est "
                           "incorrect.",
                           e.Step);
        if (kind < 1 || kind > 3)
            return message("Le bit indicateur de la table 3 du problème n°%d est incorrect.", e.Step);
    }
    for (const StiffnessLoadEntry& e : t.Table4) {
        const int n = IncrementsInForce(t, Whole(e.Step));
        const int from = Whole(e.FromStation), to = Whole(e.ToStation);
        if (from < -1 || from > n || to < -1 || to > n)
            return message("L'intervalle de définition de la table 4 du problème n°%d est incorrect.", e.Step);
    }
    for (const SupportCurveEntry& e : t.Table5) {
        const int n = IncrementsInForce(t, Whole(e.Step));
        const int from = Whole(e.FromStation), to = Whole(e.ToStation);
        if (from < 0 || from > n || to < 0 || to > n || e.ToStation < 0)
            return message("L'intervalle de définition de la table 5 du problème n°%d est incorrect.", e.Step);
    }
    if (std::string fault = CurveFault(t); !fault.empty())
        return fault;
    // calcul-qesh makes no pass of a step allowed none: every deflection, moment and reaction
    // would come out 0, and the run would end as if it had computed them.
    for (int k = 1; k <= t.StepCount; ++k)
        if (t.Control(k)[MaxIterations] < 1)
            return platform::StringPrintf("Le nombre maximum d'itérations de l'étape n°%d est %d : le calcul n'en "
                                          "ferait aucune et ne donnerait que des zéros. Donnez-le dans "
                                          "« Itérations » (« Nombre maximum d'itérations »).",
                                          k, t.Control(k)[MaxIterations]);
    // calcul-qesh reads a geometry card whenever a step does not keep the previous one: a step
    // that neither keeps it nor has its own would have the next card read as its geometry, and a
    // first step has none to keep.
    for (int k = 1; k <= t.StepCount; ++k) {
        const bool kept = t.Control(k)[HoldTable2] == 1;
        const bool own = std::any_of(t.Table2.begin(), t.Table2.end(),
                                     [k](const ConstantsEntry& e) { return Whole(e.Step) == k; });
        if (kept && k == 1)
            return "L'étape n°1 conserve la géométrie de la poutre d'une étape précédente qui n'existe pas. "
                   "Saisissez-la dans « Saisie de la géométrie de la poutre ».";
        if (!kept && !own && k == 1)
            return "L'étape n°1 n'a pas de géométrie de la poutre : calcul-qesh lirait la carte suivante comme "
                   "géométrie. Saisissez-la dans « Saisie de la géométrie de la poutre ».";
        if (!kept && !own)
            return platform::StringPrintf("L'étape n°%d ne conserve pas la géométrie de la poutre de l'étape "
                                          "précédente et n'a pas la sienne : calcul-qesh lirait la carte suivante "
                                          "comme géométrie. Saisissez-la dans « Saisie de la géométrie de la poutre » "
                                          "ou cochez « Conserver les données de l'étape précédente ».",
                                          k);
    }
    // Nor does it read table-3 cards of a step that keeps the previous ones: it would read them
    // as the cards that follow (a deflection as a stiffness).
    for (const SpecifiedDeflectionEntry& e : t.Table3) {
        const int k = Whole(e.Step);
        if (k >= 1 && k <= t.StepCount && t.Control(k)[HoldTable3] == 1)
            return platform::StringPrintf("L'étape n°%d conserve les déformées et tangentes de l'étape précédente et "
                                          "en donne aussi : calcul-qesh ne lirait pas les siennes et prendrait leurs "
                                          "lignes pour les suivantes. Décochez « Conserver les déformées et "
                                          "tangentes » ou supprimez celles de l'étape.",
                                          k);
    }
    // Last, as it is no fault of the tables: cards after the end of the deck that calcul-qesh
    // refuses, which Brisquet keeps as they are (they are corrected in the file itself).
    return DeckTailFault(t);
}

bool ValidateDeck(DeckTables& tables)
{
    const std::string fault = FirstDeckFault(tables);
    if (fault.empty())
        return true;
    platform::ShowMessage(fault, platform::MessageIcon::Error);
    return false;
}

}  // namespace brisquet
