#pragma once
// What the benchmarks that time whole tarvane-calc processes share: the request of a run in a
// folder of its own, the wall time of a run, and the FNV-1a hashes of its results file and CSV
// tables, printed in a benchmark's label so that a speed-up that changed a result shows.

#include "platform/core/Process.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace processbench {

inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::uint64_t Fnv1a(const std::string& bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// A run of `program` on `argument` (none when empty) in `folder`, its console output in
// console.txt and a user data folder of its own (data/), so that no user's language choice
// changes the texts of the tables.
inline platform::ProcessRequest RunIn(const std::filesystem::path& folder, const std::filesystem::path& program,
                                      const std::string& argument)
{
    platform::ProcessRequest request;
    request.program = program;
    if (!argument.empty())
        request.arguments = {argument};
    request.workingDirectory = folder;
    request.standardOutput = folder / "console.txt";
    request.environment = {{"XDG_DATA_HOME", (folder / "data").string()}};
    return request;
}

// Wall time of one run (ms); false when the program did not end with code 0.
inline bool TimedRun(platform::SystemProcessRunner& runner, const platform::ProcessRequest& request, double& ms)
{
    const auto start = std::chrono::steady_clock::now();
    const platform::ProcessResult result = runner.Run(request);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    ms = spent.count();
    return result.ExitedWithZero();
}

// "NAME res 0x... csv 0x...": the hashes of NAME.res and NAME.csv in `folder`.
inline std::string ResultHashes(const std::filesystem::path& folder, const std::string& name)
{
    char text[128];
    std::snprintf(text, sizeof text, "%s res 0x%016llx csv 0x%016llx", name.c_str(),
                  static_cast<unsigned long long>(Fnv1a(FileBytes(folder / (name + ".res")))),
                  static_cast<unsigned long long>(Fnv1a(FileBytes(folder / (name + ".csv")))));
    return text;
}

} // namespace processbench
