#pragma once

#include "tarvane/model/Cartouche.h"
#include "tarvane/model/ChargeColBal.h"
#include "tarvane/model/ChoixFeuilleAffichage.h"
#include "tarvane/model/ColonneBallastees.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FeuilleResultatTassPieux.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/GroupePieux.h"
#include "tarvane/model/InclusionRigide.h"
#include "tarvane/model/Remblai.h"
#include "tarvane/model/SolColonneBalastee.h"
#include "tarvane/model/StockApprProba.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValOedo.h"

#include <array>
#include <vector>

// One project: every record the user edits, the mode, the current entries of the sounding lists and
// the results of the last calculation.
//
// The program works on one current project, reached through the process-wide names of the records
// (g_Fondation, g_ConfigSortie, g_FeuilleResultat, ...). Each of those names is a macro that stands for
// the member of the current project:
//
//     g_Fondation.dB = 2.0;          // is   CurrentProject().Fondation.dB = 2.0;
//
// The program's own project exists from the first use to the end of the process. Another CProjet can
// live beside it: the open dialog's preview reads a file into one without touching the open project,
// and tests build several side by side. Code that must work on a given project (the file reader and
// writer, the sketch) takes it as an argument; code that runs on "the" project uses the g_ names.
// SetCurrentProject makes another instance current (ScopedCurrentProject does so for one scope), so the
// g_ names then refer to it. The current project is per thread: a new thread starts on the program's
// own, and a worker that computes on a copy makes that copy current for itself only.
//
// Copies are complete: copy construction and assignment carry every record, the sounding store of
// the general data included (the preview's backup of the whole project relies on it).
class CProjet
{
public:
    std::vector<CValImposees> imposedGroupe;       // imposed values of the pile-group soundings (kind 10)
    std::vector<CValImposees> imposedIR;           // of the rigid-inclusion soundings (kind 8)
    std::vector<CValImposees> imposedPenetroProf;  // of the deep static-penetrometer soundings (kind 6)
    std::vector<CValImposees> imposedPressioProf;  // of the deep pressuremeter soundings (kind 5)
    std::vector<CValOedo> soundingsOedo;           // oedometric soundings
    CCartouche Cartouche;
    CFondation Fondation;
    CStockApprProba StockApprProba;
    CDonneesGenerales DonneesGenerales;            // with the sounding store
    CFeuilleResultat FeuilleResultat;              // results of the last calculation
    CFeuilleResultatTassPieux FeuilleResultatTassPieux; // profiles of the pile settlement sheet
    std::vector<CFeuilleResultat> extraResults;    // one result record per run of the last series
    int extraResultCount = 0;                      // number of those records the last series made
    CConfigSortie ConfigSortie;
    CRemblai Remblai;
    CFondationProf FondationProf;
    CColonneBallastees ColonneBallastees;
    CSolColonneBalastee SolColonneBalastee;
    CChargeColBal ChargeColBal;
    CInclusionRigide InclusionRigide;
    CGroupePieux GroupePieux;
    CChoixFeuilleAffichage ChoixFeuilleAffichage;

    std::array<int, kSoundingKindCount> currentSounding{}; // current sounding of each store kind 0 to 10
    std::array<int, 4> currentImposedValues{};     // current list of imposedPressioProf, imposedPenetroProf,
                                                   // imposedIR, imposedGroupe (equal to the current sounding
                                                   // of kinds 5, 6, 8, 10)
    int currentOedoSounding = 0;                   // current entry of soundingsOedo
    int calcModule = 0;                            // 0 shallow foundations and embankments, 1 deep foundations

    CProjet();
    CProjet(const CProjet&);
    ~CProjet();
    CProjet& operator=(const CProjet& other);
};

// The current project (the program's own unless another was made current).
CProjet& CurrentProject();
// Makes `project` current (nullptr: the program's own again); returns the one that was current.
CProjet* SetCurrentProject(CProjet* project);

// Makes a project current for the life of a scope, then restores the previous one.
class ScopedCurrentProject
{
public:
    explicit ScopedCurrentProject(CProjet& project) : previous_(SetCurrentProject(&project)) {}
    ~ScopedCurrentProject() { SetCurrentProject(previous_); }
    ScopedCurrentProject(const ScopedCurrentProject&) = delete;
    ScopedCurrentProject& operator=(const ScopedCurrentProject&) = delete;

private:
    CProjet* previous_;
};

// Stores the module of the program (0 shallow, 1 deep) in the current project.
void SetCalcModule(int module);

// Makes sounding `index` of store kind 5 or 6 (deep pressuremeter or static penetrometer) current
// together with what goes with it: the imposed-value list of that kind, the pile's negative-friction
// soil list and the probabilistic store's sounding. Another kind only sets its current sounding.
void SetCurrentDeepSounding(CProjet& project, int kind, int index);

// The process-wide names of the current project's records.
#define g_imposedGroupe (CurrentProject().imposedGroupe)
#define g_imposedIR (CurrentProject().imposedIR)
#define g_imposedPenetroProf (CurrentProject().imposedPenetroProf)
#define g_imposedPressioProf (CurrentProject().imposedPressioProf)
#define g_soundingsOedo (CurrentProject().soundingsOedo)
#define g_Cartouche (CurrentProject().Cartouche)
#define g_Fondation (CurrentProject().Fondation)
#define g_StockApprProba (CurrentProject().StockApprProba)
#define g_DonneesGenerales (CurrentProject().DonneesGenerales)
#define g_FeuilleResultat (CurrentProject().FeuilleResultat)
#define g_FeuilleResultatTassPieux (CurrentProject().FeuilleResultatTassPieux)
#define g_extraResults (CurrentProject().extraResults)
#define g_extraResultCount (CurrentProject().extraResultCount)
#define g_ConfigSortie (CurrentProject().ConfigSortie)
#define g_Remblai (CurrentProject().Remblai)
#define g_FondationProf (CurrentProject().FondationProf)
#define g_ColonneBallastees (CurrentProject().ColonneBallastees)
#define g_SolColonneBalastee (CurrentProject().SolColonneBalastee)
#define g_ChargeColBal (CurrentProject().ChargeColBal)
#define g_InclusionRigide (CurrentProject().InclusionRigide)
#define g_GroupePieux (CurrentProject().GroupePieux)
#define g_ChoixFeuilleAffichage (CurrentProject().ChoixFeuilleAffichage)
#define g_currentSounding (CurrentProject().currentSounding)
#define g_currentImposedValues (CurrentProject().currentImposedValues)
#define g_currentOedoSounding (CurrentProject().currentOedoSounding)
#define g_calcModule (CurrentProject().calcModule)
