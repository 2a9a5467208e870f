#pragma once

#include "tarvane/model/CasDeplacementSol.h"
#include "tarvane/model/Rectangle.h"
#include "tarvane/model/SolsFn.h"
#include "tarvane/model/Torseur.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// A deep foundation element (pile, barrette, micropile): section and its formulas in B and L, levels,
// pile types by standard (one type or up to 15 depth intervals), Young's modulus, concrete checks,
// loads to verify, negative skin friction, lateral data of a single pile and the load cases.
//
// Init gives every member its construction value except those marked "kept by Init", which live
// through the session: the section values the formulas recompute and the place on the sketch.
class CFondationProf
{
public:
    static constexpr int kMaxIntervalles = 15;

    // One load to verify: value (MN) and whether its field was filled in.
    struct Charge
    {
        double dValeur = 0.0;
        bool bSaisie = false;
        bool operator==(const Charge&) const = default;
    };
    // Positions in aCharges.
    enum ChargeIndex {
        CHARGE_ELU_FOND_MAX = 0,
        CHARGE_ELU_ACC_MAX = 1,
        CHARGE_ELS_RARE_MAX = 2,
        CHARGE_ELS_QP_MAX = 3,
        CHARGE_ELU_FOND_MIN = 4,
        CHARGE_ELU_ACC_MIN = 5,
        CHARGE_ELS_RARE_MIN = 6,
        CHARGE_ELS_QP_MIN = 7,
        CHARGE_ELU_SISM_MIN = 8,
        CHARGE_ELU_SISM_MAX = 9,
        CHARGE_COUNT = 10
    };

    double dB = 0.0;                 // width B of the section; diameter of a circular section (m)
    double dBBase = 0.0;             // width at the base when it differs (m)
    double dAire = 0.0;              // section area (m2), from the area formula; kept by Init
    double dPerimetre = 0.0;         // section perimeter (m), from the perimeter formula; kept by Init
    double dAireBase = 0.0;          // area at the base (m2)
    double dPerimetreBase = 0.0;     // perimeter at the base (m)
    int nModele = 0;                 // model type of a rigid inclusion (2 after CInclusionRigide::Init)
    double dTauxRecouvrement = 0.0;  // area ratio of a rigid inclusion (head area / mesh area)
    bool bVerifierCharges = true;    // the loads to verify are checked
    int nChargeTassement = 0;        // load used for the settlement: 0 ELS QP, 1 ELS rare, 2 ELU fond., 3 ELU acc., 4 ELU seismic
    bool bResistancePointe = false;  // the point resistance is taken into account
    double dHauteurFrottementNeglige = 0.0; // height below the head without skin friction (m)
    bool bTypeVariable = false;      // the pile type varies with depth (intervals below)
    std::array<double, kMaxIntervalles> dProfIntervalle{}; // start of each interval below the head level (m)
    std::array<int, kMaxIntervalles> nTypeIntervalleF62{};
    std::array<int, kMaxIntervalles> nTypeIntervalleDTU{};
    std::array<int, kMaxIntervalles> nTypeIntervalleNF{};
    int nNbIntervalles = 0;          // at most 15
    int nTypeSection = 0;            // pile of a group: 0 circular, 1 and 2 rectangular
    bool bSectionCirculaire = true;  // circular or square section; false: barrettes and walls
    double dL = 0.0;                 // largest dimension L of an elongated section (m)
    double dFc28 = 0.0;              // concrete strength at 28 days (MPa)
    bool bVerifierBeton = false;
    int nGroupeBetonF62 = 0;
    int nGroupeBetonDTU = 0;
    int nGroupeBetonNF = 0;
    bool bControleRenforce = false;
    bool bTubeBetonneASec = false;
    bool bBetonStructural = true;
    double dHe = 0.0;
    int nMethodeKcAlpha = 0;         // 1 "Tableau IV", 2 "Tableau IV bis", 0 none chosen
    bool bResserrementBattu = false;
    bool bExecutionSoignee = false;
    int nTypeF62 = 0;                // pile-type codes of the whole pile
    int nTypeDTU = 0;
    int nTypeNF = 0;
    int nTypeMicropieu = 0;
    double dProfBase = 0.0;          // depth of the toe below the natural ground (m)
    std::string sFormuleAire = "pi*(B/2)^2";
    std::string sFormulePerimetre = "pi*B";
    double dEncastrementPorteur = 0.0; // embedment in the bearing formation (m)
    bool bEncastrementPorteur = true;
    double dLongueur = 0.0;          // length from the head to the toe (m); head at dProfBase - dLongueur
    double dProfTF = 0.0;            // finished ground level (head level) below the natural ground (m)
    double dModuleYoung = 0.0;       // constant Young's modulus Eb (MPa)
    std::vector<std::pair<double, double>> vModuleProfondeur; // (bottom depth m, Eb MPa), sorted by depth
    std::vector<std::pair<double, double>> vTableInclusion;   // working table of the rigid-inclusion computation
    bool bModuleVariable = false;
    bool bRefoulement = false;
    bool bRealesage = false;
    bool bForageASec = false;
    bool bVibrofoncage = false;
    double dCoefReducPointe = 1.0;
    double dCoefReducFrottement = 1.0;
    std::array<Charge, CHARGE_COUNT> aCharges{}; // loads to verify (MN)
    double dChargeTassement = 0.0;   // load of the settlement curve (kN)
    bool bLargeurBaseDifferente = false;
    std::string sFormuleLargeurBase = "B";
    double dProfLargeurBase = 0.0;   // depth from which the base width applies (m below the natural ground)
    CRectangle rcCroquis;            // on the data sketch (view pixels); kept by Init
    bool bFrottementNegatif = false;
    double dHauteurRemblai = 0.0;    // fill causing negative friction (m)
    double dGammaRemblai = 0.0;      // kN/m3
    double dGammaSol = 0.0;          // kN/m3
    bool bNappeFrottementNegatif = false;
    double dProfNappeFrottementNegatif = 0.0; // m
    double dProfLimiteCalcul = 0.0;  // below the head (m)
    bool bProfLimiteCalcul = false;
    std::vector<CSolsFn> vSolsFrottementNegatif{CSolsFn()}; // one list per sounding
    int nSolsCourant = 0;            // current list of vSolsFrottementNegatif: the pile's current sounding
    double dSurchargeP0 = 0.0;       // kPa
    bool bFrottementNegatifGroupe = false;
    int nFiles = 0;                  // 0 single row, 1 several rows
    double dEntraxeFile = 0.0;       // m
    double dEntraxeFilesVoisines = 0.0; // m
    std::vector<CTorseur> vTorseurs; // load cases
    std::vector<int> vnTypeCas;      // design situation 0 to 5 (footing codes)
    std::vector<int> vnTypeCas2;     // load duration: 0 short term, 1 long term, 2 seismic (texts 1407, 1408, 1409)
    std::vector<double> vCoefCas;
    std::vector<bool> vbCas;
    int nLiaisonTete = 0;            // 0 free, 1 fixed, 2 supported, 3 fixed with free translation
    int nLiaisonPied = 0;            // 0 free, 1 fixed, 2 hinged
    double dIw = 0.0;                // cm4
    double dIv = 0.0;                // cm4
    double dSection3 = 0.0;
    double dSection4 = 0.0;
    double dIt = 0.0;                // cm4
    double dEyCourtTerme = 0.0;      // MPa
    double dEyLongTerme = 0.0;       // MPa
    bool bSolCoherentZc = false;
    bool bTalus = false;
    double dDistanceTalus = 0.0;     // m
    double dAngleTalus = 0.0;        // degrees
    std::vector<CCasDeplacementSol> vCasDeplacementSol;
    bool bUnitesMN = false;          // results of the pile shown in MN

