#include "brisquet/RunCommand.h"

#include <system_error>

#include "brisquet/DeckFile.h"
#include "brisquet/DeckValidation.h"
#include "platform/core/NumberText.h"
#include "platform/core/CompanionPrograms.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"

namespace brisquet {

namespace {

void Stop(const std::string& text) { platform::ShowMessage(text, platform::MessageIcon::Error); }

void RemoveIfThere(const std::filesystem::path& path)
{
    std::error_code ignored;  // an absent file is nothing to remove
    std::filesystem::remove(path, ignored);
}

std::string WithExtension(const std::string& path, const char* extension)
{
    // The deck's name with its last three characters replaced (poutre.bqt -> poutre.ls1).
    return path.size() >= 3 ? path.substr(0, path.size() - 3) + extension : std::string();
}

}  // namespace

bool DefaultRunSettings(RunSettings& settings, std::string* message)
{
    settings.engine = platform::FindSuiteProgram("calcul-qesh.qsh");
    settings.viewer = platform::FindSuiteProgram("res-qesh.orv");
    std::string why;
    settings.workFolder = platform::PrivateWorkFolder({"ORVA", "Brisquet"}, &why);
    if (settings.workFolder.empty()) {
        *message = "Impossible de préparer le dossier de travail de Brisquet : " + why;
        return false;
    }
    return true;
}

std::vector<std::string> QeshFicLines(const std::string& deckPath)
{
    return {deckPath, "2", WithExtension(deckPath, "ls1"), WithExtension(deckPath, "ls2"),
            WithExtension(deckPath, "ls3")};
}

RunOutcome RunCalculation(DeckTables& tables, RunDocument& document, const RunSettings& settings,
                          platform::ProcessRunner& runner)
{
    if (!ValidateDeck(tables))
        return RunOutcome::NotValid;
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
    if (!deck.empty()) {
        if (!document.SaveForRun(&error)) {
            Stop("Impossible d'enregistrer le fichier " + deck.string() + " : " + error);
            return RunOutcome::FileError;
        }
    } else {
        deck = settings.workFolder / "sans-nom.bqt";
        if (!WriteDeckFile(tables, deck, &error)) {
            Stop("Impossible d'écrire le fichier " + deck.string() + " : " + error);
            return RunOutcome::FileError;
        }
    }

    if (!platform::WriteTextLines(settings.workFolder / "qesh.fic", QeshFicLines(deck.string()),
                                  {platform::TextEncoding::Windows1252, false, platform::LineEnd::CrLf}, &error)) {
        Stop("Impossible d'ouvrir le fichier Qesh.fic .");
        return RunOutcome::FileError;
    }

    const std::filesystem::path figure1 = settings.workFolder / "brisqtemp.gra1";
    const std::filesystem::path figure2 = settings.workFolder / "brisqtemp.gra2";
    // Figures of an earlier run must not pass for this run's.
    RemoveIfThere(figure1);
    RemoveIfThere(figure2);

    platform::ProcessRequest engine;
    engine.program = settings.engine;
    engine.arguments = {deck.string()};
    engine.workingDirectory = settings.workFolder;
    engine.environment = {{"FORT96", figure1.string()}, {"FORT97", figure2.string()}};
    const platform::ProcessResult ran = runner.Run(engine);
    const std::string listing = WithExtension(deck.string(), "ls1");
    if (ran.status == platform::ProcessResult::Status::FailedToStart) {
        Stop("FILE NOT FOUND : calcul-qesh.qsh .");
        return RunOutcome::Missing;
    }
    if (!ran.ExitedWithZero()) {
        Stop(ran.status == platform::ProcessResult::Status::Exited
                 ? platform::StringPrintf("Le calcul a échoué (code %d). Consultez le listing %s.", ran.exitCode,
                                          listing.c_str())
                 : platform::StringPrintf("Le calcul s'est interrompu. Consultez le listing %s.", listing.c_str()));
        RemoveIfThere(figure1);
        RemoveIfThere(figure2);
        return RunOutcome::EngineFailed;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(figure1, ec) || !std::filesystem::is_regular_file(figure2, ec)) {
        Stop(platform::StringPrintf("Le calcul n'a pas produit ses figures. Consultez le listing %s.", listing.c_str()));
        RemoveIfThere(figure1);
        RemoveIfThere(figure2);
        return RunOutcome::EngineFailed;
    }

    platform::ProcessRequest viewer;
    viewer.program = settings.viewer;
    viewer.arguments = {settings.workFolder.string()};
    viewer.workingDirectory = settings.workFolder;
    const platform::ProcessResult shown = runner.Run(viewer);
    if (shown.status == platform::ProcessResult::Status::FailedToStart) {
        Stop("FILE NOT FOUND : res-qesh.orv .");
        return RunOutcome::Missing;
    }
    RemoveIfThere(figure1);
    RemoveIfThere(figure2);
    return RunOutcome::Shown;
}

}  // namespace brisquet
