#pragma once
// Dialog 130 "Fenêtre de saisie principale": the calculation steps with their descriptions and
// their "keep the data of the previous step" boxes, and the doors to the geometry, station and
// iteration dialogs of the current step. OK writes the working copy into the document's tables;
// "Annuler" leaves them untouched.
#include "brisquet/MainInput.h"
#include "brisquet/qt/Dialogs.h"

class QCheckBox;

namespace brisquet {

class MainInputDialog : public BrisquetDialog {
    Q_OBJECT
public:
    MainInputDialog(DeckTables& tables, QWidget* parent = nullptr);
    MainInput& Input() { return input_; }

private:
    void ToFields();
    void FromFields();
    // False after its message, with the focus on the description, when it is too long for its card.
    bool DescriptionFits();
    void Refused(const std::string& message);
    void Accept();

    DeckTables& tables_;
    MainInput input_;
    std::array<QCheckBox*, 5> boxes_{};
    QWidget* stationButton_ = nullptr;
};

}  // namespace brisquet
