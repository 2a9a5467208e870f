#include "corvex/RunCalculation.h"

#include <cerrno>
#include <chrono>
#include <map>
#include <system_error>

#include "corvex/CarDocument.h"
#include "corvex/EngineDecks.h"
#include "corvex/ProblemRecords.h"
#include "corvex/ReaderTexts.h"
#include "corvex/ResultReaders.h"
#include "corvex/SystemReason.h"
#include "corvex/ValidateProblem.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/ReadFile.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/CompanionPrograms.h"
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
        error = "Le chemin " + text +
                " dépasse les 200 caractères que lisent les modules de calcul : enregistrez le problème dans un "
                "dossier au chemin plus court.";
        return false;
    }
    if (text.find_first_of("\r\n") != std::string::npos || (!text.empty() && (text.back() == ' ' || text.back() == '\t'))) {
        error = "Le chemin " + text + " ne peut pas être transmis aux modules de calcul (retour à la ligne ou blanc final).";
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
            error = "Le fichier " + path->string() + " que le calcul écrirait est le fichier du problème " +
                    (*path == problemFile ? std::string() : problemFile.string() + " ") +
                    "lui-même : le calcul est refusé pour ne pas l'écraser.";
            return false;
        }
        if (platform::IsSameFile(*path, parameterFile)) {
            error = "Le fichier " + path->string() + " que le calcul écrirait est le fichier de paramètres " +
                    parameterFile.string() + " : le calcul est refusé.";
            return false;
        }
        if (path != &f.deck && platform::IsSameFile(*path, f.deck)) {
            error = "Le fichier de résultat " + path->string() + " est le fichier de données " + f.deck.string() +
                    " que lit le module de calcul : le calcul est refusé pour ne pas l'écraser.";
            return false;
        }
    }
    if (platform::IsSameFile(parameterFile, problemFile)) {
        error = "Le fichier de paramètres " + parameterFile.string() + " est le fichier du problème " +
                problemFile.string() + " lui-même : le calcul est refusé pour ne pas l'écraser.";
        return false;
    }
    return true;
}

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
        ShowError("Le dossier de travail de Corvex n'a pas pu être créé.");
        return RunOutcome::Refused;
    }
    if (!PrepareRunFiles(p, setup.workFolder, setup.documentModified, files, error)) {
        ShowError(error);
        return RunOutcome::Refused;
    }
    // The deck and the engine's results are written in one folder: one that cannot be written is
    // said so before anything is deleted or written there.
    const std::filesystem::path runFolder = files.deck.parent_path();
    if (const int folderError = platform::FolderWriteError(runFolder); folderError != 0) {
        ShowError(MeansReadOnly(folderError)
                      ? "Le dossier " + runFolder.string() +
                            " est en lecture seule : le calcul, qui y écrit son fichier de données et ses résultats, "
                            "n'a pas été lancé. Enregistrez le problème dans un dossier où vous pouvez écrire."
                      : "Le dossier " + runFolder.string() + " est inaccessible : " + SystemReason(folderError) +
                            ". Le calcul n'a pas été lancé.");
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
            ShowError("Le cartouche contient le caractère $ ou un retour à la ligne : l'en-tête du fichier " +
                      SiblingPath(files.deck.string(), "car") + " ne peut pas être écrit, le calcul est refusé.");
            return RunOutcome::Refused;
        }
        const TitleBlock& t = p.Title;
        header = platform::StringPrintf("%s$%s$%s$%s$%s$%d$%s$", t.Title.c_str(), t.Comment1.c_str(),
                                        t.Comment2.c_str(), t.Reference.c_str(), t.FigureNumber.c_str(),
                                        p.ProblemMode, kProgramVersion);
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
                          ? "Le résultat précédent " + path.string() + " ne peut pas être supprimé : son dossier " +
                                path.parent_path().string() + " est en lecture seule. Le calcul n'a pas été lancé."
                          : "Impossible de supprimer le résultat précédent " + path.string() + " : " +
                                SystemReason(removal) + ".");
            return RunOutcome::Refused;
        }
    }
    int errorNumber = 0;
    if (!platform::WriteFileAtomically(setup.workFolder / "pescadin.fic", files.parameterFile, &error,
                                       platform::LinkRule::Replace, &errorNumber)) {
        ShowError("Impossible d'écrire le fichier " + (setup.workFolder / "pescadin.fic").string() + " : " +
                  SystemReason(errorNumber) + ".");
        return RunOutcome::Refused;
    }
    if (header.empty()) {
        if (!WriteDeckFile(p, files.deck))
            return RunOutcome::Refused;
    } else {
        std::string deck;
        if (!FormatDeck(p, deck, error)) {
            ShowError(error);
            return RunOutcome::Refused;
        }
        const std::string headerBytes = platform::Utf8ToWindows1252(header);
        const std::string deckBytes = platform::Utf8ToWindows1252(deck);
        const platform::FileToWrite both[] = {
            {std::filesystem::path(SiblingPath(files.deck.string(), "car")), headerBytes}, {files.deck, deckBytes}};
        std::size_t failed = 0;
        if (!platform::WriteFilesAtomically(both, &error, platform::LinkRule::Replace, &failed, &errorNumber)) {
            ShowError("Impossible d'écrire le fichier " + both[failed < 2 ? failed : 0].target.string() + " : " +
                      SystemReason(errorNumber) + ". Le calcul est refusé ; l'en-tête du problème et son fichier "
                      "de données restent tels qu'ils étaient.");
            return RunOutcome::Refused;
        }
    }

    const char* engine = EngineName(p.ProblemMode);
    platform::ProcessRunner& runner = setup.runner ? *setup.runner : platform::CurrentProcessRunner();
    platform::ProcessRequest request;
    request.program = platform::FindSuiteProgram(engine, setup.programFolder);
    request.workingDirectory = setup.workFolder;
    std::unique_ptr<platform::RunningProcess> process;
    std::string why;
    if (!request.program.empty()) {
        int startError = 0;
        process = runner.Start(request, &error, &startError);
        why = request.program.string() + " : " + SystemReason(startError) + ".";
    } else {
        why = std::string(engine) + " introuvable dans " + setup.programFolder.string() + ".";
    }
    if (!process) {
        p.EngineResultsLoaded = false;
        ShowError("Lancement du processeur impossible.\n" + why);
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
            ShowError(std::string("Le calcul de ") + engine + " n'a pas abouti : voyez son listing " +
                      files.listing.string() + ".");
        }
        ShowComputedIncrements(p, notes.stopped);
        return RunOutcome::EngineFailed;
    }
    if (!result.ExitedWithZero()) {
        p.EngineResultsLoaded = false;
        const std::string how = result.status == platform::ProcessResult::Status::Exited
                                    ? platform::StringPrintf("code de sortie %d", result.exitCode)
                                    : platform::StringPrintf("arrêté par le signal %d", result.signal);
        // The listing is named only when the engine wrote one, with the reason it gives there.
        std::error_code listed;
        std::string where = "il n'a laissé aucun listing (" + files.listing.string() + " est absent).";
        if (std::filesystem::exists(files.listing, listed)) {
            std::string bytes;
            const std::string reason = platform::ReadFileBytes(files.listing, bytes, nullptr, std::size_t(256) << 20)
                                           ? EngineStopReason(platform::Windows1252ToUtf8(bytes),
                                                              p.ProblemMode == kModeCorvex &&
                                                                  result.status == platform::ProcessResult::Status::Exited &&
                                                                  result.exitCode == kEngineStopped)
                                           : std::string();
            where = (reason.empty() ? "voyez" : reason + ". Voyez") + " son listing " + files.listing.string() + ".";
        }
        ShowError(std::string("Le calcul de ") + engine + " n'a pas abouti (" + how + ") : " + where);
        return RunOutcome::EngineFailed;
    }
    std::error_code ec;
    if (!std::filesystem::exists(files.listing, ec)) {
        p.EngineResultsLoaded = false;
        ShowError(std::string(engine) + " n'a laissé aucun résultat : le listing " + files.listing.string() +
                  " est absent.");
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

}  // namespace corvex
