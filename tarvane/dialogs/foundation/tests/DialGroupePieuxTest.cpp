// The pile group dialog as a user drives it (offscreen): piles added, moved, copied and deleted
// through the grid and its popup menu, a section kind changed (formulas follow), an inertia
// computed by its button, the toe connection and the base level, then OK, save and reopen;
// "Annuler", Escape and the close box ask first and leave the saved file byte-identical.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/dialogs/foundation/DeepFoundationSideDialogs.h"
#include "tarvane/dialogs/foundation/DialGroupePieux.h"
#include "tarvane/dialogs/soil/ReferenceChartDialogs.h"
#include "tarvane/dialogs/foundation/DialVue3DGroupe.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/controls/tests/DialogTestSupport.h"

using testsupport::Child;
using testsupport::Type;
using testsupport::Click;

namespace {

using E = PileGroupEditor;

using testsupport::FileBytes;
using testsupport::GridMenu;
using testsupport::TypeCell;

// Each test gets a new document, a temporary folder of its own, recorded messages and scripted
// popup menus, so a dialog can be driven without anyone to answer it. The dialogs edit the
// project's globals directly; a test therefore checks g_GroupePieux for what an edit stored and
// the grid for what the user sees.
class PileGroupDialog : public testing::Test {
protected:
    void SetUp() override
    {
        // The new document comes first, so that nothing it resets can undo the module, foundation
        // and standard chosen below.
        document.OnNewDocument();
        g_calcModule = 1;
        g_ConfigSortie.g_foundationKind = 5;
        g_ConfigSortie.g_standard = 10;
        g_ConfigSortie.g_testKind = 0;
        // The process id keeps two test runs at the same time out of each other's files. Tests of
        // one process share the name, which is why TearDown removes the folder with everything
        // saved in it.
        folder = std::filesystem::temp_directory_path() / ("tarvane-pile-group-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Picks one command of the grid's popup menu. The answer is queued before the menu opens,
    // because the command is asked for while GridMenu runs. Tests that only want to read the items
    // queue 0 instead, which chooses nothing.
    void Menu(CDialGroupePieux& dialog, int command)
    {
        menus.Queue(command);
        GridMenu(dialog.Grid());
    }
    CTarvaneDoc document;
    std::filesystem::path folder;
    // The order of these four members matters: each recorder is declared before the scoped object
    // that refers to it, so it is built earlier and destroyed later.
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    platform::ScriptedPopupMenus menus;
    platform::ScopedPopupMenus useMenus{menus};
};

// One long session in a single dialog, where each step builds on the piles left by the one before.
// The end of the test reads the saved file into a separate project, so its checks can't be met by
// values still in memory.
TEST_F(PileGroupDialog, PilesEditedInTheGridSurviveASaveAndReopen)
{
    // Set before the dialog is built, so that the level typed later (2) is a real change and the
    // toe depths have to follow it.
    g_GroupePieux.dProfondeurBase = 1.0;
    {
        CDialGroupePieux dialog;
        dialog.show();
        // QApplication::focusWidget() answers for the active window only, and the focus checks
        // further down need it.
        QApplication::setActiveWindow(&dialog);
        EXPECT_EQ(dialog.windowTitle().toStdString(), GetText(1960));
        CORVAGridCtrl* grid = dialog.Grid();
        const E& editor = dialog.Editor();
        EXPECT_EQ(grid->columnCount(), 22);
        EXPECT_EQ(grid->rowCount(), 0);
        EXPECT_TRUE(Child<QRadioButton>(dialog, 1427)->isChecked()) << "no pile: free toe";
        // A cap whose shape was never set (code 0) is the rectangle the plan and the pages draw.
        EXPECT_TRUE(Child<QRadioButton>(dialog, 1030)->isChecked()) << "a reset cap opens rectangular";
        EXPECT_TRUE(Child<QWidget>(dialog, 1411)->isVisible());
        // Opening alone has stored the shape: the reset code 0 is already 1 before any click.
        EXPECT_EQ(g_GroupePieux.nFormeSemelle, 1);
        Click(dialog, 1029);
        EXPECT_EQ(g_GroupePieux.nFormeSemelle, 2);
        EXPECT_FALSE(Child<QWidget>(dialog, 1411)->isVisible());

        Menu(dialog, 32861);
        ASSERT_EQ(grid->rowCount(), 1);
        // Columns are asked of the editor and not written as numbers, so the test holds if the
        // columns are reordered.
        const int x = editor.Position(E::kX), length = editor.Position(E::kLength), width = editor.Position(E::kWidth);
        // This 12 m is used again: pile 2 takes it over as a copy, and both toe depths computed at
        // the end rest on it.
        TypeCell(grid, 0, length, "12");
        EXPECT_TRUE(dialog.isVisible()) << "Enter ends the cell edit, never the dialog";
        TypeCell(grid, 0, width, "0,6");
        Menu(dialog, 32861);
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(1, length)->text(), "12") << "a further pile copies the last";
        TypeCell(grid, 1, x, "2,5");                   // moved
        // Positions and pile parameters are two vectors with the same index, the grid row.
        // Coordinates live in vPositions, section and length in vPieux.
        EXPECT_EQ(g_GroupePieux.vPositions[1].dX, 2.5);

        // Pile 2 made rectangular: the L cell opens, the formulas follow at once.
        const int section = editor.Position(E::kSection), sectionLength = editor.Position(E::kSectionLength);
        // A round pile has no second section dimension, so its L cell is read-only until the
        // section kind changes.
        EXPECT_FALSE(grid->item(1, sectionLength)->flags() & Qt::ItemIsEditable);
        // The kind is chosen by writing its caption into the cell. The editable flag and the
        // formula are checked straight after, with no event processing in between, so both must
        // follow within the change itself.
        grid->item(1, section)->setText(QString::fromStdString(GetText(1990)));
        EXPECT_TRUE(grid->item(1, sectionLength)->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(g_GroupePieux.vPieux[1].sFormuleAire, "L*B");
        TypeCell(grid, 1, width, "0,4");
        TypeCell(grid, 1, sectionLength, "1,2");
        // Its Iw by the cell's button: 40 x 120^3 / 12 = 5760000 cm4.
        auto* iw = static_cast<CGPIntertieButtonsItem*>(grid->item(1, editor.Position(E::kIw)));
        // The button is hit through the viewport at the rectangle the item computes for it. The
        // cell is scrolled into view first, since a column beyond the right edge would put that
        // point outside the viewport.
        grid->scrollToItem(iw);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          CGPIntertieButtonsItem::ButtonRect(grid->visualItemRect(iw)).center());
        EXPECT_DOUBLE_EQ(g_GroupePieux.vPieux[1].dIw, 5760000.0);

        // A third pile, then deleted with a selection named twice.
        Menu(dialog, 32861);
        ASSERT_EQ(grid->rowCount(), 3);
        grid->clearSelection();
        // Two ranges on the same row, columns 0 to 2 and 4 to 5, name pile 3 twice. Deleting must
        // still take one pile: 3 rows become 2, where counting per range would take a second one.
        grid->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 2), true);
        grid->setRangeSelected(QTableWidgetSelectionRange(2, 4, 2, 5), true);
        Menu(dialog, 32867);
        EXPECT_EQ(grid->rowCount(), 2);
        // After the delete the selection moves to the last remaining row. The row the grid reports
        // and the row it draws must agree, or the next delete would take a pile the user does not
        // see marked.
        EXPECT_EQ(grid->FirstSelectedRow(), 1);
        EXPECT_EQ(testsupport::GridRowsDrawnSelected(grid), std::vector<int>{1}) << "the row a next delete takes";

