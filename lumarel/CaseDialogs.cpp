/*
 * Builds the Qt windows in which the soils and load cases of a study are edited, and carries out
 * the adding, changing, deleting and moving of cases. The windows work directly on the study held
 * by the InputHost. The soil window writes as the user steps from soil to soil and puts back a
 * copy on cancel, while a load-case window writes to its case only on OK: the derived class stores
 * its own fields first, then the base stores the title and the periods. AddLoadCase and
 * ModifyLoadCase open the window that fits the kind and use its result to keep or undo the change.
 * CDialMateriaux and its drawing area share the selected and hovered soil indexes, where -1 means
 * none.
 */
#include "lumarel/CaseDialogs.h"

#include "lumarel/LumarelDrawing.h"
#include "lumarel/LumarelHelpers.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/QtPainterDC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace lumarel {

namespace {

void Warn(const char* text) { platform::ShowMessage(std::string(text), platform::MessageIcon::Warning); }

// "Supprimer la sélection": the selected line goes, and no other line takes its place in the
// selection (Qt selects the neighbour it makes current), so a second click deletes nothing.
void RemoveSelectedLine(QListWidget& list) {
    const int row = SelectedLine(&list);
    if (row < 0) return;
    // takeItem only detaches the line and hands it to the caller, so the delete is what frees it.
    delete list.takeItem(row);
    list.clearSelection();
}

// In a QDialog a push button is auto-default unless told otherwise, and Enter in a field could
// then press it. Returning the button lets the call wrap its creation.
QPushButton* Plain(QPushButton* b) {
    b->setAutoDefault(false);
    return b;
}

// Indexed by CCasCharge::Unit, so the order must stay seconds, months, years. The same words fill
// the unit box and are what AddPeriod compares the typed unit with.
const char* const kUnits[3] = {"sec.", "mois", "ans"};

// A period as its list shows it: the value whole, then its unit ("1 an", "1.5 an", "2 ans" in French,
// where less than two years is singular). The line keeps the value and unit code it shows.
QListWidgetItem* PeriodLine(double value, int unit) {
    // An unknown unit code is shown as seconds, the same fallback as CCasCharge::SetPeriod.
    const int u = unit >= 0 && unit <= 2 ? unit : 0;
    // 1.5 years takes the singular word because 1.5 < 2, while 2 takes "ans" from the table.
    // Seconds and months use one form for all values.
    const std::string word = u == CCasCharge::kYears && std::fabs(value) < 2.0
                                 ? platform::LookUpMessageText(kYearSingularText)
                                 : std::string(kUnits[u]);
    auto* line = new QListWidgetItem(NumberText(value) + QLatin1Char(' ') + QString::fromStdString(word));
    // AddPeriod and CDialCasBase::accept read the value and the unit code back from these two
    // roles, not from the text, so the wording of the line can change without touching what is
    // stored.
    line->setData(Qt::UserRole, value);
    line->setData(Qt::UserRole + 1, u);
    return line;
}

// Paints a soil hatch in a widget through the program's device context.
void PaintSwatch(QWidget* w, int pattern) {
    QPainter painter(w);
    platform::QtPainterDC dc(painter);
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    dc.selectPen(res.blackPen);
    dc.selectBrush(res.SoilBrush(pattern, false));
    dc.rectangle(0, 0, w->width(), w->height());
}

// Keeps a reference to the pattern number, not a copy: after the owner changes its variable, a
// call to update() is enough to show the new hatch. The variable must therefore stay alive as long
// as the widget can be painted.
class PatternSwatch : public QWidget {
public:
    explicit PatternSwatch(const int& pattern, QWidget* parent) : QWidget(parent), pattern_(pattern) {
        setFixedSize(60, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override { PaintSwatch(this, pattern_); }

private:
    const int& pattern_;
};

}  // namespace

// ---- material window ----------------------------------------------------------------------------------

class CSwatchArea : public QWidget {
public:
    // Mouse tracking makes Qt send move events with no button held; without it the hover highlight
    // would follow the mouse only during a drag.
    explicit CSwatchArea(CDialMateriaux& owner) : QWidget(&owner), owner_(owner) {
        setMouseTracking(true);
        setMinimumSize(240, 320);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        platform::QtPainterDC dc(painter);
        const CRessourcesDessin& res = CRessourcesDessin::Get();
        // The soils are read afresh at each paint, so a change in the study needs only an update()
        // of this widget to appear.
        const CSolsTassement& soils = owner_.host_.Study().sols;
        dc.selectPen(res.blackPen);
        dc.selectBrush(platform::Brush::solid(platform::Colour{236, 236, 236}));
        dc.rectangle(0, 0, width(), height());
        // A hovered soil takes the highlight from the selected one for as long as the mouse is
        // over it. Only one cell is drawn in red at a time.
        const int current = owner_.hovered != -1 ? owner_.hovered : owner_.selected;
        dc.setBackgroundMode(platform::BackgroundMode::Transparent);
        dc.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Top);
        for (int i = 0; i < CSolsTassement::kMaxSoils; ++i) {
            const QRect r = owner_.CellRect(i);
            const bool exists = i < soils.GetCount();
            if (exists && i == current) {
                dc.selectPen(res.thickRedPen);
                dc.selectFont(res.titleFont);
            } else {
                dc.selectPen(exists ? res.blackPen : res.greyPen);
                dc.selectFont(res.smallBoldFont);
            }
            // Only soils that exist have a hatch: an empty cell is outlined.
            dc.selectBrush(exists ? res.SoilBrush(soils.Get(i).pattern, false) : res.nullBrush);
            dc.setTextColour(exists ? res.textColour : platform::Colour{120, 120, 120});
            dc.rectangle(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
            // The number is drawn on an opaque white ground so that it can be read over the hatch.
            // The mode goes back to transparent for the next cell.
            dc.setBackgroundMode(platform::BackgroundMode::Opaque);
            dc.setBackgroundColour(platform::Colour::white());
            dc.textOut(r.left() + r.width() / 2, r.top() + 1, std::to_string(i + 1));
            dc.setBackgroundMode(platform::BackgroundMode::Transparent);
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const int h = owner_.HitTest(e->position().toPoint());
        // HitTest answers with the selected soil when the mouse is over a gap or an empty cell, so
        // those places, like the selected cell itself, count as no hover.
        const int hovered = h == owner_.selected ? -1 : h;
        // Repaints only when the hovered soil changes, not at each mouse move.
        if (hovered != owner_.hovered) {
            owner_.hovered = hovered;
            update();
        }
    }
    void leaveEvent(QEvent*) override {
        owner_.hovered = -1;
        update();
    }
    void mousePressEvent(QMouseEvent* e) override {
        // A click on a gap or an empty cell gives back the current selection and so keeps it. The
        // result is -1 only when no soil is hit and none is selected.
        const int i = owner_.HitTest(e->position().toPoint());
        if (i != -1) owner_.Select(i);
    }

private:
    CDialMateriaux& owner_;
};

// A modeless tool window, so the main window stays usable beside it, as the association mode
// needs. The drawing area and the number field must exist before the closing call to Update, which
// uses both.
CDialMateriaux::CDialMateriaux(InputHost& host, QWidget* parent) : QDialog(parent, Qt::Tool), host_(host) {
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(52990))); // "Gestion des matériaux"
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text(53501), this));  // "Cliquez sur l'un des matériaux ci-dessous pour le sélectionner."
    area_ = new CSwatchArea(*this);
    layout->addWidget(area_, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Text(53502), this));  // "Matériau sélectionné :"
    number_ = new QLineEdit(this);
    number_->setReadOnly(true);
    number_->setMaximumWidth(50);
    row->addWidget(number_);
    layout->addLayout(row);
    auto* buttons = new QGridLayout;
    // Creates a button, files it under its id for Button and OnAssociate, and returns it so that
    // it can be connected on the same line.
    auto add = [&](int id, const QString& text, int r, int c) {
        QPushButton* b = Plain(new QPushButton(text, this));
        buttons_[id] = b;
        buttons->addWidget(b, r, c);
        return b;
    };
    connect(add(1008, Text(53503), 0, 0), &QPushButton::clicked, this, &CDialMateriaux::OnAdd);  // "Ajouter"
    connect(add(1009, Text(3074), 0, 1), &QPushButton::clicked, this, &CDialMateriaux::OnDelete);  // "Supprimer"
    connect(add(1010, Text(53431), 1, 0), &QPushButton::clicked, this,  // "Caractéristiques"
            &CDialMateriaux::OnProperties);
    connect(add(1011, Text(53504), 1, 1), &QPushButton::clicked, this,  // "Associer les matériaux"
            &CDialMateriaux::OnAssociate);
    connect(add(1015, Text(108), 2, 1), &QPushButton::clicked, this, &CDialMateriaux::OnClose);  // "Fermer"
    layout->addLayout(buttons);
    Update();
}

