/*
 * Copies and resets the project's general data and hands out its sounding lists by kind.
 * Assignment and Init go through one shared list of scalars, so both cover the same fields;
 * assignment adds the entry mode, and neither touches the sounding store. The constructor prepares
 * a list for each kind, which the read-only lookup depends on.
 */
#include "tarvane/model/DonneesGenerales.h"

#include <algorithm>

namespace {

// Every scalar of the general data, in one list for the assignment and the reset.
void AssignScalars(CDonneesGenerales& to, const CDonneesGenerales& from)
{
    // A scalar added to the class needs a line here too; otherwise assignment and Init would both
    // leave its old value in place.
    to.bNappe = from.bNappe;
    to.dProfNappe = from.dProfNappe;
    to.nTypeSol = from.nTypeSol;
    to.nTypeSolNF = from.nTypeSolNF;
    to.dProfCalculDe = from.dProfCalculDe;
    to.dSurfaceInvestigations = from.dSurfaceInvestigations;
    to.dQsCraies = from.dQsCraies;
    to.bCoucheMolle = from.bCoucheMolle;
    to.dProfBasCoucheMolle = from.dProfBasCoucheMolle;
    to.dProfHautCoucheMolle = from.dProfHautCoucheMolle;
    to.bImposerDe = from.bImposerDe;
    to.dDeImpose = from.dDeImpose;
    to.bLimiterProfMoyennes = from.bLimiterProfMoyennes;
    to.dProfLimiteMoyennes = from.dProfLimiteMoyennes;
    to.dCohesionSousFondation = from.dCohesionSousFondation;
    to.dPhiSousFondation = from.dPhiSousFondation;
    to.dModuleSousFondation = from.dModuleSousFondation;
    to.dPoissonSousFondation = from.dPoissonSousFondation;
    to.bSolFrottantSismique = from.bSolFrottantSismique;
    to.dCuSismique = from.dCuSismique;
    to.dPhiSismique = from.dPhiSismique;
    to.dGravite = from.dGravite;
    to.dAgr = from.dAgr;
    to.dGammaI = from.dGammaI;
    to.dRSismique = from.dRSismique;
    to.dSt = from.dSt;
    to.dSSol = from.dSSol;
    to.dRapportAvAh = from.dRapportAvAh;
    to.dDeltaSolStructure = from.dDeltaSolStructure;
    to.nTypeSolSismique = from.nTypeSolSismique;
    to.nModelisation = from.nModelisation;
    to.bLimiterFrottementTraction = from.bLimiterFrottementTraction;
    to.dCohesionCoucheSup = from.dCohesionCoucheSup;
    to.dPhiCoucheSup = from.dPhiCoucheSup;
    to.dGammaDejaugeCoucheSup = from.dGammaDejaugeCoucheSup;
    to.bSolCoherent = from.bSolCoherent;
    to.bModuleRechargement = from.bModuleRechargement;
    to.dRapportRechargement = from.dRapportRechargement;
    to.dGammaApresTravaux = from.dGammaApresTravaux;
    to.dGammaAvantTravaux = from.dGammaAvantTravaux;
}

} // namespace

CDonneesGenerales::CDonneesGenerales()
{
    // Creates keys 0 to 10 with empty lists, so that at() in the const GetSoundings finds its key
    // instead of throwing.
    for (int k = 0; k < kSoundingKindCount; ++k)
        mapSondages[k] = {};
}

CDonneesGenerales& CDonneesGenerales::operator=(const CDonneesGenerales& other)
{
    if (&other == this)
        return *this;
    AssignScalars(*this, other);
    // The whole entry mode: the reference elevation and the flag of every kind. Cancel and the open
    // dialog's preview restore the general data through this assignment.
    modeCote = other.modeCote;
    return *this;
}

void CDonneesGenerales::Init()
{
    // The scalars as the class declares them.
    static const CDonneesGenerales defaults;
    // Going through the scalar list rather than operator= is what leaves modeCote as it stands;
    // the values are the member initialisers, for example dGravite 10 and nModelisation 1.
    AssignScalars(*this, defaults);
}

std::vector<CValPressio>& CDonneesGenerales::GetSoundings(int kind)
{
    // Kind 12 gives list 10 and kind -1 gives list 0, so operator[] adds no key outside the range.
    return mapSondages[std::clamp(kind, 0, kSoundingKindCount - 1)];
}

const std::vector<CValPressio>& CDonneesGenerales::GetSoundings(int kind) const
{
    // The map's operator[] may insert and is not const, hence at() here.
    return mapSondages.at(std::clamp(kind, 0, kSoundingKindCount - 1));
}

void ShiftCurrentSoundingDepths(CDonneesGenerales& data, int currentSounding, double oldReference,
                                double newReference)
{
    auto& soundings = data.GetSoundings(kSoundingPressioFooting);
    if (currentSounding < 0 || currentSounding >= static_cast<int>(soundings.size()))
        return;
    CValPressio& s = soundings[currentSounding];
    // Depths are changed in place: a reference going from 100 to 102 adds 2 to each. Call it once
    // per change, as a repeated call shifts them again.
    const double shift = newReference - oldReference;
    for (int i = 0; i < s.Count(); ++i)
        s.vProfondeur[i] += shift;
}

// Defined here once rather than in every file that copies or destroys one.
CDonneesGenerales::~CDonneesGenerales() = default;
// Unlike assignment, this copies the sounding store as well, so assigning such a copy back
// restores the settings but not the soundings.
CDonneesGenerales::CDonneesGenerales(const CDonneesGenerales&) = default;
