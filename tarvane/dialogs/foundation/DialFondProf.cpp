/*
 * Edits the deep foundation in tabbed pages bound directly to the global records. Number fields
 * generally store a value as soon as it parses, then UpdateControlStates works out again which
 * controls are shown and enabled. The constructor takes its snapshot before building the pages,
 * because from then on the records can change and the snapshot is what brings them back. Widgets
 * are found through byId_ by page and control id, and WritePile puts one change into both the pile
 * and the inclusion record. OnOK checks the numbers, then the formulas, then the finishing rules,
 * and adds the fill points last.
 */
#include "tarvane/dialogs/foundation/DialFondProf.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/dialogs/foundation/DeepFoundationFinish.h"
#include "tarvane/dialogs/foundation/DeepFoundationLevels.h"
#include "tarvane/dialogs/foundation/DeepFoundationPageValues.h"
#include "tarvane/dialogs/foundation/DeepFoundationSideDialogs.h"
#include "tarvane/dialogs/foundation/PileTypePicture.h"
#include "tarvane/dialogs/foundation/SoilUnderHead.h"
#include "tarvane/dialogs/soil/DialCaracterePredominant.h"
#include "tarvane/dialogs/soil/ReferenceChartDialogs.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/EnumTexts.h"
#include "tarvane/model/ListeTypesPieu.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

// Three significant digits, not three decimals: 12.345 gives "12.3" and 0.01234 gives "0.0123".
// Large values turn to exponent form, so 1234.5 gives "1.23e+03".
QString G3(double value)
{
    return QString::fromStdString(platform::StringPrintf("%.3g", value));
}

// The name of the concrete group that the standard gives for position `group`.
std::string ConcreteGroupName(int standard, int group)
{
    // Standards 5 and 3 have their own name lists and any other standard uses the NF names.
    // BuildPage4 makes the same split when it sets the number of entries, so the two must change
    // together.
    if (standard == 5)
        return GetConcreteGroupNameDtu(static_cast<unsigned>(group));
    if (standard == 3)
        return GetConcreteGroupNameF62(static_cast<unsigned>(group));
    return GetConcreteGroupNameNf(static_cast<unsigned>(group), false);
}

} // namespace

// Draws in layers: white ground and frame, the pile outline filled grey, then for each interval
// its line, its starting depth and its type label, and last the toe line with the pile length.
// Hover turns the outline and the lines red and 2 pixels wide, while the texts stay black. The
// positions come from LayOutPileTypePicture.
void PaintPileTypePicture(QPainter& p, CFondationProf& pile, int W, int H, bool hover)
{
    p.fillRect(QRect(0, 0, W, H), Qt::white);
    p.setPen(QPen(Qt::black, 1));
    // With a one pixel pen, QPainter draws the right and bottom edges at x + width and y + height,
    // so the minus one keeps the frame inside the widget.
    p.drawRect(0, 0, W - 1, H - 1);
    const PileTypePicture picture = LayOutPileTypePicture(pile, 0, 0, W, H);
    const QPen outline = hover ? QPen(Qt::red, 2) : QPen(Qt::black, 1);
    p.setPen(outline);
    p.setBrush(QColor(190, 190, 190));
    QPolygon polygon;
    for (const PileTypePicture::Point& pt : picture.pile)
        polygon << QPoint(pt.x, pt.y);
    p.drawPolygon(polygon);
    p.setBrush(Qt::NoBrush);
    const QPen lines = hover ? QPen(Qt::red, 2) : QPen(Qt::black, 1, Qt::DashLine);
    const int w8 = W / 8;
    QFont font = p.font();
    font.setPointSize(8);
    p.setFont(font);
    for (const PileTypePicture::Interval& interval : picture.intervals) {
        p.setPen(lines);
        p.drawLine(10, interval.y, W - 40, interval.y);
        p.setPen(Qt::black);
        const QString depth = QString::fromStdString(platform::StringPrintf("%.3g m", interval.startDepth));
        // The depth stands in a band of 14 pixels above its line. For a line at y = 5 the band
        // would start at -9, so it is held at 1 and the text stays in the picture.
        p.drawText(QRect(W - 110, std::max(interval.y - 14, 1), 100, 14), Qt::AlignRight | Qt::AlignBottom, depth);
        const QString label = QString::fromStdString(pile.GetPileTypeLabelAtDepth(
            interval.labelDepth, g_ConfigSortie.g_testKind, g_ConfigSortie.g_standard));
        const int left = 20 + w8;
        // The label starts 14 pixels above the middle of its interval. With W = 400, left is 20 +
        // 50 = 70 and the width 320; an interval from y = 40 to 140 puts the top of the text at
        // 76.
        p.drawText(QRect(left, (interval.y + interval.yEnd) / 2 - 14, W - left - 10, 40),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label);
    }
    p.setPen(lines);
    p.drawLine(10, H - 10, W - 40, H - 10);
    p.setPen(Qt::black);
    p.drawText(QRect(W - 110, H - 24, 100, 14), Qt::AlignRight | Qt::AlignBottom,
               QString::fromStdString(platform::StringPrintf("%.3g m", pile.dLongueur)));
}

// The picture of the pile types by depth; a click opens the intervals, the pointer over it paints it red.
class PileTypePictureView : public QWidget {
public:
    // The click handler is passed in by the page, so the view needs no knowledge of the dialog
    // that it opens.
    PileTypePictureView(QWidget* parent, std::function<void()> clicked) : QWidget(parent), clicked_(std::move(clicked))
    {
        setObjectName("1362");
        setMinimumSize(260, 220);
        // Without tracking, Qt sends mouse moves only while a button is held, and the hover would
        // not follow the pointer.
        setMouseTracking(true);
    }
    void SetHover(bool hover)
    {
        // Each mouse move ends here, so the picture is repainted only when the state really
        // changes.
        if (hover != hover_) {
            hover_ = hover;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The picture is read from the global pile record at each paint. Code that changes the
        // pile types therefore only has to call update() on the view.
        QPainter p(this);
        PaintPileTypePicture(p, g_FondationProf, width(), height(), hover_);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        SetHover(IsOverPileTypePicture(at.x(), at.y(), 0, 0, width(), height()));
    }
    // Leaving the picture for the page is the page's to judge (the hover reaches 5 pixels around it).
    void leaveEvent(QEvent*) override {}
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && clicked_)
            clicked_();
    }

private:
    std::function<void()> clicked_;
    bool hover_ = false;
};


// ---- Frame

CDialFondProf::CDialFondProf(QWidget* parent)
    : CTarvaneDialog(parent),
      mode_{g_ConfigSortie.g_testKind, g_ConfigSortie.g_standard, g_ConfigSortie.g_foundationKind},
      snapshot_(CurrentProject())
{
    setWindowTitle(T(1720));
    // Worked out before the pages are built, because BuildPage2 and UpdateControlStates both read
    // it. It is not computed again in the code of the dialog that follows, so it stands for the
    // state at opening.
    uniformCategory_ = ComputeUniformCategory(CurrentProject(), mode_.testKind);
    auto* top = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabs");
    tabs_->setUsesScrollButtons(false); // every page label in sight
    top->addWidget(tabs_);
    tabs_->addTab(BuildPage1(), T(1760));
    tabs_->addTab(BuildPage2(), T(1820));
    // The pages depend on the foundation kind: 6 adds the lateral loading page, 4 the inclusion
    // page, and the others the pages for negative friction and material. Pages that are not built
    // have no entry in byId_, so code that reaches for their controls has to accept a null
    // pointer.
    if (mode_.foundationKind == 6) {
        tabs_->addTab(BuildPage5(), T(1824));
    } else if (mode_.foundationKind == 4) {
        tabs_->addTab(BuildPage6(), T(3254));
    } else {
        tabs_->addTab(BuildPage3(), T(1724));
        tabs_->addTab(BuildPage4(), T(1814));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(T(101), this);
    cancel->setObjectName("2");
    cancel->setAutoDefault(false);
    auto* finish = new QPushButton(T(104), this);
    finish->setObjectName("1");
    finish->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(finish);
    top->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &CDialFondProf::OnCancel);
    connect(finish, &QPushButton::clicked, this, &CDialFondProf::OnOK);
    // Runs once all the pages are registered, since the state table covers controls on several
    // pages and the buddy labels need their fields to exist.
    UpdateControlStates();
}

