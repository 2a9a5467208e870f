// The deep foundation window as a user drives it (offscreen), on the sample projects: the pages each
// structure gets, edits on every page that survive "Terminer", a save and a reopening, the fill that
// "Terminer" adds to the soundings, and every way out but "Terminer" leaving the saved file
// byte-identical. Pictures of the pages are written where TARVANE_SCREENSHOTS names a folder.
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/tests/DialogTestSupport.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/controls/XEditors.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/foundation/NegativeFrictionLayers.h"
#include "tarvane/dialogs/foundation/DeepFoundationSideDialogs.h"
#include "tarvane/dialogs/foundation/DialFondProf.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/EnumTexts.h"
#include "tarvane/model/ListeTypesPieu.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

// Drives the deep foundation window through pages named "page" plus a number, with helpers that
// find a control by page and id. Most edits reach the global project records as they are typed;
// "Terminer" validates and keeps them, and the other exits restore what was there at opening. Side
// windows opened from a page are modal and are driven through OnModal. Tests open a sample
// project, set the globals they depend on, and only then build the window, which reads them.
// Reopen checks the outcome from a file, apart from the globals.
class DeepFoundationWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // Named by process id so that parallel test processes do not remove each other's files.
        folder = std::filesystem::temp_directory_path() / ("tarvane-deep-dialog-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Opens a sample project as the user does; false (and a skip) without the source folder.
    bool Open(const char* name)
    {
        // The samples are found through the environment. The caller is the one to skip, since
        // GTEST_SKIP returns from the function it stands in.
        const char* source = std::getenv("TARVANE_SOURCE_DIR");
        if (source == nullptr)
            return false;
        return document.OnOpenDocument(std::filesystem::path(source) / "examples/projects" / name);
    }

    // A control of a page by its id.
    template <typename W>
    static W* On(CDialFondProf& dialog, int page, int id)
    {
        // The search starts from the page and not from the dialog, so an id is looked up among
        // that page's controls only. Failures use EXPECT and a null return because the ASSERT
        // macros need a function returning void; callers that act on the widget check for null.
        QWidget* p = dialog.findChild<QWidget*>(QString("page%1").arg(page));
        EXPECT_NE(p, nullptr) << "page " << page;
        if (p == nullptr)
            return nullptr;
        W* w = p->findChild<W*>(QString::number(id));
        EXPECT_NE(w, nullptr) << "control " << id << " of page " << page;
        return w;
    }
    static void ShowPage(CDialFondProf& dialog, int page)
    {
        // The number is part of the page's object name, not a tab position: the inclusion sample
        // has three tabs, and the tests reach one of its pages as page 6.
        dialog.Tabs()->setCurrentWidget(dialog.findChild<QWidget*>(QString("page%1").arg(page)));
    }
    static void Type(CDialFondProf& dialog, int page, int id, const char* text)
    {
        // The page is brought to the front first, because a control on a hidden tab cannot take
        // the focus.
        ShowPage(dialog, page);
        QLineEdit* edit = On<QLineEdit>(dialog, page, id);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        // The old text is deleted before typing, so an empty `text` leaves the field empty. The
        // rest arrives key by key, so input filters and recalculations run at each keystroke,
        // unlike with setText.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    static void Click(CDialFondProf& dialog, int page, int id)
    {
        ShowPage(dialog, page);
        QAbstractButton* button = On<QAbstractButton>(dialog, page, id);
        ASSERT_NE(button, nullptr);
        // A push button takes a click at its centre. A check box or radio button reacts only over
        // its indicator and caption, which may end before the centre of a wide control, so the
        // click goes 8 pixels from the left edge.
        if (qobject_cast<QPushButton*>(button) != nullptr)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    // Presses "Terminer". The window stays open when a field is refused, so callers check result()
    // or isVisible() afterwards.
    static void Finish(CDialFondProf& dialog) { QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton); }
    static void Picture(QWidget& dialog, const char* name)
    {
        if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
            dialog.grab().save(QString::fromUtf8(out) + "/" + name + ".png");
    }
    void Pictures(CDialFondProf& dialog, const std::string& name)
    {
        const char* out = std::getenv("TARVANE_SCREENSHOTS");
        if (out == nullptr)
            return;
        for (int i = 0; i < dialog.Tabs()->count(); ++i) {
            dialog.Tabs()->setCurrentIndex(i);
            QApplication::processEvents(); // the page laid out before it is grabbed
            dialog.grab().save(QString::fromUtf8(out) + "/" + QString::fromStdString(name) +
                               QString("-tab%1.png").arg(i + 1));
        }
        // Goes back to the first tab, so taking pictures leaves the window on a known page whether
        // or not the folder is set.
        dialog.Tabs()->setCurrentIndex(0);
    }
    CProjet Reopen()
    {
        const auto path = folder / "projet.tvx";
        EXPECT_TRUE(document.OnSaveDocument(path));
        // Read into a project of its own, so a value that was never written to the file cannot
        // pass by still being in the globals.
        CProjet fresh;
        ReadReport report;
        EXPECT_EQ(ReadProjectFile(fresh, path, report), 0);
        return fresh;
    }

    CTarvaneDoc document;
    std::filesystem::path folder;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    // Answers context menus with commands queued in advance, so a test calls Queue with a command
    // id just before it triggers the menu.
    platform::ScriptedPopupMenus menus;
    platform::ScopedPopupMenus useMenus{menus};
};

// A right click inside a list.
void ListMenu(QAbstractScrollArea* list)
{
    // A scroll area receives its mouse events through its viewport, so the event goes there and
    // not to the list itself. sendEvent works synchronously: the menu has been answered and its
    // command carried out when this function returns.
    QWidget* viewport = list->viewport();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(viewport, &menu);
}

TEST_F(DeepFoundationWindow, EachStructureGetsItsPages)
{
    const struct {
        const char* file;
        int structure;
        // Text ids of the tab captions, in the order the tabs must appear; the length of the list
        // is also the expected number of tabs.
        std::vector<int> labels;
    } cases[] = {{"pieu-pressio.tvx", 3, {1760, 1820, 1724, 1814}},
                 {"pieu-transversal.tvx", 6, {1760, 1820, 1824}},
                 {"inclusions-rigides.tvx", 4, {1760, 1820, 3254}}};
    for (const auto& c : cases) {
        if (!Open(c.file))
            GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
        // Makes sure the sample holds the structure the row is about; otherwise the tab list below
        // would be compared with the wrong case.
        ASSERT_EQ(g_ConfigSortie.g_foundationKind, c.structure) << c.file;
        CDialFondProf dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle().toStdString(), GetText(1720));
        ASSERT_EQ(dialog.Tabs()->count(), static_cast<int>(c.labels.size())) << c.file;
        for (int i = 0; i < dialog.Tabs()->count(); ++i)
            EXPECT_EQ(dialog.Tabs()->tabText(i).toStdString(), GetText(c.labels[i])) << c.file << " tab " << i;
        // Every button of every page shows its whole caption ("Module variant avec la profondeur"
        // beside the modulus field was cut at the page's edge).
        for (int i = 0; i < dialog.Tabs()->count(); ++i) {
            // A page is laid out when it is shown, so button widths mean something only after the
            // tab has been selected and its events processed.
            dialog.Tabs()->setCurrentIndex(i);
            QApplication::processEvents();
            for (const QPushButton* b : dialog.Tabs()->widget(i)->findChildren<QPushButton*>()) {
                if (!b->isVisible() || b->text().isEmpty())
                    continue;
                // The size hint is the width the button needs for its caption in the current font
                // and style, so a narrower button would cut the text.
                EXPECT_GE(b->width(), b->sizeHint().width())
                    << c.file << " tab " << i << ": " << b->text().toStdString();
            }
        }
        dialog.Tabs()->setCurrentIndex(0);
        Pictures(dialog, std::string("deep-") + std::to_string(c.structure));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
}

TEST_F(DeepFoundationWindow, PileEditedOnEveryPageSurvivesASaveAndReopen)
{
    if (!Open("pieu-pressio.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    g_ConfigSortie.g_standard = 10;
    g_ConfigSortie.g_testKind = 0;
    CModeCote& levels = g_DonneesGenerales.modeCote;
    // With the reference at 100 and elevation mode on, a typed level is turned into a depth by
    // subtraction: 100 - 88 = 12.
    levels.SetReference(100.0);
    levels.SetElevationMode(true, levels.nTypeSaisie);
    // Known starting values, whatever the sample holds: the check must be off for the later click
    // to turn it on, and the group must differ from 2 for the question to be asked.
    g_FondationProf.bVerifierBeton = false;
    g_FondationProf.nGroupeBetonNF = 0;
    g_FondationProf.bTypeVariable = false;
    CListeTypesPieu types;
    types.FillForStandard(10, 0);
    // The list is set by position while the project stores a code, so the position is looked up in
    // the same list the page shows for this standard and test kind.
    const int class2 = types.IndexOfCode(6); // NF code 6 is a pile of class 2
    {
        CDialFondProf dialog;
        dialog.show();
        ShowPage(dialog, 1);
        On<QComboBox>(dialog, 1, 1904)->setCurrentIndex(class2);
        // The choice is in the project at once, long before "Terminer".
        EXPECT_EQ(g_FondationProf.nTypeNF, 6);
        // Levels typed as elevations: head at 100 is the ground, base at 88 is 12 m deep.
        Type(dialog, 2, 1196, "100");
        Type(dialog, 2, 1197, "88");
        EXPECT_DOUBLE_EQ(g_FondationProf.dProfBase, 12.0);
        // The head is at depth 0, so the length equals the base depth here.
        // BaseDepthIsFromTheNaturalGroundAsItsUnitSays covers a head below the ground, where the
        // two differ.
        EXPECT_DOUBLE_EQ(g_FondationProf.dLongueur, 12.0);
        EXPECT_EQ(On<QLabel>(dialog, 2, 61449)->text().toStdString(), GetText(37246));
        // An elongated section, then back to a circle: both formulas are the circle's again.
        Click(dialog, 2, 1350);
        EXPECT_EQ(On<QLineEdit>(dialog, 2, 1190)->text(), "2*(L+B)");
        EXPECT_FALSE(On<QWidget>(dialog, 2, 1352)->isHidden());
        // The largest dimension is typed while the elongated section is chosen. Going back to the
        // circle hides the field but keeps the value, which is why dL is still 2.5 in the saved
        // file.
        Type(dialog, 2, 1352, "2,5");
        Type(dialog, 2, 1194, "0,8");
        Click(dialog, 2, 1349);
        EXPECT_EQ(On<QLineEdit>(dialog, 2, 1189)->text(), "pi*(B/2)^2");
        EXPECT_TRUE(On<QWidget>(dialog, 2, 1352)->isHidden());
        // Replaces the formula that the shape filled in. Only the perimeter is changed, so the
        // file must hold one typed formula and one automatic one.
        Type(dialog, 2, 1190, "3.1416*B");
        // Negative friction in a group of several rows.
        EXPECT_FALSE(On<QWidget>(dialog, 3, 1785)->isEnabled());
        // Switching negative friction on is what enables the surcharge field; typing into it
        // earlier would have no effect.
        Click(dialog, 3, 1279);
        EXPECT_TRUE(On<QWidget>(dialog, 3, 1785)->isEnabled());
        Type(dialog, 3, 1785, "12,5");
        Click(dialog, 3, 1500);
        Click(dialog, 3, 1503);
        Type(dialog, 3, 1505, "2.4");
        Type(dialog, 3, 1507, "3");
        // The concrete check of a class-2 pile offers the class's group.
        messages.QueueAnswer(platform::MessageAnswer::Yes);
        Click(dialog, 4, 1802);
        ASSERT_EQ(messages.ShownIds().size(), 1U);
        EXPECT_EQ(messages.ShownTexts()[0], GetText(10165) + GetConcreteGroupNameNf(2, false) + " ?");
        // The list position is the group number itself, so position 2 goes with nGroupeBetonNF ==
        // 2 in the file.
        EXPECT_EQ(On<QComboBox>(dialog, 4, 1806)->currentIndex(), 2);
        Type(dialog, 4, 1792, "25");
        Finish(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(document.IsModified());
    const CProjet fresh = Reopen();
    const CFondationProf& p = fresh.FondationProf;
    EXPECT_EQ(p.nTypeNF, 6);
    EXPECT_DOUBLE_EQ(p.dProfBase, 12.0);
    EXPECT_DOUBLE_EQ(p.dLongueur, 12.0);
    EXPECT_TRUE(p.bSectionCirculaire);
    EXPECT_EQ(p.dB, 0.8);
    EXPECT_EQ(p.dL, 2.5);
    EXPECT_EQ(p.sFormulePerimetre, "3.1416*B");
    EXPECT_EQ(p.sFormuleAire, "pi*(B/2)^2");
    EXPECT_TRUE(p.bFrottementNegatif);
    EXPECT_EQ(p.dSurchargeP0, 12.5);
    EXPECT_TRUE(p.bFrottementNegatifGroupe);
    EXPECT_EQ(p.nFiles, 1);
    EXPECT_EQ(p.dEntraxeFile, 2.4);
    EXPECT_EQ(p.dEntraxeFilesVoisines, 3.0);
    EXPECT_TRUE(p.bVerifierBeton);
    EXPECT_EQ(p.nGroupeBetonNF, 2);
    EXPECT_EQ(p.dFc28, 25.0);
}

TEST_F(DeepFoundationWindow, TheInclusionWindowShowsAndEditsTheTypeTheInclusionIsComputedWith)
{
    if (!Open("inclusions-rigides.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    // The pile record and the inclusion hold different types: the window shows the inclusion's,
    // which the calculation and the pages use, under each standard.
    for (const int standard : {3, 5, 10}) {
        g_ConfigSortie.g_standard = standard;
        CListeTypesPieu types;
        types.FillForStandard(standard, g_ConfigSortie.g_testKind);
        // Rebuilds the list as the inclusion page shows it, codes and labels side by side, so that
        // a position in the combo box is also an index into both vectors.
        std::vector<int> codes; // the inclusion's list: positions 4, 16 and 17 left out
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < types.vnCodes.size(); ++i)
            if (i != 4 && i != 16 && i != 17) {
                codes.push_back(types.vnCodes[i]);
                labels.push_back(types.aLibelles[i]);
            }
        ASSERT_GE(codes.size(), 3u) << standard;
        // Picks the record's type field for the standard under test: 3 uses nTypeF62, 5 uses
        // nTypeDTU and the remaining one nTypeNF. It returns a reference so the same lambda both
        // sets and reads, and it takes the inclusion as well as the pile because both can be used
        // as a CFondationProf.
        auto code = [standard](CFondationProf& p) -> int& {
            return standard == 3 ? p.nTypeF62 : standard == 5 ? p.nTypeDTU : p.nTypeNF;
        };
        // Two different codes, so the label shown tells which record the window reads: labels[0]
        // would mean the pile's, labels[1] the inclusion's.
        code(g_FondationProf) = codes[0];
        code(g_InclusionRigide) = codes[1];
        CDialFondProf dialog;
        dialog.show();
        ShowPage(dialog, 1);
        auto* list = On<QComboBox>(dialog, 1, 1904);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentText().toStdString(), labels[1]) << "standard " << standard;
        // Position 2 differs from both starting codes, so finding codes[2] in each record shows
        // that both were written.
        list->setCurrentIndex(2);
        EXPECT_EQ(code(g_InclusionRigide), codes[2]) << "standard " << standard;
        EXPECT_EQ(code(g_FondationProf), codes[2]) << "standard " << standard;
        // Leaves by Escape, so the next standard starts from a closed window.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(code(g_InclusionRigide), codes[1]) << "Annuler puts the inclusion's type back";
    }
}

// The base depth is typed below the natural ground, as the head depth is: head 2 m and base 12 m give a
// pile of 10 m whose base lies 12 m down (as the page and the calculation read it), and the unit beside
// the base says "/ au TN" as the head's does.
TEST_F(DeepFoundationWindow, BaseDepthIsFromTheNaturalGroundAsItsUnitSays)
{
    if (!Open("pieu-pressio.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    CModeCote& levels = g_DonneesGenerales.modeCote;
    // Levels are now plain depths, so the figures typed below are stored as they are, with no
    // reference level subtracted.
    levels.SetElevationMode(false, levels.nTypeSaisie);
    CDialFondProf dialog;
    dialog.show();
    ShowPage(dialog, 2);
    Type(dialog, 2, 1196, "2");
    Type(dialog, 2, 1197, "12");
    EXPECT_DOUBLE_EQ(g_FondationProf.dProfBase, 12.0);
    // Length is base minus head: 12 - 2 = 10. Reading the typed base as a length would give 12
    // here and a base at 14.
    EXPECT_DOUBLE_EQ(g_FondationProf.dLongueur, 10.0);
    EXPECT_EQ(On<QLabel>(dialog, 2, 1621)->text().toStdString(), GetText(106));
    EXPECT_EQ(On<QLabel>(dialog, 2, 1619)->text().toStdString(), GetText(106));
}

TEST_F(DeepFoundationWindow, InclusionPlatformSurvivesASaveAndReopen)
{
    if (!Open("inclusions-rigides.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    g_ConfigSortie.g_standard = 10;
    g_DonneesGenerales.modeCote.SetElevationMode(false, g_DonneesGenerales.modeCote.nTypeSaisie);
    {
        CDialFondProf dialog;
        dialog.show();
        ShowPage(dialog, 1);
        // The inclusion's list leaves out positions 4, 16 and 17: the entry shown at 4 is code 5.
        On<QComboBox>(dialog, 1, 1904)->setCurrentIndex(4);
        EXPECT_EQ(g_InclusionRigide.nTypeNF, 5);
        // The circular section is chosen before the width is typed, so 0.4 is a diameter and the
        // coverage ratio below uses a radius of 0.2.
        Click(dialog, 2, 1349);
        Type(dialog, 2, 1194, "0,4");
        ShowPage(dialog, 6);
        On<QComboBox>(dialog, 6, 2125)->setCurrentIndex(1);
        EXPECT_FALSE(On<QWidget>(dialog, 6, 2144)->isHidden());
        Type(dialog, 6, 2127, "2");
        Type(dialog, 6, 2128, "2");
        // pi * 0.2^2 / (2 * 2) = 0.0314159...
        EXPECT_EQ(On<QLineEdit>(dialog, 6, 2144)->text(), "0.0314");
        Type(dialog, 6, 2133, "12");
        Type(dialog, 6, 2134, "0,5");
        // The modulus divided by the coefficient: 12 / 0.5 = 24. A coefficient of 0 would divide
        // by zero, so a dash is shown instead.
        EXPECT_EQ(On<QLineEdit>(dialog, 6, 2135)->text(), "24");
        Type(dialog, 6, 2134, "0");
        EXPECT_EQ(On<QLineEdit>(dialog, 6, 2135)->text(), "-") << "no modulus for a coefficient of 0";
        // Puts a usable coefficient back before "Terminer"; 0.5 is also the value looked for in
        // the file.
        Type(dialog, 6, 2134, "0.5");
        EXPECT_TRUE(On<QWidget>(dialog, 6, 2108)->isHidden());
        Click(dialog, 6, 2110);
        EXPECT_FALSE(On<QWidget>(dialog, 6, 2108)->isHidden());
        Type(dialog, 6, 2130, "0,45");
        Finish(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    const CProjet fresh = Reopen();
    const CInclusionRigide& r = fresh.InclusionRigide;
    EXPECT_EQ(r.nTypeNF, 5);
    // Type and width are kept in both the inclusion's record and the pile's, and the file must
    // hold the same figure in each.
    EXPECT_EQ(fresh.FondationProf.nTypeNF, 5);
    EXPECT_EQ(r.dB, 0.4);
    EXPECT_EQ(fresh.FondationProf.dB, 0.4);
    EXPECT_EQ(r.nModele, 3);
    EXPECT_EQ(r.dMailleX, 2.0);
    EXPECT_EQ(r.dMailleY, 2.0);
    // pi * 0.04 / 4 = 0.0314159 is stored rounded to five decimals, while the field shows four, so
    // the stored value is not the one read off the screen.
    EXPECT_DOUBLE_EQ(r.dTauxRecouvrement, 0.03142);
    EXPECT_EQ(r.dEmMatelas, 12.0);
    EXPECT_EQ(r.dAlphaMatelas, 0.5);
    EXPECT_EQ(r.dEpaisseurMatelas, 0.45);
    EXPECT_TRUE(r.bImposerKTanDelta);
}

TEST_F(DeepFoundationWindow, HeadAboveTheGroundAddsTheFillToEverySounding)
{
    if (!Open("pieu-pressio.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    g_ConfigSortie.g_standard = 3;
    g_ConfigSortie.g_testKind = 0;
    g_DonneesGenerales.modeCote.SetElevationMode(false, g_DonneesGenerales.modeCote.nTypeSaisie);
    // A reference to the live list, which "Terminer" will extend. That is why the counts are
    // copied before the window opens.
    const auto& soundings = g_DonneesGenerales.GetSoundings(5);
    ASSERT_FALSE(soundings.empty());
    // The expected count of two extra points holds only for a sounding with nothing above the
    // ground, so the sample is checked for that first.
    for (const CValPressio& s : soundings)
        ASSERT_TRUE(s.Count() == 0 || s.vProfondeur[0] >= 0.0) << "the sample starts at the ground";
    std::vector<int> counts;
    for (const CValPressio& s : soundings)
        counts.push_back(s.Count());
    {
        CDialFondProf dialog;
        dialog.show();
        EXPECT_TRUE(On<QWidget>(dialog, 2, 1497)->isHidden());
        // A negative depth puts the head above the ground, which makes the fill's fields appear
        // with 1 and 10 already in them.
        Type(dialog, 2, 1196, "-1,5");
        EXPECT_FALSE(On<QWidget>(dialog, 2, 1497)->isHidden());
        EXPECT_EQ(On<QLineEdit>(dialog, 2, 1491)->text(), "1");
        EXPECT_EQ(On<QLineEdit>(dialog, 2, 1492)->text(), "10");
        Type(dialog, 2, 1491, "0,8");
        Finish(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    const CProjet fresh = Reopen();
    const auto& after = fresh.DonneesGenerales.GetSoundings(5);
    ASSERT_EQ(after.size(), counts.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const CValPressio& s = after[i];
        // The fill is two points placed before the sounding's own: one at the head, -1.5 m, and
        // one at -0.01 m, just above the ground, so it does not share a depth with a point at 0.
        ASSERT_EQ(s.Count(), counts[i] + 2) << "sounding " << i;
        EXPECT_EQ(s.vProfondeur[0], -1.5);
        EXPECT_EQ(s.vProfondeur[1], -0.01);
        // Both points carry the same values, so the fill is uniform: the typed 0.8 and the
        // untouched default 10.
        for (int k : {0, 1}) {
            EXPECT_EQ(s.vValeur1[static_cast<std::size_t>(k)], 0.8);
            EXPECT_EQ(s.vValeur2[static_cast<std::size_t>(k)], 10.0);
            EXPECT_EQ(s.vValeur3[static_cast<std::size_t>(k)], 4.0) << "default fill category of Fascicule 62";
        }
    }
}

TEST_F(DeepFoundationWindow, InertiaComputedIsStoredAsShown)
{
    if (!Open("pieu-transversal.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    CDialFondProf dialog;
    dialog.show();
    Click(dialog, 2, 1349);
    // 0.6 m is 60 cm, the unit in which the inertia is worked out: 60^4 = 12960000, times pi / 64.
    Type(dialog, 2, 1194, "0,6");
    Click(dialog, 5, 1946);
    // pi * 60^4 / 64 = 636172.51235 cm4: kept to 4 decimals and shown as kept, never cut to 636200.
    EXPECT_EQ(On<QLineEdit>(dialog, 5, 1398)->text(), "636172.5124");
    // Already stored before "Terminer", with the same four decimals as the field. Exact equality
    // is meant here: reading the text back must give the very same double.
    EXPECT_EQ(g_FondationProf.dIw, 636172.5124);
    Pictures(dialog, "inertie-calculee");
    Click(dialog, 5, 1425);
    EXPECT_EQ(g_FondationProf.nLiaisonTete, 3);
    Finish(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(g_FondationProf.dIw, 636172.5124) << "Terminer reads the field back to the same value";
}

// « Calculer » of an inertia of a pile whose section is not given (a new pile: width 0; an elongated
// section without its largest dimension) says which dimension to enter and where, and the inertia
// field keeps what it held.
TEST_F(DeepFoundationWindow, InertiaOfAPileWithoutSectionSaysWhyAndKeepsTheField)
{
    if (!Open("pieu-transversal.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    const std::string circular = "Le pieu n'a pas encore de section : son moment d'inertie ne peut pas être calculé.\n"
                                 "Saisissez la largeur de la base de la section circulaire ou carrée à l'onglet "
                                 "« Profondeurs et section ».";
    const std::string elongated = "Le pieu n'a pas encore de section : son moment d'inertie ne peut pas être calculé.\n"
                                  "Saisissez la largeur de la base et la plus grande dimension (L) de la barrette à "
                                  "l'onglet « Profondeurs et section ».";
    // One row per combination of section and « Calculer » button. The member pointer names the
    // record field behind the edit field, so one loop body serves all three inertias. `says` is a
    // reference to a string above, which must therefore outlive the table.
    struct Case {
        int shape; // 1349 circular or square, 1350 elongated
        const char* width;
        const char* length;
        int button, field;
        double CFondationProf::*member;
        const std::string& says;
    };
    const Case cases[] = {
        {1349, "0", "0", 1946, 1398, &CFondationProf::dIw, circular},
        {1349, "0", "2", 1948, 1400, &CFondationProf::dIt, circular},
        {1350, "0,5", "0", 1947, 1399, &CFondationProf::dIv, elongated},
        {1350, "0", "2", 1946, 1398, &CFondationProf::dIw, elongated},
    };
    for (const Case& c : cases) {
        CDialFondProf dialog;
        dialog.show();
        Click(dialog, 2, c.shape);
        Type(dialog, 2, 1194, c.width);
        Type(dialog, 2, 1352, c.length);
        // A value that is neither 0 nor a likely result, so that a field cleared or recalculated
        // by mistake would be noticed.
        Type(dialog, 5, c.field, "1234,5");
        const double before = g_FondationProf.*(c.member);
        ASSERT_EQ(before, 1234.5);
        const std::string shown = On<QLineEdit>(dialog, 5, c.field)->text().toStdString();
        // The recorder keeps its texts from one case to the next; clearing it here leaves only
        // what this press of the button shows.
        messages.Clear();
        Click(dialog, 5, c.button);
        EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{c.says}) << c.width << " x " << c.length;
        EXPECT_EQ(On<QLineEdit>(dialog, 5, c.field)->text().toStdString(), shown) << c.button;
        EXPECT_EQ(g_FondationProf.*(c.member), before) << c.button;
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
}

TEST_F(DeepFoundationWindow, BadFieldOrFormulaKeepsTheWindowOpenAndNamesIt)
{
    if (!Open("pieu-pressio.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    CDialFondProf dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // setText does not go through the keystrokes, so a text that typing might refuse can reach the
    // check made by "Terminer".
    On<QLineEdit>(dialog, 2, 1202)->setText("1.2.3");
    Finish(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« Hauteur où le frottement est négligé (m) » : entrez un nombre."});
    // The field is on page 2 while the window opened on another page, so the refusal must also
    // bring that page forward for the field to take the focus.
    EXPECT_EQ(QApplication::focusWidget(), On<QWidget>(dialog, 2, 1202));
    // Corrected and cleared from the record so that the next refusal can come only from the
    // formula.
    On<QLineEdit>(dialog, 2, 1202)->setText("0");
    messages.Clear();
    const std::string before = g_FondationProf.sFormuleAire;
    // The closing parenthesis is missing. The field accepts this while it is being typed, since
    // any formula is incomplete at some point, and "Terminer" is where it is refused.
    Type(dialog, 2, 1189, "pi*(B/2");
    Finish(dialog);
    EXPECT_EQ(g_FondationProf.sFormuleAire, before) << "a formula that gives no number is not stored";
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.Shown().size(), 1U);
    EXPECT_EQ(messages.ShownTexts()[0], FormatText(42801, "pi*(B/2"));
    EXPECT_EQ(QApplication::focusWidget(), On<QWidget>(dialog, 2, 1189));
    // Two refused presses of "Terminer" must leave the project unmodified, even though valid edits
    // reach the records while the window is open.
    EXPECT_FALSE(document.IsModified());
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

TEST_F(DeepFoundationWindow, EveryWayOutButFinishLeavesTheSavedFileByteIdentical)
{
    // The two samples have different pages, so between them the branch below edits every kind of
    // page this test covers.
    for (const char* file : {"inclusions-rigides.tvx", "pieu-pressio.tvx"}) {
        if (!Open(file))
            GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
        g_ConfigSortie.g_standard = 10; // shows the traction options of the general data
        const auto before = folder / "before.tvx";
        // Saved after the standard is changed, so that change is in both files and does not count
        // as a difference. It also clears the modified flag tested after each exit.
        ASSERT_TRUE(document.OnSaveDocument(before));
        const std::function<void(CDialFondProf&)> exits[] = {
            [](CDialFondProf& d) { QTest::keyClick(&d, Qt::Key_Escape); },
            [](CDialFondProf& d) { QTest::mouseClick(d.findChild<QPushButton*>("2"), Qt::LeftButton); },
            [](CDialFondProf& d) { d.close(); },
        };
        int n = 0;
        for (const auto& leave : exits) {
            {
                CDialFondProf dialog;
                dialog.show();
                // The edits touch general data, depths, width and shape, so the restore is tried
                // on several records and not just on the pile's.
                Click(dialog, 1, 1310);
                Type(dialog, 1, 2077, "15");
                Click(dialog, 1, 1987);
                Type(dialog, 2, 1197, "14,5");
                Type(dialog, 2, 1194, "0,9");
                Click(dialog, 2, 1350);
                // Page 6 is there for an inclusion, pages 3 and 4 for a pile; asking for a page
                // the window does not have would fail inside On.
                if (g_ConfigSortie.g_foundationKind == 4) {
                    // Shows that the edit really reached the inclusion's record, so the identical
                    // file below proves a restore and not an edit that was never stored.
                    EXPECT_EQ(g_InclusionRigide.dB, 0.9);
                    Type(dialog, 6, 2127, "3");
                    Click(dialog, 6, 2110);
                } else {
                    Click(dialog, 3, 1279);
                    Click(dialog, 4, 1802);
                }
                leave(dialog);
                EXPECT_EQ(dialog.result(), QDialog::Rejected);
            }
            EXPECT_FALSE(document.IsModified());
            const auto after = folder / "after.tvx";
            ASSERT_TRUE(document.OnSaveDocument(after));
            // Byte comparison catches any field left changed, including those set as a side effect
            // of a click, without listing them.
            EXPECT_EQ(testsupport::FileBytes(after), testsupport::FileBytes(before)) << file << " exit " << n++;
        }
    }
}

// Drives the modal window that `open` shows: `drive` runs on it once it is up.
template <typename D>
void OnModal(const std::function<void()>& open, const std::function<void(D&)>& drive)
{
    bool seen = false;
    // Must be queued before open() runs, since open() blocks until the modal window closes.
    // `drive` has to end by closing that window, as nothing here closes it afterwards.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        drive(*dialog);
    });
    open();
    // A window that did not appear would leave `drive` uncalled and its expectations unchecked;
    // this turns that into a failure.
    EXPECT_TRUE(seen);
}

void TypeIn(QWidget& dialog, int id, const char* text)
{
    auto* edit = dialog.findChild<QLineEdit*>(QString::number(id));
    ASSERT_NE(edit, nullptr) << id;
    // Sets the text in one step, without focus or keystrokes, so it also works for text that the
    // keyboard filter would refuse. The field signals one change and not one per character.
    edit->setText(text);
}

TEST_F(DeepFoundationWindow, SlopeAndWidthWindowsStoreOnTerminerOnly)
{
    if (!Open("pieu-transversal.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    // The restored values checked at the end are these, so they must differ from everything the
    // side windows store.
    g_FondationProf.bTalus = false;
    g_FondationProf.dAngleTalus = 0.0;
    g_FondationProf.bLargeurBaseDifferente = false;
    CDialFondProf dialog;
    dialog.show();
    const auto openSlope = [&] { Click(dialog, 5, 1456); };
    OnModal<CDialDefTalusPI>(openSlope, [](CDialDefTalusPI& slope) {
        // Typed and then dropped: the second opening uses other figures, so a leftover 33.5 would
        // show.
        TypeIn(slope, 1082, "33,5");
        QTest::keyClick(&slope, Qt::Key_Escape);
    });
    EXPECT_EQ(g_FondationProf.dAngleTalus, 0.0) << "Escape stores nothing";
    OnModal<CDialDefTalusPI>(openSlope, [this](CDialDefTalusPI& slope) {
        EXPECT_EQ(slope.windowTitle().toStdString(), GetText(1880));
        TypeIn(slope, 1082, "33,56789");
        TypeIn(slope, 1083, "2");
        // The same id as the button on page 5 that opened this window. Ids are looked up from the
        // window in hand, so the two do not clash.
        slope.findChild<QCheckBox*>("1456")->setChecked(true);
        Picture(slope, "deep-slope");
        QTest::mouseClick(slope.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    // 33.56789 is rounded to four decimals when stored, giving 33.5679.
    EXPECT_EQ(g_FondationProf.dAngleTalus, 33.5679);
    EXPECT_EQ(g_FondationProf.dDistanceTalus, 2.0);
    EXPECT_TRUE(g_FondationProf.bTalus);

    const auto openWidth = [&] { Click(dialog, 2, 1212); };
    OnModal<DialDicontB>(openWidth, [this](DialDicontB& width) {
        // The width formula depends on the box 1210, so the box is set before anything is entered.
        EXPECT_FALSE(width.findChild<QWidget*>("1212")->isEnabled()) << "no enlarged base: nothing to type";
        width.findChild<QCheckBox*>("1210")->setChecked(true);
        TypeIn(width, 1211, "8,5");
        // Ends on an operator and so gives no value; the window must refuse it, name it in the
        // message and let the user correct it.
        TypeIn(width, 1212, "1.5*");
        QTest::mouseClick(width.findChild<QPushButton*>("1"), Qt::LeftButton);
        EXPECT_TRUE(width.isVisible()) << "a width that gives no number keeps the window open";
        EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{FormatText(42801, "1.5*")});
        TypeIn(width, 1212, "1.5*B");
        Picture(width, "deep-width");
        QTest::mouseClick(width.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    // The side window's "Terminer" writes straight into the pile's record, although the main
    // window has not been accepted.
    EXPECT_TRUE(g_FondationProf.bLargeurBaseDifferente);
    EXPECT_EQ(g_FondationProf.dProfLargeurBase, 8.5);
    EXPECT_EQ(g_FondationProf.sFormuleLargeurBase, "1.5*B");
    // The main window restores what it found when it was opened, so it also undoes what accepted
    // side windows stored in the meantime.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(g_FondationProf.bTalus) << "the window's Annuler puts the slope back too";
    EXPECT_FALSE(g_FondationProf.bLargeurBaseDifferente);
}

TEST_F(DeepFoundationWindow, PileTypesByDepthAreAddedSortedAndPutBackOnAnnuler)
{
    if (!Open("pieu-pressio.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    g_ConfigSortie.g_standard = 3;
    g_ConfigSortie.g_testKind = 0;
    g_FondationProf.bTypeVariable = false;
    g_FondationProf.nNbIntervalles = 0;
    CListeTypesPieu types;
    types.FillForStandard(3, 0);
    CDialFondProf dialog;
    dialog.show();
    Click(dialog, 1, 1360);
    EXPECT_TRUE(g_FondationProf.bTypeVariable);
    // With types by depth switched on, this picture takes the place of the type list, and clicking
    // it opens the intervals.
    QWidget* picture = On<QWidget>(dialog, 1, 1362);
    ASSERT_FALSE(picture->isHidden());
    EXPECT_TRUE(On<QWidget>(dialog, 1, 1904)->isHidden());
    const auto openIntervals = [&] { QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(20, 20)); };
    // Adds one interval. A position picks a type from the list; -1 with a typed text stands for a
    // user who writes a code by hand. A null `typed` leaves the picked entry as it is.
    const auto add = [](CDial_Val_TypePieu& d, const char* depth, int position, const char* typed) {
        TypeIn(d, 1002, depth);
        auto* box = d.findChild<QComboBox*>("1022");
        box->setCurrentIndex(position);
        if (typed != nullptr)
            box->setEditText(typed);
        QTest::mouseClick(d.findChild<QPushButton*>("1006"), Qt::LeftButton);
    };
    OnModal<CDial_Val_TypePieu>(openIntervals, [&](CDial_Val_TypePieu& d) {
        add(d, "4,5", 2, nullptr);
        add(d, "0", 0, nullptr);
        add(d, "4.5", 1, nullptr);  // that depth has its interval
        add(d, "7", -1, "99");     // past the list
        add(d, "7", -1, "0");      // no type
        // One message for each refused entry, in order: the repeated depth, then the two codes
        // that are not in the list. "4,5" and "4.5" are the same depth, so the third entry is
        // refused whatever its type.
        EXPECT_EQ(messages.ShownIds(), (std::vector<int>{10100, 10098, 10098}));
        EXPECT_EQ(d.List()->GetItemCount(), 2);
        // The list's menu: sort, then delete the row selected (none: nothing goes).
        menus.Queue(32836);
        ListMenu(d.List());
        menus.Queue(32834);
        ListMenu(d.List());
        EXPECT_EQ(d.List()->GetItemCount(), 2);
        Picture(d, "deep-pile-types");
        QTest::mouseClick(d.findChild<QPushButton*>("1009"), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    ASSERT_EQ(g_FondationProf.nNbIntervalles, 2);
    EXPECT_EQ(g_FondationProf.dProfIntervalle[0], 0.0) << "sorted by depth";
    EXPECT_EQ(g_FondationProf.dProfIntervalle[1], 4.5);
    EXPECT_EQ(g_FondationProf.nTypeIntervalleF62[0], types.vnCodes[0]);
    // vnCodes[2] came with the first 4.5 m entry. The refused repeat carried position 1, so
    // finding [2] shows that it did not overwrite the type.
    EXPECT_EQ(g_FondationProf.nTypeIntervalleF62[1], types.vnCodes[2]);
    EXPECT_EQ(g_FondationProf.nTypeIntervalleNF[1], 0) << "the other standards' columns get 0";
    Picture(dialog, "deep-type-picture");

    for (const bool escape : {false, true}) {
        // Deleting the whole list asks for confirmation, and the answer must be waiting before the
        // button is pressed.
        messages.QueueAnswer(platform::MessageAnswer::Yes);
        OnModal<CDial_Val_TypePieu>(openIntervals, [&](CDial_Val_TypePieu& d) {
            QTest::mouseClick(d.findChild<QPushButton*>("1016"), Qt::LeftButton);
            // The intervals are gone from the record while the window is still open, so the count
            // of 2 checked after it closes is a true restore.
            EXPECT_EQ(g_FondationProf.nNbIntervalles, 0);
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                QTest::mouseClick(d.findChild<QPushButton*>("1010"), Qt::LeftButton);
        });
        EXPECT_EQ(g_FondationProf.nNbIntervalles, 2) << (escape ? "Escape" : "Annuler") << " puts the intervals back";
    }
    // "Supprimer la sélection" on the clicked row leaves the row selected on the interval that moved
    // up into its place: a second press deletes that one.
    OnModal<CDial_Val_TypePieu>(openIntervals, [&](CDial_Val_TypePieu& d) {
        CXListCtrl* list = d.List();
        // A real click, so the row is selected through the list's own mouse handling and the
        // button acts on what the user would see selected.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetSubItemRect(0, 0).center());
        QTest::mouseClick(d.findChild<QPushButton*>("1015"), Qt::LeftButton);
        ASSERT_EQ(g_FondationProf.nNbIntervalles, 1);
        EXPECT_EQ(g_FondationProf.dProfIntervalle[0], 4.5);
        EXPECT_EQ(list->GetCurSel(), 0);
        // Looks at the rows as drawn as well as the index the list reports, since a user can go
        // only by the former.
        EXPECT_EQ(testsupport::RowsDrawnSelected(*list), std::vector<int>{0});
        QTest::mouseClick(d.findChild<QPushButton*>("1015"), Qt::LeftButton);
        EXPECT_EQ(g_FondationProf.nNbIntervalles, 0);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

TEST_F(DeepFoundationWindow, ModulusByDepthStoresDepthsInOrderAndAnnulerPutsThePileBack)
{
    if (!Open("pieu-pressio.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    CModeCote& levels = g_DonneesGenerales.modeCote;
    levels.SetReference(100.0);
    levels.SetElevationMode(true, levels.nTypeSaisie);
    // An empty profile, so the rows counted below are those this test adds.
    g_FondationProf.bModuleVariable = false;
    g_FondationProf.vModuleProfondeur.clear();
    CDialFondProf dialog;
    dialog.show();
    const auto open = [&] { Click(dialog, 2, 1213); };
    const auto add = [](CDialEBVar& d, const char* level, const char* e) {
        TypeIn(d, 1002, level);
        TypeIn(d, 1215, e);
        QTest::mouseClick(d.findChild<QPushButton*>("1006"), Qt::LeftButton);
    };
    OnModal<CDialEBVar>(open, [&](CDialEBVar& d) {
        EXPECT_FALSE(d.findChild<QWidget*>("1006")->isEnabled()) << "switch off: no entry";
        d.findChild<QCheckBox*>("2036")->setChecked(true);
        // Elevations 94, 98 and 96 are depths 6, 2 and 4.
        add(d, "94", "30000");
        add(d, "98", "20000");
        add(d, "96", "25000");
        add(d, "96", "1");
        // One refusal, for the second entry at 96. Its modulus of 1 must not replace 25000, which
        // the final comparison confirms.
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{10100});
        CORVAGridCtrl* grid = d.Grid();
        ASSERT_EQ(grid->rowCount(), 3);
        // Rows are put in order of depth as they are added: elevations 98, 96, 94 are depths 2, 4,
        // 6, although 94 was entered first.
        EXPECT_EQ(grid->item(0, 0)->text(), "98");
        // A fourth layer picked with a click and deleted: the row left selected is the one drawn so.
        add(d, "90", "5000");
        ASSERT_EQ(grid->rowCount(), 4);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(3, 1)).center());
        EXPECT_EQ(testsupport::GridRowsDrawnSelected(grid), std::vector<int>{3});
        QTest::mouseClick(d.findChild<QPushButton*>("1015"), Qt::LeftButton);
        ASSERT_EQ(grid->rowCount(), 3);
        // The last row, index 3, was deleted, so no row moves up into its place and the selection
        // falls back to the new last row, index 2.
        EXPECT_EQ(grid->FirstSelectedRow(), 2);
        EXPECT_EQ(testsupport::GridRowsDrawnSelected(grid), std::vector<int>{2}) << "the row a next delete takes";
        // The top layer's level edited to 92 (depth 8): sorted into place on OK.
        grid->setFocus();
        // Cell (0, 0) is the level of the top layer, which carries 20000. It is edited in the
        // grid's own editor, found below as its child line edit.
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Return);
        QLineEdit* editor = grid->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "92");
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the event loop run so that work posted when the editor closes is done before the
        // record is read.
        QTest::qWait(20);
        // The edited layer is still first although it is now the deepest: 100 - 92 = 8, followed
        // by 4 and 6. Ordering waits for OK.
        EXPECT_EQ(g_FondationProf.vModuleProfondeur[0].first, 8.0) << "the grid edit is a depth at once";
        Picture(d, "deep-modulus");
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "Enter does not close the window";
        EXPECT_EQ(d.findChild<QPushButton*>("1")->text(), "OK");
        // Junk left in an entry field keeps the window open on it, with nothing stored.
        messages.Clear();
        TypeIn(d, 1215, "12a");
        QTest::mouseClick(d.findChild<QPushButton*>("1"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.Shown().size(), 1U);
        EXPECT_EQ(QApplication::focusWidget(), d.findChild<QWidget*>("1215"));
        // Sorting is the visible sign that OK went through, so 8 still in first place shows that
        // the refusal came before it.
        EXPECT_EQ(g_FondationProf.vModuleProfondeur[0].first, 8.0) << "not sorted yet: OK did not finish";
        // The entry fields are checked even when they hold no layer to add, so a number must be
        // there before OK can succeed.
        TypeIn(d, 1215, "0");
        QTest::mouseClick(d.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    using Layers = std::vector<std::pair<double, double>>;
    // Pairs are sorted whole: the 20000 layer moved from depth 2 to 8 and now comes last, with its
    // modulus still attached.
    EXPECT_EQ(g_FondationProf.vModuleProfondeur, (Layers{{4.0, 25000.0}, {6.0, 30000.0}, {8.0, 20000.0}}));
    EXPECT_TRUE(g_FondationProf.bModuleVariable);
    for (const bool escape : {false, true}) {
        messages.QueueAnswer(platform::MessageAnswer::Yes);
        OnModal<CDialEBVar>(open, [&](CDialEBVar& d) {
            QTest::mouseClick(d.findChild<QPushButton*>("1016"), Qt::LeftButton);
            // Both the layers and the switch are changed, so each exit has two things to put back.
            d.findChild<QCheckBox*>("2036")->setChecked(false);
            EXPECT_TRUE(g_FondationProf.vModuleProfondeur.empty());
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                QTest::mouseClick(d.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        EXPECT_EQ(g_FondationProf.vModuleProfondeur.size(), 3U);
        EXPECT_TRUE(g_FondationProf.bModuleVariable);
    }
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

TEST_F(DeepFoundationWindow, NegativeFrictionLayersOfTwoSetsSurviveASaveAndAnnulerPutsThemBack)
{
    if (!Open("pieu-pressio.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    g_ConfigSortie.g_standard = 10;
    g_DonneesGenerales.nModelisation = 0; // pile model: one layer set per sounding
    auto& soundings = g_DonneesGenerales.GetSoundings(5);
    ASSERT_FALSE(soundings.empty());
    if (soundings.size() < 2)
        soundings.push_back(soundings[0]); // the file keeps one layer set per sounding
    // One empty set per sounding, so the counts below are only of layers typed here and the spin
    // box has a second set to go to.
    g_FondationProf.vSolsFrottementNegatif.assign(soundings.size(), CSolsFn());
    g_FondationProf.nSolsCourant = 0;
    g_FondationProf.bFrottementNegatif = true;
    // The user enters a thickness, not a level: the window adds it to the bottom of the layer
    // above.
    const auto add = [](CDialValSolsFn& d, const char* thickness, const char* k, const char* gamma) {
        TypeIn(d, 1786, thickness);
        TypeIn(d, 1484, k);
        TypeIn(d, 1151, gamma);
        QTest::mouseClick(d.findChild<QPushButton*>("1480"), Qt::LeftButton);
    };
    {
        CDialFondProf dialog;
        dialog.show();
        const auto open = [&] { Click(dialog, 3, 1478); };
        OnModal<CDialValSolsFn>(open, [&](CDialValSolsFn& d) {
            EXPECT_FALSE(d.findChild<QWidget*>("1900")->isHidden()) << "sets by sounding";
            add(d, "2", "0,15", "18");
            add(d, "3.5", "0.2", "19");
            EXPECT_EQ(d.List()->GetItemCount(), 2);
            d.findChild<QSpinBox*>("1900")->stepUp();
            EXPECT_EQ(d.findChild<QLineEdit*>("1903")->text(), "2");
            // Each sounding has its own layers; the two just typed belong to the first set and
            // come back with stepDown.
            EXPECT_EQ(d.List()->GetItemCount(), 0) << "the second set is empty";
            add(d, "12.345", "0.45", "20");
            EXPECT_EQ(d.List()->GetItemText(0, 1), "12.3");
            // With the 12.345 m layer this makes 20. The call after the loop is the twenty-first,
            // the one that is refused.
            for (int i = 1; i < 20; ++i)
                add(d, "1", "0.1", "18");
            add(d, "1", "0.1", "18");
            EXPECT_EQ(messages.ShownIds(), std::vector<int>{10149}) << "20 layers at most";
            Picture(d, "deep-layers");
            // A row selected in one sounding's set is no row of another's: back on the first set,
            // none is selected and "Supprimer le sol sélectionné" deletes nothing.
            QTest::mouseClick(d.List()->viewport(), Qt::LeftButton, {}, d.List()->GetSubItemRect(1, 0).center());
            d.findChild<QSpinBox*>("1900")->stepDown();
            EXPECT_EQ(d.List()->GetItemCount(), 2);
            EXPECT_EQ(d.List()->GetCurSel(), -1);
            QTest::mouseClick(d.findChild<QPushButton*>("1489"), Qt::LeftButton);
            EXPECT_EQ(d.List()->GetItemCount(), 2);
            QTest::mouseClick(d.findChild<QPushButton*>("1009"), Qt::LeftButton);
            EXPECT_EQ(d.result(), QDialog::Accepted);
        });
        // The user was moving between sets, but closing the window gives back the current set the
        // project had before.
        EXPECT_EQ(g_FondationProf.nSolsCourant, 0) << "the current set is the one before";
        // Annuler after deleting every layer of the first set puts them back.
        OnModal<CDialValSolsFn>(open, [this](CDialValSolsFn& d) {
            // Empties the first set, which the later check on sets[0] would reveal if "Annuler"
            // did not restore it before the outer "Terminer" keeps everything.
            menus.Queue(32835); // the list's menu: the whole list
            ListMenu(d.List());
            EXPECT_EQ(d.List()->GetItemCount(), 0);
            QTest::mouseClick(d.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        Finish(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    const CProjet fresh = Reopen();
    const auto& sets = fresh.FondationProf.vSolsFrottementNegatif;
    ASSERT_GE(sets.size(), 2U);
    ASSERT_EQ(sets[0].Count(), 2);
    EXPECT_EQ(sets[0].dProfBas[0], 2.0);
    EXPECT_EQ(sets[0].dProfBas[1], 5.5) << "bottoms add up the thicknesses";
    EXPECT_EQ(sets[0].dKTanDelta[0], 0.15);
    EXPECT_EQ(sets[0].dGamma[1], 19.0);
    ASSERT_EQ(sets[1].Count(), 20);
    EXPECT_EQ(sets[1].dProfBas[0], 12.345) << "the shown 12.3 does not replace the typed value";
    // Nineteen layers of 1 m under the first one. The sum starts from 12.345 as typed; starting
    // from the displayed 12.3 would give 31.3.
    EXPECT_DOUBLE_EQ(sets[1].dProfBas[19], 12.345 + 19.0);
}

TEST_F(DeepFoundationWindow, TheSelectedNegativeFrictionLayerStaysSelectedThroughDeletesAndEdits)
{
    if (!Open("pieu-pressio.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    g_FondationProf.bFrottementNegatif = true;
    CDialFondProf dialog;
    dialog.show();
    OnModal<CDialValSolsFn>([&] { Click(dialog, 3, 1478); }, [&](CDialValSolsFn& d) {
        // Drops the layers of the sample so that row numbers match the thicknesses typed next.
        // Done with the window open, straight on the set it edits.
        CurrentLayerSet(g_FondationProf).Clear();
        for (const char* thickness : {"1", "2", "3", "4"}) {
            TypeIn(d, 1786, thickness);
            TypeIn(d, 1484, "0.1");
            TypeIn(d, 1151, "18");
            QTest::mouseClick(d.findChild<QPushButton*>("1480"), Qt::LeftButton);
        }
        CXListCtrl* list = d.List();
        EXPECT_EQ(list->GetItemCount(), 4);
        // Row 1 holds the 2 m layer. Bottoms are 1, 3, 6 and 10 m before the deletion, and 1, 4
        // and 8 m after it.
        list->SetCurSel(1); // layer 1 selected, as a click on its row does
        // Layer 1 (2 m) deleted: the row stays selected, on the layer that moved up (3 m), and a
        // second click deletes that one.
        QTest::mouseClick(d.findChild<QPushButton*>("1489"), Qt::LeftButton);
        EXPECT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetCurSel(), 1);
        EXPECT_EQ(list->GetItemText(1, 1), "3");
        // A cell edited on another row keeps the selection where the user put it.
        list->DrawEdit(2, 2);
        if (CXEdit* editor = list->TextEditor(); editor != nullptr) {
            editor->selectAll();
            QTest::keyClicks(editor, "0.3");
            // Ended as opening another cell ends it (Enter would go on to the next cell, which
            // leaves no row selected by the list's own rule).
            list->DrawEdit(0, 3);
            if (CXEdit* other = list->TextEditor(); other != nullptr)
                QTest::keyClick(other, Qt::Key_Escape);
            QApplication::processEvents();
        }
        EXPECT_EQ(list->GetItemText(2, 2), "0.3");
        EXPECT_EQ(list->GetCurSel(), 1);
        // Pressed without selecting again: the row kept through the edit, the 3 m layer, is the
        // one that must go.
        QTest::mouseClick(d.findChild<QPushButton*>("1489"), Qt::LeftButton);
        EXPECT_EQ(list->GetItemCount(), 2);
        // The bottoms are recalculated after each deletion: 1 m, then 1 + 4 = 5 m. A layer removed
        // without that would leave a gap at the old level.
        const CSolsFn& set = CurrentLayerSet(g_FondationProf);
        EXPECT_EQ(set.dProfBas[0], 1.0);
        EXPECT_EQ(set.dProfBas[1], 5.0) << "layers of 1 m and 4 m are left";
        QTest::mouseClick(d.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

// Configuration > Frottement négatif et groupe > Configuration des Sols: three layers typed as 1, 2, 3
// (2, 3 and 4 m), a click on the second row, « Supprimer le sol sélectionné » twice. Each press acts
// on the row drawn selected (looked at on a picture of the list, with the focus on the button): the
// 3 m layer, then the 4 m one that took its place, shown selected in between. The presses are
// Return and the keypad's Enter on the focused button.
TEST_F(DeepFoundationWindow, TheNegativeFrictionLayerDeletedIsTheOneDrawnSelected)
{
    if (!Open("pieu-pressio.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    g_FondationProf.bFrottementNegatif = true;
    CDialFondProf dialog;
    dialog.show();
    OnModal<CDialValSolsFn>([&] { Click(dialog, 3, 1478); }, [&](CDialValSolsFn& d) {
        CurrentLayerSet(g_FondationProf).Clear();
        for (const char* thickness : {"2", "3", "4"}) {
            TypeIn(d, 1786, thickness);
            TypeIn(d, 1484, "0.1");
            TypeIn(d, 1151, "18");
            QTest::mouseClick(d.findChild<QPushButton*>("1480"), Qt::LeftButton);
        }
        CXListCtrl* list = d.List();
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetItemText(0, 0), "1");
        EXPECT_EQ(list->GetItemText(2, 0), "3") << "numbered as typed";
        EXPECT_EQ(d.findChild<QLineEdit*>("1481")->text(), "4") << "the next layer's number";
        // Adding layers selects none of them, so the selection seen further on comes from the
        // click alone.
        EXPECT_TRUE(testsupport::RowsDrawnSelected(*list).empty());
        // A click in a data cell of the second row selects it: no editor over it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetSubItemRect(1, 2).center());
        EXPECT_EQ(list->TextEditor(), nullptr);
        EXPECT_EQ(testsupport::RowsDrawnSelected(*list), std::vector<int>{1});
        // The button is pressed from the keyboard, as a user who tabbed to it: Return, then the
        // keypad's Enter, each acting as a click.
        QPushButton* deleteSelected = d.findChild<QPushButton*>("1489");
        // Moves the focus off the list, as in real use; the selected row must still be drawn as
        // selected without it.
        deleteSelected->setFocus(Qt::TabFocusReason);
        QTest::keyClick(deleteSelected, Qt::Key_Return);
        // A reference to the live set, so the count and bottoms read after the second press are
        // the new ones.
        const CSolsFn& set = CurrentLayerSet(g_FondationProf);
        ASSERT_EQ(set.Count(), 2);
        // Before the press the bottoms were 2, 5 and 9 m. Removing the 3 m layer moves the one
        // under it up to 2 + 4 = 6 m.
        EXPECT_EQ(set.dProfBas[1], 6.0) << "2 m and 4 m are left: bottoms 2 and 6";
        deleteSelected->setFocus(); // as the press leaves it
        EXPECT_EQ(testsupport::RowsDrawnSelected(*list), std::vector<int>{1});
        EXPECT_EQ(list->GetItemText(1, 1), "4");
        Picture(d, "deep-layers-selected-after-delete");
        // Return and the keypad's Enter are different Qt key codes, so each is tried on the
        // button.
        QTest::keyClick(deleteSelected, Qt::Key_Enter, Qt::KeypadModifier);
        ASSERT_EQ(set.Count(), 1);
        EXPECT_EQ(set.dProfBas[0], 2.0) << "the 4 m layer went, as drawn selected";
        // The deleted row was the last one, so the selection moves up to the row that remains.
        EXPECT_EQ(testsupport::RowsDrawnSelected(*list), std::vector<int>{0});
        QTest::mouseClick(d.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

// Under NF P 94-262 the concrete group follows the pile class: a class without a group offers to
// leave the check (text 10164), a class with one offers its group (10165), a matching one asks nothing.
TEST_F(DeepFoundationWindow, ConcreteGroupFollowsThePileClass)
{
    if (!Open("pieu-pressio.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    g_ConfigSortie.g_standard = 10;
    g_ConfigSortie.g_testKind = 0;
    g_FondationProf.bTypeVariable = false;
    CListeTypesPieu types;
    types.FillForStandard(10, 0);
    // Each row gives a pile code with the group held before, the answer given, and the message
    // ids, check state and group expected afterwards. An empty `asked` means that no question may
    // appear; an id of 0 is a message shown as plain text.
    const struct {
        int code, group;                // type chosen (NF code), group before
        platform::MessageAnswer answer; // to the question, when one is asked
        std::vector<int> asked;
        bool checkAfter;
        int groupAfter;
    } cases[] = {
        {13, 0, platform::MessageAnswer::Yes, {10164}, false, 0}, // class 5: no group, the check goes
        {13, 0, platform::MessageAnswer::No, {10164}, true, 0},
        {15, 1, platform::MessageAnswer::No, {10164}, true, 1},   // class 6: kept on No
        {8, 1, platform::MessageAnswer::Yes, {0}, true, 3},       // class 3 offers group 3 (text, no id)
        {5, 1, platform::MessageAnswer::Yes, {}, true, 1},        // class 1 is group 1 already
    };
    for (const auto& c : cases) {
        // No type yet, so choosing the one under test is a change that the page reacts to.
        g_FondationProf.nTypeNF = 0;
        g_FondationProf.bVerifierBeton = true;
        g_FondationProf.nGroupeBetonNF = c.group;
        // Messages add up over the cases, and ShownIds is compared as a whole list, so each case
        // starts from an empty record.
        messages.Clear();
        messages.QueueAnswer(c.answer);
        CDialFondProf dialog;
        dialog.show();
        ShowPage(dialog, 1);
        On<QComboBox>(dialog, 1, 1904)->setCurrentIndex(types.IndexOfCode(c.code));
        EXPECT_EQ(g_FondationProf.nTypeNF, c.code);
        std::vector<int> asked = messages.ShownIds();
        EXPECT_EQ(asked, c.asked) << "code " << c.code;
        EXPECT_EQ(g_FondationProf.bVerifierBeton, c.checkAfter) << "code " << c.code;
        // The page in front is the type page, yet the controls of page 4 must already match the
        // record.
        EXPECT_EQ(On<QCheckBox>(dialog, 4, 1802)->isChecked(), c.checkAfter) << "code " << c.code;
        EXPECT_EQ(g_FondationProf.nGroupeBetonNF, c.groupAfter) << "code " << c.code;
        EXPECT_EQ(On<QComboBox>(dialog, 4, 1806)->currentIndex(), c.groupAfter) << "code " << c.code;
        // Done for the case where No kept the check on, since the group list still matters there.
        // `asked` was copied earlier, so an equal list means no new question.
        if (c.code == 15) {
            // Choosing a group for a pile of a class without one asks nothing.
            ShowPage(dialog, 4);
            On<QComboBox>(dialog, 4, 1806)->setCurrentIndex(2);
            EXPECT_EQ(messages.ShownIds(), asked);
            EXPECT_EQ(g_FondationProf.nGroupeBetonNF, 2);
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
}

// "Nouveau" after the single lateral pile sample, the single pile chosen again: the lateral tab shows
// the new project's empty fields, not the sample's inertias and moduli.
TEST_F(DeepFoundationWindow, ANewProjectShowsNoneOfTheLastProjectsLateralData)
{
    if (!Open("pieu-transversal.tvx"))
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    // Proves that the sample really left a non-zero inertia in the globals; otherwise the zeros at
    // the end would show nothing.
    ASSERT_EQ(g_FondationProf.dIw, 636172.5);
    ASSERT_TRUE(document.OnNewDocument());
    g_ConfigSortie.g_testKind = 0;
    // Set after OnNewDocument and before the window is built, since the structure decides which
    // pages it gets and page 5 is needed below.
    g_ConfigSortie.g_foundationKind = 6;
    CDialFondProf dialog;
    dialog.show();
    ShowPage(dialog, 5);
    Pictures(dialog, "new-after-lateral-pile");
    for (int field : {1398, 1399, 1400, 1406, 1401})
        EXPECT_EQ(On<QLineEdit>(dialog, 5, field)->text().toDouble(), 0.0) << field;
}

} // namespace
