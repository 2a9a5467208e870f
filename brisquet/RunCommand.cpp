#include "brisquet/RunCommand.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

#include "brisquet/DeckFile.h"
#include "brisquet/DeckValidation.h"
#include "platform/core/RunFolder.h"
#include "platform/core/NumberText.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/CompanionPrograms.h"
#include "platform/core/InputFiles.h"
#include "platform/core/Paths.h"
#include "platform/core/ReadFile.h"
#include "platform/core/Settings.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"

namespace brisquet {

const char* const kRunNotStarted = "Le calcul n'a pas été lancé.";

namespace {

void Stop(const std::string& text) { platform::ShowMessage(text, platform::MessageIcon::Error); }

// An absent file is nothing to remove; a FIFO or a device under the name is no output and stays.
void RemoveIfThere(const std::filesystem::path& path)
{
    platform::RemoveOutputFile(path);
}

// "The calculation cannot write the file %s: %s."
constexpr int kOutputNotReplaceableText = 48600;

// Why the run could not put its output under `path`: a FIFO a reader waits on, a device, a socket or
// a folder is neither removed nor replaced (0 for a regular file, a link, which the output replaces,
// or nothing).
int WhyNotReplaceable(const std::filesystem::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))
        return 0;
    return S_ISDIR(info.st_mode) ? EISDIR : platform::kNotARegularFileError;
}

// "Impossible de préparer le dossier de calcul de cette fenêtre dans %s : %s."
constexpr int kRunFolderRefusedText = 51900;

// A failed run: "Le calcul a échoué (code %d).", "Le calcul s'est interrompu.", what the engine said
// "calcul-qesh : %s.", "Le calcul n'a pas produit ses figures.", then "Consultez le listing %s." or
// "Il n'a pas écrit de listing."
constexpr int kEngineFailedText = 52201;
constexpr int kEngineInterruptedText = 52202;
constexpr int kEngineSaysText = 52203;
constexpr int kNoFiguresText = 52204;
constexpr int kSeeListingText = 52205;
constexpr int kNoListingText = 52206;
// "Les modifications de %s n'ont pas été enregistrées : le calcul n'a pas été lancé."
constexpr int kChangesNotSavedText = 52200;

// calcul-qesh's exit status after a run that went to its end with a problem that found no
// equilibrium within its iterations: its listing says which and how, and it wrote no result.
constexpr int kEngineNotConverged = 2;
// "The calculation did not converge: step no. %d ... The listing says:\n%s\n... the listing %s."
constexpr int kNotConvergedText = 50860;
// "Steps no. %s did not converge either."
constexpr int kOthersNotConvergedText = 50861;
// The listing's notices of a step without equilibrium, in the words of the messages: a deflection
// outside the curves' points, the allowable deflection exceeded at one station or at %d stations,
// the iterations not closed within the tolerance.
constexpr int kOffCurvesText = 52700;
constexpr int kDeflectionExceededAtOneText = 52701;
constexpr int kDeflectionExceededText = 52702;
constexpr int kNotClosedText = 52703;

// The steps whose results in the listing (TABLE 7) carry a notice of no equilibrium, the first
// with its notices as the listing words them.
struct UnconvergedSteps {
    int first = 0;
    std::string notices;  // one a line
    std::string others;   // "2, 3"
};

// Reads them from the listing's text: the number of a problem stands below its "PROB (CONTD)"
// heading, in columns 6-10, and its notices follow "TABLE 7 - RESULTS" up to the heading of its
// stations. Nothing when no problem has such a notice or its number cannot be read.
std::optional<UnconvergedSteps> ReadUnconvergedSteps(std::string_view listing);

