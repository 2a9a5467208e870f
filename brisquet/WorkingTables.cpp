#include "brisquet/WorkingTables.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "brisquet/DeckFile.h"

#include "platform/core/NumberText.h"

namespace brisquet {

const std::array<const char*, kStiffnessLoadValues> kRangeKindNames = {
    "Rigidité (F)",  "Force transversale (Q)",       "Résistance du ressort (S)",
    "Moment transversal (T)", "Contrainte rotationnelle (R)", "Compression axiale (P)",
};

namespace {

using StepRanges = std::array<std::vector<RangeEntry>, kStiffnessLoadValues>;

// The entries of `table` by step (from Whole of their Step), each step's in table order.
template <typename Entry> std::map<int, std::vector<Entry>> ByStep(const std::vector<Entry>& table)
{
    std::map<int, std::vector<Entry>> steps;
    for (const Entry& e : table)
        steps[Whole(e.Step)].push_back(e);
    return steps;
}

// The ranges of one step's table-4 cards, kind by kind, as calcul-qesh spreads them: a card alone
// on its own range; a card that starts a varying range remembered, with its values, by the card
// that ends it (which may start the next from its own end station); the first range of a step
// that ends without a start starts at station 0 from zeros, as in the engine.
StepRanges RangesOfCards(const std::vector<StiffnessLoadEntry>& cards)
{
    StepRanges ranges;
    int previousRef = 0;
    double startStation = 0;
    std::array<double, kStiffnessLoadValues> startValues{};
    for (const StiffnessLoadEntry& e : cards) {
        auto add = [&](double from, const std::array<double, kStiffnessLoadValues>& u, double to,
                       const std::array<double, kStiffnessLoadValues>& z) {
            for (std::size_t k = 0; k < ranges.size(); ++k) {
                // The engine adds the values of the cards that cover a station: a zero all along a
                // range adds nothing, and would only stand as an overlap in the editor (decks often
                // fill every field of a card). A range that starts or ends at zero is kept.
                if (u[k] == 0 && z[k] == 0)
                    continue;
                ranges[k].push_back({from, u[k], e.Step, to, z[k]});
            }
        };
        const int ref = Whole(e.Continued);
        const qesh::RangeCase range = qesh::ClassifyRange(ref, previousRef);
        previousRef = ref;
        switch (range) {
        case qesh::RangeCase::Alone:
            add(e.FromStation, e.Values, e.ToStation, e.Values);
            break;
        case qesh::RangeCase::Start:
            startStation = e.FromStation;
            startValues = e.Values;
            break;
        case qesh::RangeCase::End:
        case qesh::RangeCase::EndContinue:
            add(startStation, startValues, e.ToStation, e.Values);
            if (range == qesh::RangeCase::EndContinue) {
                startStation = e.ToStation;
                startValues = e.Values;
            }
            break;
        }
    }
    return ranges;
}

}  // namespace

WorkingCopy SplitTables(const DeckTables& tables)
{
    WorkingCopy copy;
    copy.tables = tables;
    copy.tables.Table4.clear();
    copy.Read = {tables.Table3, tables.Table4, tables.Table5};
    for (const auto& [step, cards] : ByStep(tables.Table4)) {
        const StepRanges ranges = RangesOfCards(cards);
        for (std::size_t k = 0; k < ranges.size(); ++k)
            copy.Ranges[k].insert(copy.Ranges[k].end(), ranges[k].begin(), ranges[k].end());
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
    apply(copy.Read.Table3);
    apply(copy.Read.Table4);
    apply(copy.Read.Table5);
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

    // Tables 3 and 5 by step; the entries of a step that the dialogs changed in order, those of a
    // step left as read in the order read (the engine takes the values of table 3 in card order, and
    // a curve that continues blends with the curve after it).
    auto byStep = [](auto list, const auto& read, auto sortChanged) {
        const auto readSteps = ByStep(read);
        auto steps = ByStep(list);
        list.clear();
        for (auto& [step, entries] : steps) {
            const auto same = readSteps.find(step);
            if (same == readSteps.end() || same->second != entries)
                sortChanged(entries);
            list.insert(list.end(), entries.begin(), entries.end());
        }
        return list;
    };
    t.Table3 = byStep(w.Table3, copy.Read.Table3, [](std::vector<SpecifiedDeflectionEntry>& entries) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.Station < b.Station; });
    });
    t.Table5 = byStep(w.Table5, copy.Read.Table5, [](std::vector<SupportCurveEntry>& curves) {
        // Curves that continue are blended with the curve after them: their order is their meaning.
        if (std::any_of(curves.begin(), curves.end(), [](const SupportCurveEntry& c) { return Whole(c.Continued) != 0; }))
            return;
        std::stable_sort(curves.begin(), curves.end(),
                         [](const auto& a, const auto& b) { return a.FromStation < b.FromStation; });
    });
    for (std::size_t i = 0; i < t.Table5.size(); ++i)
        t.Table5[i].CurveIndex = static_cast<double>(i);

    // Table 4: the cards read for a step whose ranges are still those of its cards; else the cards
    // of its ranges.
    const auto readCards = ByStep(copy.Read.Table4);
    std::map<int, StepRanges> rangesByStep;
    for (std::size_t k = 0; k < copy.Ranges.size(); ++k) {
        for (const RangeEntry& r : copy.Ranges[k])
            rangesByStep[Whole(r.Step)][k].push_back(r);
    }
    std::map<int, std::vector<StiffnessLoadEntry>> cardsByStep;
    for (const auto& [step, cards] : readCards) {
        const auto ranges = rangesByStep.find(step);
        if (RangesOfCards(cards) == (ranges == rangesByStep.end() ? StepRanges{} : ranges->second)) {
            cardsByStep[step] = cards;
            if (ranges != rangesByStep.end())
                rangesByStep.erase(ranges);
        }
    }
    std::vector<RangeCards> ranges;
    for (const auto& [step, stepRanges] : rangesByStep) {
        for (std::size_t k = 0; k < stepRanges.size(); ++k) {
            std::vector<RangeEntry> list = stepRanges[k];
            std::stable_sort(list.begin(), list.end(),
                             [](const RangeEntry& a, const RangeEntry& b) { return a.FromStation < b.FromStation; });
            for (std::size_t i = 0; i < list.size(); ++i) {
                RangeEntry r = list[i];
                // A constant range absorbs the ranges that continue it with the same value.
                while (r.StartValue == r.EndValue && i + 1 < list.size() &&
                       Whole(list[i + 1].FromStation) == Whole(r.ToStation) + 1 &&
                       list[i + 1].StartValue == r.StartValue && list[i + 1].EndValue == r.StartValue) {
                    r.ToStation = list[++i].ToStation;
                }
                RangeCards cards;
                cards.step = step;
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
    }
    // By step, then the range's first station; a pair before a constant card of the same start.
    std::stable_sort(ranges.begin(), ranges.end(), [](const RangeCards& a, const RangeCards& b) {
        const int aTo = a.varying ? -1 : a.to, bTo = b.varying ? -1 : b.to;
        return std::tie(a.step, a.from, aTo) < std::tie(b.step, b.from, bTo);
    });
    for (const RangeCards& r : ranges) {
        std::vector<StiffnessLoadEntry>& cards = cardsByStep[r.step];
        cards.push_back(r.first);
        if (r.varying)
            cards.push_back(r.second);
    }
    for (const auto& [step, cards] : cardsByStep)
        t.Table4.insert(t.Table4.end(), cards.begin(), cards.end());
    if (t.Table4Count() > kMaxEntries) {
        *message = platform::StringPrintf(
            "Les caractéristiques saisies demandent %d lignes de table 4 ; le fichier en accepte au plus %d.",
            t.Table4Count(), kMaxEntries);
        return false;
    }

    CurveCardCount curveCards;
    for (int k = 1; k <= t.StepCount; ++k) {
        StepControlValues control = w.Control(k);
        auto ofStep = [k](const auto& list) {
            return static_cast<int>(std::count_if(list.begin(), list.end(), [k](const auto& e) { return Whole(e.Step) == k; }));
        };
        control[CardsTable2] = ofStep(t.Table2) > 0 && control[HoldTable2] == 0 ? 1 : 0;
        control[CardsTable3] = Table3CountFor(control, ofStep(t.Table3));
        control[CardsTable4] = Table4CountFor(control, ofStep(t.Table4));
        control[CardsTable5] = curveCards.CountFor(control, ofStep(t.Table5));
        curveCards.Add(control);
        t.Control(k) = control;
    }
    into = std::move(t);
    return true;
}

}  // namespace brisquet
