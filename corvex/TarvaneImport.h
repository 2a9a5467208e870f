#pragma once
// Import of a project of the main program (its older 8-bit formats, "Tarvane V0.0" to
// "Tarvane V1.13") into the bending-pile problem: title block, pile diameter, length, modulus
// and vertical load, and one depth-table row per pressuremeter point with the reaction modulus
// Kh worked out from the pressuremeter modulus and the ultimate pressure pu = 10 x pl.
//
// The project file is only read. Everything is worked out on copies and handed back only when
// the whole import succeeded, so a refused file changes nothing. A line the import reads holds the
// fields of its layout: one cut short (a missing value would be read as 0), a blank line among the
// points, or a line with more fields than its layout refuses the file, naming the line and its text.
// Blank lines that end the points, before the next keyword or the end of the file, are nothing.

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "corvex/ProblemRecords.h"

namespace corvex {

// The choices of the rheological-coefficient dialog (deep foundations): the coefficient alpha
// from the surface, up to six depth steps below which alpha changes, the critical depth factor,
// the term and the two reductions.
struct RheologicalChoice {
    double Alpha0 = 0.0;
    std::array<bool, 6> StepUsed{};
    std::array<double, 6> StepDepth{};  // m below the final ground level
    std::array<double, 6> StepAlpha{};
    bool CriticalDepthFourB = false;  // zc = 4B, else 2B
    bool LongTerm = false;            // else short term
    bool Reduction1 = false;          // Kh x min(0.5 (1 + z / zc), 1)
    bool Reduction2 = false;          // Kh / term factor
};

// The problem dialog's fields the import fills, in the user's units.
struct ImportedPileFields {
    float Diameter = 0.f;
    float PileLength = 0.f;
    float PileModulus = 0.f;
    float VerticalLoad = 0.f;
    float StationSpacing = 0.f;
};

inline constexpr int kImportMaxPoints = 200;

struct ImportOutcome {
    bool Imported = false;
    std::string Message;  // why not, for the user; empty on success
    int PointCount = 0;
};

// Index 0..17 of a version line, -1 for any other line.
int TarvaneVersionIndex(const std::string& firstLine);

// Reaction modulus Kh (kPa/m) of a pressuremeter modulus em (MPa) for a pile of diameter b (m)
// and a rheological coefficient alpha. 0 for a negative diameter.
double ReactionModulusFromPressuremeter(double em, double b, double alpha);

// Imports `path` for the unit system `unitSystem`. `fields` hold the dialog's values on entry
// (kept where the file says nothing); `askRheology` is asked once per deep-foundation sounding
// section. On success `fields`, `title` and `table` are replaced; otherwise none is touched.
ImportOutcome ImportTarvaneDocument(const std::filesystem::path& path, int unitSystem, ImportedPileFields& fields,
                                    TitleBlock& title, CTableProfondeur& table,
                                    const std::function<RheologicalChoice()>& askRheology);

// The same from the bytes of a project held in memory.
ImportOutcome ImportTarvaneText(std::string bytes, int unitSystem, ImportedPileFields& fields, TitleBlock& title,
                                CTableProfondeur& table, const std::function<RheologicalChoice()>& askRheology);

}  // namespace corvex
