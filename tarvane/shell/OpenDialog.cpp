/*
 * Builds and runs the project open box, with a pane previewing the highlighted file. Each time the
 * highlighted entry changes, the pane reads it into a private project and schedules a repaint,
 * which draws any message first and the sketch in the space left below. Running the box hands back
 * just the chosen path; the previewed project goes away with the dialog.
 */
#include "tarvane/shell/OpenDialog.h"
#include "platform/qt/FileNames.h"

#include "platform/qt/QtPainterDC.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/drawing/DiagrammeValPressio.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QPainter>

ProjectPreview::ProjectPreview(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(320, 380);
}

// Defined here because the header only forward-declares CProjet, and unique_ptr needs the complete
// type to delete it.
ProjectPreview::~ProjectPreview() = default;

void ProjectPreview::ShowFile(const std::filesystem::path& path)
{
    project_.reset();
    message_.clear();
    // A file-system error lands in ec and counts as "not a regular file", so the pane goes blank
    // instead of throwing.
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        auto project = std::make_unique<CProjet>();
        // The program's contour pipeline is not the preview's business; a fresh project has none.
        ResetProjectRecords(*project);
        ReadReport report;
        if (ReadProjectFile(*project, path, report) != kProjectReadOk) {
            message_ = QString::fromStdString(report.error);
        } else {
            if (report.Damaged())
                message_ = QString::fromStdString(DescribeDamagedFile(path.filename().string(), report, 5));
            // Reached only after a successful read, so a refused file leaves project_ null and
            // shows its message alone.
            project_ = std::move(project);
        }
    }
    update();
}

void ProjectPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(r, Qt::white);
    painter.setPen(Qt::gray);
    painter.drawRect(r);
    int top = 5;
    if (!message_.isEmpty()) {
        painter.setPen(Qt::darkRed);
        const QRect textBox = r.adjusted(8, 8, -8, -8);
        const QRect used = painter.boundingRect(textBox, Qt::TextWordWrap, message_);
        painter.drawText(textBox, Qt::TextWordWrap, message_);
        top = used.bottom() + 10;
    }
    if (!project_)
        return;
    // The sketch reads the current project: the preview's own, for this paint only. A sketch object of
    // its own keeps the view's hit-test geometry as the view drew it.
    ScopedCurrentProject current(*project_);
    CDiagrammeValPressio sketch;
    // Without a message, a 320 x 380 pane has top at 5 and gives the sketch 310 x 370, a 5-pixel
    // margin all round.
    painter.setClipRect(QRect(5, top, width() - 10, height() - top - 5));
    platform::QtPainterDC dc(painter);
    sketch.DrawSketch(dc, 5, top, width() - 10, height() - top - 5);
}

OpenBox MakeOpenDialog(QWidget* parent, const std::filesystem::path& startFolder)
{
    OpenBox box;
    box.dialog = std::make_unique<QFileDialog>(parent);
    QFileDialog& dialog = *box.dialog;
    // The child lookup and the grid insertion below need Qt's own widgets, which a native box does
    // not have.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // "Ouvrir", "Fichiers Tarvane (*.tvx)"
    dialog.setWindowTitle(QString::fromStdString(GetText(53051)));
    dialog.setNameFilter(QString::fromStdString(GetText(20182)));
    if (!startFolder.empty())
        dialog.setDirectory(platform::QtFromPath(startFolder));
    // The file-type list shows its whole text, with the preview beside the files.
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        types->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box.preview = new ProjectPreview(&dialog);
    // columnCount() is the first free column, so the preview stands beside the existing cells and
    // spans their rows.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(box.preview, 0, grid->columnCount(), grid->rowCount(), 1);
    dialog.resize(dialog.sizeHint().expandedTo(QSize(960, 540)));
    ProjectPreview* preview = box.preview;
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString& path) { preview->ShowFile(platform::PathFromQt(path)); });
    return box;
}

std::filesystem::path RunOpenDialog(QWidget* parent, const std::filesystem::path& startFolder)
{
    OpenBox box = MakeOpenDialog(parent, startFolder);
    if (box.dialog->exec() != QDialog::Accepted || box.dialog->selectedFiles().isEmpty())
        return {};
    return platform::PathFromQt(box.dialog->selectedFiles().front());
}
