// The import window as a user drives it (offscreen): the mapping combo by the mouse and by Escape,
// the window on a small screen, and what it says about the cells and rows it could not read.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "platform/qt/ScreenFit.h"
#include "tarvane/controls/DropWnd.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"
#include "tarvane/controls/XEditors.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/soil/DlgImportXl.h"
#include "tarvane/dialogs/soil/tests/SoilTestSupport.h"
#include "tarvane/model/TextTable.h"

namespace {

class ImportDialog : public testing::Test {
protected:
    void SetUp() override
    {
        import.m_targetColumns = {GetText(109), GetText(2501), GetText(2502)};
        import.show();
    }
    // Waits for what the list does on its timers (a combo closes 10 to 60 ms after the key or click).
    static void WaitFor(const std::function<bool()>& done)
    {
        for (int waited = 0; !done() && waited < 5000; waited += 20)
            QTest::qWait(20);
    }
    CXCombo* ClickMappingCell(int row)
    {
        CXListCtrl* mapping = import.Mapping();
        QTest::mouseClick(mapping->viewport(), Qt::LeftButton, Qt::NoModifier, mapping->GetSubItemRect(row, 1).center());
        return mapping->ComboEditor();
    }

    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    CdlgImportXl import;
};

TEST_F(ImportDialog, TheMappingComboDropsDownWithTheMouseAndItsChoiceHoldsAtOk)
{
    ASSERT_TRUE(import.OnFileChanged(FixturePath("sondage.xlsx").string()));
    // A click on the cell opens its combo, a click on the combo drops its list down, a click on
    // the third entry ("(aucune)", Profondeur, Pl, ...) chooses it; then straight to OK.
    CXCombo* combo = ClickMappingCell(1);
    ASSERT_NE(combo, nullptr);
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
    ASSERT_NE(combo->DropWindow(), nullptr) << "the list drops down";
    CDropListBox* list = combo->DropWindow()->ListBox();
    ASSERT_NE(list, nullptr);
    const int rowHeight = list->RowHeight();
    const QPointer<CXCombo> open(combo);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(5, 2 * rowHeight + rowHeight / 2));
    WaitFor([&] { return !open || open->DropWindow() == nullptr; });
    EXPECT_TRUE(!open || open->DropWindow() == nullptr);
    QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
    ASSERT_EQ(import.result(), QDialog::Accepted);
    ASSERT_EQ(import.m_importedRows.size(), 5u);
    EXPECT_EQ(import.m_importedRows[0], (std::vector<std::string>{"", "0.52", ""})) << "Pl of the first row";
}

TEST_F(ImportDialog, EscapeInTheMappingComboClosesTheWindow)
{
    ASSERT_TRUE(import.OnFileChanged(FixturePath("sondage.xlsx").string()));
    CXCombo* combo = ClickMappingCell(0);
    ASSERT_NE(combo, nullptr);
    // With its list dropped, Escape closes the combo only.
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
    ASSERT_NE(combo->DropWindow(), nullptr);
    QTest::keyClick(combo->DropWindow(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(import.isVisible());
    // In the combo, Escape closes the window, nothing imported.
    WaitFor([&] { return import.Mapping()->ComboEditor() == nullptr; });
    combo = ClickMappingCell(0);
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo, Qt::Key_Escape);
    WaitFor([&] { return !import.isVisible(); });
    EXPECT_FALSE(import.isVisible());
    EXPECT_EQ(import.result(), QDialog::Rejected);
    EXPECT_TRUE(import.m_importedRows.empty());
}

TEST_F(ImportDialog, TheWindowStaysWithinTheScreenItOpensOn)
{
    // Six fields and a long sheet previewed, on a screen 1000 pixels high and on a smaller one:
    // the window and its buttons stay inside.
    import.hide();
    CdlgImportXl many;
    many.m_targetColumns = {"a", "b", "c", "d", "e", "f"};
    many.show();
    std::string text = "Prof;Pl;E;alpha;Pf;formation\n";
    for (int i = 1; i <= 200; ++i)
        text += std::to_string(i) + ";1;2;3;4;argile\n";
    ASSERT_TRUE(many.OnFileChanged(WriteScratch("fit.csv", text).string()));
    for (const QRect& screen : {QRect(0, 0, 1280, 1000), QRect(0, 0, 800, 560)}) {
        many.move(300, 400);
        platform::FitToScreen(&many, screen); // as the program fits every window it shows
        QApplication::processEvents();
        EXPECT_TRUE(screen.contains(many.frameGeometry())) << screen.height();
        const QPushButton* ok = many.findChild<QPushButton*>("1");
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()))) << screen.height();
        // Looked at by eye (build/bin/screenshots).
        std::filesystem::create_directories("screenshots");
        many.grab().save(QString("screenshots/CdlgImportXl-fit-%1.png").arg(screen.height()));
    }
}

