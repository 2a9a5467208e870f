#include "tarvane/shell/MainFrame.h"

#include "tarvane/shell/DialogTable.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/qt/QtTranslations.h"
#include "tarvane/model/LanguageFiles.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/ProtectedFiles.h"
#include "platform/core/Settings.h"
#include "platform/core/UserMessages.h"
#include "platform/gfx/RecordingDC.h"
#include "platform/qt/PaperRecordingDC.h"
#include "platform/qt/QtPainterDC.h"
#include "platform/qt/DialogServices.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/PrintedFile.h"
#include "platform/qt/QtRender.h"
#include "tarvane/calc/embankment/CalculRemblaiOedo.h"
#include "tarvane/dialogs/config/DialExportCsv.h"
#include "tarvane/dialogs/soil/DialAjoutVal.h"
#include "tarvane/dialogs/soil/DialModifValPressio.h"
#include "tarvane/dialogs/soil/DialSaisieZone.h"
#include "tarvane/drawing/DiagrammeValPressio.h"
#include "tarvane/drawing/SelectionCroquis.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/document/UserConfig.h"
#include "tarvane/document/TarvaneInputs.h"
#include "tarvane/export/ExportRunTables.h"
#include "platform/core/OutputRefusal.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/RunEndingTexts.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/sheets/notes/NotePages.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/notes/PileSettlementSheet.h"
#include "tarvane/sheets/notes/SeriesSheet.h"
#include "tarvane/shell/CommandDialogs.h"
#include "tarvane/shell/OpenDialog.h"
#include "tarvane/shell/RecentFiles.h"
#include "tarvane/shell/PagePainting.h"
#include "tarvane/shell/ShellRules.h"
#include "tarvane/shell/TableauDeBord.h"
#include "tarvane/controls/DashboardRefresh.h"
#include "tarvane/shell/TarvaneView.h"
#include "platform/qt/LockIndicators.h"
#include "platform/qt/WaitingWindows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPrintDialog>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <chrono>

namespace {

QString Text(int id)
{
    return QString::fromStdString(GetText(id));
}

// A text of the window itself (its menus, tool bars and status bar): in the windows' language, also
// while result pages in the output language are shown.
QString WindowText(int id)
{
    return QString::fromStdString(FindTextInTable(g_TableTextesInterface, id));
}

QString Caption(const MenuEntry& entry)
{
    return entry.textId != 0 ? WindowText(entry.textId) : QString::fromStdString(entry.fixedText);
}

QKeySequence ShortcutOf(int command)
{
    switch (command) {
    case cmd::New: return QKeySequence::New;
    case cmd::Open: return QKeySequence::Open;
    case cmd::Save: return QKeySequence::Save;
    case cmd::Print: return QKeySequence::Print;
    default: return {};
    }
}

// The icon of a tool-bar command: the desktop theme's icon where the freedesktop names have one,
// else (and wherever the theme lacks it) the program's own drawing of the same set.
QIcon IconOf(int command)
{
    struct Icon {
        int command;
        const char* themeName; // empty: no standard name says it
        const char* file;      // our own drawing in the resources
    };
    static constexpr Icon icons[] = {
        {cmd::New, "document-new", "new"},
        {cmd::Open, "document-open", "open"},
        {cmd::Save, "document-save", "save"},
        {cmd::PressioValues, "", "sounding"},
        {cmd::PenetroValues, "", "sounding"},
        {cmd::SptValues, "", "sounding"},
        {cmd::TradValues, "", "sounding"},
        {cmd::OedoValues, "", "sounding"},
        {cmd::NoValuesTool, "", "sounding"},
        {cmd::Cartouche, "", "titleblock"},
        {cmd::FoundationTool, "", "foundation"},
        {cmd::Foundation, "", "foundation"},
        {cmd::Embankment, "", "embankment"},
        {cmd::Loads, "", "loads"},
        {cmd::SoilInfo, "", "soils"},
        {cmd::CalcModes, "", "modes"},
        {cmd::RunCalculation, "media-playback-start", "run"},
        {cmd::ZoomIn, "zoom-in", "zoom-in"},
        {cmd::ZoomOut, "zoom-out", "zoom-out"},
        {cmd::RecapTable, "", "table"},
        {cmd::About, "help-about", "about"},
        {cmd::Print, "document-print", "print"},
        {cmd::BackToInput, "go-previous", "back"},
    };
    for (const Icon& icon : icons)
        if (icon.command == command) {
            const QIcon own(QStringLiteral(":/tarvane/icons/%1.svg").arg(QLatin1String(icon.file)));
            return *icon.themeName != '\0' ? QIcon::fromTheme(QLatin1String(icon.themeName), own) : own;
        }
    return {};
}

// A message from the text table formatted with its arguments, keeping its id for the record.
template <typename... Args>
void ShowFormatted(int id, platform::MessageIcon icon, const Args&... args)
{
    platform::UserMessage message;
    message.textId = id;
    message.text = FormatText(id, args...);
    message.icon = icon;
    platform::ShowMessage(message);
}

} // namespace

