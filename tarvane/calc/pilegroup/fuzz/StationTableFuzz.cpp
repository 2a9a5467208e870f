// Any bytes as the station table (".ls3") that Tarvane reads back from the lateral-pile engine for
// a pile of n nodes. Four bytes choose the pile, the rest is the table:
//   0-1    n, 2 to 2300 (little-endian, modulo)
//   2      the increment dz
//   3      bits 0-1 the head's depth, bit 2 a head force
// Whatever the table holds, it is read or refused without a fault, and:
//  - a table read had a row for every station -1 to n (a partial table is never a solution);
//  - its profiles have a value a node, every one finite, at the depths of the nodes;
//  - the W and M of its rows, given as the values the in-process engine hands over, give the same
//    profiles (the road the main program takes), and are refused where the text is;
//  - a table the engine wrote reads the same with CR LF or LF line ends, and with or without a
//    line feed after its last row.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <algorithm>

#include "fuzz/FuzzCheck.h"
#include "tarvane/calc/pilegroup/LateralDeck.h"

namespace {

const double kIncrements[] = {0.01, 0.1, 0.25, 1.0};
const double kHeadDepths[] = {0.0, 2.5, -1.0, 40.0};

bool Same(const LateralProfiles& a, const LateralProfiles& b)
{
    return a.shearForces == b.shearForces && a.rotations == b.rotations && a.bendingMoments == b.bendingMoments &&
           a.deflections == b.deflections && a.depths == b.depths;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const int n = 2 + (data[0] | data[1] << 8) % 2299;
    const double dz = kIncrements[data[2] % std::size(kIncrements)];
    const double headDepth = kHeadDepths[data[3] & 3];
    const double headForce = (data[3] & 4) != 0 ? 100.0 : 0.0;
    const std::string table(reinterpret_cast<const char*>(data) + 4, size - 4);

    LateralProfiles profiles;
    const bool read = ReadStationTable(table, n, dz, headDepth, headForce, profiles);
    // The rows' W and M as values, for as many rows as read whole (stations -1 to n + 1 at most).
    std::vector<float> w, m;
    for (std::size_t at = 0; at < table.size() && w.size() < static_cast<std::size_t>(n) + 2;) {
        const std::size_t end = std::min(table.find('\n', at), table.size());
        const char* p = table.data() + at;
        float values[6] = {};
        bool whole = true;
        for (float& v : values)
            whole = whole && ReadStationField(p, table.data() + end, v);
        if (!whole)
            break;
        w.push_back(values[1]);
        m.push_back(values[3]);
        at = end + 1;
    }
    LateralProfiles fromValues;
    const bool readValues = ReadStationValues(w, m, n, dz, headDepth, headForce, fromValues);
    fuzz::Check(readValues == read, "the values of the rows are read where the text is, and refused where it is");
    if (!read)
        return 0;
    fuzz::Check(Same(fromValues, profiles), "the values of the rows give the profiles of the text");
    std::size_t rows = 0;
    for (std::size_t at = 0; at < table.size(); ++rows) {
        const std::size_t end = table.find('\n', at);
        at = end == std::string::npos ? table.size() : end + 1;
    }
    fuzz::Check(rows >= static_cast<std::size_t>(n) + 2, "a table read has a row for every station -1 to n");
    const auto nodes = static_cast<std::size_t>(n);
    fuzz::Check(profiles.depths.size() == nodes && profiles.deflections.size() == nodes &&
                    profiles.bendingMoments.size() == nodes && profiles.shearForces.size() == nodes &&
                    profiles.rotations.size() == nodes,
                "a profile has a value a node");
    for (std::size_t i = 0; i < nodes; ++i) {
        fuzz::Check(std::isfinite(profiles.deflections[i]) && std::isfinite(profiles.bendingMoments[i]) &&
                        std::isfinite(profiles.shearForces[i]) && std::isfinite(profiles.rotations[i]),
                    "every value of the profiles is finite");
        fuzz::Check(std::fabs(profiles.depths[i] - (headDepth + static_cast<double>(i) * dz)) <= 1e-9 * (1.0 + std::fabs(profiles.depths[i])),
                    "the profiles are at the depths of the nodes");
    }

    // The engine writes CR LF; another writer LF, with or without a last line feed.
    if (table.find('\r') != std::string::npos)
        return 0;
    std::string crlf;
    for (const char c : table)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    LateralProfiles other;
    fuzz::Check(ReadStationTable(crlf, n, dz, headDepth, headForce, other) && Same(other, profiles),
                "a table reads the same with CR LF line ends");
    if (!table.empty() && table.back() != '\n')
        fuzz::Check(ReadStationTable(table + "\n", n, dz, headDepth, headForce, other) && Same(other, profiles),
                    "a table reads the same with a line feed after its last row");
    return 0;
}
