/*
 * Lets the user pick one of two calculation modules and records the pick through SetCalcModule,
 * not in the dialog itself. The constructor wires the deep button to OnOK, which sets module 1,
 * and the shallow button to OnCancel, which sets module 0. Both handlers then have the main frame
 * renew the dashboard texts before the base class handler runs.
 */
#include "tarvane/shell/DialBienvenue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "tarvane/document/ProjectFileVersion.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/shell/MainFrame.h"

namespace {

QLabel* Text(int id, QWidget* parent)
{
    auto* label = new QLabel(QString::fromStdString(GetText(id)), parent);
    label->setWordWrap(true);
    return label;
}

// The icon name is appended to the resource prefix; a name missing from the resources gives a
// button without a picture, not an error.
QPushButton* ModuleButton(int id, const char* icon, QWidget* parent)
{
    auto* button = new QPushButton(QIcon(QString(":/tarvane/icons/") + icon), QString::fromStdString(GetText(id)), parent);
    button->setIconSize(QSize(32, 32));
    button->setMinimumSize(240, 64);
    return button;
}

} // namespace

std::string WelcomeVersionLine()
{
    return FormatText(103, kProgramVersionText, kProgramDateText);
}

CDialBienvenue::CDialBienvenue(QWidget* parent) : CTarvaneDialog(parent)
{
    // A window without a caption bar: the choice of the module is the only way on.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QString::fromStdString(GetText(1210)));
    setObjectName("CDialBienvenue");
    setFrameStyle();

    auto* name = new QLabel("TARVANE", this);
    QFont big("Arial");
    big.setPixelSize(60);
    big.setWeight(QFont::Bold);
    name->setFont(big);
    name->setStyleSheet("color: rgb(12, 80, 135);");
    version_ = new QLabel(QString::fromStdString(WelcomeVersionLine()), this);
    version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    version_->setStyleSheet("color: rgb(80, 0, 0);");

    shallow_ = ModuleButton(TextId(1213), "foundation.svg", this);
    deep_ = ModuleButton(TextId(1214), "sounding.svg", this);
    deep_->setDefault(true);
    deep_->setAutoDefault(true);
    // An auto-default button becomes the default when it gets focus; switching that off leaves
    // Enter with the deep button.
    shallow_->setAutoDefault(false);
    connect(deep_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(shallow_, &QPushButton::clicked, this, [this] { OnCancel(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(name);
    layout->addWidget(version_);
    layout->addWidget(Text(1211, this));
    layout->addWidget(Text(1215, this));
    layout->addSpacing(12);
    layout->addWidget(Text(1212, this));
    // Created without a parent because addLayout below hands it to the outer layout.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(shallow_);
    buttons->addWidget(deep_);
    layout->addLayout(buttons);
    setMinimumWidth(620);
    deep_->setFocus();
}

void CDialBienvenue::setFrameStyle()
{
    // Without the window frame the dialog needs an edge of its own to stand out from the view.
    setStyleSheet("CDialBienvenue { border: 1px solid palette(dark); }");
}

void CDialBienvenue::OnOK()
{
    // Must precede the translation, which reads the module. Without a MainFrame parent the cast
    // gives null and the translation is skipped.
    SetCalcModule(1);
    // The standards' labels of the dashboard follow the module.
    if (auto* frame = qobject_cast<MainFrame*>(parentWidget()))
        frame->TranslateDashboardTexts();
    CTarvaneDialog::OnOK();
}

// Cancel is a real choice here: it stores module 0 rather than leaving the previous module in
// place.
void CDialBienvenue::OnCancel()
{
    SetCalcModule(0);
    if (auto* frame = qobject_cast<MainFrame*>(parentWidget()))
        frame->TranslateDashboardTexts();
    CTarvaneDialog::OnCancel();
}
