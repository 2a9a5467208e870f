#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engines/qesh/CardDeck.h"
#include "engines/qesh/EngineRun.h"
#include "engines/qesh/tests/DeckBuilder.h"

// A deck given as the values of its cards runs as its text runs: the same listing, tables, figures
// and problems, byte for byte; a deck of values that ends early is refused with its reason.

namespace {

using qesh::test::DeckBuilder;

qesh::RunSettings AllOutputs()
{
    qesh::RunSettings settings;
    settings.date = "14/12/26  ";
    settings.time = "18:00";
    settings.deckPath = "/projets/pieu_Qesh.bqt";
    return settings;
}

void ExpectSameRun(const qesh::RunOutput& a, const qesh::RunOutput& b)
{
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.message, b.message);
    EXPECT_EQ(a.listing, b.listing);
    EXPECT_EQ(a.stationTable, b.stationTable);
    EXPECT_EQ(a.companionTable, b.companionTable);
    EXPECT_EQ(a.figure1, b.figure1);
    EXPECT_EQ(a.figure2, b.figure2);
    ASSERT_EQ(a.problems.size(), b.problems.size());
    for (std::size_t p = 0; p < a.problems.size(); ++p) {
        EXPECT_EQ(a.problems[p].number, b.problems[p].number);
        EXPECT_EQ(a.problems[p].title, b.problems[p].title);
        ASSERT_EQ(a.problems[p].stations.size(), b.problems[p].stations.size());
        for (std::size_t i = 0; i < a.problems[p].stations.size(); ++i) {
            EXPECT_EQ(a.problems[p].stations[i].w, b.problems[p].stations[i].w);
            EXPECT_EQ(a.problems[p].stations[i].moment, b.problems[p].stations[i].moment);
        }
    }
}

// A deck written as text and given as values side by side. Every real has at most four significant
// digits, so the text ("%10.4E", "%10.3E" when negative) reads as the very double given.
class TwoDecks {
public:
    TwoDecks(const std::string& title1, const std::string& title2) : text_(title1, title2)
    {
        cards_.title1 = title1;
        cards_.title2 = title2;
    }
    TwoDecks& Problem(int number, const std::string& title)
    {
        text_.Problem(number, title);
        cards_.problems.emplace_back();
        P().number = number;
        P().title = title;
        return *this;
    }
    TwoDecks& Control(std::initializer_list<int> holds, std::initializer_list<int> counts, int maxIterations,
                      std::initializer_list<int> monitor)
    {
        text_.Control(holds, counts, maxIterations, monitor);
        qesh::ControlCard& c = P().control;
        const int* h = holds.begin();
        c.holdDeflections = h[0], c.holdTable2 = h[1], c.holdTable3 = h[2], c.holdTable4 = h[3], c.holdTable5 = h[4];
        const int* n = counts.begin();
        c.cards2 = n[0], c.cards3 = n[1], c.cards4 = n[2], c.cards5 = n[3];
        c.maxIterations = maxIterations;
        std::size_t i = 0;
        for (int m : monitor) c.monitor[i++] = m;
        return *this;
    }
    TwoDecks& Constants(int n, double h, double maxDeflection, double tolerance, double e = 0, double b = 0)
    {
        text_.Constants(n, h, maxDeflection, tolerance, e, b);
        P().constants = {n, h, maxDeflection, tolerance, e, b};
        return *this;
    }
    TwoDecks& Specified(int station, int caseCode, double deflection, double slope)
    {
        text_.Specified(station, caseCode, deflection, slope);
        P().specified.push_back({station, caseCode, deflection, slope});
        return *this;
    }
    TwoDecks& Stiffness(int from, int to, int ref, double f, double q, double s, double t, double r, double p)
    {
        text_.Stiffness(from, to, ref, f, q, s, t, r, p);
        P().stiffness.push_back({from, to, ref, {f, q, s, t, r, p}});
        return *this;
    }
    // A curve of any number of points (ten a record, as the format's reversion reads them).
    TwoDecks& Curve(int from, int to, int ref, double baseQ, double baseW, const std::vector<int>& q,
                    const std::vector<int>& w, int symmetry)
    {
        text_.Line("     " + DeckBuilder::I(from) + DeckBuilder::I(to) + DeckBuilder::I(ref) + DeckBuilder::R(baseQ) +
                   DeckBuilder::R(baseW) + DeckBuilder::I(static_cast<int>(q.size())) + DeckBuilder::I(symmetry));
        for (const std::vector<int>* list : {&q, &w}) {
            std::size_t k = 0;
            do {
                std::string line(30, ' ');
                for (std::size_t j = 0; j < 10 && k < list->size(); ++j, ++k) line += DeckBuilder::I((*list)[k]);
                text_.Line(line);
            } while (k < list->size());
        }
        qesh::Curve& c = P().curves.emplace_back();
        c.from = from, c.to = to, c.ref = ref, c.baseQ = baseQ, c.baseW = baseW;
        c.givenPoints = static_cast<int>(q.size());
        c.symmetry = symmetry;
        c.qMultipliers.assign(q.begin(), q.end());
        c.wMultipliers.assign(w.begin(), w.end());
        return *this;
    }
    TwoDecks& End()
    {
        text_.End();
        return *this;
    }
    const std::string& Text() const { return text_.Text(); }
    qesh::DeckCards& Cards() { return cards_; }

private:
    qesh::DeckProblem& P() { return cards_.problems.back(); }
    DeckBuilder text_;
    qesh::DeckCards cards_;
};