TEST_F(ImportDialog, TheTabIsChosenBesideTheSeparatorAndTakenForATabSeparatedText)
{
    auto* tab = import.findChild<QCheckBox*>("separatorTab");
    auto* separator = import.findChild<QLineEdit*>("1879");
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(separator, nullptr);
    // LibreOffice's "Unicode text": tabs, and no ";" of the field.
    ASSERT_TRUE(import.OnFileChanged(FixturePath("unicode.txt").string()));
    EXPECT_TRUE(tab->isVisible());
    EXPECT_TRUE(tab->isChecked());
    EXPECT_FALSE(separator->isEnabled()) << "the field does not cut while the tab does";
    EXPECT_EQ(separator->text(), ";");
    EXPECT_EQ(import.Preview()->GetColumns(), 4) << "row numbers, Profondeur, Pl, E";
    // Looked at by eye (build/bin/screenshots).
    QApplication::processEvents();
    std::filesystem::create_directories("screenshots");
    import.grab().save("screenshots/CdlgImportXl-tab.png");
    // Cleared by a click, the field's separator cuts (one column here); ticked again, the tab.
    QTest::mouseClick(tab, Qt::LeftButton, Qt::NoModifier, QPoint(5, tab->height() / 2));
    EXPECT_FALSE(import.Import()->TabSeparated());
    EXPECT_TRUE(separator->isEnabled());
    EXPECT_EQ(import.Preview()->GetColumns(), 2);
    QTest::mouseClick(tab, Qt::LeftButton, Qt::NoModifier, QPoint(5, tab->height() / 2));
    EXPECT_EQ(import.Preview()->GetColumns(), 4);
    // A workbook has no separator: neither the field nor the tab is shown.
    ASSERT_TRUE(import.OnFileChanged(FixturePath("sondage.xlsx").string()));
    EXPECT_FALSE(tab->isVisible());
    EXPECT_FALSE(separator->isVisible());
}

TEST_F(ImportDialog, RefusesCellsThatHoldNoPlainValueAndSaysWhenAFileHoldsMoreRowsThanAreImported)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, QCoreApplication::applicationDirPath().toStdString());
    ASSERT_TRUE(import.OnFileChanged(FixturePath("calc.xlsx").string()));
    EXPECT_TRUE(messages.Shown().empty());
    import.Import()->SetMappingText(0, "Profondeur");
    import.Import()->SetMappingText(1, "Formation");
    import.Import()->SetMappingText(2, "Date");
    QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
    // A date or an error is no value for any field: the window names them and stays, nothing imported
    // (rows 2 to 4 were left out and the window closed on the one row left).
    EXPECT_NE(import.result(), QDialog::Accepted);
    EXPECT_TRUE(import.isVisible());
    EXPECT_TRUE(import.m_importedRows.empty());
    ASSERT_EQ(messages.Shown().size(), 1u);
    const std::string& said = messages.Shown()[0].text;
    EXPECT_NE(said.find("calc.xlsx"), std::string::npos) << said;
    EXPECT_NE(said.find("ligne 2, " + GetText(2502) + " (colonne D) : une date ou une heure"), std::string::npos) << said;
    EXPECT_NE(said.find("ligne 3, " + GetText(2501) + " (colonne C) : « #N/A »"), std::string::npos) << said;
    EXPECT_NE(said.find("ligne 4, " + GetText(2501) + " (colonne C) : « #DIV/0! »"), std::string::npos) << said;

    messages.Clear();
    CdlgImportXl again;
    again.m_targetColumns = {"depth"};
    again.show();
    std::string text;
    for (int i = 1; i <= 65540; ++i)
        text += std::to_string(i) + "\n";
    ASSERT_TRUE(again.OnFileChanged(WriteScratch("rows-beyond.txt", text).string()));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Shown()[0].text.find("65540 lignes"), std::string::npos) << messages.Shown()[0].text;
    // The whole range asked for: an import stops at line 10001 and says which lines it left.
    messages.Clear();
    ASSERT_TRUE(again.Import()->SetLastRow(65535));
    again.Import()->SetMapping(0, 1);
    QTest::mouseClick(again.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(again.m_importedRows.size(), 10000u);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Shown()[0].text.find("10002 à 65535"), std::string::npos) << messages.Shown()[0].text;
}

