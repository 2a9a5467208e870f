#pragma once
// The imposed skin friction and bearing values of one sounding, by depth interval.
//
//   CDialValImpose dialog(list);   // the CValImposees edited in place
//   dialog.exec();                 // OK keeps the changes, "Annuler" and Escape put the list back

#include <map>
#include <memory>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/soil/ImposedValuesEditor.h"

class CXListCtrl;
class QCheckBox;
class QLabel;
class QLineEdit;
struct XLISTCTRLCHECKNOTIFY;

class CDialValImpose : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialValImpose(CValImposees& target, QWidget* parent = nullptr);
    ~CDialValImpose() override;

    ImposedValuesEditor& Editor() { return *editor_; }
    CXListCtrl* List() const { return list_; }
    void OnOK() override;
    void OnCancel() override;

private:
    void PushTexts();
    void PullTexts();
    void ApplyChecks();
    void Refill();
    void OnAdd();
    void OnListNotify(const XLISTCTRLCHECKNOTIFY& n);

    std::unique_ptr<ImposedValuesEditor> editor_;
    std::map<int, QLineEdit*> edits_;
    QCheckBox* qs_ = nullptr;
    QCheckBox* kp_ = nullptr;
    QLabel* qsLabel_ = nullptr;
    QLabel* kpLabel_ = nullptr;
    CXListCtrl* list_ = nullptr;
};

// Runs the window on the imposed-value list of the current sounding of a kind (5, 6, 8 or 10),
// creating that list when the project has none yet.
void RunImposedValues(int kind, QWidget* parent);
