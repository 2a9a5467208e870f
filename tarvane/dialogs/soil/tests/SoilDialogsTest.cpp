// The sounding dialogs as a user drives them (offscreen): typing with Enter, editing cells,
// importing a text file and a workbook, entry in elevations, Escape; the project saved, read back
// into a fresh project, and compared byte for byte after a cancel.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/XEditors.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/soil/DialValSondage.h"
#include "tarvane/dialogs/soil/DialValTrad.h"
#include "tarvane/dialogs/soil/DlgImportXl.h"
#include "tarvane/dialogs/soil/tests/SoilTestSupport.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/controls/tests/DialogTestSupport.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"

using testsupport::Child;
using testsupport::Type;
using testsupport::ClickListCell;

// The tests live among the ids they press and type into.
namespace sounding_ids {

namespace {

using testsupport::FileBytes;

class SoilDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        document.OnNewDocument();
        folder = std::filesystem::temp_directory_path() / ("tarvane-soil-dialogs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static void Enter()
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Return);
    }
    static void Click(QWidget& dialog, int id) { QTest::mouseClick(Child<QPushButton>(dialog, id), Qt::LeftButton); }
    // Edits a list cell through its in-place editor, as a double click and typing do.
    static void EditCell(CXListCtrl* list, int row, int column, const char* text)
    {
        list->DrawEdit(row, column);
        CXEdit* editor = list->TextEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Runs the import window that `click` opens: the file from the scripted file box, then each
    // field mapped to the source column of that name (the range ending at `lastRow` when it is set).
    // A window that stays after "Terminer" (a refusal) is closed.
    void Import(QWidget& dialog, const std::filesystem::path& file, std::vector<std::string> columns, int lastRow = 0)
    {
        files.Queue(file.string());
        QTimer::singleShot(0, [&, columns] {
            auto* import = qobject_cast<CdlgImportXl*>(QApplication::activeModalWidget());
            ASSERT_NE(import, nullptr);
            QTest::mouseClick(import->findChild<QPushButton*>("1868"), Qt::LeftButton);
            // The first field through its combo cell, as the user picks it; the others directly.
            const auto& choices = import->Import()->SourceColumns();
            const auto first = std::find(choices.begin(), choices.end(), columns[0]);
            ASSERT_NE(first, choices.end());
            import->Mapping()->DrawComboBox(0, 1);
            CXCombo* combo = import->Mapping()->ComboEditor();
            ASSERT_NE(combo, nullptr);
            combo->SetCurSel(static_cast<int>(first - choices.begin()));
            combo->HandleKey(Qt::Key_Return, Qt::NoModifier);
            // The combo commits through the event loop: wait for it rather than for a fixed time, which a
            // loaded machine can overrun.
            const auto wanted = first - choices.begin();
            for (int waited = 0; import->Import()->Mapping(0) != wanted && waited < 5000; waited += 20)
                QTest::qWait(20);
            EXPECT_EQ(import->Import()->Mapping(0), wanted);
            for (std::size_t i = 1; i < columns.size(); ++i)
                import->Import()->SetMappingText(static_cast<int>(i), columns[i]);
            if (lastRow > 0) {
                EXPECT_TRUE(import->Import()->SetLastRow(lastRow));
            }
            QTest::mouseClick(import->findChild<QPushButton*>("1"), Qt::LeftButton);
            if (import->isVisible())
                import->reject();
        });
        Click(dialog, kImport);
    }
    CValPressio& Stored(CProjet& p, int kind) { return p.DonneesGenerales.GetSoundings(kind)[0]; }
    // The project saved and read back into a fresh project.
    CProjet SavedAndReopened()
    {
        const auto path = folder / "projet.tvx";
        EXPECT_TRUE(document.OnSaveDocument(path));
        CProjet fresh;
        ReadReport report;
        EXPECT_EQ(ReadProjectFile(fresh, path, report), 0);
        return fresh;
    }

    CTarvaneDoc document;
    std::filesystem::path folder;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogs useFiles{files};
    platform::ScriptedPopupMenus menus;
    platform::ScopedPopupMenus useMenus{menus};
};

TEST_F(SoilDialogs, PressuremeterPointsTypedEditedImportedAndStoredSurviveASaveAndAReopen)
{
    CDialValPressio dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Enter walks depth, Pl, E (alpha is one for all soils) to "--->", which adds the point.
    Type(dialog, kDepth, "1,5");
    Enter();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "1003");
    QTest::keyClicks(QApplication::focusWidget(), "0,8");
    Enter();
    QTest::keyClicks(QApplication::focusWidget(), "12");
    Enter();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "1006");
    Enter();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "1002") << "back on the depth for the next point";
    // Tab follows the dialog's controls: E, then "--->" (alpha is off while one alpha holds), the list.
    Child<QLineEdit>(dialog, 1004)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "1006");
    Type(dialog, kDepth, "3");
    Click(dialog, kAdd);
    ASSERT_EQ(dialog.List()->GetItemCount(), 2);
    EXPECT_EQ(dialog.List()->GetItemText(1, 1), "3");

    EditCell(dialog.List(), 1, 2, "2,5"); // Pl of the point at 3 m
    EXPECT_EQ(Stored(CurrentProject(), 0).vValeur1[1], 2.5);
    // Down past the last row appends a point 1 m below the last one and opens its depth cell.
    int row = 1, column = 1;
    dialog.List()->Navigate(0, 1, row, column);
    QApplication::processEvents();
    ASSERT_EQ(dialog.List()->GetItemCount(), 3);
    EXPECT_EQ(dialog.List()->GetItemText(2, 1), "4");
    CXEdit* editor = dialog.List()->TextEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(document.IsModified());
    Click(dialog, kFinish);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(document.IsModified());

    CProjet reopened = SavedAndReopened();
    const CValPressio& s = Stored(reopened, 0);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.5, 3.0, 4.0}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{0.8, 2.5, 2.5}));
    EXPECT_EQ(s.vValeur2, (std::vector<double>{12.0, 12.0, 12.0}));
}