// The notices, one a line as the listing words them, each said in the messages' language; a line
// that is none of the engine's three notices is kept as it is.
std::string NoticesInWords(std::string_view notices)
{
    constexpr std::string_view kOffCurves = "***** DEFLECTION OFF Q - W CURVES *****";
    constexpr std::string_view kExceeded = "***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***";
    constexpr std::string_view kStations = "*** STATIONS *****";
    constexpr std::string_view kNotClosed = "***** SOLUTION *** NOT *** CLOSED WITHIN SPECIFIED TOLERANCE *****";
    std::string words;
    std::size_t at = 0;
    while (at <= notices.size()) {
        std::size_t end = notices.find('\n', at);
        if (end == std::string_view::npos)
            end = notices.size();
        const std::string_view line = notices.substr(at, end - at);
        at = end + 1;
        std::string said(line);
        int stations = 0;
        if (line == kOffCurves) {
            said = platform::LookUpMessageText(kOffCurvesText);
        } else if (line == kNotClosed) {
            said = platform::LookUpMessageText(kNotClosedText);
        } else if (line.starts_with(kExceeded) && line.ends_with(kStations) &&
                   platform::ParseInt(line.substr(kExceeded.size(), line.size() - kExceeded.size() - kStations.size()),
                                      stations)) {
            said = platform::FormatChecked(
                platform::LookUpMessageText(stations == 1 ? kDeflectionExceededAtOneText : kDeflectionExceededText),
                stations);
        }
        words += (words.empty() ? "" : "\n") + said;
    }
    return words;
}

std::optional<UnconvergedSteps> ReadUnconvergedSteps(std::string_view listing)
{
    std::optional<UnconvergedSteps> found;
    std::optional<int> problem;
    bool headingSeen = false, inResults = false;
    std::string notices;
    auto closeResults = [&] {
        inResults = false;
        const bool failed = notices.find("MAX ALLOWABLE DEFLECTION EXCEEDED") != std::string::npos ||
                            notices.find("NOT *** CLOSED") != std::string::npos;
        if (!failed || !problem)
            return;
        if (!found) {
            found = UnconvergedSteps{*problem, notices, {}};
        } else {
            found->others += (found->others.empty() ? "" : ", ") + std::to_string(*problem);
        }
    };
    std::size_t at = 0;
    while (at < listing.size()) {
        std::size_t end = listing.find('\n', at);
        if (end == std::string_view::npos)
            end = listing.size();
        std::string_view line = listing.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        if (headingSeen) {
            headingSeen = false;
            int number = 0;
            if (line.size() >= 6 && platform::ParseInt(line.substr(5, 5), number))
                problem = number;
            else
                problem.reset();
            continue;
        }
        if (inResults) {
            const std::size_t text = line.find_first_not_of(' ');
            if (text == std::string_view::npos)
                continue;
            if (line.substr(text).starts_with("*****")) {
                notices.append(line.substr(text)).push_back('\n');
                continue;
            }
            if (!notices.empty())
                notices.pop_back();
            closeResults();
        }
        if (line == "     PROB" || line == "     PROB (CONTD)") {
            headingSeen = true;
        } else if (line.starts_with("     TABLE 7 - RESULTS")) {
            inResults = true;
            notices.clear();
        }
    }
    if (inResults) {
        if (!notices.empty())
            notices.pop_back();
        closeResults();
    }
    return found;
}

// The engine's error stream, kept for the message of a failed run.
std::filesystem::path EngineErrorFile(const RunSettings& settings) { return settings.runFolder / "calcul-qesh.err"; }

std::string WithExtension(const std::string& path, const char* extension)
{
    // The deck's name with its last three characters replaced (poutre.bqt -> poutre.ls1): characters,
    // not bytes, so that a name ending in an accented letter gives a name, not a letter cut in two.
    std::size_t cut = path.size();
    for (int characters = 0; characters < 3; ++characters) {
        if (cut == 0)
            return {};
        do
            --cut;
        while (cut > 0 && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80);
    }
    return path.substr(0, cut) + extension;
}

// The listing as calcul-qesh names it: the deck's name without its extension, and ".ls1".
std::string EngineListing(const std::string& deck) { return platform::RemoveExtension(deck) + ".ls1"; }

