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
// result record holds; after a series of footings or piles, the series tables, one per block of the
// series sheet (the given sheet when the run has pointed it at the series' records, else one built
// here on the project's records). Piles get their skin-friction and Frank and Zhao settlement
// tables (per sounding under the pile-model method, as are their sounding tables), rigid inclusions
// their load-transfer tables, both read from the project's pile settlement sheet.
//
// The project is only read; the formation names of deep soundings follow the standard of the
// current project (the run's project is the current one).

#include "tarvane/export/ExportTableCollection.h"

class CProjet;
class CFeuilleResultatSerie;

namespace OrvaExportDatas {

void AddCalculationTables(CExportTableCollection& tables, const CProjet& project,
                          CFeuilleResultatSerie* seriesSheet = nullptr);

} // namespace OrvaExportDatas