        // Pile 1's parameters copied onto a fourth pile (its position stays its own).
        Menu(dialog, 32861);
        ASSERT_EQ(grid->rowCount(), 3);
        // A position unlike that of the other piles, so the check after the paste can tell whether
        // the paste touched it.
        TypeCell(grid, 2, x, "5");
        // The copy takes its source from the current cell, here pile 1, while the paste below goes
        // to the selected row, pile 3. Both have to be set before their command runs.
        grid->setCurrentCell(0, length);
        Menu(dialog, 32860);
        grid->clearSelection();
        grid->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 0), true);
        Menu(dialog, 32859);
        // Every item shows; while a pile's parameters wait, their paste and apply items are the only
        // grey-free pastes.
        std::map<int, bool> enabled;
        // The last recorded menu is the one opened for the paste, with its items as they stood
        // before the paste was carried out.
        for (const platform::PopupItem& item : menus.Shown().back())
            enabled[item.command] = item.enabled;
        // The count is read before the lookups below, because operator[] on a map adds an entry
        // for a command that is absent.
        EXPECT_EQ(enabled.size(), 13u);
        EXPECT_TRUE(enabled[32859] && enabled[32858]) << "parameters waiting";
        EXPECT_FALSE(enabled[32863] || enabled[32868]) << "no cell copied";
        EXPECT_TRUE(enabled[32861] && enabled[32860] && enabled[32857] && enabled[32866]);
        // Pile 3 began as a copy of the rectangular pile 2, so a round section here can only come
        // from the paste.
        EXPECT_EQ(g_GroupePieux.vPieux[2].nTypeSection, 0) << "pile 1's round section";
        EXPECT_EQ(g_GroupePieux.vPositions[2].dX, 5.0);
        EXPECT_EQ(grid->item(2, section)->text().toStdString(), GetText(1989));
        grid->clearSelection();
        grid->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 0), true);
        // Back to two piles, the number the saved file is checked against.
        Menu(dialog, 32867);
        ASSERT_EQ(grid->rowCount(), 2);

        // The slope is the group's own: typed with a decimal comma, stored rounded to 4 decimals.
        QTimer::singleShot(0, [] {
            // The click further down opens a modal dialog and returns only once that dialog is
            // closed. This function is therefore queued beforehand and runs inside the modal loop,
            // where it fills in the fields and presses OK.
            auto* slope = qobject_cast<CDialDefTalusGP*>(QApplication::activeModalWidget());
            ASSERT_NE(slope, nullptr);
            slope->findChild<QLineEdit*>("1082")->setText("12,34567");
            slope->findChild<QLineEdit*>("1083")->setText("3");
            // Number 1456 exists in both dialogs: here it is the check box of the slope dialog,
            // below it is the control of the main dialog that opens it.
            slope->findChild<QCheckBox*>("1456")->setChecked(true);
            QTest::mouseClick(slope->findChild<QPushButton*>("1"), Qt::LeftButton);
        });
        Click(dialog, 1456);
        // 12,34567 becomes 12.3457, an exact comparison because the stored value is the rounded
        // one.
        EXPECT_EQ(g_GroupePieux.dAngleTalus, 12.3457);
        EXPECT_EQ(g_GroupePieux.dDistanceTalus, 3.0);
        EXPECT_TRUE(g_GroupePieux.bTalus);
        // The angle picture is the pile-angle reference chart.
        QTimer::singleShot(0, [] {
            auto* chart = qobject_cast<CDialDefinitionAngle*>(QApplication::activeModalWidget());
            ASSERT_NE(chart, nullptr);
            chart->reject();
        });
        // Cleared so that the check after the click covers only what opening the chart may have
        // said.
        messages.Clear();
        Click(dialog, 1417);
        EXPECT_TRUE(messages.Shown().empty());
        // The 3D view is modal too, so its closing is queued before the click that opens it.
        // Closing it must leave the main dialog open.
        QTimer::singleShot(0, [] {
            QWidget* view = QApplication::activeModalWidget();
            ASSERT_NE(qobject_cast<CDialVue3DGroupe*>(view), nullptr);
            view->close();
        });
        Click(dialog, 1402);
        EXPECT_TRUE(dialog.isVisible());

        Click(dialog, 1429); // "Articulée": every toe
        // One click sets the toe connection of the whole group, not just that of the current pile.
        EXPECT_EQ(g_GroupePieux.vPieux[0].nLiaisonPied, 2);
        EXPECT_EQ(g_GroupePieux.vPieux[1].nLiaisonPied, 2);
        Click(dialog, 1030);
        EXPECT_TRUE(Child<QWidget>(dialog, 1411)->isVisible());
        // These three fields come back from the file as dBSemelle 4.5, dLSemelle 3 and
        // dProfondeurBase 2.
        Type(dialog, 1412, "4,5");
        Type(dialog, 1411, "3");
        Type(dialog, 1037, "2");
        // Typing the base level recomputes the toes: 2 + 12 = 14, with the length pile 2 inherited
        // from pile 1.
        EXPECT_EQ(g_GroupePieux.vPieux[1].dProfBase, 14.0) << "toe = base level + length";
        // A cap field that is not a number keeps the dialog open, the focus on it.
        QApplication::setActiveWindow(&dialog);
        messages.Clear();
        Type(dialog, 1409, "1,2x");
        // OK is refused as a whole. Exactly one message is expected, and the focus goes to the
        // field to correct.
        Click(dialog, 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« Hauteur (m) » : entrez un nombre."}) << "named by its label";
        EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(dialog, 1409));
        // A valid number again, without which the second OK would be refused like the first.
        Type(dialog, 1409, "1,2");
        grid->setCurrentCell(1, 0);
        // Pictures are written only when the variable names a folder; no check depends on them.
        if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
            dialog.grab().save(QString::fromUtf8(out) + "/pile-group.png");
        Click(dialog, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(document.IsModified());
    const auto path = folder / "groupe.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    // A project of its own, separate from the one the dialog edited, receives the file.
    CProjet fresh;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(fresh, path, report), 0);
    const CGroupePieux& g = fresh.GroupePieux;
    ASSERT_EQ(g.nNbPieux, 2);
    EXPECT_EQ(g.nFormeSemelle, 1);
    EXPECT_EQ(g.dBSemelle, 4.5);
    EXPECT_EQ(g.dLSemelle, 3.0);
    EXPECT_EQ(g.dProfondeurBase, 2.0);
    EXPECT_EQ(g.dHauteurSemelle, 1.2);
    EXPECT_EQ(g.vPositions[1].dX, 2.5);
    EXPECT_EQ(g.vPieux[1].nTypeSection, 1);
    EXPECT_EQ(g.vPieux[1].sFormuleAire, "L*B");
    EXPECT_EQ(g.vPieux[1].dB, 0.4);
    EXPECT_EQ(g.vPieux[1].dL, 1.2);
    // Compared within 1e-3 because it is a computed value; the typed ones around it are compared
    // exactly.
    EXPECT_NEAR(g.vPieux[1].dIw, 5760000.0, 1e-3);
    EXPECT_EQ(g.vPieux[0].dLongueur, 12.0);
    EXPECT_EQ(g.vPieux[0].nLiaisonPied, 2);
    EXPECT_EQ(g.vPieux[0].dProfBase, 14.0);
}

