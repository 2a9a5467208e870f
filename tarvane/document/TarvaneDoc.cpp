#include "tarvane/document/TarvaneDoc.h"

#include <memory>

#include "platform/core/InputFiles.h"
#include "platform/core/Paths.h"
#include "platform/core/ProtectedFiles.h"
#include "platform/core/RegularFile.h"
#include "platform/core/UserMessages.h"
#include "tarvane/document/DocumentShell.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/document/View3DState.h"
#include "tarvane/model/ContourPicturePath.h"
#include "tarvane/model/ModeRules.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

CTarvaneDoc* g_document = nullptr;

namespace {

DocumentShell& NoShell()
{
    static DocumentShell shell;
    return shell;
}

void ShowText(const std::string& text, platform::MessageIcon icon, int textId = 0)
{
    platform::UserMessage message;
    message.textId = textId;
    message.text = text;
    message.icon = icon;
    platform::ShowMessage(message);
}

} // namespace

CTarvaneDoc::CTarvaneDoc()
{
    g_document = this;
}

CTarvaneDoc::~CTarvaneDoc()
{
    DeleteGeneratedFiles(false); // at exit nothing more is shown
    if (g_document == this)
        g_document = nullptr;
}

std::string CTarvaneDoc::GetTitle() const
{
    return path_.empty() ? GetText(10610) : path_.filename().string();
}

void CTarvaneDoc::RecomputeOedometricSublayers()
{
    (shell_ != nullptr ? *shell_ : NoShell()).RecomputeOedometricSublayers();
}

void CTarvaneDoc::RefreshFrameMenus()
{
    (shell_ != nullptr ? *shell_ : NoShell()).RefreshFrameMenus();
}

void CTarvaneDoc::ResetProjectData()
{
    DocumentShell& shell = shell_ != nullptr ? *shell_ : NoShell();
    ResetProjectRecords(CurrentProject());
    shell.RefreshFrameMenus();
    shell.RefreshDashboard();
    ResetView3DState();
    DeleteGeneratedFiles();
    ReadOptionsFile();
}

bool CTarvaneDoc::OnNewDocument()
{
    ResetProjectData();
    path_.clear();
    openFiles_.Set({});
    diskStamp_.reset();
    modified_ = false;
    readWithDamage_ = false;
    return true;
}

bool CTarvaneDoc::OnOpenDocument(const std::filesystem::path& path)
{
    // Read aside, so that a refused file changes nothing of the open project.
    auto loaded = std::make_unique<CProjet>();
    ResetProjectRecords(*loaded);
    // What the file is as it is read: a later save over it checks that it is still this one.
    const std::optional<platform::FileStamp> stamp = platform::FileStampOf(path);
    ReadReport report;
    if (ReadProjectFile(*loaded, path, report) != kProjectReadOk) {
        ShowText(report.error, platform::MessageIcon::Warning, report.errorTextId);
        return false;
    }
    // The mode as the module computes it, whatever the file says (a damaged one may pair a pile with
    // the shallow module): the window, printing and the console program compute the same structure.
    ApplyModeRules(*loaded);

    DocumentShell& shell = shell_ != nullptr ? *shell_ : NoShell();
    ResetView3DState();
    DeleteGeneratedFiles();
    // The contour pipeline is the program's, not the project's: it stays.
    loaded->FeuilleResultat.pPipelineContour = CurrentProject().FeuilleResultat.pPipelineContour;
    CurrentProject() = *loaded;
    path_ = path;
    openFiles_.Set({path_});
    diskStamp_ = stamp;
    modified_ = false;
    readWithDamage_ = false;
    ReadOptionsFile();

    // What the end of the read and the load ask of the main frame and the dashboard.
    if (g_ConfigSortie.g_testKind == 5)
        shell.RecomputeOedometricSublayers();
    shell.TranslateDashboardTexts();
    shell.RefreshFrameMenus();
    shell.RefreshDashboard();
    shell.ApplyDashboardMode(true);

    if (report.Damaged()) {
        ShowText(DescribeDamagedFile(path.filename().string(), report), platform::MessageIcon::Warning, 10600);
        // What is open is not what the file holds: saving over the file, leaving or calculating
        // asks first, so the loss is never made permanent unawares.
        modified_ = true;
        readWithDamage_ = true;
    }
    return true;
}

bool CTarvaneDoc::ChangedOnDiskSinceReadOrSaved(const std::filesystem::path& path) const
{
    if (path_.empty() || !diskStamp_ || !platform::IsSameFileOrPath(path, path_))
        return false;
    // A file that is gone has nothing to lose; one that is there and is another than the one this
    // program read or wrote was written meanwhile (another program, another window on the project).
    const std::optional<platform::FileStamp> now = platform::FileStampOf(path);
    return now && *now != *diskStamp_;
}

