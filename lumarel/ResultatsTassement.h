#pragma once
// The numbers of one engine run read back from its result file (".out"): for up to five load
// cases, the final settlement of every sub-layer and the settlement reached at each requested time.

#include <string>

namespace platform {
class LineReader;
}

namespace lumarel {

class CResultatsTassement {
public:
    static constexpr int kMaxSubLayers = 20, kMaxCases = 5, kMaxTimes = 10;
    // Columns of a time row.
    enum TimeColumn {
        kCaseTime = 0,             // s since the start of the case
        kCaseSettlement = 1,       // m since the start of the case
        kTotalTime = 2,            // s since the start of the first case
        kCumulatedSettlement = 3,  // m since the start of the first case
        kGroundAltitude = 4,       // m
    };

    CResultatsTassement() { Clear(); }
    virtual ~CResultatsTassement() = default;
    CResultatsTassement(const CResultatsTassement&) = default;
    CResultatsTassement& operator=(const CResultatsTassement&) = default;

    void Clear();
    // Reads the engine's result file; true when the whole expected content was read and nothing
    // but blank lines follows it. Otherwise `error`, when given, holds the fault with its line (for
    // the run's message).
    bool ReadResultFile(platform::LineReader& reader, std::string* error = nullptr);

    int m_nSubLayers = 0;
    int m_nCases = 0;
    int m_nTimes[kMaxCases] = {};
    double m_dTimes[kMaxCases][kMaxTimes] = {};
    double m_dThickness[kMaxCases][kMaxSubLayers] = {};
    double m_dInitialStress[kMaxCases][kMaxSubLayers] = {};
    double m_dPreconsolidation[kMaxCases][kMaxSubLayers] = {};
    double m_dFinalStress[kMaxCases][kMaxSubLayers] = {};
    double m_dFinalSettlement[kMaxCases][kMaxSubLayers] = {};
    double m_dTotalSettlement[kMaxCases] = {};
    double m_dTimeRows[kMaxCases][kMaxTimes][5] = {};
};

// True when the engine writes no time row for a case: its only requested time lasts 1e-4 s or
// less (the case asks for its final settlement alone).
bool CaseHasNoTimeRows(int timeCount, double firstTime);

// The cases act one after the other on one soil column: each case's final settlement counts from
// the state the cases before it left, the part of their loads not yet consolidated included (a
// case computed without time leaves all of its load to the next one).
//
// The settlement reached when case `index` (0-based) begins: the cumulated settlement of the last
// time row of the cases before it, 0 when none has one. m.
double SettlementReachedBefore(const CResultatsTassement& r, int index);
// The settlement the loads of all the cases come to in the end: the settlement reached when the
// last case begins plus that case's final settlement (the sum of the cases' final settlements
// would count again what the earlier cases still had to settle). m.
double CombinedFinalSettlement(const CResultatsTassement& r);

}  // namespace lumarel