// A group typed from nothing has no pile: the grid's menu offers to add one, and its copies are grey
// until there is a pile to copy from.
TEST_F(PileGroupDialog, AnEmptyGroupsMenuOffersNoCopy)
{
    CDialGroupePieux dialog;
    dialog.show();
    ASSERT_EQ(dialog.Grid()->rowCount(), 0);
    // 0 chooses no command: the menu is opened only to read which items are enabled.
    menus.Queue(0);
    GridMenu(dialog.Grid());
    // Asserted before back(), which has no meaning on an empty list.
    ASSERT_FALSE(menus.Shown().empty());
    std::map<int, bool> enabled;
    for (const platform::PopupItem& item : menus.Shown().back())
        enabled[item.command] = item.enabled;
    EXPECT_TRUE(enabled[32861]) << "add a pile";
    EXPECT_FALSE(enabled[32860]) << "copy the pile's parameters, with no pile";
    EXPECT_FALSE(enabled[32857]) << "copy the cell's value, with no pile";
    Menu(dialog, 32861);
    // The copies act on the current cell, so one is set on the new pile before the menu opens
    // again.
    dialog.Grid()->setCurrentCell(0, 1);
    menus.Queue(0);
    GridMenu(dialog.Grid());
    // Emptied so that an item absent from the second menu can't pass with its state from the
    // first.
    enabled.clear();
    for (const platform::PopupItem& item : menus.Shown().back())
        enabled[item.command] = item.enabled;
    EXPECT_TRUE(enabled[32860] && enabled[32857]) << "a pile to copy from";
}

