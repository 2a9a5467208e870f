#include <gtest/gtest.h>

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
    width->clear();
    QTest::keyClicks(width, "-2");
    EXPECT_EQ(width->text(), "2") << "no negative width";

    load->setFocus();
    QTest::keyClicks(load, "-12,5");
    EXPECT_EQ(load->text(), "-12.5");
    QTest::keyClick(load, Qt::Key_Home);
    QTest::keyClicks(load, "-");
    EXPECT_EQ(load->text(), "-12.5") << "one leading minus only";
}