    CFondationProf() = default; // the member initialisers are the values of Init
    virtual ~CFondationProf();
    CFondationProf(const CFondationProf&);
    CFondationProf& operator=(const CFondationProf&); // every member, the working table included

    void Init();

    double GetHeadDepth() const { return dProfBase - dLongueur; }

    // Section. Formulas are evaluated with B = dB and L = dL (the base ones with B = dBBase); a formula
    // that cannot be parsed or evaluated to a finite number sets the five section values to 0.
    void EvaluateSectionFormulas();
    double GetAreaAtDepth(double z) const;
    double GetPerimeterAtDepth(double z) const;
    double GetWidthAtDepth(double z) const;
    // Inertias in cm4 from dB and dL (cm); always true.
    bool ComputeInertiaIw(double& iw) const;
    bool ComputeInertiaIv(double& iv) const;
    bool ComputeTorsionIt(double& it) const;

    // Young's modulus by depth.
    bool AddYoungModulusPoint(double depth, double modulus);
    double GetYoungModulusAtDepth(double z) const;
    double GetYoungModulusFromTable(double z) const;

    // Pile-type intervals: 0 added, -1 an interval starts at that depth, -2 table full.
    int AddPileTypeInterval(double startDepth, int codeF62, int codeDTU, int codeNF);
    void SortPileTypeIntervals();
    void RemovePileTypeInterval(int index);
    bool HasDuplicatePileTypeDepths() const;
    // Code of the pile type at depth z below the natural ground (not below the head: the toe is at
    // dProfBase, the head at GetHeadDepth()).
    int GetPileTypeF62AtDepth(double z) const;
    int GetPileTypeDTUAtDepth(double z) const;
    int GetPileTypeNFAtDepth(double z) const;
    std::string GetPileTypeLabelAtDepth(double z, int testKind, int standard) const;
    // The label at the head, wherever the head lies below the natural ground.
    std::string GetHeadPileTypeLabel(int testKind, int standard) const;
    static std::string GetPileTypeLabelF62(int code);
    static std::string GetPileTypeLabelNF(int code);
    static std::string GetPileTypeLabelDTU(int code, int testKind);
    int GetPileClassNF() const;

    // A minimum load to verify is a pull, stored as a value <= 0: each of the five minimum loads stored
    // positive takes its negative.
    void MakeMinimumLoadsPulls();

    // Load cases (five parallel columns).
    int GetLoadCaseCount() const { return static_cast<int>(vTorseurs.size()); }
    void AddLoadCase(const CTorseur& torseur, int situation, int type2, double coef, bool flag);
    bool DeleteLoadCase(int index);
    bool DeleteAllLoadCases();

private:
    int IntervalCount() const;
    // Index of the interval holding depth z, -1 above the first (or without intervals).
    int FindIntervalAtDepth(double z) const;
};
