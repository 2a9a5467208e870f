// The footing dialog as a user drives it (offscreen): shape, B, a base level in elevations, the raft
// parameters, "Terminer" and a reopening from the saved file; Escape, "Annuler" and the close box
// leave the saved file byte-identical. A picture of each dialog is written for a look.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/dialogs/foundation/DialChargeSemelle.h"
#include "tarvane/dialogs/foundation/DialFondation.h"
#include "tarvane/dialogs/soil/DlgImportXl.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/controls/tests/DialogTestSupport.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"

using testsupport::Child;
using testsupport::Type;
using testsupport::Click;

namespace {

using testsupport::FileBytes;

class FootingDialog : public testing::Test {
protected:
    void SetUp() override
    {
        document.OnNewDocument();
        folder = std::filesystem::temp_directory_path() / ("tarvane-footing-dialog-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Picture(QWidget& dialog, const char* name)
    {
        const char* out = std::getenv("TARVANE_SCREENSHOTS");
        if (out != nullptr)
            dialog.grab().save(QString::fromUtf8(out) + "/" + name + ".png");
    }

    CTarvaneDoc document;
    std::filesystem::path folder;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    platform::ScriptedPopupMenus menus;
    platform::ScopedPopupMenus useMenus{menus};
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogs useFiles{files};
};

// A right click inside the grid.
using testsupport::GridMenu;

TEST_F(FootingDialog, TypedValuesSurviveASaveAndReopen)
{
    g_ConfigSortie.g_standard = 10;
    g_ConfigSortie.g_testKind = 0;
    CModeCote& mode = g_DonneesGenerales.modeCote;
    mode.SetReference(50.0);
    mode.SetElevationMode(true, 0);
    g_Fondation.nForme = 1;
    g_Fondation.dL = 6.0;
    {
        CDialFondation dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle().toStdString(), GetText(1850));
        EXPECT_TRUE(Child<QWidget>(dialog, 1034)->isVisible());
        Click(dialog, 1028); // square: the length is hidden and kept
        EXPECT_FALSE(Child<QWidget>(dialog, 1034)->isVisible());
        Type(dialog, 1033, "2,75");
        Type(dialog, 1037, "48,2"); // elevation: depth 50 - 48.2 = 1.8
        EXPECT_DOUBLE_EQ(g_Fondation.dProfondeurBase, 1.8);
        Click(dialog, 1274);
        Type(dialog, 1082, "30");
        Click(dialog, 2012);
        QPushButton* params = Child<QPushButton>(dialog, 2011);
        ASSERT_TRUE(params->isVisible());
        Picture(dialog, "footing");
        QTimer::singleShot(0, [&] {
            auto* raft = qobject_cast<CDialRadier*>(QApplication::activeModalWidget());
            ASSERT_NE(raft, nullptr);
            Click(*raft, 2017);
            EXPECT_TRUE(Child<QWidget>(*raft, 2020)->isVisible());
            Type(*raft, 2016, "15000");
            Type(*raft, 2020, "30000");
            Type(*raft, 2014, "0,25");
            Picture(*raft, "raft");
            Click(*raft, 1);
        });
        Click(dialog, 2011);
        EXPECT_EQ(g_Fondation.dModuleRadierMin, 10000.0) << "nothing stored before \"Terminer\"";
        Click(dialog, 1009);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(document.IsModified());
    const auto path = folder / "projet.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CProjet fresh;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(fresh, path, report), 0);
    const CFondation& f = fresh.Fondation;
    EXPECT_EQ(f.nForme, 0);
    EXPECT_EQ(f.dB, 2.75);
    EXPECT_EQ(f.dL, 6.0);
    EXPECT_DOUBLE_EQ(f.dProfondeurBase, 1.8);
    EXPECT_TRUE(f.bTalus);
    EXPECT_EQ(f.dAngleTalus, 30.0);
    EXPECT_TRUE(f.bRadier);
    EXPECT_TRUE(f.bVarierModuleRadier);
    EXPECT_EQ(f.dModuleRadierMin, 15000.0);
    EXPECT_EQ(f.dModuleRadierMax, 30000.0);
    EXPECT_EQ(f.dPoissonRadier, 0.25);
}

TEST_F(FootingDialog, EveryWayOutButFinishLeavesTheSavedFileByteIdentical)
{
    g_Fondation.dB = 2.0;
    g_Fondation.dProfondeurBase = 1.5;
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    const std::function<void(CDialFondation&)> exits[] = {
        [](CDialFondation& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](CDialFondation& d) { Click(d, 1010); },
        [](CDialFondation& d) { d.close(); },
    };
    int n = 0;
    for (const auto& leave : exits) {
        {
            CDialFondation dialog;
            dialog.show();
            Type(dialog, 1033, "9");
            Type(dialog, 1037, "4,25");
            EXPECT_DOUBLE_EQ(g_Fondation.dProfondeurBase, 4.25);
            Click(dialog, 1029);
            leave(dialog);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        EXPECT_FALSE(document.IsModified());
        const auto after = folder / "after.tvx";
        ASSERT_TRUE(document.OnSaveDocument(after));
        EXPECT_EQ(FileBytes(after), FileBytes(before)) << "exit " << n++;
    }
}

TEST_F(FootingDialog, FieldThatIsNotANumberKeepsTheDialogOpenWithTheFocusOnIt)
{
    CDialFondation dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    Child<QLineEdit>(dialog, 1033)->setText("1.2.3");
    Click(dialog, 1009);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« Largeur B (m) » : entrez un nombre."}) << "named by its label";
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(dialog, 1033));
    EXPECT_FALSE(document.IsModified());
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

// semelle-pressio.tvx, "Base de la fondation (m)" holding 1: an "x" typed after it, or "abc" pasted,
// is refused by the field, which keeps showing 1 and keeps 1 as its value: "Terminer" then closes,
// with 1 m stored and nothing said.
TEST_F(FootingDialog, AKeyTheFieldRefusesLeavesItsTextAndValueAsShown)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    if (source == nullptr)
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    ASSERT_TRUE(document.OnOpenDocument(std::filesystem::path(source) / "examples/projects/semelle-pressio.tvx"));
    for (const bool paste : {false, true}) {
        messages.Clear();
        CDialFondation dialog;
        testsupport::ShowActive(dialog);
        auto* base = Child<QLineEdit>(dialog, 1037);
        Type(dialog, 1037, "1");
        ASSERT_EQ(g_Fondation.dProfondeurBase, 1.0);
        base->setFocus();
        base->end(false);
        if (paste) {
            QApplication::clipboard()->setText("abc");
            base->paste();
        } else {
            QTest::keyClick(base, Qt::Key_X);
        }
        EXPECT_EQ(base->text(), "1") << paste;
        Picture(dialog, paste ? "footing-base-refused-paste" : "footing-base-refused-key");
        EXPECT_EQ(g_Fondation.dProfondeurBase, 1.0) << paste;
        Click(dialog, 1009);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << paste;
        EXPECT_TRUE(messages.Shown().empty()) << paste << " " << messages.Shown().front().text;
        EXPECT_EQ(g_Fondation.dProfondeurBase, 1.0);
    }
    // A text the field takes but no number reads: "Terminer" names the field.
    CDialFondation dialog;
    testsupport::ShowActive(dialog);
    Type(dialog, 1037, "1e"); // an exponent without its digits
    Click(dialog, 1009);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« Base de la fondation (m) » : entrez un nombre."});
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(dialog, 1037));
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

// Types a number into a grid cell as the user does: Enter opens the editor, Enter ends the edit.
using testsupport::TypeCell;

TEST_F(FootingDialog, LoadCasesEditedInTheGridSurviveASaveAndReopen)
{
    g_ConfigSortie.g_standard = 10;
    g_ConfigSortie.g_testKind = 0;
    g_Fondation.nForme = 0;
    {
        CDialChargeSemelle dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle().toStdString(), GetText(1390));
        CORVAGridCtrl* grid = dialog.Grid();
        EXPECT_FALSE(grid->isVisible()) << "loads not checked: no grid";
        Click(dialog, 1374);
        ASSERT_TRUE(grid->isVisible());
        EXPECT_TRUE(grid->isColumnHidden(LoadCaseEditor::kMed));
        TypeCell(grid, 0, LoadCaseEditor::kFz, "1500,4567");
        EXPECT_TRUE(dialog.isVisible()) << "Enter in the grid does not close the dialog";
        Click(dialog, 1017);
        ASSERT_EQ(grid->rowCount(), 2);
        TypeCell(grid, 1, LoadCaseEditor::kMy, "-12.5");
        grid->item(1, LoadCaseEditor::kState)->setText(QString::fromStdString(GetText(1403)));
        EXPECT_FALSE(grid->isColumnHidden(LoadCaseEditor::kMed)) << "a seismic case brings the moment choice";
        EXPECT_EQ(grid->item(1, LoadCaseEditor::kMed)->text(), "Avec My");
        Click(dialog, 1983); // magnitude mode, then back: the torsor values stay
        Click(dialog, 1982);
        EXPECT_EQ(grid->item(0, LoadCaseEditor::kFz)->text(), "1500.457");
        Click(dialog, 1017);
        grid->clearSelection();
        grid->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 1), true);
        Click(dialog, 1015);
        EXPECT_EQ(grid->rowCount(), 2);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << "Escape in the grid does not close the dialog";
        // Invert the sign over the state and Fx cells of row 1: only Fx changes.
        TypeCell(grid, 1, LoadCaseEditor::kFx, "4,5");
        grid->clearSelection();
        grid->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 1), true);
        menus.Queue(32879);
        GridMenu(grid);
        EXPECT_EQ(g_Fondation.vTorseurs[1].dFx, -4.5);
        EXPECT_EQ(g_Fondation.vSituation[1], 5);
        // Copy the seismic situation of row 1 and paste it to all: both cases seismic.
        grid->setCurrentCell(1, LoadCaseEditor::kState);
        menus.Queue(32881);
        GridMenu(grid);
        menus.Queue(32888);
        GridMenu(grid);
        EXPECT_EQ(g_Fondation.vSituation, (std::vector<int>{5, 5}));
        ASSERT_EQ(menus.Shown().size(), 3u);
        // The menu's commands in order, "-" a separator, a grey item in brackets. Under NF P 94-262
        // the duration copy is offered; its pastes are grey until a duration is copied, the
        // limit-state pastes until a limit state is.
        const auto layout = [](const std::vector<platform::PopupItem>& items) {
            std::string text;
            for (const platform::PopupItem& item : items) {
                const std::string command = std::to_string(item.command);
                text += (text.empty() ? "" : " ") +
                        (item.separator ? std::string("-") : item.enabled ? command : "(" + command + ")");
            }
            return text;
        };
        EXPECT_EQ(layout(menus.Shown()[0]), "32869 - 32870 32871 - 32879 - 32881 (32886) (32888) - 32891 (32893) (32895)");
        EXPECT_EQ(layout(menus.Shown()[2]), "32869 - 32870 32871 - 32879 - 32881 32886 32888 - 32891 (32893) (32895)");
        EXPECT_EQ(menus.Shown()[0][8].text, GetText(20305)) << "a grey paste item names no value";
        EXPECT_EQ(menus.Shown()[2][8].text, GetText(20305) + ": " + GetText(1403));
        // Pasting to all cases ends the copy; a paste that is grey cannot be chosen: nothing changes.
        g_ConfigSortie.g_standard = 3;
        grid->setCurrentCell(0, LoadCaseEditor::kState);
        menus.Queue(32888);
        GridMenu(grid);
        EXPECT_EQ(layout(menus.Shown()[3]), "32869 - 32870 32871 - 32879 - 32881 (32886) (32888) - (32891) (32893) (32895)");
        g_ConfigSortie.g_standard = 10;
        EXPECT_EQ(g_Fondation.vSituation, (std::vector<int>{5, 5}));
        Picture(dialog, "loads");
        Click(dialog, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(document.IsModified());
    const auto path = folder / "charges.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CProjet fresh;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(fresh, path, report), 0);
    const CFondation& f = fresh.Fondation;
    EXPECT_TRUE(f.bChargesSaisies);
    ASSERT_EQ(f.GetLoadCaseCount(), 2);
    EXPECT_DOUBLE_EQ(f.vTorseurs[0].dFz, 1500.46) << "the project file reads torsor components back to 2 decimals";
    EXPECT_EQ(f.vTorseurs[1].dMy, -12.5);
    EXPECT_EQ(f.vSituation, (std::vector<int>{5, 5}));
    EXPECT_EQ(f.vTorseurs[1].dFx, -4.5);
}

