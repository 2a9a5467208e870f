#pragma once
// File > Open: the file box with a preview of the selected project beside the list. The preview reads
// the file into a project of its own and draws its data sketch from it; the open project is never
// touched until the user opens the file. A file that cannot be read shows why in the preview area.

#include <QWidget>

#include <filesystem>
#include <memory>

class CProjet;

class ProjectPreview : public QWidget {
    Q_OBJECT
public:
    explicit ProjectPreview(QWidget* parent = nullptr);
    ~ProjectPreview() override;

    // Reads `path` into the preview's own project; a folder or an unreadable name leaves a blank preview.
    void ShowFile(const std::filesystem::path& path);
    // What the preview shows: a project read (possibly damaged), and the message of a refused or
    // damaged file ("" when none).
    bool HasProject() const { return project_ != nullptr; }
    const CProjet* Project() const { return project_.get(); }
    const QString& Message() const { return message_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<CProjet> project_;
    QString message_;
};

class QFileDialog;

// The open box with its preview beside the file list (the caller runs it).
struct OpenBox {
    std::unique_ptr<QFileDialog> dialog;
    ProjectPreview* preview = nullptr; // owned by the dialog
};
// The box starts in `startFolder` (ShellRules' OpenStartFolder) unless it is empty.
OpenBox MakeOpenDialog(QWidget* parent, const std::filesystem::path& startFolder = {});
// Runs the open box; the chosen path, or an empty path when the user cancelled.
std::filesystem::path RunOpenDialog(QWidget* parent, const std::filesystem::path& startFolder = {});
