#include "corvex/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QFileDialog>
#include <QKeySequence>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "corvex/CarDocument.h"
#include "corvex/CommonDialogs.h"
#include "corvex/CorvexView.h"
#include "corvex/EngineDecks.h"
#include "corvex/Figures.h"
#include "corvex/ProblemDialogs.h"
#include "corvex/ProgramTexts.h"
#include "corvex/RunCalculation.h"
#include "corvex/SystemReason.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/Paths.h"
#include "platform/core/ProtectedFiles.h"
#include "platform/core/RecentFileList.h"
#include "platform/core/Settings.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/WaitingWindows.h"
#include "platform/qt/LockIndicators.h"
#include "platform/qt/PrintedFile.h"
#include "platform/core/CompanionPrograms.h"

namespace corvex {

namespace {

constexpr const char* kRecentSection = "Recent File List";
constexpr int kRecentCount = 4;

// A text of the language files.
QString T(int id) { return QString::fromStdString(platform::LookUpMessageText(id)); }

QPrinter& SharedPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

}  // namespace

CorvexFolders CorvexFolders::ForUser()
{
    CorvexFolders f;
    f.program = platform::ProgramFolder();
    f.settings = SettingsFolder();
    f.work = platform::PrivateWorkFolder({"ORVA", "Pescadin"});
    return f;
}

CMainFrame::CMainFrame(CommandLine commandLine, CorvexFolders folders, QWidget* parent)
    : QMainWindow(parent), commandLine_(std::move(commandLine)), folders_(std::move(folders))
{
    view_ = new CCorvexView(problem_, this);
    view_->SetFigures(DrawFigures);
    dataDialog_ = RunDataDialog;
    setCentralWidget(view_);
    BuildMenus();
    statusBar()->showMessage(T(kReadyText));
    new platform::LockIndicators(statusBar(), {T(kCapsLockText), T(kNumLockText), T(kScrollLockText)});
    textOrientation_ = ReadOptionsFile(SettingsCandidates(kOptionsFileName));
    view_->LoadLogos({folders_.settings, folders_.program});
    // The recent list's file: the settings library reads none that is not a regular file, and says
    // nothing; said here, once.
    platform::CheckSettingsFile(platform::Settings("ORVA", "Pescadin"));
    setAcceptDrops(true);
    resize(1100, 760);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile() && url.toLocalFile().endsWith(".car", Qt::CaseInsensitive)) {
            event->acceptProposedAction();
            return;
        }
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile() && url.toLocalFile().endsWith(".car", Qt::CaseInsensitive)) {
            event->acceptProposedAction();
            if (MaybeSave())
                OpenFile(platform::PathFromQt(url.toLocalFile()).string());
            return;
        }
}

std::vector<std::filesystem::path> CMainFrame::SettingsCandidates(const char* name) const
{
    return {folders_.settings / name, folders_.program / name};
}