// Two problems: a pile on specified deflection and slope with stiffness ranges and curves of three,
// twelve and sixteen points (pairs, single ones, symmetric or not); then a problem that holds
// every table of the first, adds curves and reads its constants in the modulus mode.
TwoDecks TwoProblems()
{
    TwoDecks deck("Pieu sous charge laterale", "Deux problemes");
    std::vector<int> q12, w12, q16, w16;
    for (int k = 0; k < 12; ++k) q12.push_back(k * k * 25), w12.push_back(k * 3);
    for (int k = 0; k < 16; ++k) q16.push_back(k < 10 ? k * 400 : 4000 + k), w16.push_back(k * k * 7);
    deck.Problem(1, "Tete guidee")
        .Control({0, 0, 0, 0, 0}, {1, 2, 4, 12}, 40, {0, 5, 10, 20, 0})
        .Constants(20, 0.5, 10.0, 1e-6)
        .Specified(0, 2, 0.0, 0.0)
        .Specified(20, 1, 0.0, 0.0)
        .Stiffness(0, 0, 1, 2500.0, 0.0, 0.0, 0.0, 0.0, -150.0)
        .Stiffness(0, 20, 0, 1800.0, 0.0, 0.0, 0.0, 0.0, -150.0)
        .Stiffness(0, 0, 0, 0.0, 45.0, 0.0, -12.5, 0.0, 0.0)
        .Stiffness(5, 5, 0, 0.0, 0.0, 120.0, 0.0, 0.0, 0.0)
        .Curve(0, 0, 1, -0.02, 0.001, {0, 40, 60}, {0, 1, 5}, 1)
        .Curve(10, 10, 0, -0.03, 0.001, q12, w12, 1)
        .Curve(11, 20, 0, -0.05, 0.002, q16, w16, 0)
        .Curve(1, 9, 0, -0.01, 0.0005, q16, w16, 1);
    deck.Problem(2, "Memes donnees, modules")
        .Control({1, 1, 1, 1, 1}, {1, 0, 1, 3}, 40, {0, 10, 20, 0, 0})
        .Stiffness(12, 14, 0, 0.0, 5.0, 0.0, 0.0, 0.0, 0.0)
        .Curve(15, 15, 0, -0.07, 0.003, q12, w12, 1)
        .End();
    return deck;
}

