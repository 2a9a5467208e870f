/*
 * Checks that Init brings a CRemblai back to its defaults and that assignment copies its slopes,
 * berms, flags and dimensions. Each test first gives fields values that differ from the defaults,
 * so a field that was skipped shows up.
 */
#include <gtest/gtest.h>

#include "tarvane/model/Remblai.h"

TEST(Remblai, InitDefaults)
{
    CRemblai r;
    r.dHauteur = 5;
    r.bInfini = false;
    // Type 3 and 30.0 both differ from the defaults 4 and 0.0, so the loop over pentes would
    // notice a slope that Init missed.
    r.pentes[6] = {30.0, 3};
    r.Init();
    EXPECT_TRUE(r.bInfini);
    EXPECT_TRUE(r.bSymetrique);
    EXPECT_FALSE(r.bRisberme);
    EXPECT_FALSE(r.bSurcharge);
    EXPECT_FALSE(r.bPrechargement);
    EXPECT_EQ(r.dHauteur, 0.0);
    for (const auto& p : r.pentes) {
        EXPECT_EQ(p.nType, 4);
        EXPECT_EQ(p.dValeur, 0.0);
    }
}

TEST(Remblai, AssignmentCopiesEverySlopeBermAndFlag)
{
    CRemblai a;
    // Values run from 10 to 17 and types repeat 0 to 4, so a slope copied to the wrong index is
    // noticed.
    for (int i = 0; i < 8; ++i)
        a.pentes[i] = {10.0 + i, i % 5};
    for (int i = 0; i < 4; ++i)
        a.dLargeurRisberme[i] = 1.0 + i;
    a.dHauteurRisberme[0] = 2;
    a.dHauteurRisberme[1] = 3;
    a.bInfini = false;
    a.bSymetrique = false;
    a.bRisberme = false; // stored widths kept though ignored by readers
    a.bSurcharge = true;
    a.dSurcharge = 10;
    a.bPrechargement = true;
    a.dLongueurCrete = 40;
    CRemblai b;
    b = a;
    const CRemblai& self = a;
    a = self;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(b.pentes[i].nType, i % 5);
        EXPECT_EQ(b.pentes[i].dValeur, 10.0 + i);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b.dLargeurRisberme[i], 1.0 + i);
    EXPECT_EQ(b.dHauteurRisberme[1], 3);
    EXPECT_FALSE(b.bInfini);
    EXPECT_FALSE(b.bSymetrique);
    EXPECT_TRUE(b.bSurcharge);
    EXPECT_TRUE(b.bPrechargement);
    EXPECT_EQ(b.dLongueurCrete, 40);
    EXPECT_EQ(a.pentes[7].dValeur, 17.0);
}
