#include "tarvane/shell/DialCartouche.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/core/UserMessages.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

// Longest title and comment lines: the sheets' title block has room for no more.
constexpr int kTitleLimit = 60;
constexpr int kCommentLimit = 90;

// The most characters the user may type into field `index` (the title, then the comment lines); 0
// where there is no limit.
int TypingLimit(std::size_t index)
{
    return index == 0 ? kTitleLimit : index <= 3 ? kCommentLimit : 0;
}

std::string Label(int id)
{
    // The labels end with a colon; the warning names the field without it.
    std::string text = GetText(id);
    while (!text.empty() && (text.back() == ':' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

std::string CartoucheFieldName(int index)
{
    if (index == 0)
        return Label(1221);
    if (index >= 1 && index <= 3)
        return Label(1222) + " n\u00b0 " + std::to_string(index);
    return {};
}

CDialCartouche::CDialCartouche(QWidget* parent) : CTarvaneDialog(parent)
{
    setObjectName("CDialCartouche");
    setWindowTitle(QString::fromStdString(GetText(1220)));
    const CCartouche& c = g_Cartouche;
    const std::array<const std::string*, 8> texts = {&c.sTitreCalcul,      &c.sCommentaire1, &c.sCommentaire2,
                                                     &c.sCommentaire3,     &c.sReferenceAffaire,
                                                     &c.sInitiales,        &c.sTypeFigure,   &c.sNumeroFigure};
    auto* grid = new QGridLayout;
    // Label of each row; the second and third comment lines sit under the first one's label.
    const std::array<int, 8> labels = {TextId(1221), TextId(1222), 0,            0,
                                       TextId(1223), TextId(1224), TextId(1225), TextId(1226)};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        auto* field = new QLineEdit(QString::fromStdString(*texts[i]), this);
        // Typing stops at the limit; a longer text read from a project is shown and kept whole (a
        // field's maximum length would cut it, and "Terminer" would save it cut without a word).
        if (const int limit = TypingLimit(i); limit > 0) {
            field->setMaxLength(std::max(limit, static_cast<int>(field->text().size())));
            field->installEventFilter(this);
        }
        field->setMinimumWidth(i <= 3 ? 420 : 160);
        fields_[i] = field;
        if (labels[i] != 0)
            grid->addWidget(new QLabel(QString::fromStdString(GetText(labels[i])), this), static_cast<int>(i), 0);
        grid->addWidget(field, static_cast<int>(i), 1);
    }
    done_ = new QPushButton(QString::fromStdString(GetText(104)), this);
    cancel_ = new QPushButton(QString::fromStdString(GetText(101)), this);
    done_->setDefault(true);
    connect(done_, &QPushButton::clicked, this, &CDialCartouche::OnDone);
    connect(cancel_, &QPushButton::clicked, this, [this] { EndDialogAndRefresh(QDialog::Rejected); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(done_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void CDialCartouche::OnOK()
{
    OnDone();
}

void CDialCartouche::OnDone()
{
    CCartouche& c = g_Cartouche;
    const std::array<std::string*, 8> texts = {&c.sTitreCalcul,  &c.sCommentaire1,    &c.sCommentaire2,
                                               &c.sCommentaire3, &c.sReferenceAffaire, &c.sInitiales,
                                               &c.sTypeFigure,   &c.sNumeroFigure};
    for (std::size_t i = 0; i < fields_.size(); ++i)
        *texts[i] = fields_[i]->text().toStdString();
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    EndDialogAndRefresh(QDialog::Accepted);
}

bool CDialCartouche::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool typesText = !key->text().isEmpty() && key->text().at(0).isPrint();
        const auto at = std::find(fields_.begin(), fields_.end(), field);
        const int limit = at == fields_.end() ? 0 : TypingLimit(static_cast<std::size_t>(at - fields_.begin()));
        if (field != nullptr && typesText && !field->hasSelectedText() && limit > 0 && field->text().size() >= limit) {
            // The field refuses the character; say why, naming the field.
            platform::UserMessage message;
            message.textId = 10160;
            message.text = FormatText(10160, CartoucheFieldName(static_cast<int>(at - fields_.begin())).c_str());
            message.icon = platform::MessageIcon::Warning;
            platform::ShowMessage(message);
            return true;
        }
    }
    return CTarvaneDialog::eventFilter(watched, event);
}
