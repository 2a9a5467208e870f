// Stop rules of the pile-group iteration, on a fake group whose cases converge at a chosen pass.

#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/Torseur.h"
#include "tarvane/run/PileGroupIteration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Case k converges at the pass convergeAt[k] (1 for the first); a failure can be asked at a pass.
struct FakeGroup : PileGroupSolver {
    std::vector<int> convergeAt;
    std::vector<std::vector<CTorseur>> heads;
    std::vector<int> tested, relaxed;
    int pass = 0;
    int stiffnessFailsAt = 0, solveFailsAt = 0;

    explicit FakeGroup(std::vector<int> at) : convergeAt(std::move(at)), heads(convergeAt.size(), {CTorseur()}) {}
    int LoadCaseCount() const override { return static_cast<int>(convergeAt.size()); }
    std::vector<CTorseur>& HeadTorsors(int k) override { return heads[static_cast<std::size_t>(k)]; }
    bool ComputePileStiffnesses() override { return pass + 1 != stiffnessFailsAt; }
    bool SolveLoadCases() override
    {
        ++pass;
        return pass != solveFailsAt;
    }
    bool HasConverged(int k, const std::vector<CTorseur>&, const std::vector<CTorseur>&, double) override
    {
        return pass >= convergeAt[static_cast<std::size_t>(k)];
    }
    bool CheckConvergenceAndRelax(int k, const std::vector<CTorseur>& a, std::vector<CTorseur>& b, double t) override
    {
        tested.push_back(k);
        const bool done = HasConverged(k, a, b, t);
        if (!done)
            relaxed.push_back(k);
        return done;
    }
};

} // namespace

TEST(PileGroupIteration, StopRules)
{
    {
        // Every case converged in the second pass: two passes, nothing left unconverged.
        FakeGroup g({2, 2});
        const PileGroupIterationResult r = IteratePileGroup(g, 30);
        EXPECT_EQ(r.passes, 2);
        EXPECT_TRUE(r.unconverged.empty());
        EXPECT_EQ(r.failureTextId, 0);
    }
    {
        // The first case not converged: the second is neither tested nor relaxed in that pass.
        FakeGroup g({3, 1});
        const PileGroupIterationResult r = IteratePileGroup(g, 30);
        EXPECT_EQ(r.passes, 3);
        EXPECT_EQ(g.tested, (std::vector<int>{0, 0, 0, 1}));
        EXPECT_EQ(g.relaxed, (std::vector<int>{0, 0}));
    }
    {
        // A maximum of 1 (or less) gives exactly one pass without a relaxing test; the cases still
        // moving are named.
        for (int max : {1, 0, -3}) {
            FakeGroup g({1, 5, 9});
            const PileGroupIterationResult r = IteratePileGroup(g, max);
            EXPECT_EQ(r.passes, 1);
            EXPECT_TRUE(g.tested.empty());
            EXPECT_EQ(r.unconverged, (std::vector<int>{1, 2}));
        }
    }
    {
        // Out of passes at 4: case 2 never converged, its results are not final.
        FakeGroup g({2, 50});
        const PileGroupIterationResult r = IteratePileGroup(g, 4);
        EXPECT_EQ(r.passes, 4);
        EXPECT_EQ(r.unconverged, std::vector<int>{1});
        const char* root = std::getenv("TARVANE_SOURCE_DIR");
        if (root != nullptr) {
            // One case or several, as counted.
            LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::path(root));
            EXPECT_NE(UnconvergedCasesWarning(r).find("4 itérations pour le cas de charge 2. Ses résultats"),
                      std::string::npos)
                << UnconvergedCasesWarning(r);
            PileGroupIterationResult two = r;
            two.unconverged = {0, 2};
            EXPECT_NE(UnconvergedCasesWarning(two).find("4 itérations pour les cas de charge 1 et 3. Leurs résultats"),
                      std::string::npos)
                << UnconvergedCasesWarning(two);
        }
    }
    {
        FakeGroup stiff({1});
        stiff.stiffnessFailsAt = 2;
        FakeGroup solve({5});
        solve.solveFailsAt = 1;
        FakeGroup late({5});
        late.stiffnessFailsAt = 3;
        EXPECT_EQ(IteratePileGroup(solve, 30).failureTextId, 10132);
        EXPECT_EQ(IteratePileGroup(late, 30).failureTextId, 10131);
        EXPECT_EQ(IteratePileGroup(stiff, 30).failureTextId, 0); // converged in the first pass
    }
}