bool CTarvaneDoc::OnSaveDocument(const std::filesystem::path& path)
{
    // A project the user write-protected is kept: another name, or nothing written.
    switch (platform::AskAboutWriteProtectedFile(path)) {
    case platform::ProtectedFileChoice::Write: break;
    case platform::ProtectedFileChoice::SaveAs: return DoSave(true);
    case platform::ProtectedFileChoice::Cancel: return false;
    }
    if (ChangedOnDiskSinceReadOrSaved(path)) {
        platform::UserMessage question;
        question.textId = 45822;
        question.text = FormatText(45822, path.string().c_str());
        question.icon = platform::MessageIcon::Warning;
        question.buttons = platform::MessageButtons::YesNo;
        question.defaultButton = 1; // No: nothing is written over the other changes unless asked
        if (platform::ShowMessage(question) != platform::MessageAnswer::Yes)
            return false;
    }
    std::string error;
    if (!WriteProjectFile(CurrentProject(), path, error)) {
        ShowText(error, platform::MessageIcon::Error, 10608);
        return false;
    }
    path_ = path;
    openFiles_.Set({path_});
    diskStamp_ = platform::FileStampOf(path);
    modified_ = false;
    readWithDamage_ = false;
    (shell_ != nullptr ? *shell_ : NoShell()).ProjectSaved(path);
    return true;
}

bool CTarvaneDoc::DoSave(bool saveAs)
{
    std::filesystem::path path = path_;
    if (saveAs || path.empty()) {
        // The project where it is, under its own name (its bytes, whatever their encoding); a project
        // never saved under its title.
        const std::filesystem::path proposed = path_.empty() ? std::filesystem::path(GetTitle() + ".tvx") : path_;
        path = (shell_ != nullptr ? *shell_ : NoShell()).AskSaveAsPath(proposed);
        if (path.empty())
            return false;
    }
    return OnSaveDocument(path);
}

bool CTarvaneDoc::SaveModified()
{
    if (!modified_)
        return true;
    platform::UserMessage message;
    message.textId = 10612;
    message.text = FormatText(10612, GetTitle().c_str());
    message.icon = platform::MessageIcon::Question;
    message.buttons = platform::MessageButtons::YesNoCancel;
    switch (platform::ShowMessage(message)) {
    case platform::MessageAnswer::Yes:
        return DoSave(false);
    case platform::MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

bool CTarvaneDoc::SaveBeforeCalculation(bool personPresent)
{
    if (!modified_ && !path_.empty())
        return true;
    // Nobody can weigh what a save would replace (a damaged file would be overwritten by its
    // defaults): the project file is left as it is.
    if (!personPresent)
        return true;
    if (path_.empty())
        return DoSave(true);
    platform::UserMessage message;
    message.textId = readWithDamage_ ? 42201 : 10151;
    message.text = FormatText(message.textId, GetTitle().c_str());
    message.buttons = platform::MessageButtons::OkCancel;
    if (readWithDamage_) {
        // Saving replaces what is left of the file with defaults: Enter must not do it.
        message.icon = platform::MessageIcon::Warning;
        message.defaultButton = 1;
    }
    if (platform::ShowMessage(message) != platform::MessageAnswer::Ok)
        return false;
    // A calculation never runs on a project that is not on disk as it stands.
    return OnSaveDocument(path_);
}

bool CTarvaneDoc::AddGeneratedFile(const std::filesystem::path& file)
{
    return m_fichiersGeneres.Add(file, path_);
}

bool CTarvaneDoc::IsUsersFile(const std::filesystem::path& path) const
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found && !error &&
           !m_fichiersGeneres.Holds(path);
}

void CTarvaneDoc::DeleteGeneratedFiles(bool report)
{
    for (const auto& [file, reason] : m_fichiersGeneres.DeleteAll())
        if (report)
            ShowText(FormatText(10611, file.string().c_str(), reason.c_str()), platform::MessageIcon::Warning, 10611);
}

std::filesystem::path CTarvaneDoc::GetResultsFilePath() const
{
    return ResultsFilePath(path_);
}

std::filesystem::path CTarvaneDoc::GetContourPicturePath() const
{
    return ContourPicturePath(path_, g_userDataFolder);
}

std::filesystem::path CTarvaneDoc::GetEngineDeckPath() const
{
    return EngineDeckPath(path_, g_userDataFolder);
}

std::filesystem::path CTarvaneDoc::GetAppDirectory()
{
    return platform::ProgramFolder();
}

void CTarvaneDoc::ReadOptionsFile()
{
    const std::filesystem::path programFolder = g_programFolder.empty() ? GetAppDirectory() : g_programFolder;
    const std::optional<OptionsFileValues> values = ReadOptionsFileValues(programFolder);
    if (!values)
        return; // no options file: everything keeps its value
    if (values->dashboardVisible)
        (shell_ != nullptr ? *shell_ : NoShell()).SetDashboardVisible(*values->dashboardVisible);
    if (values->margins) {
        m_margeGauche = values->margins->left;
        m_margeDroite = values->margins->right;
        m_margeHaut = values->margins->top;
        m_margeBas = values->margins->bottom;
        m_garderProportions = values->margins->keepProportions;
    }
}

void CTarvaneDoc::WriteOptionsFile()
{
    const bool dashboard = (shell_ != nullptr ? *shell_ : NoShell()).IsDashboardVisible();
    WriteOptionsFileValues(dashboard,
                           PrintMargins{m_margeGauche, m_margeDroite, m_margeHaut, m_margeBas, m_garderProportions});
}
