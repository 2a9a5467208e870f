#include "lumarel/MainFrame.h"

#include "lumarel/DataCheck.h"
#include "lumarel/LumarelDialogs.h"
#include "lumarel/LumarelHelpers.h"
#include "platform/core/CompanionPrograms.h"
#include "platform/core/NumberText.h"
#include "platform/core/Settings.h"
#include "platform/core/UserMessages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace lumarel {

namespace {

constexpr const char* kSettingsMaker = "Local AppWizard-Generated Applications";
constexpr const char* kRecentSection = "Recent File List";

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Until the view and the result pages come, the window shows what the study holds (input state)
// or the totals of the last run (result state) as plain lines.
class CLumarelView : public QWidget {
public:
    explicit CLumarelView(CMainFrame& frame) : frame_(frame) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QFont font = painter.font();
        font.setPointSizeF(font.pointSizeF() * frame_.State().zoom / 100.0);
        painter.setFont(font);
        const int step = painter.fontMetrics().height() + 2;
        int y = 20 + step;
        auto line = [&](const std::string& text, bool bold = false) {
            QFont f = font;
            f.setBold(bold);
            painter.setFont(f);
            painter.drawText(20, y, Q(text));
            y += step;
        };
        if (!frame_.State().resultDisplay) {
            const LumarelStudy& s = frame_.Study();
            line(s.cartouche.m_strTitre.empty() ? std::string("(étude sans titre)") : s.cartouche.m_strTitre, true);
            line(platform::StringPrintf("%d couche(s), %d sous-couche(s), %d sol(s) ; TN à z = %g m, nappe à z = %g m",
                                        s.couches.GetCount(), s.sousCouches.GetCount(), s.sols.GetCount(),
                                        s.site.GetAltitudeTN(), s.site.GetAltitudeNappe()));
            y += step / 2;
            for (const auto& c : s.cas) {
                for (const std::string& text : c->DescriptionLines()) line(text);
                y += step / 2;
            }
            return;
        }
        const ConsolidationResults& r = frame_.Results();
        const LumarelStudy& s = frame_.ResultStudy();
        line("Résultats du calcul : " + s.cartouche.m_strTitre, true);
        auto totals = [&](const CResultatsTassement& res) {
            for (int c = 0; c < res.m_nCases && c < int(s.cas.size()); ++c)
                line(platform::StringPrintf("%s : tassement final %.4f m", s.cas[std::size_t(c)]->GetName().c_str(),
                                            res.m_dTotalSettlement[c]));
        };
        if (r.byAbscissa.empty()) {
            totals(r.page);
        } else {
            for (std::size_t j = 0; j < r.byAbscissa.size(); ++j) {
                line(platform::StringPrintf("Abscisse de calcul %g m", r.abscissae[j]), true);
                totals(r.byAbscissa[j]);
            }
        }
        if (r.curveCount > 0)
            line(platform::StringPrintf("Tassement à 100 ans : %.4f m", r.curves[0][kCurvePoints - 1]));
    }

private:
    CMainFrame& frame_;
};

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    view_ = new CLumarelView(*this);
    setCentralWidget(view_);
    BuildMenus();
    BuildToolBars();
    statusBar()->showMessage(QStringLiteral("Prêt"));
    for (const char* key : {"MAJ", "NUM", "DEF"}) statusBar()->addPermanentWidget(new QLabel(QLatin1String(key)));
    progress_ = new CDialCalculEnCours(this, &placement_);
    progress_->hide();
    NewStudy();
    ShowInputState();
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::MakeAction(int id, const QString& text, const QString& status) {
    auto* action = new QAction(text, this);
    if (!status.isEmpty()) {
        const QStringList parts = status.split('\n');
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
    QMenu* file = new QMenu(QStringLiteral("&Fichier"), this);
    file->addAction(MakeAction(cmd::New, QStringLiteral("&Nouveau"), QStringLiteral("Créer une nouvelle étude")));
    Action(cmd::New)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    file->addAction(MakeAction(cmd::Open, QStringLiteral("&Ouvrir..."), QStringLiteral("Ouvrir une étude")));
    Action(cmd::Open)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    file->addAction(MakeAction(cmd::Save, QStringLiteral("&Enregistrer"), QStringLiteral("Enregistrer l'étude")));
    Action(cmd::Save)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addAction(MakeAction(cmd::SaveAs, QStringLiteral("En&registrer sous...")));
    file->addSeparator();
    recentMenu_ = file->addMenu(QStringLiteral("Fichiers récents"));
    file->addSeparator();
    file->addAction(MakeAction(cmd::Exit, QStringLiteral("&Quitter")));

    QMenu* input = new QMenu(QStringLiteral("Saisie"), this);
    QMenu* soil = input->addMenu(QStringLiteral("Sol"));
    QMenu* layers = soil->addMenu(QStringLiteral("Couches"));
    layers->addAction(MakeAction(cmd::NewLayer, QStringLiteral("Nouvelle")));
    layers->addAction(MakeAction(cmd::ModifyLayer, QStringLiteral("Modifier")));
    layers->addAction(MakeAction(cmd::BottomDrainage, QStringLiteral("(Couche inf) Drainage face haute seulement")));
    Action(cmd::BottomDrainage)->setCheckable(true);
    QMenu* sub = soil->addMenu(QStringLiteral("Sous-couches"));
    sub->addAction(MakeAction(cmd::NewInterface, QStringLiteral("Nouvelle")));
    sub->addAction(MakeAction(cmd::ModifyInterface, QStringLiteral("Modifier")));
    soil->addAction(MakeAction(cmd::MaterialManagement, QStringLiteral("Matériaux")));
    input->addAction(MakeAction(cmd::WaterTable, QStringLiteral("Nappe")));
    input->addAction(MakeAction(cmd::LoadCases, QStringLiteral("Charges")));
    input->addSeparator();
    input->addAction(MakeAction(cmd::AltitudeEntry, QStringLiteral("Effectuer la saisie en altitudes"),
                                QStringLiteral("Saisie du problème en altitudes\nAltitudes")));
    input->addAction(MakeAction(cmd::DepthEntry, QStringLiteral("Effectuer la saisie en profondeurs"),
                                QStringLiteral("Saisie du problème en profondeur\nProfondeurs")));
    Action(cmd::AltitudeEntry)->setCheckable(true);
    Action(cmd::DepthEntry)->setCheckable(true);

    QMenu* calc = new QMenu(QStringLiteral("Calcul"), this);
    calc->addAction(MakeAction(cmd::RunMenu, QStringLiteral("Lancer le calcul"), QStringLiteral("Lancement du calcul\nCalcul")));
    calc->addAction(MakeAction(cmd::TimeSettlement, QStringLiteral("Tassement en fonction du temps"),
                               QStringLiteral("Effectuer les calculs de tassement en fonction du temps\nTass = f(Tps)")));
    Action(cmd::TimeSettlement)->setCheckable(true);

    QMenu* help = new QMenu(QStringLiteral("&?"), this);
    help->addAction(MakeAction(cmd::About, QStringLiteral("&A propos de Lumarel...")));
    for (QMenu* m : {file, input, calc, help}) inputMenus_.push_back(bar->addMenu(m));

    // Result menu.
    QAction* back = MakeAction(cmd::BackToInput, QStringLiteral("Retourner à la page précédente"));
    bar->addAction(back);
    resultMenuActions_.push_back(back);
    QMenu* display = new QMenu(QStringLiteral("Affichage"), this);
    display->addAction(MakeAction(cmd::ZoomIn, QStringLiteral("Zoom Plus"), QStringLiteral("Zoom Plus\nZoom Plus")));
    display->addAction(MakeAction(cmd::ZoomOut, QStringLiteral("Zoom Moins"), QStringLiteral("Zoom Moins\nZomm Moins")));
    QMenu* print = new QMenu(QStringLiteral("Impression"), this);
    print->addAction(MakeAction(cmd::Print, QStringLiteral("Imprimer")));
    Action(cmd::Print)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->addAction(MakeAction(cmd::PrintSetup, QStringLiteral("Configuration de l'impression")));
    print->addAction(MakeAction(cmd::Margins, QStringLiteral("Définition des marges d'impression"),
                                QStringLiteral("Définition des marges pour la sortie graphique\nDéfinition des marges")));
    Action(cmd::Margins)->setEnabled(false);  // no command behind it
    for (QMenu* m : {display, print}) resultMenuActions_.push_back(bar->addMenu(m));

    MakeAction(cmd::Materials, QStringLiteral("Propriétés des sols"), QStringLiteral("Propriétés des sols\nSols"));
    UpdateRecentMenu();
}

void CMainFrame::BuildToolBars() {
    auto icon = [this](QStyle::StandardPixmap p) { return style()->standardIcon(p); };
    inputBar_ = addToolBar(QStringLiteral("Saisie"));
    inputBar_->setObjectName(QStringLiteral("128"));
    Action(cmd::New)->setIcon(icon(QStyle::SP_FileIcon));
    Action(cmd::Open)->setIcon(icon(QStyle::SP_DialogOpenButton));
    Action(cmd::Save)->setIcon(icon(QStyle::SP_DialogSaveButton));
    inputBar_->addAction(Action(cmd::New));
    inputBar_->addAction(Action(cmd::Open));
    inputBar_->addAction(Action(cmd::Save));
    inputBar_->addSeparator();
    QAction* title = MakeAction(cmd::TitleBlock, QStringLiteral("Cartouche"), QStringLiteral("Saisie du cartouche\nCartouche"));
    title->setIcon(icon(QStyle::SP_FileDialogDetailedView));
    inputBar_->addAction(title);
    inputBar_->addSeparator();
    QAction* run = MakeAction(cmd::Run, QStringLiteral("Calcul"), QStringLiteral("Lancer le calcul\nCalcul"));
    run->setIcon(icon(QStyle::SP_MediaPlay));
    inputBar_->addAction(run);
    inputBar_->addSeparator();
    Action(cmd::ZoomIn)->setIcon(icon(QStyle::SP_ArrowUp));
    Action(cmd::ZoomOut)->setIcon(icon(QStyle::SP_ArrowDown));
    inputBar_->addAction(Action(cmd::ZoomIn));
    inputBar_->addAction(Action(cmd::ZoomOut));

    resultBar_ = addToolBar(QStringLiteral("Résultats"));
    resultBar_->setObjectName(QStringLiteral("188"));
    Action(cmd::Print)->setIcon(icon(QStyle::SP_DialogYesButton));
    resultBar_->addAction(Action(cmd::Print));
    resultBar_->addSeparator();
    resultBar_->addAction(Action(cmd::ZoomIn));
    resultBar_->addAction(Action(cmd::ZoomOut));
    resultBar_->addSeparator();
    resultBar_->addAction(MakeAction(cmd::PreviousSheet, QStringLiteral("Feuille prec."),
                                     QStringLiteral("Voir la feuille précédente\nFeuille prec.")));
    resultBar_->addAction(MakeAction(cmd::NextSheet, QStringLiteral("Feuille suiv."),
                                     QStringLiteral("Voir la feuille suivante\nFeuille suiv.")));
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
    Refresh();
}

void CMainFrame::ShowInputState() {
    state_.resultDisplay = false;
    resultMenus_ = false;
    for (QAction* a : inputMenus_) a->setVisible(true);
    for (QAction* a : resultMenuActions_) a->setVisible(false);
    inputBar_->show();
    resultBar_->hide();
    Refresh();
}

void CMainFrame::UpdateCheckMarks() {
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

void CMainFrame::UpdateTitle() {
    const QString name = path_.empty() ? QStringLiteral("Sans titre") : Q(path_.filename().string());
    setWindowTitle(name + QStringLiteral("[*] - Lumarel"));
    setWindowModified(modified_);
}

void CMainFrame::SetModified(bool modified) {
    modified_ = modified;
    UpdateTitle();
}

void CMainFrame::ResetResults() {
    results_ = ConsolidationResults{};
    hasResults_ = false;
    state_.resultDisplay = false;  // the menus and toolbars stay as they are
    state_.verticalOffset = FrameState::kFirstSheetOffset;
}

void CMainFrame::NewStudy() {
    study_.ResetStudy();
    path_.clear();
    ResetResults();
    SetModified(false);
    Refresh();
}

bool CMainFrame::OpenStudy(const std::filesystem::path& path) {
    const StudyReadResult read = ReadStudyFile(path, study_);
    if (!read.ok) {
        platform::ShowMessage(read.message, platform::MessageIcon::Warning);
        return false;
    }
    path_ = path;
    ResetResults();
    SetModified(false);
    AddRecent(path);
    Refresh();
    return true;
}

bool CMainFrame::SaveStudyAs(const std::filesystem::path& target) {
    std::filesystem::path path = target;
    if (!path.has_extension()) path += ".qvd";
    std::string error;
    std::size_t replaced = 0;
    if (!SaveStudyFile(path, study_, &error, &replaced)) {
        platform::ShowMessage("Impossible d'enregistrer l'étude " + path.string() + " : " + error,
                              platform::MessageIcon::Error);
        return false;
    }
    path_ = path;
    SetModified(false);
    AddRecent(path);
    if (replaced > 0)
        platform::ShowMessage(platform::StringPrintf("%zu caractère(s) que le fichier d'étude ne peut pas contenir ont "
                                                     "été enregistrés sous la forme « ? ».",
                                                     replaced),
                              platform::MessageIcon::Warning);
    return true;
}

bool CMainFrame::AskSaveAs() {
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer sous"),
                                                        path_.empty() ? QString() : Q(path_.string()),
                                                        QStringLiteral("Fichiers Lumarel (*.qvd)"));
    if (chosen.isEmpty()) return false;
    return SaveStudyAs(chosen.toStdString());
}

bool CMainFrame::SaveStudy() { return path_.empty() ? AskSaveAs() : SaveStudyAs(path_); }

bool CMainFrame::SaveModified() {
    if (!modified_) return true;
    const std::string name = path_.empty() ? std::string("Sans titre") : path_.filename().string();
    switch (platform::ShowMessage("Enregistrer les modifications de " + name + " ?", platform::MessageIcon::Question,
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
    platform::Settings settings(kSettingsMaker, "Lumarel");
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i <= 4; ++i) {
        const std::string p = settings.GetString(kRecentSection, "File" + std::to_string(i));
        if (!p.empty()) paths.emplace_back(p);
    }
    return paths;
}

void CMainFrame::AddRecent(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::vector<std::filesystem::path> paths{error ? path : absolute};
    for (const auto& p : RecentFiles())
        if (p != paths.front() && paths.size() < 4) paths.push_back(p);
    platform::Settings settings(kSettingsMaker, "Lumarel");
    for (std::size_t i = 0; i < 4; ++i)
        settings.WriteString(kRecentSection, "File" + std::to_string(i + 1), i < paths.size() ? paths[i].string() : "");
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
        const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Ouvrir"), QString(),
                                                            QStringLiteral("Fichiers Lumarel (*.qvd)"));
        if (!chosen.isEmpty()) OpenStudy(chosen.toStdString());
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
        CDialSaisieCartouche dialog(study_.cartouche, this);
        if (dialog.exec() == QDialog::Accepted) SetModified(true);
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
    case cmd::BottomDrainage:
        study_.couches.SetBottomDrained(study_.couches.GetBottomDrained() ? 0 : 1);
        SetModified(true);
        Refresh();
        break;
    case cmd::Print:
    case cmd::PrintSetup:
        platform::ShowMessage(std::string("L'impression des pages de résultats n'est pas encore disponible."),
                              platform::MessageIcon::Information);
        break;
    default:
        // The input panel and the material window: their dialogs are not in this version yet.
        platform::ShowMessage(std::string("Cette saisie n'est pas encore disponible dans cette version de Lumarel."),
                              platform::MessageIcon::Information);
        UpdateCheckMarks();
        break;
    }
}

void CMainFrame::OnRunConsolidation() {
    // The engine input is written beside the study: a study never saved is saved first.
    if ((modified_ || path_.empty()) && !SaveStudy()) return;
    if (modified_ || path_.empty()) return;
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
            platform::ShowMessage("Impossible de préparer le dossier de travail du calcul : " + workError +
                                      "\nLe calcul n'a pas été lancé.",
                                  platform::MessageIcon::Error);
            return;
        }
        program = std::make_unique<ProcessConsolidationEngine>(platform::FindSuiteProgram("lumarel.orv"), work);
    }
    ConsolidationEngine& engine = series ? static_cast<ConsolidationEngine&>(library) : *program;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunOutcome outcome = RunConsolidationStudy(study_, kzt, engine, progress_);
    QApplication::restoreOverrideCursor();
    progress_->Hide();
    if (!outcome.ok) {
        platform::ShowMessage(outcome.message, platform::MessageIcon::Warning);
        return;
    }
    results_ = std::move(outcome.results);
    resultStudy_ = study_;
    hasResults_ = true;
    state_.verticalOffset = FrameState::kFirstSheetOffset;
    ShowResultState();
}

}  // namespace lumarel
