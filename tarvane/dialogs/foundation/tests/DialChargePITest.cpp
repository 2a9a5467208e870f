// The single pile's loads in tabs as a user drives them (offscreen): soil-displacement tabs added
// and closed, g(z) generated from the embankment fields, a code stored whatever the display order,
// the values found again after a save and a reopening, and "Annuler" or Escape leaving the saved
// file byte-identical. Pictures go where TARVANE_SCREENSHOTS names a folder.
#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/controls/XEditors.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/controls/tests/DialogTestSupport.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"
#include "tarvane/dialogs/foundation/DialChargesProf.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/TextTable.h"

namespace {

using testsupport::FileBytes;

CTabDeplacementSol* SoilPage(CDialChargePI& dialog, int tab)
{
    return qobject_cast<CTabDeplacementSol*>(dialog.Tabs()->widget(tab));
}

class SinglePileLoads : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("tarvane-pile-loads-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    bool Open()
    {
        const char* source = std::getenv("TARVANE_SOURCE_DIR");
        return source != nullptr &&
               document.OnOpenDocument(std::filesystem::path(source) / "examples/projects/pieu-transversal.tvx");
    }
    static void Type(QWidget* page, int id, const char* text)
    {
        auto* edit = page->findChild<QLineEdit*>(QString::number(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    static void Click(QWidget* page, int id)
    {
        auto* button = page->findChild<QAbstractButton*>(QString::number(id));
        ASSERT_NE(button, nullptr) << id;
        if (qobject_cast<QPushButton*>(button) != nullptr)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    static void Pictures(CDialChargePI& dialog, const char* name)
    {
        const char* out = std::getenv("TARVANE_SCREENSHOTS");
        if (out == nullptr)
            return;
        const int current = dialog.Tabs()->currentIndex();
        for (int i = 0; i + 1 < dialog.Tabs()->count(); ++i) {
            dialog.Tabs()->setCurrentIndex(i);
            dialog.grab().save(QString::fromUtf8(out) + "/" + name + QString("-tab%1.png").arg(i + 1));
        }
        dialog.Tabs()->setCurrentIndex(current);
    }

    CTarvaneDoc document;
    std::filesystem::path folder;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    platform::ScriptedPopupMenus menus;
    platform::ScopedPopupMenus useMenus{menus};
};

TEST_F(SinglePileLoads, TabsEditsGenerationSurviveSaveAndReopen)
{
    if (!Open())
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    CFondationProf& pile = CurrentProject().FondationProf;
    // Two cases of our own so that closing one shows the renumbering.
    pile.vCasDeplacementSol.resize(2);
    pile.vCasDeplacementSol[0].sNom = "premier";
    pile.vCasDeplacementSol[1].sNom = "second";
    pile.vCasDeplacementSol[1].vPoints = {{2.0, 1.0}, {0.0, 3.0}};
    const int loadCases = pile.GetLoadCaseCount();

    CDialChargePI dialog;
    dialog.resize(1200, 700);
    dialog.show();
    QTabWidget* tabs = dialog.Tabs();
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0).toStdString(), GetText(1419));
    EXPECT_EQ(tabs->tabText(3).toStdString(), GetText(1418));

    // The second case's points come out sorted when its tab is shown.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(pile.vCasDeplacementSol[1].vPoints.front().first, 0.0);
    EXPECT_EQ(SoilPage(dialog, 2)->List()->GetItemText(0, 1), "0");

    // The last tab makes "δ n° 3" before it.
    tabs->setCurrentIndex(3);
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->currentIndex(), 3);
    ASSERT_EQ(pile.vCasDeplacementSol.size(), 3u);
    EXPECT_EQ(tabs->tabText(3).toStdString(), "\xCE\xB4 n\xC2\xB0 3");
    EXPECT_EQ(tabs->tabText(4).toStdString(), GetText(1418));

    QWidget* page = SoilPage(dialog, 3);
    Type(page, 1949, "remblai est");
    EXPECT_EQ(tabs->tabText(3).toStdString(), "remblai est");
    Type(page, 1949, "");
    EXPECT_EQ(pile.vCasDeplacementSol[2].sNom, "remblai est") << "an empty name changes nothing";
    Type(page, 1956, "4");
    Type(page, 1961, "2");
    Type(page, 1962, "12");
    Type(page, 1963, "0,5");
    Type(page, 1972, "1");
    Type(page, 1981, "15,5");
    Click(page, 1976);
    Click(page, 1952);
    // A code by its text, whatever position the sorted list gives it.
    auto* duration = page->findChild<QComboBox*>("1954");
    const int shortTerm = duration->findText(QString::fromStdString(GetText(1407)));
    ASSERT_GE(shortTerm, 0);
    duration->setCurrentIndex(shortTerm);
    emit duration->activated(shortTerm);
    auto* state = page->findChild<QComboBox*>("1991");
    const int accidental = state->findText(QString::fromStdString(GetText(1336)));
    state->setCurrentIndex(accidental);
    emit state->activated(accidental);

    Click(page, 1964); // no points yet: generated without a question
    EXPECT_TRUE(messages.Shown().empty());
    CXListCtrl* list = SoilPage(dialog, 3)->List();
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(1, 2), "4.98984");
    messages.QueueAnswer(platform::MessageAnswer::No);
    Type(page, 1963, "1");
    Click(page, 1964); // asked, refused: the points stay
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{3103});
    EXPECT_EQ(list->GetItemText(0, 2), "3.65");

