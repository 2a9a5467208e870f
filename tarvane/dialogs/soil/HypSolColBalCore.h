#pragma once
// The soil hypotheses of a stone-column project: the water table, typed as a depth or as an
// elevation, and the thirteen soil values of the treated and underlying soils, which no field shows
// and which are stored again rounded to 4 decimals.
//
//   HypSolColBalCore core(CurrentProject());
//   core.waterTable = true; core.waterText = "2,5";
//   if (core.Finish().closed) ...

#include <string>

#include "tarvane/model/Projet.h"

class HypSolColBalCore {
public:
    static constexpr int kWaterTable = 1036;
    static constexpr int kWaterDepth = 1272;

    explicit HypSolColBalCore(CProjet& project);
    bool ElevationMode() const;

    bool waterTable = false;
    std::string waterText; // the depth, or the elevation in elevation mode

    struct Finished {
        bool closed = false;
        int focus = 0; // the field that is not a number
    };
    Finished Finish();

private:
    CProjet& project_;
};
