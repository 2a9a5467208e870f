#pragma once
// Reading the engines' results back into the problem after a run.
//
// - module_corvex: the displacement (.dep) and moment (.mom) files, one free-form record per
//   station (depth, value; the value in columns 26-50); only the first StationCount records are
//   read (the block of the first inertia value). Extremes start at 0, so the largest is never
//   negative and the smallest never positive.
// - module_nembra: its listing (.ou1): the ultimate loads, then per increment the total load and
//   the head displacement.
// - module_ostrel: its listing (.out): per pile the displacements and forces in its axes, then
//   the force components in the cap's axes.
//
// Each reader returns true only when it read everything it needs; on false it has shown its
// message (Parse* put it into `error` instead) and the caller must not draw the results.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvex {

struct CorvexProblem;

enum class StationResult { Displacement, Moment };

bool ParseStationResults(std::string_view text, StationResult which, CorvexProblem& problem, std::string& error);
// What a listing of module_nembra says besides the curve.
struct NembraListingNotes {
    // The sequence stopped before its last increment (a load beyond an ultimate load, a system
    // the engine could not solve): the curve holds the increments computed before.
    bool stopped = false;
    // The increments (from 1) whose iteration reached its pass limit ("Trop d iterations"): the
    // engine wrote the results of their last pass.
    std::vector<int> tooManyIterations;
};
bool ParseNembraListing(std::string_view text, CorvexProblem& problem, std::string& error,
                        NembraListingNotes* notes = nullptr);
bool ParseOstrelListing(std::string_view text, CorvexProblem& problem, std::string& error);

bool ReadDisplacementFile(const std::filesystem::path& path, CorvexProblem& problem);
bool ReadMomentFile(const std::filesystem::path& path, CorvexProblem& problem);
// A sequence stopped by the engine (a load beyond the pile's ultimate loads, a system it could not
// solve): the message says which increment, the last one computed (the curve holds those) and
// where its listing is; `notes` tells the caller so, and which increments reached the pass limit.
bool ReadNembraResults(const std::filesystem::path& path, CorvexProblem& problem,
                       NembraListingNotes* notes = nullptr);
// `reason`: what ParseNembraListing gives for a sequence the engine stopped (the text of
// kLoadTooHighText, kTractionTooHighText or kIllConditionedText).
std::string StoppedSequenceMessage(const std::string& reason, const CorvexProblem& problem,
                                   const std::filesystem::path& listing);
// The increments whose iteration reached its pass limit, for the engineer who sees their curve: why
// the listing says so, and that their results are those of a settled pass.
std::string TooManyIterationsMessage(const std::vector<int>& increments, const std::filesystem::path& listing);
// The engine's own reason for a run it could not take to its end: the text after "*** " of the
// last line of its listing that starts so; empty when there is none. module_corvex ends the
// listing of a run it stopped with its reason on a line of its own, without the asterisks: with
// `lastLineWhenNone`, that last line when no line starts with "*** ".
std::string EngineStopReason(std::string_view listing, bool lastLineWhenNone = false);
bool ReadOstrelResults(const std::filesystem::path& path, CorvexProblem& problem);

}  // namespace corvex
