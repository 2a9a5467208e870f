#pragma once
// The soil parameters of the project under a shallow footing, as the project dialog edits them:
// unit weights, water table, reloading modulus, De, depth limit of the averages, soil type and the
// c, phi, E, nu of the soil under the foundation. The water-table field is a depth, or an elevation
// when levels are typed as elevations. Nothing is written before Finish.
//
//   ProjetCore core(CurrentProject());
//   core.SetText(ProjetCore::kWaterDepth, "2,5"); core.SetCheck(ProjetCore::kWaterTable, true);
//   if (core.Finish().closed) ...

#include <map>
#include <string>
#include <vector>

#include "tarvane/model/Projet.h"

class ProjetCore {
public:
    // Fields by control id.
    static constexpr int kUnitWeightAfter = 1040;
    static constexpr int kUnitWeightBefore = 1041;
    static constexpr int kWaterDepth = 1038;
    static constexpr int kReloading = 1042;
    static constexpr int kCohesion = 1344;
    static constexpr int kFriction = 1150;
    static constexpr int kEmbedmentDepth = 1055;
    static constexpr int kImposedDe = 1056;
    static constexpr int kAverageDepthLimit = 1039;
    static constexpr int kYoung = 1043;
    static constexpr int kPoisson = 1044;
    static constexpr int kFields[] = {kUnitWeightAfter, kUnitWeightBefore, kWaterDepth, kReloading, kCohesion, kFriction,
                                      kEmbedmentDepth, kImposedDe, kAverageDepthLimit, kYoung, kPoisson};
    // Checks by control id.
    static constexpr int kWaterTable = 1036;
    static constexpr int kUseReloading = 1279;
    static constexpr int kImposeDe = 1277;
    static constexpr int kLimitAverages = 1278;

    explicit ProjetCore(CProjet& project);

    std::string Text(int control) const;
    void SetText(int control, const std::string& text);
    bool Check(int control) const;
    void SetCheck(int control, bool on);
    // The field a check enables (the water-table depth for the water-table check, ...).
    static int FieldOf(int check);

    // The soil types of the mode: eight (SPT or dynamic penetrometer data, Fascicule 62, DTU 13.2)
    // or four (the other standards).
    std::vector<std::string> SoilTypes() const;
    int soilType = 0; // selection in SoilTypes(), -1 when nothing is selected

    bool ElevationMode() const;
    bool ShowsReloading() const;       // pressuremeter data only
    bool ShowsClassification() const;  // every standard but NF P 94-262
    bool ShowsSoilValues() const;      // every test kind but laboratory c-phi

    struct Finished {
        bool closed = false;
        int focus = 0; // the field that is not a number
    };
    // Checks every field, then stores them all; a field that is not a number stores nothing.
    Finished Finish();

private:
    bool EightTypes() const;
    CProjet& project_;
    std::map<int, std::string> texts_;
    std::map<int, bool> checks_;
};
