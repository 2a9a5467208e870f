#pragma once
// What the three pile engines promise for any deck (their exit status): 0 when every problem of
// the deck was computed, 1 when the run could not go on, 2 when it went to its end but a
// computation failed. A deck computes, or the run exits non-zero and its listing says why: a run
// that computed nothing is no success.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engines/io/RecordSink.h"
#include "engines/piles/EngineFrame.h"
#include "fuzz/FuzzCheck.h"

namespace piles::fuzz {

inline bool Blank(std::string_view record)
{
    return record.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Whether a record of the listing holds `text`.
inline bool Lists(const engines::io::RecordList& listing, std::string_view text)
{
    return std::any_of(listing.records.begin(), listing.records.end(),
                       [&](const std::string& r) { return r.find(text) != std::string::npos; });
}

// `computed`: what the engine gives for a problem computed was given (its result records).
inline void CheckStatus(int status, const engines::io::RecordList& listing, bool computed)
{
    ::fuzz::Check(status == kExitSuccess || status == kExitStopped || status == kExitFailures,
                  "the exit status is 0, 1 or 2");
    if (status == kExitSuccess) {
        ::fuzz::Check(computed, "a run that exits 0 computed the deck's problems");
        return;
    }
    ::fuzz::Check(std::any_of(listing.records.begin(), listing.records.end(), [](const std::string& r) { return !Blank(r); }),
                  "a run that exits non-zero says why in its listing");
}

} // namespace piles::fuzz