// The files the run writes or removes beside the deck, in the window's run folder and in the work
// folder: the listings as qesh.fic names them and as the engine names them, the two figures and
// qesh.fic itself (the last run's is left in the work folder).
std::vector<std::filesystem::path> RunOutputs(const std::filesystem::path& deck, const RunSettings& settings)
{
    const std::string path = deck.string();
    std::vector<std::filesystem::path> outputs;
    for (const char* extension : {"ls1", "ls2", "ls3"}) {
        if (!WithExtension(path, extension).empty())
            outputs.emplace_back(WithExtension(path, extension));
    }
    for (const char* extension : {".ls1", ".ls3"})
        outputs.emplace_back(platform::RemoveExtension(path) + extension);
    outputs.push_back(settings.runFolder / "brisqtemp.gra1");
    outputs.push_back(settings.runFolder / "brisqtemp.gra2");
    outputs.push_back(settings.runFolder / "qesh.fic");
    outputs.push_back(settings.workFolder / "qesh.fic");
    outputs.push_back(EngineErrorFile(settings));
    return outputs;
}

// What the engine said of its failure on its error stream ("calcul-qesh: ..."), in French as its
// listing, without its program's name and its line ends; empty when it said nothing. The file goes
// once read.
std::string EngineReason(const std::filesystem::path& errorFile)
{
    std::string text;
    if (!platform::ReadFileBytes(errorFile, text, nullptr, 1 << 16))
        text.clear();
    RemoveIfThere(errorFile);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    constexpr std::string_view kProgram = "calcul-qesh: ";
    if (text.starts_with(kProgram))
        text.erase(0, kProgram.size());
    return text;
}


// Starts the program and waits for its end; `whileWaiting`, when given, runs every tenth of a
// second meanwhile, so that the window repaints while the engine computes and the viewer is shown.
platform::ProcessResult RunWaiting(platform::ProcessRunner& runner, const platform::ProcessRequest& request,
                                   const std::function<void()>& whileWaiting)
{
    if (!whileWaiting)
        return runner.Run(request);
    platform::ProcessResult failed;
    std::unique_ptr<platform::RunningProcess> process = runner.Start(request, &failed.error, &failed.errorNumber);
    if (!process) {
        failed.status = platform::ProcessResult::Status::FailedToStart;
        return failed;
    }
    while (!process->WaitFor(std::chrono::milliseconds(100)))
        whileWaiting();
    return process->Result();
}

// At the end of a run, whatever its outcome: the run's qesh.fic replaces the work folder's.
struct LastRunParameters {
    std::filesystem::path run, work;
    ~LastRunParameters()
    {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(run, ignored))
            std::filesystem::rename(run, work, ignored);
    }
};

}  // namespace

bool DefaultRunSettings(RunSettings& settings, std::string* message)
{
    settings.engine = platform::FindSuiteProgram("calcul-qesh.qsh");
    settings.viewer = platform::FindSuiteProgram("res-qesh.orv");
    std::string why;
    settings.settingsFile = platform::Settings("ORVA", "Brisquet").File();
    settings.workFolder = platform::PrivateWorkFolder({"ORVA", "Brisquet"}, &why);
    if (settings.workFolder.empty()) {
        *message = "Impossible de préparer le dossier de travail de Brisquet : " + why;
        return false;
    }
    return true;
}

std::string RunFolderRefusal(const std::filesystem::path& workFolder, int errorNumber)
{
    return platform::FormatChecked(platform::LookUpMessageText(kRunFolderRefusedText), workFolder.string(),
                                   platform::WhyNoRunFolder(errorNumber, "fr")) +
           "\n" + kRunNotStarted;
}

std::string ChangesNotSavedRefusal(const std::filesystem::path& deck)
{
    return platform::FormatChecked(platform::LookUpMessageText(kChangesNotSavedText), deck.string());
}

std::vector<std::string> QeshFicLines(const std::string& deckPath)
{
    return {deckPath, "2", WithExtension(deckPath, "ls1"), WithExtension(deckPath, "ls2"),
            WithExtension(deckPath, "ls3")};
}

bool WriteQeshFic(const std::filesystem::path& file, const std::string& deckPath, std::string* error)
{
    // The paths as the system names them: a folder whose name no 8-bit code page holds (Łódź) is
    // the viewer's title and the folder of its exports as it is, not with question marks.
    return platform::WriteTextLines(file, QeshFicLines(deckPath), {platform::TextEncoding::Utf8, false, platform::LineEnd::CrLf},
                                    error);
}

