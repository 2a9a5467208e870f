#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engines/qesh/EngineRun.h"
#include "engines/qesh/SampleDecks.h"
#include "engines/qesh/tests/DeckBuilder.h"

namespace {

using qesh::test::ExampleDeck;

void ExpectSameOutput(const qesh::RunOutput& reused, const qesh::RunOutput& fresh, const std::string& why)
{
    EXPECT_EQ(reused.status, fresh.status) << why;
    EXPECT_EQ(reused.message, fresh.message) << why;
    EXPECT_EQ(reused.listing, fresh.listing) << why;
    EXPECT_EQ(reused.stationTable, fresh.stationTable) << why;
    EXPECT_EQ(reused.companionTable, fresh.companionTable) << why;
    EXPECT_EQ(reused.figure1, fresh.figure1) << why;
    EXPECT_EQ(reused.figure2, fresh.figure2) << why;
    ASSERT_EQ(reused.problems.size(), fresh.problems.size()) << why;
    for (std::size_t p = 0; p < fresh.problems.size(); ++p) {
        const qesh::ProblemOutcome& a = reused.problems[p];
        const qesh::ProblemOutcome& b = fresh.problems[p];
        EXPECT_EQ(a.number, b.number) << why;
        EXPECT_EQ(a.title, b.title) << why;
        EXPECT_EQ(a.solution.reportedIteration, b.solution.reportedIteration) << why;
        EXPECT_EQ(a.solution.history.size(), b.solution.history.size()) << why;
        ASSERT_EQ(a.stations.size(), b.stations.size()) << why;
        for (std::size_t i = 0; i < b.stations.size(); ++i) EXPECT_EQ(a.stations[i].moment, b.stations[i].moment) << why;
        EXPECT_EQ(a.data.size(), b.data.size()) << why;
        // What the solve established, not an earlier run's outcome left in the storage.
        EXPECT_EQ(a.established.Computed(), b.established.Computed()) << why;
        EXPECT_EQ(qesh::NonConvergence({a}), qesh::NonConvergence({b})) << why;
    }
}

}  // namespace

// A caller that hands the same output back run after run (a pile group) gets exactly what a
// fresh run gives, whatever the earlier run left there: more problems, longer texts, figures,
// or a failure that must not keep an earlier run's table and figures.
TEST(RunOutputReuse, EachRunOverwritesWhatTheEarlierOneLeft)
{
    qesh::test::DeckBuilder broken("Titre", "Second titre");
    broken.Problem(1, "Casse").Control({0, 0, 0, 0, 0}, {1, 0, 0, 0}, 5, {0, 0, 0, 0, 0});
    const std::string decks[] = {
        ExampleDeck("semelle-phases.bqt"),             // several problems
        qesh::LateralPileDeck(200, 20.0, 50000.0, 150.0, 0.0),
        qesh::LateralPileDeck(40, 10.0, 20000.0, 1.0e6, 0.0),  // beyond what the soil carries
        broken.Text(),                                 // fails at Table 2
        ExampleDeck("pieu-deplacement-impose.bqt"),
        ExampleDeck("pieu-lateral.bqt"),
        qesh::LateralPileDeck(40, 10.0, 20000.0, 80.0, 10.0),
    };
    qesh::RunSettings settings;
    settings.date = "01/01/24  ";
    settings.time = "12:00";
    ASSERT_NE(qesh::NonConvergence(qesh::RunDeck(decks[2], settings).problems), "") << "a failed problem before the others";
    qesh::RunOutput reused;
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& deck : decks) {
            qesh::RunDeck(deck, settings, reused);
            ExpectSameOutput(reused, qesh::RunDeck(deck, settings), deck.substr(0, 40));
        }
    }
    EXPECT_NE(reused.figure2, "");
}
