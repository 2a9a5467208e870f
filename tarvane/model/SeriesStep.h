#pragma once
// What one run of a series computed on: its own copies of the structure, as the run built them (the
// varied parameters set, what moves with them moved, a load the run derived from the bearing
// capacity). The run's result record carries it, so that the notes of that run print the footing,
// pile or columns it computed, not the project's (rigid inclusions have no notes: their runs keep none).
//
// Only the structure of the series' kind is kept; the others stay empty and their readers take the
// project's.

#include <optional>

#include "tarvane/model/ChargeColBal.h"
#include "tarvane/model/ColonneBallastees.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/FondationProf.h"

struct SeriesStep {
    std::optional<CFondation> footing;
    std::optional<CFondationProf> pile;
    std::optional<CColonneBallastees> columns;
    std::optional<CChargeColBal> columnLoad;
    // A series varying α: the run read one α at every depth of the sounding.
    bool uniformAlpha = false;
};