QAction* CMainFrame::Action(const QString& text) const
{
    for (QAction* a : findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}

void CMainFrame::BuildMenus()
{
    auto add = [this](QMenu* menu, const QString& text, auto slot, QKeySequence key = {}) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = menuBar()->addMenu(T(kFileMenuText));
    QAction* newAction = add(file, T(kNewText), [this] {
        if (MaybeSave() && !NewDocument())
            QApplication::exit(0);
    }, QKeySequence::New);
    QAction* openAction = add(file, T(kOpenText), [this] { OnOpen(); }, QKeySequence::Open);
    QAction* saveAction = add(file, T(kSaveText), [this] { OnSave(); }, QKeySequence::Save);
    add(file, T(kSaveAsText), [this] { OnSaveAs(); });
    QAction* printAction = add(file, T(kPrintText), [this] { OnPrint(); }, QKeySequence::Print);
    add(file, T(kPrintPreviewText), [this] { OnPrintPreview(); });
    add(file, T(kPrintSetupText), [this] { OnPrintSetup(); });
    add(file, T(kPreferencesMenuText), [this] { OnPreferences(); });
    add(file, T(kChangeModeText), [this] {
        if (MaybeSave() && !NewDocument())
            QApplication::exit(0);
    });
    recentMenu_ = file->addMenu(T(kRecentFilesText));
    file->addSeparator();
    add(file, T(kQuitMenuText), [this] { close(); }, QKeySequence::Quit);

    QMenu* data = menuBar()->addMenu(T(kDataMenuText));
    QAction* titleAction = add(data, T(kTitleBlockText), [this] { OnTitleBlock(); });
    QAction* dataAction = add(data, T(kDataPreparationText), [this] { OnDataDialog(); });
    QAction* runAction = add(data, T(kRunText), [this] { RunCalculation(); });

    QToolBar* tools = addToolBar(T(kToolbarTitleText));
    tools->setObjectName("toolbar");
    QMenu* show = menuBar()->addMenu(T(kViewMenuText));
    QAction* toolbarAction = tools->toggleViewAction();
    toolbarAction->setText(T(kToolbarText));
    show->addAction(toolbarAction);
    QAction* statusAction = show->addAction(T(kStatusBarText));
    statusAction->setCheckable(true);
    statusAction->setChecked(true);
    connect(statusAction, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
    QAction* pageAction = add(show, T(kPageToggleText), [this] {
        problem_.NembraShowsProfiles = !problem_.NembraShowsProfiles;
        view_->update();
    });
    add(show, T(kPrintProblemsText), [this] { OnPrintOptions(); });
    QMenu* help = menuBar()->addMenu(T(kHelpMenuText));
    QAction* aboutAction = add(help, T(kAboutMenuText), [this] { CAboutDlg(this).exec(); });

    QAction* zoomIn = new QAction(T(kZoomInText), this);
    connect(zoomIn, &QAction::triggered, view_, &CCorvexView::ZoomIn);
    QAction* zoomOut = new QAction(T(kZoomOutText), this);
    connect(zoomOut, &QAction::triggered, view_, &CCorvexView::ZoomOut);
    QAction* center = new QAction(T(kCenterSheetText), this);
    connect(center, &QAction::triggered, view_, &CCorvexView::CenterSheet);

    QStyle* s = style();
    newAction->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    openAction->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    saveAction->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    runAction->setIcon(s->standardIcon(QStyle::SP_MediaPlay));
    aboutAction->setIcon(s->standardIcon(QStyle::SP_MessageBoxQuestion));
    tools->addAction(newAction);
    tools->addAction(openAction);
    tools->addAction(saveAction);
    tools->addAction(printAction);
    tools->addSeparator();
    tools->addAction(zoomIn);
    tools->addAction(zoomOut);
    tools->addAction(center);
    tools->addAction(pageAction);
    tools->addSeparator();
    tools->addAction(titleAction);
    tools->addAction(dataAction);
    tools->addAction(runAction);
    tools->addSeparator();
    tools->addAction(aboutAction);
    RefreshRecent();
}

bool CMainFrame::Start()
{
    if (!commandLine_.File.empty()) {
        // The problem opens in the mode stored in it, whatever the switches.
        const std::filesystem::path path = std::filesystem::absolute(commandLine_.File);
        return OpenFile(path);
    }
    return NewDocument();
}

bool CMainFrame::NewDocument()
{
    int mode = commandLine_.SwitchedMode();
    if (mode == kModeNone) {
        if (modeChooser_) {
            mode = modeChooser_(problem_.ProblemMode);
        } else {
            CDialChoixMode dialog(problem_.ProblemMode, this);
            mode = dialog.exec() == QDialog::Accepted ? dialog.Mode() : kModeNone;
        }
        if (mode == kModeNone)
            return false;  // "Quitter"
    }
    problem_.ResetForNewDocument();
    problem_.ProblemMode = mode;
    view_->ResetOrigin();
    // Through the program's messages: a start without a person writes it and ends.
    if (mode == kModeCorvex && !ReadUnitSystemOrSay(SettingsCandidates(kUnitsFileName), problem_.UnitSystem))
        return false;
    problem_.NembraShowsProfiles = true;
    printScaleReduction_ = false;
    modified_ = false;
    ProblemFileChanged();
    UpdateTitle();
    view_->update();
    return true;
}

void CMainFrame::ProblemFileChanged()
{
    if (problem_.IsUnsaved())
        openFiles_.Set({});
    else
        openFiles_.Set({problem_.DocumentPath, SiblingPath(problem_.DocumentPath, "dat")});
}

bool CMainFrame::OpenFile(const std::filesystem::path& path)
{
    if (OpenDocument(problem_, path, SettingsCandidates(kUnitsFileName)) == OpenOutcome::Refused)
        return false;
    view_->ResetOrigin();
    modified_ = false;
    ProblemFileChanged();
    AddRecent(problem_.DocumentPath);
    UpdateTitle();
    view_->update();
    return true;
}

bool CMainFrame::SaveAs(const std::filesystem::path& path)
{
    // The problem is saved with its deck beside it: a file of the two that the user write-protected is
    // kept, and both go under another name, or neither is written.
    for (const std::filesystem::path& file : {path, std::filesystem::path(DeckPathFor(path.string()))}) {
        switch (platform::AskAboutWriteProtectedFile(file, platform::LinkRule::Replace, kWholeProblemQuestions)) {
        case platform::ProtectedFileChoice::Write: continue;
        case platform::ProtectedFileChoice::SaveAs: return OnSaveAs();
        case platform::ProtectedFileChoice::Cancel: return false;
        }
    }
    if (!SaveDocument(problem_, path))
        return false;
    modified_ = false;
    ProblemFileChanged();
    AddRecent(problem_.DocumentPath);
    UpdateTitle();
    view_->update();  // the sheet names the problem's file: under its new name now
    return true;
}

void CMainFrame::OnOpen()
{
    if (!MaybeSave())
        return;
    const QString file = QFileDialog::getOpenFileName(this, T(kOpenBoxText), QString(), T(kFileFilterText));
    if (!file.isEmpty())
        OpenFile(platform::PathFromQt(file).string());
}

bool CMainFrame::OnSave()
{
    if (problem_.IsUnsaved())
        return OnSaveAs();
    return SaveAs(problem_.DocumentPath);
}

std::filesystem::path CMainFrame::ProposedSaveAsPath() const
{
    // The problem where it is, under its own name (its bytes, whatever their encoding); a problem never
    // saved in the user's home folder, never in the hidden work folder nor where Corvex was started.
    if (problem_.IsUnsaved())
        return platform::HomeFolder() / (platform::LookUpMessageText(kUntitledText) + ".car");
    return problem_.DocumentPath;
}

bool CMainFrame::OnSaveAs()
{
    const std::filesystem::path proposed = ProposedSaveAsPath();
    // The name proposed, when accepted as it is, keeps its bytes (a name made in another locale); in a
    // folder Qt cannot show, the name typed goes into the problem's folder unless the user chose another.
    std::filesystem::path file =
        platform::AskSaveFileName(this, T(kSaveAsBoxText), proposed, T(kFileFilterText));
    if (file.empty())
        return false;
    std::string extension = file.filename().string();
    extension = extension.size() >= 4 ? extension.substr(extension.size() - 4) : std::string();
    for (char& c : extension)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (extension != ".car")
        file += ".car";
    return SaveAs(file.string());
}

bool CMainFrame::MaybeSave()
{
    if (!modified_)
        return true;
    const std::string name = problem_.IsUnsaved() ? platform::LookUpMessageText(kUntitledText) : problem_.DocumentFileName;
    const platform::MessageAnswer answer = platform::ShowMessage(
        Say(kSaveChangesText, name), platform::MessageIcon::Question,
        platform::MessageButtons::YesNoCancel);
    if (answer == platform::MessageAnswer::Cancel)
        return false;
    return answer == platform::MessageAnswer::No || OnSave();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (MaybeSave())
        event->accept();
    else
        event->ignore();
}

void CMainFrame::RunCalculation()
{
    RunSetup setup;
    setup.workFolder = folders_.work;
    setup.programFolder = folders_.program;
    setup.documentModified = modified_;
    setup.saveAs = [this] { return OnSaveAs(); };
    // Keeps the window painted while the engine runs, with the busy pointer; a click or a key
    // meanwhile is dropped, never run once the calculation has ended.
    statusBar()->showMessage(T(kCalculatingText));
    {
        platform::WaitingWindows waiting;
        setup.whileWaiting = [this, &waiting] {
            view_->repaint();
            waiting.Pump();
        };
        corvex::RunCalculation(problem_, setup);
    }
    statusBar()->showMessage(T(kReadyText));
    view_->update();
}

std::filesystem::path CMainFrame::ProposedPdf() const
{
    // Printed to a file: the problem's name with .pdf, in its folder; a problem never saved has
    // no folder yet, and its PDF goes to the user's home folder, never to the hidden work folder.
    if (problem_.IsUnsaved())
        return platform::PathFromQt(QDir(QDir::homePath()).filePath(T(kUntitledText) + ".pdf"));
    return std::filesystem::path(problem_.DocumentPath).replace_extension(".pdf");
}

QString CMainFrame::ProposedPdfPath() const
{
    return platform::ProposedOutputName(ProposedPdf());
}

void CMainFrame::PreparePrinter(QPrinter& printer)
{
    CCorvexView::SetOrientation(printer, problem_.ProblemMode);
    // The name proposed follows the problem, unless the user chose another one for it.
    const QString proposed = ProposedPdfPath();
    if (printer.outputFileName().isEmpty() || printer.outputFileName() == proposedPdf_)
        printer.setOutputFileName(proposed);
    proposedPdf_ = proposed;
    printer.setDocName(QFileInfo(proposed).completeBaseName());
}

platform::InputFiles CMainFrame::InputFiles() const
{
    platform::InputFiles inputs(problem_.IsUnsaved() ? std::filesystem::path() : std::filesystem::path(problem_.DocumentPath));
    // The deck beside the problem and the results of every mode's engine, read back after a run;
    // the same files in the work folder for a problem not saved, or run with unsaved changes.
    for (const std::string& document :
         {problem_.IsUnsaved() ? std::string() : problem_.DocumentPath,
          (folders_.work / std::filesystem::path(problem_.DocumentPath).filename()).string()}) {
        if (document.empty())
            continue;
        for (const char* extension : {"car", "dat", "lis", "dep", "mom", "ou1", "ou2", "out"})
            inputs.Add(std::filesystem::path(SiblingPath(document, extension)));
    }
    inputs.Add(folders_.work / "pescadin.fic");
    inputs.Add(SettingsCandidates(kUnitsFileName)).Add(SettingsCandidates(kOptionsFileName));
    inputs.Add(CCorvexView::LogoFiles({folders_.settings, folders_.program}));
    inputs.Add(platform::Settings("ORVA", "Pescadin").File());
    return inputs;
}

bool CMainFrame::PrintSheet(QPrinter& printer)
{
    // Qt has asked whether to replace the file, by its name only: a PDF over the problem, a link
    // to it or another file Corvex reads would be lost.
    const std::filesystem::path pdf = platform::PrintedFile(printer, ProposedPdf());
    if (const std::optional<platform::InputClash> clash = InputFiles().ClashWith(pdf)) {
        platform::ShowMessage(clash->isDocument ? Say(kPrintOverProblemText, pdf.string())
                              : clash->sameName ? Say(kPrintOverInputText, pdf.string())
                                                : Say(kPrintOverNamedInputText, pdf.string(), clash->input.string()),
                              platform::MessageIcon::Error);
        // The next print proposes the problem's PDF again, not the file just refused.
        printer.setOutputFileName(ProposedPdfPath());
        proposedPdf_ = ProposedPdfPath();
        return false;
    }
    // The printer writes into a file of ours, renamed over the name just checked.
    platform::PrintedFileWriter file;
    bool printed = file.Open(printer, pdf);
    if (printed && !view_->Print(printer)) {
        // The sheet could not be painted whole: the file, if any, is discarded with the writer.
        platform::ShowMessage(platform::LookUpMessageText(kPrintNotStartedText), platform::MessageIcon::Warning);
        return false;
    }
    printed = printed && file.Commit();
    if (!printed)
        platform::ShowMessage(Say(kPrintNotWrittenText, pdf.string(),
                                  file.ErrorNumber() != 0 ? SystemReason(file.ErrorNumber()) : file.Error()),
                              platform::MessageIcon::Error);
    return printed;
}

void CMainFrame::OnPrint()
{
    QPrinter& printer = SharedPrinter();
    PreparePrinter(printer);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintSheet(printer);
}

void CMainFrame::OnPrintPreview()
{
    QPrinter& printer = SharedPrinter();
    PreparePrinter(printer);
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintSheet(*p); });
    preview.exec();
}

