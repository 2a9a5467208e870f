#pragma once
// The five-row editor as a widget: a label and value fields per row, five rows, a vertical
// scroll bar; the pile, section, soil and increment dialogs of the Nembra and Ostrel modes show
// their lists through it. Values are read from and written to the dialog's working data through
// the two functions given; Confirm() writes the shown rows back (the dialog's OK).

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "corvex/FiveRowEditor.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace corvex {

class FiveRowWidget : public QWidget {
    Q_OBJECT
public:
    using Getter = std::function<QString(int entry, int column)>;
    using Setter = std::function<void(int entry, int column, const QString& text)>;
    using Labeller = std::function<QString(int entry)>;  // "Pieu n°%d" with entry + 1, ...

    FiveRowWidget(int count, QStringList columnHeads, Labeller label, Getter get, Setter set,
                  QWidget* parent = nullptr);

    // Fields are checked before the shown rows are written back (a scroll, OK) once a check is
    // set: a field whose text it refuses is named (its row and column), takes the focus and
    // nothing is written back.
    using Check = std::function<bool(const QString& text)>;
    void SetCheck(Check check) { check_ = std::move(check); }
    bool CheckShown();

    void Confirm() { editor_->Confirm(); }
    int Top() const { return editor_->Top(); }
    QScrollBar* ScrollBar() const { return scroll_; }
    QLineEdit* Field(int row, int column) const;
    QLabel* Label(int row) const { return labels_[static_cast<std::size_t>(row)]; }

private:
    void OnAction(int action);

    std::unique_ptr<FiveRowEditor> editor_;
    std::vector<QLabel*> labels_;
    std::vector<std::vector<QLineEdit*>> fields_;
    QScrollBar* scroll_;
    Labeller label_;
    Getter get_;
    Setter set_;
    Check check_;
    QStringList heads_;
};

}  // namespace corvex