// Gives null for an id that was never registered.
QPushButton* CDialMateriaux::Button(int id) const {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

QWidget* CDialMateriaux::Area() const { return area_; }

// Lays the cells out in 3 columns and 7 rows, with the space left over shared out as gaps around
// them. At the minimum size of 240 x 320 a cell is 60 x 40, gx = (240 - 180) / 4 = 15 and gy =
// (320 - 280) / 8 = 5. Index 4 is then column 1, row 1, at x = 15 + 75 = 90 and y = 5 + 45 = 50.
// Painting and HitTest both use this, so they agree on where a cell is.
QRect CDialMateriaux::CellRect(int index) const {
    const int W = area_->width(), H = area_->height();
    const int w = W / 4, h = H / 8, gx = (W - 3 * w) / 4, gy = (H - 7 * h) / 8;
    const int c = index % 3, r = index / 3;
    return QRect(gx + c * (w + gx), gy + r * (h + gy), w, h);
}

// Returns the index of the soil under the point. A cell without a soil, or a point between cells,
// gives the current selection instead of -1, so callers can pass the result on without losing the
// selection.
int CDialMateriaux::HitTest(QPoint p) const {
    const int count = host_.Study().sols.GetCount();
    for (int i = 0; i < 21; ++i) {
        const QRect r = CellRect(i);
        if (p.x() >= r.left() && p.x() <= r.left() + r.width() && p.y() >= r.top() && p.y() <= r.top() + r.height())
            return i < count ? i : selected;
    }
    return selected;
}

// Brings the window back in line with the study after a change. An index past the last soil moves
// to the last one, which is -1 when the study has no soil, and the field then shows 0 because it
// displays the index plus one. The onSelection callback runs on each call, even when the selection
// has not moved.
void CDialMateriaux::Update() {
    const int count = host_.Study().sols.GetCount();
    if (selected >= count) selected = count - 1;
    if (hovered >= count) hovered = -1;
    number_->setText(QString::number(selected + 1));
    area_->update();
    if (onSelection) onSelection();
}

// Clears the hover so that the highlight goes to the newly selected cell at once. Update lowers an
// index that is too high but does not correct one below -1.
void CDialMateriaux::Select(int index) {
    selected = index;
    hovered = -1;
    Update();
}

// OnAssociate toggles, so it is called only when the association mode is on; called otherwise, it
// would switch the mode on.
void CDialMateriaux::ResetSelection() {
    if (mouseMode == 1) OnAssociate();
    hovered = selected = -1;
    Update();
}

void CDialMateriaux::OnAdd() {
    CSolsTassement& soils = host_.Study().sols;
    bool added = false;
    if (soils.GetCount() > 0) {
        // A new soil starts with the parameters of the first soil and the hatch after that of the
        // last, wrapping at the end: with hatches 0 to 16, a last soil with 16 gives (16 + 1) % 17
        // = 0. Neighbouring cells thus start out with different hatches.
        const CSolsTassement::Soil first = soils.Get(0);
        const int pattern = (soils.Get(soils.GetCount() - 1).pattern + 1) % CRessourcesDessin::kPatternCount;
        added = soils.Add(first.gamma, first.e0, first.cc, first.ccs, first.cv, first.cvs, pattern);
    } else {
        // With no soil to copy, the first one starts with zero parameters and hatch 1.
        added = soils.Add(0, 0, 0, 0, 0, 0, 1);
    }
    // When Add refuses, the study is not marked as modified and the selection stays where it was.
    if (added) {
        host_.MarkModified();
        // The soil just added is the one the user goes on with: selected, "Matériau sélectionné"
        // names it, rather than still naming none (0).
        selected = soils.GetCount() - 1;
        hovered = -1;
    }
    Update();
    host_.RefreshPanel();
}

void CDialMateriaux::OnDelete() {
    CSolsTassement& soils = host_.Study().sols;
    if (!soils.Remove(selected)) return;
    host_.MarkModified();
    // Once a soil is removed, the same index names the one that followed it. Only the removal of
    // the last soil needs a correction: with three soils and index 2 removed, two remain and the
    // selection becomes 1. Removing the only soil gives -1.
    if (selected >= soils.GetCount()) hovered = selected = soils.GetCount() - 1;
    Update();
    host_.RefreshPanel();
}

void CDialMateriaux::OnProperties() {
    if (host_.Study().sols.GetCount() < 1) return;
    // This window is hidden while the modal one runs, and the dialog is given the parent window as
    // its own parent because this one is not visible.
    hide();
    // With nothing selected the number passed is 0, which the dialog's constructor turns into soil
    // 1.
    CDialParametresSols dialog(host_, selected + 1, parentWidget());
    dialog.exec();
    show();
    // Hatches may have changed in the dialog, so the cells are redrawn.
    Update();
}

// Switches the association mode on or off and tells the listener through onMouseMode. While it is
// on, the buttons that add, delete or edit soils are disabled, so the soil numbers do not shift
// through this window during the association.
void CDialMateriaux::OnAssociate() {
    mouseMode = mouseMode == 0 ? 1 : 0;
    for (int id : {1008, 1009, 1010}) buttons_[id]->setEnabled(mouseMode == 0);
    buttons_[1011]->setText(Text(mouseMode == 1 ? 53505 : 53504));  // "Fin de l'association", "Associer les matériaux"
    if (onMouseMode) onMouseMode(mouseMode);
}

void CDialMateriaux::OnClose() {
    // Ends the association first, otherwise the listener would stay in that mode with its window
    // gone. The window is only hidden, so its selection is still there when it is shown again.
    if (mouseMode == 1) OnAssociate();
    hide();
    if (onSelection) onSelection();
    host_.RefreshPanel();
}

// ---- soil parameters ------------------------------------------------------------------------------------

CDialParametresSols::CDialParametresSols(InputHost& host, int soilNumber, QWidget* parent)
    : CDialSaisieBase(host, parent, Text(53432)), number(soilNumber), pattern(0) {  // "Définition des paramètres de sols"
    // A copy of all the soils, not just the one shown, because stepping with the arrows stores
    // each soil in the study at once. reject puts this copy back.
    backup_ = host.Study().sols;
    const int count = host.Study().sols.GetCount();
    // A number outside 1..count opens the window on the first soil. The soils are numbered from 1
    // here and from 0 in the study.
    if (number < 1 || number > count) number = 1;
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* previous = Plain(new QPushButton(QStringLiteral("<"), this));
    auto* next = Plain(new QPushButton(QStringLiteral(">"), this));
    head->addWidget(new QLabel(Text(53433), this));  // "Matériau n° :"
    head->addWidget(previous);
    auto* shown = new QLineEdit(this);
    shown->setReadOnly(true);
    // ShowSoil finds this field by its object name, so the two strings must stay the same.
    shown->setObjectName(QStringLiteral("number"));
    shown->setMaximumWidth(50);
    head->addWidget(shown);
    head->addWidget(next);
    layout->addLayout(head);
    // What these parameters are: those of a material, which every sub-layer made of it shares (a
    // click on a layer of the sketch opens its material here); a layer takes another material in
    // the material window.
    auto* shared = new QLabel(Text(53434), this);  // "Ces paramètres sont ceux du matériau : ..."
    shared->setWordWrap(true);
    layout->addWidget(shared);
    auto* form = new QFormLayout;
    // "Poids unitaire (kN/m³) :", "Indice des vides :", "Indice de compression Cc :", "Indice de gonflement Ccs :",
    // "Coef. de compression Cv (m²/s) :", "Coef. de gonflement Cvs (m²/s) :"
    for (int i = 0; i < 6; ++i) {
        // The fields are in the order gamma, e0, Cc, Ccs, Cv, Cvs, with labels under six
        // consecutive text numbers. ShowSoil and StoreSoil count on this same order.
        edits[i] = new QLineEdit(this);
        form->addRow(Text(53506 + i), edits[i]);
    }
    auto* figure = new QHBoxLayout;
    auto* patternDown = Plain(new QPushButton(QStringLiteral("<"), this));
    auto* patternUp = Plain(new QPushButton(QStringLiteral(">"), this));
    // The swatch refers to the member itself, so StepPattern and ShowSoil only have to change it
    // and ask for a repaint.
    swatch_ = new PatternSwatch(pattern, this);
    figure->addWidget(patternDown);
    figure->addWidget(swatch_);
    figure->addWidget(patternUp);
    form->addRow(Text(53435), figure);  // "Figuré :"
    layout->addLayout(form);
    connect(previous, &QPushButton::clicked, this, [this] { StepSoil(-1); });
    connect(next, &QPushButton::clicked, this, [this] { StepSoil(1); });
    connect(patternDown, &QPushButton::clicked, this, [this] { StepPattern(-1); });
    connect(patternUp, &QPushButton::clicked, this, [this] { StepPattern(1); });
    AddButtons(Text(104), Text(101));  // "Terminer", "Annuler"
    // Called last, since it fills the fields and repaints the swatch created above.
    ShowSoil();
}

void CDialParametresSols::ShowSoil() {
    const CSolsTassement::Soil s = host_.Study().sols.Get(number - 1);
    const double values[6] = {s.gamma, s.e0, s.cc, s.ccs, s.cv, s.cvs};
    // Cv and Cvs in exponent form, as the data page shows them, whole.
    for (int i = 0; i < 6; ++i)
        edits[i]->setText(i < 4 ? NumberText(values[i]) : QString::fromStdString(CoefficientText(values[i], 15)));
    // The hatches run from 0 to 16; any other number shows and is kept as 0.
    pattern = (s.pattern >= 0 && s.pattern < CRessourcesDessin::kPatternCount) ? s.pattern : 0;
    findChild<QLineEdit*>(QStringLiteral("number"))->setText(QString::number(number));
    swatch_->update();
}

// Reads all six fields before it writes anything, so one field that cannot be read leaves the soil
// in the study as it was. False tells the callers to stay on this soil.
bool CDialParametresSols::StoreSoil() {
    // Cv and Cvs keep 20 decimals, as the study does: at 10 a Cv of 1.234E-09 would be stored 1.2E-09.
    double v[6];
    for (int i = 0; i < 6; ++i)
        if (!Number(edits[i], v[i], i < 4 ? 10 : 20)) return false;
    // Filled by position: the order must match both the fields of Soil and the order in which the
    // edits were created. The hatch comes from the member, as it has no text field.
    CSolsTassement::Soil s{v[0], v[1], v[2], v[3], v[4], v[5], pattern};
    host_.Study().sols.Set(number - 1, s);
    return true;
}

// The soil on show is stored before the number moves, otherwise its edits would be lost when the
// fields are refilled. At the first or last soil the number stays, but the soil is still stored
// and shown again.
void CDialParametresSols::StepSoil(int delta) {
    if (!StoreSoil()) return;
    const int count = host_.Study().sols.GetCount();
    if (delta < 0 && number > 1) --number;
    if (delta > 0 && number < count) ++number;
    ShowSoil();
}

// Stops at the first and last hatch instead of wrapping. The choice reaches the study only with
// the next StoreSoil.
void CDialParametresSols::StepPattern(int delta) {
    if (delta < 0 && pattern > 0) --pattern;
    if (delta > 0 && pattern < CRessourcesDessin::kPatternCount - 1) ++pattern;
    swatch_->update();
}

void CDialParametresSols::accept() {
    // Only the soil on show still has to be stored, as StepSoil stored the others when the user
    // left them. An unreadable field keeps the window open.
    if (!StoreSoil()) return;
    OnOK();
}

// Undoes the edits of all soils since the window opened, including those already stored by
// stepping. Qt also comes here for Escape and for the window's close button.
void CDialParametresSols::reject() {
    host_.Study().sols = backup_;
    OnCancel();
}

// ---- load-case dialogs ------------------------------------------------------------------------------

CDialCasBase::CDialCasBase(InputHost& host, CCasCharge& loadCase, const QString& caption, QWidget* parent)
    : CDialSaisieBase(host, parent, caption), case_(loadCase) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    title = new QLineEdit(QString::fromStdString(loadCase.GetName()), this);
    top->addRow(Text(53436), title);  // "Titre :"
    layout->addLayout(top);
    // An empty place between the title and the periods, which the constructor of each derived
    // window fills with its own fields.
    form_ = new QVBoxLayout;
    layout->addLayout(form_);
    auto* group = new QGroupBox(this);
    auto* g = new QVBoxLayout(group);
    // The two buttons have the group box as parent, which makes them exclude each other without
    // affecting radio buttons that a derived window adds to the dialog itself.
    together = new QRadioButton(Text(53437), group);  // "Simultanément au cas suivant"
    afterPeriods = new QRadioButton(Text(53438), group);  // "Calculer les tassements après les périodes suivantes."
    g->addWidget(together);
    g->addWidget(afterPeriods);
    auto* row = new QHBoxLayout;
    auto* timeLabel = new QLabel(Text(53439), group);  // "Temps :"
    row->addWidget(timeLabel);
    time = new QLineEdit(group);
    timeLabel->setBuddy(time);
    unit = new QComboBox(group);
    // The unit can be typed as well as picked, which is why AddPeriod has to check the word.
    unit->setEditable(true);
    for (const char* u : kUnits) unit->addItem(QString::fromUtf8(u));
    unit->setCurrentText(QStringLiteral("sec."));
    auto* add = Plain(new QPushButton(QStringLiteral("=>"), group));
    periods = new QListWidget(group);
    periods->setMaximumHeight(110);
    auto* remove = Plain(new QPushButton(Text(53440), group));  // "Supprimer la sélection"
    row->addWidget(time);
    row->addWidget(unit);
    row->addWidget(add);
    row->addWidget(periods);
    g->addLayout(row);
    g->addWidget(remove);
    layout->addWidget(group);
    connect(add, &QPushButton::clicked, this, [this] { AddPeriod(); });
    connect(remove, &QPushButton::clicked, this, &CDialCasBase::RemoveSelectedPeriod);
    AddButtons(Text(100), Text(101));  // "OK", "Annuler"
    // A period count of 0 is how a case records that it is applied together with the next one.
    // There is no separate flag for it.
    if (loadCase.GetPeriodCount() == 0) {
        together->setChecked(true);
    } else {
        afterPeriods->setChecked(true);
        for (int p = 0; p < loadCase.GetPeriodCount(); ++p)
            periods->addItem(PeriodLine(loadCase.GetPeriod(p), loadCase.GetPeriodUnit(p)));
    }
}