void CMainFrame::OnPrintSetup()
{
    QPageSetupDialog dialog(&SharedPrinter(), this);
    dialog.exec();
}

void CMainFrame::OnTitleBlock()
{
    CDialCartoucheCorvex dialog(problem_.Title, this);
    if (dialog.exec() == QDialog::Accepted) {
        const std::string before = SavedTexts(problem_);
        problem_.Title = dialog.Result();
        NoteEdit(before);
    }
    view_->update();
}

void CMainFrame::OnDataDialog()
{
    // A cancelled dialog leaves the problem as it was, but for the title block an import has
    // brought in (it stays, cancelled or not): that is a change to save too.
    const std::string before = SavedTexts(problem_);
    dataDialog_(this, problem_);
    NoteEdit(before);
    view_->update();
}

void CMainFrame::NoteEdit(const std::string& before)
{
    // A dialog closed with OK but left as it was changes nothing: the files a save would write are
    // the same, and the document is not marked (a write-protected problem would ask for another name).
    if (SavedTexts(problem_) == before)
        return;
    modified_ = true;
    UpdateTitle();
}

void CMainFrame::OnPreferences()
{
    CDialPreferences dialog(problem_, folders_.settings, this);
    dialog.exec();
    view_->update();
}

void CMainFrame::OnPrintOptions()
{
    CDialProblemeImpression dialog(printScaleReduction_, textOrientation_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printScaleReduction_ = dialog.ScaleReduction()->isChecked();
    textOrientation_ = dialog.TextOrientation()->isChecked();
    // The choice holds for this session all the same; the engineer learns it will not be kept.
    int errorNumber = 0;
    if (!WriteOptionsFile(folders_.settings, textOrientation_, nullptr, &errorNumber))
        platform::ShowMessage(Say(kPrintOptionsNotSavedText, (folders_.settings / kOptionsFileName).string(),
                                  SystemReason(errorNumber)),
                              platform::MessageIcon::Warning);
}

void CMainFrame::UpdateTitle()
{
    const QString name = problem_.IsUnsaved() ? T(kUntitledText) : platform::QtFromPath(problem_.DocumentFileName);
    static const char* const modes[4] = {"", "Corvex", "Nembra", "Ostrel"};
    const int mode = problem_.ProblemMode >= 0 && problem_.ProblemMode <= 3 ? problem_.ProblemMode : 0;
    setWindowTitle(name + (modified_ ? "*" : "") + " - Pescadin (" + modes[mode] + ")");
}

void CMainFrame::AddRecent(const std::string& path)
{
    platform::Settings settings("ORVA", "Pescadin");
    // The list in one write, made to the list as the file holds it under the write's lock (another
    // window may have added to it): a settings folder held locked leaves it whole as it was.
    platform::UpdateRecentFiles(settings, kRecentCount, [&path](std::vector<std::string>& files) {
        std::erase(files, path);
        files.insert(files.begin(), path);
    });
    RefreshRecent();
}

void CMainFrame::RefreshRecent()
{
    recentMenu_->clear();
    platform::Settings settings("ORVA", "Pescadin");
    for (int i = 1; i <= kRecentCount; ++i) {
        const std::string f = settings.GetString(kRecentSection, "File" + std::to_string(i));
        if (f.empty())
            continue;
        QAction* a = recentMenu_->addAction(QString("&%1 %2").arg(i).arg(platform::QtFromPath(f)));
        connect(a, &QAction::triggered, this, [this, f] {
            if (MaybeSave())
                OpenFile(f);
        });
    }
    recentMenu_->setEnabled(!recentMenu_->isEmpty());
}

}  // namespace corvex