TEST_F(SoilDialogs, EnterPressesTheFocusedButtonAndTheListShowsItHasTheFocus)
{
    CDialValPressio dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Type(dialog, kDepth, "1");
    Click(dialog, kAdd);
    Type(dialog, kDepth, "2");
    Click(dialog, kAdd);
    ASSERT_EQ(dialog.List()->GetItemCount(), 2);

    // The list with the focus and no row selected shows a focus frame; without the focus, none.
    CXListCtrl* list = dialog.List();
    list->SetCurSel(-1);
    Child<QLineEdit>(dialog, kDepth)->setFocus();
    QApplication::processEvents();
    const QImage unfocused = list->viewport()->grab().toImage();
    list->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(list->hasFocus());
    EXPECT_NE(list->viewport()->grab().toImage(), unfocused) << "the focus is seen on the list";

    // Enter on "Supprimer tout" presses it, as Space does.
    auto* deleteAll = Child<QPushButton>(dialog, kDeleteAll);
    deleteAll->setFocus();
    QTest::keyClick(deleteAll, Qt::Key_Return);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(dialog.isVisible());
    // Enter on "Annuler" closes, nothing kept.
    auto* cancel = Child<QPushButton>(dialog, kCancel);
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Enter);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    const auto& soundings = CurrentProject().DonneesGenerales.GetSoundings(0);
    EXPECT_TRUE(soundings.empty() || soundings[0].Count() == 0);
}

// A click selects a row; "Supprimer la sélection" deletes it and leaves the row selected on the
// point that moved up into its place (the last row when the last point went); a cell edited after a
// click keeps its point selected where the edit moved it. Each press deletes the point the user sees
// selected, never another.
TEST_F(SoilDialogs, TheSelectedPointStaysSelectedThroughDeletesAndEdits)
{
    CDialValPressio dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (const char* depth : {"1", "2", "3", "4", "5"}) {
        Type(dialog, kDepth, depth);
        Click(dialog, kAdd);
    }
    CXListCtrl* list = dialog.List();
    ASSERT_EQ(list->GetItemCount(), 5);
    const auto depths = [this] { return Stored(CurrentProject(), 0).vProfondeur; };
    ClickListCell(list, 1, 0); // the point at 2 m
    Click(dialog, kDeleteSelected);
    EXPECT_EQ(depths(), (std::vector<double>{1, 3, 4, 5}));
    EXPECT_EQ(list->GetCurSel(), 1) << "the point at 3 m, moved up into the deleted row";
    EXPECT_EQ(testsupport::RowsDrawnSelected(*list), std::vector<int>{1}) << "and drawn selected";
    Click(dialog, kDeleteSelected);
    EXPECT_EQ(depths(), (std::vector<double>{1, 4, 5}));

    // The depth of the point at 5 m typed over as 0,5 (a first click in its cell picks the row, a
    // second edits the cell): the point moves to the top and stays selected there; the press
    // deletes it, not the point now in its old row.
    ClickListCell(list, 2, 1);
    EXPECT_EQ(list->TextEditor(), nullptr);
    ClickListCell(list, 2, 1);
    CXEdit* editor = list->TextEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "0,5");
    Click(dialog, kDeleteSelected); // the click ends the edit, as it takes the focus
    QApplication::processEvents();
    EXPECT_EQ(depths(), (std::vector<double>{1, 4})) << "the edited point (0.5 m) went, the others stay";
    EXPECT_EQ(list->GetCurSel(), 0);

    // The last row deleted: the row before it is selected.
    ClickListCell(list, 1, 0);
    Click(dialog, kDeleteSelected);
    EXPECT_EQ(depths(), (std::vector<double>{1}));
    EXPECT_EQ(list->GetCurSel(), 0);
    // A point added moves rows: no row stays selected, and a press deletes nothing.
    Type(dialog, kDepth, "0,2");
    Click(dialog, kAdd);
    EXPECT_EQ(list->GetCurSel(), -1);
    Click(dialog, kDeleteSelected);
    EXPECT_EQ(depths(), (std::vector<double>{0.2, 1}));
    Click(dialog, kCancel);
}

