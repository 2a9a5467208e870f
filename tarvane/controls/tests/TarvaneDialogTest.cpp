/*
 * These tests drive real widgets with key presses, pastes and direct calls, then check what the
 * user and the surrounding code would notice: dialog results, dashboard refreshes, field text,
 * emitted signals and recorded messages. Two helpers replace the outside world: one counts
 * refreshes through the global hook, the other lets a test decide whether a dialog's fields are
 * valid. Hooks, message sinks and signal listeners must be in place before the action they
 * observe. Counts are often compared with an earlier count, so the order of steps within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "tarvane/controls/DashboardRefresh.h"
#include "tarvane/controls/DataExchange.h"
#include "platform/core/UserMessages.h"
#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"

namespace {

// Installs a counting hook for its lifetime and puts the previous one back on destruction. The
// hook captures this, so the object must not be copied or moved, and without the restore a later
// refresh would call into a dead object. Nested instances must end in reverse order, which scopes
// ensure.
struct CountRefreshes {
    int count = 0;
    std::function<void()> previous;
    CountRefreshes() { previous = controls::SetDashboardRefresh([this] { ++count; }); }
    ~CountRefreshes() { controls::SetDashboardRefresh(previous); }
};

// Replaces the field exchange with a switch: accept() closes the dialog only while valid is true.
// The argument of UpdateData is ignored, so both directions of exchange give the same answer.
class FieldDialog : public CTarvaneDialog {
public:
    bool valid = true;
    bool UpdateData(bool) override { return valid; }
};

} // namespace

TEST(TarvaneDialog, EveryCloseRefreshesTheDashboardOnce)
{
    // One counter serves the three blocks, so the expected counts run on from 1 to 4, each block
    // starting from the total left by the one before.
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
        // 7 is neither Rejected (0) nor Accepted (1), which shows that the caller's own code
        // reaches result() unchanged.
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
    // A spy records only what is emitted after it is built, so it comes before the first key.
    QSignalSpy refused(widthFilter, &NumericFieldFilter::Refused);
    testsupport::ShowActive(window);

    width->setFocus();
    QTest::keyClicks(width, "1,5");
    EXPECT_EQ(width->text(), "1.5") << "1,5 m is one and a half, not 15";
    EXPECT_EQ(refused.count(), 0);
    QTest::keyClicks(width, " m");
    EXPECT_EQ(width->text(), "1.5");
    EXPECT_GE(refused.count(), 1) << "the refusal is shown";
    // The quoted text is the field's content with the refused key added: "1.5" plus "m". The space
    // typed before it was refused too and left no trace.
    EXPECT_NE(widthFilter->LastRefusal().find("1.5m"), std::string::npos) << "the text refused is quoted: "
                                                                          << widthFilter->LastRefusal();
    // Keys are judged one by one, so the refused minus doesn't stop the 2 that follows.
    width->clear();
    QTest::keyClicks(width, "-2");
    EXPECT_EQ(width->text(), "2") << "no negative width: the minus key is refused, shown";

    // The forms the program prints are typed whole: an exponent and its sign.
    const int before = refused.count();
    width->clear();
    // On the way to "1e-7" the field holds "1e" and "1e-", which are not numbers yet. They have to
    // be let through, or the exponent could never be typed; the unchanged refusal count below
    // confirms it.
    QTest::keyClicks(width, "1e-7");
    EXPECT_EQ(width->text(), "1e-7") << "not 17";
    width->clear();
    QTest::keyClicks(width, "2,5E+03");
    EXPECT_EQ(width->text(), "2.5E+03");
    EXPECT_EQ(refused.count(), before);
    // A pasted text that is no number of the field is refused whole, never cut down to one.
    width->setText("7");
    // With the whole text selected, an accepted paste would replace the 7, so a 7 still there
    // proves that nothing was inserted.
    width->selectAll();
    QApplication::clipboard()->setText("-1e-7");
    width->paste();
    EXPECT_EQ(width->text(), "7") << "not 1e-7 (the minus dropped)";
    // A refused paste counts once, not once per character.
    EXPECT_EQ(refused.count(), before + 1);
    QApplication::clipboard()->setText("1e-7 m");
    width->paste();
    EXPECT_EQ(width->text(), "7") << "not 1e-7 (the unit dropped)";

    load->setFocus();
    QTest::keyClicks(load, "-12,5");
    EXPECT_EQ(load->text(), "-12.5");
    // The cursor goes in front of the existing minus, so the key would make "--12.5" even though a
    // minus is allowed at the start.
    QTest::keyClick(load, Qt::Key_Home);
    QTest::keyClicks(load, "-");
    EXPECT_EQ(load->text(), "-12.5") << "one leading minus only";
}

// "Entrez un nombre." names the field as the window labels it, whatever the layout: the label
// before it on its grid row (a unit after it is no name), before it in a row, above it in a column,
// its form label, or the label whose buddy it is.
TEST(TarvaneDialog, TheMessageForAFieldThatIsNoNumberNamesItByItsLabel)
{
    FieldDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    auto* alone = new QLineEdit(&dialog);
    // Object names carry the control numbers used in the cases below. This field comes first in
    // the column, with no label above it to borrow a name from.
    alone->setObjectName("1300");
    top->addWidget(alone);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Base de la fondation (m) :", &dialog), 0, 0);
    auto* base = new QLineEdit(&dialog);
    base->setObjectName("1037");
    grid->addWidget(base, 0, 1);
    grid->addWidget(new QLabel("( / au TN)", &dialog), 0, 2);
    top->addLayout(grid);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Valeur :", &dialog));
    auto* value = new QLineEdit(&dialog);
    value->setObjectName("1101");
    row->addWidget(value);
    top->addLayout(row);
    top->addWidget(new QLabel("Pas (m)", &dialog));
    auto* step = new QLineEdit(&dialog);
    step->setObjectName("1200");
    top->addWidget(step);
    auto* form = new QFormLayout;
    auto* gamma = new QLineEdit(&dialog);
    gamma->setObjectName("1151");
    // The ampersand marks a keyboard shortcut in Qt. Neither it nor the closing " :" appears in
    // the message expected for this field.
    form->addRow("&Gamma (kN/m3) :", gamma);
    top->addLayout(form);
    auto* buddy = new QLabel("Angle :", &dialog);
    auto* angle = new QLineEdit(&dialog);
    angle->setObjectName("1082");
    buddy->setBuddy(angle);
    // The label is added after its field, so position can't link them; only setBuddy does.
    top->addWidget(angle);
    top->addWidget(buddy);
    testsupport::ShowActive(dialog);

    const struct {
        int control;
        const char* shown;
    } cases[] = {
        {1037, "« Base de la fondation (m) » : entrez un nombre."},
        {1101, "« Valeur » : entrez un nombre."},
        {1200, "« Pas (m) » : entrez un nombre."},
        {1151, "« Gamma (kN/m3) » : entrez un nombre."},
        {1082, "« Angle » : entrez un nombre."},
        {1300, "Entrez un nombre."}, // no label: the message alone
    };
    for (const auto& c : cases) {
        // A fresh recorder per case makes the comparison below exact: one message and no other. It
        // is declared before the scope that uses it, so it is destroyed after it.
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        double read = 0.0;
        // The text "1.2.3" is passed in the call, not typed into the field. The return value is
        // the control number of the entry that failed.
        EXPECT_EQ(controls::ExchangeNumbers({{c.control, "1.2.3", &read}}), c.control);
        EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{c.shown}) << c.control;
    }
}

// A field listened to as it changes (a value stored at each change) never sees a refused key: the
// text and the value stay those shown.
TEST(TarvaneDialog, ARefusedKeyNeverReachesWhatListensToTheField)
{
    QWidget window;
    auto* field = new QLineEdit("1", &window);
    new NumericFieldFilter(field, NumericSign::PositiveOnly);
    std::vector<QString> seen;
    // Connected after the initial "1" is set, so seen starts empty and records only later changes.
    QObject::connect(field, &QLineEdit::textChanged, [&](const QString& text) { seen.push_back(text); });
    testsupport::ShowActive(window);
    field->setFocus();
    // Moves the cursor to the end without selecting, so the later ",5" is appended to the 1
    // instead of replacing it.
    field->end(false);
    QTest::keyClick(field, Qt::Key_X);
    QApplication::clipboard()->setText("abc");
    field->paste();
    EXPECT_EQ(field->text(), "1");
    // The message after << is evaluated only when the check fails, and then seen holds at least
    // one text, so front() is not called on an empty vector.
    EXPECT_TRUE(seen.empty()) << seen.front().toStdString();
    QTest::keyClicks(field, ",5");
    EXPECT_EQ(field->text(), "1.5");
    // Stops the test before back() would be called on an empty vector.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "1.5");
    // A second point makes no number however the typing goes on: refused, as "1.5." or "1.5..".
    const std::size_t heard = seen.size();
    QTest::keyClicks(field, ".");
    QTest::keyClicks(field, ",");
    QTest::keyClicks(field, ".");
    EXPECT_EQ(field->text(), "1.5");
    // Comparing the number of texts heard catches a key that is let in and then taken out again:
    // the field would end at "1.5" all the same, but the listener would have been called.
    EXPECT_EQ(seen.size(), heard) << seen.back().toStdString();
}