// A click on a load case's cell, then "Supprimer la sélection": the case goes and the row stays
// selected on the case that moved up into its place (the one before when the last went), so each
// press deletes the case the user sees selected.
TEST_F(FootingDialog, TheSelectedLoadCaseRowStaysSelectedThroughDeletes)
{
    g_ConfigSortie.g_standard = 10;
    g_ConfigSortie.g_testKind = 0;
    g_Fondation.nForme = 0;
    CDialChargeSemelle dialog;
    dialog.show();
    Click(dialog, 1374);
    CORVAGridCtrl* grid = dialog.Grid();
    ASSERT_TRUE(grid->isVisible());
    Click(dialog, 1017);
    Click(dialog, 1017);
    ASSERT_EQ(grid->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        g_Fondation.vTorseurs.at(static_cast<std::size_t>(row)).dFz = 100.0 * (row + 1);
    Click(dialog, 1983); // a change of mode and back rewrites the grid from the cases
    Click(dialog, 1982);
    const auto fz = [] {
        std::vector<double> out;
        for (const CTorseur& t : g_Fondation.vTorseurs)
            out.push_back(t.dFz);
        return out;
    };
    const QRect cell = grid->visualRect(grid->model()->index(1, LoadCaseEditor::kFz));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(testsupport::GridRowsDrawnSelected(grid), std::vector<int>{1});
    Click(dialog, 1015);
    EXPECT_EQ(fz(), (std::vector<double>{100, 300}));
    EXPECT_EQ(grid->FirstSelectedRow(), 1);
    // What the next press acts on is drawn selected, with the focus on the button.
    EXPECT_EQ(testsupport::GridRowsDrawnSelected(grid), std::vector<int>{1});
    Click(dialog, 1015);
    EXPECT_EQ(fz(), (std::vector<double>{100}));
    EXPECT_EQ(grid->FirstSelectedRow(), 0);
    EXPECT_EQ(testsupport::GridRowsDrawnSelected(grid), std::vector<int>{0});
    Click(dialog, 2);
}

TEST_F(FootingDialog, TabAndTypingInTheLoadGridNeverReachAColumnItDoesNotShow)
{
    // A strip footing under NF P 94-261: Fy and Mx are not shown. 21, Tab, 777 once stored 777 in
    // the hidden Fy, kept and printed as a load never typed.
    g_ConfigSortie.g_standard = 10;
    g_ConfigSortie.g_testKind = 0;
    g_Fondation.nForme = 2;
    CDialChargeSemelle dialog;
    dialog.show();
    Click(dialog, 1374);
    CORVAGridCtrl* grid = dialog.Grid();
    ASSERT_TRUE(grid->isVisible());
    ASSERT_TRUE(grid->isColumnHidden(LoadCaseEditor::kFy));
    const double fy = g_Fondation.vTorseurs.at(0).dFy;
    grid->setFocus();
    grid->setCurrentCell(0, LoadCaseEditor::kFx);
    QTest::keyClick(grid, Qt::Key_Return);
    QLineEdit* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "21");
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(grid->currentColumn(), LoadCaseEditor::kFz) << "Tab goes to the next column shown";
    QTest::keyClicks(grid, "7"); // the first key opens the cell's editor, which takes the others
    QTest::keyClicks(QApplication::focusWidget(), "77");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(g_Fondation.vTorseurs[0].dFx, 21.0);
    EXPECT_EQ(g_Fondation.vTorseurs[0].dFz, 777.0) << "typed where it is seen";
    EXPECT_EQ(g_Fondation.vTorseurs[0].dFy, fy) << "the hidden Fy is never typed into";

    // The cursor on a column that a refill or a change of mode hides moves to a shown one, and
    // what is typed goes there.
    grid->setCurrentCell(0, LoadCaseEditor::kMy);
    Click(dialog, 1983); // magnitudes: My hidden
    ASSERT_TRUE(grid->isColumnHidden(LoadCaseEditor::kMy));
    EXPECT_FALSE(grid->isColumnHidden(grid->currentColumn()));
    grid->setCurrentCell(0, LoadCaseEditor::kFy); // as Qt may leave it
    grid->setFocus();
    QTest::keyClicks(grid, "5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(grid->isColumnHidden(grid->currentColumn()));
    EXPECT_EQ(g_Fondation.vTorseurs[0].dFy, fy);
    Click(dialog, 2);
}

// A seismic situation chosen in the grid's own list brings the moment choice of its row in: the grid
// is rebuilt once the list's editor has handed its choice over and closed, and Qt has nothing to say.
TEST_F(FootingDialog, ASituationChosenInTheGridsListRebuildsTheGridCleanly)
{
    g_ConfigSortie.g_standard = 10;
    g_ConfigSortie.g_testKind = 0;
    g_Fondation.nForme = 0;
    CDialChargeSemelle dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    Click(dialog, 1374);
    Click(dialog, 1017);
    CORVAGridCtrl* grid = dialog.Grid();
    ASSERT_EQ(grid->rowCount(), 2);
    ASSERT_TRUE(grid->isColumnHidden(LoadCaseEditor::kMed));
    testsupport::QtWarningRecorder qt;
    struct Step {
        Qt::Key end;
        int text, situation;
        bool moments; // the moment choice is shown
        int row, column; // where the cell cursor goes: Enter one row down, Tab one column right
    };
    const Step steps[] = {{Qt::Key_Return, 1403, 5, true, 1, LoadCaseEditor::kState},
                          {Qt::Key_Tab, 1400, 0, false, 0, LoadCaseEditor::kState + 1}};
    for (const Step& step : steps) {
        grid->setFocus();
        grid->setCurrentCell(0, LoadCaseEditor::kState);
        QTest::keyClick(grid, Qt::Key_Return);
        auto* combo = grid->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr) << "Enter opens the cell's list";
        const int index = combo->findText(QString::fromStdString(GetText(step.text)));
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        QTest::keyClick(combo, step.end);
        QTest::qWait(20);
        EXPECT_EQ(qt.Warnings(), std::vector<std::string>{}) << step.text;
        EXPECT_EQ(g_Fondation.vSituation[0], step.situation);
        EXPECT_EQ(grid->isColumnHidden(LoadCaseEditor::kMed), !step.moments)
            << "a seismic case brings the moment choice";
        EXPECT_EQ(grid->item(0, LoadCaseEditor::kState)->text().toStdString(), GetText(step.text));
        EXPECT_EQ(grid->findChild<QComboBox*>(), nullptr) << "no editor left behind";
        EXPECT_EQ(grid->currentRow(), step.row);
        EXPECT_EQ(grid->currentColumn(), step.column);
    }
    Click(dialog, 2);
}