TEST_F(SoilDialogs, ImportsATextFileAndAWorkbookWithHeadersAndDecimalCommas)
{
    CDialValPressio dialog;
    dialog.show();
    // A line of values without its depth refuses the import, named (its values were left out with it,
    // counted among the rows skipped without a word of where): the sounding stays as it was.
    const std::vector<double> before = Stored(CurrentProject(), 0).vProfondeur;
    Import(dialog, WriteScratch("pressio.csv", "Prof;Pl;E;Alpha\n1,5;0,8;10;0,5\n\n;1;1;1\n2;1,25;14;0,5\n"),
           {"Prof", "Pl", "E", "Alpha"});
    EXPECT_EQ(Stored(CurrentProject(), 0).vProfondeur, before);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Shown()[0].text.find("ligne 4, " + GetText(109) +
                                            " (colonne A) : une cellule vide, dans une ligne qui porte des valeurs"),
              std::string::npos)
        << messages.Shown()[0].text;
    // A blank line places no point: left out and counted.
    messages.Clear();
    const auto csv = WriteScratch("pressio.csv", "Prof;Pl;E;Alpha\n1,5;0,8;10;0,5\n\n2;1,25;14;0,5\n");
    Import(dialog, csv, {"Prof", "Pl", "E", "Alpha"});
    EXPECT_EQ(Stored(CurrentProject(), 0).vProfondeur, (std::vector<double>{1.5, 2.0}));
    EXPECT_EQ(Stored(CurrentProject(), 0).vValeur1, (std::vector<double>{0.8, 1.25}));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text.find("1 ligne(s) ignorée(s)"), 0u) << messages.Shown()[0].text;

    // sondage.xlsx rows 2 to 6: three numeric rows, a text row, "5,5" / "1,5" typed with commas. The
    // text where a depth stands refuses the import (it was left out with its row, counted without a
    // word of where): the window names it, the sounding keeps its two points.
    messages.Clear();
    Import(dialog, FixturePath("sondage.xlsx"), {"Profondeur", "Pl", "E"});
    const CValPressio& s = Stored(CurrentProject(), 0);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.5, 2.0}));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Shown()[0].text.find("« remarque »"), std::string::npos) << messages.Shown()[0].text;
    EXPECT_NE(messages.Shown()[0].text.find("« argile grise »"), std::string::npos) << messages.Shown()[0].text;
    // Rows 2 to 4: 1.234567891234 to 4 decimals is 1.2346.
    messages.Clear();
    Import(dialog, FixturePath("sondage.xlsx"), {"Profondeur", "Pl", "E"}, 4);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.0, 2.5, 4.0}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{0.52, 0.81, 1.2346}));
    EXPECT_EQ(dialog.List()->GetItemCount(), 3);
    EXPECT_TRUE(messages.Shown().empty());

    // A hostile workbook is refused by name; the import window stays and nothing is imported.
    messages.Clear();
    const auto broken = WriteScratch("broken.xlsx", "PK\x03\x04 not a workbook");
    files.Queue(broken.string());
    QTimer::singleShot(0, [&] {
        auto* import = qobject_cast<CdlgImportXl*>(QApplication::activeModalWidget());
        ASSERT_NE(import, nullptr);
        QTest::mouseClick(import->findChild<QPushButton*>("1868"), Qt::LeftButton);
        EXPECT_TRUE(import->isVisible());
        import->reject();
    });
    Click(dialog, kImport);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Shown()[0].text.find("tarvane-soil-broken.xlsx"), std::string::npos);
    EXPECT_EQ(s.Count(), 3);

    // A path typed and Enter: the file is shown, and Terminer without its depth column says so;
    // the window closed, the sounding keeps its points.
    messages.Clear();
    QTimer::singleShot(0, [&] {
        auto* import = qobject_cast<CdlgImportXl*>(QApplication::activeModalWidget());
        ASSERT_NE(import, nullptr);
        auto* path = import->findChild<QLineEdit*>("1867");
        QTest::keyClicks(path, QString::fromStdString(csv.string()));
        QTest::keyClick(path, Qt::Key_Return);
        EXPECT_TRUE(import->isVisible());
        import->Import()->SetMappingText(1, "Pl");
        QTest::mouseClick(import->findChild<QPushButton*>("1"), Qt::LeftButton);
        EXPECT_TRUE(import->isVisible());
        import->reject();
    });
    Click(dialog, kImport);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Shown()[0].text.find(GetText(109)), std::string::npos) << messages.Shown()[0].text;
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.0, 2.5, 4.0}));
    Click(dialog, kFinish);
}

