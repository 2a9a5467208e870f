#include "brisquet/WorkingTables.h"

#include <algorithm>
#include <tuple>

#include "platform/core/NumberText.h"

namespace brisquet {

const std::array<const char*, kStiffnessLoadValues> kRangeKindNames = {
    "Rigidité (F)",  "Force transversale (Q)",       "Résistance du ressort (S)",
    "Moment transversal (T)", "Contrainte rotationnelle (R)", "Compression axiale (P)",
};

WorkingCopy SplitTables(const DeckTables& tables)
{
    WorkingCopy copy;
    copy.tables = tables;
    copy.tables.Table4.clear();
    const std::vector<StiffnessLoadEntry>& t4 = tables.Table4;
    for (std::size_t i = 0; i < t4.size(); ++i) {
        const StiffnessLoadEntry& e = t4[i];
        if (Whole(e.FromStation) == -1)
            continue;
        // The second card of a varying pair carries the end station and the end values.
        const bool varying = Whole(e.Continued) == 1 && i + 1 < t4.size();
        for (int v = 0; v < kStiffnessLoadValues; ++v) {
            const auto k = static_cast<std::size_t>(v);
            if (e.Given[k] == 0)
                continue;
            RangeEntry r{e.FromStation, e.Values[k], e.Step, e.ToStation, e.Values[k]};
            if (varying) {
                r.ToStation = t4[i + 1].ToStation;
                r.EndValue = t4[i + 1].Values[k];
            }
            // The engine adds the values of the cards that cover a station: a zero given all
            // along a range adds nothing, and would only stand as an overlap in the editor
            // (decks often fill every field of a card). A range that starts or ends at zero
            // is kept.
            if (r.StartValue == 0 && r.EndValue == 0)
                continue;
            copy.Ranges[k].push_back(r);
        }
    }
    return copy;
}

namespace {

// Applies `change` to the step of every entry of tables 2, 3 and 5 and of the ranges; an entry
// for which it answers false is removed.
template <typename Change> void ForEachEntryStep(WorkingCopy& copy, Change change)
{
    auto apply = [&](auto& list) {
        std::erase_if(list, [&](auto& entry) { return !change(entry.Step); });
    };
    apply(copy.tables.Table2);
    apply(copy.tables.Table3);
    apply(copy.tables.Table5);
    for (auto& list : copy.Ranges)
        apply(list);
}

const char* const kTooManySteps = "Le calcul ne peut pas comporter plus de %d étapes.";

}  // namespace

bool InsertStep(WorkingCopy& copy, int c, std::string* message)
{
    DeckTables& t = copy.tables;
    if (t.StepCount >= kMaxSteps) {
        *message = platform::StringPrintf(kTooManySteps, kMaxSteps);
        return false;
    }
    c = std::clamp(c, 1, t.StepCount + 1);
    ForEachEntryStep(copy, [&](double& step) {
        if (Whole(step) >= c)
            step += 1;
        return true;
    });
    const auto at = static_cast<std::size_t>(c - 1);
    const StepControlValues control = at < t.StepControl.size() ? t.StepControl[at] : StepControlValues{};
    t.StepControl.insert(t.StepControl.begin() + static_cast<std::ptrdiff_t>(at), control);
    t.StepDescription.insert(t.StepDescription.begin() + static_cast<std::ptrdiff_t>(at), "nouvelle étape");
    t.StepCount += 1;
    return true;
}

bool AddStep(WorkingCopy& copy, std::string* message)
{
    DeckTables& t = copy.tables;
    if (t.StepCount >= kMaxSteps) {
        *message = platform::StringPrintf(kTooManySteps, kMaxSteps);
        return false;
    }
    t.SetStepCount(t.StepCount + 1);
    return true;
}

bool DeleteStep(WorkingCopy& copy, int c, std::string* message)
{
    DeckTables& t = copy.tables;
    if (t.StepCount <= 1) {
        *message = "Le calcul doit comporter au moins une étape.";
        return false;
    }
    if (c < 1 || c > t.StepCount)
        return true;
    const auto at = static_cast<std::ptrdiff_t>(c - 1);
    t.StepControl.erase(t.StepControl.begin() + at);
    t.StepDescription.erase(t.StepDescription.begin() + at);
    t.StepCount -= 1;
    ForEachEntryStep(copy, [&](double& step) {
        const int s = Whole(step);
        if (s == c)
            return false;
        if (s > c)
            step -= 1;
        return true;
    });
    return true;
}

namespace {

// One range of table 4 as it will be written: a constant range on one card, or a varying one
// on two; the values given on that same range by every kind.
struct RangeCards {
    int step = 0;
    int from = 0;
    int to = 0;
    bool varying = false;
    StiffnessLoadEntry first;   // the constant card, or the first of the pair
    StiffnessLoadEntry second;  // the end card of a pair
};

}  // namespace

bool CommitTables(const WorkingCopy& copy, DeckTables& into, std::string* message)
{
    const DeckTables& w = copy.tables;
    DeckTables t;
    // How the deck read wrote its cards, and the lines after its end, stay with the tables: a card
    // left unchanged by the dialogs is saved as it was read.
    t.KeptTexts = w.KeptTexts;
    t.DeckTitle = w.DeckTitle;
    t.DeckComment = w.DeckComment;
    t.SetStepCount(w.StepCount);
    t.StepDescription = w.StepDescription;
    t.StepDescription.resize(static_cast<std::size_t>(w.StepCount));

    t.Table2 = w.Table2;
    std::stable_sort(t.Table2.begin(), t.Table2.end(), [](const ConstantsEntry& a, const ConstantsEntry& b) {
        return std::tie(a.Step, a.IncrementCount) < std::tie(b.Step, b.IncrementCount);
    });
    t.Table3 = w.Table3;
    std::stable_sort(t.Table3.begin(), t.Table3.end(), [](const auto& a, const auto& b) {
        return std::tie(a.Step, a.Station) < std::tie(b.Step, b.Station);
    });

    // Table 4 from the ranges.
    std::vector<RangeCards> ranges;
    for (int v = 0; v < kStiffnessLoadValues; ++v) {
        const auto k = static_cast<std::size_t>(v);
        std::vector<RangeEntry> list = copy.Ranges[k];
        std::stable_sort(list.begin(), list.end(), [](const RangeEntry& a, const RangeEntry& b) {
            return std::tie(a.Step, a.FromStation) < std::tie(b.Step, b.FromStation);
        });
        for (std::size_t i = 0; i < list.size(); ++i) {
            RangeEntry r = list[i];
            // A constant range absorbs the ranges that continue it with the same value.
            while (r.StartValue == r.EndValue && i + 1 < list.size() && list[i + 1].Step == r.Step &&
                   Whole(list[i + 1].FromStation) == Whole(r.ToStation) + 1 && list[i + 1].StartValue == r.StartValue &&
                   list[i + 1].EndValue == r.StartValue) {
                r.ToStation = list[++i].ToStation;
            }
            RangeCards cards;
            cards.step = Whole(r.Step);
            cards.from = Whole(r.FromStation);
            cards.to = Whole(r.ToStation);
            cards.varying = cards.from < cards.to && r.StartValue != r.EndValue;
            // Values given on one range by several kinds share its card (or its pair of cards).
            auto same = std::find_if(ranges.begin(), ranges.end(), [&](const RangeCards& o) {
                return o.step == cards.step && o.from == cards.from && o.to == cards.to && o.varying == cards.varying;
            });
            if (same == ranges.end()) {
                cards.first.FromStation = r.FromStation;
                cards.first.ToStation = cards.varying ? -1 : r.ToStation;
                cards.first.Continued = cards.varying ? 1 : 0;
                cards.first.Step = r.Step;
                cards.second.FromStation = -1;
                cards.second.ToStation = r.ToStation;
                cards.second.Step = r.Step;
                ranges.push_back(cards);
                same = ranges.end() - 1;
            }
            same->first.Values[k] = r.StartValue;
            same->first.Given[k] = 1;
            same->second.Values[k] = r.EndValue;
            same->second.Given[k] = 1;
        }
    }
    // By step, then the range's first station; a pair before a constant card of the same start.
    std::stable_sort(ranges.begin(), ranges.end(), [](const RangeCards& a, const RangeCards& b) {
        const int aTo = a.varying ? -1 : a.to, bTo = b.varying ? -1 : b.to;
        return std::tie(a.step, a.from, aTo) < std::tie(b.step, b.from, bTo);
    });
    for (const RangeCards& r : ranges) {
        t.Table4.push_back(r.first);
        if (r.varying)
            t.Table4.push_back(r.second);
    }
    if (t.Table4Count() > kMaxEntries) {
        *message = platform::StringPrintf(
            "Les caractéristiques saisies demandent %d lignes de table 4 ; le fichier en accepte au plus %d.",
            t.Table4Count(), kMaxEntries);
        return false;
    }

    t.Table5 = w.Table5;
    std::stable_sort(t.Table5.begin(), t.Table5.end(), [](const SupportCurveEntry& a, const SupportCurveEntry& b) {
        return std::tie(a.Step, a.Continued, a.FromStation) < std::tie(b.Step, b.Continued, b.FromStation);
    });
    for (std::size_t i = 0; i < t.Table5.size(); ++i)
        t.Table5[i].CurveIndex = static_cast<double>(i);

    for (int k = 1; k <= t.StepCount; ++k) {
        StepControlValues control = w.Control(k);
        auto ofStep = [k](const auto& list) {
            return static_cast<int>(std::count_if(list.begin(), list.end(), [k](const auto& e) { return Whole(e.Step) == k; }));
        };
        control[CardsTable2] = ofStep(t.Table2) > 0 && control[HoldTable2] == 0 ? 1 : 0;
        control[CardsTable3] = ofStep(t.Table3);
        control[CardsTable4] = ofStep(t.Table4);
        control[CardsTable5] = 3 * ofStep(t.Table5);
        t.Control(k) = control;
    }
    into = std::move(t);
    return true;
}

}  // namespace brisquet
