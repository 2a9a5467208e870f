#pragma once
// CDialCaracterePredominant: asks whether a c-phi soil whose cohesion and friction angle are both
// positive (or both 0) is predominantly cohesive or granular. OK needs a choice (message 10104).
//
//   if (std::optional<int> code = AskPredominantCharacter(parent)) point.character = *code; // 3 or 2

#include <optional>

#include <QDialog>

class QRadioButton;

class CDialCaracterePredominant : public QDialog {
    Q_OBJECT
public:
    explicit CDialCaracterePredominant(QWidget* parent = nullptr);

    // After Accepted: 3 cohesive ("Cohérent"), 2 granular ("Pulvérulent").
    int CharacterCode() const { return code_; }
    void accept() override;

private:
    QRadioButton* cohesive_ = nullptr;
    QRadioButton* granular_ = nullptr;
    int code_ = -1;
};

// Runs the dialog: the code chosen, nothing when the user cancelled.
std::optional<int> AskPredominantCharacter(QWidget* parent = nullptr);
