/*
 * Builds dialogs that are too wide, too tall or badly placed and checks what the window fitting
 * makes of them. Most tests hand platform::FitToScreen a fixed 800×600 area before the dialog is
 * shown, then show it and run the event loop so that the layouts give real positions to measure.
 * The cases go from the mildest remedy to the strongest: moving the window, wrapping a button row,
 * narrowing combo boxes and lists, and last putting the content in a scroll area. The final test
 * installs the program-wide fitting instead and lets it act on a window by itself as it shows and
 * grows.
 */
#include "platform/qt/ScreenFit.h"
#include "platform/qt/tests/ScreenCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <set>

#include <gtest/gtest.h>

namespace {

// The free area of an 800×600 screen.
const QRect kSmall(0, 0, 800, 600);

// Without a `row` the button is only a child of the dialog, and the caller places it in a grid or
// by hand.
QPushButton* AddButton(QDialog* dialog, const QString& name, QBoxLayout* row = nullptr)
{
    auto* button = new QPushButton(name, dialog);
    // The object name equals the label, so a test can find the button with findChild wherever the
    // fitting has moved it among the dialog's descendants.
    button->setObjectName(name);
    if (row != nullptr)
        row->addWidget(button);
    return button;
}

// A panel that needs width × height.
QWidget* Panel(QWidget* parent, int width, int height)
{
    auto* panel = new QWidget(parent);
    // A layout does not shrink a widget below its minimum size, which makes the panel content that
    // cannot give way.
    panel->setMinimumSize(width, height);
    return panel;
}

// Compares positions in the window's own coordinates, so `widget` must be a descendant of
// `window`. It tells nothing of visibility, and the layout must have run first.
bool WholeIn(const QWidget* widget, const QWidget* window)
{
    return window->rect().contains(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
}

// True only for the scroll area the fitting adds; a list that scrolls within itself does not
// count.
bool Scrolls(const QWidget* window)
{
    return screencheck::ScrolledContent(window) != nullptr;
}

// The window and the frame the window manager will draw around it lie within the area.
bool Within(const QWidget* window, const QRect& area)
{
    // Before the first show frameGeometry() equals geometry(), so the margins are added by hand: a
    // client area 590 px high under a title bar of 20 px needs 610 and does not lie within 600.
    return area.contains(window->geometry().marginsAdded(platform::FrameAllowance(window)));
}

} // namespace

TEST(ScreenFit, AWindowThatFitsKeepsItsSizeAndIsMovedOntoTheScreenWithRoomForItsFrame)
{
    // Not yet shown, the window has no frame the window system knows of: a title bar and borders
    // are allowed for, so that the frame the window manager adds stays on the screen too.
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    top->addWidget(new QLabel("Profondeur (m)", &dialog));
    AddButton(&dialog, "OK", top);
    dialog.resize(300, 200);
    // At this place the window would reach x = 1000 and y = 750, past both far edges of the area,
    // though its size fits.
    dialog.move(700, 550);
    EXPECT_GE(platform::FrameAllowance(&dialog).top(), 20) << "a title bar";
    platform::FitToScreen(&dialog, kSmall);
    EXPECT_EQ(dialog.size(), QSize(300, 200));
    EXPECT_TRUE(Within(&dialog, kSmall)) << dialog.geometry().x() << "," << dialog.geometry().y();
    EXPECT_FALSE(Scrolls(&dialog));

    // A window taller than the screen less its frame: its buttons stay above the screen's edge.
    QDialog tall;
    auto* column = new QVBoxLayout(&tall);
    auto* list = new QListWidget(&tall);
    column->addWidget(list, 1);
    QPushButton* ok = AddButton(&tall, "OK", column);
    tall.resize(500, 590);
    platform::FitToScreen(&tall, kSmall);
    EXPECT_TRUE(Within(&tall, kSmall)) << tall.geometry().height();
    // The button gets its final place only once the dialog is shown and laid out, so it is
    // measured after this.
    tall.show();
    QApplication::processEvents();
    EXPECT_TRUE(WholeIn(ok, &tall));
}

TEST(ScreenFit, ALongRowOfButtonsGoesOnSeveralLinesWithTheClosingButtonsKeptRight)
{
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    top->addWidget(new QLineEdit(&dialog));
    auto* row = new QHBoxLayout;
    for (const char* text : {"Tableau d'aide", "Imposer qs et/ou kc", "Importer Fichier ...", "Supprimer la sélection",
                             "Supprimer tout", "Supprimer le sondage"})
        AddButton(&dialog, QString::fromUtf8(text), row);
    // The stretch parts the six action buttons from the two closing ones and pushes the latter
    // right; the checks below expect that to survive the wrapping.
    row->addStretch(1);
    QPushButton* cancel = AddButton(&dialog, "Annuler", row);
    QPushButton* finish = AddButton(&dialog, "Terminer", row);
    top->addLayout(row);
    dialog.adjustSize();
    // Stops the test here if the row does fit, since the checks below would then prove nothing.
    ASSERT_GT(dialog.width(), 800) << "a row wider than the screen";

    platform::FitToScreen(&dialog, kSmall);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(Within(&dialog, kSmall)) << dialog.width();
    EXPECT_FALSE(Scrolls(&dialog)) << "nothing else is too wide";
    std::set<int> lines;
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        EXPECT_TRUE(WholeIn(b, &dialog)) << b->text().toStdString();
        // Buttons on one line share their top, so the number of distinct tops is the number of
        // lines.
        lines.insert(b->mapTo(&dialog, QPoint(0, 0)).y());
    }
    EXPECT_GE(lines.size(), 2u);
    EXPECT_EQ(cancel->mapTo(&dialog, QPoint(0, 0)).y(), finish->mapTo(&dialog, QPoint(0, 0)).y());
    EXPECT_GT(finish->mapTo(&dialog, QPoint(0, 0)).x() + finish->width(), dialog.width() - 30) << "on the right";
}