// A value cell that is a number only in part refuses the import before anything is imported: the
// window names the file, the line, the field and the text, and stays. Mended, the file imports, and the
// empty value cell that becomes 0 is said.
TEST_F(ImportDialog, AValueCellThatIsANumberOnlyInPartIsNamedAndTheWindowStays)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, QCoreApplication::applicationDirPath().toStdString());
    import.m_requiredColumn = 0;
    import.m_numberFields = {true, true, true};
    const std::filesystem::path path = WriteScratch("half-dialog.csv", "Prof;Pl;E\n1;1.0x;3\n2;;4\n");
    ASSERT_TRUE(import.OnFileChanged(path.string()));
    for (int i = 0; i < 3; ++i)
        import.Import()->SetMapping(i, i + 1);
    QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_NE(import.result(), QDialog::Accepted);
    EXPECT_TRUE(import.isVisible());
    EXPECT_TRUE(import.m_importedRows.empty());
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Shown()[0].text.find("half-dialog.csv"), std::string::npos) << messages.Shown()[0].text;
    EXPECT_NE(messages.Shown()[0].text.find("ligne 2, " + GetText(2501) + " (colonne B) : « 1.0x »"),
              std::string::npos)
        << messages.Shown()[0].text;

    messages.Clear();
    WriteScratch("half-dialog.csv", "Prof;Pl;E\n1;1.0;3\n2;;4\n");
    ASSERT_TRUE(import.OnFileChanged(path.string()));
    for (int i = 0; i < 3; ++i)
        import.Import()->SetMapping(i, i + 1);
    QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(import.result(), QDialog::Accepted);
    EXPECT_EQ(import.m_importedRows, (std::vector<std::vector<std::string>>{{"1", "1.0", "3"}, {"2", "", "4"}}));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Shown()[0].text.find("importée(s) comme 0 : B3."), std::string::npos) << messages.Shown()[0].text;
}

// A file "z;MPa;MPa;Formation" of Pl then E: the mapping offers the two columns apart, "MPa (B)" and
// "MPa (C)"; E picked in its combo as the fourth entry is read from column C (8, not Pl = 0.8). A
// formation written in capitals with a no-break space is refused by no one; a cell naming no formation
// is, and the file mended on disk is read again at the next "Terminer", which imports it.
TEST_F(ImportDialog, TheColumnPickedIsReadAndAMendedFileIsReadAgainAtTerminer)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, QCoreApplication::applicationDirPath().toStdString());
    const std::vector<std::string> formations{"Argiles, limons fermes (B)", "Sables, graves (B)"};
    // A window of its own: the fields of a deep sounding, with their formation, before it is shown.
    CdlgImportXl sounding;
    sounding.SetFields({{GetText(109), GetText(2501), GetText(2502), "Formation"},
                        {true, true, true, false},
                        {{}, {}, {}, {formations, formations[0]}},
                        0});
    sounding.show();
    const std::string head = "z;MPa;MPa;Formation\n0;0,8;8;ARGILES, LIMONS FERMES (B)\xC2\xA0\n1;0,9;9;";
    const std::filesystem::path path = WriteScratch("two-mpa.csv", head + "Marne\n");
    ASSERT_TRUE(sounding.OnFileChanged(path.string()));
    const std::vector<std::string> offered{sounding.Import()->SourceColumns().begin() + 1,
                                           sounding.Import()->SourceColumns().end()};
    EXPECT_EQ(offered, (std::vector<std::string>{"z", "MPa (B)", "MPa (C)", "Formation"}));
    EXPECT_EQ(sounding.Preview()->Model().Column(3).title, "MPa (C)") << "the preview names the columns alike";
    for (const int field : {0, 1, 3})
        sounding.Import()->SetMapping(field, field + 1);
    // E in its combo, three entries down from "(aucune)": the second MPa; still open at "Terminer".
    CXListCtrl* mapping = sounding.Mapping();
    QTest::mouseClick(mapping->viewport(), Qt::LeftButton, Qt::NoModifier, mapping->GetSubItemRect(2, 1).center());
    CXCombo* combo = mapping->ComboEditor();
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->GetLBText(combo->GetCurSel()), "MPa (C)");
    QTest::mouseClick(sounding.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(sounding.Import()->Mapping(2), 3);
    ASSERT_TRUE(sounding.isVisible()) << "« Marne » names no formation";
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Shown()[0].text.find("ligne 3, Formation (colonne D) : « Marne »"), std::string::npos)
        << messages.Shown()[0].text;
    EXPECT_EQ(messages.Shown()[0].text.find("ARGILES"), std::string::npos) << messages.Shown()[0].text;

    messages.Clear();
    WriteScratch("two-mpa.csv", head + "sables,  graves (b)\n");
    QTest::mouseClick(sounding.findChild<QPushButton*>("1"), Qt::LeftButton);
    ASSERT_EQ(sounding.result(), QDialog::Accepted) << (messages.Shown().empty() ? "" : messages.Shown()[0].text);
    EXPECT_EQ(sounding.m_importedRows,
              (std::vector<std::vector<std::string>>{{"0", "0,8", "8", "ARGILES, LIMONS FERMES (B)\xC2\xA0"},
                                                     {"1", "0,9", "9", "sables,  graves (b)"}}));
}

