#pragma once

#include "tarvane/model/PointReel.h"
#include "tarvane/model/TextTable.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The calculation and output configuration of the project, and the mode of the program
// (test kind, calculation kind, standard or method code, structure kind).
//
// Codes of the mode members:
// - g_testKind: 0 pressuremeter, 1 static penetrometer, 2 SPT, 3 dynamic penetrometer,
//   4 laboratory c-phi values, 5 oedometric data, 6 none.
// - g_calcKind: 0 detailed calculation, 1 series of calculations, 2 probabilistic approach.
// - g_standard: 3 Fascicule 62, 5 DTU 13.2, 10 NF P 94-262, 9 with oedometric data, 0 with dynamic
//   penetrometer data; where the configuration dialog offers its bearing-method list, the entry 1 to 8.
// - g_foundationKind: 0 footing, 1 embankment, 2 stone columns, 3 piles, 4 rigid inclusions,
//   5 pile group, 6 single laterally loaded pile.
//
// The codes of g_testKind, g_foundationKind and the calculation module (CProjet::calcModule), by name.
enum TestKindCode {
    kTestKindPressuremeter = 0,
    kTestKindStaticPenetrometer = 1,
    kTestKindSpt = 2,
    kTestKindDynamicPenetrometer = 3,
    kTestKindCPhi = 4,
    kTestKindOedometric = 5,
    kTestKindNone = 6,
};
enum StructureCode {
    kStructureFooting = 0,
    kStructureEmbankment = 1,
    kStructureStoneColumns = 2,
    kStructurePiles = 3,
    kStructureRigidInclusions = 4,
    kStructurePileGroup = 5,
    kStructureLateralPile = 6,
};
enum CalcModuleCode { kModuleShallow = 0, kModuleDeep = 1 };
// nSettlementMethod: Ménard's settlement by sub-layers.
inline constexpr int kSettlementMenardSubLayers = 12;

// Copies are complete: every member, list and the built colour table travel with the copy
// (the configuration dialogs and the open dialog's preview rely on it).
class CConfigSortie
{
public:
    // Stored partial factors of NF P 94-262 (used when bImposePartialFactors is set).
    double dGammaRd1Compression = 2.0;
    double dGammaRd2Compression = 1.1;
    double dGammaRd1Traction = 2.0;
    double dGammaRd2Traction = 1.1;
    double dGammaBDurable = 1.1;
    double dGammaBAccidental = 1.1;
    double dGammaBSeismic = 1.1;
    double dGammaSDurable = 1.0;
    double dGammaSAccidental = 1.0;
    double dGammaSSeismic = 1.0;
    double dGammaStDurable = 1.15;
    double dGammaStAccidental = 1.05;
    double dGammaStSeismic = 1.05;
    double dGammaCrCharacteristic = 0.9;
    double dGammaCrQuasiPermanent = 1.1;
    double dGammaCrtCharacteristic = 1.1;
    double dGammaCrtQuasiPermanent = 1.5;
    double dSeriesTableStep = 0.0;   // "Pas tableau"
    int g_testKind = 6;
    int g_calcKind = 0;
    int nSettlementMethod = 0;       // 0 none, 1 to 13 (12 result points, 13 contour grid for embankments)
    int g_standard = 0;
    int g_foundationKind = 0;
    int nRefStressMethod = 0;        // reference stress under eccentric footing loads, 0 or 1
    std::string sSeriesParam1;       // first varied parameter, as its list shows it (see SetSeriesParam1)
    std::string sSeriesParam2;       // second varied parameter
    bool bSeriesParam2 = false;      // the second parameter varies too
    bool bSeriesEachSounding = false; // "Pour chaque sondage": stored and saved only
    double dSeriesMin1 = 0.0;
    double dSeriesMin2 = 0.0;
    double dSeriesMax1 = 0.0;
    double dSeriesMax2 = 0.0;
    double dSeriesStep2 = 0.0;
    int nMaxIterations = 30;         // pile-group iterations
    int nSeriesCurve = 0;            // "Courbe à afficher"
    int nLoadCaseShown = 0;          // "Charge à afficher"

    // The calculation kind a run follows and its results show. Pile groups and single laterally
    // loaded piles have a run of their own, with no series or probabilistic path: whatever kind the
    // project stores (a file can hold any), they are computed and shown as a detailed calculation.
    int RunCalcKind() const { return g_foundationKind == 5 || g_foundationKind == 6 ? 0 : g_calcKind; }