TEST(ScreenFit, LongComboBoxesAndLargeListsGiveWayBeforeTheContentScrolls)
{
    // Fields beside a list made as wide as its columns: the combo box shows the start of its long
    // choice, the list scrolls within itself, the window does not.
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    auto* middle = new QHBoxLayout;
    auto* combo = new QComboBox(&dialog);
    combo->addItem(QString(90, QLatin1Char('m')));
    middle->addWidget(combo);
    auto* list = new QListWidget(&dialog);
    list->setMinimumSize(700, 300);
    middle->addWidget(list, 1);
    top->addLayout(middle);
    QPushButton* ok = AddButton(&dialog, "OK", top);
    dialog.adjustSize();
    // Taken before the fitting, to compare with the width the combo box ends with.
    const int comboBefore = combo->minimumSizeHint().width();
    ASSERT_GT(dialog.minimumSizeHint().width(), 800);

    platform::FitToScreen(&dialog, kSmall);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(Within(&dialog, kSmall)) << dialog.width();
    EXPECT_FALSE(Scrolls(&dialog));
    EXPECT_LT(combo->width(), comboBefore);
    EXPECT_LT(list->width(), 700);
    // The list's minimum width of 700 has to give way, but not below 240.
    EXPECT_GE(list->width(), 240) << "still a useful list";
    EXPECT_TRUE(WholeIn(ok, &dialog));
}

