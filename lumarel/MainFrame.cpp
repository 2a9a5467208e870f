#include "lumarel/MainFrame.h"

#include "lumarel/CaseDialogs.h"
#include "lumarel/DataCheck.h"
#include "lumarel/LumarelDialogs.h"
#include "lumarel/LumarelHelpers.h"
#include "lumarel/LumarelView.h"
#include "engines/lumarel/FileErrors.h"
#include "engines/lumarel/LumarelEngine.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/CompanionPrograms.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/Paths.h"
#include "platform/core/ProtectedFiles.h"
#include "platform/core/NumberText.h"
#include "platform/core/RecentFileList.h"
#include "platform/qt/WaitingWindows.h"
#include "platform/core/Settings.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"
#include "platform/core/ReadFile.h"
#include "platform/gfx/Image.h"
#include "platform/qt/DialogServices.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/LockIndicators.h"
#include "platform/qt/PrintedFile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QPainter>
#include <QPageSetupDialog>
#include <QBuffer>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace lumarel {

namespace {

constexpr const char* kSettingsMaker = "Local AppWizard-Generated Applications";
// "Les modifications de %s n'ont pas été enregistrées : le calcul n'a pas été lancé."
constexpr int kChangesNotSavedText = 52200;
// The file boxes, "Ouvrir" and "Enregistrer sous", their filter "Fichiers Lumarel (*.qvd)", and the
// name of a study never saved, "Sans titre".
constexpr int kOpenBoxText = 53051;
constexpr int kSaveAsBoxText = 53053;
constexpr int kStudyFilterText = 52952;
constexpr int kUntitledText = 53054;
// "Enregistrer les modifications de %s ?"
constexpr int kSaveChangesText = 53055;
// "Impossible d'enregistrer l'étude %s : %s." and "%d caractère(s) que le fichier d'étude ne peut pas
// contenir ont été enregistrés sous la forme « ? »."
constexpr int kStudyNotSavedText = 52966;
constexpr int kCharactersReplacedText = 52967;
// The print box, "Imprimer", and why nothing was printed: the PDF named as the study, as a file Lumarel
// reads, as another name of such a file; "Impossible d'imprimer dans le fichier %s : %s." and
// "L'impression n'a pas pu être lancée."
constexpr int kPrintBoxText = 20150;
constexpr int kPrintOverStudyText = 52968;
constexpr int kPrintOverInputText = 52969;
constexpr int kPrintOverNamedInputText = 52970;
constexpr int kPrintFileRefusedText = 53060;
constexpr int kPrintNotStartedText = 53059;
// The File menu's "Fichiers récents"; the status bar's "Prêt" and its "MAJ", "NUM", "DEF".
constexpr int kRecentFilesText = 52971;
constexpr int kReadyText = 53046;
constexpr int kCapsText = 53047;
constexpr int kNumText = 53048;
constexpr int kScrollText = 53049;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    view_ = new CLumarelView(*this);
    setCentralWidget(view_);
    panel_ = new CDialPanneauSaisie(*this, view_);
    panel_->onMaterials = [this] { Execute(cmd::Materials); };
    panel_->onNewLoadCase = [this](int kind) { AddLoadCase(*this, kind, this); };
    panel_->onModifyLoadCase = [this](int row) { ModifyLoadCase(*this, row, this); };
    panel_->onDeleteLoadCase = [this](int row) { DeleteLoadCase(*this, row); };
    panel_->onMoveLoadCase = [this](int row, int delta) { MoveLoadCase(*this, row, delta); };
    materials_ = new CDialMateriaux(*this, this);
    materials_->hide();
    materials_->onMouseMode = [this](int mode) {
        view_->mouseMode = mode;
        view_->update();
    };
    materials_->onSelection = [this] {
        // The sketch shows the selected soil's sub-layers while the window is open.
        if (materials_->isVisible() && view_->mouseMode == 0 && materials_->selected != -1)
            view_->SetHit(HitResult{HitResult::kSoilArea, materials_->selected});
        else if (view_->Hit().kind == HitResult::kSoilArea)
            view_->SetHit(HitResult{});
        view_->update();
    };
    BuildMenus();
    BuildToolBars();
    statusBar()->showMessage(Q(platform::LookUpMessageText(kReadyText)));
    new platform::LockIndicators(statusBar(), {Q(platform::LookUpMessageText(kCapsText)), Q(platform::LookUpMessageText(kNumText)),
                                               Q(platform::LookUpMessageText(kScrollText))});
    progress_ = new CDialCalculEnCours(this, &placement_);
    progress_->hide();
    NewStudy();
    ShowInputState();
    CheckOwnFiles(PageEnv().programFolder);
}

