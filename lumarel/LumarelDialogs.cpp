/*
 * Runs four small dialogs: entry of the cartouche, the list of data errors, the progress of a
 * calculation and the About box. The cartouche dialog is built from the table in Fields(), and
 * edits_ follows its order, so one index serves both. The progress dialog is used in the order
 * Show, Step, Hide, and appears either through the CAffichageFenetre it was given, which swaps one
 * window for another, or by itself.
 */
#include "lumarel/LumarelDialogs.h"

#include "lumarel/DataCheck.h"
#include "lumarel/InputDialogs.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace lumarel {

// The order of the rows is the order on screen and of edits_. Each row ties a field's number and
// label to the member it edits and to its limit in characters; rows with an empty label continue
// the comments above them.
const std::vector<CDialSaisieCartouche::Field>& CDialSaisieCartouche::Fields() {
    static const std::vector<Field> fields = {
        {1099, "Titre :", &CCartoucheTassement::m_strTitre, 30},
        {1106, "Commentaires :", &CCartoucheTassement::m_strCommentaire1, 50},
        {1107, "", &CCartoucheTassement::m_strCommentaire2, 50},
        {1108, "", &CCartoucheTassement::m_strCommentaire3, 50},
        {1111, "Référence :", &CCartoucheTassement::m_strReference, 10},
        {1112, "Signature :", &CCartoucheTassement::m_strSignature, 5},
        {1113, "Type de figure :", &CCartoucheTassement::m_strTypeFigure, 10},
        {1110, "Numéro de page :", &CCartoucheTassement::m_strNumeroPage, 4},
    };
    return fields;
}

CDialSaisieCartouche::CDialSaisieCartouche(CCartoucheTassement& cartouche, QWidget* parent)
    : QDialog(parent), cartouche_(cartouche) {
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(1220))); // "Saisie du cartouche"
    auto* form = new QFormLayout;
    for (const Field& f : Fields()) {
        // A title of 35 characters with a limit of 30 gets a maximum of 35 below, because
        // setMaxLength would cut the text already in the edit; accept() then refuses it until it
        // is shortened.
        auto* edit = new QLineEdit(QString::fromStdString(cartouche.*f.member));
        // Typing stops at the limit; a longer text read from a study is shown whole and refused
        // on OK rather than cut without a word.
        edit->setMaxLength(std::max(f.maxLength, int(edit->text().size())));
        edit->setObjectName(QString::number(f.id));
        edit->setMinimumWidth(f.maxLength * 9);
        form->addRow(QString::fromUtf8(f.label), edit);
        edits_.push_back(edit);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(Text(101));  // "Annuler"
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // accept is virtual, so OK runs this class's accept() and its length checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// An id that the table does not hold gives null.
QLineEdit* CDialSaisieCartouche::Edit(int id) const {
    const auto& fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].id == id) return edits_[i];
    return nullptr;
}

void CDialSaisieCartouche::accept() {
    const auto& fields = Fields();
    // Each length is checked before any field is stored, so a refusal leaves the cartouche as it
    // was. The limit counts UTF-16 units, while the stored UTF-8 text can be longer in bytes: "é"
    // counts as one and takes two.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (edits_[i]->text().size() > fields[i].maxLength) {
            platform::ShowMessage(platform::StringPrintf("Entrez au plus %d caractères pour « %s ».", fields[i].maxLength,
                                                         FieldName(edits_[i]).toStdString().c_str()),
                                  platform::MessageIcon::Warning);
            edits_[i]->setFocus();
            edits_[i]->selectAll();
            return;
        }
    }
    for (std::size_t i = 0; i < fields.size(); ++i) cartouche_.*fields[i].member = edits_[i]->text().toStdString();
    QDialog::accept();
}

CDialVerificationDonnees::CDialVerificationDonnees(const std::vector<std::string>& messages, QWidget* parent)
    : QDialog(parent), list_(new QListWidget) {
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(52992))); // "Vérification des données"
    QFont font = list_->font();
    font.setBold(true);
    list_->setFont(font);
    for (const std::string& m : messages) {
        auto* item = new QListWidgetItem(QString::fromStdString(m), list_);
        item->setForeground(QColor(255, 0, 0));
    }
    list_->setMinimumSize(520, 220);
    auto* close = new QPushButton(Text(108));  // "Fermer"
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text(53499)));  // "Liste des erreurs relevées :"
    layout->addWidget(list_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);
}

int CDialVerificationDonnees::MessageCount() const { return list_->count(); }

// Without messages no dialog opens and the result is 0; otherwise exec() blocks until the list is
// closed, and its result code is returned.
int CDialVerificationDonnees::Run(const LumarelStudy& study, QWidget* parent) {
    const std::vector<std::string> messages = CheckStudy(study);
    if (messages.empty()) return 0;
    CDialVerificationDonnees dialog(messages, parent);
    return dialog.exec();
}

void CAffichageFenetre::Afficher(QWidget* window, QWidget* reference) {
    // The previous window goes before the new one is shown, and also when the new one is null.
    // Showing the same window again does not hide it first.
    if (showing_ && window_ && window_ != window) window_->hide();
    window_ = window;
    if (!window) return;
    if (reference) window->move(reference->frameGeometry().topLeft() + QPoint(20, 90));
    window->show();
    window->update();
    showing_ = true;
}

// window_ is kept; clearing showing_ tells the next Afficher that there is nothing to hide.
void CAffichageFenetre::Masquer() {
    if (window_) window_->hide();
    showing_ = false;
}

CDialCalculEnCours::CDialCalculEnCours(QWidget* parent, CAffichageFenetre* placement)
    : QDialog(parent), bar_(new QProgressBar), placement_(placement) {
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(1200))); // "Calcul en cours"
    bar_->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    Start();
}

// With more than 65535 steps the bar is full before the run ends, as Step() stops at the maximum.
// With 0 steps QProgressBar shows its busy animation. Setting the value to 0 lets the dialog serve
// another run.
void CDialCalculEnCours::SetRange(int n) {
    bar_->setRange(0, std::min(n, 65535));
    bar_->setValue(0);
}

void CDialCalculEnCours::Show(int range) {
    // Set before the window appears, so that it does not show the progress of an earlier run.
    SetRange(range);
    if (placement_) {
        placement_->Afficher(this, parentWidget());
    } else {
        if (QWidget* frame = parentWidget()) move(frame->frameGeometry().topLeft() + QPoint(20, 90));
        show();
    }
    // The run keeps the user-interface thread: the bar is painted, nothing typed is taken.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Steps are counted even while the dialog is hidden, but events are processed only when it is on
// screen. Repaints and timers then run in the middle of the calculation, while keys and clicks
// wait.
void CDialCalculEnCours::Step() {
    bar_->setValue(std::min(bar_->value() + 1, bar_->maximum()));
    if (isVisible()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Takes the same route as Show(), so that placement_ knows its window is no longer up.
void CDialCalculEnCours::Hide() {
    if (placement_)
        placement_->Masquer();
    else
        hide();
}

// The language text must take two strings, the version first and the date second.
QString CAboutDlg::VersionLine() {
    // "Lumarel %s du %s"
    return QString::fromStdString(platform::FormatChecked(platform::LookUpMessageText(53525), kVersionString, kBuildDate));
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(52993))); // "A propos de Lumarel"
    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    auto* version = new QLabel(VersionLine());
    version->setObjectName(QStringLiteral("1153"));
    auto* ok = new QPushButton(Text(100));  // "OK"
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    // The stretch of 1 gives the spare width to the version text rather than to the icon or the
    // button.
    row->addWidget(version, 1);
    row->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
}

}  // namespace lumarel
