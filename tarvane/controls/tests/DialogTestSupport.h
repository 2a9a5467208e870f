#pragma once
// What a dialog test does as the user would: find a control by its id (the widget's object name), type
// into a field, click a button.

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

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

} // namespace testsupport
