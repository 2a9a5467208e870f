#pragma once
// Extending a sounding below its deepest point when a calculation needs deeper values: the fields
// the extension offers for a mode, their values as it opens (those of the deepest point), and the
// two points its OK adds. The console program confirms the fields as they open; the extension
// dialog lets the user edit them first. Both add the points through AddSoundingExtension.

#include <vector>

class CStockApprProba;
class CValPressio;

enum class SoundingExtensionMode {
    None,            // no field: nothing is added
    ShallowPressio,  // limit pressure, modulus, alpha (footing or embankment)
    ShallowPenetro,  // cone resistance and penetrometer factor
    ShallowOneValue, // SPT blow count or dynamic cone resistance
    PilePressio,     // limit pressure, modulus, formation
    PilePenetro,     // cone resistance, formation, factor
    StoneColumns,    // limit pressure, modulus, alpha, unit weight, fifth value
};

SoundingExtensionMode SoundingExtensionModeOf(int module, int testKind, int structure);

// The fields of the extension, as typed (MPa, kN/m3, codes as numbers).
struct SoundingExtensionFields {
    double first = 0.0;      // limit pressure, cone resistance, blow count
    double second = 0.0;     // modulus
    double third = 0.0;      // alpha, or the penetrometer factor
    double unitWeight = 0.0; // stone columns
    double fifth = 0.0;      // stone columns: value 6 of the points
    int formation = 0;       // piles: index in the standard's formation list
};

// The fields as they open, from the deepest point of a sounding that has one. The penetrometer factor
// shows the factor of the deepest point's soil code (0: 2, 1: 3, 2: 4.5, a typed factor -f: f).
SoundingExtensionFields SoundingExtensionFieldsFromDeepest(const CValPressio& sounding, SoundingExtensionMode mode);

// Adds the two points of the extension, at the deepest depth + 0.01 m and at the required depth +
// 0.01 m, each marked as added, with depths and typed values rounded to 4 decimals. Alpha is stored
// as 0 while the sounding's uniform alpha applies. Returns the number of points added (0 in a mode
// without fields, fewer than 2 when the sounding is full).
int AddSoundingExtension(CValPressio& sounding, SoundingExtensionMode mode, double requiredDepth,
                         const SoundingExtensionFields& fields);

// The per-point tables of the probabilistic store that follow the soundings of a mode (testKind tells
// the SPT, 2, from the dynamic penetrometer, 3, in the shallow module).
std::vector<int> SoundingExtensionProbabilisticTables(SoundingExtensionMode mode, int testKind);

// Keeps the probabilistic store in step with `added` points added below the deepest one of sounding
// `sounding` (its position in its store): each of the mode's per-point lists of that sounding gets
// copies of its last entry, so that the new points inherit the deepest point's data. Stone columns
// also extend their list of fifth values. An empty list stays empty.
void ExtendProbabilisticTables(CStockApprProba& store, SoundingExtensionMode mode, int testKind, int sounding,
                               int added);
