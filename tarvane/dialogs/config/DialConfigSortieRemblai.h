#pragma once
// CDialConfigSortieRemblai: how an embankment is calculated and what it gives (result points, times
// and consolidation targets, method, correction coefficient, depths, layers, time step), with the
// buttons to the methods to show and the contour colours. Lists, method and coefficient change the
// configuration at once; Cancel, Escape and the close box put back the configuration of the opening.

#include <map>
#include <memory>

#include <QDialog>

#include "tarvane/dialogs/config/RemblaiSettingsCore.h"

class CXListCtrl;
class QComboBox;
class QLineEdit;
class QRadioButton;
struct XLISTCTRLCHECKNOTIFY;

class CDialConfigSortieRemblai : public QDialog {
    Q_OBJECT
public:
    explicit CDialConfigSortieRemblai(QWidget* parent = nullptr);
    ~CDialConfigSortieRemblai() override;

    void accept() override;
    void reject() override;
    RemblaiSettingsCore& Core() { return *core_; }
    CXListCtrl* ListOf(RemblaiSettingsCore::List list) const { return lists_.at(list); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReadFields();
    // Rewrites the list and selects `selected` (ListModel::SelectAfterRefill).
    void Refill(RemblaiSettingsCore::List list, int selected = -1);
    void OnNotify(RemblaiSettingsCore::List list, const XLISTCTRLCHECKNOTIFY& n);
    void Focus(int control);

    std::unique_ptr<RemblaiSettingsCore> core_;
    std::map<int, QLineEdit*> edits_;
    std::map<RemblaiSettingsCore::List, CXListCtrl*> lists_;
    std::map<int, QComboBox*> combos_;
    std::vector<std::string> unitTexts_;
    std::vector<std::string> kindTexts_;
};