    // A load case on the load page.
    tabs->setCurrentIndex(0);
    QTest::mouseClick(dialog.LoadPage()->findChild<QPushButton*>("1017"), Qt::LeftButton);
    dialog.LoadPage()->Grid()->item(loadCases, GroupLoadCaseEditor::kFz)->setData(kGridNumberRole, 250.0);
    EXPECT_NE(dialog.findChild<QWidget*>("torsor-signs"), nullptr) << "the load tab's sign picture";
    Pictures(dialog, "charge-pieu");

    // Closing the first case's tab: the others show cases 1 and 2.
    tabs->setCurrentIndex(1);
    emit tabs->tabCloseRequested(1);
    ASSERT_EQ(tabs->count(), 4);
    ASSERT_EQ(pile.vCasDeplacementSol.size(), 2u);
    EXPECT_EQ(tabs->tabText(1).toStdString(), "second");
    EXPECT_EQ(tabs->tabText(2).toStdString(), "remblai est");
    EXPECT_EQ(SoilPage(dialog, 2)->CaseIndex(), 1);

    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(document.IsModified());

    const auto path = folder / "pieu.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CProjet fresh;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(fresh, path, report), 0);
    const CFondationProf& back = fresh.FondationProf;
    ASSERT_EQ(back.vCasDeplacementSol.size(), 2u);
    const CCasDeplacementSol& c = back.vCasDeplacementSol[1];
    EXPECT_EQ(c.sNom, "remblai est");
    EXPECT_DOUBLE_EQ(c.dEpaisseurCompressible, 4.0);
    EXPECT_DOUBLE_EQ(c.dCoefInfluence, 1.0);
    EXPECT_DOUBLE_EQ(c.torseurTete.dFx, 15.5);
    EXPECT_TRUE(c.bFondationApresRemblai);
    EXPECT_EQ(c.nAxe, 1);
    EXPECT_EQ(c.nDuree, 0) << "short term is code 0 in every language";
    EXPECT_EQ(c.nEtatLimite, 4);
    // gmax = (12 - 2) x 0.5 = 5 cm; curve 1 at z = 0, 1, 2 of D = 4, then 0 at D.
    const std::vector<std::pair<double, double>> expected{{0, 3.65}, {1, 4.98984375}, {2, 4.25625}, {4, 0}};
    ASSERT_EQ(c.vPoints.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(c.vPoints[i].first, expected[i].first);
        EXPECT_NEAR(c.vPoints[i].second, expected[i].second, 5e-4);
    }
    ASSERT_EQ(back.GetLoadCaseCount(), loadCases + 1);
    EXPECT_DOUBLE_EQ(back.vTorseurs[static_cast<std::size_t>(loadCases)].dFz, 250.0);
}

TEST_F(SinglePileLoads, ANewCaseTabLeftEmptyIsNoCase)
{
    if (!Open())
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    CFondationProf& pile = CurrentProject().FondationProf;
    ASSERT_TRUE(pile.vCasDeplacementSol.empty()) << "the sample has no soil-displacement case";
    CDialChargePI dialog;
    dialog.show();
    // Two clicks on the last tab make two cases; only the second is given a value (a head force).
    dialog.Tabs()->setCurrentIndex(dialog.Tabs()->count() - 1);
    dialog.Tabs()->setCurrentIndex(dialog.Tabs()->count() - 1);
    ASSERT_EQ(pile.vCasDeplacementSol.size(), 2u);
    Type(SoilPage(dialog, 2), 1981, "12");
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(pile.vCasDeplacementSol.size(), 1u) << "the empty case is no case to compute";
    EXPECT_EQ(pile.vCasDeplacementSol[0].sNom, "\xCE\xB4 n\xC2\xB0 2");
    EXPECT_DOUBLE_EQ(pile.vCasDeplacementSol[0].torseurTete.dFx, 12.0);
    ASSERT_EQ(messages.ShownTexts().size(), 1u) << "and the user is told";
    EXPECT_NE(messages.ShownTexts()[0].find("\xCE\xB4 n\xC2\xB0 1"), std::string::npos);
}

