#include "tarvane/calc/pilegroup/LateralEngine.h"

#include <charconv>
#include <system_error>

#include "engines/io/FormattedOutput.h"
#include "engines/qesh/EngineRun.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/Process.h"
#include "tarvane/model/TextTable.h"

namespace {

LateralEngineRun Failure(std::string message)
{
    LateralEngineRun run;
    run.message = std::move(message);
    return run;
}

// The single-precision value that the station table's field of `value` reads as: the engine's E15.6
// field (six significant digits, rounded as the engine rounds them) read back to the nearest float.
// False for a field that the table's reading would refuse.
bool TableFieldValue(double value, float& out)
{
    const std::string field = engines::io::FormatExponent(value, 15, 6);
    const char* p = field.data();
    const char* const end = p + field.size();
    while (p < end && *p == ' ')
        ++p;
    if (p < end && *p == '+')
        ++p;
    const auto [next, ec] = std::from_chars(p, end, out);
    return ec == std::errc() && next != p;
}

void RemoveQuietly(const std::filesystem::path& file)
{
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

} // namespace

std::filesystem::path EngineOutputPath(const std::filesystem::path& deckPath, std::string_view suffix)
{
    std::string text = deckPath.string();
    text.resize(text.size() > 3 ? text.size() - 3 : 0);
    text += suffix;
    return text;
}

LateralEngineRun InProcessLateralEngine::Run(std::string_view deck, const std::filesystem::path& deckPath)
{
    qesh::RunSettings settings;
    settings.figures = false;
    settings.listing = false;
    settings.stationTable = keepFiles_;
    qesh::RunOutput out = qesh::RunDeck(deck, settings);
    if (out.status != qesh::kRunOk)
        return Failure(platform::FormatChecked(GetText(10230), out.message));
    LateralEngineRun run;
    run.ok = true;
    run.stationTable = std::move(out.stationTable);
    if (!out.problems.empty()) {
        // The rows of the deck's one problem, the fields the table would hold.
        const std::vector<qesh::StationResult>& rows = out.problems.front().stations;
        run.deflections.resize(rows.size());
        run.moments.resize(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!TableFieldValue(rows[i].w, run.deflections[i]) || !TableFieldValue(rows[i].moment, run.moments[i]))
                return Failure(GetText(10229));
    }
    if (keepFiles_) {
        // The files the user asked to keep: a failure to write them loses no result, so it is reported
        // and the calculation goes on from the table in memory.
        std::string error;
        const platform::FileToWrite files[] = {{deckPath, deck},
                                               {EngineOutputPath(deckPath, "ls3"), run.stationTable}};
        if (!platform::WriteFilesAtomically(files, &error))
            run.message = error;
    }
    return run;
}

ProcessLateralEngine::ProcessLateralEngine(platform::ProcessRunner& runner, std::filesystem::path program,
                                           std::filesystem::path workFolder, std::chrono::milliseconds deadline,
                                           bool keepFiles)
    : runner_(runner), program_(std::move(program)), workFolder_(std::move(workFolder)), deadline_(deadline),
      keepFiles_(keepFiles)
{
}

LateralEngineRun ProcessLateralEngine::Run(std::string_view deck, const std::filesystem::path& deckPath)
{
    const std::filesystem::path table = EngineOutputPath(deckPath, "ls3");
    // A table left by an earlier run must never be read as this run's.
    RemoveQuietly(table);
    std::string error;
    if (!platform::WriteFileAtomically(deckPath, deck, &error))
        return Failure(platform::FormatChecked(GetText(10227), error));

    platform::ProcessRequest request;
    request.program = program_;
    // The deck by its absolute name: the child runs in its own folder.
    std::error_code ec;
    const std::filesystem::path absoluteDeck = std::filesystem::absolute(deckPath, ec);
    request.arguments = {ec ? deckPath.string() : absoluteDeck.string()};
    request.workingDirectory = workFolder_;
    // Run kills a child still running at the deadline and waits for its end, so no late engine can
    // write into the files of the next run.
    const platform::ProcessResult result = runner_.Run(request, deadline_);
    switch (result.status) {
    case platform::ProcessResult::Status::FailedToStart:
        return Failure(platform::FormatChecked(GetText(10227), result.error));
    case platform::ProcessResult::Status::Killed:
        return Failure(platform::FormatChecked(GetText(10228), static_cast<int>((deadline_.count() + 999) / 1000)));
    case platform::ProcessResult::Status::Crashed:
        return Failure(platform::FormatChecked(GetText(10227), "signal " + std::to_string(result.signal)));
    case platform::ProcessResult::Status::Exited:
        break;
    }
    LateralEngineRun run;
    if (result.exitCode != 0 || !platform::ReadFileBytes(table, run.stationTable, &error)) {
        // The engine's listing says why it stopped; it stays on disk with the deck for the user.
        return Failure(GetText(10229));
    }
    run.ok = true;
    if (!keepFiles_) {
        RemoveQuietly(deckPath);
        for (const char* suffix : {"ls1", "ls2", "ls3"})
            RemoveQuietly(EngineOutputPath(deckPath, suffix));
    }
    return run;
}

LateralEngine& DefaultLateralEngine()
{
    static InProcessLateralEngine engine;
    return engine;
}
