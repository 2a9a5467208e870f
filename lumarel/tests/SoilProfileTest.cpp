// Soil profile and site data: interface operations, soils, checks, engine records, and the
// study-wide data check.
#include "lumarel/DataCheck.h"
#include "lumarel/LumarelStudy.h"

#include <gtest/gtest.h>

namespace lumarel {
namespace {

// Three layers over six sub-layers: interfaces 1-3, 3-5, 5-7; ground at 20 m.
struct Profile {
    CCouches layers;
    CSousCouches sub;
    CDonneesSite site;
    Profile() {
        layers.Add(1, 3);
        layers.Add(3, 5);
        layers.Add(5, 7);
        for (double z : {18.0, 16.0, 14.0, 12.0, 10.0, 8.0}) sub.Add(z, 0, -1.0);
        site.SetAltitudeTN(20.0);
    }
    std::vector<int> Interfaces() const {
        std::vector<int> v;
        for (int j = 0; j < layers.GetCount(); ++j) v.insert(v.end(), {layers.GetTop(j), layers.GetBottom(j)});
        return v;
    }
};

TEST(SoilProfile, InsertingAnInterfaceRenumbersTheLayersBelow) {
    Profile p;
    p.sub.SetSoil(2, 1);
    // 15 m splits sub-layer 3 (16 to 14), inside layer 2.
    ASSERT_TRUE(p.sub.InsertInterface(15.0, p.layers, p.site));
    EXPECT_EQ(p.Interfaces(), (std::vector<int>{1, 3, 3, 6, 6, 8}));
    EXPECT_EQ(p.sub.GetCount(), 7);
    EXPECT_EQ(p.sub.GetBottom(2), 15.0);
    EXPECT_EQ(p.sub.GetBottom(3), 14.0);
    EXPECT_EQ(p.sub.GetSoil(2), 1);
    EXPECT_EQ(p.sub.GetSoil(3), 1);
    // Refused: at or above the ground, at or below the last bottom, on an existing bottom.
    for (double z : {20.0, 21.0, 8.0, 7.0, 16.0}) EXPECT_FALSE(p.sub.InsertInterface(z, p.layers, p.site)) << z;
    while (p.sub.GetCount() < 20) {
        const int n = p.sub.GetCount();
        ASSERT_TRUE(p.sub.InsertInterface((p.sub.GetBottom(n - 2) + p.sub.GetBottom(n - 1)) / 2, p.layers, p.site));
    }
    EXPECT_FALSE(p.sub.InsertInterface(19.0, p.layers, p.site));  // 20 sub-layers at most
    EXPECT_EQ(p.layers.GetBottom(2), 21);
}

TEST(SoilProfile, RemovingInterfaces) {
    {
        Profile p;  // the ground: the first bottom becomes the ground
        ASSERT_TRUE(p.sub.RemoveInterface(1, p.layers, p.site));
        EXPECT_EQ(p.site.GetAltitudeTN(), 18.0);
        EXPECT_EQ(p.sub.GetCount(), 5);
        EXPECT_EQ(p.Interfaces(), (std::vector<int>{1, 2, 2, 4, 4, 6}));
    }
    {
        Profile p;  // interface 2 (bottom of sub-layer 1): layer 1 keeps one sub-layer
        ASSERT_TRUE(p.sub.RemoveInterface(2, p.layers, p.site));
        EXPECT_EQ(p.sub.GetBottom(0), 16.0);
        EXPECT_EQ(p.Interfaces(), (std::vector<int>{1, 2, 2, 4, 4, 6}));
    }
    {
        Profile p;  // the last bottom: the last layer shrinks to one sub-layer
        ASSERT_TRUE(p.sub.RemoveInterface(7, p.layers, p.site));
        EXPECT_EQ(p.Interfaces(), (std::vector<int>{1, 3, 3, 5, 5, 6}));
        EXPECT_FALSE(p.sub.RemoveInterface(7, p.layers, p.site));
    }
    {
        Profile p;  // a one-sub-layer layer emptied is removed
        p.sub.RemoveInterface(7, p.layers, p.site);
        p.sub.RemoveInterface(6, p.layers, p.site);
        EXPECT_EQ(p.Interfaces(), (std::vector<int>{1, 3, 3, 5}));
    }
    Profile p;
    EXPECT_EQ(p.sub.FindSubLayerAtAltitude(19.0), 0);
    EXPECT_EQ(p.sub.FindSubLayerAtAltitude(15.0), 2);
    EXPECT_EQ(p.sub.FindSubLayerAtAltitude(8.0), -1);
}

TEST(SoilProfile, RemovingASoilShiftsTheLaterOnes) {
    CSolsTassement soils;
    soils.Add(16, 1, 0.1, 0.01, 1e-8, 1e-7, 1);
    soils.Add(17, 2, 0.2, 0.02, 2e-8, 2e-7, 2);
    soils.Add(18, 3, 0.3, 0.03, 3e-8, 3e-7, 18);  // pattern out of 0..17: 0
    ASSERT_TRUE(soils.Remove(0));
    EXPECT_FALSE(soils.Remove(2));
    EXPECT_EQ(soils.GetCount(), 2);
    EXPECT_EQ(soils.Get(0).gamma, 17.0);
    EXPECT_EQ(soils.Get(1).gamma, 18.0);
    EXPECT_EQ(soils.Get(1).pattern, 0);
    EXPECT_EQ(soils.Get(2).gamma, -1.0);
}

TEST(SoilProfile, EngineRecords) {
    Profile p;
    p.layers.SetBottomDrained(0);
    CSolsTassement soils;
    soils.Add(16.5, 1.8, 0.6, 0.08, 3e-8, 1.5e-7, 3);
    p.site.SetAltitudeNappe(19.5);
    p.site.SetListed({1, 3});
    std::string out;
    p.site.WriteEngineInput(out, p.layers.GetCount(), p.sub.GetCount(), soils.GetCount());
    p.sub.WriteEngineInput(out);
    p.layers.WriteEngineInput(out);
    soils.WriteEngineInput(out);
    p.site.WriteEnginePrintPoints(out);
    EXPECT_EQ(out,
              "3, 6, 1, 20.0000000000, 19.5000000000, 9.8100000000, 2,\n"
              "1, 18.0000000000, 1, -1.0000000000,\n2, 16.0000000000, 1, -1.0000000000,\n"
              "3, 14.0000000000, 1, -1.0000000000,\n4, 12.0000000000, 1, -1.0000000000,\n"
              "5, 10.0000000000, 1, -1.0000000000,\n6, 8.0000000000, 1, -1.0000000000,\n"
              "1, 1, 3, 2,\n2, 3, 5, 2,\n3, 5, 7, 1,\n"
              "1, 16.5000000000, 1.8000000000, 0.6000000000, 0.0800000000, 0.00000003000000000000, "
              "0.00000015000000000000,\n"
              "1, 3,\n");
}

LumarelStudy CleanStudy() {
    // Two layers (bottom interfaces 3 and 5), four sub-layers, two soils, one load case.
    LumarelStudy s;
    s.ResetStudy();
    s.couches.Reset();
    s.couches.Add(1, 3);
    s.couches.Add(3, 5);
    s.sousCouches.Reset();
    for (double z : {18.0, 16.0, 14.0, 12.0}) s.sousCouches.Add(z, 0, -1.0);
    s.sousCouches.SetSoil(3, 1);
    s.sols.Add(16.5, 1.8, 0.6, 0.08, 3e-8, 1.5e-7, 3);
    s.sols.Add(18.5, 0.9, 0.25, 0.04, 1e-7, 4e-7, 5);
    s.site.SetAltitudeTN(20.0);
    s.site.SetAltitudeNappe(19.0);
    auto fill = std::make_unique<CCasChargeRemblaiInfini>();
    fill->SetName("Remblai");
    fill->m_dEpaisseur = 2.0;
    fill->m_dGamma = 20.0;
    s.cas.push_back(std::move(fill));
    return s;
}

TEST(DataCheck, MessagesInOrder) {
    EXPECT_TRUE(CheckStudy(CleanStudy()).empty());

    LumarelStudy fresh;  // the default study has no soil and no load case
    fresh.ResetStudy();
    EXPECT_EQ(CheckStudy(fresh),
              (std::vector<std::string>{"Nombre de sols incorrects",
                                        "Le matériau affecté à la sous-couche 1 est incorrect",
                                        "Au moins un cas de charge doit être défini"}));

    LumarelStudy s = CleanStudy();
    s.sols.Remove(1);                    // sub-layer 4 keeps soil index 1 = the soil count
    s.sousCouches.SetBottom(1, 18.0);    // bottoms 18, 18
    s.site.SetAltitudeTN(18.0);          // equal to the first bottom
    s.site.SetGammaW(0.0);
    s.couches.SetBottom(1, 4);
    EXPECT_EQ(CheckStudy(s),
              (std::vector<std::string>{"Erreur dans l'ordre des altitudes (Ss-Couches 1 et 2)",
                                        "Le poids volumique de l'eau est incorrect",
                                        "Le nombre de sous-couches et les interfaces limites des couches ne correspondent pas",
                                        "Le matériau affecté à la sous-couche 4 est incorrect",
                                        "L'altitude du TN doit être supérieure à celles des interfaces"}));

    LumarelStudy above = CleanStudy();  // the first layer must start at the ground
    above.couches.SetTop(0, 2);
    EXPECT_EQ(CheckStudy(above), std::vector<std::string>{"Interfaces de la couches 1 incorrectes"});

    LumarelStudy empty;  // no layer at all: the bottom interface reads -1
    EXPECT_EQ(CheckStudy(empty).front(), "Le nombre de couches est incorrect");
}

}  // namespace
}  // namespace lumarel