// Adds the typed time to the list only; the case itself is written in accept. False means that
// nothing was added, either because an entry was refused or because the period is already there.
bool CDialCasBase::AddPeriod() {
    double t = 0;
    if (!Number(time, t)) return false;
    const QString word = unit->currentText().trimmed();
    int code = -1;
    for (int u = 0; u < 3; ++u)
        if (word.compare(QString::fromUtf8(kUnits[u]), Qt::CaseInsensitive) == 0) code = u;
    // Asking for a period implies the second option, so it is ticked as soon as the time is a
    // number, even if the unit or the value is refused afterwards.
    afterPeriods->setChecked(true);
    if (code < 0) {
        Warn("Unité de temps inconnue : choisissez sec., mois ou ans.");
        return false;
    }
    if (t <= 0) return false;
    // A number that is finite as typed can overflow once multiplied into seconds, and the periods
    // are later sorted by their time in seconds.
    if (!std::isfinite(CCasCharge::ConvertToSeconds(t, code))) {
        Warn("Durée de période trop grande.");
        return false;
    }
    const double value = RoundToDecimals(t, 10);
    // A duplicate must have both the same value and the same unit. "1 mois" and "2592000 sec." are
    // the same 30 days but are accepted as two periods. The comparison uses the rounded value
    // because that is what the lines hold.
    for (int i = 0; i < periods->count(); ++i)
        if (periods->item(i)->data(Qt::UserRole).toDouble() == value &&
            periods->item(i)->data(Qt::UserRole + 1).toInt() == code)
            return false;
    // Checked after the duplicates, so repeating a period in a full list is ignored without a
    // message.
    if (periods->count() >= CCasCharge::kMaxPeriods) {
        Warn("Un cas de charge compte au plus 10 périodes de temps.");
        return false;
    }
    periods->addItem(PeriodLine(value, code));
    return true;
}