MainFrame::MainFrame(CTarvaneDoc& document, QWidget* parent, Use use)
    : QMainWindow(parent), document_(document), use_(use)
{
    setObjectName("CMainFrame");
    view_ = new CTarvaneView(*this, this);
    setCentralWidget(view_);
    dashboard_ = new CTableauDeBord(*this);
    dashboard_->SetOptionShown(dashboardShown_);
    // Every input dialog that closes refreshes the dashboard.
    previousDashboardRefresh_ = controls::SetDashboardRefresh([this] { RefreshDashboard(); });
    if (use_ == Use::Window) {
        // The tool-bar drawings live in the shell library's resources.
        Q_INIT_RESOURCE(icons);
        inputBar_ = addToolBar(QStringLiteral("input"));
        inputBar_->setObjectName("inputToolBar");
        resultsBar_ = addToolBar(QStringLiteral("results"));
        resultsBar_->setObjectName("resultsToolBar");
    }
    // The caps-lock, num-lock and scroll-lock panes (texts 59137 to 59139).
    new platform::LockIndicators(statusBar(), {WindowText(59137), WindowText(59138), WindowText(59139)});
    progress_ = std::make_unique<CDialBarreProgression>(this);
    progress_->hide();
    zoneInput_ = new CDialSaisieZone(this);
    zoneInput_->hide();
    zoneInput_->onClose = [this] {
        popup_.Hide();
        view_->viewport()->update();
    };
    zoneInput_->onChanged = [this] { view_->viewport()->update(); };
    pointEditor_ = new CDialModifValPressio(this);
    pointEditor_->hide();
    pointEditor_->onClose = [this] {
        popup_.Hide();
        view_->viewport()->update();
    };
    pointEditor_->onChanged = [this] { view_->viewport()->update(); };
    RegisterSheetPainters();
    // A note is cut into pages where the printed page's fonts make it end.
    SetNoteLayoutDevice([] { return std::make_unique<platform::PaperRecordingDC>(); });
    settings_ = std::make_unique<platform::Settings>("ORVA", "Tarvane");
    recent_ = std::make_unique<RecentFiles>(*settings_);
    document_.SetShell(this);
    BuildMenus();
    resize(1200, 900);
}

MainFrame::~MainFrame()
{
    document_.SetShell(nullptr);
    // A window opened inside another's life (a test's second window) hands the refresh back.
    controls::SetDashboardRefresh(previousDashboardRefresh_);
    // The note pages and the series sheet point into this frame's project.
    ClearNotePages();
    // The notes' layout device measures with Qt's fonts: it goes before the application does (a frame
    // that lives on makes it again at its next layout).
    ReleaseNoteLayoutDevice();
}

ModeState MainFrame::Mode() const
{
    ModeState mode = ModeState::FromProject(m_bNotesShown, dashboardShown_, statusBar()->isVisible() || !isVisible());
    mode.tablesExist = !m_exportTables.tables.empty();
    return mode;
}

PageList MainFrame::Pages() const
{
    return CurrentPageList(m_bNotesShown, notePages_, pileSettlement_);
}

QAction* MainFrame::MakeAction(const MenuEntry& entry, const ModeState& state)
{
    // One action per command, shared by its menu item and its tool-bar button: two actions with
    // one shortcut would make the shortcut ambiguous, and neither would run.
    const int id = entry.command;
    if (QAction* existing = ActionFor(id))
        return existing;
    auto* action = new QAction(Caption(entry), this);
    action->setData(id);
    action->setShortcut(ShortcutOf(id));
    action->setEnabled(IsCommandEnabled(id, state));
    if (const int prompt = StatusPromptText(id); prompt != 0)
        action->setStatusTip(WindowText(prompt));
    if (const std::optional<bool> checked = IsCommandChecked(id, state)) {
        action->setCheckable(true);
        action->setChecked(*checked);
    }
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    actions_.emplace(id, action);
    return action;
}

void MainFrame::AddMenuEntries(QMenu* menu, const std::vector<MenuEntry>& entries)
{
    const ModeState state = Mode();
    for (const MenuEntry& e : entries) {
        if (e.IsSeparator()) {
            menu->addSeparator();
        } else if (e.command == cmd::RecentFile) {
            // The recent projects, numbered as the menu shows them; a greyed entry when there is none.
            const auto& paths = recent_->Paths();
            if (paths.empty()) {
                menu->addAction(Caption(e))->setEnabled(false);
                continue;
            }
            for (std::size_t i = 0; i < paths.size(); ++i) {
                const int id = cmd::RecentFile + static_cast<int>(i);
                QAction* action = menu->addAction(QString("&%1 %2").arg(i + 1).arg(platform::QtFromPath(paths[i])));
                action->setData(id);
                action->setStatusTip(WindowText(StatusPromptText(id)));
                connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
                actions_.emplace(id, action);
            }
        }
        else if (e.IsPopup())
            AddMenuEntries(menu->addMenu(Caption(e)), e.children);
        else
            menu->addAction(MakeAction(e, state));
    }
}