void CMainFrame::CheckOwnFiles(const std::string& programFolder) {
    // The logo is read again at each drawing, where nothing can be said: its state is said here, and so
    // is a file there that holds no picture to draw (cut short, or no picture at all).
    if (!programFolder.empty()) {
        const std::string logo = programFolder + "utilisateur.bmp";
        std::string bytes;
        if (platform::ReadOwnFile(logo, bytes, platform::Image::kMaxFileBytes) == platform::SettingsFileState::Read &&
            !platform::Image::decode(bytes))
            platform::ReportSkippedOwnFile(logo, platform::UndrawablePictureMessage(logo, bytes));
    }
    platform::CheckSettingsFile(platform::Settings(kSettingsMaker, "Lumarel"));
}

void CMainFrame::RefreshPanel() {
    if (panel_) panel_->Refresh();
}

void CMainFrame::RepaintView() {
    UpdateCheckMarks();
    if (view_) view_->update();
}

PageEnvironment CMainFrame::PageEnv() const {
    PageEnvironment env;
    env.current = &study_;
    env.documentPath = path_.string();
    // The system's name of the program (Qt's text of it may not hold its bytes).
    env.programFolder = ProgramFolderOf(platform::ProgramFile().string());
    return env;
}

int CMainFrame::PanelWidth() const { return panel_ && panel_->isVisible() ? panel_->width() : 0; }

void CMainFrame::PlacePanel() {
    if (panel_) panel_->PlaceOverView(view_, state_.resultDisplay);
}

void CMainFrame::OnSketchClick(const HitResult& hit) {
    switch (hit.kind) {
    case HitResult::kInterface: {
        CDialModifInterface dialog(*this, hit.index + 1, this);
        dialog.exec();
        break;
    }
    case HitResult::kSoilArea:
        if (study_.sols.GetCount() > 0) OpenSoilParameters(hit.index + 1);
        break;
    case HitResult::kWaterTable: {
        CDialModifNappe dialog(*this, this);
        dialog.exec();
        break;
    }
    default: break;
    }
}

int CMainFrame::SelectedSoil() const {
    return materials_ && materials_->isVisible() ? materials_->selected : -1;
}

void CMainFrame::AssignSoilToSubLayer(int subLayer) {
    const int soil = materials_ ? materials_->selected : -1;
    if (soil < 0 || soil >= study_.sols.GetCount()) return;
    if (subLayer < 0 || subLayer >= study_.sousCouches.GetCount()) return;
    if (study_.sousCouches.GetSoil(subLayer) == soil) return;
    study_.sousCouches.SetSoil(subLayer, soil);
    SetModified(true);
    RepaintView();
}

bool CMainFrame::PrintToPdf(const std::filesystem::path& path) {
    if (RefusePrintOverInput(path)) return false;
    // Made in memory and saved through the atomic writer: Qt never opens the name that was checked,
    // and a failed save keeps the earlier file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    bool painted = false;
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        painted = view_->PrintPages(writer);
    }
    return painted && platform::WriteFileAtomically(
                          path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), nullptr,
                          platform::LinkRule::Replace);
}