// A sounding of twelve points imported again from workbooks that hold a NaN, an infinity, a "2.0x"
// depth, a formula without its result (fixtures/make_refused_cells.py): the import is refused, the
// window says which cells, and the sounding keeps its twelve points (it became 2 of them, or none).
TEST_F(SoilDialogs, AWorkbookWithCellsThatAreNoNumbersLeavesTheSoundingWhole)
{
    CDialValPressio dialog;
    dialog.show();
    std::string csv = "Prof;Pl;E\n";
    for (int d = 1; d <= 12; ++d)
        csv += std::to_string(d) + ";0." + std::to_string(d) + ";" + std::to_string(d) + "\n";
    Import(dialog, WriteScratch("twelve.csv", csv), {"Prof", "Pl", "E"});
    const CValPressio& s = Stored(CurrentProject(), 0);
    ASSERT_EQ(s.Count(), 12);
    for (const char* file : {"refused-cells.xlsx", "refused-cells.xls"}) {
        messages.Clear();
        Import(dialog, FixturePath(file), {"Profondeur", "Pl", "E"});
        EXPECT_EQ(s.Count(), 12) << file;
        EXPECT_EQ(s.vValeur1[3], 0.4) << file;
        EXPECT_EQ(dialog.List()->GetItemCount(), 12) << file;
        ASSERT_EQ(messages.Shown().size(), 1u) << file;
        EXPECT_NE(messages.Shown()[0].text.find(file), std::string::npos) << messages.Shown()[0].text;
        EXPECT_NE(messages.Shown()[0].text.find("« 2.0x »"), std::string::npos) << messages.Shown()[0].text;
    }
    Click(dialog, kFinish);
}

