#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "tarvane/controls/DashboardRefresh.h"
#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"

namespace {

struct CountRefreshes {
    int count = 0;
    std::function<void()> previous;
    CountRefreshes() { previous = controls::SetDashboardRefresh([this] { ++count; }); }
    ~CountRefreshes() { controls::SetDashboardRefresh(previous); }
};

class FieldDialog : public CTarvaneDialog {
public:
    bool valid = true;
    bool UpdateData(bool) override { return valid; }
};

} // namespace

TEST(TarvaneDialog, EveryCloseRefreshesTheDashboardOnce)
{
    CountRefreshes refreshes;
    {
        FieldDialog dialog;
        testsupport::ShowActive(dialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(refreshes.count, 1) << "Cancel";
    }
    {
        FieldDialog dialog;
        dialog.valid = false;
        testsupport::ShowActive(dialog);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << "a bad field keeps the dialog open";
        EXPECT_EQ(refreshes.count, 2) << "and the dashboard is refreshed all the same";
        dialog.valid = true;
        dialog.accept();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(refreshes.count, 3);
    }
    {
        FieldDialog dialog;
        testsupport::ShowActive(dialog);
        dialog.EndDialogAndRefresh(7);
        EXPECT_EQ(dialog.result(), 7);
        EXPECT_EQ(refreshes.count, 4);
    }
}

TEST(TarvaneDialog, NumericFieldsTakeTheDecimalCommaAndRefuseOtherCharactersVisibly)
{
    QWidget window;
    auto* width = new QLineEdit(&window);
    auto* load = new QLineEdit(&window);
    load->move(0, 40);
    auto* widthFilter = new NumericFieldFilter(width, NumericSign::PositiveOnly);
    new NumericFieldFilter(load, NumericSign::AllowNegative);
    QSignalSpy refused(widthFilter, &NumericFieldFilter::Refused);
    testsupport::ShowActive(window);

    width->setFocus();
    QTest::keyClicks(width, "1,5");
    EXPECT_EQ(width->text(), "1.5") << "1,5 m is one and a half, not 15";
    EXPECT_EQ(refused.count(), 0);
    QTest::keyClicks(width, " m");
    EXPECT_EQ(width->text(), "1.5");
    EXPECT_GE(refused.count(), 1) << "the refusal is shown";
    EXPECT_NE(widthFilter->LastRefusal().find("1.5m"), std::string::npos) << "the text refused is quoted: "
                                                                          << widthFilter->LastRefusal();
    width->clear();
    QTest::keyClicks(width, "-2");
    EXPECT_EQ(width->text(), "2") << "no negative width: the minus key is refused, shown";

    // The forms the program prints are typed whole: an exponent and its sign.
    const int before = refused.count();
    width->clear();
    QTest::keyClicks(width, "1e-7");
    EXPECT_EQ(width->text(), "1e-7") << "not 17";
    width->clear();
    QTest::keyClicks(width, "2,5E+03");
    EXPECT_EQ(width->text(), "2.5E+03");
    EXPECT_EQ(refused.count(), before);
    // A pasted text that is no number of the field is refused whole, never cut down to one.
    width->setText("7");
    width->selectAll();
    QApplication::clipboard()->setText("-1e-7");
    width->paste();
    EXPECT_EQ(width->text(), "7") << "not 1e-7 (the minus dropped)";
    EXPECT_EQ(refused.count(), before + 1);
    QApplication::clipboard()->setText("1e-7 m");
    width->paste();
    EXPECT_EQ(width->text(), "7") << "not 1e-7 (the unit dropped)";

    load->setFocus();
    QTest::keyClicks(load, "-12,5");
    EXPECT_EQ(load->text(), "-12.5");
    QTest::keyClick(load, Qt::Key_Home);
    QTest::keyClicks(load, "-");
    EXPECT_EQ(load->text(), "-12.5") << "one leading minus only";
}
