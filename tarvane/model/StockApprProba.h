#pragma once

#include <array>
#include <string>
#include <vector>

// The units of the probabilistic approach's results in a mode (calculation module, structure, standard
// and bearing result choice B, "Courbe à afficher"): those of the value axis of their charts, and so
// of the targets typed as a value (the questions on the probability of a value). Bearing: MN for piles, kPa
// for stone columns, MN for the design resistance Rv;d of a footing under NF P 94-261 (B = 1 to 3, and
// whatever B with `loadCases` above 1, each case then plotting its Rv;d), MPa for the other footings.
// Settlement: mm for piles, cm otherwise.
std::string ProbabilisticBearingUnit(int module, int structure, int standard, int bearingResult, int loadCases);
std::string ProbabilisticSettlementUnit(int module, int structure);

// The inputs of the probabilistic approach ("Approche probabiliste"): per-sounding tables of
// coefficients of variation (one outer entry per sounding, one value per point) and per-sounding values.
class CStockApprProba
{
public:
    // What each of the 22 tables holds (sounding store kind and value column), in the order of the
    // project file.
    enum Table {
        TAB_PRESSIO_PL = 0,      // pressuremeter, footings (store kind 0): Pl
        TAB_PRESSIO_E = 1,       // (0): E
        TAB_PRESSIO_ALPHA = 2,   // (0): alpha
        TAB_PENETRO_1 = 3,       // static penetrometer, footings (1): first value
        TAB_PENETRO_2 = 4,       // (1): second value
        TAB_SPT = 5,             // SPT (3)
        TAB_PENEDYN = 6,         // dynamic penetrometer (2)
        TAB_PRESSIO_PROF_PL = 7, // pressuremeter, deep foundations (5) and pile groups (10): Pl
        TAB_PRESSIO_PROF_E = 8,  // (5), (10): E
        TAB_PENETRO_PROF_1 = 9,  // static penetrometer, deep foundations (6): first value
        TAB_PENETRO_PROF_2 = 10, // (6): second value
        TAB_COLBAL_PL = 11,      // stone columns (7): Pl
        TAB_COLBAL_E = 12,       // (7): E
        TAB_COLBAL_ALPHA = 13,   // (7): alpha; also the third list of pile groups (10)
        TAB_COLBAL_REM = 14,     // (7): Rem (value 6)
        TAB_TRAD_PROF_C = 15,    // c-phi, deep foundations (9): c
        TAB_TRAD_PROF_PHI = 16,  // (9): phi
        TAB_IR_PL = 17,          // rigid inclusions (8): Pl
        TAB_IR_E = 18,           // (8): E
        TAB_IR_ALPHA = 19,       // (8): alpha
        TAB_IR_GAMMA = 20,       // (8): gamma
        TAB_IR_NU = 21,          // (8): nu
        TABLE_COUNT = 22
    };

    std::array<std::vector<std::vector<double>>, TABLE_COUNT> vvTables;
    std::vector<double> vValeurs1{0.0};  // footings: uniform alpha
    std::vector<double> vValeurs2{0.0};  // stone columns: uniform alpha
    std::vector<double> vValeurs3;       // stone columns: fifth column per point (not split by sounding)
    std::array<double, 5> dEcartTypeColonne{}; // diameter, oedometric modulus, friction angle, Pl*, rheological coefficient
    std::vector<double> vValeurs4{0.0};  // footings, c-phi: first value
    std::vector<double> vValeurs5{0.0};  // footings, c-phi: second value
    std::vector<double> vValeurs6{0.0};  // footings, c-phi: third value
    std::vector<double> vValeurs7{0.0};  // rigid inclusions: uniform alpha
    double dValeurCibleTassement = 0.0;  // "valeur à atteindre" of the settlement question
    double dValeurCibleCapacite = 0.0;   // "valeur à atteindre" of the bearing-capacity question
    int nLoiSortie = 1;                  // output law: the entry of text 1134, 1135 or 1136 (0, 1, 2)
    int nCalculTassement = 0;            // settlement question 0 to 3
    int nCalculCapacite = 0;             // bearing-capacity question 0 to 3
    bool bActif = false;                 // the probabilistic inputs are in use
    int nIndiceSondage = 0;              // the sounding whose tables are shown and resized

    CStockApprProba() { Init(); }
    virtual ~CStockApprProba() = default;
    CStockApprProba(const CStockApprProba&) = default;
    CStockApprProba& operator=(const CStockApprProba&) = default;

    void Init();

    // Which outer entry of the tables (and of the per-sounding vectors) holds a sounding's
    // coefficients. The project file keeps one list for the footing soundings (kinds 0 to 4), the
    // stone columns (7), the rigid inclusions (8) and the deep c-phi soundings (9): that list, at
    // entry 0, belongs to the kind's current sounding. The piles (5, 6) and the pile groups (10)
    // keep one list per sounding.
    static bool OneListKind(int kind) { return kind != 5 && kind != 6 && kind != 10; }
    // Callers pass the kind's current sounding of the project (the one whose points they show or
    // compute), never nIndiceSondage, which a caller may have put back to another sounding.
    static int ListOfSounding(int kind, int sounding) { return OneListKind(kind) ? 0 : sounding; }

    // Gives every table and every per-sounding vector exactly n outer entries: kept entries stay,
    // new ones are empty lists or zeros.
    void Resize(int n);

    // One sounding's point list of one table: sized to `points` (new entries 0), or one point removed.
    // Indices outside the tables change nothing.
    void ResizePointList(int table, int sounding, int points);
    void RemovePointEntry(int table, int sounding, int point);

    // Output law of a list text in any of the four languages: 0, 1, 2 for texts 1134, 1135, 1136,
    // -1 for any other text (the caller then leaves nLoiSortie unchanged).
    static int OutputLawFromText(const std::string& text);
};
