#include "tarvane/model/DonneesGenerales.h"

#include <algorithm>

CDonneesGenerales::CDonneesGenerales()
{
    for (int k = 0; k < kSoundingKindCount; ++k)
        mapSondages[k] = {};
    Init();
}

CDonneesGenerales& CDonneesGenerales::operator=(const CDonneesGenerales& other)
{
    if (&other == this)
        return *this;
    bNappe = other.bNappe;
    dProfNappe = other.dProfNappe;
    nTypeSol = other.nTypeSol;
    nTypeSolNF = other.nTypeSolNF;
    dProfCalculDe = other.dProfCalculDe;
    dSurfaceInvestigations = other.dSurfaceInvestigations;
    dQsCraies = other.dQsCraies;
    bCoucheMolle = other.bCoucheMolle;
    dProfBasCoucheMolle = other.dProfBasCoucheMolle;
    dProfHautCoucheMolle = other.dProfHautCoucheMolle;
    bImposerDe = other.bImposerDe;
    dDeImpose = other.dDeImpose;
    bLimiterProfMoyennes = other.bLimiterProfMoyennes;
    dProfLimiteMoyennes = other.dProfLimiteMoyennes;
    dCohesionSousFondation = other.dCohesionSousFondation;
    dPhiSousFondation = other.dPhiSousFondation;
    dModuleSousFondation = other.dModuleSousFondation;
    dPoissonSousFondation = other.dPoissonSousFondation;
    bSolFrottantSismique = other.bSolFrottantSismique;
    dCuSismique = other.dCuSismique;
    dPhiSismique = other.dPhiSismique;
    dGravite = other.dGravite;
    dAgr = other.dAgr;
    dGammaI = other.dGammaI;
    dRSismique = other.dRSismique;
    dSt = other.dSt;
    dSSol = other.dSSol;
    dRapportAvAh = other.dRapportAvAh;
    dDeltaSolStructure = other.dDeltaSolStructure;
    nTypeSolSismique = other.nTypeSolSismique;
    nModelisation = other.nModelisation;
    bLimiterFrottementTraction = other.bLimiterFrottementTraction;
    dCohesionCoucheSup = other.dCohesionCoucheSup;
    dPhiCoucheSup = other.dPhiCoucheSup;
    dGammaDejaugeCoucheSup = other.dGammaDejaugeCoucheSup;
    bSolCoherent = other.bSolCoherent;
    // The whole entry mode: the reference elevation and the flag of every kind. Cancel and the open
    // dialog's preview restore the general data through this assignment.
    modeCote = other.modeCote;
    bModuleRechargement = other.bModuleRechargement;
    dRapportRechargement = other.dRapportRechargement;
    dGammaApresTravaux = other.dGammaApresTravaux;
    dGammaAvantTravaux = other.dGammaAvantTravaux;
    return *this;
}

void CDonneesGenerales::Init()
{
    bNappe = false;
    dProfNappe = 0.0;
    nTypeSol = 0;
    nTypeSolNF = 0;
    dProfCalculDe = 0.0;
    dSurfaceInvestigations = 0.0;
    dQsCraies = 0.0;
    bCoucheMolle = false;
    dProfBasCoucheMolle = 0.0;
    dProfHautCoucheMolle = 0.0;
    bImposerDe = false;
    dDeImpose = 0.0;
    bLimiterProfMoyennes = false;
    dProfLimiteMoyennes = 0.0;
    dCohesionSousFondation = 0.0;
    dPhiSousFondation = 0.0;
    dModuleSousFondation = 0.0;
    dPoissonSousFondation = 0.0;
    bSolFrottantSismique = true;
    dCuSismique = 0.0;
    dPhiSismique = 0.0;
    dGravite = 10.0;
    dAgr = 0.0;
    dGammaI = 0.0;
    dRSismique = 0.0;
    dSt = 0.0;
    dSSol = 0.0;
    dRapportAvAh = 0.5;
    dDeltaSolStructure = 0.0;
    nTypeSolSismique = 0;
    nModelisation = 1;
    bLimiterFrottementTraction = false;
    dCohesionCoucheSup = 0.0;
    dPhiCoucheSup = 0.0;
    dGammaDejaugeCoucheSup = 0.0;
    bSolCoherent = true;
    bModuleRechargement = false;
    dRapportRechargement = 3.0;
    dGammaApresTravaux = 0.0;
    dGammaAvantTravaux = 0.0;
}

std::vector<CValPressio>& CDonneesGenerales::GetSoundings(int kind)
{
    return mapSondages[std::clamp(kind, 0, kSoundingKindCount - 1)];
}

const std::vector<CValPressio>& CDonneesGenerales::GetSoundings(int kind) const
{
    return mapSondages.at(std::clamp(kind, 0, kSoundingKindCount - 1));
}

void ShiftCurrentSoundingDepths(CDonneesGenerales& data, int currentSounding, double oldReference,
                                double newReference)
{
    auto& soundings = data.GetSoundings(kSoundingPressioFooting);
    if (currentSounding < 0 || currentSounding >= static_cast<int>(soundings.size()))
        return;
    CValPressio& s = soundings[currentSounding];
    const double shift = newReference - oldReference;
    for (int i = 0; i < s.Count(); ++i)
        s.vProfondeur[i] += shift;
}