// The twelve-point sounding of each writer (fixtures/make_refused_cells.py) with its NaN, infinity,
// half-number, formula without result and "2.0x" depth: refused whole, the window open, nothing
// imported; the same range without those rows imports all its points.
TEST_F(ImportDialog, ATwelvePointSoundingWithCellsThatAreNoNumbersIsRefusedWhole)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, QCoreApplication::applicationDirPath().toStdString());
    import.m_requiredColumn = 0;
    import.m_numberFields = {true, true, true};
    for (const char* file : {"refused-cells.xlsx", "refused-cells.xls"}) {
        messages.Clear();
        ASSERT_TRUE(import.OnFileChanged(FixturePath(file).string())) << file;
        for (int i = 0; i < 3; ++i)
            import.Import()->SetMapping(i, i + 1);
        QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
        EXPECT_TRUE(import.isVisible()) << file;
        EXPECT_TRUE(import.m_importedRows.empty()) << file;
        ASSERT_EQ(messages.Shown().size(), 1u) << file;
        EXPECT_NE(messages.Shown()[0].text.find("ligne 8, " + GetText(109) + " (colonne A) : « 2.0x »"), std::string::npos)
            << messages.Shown()[0].text;
        // Rows 1 to 3 (the header and the points at 1 and 2 m) hold numbers only.
        messages.Clear();
        ASSERT_TRUE(import.Import()->SetLastRow(3));
        QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
        EXPECT_EQ(import.result(), QDialog::Accepted) << file;
        EXPECT_EQ(import.m_importedRows, (std::vector<std::vector<std::string>>{{"1", "0.1", "1"}, {"2", "0.2", "2"}}))
            << file;
        EXPECT_TRUE(messages.Shown().empty()) << file;
        import.setResult(0);
        import.m_importedRows.clear();
        import.show();
    }
}

TEST_F(ImportDialog, EnterInThePathFieldReadsTheFileAndTerminerWithoutTheRequiredColumnSaysSoAndStays)
{
    import.m_requiredColumn = 0; // the depth, as the sounding dialogs ask
    auto* path = import.findChild<QLineEdit*>("1867");
    ASSERT_NE(path, nullptr);
    path->setFocus();
    QTest::keyClicks(path, QString::fromStdString(FixturePath("sondage.xlsx").string()));
    QTest::keyClick(path, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(import.isVisible()) << "Enter reads the file; the window stays for the mapping";
    EXPECT_EQ(import.result(), 0);
    EXPECT_TRUE(import.Import()->HasFile());
    EXPECT_EQ(import.Preview()->GetColumns(), 4) << "row numbers, Profondeur, Pl, E";
    EXPECT_TRUE(messages.Shown().empty());

    // Terminer with only Pl chosen: the depth is missing, the window says which field and stays.
    import.Import()->SetMappingText(1, "Pl");
    QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
    ASSERT_TRUE(import.isVisible());
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Shown()[0].text.find(GetText(109)), std::string::npos) << messages.Shown()[0].text;
    EXPECT_TRUE(import.m_importedRows.empty());

    // Without a required field, Terminer with nothing chosen says so too.
    messages.Clear();
    import.m_requiredColumn = -1;
    import.Import()->SetMapping(1, 0);
    QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
    ASSERT_TRUE(import.isVisible());
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, GetText(45872));

    // A path typed and not yet read is read by Terminer, which stays to show it.
    messages.Clear();
    path->setText(QString::fromStdString(FixturePath("unicode.txt").string()));
    QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
    ASSERT_TRUE(import.isVisible());
    EXPECT_FALSE(import.Import()->IsWorkbook());
    EXPECT_EQ(import.Import()->Path(), FixturePath("unicode.txt"));
    EXPECT_TRUE(messages.Shown().empty());
    // Mapped, it imports.
    import.Import()->SetMappingText(0, "Profondeur");
    QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(import.result(), QDialog::Accepted);
    EXPECT_FALSE(import.m_importedRows.empty());
}

