#pragma once
// CDialTableauRecap: the organisation of the program as a table (modules, structures, soil tests and
// the methods applied), with one button per row that sets the whole mode at once, and buttons that
// start the companion programs while the table stays open. Arrows connect the boxes.

#include "tarvane/controls/TarvaneDialog.h"

#include <map>

class MainFrame;
class QGridLayout;

class CDialTableauRecap : public CTarvaneDialog {
    Q_OBJECT
public:
    CDialTableauRecap(MainFrame* frame, QWidget* parent);

    QWidget* Control(int id) const;
    // A row's choice button: its mode, the document modified, then the end of the dialog.
    void OnChooseMode(int button);

private:
    MainFrame* frame_;
    std::map<int, QWidget*> controls_;
};
