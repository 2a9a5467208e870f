#include "tarvane/shell/TableauDeBord.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/qt/QtPainterDC.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/shell/CommandTable.h"
#include "tarvane/shell/MainFrame.h"
#include "tarvane/shell/TarvaneView.h"

using namespace dash;

namespace {

// The framed panel of the calculation methods, painted by the dashboard's rules.
class MethodPanel : public QWidget {
public:
    MethodPanel(const DashboardCore& core, QWidget* parent) : QWidget(parent), core_(core)
    {
        setObjectName("methodPanel");
        setFixedHeight(170);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        platform::QtPainterDC dc(painter);
        core_.PaintMethods(dc, width() - 1, height() - 1);
    }

private:
    const DashboardCore& core_;
};

// The controls whose caption is a text of the table (the module-dependent ones are set apart).
struct Caption {
    int control;
    int text;
};
constexpr Caption kCaptions[] = {
    {1702, 2300}, {kTitleBlock, 2301}, {1636, 2302}, {kSoundingLabel, 2764}, {1634, 2303},
    {kPressuremeter, 2304}, {kStaticPenetrometer, 2305}, {kSpt, 2306}, {kCPhi, 2307},
    {kDynamicPenetrometer, 2308}, {kOedometric, 2761}, {kSounding, 2309}, {kSoilParameters, 2310},
    {kStandardGroup, 2311}, {kStandardF62, 2313}, {1595, 2314}, {kFooting, 2316}, {kEmbankment, 2317},
    {kSinglePile, 2769}, {kPileGroup, 2318}, {kRigidInclusions, 2315}, {kStoneColumns, 2319}, {kPiles, 2320},
    {kStructureConfiguration, 2321}, {1703, 2323}, {kCalcConfiguration, 2324}, {kRun, 2325}, {1701, 2326},
    {kModuleOverview, 2760},
};

// The three large labels of the module's title, top to bottom.
constexpr int kTitleLines[] = {1203, 1205, kModuleName};

QString Text(int id)
{
    return QString::fromStdString(GetText(id));
}

void SetCaption(QWidget* w, const QString& text)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(text);
}

} // namespace

