/*
 * Loads the engine's text output into fixed arrays and derives cumulated settlements from them.
 * ReadResultFile pulls lines through a local Scanner, which counts them and turns a bad one into
 * an error naming its number; each count is range-checked before it bounds a loop. The reader and
 * SettlementReachedBefore share CaseHasNoTimeRows, so both agree on which cases hold time rows.
 * After a failure the arrays keep what was read so far, so rely on them only after a true return.
 */
#include "lumarel/ResultatsTassement.h"

#include <algorithm>

#include "lumarel/LumarelHelpers.h"
#include "lumarel/StudyLines.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"
#include "platform/core/VisibleText.h"

#include <cstring>

namespace lumarel {

void CResultatsTassement::Clear() {
    m_nSubLayers = 0;
    m_nCases = 0;
    std::memset(m_nTimes, 0, sizeof m_nTimes);
    std::memset(m_dTimes, 0, sizeof m_dTimes);
    std::memset(m_dThickness, 0, sizeof m_dThickness);
    std::memset(m_dInitialStress, 0, sizeof m_dInitialStress);
    std::memset(m_dPreconsolidation, 0, sizeof m_dPreconsolidation);
    std::memset(m_dFinalStress, 0, sizeof m_dFinalStress);
    std::memset(m_dFinalSettlement, 0, sizeof m_dFinalSettlement);
    std::memset(m_dTotalSettlement, 0, sizeof m_dTotalSettlement);
    std::memset(m_dTimeRows, 0, sizeof m_dTimeRows);
}

// A count of 0 gives false, so callers treat it apart: the reader's row loop then runs zero times,
// and SettlementReachedBefore tests for it before indexing the last row.
bool CaseHasNoTimeRows(int timeCount, double firstTime) { return timeCount == 1 && firstTime <= 1e-4; }

// Walks back through the earlier cases and stops at the first that has time rows. With rows in
// case 0 but none in case 1, index 2 skips case 1 and returns the last row of case 0; index 0
// starts at -1 and gives 0.
double SettlementReachedBefore(const CResultatsTassement& r, int index) {
    for (int c = std::min(index, r.m_nCases) - 1; c >= 0; --c) {
        const int times = r.m_nTimes[c];
        if (times == 0 || CaseHasNoTimeRows(times, r.m_dTimes[c][0])) continue;
        return r.m_dTimeRows[c][times - 1][CResultatsTassement::kCumulatedSettlement];
    }
    return 0.0;
}

double CombinedFinalSettlement(const CResultatsTassement& r) {
    if (r.m_nCases < 1) return 0.0;
    const int last = r.m_nCases - 1;
    // If case 0 ends at 0.12 m cumulated out of a final 0.30 m and the last case's final
    // settlement is 0.25 m, the result is 0.37 m, not 0.55 m.
    return SettlementReachedBefore(r, last) + r.m_dTotalSettlement[last];
}

namespace {

class Scanner {
public:
    Scanner(platform::LineReader& reader, std::string* error) : reader_(reader), error_(error) {}

    // Parsing follows the pointer types in args; fields only feeds the assert and format describes
    // the record, so editing the format string alone changes nothing that is read.
    template <typename... Args>
    bool Line(int fields, const char* what, const char* format, Args*... args) {
        std::string line;
        if (!reader_.ReadLine(line)) return Fail(number_ + 1, std::string("fin de fichier avant ") + what);
        ++number_;
        // The engine's record, its numbers whole and finite ("1.5x", "nan" are no result).
        assert(fields == static_cast<int>(sizeof...(Args)) && format != nullptr);
        (void)fields;
        (void)format;
        const std::string why = ReadNumbers(line, args...);
        if (!why.empty()) return Fail(number_, std::string(what) + " illisible : " + why + " : \"" + platform::VisibleText(line) + "\"");
        return true;
    }
    // `line`: the number of the line at fault (from 1).
    bool Fail(int line, const std::string& why) {
        if (error_) *error_ = platform::StringPrintf("ligne %d : %s", line, why.c_str());
        return false;
    }
    // The engine writes nothing after the last case: a line that holds more than blanks means
    // that the file is not the one the counts describe.
    bool Finished() {
        for (std::string line; reader_.ReadLine(line);) {
            ++number_;
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                return Fail(number_, "données après le dernier cas de charge : \"" + platform::VisibleText(line) + "\"");
        }
        return true;
    }
    // An error names the line last read, so call this straight after the Line that gave the value.
    // Both 0 and max pass.
    bool Range(int value, int max, const char* what) {
        if (value >= 0 && value <= max) return true;
        if (error_) *error_ = platform::StringPrintf("ligne %d : %s %d hors de 0 à %d", number_, what, value, max);
        return false;
    }

private:
    platform::LineReader& reader_;
    std::string* error_;
    int number_ = 0;
};

double R(double v) { return RoundToDecimals(v, 10); }

}  // namespace

bool CResultatsTassement::ReadResultFile(platform::LineReader& reader, std::string* error) {
    Scanner in(reader, error);
    int subLayers = 0, cases = 0;
    if (!in.Line(1, "le nombre de sous-couches", "%d", &subLayers) ||
        !in.Range(subLayers, kMaxSubLayers, "nombre de sous-couches"))
        return false;
    m_nSubLayers = subLayers;
    if (!in.Line(1, "le nombre de cas de charge", "%d", &cases) || !in.Range(cases, kMaxCases, "nombre de cas"))
        return false;
    m_nCases = cases;
    for (int c = 0; c < cases; ++c) {
        int times = 0;
        if (!in.Line(1, "le nombre de temps", "%d", &times) || !in.Range(times, kMaxTimes, "nombre de temps"))
            return false;
        m_nTimes[c] = times;
        for (int i = 0; i < times; ++i) {
            float t = 0.0f;
            if (!in.Line(1, "un temps demandé", "%f", &t)) return false;
            // The time passes through single precision: 0.1 in the file is stored as 0.1000000015
            // after rounding to 10 decimals.
            m_dTimes[c][i] = R(double(t));
        }
        for (int k = 0; k < subLayers; ++k) {
            double v[5] = {};
            if (!in.Line(5, "une ligne de sous-couche", "%lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4]))
                return false;
            m_dThickness[c][k] = R(v[0]);
            m_dInitialStress[c][k] = R(v[1]);
            m_dPreconsolidation[c][k] = R(v[2]);
            m_dFinalStress[c][k] = R(v[3]);
            m_dFinalSettlement[c][k] = R(v[4]);
        }
        double total = 0.0;
        if (!in.Line(1, "le tassement final total", "%lf", &total)) return false;
        m_dTotalSettlement[c] = R(total);
        // Such a case has no row lines in the file, so going on would consume the next case's time
        // count as a row.
        if (CaseHasNoTimeRows(times, m_dTimes[c][0])) continue;
        for (int i = 0; i < times; ++i) {
            double v[5] = {};
            if (!in.Line(5, "une ligne de temps", "%lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4])) return false;
            for (int j = 0; j < 5; ++j) m_dTimeRows[c][i][j] = R(v[j]);
        }
    }
    return in.Finished();
}

}  // namespace lumarel