TEST_F(SinglePileLoads, CancelAndEscapeLeaveTheSavedFileIdentical)
{
    if (!Open())
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    const auto path = folder / "pieu.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    const std::string saved = FileBytes(path);
    for (const bool escape : {false, true}) {
        CDialChargePI dialog;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.Tabs()->setCurrentIndex(dialog.Tabs()->count() - 1);
        Type(SoilPage(dialog, 1), 1972, "0,5");
        dialog.Tabs()->setCurrentIndex(0);
        QTest::mouseClick(dialog.LoadPage()->findChild<QPushButton*>("1017"), Qt::LeftButton);
        // Escape in the grid belongs to the grid: the dialog stays open.
        dialog.LoadPage()->Grid()->setFocus();
        QTest::keyClick(dialog.LoadPage()->Grid(), Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        dialog.Tabs()->setFocus();
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.findChild<QPushButton*>("2"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        ASSERT_TRUE(document.OnSaveDocument(path));
        EXPECT_EQ(FileBytes(path), saved) << (escape ? "Escape" : "Annuler");
    }
}

TEST_F(SinglePileLoads, PointListAndFieldsAsTyped)
{
    if (!Open())
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    CFondationProf& pile = CurrentProject().FondationProf;
    pile.vCasDeplacementSol.clear();
    CDialChargePI dialog;
    dialog.resize(1200, 700);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_EQ(dialog.Tabs()->count(), 2);
    dialog.Tabs()->setCurrentIndex(1);
    ASSERT_EQ(pile.vCasDeplacementSol.size(), 1u);
    EXPECT_EQ(pile.vCasDeplacementSol[0].sNom, "\xCE\xB4 n\xC2\xB0 1");
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 1);
    CTabDeplacementSol* page = SoilPage(dialog, 1);
    CXListCtrl* list = page->List();
    const auto& points = pile.vCasDeplacementSol[0].vPoints;

    // A click on the empty list adds (0, 0) and opens its depth; typed text is stored rounded.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_EQ(points.size(), 1u);
    ASSERT_NE(list->TextEditor(), nullptr);
    QTest::keyClicks(list->TextEditor(), "2,71828");
    QTest::keyClick(list->TextEditor(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(points[0].first, 2.718);
    int row = 0, column = 2;
    list->Navigate(0, 1, row, column); // past the last row: a point 1 m deeper
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[1].first, 3.718);

    // "Supprimer tout" from the menu, answered No, keeps them; "Trier la liste" sorts them.
    pile.vCasDeplacementSol[0].vPoints[0].first = 9.0;
    menus.Queue(32835);
    messages.QueueAnswer(platform::MessageAnswer::No);
    emit list->customContextMenuRequested(QPoint(20, 20));
    EXPECT_EQ(points.size(), 2u);
    menus.Queue(32836);
    emit list->customContextMenuRequested(QPoint(20, 20));
    EXPECT_DOUBLE_EQ(points[0].first, 3.718);
    EXPECT_EQ(list->GetItemText(1, 1), "9");

    // A field that is not a number: the standard message, the focus back on it, and the field showing
    // the last number it held, which is what the case keeps ("1" of "1x").
    messages.Clear();
    Type(page, 1957, "12,5");
    Type(page, 1957, "1x");
    page->findChild<QLineEdit*>("1958")->setFocus();
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« Cohésion non drainée moyenne cu (kPa) » : entrez un nombre."}) << "named by its label";
    EXPECT_DOUBLE_EQ(pile.vCasDeplacementSol[0].dCohesion, 1.0);
    EXPECT_EQ(page->findChild<QLineEdit*>("1957")->text(), "1");
    EXPECT_TRUE(page->findChild<QLineEdit*>("1957")->hasFocus());

    // Generation with a step of zero is refused with a message and keeps the points.
    messages.Clear();
    Click(page, 1964);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{43051});
    EXPECT_EQ(points.size(), 2u);

    // The menu's "Effacer élément" on the clicked row leaves the row selected on the point that
    // moved up into its place: a second one deletes that point.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetSubItemRect(0, 0).center());
    for (const std::size_t left : {1u, 0u}) {
        menus.Queue(32834);
        emit list->customContextMenuRequested(QPoint(20, 20));
        ASSERT_EQ(points.size(), left);
        EXPECT_EQ(testsupport::RowsDrawnSelected(*list), left == 1 ? std::vector<int>{0} : std::vector<int>{});
    }
    EXPECT_TRUE(points.empty());
}

} // namespace
