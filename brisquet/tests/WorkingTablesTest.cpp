#include "brisquet/WorkingTables.h"

#include <gtest/gtest.h>

#include "brisquet/tests/SampleTables.h"

namespace {

using namespace brisquet;

// A card of table 4 as (from, to, continued, {kind: value}) for the comparisons.
struct Card {
    int from, to, continued;
    std::vector<std::pair<int, double>> values;
    int step;
};

std::vector<Card> CardsOf(const DeckTables& t)
{
    std::vector<Card> cards;
    for (const StiffnessLoadEntry& e : t.Table4) {
        Card c{Whole(e.FromStation), Whole(e.ToStation), Whole(e.Continued), {}, Whole(e.Step)};
        for (int v = 0; v < kStiffnessLoadValues; ++v) {
            if (e.Given[static_cast<std::size_t>(v)] != 0)
                c.values.emplace_back(v, e.Values[static_cast<std::size_t>(v)]);
        }
        cards.push_back(c);
    }
    return cards;
}

void ExpectCards(const std::vector<Card>& got, const std::vector<Card>& expected, const char* why)
{
    ASSERT_EQ(got.size(), expected.size()) << why;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].from, expected[i].from) << why << " card " << i;
        EXPECT_EQ(got[i].to, expected[i].to) << why << " card " << i;
        EXPECT_EQ(got[i].continued, expected[i].continued) << why << " card " << i;
        EXPECT_EQ(got[i].values, expected[i].values) << why << " card " << i;
        EXPECT_EQ(got[i].step, expected[i].step) << why << " card " << i;
    }
}

WorkingCopy OneStep()
{
    DeckTables t;
    t.SetStepCount(1);
    t.Table2.push_back({10, 1, 1, 1e-4, 0, 0, 1});
    return SplitTables(t);
}

TEST(WorkingTables, RangesBecomeTable4Cards)
{
    struct Case {
        const char* why;
        std::vector<std::pair<int, RangeEntry>> ranges;  // kind, range
        std::vector<Card> cards;
    };
    const Case cases[] = {
        {"a varying rigidity as a pair, then a constant force further on",
         {{ValueQ, {5, 4, 1, 5, 4}}, {ValueF, {3, 10, 1, 7, 20}}},
         {{3, -1, 1, {{ValueF, 10}}, 1}, {-1, 7, 0, {{ValueF, 20}}, 1}, {5, 5, 0, {{ValueQ, 4}}, 1}}},
        {"a force and a spring on one range share one card",
         {{ValueS, {3, 100, 1, 7, 100}}, {ValueQ, {3, 5, 1, 7, 5}}},
         {{3, 7, 0, {{ValueQ, 5}, {ValueS, 100}}, 1}}},
        {"adjacent equal constant ranges joined",
         {{ValueF, {5, 7, 1, 9, 7}}, {ValueF, {0, 7, 1, 4, 7}}},
         {{0, 9, 0, {{ValueF, 7}}, 1}}},
        {"a varying range starting at zero keeps its zero",
         {{ValueF, {0, 0, 1, 4, 8}}},
         {{0, -1, 1, {{ValueF, 0}}, 1}, {-1, 4, 0, {{ValueF, 8}}, 1}}},
        {"two pairs ending together stay two pairs",
         {{ValueF, {3, 1, 1, 7, 2}}, {ValueQ, {5, 3, 1, 7, 4}}},
         {{3, -1, 1, {{ValueF, 1}}, 1}, {-1, 7, 0, {{ValueF, 2}}, 1}, {5, -1, 1, {{ValueQ, 3}}, 1},
          {-1, 7, 0, {{ValueQ, 4}}, 1}}},
    };
    for (const Case& c : cases) {
        WorkingCopy copy = OneStep();
        for (const auto& [kind, range] : c.ranges)
            copy.Ranges[static_cast<std::size_t>(kind)].push_back(range);
        DeckTables t;
        std::string message;
        ASSERT_TRUE(CommitTables(copy, t, &message)) << message;
        ExpectCards(CardsOf(t), c.cards, c.why);
        EXPECT_EQ(t.Control(1)[CardsTable4], static_cast<int>(c.cards.size())) << c.why;
        EXPECT_EQ(t.Control(1)[CardsTable2], 1) << c.why;

        // Split again: the same ranges (joined ones as one).
        const WorkingCopy again = SplitTables(t);
        DeckTables t2;
        ASSERT_TRUE(CommitTables(again, t2, &message));
        EXPECT_TRUE(t2 == t) << c.why;
    }
}

