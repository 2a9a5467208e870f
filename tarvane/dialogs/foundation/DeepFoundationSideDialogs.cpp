#include "tarvane/dialogs/foundation/DeepFoundationSideDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/QtPainterDC.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/foundation/DeepFoundationPageValues.h"
#include "tarvane/dialogs/foundation/FootingEditor.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

QString Shown(double value)
{
    return QString::fromStdString(platform::StringPrintf("%.12g", value));
}

QLabel* Label(QWidget* parent, int id, int text)
{
    auto* label = new QLabel(T(text), parent);
    label->setObjectName(QString::number(id));
    return label;
}

QLineEdit* Edit(QWidget* parent, int id, const QString& text, bool number)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::number(id));
    edit->setMinimumWidth(90);
    if (number)
        new NumericFieldFilter(edit, NumericSign::AllowNegative);
    return edit;
}

// "Terminer" (1, the default) and "Annuler" (2) under the fields.
void AddButtons(QDialog& dialog, QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* finish = new QPushButton(T(104), &dialog);
    finish->setObjectName("1");
    finish->setDefault(true);
    auto* cancel = new QPushButton(T(101), &dialog);
    cancel->setObjectName("2");
    cancel->setAutoDefault(false);
    row->addWidget(finish);
    row->addWidget(cancel);
    layout->addLayout(row);
    QObject::connect(finish, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

// The sketch that defines beta and d.
class SlopeDefinitionSketch : public QWidget {
public:
    explicit SlopeDefinitionSketch(QWidget* parent) : QWidget(parent) { setMinimumSize(220, 110); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        platform::QtPainterDC dc(painter);
        DrawSlopeSketch(dc, width(), height());
    }
};

// Reads the numeric fields; on one that is not a number, the standard message and the focus on it.
bool ReadNumbers(const std::vector<std::pair<QLineEdit*, double*>>& fields)
{
    std::vector<controls::NumberField> numbers;
    for (std::size_t i = 0; i < fields.size(); ++i)
        numbers.push_back({static_cast<int>(i) + 1, fields[i].first->text().toStdString(), fields[i].second});
    if (const int bad = controls::ExchangeNumbers(numbers)) {
        QLineEdit* edit = fields[static_cast<std::size_t>(bad - 1)].first;
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    return true;
}

} // namespace

// ---- Slope

CDialDefTalus::CDialDefTalus(double& angle, double& distance, bool& slope, QWidget* parent)
    : QDialog(parent), angle_(angle), distance_(distance), slope_(slope)
{
    setWindowTitle(T(1880));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->addWidget(Label(this, 1655, 1881), 0, 0, 1, 2);
    grid->addWidget(Label(this, 1656, 1882), 1, 0);
    angleEdit_ = Edit(this, 1082, Shown(RoundToDecimals(angle, 4)), true);
    grid->addWidget(angleEdit_, 1, 1);
    grid->addWidget(Label(this, 1658, 1883), 2, 0, 1, 2);
    grid->addWidget(Label(this, 1504, 1884), 3, 0);
    distanceEdit_ = Edit(this, 1083, Shown(RoundToDecimals(distance, 4)), true);
    grid->addWidget(distanceEdit_, 3, 1);
    slopeBox_ = new QCheckBox(T(1885), this);
    slopeBox_->setObjectName("1456");
    slopeBox_->setChecked(slope);
    grid->addWidget(slopeBox_, 4, 0, 1, 2);
    row->addLayout(grid);
    row->addWidget(new SlopeDefinitionSketch(this));
    layout->addLayout(row);
    AddButtons(*this, layout);
}

void CDialDefTalus::accept()
{
    double angle = 0.0;
    double distance = 0.0;
    if (!ReadNumbers({{angleEdit_, &angle}, {distanceEdit_, &distance}}))
        return;
    angle_ = RoundToDecimals(angle, 4);
    distance_ = RoundToDecimals(distance, 4);
    slope_ = slopeBox_->isChecked();
    QDialog::accept();
}

CDialDefTalusPI::CDialDefTalusPI(QWidget* parent)
    : CDialDefTalus(g_FondationProf.dAngleTalus, g_FondationProf.dDistanceTalus, g_FondationProf.bTalus, parent)
{
}

CDialDefTalusGP::CDialDefTalusGP(QWidget* parent)
    : CDialDefTalus(g_GroupePieux.dAngleTalus, g_GroupePieux.dDistanceTalus, g_GroupePieux.bTalus, parent)
{
}

// ---- Width discontinuity

DialDicontB::DialDicontB(CFondationProf& pile, QWidget* parent) : QDialog(parent), pile_(pile)
{
    setWindowTitle(T(1940));
    auto* layout = new QVBoxLayout(this);
    enlarged_ = new QCheckBox(T(1941), this);
    enlarged_->setObjectName("1210");
    enlarged_->setChecked(pile.bLargeurBaseDifferente);
    layout->addWidget(enlarged_);
    auto* grid = new QGridLayout;
    grid->addWidget(Label(this, 1663, 1942), 0, 0);
    depth_ = Edit(this, 1211, Shown(pile.dProfLargeurBase), true);
    grid->addWidget(depth_, 0, 1);
    grid->addWidget(Label(this, 1621, 106), 0, 2);
    grid->addWidget(Label(this, 1664, 1944), 1, 0);
    width_ = Edit(this, 1212, QString::fromStdString(pile.sFormuleLargeurBase), false);
    grid->addWidget(width_, 1, 1);
    grid->addWidget(Label(this, 1665, 1945), 1, 2);
    layout->addLayout(grid);
    AddButtons(*this, layout);
    const auto enable = [this](bool on) {
        depth_->setEnabled(on);
        width_->setEnabled(on);
    };
    connect(enlarged_, &QCheckBox::toggled, this, enable);
    enable(enlarged_->isChecked());
}

void DialDicontB::accept()
{
    double depth = 0.0;
    if (!ReadNumbers({{depth_, &depth}}))
        return;
    const std::string formula = width_->text().toStdString();
    // The width is evaluated with the pile's section later: one that gives no number is named now.
    const int refused = StoreWidthDiscontinuity(pile_, enlarged_->isChecked(), formula, depth);
    if (refused != 0 && !enlarged_->isChecked()) {
        // No enlarged base: the width is not used, the pile keeps its last good one.
        pile_.bLargeurBaseDifferente = false;
        pile_.dProfLargeurBase = RoundToDecimals(depth, 4);
    } else if (refused != 0) {
        platform::ShowMessage(FormatText(refused, formula.substr(0, 60).c_str()), platform::MessageIcon::Warning);
        width_->setEnabled(true);
        width_->setFocus();
        width_->selectAll();
        return;
    }
    QDialog::accept();
}
