#pragma once
// The in-cell editors of CXListCtrl: CXEdit (text), CXEditCheckBox (check box) and CXCombo (a list
// of choices, on CAdvComboBox). Each turns the keys that leave the cell and its loss of the focus
// into one of the list's editor messages (ListMessages.h); the list then reads the editor's value,
// closes it and moves on. The text and check-box editors deliver at most one message in their
// life: the first one ends their conversation with the list.

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <string>

#include "tarvane/controls/AdvComboBox.h"
#include "tarvane/controls/NumericFilter.h"

class CXListCtrl;

class CXEdit : public QLineEdit {
    Q_OBJECT
public:
    // `numeric`: 0 free text, 1 a number, 2 a number that may be negative (typed text is filtered).
    CXEdit(CXListCtrl* list, const std::string& initialText, QWidget* parent, int numeric = 0);

    // Sends `message` to the list unless a message was sent already.
    void SendToList(unsigned message);
    bool Sent() const { return sent; }
    bool ArrowsNavigate() const { return arrowNavigation; }
    // The list is going away: tell it nothing more.
    void Detach() { list = nullptr; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<CXListCtrl> list;
    std::string initialText;
    bool sent = false;
    bool arrowNavigation = true; // cleared by a click in the text: then the arrows edit
};

class CXEditCheckBox : public QWidget {
    Q_OBJECT
public:
    CXEditCheckBox(CXListCtrl* list, const std::string& label, int state, QWidget* parent);

    void SendToList(unsigned message);
    bool Sent() const { return sent; }
    int GetCheck() const { return checkState; }
    void Detach() { list = nullptr; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<CXListCtrl> list;
    bool sent = false;
    std::string label;
    int checkState = 0; // 1 checked, anything else unchecked
};

class CXCombo : public CAdvComboBox {
    Q_OBJECT
public:
    CXCombo(CXListCtrl* list, QWidget* parent);

    bool HandleKey(int key, Qt::KeyboardModifiers modifiers) override;
    void Detach() { list = nullptr; }

    // The cell this combo edits and the text it opened with: a combo waiting for its timer
    // after the list moved on still knows where its choice goes.
    int row = 0;
    int column = 0;
    std::string startText;
    // Closing has been asked with the choice applied (further requests are the same close), or
    // the combo has been closed.
    bool applyPending = false;
    bool closed = false;

protected:
    void NotifyEscape() override;
    void NotifyComplete() override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Send(unsigned message);
    QPointer<CXListCtrl> list;
};
