#pragma once

#include "tarvane/model/Rectangle.h"
#include "tarvane/model/Torseur.h"

#include <string>
#include <vector>

// "Non Calculé (ELU)": what every page, table, chart and file says of the settlement of a load case
// that CFondation::SettlementNotComputedAtUltimate leaves without one (one text for the one meaning).
inline constexpr int kSettlementNotComputedUltimateText = 48400;

// Design actions of one load case as CFondation::ComputeLoadResultant gives them.
// Some input modes leave some members as the caller set them (see ComputeLoadResultant):
// a default-constructed value starts at zero everywhere.
struct CResultanteCharge
{
    double dEB = 0.0;     // eccentricity along B (m)
    double dEL = 0.0;     // eccentricity along L (m)
    double dV = 0.0;      // vertical component (kN)
    double dH = 0.0;      // horizontal component (kN)
    double dHB = 0.0;     // horizontal component along B (kN)
    double dDelta = 0.0;  // inclination of the load from the vertical (degrees)
    double dDeltaB = 0.0; // inclination along B: radians under NF P 94-262 for a square or rectangle in component mode, else degrees
    double dDeltaL = 0.0; // inclination along L: same unit rule as dDeltaB
    double dMB = 0.0;     // moment MB (kN.m)
    double dML = 0.0;     // moment ML (kN.m); its sign differs between input modes 0 and 1
};

// The project's shallow footing or raft and its load cases.
//
// The nine load-case columns (vCharge ... vPression) always have the same length, the number of
// load cases; every operation that adds or removes a case does so in all nine.
class CFondation
{
public:
    int nForme = 0;                       // 0 square, 1 rectangle, 2 circle, 3 strip
    double dB = 0.0;                      // width B (m); diameter of a circle
    double dL = 0.0;                      // length L (m), rectangle
    double dHauteurEncastrement = 0.0;    // height of soil standing above the base (m)
    double dProfondeurBase = 0.0;         // depth D of the base below the natural ground (m)
    double dEncastrementCouchePorteuse = 0.0; // embedment in the bearing stratum (m)
    bool bRadier = false;                 // raft stiffness curves are wanted
    double dPoissonRadier = 0.2;          // Poisson's ratio of the raft
    bool bVarierModuleRadier = false;     // raft modulus swept from min to max
    double dPasModuleRadier = 100.0;      // step of the raft modulus
    double dModuleRadierMin = 10000.0;    // first raft modulus
    double dModuleRadierMax = 20000.0;    // last raft modulus
    bool bVarierEpaisseurRadier = false;  // raft thickness swept from min to max
    double dPasEpaisseurRadier = 0.05;    // step of the raft thickness (m)
    double dEpaisseurRadierMin = 0.2;     // first raft thickness (m)
    double dEpaisseurRadierMax = 0.5;     // last raft thickness (m)
    std::vector<double> vCharge{0.0};     // load magnitude F of each case (kN), input mode 1
    std::vector<int> vEtatLimite{0};      // 0 serviceability (ELS), 1 ultimate (ELU); standards other than NF P 94-262
    std::vector<int> vSituation{0};       // NF P 94-262: 0 ELS QP, 1 ELS freq., 2 ELS cara., 3 ELU fond., 4 ELU acc., 5 ELU seismic
    std::vector<double> vInclinaison{0.0};   // inclination of the load from the vertical (degrees), modes 1 and 2
    std::vector<double> vExcentriciteB{0.0}; // eccentricity along B (m), mode 1
    std::vector<double> vExcentriciteL{0.0}; // eccentricity along L (m), mode 1
    std::vector<bool> vbCourtTerme{true};    // short term (true) or long term
    std::vector<CTorseur> vTorseurs{CTorseur()}; // forces and moments, mode 0
    std::vector<double> vPression{0.0};      // uniform pressure q on the footing (kPa), mode 2
    bool bTalus = false;                  // a slope lies beside the footing
    double dAngleTalus = 0.0;             // slope angle beta (degrees)
    double dDistanceTalus = 0.0;          // distance d from the footing to the slope (m)
    bool bReductionTalus = false;         // the slope factor i-beta is applied
    bool bChargesSaisies = false;         // load cases are entered; while false every resultant is zero
    int nOptionTalus = 0;                 // slope option, 0 or 1
    int nModeSaisieCharges = 0;           // 0 components, 1 magnitude/inclination/eccentricities, 2 uniform pressure
    CRectangle rcCroquis;                 // footing as last drawn on the data sketch (view pixels); kept by Init
    double dValeurComplementaire = 0.0;   // inclination alpha of the footing base (radians as stored)

    CFondation() = default; // the member initialisers above are the values of Init
    virtual ~CFondation();
    CFondation(const CFondation&);
    CFondation& operator=(const CFondation&);

    // Back to one zero load case, input mode 0, no loads entered, raft and slope defaults; keeps rcCroquis.
    void Init();

    int GetLoadCaseCount() const { return static_cast<int>(vCharge.size()); }

    // Design actions of case i (0 <= i < count). Only standard 10 (NF P 94-262) changes the result.
    // Members that the input mode does not set keep the value they had in `r`.
    // A vertical load V <= 0 in component mode is never divided by: its eccentricities are 0
    // and its inclinations the limit for V -> 0+ (90 degrees towards H, 0 without H).
    void ComputeLoadResultant(int standard, int i, CResultanteCharge& r) const;

    // Outside NF P 94-262 a settlement is a serviceability check: a case of entered loads at the
    // ultimate limit state (any limit-state code but 0) has none, and every page, note, table and file
    // says "Non Calculé (ELU)" (kSettlementNotComputedUltimateText) where its settlement would stand; a
    // chart leaves it out. False for a case out of range. The one rule for all of them.
    bool SettlementNotComputedAtUltimate(int standard, int i) const;

    // Index of the first entered case whose vertical load V is not positive, -1 when none.
    // The calculation run refuses such a case before the bearing formulas see it.
    int FindCaseWithoutPositiveVerticalLoad(int standard) const;

    // Series calculation: sets the magnitude and/or the inclination of every case and switches to mode 1.
    // A case in mode 0 or 2 is first turned into its resultant (magnitude, inclination, eccentricities).
    void SetLoadsForAllCases(int standard, double magnitude, double inclination, bool setMagnitude, bool setInclination);
    void SetLoadForAllCases(int standard, double magnitude) { SetLoadsForAllCases(standard, magnitude, 0.0, true, false); }
    void SetInclinationForAllCases(int standard, double inclination) { SetLoadsForAllCases(standard, 0.0, inclination, false, true); }

    // Translated label of case i: limit state, or under NF P 94-262 the design situation
    // (with short/long term for structures other than footings and embankments).
    // The two-argument form reads the structure kind of the current project.
    std::string GetLoadCaseLabel(int standard, int i) const;
    std::string GetLoadCaseLabel(int standard, int i, int foundationKind) const;
    // "Cas de charge n° 2 ELU": load case i by its number and its label, as the pages head it.
    std::string GetLoadCaseName(int standard, int i, int foundationKind) const;

    // Removes case i from all nine columns; false and nothing changed when i is out of range.
    bool DeleteLoadCase(int i);
};
