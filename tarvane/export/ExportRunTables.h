#pragma once
// The export tables of one finished calculation, in the order the calculation run appends them:
// the sounding tables first, then the result tables of the structure.
//
//   mainCollection.Clear();                    // before the calculation
//   ... a successful calculation ...
//   OrvaExportDatas::AddCalculationTables(mainCollection, CurrentProject());
//
// Covered here: footings (load cases, bearing capacity by test kind and standard, seismic check,
// settlements, raft stiffnesses) and embankments (points, oedometric, section or map, time and
// depth tables) of a detailed calculation in the shallow module; in the deep module the sounding
// tables, the single laterally loaded pile and the per-load-case tables of a pile group that the
// result record holds. The tables that need the series sheet or the pile settlement sheet (series
// blocks, rigid-inclusion load transfer, skin friction and Frank and Zhao settlement) are built by
// the run with the builders of CExportTableCollection from those sheets' data.
//
// The project is only read; the formation names of deep soundings follow the standard of the
// current project (the run's project is the current one).

#include "tarvane/export/ExportTableCollection.h"

class CProjet;

namespace OrvaExportDatas {

void AddCalculationTables(CExportTableCollection& tables, const CProjet& project);

} // namespace OrvaExportDatas
