/*
 * Builds a grid of labels and line edits over a FiveRowEditor and keeps the scroll bar in step
 * with it. The editor decides which entry each row shows; its load callback fills a row through
 * label_ and get_, its store callback hands each field of a row to set_ as text. A scroll action
 * goes to OnAction, which runs CheckShown first, passes the request to the editor and then has the
 * bar set to the editor's top. Edited text reaches set_ only on such a move or on Confirm(), which
 * does not run the check itself, so a caller that wants it calls CheckShown() before.
 */
#include "corvex/FiveRowWidget.h"

#include <QGridLayout>

#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include "corvex/ProgramTexts.h"
#include "platform/core/UserMessages.h"

namespace corvex {

FiveRowWidget::FiveRowWidget(int count, QStringList columnHeads, Labeller label, Getter get, Setter set,
                             QWidget* parent)
    : QWidget(parent), label_(std::move(label)), get_(std::move(get)), set_(std::move(set)), heads_(columnHeads)
{
    auto* grid = new QGridLayout(this);
    const int columns = static_cast<int>(columnHeads.size());
    // A column is as wide as its heading: a centred heading gives the column none of its width, and
    // was cut to its fields' ("TA (compres").
    for (int c = 0; c < columns; ++c) {
        auto* heading = new QLabel(columnHeads[c]);
        grid->addWidget(heading, 0, c + 1, Qt::AlignCenter);
        grid->setColumnMinimumWidth(c + 1, std::max(80, heading->sizeHint().width()));
    }
    for (int r = 0; r < FiveRowEditor::kRows; ++r) {
        labels_.push_back(new QLabel);
        grid->addWidget(labels_.back(), r + 1, 0);
        fields_.emplace_back();
        for (int c = 0; c < columns; ++c) {
            auto* field = new QLineEdit;
            field->setMinimumWidth(80);
            fields_.back().push_back(field);
            grid->addWidget(field, r + 1, c + 1);
        }
    }
    scroll_ = new QScrollBar(Qt::Vertical);
    grid->addWidget(scroll_, 1, columns + 1, FiveRowEditor::kRows, 1);

    editor_ = std::make_unique<FiveRowEditor>(
        count,
        [this](int row, int entry) {
            labels_[static_cast<std::size_t>(row)]->setText(label_(entry));
            for (std::size_t c = 0; c < fields_[static_cast<std::size_t>(row)].size(); ++c)
                fields_[static_cast<std::size_t>(row)][c]->setText(get_(entry, static_cast<int>(c)));
        },
        [this](int row, int entry) {
            for (std::size_t c = 0; c < fields_[static_cast<std::size_t>(row)].size(); ++c)
                set_(entry, static_cast<int>(c), fields_[static_cast<std::size_t>(row)][c]->text());
        });
    // RowShown depends on the count alone, so visibility is settled here once and scrolling does
    // not change it.
    for (int r = 0; r < FiveRowEditor::kRows; ++r) {
        const bool shown = editor_->RowShown(r);
        labels_[static_cast<std::size_t>(r)]->setVisible(shown);
        for (QLineEdit* f : fields_[static_cast<std::size_t>(r)])
            f->setVisible(shown);
    }
    // The widest label of the list decides the column, not the first five.
    int labelWidth = 0;
    for (int entry = 0; entry < count; ++entry)
        labelWidth = std::max(labelWidth, labels_.front()->fontMetrics().horizontalAdvance(label_(entry)));
    for (QLabel* l : labels_)
        l->setMinimumWidth(labelWidth + 4);
    // The maximum is at least 1 even for a list that fits: with 3 entries a thumb moved to 1 is
    // clamped to top 0, and the bar is put back.
    scroll_->setRange(0, editor_->ScrollMaximum());
    scroll_->setPageStep(FiveRowEditor::kRows);
    // Without tracking a drag acts once, when the thumb is released, not at each position it
    // passes.
    scroll_->setTracking(false);
    editor_->Open();
    connect(scroll_, &QScrollBar::actionTriggered, this, &FiveRowWidget::OnAction);
}

bool FiveRowWidget::CheckShown()
{
    if (!check_) return true;
    for (int r = 0; r < FiveRowEditor::kRows; ++r) {
        if (!editor_->RowShown(r)) continue;
        const auto& row = fields_[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < row.size(); ++c) {
            QLineEdit* field = row[c];
            // A read-only field is passed over: the user could not correct its text, and refusing
            // it would block scrolling.
            if (field->isReadOnly() || check_(field->text())) continue;
            const QString name = label_(editor_->Top() + r) + ", " + heads_.value(static_cast<int>(c)).simplified();
            platform::ShowMessage(Say(kDialogFieldNotANumberText, name.toStdString()), platform::MessageIcon::Warning);
            field->setFocus();
            field->selectAll();
            return false;
        }
    }
    return true;
}

QLineEdit* FiveRowWidget::Field(int row, int column) const
{
    return fields_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

void FiveRowWidget::OnAction(int action)
{
    using Scroll = FiveRowEditor::Scroll;
    if (!CheckShown()) {
        // The rows stay where they are until the refused field is corrected.
        QMetaObject::invokeMethod(this, [this] {
            // Runs queued because Qt moves the bar to its slider position only after the slot
            // returns; a value set at once would be overwritten.
            const QSignalBlocker block(scroll_);
            scroll_->setValue(editor_->Top());
        }, Qt::QueuedConnection);
        return;
    }
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        editor_->Request(Scroll::LineUp);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        editor_->Request(Scroll::LineDown);
        break;
    case QAbstractSlider::SliderPageStepSub:
        editor_->Request(Scroll::PageUp);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        editor_->Request(Scroll::PageDown);
        break;
    case QAbstractSlider::SliderMove:
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
        // During the action the slider position already holds the target, while value() is still
        // the old one.
        editor_->Request(Scroll::Thumb, scroll_->sliderPosition());
        break;
    default:
        return;
    }
    // The bar follows the editor's top, not Qt's own step.
    QMetaObject::invokeMethod(this, [this] {
        // Qt's page is 5 but the editor goes down by 4: from top 0 of 20 entries the bar would
        // otherwise stand at 5 with entry 4 in the first row.
        const QSignalBlocker block(scroll_);
        scroll_->setValue(editor_->Top());
    }, Qt::QueuedConnection);
}

}  // namespace corvex