void CDialCasBase::RemoveSelectedPeriod() {
    RemoveSelectedLine(*periods);
}

// StoreFields comes first because it alone can fail: when it returns false the window stays open,
// with the title and the periods of the case untouched.
void CDialCasBase::accept() {
    if (!StoreFields()) return;
    std::string name = title->text().toStdString();
    // AddLoadCase appends the new case before it opens the window, so the count already includes
    // it: a third case left without a title becomes "n°3".
    if (name.empty()) name = platform::StringPrintf("Cas de charge n°%d", int(host_.Study().cas.size()));
    case_.SetName(name);
    if (afterPeriods->isChecked()) {
        const int n = std::min(periods->count(), CCasCharge::kMaxPeriods);
        case_.SetPeriodCount(n);
        for (int i = 0; i < n; ++i) {
            const double value = periods->item(i)->data(Qt::UserRole).toDouble();
            // The lines may come from the record as well as from AddPeriod, so a negative time can
            // still turn up here; it is stored as 0.
            case_.SetPeriod(i, value >= 0 ? value : 0.0, periods->item(i)->data(Qt::UserRole + 1).toInt());
        }
        // The list is in the order of entry, so the case has to sort it. With 1 year entered
        // before 3 months, the months come first: 90 days are 7,776,000 s against 31,536,000 s for
        // 365 days.
        case_.SortPeriods();
    } else {
        case_.SetPeriodCount(0);
    }
    OnOK();
}

