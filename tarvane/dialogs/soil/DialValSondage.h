#pragma once
// The sounding dialogs: one form over the sounding editor, built from the dialog's configuration
// (its fields, its list columns, its options). Each named dialog is that form with its
// configuration; the form moves texts between its widgets and the editor and does nothing else.
//
//   CDialValPressio dialog(parent);
//   dialog.exec();   // "Terminer" ends it Accepted, "Annuler", Escape and the close box Rejected

#include <map>
#include <memory>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/soil/SoundingEditor.h"

class CXListCtrl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
struct XLISTCTRLCHECKNOTIFY;

// What every form over the sounding editor does alike: Enter walks the fields and adds the point on
// "--->" without closing the dialog, "--->" adds the typed point, "Terminer" stores the sounding and
// closes, "Annuler", Escape and the close box put it back as it was at opening. A form registers its
// fields, combos and "--->" below as it builds them, and says how it shows the points.
class SoundingForm : public CTarvaneDialog {
public:
    SoundingEditor& Editor() { return *editor_; }

    // Enter never closes the dialog: it walks the fields and adds the point on "--->".
    void OnOK() override;

protected:
    SoundingForm(std::unique_ptr<SoundingEditor> editor, QWidget* parent);
    ~SoundingForm() override;

    // "Annuler", Escape and the close box: the project as it was at opening.
    void RestoreOpeningState() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter on a focused button presses it (the fields' Enter is the walk, through the filter).
    void keyPressEvent(QKeyEvent* event) override;
    // The texts of the fields and combos into the editor, and back into all but `except`.
    virtual void PushTexts();
    virtual void PullTexts(int except = 0);
    // Shows the sounding's points again after a change.
    virtual void ShowPoints() = 0;
    void Focus(int control);
    int FocusedControl() const;
    void OnAdd();
    void OnFinish();

    std::unique_ptr<SoundingEditor> editor_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QLabel*> labels_;
    QComboBox* ratio_ = nullptr;
    QComboBox* formation_ = nullptr;
    QPushButton* add_ = nullptr;
};

class CDialValSondage : public SoundingForm {
    Q_OBJECT
public:
    CDialValSondage(const SoundingConfig& config, QWidget* parent = nullptr);

    CXListCtrl* List() const { return list_; }

protected:
    void PushTexts() override;
    void PullTexts(int except = 0) override;
    void ShowPoints() override { RefreshList(-1); } // points added: the rows moved

private:
    void Build();
    void ApplyMode();
    void ApplyEnables();
    // Rewrites the list from the sounding and selects `selected` (ListModel::SelectAfterRefill).
    void RefreshList(int selected);
    void RefreshKeepingSelection(); // the rows keep their places
    void OnImport();
    void OnDeleteSelected();
    void OnDeleteAll();
    void OnListNotify(const XLISTCTRLCHECKNOTIFY& n);
    void OnListMenu(const QPoint& pos);
    // Several soundings: the model radios, the sounding number with its arrows, the surface.
    void BuildSoundings(QVBoxLayout* top);
    void ApplySoundings();
    void ShowSounding();

    const SoundingConfig& config_;
    CXListCtrl* list_ = nullptr;
    QRadioButton* depthRadio_ = nullptr;
    QRadioButton* elevationRadio_ = nullptr;
    QCheckBox* uniform_ = nullptr;
    QCheckBox* soft_ = nullptr;
    QRadioButton* cohesive_ = nullptr; // the predominant character of a c-phi point
    QRadioButton* granular_ = nullptr;
    QRadioButton* pileModel_ = nullptr;
    QRadioButton* groundModel_ = nullptr;
    QWidget* soundingArrows_ = nullptr;
    QPushButton* deleteSounding_ = nullptr;
    bool pushing_ = false;
};

class CDialValPressio : public CDialValSondage {
public:
    explicit CDialValPressio(QWidget* parent = nullptr) : CDialValSondage(*SoundingConfigFor("CDialValPressio"), parent) {}
};
class CDialValPressioCB : public CDialValSondage {
public:
    explicit CDialValPressioCB(QWidget* parent = nullptr)
        : CDialValSondage(*SoundingConfigFor("CDialValPressioCB"), parent)
    {
    }
};
class CDialValPenetro : public CDialValSondage {
public:
    explicit CDialValPenetro(QWidget* parent = nullptr) : CDialValSondage(*SoundingConfigFor("CDialValPenetro"), parent) {}
};
class CDialValPeneDyn : public CDialValSondage {
public:
    explicit CDialValPeneDyn(QWidget* parent = nullptr) : CDialValSondage(*SoundingConfigFor("CDialValPeneDyn"), parent) {}
};
class CDialValPressioProf : public CDialValSondage {
public:
    explicit CDialValPressioProf(QWidget* parent = nullptr)
        : CDialValSondage(*SoundingConfigFor("CDialValPressioProf"), parent)
    {
    }
};
class CDialValPenetroProf : public CDialValSondage {
public:
    explicit CDialValPenetroProf(QWidget* parent = nullptr)
        : CDialValSondage(*SoundingConfigFor("CDialValPenetroProf"), parent)
    {
    }
};
class CDialValPressioGroupePieux : public CDialValSondage {
public:
    explicit CDialValPressioGroupePieux(QWidget* parent = nullptr)
        : CDialValSondage(*SoundingConfigFor("CDialValPressioGroupePieux"), parent)
    {
    }
};
class CDialValTradProf : public CDialValSondage {
public:
    explicit CDialValTradProf(QWidget* parent = nullptr)
        : CDialValSondage(*SoundingConfigFor("CDialValTradProf"), parent)
    {
    }
};
class CDialValPressioProfEC7 : public CDialValSondage {
public:
    explicit CDialValPressioProfEC7(QWidget* parent = nullptr)
        : CDialValSondage(*SoundingConfigFor("CDialValPressioProfEC7"), parent)
    {
    }
};
class CDialValPenetroProfEC7 : public CDialValSondage {
public:
    explicit CDialValPenetroProfEC7(QWidget* parent = nullptr)
        : CDialValSondage(*SoundingConfigFor("CDialValPenetroProfEC7"), parent)
    {
    }
};
class CDialValSPT : public CDialValSondage {
public:
    explicit CDialValSPT(QWidget* parent = nullptr) : CDialValSondage(*SoundingConfigFor("CDialValSPT"), parent) {}
};
