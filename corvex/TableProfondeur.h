#pragma once
// The soil of the bending-pile problem by depth interval: soil movement Y, reaction modulus Kh
// and ultimate pressure pu, in the engine's units (depths and Y in cm, Kh in kg/cm3, pu in
// kg/cm2). Rows are kept sorted by depth, never overlap (they may touch, gaps are allowed), and
// a row whose top equals its bottom is a value given at one depth (a point row).
//
// AddInterval lays a new interval over the table: what lies outside it keeps its values, what
// it covers takes the given values (the others keep the covered row's own), what falls in a gap
// takes only the given values (0 for the others). Before a run the table is sampled at the
// stations of the pile (SampleStations).
//
// Storage is fixed: 1000 rows inline, no allocation per row.

#include <array>
#include <span>

namespace corvex {

struct DepthRow {
    double DepthFrom = 0.0;
    double DepthTo = 0.0;
    double SoilDisplacement = 0.0;  // Y
    double ReactionModulus = 0.0;   // Kh
    double UltimatePressure = 0.0;  // pu
};

class CTableProfondeur {
public:
    static constexpr int kCapacity = 1000;
    static constexpr int kFull = -2;  // AddInterval / InsertAt: the result would exceed the capacity

    // 0; -1 when from > to; kFull when the result would hold more than kCapacity rows. The table
    // is unchanged on failure. A value whose flag is false is left as it is over existing rows.
    int AddInterval(double from, double to, double y, double kh, double pu, bool givenY, bool givenKh,
                    bool givenPu);
    int RemoveAt(int index);                     // 0; -1 outside 0..count-1
    int InsertAt(int index, const DepthRow& row); // 0; -1 outside 0..count; kFull when full
    void CopyFrom(const CTableProfondeur& other);
    void Clear() { count_ = 0; }

    // The values at depth z (always 0): a row's own values inside it, the mean where two rows
    // touch, straight-line interpolation across a gap, 0 above the first and below the last row.
    int ValuesAtDepth(double z, double& y, double& kh, double& pu) const;

    // Stations k = 0, 1, ... at depth k*dz while k*dz <= length: depth, Kh, pu and Y of each
    // into the arrays (each must hold length/dz + 1 entries, at most 1001). Returns the number
    // of stations; -1 (nothing written) when length/dz exceeds 1000 intervals.
    int SampleStations(double length, float dz, std::span<float> depth, std::span<float> kh,
                       std::span<float> pu, std::span<float> y) const;

    int Count() const { return count_; }
    const DepthRow& Row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    std::span<const DepthRow> Rows() const { return {rows_.data(), static_cast<std::size_t>(count_)}; }

    // Appends a row as it stands (the reader of a saved table); false when full.
    bool AppendRow(const DepthRow& row);

private:
    std::array<DepthRow, kCapacity> rows_{};
    int count_ = 0;
};

}  // namespace corvex