void CDialCasBase::reject() {
    // Nothing reaches the case before OK: Cancel leaves it as it was.
    OnCancel();
}

// Kind 1.
CDialCasEfforts::CDialCasEfforts(InputHost& host, CCasChargeEfforts& c, QWidget* parent)
    : CDialCasBase(host, c, Text(53441), parent) {  // "Cas 1 : Efforts spécifiques"
    // One line per row of the case. SetEffortRows has matched the rows to the sub-layers before
    // the window opens, so the grid needs no means of adding or removing lines.
    grid = new QTableWidget(c.GetRowCount(), 4, this);
    grid->setHorizontalHeaderLabels({Text(53442), QStringLiteral("P0 (kN/m²)"),  // "Sous-couche n°"
                                     QStringLiteral("Pp (kN/m²)"), QStringLiteral("Pf (kN/m²)")});
    grid->verticalHeader()->hide();
    grid->setMinimumHeight(6 * 30 + 30);
    for (int r = 0; r < c.GetRowCount(); ++r) {
        auto* n = new QTableWidgetItem(QString::number(r + 1));
        // Enabled but not editable: the number is a label that gives the position of the
        // sub-layer, and StoreFields reads only columns 1 to 3.
        n->setFlags(Qt::ItemIsEnabled);
        grid->setItem(r, 0, n);
        const CCasChargeEfforts::Row row = c.GetRow(r);
        grid->setItem(r, 1, new QTableWidgetItem(NumberText(row.p0)));
        grid->setItem(r, 2, new QTableWidgetItem(NumberText(row.pp)));
        grid->setItem(r, 3, new QTableWidgetItem(NumberText(row.pf)));
    }
    form_->addWidget(grid);
}

// Collects the whole grid before handing it to the case, so a bad cell on the last line leaves the
// case's rows as they were. The cell at fault becomes the current one, and false keeps the window
// open.
bool CDialCasEfforts::StoreFields() {
    std::vector<CCasChargeEfforts::Row> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        double v[3];
        for (int col = 1; col <= 3; ++col) {
            // ReadNumber works on a line edit, so the text of the cell is put into a temporary
            // one. A cell that has no item counts as empty text.
            QLineEdit probe(grid->item(r, col) ? grid->item(r, col)->text() : QString());
            if (!ReadNumber(&probe, v[col - 1])) {
                const QString column = grid->horizontalHeaderItem(col)->text();
                Warn(platform::StringPrintf("Entrez un nombre pour « %s » de la sous-couche n° %d.",
                                            column.toStdString().c_str(), r + 1)
                         .c_str());
                grid->setCurrentCell(r, col);
                return false;
            }
        }
        rows.push_back({v[0], v[1], v[2]});
    }
    // The constructor accepts only a CCasChargeEfforts, which is what makes this cast valid. The
    // other windows rely on the same rule.
    static_cast<CCasChargeEfforts&>(case_).SetRows(rows);
    return true;
}

// Kind 2.
CDialCasNappe::CDialCasNappe(InputHost& host, CCasChargeNappe& c, QWidget* parent)
    : CDialCasBase(host, c, Text(53443), parent) {  // "Cas 2 : Changement de l'altitude de la nappe"
    auto* f = new QFormLayout;
    level = new QLineEdit(NumberText(c.m_dNouvelleNappe), this);
    f->addRow(Text(53444), level);  // "Nouvelle altitude de la nappe (m) :"
    form_->addLayout(f);
}

bool CDialCasNappe::StoreFields() {
    double z = 0;
    if (!Number(level, z)) return false;
    static_cast<CCasChargeNappe&>(case_).m_dNouvelleNappe = z;
    return true;
}

// Kinds 3 and 4.
CDialCasRemblaiInfini::CDialCasRemblaiInfini(InputHost& host, CCasChargeRemblaiInfini& c, QWidget* parent,
                                             const QString& caption)
    : CDialCasBase(host, c, caption.isEmpty() ? Text(53500) : caption, parent) {  // "Cas 3 : Remblai infini"
    auto* f = new QFormLayout;
    // These two have the dialog as parent and so exclude each other apart from the pair in the
    // period group.
    byAltitude = new QRadioButton(Text(53445), this);  // "Nouvelle altitude du remblai (m) :"
    byThickness = new QRadioButton(Text(53446), this);  // "Modifier l'épaisseur de remblai de (m) :"
    altitude = new QLineEdit(NumberText(c.m_dNouvelleAltitude), this);
    thickness = new QLineEdit(NumberText(c.m_dEpaisseur), this);
    gamma = new QLineEdit(NumberText(c.m_dGamma), this);
    f->addRow(byAltitude, altitude);
    f->addRow(byThickness, thickness);
    f->addRow(Text(53447), gamma);  // "Poids unitaire du remblai (kN/m³) :"
    form_->addLayout(f);
    // clicked is sent for a user's click and not for setChecked, so ChooseAltitude can tick the
    // buttons without being called again.
    connect(byAltitude, &QRadioButton::clicked, this, [this] { ChooseAltitude(true); });
    connect(byThickness, &QRadioButton::clicked, this, [this] { ChooseAltitude(false); });
    // Open on what the engine computes with: a record may hold both fields, of which the engine
    // reads the thickness change whenever one is given.
    ChooseAltitude(c.ShowsAltitude());
}

