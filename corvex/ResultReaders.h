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

namespace corvex {

struct CorvexProblem;

enum class StationResult { Displacement, Moment };

bool ParseStationResults(std::string_view text, StationResult which, CorvexProblem& problem, std::string& error);
bool ParseNembraListing(std::string_view text, CorvexProblem& problem, std::string& error);
bool ParseOstrelListing(std::string_view text, CorvexProblem& problem, std::string& error);

bool ReadDisplacementFile(const std::filesystem::path& path, CorvexProblem& problem);
bool ReadMomentFile(const std::filesystem::path& path, CorvexProblem& problem);
// A load sequence beyond the pile's ultimate loads: the message says which increment the engine
// refused, the last one it computed (the curve holds those) and where its listing is;
// `overloaded` tells the caller so.
bool ReadNembraResults(const std::filesystem::path& path, CorvexProblem& problem, bool* overloaded = nullptr);
// The reasons ParseNembraListing gives for a sequence stopped at an ultimate load.
inline constexpr const char* kLoadTooHigh = "La charge est trop élevée.";
inline constexpr const char* kTractionTooHigh = "La traction est trop élevée.";
std::string OverloadMessage(const std::string& reason, const CorvexProblem& problem,
                            const std::filesystem::path& listing);
bool ReadOstrelResults(const std::filesystem::path& path, CorvexProblem& problem);

}  // namespace corvex
