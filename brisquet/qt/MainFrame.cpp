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
#include "platform/core/UserMessages.h"
#include "platform/qt/LockIndicators.h"
#include "platform/qt/WindowTitle.h"

namespace brisquet {

namespace {
QString Q(const char* text) { return QString::fromUtf8(text); }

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
        return QFileDialog::getOpenFileName(this, Q("Ouvrir"), start,
                                            Q("Fichiers Brisquet (*.bqt);;Anciens fichiers Brisquet(*.dat)"), nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
    // The name proposed, when accepted as it is, keeps its bytes (a name made in another locale); in a
    // folder Qt cannot show, the name typed goes into the deck's folder unless the user chose another.
    chooseSaveFile = [this](const std::filesystem::path& proposed) {
        return platform::AskSaveFileName(this, Q("Enregistrer sous"), proposed, Q("Fichiers Brisquet (*.bqt)"), false);
    };

    auto action = [this](const char* name, const char* text, const char* prompt, auto slot) {
        auto* a = new QAction(Q(text), this);
        a->setObjectName(Q(name));
        if (prompt != nullptr) {
            a->setStatusTip(Q(prompt));
            a->setToolTip(Q(prompt));
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction* fileNew = action("new", "&Nouveau", "Créer un nouveau document", [this] { OnFileNew(); });
    fileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    fileNew->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    QAction* fileOpen = action("open", "&Ouvrir...", "Ouvrir un document existant", [this] { OnFileOpen(); });
    fileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    fileOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    QAction* fileSave = action("save", "&Enregistrer", "Enregistrer le document actif", [this] { OnFileSave(); });
    fileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    fileSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    QAction* fileSaveAs = action("saveAs", "En&registrer sous...", "Enregistrer le document actif sous un nouveau nom",
                                 [this] { OnFileSaveAs(); });
    QAction* quit = action("quit", "&Quitter", "Quitter l'application", [this] { close(); });
    QAction* cartouche = action("32771", "Cartouche", "Cartouche", [this] { OnEditCartouche(); });
    cartouche->setIcon(LetterIcon(QStringLiteral("T")));
    QAction* data = action("32772", "Données", "Préparation des données", [this] { OnEditData(); });
    data->setIcon(LetterIcon(QStringLiteral("D")));
    QAction* run = action("32773", "Lancer le calcul", "Lancer le calcul", [this] { OnRunCalculation(); });
    run->setIcon(LetterIcon(QStringLiteral("C")));
    QAction* about = action("about", "&A propos de Qeshmore...", "Afficher des informations sur le programme",
                            [this] { OnAbout(); });
    about->setIcon(LetterIcon(QStringLiteral("?")));

    fileMenu_ = menuBar()->addMenu(Q("&Fichier"));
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
    QMenu* prepare = menuBar()->addMenu(Q("&Preparation des données"));
    prepare->addActions({cartouche, data});
    QMenu* compute = menuBar()->addMenu(Q("Calcul"));
    compute->addAction(run);

    auto* toolBar = new QToolBar(Q("Standard"), this);
    toolBar->setObjectName(QStringLiteral("toolbar"));
    toolBar->setIconSize(QSize(16, 15));
    toolBar->addActions({fileNew, fileOpen, fileSave});
    toolBar->addSeparator();
    toolBar->addActions({cartouche, data});
    toolBar->addSeparator();
    toolBar->addAction(run);
    toolBar->addSeparator();
    // The title block has a second button (a tool bar holds an action once).
    QAction* cartoucheAgain = action("32771-2", "Cartouche", "Cartouche", [this] { OnEditCartouche(); });
    cartoucheAgain->setIcon(cartouche->icon());
    toolBar->addAction(cartoucheAgain);
    toolBar->addSeparator();
    toolBar->addAction(about);
    addToolBar(Qt::TopToolBarArea, toolBar);
    statusBar()->showMessage(Q("Prêt"));
    new platform::LockIndicators(statusBar(), {Q("MAJ"), Q("NUM"), Q("DEF")});

    QMenu* view = menuBar()->addMenu(Q("&Affichage"));
    QAction* showToolBar = toolBar->toggleViewAction();
    showToolBar->setText(Q("&Barre d'outils"));
    QAction* showStatus = new QAction(Q("Barre d'é&tat"), this);
    showStatus->setCheckable(true);
    showStatus->setChecked(true);
    connect(showStatus, &QAction::toggled, statusBar(), &QWidget::setVisible);
    view->addActions({showToolBar, showStatus});
    QMenu* help = menuBar()->addMenu(Q("&?"));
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
            a->setText(Q("Fichier récent"));
            a->setEnabled(false);
        }
    }
}

bool MainFrame::SaveModified()
{
    if (!doc_.IsModified())
        return true;
    const platform::MessageAnswer answer =
        platform::ShowMessage("Enregistrer les modifications apportées à " + doc_.Title() + " ?",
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

bool MainFrame::SaveTo(const std::filesystem::path& path)
{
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
    const std::string proposed = doc_.PathName().empty() ? folder + "Sans titre.bqt" : doc_.PathName().string();
    std::filesystem::path chosen = chooseSaveFile(proposed);
    if (chosen.empty())
        return false;
    if (chosen.filename().string().find('.') == std::string::npos)
        chosen += ".bqt";
    return SaveTo(chosen);
}

void MainFrame::OnEditCartouche()
{
    if (Dialogs().title(doc_.Tables(), this)) {
        doc_.SetModifiedFlag();
        UpdateTitle();
    }
}

void MainFrame::OnEditData()
{
    if (Dialogs().data(doc_.Tables(), this)) {
        doc_.SetModifiedFlag();
        UpdateTitle();
    }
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
    // A document that its file does not read as is saved before the engine reads it: a deck the user
    // write-protected is then saved under another name first, or the run does not start, and says
    // so. One that its file reads as runs from that file as it is, whatever its mode.
    if (!doc_.PathName().empty() && doc_.RunMustSave()) {
        const std::filesystem::path deck = doc_.PathName();
        switch (platform::AskAboutWriteProtectedFile(deck)) {
        case platform::ProtectedFileChoice::Write: break;
        case platform::ProtectedFileChoice::SaveAs:
            if (OnFileSaveAs())
                break;
            [[fallthrough]];
        case platform::ProtectedFileChoice::Cancel:
            platform::ShowMessage(ChangesNotSavedRefusal(deck), platform::MessageIcon::Warning);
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
    about.setWindowTitle(Q("A propos de Qeshmore"));
    platform::FitToTitle(&about, true);
    auto* layout = new QVBoxLayout(&about);
    layout->addWidget(new QLabel(Q("Qeshmore version 1.0"), &about));
    layout->addWidget(new QLabel(Q("Poutre ou pieu sur appuis élastiques non linéaires, calcul par étapes"), &about));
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