RunOutcome RunCalculation(DeckTables& tables, RunDocument& document, const RunSettings& settings,
                          platform::ProcessRunner& runner, const std::function<void()>& whileWaiting)
{
    // A run refused says why, every time: the deck's fault, and that nothing was started.
    if (const std::string fault = FirstDeckFault(tables); !fault.empty()) {
        Stop(fault + "\n" + kRunNotStarted);
        return RunOutcome::NotValid;
    }
    if (settings.engine.empty()) {
        Stop("FILE NOT FOUND : calcul-qesh.qsh .");
        return RunOutcome::Missing;
    }
    if (settings.viewer.empty()) {
        Stop("FILE NOT FOUND : res-qesh.orv .");
        return RunOutcome::Missing;
    }

    // The deck as shown: the document saved, or written to the work folder without a name.
    std::string error;
    std::filesystem::path deck = document.DeckPath();
    // No output of the run may be the deck itself (a deck named "poutre.ls1", or "brisqtemp.gra1"
    // in the work folder, or a link to it) nor Brisquet's settings: it would be written over or
    // removed.
    platform::InputFiles inputs(deck);
    inputs.Add(settings.settingsFile);
    for (const std::filesystem::path& output : RunOutputs(deck, settings)) {
        if (const std::optional<platform::InputClash> clash = inputs.ClashWith(output)) {
            Stop("Le fichier " + output.string() + " que le calcul écrit est " +
                 (clash->isDocument ? std::string("le fichier de données lui-même")
                  : clash->sameName ? std::string("un fichier que Brisquet lit")
                                    : "le fichier " + clash->input.string() + ", que Brisquet lit") +
                 ".\n" + kRunNotStarted);
            return RunOutcome::FileError;
        }
        // The engine would refuse such a name and end with a code alone, which says nothing of it:
        // said here, naming the file and why, before anything is written or started.
        if (const int why = WhyNotReplaceable(output); why != 0) {
            std::string reason = platform::SystemErrorText(why, "fr");
            if (reason.empty())
                reason = platform::StringPrintf("erreur système n° %d", why);
            Stop(platform::FormatChecked(platform::LookUpMessageText(kOutputNotReplaceableText), output.string(),
                                         reason) +
                 "\n" + kRunNotStarted);
            return RunOutcome::FileError;
        }
    }
    if (!deck.empty()) {
        if (!document.SaveForRun(&error)) {
            Stop("Impossible d'enregistrer le fichier " + deck.string() + " : " + error + "\n" + kRunNotStarted);
            return RunOutcome::FileError;
        }
    } else {
        deck = settings.runFolder / "sans-nom.bqt";
        if (!WriteDeckFile(tables, deck, &error)) {
            Stop("Impossible d'écrire le fichier " + deck.string() + " : " + error + "\n" + kRunNotStarted);
            return RunOutcome::FileError;
        }
    }

    const std::filesystem::path qeshFic = settings.runFolder / "qesh.fic";
    if (!WriteQeshFic(qeshFic, deck.string(), &error)) {
        Stop("Impossible d'ouvrir le fichier Qesh.fic .");
        return RunOutcome::FileError;
    }
    // Once the run is over, its qesh.fic is the work folder's: the last run's stays there.
    const LastRunParameters lastRun{qeshFic, settings.workFolder / "qesh.fic"};

    const std::filesystem::path figure1 = settings.runFolder / "brisqtemp.gra1";
    const std::filesystem::path figure2 = settings.runFolder / "brisqtemp.gra2";
    // Figures of an earlier run must not pass for this run's.
    RemoveIfThere(figure1);
    RemoveIfThere(figure2);

    platform::ProcessRequest engine;
    engine.program = settings.engine;
    engine.arguments = {deck.string()};
    engine.workingDirectory = settings.runFolder;
    engine.environment = {{"FORT96", figure1.string()}, {"FORT97", figure2.string()}};
    // The engine says why it failed on its error stream: kept for the message.
    engine.standardError = EngineErrorFile(settings);
    const std::string listing = EngineListing(deck.string());
    // A listing left by an earlier run is not this run's: a failure names the listing only when
    // the engine wrote it.
    auto writtenAt = [&listing]() -> std::optional<std::filesystem::file_time_type> {
        std::error_code ec;
        const auto time = std::filesystem::last_write_time(listing, ec);
        return ec ? std::nullopt : std::optional(time);
    };
    const auto listedBefore = writtenAt();
    const platform::ProcessResult ran = RunWaiting(runner, engine, whileWaiting);
    const std::string reason = EngineReason(engine.standardError);
    auto listedNow = [&] {
        const auto listedAfter = writtenAt();
        return listedAfter && listedAfter != listedBefore;
    };
    auto seeListing = [&] {
        return " " + (listedNow() ? platform::FormatChecked(platform::LookUpMessageText(kSeeListingText), listing)
                                  : platform::LookUpMessageText(kNoListingText));
    };
    if (ran.status == platform::ProcessResult::Status::FailedToStart) {
        Stop("FILE NOT FOUND : calcul-qesh.qsh .");
        return RunOutcome::Missing;
    }
    if (ran.status == platform::ProcessResult::Status::Exited && ran.exitCode == kEngineNotConverged && listedNow()) {
        // The engine went to its end but a step found no equilibrium: said with what the listing
        // says of it, for the engineer to read there; the last iteration's values are no result.
        std::string text;
        std::optional<UnconvergedSteps> steps;
        if (platform::ReadFileBytes(listing, text, nullptr, std::size_t(1) << 28))
            steps = ReadUnconvergedSteps(text);
        if (steps) {
            std::string message = platform::FormatChecked(platform::LookUpMessageText(kNotConvergedText), steps->first,
                                                          NoticesInWords(steps->notices), listing);
            if (!steps->others.empty())
                message += "\n" + platform::FormatChecked(platform::LookUpMessageText(kOthersNotConvergedText),
                                                          steps->others);
            Stop(message);
            RemoveIfThere(figure1);
            RemoveIfThere(figure2);
            return RunOutcome::NotConverged;
        }
    }
    if (!ran.ExitedWithZero()) {
        Stop((ran.status == platform::ProcessResult::Status::Exited
                  ? platform::FormatChecked(platform::LookUpMessageText(kEngineFailedText), ran.exitCode)
                  : platform::LookUpMessageText(kEngineInterruptedText)) +
             (reason.empty() ? std::string()
                             : "\n" + platform::FormatChecked(platform::LookUpMessageText(kEngineSaysText), reason)) +
             seeListing());
        RemoveIfThere(figure1);
        RemoveIfThere(figure2);
        return RunOutcome::EngineFailed;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(figure1, ec) || !std::filesystem::is_regular_file(figure2, ec)) {
        Stop(platform::LookUpMessageText(kNoFiguresText) + seeListing());
        RemoveIfThere(figure1);
        RemoveIfThere(figure2);
        return RunOutcome::EngineFailed;
    }

    platform::ProcessRequest viewer;
    viewer.program = settings.viewer;
    viewer.arguments = {settings.runFolder.string()};
    viewer.workingDirectory = settings.runFolder;
    const platform::ProcessResult shown = RunWaiting(runner, viewer, whileWaiting);
    if (shown.status == platform::ProcessResult::Status::FailedToStart) {
        Stop("FILE NOT FOUND : res-qesh.orv .");
        return RunOutcome::Missing;
    }
    RemoveIfThere(figure1);
    RemoveIfThere(figure2);
    // The viewer says itself why it ended with an error; a viewer that broke down cannot.
    if (shown.status == platform::ProcessResult::Status::Crashed || shown.status == platform::ProcessResult::Status::Killed) {
        Stop("Le visualiseur res-qesh s'est arrêté de façon inattendue.");
        return RunOutcome::ViewerFailed;
    }
    return RunOutcome::Shown;
}

}  // namespace brisquet
