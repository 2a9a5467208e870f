#pragma once

#include <filesystem>
// Brisquet's main window: the "Fichier", "Préparation des données", "Calcul", "Affichage" and "?"
// menus, the tool bar and the status bar over a blank view; the document is the process-wide
// card-deck tables.
#include <QMainWindow>

#include <functional>

#include "brisquet/QeshmoreDoc.h"
#include "platform/core/RunFolder.h"

class QAction;
class QMenu;

namespace brisquet {

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(QeshmoreDoc& doc, QWidget* parent = nullptr);

    QeshmoreDoc& Document() { return doc_; }

    // The file dialogs (tests put their own answers): a path, or empty when cancelled.
    std::function<QString(const QString& startFolder)> chooseOpenFile;
    std::function<std::filesystem::path(const std::filesystem::path& proposed)> chooseSaveFile;

    // The commands.
    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnEditCartouche();
    void OnEditData();
    void OnRunCalculation();
    void OnAbout();
    // Opens a document (command line, recent files, dropped files); false after its message.
    bool OpenDocumentFile(const std::filesystem::path& path);

    QAction* Action(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Asks whether to save a modified document; false when the user cancels.
    bool SaveModified();
    // Saves the deck under `path`; a file the user write-protected is kept (another name is offered),
    // and so is its own file changed on disk by another program, unless the user chooses to replace it.
    bool SaveTo(const std::filesystem::path& path);
    // When the document's file was changed by another program since Brisquet read or wrote it (and no
    // longer reads as the window), asks with `question` whether to reload it or replace it; Replace
    // when it was not changed.
    enum class DiskChoice { Replace, Reloaded, Cancel };
    DiskChoice AskAboutChangeOnDisk(int question);
    // After a dialog's OK: the document is marked changed when its tables are no longer `before`.
    void NoteEdit(const DeckTables& before);
    void UpdateTitle();
    void UpdateRecentFiles();

    QeshmoreDoc& doc_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    std::vector<QAction*> recentActions_;
    // The window's own folder for its runs, made by the first one and removed with the window (a
    // deck never saved and its listings stay there meanwhile).
    platform::RunFolder runFolder_;
};

}  // namespace brisquet