// The section constants of a pile (Iw, Iv, It of a 0.6 m round pile: 636172.5 and 1272345 cm4 with
// their decimals) show whole in the room their cell leaves beside its button, at the dialog's width.
TEST_F(PileGroupDialog, SectionConstantsShowWholeBesideTheirButtons)
{
    CDialGroupePieux dialog;
    dialog.show();
    Menu(dialog, 32861);
    QTableWidget* grid = dialog.Grid();
    ASSERT_EQ(grid->rowCount(), 1);
    int width = -1;
    // The column is found by its header text, and width stays -1 when no header matches, which the
    // assertion below stops before any cell is typed in.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c) != nullptr && grid->horizontalHeaderItem(c)->text() == "B (m)")
            width = c;
    ASSERT_GE(width, 0);
    TypeCell(grid, 0, width, "0.6");
    Menu(dialog, 32903); // Iw, Iv and It of every pile from its section
    int buttons = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem* cell = grid->item(0, c);
        if (cell == nullptr || cell->type() != CGPIntertieButtonsItem::kType)
            continue;
        ++buttons;
        // TextRect is what the cell leaves for the number once its button has its place. The
        // text's advance in the grid's font must fit in it for the number to be readable to the
        // last digit.
        const QRect room = CGPIntertieButtonsItem::TextRect(grid->visualItemRect(cell));
        EXPECT_GE(room.width(), grid->fontMetrics().horizontalAdvance(cell->text()))
            << "column " << c << ": " << cell->text().toStdString();
    }
    // Without this count the loop would also pass when it found no button cell at all.
    EXPECT_EQ(buttons, 3);
    // pi x 60^4 / 64 = 636172.5; only the first six characters are compared, so the number of
    // decimals shown is free.
    EXPECT_EQ(grid->item(0, width + 2)->text().left(6), "636172") << "pi 60^4 / 64 cm4";
    if (const char* out = std::getenv("TARVANE_SCREENSHOTS")) {
        dialog.grab().save(QString(out) + "/pile-group-inertias.png");
        grid->scrollToItem(grid->item(0, width + 3), QAbstractItemView::PositionAtCenter);
        QApplication::processEvents();
        dialog.grab().save(QString(out) + "/pile-group-inertias-scrolled.png");
    }
}