TEST_F(ImportDialog, ARefusedFileLeavesNothingOfThePreviousOneToShowOrImport)
{
    ASSERT_TRUE(import.OnFileChanged(FixturePath("sondage.xlsx").string()));
    import.Import()->SetMappingText(0, "Profondeur");
    auto* path = import.findChild<QLineEdit*>("1867");
    const auto broken = WriteScratch("refused.xlsx", "PK\x03\x04 not a workbook");
    path->setFocus();
    path->selectAll();
    QTest::keyClicks(path, QString::fromStdString(broken.string()));
    QTest::keyClick(path, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(import.isVisible());
    ASSERT_EQ(messages.Shown().size(), 1u) << "the refusal, once";
    EXPECT_EQ(path->text().toStdString(), broken.string()) << "the field names the refused file";
    EXPECT_FALSE(import.Import()->HasFile());
    EXPECT_EQ(import.Preview()->GetColumns(), 1) << "no column of the previous file";
    EXPECT_EQ(import.Preview()->GetItemCount(), 0);
    EXPECT_EQ(import.Mapping()->GetItemText(0, 1), "") << "no mapping of the previous file";
    EXPECT_EQ(import.Import()->Mapping(0), 0);
    // Terminer reads the field's file again: still refused, it says so again and stays.
    QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_TRUE(import.isVisible());
    EXPECT_EQ(import.result(), 0);
    EXPECT_TRUE(import.m_importedRows.empty());
    EXPECT_EQ(messages.Shown().size(), 2u);
}

// The refused file mended on disk: Enter in the unchanged field reads it again; so does Terminer,
// which then stays to show the file instead of closing on nothing.
TEST_F(ImportDialog, AFileRefusedThenMendedOnDiskIsReadAgainByEnterOrTerminer)
{
    std::ifstream source(FixturePath("unicode.txt"), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    testsupport::ShowActive(import);
    auto* path = import.findChild<QLineEdit*>("1867");
    for (const bool byEnter : {true, false}) {
        messages.Clear();
        const auto file = WriteScratch("mended.txt", std::string("a\0b", 3)); // bytes no text holds
        ASSERT_FALSE(import.OnFileChanged(file.string()));
        ASSERT_EQ(messages.Shown().size(), 1u);
        WriteScratch("mended.txt", good);
        path->setFocus();
        if (byEnter)
            QTest::keyClick(path, Qt::Key_Return);
        else
            QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(import.isVisible()) << byEnter;
        EXPECT_TRUE(import.Import()->HasFile()) << byEnter;
        EXPECT_EQ(import.Preview()->GetColumns(), 4) << "row numbers, Profondeur, Pl, E";
        EXPECT_EQ(messages.Shown().size(), 1u) << "nothing more said";
        import.Import()->Close();
    }
}

// A CSV of a header and 150 rows: the path typed, Enter, three fields mapped, Terminer: 150 rows,
// not the 99 a last row left at 100 would give. A last row set lower says how many are left out.
TEST_F(ImportDialog, ATextFileIsImportedToItsLastRowAndALastRowSetLowerSaysWhatItLeavesOut)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, QCoreApplication::applicationDirPath().toStdString());
    std::string text = "Prof;Pl;E\n";
    for (int i = 1; i <= 150; ++i)
        text += std::to_string(i) + ",0;1;10\n";
    const auto csv = WriteScratch("long-import.csv", text);
    auto* path = import.findChild<QLineEdit*>("1867");
    auto* lastRow = import.findChild<QSpinBox*>("1873");
    auto* leftOut = import.findChild<QLabel*>("rowsLeftOut");
    ASSERT_NE(lastRow, nullptr);
    ASSERT_NE(leftOut, nullptr);
    testsupport::ShowActive(import);
    path->setFocus();
    QTest::keyClicks(path, QString::fromStdString(csv.string()));
    QTest::keyClick(path, Qt::Key_Return);
    EXPECT_EQ(lastRow->value(), 151);
    EXPECT_FALSE(leftOut->isVisible());

    lastRow->setFocus();
    lastRow->selectAll();
    QTest::keyClicks(lastRow, "100");
    path->setFocus(); // the number is taken as the focus leaves
    ASSERT_EQ(import.Import()->LastRow(), 100);
    EXPECT_TRUE(leftOut->isVisible());
    EXPECT_EQ(leftOut->text().toStdString(), "Lignes du fichier non importées : 51 (après la ligne 100).");
    QApplication::processEvents();
    std::filesystem::create_directories("screenshots");
    import.grab().save("screenshots/CdlgImportXl-rows-left-out.png");

    lastRow->setFocus();
    lastRow->selectAll();
    QTest::keyClicks(lastRow, "151");
    path->setFocus();
    EXPECT_FALSE(leftOut->isVisible());
    for (int i = 0; i < 3; ++i)
        import.Import()->SetMapping(i, i + 1);
    QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
    ASSERT_EQ(import.result(), QDialog::Accepted);
    ASSERT_EQ(import.m_importedRows.size(), 150u);
    EXPECT_EQ(import.m_importedRows.back(), (std::vector<std::string>{"150,0", "1", "10"}));
    EXPECT_TRUE(messages.Shown().empty());
}

