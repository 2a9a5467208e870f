#pragma once
// The FNV-1a hash of a run's status and every output text, printed in the benchmarks' labels so that
// a speed-up that changed a byte of the listing, the tables or the figures shows.

#include "engines/qesh/EngineRun.h"

#include <cstdint>
#include <string>

namespace qesh::bench {

inline std::uint64_t Fnv(std::uint64_t h, const std::string& bytes)
{
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= bytes.size();
    h *= 1099511628211ull;
    return h;
}

inline std::uint64_t OutputHash(const qesh::RunOutput& out)
{
    std::uint64_t h = 14695981039346656037ull;
    h = Fnv(h, std::to_string(out.status));
    for (const std::string* s : {&out.listing, &out.stationTable, &out.companionTable, &out.figure1, &out.figure2})
        h = Fnv(h, *s);
    return h;
}

} // namespace qesh::bench
