#include "corvex/RunCalculation.h"

#include <cerrno>
#include <chrono>
#include <map>
#include <system_error>

#include "corvex/CarDocument.h"
#include "corvex/EngineDecks.h"
#include "corvex/ProblemRecords.h"
#include "corvex/ProgramTexts.h"
#include "corvex/ReaderTexts.h"
#include "corvex/ResultReaders.h"
#include "corvex/SystemReason.h"
#include "corvex/ValidateProblem.h"
#include "engines/io/RecordSource.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/ProtectedFiles.h"
#include "platform/core/ReadFile.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/CompanionPrograms.h"
#include "platform/core/RunFolder.h"
#include "platform/core/UserMessages.h"

namespace corvex {

namespace {

// The engines' exit status when a run could not go on, and when it went to its end with a
// computation that failed.
constexpr int kEngineStopped = 1;
constexpr int kEngineComputationFailed = 2;

void ShowError(const std::string& text)
{
    platform::UserMessage message;
    message.text = text;
    message.icon = platform::MessageIcon::Error;
    platform::CurrentUserMessages().Show(message);
}

// The engines read each path as a 200-column record and drop its trailing blanks.
bool CheckRecordPath(const std::filesystem::path& path, std::string& error)
{
    const std::string& text = path.native();
    if (text.size() > 200) {
        error = Say(kRunPathTooLongText, text);
        return false;
    }
    if (text.find_first_of("\r\n") != std::string::npos || (!text.empty() && (text.back() == ' ' || text.back() == '\t'))) {
        error = Say(kRunPathUnsafeText, text);
        return false;
    }
    return true;
}

// A sequence the engine stopped (an ultimate load, a system it could not solve) still computed the
// increments before it: the sheet shows their curve, as the message says. Without any, the
// profiles stay.
void ShowComputedIncrements(CorvexProblem& p, bool stopped)
{
    const bool curve = stopped && p.Nembra.CurvePointCount > 0;
    p.EngineResultsLoaded = curve;
    p.NembraShowsProfiles = !curve;
}

// What the system answers for a folder the user may not write in, or a file system mounted
// read-only.
bool MeansReadOnly(int errorNumber)
{
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS;
}

}  // namespace

const char* EngineName(int mode)
{
    switch (mode) {
    case kModeCorvex:
        return "module_corvex.orv";
    case kModeNembra:
        return "module_nembra.orv";
    case kModeOstrel:
        return "module_ostrel.orv";
    default:
        return "";
    }
}

bool PrepareRunFiles(const CorvexProblem& p, const std::filesystem::path& workFolder, bool inWorkFolder,
                     RunFiles& f, std::string& error)
{
    // The engine runs in the work folder: the deck and outputs go to it by their full names, a
    // name relative to the folder Corvex was started in would name other files there.
    std::string document = platform::FullPath(p.DocumentPath).string();
    if (p.IsUnsaved())
        document = (workFolder / kNewDocumentPath).string();
    else if (inWorkFolder)
        document = (workFolder / std::filesystem::path(p.DocumentPath).filename()).string();
    const std::string base = SiblingPath(document, "");
    f = RunFiles{};
    if (!p.IsUnsaved() && inWorkFolder) {
        const std::string saved = SiblingPath(p.DocumentPath, "");
        static const std::map<int, std::vector<const char*>> kResults = {
            {kModeCorvex, {"lis", "dep", "mom"}}, {kModeNembra, {"ou1", "ou2"}}, {kModeOstrel, {"out"}}};
        if (const auto it = kResults.find(p.ProblemMode); it != kResults.end())
            for (const char* extension : it->second)
                f.staleResults.emplace_back(saved + extension);
    }
    f.deck = base + "dat";
    switch (p.ProblemMode) {
    case kModeCorvex:
        f.listing = base + "lis";
        f.second = base + "dep";
        f.third = base + "mom";
        f.parameterFile = f.deck.native() + "\n2\n" + f.listing.native() + "\n" + f.second.native() + "\n" +
                          f.third.native() + "\n0\n";
        break;
    case kModeNembra:
        f.listing = base + "ou1";
        f.second = base + "ou2";
        f.parameterFile = f.deck.native() + "\n" + f.listing.native() + "\n" + f.second.native() + "\n";
        break;
    case kModeOstrel:
        f.listing = base + "out";
        f.parameterFile = f.deck.native() + "\n2\n" + f.listing.native() + "\n";
        break;
    default:
        error = platform::LookUpMessageText(kNoModeText);
        return false;
    }
    for (const auto* path : {&f.deck, &f.listing, &f.second, &f.third})
        if (!path->empty() && !CheckRecordPath(*path, error))
            return false;
    // An output that is an input would destroy it: the deletion of the previous results, the
    // deck written for the engine or the engine's own outputs would land on the problem.
    const std::filesystem::path problemFile =
        p.IsUnsaved() ? std::filesystem::path() : std::filesystem::path(p.DocumentPath);
    const std::filesystem::path parameterFile = workFolder / "pescadin.fic";
    for (const auto* path : {&f.deck, &f.listing, &f.second, &f.third}) {
        if (path->empty())
            continue;
        if (platform::IsSameFile(*path, problemFile)) {
            // Named once when the output is the problem by its own name (a problem saved as x.dat).
            error = *path == problemFile ? Say(kRunOutputIsProblemText, path->string())
                                         : Say(kRunOutputIsProblemNamedText, path->string(), problemFile.string());
            return false;
        }
        if (platform::IsSameFile(*path, parameterFile)) {
            error = Say(kRunOutputIsParametersText, path->string(), parameterFile.string());
            return false;
        }
        if (path != &f.deck && platform::IsSameFile(*path, f.deck)) {
            error = Say(kRunResultIsDeckText, path->string(), f.deck.string());
            return false;
        }
    }
    if (platform::IsSameFile(parameterFile, problemFile)) {
        error = Say(kRunParametersAreProblemText, parameterFile.string(), problemFile.string());
        return false;
    }
    return true;
}

namespace {

// What the engine does in the run's own folder, from its deck to its results read back: `files` are
// where it reads and writes (in the run's folder for a problem whose files go to the work folder).
// The deck (`deckBytes`), with the header of a first-version problem when one is given, is written
// when `writeDeck` says so; else the engine reads the deck as it is on disk.
RunOutcome RunEngine(CorvexProblem& p, const RunSetup& setup, const RunFiles& files, const std::string& header,
                     const std::string& deckBytes, bool writeDeck, const std::filesystem::path& runFolder,
                     bool& parameterFileWritten)
{
    std::string error;
    int errorNumber = 0;
    // Written whole before the engine starts, not synced: the engine reads it at once, and it goes
    // with the run's folder (the work folder's copy, written after the run, is the one that lasts).
    platform::AtomicFileWriter parameters;
    if (!parameters.Open(runFolder / "pescadin.fic", platform::LinkRule::Replace) ||
        !parameters.Write(files.parameterFile) || !parameters.Commit(false)) {
        ShowError(Say(kFileNotWrittenText, (runFolder / "pescadin.fic").string(), SystemReason(parameters.ErrorNumber())));
        return RunOutcome::Refused;
    }
    parameterFileWritten = true;
    if (writeDeck && header.empty()) {
        // The deck is the engine's input, made anew: a link in its place is replaced, never written
        // through.
        if (!platform::WriteFileAtomically(files.deck, deckBytes, &error, platform::LinkRule::Replace, &errorNumber)) {
            ShowError(Say(kDeckNotWrittenText, files.deck.string(), SystemReason(errorNumber)));
            return RunOutcome::Refused;
        }
    } else if (writeDeck) {
        const std::string headerBytes = platform::Utf8ToWindows1252(header);
        const platform::FileToWrite both[] = {
            {std::filesystem::path(SiblingPath(files.deck.string(), "car")), headerBytes}, {files.deck, deckBytes}};
        std::size_t failed = 0;
        if (!platform::WriteFilesAtomically(both, &error, platform::LinkRule::Replace, &failed, &errorNumber)) {
            ShowError(Say(kRunHeaderNotWrittenText, both[failed < 2 ? failed : 0].target.string(),
                          SystemReason(errorNumber)));
            return RunOutcome::Refused;
        }
    }

    const char* engine = EngineName(p.ProblemMode);
    platform::ProcessRunner& runner = setup.runner ? *setup.runner : platform::CurrentProcessRunner();
    platform::ProcessRequest request;
    request.program = platform::FindSuiteProgram(engine, setup.programFolder);
    request.workingDirectory = runFolder;
    std::unique_ptr<platform::RunningProcess> process;
    std::string why;
    if (!request.program.empty()) {
        int startError = 0;
        process = runner.Start(request, &error, &startError);
        why = request.program.string() + " : " + SystemReason(startError) + ".";
    } else {
        why = Say(kRunEngineNotFoundText, engine, setup.programFolder.string());
    }
    if (!process) {
        p.EngineResultsLoaded = false;
        ShowError(Say(kRunEngineNotStartedText, why));
        return RunOutcome::EngineFailed;
    }
    while (!process->WaitFor(std::chrono::milliseconds(500)))
        if (setup.whileWaiting)
            setup.whileWaiting();
    const platform::ProcessResult result = process->Result();
    std::error_code exists;
    if (p.ProblemMode == kModeNembra && result.status == platform::ProcessResult::Status::Exited &&
        result.exitCode == kEngineComputationFailed && std::filesystem::exists(files.listing, exists)) {
        // module_nembra went to its end but an increment failed: its listing says which, and the
        // reader shows the engineer's message for it.
        p.EngineResultsLoaded = false;
        p.ResultsValid = true;
        NembraListingNotes notes;
        if (ReadNembraResults(files.listing, p, &notes)) {
            if (!notes.tooManyIterations.empty()) {
                // Every increment has its results; some of them after the pass limit, settled.
                platform::UserMessage message;
                message.text = TooManyIterationsMessage(notes.tooManyIterations, files.listing);
                message.icon = platform::MessageIcon::Information;
                platform::CurrentUserMessages().Show(message);
                p.EngineResultsLoaded = true;
                p.NembraShowsProfiles = false;
                return RunOutcome::ResultsRead;
            }
            ShowError(Say(kRunSeeListingText, engine, files.listing.string()));
        }
        ShowComputedIncrements(p, notes.stopped);
        return RunOutcome::EngineFailed;
    }
    if (!result.ExitedWithZero()) {
        p.EngineResultsLoaded = false;
        const std::string how = result.status == platform::ProcessResult::Status::Exited
                                    ? Say(kRunExitCodeText, result.exitCode)
                                    : Say(kRunSignalText, result.signal);
        // The listing is named only when the engine wrote one, with the reason it gives there.
        std::error_code listed;
        std::string where = Say(kRunNoListingText, files.listing.string());
        if (std::filesystem::exists(files.listing, listed)) {
            std::string bytes;
            const std::string reason = platform::ReadFileBytes(files.listing, bytes, nullptr, std::size_t(256) << 20)
                                           ? EngineStopReason(platform::Windows1252ToUtf8(bytes),
                                                              p.ProblemMode == kModeCorvex &&
                                                                  result.status == platform::ProcessResult::Status::Exited &&
                                                                  result.exitCode == kEngineStopped)
                                           : std::string();
            where = reason.empty() ? Say(kRunListingText, files.listing.string())
                                   : Say(kRunReasonAndListingText, reason, files.listing.string());
        }
        ShowError(Say(kRunFailedText, engine, how, where));
        return RunOutcome::EngineFailed;
    }
    std::error_code ec;
    if (!std::filesystem::exists(files.listing, ec)) {
        p.EngineResultsLoaded = false;
        ShowError(Say(kRunNoResultText, engine, files.listing.string()));
        return RunOutcome::EngineFailed;
    }
    bool read = false;
    switch (p.ProblemMode) {
    case kModeCorvex:
        read = ReadDisplacementFile(files.second, p) && ReadMomentFile(files.third, p);
        p.ResultsValid = true;
        p.EngineResultsLoaded = read;
        break;
    case kModeNembra: {
        p.ResultsValid = true;
        NembraListingNotes notes;
        read = ReadNembraResults(files.listing, p, &notes);
        p.EngineResultsLoaded = read;
        p.NembraShowsProfiles = !read;
        if (!read)
            ShowComputedIncrements(p, notes.stopped);
        break;
    }
    case kModeOstrel:
        p.ResultsValid = true;
        read = ReadOstrelResults(files.listing, p);
        p.EngineResultsLoaded = read;
        break;
    default:
        break;
    }
    return read ? RunOutcome::ResultsRead : RunOutcome::EngineFailed;
}

// A message of the run with the files it names in the run's folder named where the run leaves them.
void ShowWhereLeft(platform::UserMessage message, const std::filesystem::path& runFolder,
                   const std::filesystem::path& workFolder)
{
    const std::string from = runFolder.string() + "/", to = workFolder.string() + "/";
    for (std::size_t at = message.text.find(from); at != std::string::npos; at = message.text.find(from, at + to.size()))
        message.text.replace(at, from.size(), to);
    platform::CurrentUserMessages().Show(message);
}

}  // namespace

RunOutcome RunCalculation(CorvexProblem& p, const RunSetup& setup)
{
    if (p.ProblemMode == kModeNembra)
        p.NembraShowsProfiles = true;
    if (ValidateProblem(p)) {
        p.ResultsValid = false;
        p.EngineResultsLoaded = false;
        return RunOutcome::Refused;
    }
    RunFiles files;
    std::string error;
    if (setup.workFolder.empty()) {
        ShowError(platform::LookUpMessageText(kRunNoWorkFolderText));
        return RunOutcome::Refused;
    }
    if (!PrepareRunFiles(p, setup.workFolder, setup.documentModified, files, error)) {
        ShowError(error);
        return RunOutcome::Refused;
    }
    // A bending-pile problem read from a first-version file: its deck is about to be written in
    // the free form that the version word "v1.2" announces, so the .car beside it gets that
    // header (the only line such a file holds), else it would be read back with the old fixed
    // columns. The two are written together, both or neither, after everything else that could
    // stop the run.
    std::string header;
    if (p.ProblemMode == kModeCorvex && p.FileVersion == 0) {
        if (!TitleBlockFault(p).empty()) {
            ShowError(Say(kRunTitleBlockHeaderText, SiblingPath(files.deck.string(), "car")));
            return RunOutcome::Refused;
        }
        const TitleBlock& t = p.Title;
        header = platform::StringPrintf("%s$%s$%s$%s$%s$%d$%s$", t.Title.c_str(), t.Comment1.c_str(),
                                        t.Comment2.c_str(), t.Reference.c_str(), t.FigureNumber.c_str(),
                                        p.ProblemMode, kProgramVersion);
    }
    // The deck of the problem as shown. Beside a saved, unchanged problem it is written only where
    // the records the engine reads change (with the header of a first-version problem: both or
    // neither); the engine otherwise reads the saved deck as it is, whatever its mode, its line ends
    // CR LF or its last line without one included. In the work folder it is written.
    const bool inWorkFolder = p.IsUnsaved() || setup.documentModified;
    std::string deck;
    if (!FormatDeck(p, deck, error)) {
        ShowError(error);
        return RunOutcome::Refused;
    }
    const std::string deckBytes = platform::Utf8ToWindows1252(deck);
    const std::filesystem::path headerFile = SiblingPath(files.deck.string(), "car");
    auto differs = [](const std::filesystem::path& file, const std::string& bytes) {
        // At most a CR more a line than the bytes written: a larger file holds other records.
        std::string onDisk;
        return !platform::ReadFileBytes(file, onDisk, nullptr, 2 * bytes.size() + 2) ||
               !engines::io::SameRecords(onDisk, bytes);
    };
    const bool writeDeck = inWorkFolder || differs(files.deck, deckBytes) ||
                           (!header.empty() && differs(headerFile, platform::Utf8ToWindows1252(header)));
    // The engine's results, and the deck where it must be written, are left in one folder: one that
    // cannot be written is said so before anything is deleted or written there, naming what the run
    // would have written (an unchanged problem's deck is read as it is).
    const std::filesystem::path resultFolder = files.deck.parent_path();
    // The problem saved under another name (Save As made) and run there, as it now stands.
    auto runSavedAs = [&] {
        RunSetup saved = setup;
        saved.documentModified = false;
        saved.saveAs = nullptr;
        return RunCalculation(p, saved);
    };
    // A saved, unchanged problem whose folder was removed (or moved) since it was opened: the problem is
    // offered another name, as a save offers it, and run there; or the run is not made, and says why.
    if (const std::filesystem::path document = platform::FullPath(p.DocumentPath);
        !inWorkFolder && !platform::MissingFolder(document, platform::LinkRule::Replace).empty()) {
        if (platform::AskAboutWriteProtectedFile(document, platform::LinkRule::Replace, kWholeProblemQuestions) ==
                platform::ProtectedFileChoice::SaveAs &&
            setup.saveAs && setup.saveAs())
            return runSavedAs();
        ShowError(platform::MissingFolderRunRefusal(document, platform::LinkRule::Replace));
        return RunOutcome::Refused;
    }
    if (const int folderError = platform::FolderWriteError(resultFolder); folderError != 0) {
        ShowError(MeansReadOnly(folderError)
                      ? Say(writeDeck ? kRunFolderReadOnlyText : kRunResultFolderReadOnlyText, resultFolder.string())
                      : Say(kRunFolderInaccessibleText, resultFolder.string(), SystemReason(folderError)));
        return RunOutcome::Refused;
    }
    if (writeDeck && !inWorkFolder) {
        // A file the run must replace that the user write-protected is kept: the problem is saved
        // under another name and run there, or the run is not made, and says so.
        std::vector<std::filesystem::path> replaced = {files.deck};
        if (!header.empty())
            replaced.push_back(headerFile);
        for (const std::filesystem::path& file : replaced) {
            switch (platform::AskAboutWriteProtectedFile(file, platform::LinkRule::Replace, kWholeProblemQuestions)) {
            case platform::ProtectedFileChoice::Write: continue;
            case platform::ProtectedFileChoice::SaveAs:
                if (setup.saveAs && setup.saveAs())
                    return runSavedAs();
                [[fallthrough]];
            case platform::ProtectedFileChoice::Cancel:
                ShowError(Say(kRunFileProtectedText, file.string()));
                return RunOutcome::Refused;
            }
        }
    }

    // The engines create their outputs as new files: the previous run's go first, and so do the
    // results beside a saved problem that a run of its unsaved changes would contradict.
    std::vector<std::filesystem::path> deletions = {files.listing, files.second, files.third};
    for (const std::filesystem::path& stale : files.staleResults)
        if (!platform::IsSameFile(stale, p.DocumentPath) && !platform::IsSameFile(stale, DeckPathFor(p.DocumentPath)))
            deletions.push_back(stale);
    for (const std::filesystem::path& path : deletions) {
        // Only a result that is there is removed: a read-only file system refuses even the
        // removal of a file it does not hold. A FIFO or a device under its name is refused and stays.
        int removal = 0;
        if (!platform::RemoveOutputFile(path, &removal)) {
            ShowError(MeansReadOnly(removal)
                          ? Say(kRunOldResultReadOnlyText, path.string(), path.parent_path().string())
                          : Say(kRunOldResultKeptText, path.string(), SystemReason(removal)));
            return RunOutcome::Refused;
        }
    }

    // The run works in a folder of its own inside the work folder: two windows running at once
    // never read each other's parameter file, nor, for problems whose files go to the work folder
    // (never saved, or holding changes not saved), each other's deck and results. When it ends,
    // those go to the work folder, where a single run leaves them; so does the parameter file,
    // naming them there.
    std::vector<std::string> kept;
    if (inWorkFolder) {
        for (const std::filesystem::path* path : {&files.deck, &files.listing, &files.second, &files.third})
            if (!path->empty())
                kept.push_back(path->filename().string());
        if (!header.empty())
            kept.push_back(std::filesystem::path(SiblingPath(files.deck.string(), "car")).filename().string());
    }
    platform::RunFolder run;
    int folderError = 0;
    if (!run.Make(setup.workFolder, &folderError)) {
        ShowError(Say(kRunFolderNotMadeText, setup.workFolder.string(), platform::WhyNoRunFolder(folderError, "fr")));
        return RunOutcome::Refused;
    }
    RunFiles engineFiles = files;
    if (inWorkFolder && !PrepareRunFiles(p, run.Path(), setup.documentModified, engineFiles, error)) {
        ShowError(error);
        return RunOutcome::Refused;
    }
    // The messages wait for the run's files to be where it leaves them, and name them there.
    platform::RecordingUserMessages said;
    bool parameterFileWritten = false;
    RunOutcome outcome = RunOutcome::Refused;
    {
        platform::ScopedThreadUserMessages collect(said);
        outcome = RunEngine(p, setup, engineFiles, header, deckBytes, writeDeck, run.Path(), parameterFileWritten);
    }
    const std::filesystem::path runFolder = run.Path();
    // What the run leaves goes where a single run leaves it, replacing an earlier run's.
    for (const std::string& name : kept) {
        std::error_code moveError;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(runFolder / name, moveError)))
            std::filesystem::rename(runFolder / name, setup.workFolder / name, moveError);
    }
    run.Remove();
    int errorNumber = 0;
    if (parameterFileWritten &&
        !platform::WriteFileAtomically(setup.workFolder / "pescadin.fic", files.parameterFile, &error,
                                       platform::LinkRule::Replace, &errorNumber)) {
        platform::UserMessage message;
        message.text = Say(kFileNotWrittenText, (setup.workFolder / "pescadin.fic").string(), SystemReason(errorNumber));
        message.icon = platform::MessageIcon::Warning;
        said.Show(message);
    }
    for (const platform::UserMessage& message : said.Shown())
        ShowWhereLeft(message, runFolder, setup.workFolder);
    return outcome;
}

}  // namespace corvex
