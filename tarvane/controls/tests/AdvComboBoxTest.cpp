/*
 * Drives a CAdvComboBox through simulated keys, clicks and wheel turns, and checks its selection
 * together with the CBN_ codes it sends. Each test builds its own Combo, which shows the widget in
 * a window and records the codes in order; clearing that record just before an action lets a test
 * compare the whole sequence. The open-list tests continue through DropWindow() and its ListBox(),
 * so the combo has to be dropped first.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "tarvane/controls/AdvComboBox.h"
#include "tarvane/controls/DropWnd.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"

namespace {

// The window is the combo's Qt parent and deletes it, so the raw pointer needs no delete.
struct Combo {
    QWidget window;
    CAdvComboBox* combo;
    std::vector<int> codes;

    explicit Combo(int items)
    {
        window.resize(300, 400);
        combo = new CAdvComboBox(CAdvComboBox::Style::DropDownList, &window);
        combo->setGeometry(20, 20, 160, 22);
        for (int i = 0; i < items; ++i)
            combo->AddString("Couche " + std::to_string(i + 1));
        QObject::connect(combo, &CAdvComboBox::Notification, [this](int code) { codes.push_back(code); });
        testsupport::ShowActive(window);
        combo->setFocus();
        // Drops whatever filling, showing and focusing sent, so a test starts from an empty
        // record.
        codes.clear();
    }
};

} // namespace

TEST(AdvComboBoxWidget, PageKeysOnAClosedComboMoveTenItems)
{
    Combo c(25);
    // SetCurSel adds no code of its own: the record compared below holds just the two sent for the
    // key. 20 + 10 passes the end, so the move stops at index 24, labelled "Couche 25" because the
    // labels count from 1.
    c.combo->SetCurSel(20);
    QTest::keyClick(c.combo, Qt::Key_PageDown);
    EXPECT_EQ(c.combo->GetCurSel(), 24);
    EXPECT_EQ(c.combo->GetWindowText(), "Couche 25");
    EXPECT_EQ(c.codes, (std::vector<int>{CBN_SELENDOK, CBN_SELCHANGE}));
    c.codes.clear();
    c.combo->SetCurSel(4);
    QTest::keyClick(c.combo, Qt::Key_PageUp);
    EXPECT_EQ(c.combo->GetCurSel(), 0);
    c.codes.clear();
    QTest::keyClick(c.combo, Qt::Key_Up);
    EXPECT_TRUE(c.codes.empty()) << "Up on the first item sends nothing";
    QTest::keyClicks(c.combo, "C");
    EXPECT_EQ(c.combo->GetCurSel(), 0) << "no search by typed letters";
}

TEST(AdvComboBoxWidget, ExactSearchAndOutOfRangeSelections)
{
    Combo c(3);
    EXPECT_EQ(c.combo->SelectString(-1, "couche 2"), -1) << "case-sensitive";
    EXPECT_EQ(c.combo->SelectString(-1, "Couche 2"), 1);
    EXPECT_EQ(c.combo->SetCurSel(7), -1);
    EXPECT_EQ(c.combo->GetCurSel(), 1) << "an index past the end changes nothing";
    EXPECT_EQ(c.combo->GetLBText(9), "");

    Combo empty(0);
    EXPECT_EQ(empty.combo->SetCurSel(2), -1) << "an empty combo stores the index but answers -1";
}

TEST(AdvComboBoxWidget, TheWheelActsOncePerNotch)
{
    Combo c(5);
    c.combo->SetCurSel(2);
    // Half a notch of 120 is only stored; the second -60 completes it and moves from 2 to 3. A
    // positive delta goes back towards the first item.
    c.combo->Wheel(-60);
    EXPECT_EQ(c.combo->GetCurSel(), 2);
    c.combo->Wheel(-60);
    EXPECT_EQ(c.combo->GetCurSel(), 3);
    c.combo->Wheel(120);
    EXPECT_EQ(c.combo->GetCurSel(), 2);
}

TEST(AdvComboBoxWidget, TheDropListShowsEightRowsAndAReleaseChoosesARow)
{
    Combo c(20);
    c.combo->SetMaxVisibleItems(8);
    c.combo->SetCurSel(0);
    QTest::mouseClick(c.combo, Qt::LeftButton, {}, QPoint(30, 10));
    // Ends the test if the list did not open, since the drop window is dereferenced below.
    ASSERT_TRUE(c.combo->IsDropped());
    CDropWnd* drop = c.combo->DropWindow();
    ASSERT_NE(drop, nullptr);
    const int rowHeight = drop->ListBox()->RowHeight();
    EXPECT_EQ(drop->height(), 8 * rowHeight + 2) << "8 rows + 2 pixels";
    EXPECT_EQ(drop->ListBox()->GetVisibleCount(), 8);
    EXPECT_GE(drop->width(), c.combo->width()) << "never narrower than the combo";
    EXPECT_EQ(drop->geometry().top(), c.combo->mapToGlobal(QPoint(0, c.combo->height())).y()) << "opens below";

    c.codes.clear();
    // The list follows the pointer's moves; the pointer is moved onto the first row, then onto the
    // third, so that a move reaches the list even when the pointer was left on the third row before.
    const QPoint row3(20, 2 * rowHeight + rowHeight / 2);
    QTest::mouseMove(drop->ListBox(), QPoint(20, rowHeight / 2));
    QTest::mouseMove(drop->ListBox(), row3);
    // The release alone chooses, as the press that opened the list went to the combo.
    QTest::mouseRelease(drop->ListBox(), Qt::LeftButton, {}, row3);
    testsupport::Settle(50);
    EXPECT_FALSE(c.combo->IsDropped());
    EXPECT_EQ(c.combo->GetCurSel(), 2);
    EXPECT_EQ(c.codes, (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}))
        << "chosen: no CBN_SELENDCANCEL";

    // Escape on the open list closes it without a choice.
    QTest::keyClick(c.combo, Qt::Key_F4);
    ASSERT_TRUE(c.combo->IsDropped());
    c.codes.clear();
    QTest::keyClick(c.combo->DropWindow(), Qt::Key_Escape);
    testsupport::Settle(50);
    EXPECT_FALSE(c.combo->IsDropped());
    // A cancelled list sends CBN_SELENDCANCEL in place of CBN_SELENDOK and no CBN_SELCHANGE; the
    // selection stays on row 2.
    EXPECT_EQ(c.codes, (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(c.combo->GetCurSel(), 2);
}

TEST(AdvComboBoxWidget, PageKeysOnTheOpenListGoByItsVisibleRows)
{
    Combo c(25);
    c.combo->SetMaxVisibleItems(8);
    c.combo->SetCurSel(0);
    QTest::keyClick(c.combo, Qt::Key_F4);
    ASSERT_TRUE(c.combo->IsDropped());
    CDropListBox* list = c.combo->DropWindow()->ListBox();
    QTest::keyClick(c.combo->DropWindow(), Qt::Key_PageDown);
    EXPECT_EQ(list->GetCurSel(), 7) << "the last visible row";
    QTest::keyClick(c.combo->DropWindow(), Qt::Key_PageDown);
    // 0 + 2 × 8 - 2 = 14: two pages of eight rows share row 7.
    EXPECT_EQ(list->GetCurSel(), 14) << "one page further";
    QTest::keyClick(c.combo->DropWindow(), Qt::Key_Return);
    testsupport::Settle(50);
    EXPECT_EQ(c.combo->GetCurSel(), 14) << "Enter chooses the highlighted row";
}