void CMainFrame::OpenSoilParameters(int number) {
    CDialParametresSols dialog(*this, number, this);
    dialog.exec();
    RepaintView();
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::MakeAction(int id, int textId, int statusId) {
    auto* action = new QAction(Text(textId), this);
    if (statusId != 0) {
        const QStringList parts = Text(statusId).split('\n');
        action->setStatusTip(parts.value(0));
        action->setToolTip(parts.value(1, parts.value(0)));
    }
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    actions_[id] = action;
    return action;
}

QAction* CMainFrame::Action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::BuildMenus() {
    QMenuBar* bar = menuBar();
    // Input menu.
    QMenu* file = new QMenu(Text(20000), this);  // "&Fichier"
    file->addAction(MakeAction(cmd::New, 20010, 53400));  // "&Nouveau", "Créer une nouvelle étude"
    Action(cmd::New)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    file->addAction(MakeAction(cmd::Open, 20011, 53401));  // "&Ouvrir...", "Ouvrir une étude"
    Action(cmd::Open)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    file->addAction(MakeAction(cmd::Save, 20012, 53402));  // "&Enregistrer", "Enregistrer l'étude"
    Action(cmd::Save)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addAction(MakeAction(cmd::SaveAs, 20013));  // "En&registrer sous..."
    file->addSeparator();
    recentMenu_ = file->addMenu(Q(platform::LookUpMessageText(kRecentFilesText)));
    file->addSeparator();
    file->addAction(MakeAction(cmd::Exit, 20016));  // "&Quitter"

    QMenu* input = new QMenu(Text(53403), this);  // "Saisie"
    QMenu* soil = input->addMenu(Text(1483));  // "Sol"
    QMenu* layers = soil->addMenu(Text(53404));  // "Couches"
    layers->addAction(MakeAction(cmd::NewLayer, 53405));  // "Nouvelle"
    layers->addAction(MakeAction(cmd::ModifyLayer, 53406));  // "Modifier"
    layers->addAction(MakeAction(cmd::BottomDrainage, 53407));  // "(Couche inf) Drainage face haute seulement"
    Action(cmd::BottomDrainage)->setCheckable(true);
    QMenu* sub = soil->addMenu(Text(53408));  // "Sous-couches"
    sub->addAction(MakeAction(cmd::NewInterface, 53405));  // "Nouvelle"
    sub->addAction(MakeAction(cmd::ModifyInterface, 53406));  // "Modifier"
    soil->addAction(MakeAction(cmd::MaterialManagement, 53409));  // "Matériaux"
    input->addAction(MakeAction(cmd::WaterTable, 2148));  // "Nappe"
    input->addAction(MakeAction(cmd::LoadCases, 42502));  // "Charges"
    input->addSeparator();
    input->addAction(MakeAction(cmd::AltitudeEntry, 53410, 53411));  // "Effectuer la saisie en altitudes", "Saisie du problème en altitudes / Altitudes"
    input->addAction(MakeAction(cmd::DepthEntry, 53412, 53413));  // "Effectuer la saisie en profondeurs", "Saisie du problème en profondeur / Profondeurs"
    Action(cmd::AltitudeEntry)->setCheckable(true);
    Action(cmd::DepthEntry)->setCheckable(true);

    QMenu* calc = new QMenu(Text(20002), this);  // "Calcul"
    calc->addAction(MakeAction(cmd::RunMenu, 2325, 53414));  // "Lancer le calcul", "Lancement du calcul / Calcul"
    calc->addAction(MakeAction(cmd::TimeSettlement, 53415, 53416));  // "Tassement en fonction du temps", "Effectuer les calculs de tassement en fonction du temps / Tass = f(Tps)"
    Action(cmd::TimeSettlement)->setCheckable(true);

    QMenu* help = new QMenu(Text(53041), this);  // "&?"
    help->addAction(MakeAction(cmd::About, 53417));  // "&A propos de Lumarel..."
    for (QMenu* m : {file, input, calc, help}) inputMenus_.push_back(bar->addMenu(m));

    // Result menu.
    QAction* back = MakeAction(cmd::BackToInput, 20120);  // "Retourner à la page précédente"
    bar->addAction(back);
    resultMenuActions_.push_back(back);
    QMenu* display = new QMenu(Text(20121), this);  // "Affichage"
    display->addAction(MakeAction(cmd::ZoomIn, 53418, 53419));  // "Zoom Plus", "Zoom Plus / Zoom Plus"
    display->addAction(MakeAction(cmd::ZoomOut, 53420, 53421));  // "Zoom Moins", "Zoom Moins / Zomm Moins"
    QMenu* print = new QMenu(Text(20122), this);  // "Impression"
    print->addAction(MakeAction(cmd::Print, 20150));  // "Imprimer"
    Action(cmd::Print)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->addAction(MakeAction(cmd::PrintSetup, 20151));  // "Configuration de l'impression"
    print->addAction(MakeAction(cmd::Margins, 20152, 53422));  // "Définition des marges d'impression", "Définition des marges pour la sortie graphique / Définition des marges"
    Action(cmd::Margins)->setEnabled(false);  // no command behind it
    for (QMenu* m : {display, print}) resultMenuActions_.push_back(bar->addMenu(m));

    MakeAction(cmd::Materials, 53423, 53424);  // "Propriétés des sols", "Propriétés des sols / Sols"
    UpdateRecentMenu();
}

void CMainFrame::BuildToolBars() {
    auto icon = [this](QStyle::StandardPixmap p) { return style()->standardIcon(p); };
    inputBar_ = addToolBar(Text(53403));  // "Saisie"
    inputBar_->setObjectName(QStringLiteral("128"));
    Action(cmd::New)->setIcon(icon(QStyle::SP_FileIcon));
    Action(cmd::Open)->setIcon(icon(QStyle::SP_DialogOpenButton));
    Action(cmd::Save)->setIcon(icon(QStyle::SP_DialogSaveButton));
    inputBar_->addAction(Action(cmd::New));
    inputBar_->addAction(Action(cmd::Open));
    inputBar_->addAction(Action(cmd::Save));
    inputBar_->addSeparator();
    QAction* title = MakeAction(cmd::TitleBlock, 20030, 53425);  // "Cartouche", "Saisie du cartouche / Cartouche"
    title->setIcon(icon(QStyle::SP_FileDialogDetailedView));
    inputBar_->addAction(title);
    inputBar_->addSeparator();
    QAction* run = MakeAction(cmd::Run, 20002, 53426);  // "Calcul", "Lancer le calcul / Calcul"
    run->setIcon(icon(QStyle::SP_MediaPlay));
    inputBar_->addAction(run);
    inputBar_->addSeparator();
    Action(cmd::ZoomIn)->setIcon(icon(QStyle::SP_ArrowUp));
    Action(cmd::ZoomOut)->setIcon(icon(QStyle::SP_ArrowDown));
    inputBar_->addAction(Action(cmd::ZoomIn));
    inputBar_->addAction(Action(cmd::ZoomOut));

    resultBar_ = addToolBar(Text(58031));  // "Résultats"
    resultBar_->setObjectName(QStringLiteral("188"));
    Action(cmd::Print)->setIcon(icon(QStyle::SP_DialogYesButton));
    resultBar_->addAction(Action(cmd::Print));
    resultBar_->addSeparator();
    resultBar_->addAction(Action(cmd::ZoomIn));
    resultBar_->addAction(Action(cmd::ZoomOut));
    resultBar_->addSeparator();
    resultBar_->addAction(MakeAction(cmd::PreviousSheet, 53427, 53428));  // "Feuille prec.", "Voir la feuille précédente / Feuille prec."
    resultBar_->addAction(MakeAction(cmd::NextSheet, 53429, 53430));  // "Feuille suiv.", "Voir la feuille suivante / Feuille suiv."
    Action(cmd::PreviousSheet)->setIcon(icon(QStyle::SP_ArrowBack));
    Action(cmd::NextSheet)->setIcon(icon(QStyle::SP_ArrowForward));
}

void CMainFrame::ShowResultState() {
    state_.resultDisplay = true;
    resultMenus_ = true;
    for (QAction* a : inputMenus_) a->setVisible(false);
    for (QAction* a : resultMenuActions_) a->setVisible(true);
    inputBar_->hide();
    resultBar_->show();
    PlacePanel();
    Refresh();
}

void CMainFrame::ShowInputState() {
    state_.resultDisplay = false;
    resultMenus_ = false;
    for (QAction* a : inputMenus_) a->setVisible(true);
    for (QAction* a : resultMenuActions_) a->setVisible(false);
    inputBar_->show();
    resultBar_->hide();
    PlacePanel();
    RefreshPanel();
    Refresh();
}

void CMainFrame::UpdateCheckMarks() {
    if (!Action(cmd::BottomDrainage)) return;  // the menus are not built yet
    Action(cmd::AltitudeEntry)->setChecked(state_.altitudeEntry);
    Action(cmd::DepthEntry)->setChecked(!state_.altitudeEntry);
    Action(cmd::TimeSettlement)->setChecked(study_.optionTempsTassement);
    Action(cmd::BottomDrainage)->setChecked(study_.couches.GetBottomDrained() == 0);
}

void CMainFrame::Refresh() {
    UpdateCheckMarks();
    UpdateTitle();
    view_->update();
}

void CMainFrame::StudyChanged() {
    // The panel shows this study, never the one it replaced: its counts, water level and load
    // cases, and no selection that would let "Modifier" or "Supprimer" reach a case of the other.
    if (panel_) panel_->Refresh();
    Refresh();
}

void CMainFrame::UpdateTitle() {
    const QString name = path_.empty() ? Q(platform::LookUpMessageText(kUntitledText)) : Q(path_.filename().string());
    setWindowTitle(name + QStringLiteral("[*] - Lumarel"));
    setWindowModified(modified_);
}

void CMainFrame::SetModified(bool modified) {
    modified_ = modified;
    UpdateTitle();
}

void CMainFrame::ResetResults() {
    if (materials_) materials_->ResetSelection();
    if (view_) view_->SetHit(HitResult{});
    // The data page keeps the last run until the next one; only the page origin returns.
    pages_.Reset(view_ ? view_->width() : 1000);
    results_ = ConsolidationResults{};
    hasResults_ = false;
    state_.resultDisplay = false;  // the menus and toolbars stay as they are
    state_.verticalOffset = FrameState::kFirstSheetOffset;
}

void CMainFrame::NewStudy() {
    study_.ResetStudy();
    path_.clear();
    openFiles_.Set({});
    ResetResults();
    SetModified(false);
    StudyChanged();
}

bool CMainFrame::OpenStudy(const std::filesystem::path& path) {
    const StudyReadResult read = ReadStudyFile(path, study_);
    if (!read.ok) {
        platform::ShowMessage(read.message, platform::MessageIcon::Warning);
        return false;
    }
    // By its full name: the run hands the engine, which works in its own folder, the paths of the
    // files beside the study.
    path_ = platform::FullPath(path);
    openFiles_.Set({path_});
    ResetResults();
    SetModified(false);
    AddRecent(path_);
    StudyChanged();
    return true;
}

bool CMainFrame::SaveStudyAs(const std::filesystem::path& target) {
    std::filesystem::path path = target;
    if (!path.has_extension()) path += ".qvd";
    // A study the user write-protected is kept: another name, or nothing written.
    switch (platform::AskAboutWriteProtectedFile(path)) {
    case platform::ProtectedFileChoice::Write: break;
    case platform::ProtectedFileChoice::SaveAs: return AskSaveAs();
    case platform::ProtectedFileChoice::Cancel: return false;
    }
    std::string error;
    std::size_t replaced = 0;
    if (!SaveStudyFile(path, study_, &error, &replaced)) {
        platform::ShowMessage(platform::FormatChecked(platform::LookUpMessageText(kStudyNotSavedText), path.string(), error),
                              platform::MessageIcon::Error);
        return false;
    }
    path_ = platform::FullPath(path);
    openFiles_.Set({path_});
    SetModified(false);
    AddRecent(path_);
    // Saved as read: the panel shows the data again, and the data page names the study's file.
    RefreshPanel();
    Refresh();
    if (replaced > 0)
        platform::ShowMessage(platform::FormatChecked(platform::LookUpMessageText(kCharactersReplacedText), replaced),
                              platform::MessageIcon::Warning);
    return true;
}

bool CMainFrame::AskSaveAs() {
    // The study's name, when accepted as it is, keeps its bytes (a name made in another locale); in a
    // folder Qt cannot show, the name typed goes into the study's folder unless the user chose another.
    const std::filesystem::path chosen =
        platform::AskSaveFileName(this, Q(platform::LookUpMessageText(kSaveAsBoxText)), path_,
                                  Q(platform::LookUpMessageText(kStudyFilterText)));
    if (chosen.empty()) return false;
    return SaveStudyAs(chosen.string());
}

bool CMainFrame::SaveStudy() { return path_.empty() ? AskSaveAs() : SaveStudyAs(path_); }

bool CMainFrame::SaveModified() {
    if (!modified_) return true;
    const std::string name = path_.empty() ? platform::LookUpMessageText(kUntitledText) : path_.filename().string();
    switch (platform::ShowMessage(platform::FormatChecked(platform::LookUpMessageText(kSaveChangesText), name),
                                  platform::MessageIcon::Question,
                                  platform::MessageButtons::YesNoCancel)) {
    case platform::MessageAnswer::Yes: return SaveStudy();
    case platform::MessageAnswer::No: return true;
    default: return false;
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (SaveModified())
        event->accept();
    else
        event->ignore();
}

std::vector<std::filesystem::path> CMainFrame::RecentFiles() const {
    std::vector<std::filesystem::path> paths;
    for (const std::string& p : platform::ReadRecentFiles(platform::Settings(kSettingsMaker, "Lumarel"), 4))
        paths.emplace_back(p);
    return paths;
}

void CMainFrame::AddRecent(const std::filesystem::path& path) {
    const std::string full = platform::FullPath(path).string();
    // The list in one write, made to the list as the file holds it under the write's lock (another
    // window may have added to it): a settings folder held locked leaves it whole as it was.
    platform::Settings settings(kSettingsMaker, "Lumarel");
    platform::UpdateRecentFiles(settings, 4, [&full](std::vector<std::string>& files) {
        std::erase(files, full);
        files.insert(files.begin(), full);
    });
    UpdateRecentMenu();
}

void CMainFrame::UpdateRecentMenu() {
    recentMenu_->clear();
    int n = 0;
    for (const auto& p : RecentFiles()) {
        QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(Q(p.string())));
        connect(a, &QAction::triggered, this, [this, p] {
            if (SaveModified()) OpenStudy(p);
        });
    }
    recentMenu_->setEnabled(n > 0);
}

void CMainFrame::Execute(int id) {
    switch (id) {
    case cmd::New:
        if (SaveModified()) NewStudy();
        break;
    case cmd::Open: {
        if (!SaveModified()) break;
        const QString chosen = QFileDialog::getOpenFileName(this, Q(platform::LookUpMessageText(kOpenBoxText)), QString(),
                                                            Q(platform::LookUpMessageText(kStudyFilterText)));
        if (!chosen.isEmpty()) OpenStudy(platform::PathFromQt(chosen).string());
        break;
    }
    case cmd::Save: SaveStudy(); break;
    case cmd::SaveAs: AskSaveAs(); break;
    case cmd::Exit: close(); break;
    case cmd::About: {
        CAboutDlg about(this);
        about.exec();
        break;
    }
    case cmd::Run:
    case cmd::RunMenu: OnRunConsolidation(); break;
    case cmd::TitleBlock: {
        // Marked only when OK changed a text: a title block left as it was is no change.
        const std::string before = study_.WriteDocument();
        CDialSaisieCartouche dialog(study_.cartouche, this);
        if (dialog.exec() == QDialog::Accepted && study_.WriteDocument() != before) SetModified(true);
        Refresh();
        break;
    }
    case cmd::BackToInput: ShowInputState(); break;
    case cmd::ZoomIn:
        state_.ZoomIn();
        Refresh();
        break;
    case cmd::ZoomOut:
        state_.ZoomOut();
        Refresh();
        break;
    case cmd::PreviousSheet:
        state_.PreviousSheet();
        Refresh();
        break;
    case cmd::NextSheet:
        // Up to the last page shown, not into the empty space below it.
        if (pages_.HasRun()) state_.pageObjects = view_->PrintedPageCount();
        state_.NextSheet();
        Refresh();
        break;
    case cmd::AltitudeEntry:
        state_.altitudeEntry = true;
        Refresh();
        break;
    case cmd::DepthEntry:
        state_.altitudeEntry = false;
        Refresh();
        break;
    case cmd::TimeSettlement:
        study_.optionTempsTassement = !study_.optionTempsTassement;
        SetModified(true);
        Refresh();
        break;
    case cmd::BottomDrainage: panel_->ToggleBottomDrainage(); break;
    case cmd::NewLayer: panel_->OnNewLayer(); break;
    case cmd::ModifyLayer: panel_->ChooseLayerToModify(); break;
    case cmd::NewInterface: panel_->OnNewInterface(); break;
    case cmd::ModifyInterface: panel_->ChooseInterfaceToModify(); break;
    case cmd::WaterTable: panel_->OnWaterTable(); break;
    case cmd::Materials:
    case cmd::MaterialManagement:
        placement_.Afficher(materials_, this);
        break;
    case cmd::LoadCases: {
        CDialListeCasCharge dialog(*this, this);
        dialog.exec();
        break;
    }
    case cmd::Print: OnPrint(); break;
    case cmd::PrintSetup: OnPrintSetup(); break;
    }
}

QPrinter& CMainFrame::Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void CMainFrame::OnPrintSetup() {
    // The printer and its paper only: what is chosen here serves the next prints.
    QPageSetupDialog dialog(&Printer(), this);
    dialog.exec();
}

platform::InputFiles CMainFrame::InputFiles() const {
    platform::InputFiles inputs(path_);
    if (!path_.empty())
        for (const char* extension : {".kzt", ".out", ".res"}) inputs.Add(std::filesystem::path(StudySibling(path_.string(), extension)));
    const std::filesystem::path work = platform::DataHome() / "ORVA" / "Lumarel";
    inputs.Add(work / kParameterFile).Add(work / kParameterFileUpperCase);
    inputs.Add(std::filesystem::path(PageEnv().programFolder + "utilisateur.bmp"));
    inputs.Add(platform::Settings(kSettingsMaker, "Lumarel").File());
    return inputs;
}

bool CMainFrame::RefusePrintOverInput(const std::filesystem::path& pdf) const {
    const std::optional<platform::InputClash> clash = InputFiles().ClashWith(pdf);
    if (!clash) return false;
    // A file named as the PDF is named is said once: "the file X is the file X" says nothing.
    const std::string text = platform::LookUpMessageText(clash->isDocument ? kPrintOverStudyText
                                                         : clash->sameName ? kPrintOverInputText
                                                                           : kPrintOverNamedInputText);
    platform::ShowMessage(platform::FormatChecked(text, pdf.string(), clash->input.string()), platform::MessageIcon::Error);
    return true;
}

void CMainFrame::OnPrint() {
    if (!pages_.HasRun()) return;
    QPrinter& printer = Printer();
    const int count = view_->PrintedPageCount();
    // Printed to a file: the study's name with .pdf, in its folder.
    if (!path_.empty() && (printer.outputFileName().isEmpty() || printedStudy_ != path_)) {
        printer.setOutputFileName(platform::ProposedOutputName(std::filesystem::path(path_).replace_extension(".pdf")));
        printedStudy_ = path_;
    }
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, count);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, count);
    dialog.setWindowTitle(Q(platform::LookUpMessageText(kPrintBoxText)));
    if (dialog.exec() != QDialog::Accepted) return;
    // Qt has asked whether to replace the file, by its name only: a PDF over the study, a link to it
    // or another file Lumarel reads would be lost.
    const std::filesystem::path pdf =
        platform::PrintedFile(printer, path_.empty() ? path_ : std::filesystem::path(path_).replace_extension(".pdf"));
    if (RefusePrintOverInput(pdf)) {
        // The next print proposes the study's PDF again, not the file just refused.
        printedStudy_.clear();
        return;
    }
    const auto [first, last] = ChosenPages(printer, count);
    // The printer writes into a file of ours, renamed over the name just checked.
    platform::PrintedFileWriter file;
    const auto refused = [&] {
        platform::ShowMessage(platform::FormatChecked(platform::LookUpMessageText(kPrintFileRefusedText), pdf.string(),
                                                      file.ErrorNumber() != 0 ? SystemReason(file.ErrorNumber()) : file.Error()),
                              platform::MessageIcon::Error);
    };
    if (!file.Open(printer, pdf)) return refused();
    if (!view_->PrintPages(printer, 0, 0, 0, 0, true, first, last)) {
        platform::ShowMessage(platform::LookUpMessageText(kPrintNotStartedText), platform::MessageIcon::Warning);
        return;
    }
    if (!file.Commit()) refused();
}