// Only the chosen field can be edited. The other keeps its text, so the user can switch back
// without typing it again.
void CDialCasRemblaiInfini::ChooseAltitude(bool on) {
    byAltitude->setChecked(on);
    byThickness->setChecked(!on);
    altitude->setEnabled(on);
    thickness->setEnabled(!on);
}

bool CDialCasRemblaiInfini::StoreFields() {
    double z = 0, t = 0, g = 0;
    // Only the chosen field is read, so an unreadable text in the disabled one does not block OK.
    if (byAltitude->isChecked() ? !Number(altitude, z) : !Number(thickness, t)) return false;
    if (!Number(gamma, g)) return false;
    auto& c = static_cast<CCasChargeRemblaiInfini&>(case_);
    // The altitude and the thickness are not assigned here because StoreFill also decides what
    // becomes of the field that was not chosen.
    c.StoreFill(byAltitude->isChecked(), byAltitude->isChecked() ? z : t);
    c.m_dGamma = g;
    return true;
}

CDialCasRemblaiSemiInfini::CDialCasRemblaiSemiInfini(InputHost& host, CCasChargeRemblaiSemiInfini& c, QWidget* parent)
    : CDialCasRemblaiInfini(host, c, parent, Text(53448)) {  // "Cas 4 : Remblai semi-infini"
    auto* f = new QFormLayout;
    width = new QLineEdit(NumberText(c.m_dLargeur), this);
    axis = new QLineEdit(NumberText(c.m_dAxe), this);
    buoyancy = new QCheckBox(Text(53449), this);  // "Effet de déjaugeage"
    buoyancy->setChecked(c.m_bDejaugeage);
    f->addRow(Text(53450), width);  // "Largeur de la bande (m) :"
    f->addRow(Text(53451), axis);  // "Dist. Axe central / Origine (m) :"
    f->addRow(buoyancy);
    form_->addLayout(f);
}

bool CDialCasRemblaiSemiInfini::StoreFields() {
    double w = 0, a = 0;
    // This window's own numbers are read before the base call, which already writes to the case.
    // In the other order, a bad width would leave the fill half stored.
    if (!Number(width, w) || !Number(axis, a)) return false;
    if (!CDialCasRemblaiInfini::StoreFields()) return false;
    auto& c = static_cast<CCasChargeRemblaiSemiInfini&>(case_);
    c.m_dLargeur = w;
    c.m_dAxe = a;
    c.m_bDejaugeage = buoyancy->isChecked();
    return true;
}

// Kind 6.
namespace {
// A fixed drawing that explains the letters b, Bd, Bg and H; it does not follow the numbers typed
// beside it. In its 260 x 110 pixels the outline runs through (10, 90), (50, 20), (210, 20) and
// (250, 90), and the vertical lines at x = 50 and x = 210 separate the slopes from the crest.
class TrapezoidSketch : public QWidget {
public:
    explicit TrapezoidSketch(QWidget* parent) : QWidget(parent) { setFixedSize(260, 110); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        platform::QtPainterDC dc(painter);
        const CRessourcesDessin& res = CRessourcesDessin::Get();
        const int L = 0, T = 0, R = width(), B = height();
        dc.selectPen(res.nullPen);
        dc.selectBrush(res.whiteBrush);
        dc.rectangle(L, T, R, B);
        dc.selectPen(res.blackPen);
        const platform::Point shape[] = {{L + 10, B - 20}, {L + 50, T + 20}, {R - 50, T + 20}, {R - 10, B - 20}, {L + 10, B - 20}};
        dc.polyline(shape);
        dc.moveTo(L + 50, B - 20);
        dc.lineTo(L + 50, T + 20);
        dc.moveTo(R - 50, B - 20);
        dc.lineTo(R - 50, T + 20);
        dc.selectFont(res.tableFont);
        dc.setTextColour(res.textColour);
        dc.setBackgroundMode(platform::BackgroundMode::Transparent);
        dc.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Top);
        dc.textOut((L + R) / 2, T + 5, "b");
        dc.textOut(R - 30, B - 15, "Bd");
        dc.textOut(L + 30, B - 15, "Bg");
        dc.textOut(L + 60, (T + B) / 2, "H");
    }
};
}  // namespace

CDialCasRemblaiTrapeze::CDialCasRemblaiTrapeze(InputHost& host, CCasChargeRemblaiTrapeze& c, bool shared,
                                               QWidget* parent)
    : CDialCasBase(host, c, Text(53512), parent), shared_(shared) {  // "Cas 6 : Remblai trapézoïdal"
    auto* row = new QHBoxLayout;
    row->addWidget(new TrapezoidSketch(this));
    auto* f = new QFormLayout;
    h = new QLineEdit(NumberText(c.m_dH), this);
    bg = new QLineEdit(NumberText(c.m_dBg), this);
    bd = new QLineEdit(NumberText(c.m_dBd), this);
    b = new QLineEdit(NumberText(c.m_dB), this);
    axis = new QLineEdit(NumberText(c.m_dAxe), this);
    gamma = new QLineEdit(NumberText(c.m_dGamma), this);
    f->addRow(Text(53513), h);  // "H (m) :"
    f->addRow(Text(53514), bg);  // "Bg (m) :"
    f->addRow(Text(53515), bd);  // "Bd (m) :"
    f->addRow(Text(53516), b);  // "b (m) :"
    f->addRow(Text(53451), axis);  // "Dist. Axe central / Origine (m) :"
    f->addRow(Text(1963), gamma);  // "Poids volumique (kN/m³) :"
    row->addLayout(f);
    form_->addLayout(row);
    auto* group = new QWidget(this);
    auto* g = new QFormLayout(group);
    // "Distances par rapport à l'axe central à laquelle les calculs sont effectués (m) :"
    g->addRow(new QLabel(Text(53517), group));
    g->addRow(new QLabel(Text(53518), group));  // "(3 valeurs max.)"
    auto* line = new QHBoxLayout;
    abscissa = new QLineEdit(group);
    abscissa->setAccessibleName(Text(53519));  // "Distance par rapport à l'axe central (m)"
    auto* add = Plain(new QPushButton(QStringLiteral("=>"), group));
    abscissae = new QListWidget(group);
    abscissae->setMaximumHeight(70);
    auto* remove = Plain(new QPushButton(Text(53440), group));  // "Supprimer la sélection"
    line->addWidget(abscissa);
    line->addWidget(add);
    line->addWidget(abscissae);
    line->addWidget(remove);
    g->addRow(line);
    x1 = new QLineEdit(NumberText(c.m_dCourbeDe), group);
    x2 = new QLineEdit(NumberText(c.m_dCourbeA), group);
    x1->setAccessibleName(Text(53520));  // "Courbe de tassement : première abscisse X (m)"
    x2->setAccessibleName(Text(53521));  // "Courbe de tassement : dernière abscisse X (m)"
    g->addRow(new QLabel(Text(53522), group));  // "Afficher la courbe de tassement entre les abscisses :"
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(Text(53523), group));  // "X (m) ="
    range->addWidget(x1);
    range->addWidget(new QLabel(Text(53524), group));  // "et X (m) ="
    range->addWidget(x2);
    g->addRow(range);
    form_->addWidget(group);
    // The lines hold only text, unlike the period lines: StoreFields parses them back and
    // AddAbscissa compares them as text.
    for (int i = 0; i < c.GetAbscissaCount(); ++i) abscissae->addItem(NumberText(c.GetAbscissa(i)));
    connect(add, &QPushButton::clicked, this, [this] { AddAbscissa(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveSelectedLine(*abscissae); });
    // Hidden, not left out: the list and the range still hold the values copied from the first
    // fill, and StoreFields reads them as usual and writes them back to this case.
    if (shared) group->hide();
}

