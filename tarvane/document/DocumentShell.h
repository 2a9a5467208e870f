#pragma once

#include <filesystem>
#include <string>

// What the document asks of the application shell (main frame, dashboard, file dialogs). The shell
// implements it and gives it to the document with CTarvaneDoc::SetShell; without a shell (tests,
// console use) the document runs with these defaults, which do nothing.
class DocumentShell {
public:
    virtual ~DocumentShell() = default;

    // CMainFrame::UpdateMenusForMode then CMainFrame::UpdateToolBarForMode on the main frame.
    virtual void RefreshFrameMenus() {}
    // CTableauDeBord::Refresh: marks the mode in the dashboard.
    virtual void RefreshDashboard() {}
    // CTableauDeBord::ApplyMode.
    virtual void ApplyDashboardMode(bool /*remark*/) {}
    // CTableauDeBord::TranslateTexts: the dashboard captions for the mode read from a file.
    virtual void TranslateDashboardTexts() {}
    // CMainFrame::RecomputeOedometricSublayers, after a project on oedometric data was read.
    virtual void RecomputeOedometricSublayers() {}

    // The dashboard-visible flag, which the options file keeps.
    virtual bool IsDashboardVisible() const { return true; }
    virtual void SetDashboardVisible(bool /*visible*/) {}

    // The project was written to `path`, on any road (Save, Save As, the prompt on leaving or before
    // a calculation): the recent-file list takes it.
    virtual void ProjectSaved(const std::filesystem::path& /*path*/) {}

    // The Save As box: the path the user chose (the shell adds the extension "tvx" when the name has
    // none), or an empty path when the user cancelled. `proposed` is the project's own path, or for a
    // project never saved its title with ".tvx" and no folder (the shell chooses the folder).
    virtual std::filesystem::path AskSaveAsPath(const std::filesystem::path& /*proposed*/) { return {}; }
};