CDialFondProf::~CDialFondProf()
{
    // The base class destroys the child widgets after this object's own members. A signal sent
    // meanwhile would reach handlers that use byId_ or numbers_, so the children are silenced
    // first.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// The key pairs the page with the id because the same control id can appear on more than one page.
// Registering an id twice on one page would replace the first widget in the map.
void CDialFondProf::Register(int page, int id, QWidget* widget)
{
    widget->setObjectName(QString::number(id));
    byId_[{page, id}] = widget;
}

// Returns null for a control that was not created, which is normal for pages left out by the
// foundation kind. Callers that cast without a test rely on page 2, which is built for every kind.
QWidget* CDialFondProf::Control(int page, int id) const
{
    const auto it = byId_.find({page, id});
    return it == byId_.end() ? nullptr : it->second;
}

// Ties a label to a field of the same page, for labels that have no rule in the state table.
// UpdateControlStates then copies the field's state to the label.
void CDialFondProf::SetBuddy(int page, int labelId, int fieldId)
{
    buddies_[{page, labelId}] = fieldId;
}

// A text id of 0 makes an empty label, to be filled later.
QLabel* CDialFondProf::Label(int page, QWidget* parent, int id, int text)
{
    auto* label = new QLabel(text != 0 ? T(text) : QString(), parent);
    Register(page, id, label);
    return label;
}

// Builds a number field with two uses of the same binding. While the user types, each text that
// parses goes to `store`, so typing 12 stores 1 and then 12. The entry in numbers_ lets OnOK check
// the text again at the end. Initial values and later calls to setText do not emit textEdited, so
// code that fills a field must store the value itself.
QLineEdit* CDialFondProf::Number(int page, QWidget* parent, int id, double shown, std::function<void(double)> store)
{
    auto* edit = new QLineEdit(QString::fromStdString(ShownFieldValue(shown)), parent);
    edit->setMinimumWidth(80);
    new NumericFieldFilter(edit, NumericSign::AllowNegative);
    Register(page, id, edit);
    numbers_.push_back({page, edit, store});
    connect(edit, &QLineEdit::textEdited, this, [this, store](const QString& text) {
        // A text such as a lone minus sign does not parse while it is being typed. The record then
        // keeps the last valid number, and the field is only refused in OnOK.
        double value = 0.0;
        if (!ParseCellNumber(text.toStdString(), value))
            return; // "Terminer" names the field
        store(value);
        UpdateControlStates();
    });
    return edit;
}

// Shows a derived value. The field is not added to numbers_, so OnOK does not require a number in
// it.
QLineEdit* CDialFondProf::ReadOnly(int page, QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setMinimumWidth(80);
    Register(page, id, edit);
    return edit;
}

QAbstractButton* CDialFondProf::Check(int page, QWidget* parent, int id, int text, bool checked,
                                      std::function<void(bool)> store)
{
    auto* box = new QCheckBox(T(text), parent);
    // The state is set before the connection, so creating the box does not call `store`. Later,
    // toggled also fires for setChecked from code; a caller that has already updated the record
    // must block the signal, as MatchConcreteGroup does.
    box->setChecked(checked);
    Register(page, id, box);
    connect(box, &QCheckBox::toggled, this, [this, store](bool on) {
        store(on);
        UpdateControlStates();
    });
    return box;
}

QAbstractButton* CDialFondProf::Radio(int page, QWidget* parent, int id, int text, bool checked,
                                      std::function<void()> chosen)
{
    auto* button = new QRadioButton(T(text), parent);
    button->setChecked(checked);
    Register(page, id, button);
    // Changing a choice emits toggled twice, once from the button that goes off and once from the
    // one that comes on. Only the second may store a value, otherwise the handler of the abandoned
    // choice would run too.
    connect(button, &QRadioButton::toggled, this, [this, chosen](bool on) {
        if (!on)
            return;
        chosen();
        UpdateControlStates();
    });
    return button;
}

QAbstractButton* CDialFondProf::Button(int page, QWidget* parent, int id, int text, std::function<void()> clicked)
{
    auto* button = new QPushButton(T(text), parent);
    button->setAutoDefault(false);
    Register(page, id, button);
    connect(button, &QPushButton::clicked, this, [clicked] { clicked(); });
    return button;
}

QGroupBox* CDialFondProf::Group(int page, QWidget* parent, int id, int text)
{
    auto* group = new QGroupBox(T(text), parent);
    Register(page, id, group);
    return group;
}

// Under foundation kind 4 the inclusion has its own copy of the pile fields, and both records must
// get the same change. `write` can therefore run twice and should only assign values. It runs
// before this method returns, so callers may capture their locals by reference.
void CDialFondProf::WritePile(const std::function<void(CFondationProf&)>& write)
{
    write(g_FondationProf);
    if (mode_.foundationKind == 4)
        write(g_InclusionRigide);
}

// Applies the state table to the widgets, then the buddy labels, then the texts and the picture.
// The leading :: calls the free function of the same name, which works out the states; without it
// the name would resolve to this method.
void CDialFondProf::UpdateControlStates()
{
    const DeepFoundationControlStates states =
        ::UpdateControlStates(mode_, g_FondationProf, g_DonneesGenerales, uniformCategory_);
    // The table may name controls on pages that were not built, and these are passed over.
    // Visibility and enabling are optional separately: an unset value leaves that side of the
    // widget as it was.
    for (const auto& [key, state] : states.controls) {
        QWidget* w = Control(key.first, key.second);
        if (w == nullptr)
            continue;
        if (state.visible)
            w->setVisible(*state.visible);
        if (state.enabled)
            w->setEnabled(*state.enabled);
    }
    // A label without its own rule follows its field.
    for (const auto& [label, field] : buddies_) {
        // A rule in the table for the label itself takes precedence over the state of its field.
        if (states.controls.count(label) != 0)
            continue;
        QWidget* l = Control(label.first, label.second);
        QWidget* f = Control(label.first, field);
        if (l != nullptr && f != nullptr) {
            // isHidden tells whether the field itself was hidden. isVisible would also be false
            // for a field on a tab that is not in front, and its label would then be hidden for
            // good reasons of the tab only.
            l->setVisible(!f->isHidden());
            l->setEnabled(f->isEnabled());
        }
    }
    if (auto* toe = qobject_cast<QLabel*>(Control(2, 1370)); toe != nullptr && states.toeLabelTextId != 0)
        toe->setText(T(states.toeLabelTextId));
    if (picture_ != nullptr && states.repaintTypePicture)
        picture_->update();
    // Comes after the table has been applied, so that for the controls ShowFieldsForModel handles,
    // the inclusion model has the last word on visibility.
    if (mode_.foundationKind == 4)
        ShowFieldsForModel();
}

// ---- Page 1: element type and installation

bool CDialFondProf::eventFilter(QObject* watched, QEvent* event)
{
    // The page watches the pointer on behalf of the picture, because the hover zone goes beyond
    // the widget's edge, where the picture gets no mouse events. The position is converted to the
    // picture's coordinates first, and can then be negative or larger than its size.
    if (picture_ != nullptr && watched == pages_[1]) {
        if (event->type() == QEvent::MouseMove && !picture_->isHidden()) {
            const QPoint at = picture_->mapFrom(pages_[1], static_cast<QMouseEvent*>(event)->position().toPoint());
            picture_->SetHover(IsOverPileTypePicture(at.x(), at.y(), 0, 0, picture_->width(), picture_->height()));
        } else if (event->type() == QEvent::Leave) {
            picture_->SetHover(false);
        }
    }
    return CTarvaneDialog::eventFilter(watched, event);
}

// Fills the element type and micropile lists from one set of types. typeCodes_ and micropileCodes_
// hold the code behind each position, so an entry left out of a list must be left out of its codes
// too. BuildPage1 calls this before connecting the lists, so the selections made here store
// nothing.
void CDialFondProf::FillElementTypeList()
{
    auto* list = qobject_cast<QComboBox*>(Control(1, 1904));
    auto* micro = qobject_cast<QComboBox*>(Control(1, 1906));
    CListeTypesPieu types;
    types.FillForStandard(mode_.standard, mode_.testKind);
    typeCodes_.clear();
    micropileCodes_ = types.vnCodes;
    for (std::size_t i = 0; i < types.aLibelles.size(); ++i) {
        micro->addItem(QString::fromStdString(types.aLibelles[i]));
        // Rigid inclusions are never of the types at positions 4, 16 and 17.
        if (mode_.foundationKind == 4 && (i == 4 || i == 16 || i == 17))
            continue;
        list->addItem(QString::fromStdString(types.aLibelles[i]));
        // Added only along with its label. Once position 4 is left out under kind 4, list position
        // 4 holds the type from position 5, and typeCodes_ gives the right code where the position
        // alone would not.
        typeCodes_.push_back(types.vnCodes[i]);
    }
    const CFondationProf& pile = g_FondationProf;
    // Under rigid inclusions the calculation and the pages take the inclusion's own type: the list
    // shows that one, not the pile record's.
    const CFondationProf& typed = mode_.foundationKind == 4 ? static_cast<const CFondationProf&>(g_InclusionRigide) : pile;
    // Standards 3, 5 and 10 each keep the type in a field of their own. If the code is not in the
    // list, the first entry is shown while the record keeps its code until the user makes a
    // choice.
    const int code = mode_.standard == 3 ? typed.nTypeF62 : mode_.standard == 5 ? typed.nTypeDTU
                   : mode_.standard == 10 ? typed.nTypeNF : 0;
    int position = 0;
    for (std::size_t i = 0; i < typeCodes_.size(); ++i)
        if (typeCodes_[i] == code) {
            position = static_cast<int>(i);
            break;
        }
    list->setCurrentIndex(typeCodes_.empty() ? -1 : position);
    // The stored micropile type is looked up only under standard 10. Other standards show the
    // first entry, and an empty list shows none.
    micro->setCurrentIndex(mode_.standard == 10 && !micropileCodes_.empty() ? types.IndexOfCode(pile.nTypeMicropieu)
                           : micropileCodes_.empty()                          ? -1
                                                                              : 0);
}

void CDialFondProf::ElementTypeChosen(int position)
{
    // Guards the lookup below: position is -1 when the list has no selection, and a value past the
    // codes would read outside the vector. The user is told and nothing is stored.
    if (position < 0 || position >= static_cast<int>(typeCodes_.size())) {
        platform::ShowMessage(10098);
        return;
    }
    const int code = typeCodes_[static_cast<std::size_t>(position)];
    // The inclusion's type is the one its calculation uses, under every standard; the pile record
    // follows, as the other fields of the page do.
    auto store = [&](CFondationProf& p) {
        switch (mode_.standard) {
        case 3: p.nTypeF62 = code; break;
        case 5: p.nTypeDTU = code; break;
        case 10: p.nTypeNF = code; break;
        default: break;
        }
    };
    store(g_FondationProf);
    if (mode_.foundationKind == 4)
        store(g_InclusionRigide);
    // The new type can change the pile class, and with it the concrete group, so the group is
    // checked after the type has been stored. This concerns only standard 10 with kind 3 and the
    // concrete check switched on.
    if (mode_.standard == 10 && mode_.foundationKind == 3 && g_FondationProf.bVerifierBeton)
        MatchConcreteGroup(true);
    UpdateControlStates();
}

// Under NF P 94-262 the concrete group follows the pile class: the user is offered the class's group,
// or, for a class without a group, to leave the concrete check.
void CDialFondProf::MatchConcreteGroup(bool offerLeavingCheck)
{
    CFondationProf& pile = g_FondationProf;
    const int pileClass = pile.GetPileClassNF();
    auto* check = qobject_cast<QCheckBox*>(Control(4, 1802));
    auto* groups = qobject_cast<QComboBox*>(Control(4, 1806));
    // Classes 0 to 3 are also the numbers of their concrete groups. With class 2 and group 0
    // stored, the user is offered group 2, and a yes stores 2 and moves the list there. If the two
    // already agree, no question is asked.
    if (pileClass >= 0 && pileClass <= 3) {
        if (pileClass == pile.nGroupeBetonNF)
            return;
        const std::string question =
            GetText(10165) + GetConcreteGroupNameNf(static_cast<unsigned>(pileClass), false) + " ?";
        if (platform::ShowMessage(question, platform::MessageIcon::Question, platform::MessageButtons::YesNo) ==
            platform::MessageAnswer::Yes) {
            pile.nGroupeBetonNF = pileClass;
            if (groups != nullptr) {
                // The record is already up to date. Without the blocker, setCurrentIndex would run
                // the list's handler, which stores the group again and calls this method a second
                // time.
                const QSignalBlocker block(groups);
                groups->setCurrentIndex(pileClass);
            }
        }
    } else if (pileClass > 3 && offerLeavingCheck) {
        // Reached only for a class above 3 when the caller allows the offer, that is after a
        // change of type or when the check is switched on. Choosing a group in the list passes
        // false and raises no question here.
        if (platform::ShowMessage(10164, platform::MessageIcon::Question, platform::MessageButtons::YesNo) ==
            platform::MessageAnswer::Yes) {
            pile.bVerifierBeton = false;
            if (check != nullptr) {
                // Blocked because the check box handler would otherwise run in the middle of this
                // method for a value that is already stored.
                const QSignalBlocker block(check);
                check->setChecked(false);
            }
        }
    }
}

// The intervals dialog works on the global pile record, so the picture is repainted whatever way
// the dialog was closed.
void CDialFondProf::PileTypeIntervalsDialog()
{
    CDial_Val_TypePieu dialog(g_FondationProf, this);
    dialog.exec();
    if (picture_ != nullptr)
        picture_->update();
}

QWidget* CDialFondProf::BuildPage1()
{
    constexpr int P = 1;
    auto* page = new QWidget;
    page->setObjectName("page1");
    pages_[P] = page;
    CFondationProf& pile = g_FondationProf;
    CDonneesGenerales& general = g_DonneesGenerales;
    auto* layout = new QVBoxLayout(page);

    // The box says the opposite of the field: checked means a single type, so bTypeVariable is
    // stored negated, just as it is read negated for the initial state.
    auto* single = Check(P, page, 1360, 1735, !pile.bTypeVariable, [this](bool on) {
        WritePile([on](CFondationProf& p) { p.bTypeVariable = !on; });
        if (picture_ != nullptr)
            picture_->update();
    });
    single->setVisible(mode_.foundationKind != 4);
    layout->addWidget(single);

    auto* types = new QGridLayout;
    types->addWidget(Label(P, page, 1905, TextId(42802)), 0, 0);
    auto* list = new QComboBox(page);
    Register(P, 1904, list);
    types->addWidget(list, 0, 1);
    SetBuddy(P, 1905, 1904);
    types->addWidget(Label(P, page, 1907, 1822), 1, 0);
    auto* micro = new QComboBox(page);
    Register(P, 1906, micro);
    types->addWidget(micro, 1, 1);
    types->setColumnStretch(1, 1);
    layout->addLayout(types);
    // Needs both lists to be registered, since it finds them through Control, and has to come
    // before the two connections so that filling the lists is not taken for a choice by the user.
    FillElementTypeList();
    connect(list, &QComboBox::currentIndexChanged, this, &CDialFondProf::ElementTypeChosen);
    // The position is turned into a code through micropileCodes_, which holds the full set of
    // types, unlike typeCodes_.
    connect(micro, &QComboBox::currentIndexChanged, this, [this](int position) {
        if (position >= 0 && position < static_cast<int>(micropileCodes_.size()))
            g_FondationProf.nTypeMicropieu = micropileCodes_[static_cast<std::size_t>(position)];
        UpdateControlStates();
    });
    picture_ = new PileTypePictureView(page, [this] { PileTypeIntervalsDialog(); });
    // The page needs tracking and the event filter of its own, so that eventFilter sees the
    // pointer move around the picture as well as leave the page.
    page->setMouseTracking(true);
    page->installEventFilter(this);
    // Added to the map directly because the view has already set its own object name.
    byId_[{P, 1362}] = picture_;
    layout->addWidget(picture_);

    struct Option {
        int id, text;
        bool CFondationProf::*member;
    };
    // Each row ties a check box to a flag by a pointer to member, so a single loop can build them
    // all. A new option needs only a new row.
    const Option options[] = {{1188, 1821, &CFondationProf::bVibrofoncage},
                              {1371, 1738, &CFondationProf::bResistancePointe},
                              {1311, 1746, &CFondationProf::bResserrementBattu},
                              {1309, 1747, &CFondationProf::bExecutionSoignee},
                              {1187, 1748, &CFondationProf::bForageASec},
                              {1186, 1745, &CFondationProf::bRealesage}};
    // `member` is copied into the stored lambda because the options array no longer exists when
    // the box is toggled. The inner lambda can capture by reference, as WritePile calls it at
    // once.
    for (const Option& o : options)
        layout->addWidget(Check(P, page, o.id, o.text, pile.*(o.member), [this, member = o.member](bool on) {
            WritePile([&](CFondationProf& p) { p.*member = on; });
        }));

    auto* install = Group(P, page, 1327, 1721);
    auto* installLayout = new QVBoxLayout(install);
    // The two buttons set one flag to opposite values. They share the group box as parent, which
    // is enough for Qt to make them exclude each other.
    installLayout->addWidget(Radio(P, install, 1173, 1722, pile.bRefoulement,
                                   [this] { WritePile([](CFondationProf& p) { p.bRefoulement = true; }); }));
    installLayout->addWidget(Radio(P, install, 1174, 1723, !pile.bRefoulement,
                                   [this] { WritePile([](CFondationProf& p) { p.bRefoulement = false; }); }));
    layout->addWidget(install);

    auto* kc = Group(P, page, 1334, 1754);
    auto* kcLayout = new QVBoxLayout(kc);
    kcLayout->addWidget(Radio(P, kc, 1335, 1744, pile.nMethodeKcAlpha == 1, [] { g_FondationProf.nMethodeKcAlpha = 1; }));
    kcLayout->addWidget(Radio(P, kc, 1336, 1743, pile.nMethodeKcAlpha == 2, [] { g_FondationProf.nMethodeKcAlpha = 2; }));
    layout->addWidget(kc);

    auto* traction = Check(P, page, 1310, 1832, general.bLimiterFrottementTraction,
                           [](bool on) { g_DonneesGenerales.bLimiterFrottementTraction = on; });
    traction->setEnabled(mode_.foundationKind != 4);
    layout->addWidget(traction);
    auto* upper = new QGridLayout;
    upper->addWidget(Label(P, page, 2079, 1833), 0, 0);
    // Rounded to three decimals both when shown and when stored, so 0.12345 is kept as 0.123 and
    // the field agrees with the record.
    upper->addWidget(Number(P, page, 2077, RoundToDecimals(general.dCohesionCoucheSup, 3),
                            [](double v) { g_DonneesGenerales.dCohesionCoucheSup = RoundToDecimals(v, 3); }),
                     0, 1);
    upper->addWidget(Label(P, page, 2080, 1834), 1, 0);
    upper->addWidget(Number(P, page, 2078, RoundToDecimals(general.dPhiCoucheSup, 3),
                            [](double v) { g_DonneesGenerales.dPhiCoucheSup = RoundToDecimals(v, 3); }),
                     1, 1);
    upper->addWidget(Label(P, page, 2081, 1835), 2, 0);
    upper->addWidget(Number(P, page, 2082, RoundToDecimals(general.dGammaDejaugeCoucheSup, 3),
                            [](double v) { g_DonneesGenerales.dGammaDejaugeCoucheSup = RoundToDecimals(v, 3); }),
                     2, 1);
    upper->addWidget(Radio(P, page, 1988, 1836, general.bSolCoherent, [] { g_DonneesGenerales.bSolCoherent = true; }),
                     3, 0, 1, 2);
    upper->addWidget(Radio(P, page, 1987, 1837, !general.bSolCoherent, [] { g_DonneesGenerales.bSolCoherent = false; }),
                     4, 0, 1, 2);
    layout->addLayout(upper);
    // The two character buttons are one choice, apart from the installation buttons.
    auto* character = new QButtonGroup(page);
    character->addButton(static_cast<QAbstractButton*>(Control(P, 1988)));
    character->addButton(static_cast<QAbstractButton*>(Control(P, 1987)));
    layout->addStretch(1);
    return page;
}

// ---- Page 2: depths and section

void CDialFondProf::HeadLevelTyped(const QString& text)
{
    // Stores a head level as it is typed. An empty or unfinished text changes nothing, so the
    // length and the fill values stay as they were until the text is a number again.
    double shown = 0.0;
    if (text.trimmed().isEmpty() || !ParseCellNumber(text.toStdString(), shown))
        return;
    EnterHeadLevel(CurrentProject(), mode_, g_DonneesGenerales.modeCote, shown);
    // A negative head depth puts the head above the ground, and only then are there fill values to
    // refresh. setText does not emit textEdited, so filling the two boxes does not come back as
    // user input. OnOK later reads them from the boxes.
    if (g_FondationProf.GetHeadDepth() < 0.0) {
        const auto [v1, v2] = FillValuesOnHeadChange(CurrentProject(), mode_);
        static_cast<QLineEdit*>(Control(2, 1491))->setText(G3(v1));
        static_cast<QLineEdit*>(Control(2, 1492))->setText(G3(v2));
    }
}

void CDialFondProf::BaseLevelTyped(const QString& text)
{
    double shown = 0.0;
    if (text.trimmed().isEmpty() || !ParseCellNumber(text.toStdString(), shown))
        return;
    // For a uniform category under standard 5 and test kind 0, the typed base level also goes into
    // field 1201. The text is parsed back before it is stored so that dHe equals what the field
    // shows: typing 12.345 shows and stores 12.3.
    if (uniformCategory_ && mode_.standard == 5 && mode_.testKind == 0) {
        static_cast<QLineEdit*>(Control(2, 1201))->setText(G3(shown));
        double he = 0.0;
        ParseCellNumber(G3(shown).toStdString(), he);
        WritePile([he](CFondationProf& p) { p.dHe = RoundToDecimals(he, 4); });
    }
    const CModeCote& levels = g_DonneesGenerales.modeCote;
    // The head is taken from its field, in the same form as the typed base level. If that text is
    // not a number, the stored head depth is converted to the displayed form instead, so that
    // EnterBaseLevel gets two levels of the same kind.
    double head = 0.0;
    if (!ParseCellNumber(static_cast<QLineEdit*>(Control(2, 1196))->text().toStdString(), head))
        head = levels.ToDepth(g_FondationProf.GetHeadDepth());
    EnterBaseLevel(CurrentProject(), mode_, levels, shown, head);
}

// Choosing a shape replaces both section formulas, including any that the user wrote. The two
// fields must then be refreshed from the record, because CheckFormulas reads the fields at the end
// and would otherwise store the formulas of the former shape.
void CDialFondProf::SectionShapeChosen(bool circular)
{
    WritePile([circular](CFondationProf& p) {
        if (circular) {
            SetCircularSection(p);
        } else {
            // Formulas for a rectangle: with L = 2 and B = 1 they give a perimeter of 6 and an
            // area of 2.
            p.bSectionCirculaire = false;
            p.sFormulePerimetre = "2*(L+B)";
            p.sFormuleAire = "L*B";
        }
    });
    static_cast<QLineEdit*>(Control(2, 1190))->setText(QString::fromStdString(g_FondationProf.sFormulePerimetre));
    static_cast<QLineEdit*>(Control(2, 1189))->setText(QString::fromStdString(g_FondationProf.sFormuleAire));
}

QWidget* CDialFondProf::BuildPage2()
{
    constexpr int P = 2;
    auto* page = new QWidget;
    page->setObjectName("page2");
    pages_[P] = page;
    // Under rigid inclusions the page shows the inclusion, and writes both.
    const CFondationProf& source =
        mode_.foundationKind == 4 ? static_cast<const CFondationProf&>(g_InclusionRigide) : g_FondationProf;
    const CModeCote& levels = g_DonneesGenerales.modeCote;
    const bool elevation = levels.IsElevationMode();
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(Label(P, page, 61449, elevation ? 37246 : 1769), row, 0);
    // The field gets an empty store because the head depth is not kept in one member: it is the
    // base depth less the length. Number still registers it, so OnOK checks that it holds a
    // number.
    auto* head = Number(P, page, 1196, RoundToDecimals(levels.ToDepth(source.dProfBase - source.dLongueur), 4),
                        [](double) {});
    grid->addWidget(head, row, 1);
    grid->addWidget(Label(P, page, 1621, elevation ? 37264 : 106), row, 2);
    grid->addWidget(Label(P, page, 1648, elevation ? 37247 : 1770), ++row, 0, 1, 3);
    // This connection runs after the one made in Number, which has updated the controls before the
    // new level was stored. The second update is therefore needed for the controls to follow the
    // new value.
    connect(head, &QLineEdit::textEdited, this, [this](const QString& text) {
        HeadLevelTyped(text);
        UpdateControlStates();
    });
    grid->addWidget(Label(P, page, 1649, elevation ? 37243 : 1768), ++row, 0);
    auto* base = Number(P, page, 1197, RoundToDecimals(levels.ToDepth(source.dProfBase), 4), [](double) {});
    grid->addWidget(base, row, 1);
    // The base depth is kept, computed and stored below the natural ground, as the head depth is (the
    // pile length is their difference): its unit says so.
    grid->addWidget(Label(P, page, 1619, elevation ? 37264 : 106), row, 2);
    connect(base, &QLineEdit::textEdited, this, [this](const QString& text) {
        BaseLevelTyped(text);
        UpdateControlStates();
    });
    // Makes a store function for one member, rounded to 4 decimals and written through WritePile:
    // 1.23456 is kept as 1.2346. The returned lambda holds copies of this and member, so it
    // outlives the method that builds the page.
    auto number4 = [this](double CFondationProf::*member) {
        return [this, member](double v) { WritePile([&](CFondationProf& p) { p.*member = RoundToDecimals(v, 4); }); };
    };
    grid->addWidget(Label(P, page, 1650, 1761), ++row, 0);
    grid->addWidget(Number(P, page, 1193, RoundToDecimals(source.dEncastrementPorteur, 4),
                           number4(&CFondationProf::dEncastrementPorteur)),
                    row, 1);
    grid->addWidget(Check(P, page, 1285, 1819, source.bEncastrementPorteur,
                          [this](bool on) { WritePile([on](CFondationProf& p) { p.bEncastrementPorteur = on; }); }),
                    ++row, 0, 1, 3);
    grid->addWidget(Label(P, page, 1651, 1763), ++row, 0);
    grid->addWidget(Number(P, page, 1202, RoundToDecimals(source.dHauteurFrottementNeglige, 4),
                           number4(&CFondationProf::dHauteurFrottementNeglige)),
                    row, 1);
    grid->addWidget(Label(P, page, 1652, elevation ? 37264 : 105), row, 2);
    SetBuddy(P, 1652, 1202);
    grid->addWidget(Label(P, page, 1645, 1765), ++row, 0);
    grid->addWidget(Number(P, page, 1200,
                           mode_.foundationKind == 4 ? source.dModuleYoung : RoundToDecimals(source.dModuleYoung, 4),
                           number4(&CFondationProf::dModuleYoung)),
                    row, 1);
    grid->addWidget(Button(P, page, 1213, elevation ? 37255 : 1737,
                           [this] {
                               // This dialog and the one behind control 1212 edit the pile record
                               // themselves, so the control states are worked out again when they
                               // close.
                               CDialEBVar dialog(g_FondationProf, this);
                               dialog.exec();
                               UpdateControlStates();
                           }),
                    row, 2);
    layout->addLayout(grid);

    auto* reduction = Group(P, page, 1324, 1757);
    auto* red = new QGridLayout(reduction);
    red->addWidget(Label(P, reduction, 1338, 1753), 0, 0);
    red->addWidget(Number(P, reduction, 1201, uniformCategory_ ? source.dLongueur : source.dHe,
                          number4(&CFondationProf::dHe)),
                   0, 1);
    red->addWidget(Label(P, reduction, 1325, 1758), 1, 0);
    red->addWidget(Number(P, reduction, 1191, RoundToDecimals(source.dCoefReducPointe, 4),
                          number4(&CFondationProf::dCoefReducPointe)),
                   1, 1);
    red->addWidget(Label(P, reduction, 1326, 1759), 2, 0);
    red->addWidget(Number(P, reduction, 1192, RoundToDecimals(source.dCoefReducFrottement, 4),
                          number4(&CFondationProf::dCoefReducFrottement)),
                   2, 1);
    red->addWidget(Button(P, reduction, 1093, 1776, [this] { RunReferenceChartForButton(1093, this); }),
                   3, 0, 1, 2);
    layout->addWidget(reduction);

    auto* section = new QGridLayout;
    row = 0;
    section->addWidget(Radio(P, page, 1349, 1741, source.bSectionCirculaire, [this] { SectionShapeChosen(true); }), row, 0);
    section->addWidget(Radio(P, page, 1350, 1740, !source.bSectionCirculaire, [this] { SectionShapeChosen(false); }),
                       row, 1, 1, 2);
    section->addWidget(Label(P, page, 1370, 1756), ++row, 0);
    // The width shown is the one at the head of the pile, at the base depth less the length, since
    // it can vary with depth; typing stores dB. Under kind 4 the derived values on page 6 are
    // refreshed after WritePile, because they are computed from the inclusion record.
    auto* width = Number(P, page, 1194, source.GetWidthAtDepth(source.dProfBase - source.dLongueur), [this](double v) {
        WritePile([v](CFondationProf& p) { p.dB = RoundToDecimals(v, 4); });
        if (mode_.foundationKind == 4)
            ShowPage6Derived();
    });
    section->addWidget(width, row, 1);
    auto* tip = Button(P, page, 1212, 1736, [this] {
        DialDicontB dialog(g_FondationProf, this);
        dialog.exec();
        UpdateControlStates();
    });
    tip->setVisible(mode_.foundationKind != 4);
    section->addWidget(tip, row, 2);
    section->addWidget(Label(P, page, 1351, 1755), ++row, 0);
    section->addWidget(Number(P, page, 1352, RoundToDecimals(source.dL, 4), number4(&CFondationProf::dL)), row, 1);
    section->addWidget(Label(P, page, 1646, 1767), ++row, 0);
    auto* perimeter = new QLineEdit(QString::fromStdString(source.sFormulePerimetre), page);
    Register(P, 1190, perimeter);
    section->addWidget(perimeter, row, 1, 1, 2);
    section->addWidget(Label(P, page, 1647, 1771), ++row, 0);
    auto* area = new QLineEdit(QString::fromStdString(source.sFormuleAire), page);
    Register(P, 1189, area);
    section->addWidget(area, row, 1, 1, 2);
    section->addWidget(Label(P, page, 1353, mode_.testKind == 4 ? 1811 : 1764), ++row, 0, 1, 3);
    // A formula is stored when the user leaves its field with one that gives a number (a part typed
    // on the way, "pi" of "pi*B", is not); "Terminer" names one that does not.
    auto formula = [this](QLineEdit* edit, std::string CFondationProf::*member) {
        // The field and the member are captured by value since `formula` and its arguments are
        // gone when the user leaves the field. The formula is tried with the current dB and dL,
        // and a refused one leaves the record unchanged without a message.
        return [this, edit, member] {
            const std::string f = edit->text().toStdString();
            if (SectionFormulaRefusalText(f, g_FondationProf.dB, g_FondationProf.dL) == 0)
                WritePile([&](CFondationProf& p) { p.*member = f; });
        };
    };
    connect(perimeter, &QLineEdit::editingFinished, this, formula(perimeter, &CFondationProf::sFormulePerimetre));
    connect(area, &QLineEdit::editingFinished, this, formula(area, &CFondationProf::sFormuleAire));
    layout->addLayout(section);

    auto* fill = Group(P, page, 1497, 1749);
    auto* fillLayout = new QGridLayout(fill);
    const int fill1 = mode_.testKind == 1 ? 1800 : mode_.testKind == 4 ? 1802 : 1750;
    const int fill2 = mode_.testKind == 1 ? 1801 : mode_.testKind == 4 ? 1803 : 1751;
    // The fill values matter only when the head is above the ground: a base at 8 with a length of
    // 10 gives -2, so they are looked up. A base at 10 with a length of 8 gives 2, and both start
    // at 0.
    const auto [v1, v2] = source.dProfBase - source.dLongueur < 0.0 ? FillValuesAtOpening(CurrentProject(), mode_)
                                                                     : std::pair<double, double>{0.0, 0.0};
    fillLayout->addWidget(Label(P, fill, 1494, fill1), 0, 0);
    // The store is empty because the fill values belong to no record while the dialog is open.
    // OnOK reads boxes 1491 and 1492 itself when it adds the fill points.
    fillLayout->addWidget(Number(P, fill, 1491, v1, [](double) {}), 0, 1);
    fillLayout->addWidget(Label(P, fill, 1495, fill2), 1, 0);
    fillLayout->addWidget(Number(P, fill, 1492, v2, [](double) {}), 1, 1);
    fillLayout->addWidget(Label(P, fill, 1496, 1752), 2, 0);
    fillLayout->addWidget(Number(P, fill, 1493, 0.0, [](double) {}), 2, 1);
    layout->addWidget(fill);
    layout->addStretch(1);
    return page;
}

// Checks the perimeter, then the area, and stores each one that is accepted. It reads the fields
// again and does not rely on editingFinished, as a formula refused there was dropped in silence.
// The number fields must be valid first, since the trial uses the stored dB and dL. On a refusal,
// a perimeter accepted just before stays stored.
bool CDialFondProf::CheckFormulas()
{
    for (int id : {1190, 1189}) {
        auto* edit = static_cast<QLineEdit*>(Control(2, id));
        const std::string f = edit->text().toStdString();
        if (const int refusal = SectionFormulaRefusalText(f, g_FondationProf.dB, g_FondationProf.dL)) {
            // The message quotes no more than the first 60 bytes of the formula, which keeps it
            // short for a long text.
            platform::ShowMessage(FormatText(refusal, f.substr(0, 60).c_str()), platform::MessageIcon::Warning);
            tabs_->setCurrentWidget(pages_[2]);
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        WritePile([&](CFondationProf& p) { (id == 1190 ? p.sFormulePerimetre : p.sFormuleAire) = f; });
    }
    return true;
}

// ---- Page 3: negative friction and group

QWidget* CDialFondProf::BuildPage3()
{
    constexpr int P = 3;
    auto* page = new QWidget;
    page->setObjectName("page3");
    pages_[P] = page;
    CFondationProf& pile = g_FondationProf;
    const CModeCote& levels = g_DonneesGenerales.modeCote;
    const bool elevation = levels.IsElevationMode();
    // Writes to the pile record alone, unlike the function of the same name on page 2: this page
    // is not built under kind 4, so there is no inclusion to keep in step.
    auto number4 = [](double CFondationProf::*member) {
        return [member](double v) { g_FondationProf.*member = RoundToDecimals(v, 4); };
    };
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Check(P, page, 1279, 1727, pile.bFrottementNegatif, [](bool on) { g_FondationProf.bFrottementNegatif = on; }));
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(Label(P, page, 1475, 1728), row, 0);
    grid->addWidget(Number(P, page, 1785, RoundToDecimals(pile.dSurchargeP0, 4), number4(&CFondationProf::dSurchargeP0)), row, 1);
    grid->addWidget(Check(P, page, 1036, elevation ? 37244 : 1734, pile.bNappeFrottementNegatif,
                          [](bool on) { g_FondationProf.bNappeFrottementNegatif = on; }),
                    ++row, 0);
    // ToDepth is used both to show the depth and to store what is typed, so this field depends on
    // the conversion being its own inverse.
    grid->addWidget(Number(P, page, 1283, RoundToDecimals(levels.ToDepth(pile.dProfNappeFrottementNegatif), 4),
                           [](double v) {
                               g_FondationProf.dProfNappeFrottementNegatif =
                                   RoundToDecimals(g_DonneesGenerales.modeCote.ToDepth(v), 4);
                           }),
                    row, 1);
    grid->addWidget(Button(P, page, 1478, 1725, [this] { RunNegativeFrictionLayers(this, false); }), ++row, 0);
    grid->addWidget(Check(P, page, 1037, elevation ? 37245 : 1733, pile.bProfLimiteCalcul,
                          [](bool on) { g_FondationProf.bProfLimiteCalcul = on; }),
                    ++row, 0);
    // In elevations the limit is the elevation of its level, the head depth plus the limit below the head.
    const double limitShown =
        elevation ? levels.ToDepth(pile.GetHeadDepth() + pile.dProfLimiteCalcul) : pile.dProfLimiteCalcul;
    grid->addWidget(Number(P, page, 1284, RoundToDecimals(limitShown, 4),
                           [](double v) {
                               // The same conversion works in both directions here. If ToDepth
                               // subtracts from a reference of 100, a head at 2 and a limit of 5
                               // show 100 - 7 = 93, and typing 93 gives back 100 - (2 + 93) = 5.
                               // The head depth is read at the time of typing, since page 2 may
                               // have changed it.
                               const CModeCote& l = g_DonneesGenerales.modeCote;
                               const double limit =
                                   l.IsElevationMode() ? l.ToDepth(g_FondationProf.GetHeadDepth() + v) : v;
                               g_FondationProf.dProfLimiteCalcul = RoundToDecimals(limit, 4);
                           }),
                    row, 1);
    grid->addWidget(Check(P, page, 1500, 1726, pile.bFrottementNegatifGroupe,
                          [](bool on) { g_FondationProf.bFrottementNegatifGroupe = on; }),
                    ++row, 0, 1, 2);
    // The two buttons have the page as parent and are its only radio buttons, so Qt makes them
    // exclusive without a button group.
    grid->addWidget(Radio(P, page, 1501, 1729, pile.nFiles == 0, [] { g_FondationProf.nFiles = 0; }), ++row, 0);
    grid->addWidget(Radio(P, page, 1503, 1730, pile.nFiles == 1, [] { g_FondationProf.nFiles = 1; }), row, 1);
    grid->addWidget(Label(P, page, 1504, 1732), ++row, 0);
    grid->addWidget(Number(P, page, 1505, RoundToDecimals(pile.dEntraxeFile, 4), number4(&CFondationProf::dEntraxeFile)), row, 1);
    grid->addWidget(Label(P, page, 1506, 1731), ++row, 0);
    grid->addWidget(Number(P, page, 1507, RoundToDecimals(pile.dEntraxeFilesVoisines, 4),
                           number4(&CFondationProf::dEntraxeFilesVoisines)),
                    row, 1);
    grid->addWidget(Label(P, page, 1295, 1775), ++row, 0);
    grid->addWidget(Number(P, page, 1281, RoundToDecimals(pile.dGammaRemblai, 4), number4(&CFondationProf::dGammaRemblai)), row, 1);
    grid->addWidget(Label(P, page, 1297, 1774), ++row, 0);
    grid->addWidget(Number(P, page, 1280, RoundToDecimals(pile.dHauteurRemblai, 4), number4(&CFondationProf::dHauteurRemblai)), row, 1);
    grid->addWidget(Label(P, page, 1296, 1762), ++row, 0);
    grid->addWidget(Number(P, page, 1282, RoundToDecimals(pile.dGammaSol, 4), number4(&CFondationProf::dGammaSol)), row, 1);
    SetBuddy(P, 1475, 1785);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

// ---- Page 4: material check

QWidget* CDialFondProf::BuildPage4()
{
    constexpr int P = 4;
    auto* page = new QWidget;
    page->setObjectName("page4");
    pages_[P] = page;
    CFondationProf& pile = g_FondationProf;
    auto* layout = new QVBoxLayout(page);
    // Built by hand because switching the check on has an extra step. The flag is stored first,
    // since MatchConcreteGroup may clear it again, and the control states come last so that they
    // follow the final answer.
    auto* check = new QCheckBox(T(1815), page);
    check->setChecked(pile.bVerifierBeton);
    Register(P, 1802, check);
    layout->addWidget(check);
    connect(check, &QCheckBox::toggled, this, [this](bool on) {
        g_FondationProf.bVerifierBeton = on;
        if (on && mode_.standard == 10)
            MatchConcreteGroup(true);
        UpdateControlStates();
    });
    auto* grid = new QGridLayout;
    grid->addWidget(Label(P, page, 1793, mode_.standard == 10 ? 1823 : 1816), 0, 0);
    grid->addWidget(Number(P, page, 1792, RoundToDecimals(pile.dFc28, 4),
                           [](double v) { g_FondationProf.dFc28 = RoundToDecimals(v, 4); }),
                    0, 1);
    grid->addWidget(Label(P, page, 1804, 1818), 1, 0);
    auto* groups = new QComboBox(page);
    Register(P, 1806, groups);
    // The list position is stored as the group number, so the entries must stay in the order of
    // the name lists: 10 for standard 5, 14 for standard 3 and 4 otherwise.
    const int count = mode_.standard == 5 ? 10 : mode_.standard == 3 ? 14 : 4;
    for (int g = 0; g < count; ++g)
        groups->addItem(QString::fromStdString(ConcreteGroupName(mode_.standard, g)));
    groups->setCurrentIndex(mode_.standard == 5 ? pile.nGroupeBetonDTU
                            : mode_.standard == 3 ? pile.nGroupeBetonF62
                                                  : pile.nGroupeBetonNF);
    grid->addWidget(groups, 1, 1);
    // Connected after the initial selection, so opening the page asks no question. Each standard
    // has its own group field, and a choice made under one leaves the others alone. Only the last
    // case compares the group with the pile class.
    connect(groups, &QComboBox::currentIndexChanged, this, [this](int position) {
        if (position < 0)
            return;
        CFondationProf& p = g_FondationProf;
        if (mode_.standard == 5) {
            p.nGroupeBetonDTU = position;
            return;
        }
        if (mode_.standard == 3) {
            p.nGroupeBetonF62 = position;
            return;
        }
        p.nGroupeBetonNF = position;
        // Called after the group is stored, so a group that differs from the pile class brings up
        // the offer at once. A no keeps the user's choice.
        MatchConcreteGroup(false);
        UpdateControlStates();
    });
    layout->addLayout(grid);
    layout->addWidget(Check(P, page, 1805, 1817, pile.bControleRenforce, [](bool on) { g_FondationProf.bControleRenforce = on; }));
    layout->addWidget(Check(P, page, 1807, 1838, pile.bTubeBetonneASec, [](bool on) { g_FondationProf.bTubeBetonneASec = on; }));
    layout->addWidget(Check(P, page, 1808, 1839, pile.bBetonStructural, [](bool on) { g_FondationProf.bBetonStructural = on; }));
    layout->addStretch(1);
    return page;
}

// ---- Page 5: lateral loading of a single pile

QWidget* CDialFondProf::BuildPage5()
{
    constexpr int P = 5;
    auto* page = new QWidget;
    page->setObjectName("page5");
    pages_[P] = page;
    CFondationProf& pile = g_FondationProf;
    // Has to run before the radio buttons below read the record, and runs after the constructor's
    // snapshot, so the preselection counts as a change made by this dialog.
    PreselectSoilUnderHead(CurrentProject()); // a new pile's soil as its sounding names it
    auto* layout = new QVBoxLayout(page);
    auto* soil = Group(P, page, 1636, 1967);
    auto* soilLayout = new QHBoxLayout(soil);
    soilLayout->addWidget(Radio(P, soil, 1459, 1968, pile.bSolCoherentZc, [] { g_FondationProf.bSolCoherentZc = true; }));
    soilLayout->addWidget(Radio(P, soil, 1460, 1969, !pile.bSolCoherentZc, [] { g_FondationProf.bSolCoherentZc = false; }));
    soilLayout->addWidget(Button(P, soil, 1456, 1970, [this] {
        CDialDefTalusPI dialog(this);
        dialog.exec();
    }));
    layout->addWidget(soil);

    auto* fixities = new QHBoxLayout;
    auto* headGroup = Group(P, page, 1673, 1974);
    auto* headLayout = new QVBoxLayout(headGroup);
    // The position in these arrays is the value stored in nLiaisonTete, so the order is part of
    // the data. The toe arrays below work in the same way for nLiaisonPied.
    const int headIds[] = {1422, 1423, 1923, 1425};
    const int headTexts[] = {1976, 1977, 1978, 1828};
    for (int i = 0; i < 4; ++i)
        headLayout->addWidget(Radio(P, headGroup, headIds[i], headTexts[i], pile.nLiaisonTete == i,
                                    [i] { g_FondationProf.nLiaisonTete = i; }));
    fixities->addWidget(headGroup);
    auto* toeGroup = Group(P, page, 1674, 1975);
    auto* toeLayout = new QVBoxLayout(toeGroup);
    const int toeIds[] = {1926, 1927, 1928};
    const int toeTexts[] = {1976, 1977, TextId(42803)};
    for (int i = 0; i < 3; ++i)
        toeLayout->addWidget(Radio(P, toeGroup, toeIds[i], toeTexts[i], pile.nLiaisonPied == i,
                                   [i] { g_FondationProf.nLiaisonPied = i; }));
    fixities->addWidget(toeGroup);
    layout->addLayout(fixities);

    auto* mech = Group(P, page, 1940, 1827);
    auto* grid = new QGridLayout(mech);
    grid->addWidget(Label(P, mech, 1681, 1996), 0, 0, 1, 3);
    grid->addWidget(Label(P, mech, 1685, 2008), 1, 0);
    auto* shortTerm = Number(P, mech, 1406, pile.dEyCourtTerme,
                             [](double v) { g_FondationProf.dEyCourtTerme = RoundToDecimals(v, 4); });
    grid->addWidget(shortTerm, 1, 1);
    grid->addWidget(Label(P, mech, 1686, 2009), 2, 0);
    auto* longTerm = Number(P, mech, 1401, pile.dEyLongTerme,
                            [](double v) { g_FondationProf.dEyLongTerme = RoundToDecimals(v, 4); });
    grid->addWidget(longTerm, 2, 1);
    // With a variable modulus the two single values are not open for typing, though they stay
    // visible.
    shortTerm->setEnabled(!pile.bModuleVariable);
    longTerm->setEnabled(!pile.bModuleVariable);
    grid->addWidget(Label(P, mech, 1680, 1992), 3, 0, 1, 3);
    // One row for each inertia: its label, field, button, the selector passed to the computation,
    // and the member that stores the result. The loop below builds a line of the grid from each,
    // starting at row 4 under the modulus fields.
    struct Inertia {
        int label, text, field, button, which;
        double CFondationProf::*member;
    };
    const Inertia inertias[] = {{1938, 1829, 1398, 1946, 0, &CFondationProf::dIw},
                                {1675, 1830, 1399, 1947, 1, &CFondationProf::dIv},
                                {1939, 1995, 1400, 1948, 2, &CFondationProf::dIt}};
    int row = 4;
    for (const Inertia& in : inertias) {
        grid->addWidget(Label(P, mech, in.label, in.text), row, 0);
        auto* field = Number(P, mech, in.field, pile.*(in.member),
                             [member = in.member](double v) { g_FondationProf.*member = RoundToDecimals(v, 4); });
        grid->addWidget(field, row, 1);
        grid->addWidget(Button(P, mech, in.button, TextId(42804),
                               [field, which = in.which, member = in.member] {
                                   // The inertia is computed from the pile record as it stands at
                                   // the click. A refusal other than 0 is the id of the text to
                                   // show, and the field and the record are then left unchanged.
                                   const ShownInertia shown = ComputeShownInertia(g_FondationProf, which);
                                   if (shown.refusal != 0) {
                                       platform::ShowMessage(FormatText(shown.refusal, GetText(1820).c_str()),
                                                             platform::MessageIcon::Information);
                                       return;
                                   }
                                   // setText does not trigger the field's own store, so the value
                                   // is written to the record separately. That also lets the
                                   // record hold shown.stored and not merely a number parsed back
                                   // from the displayed text.
                                   field->setText(QString::fromStdString(shown.text));
                                   g_FondationProf.*member = shown.stored;
                               }),
                        row, 2);
        ++row;
    }
    layout->addWidget(mech);
    layout->addStretch(1);
    return page;
}

// ---- Page 6: load-transfer platform of rigid inclusions

void CDialFondProf::ShowPage6Derived()
{
    // Recomputes the two read-only results of page 6 from the inclusion record. Callers must have
    // stored their new value first. The null tests allow a call when the page or its fields do not
    // exist.
    if (auto* ratio = qobject_cast<QLineEdit*>(Control(6, 2144)); ratio != nullptr)
        ratio->setText(QString::fromStdString(ShownDerivedValue(::UpdateAreaRatio(g_InclusionRigide))));
    if (auto* es = qobject_cast<QLineEdit*>(Control(6, 2135)); es != nullptr)
        es->setText(QString::fromStdString(
            ShownDerivedValue(DeformationModulus(g_InclusionRigide.dEmMatelas, g_InclusionRigide.dAlphaMatelas))));
}

// Sets the visibility that depends on the inclusion itself: the button for the layers follows
// bImposerKTanDelta, and the other fields follow the calculation model. It only shows or hides
// widgets, and hidden fields keep their values and are still checked by OnOK.
void CDialFondProf::ShowFieldsForModel()
{
    const CInclusionRigide& inclusion = g_InclusionRigide;
    if (QWidget* button = Control(6, 2108))
        button->setVisible(inclusion.bImposerKTanDelta);
    for (int id : {2139, 2137, 2138, 2136})
        if (QWidget* w = Control(6, id))
            w->setVisible(inclusion.nModele == 4);
    for (int id : {2122, 2144})
        if (QWidget* w = Control(6, id))
            w->setVisible(inclusion.nModele == 3);
}

QWidget* CDialFondProf::BuildPage6()
{
    constexpr int P = 6;
    auto* page = new QWidget;
    page->setObjectName("page6");
    pages_[P] = page;
    CInclusionRigide& inclusion = g_InclusionRigide;
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    auto number3 = [](double CInclusionRigide::*member) {
        return [member](double v) { g_InclusionRigide.*member = RoundToDecimals(v, 3); };
    };
    int row = 0;
    grid->addWidget(Label(P, page, 2111, 3240), row, 0);
    auto* model = new QComboBox(page);
    Register(P, 2125, model);
    model->addItem(T(37276));
    model->addItem(T(37277));
    // Position 0 stands for model 2 and position 1 for model 3. The limits keep the index inside
    // the two entries: a stored 1 opens on position 0. The record is not changed until the user
    // picks another entry.
    model->setCurrentIndex(inclusion.nModele < 2 ? 0 : std::min(inclusion.nModele - 2, 1));
    grid->addWidget(model, row, 1);
    connect(model, &QComboBox::currentIndexChanged, this, [this](int position) {
        if (position >= 0)
            g_InclusionRigide.nModele = position + 2;
        ShowFieldsForModel();
    });
    grid->addWidget(Label(P, page, 2122, 3256), ++row, 0);
    grid->addWidget(ReadOnly(P, page, 2144), row, 1);
    grid->addWidget(Label(P, page, 2112, 3241), ++row, 0);
    // The spacing is stored before the derived values are shown, since the area ratio is computed
    // from the record. The field for the other direction follows the same order.
    grid->addWidget(Number(P, page, 2127, RoundToDecimals(inclusion.dMailleX, 3), [this](double v) {
                        g_InclusionRigide.dMailleX = RoundToDecimals(v, 3);
                        ShowPage6Derived();
                    }),
                    row, 1);
    grid->addWidget(Label(P, page, 2113, 3255), ++row, 0);
    grid->addWidget(Number(P, page, 2128, RoundToDecimals(inclusion.dMailleY, 3), [this](double v) {
                        g_InclusionRigide.dMailleY = RoundToDecimals(v, 3);
                        ShowPage6Derived();
                    }),
                    row, 1);
    grid->addWidget(Label(P, page, 2039, 3242), ++row, 0);
    grid->addWidget(Number(P, page, 2129, RoundToDecimals(inclusion.dChargeRepartie, 3),
                           number3(&CInclusionRigide::dChargeRepartie)),
                    row, 1);
    layout->addLayout(grid);

    auto* mattress = Group(P, page, 2114, 3243);
    auto* m = new QGridLayout(mattress);
    struct Field {
        int label, text, id;
        double CInclusionRigide::*member;
    };
    const Field fields[] = {{2115, 3244, 2130, &CInclusionRigide::dEpaisseurMatelas},
                            {2116, 3245, 2142, &CInclusionRigide::dGammaMatelas},
                            {2117, 3246, 2132, &CInclusionRigide::dPlMatelas},
                            {61453, TextId(42805), 61454, &CInclusionRigide::dPoissonMatelas},
                            {2118, 3247, 2133, &CInclusionRigide::dEmMatelas},
                            {2119, 3248, 2134, &CInclusionRigide::dAlphaMatelas},
                            {2123, 3257, 2140, &CInclusionRigide::dCohesionMatelas},
                            {2124, 3258, 2141, &CInclusionRigide::dPhiMatelas}};
    row = 0;
    // Builds the mattress fields in the order of the table. Any change refreshes the derived
    // values, though only some of the fields enter into them, which spares the table a special
    // case.
    for (const Field& f : fields) {
        m->addWidget(Label(P, mattress, f.label, f.text), row, 0);
        m->addWidget(Number(P, mattress, f.id, RoundToDecimals(inclusion.*(f.member), 3),
                            [this, member = f.member](double v) {
                                g_InclusionRigide.*member = RoundToDecimals(v, 3);
                                ShowPage6Derived();
                            }),
                     row, 1);
        ++row;
        // The derived modulus comes directly below the coefficient it depends on and takes a row
        // of its own. Field 2134 is on row 5, so the modulus is on row 6 and the next field on row
        // 7; without the second increment they would overlap.
        if (f.id == 2134) {
            m->addWidget(Label(P, mattress, 2120, 3249), row, 0);
            m->addWidget(ReadOnly(P, mattress, 2135), row, 1);
            ++row;
        }
    }
    m->addWidget(Label(P, mattress, 2121, 3250), row, 0);
    auto* soil = new QComboBox(mattress);
    Register(P, 2126, soil);
    // The position in the list is the value stored in nTypeSolMatelas. The text ids are
    // deliberately not in numerical order here, and sorting them would change the meaning of
    // stored values.
    for (int text : {36629, 36634, 36635, 36630, 36631, 36632, 36633})
        soil->addItem(T(text));
    // A stored value outside 0 to 6 is shown as the nearest end of the list: 9 shows the last
    // entry. The record keeps its value until a new choice is made.
    soil->setCurrentIndex(std::clamp(inclusion.nTypeSolMatelas, 0, 6));
    connect(soil, &QComboBox::currentIndexChanged, this, [](int position) {
        if (position >= 0)
            g_InclusionRigide.nTypeSolMatelas = position;
    });
    m->addWidget(soil, row, 1);
    layout->addWidget(mattress);

    layout->addWidget(Check(P, page, 2109, 3251, inclusion.bAjusterFrottementMatelas,
                            [](bool on) { g_InclusionRigide.bAjusterFrottementMatelas = on; }));
    auto* impose = new QHBoxLayout;
    impose->addWidget(Check(P, page, 2110, 3252, inclusion.bImposerKTanDelta,
                            [](bool on) { g_InclusionRigide.bImposerKTanDelta = on; }));
    impose->addWidget(Button(P, page, 2108, 3253, [this] { RunNegativeFrictionLayers(this, true); }));
    layout->addLayout(impose);
    auto* footing = new QGridLayout;
    footing->addWidget(Label(P, page, 2139, TextId(42806)), 0, 0);
    footing->addWidget(Number(P, page, 2137, RoundToDecimals(inclusion.dLargeurSemelleX, 3),
                              number3(&CInclusionRigide::dLargeurSemelleX)),
                       0, 1);
    footing->addWidget(Label(P, page, 2138, 3259), 1, 0);
    footing->addWidget(Number(P, page, 2136, RoundToDecimals(inclusion.dLongueurSemelleY, 3),
                              number3(&CInclusionRigide::dLongueurSemelleY)),
                       1, 1);
    layout->addLayout(footing);
    layout->addStretch(1);
    // Both calls find their widgets by id, so they come after the whole page has been registered.
    ShowPage6Derived();
    ShowFieldsForModel();
    return page;
}

// ---- Closing

void CDialFondProf::OnOK()
{
    // Every field of the created pages must hold a number; the first that does not is named.
    std::vector<controls::NumberField> fields;
    // Numbered in their list (pages reuse control ids), named by their labels.
    for (std::size_t i = 0; i < numbers_.size(); ++i)
        fields.push_back({static_cast<int>(i) + 1, numbers_[i].edit->text().toStdString(), nullptr,
                          FieldLabel(numbers_[i].edit)});
    // The fields carry no target, as their values were stored during typing; this pass only looks
    // for texts that are not numbers. Numbering starts at 1 because 0 means that all are valid,
    // hence bad - 1 for the index: a result of 3 is numbers_[2]. The tab is changed first so that
    // the field can take the focus.
    if (const int bad = controls::ExchangeNumbers(fields); bad != 0) {
        const NumberBinding& b = numbers_[static_cast<std::size_t>(bad - 1)];
        tabs_->setCurrentWidget(pages_[b.page]);
        b.edit->setFocus();
        b.edit->selectAll();
        return;
    }
    // Comes after the numbers, because the formulas are tried with the width and length that those
    // fields have stored.
    if (!CheckFormulas())
        return;
    const CFondationProf& pile = g_FondationProf;
    // The question is asked only when the rule calls for it, and any answer but yes returns to the
    // dialog with the entries kept.
    if (NeedsHeightHeQuestion(mode_, pile, uniformCategory_) &&
        platform::ShowMessage(10108, platform::MessageIcon::Question, platform::MessageButtons::YesNo) !=
            platform::MessageAnswer::Yes)
        return;
    // A refusal other than 0 is the id of the message to show. The dialog stays open, and no fill
    // points have been added yet.
    if (const int refusal = FinishRefusalText(mode_, pile)) {
        platform::ShowMessage(refusal, refusal == 10110 ? platform::MessageIcon::Warning : platform::MessageIcon::None);
        return;
    }
    if (pile.GetHeadDepth() < 0.0) {
        double v1 = 0.0;
        double v2 = 0.0;
        // The boxes are read here because their values were not stored during typing. The number
        // check above has already passed, so the initial 0.0 is only a starting value.
        ParseCellNumber(static_cast<QLineEdit*>(Control(2, 1491))->text().toStdString(), v1);
        ParseCellNumber(static_cast<QLineEdit*>(Control(2, 1492))->text().toStdString(), v2);
        // The last step that can stop the closing. The question about the predominant character is
        // passed as a callback, so it is put to the user only if AddFillPoints needs it. A false
        // result leaves the dialog open.
        if (!AddFillPoints(CurrentProject(), mode_, pile.GetHeadDepth(), v1, v2, [this] { return AskPredominantCharacter(this); }))
            return;
    }
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    // Reached only when all the checks have passed, and placed before the dialog ends so that the
    // edits are already marked as kept when it closes.
    KeepChanges();
    EndDialogAndRefresh(QDialog::Accepted);
}

void CDialFondProf::RestoreOpeningState()
{
    // Puts the project back to the snapshot taken in the constructor, before the pages were built.
    // This is needed because the pages write to the records during typing and have no separate
    // copy to throw away.
    snapshot_.Restore(CurrentProject());
}

void CDialFondProf::keyPressEvent(QKeyEvent* event)
{
    // Enter finishes the dialog from here, since both bottom buttons have auto-default switched
    // off and would not answer it. Other keys, Escape among them, go on to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOK();
        return;
    }
    CTarvaneDialog::keyPressEvent(event);
}
