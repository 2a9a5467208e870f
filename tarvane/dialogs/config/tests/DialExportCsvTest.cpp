// The CSV export's table and column choices as a user makes them (offscreen): what is unchecked is
// left out of the file written from the dialog's copy, the collection it was copied from keeps
// every table and column, Cancel in the column dialog changes nothing, and a two-dimensional table
// has no column dialog.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/config/DialExportCsv.h"
#include "tarvane/export/ExportTable.h"
#include "platform/core/tests/TempFolder.h"

namespace {

using namespace OrvaExportDatas;

CExportTableCollection Sample()
{
    CExportTableCollection tables;
    CExportTable sounding("SONDAGE", "Sondage SP1", "valeurs mesurées");
    sounding.AddColumn("Z", "Profondeur", "(m)", std::vector<double>{1.0, 2.0});
    sounding.AddColumn("PL", "Pression limite", "(MPa)", std::vector<double>{0.8, 1.2});
    tables.AddTable(sounding);
    CExportTable bearing("PORTANCE", "Portance ELU", "par cas de charge");
    bearing.AddColumn("QU", "qu", "(kPa)", std::vector<double>{350.0});
    tables.AddTable(bearing);
    tables.AddTable(CExportTable2D("ISO", "Tassements", "grille", "x", "y", "(m)", "(m)", std::vector<double>{0.0, 1.0},
                                   std::vector<double>{0.0}, {{1.0, 2.0}}));
    return tables;
}

void ClickBox(CXListCtrl* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetSubItemRect(row, 0).center());
}

void DoubleClickRow(CXListCtrl* list, int row)
{
    const QPoint at = list->GetSubItemRect(row, 2).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

TEST(ExportDialogs, UncheckedTableAndColumnAreLeftOutOfThisExportOnly)
{
    const CExportTableCollection frame = Sample();
    CDialConfigTableauExport dialog(frame, "/tmp/projet.csv");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.List()->GetItemCount(), 3);
    EXPECT_EQ(dialog.List()->GetItemText(1, 2), "Portance ELU");
    EXPECT_EQ(dialog.List()->GetCheckbox(1, 0), 1);
    ClickBox(dialog.List(), 1);

    bool columnsShown = false;
    QTimer::singleShot(0, [&] {
        auto* columns = qobject_cast<CDialConfigColonneExport*>(QApplication::activeModalWidget());
        ASSERT_NE(columns, nullptr);
        columnsShown = true;
        QApplication::setActiveWindow(columns);
        EXPECT_EQ(columns->List()->GetItemCount(), 2);
        EXPECT_EQ(columns->List()->GetItemText(1, 1), "Pression limite");
        ClickBox(columns->List(), 1);
        QTest::mouseClick(columns->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    DoubleClickRow(dialog.List(), 0);
    EXPECT_TRUE(columnsShown);
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FileName(), "/tmp/projet.csv");

    const std::string written = dialog.Tables().CsvText();
    EXPECT_NE(written.find("Sondage SP1"), std::string::npos);
    EXPECT_NE(written.find("Profondeur"), std::string::npos);
    EXPECT_EQ(written.find("Pression limite"), std::string::npos);
    EXPECT_EQ(written.find("Portance ELU"), std::string::npos);
    EXPECT_NE(written.find("Tassements"), std::string::npos);
    const std::string next = frame.CsvText();
    EXPECT_NE(next.find("Pression limite"), std::string::npos) << "the frame's tables keep every column";
    EXPECT_NE(next.find("Portance ELU"), std::string::npos);
}

TEST(ExportDialogs, ColumnCancelChangesNothingAndAGridHasNoColumnDialog)
{
    CDialConfigTableauExport dialog(Sample(), "x.csv");
    dialog.show();
    int shown = 0;
    QTimer::singleShot(0, [&] {
        auto* columns = qobject_cast<CDialConfigColonneExport*>(QApplication::activeModalWidget());
        ASSERT_NE(columns, nullptr);
        ++shown;
        ClickBox(columns->List(), 0);
        QTest::keyClick(columns, Qt::Key_Escape);
    });
    DoubleClickRow(dialog.List(), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_NE(dialog.Tables().CsvText().find("Profondeur"), std::string::npos);

    // A grid: no dialog at all (a modal one would be closed by this timer and counted).
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++shown;
            modal->close();
        }
    });
    guard.start(10);
    DoubleClickRow(dialog.List(), 2);
    QTest::qWait(50);
    EXPECT_EQ(shown, 1);
}

TEST(ExportDialogs, EmptyCollectionStillGivesTheFileName)
{
    CDialConfigTableauExport dialog(CExportTableCollection(), "sortie.csv");
    dialog.show();
    EXPECT_EQ(dialog.List()->GetItemCount(), 0);
    dialog.findChild<QLineEdit*>("2005")->setText("autre.csv");
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FileName(), "autre.csv");
}

// The name proposed for a project whose name holds a byte that is not UTF-8 (made in another
// locale) is the one written when the field is left as it is; a name typed is taken as typed.
TEST(ExportDialogs, TheProposedNameKeepsItsBytesUnlessAnotherIsTyped)
{
    const std::string proposed = "/tmp/r\xe9sultat.csv";
    CDialConfigTableauExport dialog(CExportTableCollection(), proposed);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(dialog.FileName(), proposed);
    dialog.findChild<QLineEdit*>("2005")->setText(QStringLiteral("/tmp/r\u00e9sultat.csv"));
    EXPECT_EQ(dialog.FileName(), "/tmp/r\xc3\xa9sultat.csv");
}

// The project in a folder whose name is no text (bytes of another locale): Qt's box, opened by "...",
// cannot enter the folder and shows the one the program was started from, and Enter put the export
// there under a name of U+FFFD bytes. The folder the user did not change is the project's: the
// file proposed, with its bytes; a name typed goes into that folder too.
TEST(ExportDialogs, TheSaveBoxKeepsAFolderQtCannotShow)
{
    namespace fs = std::filesystem;
    platform::testing::TempFolder temp;
    const fs::path odd = temp / "inv\xff\xfe";
    fs::create_directories(odd);
    fs::create_directories(temp / "travail");
    const fs::path started = fs::current_path();
    fs::current_path(temp / "travail");
    const std::string proposed = (odd / "b\xff" "d.csv").string();
    CDialConfigTableauExport dialog(CExportTableCollection(), proposed);
    dialog.show();
    QPushButton* browse = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("..."))
            browse = button;
    ASSERT_NE(browse, nullptr);
    // Enter in the box, with the name it shows or with one typed.
    const auto enter = [&](const QString& typed) {
        QTimer::singleShot(50, [typed] {
            auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            if (!typed.isEmpty()) {
                auto* name = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(typed);
            }
            static_cast<QDialog*>(box)->accept(); // QFileDialog's own accept, as Enter
        });
        browse->click();
    };
    enter(QString());
    EXPECT_EQ(dialog.FileName(), proposed);
    enter(QStringLiteral("autre.csv"));
    EXPECT_EQ(dialog.FileName(), (odd / "autre.csv").string());
    fs::current_path(started);
    EXPECT_TRUE(fs::is_empty(temp / "travail"));
}

} // namespace
