#pragma once
// CDialValOedo: the layers of the oedometric sounding. A layer is composed in the fields and
// inserted at a position chosen with "<" and ">"; every value is then edited in place in the
// 17-column list. "Terminer" stores the water table and the draining substratum and recomputes the
// oedometric sub-layers; "Annuler", Escape and the close box put the sounding back as it was.

#include <map>
#include <memory>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/soil/ValOedoCore.h"

class CXListCtrl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct XLISTCTRLCHECKNOTIFY;

class CDialValOedo : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialValOedo(CValOedo& sounding, QWidget* parent = nullptr);
    ~CDialValOedo() override;

    ValOedoCore& Core() { return *core_; }
    CXListCtrl* List() const { return list_; }
    // Enter: moves the focus along the layer's fields, and inserts the layer on the insert button.
    void OnOK() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // "Annuler", Escape and the close box: the sounding as it was at opening.
    void RestoreOpeningState() override;

private:
    bool ReadFields();
    void WriteFields();
    void UpdateControls();
    // Rewrites the list from the sounding and selects `selected` (ListModel::SelectAfterRefill).
    void FillLayerList(int selected);
    void OnInsertLayer();
    void OnFinish();
    void OnListNotify(const XLISTCTRLCHECKNOTIFY& n);
    void OnListMenu(const QPoint& pos);
    void OnDeleteItem();
    void OnDeleteAll();
    void Focus(int control);

    std::unique_ptr<ValOedoCore> core_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QCheckBox*> checks_;
    std::map<int, QWidget*> labels_;
    QComboBox* option_ = nullptr;
    QPushButton* insert_ = nullptr;
    CXListCtrl* list_ = nullptr;
};

// Runs the dialog on the current oedometric sounding (the project keeps at least one).
void RunOedometricLayers(QWidget* parent);