TEST(DeckCards, RunAsTheirTextRuns)
{
    TwoDecks deck = TwoProblems();
    const qesh::RunOutput fromText = qesh::RunDeck(deck.Text(), AllOutputs());
    ASSERT_EQ(fromText.status, qesh::kRunOk) << fromText.message;
    ASSERT_EQ(fromText.problems.size(), 2u);
    EXPECT_NE(fromText.listing.find("QC"), std::string::npos);
    ExpectSameRun(qesh::RunDeck(deck.Cards(), AllOutputs()), fromText);

    // The station table alone, into outputs handed back.
    qesh::RunSettings tableOnly;
    tableOnly.listing = false;
    tableOnly.figures = false;
    qesh::RunOutput out;
    qesh::RunDeck(deck.Cards(), tableOnly, out);
    ExpectSameRun(out, qesh::RunDeck(deck.Text(), tableOnly));

    // The modulus mode of Table 2 (E and B turn F into a depth and S into a modulus).
    TwoDecks modulus("Pieu", "Modules");
    modulus.Problem(1, "E et B")
        .Control({0, 0, 0, 0, 0}, {1, 1, 1, 0}, 0, {0, 0, 0, 0, 0})
        .Constants(10, 0.2, 1.0, 1e-5, 3e7, 0.6)
        .Specified(10, 3, 0.0, 0.0)
        .Stiffness(0, 10, 0, 0.5, 2.0, 4000.0, 0.0, 0.0, 0.0)
        .End();
    ExpectSameRun(qesh::RunDeck(modulus.Cards(), AllOutputs()), qesh::RunDeck(modulus.Text(), AllOutputs()));
}

// Table 1's counts say how many cards follow: values that hold fewer end the deck there, with a
// message; a curve with another number of multipliers than its point count is refused.
TEST(DeckCards, FewerCardsThanTheCountsAreRefused)
{
    struct Case {
        const char* why;
        void (*cut)(qesh::DeckCards&);
        const char* message;
    };
    const Case cases[] = {
        {"a specified card missing", [](qesh::DeckCards& d) { d.problems[0].specified.pop_back(); }, "TABLE 3"},
        {"a stiffness card missing", [](qesh::DeckCards& d) { d.problems[0].stiffness.pop_back(); }, "TABLE 4"},
        {"a curve missing", [](qesh::DeckCards& d) { d.problems[1].curves.clear(); }, "TABLE 5"},
        {"a curve short of a W multiplier", [](qesh::DeckCards& d) { d.problems[0].curves[2].wMultipliers.pop_back(); },
         "TABLE 5, courbe 3"},
    };
    for (const Case& c : cases) {
        TwoDecks deck = TwoProblems();
        c.cut(deck.Cards());
        const qesh::RunOutput out = qesh::RunDeck(deck.Cards(), AllOutputs());
        EXPECT_EQ(out.status, qesh::kRunDeckError) << c.why;
        EXPECT_NE(out.message.find(c.message), std::string::npos) << c.why << ": " << out.message;
        EXPECT_NE(out.listing.find(out.message), std::string::npos) << c.why;
        EXPECT_TRUE(out.stationTable.empty()) << c.why;
    }
}

// Outputs made anew by every run get the storage that dropped outputs gave back, and still hold
// exactly a fresh run's bytes; an output kept by a thread until its end, made before or after the
// engine's first run there, is destroyed safely.
TEST(DeckCards, OutputsMadeAnewGiveTheSameBytes)
{
    TwoDecks deck = TwoProblems();
    const qesh::RunOutput reference = qesh::RunDeck(deck.Text(), AllOutputs());
    std::string taken;
    for (int i = 0; i < 3; ++i) {
        qesh::RunOutput out = qesh::RunDeck(deck.Text(), AllOutputs());
        ExpectSameRun(out, reference);
        if (i == 1) taken = std::move(out.listing);  // a caller that keeps a text of its own
        qesh::RunOutput failed = qesh::RunDeck(std::string("Titre\n"), AllOutputs());
        EXPECT_EQ(failed.status, qesh::kRunDeckError);
        EXPECT_TRUE(failed.figure1.empty() && failed.stationTable.empty());
    }
    EXPECT_EQ(taken, reference.listing);
    for (const bool keptFirst : {true, false}) {
        std::thread([&] {
            if (keptFirst) {
                thread_local qesh::RunOutput kept;
                qesh::RunDeck(deck.Text(), AllOutputs(), kept);
                ExpectSameRun(kept, reference);
            } else {
                ExpectSameRun(qesh::RunDeck(deck.Text(), AllOutputs()), reference);
                thread_local qesh::RunOutput keptAfter;
                qesh::RunDeck(deck.Cards(), AllOutputs(), keptAfter);
                ExpectSameRun(keptAfter, reference);
            }
        }).join();
    }
}

}  // namespace
