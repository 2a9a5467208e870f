#pragma once
// One consolidation study: title block, soil profile, site data, load cases and the
// settlement-against-time option; its study file (.qvd) and its engine input (.kzt).
//
// The study file is line-oriented text in keyword sections:
//   #VERSION / "Lumarel V1.03", #CARTOUCHE (eight lines), #COUCHES, #SOUSCOUCHES, #SOLS,
//   #DONNEES, one #CASCHARGEn per load case in application order, #OPTCALCUL last.
// Lines end with LF when written; CR LF is accepted on reading. Texts are Windows-1252.

#include "lumarel/CartoucheTassement.h"
#include "lumarel/CasCharge.h"
#include "lumarel/Couches.h"
#include "lumarel/DonneesSite.h"
#include "lumarel/SolsTassement.h"
#include "lumarel/SousCouches.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lumarel {

inline constexpr const char* kVersionString = "V1.03";
inline constexpr const char* kBuildDate = "06/07/2007";
inline constexpr int kMaxLoadCases = 5;

struct LumarelStudy {
    CCartoucheTassement cartouche;
    CCouches couches;
    CSousCouches sousCouches;
    CSolsTassement sols;
    CDonneesSite site;
    std::vector<std::unique_ptr<CCasCharge>> cas;  // in application order, at most 5
    bool optionTempsTassement = false;              // also compute settlement against time

    LumarelStudy() = default;
    LumarelStudy(const LumarelStudy& other) { *this = other; }
    LumarelStudy& operator=(const LumarelStudy& other);
    LumarelStudy(LumarelStudy&&) = default;
    LumarelStudy& operator=(LumarelStudy&&) = default;

    // The new-study defaults: one layer (interfaces 1 and 2), one sub-layer down to 10 m of soil 0
    // without preconsolidation pressure, ground at 30 m, water table at 25 m. The
    // settlement-against-time option is kept.
    void ResetStudy();

    // The study file's text.
    std::string WriteDocument() const;
    // The engine input (.kzt) with the first `caseCount` load cases (-1: all).
    std::string WriteEngineInput(int caseCount = -1) const;

    bool HasTrapezoidalFill() const;
};

struct StudyReadResult {
    bool ok = false;
    int fileVersion = 0;   // 0 for V1.00 .. 3 for V1.03
    std::string message;   // the message shown when the open fails
};

// Reads a study from the lines of its file into `study` (which is replaced only on success:
// a file that cannot be read whole leaves the study as it was).
StudyReadResult ReadDocument(const std::vector<std::string>& lines, LumarelStudy& study);
// Reads a study file; its bytes are Windows-1252 with LF or CR LF line ends.
StudyReadResult ReadStudyFile(const std::filesystem::path& path, LumarelStudy& study);
// Saves the study (written whole or not at all); false with the reason in `error`. Characters
// that Windows-1252 cannot hold are written as '?' and counted in `replaced` when given.
bool SaveStudyFile(const std::filesystem::path& path, const LumarelStudy& study, std::string* error,
                   std::size_t* replaced = nullptr);

}  // namespace lumarel