void MainFrame::BuildMenus()
{
    if (use_ == Use::PrintOnly) {
        UpdateTitle();
        return;
    }
    // The lock panes speak the interface language as the menus do.
    if (auto* locks = statusBar()->findChild<platform::LockIndicators*>())
        locks->SetTexts({WindowText(59137), WindowText(59138), WindowText(59139)});
    const ModeState state = Mode();
    for (auto& [id, action] : actions_)
        action->deleteLater();
    actions_.clear();
    inputBar_->clear();
    resultsBar_->clear();

    QMenuBar* bar = new QMenuBar(this);
    for (const MenuEntry& e : MenuBar(state)) {
        if (e.IsPopup())
            AddMenuEntries(bar->addMenu(Caption(e)), e.children);
        else
            bar->addAction(MakeAction(e, state));
    }
    setMenuBar(bar);

    // The tool bar of the mode takes the menus' actions; a command that only the tool bar offers
    // gets its own, named from the menus (the foundation button) or from its text.
    foundationToolCommand_ = FoundationToolCommand(state, foundationToolCommand_);
    QToolBar* toolBar = state.resultsShown ? resultsBar_ : inputBar_;
    for (int id : ToolBar(state)) {
        if (id == kSeparator) {
            toolBar->addSeparator();
            continue;
        }
        if (id == cmd::FoundationTool || id == cmd::Foundation || id == cmd::Embankment)
            id = foundationToolCommand_;
        QAction* action = MakeAction(MenuEntry{id, 0, {}, {}}, state);
        if (action->text().isEmpty())
            action->setText(ToolName(id, state));
        action->setIcon(IconOf(id));
        toolBar->addAction(action);
    }
    inputBar_->setVisible(!state.resultsShown);
    resultsBar_->setVisible(state.resultsShown);
    UpdateTitle();
    if (dashboard_ != nullptr)
        dashboard_->PlaceBesideView();
}

int MainFrame::DashboardWidth() const
{
    return dashboard_ != nullptr ? dashboard_->ShownWidth() : 0;
}

void MainFrame::SetDashboardVisible(bool visible)
{
    dashboardShown_ = visible;
    if (dashboard_ != nullptr) {
        dashboard_->SetOptionShown(visible);
        dashboard_->PlaceBesideView();
    }
}

void MainFrame::RefreshDashboard()
{
    if (dashboard_ != nullptr)
        dashboard_->Refresh();
}

void MainFrame::ApplyDashboardMode(bool remark)
{
    if (dashboard_ != nullptr)
        dashboard_->ApplyMode(remark);
}

void MainFrame::TranslateDashboardTexts()
{
    if (dashboard_ != nullptr)
        dashboard_->TranslateTexts();
}

QString MainFrame::ToolName(int command, const ModeState& state) const
{
    if (command == cmd::RecapTable)
        return WindowText(20195);
    if (command == cmd::FoundationTool)
        command = cmd::Foundation;
    for (const MenuEntry& top : MenuBar(state))
        for (const MenuEntry& child : top.children) {
            if (child.command == command)
                return Caption(child);
            for (const MenuEntry& sub : child.children)
                if (sub.command == command)
                    return Caption(sub);
        }
    return {};
}

QAction* MainFrame::ActionFor(int command) const
{
    auto it = actions_.find(command);
    return it != actions_.end() ? it->second : nullptr;
}

void MainFrame::UpdateTitle()
{
    setWindowTitle(QString::fromStdString(document_.GetTitle()) + (document_.IsModified() ? "*" : "") +
                   " - Tarvane");
}

void MainFrame::ShowWelcome()
{
    RunDialogByName("CDialBienvenue", this);
    TranslateDashboardTexts();
    RefreshDashboard();
    RefreshFrameMenus();
}

void MainFrame::RefreshFrameMenus()
{
    BuildMenus();
    if (view_ != nullptr)
        view_->MarkScrollRangeDirty();
}

void MainFrame::ProjectSaved(const std::filesystem::path& path)
{
    if (recordRecent_)
        recent_->Add(path);
}

std::filesystem::path MainFrame::AskSaveAsPath(const std::filesystem::path& proposed)
{
    // A project never saved is proposed in the folder of the last projects, else in the home folder
    // (never the folder the program happened to be started from).
    std::filesystem::path full = proposed;
    if (!full.is_absolute()) {
        std::filesystem::path folder = OpenStartFolder(document_.GetPathName(), recent_->Paths());
        if (folder.empty())
            folder = platform::HomeFolder();
        full = folder / proposed.filename();
    }
    if (saveAsPrompt)
        return saveAsPrompt(full);
    // The name proposed, when accepted as it is, keeps its bytes (a name made in another locale); in a
    // folder Qt cannot show, the name typed goes into the project's folder unless the user chose another.
    std::filesystem::path path = platform::AskSaveFileName(this, Text(20013).remove('&'), full, Text(20182));
    if (path.empty())
        return {};
    if (platform::ExtensionOf(path.string()).empty())
        path += ".tvx";
    return path;
}

