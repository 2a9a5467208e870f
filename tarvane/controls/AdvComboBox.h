#pragma once
// CAdvComboBox: the program's own combo box. It keeps its own items, paints its face and button
// itself (the classic look), opens its own drop window (CDropWnd) and tells its owner what happens
// with the standard combo-box notification codes, so that it looks and behaves the same in a
// dialog and over a list cell (CXCombo, the list's combo editor, derives from it).
//
//   CAdvComboBox combo(CAdvComboBox::Style::DropDownList, parent);
//   combo.AddString("Argile"); combo.AddString("Sable");
//   combo.SetCurSel(0);
//   QObject::connect(&combo, &CAdvComboBox::Notification, [](int code) { if (code == CBN_SELCHANGE) ... });

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

#include "tarvane/controls/ComboRules.h"

class CDropWnd;
class QLineEdit;

// Notification codes (the standard combo-box ones).
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_SETFOCUS = 3;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_EDITUPDATE = 6;
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int CBN_CLOSEUP = 8;
inline constexpr int CBN_SELENDOK = 9;
inline constexpr int CBN_SELENDCANCEL = 10;

class CAdvComboBox : public QWidget {
    Q_OBJECT
public:
    // DropDownList: the whole face is a button showing the current text. DropDown: an edit part
    // holds the text, the button opens the list.
    enum class Style { DropDownList, DropDown };

    explicit CAdvComboBox(Style style = Style::DropDownList, QWidget* parent = nullptr);
    ~CAdvComboBox() override;

    int AddString(const std::string& text);
    int FindStringExact(int start, const std::string& text) const;
    std::string GetLBText(int index) const;
    int GetCount() const { return static_cast<int>(items.size()); }
    int GetCurSel() const;
    int SetCurSel(int index);
    int SelectString(int start, const std::string& text) { return SetCurSel(FindStringExact(start, text)); }
    void ResetContent();
    void SetMaxVisibleItems(int rows) { maxRows = rows; }
    int GetMaxVisibleItems() const { return maxRows; }
    int GetMinVisibleItems() const { return minRowsBelow; }
    std::string GetWindowText() const { return currentText; }
    const std::vector<AdvComboItem>& Items() const { return items; }
    Style GetStyle() const { return style; }
    bool IsDropped() const { return dropped; }
    CDropWnd* DropWindow() const;
    QLineEdit* EditPart() const { return editPart; }

    // Open the drop window, or close it when open (button, F4, Alt+Up, Alt+Down).
    void Toggle();
    // An item of the drop window chosen (the row of the drop list).
    void SelectFromDrop(int row);
    // Close the drop window; without one, the choice is complete.
    void CloseDrop();
    // The wheel, a notch being 120.
    void Wheel(int delta);
    // The keys of the combo, open or closed; true when the key was used.
    virtual bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

signals:
    void Notification(int code);

protected:
    // Hooks of the in-cell combo: Escape, and a completed choice. Empty here.
    virtual void NotifyEscape() {}
    virtual void NotifyComplete() {}

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

    QRect ButtonRect() const;
    void SelectStep(int newIndex);
    void DestroyDrop();

private:
    Style style;
    std::vector<AdvComboItem> items;
    int curSel = -1;
    std::string currentText;
    QLineEdit* editPart = nullptr;
    QPointer<CDropWnd> dropWindow;
    bool dropped = false;
    controls::WheelAccumulator wheel;
    bool focus = false;
    bool selectionMade = false;
    bool hot = false;
    int minRowsBelow = 5;
    int maxRows = -1;
};