TEST_F(PileGroupDialog, GridMenuCaptionsNameTheirCommands)
{
    // Every command of the grid's menu under its own caption, the paste items included (they show
    // while a copy waits); a caption that says another thing would have a user delete every pile
    // while reading a message.
    const std::map<int, std::string> french{
        {32861, "Ajouter un nouveau pieu"},         {32860, "Copier tous les paramètres du pieu"},
        {32859, "Coller les paramètres du pieu"},   {32858, "Appliquer les paramètres à tous"},
        {32857, "Copier la valeur de la cellule"},  {32863, "Coller la valeur de la cellule"},
        {32868, "Appliquer la valeur à tous"},      {32867, "Supprimer les pieux sélectionnés"},
        {32866, "Supprimer tous les pieux"},        {32900, "Recalculer Iw de tous les pieux"},
        {32901, "Recalculer Iv de tous les pieux"}, {32902, "Recalculer It de tous les pieux"},
        {32903, "Recalculer Iw, Iv et It de tous les pieux"}};
    CDialGroupePieux dialog;
    dialog.show();
    Menu(dialog, 32861);
    dialog.Grid()->setCurrentCell(0, 1);
    Menu(dialog, 32860); // copy the parameters: their paste items show next
    menus.Queue(0);
    GridMenu(dialog.Grid());
    // Taken by value, since each menu opened afterwards is added to the same record.
    const std::vector<platform::PopupItem> parameters = menus.Shown().back();
    Menu(dialog, 32858);
    dialog.Grid()->setCurrentCell(0, 1);
    Menu(dialog, 32857); // copy the cell: its paste items show next
    menus.Queue(0);
    GridMenu(dialog.Grid());
    const std::vector<platform::PopupItem> cell = menus.Shown().back();

    std::map<int, std::string> shown;
    // Both menus are merged by command number, so a command offered in each of them counts once.
    for (const auto* items : {&parameters, &cell})
        for (const platform::PopupItem& item : *items)
            shown[item.command] = item.text;
    const char* language = std::getenv("TARVANE_TEST_LANGUAGE");
    // With the variable unset or 0 the captions must be the French ones exactly. For another
    // language only the number of commands is compared.
    if (language == nullptr || std::atoi(language) == 0)
        EXPECT_EQ(shown, french);
    else
        EXPECT_EQ(shown.size(), french.size());
    // A set keeps one copy of equal texts, so it is smaller than the map as soon as two commands
    // share a caption.
    std::set<std::string> distinct;
    for (const auto& [command, text] : shown)
        distinct.insert(text);
    EXPECT_EQ(distinct.size(), shown.size()) << "two commands under one caption";

    if (const char* out = std::getenv("TARVANE_SCREENSHOTS")) {
        for (const auto& [name, items] : {std::pair{"parameters", &parameters}, std::pair{"cell", &cell}}) {
            QMenu menu;
            for (const platform::PopupItem& item : *items)
                menu.addAction(QString::fromStdString(item.text))->setEnabled(item.enabled);
            menu.adjustSize();
            menu.grab().save(QString::fromUtf8(out) + "/pile-group-menu-" + name + ".png");
        }
    }
}

