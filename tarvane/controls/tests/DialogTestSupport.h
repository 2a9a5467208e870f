#pragma once
// What a dialog test does as the user would: find a control by its id (the widget's object name), type
// into a field, click a button, type into a grid's cell or open its context menu; and the bytes of a
// file, to tell whether a dialog wrote it.

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

template <typename W>
W* Child(QWidget& dialog, int id)
{
    W* w = dialog.findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

// Replaces the field's text by typing, so that its validators and handlers see every keystroke.
inline void Type(QWidget& dialog, int id, const char* text)
{
    QLineEdit* edit = Child<QLineEdit>(dialog, id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A click on a button; on a check box or radio button, on its indicator (the widget may be wider than its text).
inline void Click(QWidget& dialog, int id)
{
    QAbstractButton* button = Child<QAbstractButton>(dialog, id);
    if (qobject_cast<QPushButton*>(button) != nullptr)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Types `text` into a cell of the grid as the user does: Return opens the cell's editor, Return again
// commits it.
inline void TypeCell(QTableWidget* grid, int row, int column, const char* text)
{
    grid->setFocus();
    grid->setCurrentCell(row, column);
    QTest::keyClick(grid, Qt::Key_Return);
    QLineEdit* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(20);
}

// A click on a list's cell, as the user selects a row; the list's handlers run before the test goes on.
template <typename List>
void ClickListCell(List* list, int row, int column)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetSubItemRect(row, column).center());
    QApplication::processEvents();
}

// The rows of a grid that show a cell drawn selected, as the user sees them: a cell counts when
// most of it is painted in the selection's highlight (of the active or the inactive window; a
// style may shade it a little).
inline std::vector<int> GridRowsDrawnSelected(QTableView* grid)
{
    QApplication::processEvents();
    const QImage image = grid->viewport()->grab().toImage();
    const QColor active = grid->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor inactive = grid->palette().color(QPalette::Inactive, QPalette::Highlight);
    std::vector<int> rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            const QRect cell = grid->visualRect(grid->model()->index(row, column)) & image.rect();
            int painted = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    const auto near = [&c](const QColor& h) {
                        return std::abs(c.red() - h.red()) <= 40 && std::abs(c.green() - h.green()) <= 40 &&
                               std::abs(c.blue() - h.blue()) <= 40;
                    };
                    painted += near(active) || near(inactive);
                }
            if (!cell.isEmpty() && 2 * painted > cell.width() * cell.height()) {
                rows.push_back(row);
                break;
            }
        }
    return rows;
}

// A right click in the grid: its context menu, answered by the popup menus the test has scripted.
inline void GridMenu(QTableWidget* grid)
{
    QWidget* viewport = grid->viewport();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(viewport, &menu);
}

// The bytes of a file as they stand on disk ("" when it cannot be read).
inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Records the warnings (and worse) Qt prints while it lives, and still passes them on, so that a test
// fails on a message the user's terminal would show.
class QtWarningRecorder {
public:
    QtWarningRecorder() : previous_(qInstallMessageHandler(&Record)) { Current() = this; }
    ~QtWarningRecorder()
    {
        qInstallMessageHandler(previous_);
        Current() = nullptr;
    }
    QtWarningRecorder(const QtWarningRecorder&) = delete;
    QtWarningRecorder& operator=(const QtWarningRecorder&) = delete;

    const std::vector<std::string>& Warnings() const { return warnings_; }
    void Clear() { warnings_.clear(); }

private:
    static QtWarningRecorder*& Current()
    {
        static QtWarningRecorder* current = nullptr;
        return current;
    }
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        QtWarningRecorder* self = Current();
        if (self == nullptr)
            return;
        if (type != QtDebugMsg && type != QtInfoMsg)
            self->warnings_.push_back(text.toStdString());
        if (self->previous_ != nullptr)
            self->previous_(type, context, text);
    }

    QtMessageHandler previous_;
    std::vector<std::string> warnings_;
};

} // namespace testsupport