TEST(ScreenFit, ContentThatCannotShrinkScrollsWithItsClosingButtonsInSight)
{
    // Content of 1000 × 900 that cannot give way, with its closing buttons where dialogs put them.
    struct Case {
        const char* why;
        std::function<void(QDialog*)> build;
        // Whether the closing buttons must stay outside the scroll area; false where no layout
        // tells them from the rest.
        bool buttonsOutside;
    };
    const Case cases[] = {
        {"a row below",
         [](QDialog* d) {
             auto* top = new QVBoxLayout(d);
             top->addWidget(Panel(d, 1000, 900));
             auto* row = new QHBoxLayout;
             row->addStretch(1);
             AddButton(d, "OK", row);
             AddButton(d, "Annuler", row);
             top->addLayout(row);
         },
         true},
        {"a row below with an option beside the buttons",
         [](QDialog* d) {
             auto* top = new QVBoxLayout(d);
             top->addWidget(Panel(d, 1000, 900));
             auto* row = new QGridLayout;
             row->addWidget(new QLineEdit(d), 0, 0);
             row->addWidget(AddButton(d, "OK"), 0, 1);
             row->addWidget(AddButton(d, "Annuler"), 0, 2);
             top->addLayout(row);
         },
         true},
        {"a column beside",
         [](QDialog* d) {
             auto* top = new QHBoxLayout(d);
             top->addWidget(Panel(d, 1000, 900));
             auto* column = new QVBoxLayout;
             AddButton(d, "OK", column);
             AddButton(d, "Annuler", column);
             column->addStretch(1);
             top->addLayout(column);
         },
         true},
        {"a button box",
         [](QDialog* d) {
             auto* top = new QVBoxLayout(d);
             top->addWidget(Panel(d, 1000, 900));
             auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
             // The box chooses its own button labels, so the names the loop looks for are set
             // here.
             box->button(QDialogButtonBox::Ok)->setObjectName("OK");
             box->button(QDialogButtonBox::Cancel)->setObjectName("Annuler");
             top->addWidget(box);
         },
         true},
        {"the last row of a grid",
         [](QDialog* d) {
             auto* grid = new QGridLayout(d);
             grid->addWidget(Panel(d, 1000, 900), 0, 0, 1, 3);
             grid->addWidget(AddButton(d, "OK"), 1, 1);
             grid->addWidget(AddButton(d, "Annuler"), 1, 2);
         },
         true},
        {"controls placed by hand, fixed size",
         [](QDialog* d) {
             // With no layout, the positions are absolute: the buttons at y = 920 lie far below a
             // 600 px screen and are reached by scrolling.
             Panel(d, 1000, 900)->setGeometry(0, 0, 1000, 900);
             AddButton(d, "OK")->setGeometry(820, 920, 80, 24);
             AddButton(d, "Annuler")->setGeometry(910, 920, 80, 24);
             d->setFixedSize(1000, 950);
         },
         false},
    };
    for (const Case& c : cases) {
        QDialog dialog;
        c.build(&dialog);
        dialog.adjustSize();
        platform::FitToScreen(&dialog, kSmall);
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(Within(&dialog, kSmall)) << c.why;
        EXPECT_TRUE(Scrolls(&dialog)) << c.why;
        for (const char* name : {"OK", "Annuler"}) {
            const auto* button = dialog.findChild<QPushButton*>(name);
            ASSERT_NE(button, nullptr) << c.why;
            EXPECT_TRUE(button->isVisible()) << c.why << ": " << name;
            EXPECT_EQ(!screencheck::InsideScrolledContent(button, &dialog), c.buttonsOutside) << c.why << ": " << name;
            // A button inside the scroll area may be scrolled out of sight and still count as
            // visible, so only those outside it must lie whole in the window.
            if (c.buttonsOutside) {
                EXPECT_TRUE(WholeIn(button, &dialog)) << c.why << ": " << name;
            }
        }
        // Shown again, the window is as it was: its content is not wrapped twice.
        dialog.hide();
        platform::FitToScreen(&dialog, kSmall);
        // The search goes through all descendants, so a scroll area nested in the first would be
        // counted too.
        EXPECT_EQ(dialog.findChildren<QScrollArea*>("screenFitContent").size(), 1) << c.why;
    }
}

namespace {

// A window that makes its content and its size as it first shows, as the import window does.
class BuiltOnShow : public QDialog {
public:
    // Null until the first show, then a hidden child owned by the dialog.
    QWidget* extra = nullptr;

protected:
    void showEvent(QShowEvent* event) override
    {
        // The layout marks the content as built, so a later show does not build it again.
        if (layout() == nullptr) {
            auto* top = new QVBoxLayout(this);
            top->addWidget(new QListWidget(this), 1);
            extra = Panel(this, 400, 700);
            // A hidden widget takes no room in the layout, so its 700 px count only once the test
            // shows it.
            extra->hide();
            top->addWidget(extra);
            auto* row = new QHBoxLayout;
            row->addStretch(1);
            AddButton(this, "OK", row);
            top->addLayout(row);
            // The height is asked for during the show event itself, so a fitting done before that
            // event would miss it.
            resize(660, 2000);
        }
        QDialog::showEvent(event);
    }
};

} // namespace

TEST(ScreenFit, TheProgramFitsEachWindowAfterItsOwnShowingAndAgainWhenItGrows)
{
    // Removes the program-wide fitting at the end of the test, so that it does not act on other
    // tests' windows.
    const screencheck::ScopedWindowFitting fitting;
    platform::FitWindowsToScreen(); // once is enough
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    BuiltOnShow dialog;
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(available.contains(dialog.frameGeometry())) << dialog.frameGeometry().height();
    EXPECT_TRUE(WholeIn(dialog.findChild<QPushButton*>("OK"), &dialog));
    EXPECT_FALSE(Scrolls(&dialog));

    // A part shown while the window is open makes it taller than the screen.
    dialog.extra->show();
    // Showing the part leads to a new layout, and the fitting may follow in a later turn of the
    // event loop, hence two rounds.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(available.contains(dialog.frameGeometry())) << dialog.frameGeometry().height();
    EXPECT_TRUE(Scrolls(&dialog));
    EXPECT_TRUE(WholeIn(dialog.findChild<QPushButton*>("OK"), &dialog));
}
