#include "tarvane/run/ConsoleRunHost.h"

#include "platform/core/Paths.h"
#include "platform/core/RegularFile.h"
#include "platform/core/UserMessages.h"
#include "tarvane/document/GeneratedFiles.h"
#include "tarvane/export/ExportRunTables.h"
#include "tarvane/model/ContourPicturePath.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValPressio.h"

bool ConsoleRunHost::OfferSoundingExtension(CValPressio& sounding, double requiredDepth, const std::string& explanation)
{
    const double deepest = sounding.Count() > 0 ? sounding.vProfondeur[static_cast<std::size_t>(sounding.Count() - 1)] : 0.0;
    if (!CalculationRunHost::OfferSoundingExtension(sounding, requiredDepth, explanation))
        return false;
    platform::ShowMessage(FormatText(47806, explanation.c_str(), deepest, requiredDepth), platform::MessageIcon::Warning);
    return true;
}

void ConsoleRunHost::ClearExportTables()
{
    tables_.Clear();
}

void ConsoleRunHost::BuildExportTables(const CProjet& project)
{
    OrvaExportDatas::AddCalculationTables(tables_, project);
}

bool ConsoleRunHost::WriteCsv(const std::filesystem::path& projectFile, std::filesystem::path* written)
{
    const std::string path = OrvaExportDatas::CExportTableCollection::ProposedCsvPath(projectFile.string());
    if (path.empty())
        return true;
    int errorNumber = 0;
    if (!tables_.WriteCsvFile(path, &errorNumber)) {
        // Which file and why, as for the results file: the console has no dialog that named it.
        platform::ShowMessage(FormatText(43550, path.c_str(), SystemErrorReason(errorNumber).c_str()),
                              platform::MessageIcon::Error);
        unwritten_.push_back(path);
        return false;
    }
    if (written != nullptr)
        *written = path;
    return true;
}

bool StartConsoleProgram(std::string& error)
{
    g_programFolder = platform::ProgramFolder();
    g_userDataFolder = platform::UserDataFolder({"ORVA", "Tarvane"}, &error);
    if (g_userDataFolder.empty())
        return false;
    // Without a language file that gives texts, every heading of the CSV and every message would read
    // "#Error ID": the run does not start.
    const LanguageStart languages = ReadLanguageSettings(g_userDataFolder, g_programFolder);
    if (!languages.failure.empty()) {
        error = languages.failure;
        return false;
    }
    FillChoiceLists();
    return true;
}

namespace {

// The files a console run writes beside `project`: the results file, the CSV tables and the contour
// picture of an embankment.
std::vector<std::filesystem::path> RunOutputs(const std::filesystem::path& project)
{
    return {ResultsFilePath(project), OrvaExportDatas::CExportTableCollection::ProposedCsvPath(project.string()),
            ContourPicturePath(project, g_userDataFolder)};
}

} // namespace

bool OutputWouldBeTheProject(const std::filesystem::path& project)
{
    for (const std::filesystem::path& output : RunOutputs(project))
        if (platform::IsSameFile(output, project)) {
            platform::ShowMessage(FormatText(42202, output.string().c_str()), platform::MessageIcon::Error);
            return true;
        }
    return false;
}

int UnwrittenOutputsExitCode(const ConsoleRunHost& host, const std::filesystem::path& project)
{
    for (const std::filesystem::path& output : host.UnwrittenOutputs())
        if (platform::IsSameFile(output, project)) {
            platform::UserMessage message;
            message.textId = 46815;
            message.text = FormatText(46815, output.string().c_str());
            message.icon = platform::MessageIcon::Error;
            platform::ShowMessage(message);
            return 2;
        }
    // The old files of those names, if any, are not this run's: say which they are.
    std::string list;
    for (const std::filesystem::path& path : host.UnwrittenOutputs())
        list += "\n" + path.string();
    platform::ShowMessage(FormatText(42203, list.c_str()), platform::MessageIcon::Error);
    return 1;
}

EarlierRunOutputs::EarlierRunOutputs(const std::filesystem::path& project)
{
    for (std::filesystem::path& output : RunOutputs(project))
        if (const std::optional<platform::FileStamp> stamp = platform::FileStampOf(output))
            found_.emplace_back(std::move(output), *stamp);
}

void EarlierRunOutputs::Say(ConsoleRunMessages& messages) const
{
    // They stay: the user's results outlive a run that could not replace them, as they outlive the
    // window. Only what they are is said, of those the run left as they were.
    std::string list;
    for (const auto& [output, stamp] : found_)
        if (platform::FileStampOf(output) == stamp)
            list += "\n" + output.string();
    if (list.empty())
        return;
    platform::UserMessage message;
    message.textId = 51402;
    message.text = FormatText(51402, list.c_str());
    message.icon = platform::MessageIcon::Warning;
    messages.ShowBeforeLast(message);
}

platform::MessageAnswer ConsoleRunMessages::Show(const platform::UserMessage& message)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // About the program (a language file that lacks texts), never the reason a run failed: written at
    // once, the message held staying the last.
    if (message.aboutProgram) {
        console_.Show(message);
        return platform::DefaultAnswer(message);
    }
    if (held_)
        console_.Show(*held_);
    held_ = message;
    return platform::DefaultAnswer(message);
}

void ConsoleRunMessages::ShowBeforeLast(const platform::UserMessage& message)
{
    std::lock_guard<std::mutex> lock(mutex_);
    console_.Show(message);
}

void ConsoleRunMessages::EndRun(bool failed)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!held_)
        return;
    if (failed)
        held_->icon = platform::MessageIcon::Error;
    console_.Show(*held_);
    held_.reset();
}