    // Whether g_standard is a code that the program gives the mode of module `module`: 0 (none chosen
    // yet), 3, 5 and 10 everywhere; 9 with oedometric data; the bearing-method codes 1 and 2 on SPT and
    // dynamic-penetrometer footings and 6, 7 and 8 for stone columns. Oedometric data do not read the
    // standard: any code is accepted there. Any other code would compute under a standard the user never
    // chose (an embankment would take the soil classes of NF P 94-261 for it).
    bool StandardKnownForMode(int module) const;

    // Methods to compute and show, each named by its project-file key.
    bool bCpSemPressioFasc62 = true;
    bool bCpSemPressioDTU = true;
    bool bCpSemPressioGlissement = true;
    bool bCpSemPressioRenversement = true;
    bool bCpSemPressioSeismeNFEN19985 = true;      // at most one of the three seismic checks is on
    bool bCpSemPressioSeismePseudoStatique = false;
    bool bCpSemPressioSeismeCNJOG = false;
    bool bCpSemPenetroStatFasc62 = true;
    bool bCpSemPenetroStatBowles = true;
    bool bCpSemPenetroStatDTU = true;
    bool bCpSemPenetroDynDTU = true;
    bool bCpSemPenetroDynMeyerhoff = true;
    bool bCpSemPenetroDynMeyerhoffRad = true;
    bool bCpSemSPTMeyerhoff = true;
    bool bCpSemSPTMeyerhoffRad = true;
    bool bCpSemTradDTU = true;
    bool bTassSemPressioFasc62 = true;
    bool bTassSemPressioYoung = true;
    bool bTassSemPressioRaideur = true;
    bool bTassSemPenetroStatMeyerhoff = true;
    bool bTassSemPenetroStatSchmertmann = true;
    bool bTassSemPenetroStatSchmertmannModif = true;
    bool bTassSemPenetroDynBurland = true;
    bool bTassSemPenetroDynTP = true;
    bool bTassSemPenetroDynPB = true;
    bool bTassSemPenetroDynAlpan = true;
    bool bCpRembPressioTerzaghi = true;
    bool bCpRembPressioCassan = true;
    bool bCpRembPressioCassanModif = true;
    bool bCpRembPressioMenard = true;
    bool bCpRembPressioSilvestri = true;
    bool bCpRembPressioMS = true;
    bool bCpRembTradTerzaghi = true;
    bool bCpRembTradCassan = true;
    bool bCpRembTradCassanModif = true;
    bool bCpRembTradMenard = true;
    bool bCpRembTradSilvestri = true;
    bool bCpRembTradMS = true;
    bool bTassRembPressioMenard = true;
    bool bCpPieuPressioFasc62Trac = true;
    bool bCpPieuPressioFasc62Compr = true;
    bool bCpPieuPenetroFasc62Trac = true;
    bool bCpPieuPenetroFasc62Compr = true;
    bool bCpPieuPressioDTU = true;
    bool bCpPieuPressioEC7Trac = true;
    bool bCpPieuPressioEC7Compr = true;
    bool bCpPieuPenetroEC7Trac = true;
    bool bCpPieuPenetroEC7Compr = true;
    bool bCpPieuPressioFZ = true;
    bool bCpPieuPenetroFZ = true;
    bool bCPColPressioSemME = true;
    bool bCPColPressioSemFHWA = true;
    bool bTassColPressioSemPriebe = true;
    bool bTassColPressioSemME = true;
    bool bTassColPressioSemSoffons = true;
    bool bTassColPressioSemFHWA = true;
    bool bCPColPressioRadSoffons = true;
    bool bCPColPressioRadPriebe = true;
    bool bCPColPressioRadFHWA = true;
    bool bTassPressioRadPriebe = true;
    bool bTassPressioRadME = true;
    bool bTassPressioRadFHWA = true;