CTableauDeBord::CTableauDeBord(MainFrame& frame) : QWidget(&frame), frame_(frame)
{
    setObjectName("CTableauDeBord");
    setAutoFillBackground(true);
    // On a short screen (800×600) the steps scroll rather than be squeezed over each other: every
    // control keeps the height it needs, and the scroll bar comes only when they do not fit.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("dashboardScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    content->setObjectName("dashboardContent");
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(3);
    scroll->setWidget(content);

    // Every control keeps its place when the rules hide it, as on a dialog drawn once: the rows
    // below a control that comes and goes (the sounding number, the standards, the loads) never
    // move under the mouse when the test kind, the standard or the structure changes.
    const auto keep = [this](int id, QWidget* w) {
        controls_[id] = w;
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        return w;
    };
    auto label = [&](int id, QBoxLayout* into) {
        auto* l = new QLabel(this);
        keep(id, l);
        into->addWidget(l);
        return l;
    };
    // The buttons of a row share it equally, whatever their captions.
    auto button = [&](int id, QBoxLayout* into) {
        auto* b = new QPushButton(this);
        keep(id, b);
        into->addWidget(b, 1);
        connect(b, &QPushButton::clicked, this, [this, id] { Click(id); });
        return b;
    };
    auto radio = [&](int id, QWidget* parent) {
        auto* r = new QRadioButton(parent);
        // Each radio is a group of its own: the rules, not Qt, say which one is checked.
        r->setAutoExclusive(false);
        keep(id, r);
        connect(r, &QRadioButton::clicked, this, [this, id, r] {
            // The click's own toggle is undone before the rules run: a question they ask (carry the
            // sounding over?) must not find two structures drawn ticked. The rules' answer is drawn
            // once they are done.
            r->setChecked(core_.Selected(id));
            Click(id);
        });
        return r;
    };

    // 1: the title block.
    auto* step1 = new QHBoxLayout;
    layout->addLayout(step1);
    label(1702, step1);
    button(kTitleBlock, step1);

    // 2: soils.
    label(1636, layout);
    // The sounding number of piles shares its row with the notice of a footing or an embankment whose
    // soil weighs nothing (the two modules never show both): computed all the same, it is said here as
    // long as the soil's weights are not given.
    auto* numberPlace = new QGridLayout;
    numberPlace->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(numberPlace);
    auto* numberRow = new QHBoxLayout;
    numberPlace->addLayout(numberRow, 0, 0);
    soilNotice_ = new QLabel(this);
    soilNotice_->setObjectName("soilWeightsNotice");
    soilNotice_->setStyleSheet("color: rgb(200, 0, 0);");
    soilNotice_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    soilNotice_->hide();
    numberPlace->addWidget(soilNotice_, 0, 0);
    label(kSoundingLabel, numberRow);
    number_ = new QLineEdit(this);
    number_->setEnabled(false);
    number_->setFixedWidth(50);
    keep(kSoundingNumber, number_);
    numberRow->addWidget(number_);
    auto* spin = new QWidget(this);
    auto* spinLayout = new QVBoxLayout(spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    auto* up = new QToolButton(spin);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName("soundingUp");
    auto* down = new QToolButton(spin);
    down->setArrowType(Qt::DownArrow);
    down->setObjectName("soundingDown");
    for (QToolButton* b : {up, down})
        b->setFixedSize(18, 11);
    spinLayout->addWidget(up);
    spinLayout->addWidget(down);
    keep(kSoundingSpin, spin);
    numberRow->addWidget(spin);
    numberRow->addStretch();
    // The up arrow steps to the next sounding, as the up-down control's position change of -1 does.
    connect(up, &QToolButton::clicked, this, [this] {
        core_.OnSoundingSpin(CurrentProject(), -1);
        AfterChange(false);
    });
    connect(down, &QToolButton::clicked, this, [this] {
        core_.OnSoundingSpin(CurrentProject(), 1);
        AfterChange(false);
    });
    label(1634, layout);
    for (int id : {kPressuremeter, kStaticPenetrometer, kSpt, kCPhi, kDynamicPenetrometer, kOedometric})
        layout->addWidget(radio(id, this));
    auto* soilButtons = new QHBoxLayout;
    layout->addLayout(soilButtons);
    button(kSounding, soilButtons);
    button(kSoilParameters, soilButtons);

    auto* standards = new QGroupBox(this);
    keep(kStandardGroup, standards);
    auto* standardLayout = new QVBoxLayout(standards);
    standardLayout->setContentsMargins(6, 2, 6, 2);
    for (int id : {kStandardNF, kStandardDTU, kStandardF62})
        standardLayout->addWidget(radio(id, standards));
    layout->addWidget(standards);

    // 3: the structure. The single pile takes the footing's place and the pile group the
    // embankment's: one row each, whichever module shows it.
    label(1595, layout);
    for (const auto& [shallow, deep] : {std::pair{kFooting, kSinglePile}, std::pair{kEmbankment, kPileGroup}}) {
        auto* place = new QGridLayout;
        place->setContentsMargins(0, 0, 0, 0);
        place->addWidget(radio(shallow, this), 0, 0);
        place->addWidget(radio(deep, this), 0, 0);
        layout->addLayout(place);
    }
    for (int id : {kRigidInclusions, kStoneColumns, kPiles})
        layout->addWidget(radio(id, this));
    auto* structureButtons = new QHBoxLayout;
    layout->addLayout(structureButtons);
    button(kStructureConfiguration, structureButtons);
    button(kLoads, structureButtons);

    // 4: the calculation.
    label(1703, layout);
    auto* calcButtons = new QHBoxLayout;
    layout->addLayout(calcButtons);
    button(kCalcConfiguration, calcButtons);
    button(kRun, calcButtons);

    label(1701, layout);
    panel_ = new MethodPanel(core_, this);
    keep(kMethodPanel, panel_);
    layout->addWidget(panel_);
    // Under the methods, the module in large letters: three lines of one text.
    QFont big("Arial");
    big.setPixelSize(24);
    big.setWeight(QFont::ExtraBold);
    for (int id : kTitleLines) {
        QLabel* l = label(id, layout);
        l->setFont(big);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumHeight(QFontMetrics(big).height());
    }
    // Never shown: it takes no room.
    auto* overview = new QPushButton(this);
    controls_[kModuleOverview] = overview;
    layout->addWidget(overview);
    connect(overview, &QPushButton::clicked, this, [this] { Click(kModuleOverview); });
    overview->hide();
    layout->addStretch();

    setFixedWidth(300);
    TranslateTexts();
    hide();
    if (frame_.View() != nullptr)
        frame_.View()->installEventFilter(this);
}

QWidget* CTableauDeBord::Control(int id) const
{
    const auto it = controls_.find(id);
    return it != controls_.end() ? it->second : nullptr;
}

void CTableauDeBord::TranslateTexts()
{
    for (const Caption& c : kCaptions)
        if (QWidget* w = Control(c.control))
            SetCaption(w, Text(c.text));
    const bool deep = g_calcModule == 1;
    SetCaption(Control(kStandardNF), Text(deep ? 2763 : 2765));
    SetCaption(Control(kStandardDTU), Text(deep ? 2312 : 2766));
    SetCaption(Control(kLoads), Text(core_.LoadsCaption()));
    soilNotice_->setText(Text(51803));
    // The title is one text per module, its lines in the language's own order ("MODULE FONDATIONS
    // PROFONDES", "DEEP FOUNDATIONS MODULE"); a language that needs fewer lines leaves the last empty.
    const QStringList lines = Text(core_.ModuleTitle()).split('\n');
    for (qsizetype i = 0; i < static_cast<qsizetype>(std::size(kTitleLines)); ++i)
        SetCaption(Control(kTitleLines[i]), i < lines.size() ? lines[i] : QString());
}

void CTableauDeBord::UpdateData()
{
    for (int id : kTestKindRadios)
        static_cast<QRadioButton*>(Control(id))->setChecked(core_.Selected(id));
    for (int id : kStructureRadios)
        static_cast<QRadioButton*>(Control(id))->setChecked(core_.Selected(id));
    for (int id : kStandardRadios)
        static_cast<QRadioButton*>(Control(id))->setChecked(core_.Selected(id));
    for (const auto& [id, w] : controls_) {
        if (id == kSoundingNumber) {
            w->setVisible(core_.Visible(id));
            continue;
        }
        w->setEnabled(core_.Enabled(id));
        w->setVisible(core_.Visible(id));
    }
    number_->setText(QString::number(core_.SoundingNumber()));
    soilNotice_->setVisible(SoilUnitWeightsMissing(CurrentProject()));
    TranslateTexts();
    panel_->update();
}

void CTableauDeBord::Refresh()
{
    core_.Refresh(CurrentProject());
    frame_.RefreshFrameMenus();
    UpdateData();
}

void CTableauDeBord::ApplyMode(bool remark)
{
    core_.ApplyMode(CurrentProject(), remark);
    frame_.RefreshFrameMenus();
    UpdateData();
}

void CTableauDeBord::AfterChange(bool modified)
{
    if (modified)
        frame_.Document().SetModifiedFlag();
    frame_.RefreshFrameMenus();
    UpdateData();
    frame_.update();
    if (frame_.View() != nullptr)
        frame_.View()->viewport()->update();
}

void CTableauDeBord::Click(int id)
{
    CProjet& project = CurrentProject();
    switch (id) {
    case kTitleBlock: frame_.OnCommand(cmd::Cartouche); break;
    case kSounding: {
        int command = 0;
        switch (g_ConfigSortie.g_testKind) {
        case 0: command = cmd::PressioValues; break;
        case 1:
        case 3: command = cmd::PenetroValues; break;
        case 2: command = cmd::SptValues; break;
        case 4: command = cmd::TradValues; break;
        case 5: command = cmd::OedoValues; break;
        default: break;
        }
        if (command != 0)
            frame_.OnCommand(command);
        break;
    }
    case kSoilParameters: frame_.OnCommand(cmd::SoilInfo); break;
    case kStructureConfiguration: frame_.OnCommand(cmd::FoundationTool); break;
    case kLoads: frame_.OnCommand(cmd::Loads); break;
    case kCalcConfiguration: frame_.OnCommand(cmd::CalcModes); break;
    case kRun: frame_.OnCommand(cmd::RunCalculation); break;
    case kModuleOverview: frame_.OnCommand(cmd::RecapTable); break;
    case kPressuremeter:
    case kStaticPenetrometer:
    case kSpt:
    case kCPhi:
    case kDynamicPenetrometer:
    case kOedometric: AfterChange(core_.OnTestKind(project, id)); return;
    case kFooting:
    case kEmbankment: AfterChange(core_.OnShallowStructure(project, id)); return;
    case kStandardNF:
    case kStandardDTU:
    case kStandardF62: AfterChange(core_.OnStandard(project, id)); return;
    case kStoneColumns:
    case kPiles:
    case kRigidInclusions:
    case kPileGroup:
    case kSinglePile: AfterChange(core_.OnDeepStructure(project, id)); return;
    default: return;
    }
    frame_.update();
}

int CTableauDeBord::ShownWidth() const
{
    return isHidden() ? 0 : width();
}

void CTableauDeBord::PlaceBesideView()
{
    const QWidget* view = frame_.View();
    const bool results = g_FeuilleResultat.bResultatsAffiches;
    if (view == nullptr || !optionShown_ || results) {
        hide();
        return;
    }
    const QRect v(view->mapTo(&frame_, QPoint(0, 0)), view->size());
    if (width() < v.width() && v.height() > 10) {
        setGeometry(v.left(), v.top() + 2, width(), v.height() - 4);
        show();
        raise();
    } else {
        hide();
    }
}

bool CTableauDeBord::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show: PlaceBesideView(); break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