void MainFrame::ShowProgress()
{
    progress_->TranslateTexts();
    const QRect r = rect();
    popup_.ShowAt(progress_.get(), (r.left() + r.right()) / 2 - progress_->width() / 2,
                  (r.top() + r.bottom()) / 2 - progress_->height() / 2);
    progress_->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainFrame::HideProgress()
{
    progress_->hide();
    popup_.Hide();
}

void MainFrame::ClearPileSettlementSheet()
{
    pileSettlement_ = false;
    SetPileSettlementSheetShown(false);
}

void MainFrame::ShowPileSettlementSheet()
{
    pileSettlement_ = true;
    SetPileSettlementSheetShown(true);
}

void MainFrame::SetNotePages(int count, int seriesCopies)
{
    notePages_ = std::max(0, count);
    ::SetNotePages(count, seriesCopies, m_bNotesShown);
}

void MainFrame::SetPileGroupNotePages(int loadCases, int piles)
{
    ::SetPileGroupNotePages(loadCases, piles, m_bNotesShown);
    notePages_ = g_notePageCount;
}

void MainFrame::SetLateralPileNotePages(int loadCases, int soilCases)
{
    // The note pages of a single pile under lateral loads are shown after its calculation whatever the
    // mark stood at; the mark is ticked with them, so that it says what the window and the print hold.
    m_bNotesShown = true;
    ::SetLateralPileNotePages(loadCases, soilCases, m_bNotesShown);
    notePages_ = g_notePageCount;
}

void MainFrame::SwitchToResultMode()
{
    BuildMenus();
    view_->ResetPosition();
}

void MainFrame::BuildExportTables(const CProjet& project)
{
    // After a series the note pages have pointed the series sheet at its records: the tables are its blocks.
    OrvaExportDatas::AddCalculationTables(m_exportTables, project, &g_FeuilleResultatSerie);
    // The result menus came first: their CSV export is offered once there is a table to export.
    BuildMenus();
}

bool MainFrame::ResultPagesShowNumbers()
{
    // A settlement map whose picture and bands could not be made would print as a frame with axes and
    // no settlement: a chart without its data is no result.
    if (SettlementMapLacksItsData(CurrentProject())) {
        ShowFormatted(48202, platform::MessageIcon::Warning);
        return false;
    }
    // The user's own texts are no numbers, whatever they hold ("berm_inf.tvx", a layer "Marne inf"): the
    // project's file name and path, and the texts its file keeps, where every number is finite.
    std::vector<std::string> ownTexts;
    const auto own = [&ownTexts](const std::string& text) {
        if (HoldsNonFiniteWord(text))
            ownTexts.push_back(text);
    };
    own(document_.GetTitle());
    own(document_.GetPathName().string());
    const std::string projectText = ProjectFileText(CurrentProject());
    for (std::size_t start = 0; start < projectText.size();) {
        const std::size_t end = std::min(projectText.find('\n', start), projectText.size());
        own(projectText.substr(start, end - start));
        start = end + 1;
    }
    const PageList pages = Pages();
    for (int i = 0; i < pages.Count(); ++i) {
        const std::optional<PageRef> page = pages.At(i);
        if (!page)
            continue;
        platform::RecordingDC dc;
        PaintPage(dc, *page, m_bNotesShown);
        for (const platform::DrawnText& text : dc.texts()) {
            if (HoldsNonFiniteWord(text.text, ownTexts)) {
                ShowFormatted(45711, platform::MessageIcon::Warning, i + 1, text.text.c_str());
                return false;
            }
            // A text the language file lacks, or gives with conversions that do not fit its values: the
            // page would say "#Error ID = 30031" where the reader expects a label.
            if (HoldsMissingText(text.text)) {
                // Said in words that do not depend on the language files, which lack texts.
                platform::UserMessage message;
                message.textId = 47000;
                message.text = FormatRunEndingText(47000, i + 1, text.text.c_str());
                message.icon = platform::MessageIcon::Warning;
                platform::ShowMessage(message);
                return false;
            }
        }
    }
    return true;
}

bool MainFrame::OpenProject(const std::filesystem::path& path)
{
    const bool sameFile = !document_.GetPathName().empty() && platform::IsSameFile(path, document_.GetPathName());
    if (sameFile && document_.IsModified()) {
        // Reading the file again would throw the unsaved edits away: only on an explicit yes.
        if (platform::ShowMessage(43602, platform::MessageIcon::Question, platform::MessageButtons::YesNo) !=
            platform::MessageAnswer::Yes)
            return false;
    } else if (!document_.SaveModified()) {
        return false;
    }
    if (!document_.OnOpenDocument(path))
        return false;
    if (recordRecent_)
        recent_->Add(document_.GetPathName());
    ForgetLastProject();
    return true;
}

void MainFrame::ForgetLastProject()
{
    // The point editor and the zone input show a point or a zone of the last project: their OK or the
    // next click in the view would write it into this one.
    popup_.Hide();
    // Nor is a point of the sketch picked in the last project one of this project's: drawn and
    // printed in the highlight, it would name a point the user never chose here.
    g_SelectionCroquis = CSelectionCroquis{};
    m_bNotesShown = false;
    notePages_ = 0;
    ClearNotePages();
    pileSettlement_ = false;
    m_exportTables.Clear();
    BuildMenus();
    view_->ResetPosition();
}

bool MainFrame::OfferSoundingExtension(CValPressio& sounding, double requiredDepth, const std::string& explanation)
{
    // Printing from the command line shows no window and nobody could answer the dialog: the sounding
    // takes the values its OK gives, as the console program does.
    if (!personPresent_)
        return CalculationRunHost::OfferSoundingExtension(sounding, requiredDepth, explanation);
    const int testKind = g_ConfigSortie.g_testKind;
    const SoundingExtensionMode mode = SoundingExtensionModeOf(g_calcModule, testKind, g_ConfigSortie.g_foundationKind);
    CDialAjoutVal dialog(sounding, mode, testKind, g_ConfigSortie.g_standard, explanation, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return ExtendSounding(sounding, requiredDepth, dialog.Typed());
}

void MainFrame::RecomputeOedometricSublayers()
{
    // The sub-layers the data sketch marks, under the embankment as it stands; the stability of the
    // time step is the calculation's concern, not the sketch's.
    const int index = CurrentProject().currentOedoSounding;
    if (index < 0 || index >= static_cast<int>(g_soundingsOedo.size()))
        return;
    std::vector<CAlerteStabiliteOedo> alerts;
    double height = 0.0;
    CCalculRemblaiOedo().BuildSublayers(g_Remblai.dProfondeurBase + g_Remblai.dEpaisseurPurge,
                                        g_ConfigSortie.nOedometricLayers, g_ConfigSortie.GetTimeStepSeconds(),
                                        g_soundingsOedo[static_cast<std::size_t>(index)],
                                        g_FeuilleResultat.vResultatsOedoRemblai, alerts,
                                        g_FeuilleResultat.nIndiceNoeudNappe, height);
    if (view_ != nullptr)
        view_->viewport()->update();
}

bool MainFrame::RunCalculation()
{
    const bool ok = OnRunCalculation(document_, *this);
    BuildMenus();
    view_->MarkScrollRangeDirty();
    view_->ResetPosition();
    return ok;
}

void MainFrame::SetZoom(int percent)
{
    g_zoomPercent = percent;
    view_->MarkScrollRangeDirty();
}

void MainFrame::OnSketchClick(int kind)
{
    switch (kind) {
    case 1:
        // A mode without a row for its points opens nothing.
        if (pointEditor_->PrepareForPickedPoint(g_SelectionCroquis.m_index))
            popup_.ShowAt(pointEditor_, 20, 90);
        break;
    case 2: RunDataCommand(g_ConfigSortie.g_foundationKind == 1 ? cmd::Embankment : cmd::FoundationTool); break;
    case 3: {
        // The level mark beside the sounding: the soil data of the mode.
        const int module = g_calcModule, test = g_ConfigSortie.g_testKind, structure = g_ConfigSortie.g_foundationKind;
        const char* dialog = module == 1 && test == 0 && structure == 2   ? "CDialHypSolColBal"
                             : module == 0 && test == 5 && structure == 1 ? "CDialValOedo"
                                                                           : "CDialProjet";
        RunDialogByName(dialog, this);
        view_->viewport()->update();
        break;
    }
    // The element clicked opens its own window, whatever the standard.
    case 4:
    case 6:
    case 9: OpenSketchDialog("CDialFondProf"); break;
    case 5: OpenSketchDialog("CDialColonne"); break;
    case 7: OpenSketchDialog("CDialGroupePieux"); break;
    case 8:
        RunDialogByName("CDialValOedo", this);
        view_->viewport()->update();
        break;
    default: break;
    }
}

CDialSaisieZone* MainFrame::ShownZoneInput() const
{
    return popup_.m_bShown && popup_.m_pShownWnd == zoneInput_ ? zoneInput_ : nullptr;
}

void MainFrame::OnPopupClick(double depth)
{
    if (!popup_.m_bShown)
        return;
    if (popup_.m_pShownWnd == pointEditor_)
        pointEditor_->OnOK();
    else if (CDialSaisieZone* zone = ShownZoneInput())
        zone->OnClickDepth(depth, g_DiagrammeValPressio.m_topDepth, g_DiagrammeValPressio.m_bottomDepth);
}

void MainFrame::OpenSketchDialog(const char* name)
{
    RunDialogByName(name, this);
    BuildMenus();
    view_->viewport()->update();
}

void MainFrame::OnCommand(int command)
{
    switch (command) {
    case cmd::New:
    case cmd::ModuleChoice: {
        // The module is chosen for a new project: the current one is saved or left first, and a
        // cancelled save prompt keeps it, without the welcome window. The pressuremeter and the
        // static penetrometer may carry their sounding and the title block over.
        const ModuleCarryOver kept =
            command == cmd::ModuleChoice ? TakeForModuleChoice(CurrentProject()) : ModuleCarryOver{};
        if (document_.SaveModified()) {
            document_.OnNewDocument();
            ForgetLastProject();
            if (command == cmd::ModuleChoice) {
                ShowWelcome();
                RestoreAfterModuleChoice(CurrentProject(), kept);
                // What was carried over is not in any file yet.
                if (kept.keep)
                    document_.SetModifiedFlag();
                RefreshDashboard();
                view_->viewport()->update();
            }
        }
        break;
    }
    case cmd::Open: {
        const std::filesystem::path path =
            RunOpenDialog(this, OpenStartFolder(document_.GetPathName(), recent_->Paths()));
        if (!path.empty())
            OpenProject(path);
        break;
    }
    case cmd::Save:
    case cmd::SaveAs:
        document_.DoSave(command == cmd::SaveAs); // the list takes the project in ProjectSaved
        BuildMenus();
        break;
    case cmd::RecentFile:
    case cmd::RecentFile + 1:
    case cmd::RecentFile + 2:
    case cmd::RecentFile + 3: OpenRecent(command - cmd::RecentFile); break;
    case cmd::Exit: close(); break;
    case cmd::RunCalculation: RunCalculation(); break;
    case cmd::StatusBar:
        statusBar()->setVisible(!statusBar()->isVisible());
        BuildMenus();
        break;
    case cmd::Dashboard:
        SetDashboardVisible(!dashboardShown_);
        document_.WriteOptionsFile();
        BuildMenus();
        view_->viewport()->update();
        break;
    case cmd::RecapTable:
        RunDialogByName("CDialTableauRecap", this);
        view_->viewport()->update();
        break;
    case cmd::ZoomIn: SetZoom(ZoomIn(g_zoomPercent)); break;
    case cmd::ZoomOut: SetZoom(ZoomOut(g_zoomPercent)); break;
    case cmd::ZoomCustom: {
        CDialZoomPerso dialog(g_zoomPercent, this);
        if (dialog.exec() == QDialog::Accepted)
            SetZoom(dialog.m_nZoom);
        break;
    }
    case cmd::About: AboutBox(); break;
    case cmd::FoundationTool: RunDataCommand(command); break;
    case cmd::ZoneInput:
        zoneInput_->StartZoneInput();
        popup_.ShowAt(zoneInput_, 20, 90);
        view_->viewport()->update();
        break;
    case cmd::CheckUpdates: CheckForUpdates(false); break;
    case cmd::LaunchBrisquet:
    case cmd::LaunchLumarel:
    case cmd::LaunchCorvex:
    case cmd::LaunchOstrel: LaunchCompanion(command); break;
    case cmd::BackToInput:
        g_FeuilleResultat.bResultatsAffiches = false;
        TranslateDashboardTexts();
        BuildMenus();
        view_->ResetPosition();
        break;
    case cmd::ToggleNotes:
        m_bNotesShown = !m_bNotesShown;
        SetNotesShown(m_bNotesShown);
        BuildMenus();
        view_->MarkScrollRangeDirty();
        break;
    case cmd::Print: PrintWithDialog(); break;
    case cmd::PrintSetup: {
        if (!printer_)
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        PrintSetupDialog dialog(*printer_, this);
        dialog.exec();
        break;
    }
    case cmd::PrintMargins: {
        const QSizeF paper = (printer_ ? printer_->pageLayout().pageSize() : QPageSize(QPageSize::A4))
                                 .size(QPageSize::Millimeter);
        CDialMarges dialog(document_.m_margeHaut, document_.m_margeGauche, document_.m_margeDroite,
                           document_.m_margeBas, document_.m_garderProportions, paper.width() / 10,
                           paper.height() / 10, this);
        if (dialog.exec() == QDialog::Accepted) {
            document_.m_margeHaut = dialog.m_dTop;
            document_.m_margeGauche = dialog.m_dLeft;
            document_.m_margeDroite = dialog.m_dRight;
            document_.m_margeBas = dialog.m_dBottom;
            document_.m_garderProportions = dialog.m_bKeepAspect;
        }
        document_.WriteOptionsFile();
        break;
    }
    case cmd::ExportBitmap: ExportPageToClipboard(AskExportPage(this, Pages().Count())); break;
    case cmd::ExportCsv: ExportCsv(); break;
    default: RunDataCommand(command); break;
    }
}

void MainFrame::OpenRecent(int index)
{
    const auto& paths = recent_->Paths();
    if (index < 0 || index >= static_cast<int>(paths.size()))
        return;
    const std::filesystem::path path = paths[static_cast<std::size_t>(index)];
    std::error_code ec;
    if (!OpenProject(path) && !std::filesystem::exists(path, ec)) {
        // A project that is gone leaves the list (its message has been shown).
        recent_->Remove(path);
        BuildMenus();
    }
}

void MainFrame::RunDataCommand(int command)
{
    // A structure the command changes is an edit of the project, as the dialogs' own are.
    const int structureBefore = g_ConfigSortie.g_foundationKind;
    const CommandDialog choice = ChooseCommandDialog(command, Mode());
    if (choice.warning != 0)
        platform::ShowMessage(choice.warning, choice.exclamation ? platform::MessageIcon::Warning
                                                                 : platform::MessageIcon::None);
    if (choice.structureBefore >= 0)
        g_ConfigSortie.g_foundationKind = choice.structureBefore;
    const bool ran = choice.dialog != nullptr && RunDialogByName(choice.dialog, this);
    if (command == cmd::Preferences) {
        // The languages may have changed: every text of the frame again, whatever the answer.
        platform::UseQtTranslations(LanguageTag(g_languages[0]));
        TranslateDashboardTexts();
        // The zone input and the point row stay open through the menus: they speak the new
        // language at once.
        zoneInput_->TranslateTexts();
        pointEditor_->TranslateTexts();
        BuildMenus();
        update();
    }
    const int after = StructureAfterDialog(command, Mode());
    if (after >= 0) {
        platform::ShowMessage(10129);
        g_ConfigSortie.g_foundationKind = after;
    }
    if (g_ConfigSortie.g_foundationKind != structureBefore)
        document_.SetModifiedFlag();
    // Whatever the dialog's base, the dashboard shows the steps as the dialog left them.
    if (ran)
        RefreshDashboard();
    BuildMenus();
    // A dialog may change the pages shown (the note pages a series shows).
    view_->MarkScrollRangeDirty();
    view_->viewport()->update();
}

bool MainFrame::MarginsFitPaper(const QPageSize& paper)
{
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    const MarginCheck check = CheckPrintMargins(
        MarginsCm{document_.m_margeHaut, document_.m_margeGauche, document_.m_margeDroite, document_.m_margeBas},
        mm.width() / 10, mm.height() / 10);
    if (check.ok)
        return true;
    // Margins from the options file or the margins box that leave no paper print nothing.
    ShowFormatted(20186, platform::MessageIcon::Warning, "0", platform::StringPrintf("%.1f", check.maxCm).c_str());
    return false;
}

bool MainFrame::PrintPages(QPrinter& printer)
{
    if (!MarginsFitPaper(printer.pageLayout().pageSize()))
        return false;
    // The pages draw the logo as they find it and say nothing: one replaced since the start by a file
    // that is gone or cut short is said now, before it is left out of the print.
    CheckTitleBlockLogo();
    const PageList pages = Pages();
    printer.setFullPage(true);
    bool mapped = true;
    const bool painted = platform::paintPages(printer, pages.Count(), [&](platform::DeviceContext& dc, int i) {
        if (!SetPrintPageMapping(dc, document_.m_margeGauche, document_.m_margeHaut, document_.m_margeDroite,
                                 document_.m_margeBas, document_.m_garderProportions)) {
            mapped = false;
            return;
        }
        if (const std::optional<PageRef> page = pages.At(i))
            PaintPage(dc, *page, m_bNotesShown);
    });
    if (!mapped) {
        ShowFormatted(20186, platform::MessageIcon::Warning, "0", "-");
        return false;
    }
    return painted;
}

bool MainFrame::PrintToPdf(const std::filesystem::path& pdf)
{
    if (platform::RefuseOutputOverInput(TarvaneInputFiles(document_.GetPathName()), pdf, 45400, 45401, 46020))
        return false;
    if (!MarginsFitPaper(QPageSize(QPageSize::A4)))
        return false;
    CheckTitleBlockLogo();
    const PageList pages = Pages();
    bool mapped = true;
    std::string error;
    int errorNumber = 0;
    const bool written = platform::paintToPdf(
        pdf, pages.Count(),
        [&](platform::DeviceContext& dc, int i) {
            if (!SetPrintPageMapping(dc, document_.m_margeGauche, document_.m_margeHaut, document_.m_margeDroite,
                                     document_.m_margeBas, document_.m_garderProportions)) {
                mapped = false;
                return;
            }
            if (const std::optional<PageRef> page = pages.At(i))
                PaintPage(dc, *page, m_bNotesShown);
        },
        QPageSize(QPageSize::A4), QPageLayout::Portrait, 600, &error, &errorNumber);
    // Nothing was written when the pages could not be laid out: the earlier file stays.
    if (!mapped) {
        ShowFormatted(20186, platform::MessageIcon::Warning, "0", "-");
        return false;
    }
    if (!written) {
        ReportPrintFailure(pdf, error, errorNumber);
        return false;
    }
    return true;
}

void MainFrame::ReportPrintFailure(const std::filesystem::path& pdf, const std::string& error, int errorNumber)
{
    // The system's reason when it gave one (a folder without write permission, a full disk).
    if (!error.empty())
        ShowFormatted(45820, platform::MessageIcon::Error, pdf.string().c_str(),
                      (errorNumber != 0 ? SystemErrorReason(errorNumber) : error).c_str());
    else
        ShowFormatted(43600, platform::MessageIcon::Error, pdf.string().c_str());
}

void MainFrame::PrintWithDialog()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const int count = Pages().Count();
    printer_->setFromTo(1, count);
    // Printed to a file (no printer, or chosen so): the project's name with .pdf, in its folder. The
    // name follows the open project, unless the user chose another one.
    const std::filesystem::path proposedPdf =
        document_.GetPathName().empty() ? std::filesystem::path()
                                        : std::filesystem::path(document_.GetPathName()).replace_extension(".pdf");
    const QString proposed = platform::ProposedOutputName(proposedPdf);
    if (printer_->outputFileName().isEmpty() || printer_->outputFileName() == proposedPdf_)
        printer_->setOutputFileName(proposed);
    proposedPdf_ = proposed;
    QPrintDialog dialog(printer_.get(), this);
    dialog.setMinMax(1, count);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Qt has asked whether to replace the file, by its name only: a PDF over the project, a link to
    // it or another file the program reads would be lost.
    const std::filesystem::path pdf = platform::PrintedFile(*printer_, proposedPdf);
    if (platform::RefuseOutputOverInput(TarvaneInputFiles(document_.GetPathName()), pdf, 45400, 45401, 46020)) {
        // The next print proposes the project's PDF again, not the file just refused (Enter would
        // then ask to replace the project).
        printer_->setOutputFileName(proposed);
        return;
    }
    // The printer writes into a file of ours, renamed over the name just checked.
    platform::PrintedFileWriter file;
    if (!file.Open(*printer_, pdf))
        return ReportPrintFailure(pdf, file.Error(), file.ErrorNumber());
    if (!PrintPages(*printer_)) {
        ShowFormatted(43600, platform::MessageIcon::Error, pdf.string().c_str());
        return;
    }
    if (!file.Commit())
        ReportPrintFailure(pdf, file.Error(), file.ErrorNumber());
}

QImage MainFrame::RenderPage(int number) const
{
    const std::optional<PageRef> page = Pages().AtNumber(number);
    if (!page)
        return {};
    const bool exporting = g_FeuilleResultat.bExportImage;
    g_FeuilleResultat.bExportImage = true;
    QImage image = platform::paintToImage(kPageWidth, kPageHeight, [&](platform::DeviceContext& dc) { PaintPage(dc, *page, m_bNotesShown); });
    g_FeuilleResultat.bExportImage = exporting;
    return image;
}

bool MainFrame::ExportPageToClipboard(int number)
{
    const int count = Pages().Count();
    const QImage image = RenderPage(number);
    if (image.isNull()) {
        ShowFormatted(10141, platform::MessageIcon::None, count);
        return false;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        platform::ShowMessage(10138, platform::MessageIcon::Error);
        return false;
    }
    clipboard->setImage(image);
    platform::ShowMessage(10140, platform::MessageIcon::Information);
    return true;
}

bool MainFrame::ExportCsvTo(const std::filesystem::path& path)
{
    return WriteCsvExport(m_exportTables, path.string());
}

bool MainFrame::WriteCsvExport(const OrvaExportDatas::CExportTableCollection& tables, const std::string& path)
{
    // The proposed name is the project's with "csv": a project named "x.csv" (or a name that is a link
    // to the project, or to another file the program reads) would be replaced by the tables.
    if (platform::RefuseOutputOverInput(TarvaneInputFiles(document_.GetPathName()), path, 45402, 45403, 46021))
        return false;
    // A file the user write-protected is kept: the tables go under another name, or nowhere.
    switch (platform::AskAboutWriteProtectedFile(path, platform::LinkRule::Replace)) {
    case platform::ProtectedFileChoice::Write: break;
    case platform::ProtectedFileChoice::SaveAs: {
        const std::filesystem::path other = platform::AskSaveFileName(this, Text(43607), path, Text(43608));
        return !other.empty() && WriteCsvExport(tables, other.string());
    }
    case platform::ProtectedFileChoice::Cancel: return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty name writes nothing: the failure message, the previous file untouched.
    int errorNumber = 0;
    const bool ok = !path.empty() && tables.WriteCsvFile(path, &errorNumber);
    QApplication::restoreOverrideCursor();
    if (ok || path.empty())
        platform::ShowMessage(ok ? 10162 : 10163, ok ? platform::MessageIcon::Information : platform::MessageIcon::Error);
    else // the file and why (a folder that is not there, a FIFO or a device under the name, a full disk)
        ShowFormatted(43550, platform::MessageIcon::Error, path.c_str(), SystemErrorReason(errorNumber).c_str());
    return ok;
}

void MainFrame::ExportCsv()
{
    // The file name's extension only is replaced: a dot in a folder name stays where it is.
    const std::string proposed =
        OrvaExportDatas::CExportTableCollection::ProposedCsvPath(document_.GetPathName().string());
    // The user leaves tables and columns out of this export only: the dialog works on a copy.
    CDialConfigTableauExport dialog(m_exportTables, proposed, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    WriteCsvExport(dialog.Tables(), dialog.FileName());
}

bool MainFrame::LaunchCompanion(int command)
{
    const std::optional<platform::ProcessRequest> request = CompanionRequest(command, platform::ProgramFolder());
    if (!request)
        return false;
    std::string error;
    int errorNumber = 0;
    std::unique_ptr<platform::RunningProcess> process =
        platform::CurrentProcessRunner().Start(*request, &error, &errorNumber);
    if (!process) {
        // The reason in the interface language: the system's English text would sit inside a
        // sentence of another language.
        ShowFormatted(10136, platform::MessageIcon::Information, request->program.string().c_str(),
                      StartFailureReason(errorNumber, g_languages[0]).c_str());
        return false;
    }
    // The windows only repaint while the companion runs, with the busy pointer: a click or a key
    // meanwhile is dropped, never run once the companion has ended.
    platform::WaitingWindows waiting;
    while (!process->WaitFor(std::chrono::milliseconds(500))) {
        view_->viewport()->update();
        waiting.Pump();
    }
    return true;
}

void MainFrame::AboutBox()
{
    QMessageBox::about(this, Text(20100).remove('&'),
                       QString::fromStdString(FormatText(43604, kTarvaneVersion)));
}

void MainFrame::CheckForUpdates(bool silent)
{
    // Only an https address is ever asked, and only to tell the user: the feed is read, nothing is
    // downloaded or run. The address is a setting of the build; empty, the check is off.
    const std::string feed = TARVANE_UPDATE_FEED;
    if (!UpdateCheckAllowed(feed)) {
        if (!silent)
            platform::ShowMessage(43603, platform::MessageIcon::Information);
        return;
    }
    auto* network = new QNetworkAccessManager(this);
    QNetworkRequest request(QUrl(QString::fromStdString(feed)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(15000);
    QNetworkReply* reply = network->get(request);
    connect(reply, &QNetworkReply::finished, this, [reply, network, silent] {
        reply->deleteLater();
        network->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            if (!silent)
                ShowFormatted(20196, platform::MessageIcon::Warning, reply->errorString().toStdString().c_str());
            return;
        }
        const UpdateOffer offer = ParseUpdateFeed(reply->read(1 << 20).toStdString());
        if (!offer.version.empty() && IsNewerVersion(offer.version, kTarvaneVersion))
            ShowFormatted(43605, platform::MessageIcon::Information, offer.version.c_str(), offer.page.c_str());
        else if (!silent)
            ShowFormatted(43606, platform::MessageIcon::Information, kTarvaneVersion);
    });
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    // Nobody at the window (the start test, printing from the command line) can weigh what a save
    // would replace: a damaged project would be saved over with its defaults. Nothing is written.
    if (!personPresent_) {
        ClearNotePages();
        event->accept();
        return;
    }
    if (document_.SaveModified()) {
        ClearNotePages();
        event->accept();
    } else {
        event->ignore();
    }
}