    // Embankment output settings.
    std::vector<CPointReel> vResultPoints;     // x, y from the central axis (m); z unused
    std::vector<double> vResultTimes;          // parallel to vResultTimeUnits
    int nEmbankmentCorrection = 0;             // 0 Ménard D61/67, 1 Baguelin, 2 none (punching only)
    std::vector<int> vResultTimeUnits;         // time-unit code of each result time
    double dSecondaryStart = 95.0;             // start of the secondary settlement
    int nSecondaryStartUnit = 0;               // 0 degree of consolidation (%), 1 s, 2 h, 3 day, 4 month, 5 year
    std::vector<double> vConsolidationTargets; // parallel to vConsolidationTargetKinds
    std::vector<int> vConsolidationTargetKinds; // 0 residual primary settlement, 1 degree of consolidation (%)
    double dIntegrationDepth = 0.0;            // m; not above the embankment height: down to the last point
    int nOedometricLayers = 20;
    int nSettlementLayers = 100;
    double dTimeStep = 1.0;                    // consolidation time step
    int nTimeStepUnit = 4;                     // time-unit code of dTimeStep (4 = year)
    int nIsoGridX = 50;
    int nIsoGridY = 50;
    std::vector<std::uint32_t> vIsoColours{0x0000FF00u, 0x0000FFFFu, 0x000000FFu}; // 0x00BBGGRR: green, yellow, red
    std::vector<int> vIsoPositions{0, 10, 20}; // index in the colour table of each base colour
    std::vector<std::uint32_t> vIsoColourTable; // built by BuildIsoColourRamp
    int nIsoSteps = 21;                        // "Nombre de subdivision"
    bool bImposePartialFactors = false;        // "Imposer les facteurs de sécurité"

    // Stable codes of the two varied series parameters: the text id of the catalogue entry
    // (1627 to 1634 or 1670), 0 for none. The texts above are what the project file stores.
    int nSeriesParam1 = 0;
    int nSeriesParam2 = 0;

    CConfigSortie(); // the member initialisers above are the values of Init
    virtual ~CConfigSortie();
    CConfigSortie(const CConfigSortie&);
    CConfigSortie& operator=(const CConfigSortie&);

    void Init();

    // Partial factors: the effective value is the stored one when bImposePartialFactors is set,
    // else the NF P 94-262 default. gamma R;d1 depends on the pile type (NF P 94-262 code at the base)
    // and on the soil category at the base.
    double GetGammaRd1Compression(int pileType, int soilCode) const;
    double GetGammaRd1Traction(int pileType, int soilCode) const;
    double GetGammaRd2Compression() const;
    double GetGammaRd2Traction() const;
    double GetGammaBDurable() const;
    double GetGammaBAccidental() const;
    double GetGammaBSeismic() const;
    double GetGammaSDurable() const;
    double GetGammaSAccidental() const;
    double GetGammaSSeismic() const;
    double GetGammaStDurable() const;
    double GetGammaStAccidental() const;
    double GetGammaStSeismic() const;
    double GetGammaCrCharacteristic() const;
    double GetGammaCrQuasiPermanent() const;
    double GetGammaCrtCharacteristic() const;
    double GetGammaCrtQuasiPermanent() const;

    void SetGammaRd1Compression(double v) { dGammaRd1Compression = v; }
    void SetGammaRd2Compression(double v) { dGammaRd2Compression = v; }
    void SetGammaRd1Traction(double v) { dGammaRd1Traction = v; }
    void SetGammaRd2Traction(double v) { dGammaRd2Traction = v; }
    void SetGammaBDurable(double v) { dGammaBDurable = v; }
    void SetGammaBAccidental(double v) { dGammaBAccidental = v; }
    void SetGammaBSeismic(double v) { dGammaBSeismic = v; }
    void SetGammaSDurable(double v) { dGammaSDurable = v; }
    void SetGammaSAccidental(double v) { dGammaSAccidental = v; }
    void SetGammaSSeismic(double v) { dGammaSSeismic = v; }
    void SetGammaStDurable(double v) { dGammaStDurable = v; }
    void SetGammaStAccidental(double v) { dGammaStAccidental = v; }
    void SetGammaStSeismic(double v) { dGammaStSeismic = v; }
    void SetGammaCrCharacteristic(double v) { dGammaCrCharacteristic = v; }
    void SetGammaCrQuasiPermanent(double v) { dGammaCrQuasiPermanent = v; }
    void SetGammaCrtCharacteristic(double v) { dGammaCrtCharacteristic = v; }
    void SetGammaCrtQuasiPermanent(double v) { dGammaCrtQuasiPermanent = v; }