// Terminer pressed while the field still holds the path just typed: the file is read and shown,
// and nothing is said about a mapping the user could not choose yet.
TEST_F(ImportDialog, TerminerOnAPathJustTypedReadsItWithoutJudgingTheMapping)
{
    import.m_requiredColumn = 0;
    testsupport::ShowActive(import);
    auto* path = import.findChild<QLineEdit*>("1867");
    path->setFocus();
    QTest::keyClicks(path, QString::fromStdString(FixturePath("unicode.txt").string()));
    ASSERT_TRUE(path->hasFocus());
    QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(import.isVisible());
    EXPECT_TRUE(import.Import()->HasFile());
    EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
}

// A file whose name holds a byte that is not UTF-8 (a name made in another locale), chosen in the
// file box: its rows are imported at Terminer, and not a name Qt's text made of it.
TEST_F(ImportDialog, AFileWhoseNameIsNotUtf8IsTheOneImported)
{
    std::ifstream source(FixturePath("unicode.txt"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    const std::filesystem::path chosen = WriteScratch("sondage-r\xe9gion.txt", bytes);
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogs useFiles(files);
    files.Queue(chosen.string());
    QTest::mouseClick(import.findChild<QPushButton*>("1868"), Qt::LeftButton);
    // The box offers the files it imports, then the spreadsheets, then the texts.
    EXPECT_EQ(files.Filters(), std::vector<std::string>{"Tous les fichiers import (*.xls *.xlsx *.xlsm *.csv *.txt);;"
                                                        "Fichiers Excel (*.xls *.xlsx *.xlsm);;Fichiers Texte (*.csv *.txt)"});
    ASSERT_TRUE(import.Import()->HasFile());
    import.Import()->SetMappingText(0, "Profondeur");
    // Through the field, as the focus leaves it: still the file read.
    Q_EMIT import.findChild<QLineEdit*>("1867")->editingFinished();
    QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
    EXPECT_EQ(import.result(), QDialog::Accepted);
    EXPECT_FALSE(import.m_importedRows.empty());
    std::filesystem::remove(chosen);
}

TEST_F(ImportDialog, TheSheetListNamesTheSheetsOfTheWorkbookRead)
{
    // Two workbooks of two sheets each: "Pressio", "Large" and "Pressio", "Vide".
    auto* sheet = import.findChild<QComboBox*>("1874");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(import.OnFileChanged(FixturePath("sondage.xlsx").string()));
    ASSERT_EQ(sheet->count(), 2);
    EXPECT_EQ(sheet->itemText(1).toStdString(), "Large");
    ASSERT_TRUE(import.OnFileChanged(FixturePath("sondage.xls").string()));
    ASSERT_EQ(sheet->count(), 2);
    EXPECT_EQ(sheet->itemText(0).toStdString(), "Pressio");
    EXPECT_EQ(sheet->itemText(1).toStdString(), "Vide");
    EXPECT_EQ(sheet->currentIndex(), 0);
}

} // namespace