void CMainFrame::OnRunConsolidation() {
    // The engine input is written beside the study: a study never saved, or with changes, is saved
    // first. One left unsaved (No to saving a write-protected study under another name, a Save As
    // given up or failed) is not run, and the run says so.
    auto notRun = [this] {
        // A study whose folder was removed (or moved) since it was opened is said so.
        platform::ShowMessage(!path_.empty() && !platform::MissingFolder(path_).empty()
                                  ? platform::MissingFolderRunRefusal(path_)
                                  : platform::FormatChecked(platform::LookUpMessageText(kChangesNotSavedText),
                                                            path_.empty() ? platform::LookUpMessageText(kUntitledText)
                                                                          : path_.string()),
                              platform::MessageIcon::Warning);
    };
    if ((modified_ || path_.empty()) && !SaveStudy()) {
        notRun();
        return;
    }
    if (modified_ || path_.empty()) return;
    // The run writes its files beside the study: a study whose folder was removed since it was opened
    // is offered another name, as a save is, or not run.
    if (!platform::MissingFolder(path_).empty()) {
        switch (platform::AskAboutWriteProtectedFile(path_)) {
        case platform::ProtectedFileChoice::Write: break;
        case platform::ProtectedFileChoice::SaveAs:
            if (AskSaveAs()) break;
            [[fallthrough]];
        case platform::ProtectedFileChoice::Cancel:
            notRun();
            return;
        }
    }
    // A study named like one of the run's outputs (or one of them a link to it) would be
    // overwritten by it.
    if (const std::string refusal = RunOverStudyRefusal(path_.string()); !refusal.empty()) {
        platform::ShowMessage(refusal, platform::MessageIcon::Error);
        return;
    }
    if (CDialVerificationDonnees::Run(study_, this) != 0) return;
    const std::string kzt = StudySibling(path_.string(), ".kzt");

    // A single engine run starts the engine's program as the study's engine always has; a series
    // (hundreds of runs) calls the engine's library, which writes the same files.
    const bool series = study_.optionTempsTassement || study_.HasTrapezoidalFill();
    InProcessConsolidationEngine library;
    std::string workError;
    std::unique_ptr<ProcessConsolidationEngine> program;
    if (!series) {
        const std::filesystem::path work = platform::PrivateWorkFolder({"ORVA", "Lumarel"}, &workError);
        if (work.empty()) {
            // The reason in French: the system's, from the folder itself.
            const std::filesystem::path folder = platform::DataHome() / "ORVA" / "Lumarel";
            std::error_code code;
            std::filesystem::create_directories(folder, code);
            const std::string why = code ? SystemReason(code.value())
                                         : std::string("ce n'est pas un dossier qui vous appartient");
            platform::ShowMessage(platform::FormatChecked(platform::LookUpMessageText(kWorkFolderRefusedText),
                                                          folder.string(), why),
                                  platform::MessageIcon::Error);
            return;
        }
        program = std::make_unique<ProcessConsolidationEngine>(platform::FindSuiteProgram("lumarel.orv"), work);
    }
    ConsolidationEngine& engine = series ? static_cast<ConsolidationEngine&>(library) : *program;
    RunOutcome outcome;
    {
        // The busy pointer while the engine runs; a click or a key meanwhile is dropped, never run
        // once the calculation has ended.
        platform::WaitingWindows waiting;
        outcome = RunConsolidationStudy(study_, kzt, engine, progress_);
    }
    progress_->Hide();
    if (!outcome.ok) {
        platform::ShowMessage(outcome.message, platform::MessageIcon::Warning);
        return;
    }
    results_ = std::move(outcome.results);
    resultStudy_ = study_;
    pages_.Reset(view_->width());
    pages_.SetRun(study_, results_);
    hasResults_ = true;
    state_.verticalOffset = FrameState::kFirstSheetOffset;
    ShowResultState();
}

}  // namespace lumarel