    double GetStoredGammaRd1Compression() const { return dGammaRd1Compression; }
    double GetStoredGammaRd2Compression() const { return dGammaRd2Compression; }
    double GetStoredGammaRd1Traction() const { return dGammaRd1Traction; }
    double GetStoredGammaRd2Traction() const { return dGammaRd2Traction; }
    double GetStoredGammaBDurable() const { return dGammaBDurable; }
    double GetStoredGammaBAccidental() const { return dGammaBAccidental; }
    double GetStoredGammaBSeismic() const { return dGammaBSeismic; }
    double GetStoredGammaSDurable() const { return dGammaSDurable; }
    double GetStoredGammaSAccidental() const { return dGammaSAccidental; }
    double GetStoredGammaSSeismic() const { return dGammaSSeismic; }
    double GetStoredGammaStDurable() const { return dGammaStDurable; }
    double GetStoredGammaStAccidental() const { return dGammaStAccidental; }
    double GetStoredGammaStSeismic() const { return dGammaStSeismic; }
    double GetStoredGammaCrCharacteristic() const { return dGammaCrCharacteristic; }
    double GetStoredGammaCrQuasiPermanent() const { return dGammaCrQuasiPermanent; }
    double GetStoredGammaCrtCharacteristic() const { return dGammaCrtCharacteristic; }
    double GetStoredGammaCrtQuasiPermanent() const { return dGammaCrtQuasiPermanent; }

    // Embankment time settings. Time-unit codes: 0 s, 1 hour, 2 day, 3 month (30.5 days), 4 year (366 days).
    static double TimeUnitToSeconds(int unit);
    double GetTimeStepSeconds() const;
    double GetResultTimeSeconds(int i) const;       // 0 for an index outside the result times
    std::string FormatResultTime(int i) const;      // label from text 37030 + unit; empty for another unit
    double GetSecondaryStartTimeSeconds() const;    // 0 when dSecondaryStart is a degree of consolidation
    void SortResultPoints();                        // stable, by y then x
    void SortResultTimes();                         // stable, by duration

    // Rebuilds vIsoColourTable from the base colours. Settings that would write outside the table or
    // divide by zero (band count outside 2..kMaxIsoSteps, a base count that differs from the position
    // count or is below 2, positions not strictly increasing inside the table) are replaced by the
    // default ramp, with a warning to the user; returns false in that case.
    bool BuildIsoColourRamp();
    // What the contour picture accepts: its band count, and the result grid's points each way.
    static constexpr int kMinIsoSteps = 2;
    static constexpr int kMaxIsoSteps = 200;
    static constexpr int kMinIsoGrid = 2;
    static constexpr int kMaxIsoGrid = 2000;

    // Method flags by their project-file keys ("#CHMETHAFFICH"), in declaration order.
    struct MethodFlagKey
    {
        const char* key;
        bool CConfigSortie::*flag;
    };
    static std::span<const MethodFlagKey> MethodFlagKeys();
    // The flag of a key, or nullptr when the text is not a key (such lines are ignored on reading).
    bool* FindMethodFlag(std::string_view key);

    // The three seismic checks are exclusive. The section names only the one that is on; when all three
    // are off it names kNoSeismicCheckKey, a line that older readers ignore as an unknown key.
    static constexpr const char* kNoSeismicCheckKey = "bCpSemPressioSeismeAucun";
    const char* GetSeismicCheckKey() const;
    // Applies a seismic key read back: that check on and the other two off (all off for
    // kNoSeismicCheckKey). False when the text is not one of the four seismic keys.
    bool ApplySeismicCheckKey(std::string_view key);

    // The lines of "#CHMETHAFFICH": the key of every flag that is off (the seismic flags apart), in
    // declaration order, then the seismic key of GetSeismicCheckKey.
    std::vector<std::string> GetMethodKeyLines() const;
    // Applies one line read back under "#CHMETHAFFICH" (after Init): a seismic key through
    // ApplySeismicCheckKey, another key switches its flag off. False, nothing changed, for a line
    // that is no key.
    bool ApplyMethodKeyLine(std::string_view line);

    // Varied series parameters, by the text id of their catalogue entry.
    static constexpr int kSeriesParamIds[] = {TextIdRange(1627, 8), 1628, 1629, 1630, 1631, 1632, 1633, 1634, TextId(1670)};
    // Sets the code and the text shown (the text of the code in the interface language).
    void SetSeriesParam1(int textId);
    void SetSeriesParam2(int textId);
    // Project reader: keeps the stored text and finds its code in any of the four languages
    // (0 when the text belongs to no catalogue entry).
    void SetSeriesParam1FromText(const std::string& text);
    void SetSeriesParam2FromText(const std::string& text);
};
