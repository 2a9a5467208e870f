/*
 * Lays out the fields listed by AjoutValCore in one row, each label above its input, and hands the
 * typed text back to that core for reading. The core decides which fields exist, their starting
 * text and which are read-only; the dialog holds the widgets and the final result. On OK the text
 * goes to the core first, then Read() either yields the values, kept for Typed(), or names a field
 * to correct while the dialog stays open.
 */
#include "tarvane/dialogs/soil/DialAjoutVal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

} // namespace

CDialAjoutVal::CDialAjoutVal(const CValPressio& sounding, SoundingExtensionMode mode, int testKind, int standard,
                             const std::string& explanation, QWidget* parent)
    : QDialog(parent), core_(std::make_unique<AjoutValCore>(sounding, mode, testKind, standard))
{
    setWindowTitle(T(1010));
    auto* top = new QVBoxLayout(this);
    auto* text = new QLabel(QString::fromStdString(explanation), this);
    text->setObjectName("1369");
    text->setWordWrap(true);
    top->addWidget(text);
    auto* grid = new QGridLayout;
    int column = 0;
    for (const AjoutValCore::Field& f : core_->Fields()) {
        auto* label = new QLabel(T(f.labelText), this);
        label->setObjectName(QString::number(f.label));
        grid->addWidget(label, 0, column);
        if (f.control == AjoutValCore::kFormation) {
            formation_ = new QComboBox(this);
            formation_->setObjectName(QString::number(f.control));
            for (const std::string& name : core_->Formations())
                formation_->addItem(QString::fromStdString(name));
            formation_->setCurrentIndex(core_->formation);
            grid->addWidget(formation_, 1, column);
        } else {
            auto* edit = new QLineEdit(QString::fromStdString(core_->Text(f.control)), this);
            edit->setObjectName(QString::number(f.control));
            edit->setReadOnly(f.readOnly);
            edit->setMaximumWidth(110);
            new NumericFieldFilter(edit, NumericSign::PositiveOnly);
            // Keyed by control id so that accept() can return each text to the core and find the
            // field to correct. The formation combo is kept apart in formation_.
            edits_[f.control] = edit;
            grid->addWidget(edit, 1, column);
        }
        ++column;
    }
    top->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(T(101), this);
    cancel->setObjectName("2");
    // An auto-default button becomes the default when it takes the focus; without this, Enter on
    // Cancel would cancel instead of confirming.
    cancel->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDialAjoutVal::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialAjoutVal::reject);
}

void CDialAjoutVal::accept()
{
    for (const auto& [control, edit] : edits_)
        core_->SetText(control, edit->text().toStdString());
    // An empty list gives index -1, which is stored as 0. The combo is null when the core lists no
    // formation field.
    if (formation_ != nullptr)
        core_->formation = std::max(formation_->currentIndex(), 0);
    const std::optional<SoundingExtensionFields> typed = core_->Read();
    if (!typed) {
        // badField has to be the id of one of the line edits, since the combo is not in this map.
        edits_[core_->badField]->setFocus();
        edits_[core_->badField]->selectAll();
        return;
    }
    typed_ = *typed;
    QDialog::accept();
}
