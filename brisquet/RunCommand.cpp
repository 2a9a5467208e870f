#include "brisquet/RunCommand.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <string_view>
#include <utility>
#include <system_error>

#include <sys/stat.h>

#include "brisquet/DeckFile.h"
#include "brisquet/DeckValidation.h"
#include "platform/core/RunFolder.h"
#include "platform/core/NumberText.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/ProtectedFiles.h"
#include "platform/core/CompanionPrograms.h"
#include "platform/core/InputFiles.h"
#include "platform/core/Paths.h"
#include "platform/core/ReadFile.h"
#include "platform/core/Settings.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"

namespace brisquet {

namespace {

// "Le calcul n'a pas été lancé."
constexpr int kRunNotStartedText = 52211;
// "Impossible d'enregistrer le fichier %s : %s"
constexpr int kCannotSaveText = 10608;
// "Impossible de préparer le dossier de travail de Brisquet : %s"
constexpr int kWorkFolderRefusedText = 52216;
// The output of a run that is an input: "Le fichier %s que le calcul écrit est le fichier de données
// lui-même.", "... est un fichier que Brisquet lit.", "... est le fichier %s, que Brisquet lit."
constexpr int kOutputIsTheDeckText = 52212;
constexpr int kOutputIsReadText = 52213;
constexpr int kOutputIsAFileReadText = 52214;
// "Le visualiseur res-qesh s'est arrêté de façon inattendue."
constexpr int kViewerBrokeDownText = 52215;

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
// "Les modifications de %s n'ont pas été enregistrées : le calcul n'a pas été lancé.", "Le fichier %s ne
// contient pas les données de cette fenêtre et n'a pas été remplacé : le calcul n'a pas été lancé."
constexpr int kChangesNotSavedText = 52200;
constexpr int kFileNotReplacedText = 52210;

// calcul-qesh's exit status after a run that went to its end with a problem that found no
// equilibrium: its listing says how its iterations went, its error stream why, and it wrote no result.
constexpr int kEngineNotConverged = 2;
// "Le calcul n'a pas convergé : une étape n'a pas trouvé d'équilibre.\ncalcul-qesh : %s.\nCe n'est pas
// un résultat : aucune figure n'est affichée. Lisez le listing %s."
constexpr int kNotConvergedText = 50860;

// The engine words its reasons in French but names the listing's columns and notices as the listing
// prints them, in English (the deck's format fixes them): each is said in the messages' words, so that
// the box reads in one language whatever the engine's sentence around them. Longer names first.
std::string ListingNamesInWords(std::string reason)
{
    static constexpr std::pair<std::string_view, int> kNames[] = {
        {"SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE", 52705},  // "itérations non fermées à la tolérance donnée"
        {"MAX ALLOWABLE DEFLECTION EXCEEDED", 52704},               // "déflexion maximale admise dépassée"
        {"DEFLECTION OFF Q - W CURVES", 52706},                     // "déflexion hors des points des courbes Q - W"
        {"MAX ALLOWABLE DEFL", 52707},                              // "déflexion maximale admise"
        {"DEFL CLOSURE TOL", 52708},                                // "tolérance de fermeture des déflexions"
    };
    for (const auto& [name, text] : kNames) {
        const std::string words = platform::LookUpMessageText(text);
        for (std::size_t at = reason.find(name); at != std::string::npos; at = reason.find(name, at + words.size()))
            reason.replace(at, name.size(), words);
    }
    return reason;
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
// listing, without its program's name, its line ends and a final full stop (the message puts its
// own); empty when it said nothing. The file goes once read.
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
    if (text.ends_with('.') && !text.ends_with(".."))
        text.pop_back();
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
        *message = platform::FormatChecked(platform::LookUpMessageText(kWorkFolderRefusedText), why);
        return false;
    }
    return true;
}

std::string RunNotStarted() { return platform::LookUpMessageText(kRunNotStartedText); }

std::string RunFolderRefusal(const std::filesystem::path& workFolder, int errorNumber)
{
    return platform::FormatChecked(platform::LookUpMessageText(kRunFolderRefusedText), workFolder.string(),
                                   platform::WhyNoRunFolder(errorNumber, "fr")) +
           "\n" + RunNotStarted();
}

std::string ChangesNotSavedRefusal(const std::filesystem::path& deck, bool modified)
{
    // A deck whose folder was removed: neither the file nor its folder is there to hold its data.
    if (!platform::MissingFolder(deck).empty())
        return platform::MissingFolderRunRefusal(deck);
    return platform::FormatChecked(platform::LookUpMessageText(modified ? kChangesNotSavedText : kFileNotReplacedText),
                                   deck.string());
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
        Stop(fault + "\n" + RunNotStarted());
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
            Stop((clash->isDocument ? platform::FormatChecked(platform::LookUpMessageText(kOutputIsTheDeckText), output.string())
                  : clash->sameName ? platform::FormatChecked(platform::LookUpMessageText(kOutputIsReadText), output.string())
                                    : platform::FormatChecked(platform::LookUpMessageText(kOutputIsAFileReadText),
                                                              output.string(), clash->input.string())) +
                 "\n" + RunNotStarted());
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
                 "\n" + RunNotStarted());
            return RunOutcome::FileError;
        }
    }
    if (!deck.empty()) {
        if (!document.SaveForRun(&error)) {
            Stop(platform::FormatChecked(platform::LookUpMessageText(kCannotSaveText), deck.string(), error) + "\n" +
                 RunNotStarted());
            return RunOutcome::FileError;
        }
    } else {
        deck = settings.runFolder / "sans-nom.bqt";
        if (!WriteDeckFile(tables, deck, &error)) {
            Stop(platform::FormatChecked(platform::LookUpMessageText(kCannotSaveText), deck.string(), error) + "\n" +
                 RunNotStarted());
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
    if (ran.status == platform::ProcessResult::Status::Exited && ran.exitCode == kEngineNotConverged && !reason.empty() &&
        listedNow()) {
        // The engine went to its end but a step found no equilibrium: said with the engine's own reason
        // (which step, why, and the listing's notice), the listing named for the engineer to read; the
        // last iteration's values are no result.
        Stop(platform::FormatChecked(platform::LookUpMessageText(kNotConvergedText), ListingNamesInWords(reason), listing));
        RemoveIfThere(figure1);
        RemoveIfThere(figure2);
        return RunOutcome::NotConverged;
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
        Stop(platform::LookUpMessageText(kViewerBrokeDownText));
        return RunOutcome::ViewerFailed;
    }
    return RunOutcome::Shown;
}

}  // namespace brisquet