bool CDialCasRemblaiTrapeze::AddAbscissa() {
    double x = 0;
    if (!Number(abscissa, x)) return false;
    // The value is rounded and formatted before the comparison, so "2" and "2.0" give the same
    // line and the second is not added.
    const QString line = NumberText(RoundToDecimals(x, 10));
    for (int i = 0; i < abscissae->count(); ++i)
        if (abscissae->item(i)->text() == line) return false;
    abscissae->addItem(line);
    return true;
}

bool CDialCasRemblaiTrapeze::StoreFields() {
    double v[8];
    // The position in this array decides which member receives the value below: index 3 is the
    // axis and index 4 the height, for example. A change here must be made in the assignments too.
    // All eight are read before the first is stored.
    QLineEdit* edits[8] = {gamma, bg, bd, axis, h, b, x1, x2};
    for (int i = 0; i < 8; ++i)
        if (!Number(edits[i], v[i])) return false;
    auto& c = static_cast<CCasChargeRemblaiTrapeze&>(case_);
    c.m_dGamma = v[0];
    c.m_dBg = v[1];
    c.m_dBd = v[2];
    c.m_dAxe = v[3];
    c.m_dH = v[4];
    c.m_dB = v[5];
    c.m_dCourbeDe = v[6];
    c.m_dCourbeA = v[7];
    std::vector<double> xs;
    for (int i = 0; i < abscissae->count() && i < CCasChargeRemblaiTrapeze::kMaxAbscissae; ++i) {
        double x = 0;
        // A line that cannot be read as a number counts as distance 0.
        if (!platform::ParseDouble(abscissae->item(i)->text().toStdString(), x)) x = 0;
        xs.push_back(x);
    }
    c.SetAbscissae(xs);
    return true;
}

// ---- operations -------------------------------------------------------------------------------------------

namespace {

// Runs the modal window for the kind and returns the result of exec. The casts depend on the kind
// index naming the real class of the case. The -1 equals neither Accepted nor Rejected, so callers
// that test for Accepted treat it as a cancel.
int RunCaseDialog(InputHost& host, CCasCharge& c, bool shared, QWidget* parent) {
    switch (c.GetKindIndex()) {
    case 0: return CDialCasEfforts(host, static_cast<CCasChargeEfforts&>(c), parent).exec();
    case 1: return CDialCasNappe(host, static_cast<CCasChargeNappe&>(c), parent).exec();
    case 2: return CDialCasRemblaiInfini(host, static_cast<CCasChargeRemblaiInfini&>(c), parent).exec();
    case 3: return CDialCasRemblaiSemiInfini(host, static_cast<CCasChargeRemblaiSemiInfini&>(c), parent).exec();
    case 5: return CDialCasRemblaiTrapeze(host, static_cast<CCasChargeRemblaiTrapeze&>(c), shared, parent).exec();
    default: return -1;  // kind 5 has no dialog
    }
}

// Copies the calculation distances and the range of the settlement curve, but nothing of the
// shape, the axis or the weight.
void ShareAbscissae(const CCasChargeRemblaiTrapeze& from, CCasChargeRemblaiTrapeze& to) {
    std::vector<double> xs;
    for (int i = 0; i < std::min(from.GetAbscissaCount(), CCasChargeRemblaiTrapeze::kMaxAbscissae); ++i)
        xs.push_back(from.GetAbscissa(i));
    to.SetAbscissae(xs);
    to.m_dCourbeDe = from.m_dCourbeDe;
    to.m_dCourbeA = from.m_dCourbeA;
}

void SayCircularFillHasNoWindow() {
    platform::ShowMessage(platform::LookUpMessageText(kCircularFillWithoutWindowText), platform::MessageIcon::Information);
}

// Fits the rows to the current number of sub-layers, by position. With 3 rows and 5 sub-layers,
// the first three are kept and two zero rows follow; with 2 sub-layers, the third row is dropped.
// A sub-layer inserted in the middle therefore does not shift the rows after it.
void SetEffortRows(LumarelStudy& s, CCasCharge& c) {
    auto& e = static_cast<CCasChargeEfforts&>(c);
    const int n = s.sousCouches.GetCount();
    std::vector<CCasChargeEfforts::Row> rows;
    for (int i = 0; i < n; ++i) rows.push_back(i < e.GetRowCount() ? e.GetRow(i) : CCasChargeEfforts::Row{});
    e.SetRows(rows);
}

}  // namespace