TEST_F(FootingDialog, EveryShownLoadColumnIsAsWideAsItsCaption)
{
    // The eccentricity caption ("Excentricité e (m)", "Exzentrizität e (m)") is longer than the
    // columns' first width; every input mode and shape shows its captions whole.
    g_ConfigSortie.g_testKind = 0;
    g_Fondation.bChargesSaisies = true;
    const struct {
        int standard, shape, modeButton;
        const char* picture;
    } cases[] = {{10, 2, 1983, "loads-resultant"}, {10, 0, 1983, nullptr}, {5, 0, 1983, nullptr},
                 {10, 0, 1982, nullptr},           {10, 1, 1984, nullptr}};
    for (const auto& c : cases) {
        g_ConfigSortie.g_standard = c.standard;
        g_Fondation.nForme = c.shape;
        CDialChargeSemelle dialog;
        dialog.show();
        Click(dialog, c.modeButton);
        CORVAGridCtrl* grid = dialog.Grid();
        const QFontMetrics metrics = grid->horizontalHeader()->fontMetrics();
        int shown = 0;
        for (int col = 0; col < grid->columnCount(); ++col) {
            if (grid->isColumnHidden(col))
                continue;
            ++shown;
            const QString caption = grid->horizontalHeaderItem(col)->text();
            EXPECT_GE(grid->columnWidth(col), metrics.horizontalAdvance(caption) + 8)
                << caption.toStdString() << ", standard " << c.standard << ", shape " << c.shape;
        }
        EXPECT_GE(shown, 3);
        if (c.picture != nullptr)
            Picture(dialog, c.picture);
        dialog.reject();
    }
}

