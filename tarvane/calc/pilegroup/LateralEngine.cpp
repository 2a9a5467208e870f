#include "tarvane/calc/pilegroup/LateralEngine.h"

#include <system_error>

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
    settings.deckPath = deckPath.string();
    settings.figures = false;
    settings.listing = false;
    qesh::RunOutput out = qesh::RunDeck(deck, settings);
    if (out.status != qesh::kRunOk)
        return Failure(platform::FormatChecked(GetText(10230), out.message));
    LateralEngineRun run;
    run.ok = true;
    run.stationTable = std::move(out.stationTable);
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
    request.arguments = {deckPath.string()};
    request.workingDirectory = workFolder_;
    // Run kills a child still running at the deadline and waits for its end, so no late engine can
    // write into the files of the next run.
    const platform::ProcessResult result = runner_.Run(request, deadline_);
    switch (result.status) {
    case platform::ProcessResult::Status::FailedToStart:
        return Failure(platform::FormatChecked(GetText(10227), result.error));
    case platform::ProcessResult::Status::Killed:
        return Failure(platform::FormatChecked(GetText(10228), static_cast<int>(deadline_.count() / 1000)));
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