TEST(WorkingTables, ZerosGivenAllAlongARangeAreNotRangesOfTheEditor)
{
    // A card filling its six fields: F 0.5, Q 0, S 2e4, T 0, R 0, P 0 on 0..40, and a force of 500
    // at 10 whose other fields hold zeros.
    DeckTables t;
    t.SetStepCount(1);
    StiffnessLoadEntry all, force;
    all.FromStation = 0;
    all.ToStation = 40;
    all.Values = {0.5, 0, 2e4, 0, 0, 0};
    force.FromStation = force.ToStation = 10;
    force.Values = {0, 500, 0, 0, 0, 0};
    all.Given = force.Given = {1, 1, 1, 1, 1, 1};
    all.Step = force.Step = 1;
    t.Table4 = {all, force};
    const WorkingCopy copy = SplitTables(t);
    EXPECT_EQ(copy.Ranges[ValueF], (std::vector<RangeEntry>{{0, 0.5, 1, 40, 0.5}}));
    EXPECT_EQ(copy.Ranges[ValueQ], (std::vector<RangeEntry>{{10, 500, 1, 10, 500}}));
    EXPECT_EQ(copy.Ranges[ValueS], (std::vector<RangeEntry>{{0, 2e4, 1, 40, 2e4}}));
    EXPECT_TRUE(copy.Ranges[ValueT].empty() && copy.Ranges[ValueR].empty() && copy.Ranges[ValueP].empty());
}

// The editor's ranges are those over which calcul-qesh spreads the cards: a card's Continued and
// that of the card before it in its step say whether it stands alone (0 after 0), starts a varying
// range (1 after 0), ends one (0 after 1, or 2 after 0, which ends a range started at station 0
// from zeros) or ends one and starts the next from its end (1 after 1). Every range worked out by
// hand from these rules. A step whose ranges are left as they are keeps its cards when another
// step is edited.
TEST(WorkingTables, RangesAreThoseTheEngineSpreadsTheCardsOver)
{
    auto card = [](double from, double to, double continued, std::vector<std::pair<int, double>> values, int step = 1) {
        StiffnessLoadEntry e;
        e.FromStation = from;
        e.ToStation = to;
        e.Continued = continued;
        for (const auto& [kind, value] : values) {
            e.Values[static_cast<std::size_t>(kind)] = value;
            e.Given[static_cast<std::size_t>(kind)] = 1;
        }
        e.Step = step;
        return e;
    };
    struct Case {
        const char* why;
        std::vector<StiffnessLoadEntry> cards;
        std::vector<std::pair<int, RangeEntry>> ranges;  // kind, range
    };
    const Case cases[] = {
        {"a range continued over three cards: 0 to 20, then 20 to 40",
         {card(0, -1, 1, {{ValueF, 2}}), card(-1, 20, 1, {{ValueF, 4}}), card(-1, 40, 0, {{ValueF, 8}})},
         {{ValueF, {0, 2, 1, 20, 4}}, {ValueF, {20, 4, 1, 40, 8}}}},
        {"a card alone from station -1", {card(-1, 40, 0, {{ValueS, 5}})}, {{ValueS, {-1, 5, 1, 40, 5}}}},
        {"a first card of Continued 2 ends a range from station 0 at zero", {card(7, 12, 2, {{ValueQ, 3}})},
         {{ValueQ, {0, 0, 1, 12, 3}}}},
        {"a last card that starts a range spreads nothing", {card(3, -1, 1, {{ValueF, 1}})}, {}},
        {"a value given only on the second card of a pair runs from zero",
         {card(0, -1, 1, {{ValueQ, 1}}), card(-1, 10, 0, {{ValueF, 6}, {ValueQ, 2}})},
         {{ValueF, {0, 0, 1, 10, 6}}, {ValueQ, {0, 1, 1, 10, 2}}}},
    };
    for (const Case& c : cases) {
        DeckTables t;
        t.SetStepCount(2);
        t.Table2.push_back({40, 0.5, 1, 1e-4, 0, 0, 1});
        t.Table4 = c.cards;
        t.Table4.push_back(card(5, 5, 0, {{ValueT, 9}}, 2));
        t.Control(1)[CardsTable4] = static_cast<int>(c.cards.size());
        t.Control(2)[CardsTable4] = 1;
        const WorkingCopy copy = SplitTables(t);
        for (int kind = 0; kind < kStiffnessLoadValues; ++kind) {
            std::vector<RangeEntry> expected;
            for (const auto& [k, range] : c.ranges) {
                if (k == kind)
                    expected.push_back(range);
            }
            if (kind == ValueT)
                expected.push_back({5, 9, 2, 5, 9});
            EXPECT_EQ(copy.Ranges[static_cast<std::size_t>(kind)], expected) << c.why << ", kind " << kind;
        }
        // Step 2's moment moved to station 6: step 1 keeps its cards as they were.
        WorkingCopy edited = copy;
        edited.Ranges[ValueT].back() = {6, 9, 2, 6, 9};
        DeckTables committed;
        std::string message;
        ASSERT_TRUE(CommitTables(edited, committed, &message)) << message;
        std::vector<StiffnessLoadEntry> step1;
        for (const StiffnessLoadEntry& e : committed.Table4) {
            if (e.Step == 1)
                step1.push_back(e);
        }
        EXPECT_EQ(step1, c.cards) << c.why;
        ASSERT_FALSE(committed.Table4.empty());
        EXPECT_EQ(committed.Table4.back().FromStation, 6) << c.why;
    }
}

