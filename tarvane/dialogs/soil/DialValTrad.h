#pragma once
// CDialValTrad: the laboratory soil values of a footing on c-phi data (cohesion, friction angle,
// two unit weights). It has no list: Enter is "Terminer", Escape and the close box "Annuler".

#include <map>
#include <memory>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/soil/ValTradCore.h"

class QLineEdit;

class CDialValTrad : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialValTrad(QWidget* parent = nullptr);
    ~CDialValTrad() override;

    // Enter and "Terminer": store and end, or keep the dialog open on a field that is not a number.
    void OnOK() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<ValTradCore> core_;
    std::map<int, QLineEdit*> edits_;
};
