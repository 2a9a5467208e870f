#include "tarvane/model/Projet.h"

#include "tarvane/model/TextTable.h"

namespace {

// Per thread: a worker of a parallel run makes its own copy of the project current without touching
// the program's.
thread_local CProjet* g_pProjetCourant = nullptr;

CProjet& ProgramProject()
{
    static CProjet project;
    return project;
}

bool ResultsShownInCurrentProject()
{
    return CurrentProject().FeuilleResultat.bResultatsAffiches;
}

} // namespace

CProjet& CProjet::operator=(const CProjet& other)
{
    if (this == &other)
        return *this;
    imposedGroupe = other.imposedGroupe;
    imposedIR = other.imposedIR;
    imposedPenetroProf = other.imposedPenetroProf;
    imposedPressioProf = other.imposedPressioProf;
    soundingsOedo = other.soundingsOedo;
    Cartouche = other.Cartouche;
    Fondation = other.Fondation;
    StockApprProba = other.StockApprProba;
    // The general data's own assignment leaves the sounding store alone; a project copy takes it too.
    DonneesGenerales = other.DonneesGenerales;
    DonneesGenerales.mapSondages = other.DonneesGenerales.mapSondages;
    FeuilleResultat = other.FeuilleResultat;
    FeuilleResultatTassPieux = other.FeuilleResultatTassPieux;
    extraResults = other.extraResults;
    extraResultCount = other.extraResultCount;
    ConfigSortie = other.ConfigSortie;
    Remblai = other.Remblai;
    FondationProf = other.FondationProf;
    ColonneBallastees = other.ColonneBallastees;
    SolColonneBalastee = other.SolColonneBalastee;
    ChargeColBal = other.ChargeColBal;
    InclusionRigide = other.InclusionRigide;
    GroupePieux = other.GroupePieux;
    ChoixFeuilleAffichage = other.ChoixFeuilleAffichage;
    currentSounding = other.currentSounding;
    currentImposedValues = other.currentImposedValues;
    currentOedoSounding = other.currentOedoSounding;
    calcModule = other.calcModule;
    return *this;
}

CProjet& CurrentProject()
{
    if (g_pProjetCourant == nullptr) {
        // GetText answers in the output language while the current project shows its results
        // (installed once, whichever thread asks first).
        static const bool installed = (SetResultsShownQuery(&ResultsShownInCurrentProject), true);
        (void)installed;
        g_pProjetCourant = &ProgramProject();
    }
    return *g_pProjetCourant;
}

CProjet* SetCurrentProject(CProjet* project)
{
    CProjet* previous = &CurrentProject();
    g_pProjetCourant = project != nullptr ? project : &ProgramProject();
    return previous;
}

void SetCurrentDeepSounding(CProjet& project, int kind, int index)
{
    if (kind < 0 || kind >= static_cast<int>(project.currentSounding.size()))
        return;
    project.currentSounding[kind] = index;
    if (kind != kSoundingPressioDeep && kind != kSoundingPenetroDeep)
        return;
    project.currentImposedValues[kind == kSoundingPressioDeep ? 0 : 1] = index;
    project.FondationProf.nSolsCourant = index;
    project.StockApprProba.nIndiceSondage = index;
}

void SetCalcModule(int module)
{
    g_calcModule = module;
}

CProjet::CProjet() = default;
CProjet::CProjet(const CProjet&) = default;
CProjet::~CProjet() = default;