// Sondage > Importer Fichier... with a CSV of a header and 150 rows: the path typed, Enter, three
// columns mapped, Terminer: 150 points, 0.1 to 15.0 m (not 99, cut at the window's row 100). The
// window says its first column is a depth.
TEST_F(SoilDialogs, ALongTextFileIsImportedWhole)
{
    CDialValPressio dialog;
    dialog.show();
    std::string text = "Prof;Pl;E\n";
    for (int i = 1; i <= 150; ++i)
        text += std::to_string(i / 10) + "," + std::to_string(i % 10) + ";1;10\n";
    const auto csv = WriteScratch("long-pressio.csv", text);
    QTimer::singleShot(0, [&] {
        auto* import = qobject_cast<CdlgImportXl*>(QApplication::activeModalWidget());
        ASSERT_NE(import, nullptr);
        QApplication::processEvents();
        auto* notice = import->findChild<QLabel*>("2105");
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->text().toStdString(), GetText(37271));
        auto* path = import->findChild<QLineEdit*>("1867");
        QTest::keyClicks(path, QString::fromStdString(csv.string()));
        QTest::keyClick(path, Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            import->Import()->SetMapping(i, i + 1);
        QTest::mouseClick(import->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    Click(dialog, kImport);
    const CValPressio& s = Stored(CurrentProject(), 0);
    ASSERT_EQ(s.Count(), 150);
    EXPECT_EQ(s.vProfondeur.front(), 0.1);
    EXPECT_EQ(s.vProfondeur.back(), 15.0);
    EXPECT_TRUE(messages.Shown().empty());
    Click(dialog, kFinish);
}

TEST_F(SoilDialogs, ElevationsWithAShiftedReferenceThenEscapeLeaveTheSavedFileByteIdentical)
{
    Stored(CurrentProject(), 0).AddPoint3(2.0, 1.0, 10.0, 0.5);
    CurrentProject().StockApprProba.vvTables[0] = {{0.15}};
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    {
        CDialValPressio dialog;
        dialog.show();
        QTest::mouseClick(Child<QRadioButton>(dialog, kElevationRadio), Qt::LeftButton);
        Type(dialog, 1007, "100");
        Type(dialog, kDepth, "97");
        Type(dialog, 1003, "1");
        Type(dialog, 1004, "5");
        Click(dialog, kAdd);
        // 100 - 97 = 3 m. The point at 2 m was shown as the elevation 0 - 2 = -2 and keeps it: the
        // new reference moved it to 102 m (100 - 102 = -2).
        EXPECT_EQ(dialog.List()->GetItemText(0, 1), "97");
        EXPECT_EQ(dialog.List()->GetItemText(1, 1), "-2");
        EXPECT_EQ(Stored(CurrentProject(), 0).vProfondeur, (std::vector<double>{3.0, 102.0}));
        menus.Queue(32835);
        messages.QueueAnswer(platform::MessageAnswer::Yes);
        QWidget* viewport = dialog.List()->viewport();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(viewport, &menu);
        EXPECT_EQ(dialog.List()->GetItemCount(), 0) << "popup menu \"Tout effacer\" after Yes";
        ASSERT_EQ(menus.Shown().size(), 1u);
        ASSERT_EQ(menus.Shown()[0].size(), 4u);
        EXPECT_TRUE(menus.Shown()[0][2].separator) << "a line before \"Trier la liste\"";
        EXPECT_EQ(menus.Shown()[0][3].command, 32836);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(document.IsModified());
    const auto after = folder / "after.tvx";
    ASSERT_TRUE(document.OnSaveDocument(after));
    EXPECT_EQ(FileBytes(after), FileBytes(before));
}

// Each dialog: one point typed then Escape, "Annuler" or the close box leaves the saved file as it was; the same
// typing then "Terminer" stores it through a save and a reopen.
TEST_F(SoilDialogs, EveryDialogStoresOnFinishAndRestoresOnEscape)
{
    struct Case {
        const char* name;
        int kind;
        std::vector<std::pair<int, const char*>> typed;
        int value;      // value column checked
        double expected;
    };
    const Case cases[] = {
        {"CDialValPressioCB", 7, {{kDepth, "2"}, {1003, "1,1"}, {1004, "11"}, {1151, "19,5"}}, 4, 19.5},
        {"CDialValPenetro", 1, {{kDepth, "2"}, {1003, "4,25"}}, 1, 4.25},
        {"CDialValPeneDyn", 2, {{kDepth, "2"}, {1003, "6,5"}, {kUnitWeight, "18"}}, 3, 18.0},
        {"CDialValSPT", 3, {{kDepth, "2"}, {1003, "17"}}, 1, 17.0},
    };
    for (const Case& c : cases) {
        document.OnNewDocument();
        const auto before = folder / "before.tvx";
        ASSERT_TRUE(document.OnSaveDocument(before));
        enum class End { Escape, Cancel, CloseBox, Finish };
        for (End end : {End::Escape, End::Cancel, End::CloseBox, End::Finish}) {
            const bool finish = end == End::Finish;
            CDialValSondage dialog(*SoundingConfigFor(c.name));
            dialog.show();
            for (const auto& [id, text] : c.typed)
                Type(dialog, id, text);
            Click(dialog, kAdd);
            ASSERT_EQ(dialog.List()->GetItemCount(), 1) << c.name;
            if (finish) {
                Click(dialog, kFinish);
                EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
            } else {
                if (end == End::Escape)
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                else if (end == End::Cancel)
                    Click(dialog, kCancel);
                else
                    dialog.close();
                EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.name;
                const auto after = folder / "after.tvx";
                ASSERT_TRUE(document.OnSaveDocument(after));
                EXPECT_EQ(FileBytes(after), FileBytes(before)) << c.name;
            }
        }
        CProjet reopened = SavedAndReopened();
        const CValPressio& s = Stored(reopened, c.kind);
        ASSERT_EQ(s.Count(), 1) << c.name;
        EXPECT_EQ(s.vProfondeur[0], 2.0) << c.name;
        EXPECT_EQ(s.GetValueAtPoint(0, c.value), c.expected) << c.name;
    }
}

TEST_F(SoilDialogs, StoneColumnFieldsTakeAMinusSignAndStoreTheNegativeValues)
{
    CDialValSondage dialog(*SoundingConfigFor("CDialValPressioCB"));
    dialog.show();
    ASSERT_TRUE(Child<QCheckBox>(dialog, kUniformCheck)->isChecked());
    Type(dialog, kUniformValue, "-0,33");
    EXPECT_EQ(Child<QLineEdit>(dialog, kUniformValue)->text().toStdString(), "-0.33");
    testsupport::Click(dialog, kUniformCheck); // alpha point by point
    ASSERT_FALSE(Child<QCheckBox>(dialog, kUniformCheck)->isChecked());
    // Each field's typed text and what it shows: the comma becomes a point, a letter is dropped.
    const struct {
        int id;
        const char* typed;
        const char* shown;
    } fields[] = {{kDepth, "2", "2"},        {1003, "-1,5", "-1.5"}, {1004, "-12x", "-12"},
                  {kAlpha, "-0,5", "-0.5"},  {1151, "-19", "-19"},   {1152, "-1,25", "-1.25"}};
    for (const auto& f : fields) {
        Type(dialog, f.id, f.typed);
        EXPECT_EQ(Child<QLineEdit>(dialog, f.id)->text().toStdString(), f.shown) << f.id;
    }
    Click(dialog, kAdd);
    const CValPressio& s = Stored(CurrentProject(), 7);
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.vValeur1[0], -1.5);
    EXPECT_EQ(s.vValeur2[0], -12.0);
    EXPECT_EQ(s.vValeur3[0], -0.5);
    EXPECT_EQ(s.vValeur4[0], -19.0);
    EXPECT_EQ(s.vValeur6[0], -1.25);
    dialog.reject();
}

TEST_F(SoilDialogs, CPhiValuesEndOnEnterAndStoreOnePoint)
{
    CDialValTrad dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Type(dialog, 1149, "12,345678");
    Type(dialog, 1150, "30");
    Type(dialog, 1151, "19");
    Type(dialog, 1152, "x");
    EXPECT_EQ(Child<QLineEdit>(dialog, 1152)->text(), "0") << "the field refuses what is not a number, keeping its own";
    Type(dialog, 1152, "9,5");
    Enter();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    CProjet reopened = SavedAndReopened();
    const CValPressio& s = Stored(reopened, 4);
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.vValeur1[0], 12.3457);
    EXPECT_EQ(s.vValeur2[0], 30.0);
}

// Pictures of every dialog in French and in English, looked at by eye (build/bin/screenshots).
TEST_F(SoilDialogs, Screenshots)
{
    const std::filesystem::path out = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(out);
    Stored(CurrentProject(), 0).AddPoint3(1.5, 0.8, 12, 0.5);
    Stored(CurrentProject(), 7).AddPoint(1.5, 0.8, 12, 0.5, 19.5, 0.8, 1.2, false);
    Stored(CurrentProject(), 7).AddPoint(3.0, -0.2, 15, 0.33, 20, 0.8, 1.1, false);
    for (int language : {kLanguageFrench, kLanguageEnglish}) {
        LoadLanguageTable(g_TableTextesInterface, language, std::filesystem::current_path());
        const std::string suffix = language == kLanguageFrench ? "fr" : "en";
        auto shoot = [&](QWidget& w, const std::string& name) {
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            w.grab().save(QString::fromStdString((out / (name + "-" + suffix + ".png")).string()));
        };
        for (const char* name : {"CDialValPressio", "CDialValPressioCB", "CDialValPenetro", "CDialValPeneDyn", "CDialValSPT"}) {
            CDialValSondage dialog(*SoundingConfigFor(name));
            shoot(dialog, name);
            dialog.reject();
        }
        CDialValTrad trad;
        shoot(trad, "CDialValTrad");
        CdlgImportXl import;
        import.m_targetColumns = {GetText(109), GetText(2501), GetText(2502)};
        import.show();
        import.OnFileChanged(FixturePath("sondage.xlsx").string());
        shoot(import, "CdlgImportXl");
    }
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
}

} // namespace

} // namespace sounding_ids
