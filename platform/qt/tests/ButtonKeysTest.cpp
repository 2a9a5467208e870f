#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QVBoxLayout>


namespace {

// A dialog as the program's input dialogs are made: a field and buttons that are not default ones,
// each counting its presses. The application object of these tests is the programs' own, which
// installs the Enter of focused buttons.
struct ButtonDialog {
    QDialog dialog;
    QLineEdit* field = new QLineEdit(&dialog);
    QPushButton* remove = new QPushButton("Supprimer le sol sélectionné", &dialog);
    QPushButton* other = new QPushButton("Ajouter", &dialog);
    int removed = 0;
    int others = 0;
    ButtonDialog()
    {
        auto* column = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{field, remove, other})
            column->addWidget(w);
        for (QPushButton* b : {remove, other})
            b->setAutoDefault(false);
        QObject::connect(remove, &QPushButton::clicked, [this] { ++removed; });
        QObject::connect(other, &QPushButton::clicked, [this] { ++others; });
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
    }
};

// A key pressed and released on `target` as the window system delivers it, through the application.
void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

TEST(EnterOnFocusedButtons, ReturnAndTheKeypadsEnterPressTheFocusedButtonOnly)
{
    ButtonDialog d;
    d.remove->setFocus(Qt::TabFocusReason);
    Press(d.remove, Qt::Key_Return);
    EXPECT_EQ(d.removed, 1) << "Return on the focused button presses it";
    Press(d.remove, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(d.removed, 2) << "so does the keypad's Enter";
    EXPECT_EQ(d.others, 0) << "and no other button";
    EXPECT_TRUE(d.dialog.isVisible()) << "the dialog does not take the key for its own Enter";

    Press(d.remove, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(d.removed, 2) << "Ctrl+Return is another key";
    d.remove->setEnabled(false);
    Press(d.remove, Qt::Key_Return);
    EXPECT_EQ(d.removed, 2) << "a greyed button is never pressed";

    d.field->setFocus();
    Press(d.field, Qt::Key_Return);
    EXPECT_EQ(d.others, 0) << "Enter in a field presses no button that is not a default one";
}

} // namespace
