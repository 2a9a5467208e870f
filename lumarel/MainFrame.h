#pragma once
// Lumarel's main window: the study document (new, open, save, recent files), the input and
// result states with their menus and toolbars, zoom and sheet navigation, and the calculation run.

#include "lumarel/ConsolidationRun.h"
#include "lumarel/FrameState.h"
#include "lumarel/InputDialogs.h"
#include "lumarel/LumarelDialogs.h"
#include "lumarel/LumarelStudy.h"
#include "lumarel/LumarelDrawing.h"
#include "lumarel/ResultPages.h"
#include "platform/core/InputFiles.h"

#include <QMainWindow>

#include <filesystem>
#include <map>
#include <memory>

class QMenu;
class QToolBar;
class QAction;
class QPrinter;

namespace lumarel {

class CLumarelView;
class CDialMateriaux;

namespace cmd {
inline constexpr int New = 57600, Open = 57601, Save = 57603, SaveAs = 57604, Mru1 = 57616, Exit = 57665,
                     About = 57664, PrintSetup = 57606, Print = 57607;
inline constexpr int Materials = 32771, Run = 32773, TitleBlock = 32774, ZoomIn = 32776, ZoomOut = 32777,
                     BackToInput = 32779, Margins = 32784, PreviousSheet = 32788, NextSheet = 32789,
                     AltitudeEntry = 32790, DepthEntry = 32791, RunMenu = 32792, TimeSettlement = 32793,
                     MaterialManagement = 32798, WaterTable = 32799, LoadCases = 32800, NewLayer = 32801,
                     ModifyLayer = 32802, BottomDrainage = 32803, NewInterface = 32804, ModifyInterface = 32805;
}  // namespace cmd

class CMainFrame : public QMainWindow, public InputHost {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The files Lumarel reads for itself, looked at once as the window opens: the user's logo
    // "utilisateur.bmp" in `programFolder` (which ends with its separator) and the settings file of
    // the recent studies. One that is there but is no readable regular file (a folder, a FIFO, a
    // device) is named in a warning; the pages draw no logo and the recent list stays empty.
    static void CheckOwnFiles(const std::string& programFolder);

    // The document. Open: a study that cannot be read whole is refused with its message and the
    // open study stays. Save writes the whole file or leaves the old one.
    void NewStudy();
    bool OpenStudy(const std::filesystem::path& path);
    bool SaveStudy();
    bool SaveStudyAs(const std::filesystem::path& path);
    const std::filesystem::path& StudyPath() const { return path_; }
    LumarelStudy& Study() override { return study_; }
    const LumarelStudy& Study() const { return study_; }
    bool AltitudeEntry() const override { return state_.altitudeEntry; }
    void MarkModified() override { SetModified(true); }
    void RefreshPanel() override;
    void RepaintView() override;

    // The view's needs: the result pages, the frame state it pans, what the pages draw from, the
    // width of the panel laid over it, and what its clicks open.
    ResultPageSet& Pages() { return pages_; }
    FrameState& MutableState() { return state_; }
    PageEnvironment PageEnv() const;
    int PanelWidth() const;
    void PlacePanel();
    void OnSketchClick(const HitResult& hit);
    void AssignSoilToSubLayer(int subLayer);
    int SelectedSoil() const;
    CDialMateriaux* Materials() const { return materials_; }
    CLumarelView* View() const { return view_; }
    CDialPanneauSaisie* Panel() const { return panel_; }
    // Prints every result page into a PDF file; false when there is nothing to print, the file is
    // one of InputFiles() (after its reason) or cannot be written.
    bool PrintToPdf(const std::filesystem::path& path);
    // The files Lumarel reads or holds open: the study (as the document), the engine's input and
    // the results read back beside it, its parameter file, the logo and the settings file. No
    // print goes over one of them.
    platform::InputFiles InputFiles() const;
    void OpenSoilParameters(int number);
    bool IsModified() const { return modified_; }
    void SetModified(bool modified);

    // "Lancer le calcul": save, data check, the engine runs; on success the result state.
    void OnRunConsolidation();
    const ConsolidationResults& Results() const { return results_; }
    const LumarelStudy& ResultStudy() const { return resultStudy_; }

    void ShowResultState();
    void ShowInputState();
    bool InResultState() const { return resultMenus_; }
    const FrameState& State() const { return state_; }

    QAction* Action(int id) const;
    CDialCalculEnCours* Progress() const { return progress_; }
    std::vector<std::filesystem::path> RecentFiles() const;

    // Runs a command as its menu item or button would.
    void Execute(int id);
    // The printer that the print set-up chooses and the prints use.
    QPrinter& Printer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* MakeAction(int id, int textId, int statusId = 0);
    void BuildMenus();
    void BuildToolBars();
    void UpdateCheckMarks();
    void UpdateTitle();
    void UpdateRecentMenu();
    void AddRecent(const std::filesystem::path& path);
    bool SaveModified();
    bool AskSaveAs();
    void ResetResults();
    void Refresh();
    // Another study is in the window (new or opened): everything that shows it is refreshed.
    void StudyChanged();
    void OnPrint();
    void OnPrintSetup();
    // True, after its reason, when a print into `pdf` would go over one of InputFiles().
    bool RefusePrintOverInput(const std::filesystem::path& pdf) const;

    LumarelStudy study_;
    std::filesystem::path path_;
    // The study file, which no write of the program's settings may go into.
    platform::OpenDocumentFiles openFiles_;
    bool modified_ = false;
    FrameState state_;
    ConsolidationResults results_;
    LumarelStudy resultStudy_;
    bool hasResults_ = false;
    bool resultMenus_ = false;

    std::map<int, QAction*> actions_;
    std::vector<QAction*> inputMenus_, resultMenuActions_;
    QMenu* recentMenu_ = nullptr;
    QToolBar* inputBar_ = nullptr;
    QToolBar* resultBar_ = nullptr;
    CLumarelView* view_ = nullptr;
    CDialPanneauSaisie* panel_ = nullptr;
    ResultPageSet pages_;
    CDialMateriaux* materials_ = nullptr;
    CAffichageFenetre placement_;
    CDialCalculEnCours* progress_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    std::filesystem::path printedStudy_;  // the study whose PDF name the printer proposes
};

}  // namespace lumarel
