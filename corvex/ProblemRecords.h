#pragma once
// The data of the open Corvex problem: the title block, the mode, the records of the three
// modes (pile in bending, single pile under vertical load, pile group under a rigid cap), the
// results read back from the engines and the flags that say what the sheet may draw.
//
// The Windows program kept these as program-wide variables; here they are the members of one
// aggregate, CorvexProblem, that the document, the dialogs, the decks, the run and the view
// take by reference, so a test (or a preview) can hold a second problem.
//
// Lifetimes as the engineer sees them: a new document resets only the bending-pile records and
// the flags (ResetForNewDocument); the Nembra and Ostrel records and the title block keep the
// previous problem's values until they are edited or a file is opened.

#include <array>
#include <string>

#include "corvex/TableProfondeur.h"

namespace corvex {

enum ProblemModeValue : int {
    kModeNone = 0,
    kModeCorvex = 1,  // pile in bending under horizontal loads and soil movements (module_corvex)
    kModeNembra = 2,  // single pile under vertical load (module_nembra)
    kModeOstrel = 3,  // pile group under a rigid cap (module_ostrel)
};

inline constexpr const char* kProgramVersion = "v1.2";
inline constexpr const char* kNewDocumentPath = "default.car";

struct TitleBlock {
    std::string Title;
    std::string Comment1;
    std::string Comment2;
    std::string Reference;
    std::string FigureNumber;
};

// The ten values of the pile in bending, in the order of the problem dialog and the deck.
struct BendingPileValues {
    float Diameter = 0.f;
    float PileModulus = 0.f;     // Young's modulus of the pile
    float HorizontalLoad = 0.f;
    float VerticalLoad = 0.f;
    float HeadMoment = 0.f;      // moment applied at the pile head
    float PileLength = 0.f;
    float StationSpacing = 0.f;  // step of the discretisation down the pile
    float InitialInertia = 0.f;  // first moment of inertia of the section
    float FinalInertia = 0.f;    // last moment of inertia
    float InertiaStep = 0.f;     // edited by no dialog: read from the deck and written back unchanged
};

// Stations down the pile: sampled from the depth table at StationSpacing, plus the engine's
// computed displacement and bending moment. One copy in the engine's units (cm, kg/cm3,
// kg/cm2, cm, cm, kg.cm) and one in the user's unit system.
inline constexpr int kMaxStations = 1001;
inline constexpr int kMaxEngineStations = 1000;  // what module_corvex holds
struct StationArrays {
    std::array<float, kMaxStations> Depth{};
    std::array<float, kMaxStations> Kh{};
    std::array<float, kMaxStations> Pu{};
    std::array<float, kMaxStations> Y{};
    std::array<float, kMaxStations> Displacement{};
    std::array<float, kMaxStations> Moment{};
};
struct StationTable {
    int StationCount = 0;
    StationArrays Engine;
    StationArrays User;
};

// Smallest and largest computed value along the pile with their stations (0-based).
struct Extremes {
    int MinStation = 0;
    double MinValue = 0.0;
    int MaxStation = 0;
    double MaxValue = 0.0;
};

// Single pile under vertical load. Values are stored as typed (no unit conversion).
inline constexpr int kNembraCapacity = 50;
struct SettlementPileData {
    float PileLength = 0.f;
    float BaseDiameter = 0.f;
    float PoissonRatio = 0.f;
    float SectionCount = 1.f;         // whole number
    float BaseCount = 1.f;            // whole number
    float DiameterChangeCount = 0.f;  // rows of diameter changes among the soil rows
    float SameProperties = 1.f;       // 1: every section alike
    float HasDiscontinuity = 0.f;     // 1: a notable geological discontinuity below the pile
    float DiscontinuityDepth = 0.f;   // depth of the top of the lower layer
    float DiscontinuityModulus = 0.f; // Young's modulus of the lower layer
    int IncrementCount = 0;
    std::array<float, kNembraCapacity> LoadIncrements{};
    std::array<float, kNembraCapacity> SectionLength{};
    std::array<float, kNembraCapacity> SectionDiameter{};
    std::array<float, kNembraCapacity> SectionModulus{};
    std::array<float, kNembraCapacity> SectionArea{};
    // Soil rows: the sections, then the base rings, then the changes of diameter.
    std::array<float, kNembraCapacity> SoilModulus{};
    std::array<float, kNembraCapacity> SkinFrictionTension{};
    std::array<float, kNembraCapacity> SkinFrictionCompression{};
    // Per increment: total head load and head displacement read from the engine's listing.
    std::array<float, kNembraCapacity> CurveLoad{};
    std::array<float, kNembraCapacity> CurveDisplacement{};
    int CurvePointCount = 0;
};

// Pile group under a rigid cap. Values stored as typed.
inline constexpr int kGroupCapacity = 50;
struct PileGroupData {
    int PileCount = 0;
    // Per pile, the columns of the geometry dialog: X, then the deck's Z and Y, the plan angle
    // (degrees) and the batter.
    std::array<std::array<float, 5>, kGroupCapacity> PileGeometry{};
    // Per pile: lambda AE/L, Py/dy, P'x/tx, Px/dx, P'y/ty, Omega G'J/L, M'x/dx, Mx/tx, M'y/dy, My/ty.
    std::array<std::array<float, 10>, kGroupCapacity> PileStiffness{};
    std::array<float, 6> CapLoads{};  // PX, PY, PZ, MX, MY, MZ
    // Per pile, indexed by its number from 1: DU DV DW au av aw, FU FV FW MU MV MW (pile axes),
    // FX FY FZ MX MY MZ (cap axes).
    std::array<std::array<float, 18>, kGroupCapacity + 1> PileGroupResults{};
};

struct CorvexProblem {
    TitleBlock Title;
    int ProblemMode = kModeNone;
    int FileVersion = 0;  // of the last .car read: 0 ("v1.0" or none), 1 ("v1.1"), 2 ("v1.2")
    int UnitSystem = 0;   // 0 kg-cm, 1 kN-m, 2 psi-in
    std::string DocumentPath = kNewDocumentPath;
    std::string DocumentFileName;

    BendingPileValues BendingPileData;        // user units
    BendingPileValues BendingPileEngineData;  // engine units (cm, kg)
    StationTable Stations;
    CTableProfondeur DepthTable;
    Extremes DisplacementExtremes;
    Extremes MomentExtremes;

    SettlementPileData Nembra;
    PileGroupData Group;

    bool ResultsValid = false;         // the data passed the validation: data figures may be drawn
    bool EngineResultsLoaded = false;  // an engine ran and its results were read
    bool NembraShowsProfiles = true;   // Nembra sheet: the profiles (true) or the curve (false)

    // The reset of a new or opened document: bending-pile records, depth table, flags and the
    // document's path; the Nembra and Ostrel records and the title block stay.
    void ResetForNewDocument();
    // True for a document never saved (its deck and results then go to the work folder).
    bool IsUnsaved() const { return DocumentPath == kNewDocumentPath; }
};

// floor(x * 10^n + 0.5) / 10^n: halves go up, also for negative values.
double RoundToDecimals(double x, int n);

}  // namespace corvex
