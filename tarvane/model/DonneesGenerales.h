#pragma once

#include <map>
#include <vector>

#include "tarvane/model/ModeCote.h"
#include "tarvane/model/ValPressio.h"

// Kinds of the sounding store (keys of CDonneesGenerales::mapSondages).
enum SoundingKind {
    kSoundingPressioFooting = 0,    // pressuremeter, footings and embankments
    kSoundingPenetroFooting = 1,    // static penetrometer, footings
    kSoundingDynamicPenetro = 2,    // dynamic penetrometer
    kSoundingSpt = 3,               // SPT
    kSoundingCPhiFooting = 4,       // c-phi values, footings
    kSoundingPressioDeep = 5,       // pressuremeter, deep foundations
    kSoundingPenetroDeep = 6,       // static penetrometer, deep foundations
    kSoundingPressioColumns = 7,    // pressuremeter, stone columns
    kSoundingPressioInclusion = 8,  // pressuremeter, rigid inclusions
    kSoundingCPhiDeep = 9,          // c-phi by depth, deep foundations
    kSoundingPressioPileGroup = 10, // pressuremeter, pile groups
    kSoundingKindCount = 11
};

// General project data: water table, soil under the footing, embedment options, soft layer, seismic
// parameters, soil options of deep foundations, the depth/elevation entry mode and the sounding store.
class CDonneesGenerales {
public:
    CDonneesGenerales();
    CDonneesGenerales(const CDonneesGenerales& other);
    // Copies every scalar and the whole entry mode (reference elevation, every kind's flag, current kind);
    // the store is kept.
    CDonneesGenerales& operator=(const CDonneesGenerales& other);
    virtual ~CDonneesGenerales();

    // Resets the scalars only; the entry mode and the store keep their contents.
    void Init();
    // The soundings of a store kind 0 to 10; a kind outside that range is clamped into it.
    std::vector<CValPressio>& GetSoundings(int kind);
    const std::vector<CValPressio>& GetSoundings(int kind) const;

    bool bNappe = false;
    double dProfNappe = 0.0;              // water-table depth (m)
    int nTypeSol = 0;                     // soil type under the footing, Fascicule 62 / DTU 13.2
    int nTypeSolNF = 0;                   // soil type under the footing, NF P 94-262
    double dProfCalculDe = 0.0;           // depth from which De is computed (m)
    double dSurfaceInvestigations = 0.0;  // surface investigated S (m2), NF P 94-262
    double dQsCraies = 0.0;               // qs of chalks (MPa)
    bool bCoucheMolle = false;
    double dProfBasCoucheMolle = 0.0;     // m
    double dProfHautCoucheMolle = 0.0;    // m
    bool bImposerDe = false;
    double dDeImpose = 0.0;               // m
    bool bLimiterProfMoyennes = false;
    double dProfLimiteMoyennes = 0.0;     // m
    double dCohesionSousFondation = 0.0;  // kPa
    double dPhiSousFondation = 0.0;       // degrees
    double dModuleSousFondation = 0.0;    // MPa
    double dPoissonSousFondation = 0.0;
    bool bSolFrottantSismique = true;     // false: purely cohesive
    double dCuSismique = 0.0;             // kPa
    double dPhiSismique = 0.0;            // degrees
    double dGravite = 10.0;
    double dAgr = 0.0;
    double dGammaI = 0.0;
    double dRSismique = 0.0;
    double dSt = 0.0;
    double dSSol = 0.0;
    double dRapportAvAh = 0.5;
    double dDeltaSolStructure = 0.0;      // degrees
    int nTypeSolSismique = 0;
    int nModelisation = 1;                // NF P 94-262: 0 pile model, 1 ground model
    bool bLimiterFrottementTraction = false;
    double dCohesionCoucheSup = 0.0;      // kPa
    double dPhiCoucheSup = 0.0;           // degrees
    double dGammaDejaugeCoucheSup = 0.0;  // kN/m3
    bool bSolCoherent = true;
    CModeCote modeCote;
    std::map<int, std::vector<CValPressio>> mapSondages;
    bool bModuleRechargement = false;
    double dRapportRechargement = 3.0;
    double dGammaApresTravaux = 0.0;      // kN/m3
    double dGammaAvantTravaux = 0.0;      // kN/m3
};

// Adds newReference - oldReference to every depth of the current kind-0 sounding (the footing
// pressuremeter dialog calls it when its reference elevation changes). An index outside the kind's
// soundings changes nothing.
void ShiftCurrentSoundingDepths(CDonneesGenerales& data, int currentSounding, double oldReference,
                                double newReference);