TEST_F(FootingDialog, CancellingTheLoadDialogLeavesTheSavedFileByteIdentical)
{
    g_Fondation.bChargesSaisies = true;
    g_Fondation.vTorseurs[0].dFz = 800.0;
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    for (int way = 0; way < 2; ++way) {
        {
            CDialChargeSemelle dialog;
            dialog.show();
            TypeCell(dialog.Grid(), 0, LoadCaseEditor::kFz, "5");
            Click(dialog, 1017);
            Click(dialog, 1984);
            messages.QueueAnswer(platform::MessageAnswer::Yes);
            Click(dialog, 1016);
            EXPECT_EQ(dialog.Grid()->rowCount(), 0);
            if (way == 0)
                Click(dialog, 2);
            else
                dialog.close();
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        EXPECT_FALSE(document.IsModified());
        const auto after = folder / "after.tvx";
        ASSERT_TRUE(document.OnSaveDocument(after));
        EXPECT_EQ(FileBytes(after), FileBytes(before)) << "way " << way;
    }
}

TEST_F(FootingDialog, LoadCasesImportedFromATextFileWithDecimalCommas)
{
    g_ConfigSortie.g_standard = 10;
    g_Fondation.nForme = 3; // strip: Fx, Fz, My
    g_Fondation.bChargesSaisies = true;
    const auto csv = folder / "charges.csv";
    // An empty moment is 0, which is said; a value that is a number only in part would refuse the import.
    std::ofstream(csv) << "Etat;Fx;Fz;My\n" << GetText(1401) << ";1,5;1200,75;-30\n;;;\nELS QP;0;800;\n";
    CDialChargeSemelle dialog;
    dialog.show();
    files.Queue(csv.string());
    QTimer::singleShot(0, [&] {
        auto* import = qobject_cast<CdlgImportXl*>(QApplication::activeModalWidget());
        ASSERT_NE(import, nullptr);
        // A load case's first field is its limit state: no word of depths here.
        EXPECT_EQ(import->findChild<QLabel*>("2105"), nullptr);
        for (const QLabel* label : import->findChildren<QLabel*>())
            EXPECT_NE(label->text().toStdString(), GetText(37271));
        QTest::mouseClick(import->findChild<QPushButton*>("1868"), Qt::LeftButton);
        const char* const columns[] = {"Etat", "Fx", "Fz", "My"};
        for (int i = 0; i < 4; ++i)
            import->Import()->SetMappingText(i, columns[i]);
        QTest::mouseClick(import->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    Click(dialog, 1985);
    ASSERT_EQ(g_Fondation.GetLoadCaseCount(), 3) << "the case there before and two imported";
    EXPECT_EQ(g_Fondation.vSituation[1], 3);
    EXPECT_EQ(g_Fondation.vTorseurs[1], CTorseur(1.5, 0.0, 1200.75, 0.0, -30.0, 0.0));
    EXPECT_EQ(g_Fondation.vTorseurs[2], CTorseur(0.0, 0.0, 800.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(dialog.Grid()->rowCount(), 3);
    bool emptySaid = false;
    for (const std::string& text : messages.ShownTexts())
        emptySaid = emptySaid || text.find("comme 0 : D4.") != std::string::npos;
    EXPECT_TRUE(emptySaid) << "the empty moment read as 0 is said";
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(g_Fondation.GetLoadCaseCount(), 1) << "Escape undoes the import";
}

// A state cell that names no limit state of the list ("ULS" where the list is French) was imported as
// the first state without a word, and state decides the factors of the check. The import is refused
// naming file, line, field, text and the choices, of loads and not of depths; the window stays open and
// no case is added. A name with a blank after it ("ELU ") is the name.
TEST_F(FootingDialog, ALoadImportWhoseStateNamesNoLimitStateIsRefusedAndTheWindowStays)
{
    g_ConfigSortie.g_standard = 3;
    g_Fondation.nForme = 3; // strip: Fx, Fz, My
    g_Fondation.bChargesSaisies = true;
    const int before = g_Fondation.GetLoadCaseCount();
    const auto csv = folder / "charges.csv";
    std::ofstream(csv) << "Etat;Fx;Fz;My\nELU ;1;100;0\nULS;2;200;0\n";
    CDialChargeSemelle dialog;
    dialog.show();
    files.Queue(csv.string());
    bool stayed = false;
    std::vector<std::string> said;
    QTimer::singleShot(0, [&] {
        auto* import = qobject_cast<CdlgImportXl*>(QApplication::activeModalWidget());
        ASSERT_NE(import, nullptr);
        QTest::mouseClick(import->findChild<QPushButton*>("1868"), Qt::LeftButton);
        const char* const columns[] = {"Etat", "Fx", "Fz", "My"};
        for (int i = 0; i < 4; ++i)
            import->Import()->SetMappingText(i, columns[i]);
        messages.Clear();
        QTest::mouseClick(import->findChild<QPushButton*>("1"), Qt::LeftButton);
        stayed = import->isVisible();
        said = messages.ShownTexts();
        import->reject();
    });
    Click(dialog, 1985);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(said, std::vector<std::string>{
                        "Le fichier charges.csv n'est pas importé et rien n'a changé : 1 cellule(s) ne peuvent pas être "
                        "lues (une charge ou une autre valeur n'est lue que si toute la cellule est un nombre fini, un "
                        "choix que si la cellule nomme l'un de ceux de sa liste) :\nligne 3, " + GetText(1378) +
                        " (colonne A) : « ULS »\nChoix possibles pour " + GetText(1378) + " : « " + GetText(1388) +
                        " », « " + GetText(1389) + " »."});
    EXPECT_EQ(g_Fondation.GetLoadCaseCount(), before) << "nothing imported";
}

} // namespace
