#include "brisquet/qt/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "brisquet/RunCommand.h"
#include "brisquet/qt/DialogRunner.h"
#include "platform/qt/DialogServices.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/WaitingWindows.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/ProtectedFiles.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/LockIndicators.h"
#include "platform/qt/WindowTitle.h"

namespace brisquet {

namespace {
QString Q(const char* text) { return QString::fromUtf8(text); }
// A text of the language files.
QString T(int id) { return QString::fromStdString(platform::LookUpMessageText(id)); }

// The texts of the window and of its boxes: those Brisquet shares with Corvex, then its own.
enum : int {
    kFileMenuText = 53020, kNewText = 53021, kOpenText = 53022, kSaveText = 53023, kSaveAsText = 53024,
    kRecentFileText = 53030, kQuitText = 53031, kDataPreparationText = 53033, kRunText = 53034,
    kViewMenuText = 53036, kToolBarText = 53037, kStatusBarText = 53038, kHelpMenuText = 53041,
    kReadyText = 53046, kCapsText = 53047, kNumText = 53048, kScrollText = 53049, kOpenBoxText = 53051,
    kSaveAsBoxText = 53053,
    kUntitledText = 53054, kCalculationMenuText = 20002, kTitleBlockText = 51131, kDataText = 58030,
    kDeckFilterText = 52950, kOldDeckFilterText = 52951, kNewPromptText = 52953, kOpenPromptText = 52954,
    kSavePromptText = 52955, kSaveAsPromptText = 52956, kQuitPromptText = 52957, kAboutPromptText = 52958,
    kAboutText = 52959, kAboutTitleText = 52960, kVersionText = 52961, kAboutLineText = 52962,
    kPrepareMenuText = 52963, kToolBarTitleText = 52964, kSaveChangesText = 52965,
    // "Le fichier %s a été modifié par un autre programme ... Le recharger (Oui) ou garder les données de
    // la fenêtre et le remplacer (Non) ? Annuler ne lance pas le calcul." / "... Annuler ne l'enregistre pas."
    kRunChangedOnDiskText = 52208, kSaveChangedOnDiskText = 52209,
};

// A small picture for a tool-bar button of our own commands.
QIcon LetterIcon(const QString& letter)
{
    QPixmap pixmap(16, 15);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.drawRect(0, 0, 15, 14);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}
}  // namespace

MainFrame::MainFrame(QeshmoreDoc& doc, QWidget* parent) : QMainWindow(parent), doc_(doc)
{
    setAcceptDrops(true);
    chooseOpenFile = [this](const QString& start) {
        return QFileDialog::getOpenFileName(this, T(kOpenBoxText), start,
                                            T(kDeckFilterText) + QStringLiteral(";;") + T(kOldDeckFilterText), nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
    // The name proposed, when accepted as it is, keeps its bytes (a name made in another locale); in a
    // folder Qt cannot show, the name typed goes into the deck's folder unless the user chose another.
    chooseSaveFile = [this](const std::filesystem::path& proposed) {
        return platform::AskSaveFileName(this, T(kSaveAsBoxText), proposed, T(kDeckFilterText), false);
    };

    auto action = [this](const char* name, int text, int prompt, auto slot) {
        auto* a = new QAction(T(text), this);
        a->setObjectName(Q(name));
        a->setStatusTip(T(prompt));
        a->setToolTip(T(prompt));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction* fileNew = action("new", kNewText, kNewPromptText, [this] { OnFileNew(); });
    fileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    fileNew->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    QAction* fileOpen = action("open", kOpenText, kOpenPromptText, [this] { OnFileOpen(); });
    fileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    fileOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    QAction* fileSave = action("save", kSaveText, kSavePromptText, [this] { OnFileSave(); });
    fileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    fileSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    QAction* fileSaveAs = action("saveAs", kSaveAsText, kSaveAsPromptText,
                                 [this] { OnFileSaveAs(); });
    QAction* quit = action("quit", kQuitText, kQuitPromptText, [this] { close(); });
    QAction* cartouche = action("32771", kTitleBlockText, kTitleBlockText, [this] { OnEditCartouche(); });
    cartouche->setIcon(LetterIcon(QStringLiteral("T")));
    QAction* data = action("32772", kDataText, kDataPreparationText, [this] { OnEditData(); });
    data->setIcon(LetterIcon(QStringLiteral("D")));
    QAction* run = action("32773", kRunText, kRunText, [this] { OnRunCalculation(); });
    run->setIcon(LetterIcon(QStringLiteral("C")));
    QAction* about = action("about", kAboutText, kAboutPromptText,
                            [this] { OnAbout(); });
    about->setIcon(LetterIcon(QStringLiteral("?")));

    fileMenu_ = menuBar()->addMenu(T(kFileMenuText));
    fileMenu_->addActions({fileNew, fileOpen, fileSave, fileSaveAs});
    recentSeparator_ = fileMenu_->addSeparator();
    for (int i = 0; i < 4; ++i) {
        auto* recent = new QAction(this);
        recent->setObjectName(QStringLiteral("recent%1").arg(i + 1));
        // The recent file's name is kept as the system's bytes.
        connect(recent, &QAction::triggered, this, [this, recent] {
            OpenDocumentFile(std::filesystem::path(recent->data().toByteArray().toStdString()));
        });
        recentActions_.push_back(recent);
        fileMenu_->addAction(recent);
    }
    fileMenu_->addSeparator();
    fileMenu_->addAction(quit);
    QMenu* prepare = menuBar()->addMenu(T(kPrepareMenuText));
    prepare->addActions({cartouche, data});
    QMenu* compute = menuBar()->addMenu(T(kCalculationMenuText));
    compute->addAction(run);

    auto* toolBar = new QToolBar(T(kToolBarTitleText), this);
    toolBar->setObjectName(QStringLiteral("toolbar"));
    toolBar->setIconSize(QSize(16, 15));
    toolBar->addActions({fileNew, fileOpen, fileSave});
    toolBar->addSeparator();
    toolBar->addActions({cartouche, data});
    toolBar->addSeparator();
    toolBar->addAction(run);
    toolBar->addSeparator();
    // The title block has a second button (a tool bar holds an action once).
    QAction* cartoucheAgain = action("32771-2", kTitleBlockText, kTitleBlockText, [this] { OnEditCartouche(); });
    cartoucheAgain->setIcon(cartouche->icon());
    toolBar->addAction(cartoucheAgain);
    toolBar->addSeparator();
    toolBar->addAction(about);
    addToolBar(Qt::TopToolBarArea, toolBar);
    statusBar()->showMessage(T(kReadyText));
    new platform::LockIndicators(statusBar(), {T(kCapsText), T(kNumText), T(kScrollText)});

    QMenu* view = menuBar()->addMenu(T(kViewMenuText));
    QAction* showToolBar = toolBar->toggleViewAction();
    showToolBar->setText(T(kToolBarText));
    QAction* showStatus = new QAction(T(kStatusBarText), this);
    showStatus->setCheckable(true);
    showStatus->setChecked(true);
    connect(showStatus, &QAction::toggled, statusBar(), &QWidget::setVisible);
    view->addActions({showToolBar, showStatus});
    QMenu* help = menuBar()->addMenu(T(kHelpMenuText));
    help->addAction(about);

    // The view carries the commands and draws nothing.
    auto* scroll = new QScrollArea(this);
    auto* blank = new QWidget(scroll);
    blank->setObjectName(QStringLiteral("view"));
    blank->setFixedSize(780, 1100);
    blank->setAutoFillBackground(true);
    blank->setPalette(QPalette(Qt::white));
    scroll->setWidget(blank);
    setCentralWidget(scroll);
    UpdateRecentFiles();
    UpdateTitle();
}

QAction* MainFrame::Action(const QString& name) const { return findChild<QAction*>(name); }

void MainFrame::UpdateTitle()
{
    setWindowTitle(platform::QtFromPath(doc_.Title()) + (doc_.IsModified() ? QStringLiteral("*") : QString()) + QStringLiteral(" - Brisquet"));
}

void MainFrame::UpdateRecentFiles()
{
    const std::vector<std::string> files = doc_.RecentFiles();
    for (std::size_t i = 0; i < recentActions_.size(); ++i) {
        QAction* a = recentActions_[i];
        if (i < files.size()) {
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(platform::QtFromPath(files[i])));
            a->setData(QByteArray::fromStdString(files[i]));
            a->setEnabled(true);
            a->setVisible(true);
        } else {
            a->setVisible(i == 0 && files.empty());
            a->setText(T(kRecentFileText));
            a->setEnabled(false);
        }
    }
}

bool MainFrame::SaveModified()
{
    if (!doc_.IsModified())
        return true;
    const platform::MessageAnswer answer =
        platform::ShowMessage(platform::FormatChecked(platform::LookUpMessageText(kSaveChangesText), doc_.Title()),
                              platform::MessageIcon::Warning, platform::MessageButtons::YesNoCancel);
    if (answer == platform::MessageAnswer::Cancel)
        return false;
    return answer == platform::MessageAnswer::No || OnFileSave();
}

void MainFrame::OnFileNew()
{
    if (!SaveModified())
        return;
    doc_.OnNewDocument();
    UpdateTitle();
}

void MainFrame::OnFileOpen()
{
    const QString chosen = chooseOpenFile(platform::QtFromPath(doc_.LastFolder()));
    doc_.RememberOpenFolder(platform::PathFromQt(chosen).string());
    if (!chosen.isEmpty())
        OpenDocumentFile(platform::PathFromQt(chosen));
}

bool MainFrame::OpenDocumentFile(const std::filesystem::path& path)
{
    if (!SaveModified())
        return false;
    const bool opened = doc_.OpenDocument(path.string());
    UpdateRecentFiles();
    UpdateTitle();
    return opened;
}

bool MainFrame::OnFileSave()
{
    if (doc_.PathName().empty())
        return OnFileSaveAs();
    return SaveTo(doc_.PathName());
}

MainFrame::DiskChoice MainFrame::AskAboutChangeOnDisk(int question)
{
    if (doc_.PathName().empty() || !doc_.ChangedOnDisk())
        return DiskChoice::Replace;
    platform::UserMessage ask;
    ask.textId = question;
    ask.text = platform::FormatChecked(platform::LookUpMessageText(question), doc_.PathName().string());
    ask.icon = platform::MessageIcon::Warning;
    ask.buttons = platform::MessageButtons::YesNoCancel;
    // Either answer drops a deck (the window's or the file's): Enter answers neither.
    ask.defaultButton = 2;
    switch (platform::ShowMessage(ask)) {
    case platform::MessageAnswer::Yes: {
        // The file as it now is; the window's data go (the question said so). A file that no longer
        // reads as a deck leaves the window as it was, with the reader's message.
        const std::filesystem::path path = doc_.PathName();
        const bool reloaded = doc_.OpenDocument(path);
        UpdateRecentFiles();
        UpdateTitle();
        return reloaded ? DiskChoice::Reloaded : DiskChoice::Cancel;
    }
    case platform::MessageAnswer::No: return DiskChoice::Replace;
    default: return DiskChoice::Cancel;
    }
}

bool MainFrame::SaveTo(const std::filesystem::path& path)
{
    // Saved over its own file, which another program has changed since: asked first.
    if (platform::IsSameFile(path, doc_.PathName())) {
        switch (AskAboutChangeOnDisk(kSaveChangedOnDiskText)) {
        case DiskChoice::Replace: break;
        case DiskChoice::Reloaded: return true;
        case DiskChoice::Cancel: return false;
        }
    }
    switch (platform::AskAboutWriteProtectedFile(path)) {
    case platform::ProtectedFileChoice::Write: break;
    case platform::ProtectedFileChoice::SaveAs: return OnFileSaveAs();
    case platform::ProtectedFileChoice::Cancel: return false;
    }
    const bool saved = doc_.SaveDocument(path);
    UpdateRecentFiles();
    UpdateTitle();
    return saved;
}

bool MainFrame::OnFileSaveAs()
{
    // A new deck is proposed in the folder of the last one opened, else in the home folder (never
    // the folder the program happened to be started from).
    const std::string folder = doc_.LastFolder().empty() ? (platform::HomeFolder() / "").string() : doc_.LastFolder();
    const std::string proposed = doc_.PathName().empty() ? folder + platform::LookUpMessageText(kUntitledText) + ".bqt" : doc_.PathName().string();
    std::filesystem::path chosen = chooseSaveFile(proposed);
    if (chosen.empty())
        return false;
    if (chosen.filename().string().find('.') == std::string::npos)
        chosen += ".bqt";
    return SaveTo(chosen);
}

void MainFrame::OnEditCartouche()
{
    const DeckTables before = doc_.Tables();
    if (Dialogs().title(doc_.Tables(), this))
        NoteEdit(before);
}

void MainFrame::OnEditData()
{
    const DeckTables before = doc_.Tables();
    if (Dialogs().data(doc_.Tables(), this))
        NoteEdit(before);
}

void MainFrame::NoteEdit(const DeckTables& before)
{
    // A dialog closed with OK but left as it was changes nothing: neither the document's mark of a
    // change (a read-only deck would ask to be saved under another name) nor the deck's bytes.
    if (doc_.Tables() == before) {
        doc_.Tables() = before;
        return;
    }
    doc_.SetModifiedFlag();
    UpdateTitle();
}

namespace {
// The document as the run sees it: the title loses its mark of a modified document as soon as
// the run has saved it, while the engine and the viewer run.
class FrameRunDocument : public RunDocument {
public:
    FrameRunDocument(QeshmoreDoc& doc, std::function<void()> saved) : doc_(doc), saved_(std::move(saved)) {}
    std::filesystem::path DeckPath() const override { return doc_.DeckPath(); }
    bool SaveForRun(std::string* error) override
    {
        const bool ok = doc_.SaveForRun(error);
        saved_();
        return ok;
    }

private:
    QeshmoreDoc& doc_;
    std::function<void()> saved_;
};
}  // namespace

void MainFrame::OnRunCalculation()
{
    // A file that another program changed since Brisquet read or wrote it is not written over
    // without a word: reloaded (the run then computes it as it now is), or replaced by the window's
    // deck, or the run is not made.
    switch (AskAboutChangeOnDisk(kRunChangedOnDiskText)) {
    case DiskChoice::Replace:
    case DiskChoice::Reloaded: break;
    case DiskChoice::Cancel: return;
    }
    // A document that its file does not read as is saved before the engine reads it: a deck the user
    // write-protected is then saved under another name first, or the run does not start, and says
    // so. One that its file reads as runs from that file as it is, whatever its mode.
    if (!doc_.PathName().empty() && doc_.RunMustSave()) {
        const std::filesystem::path deck = doc_.PathName();
        const bool modified = doc_.IsModified();
        switch (platform::AskAboutWriteProtectedFile(deck)) {
        case platform::ProtectedFileChoice::Write: break;
        case platform::ProtectedFileChoice::SaveAs:
            if (OnFileSaveAs())
                break;
            [[fallthrough]];
        case platform::ProtectedFileChoice::Cancel:
            // Changes of the window not saved, or a window without change whose file holds another
            // deck (changed on disk, the window's kept): each said as it is.
            platform::ShowMessage(ChangesNotSavedRefusal(deck, modified), platform::MessageIcon::Warning);
            return;
        }
    }
    RunSettings settings;
    std::string message;
    if (!DefaultRunSettings(settings, &message)) {
        platform::ShowMessage(message, platform::MessageIcon::Error);
        return;
    }
    // A folder of the window's own: another Brisquet window running at once has its own. (A folder
    // removed meanwhile, by hand, is made again.)
    std::error_code missing;
    if (!runFolder_.IsMade() || !std::filesystem::is_directory(runFolder_.Path(), missing)) {
        int errorNumber = 0;
        if (!runFolder_.Make(settings.workFolder, &errorNumber)) {
            platform::ShowMessage(RunFolderRefusal(settings.workFolder, errorNumber), platform::MessageIcon::Error);
            return;
        }
    }
    settings.runFolder = runFolder_.Path();
    {
        // The busy pointer while the engine and the viewer run, the windows repainted meanwhile (a
        // window moved over them, a menu closed leave nothing behind); a click or a key in Brisquet's
        // windows meanwhile is dropped, never run once they have ended.
        platform::WaitingWindows waiting;
        FrameRunDocument document(doc_, [this] { UpdateTitle(); });
        RunCalculation(doc_.Tables(), document, settings, platform::CurrentProcessRunner(), [&waiting] { waiting.Pump(); });
    }
    UpdateTitle();
}

void MainFrame::OnAbout()
{
    QDialog about(this);
    about.setWindowTitle(T(kAboutTitleText));
    platform::FitToTitle(&about, true);
    auto* layout = new QVBoxLayout(&about);
    layout->addWidget(new QLabel(T(kVersionText), &about));
    layout->addWidget(new QLabel(T(kAboutLineText), &about));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    about.exec();
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    if (SaveModified())
        event->accept();
    else
        event->ignore();
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile()) {
        event->acceptProposedAction();
        OpenDocumentFile(platform::PathFromQt(urls.front().toLocalFile()));
    }
}

}  // namespace brisquet
