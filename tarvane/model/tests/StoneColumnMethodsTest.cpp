#include "tarvane/model/StoneColumnMethods.h"

#include "tarvane/model/Projet.h"

#include <gtest/gtest.h>

// Whether Priebe's settlement of columns under a footing is a result of the run: a single calculation
// shows it under its display flag, a series and the probabilistic approach draw the curve of their one
// settlement method (code 7 is Priebe's); never for columns under a raft nor for another structure.
TEST(StoneColumnMethods, PriebeFootingSettlementCountsBySingleRunFlagOrByTheCurvesMethod)
{
    struct Case { int module; int structure; bool underFooting; int calcKind; bool flag; int method; bool expected; const char* why; };
    const Case cases[] = {
        {1, 2, true, 0, true, 8, true, "single run: the display flag, whatever the curves' method"},
        {1, 2, true, 0, false, 7, false, "single run, Priebe not shown"},
        {1, 2, true, 1, false, 7, true, "series: its method, whatever the display flag"},
        {1, 2, true, 1, true, 8, false, "series on the ME method"},
        {1, 2, true, 2, true, 7, true, "probabilistic approach on Priebe's law"},
        {1, 2, true, 2, true, 10, false, "probabilistic approach on the stiffness method"},
        {1, 2, false, 0, true, 7, false, "columns under a raft"},
        {1, 4, true, 0, true, 7, false, "rigid inclusions"},
        {0, 2, true, 0, true, 7, false, "the shallow module"},
    };
    for (const Case& c : cases) {
        CProjet p;
        p.calcModule = c.module;
        p.ConfigSortie.g_foundationKind = c.structure;
        p.ConfigSortie.g_calcKind = c.calcKind;
        p.ConfigSortie.bTassColPressioSemPriebe = c.flag;
        p.ConfigSortie.nSettlementMethod = c.method;
        p.ColonneBallastees.bSousSemelle = c.underFooting;
        EXPECT_EQ(PriebeFootingSettlementCounts(p), c.expected) << c.why;
    }
}
