#pragma once
// CTableauDeBord: the dashboard that stands along the left edge of the view while the data are
// entered. It leads through the four input steps (title block, soils, structure, calculation), shows
// the module in large letters, chooses the mode (test kind, standard, structure) by the rules of
// DashboardCore and paints the calculation methods that the mode will apply. Its push buttons run
// the main window's commands.

#include <QWidget>

#include <map>

#include "tarvane/shell/DashboardRules.h"

class MainFrame;
class QAbstractButton;
class QLabel;
class QLineEdit;

class CTableauDeBord : public QWidget {
    Q_OBJECT
public:
    explicit CTableauDeBord(MainFrame& frame);

    // Every caption from the interface text table (the standards' labels follow the module).
    void TranslateTexts();
    // Marks the mode, applies the rules, shows the states.
    void Refresh();
    void ApplyMode(bool remark);
    // Shown along the view's left edge, or hidden: option off, result pages, a view too small.
    void PlaceBesideView();

    // The dashboard option ("Tableau de bord", kept in the options file).
    bool OptionShown() const { return optionShown_; }
    void SetOptionShown(bool shown) { optionShown_ = shown; }
    // The width the view's sketch leaves to the dashboard (0 while it is hidden).
    int ShownWidth() const;

    const DashboardCore& Core() const { return core_; }
    // The control of an id of the dashboard, or null.
    QWidget* Control(int id) const;
    // A click on a control, as the mouse gives it.
    void Click(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateData();
    void AfterChange(bool modified);

    MainFrame& frame_;
    DashboardCore core_;
    bool optionShown_ = true;
    std::map<int, QWidget*> controls_;
    std::map<int, int> textIds_; // control -> caption text id
    QWidget* panel_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLabel* soilNotice_ = nullptr; // the soil's unit weights not given
};