TEST_F(PileGroupDialog, CancelAsksThenLeavesTheSavedFileByteIdentical)
{
    // A pile is in the project before the first save, so cancelling has to bring back real data
    // and not just an empty group.
    CLignePieu row;
    row.dLongueur = 10.0;
    row.dDiametre = 0.5;
    g_GroupePieux.AddPile(row);
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    const std::function<void(CDialGroupePieux&)> exits[] = {
        [](CDialGroupePieux& d) { Click(d, 2); },
        [](CDialGroupePieux& d) {
            // The focus is put on the OK button first, because Escape inside the grid belongs to
            // the grid and does not leave the dialog.
            Child<QWidget>(d, 1)->setFocus();
            QTest::keyClick(Child<QWidget>(d, 1), Qt::Key_Escape);
        },
        [](CDialGroupePieux& d) { d.close(); },
    };
    int n = 0;
    for (const auto& leave : exits) {
        {
            // Each way out gets a new dialog on the same project, so a pass also starts from what
            // the cancel before it restored.
            CDialGroupePieux dialog;
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            Menu(dialog, 32861);
            TypeCell(dialog.Grid(), 0, dialog.Editor().Position(E::kX), "7");
            dialog.Grid()->setFocus();
            QTest::keyClick(dialog.Grid(), Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible()) << "Escape in the grid does not close the dialog";
            Click(dialog, 1428);
            // The answer is queued before leaving, as the question is asked while leave() runs.
            // The first answer is No and the second Yes, so each way out is tried both ways.
            messages.QueueAnswer(platform::MessageAnswer::No);
            leave(dialog);
            EXPECT_TRUE(dialog.isVisible()) << "answered No: the dialog stays, edits in place";
            // The saved pile and the one added in this pass: No has undone nothing.
            EXPECT_EQ(g_GroupePieux.nNbPieux, 2);
            messages.QueueAnswer(platform::MessageAnswer::Yes);
            leave(dialog);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        EXPECT_FALSE(document.IsModified());
        const auto after = folder / "after.tvx";
        ASSERT_TRUE(document.OnSaveDocument(after));
        EXPECT_EQ(FileBytes(after), FileBytes(before)) << "exit " << n++;
    }
    // Three ways out, each asked twice, give six times the same question and no other message.
    EXPECT_EQ(messages.ShownIds(), std::vector<int>(6, 10111));
}

} // namespace
