// The open box's preview: it reads into a project of its own; the open project never changes, and
// a damaged or foreign file shows its message in the preview area.

#include "tarvane/shell/OpenDialog.h"

#include "platform/core/UserMessages.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/model/Projet.h"
#include "tarvane/shell/tests/ShellTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>

using namespace shelltest;

namespace {

int DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

} // namespace

TEST(OpenDialogPreview, ReadsIntoItsOwnProjectAndLeavesTheOpenOneAlone)
{
    Scratch scratch("preview");
    CProjet live;
    ResetProjectRecords(live);
    ScopedCurrentProject current(live);
    g_Cartouche.sTitreCalcul = "projet ouvert";
    g_ConfigSortie.g_testKind = 4;
    const CProjet before = live;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);

    ProjectPreview preview;
    preview.resize(340, 420);
    preview.ShowFile(scratch.Example("semelle-pressio.tvx"));
    ASSERT_TRUE(preview.HasProject());
    EXPECT_TRUE(preview.Message().isEmpty());
    EXPECT_EQ(preview.Project()->ConfigSortie.g_testKind, 0);
    const QImage sketch = preview.grab().toImage();
    EXPECT_GT(DarkPixels(sketch), 200);
    if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
        sketch.save(QString(keep) + "/preview.png");

    preview.ShowFile(scratch.Example("remblai-pressio.tvx"));
    EXPECT_TRUE(preview.HasProject());

    // A file that is no project: its message in the preview, nothing read.
    const fs::path foreign = scratch.folder / "notes.tvx";
    std::ofstream(foreign) << "not a project\n";
    preview.ShowFile(foreign);
    EXPECT_FALSE(preview.HasProject());
    EXPECT_FALSE(preview.Message().isEmpty());
    preview.grab();

    // A folder or nothing: blank.
    preview.ShowFile(scratch.folder);
    EXPECT_FALSE(preview.HasProject());
    EXPECT_TRUE(preview.Message().isEmpty());
    preview.ShowFile({});
    EXPECT_FALSE(preview.HasProject());

    EXPECT_EQ(&CurrentProject(), &live);
    EXPECT_EQ(g_Cartouche.sTitreCalcul, "projet ouvert");
    EXPECT_EQ(g_ConfigSortie.g_testKind, 4);
    EXPECT_EQ(WriteProjectFile(live), WriteProjectFile(before));
    EXPECT_TRUE(messages.Shown().empty()); // the preview never pops a box up
}

TEST(OpenDialogPreview, DamagedFileShowsWhatWasLostAndStillItsSketch)
{
    Scratch scratch("damaged");
    const fs::path file = scratch.Example("semelle-pressio.tvx");
    // Cut the file in the middle of its sections.
    std::string bytes = Bytes(file);
    bytes.resize(bytes.size() / 2 & ~std::size_t(1));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    ProjectPreview preview;
    preview.resize(340, 420);
    preview.ShowFile(file);
    EXPECT_TRUE(preview.HasProject());
    EXPECT_FALSE(preview.Message().isEmpty());
    preview.grab();
}

TEST(OpenDialogPreview, SitsBesideTheFileListAndFollowsTheSelection)
{
    Scratch scratch("openbox");
    const fs::path file = scratch.Example("semelle-pressio.tvx");
    OpenBox box = MakeOpenDialog(nullptr, scratch.folder);
    ASSERT_NE(box.preview, nullptr);
    EXPECT_EQ(box.preview->parentWidget(), box.dialog.get());
    // It starts in the folder it is given, and its file-type list shows the whole filter.
    EXPECT_EQ(box.dialog->directory().absolutePath().toStdString(), scratch.folder.string());
    box.dialog->show();
    QApplication::processEvents();
    auto* types = box.dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->currentText(), "Fichiers Tarvane (*.tvx)");
    EXPECT_EQ(box.dialog->windowTitle(), "Ouvrir");
    EXPECT_GE(types->width(), types->fontMetrics().horizontalAdvance(types->currentText()) + 20);
    emit box.dialog->currentChanged(QString::fromStdString(file.string()));
    EXPECT_TRUE(box.preview->HasProject());
    QApplication::processEvents();
    if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
        box.dialog->grab().save(QString(keep) + "/open-dialog.png");
    box.dialog->reject();
}
