#pragma once

#include <string>
#include <vector>

#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/model/ResultatsOedoRemblai.h"

class CConfigSortie;
class CFeuilleResultat;
class CRemblai;
class CValOedo;

// One layer whose sub-layers fail the stability test of the explicit consolidation scheme
// (Cv dt / dz^2 must stay below 1/2).
class CAlerteStabiliteOedo
{
public:
    std::string sNomCouche;        // name of the layer
    int nCouche = 0;               // index of the layer, from 0
    double dPasTempsLimite = 0.0;  // largest stable time step dz^2 / (2 Cv), smallest over the failing intervals (s)
    double dEpaisseurLimite = 0.0; // smallest stable sub-layer thickness sqrt(2 Cv dt) (m)
    double dPasTemps = 0.0;        // the time step tested (s)
    double dEpaisseur = 0.0;       // thickness of the interval that set dEpaisseurLimite (m)
};

// Settlement of the embankment on a soil described by an oedometric sounding: primary consolidation
// settlement by the oedometric method (Cs, Cc, e0, preconsolidation stress), its development in time by
// one-dimensional consolidation (Terzaghi, explicit finite differences) and secondary compression (C-alpha).
// Every result is computed for the embankment alone, with its preload (Pre) and with its crest
// surcharge (Sur). Depths in m below the natural ground, stresses in kPa, Cv in m2/s, times in s.
//
// The calculation run first calls BuildSublayers to test the time step, then
// ComputeOedometricSettlement; the data dialogs call BuildSublayers to refresh the nodes the data
// sketch marks.
class CCalculRemblaiOedo : public CCalcul
{
public:
    CCalculRemblaiOedo();
    ~CCalculRemblaiOedo() override;

    // Fills the result record: sub-layer nodes, primary settlement at the result points and on the map,
    // consolidation in time and secondary settlement. The result points are taken from the configuration,
    // sorted by y then x, with the centre added when missing; the record keeps them in
    // vPointsResultatRemblai and the configuration is not changed. Returns false, after a message, when
    // the time settings are unusable (CheckTimeSettings); true otherwise.
    virtual bool ComputeOedometricSettlement(CFeuilleResultat* pResultat, const CRemblai* pRemblai,
                                             const CValOedo* pSondage, const CConfigSortie* pConfig);

    // Cuts the compressible profile below startDepth into sub-layers of about
    // (thickness of the compressible layers - startDepth) / subLayerCount, with the initial effective
    // stress and the preconsolidation stress at every node, the index of the first node at or below the
    // water table (-1 when none) and the height of the profile. Returns true when every interval passes
    // the stability test with the time step; the alerts list the layers that do not.
    bool BuildSublayers(double startDepth, int subLayerCount, double timeStep, const CValOedo& sounding,
                        std::vector<CResultatsOedoRemblai>& nodes, std::vector<CAlerteStabiliteOedo>& alerts,
                        int& waterTableNode, double& profileHeight) const;

    // The text id of the first fault of the consolidation settings that would make the computation
    // meaningless or endless (time step, its unit, the number of steps, the start of the secondary
    // settlement when result times are asked), 0 when they are usable.
    static int CheckTimeSettings(const CConfigSortie& config);
    // The message of that fault, filled with its values.
    static std::string TimeSettingsMessage(const CConfigSortie& config);

    // Most instants a calculation may step through.
    static constexpr int kMaxInstants = 100000;
};

// Compression of the interval between two nodes (only their depth, sigma'v0 and sigma'p are read) under
// the stress increments at both ends: writes the change of void ratio and returns the settlement (m).
double ComputeSublayerCompression(const CResultatsOedoRemblai& upper, const CResultatsOedoRemblai& lower,
                                  double deltaSigmaUpper, double deltaSigmaLower, bool normallyConsolidated, double cc,
                                  double cs, double e0, double& deltaE);

// A layer whose preconsolidation stress lies below its effective stress somewhere: its index, name and
// the first node where it does (depth in m, sigma'p and sigma'v0 in kPa). The interval compression
// takes such a soil as normally consolidated from sigma'v0.
struct CPreconsolidationBelowStress {
    int layer = 0;
    std::string name;
    double depth = 0.0;
    double sigmaP = 0.0;
    double sigmaV0 = 0.0;
};

// The layers of the sounding (not normally consolidated, not draining) with a node whose sigma'p lies
// below sigma'v0, each once, in the order of the nodes.
std::vector<CPreconsolidationBelowStress> FindPreconsolidationBelowStress(const CValOedo& sounding,
                                                                          const std::vector<CResultatsOedoRemblai>& nodes);

// The message naming those layers, one line each (text 45765).
std::string PreconsolidationBelowStressText(const std::vector<CPreconsolidationBelowStress>& layers);

// The stability alerts as one text, three lines per layer (its name; the time step and the interval
// thickness tested; the largest stable step and the smallest stable thickness), times in days.
std::string FormatStabilityAlerts(const std::vector<CAlerteStabiliteOedo>& alerts);