TEST(WorkingTables, InsertAndDeleteStepsRenumberTheirEntries)
{
    WorkingCopy copy = SplitTables(samples::ThreeSteps());
    std::string message;
    ASSERT_TRUE(InsertStep(copy, 2, &message));
    EXPECT_EQ(copy.tables.StepCount, 4);
    EXPECT_EQ(copy.tables.StepDescription,
              (std::vector<std::string>{"Phase 1", "nouvelle étape", "Phase 2 : tête chargée", ""}));
    EXPECT_EQ(copy.tables.Control(2), samples::ThreeSteps().Control(2)) << "a copy of the old step 2's values";
    EXPECT_EQ(copy.tables.Table5[0].Step, 3);
    EXPECT_EQ(copy.tables.Table3[0].Step, 4);
    EXPECT_EQ(copy.tables.Table2[0].Step, 1);
    EXPECT_EQ(copy.Ranges[ValueQ][0].Step, 4);
    EXPECT_EQ(copy.Ranges[ValueS][0].Step, 1);

    // Deleting the new step 3 (the old step 2) removes its curve and brings step 4 down.
    ASSERT_TRUE(DeleteStep(copy, 3, &message));
    EXPECT_EQ(copy.tables.StepCount, 3);
    EXPECT_TRUE(copy.tables.Table5.empty());
    EXPECT_EQ(copy.tables.Table3[0].Step, 3);
    EXPECT_EQ(copy.Ranges[ValueQ][0].Step, 3);
    EXPECT_EQ(copy.tables.StepDescription, (std::vector<std::string>{"Phase 1", "nouvelle étape", ""}));

    WorkingCopy single = OneStep();
    EXPECT_FALSE(DeleteStep(single, 1, &message));
    EXPECT_EQ(message, "Le calcul doit comporter au moins une étape.");
    EXPECT_EQ(single.tables.StepCount, 1);
}

TEST(WorkingTables, CommitRecountsCardsAndKeptGeometryWritesNoCard)
{
    const DeckTables sample = samples::ThreeSteps();
    WorkingCopy copy = SplitTables(sample);
    DeckTables t;
    std::string message;
    ASSERT_TRUE(CommitTables(copy, t, &message));
    // The document back, with the compression of 0 given on the force's card, which adds nothing
    // and is no range of the editor: a step left as it was keeps its cards.
    EXPECT_TRUE(t == sample) << "split then commit gives the document back";

    // Step 2 keeps its table 2: its own entry writes no card.
    copy.tables.Table2.push_back({30, 0.5, 1, 1e-4, 0, 0, 2});
    ASSERT_TRUE(CommitTables(copy, t, &message));
    EXPECT_EQ(t.Control(2)[CardsTable2], 0);
    EXPECT_EQ(t.Control(2)[CardsTable5], 3);
    EXPECT_EQ(t.Control(3)[CardsTable3], 2);
}

}  // namespace