// Here kind runs from 1 to 6, while GetKindIndex runs from 0 to 5: kind 6 below is the same as
// index 5. The tests that refuse a case come before anything is created, so they leave the study
// as it is.
void AddLoadCase(InputHost& host, int kind, QWidget* parent) {
    LumarelStudy& s = host.Study();
    if (kind == 5) return SayCircularFillHasNoWindow();
    if (int(s.cas.size()) >= kMaxLoadCases) return;
    if (kind == 6) {
        int fills = 0;
        // The comparison gives 0 or 1, so this counts the trapezoidal fills already present. A
        // third one is refused.
        for (const auto& c : s.cas) fills += c->GetKindIndex() == 5;
        if (fills >= 2) {
            Warn("Seulement deux remblais de ce type peuvent être définis");
            return;
        }
    }
    std::unique_ptr<CCasCharge> created = CreateCasCharge(kind);
    if (!created) return;
    // Looked up before the new case joins the list, so it can only be a fill that was already
    // there. When there is one, the new fill takes over its points and its window hides them.
    const CCasChargeRemblaiTrapeze* first = FirstTrapezoidalFill(s.cas);
    const bool shared = kind == 6 && first;
    if (kind == 1) SetEffortRows(s, *created);
    if (shared) ShareAbscissae(*first, static_cast<CCasChargeRemblaiTrapeze&>(*created));
    s.cas.push_back(std::move(created));
    // The reference is to the case itself, which the vector holds by pointer, so it stays valid if
    // the vector moves its elements. It also serves below to find the case again by address.
    CCasCharge& c = *s.cas.back();
    if (RunCaseDialog(host, c, shared, parent) != QDialog::Accepted) {
        // Cancelled: the new case goes away again.
        for (auto it = s.cas.begin(); it != s.cas.end(); ++it)
            if (it->get() == &c) {
                s.cas.erase(it);
                break;
            }
    } else {
        // A case added is a change, even one left as its window showed it.
        host.MarkModified();
    }
    host.RefreshPanel();
}

// An index outside the list, such as the negative one for no selection, does nothing. The window
// edits the case in place, and the clone is what makes a cancel possible.
void ModifyLoadCase(InputHost& host, int index, QWidget* parent) {
    LumarelStudy& s = host.Study();
    if (index < 0 || index >= int(s.cas.size())) return;
    CCasCharge& c = *s.cas[std::size_t(index)];
    if (c.GetKindIndex() == 4) return SayCircularFillHasNoWindow();
    // The rows of specified stresses follow the sub-layers before the window opens: kept as they
    // were when it is cancelled, and a change to mark when it is confirmed.
    const std::string before = s.WriteDocument();
    // Taken before SetEffortRows, otherwise a cancel would keep the rows already fitted to the
    // sub-layers.
    std::unique_ptr<CCasCharge> kept = c.Clone();
    if (c.GetKindIndex() == 0) SetEffortRows(s, c);
    const int result = RunCaseDialog(host, c, false, parent);
    // A run computes the points of the first trapezoidal fill only, so points edited on a later
    // fill are copied back to those before it. This comes before the comparison with the earlier
    // text, so it counts as part of the change.
    if (result == QDialog::Accepted && c.GetKindIndex() == 5)
        for (int i = 0; i < index; ++i)
            if (s.cas[std::size_t(i)]->GetKindIndex() == 5)
                ShareAbscissae(static_cast<CCasChargeRemblaiTrapeze&>(c),
                               static_cast<CCasChargeRemblaiTrapeze&>(*s.cas[std::size_t(i)]));
    // Moving the clone in destroys the edited case, so c must not be used after this. When OK is
    // pressed, the study is marked only if its written text differs, so confirming without a
    // change does not mark it.
    if (result != QDialog::Accepted)
        s.cas[std::size_t(index)] = std::move(kept);
    else if (s.WriteDocument() != before)
        host.MarkModified();
    host.RefreshPanel();
}

void DeleteLoadCase(InputHost& host, int index) {
    LumarelStudy& s = host.Study();
    if (index < 0 || index >= int(s.cas.size())) return;
    // Erasing the pointer also destroys the case. The cases after it move up by one, so indexes
    // taken before the call no longer hold.
    s.cas.erase(s.cas.begin() + index);
    host.MarkModified();
    host.RefreshPanel();
}

// Swaps the case with the one delta places away: -1 is earlier, 1 is later. Cases are applied in
// list order, so this changes the study and not just the display. Moving the first one up gives
// other = -1 and is refused.
void MoveLoadCase(InputHost& host, int index, int delta) {
    LumarelStudy& s = host.Study();
    const int other = index + delta;
    if (index < 0 || index >= int(s.cas.size()) || other < 0 || other >= int(s.cas.size())) return;
    std::swap(s.cas[std::size_t(index)], s.cas[std::size_t(other)]);
    host.MarkModified();
    host.RefreshPanel();
}

CDialListeCasCharge::CDialListeCasCharge(InputHost& host, QWidget* parent)
    : CDialSaisieBase(host, parent, Text(53452)) {  // "Cas de charge"
    auto* layout = new QVBoxLayout(this);
    list = new QListWidget(this);
    layout->addWidget(list);
    auto* row = new QHBoxLayout;
    // Makes a button that passes the selected line to its action and then rebuilds the list. The
    // line number serves directly as an index into the study's cases, because Fill adds one line
    // per case in the same order.
    auto button = [&](int id, const QString& text, std::function<void(int)> action) {
        auto* b = Plain(new QPushButton(text, this));
        buttons_[id] = b;
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, action] {
            action(SelectedLine(list));
            Fill();
        });
    };
    button(1034, Text(53406), [this](int i) { ModifyLoadCase(host_, i, this); });  // "Modifier"
    button(1036, Text(3074), [this](int i) { DeleteLoadCase(host_, i); });  // "Supprimer"
    button(1039, Text(53453), [this](int i) { MoveLoadCase(host_, i, -1); });  // "Haut"
    button(1040, Text(53454), [this](int i) { MoveLoadCase(host_, i, 1); });  // "Bas"
    // The panel's pictures on the arrows and on the six load kinds.
    buttons_[1039]->setIcon(MoveArrowIcon(true));
    buttons_[1040]->setIcon(MoveArrowIcon(false));
    layout->addLayout(row);
    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(2);
    for (int kind = 1; kind <= 6; ++kind) {
        QPushButton* b = LoadKindButton(kind, this);
        // Kinds 1 to 6 are filed under the ids 1042 to 1047.
        buttons_[1041 + kind] = b;
        kinds->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, kind] {
            AddLoadCase(host_, kind, this);
            Fill();
        });
    }
    layout->addLayout(kinds);
    auto* box = new QDialogButtonBox(this);
    // There is no cancel button: each action has already changed the study by the time it returns,
    // and OK merely closes the window.
    box->addButton(Text(100), QDialogButtonBox::AcceptRole)->setDefault(true);  // "OK"
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(box);
    Fill();
}

// Rebuilds the list from the study. It must follow each change to the cases, otherwise the line
// numbers would no longer match their indexes.
void CDialListeCasCharge::Fill() {
    list->clear();
    for (const auto& c : host_.Study().cas) list->addItem(QString::fromStdString(c->GetName()));
}

}  // namespace lumarel
