#pragma once
// What the three pile engines promise for any deck (their exit status): 0 when every problem of
// the deck was computed, 1 when the run could not go on, 2 when it went to its end but a
// computation failed. A deck computes, or the run exits non-zero and its listing says why: a run
// that computed nothing is no success.
//
// "Computed" is judged by what only a computation writes, never by a text a deck can put in the
// listing: a title is echoed as one record of free text (a title "Charge ultime en compression"
// reads as that record), and the warnings and refusals quote deck text after a fixed start. So a
// result is found as a block of consecutive records of the engine's own fixed texts and numbers,
// two at least, where the records around a title are other fixed texts or blank.
#include <algorithm>
#include <charconv>
#include <cmath>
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

// The numbers of a text, blank-separated; false when a word is no finite number.
inline bool FiniteNumbers(std::string_view text, std::vector<double>& out)
{
    out.clear();
    std::size_t at = text.find_first_not_of(' ');
    while (at != std::string_view::npos) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        double v = 0.0;
        const auto [next, ec] = std::from_chars(text.data() + at, text.data() + end, v);
        if (ec != std::errc() || next != text.data() + end || !std::isfinite(v))
            return false;
        out.push_back(v);
        at = text.find_first_not_of(' ', end);
    }
    return true;
}

// One record of a block: `start` exactly at its beginning (an empty `start`: a blank record), then
// `numbers` finite numbers and nothing else (-1: whatever follows).
struct Line {
    std::string_view start;
    int numbers = -1;
};

inline bool Matches(std::string_view record, const Line& line)
{
    if (line.start.empty())
        return Blank(record);
    if (record.substr(0, line.start.size()) != line.start)
        return false;
    if (line.numbers < 0)
        return true;
    std::vector<double> values;
    return FiniteNumbers(record.substr(line.start.size()), values) && static_cast<int>(values.size()) == line.numbers;
}

// The records at which the block begins, in order.
inline std::vector<std::size_t> Blocks(const engines::io::RecordList& listing, const std::vector<Line>& block)
{
    std::vector<std::size_t> at;
    const auto& r = listing.records;
    for (std::size_t i = 0; i + block.size() <= r.size(); ++i) {
        bool all = true;
        for (std::size_t k = 0; k < block.size() && all; ++k)
            all = Matches(r[i + k], block[k]);
        if (all)
            at.push_back(i);
    }
    return at;
}

// Every problem the listing starts (`starts`: where each begins) holds, before the next one, at
// least `least` of the blocks found at `results`.
inline bool EachHolds(const std::vector<std::size_t>& starts, const std::vector<std::size_t>& results,
                      std::size_t listingSize, std::size_t least = 1)
{
    for (std::size_t p = 0; p < starts.size(); ++p) {
        const std::size_t end = p + 1 < starts.size() ? starts[p + 1] : listingSize;
        const auto n = static_cast<std::size_t>(std::count_if(
            results.begin(), results.end(), [&](std::size_t i) { return i > starts[p] && i < end; }));
        if (n < least)
            return false;
    }
    return true;
}

// module_nembra: each case opens with the banner; each set of limits computed gives the two
// ultimate loads, one blank record apart (a title is followed by two blank records).
inline bool NembraComputed(const engines::io::RecordList& listing)
{
    const auto cases = Blocks(listing, {Line{"               __________________________________________"},
                                        Line{"                CALCUL DE LA CAPACITE PORTANTE D UN PIEU"}});
    const auto ultimate = Blocks(listing, {Line{"               Charge ultime en compression", 1}, Line{},
                                           Line{"               Charge ultime en traction   ", 1}});
    return !cases.empty() && EachHolds(cases, ultimate, listing.records.size());
}

// module_ostrel: each problem opens with its two header lines (its title follows a blank record and
// is followed by a line of asterisks); its load matrix says how many load cases it has, and each
// case computed ends with its sums and the loads applied.
inline bool OstrelComputed(const engines::io::RecordList& listing)
{
    const auto problems = Blocks(listing, {Line{"               ********************************************", 0},
                                           Line{"               TRIDIMENSIONAL RIGID CAP PILE GROUP ANALYSIS", 0}});
    const auto matrices = Blocks(listing, {Line{"     The P-matrix for "}, Line{"     1   PX = "}});
    const auto totals = Blocks(listing, {Line{"Total =", 6}, Line{"         ("}});
    if (problems.empty())
        return false;
    for (std::size_t p = 0; p < problems.size(); ++p) {
        const std::size_t end = p + 1 < problems.size() ? problems[p + 1] : listing.records.size();
        int cases = -1;
        for (std::size_t m : matrices)
            if (m > problems[p] && m < end) {
                std::vector<double> count;
                const std::string& r = listing.records[m];
                const std::size_t words = r.find(" load cases", 22);
                if (words == std::string::npos || !FiniteNumbers(std::string_view(r).substr(22, words - 22), count) ||
                    count.size() != 1)
                    return false;
                cases = static_cast<int>(count[0]);
            }
        const auto sums = std::count_if(totals.begin(), totals.end(), [&](std::size_t t) { return t > problems[p] && t < end; });
        if (cases < 1 || sums != cases)
            return false;
    }
    return true;
}

// module_corvex: the pile's data open each inertia value computed (its title is followed by blank
// records), and its two result files hold one record per station, its depth and its value, both
// finite, the same depths in the same order.
inline bool CorvexComputed(const engines::io::RecordList& listing, const engines::io::RecordList& displacements,
                           const engines::io::RecordList& moments)
{
    const auto data = Blocks(listing, {Line{" DIAMETRE DU PIEU         :"}, Line{" MODULE DU PIEU           :"}});
    if (data.empty() || displacements.records.empty() || displacements.records.size() != moments.records.size())
        return false;
    std::vector<double> d, m;
    for (std::size_t i = 0; i < displacements.records.size(); ++i) {
        if (!FiniteNumbers(displacements.records[i], d) || !FiniteNumbers(moments.records[i], m) || d.size() != 2 ||
            m.size() != 2 || d[0] != m[0])
            return false;
    }
    return true;
}

// `computed`: what only a computation writes was found for every problem the deck holds.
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
