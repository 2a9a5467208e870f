#include "tarvane/dialogs/soil/DialModifValPressio.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/soil/DialCaracterePredominant.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

using P = PointEditorCore;

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

// The row's pixel layout was made for a narrower font than the one shown here: the same places,
// spread so that every label shows whole.
int Scaled(int x)
{
    return x * 13 / 10;
}

} // namespace

CDialModifValPressio::CDialModifValPressio(QWidget* parent)
    : CTarvaneDialog(parent), core_(std::make_unique<PointEditorCore>(CurrentProject()))
{
    setModal(false);
    // A row without a title: only a thin frame around the fields.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint);
    for (int id : P::kControls) {
        QWidget* w = nullptr;
        if (id == P::kSoilCode || id == P::kFormation) {
            auto* combo = new QComboBox(this);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            (id == P::kSoilCode ? soilCode_ : formation_) = combo;
            w = combo;
        } else if (id == P::kDepth || id == P::kFirst || id == P::kSecond || id == P::kThird || id == P::kFourth) {
            auto* edit = new QLineEdit(this);
            new NumericFieldFilter(edit, NumericSign::AllowNegative);
            w = edit;
        } else {
            w = new QLabel(this);
        }
        w->setObjectName(QString::number(id));
        w->hide();
        widgets_[id] = w;
    }
    core_->askCharacter = [this] { return AskPredominantCharacter(this).value_or(-1); };
}

CDialModifValPressio::~CDialModifValPressio()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

bool CDialModifValPressio::PrepareForPickedPoint(int index)
{
    if (!core_->Prepare(index))
        return false;
    WriteControls();
    return true;
}

void CDialModifValPressio::TranslateTexts()
{
    // A hidden row has nothing to show: the next point picked is laid out in the language then.
    if (isHidden())
        return;
    // The labels and the lists change language; what the user typed or chose stays as it is.
    std::map<int, QString> typed;
    for (const auto& [id, w] : widgets_)
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            typed[id] = edit->text();
    struct Choice {
        QComboBox* combo;
        int index;
        QString text;
        bool listed; // the text shown is the list's entry at index, not one typed
    };
    std::vector<Choice> choices;
    for (QComboBox* combo : {soilCode_, formation_})
        choices.push_back({combo, combo->currentIndex(), combo->currentText(),
                           combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == combo->currentText()});
    if (!core_->Prepare(core_->Index()))
        return; // the point is gone: the row stays as it is until it closes
    WriteControls();
    for (const auto& [id, text] : typed)
        static_cast<QLineEdit*>(widgets_[id])->setText(text);
    for (const Choice& c : choices) {
        if (c.listed && c.index < c.combo->count()) {
            c.combo->setCurrentIndex(c.index);
        } else {
            c.combo->setCurrentIndex(-1);
            c.combo->setEditText(c.text);
        }
    }
}

void CDialModifValPressio::WriteControls()
{
    for (const auto& [id, w] : widgets_) {
        const PointEditorCore::Control& c = core_->ControlAt(id);
        w->setGeometry(Scaled(c.x), c.y, Scaled(c.w), c.h);
        w->setVisible(c.shown);
        w->setEnabled(c.enabled);
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(c.text != 0 ? T(c.text) : QString::fromStdString(core_->sideText));
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setText(QString::fromStdString(core_->Text(id)));
    }
    soilCode_->clear();
    for (const std::string& s : core_->soilCodes)
        soilCode_->addItem(QString::fromStdString(s));
    soilCode_->setCurrentIndex(core_->soilCodeSelection);
    if (core_->soilCodeSelection < 0)
        soilCode_->setEditText(QString::fromStdString(core_->soilCodeText));
    formation_->clear();
    for (const std::string& s : core_->formations)
        formation_->addItem(QString::fromStdString(s));
    // A stored formation outside the list shows blank and stays as it is until a choice.
    const bool known = core_->formationSelection >= 0 && core_->formationSelection < formation_->count();
    formation_->setCurrentIndex(known ? core_->formationSelection : -1);
    setFixedSize(Scaled(core_->width), core_->height);
}

void CDialModifValPressio::OnOK()
{
    for (const auto& [id, w] : widgets_)
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            core_->SetText(id, edit->text().toStdString());
    core_->soilCodeSelection = soilCode_->findText(soilCode_->currentText(), Qt::MatchExactly);
    core_->soilCodeText = soilCode_->currentText().toStdString();
    const int formation = formation_->findText(formation_->currentText(), Qt::MatchExactly);
    // A formation typed rather than chosen gives no selection; an untouched blank keeps the stored one.
    if (!(formation < 0 && formation_->currentText().isEmpty()))
        core_->formationSelection = formation;
    const PointEditorCore::Written written = core_->Write();
    if (!written.done) {
        if (written.message != 0)
            platform::ShowMessage(written.message);
        if (QWidget* w = written.focus != 0 ? widgets_[written.focus] : nullptr) {
            w->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->selectAll();
        }
        return;
    }
    if (auto* side = qobject_cast<QLabel*>(widgets_[P::kSide]); side != nullptr && core_->ControlAt(P::kSide).text == 0)
        side->setText(QString::fromStdString(core_->sideText));
    hide();
    if (onChanged)
        onChanged();
    if (onClose)
        onClose();
}

void CDialModifValPressio::OnCancel()
{
    hide();
    if (onClose)
        onClose();
}

void CDialModifValPressio::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOK();
        return;
    }
    CTarvaneDialog::keyPressEvent(event);
}
