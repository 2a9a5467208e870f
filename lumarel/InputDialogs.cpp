/*
 * Builds the side panel and the modal dialogs that edit a study's soil layers, water table and
 * load cases. The panel keeps the active layer and interface numbers, opens the dialogs, and
 * passes load-case and material actions to callbacks. A dialog based on CDialSaisieBase checks its
 * fields in accept(), writes to the study held by the shared InputHost, then calls OnOK, which
 * flags a real change and refreshes the panel. Interfaces count from 1 at the ground surface, so
 * interface i is the top of sub-layer i, and a layer is a pair of interface numbers. Positions are
 * stored as altitudes; depths exist only in the fields.
 */
#include "lumarel/InputDialogs.h"

#include "lumarel/CasCharge.h"
#include "lumarel/LumarelHelpers.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lumarel {

// QString::fromStdString decodes UTF-8, so the message texts must be in that encoding for their
// accents to show.
QString Text(int id) { return QString::fromStdString(platform::LookUpMessageText(id)); }

namespace {

// Returns the same pointer, so that a new field can be created, locked and stored in one
// expression.
QLineEdit* ReadOnly(QLineEdit* e) {
    e->setReadOnly(true);
    return e;
}

}  // namespace

// Paints the hatched ground first, then the shape for the load kind over it, on a transparent
// background. A kind outside 1 to 6 takes the default case and gives the bare ground.
QIcon LoadKindIcon(int kind) {
    const int w = kLoadKindIconWidth, h = kLoadKindIconHeight;
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The ground line lies 6 pixels above the bottom edge. The shapes below take their heights
    // from it, so moving it moves them together.
    const int ground = h - 6;
    const QColor soil(150, 110, 60), water(0, 0, 255);
    const QBrush fill(QColor(60, 60, 60), Qt::CrossPattern);
    auto arrowDown = [&](int x, int y1, int y2) {
        p.drawLine(x, y1, x, y2);
        p.drawLine(x, y2, x - 2, y2 - 3);
        p.drawLine(x, y2, x + 2, y2 - 3);
    };
    // The natural ground, hatched below its line.
    p.setPen(QPen(soil, 1));
    for (int x = 1; x < w; x += 4) p.drawLine(x, h - 1, x + 3, ground + 1);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(0, ground, w, ground);
    p.setPen(QPen(Qt::black, 1));
    switch (kind) {
    case 1: {  // stresses given at every depth: a stress diagram growing with depth
        p.setBrush(Qt::NoBrush);
        p.drawLine(4, 2, 4, ground);
        p.drawLine(4, 2, w - 6, ground);
        for (int y : {7, 12}) {
            // Point of the sloping line at height y: x goes from 4 at y = 2 to w - 6 at y =
            // ground, so both arrows end on the edge of the diagram.
            const int x = 4 + (w - 10) * (y - 2) / (ground - 2);
            p.drawLine(4, y, x, y);
            p.drawLine(x, y, x - 3, y - 2);
            p.drawLine(x, y, x - 3, y + 2);
        }
        break;
    }
    case 2: {  // the water table lowered: its line and symbol, an arrow down
        p.setPen(QPen(water, 1.5));
        p.drawLine(2, 6, w - 2, 6);
        p.setBrush(water);
        p.drawPolygon(QPolygon({QPoint(7, 1), QPoint(13, 1), QPoint(10, 5)}));
        p.setPen(QPen(water, 1, Qt::DashLine));
        p.drawLine(2, ground - 3, w - 2, ground - 3);
        p.setPen(QPen(water, 1));
        arrowDown(w - 7, 7, ground - 4);
        break;
    }
    case 3:  // a fill over the whole surface
        p.setBrush(fill);
        p.drawRect(QRectF(0.5, ground - 7, w - 1, 7));
        arrowDown(w / 2, 1, ground - 8);
        break;
    case 4:  // a strip of fill
        p.setBrush(fill);
        p.drawRect(QRectF(w / 2 - 6, ground - 8, 12, 8));
        arrowDown(w / 2, 0, ground - 9);
        break;
    case 5:  // a circular fill, seen in section
        p.setBrush(fill);
        // Qt counts these angles in sixteenths of a degree. Half a turn from 0 keeps the upper
        // half of an 18-pixel circle centred on the ground line, hence a dome 9 pixels high.
        p.drawChord(QRectF(w / 2 - 9, ground - 9, 18, 18), 0, 180 * 16);
        break;
    case 6:  // a trapezoidal embankment
        p.setBrush(fill);
        p.drawPolygon(QPolygonF({QPointF(2, ground), QPointF(9, ground - 8), QPointF(w - 9, ground - 8),
                                 QPointF(w - 2, ground)}));
        break;
    default: break;
    }
    // Painting is ended explicitly so that the pixmap is complete, with no painter active on it,
    // when the icon takes it.
    p.end();
    return QIcon(pixmap);
}

// The tooltip name comes from a temporary load case of the same kind, so there is no second list
// of names to keep in step here. If the factory returns null the name is empty and the button is
// still built.
QPushButton* LoadKindButton(int kind, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setAutoDefault(false);
    b->setIcon(LoadKindIcon(kind));
    b->setIconSize(QSize(kLoadKindIconWidth, kLoadKindIconHeight));
    b->setMaximumWidth(kLoadKindIconWidth + 10);
    const std::unique_ptr<CCasCharge> sample = CreateCasCharge(kind);
    QString name = QString::fromUtf8(sample ? sample->GetTitle() : "");
    // The title is placed inside a longer sentence, where its own final full stop would be out of
    // place.
    if (name.endsWith(QLatin1Char('.'))) name.chop(1);
    // "Cas %d : %s (lu dans les fichiers d'étude, sans saisie)", "Nouveau cas de charge %d : %s"
    b->setToolTip(QString::fromStdString(platform::FormatChecked(platform::LookUpMessageText(kind == 5 ? 53455 : 53456), kind,
                                                                 name.toStdString())));
    b->setAccessibleName(QString::number(kind));
    return b;
}

QIcon MoveArrowIcon(bool up) {
    const int size = 16;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    // A shaft and a head, pointing up or down.
    const double tip = up ? 1.5 : size - 1.5, base = up ? 8.5 : size - 8.5, end = up ? size - 1.5 : 1.5;
    p.drawPolygon(QPolygonF({QPointF(size / 2.0, tip), QPointF(size - 2.0, base), QPointF(2.0, base)}));
    // The shaft spans base and end, whose order depends on the direction: 8.5 to 14.5 for up, 1.5
    // to 7.5 for down. Taking the smaller as the top and the absolute difference as the height
    // gives a positive height of 6 both ways.
    p.drawRect(QRectF(size / 2.0 - 2.0, std::min(base, end), 4.0, std::fabs(end - base)));
    p.end();
    return QIcon(pixmap);
}

// An altitude passes through unchanged; otherwise the depth below ground is shown. With ground at
// 100, altitude 97.5 shows as 2.5. Rounding to 10 decimals removes the residue of binary
// subtraction, which the fifteen digits of NumberText could otherwise display.
double ShownPosition(double altitude, double ground, bool altitudeEntry) {
    return altitudeEntry ? altitude : RoundToDecimals(ground - altitude, 10);
}

// Inverse of ShownPosition, and it must be given the same ground and the same entry mode. A
// negative depth lies above ground: -2 with ground at 100 is stored as 102.
double StoredPosition(double shown, double ground, bool altitudeEntry) {
    return altitudeEntry ? shown : RoundToDecimals(ground - shown, 10);
}

// Accepts a comma or a point as the decimal mark, so "12,5" reads as 12.5. On failure it returns
// false and leaves value as it was, so a caller must test the result before using the number.
bool ReadNumber(const QLineEdit* edit, double& value, int decimals) {
    std::string text = edit->text().trimmed().toStdString();
    for (char& c : text)
        if (c == ',') c = '.';
    double v = 0;
    // The finiteness test refuses an infinity or a NaN that the parser might let through; neither
    // could be compared or stored sensibly as a position.
    if (text.empty() || !platform::ParseDouble(text, v) || !std::isfinite(v)) return false;
    value = RoundToDecimals(v, decimals);
    return true;
}

// Fifteen significant digits, as many as a double holds: a field or a list line shows the value
// stored, and OK without a change stores it again unchanged ("%g" cut 12.3456789 to 12.3457).
QString NumberText(double value) { return QString::fromStdString(platform::StringPrintf("%.15g", value)); }

// Looks for a name in three places, stopping at the first that gives one: the accessible name, the
// label of the field's row in a form layout, then a label that has the field as its buddy. The
// result may be empty, which Number handles with a message that names no field.
QString FieldName(const QWidget* field) {
    QString name = field->accessibleName();
    const QWidget* window = field->window();
    // A form's label, a text or a choice button ("Nouvelle altitude du remblai (m) :").
    if (name.isEmpty())
        for (const QFormLayout* form : window->findChildren<QFormLayout*>())
            if (const QWidget* label = form->labelForField(const_cast<QWidget*>(field))) {
                if (const auto* text = qobject_cast<const QLabel*>(label))
                    name = text->text();
                else if (const auto* button = qobject_cast<const QAbstractButton*>(label))
                    name = button->text();
                break;
            }
    if (name.isEmpty())
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() == field) {
                name = label->text();
                break;
            }
    // The label's closing punctuation is removed because the name is quoted inside a message:
    // "Altitude (m) :" becomes "Altitude (m)". The loop trims again after each removal, so spaces
    // before the sign go too.
    name = name.trimmed();
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QLatin1Char('='))) name = name.chopped(1).trimmed();
    return name;
}

// Searches from the bottom up, so with several lines selected the lowest one wins. It returns -1
// when nothing is selected, including for an empty list.
int SelectedLine(const QListWidget* list) {
    for (int row = list->count() - 1; row >= 0; --row)
        if (list->item(row)->isSelected()) return row;
    return -1;
}

// ---- base ---------------------------------------------------------------------------------------

CDialSaisieBase::CDialSaisieBase(InputHost& host, QWidget* parent, const QString& title)
    : QDialog(parent), host_(host), opened_(host.Study().WriteDocument()) {
    // The initialiser list has already stored the whole study as text in opened_. This happens
    // before a derived constructor runs, so OnOK can detect a change made at any time while the
    // dialog exists.
    setWindowTitle(title);
    setModal(true);
}

void CDialSaisieBase::showEvent(QShowEvent* event) {
    // A number longer than its field shows its beginning ("1.2345" of 1.23456789), not its end,
    // which would read as another number ("456789").
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->setCursorPosition(0);
    QDialog::showEvent(event);
}

// Called by the derived accept() methods once the study has been written. The study is serialised
// again and compared with opened_, so confirming the same values does not mark it modified.
void CDialSaisieBase::OnOK() {
    done(QDialog::Accepted);
    if (host_.Study().WriteDocument() != opened_) host_.MarkModified();
    host_.RefreshPanel();
}

// Closes and refreshes, but undoes nothing and compares nothing. A caller that has already changed
// the study has to mark it modified itself, as CDialModifInterface::OnRemove does.
void CDialSaisieBase::OnCancel() {
    done(QDialog::Rejected);
    host_.RefreshPanel();
}

// Adds the button row to the existing layout, so the constructor must have installed one on the
// dialog first. Calling this last puts the buttons at the bottom.
void CDialSaisieBase::AddButtons(const QString& ok, const QString& cancel) {
    auto* box = new QDialogButtonBox(this);
    QPushButton* okButton = box->addButton(ok, QDialogButtonBox::AcceptRole);
    box->addButton(cancel, QDialogButtonBox::RejectRole);
    // Pressing Enter in a field triggers this button. The dialogs' other push buttons switch
    // auto-default off, so that they do not take over Enter when they get the focus.
    okButton->setDefault(true);
    okButton->setObjectName(QStringLiteral("ok"));
    // accept() is virtual, so this connection reaches the derived class's version, where the
    // fields are checked and the study is written.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout()->addWidget(box);
}

// Reads a field on behalf of accept(). On bad input it names the field, then gives it the focus
// with its text selected, so that typing replaces it. The caller should return at once on false,
// leaving the dialog open.
bool CDialSaisieBase::Number(QLineEdit* edit, double& value, int decimals) {
    if (ReadNumber(edit, value, decimals)) return true;
    const QString name = FieldName(edit);
    platform::ShowMessage(name.isEmpty() ? std::string("Entrez un nombre.")
                                         : "Entrez un nombre pour « " + name.toStdString() + " ».",
                          platform::MessageIcon::Warning);
    edit->setFocus();
    edit->selectAll();
    return false;
}

// ---- profile operations ---------------------------------------------------------------------------

bool AddLayer(LumarelStudy& s, double top, double bottom, bool above, std::string* why) {
    // Adds a layer made of one sub-layer. A first layer uses both top and bottom; one placed below
    // uses only bottom, since it starts at the deepest interface; one placed above uses only top,
    // since it rests on the present ground.
    CCouches& layers = s.couches;
    CSousCouches& subs = s.sousCouches;
    // Both limits are tested before anything is written, so a refusal leaves the profile as it
    // was. A new layer always needs one entry in each table.
    if (layers.GetCount() >= CCouches::kMaxLayers || subs.GetCount() >= CSousCouches::kMaxSubLayers) {
        if (why)
            // "Le profil compte déjà %d couches ou %d sous-couches : la couche n'a pas été ajoutée."
            *why = platform::FormatChecked(platform::LookUpMessageText(53526), CCouches::kMaxLayers,
                                           CSousCouches::kMaxSubLayers);
        return false;
    }
    // With either table empty there is no profile to extend. Both are reset and the new layer runs
    // from interface 1, the ground, to interface 2, the bottom of sub-layer 1; above is ignored.
    if (layers.GetCount() == 0 || subs.GetCount() == 0) {
        layers.SetCount(0);
        layers.Add(1, 2);
        subs.SetCount(0);
        // A new sub-layer gets soil index 0, shown to the user as material 1, and a
        // preconsolidation of -1, the value that stands for the initial effective vertical
        // pressure.
        subs.Add(bottom, 0, -1.0);
        s.site.SetAltitudeTN(top);
        return true;
    }
    if (!above) {
        // n sub-layers have n + 1 interfaces, so the last one becomes the top of the new layer.
        // With 2 sub-layers the new layer is (3, 4) and its sub-layer is number 3.
        const int n = subs.GetCount();
        layers.Add(n + 1, n + 2);
        subs.Add(bottom, 0, -1.0);
        return true;
    }
    // A layer on top renumbers the whole profile. With ground at 100, bottoms 98 and 95 and one
    // layer (1, 3), adding a top at 102 gives layers (1, 2) and (2, 4), bottoms 100, 98 and 95,
    // and ground at 102.
    const int nl = layers.GetCount(), ns = subs.GetCount();
    layers.SetCount(nl + 1);
    // Entries move one place down the table, from the last to the first, so that none is
    // overwritten before it has been copied. Interface numbers also grow by 1, because the new
    // ground surface takes number 1.
    for (int i = nl; i > 0; --i) {
        layers.SetTop(i, layers.GetTop(i - 1) + 1);
        layers.SetBottom(i, layers.GetBottom(i - 1) + 1);
    }
    layers.SetTop(0, 1);
    layers.SetBottom(0, 2);
    subs.SetCount(ns + 1);
    for (int i = ns; i > 0; --i) {
        subs.SetBottom(i, subs.GetBottom(i - 1));
        subs.SetSoil(i, subs.GetSoil(i - 1));
        subs.SetPreconsolidation(i, subs.GetPreconsolidation(i - 1));
    }
    // The old ground altitude becomes the bottom of the new sub-layer, so it must be read here,
    // before SetAltitudeTN replaces it a few lines below.
    subs.SetBottom(0, s.site.GetAltitudeTN());
    subs.SetSoil(0, 0);
    subs.SetPreconsolidation(0, -1.0);
    s.site.SetAltitudeTN(top);
    return true;
}

// Gives layer index the sub-layers first to last, numbered from 1, and adjusts its neighbours.
// Released sub-layers go to the adjacent layer or to a new one. The work is done on a copy of the
// table, so returning false leaves layers unchanged.
bool ResizeLayer(CCouches& layers, int index, int first, bool insertAbove, int last, bool insertBelow,
                 std::string* why) {
    // This refusal does not fill why, so a caller has to be ready for an empty reason.
    if (index < 0 || index >= layers.GetCount() || first > last) return false;
    std::vector<std::pair<int, int>> table;  // top and bottom interfaces
    for (int j = 0; j < layers.GetCount(); ++j) table.emplace_back(layers.GetTop(j), layers.GetBottom(j));
    const int top0 = table[std::size_t(index)].first, bottom0 = table[std::size_t(index)].second;
    // A layer's bottom interface lies under its last sub-layer: sub-layers 3 to 5 lie between
    // interfaces 3 and 6.
    const int top = first, bottom = last + 1;
    std::size_t at = std::size_t(index);
    // Sub-layers released at the top become a new layer if asked, or if this is the first layer
    // and none above can take them. For a single layer (1, 5) reduced to sub-layers 3 and 4, (1,
    // 3) is inserted and the layer ends as (3, 5).
    if (top > top0 && (insertAbove || index == 0)) {
        table.insert(table.begin() + std::ptrdiff_t(at), {top0, top});
        // The insertion pushed the resized layer one place down, so at must follow it; the steps
        // below still use it.
        ++at;
    } else if (at > 0) {
        // The layer above is stretched or cut to meet the new top, whichever way that top moved.
        table[at - 1].second = top;
    }
    // Same rule at the bottom, where the last layer has none below to take what it releases. With
    // layers (1, 4) and (4, 6), cutting the first to sub-layers 1 and 2 gives (1, 3), (3, 4), (4,
    // 6) when inserting, or (1, 3), (3, 6) when shifting.
    if (bottom < bottom0 && (insertBelow || at + 1 == table.size())) {
        table.insert(table.begin() + std::ptrdiff_t(at) + 1, {bottom, bottom0});
    } else if (at + 1 < table.size()) {
        table[at + 1].first = bottom;
    }
    table[at] = {top, bottom};
    // An adjacent layer whose sub-layers were all taken now has its bottom at or above its top and
    // disappears. With (1, 4) and (4, 6), extending the first to sub-layer 5 turns the second into
    // (6, 6).
    std::erase_if(table, [](const std::pair<int, int>& l) { return l.second <= l.first; });
    // The limit is checked after empty layers are removed, so only the final count matters, and
    // before the table is copied back.
    if (table.size() > std::size_t(CCouches::kMaxLayers)) {
        if (why)
            // "Le profil compte déjà %d couches : la couche n'a pas été insérée."
            *why = platform::FormatChecked(platform::LookUpMessageText(53527), CCouches::kMaxLayers);
        return false;
    }
    layers.SetCount(int(table.size()));
    for (std::size_t j = 0; j < table.size(); ++j) {
        layers.SetTop(int(j), table[j].first);
        layers.SetBottom(int(j), table[j].second);
    }
    return true;
}

// ---- 151 ----------------------------------------------------------------------------------------------

CDialDefinitionCouche::CDialDefinitionCouche(InputHost& host, QWidget* parent)
    : CDialSaisieBase(host, parent, Text(53457)) {  // "Définition d'une couche"
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(Text(53458), this);  // "Création d'une nouvelle couche"
    auto* form = new QFormLayout(group);
    above = new QRadioButton(Text(53459), group);  // "Au-dessus des couches existantes"
    below = new QRadioButton(Text(53460), group);  // "Au-dessous des couches existantes"
    form->addRow(above);
    form->addRow(below);
    const bool alt = host.AltitudeEntry();
    top = new QLineEdit(group);
    bottom = new QLineEdit(group);
    form->addRow(alt ? Text(53461) : Text(53462),  // "Altitude haut de couche (m) :", "Profondeur haut de couche (m) :"
                 top);
    form->addRow(alt ? Text(53463) : Text(53464),  // "Altitude bas de couche (m) :", "Profondeur bas de couche (m) :"
                 bottom);
    layout->addWidget(group);
    // A new layer is one sub-layer, however thick: said here, with the way to cut it, since the
    // settlement is computed sub-layer by sub-layer.
    auto* hint = new QLabel(Text(53465), this);  // "La couche est créée d'une seule sous-couche, ..."
    hint->setWordWrap(true);
    layout->addWidget(hint);
    AddButtons(Text(104), Text(101));  // "Terminer", "Annuler"
    // clicked is emitted for a user's action, not for setChecked, so the handlers can set their
    // own button without calling themselves again.
    connect(above, &QRadioButton::clicked, this, &CDialDefinitionCouche::ChooseAbove);
    connect(below, &QRadioButton::clicked, this, &CDialDefinitionCouche::ChooseBelow);
    // With layers present, one end of the new layer is imposed by the profile, and "above" is the
    // starting choice. For a first layer both fields stay open and neither button is checked;
    // AddLayer does not look at the choice in that case.
    if (host.Study().couches.GetCount() > 0) {
        ChooseAbove();
    } else {
        above->setEnabled(false);
        below->setEnabled(false);
    }
    setTabOrder(above, below);
    setTabOrder(below, top);
    setTabOrder(top, bottom);
}

// The new layer must rest on the existing ground, so its bottom is filled in and locked; only the
// top is typed. In depth entry the bottom shows 0 and the top is a negative depth.
void CDialDefinitionCouche::ChooseAbove() {
    above->setChecked(true);
    top->setEnabled(true);
    bottom->setEnabled(false);
    bottom->setText(NumberText(Shown(Ground())));
}

// The new layer must start where the profile ends, so its top is filled with the bottom of the
// last sub-layer and locked. Without sub-layers the ground level is used.
void CDialDefinitionCouche::ChooseBelow() {
    below->setChecked(true);
    bottom->setEnabled(true);
    top->setEnabled(false);
    const CSousCouches& subs = host_.Study().sousCouches;
    top->setText(NumberText(Shown(subs.GetCount() > 0 ? subs.GetBottom(subs.GetCount() - 1) : Ground())));
}

void CDialDefinitionCouche::accept() {
    double t = 0, b = 0;
    if (!Number(top, t) || !Number(bottom, b)) return;
    const bool alt = host_.AltitudeEntry();
    // The comparison is made on the values as typed, so its direction depends on the entry mode:
    // altitudes decrease downwards, depths increase. Equal values are refused in both modes, since
    // the layer would have no thickness.
    if (alt ? !(b < t) : !(b > t)) {
        // Text 52973: "Le bas de la couche doit être plus bas que son haut : ..."
        platform::ShowMessage(platform::LookUpMessageText(52973),
                              platform::MessageIcon::Warning);
        return;
    }
    // Both positions become altitudes before AddLayer runs, because it may move the ground from
    // which depths are measured.
    t = Stored(t);
    b = Stored(b);
    std::string why;
    if (!AddLayer(host_.Study(), t, b, above->isChecked(), &why)) {
        platform::ShowMessage(why, platform::MessageIcon::Warning);
        // AddLayer refuses only when the profile is full, which no other entry could change, so
        // the dialog closes instead of waiting for a correction.
        OnCancel();
        return;
    }
    OnOK();
}

// ---- 185 ----------------------------------------------------------------------------------------------

CDialModifCouche::CDialModifCouche(InputHost& host, int layerNumber, QWidget* parent)
    : CDialSaisieBase(host, parent, Text(53466)), layer(layerNumber) {  // "Modification d'une couche"
    const CCouches& layers = host.Study().couches;
    // Interface numbers become sub-layer numbers: interfaces 3 to 6 enclose sub-layers 3 to 5. The
    // initial values are kept so that Update can tell whether the layer has shrunk. layerNumber
    // counts from 1 and must name an existing layer.
    initialFirst = first = layers.GetTop(layer - 1);
    initialLast = last = layers.GetBottom(layer - 1) - 1;
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    // "La couche %d comprend les sous-couches"
    row->addWidget(new QLabel(QString::fromStdString(platform::FormatChecked(platform::LookUpMessageText(53467), layer)), this));
    auto* firstDown = new QPushButton(QStringLiteral("<"), this);
    auto* firstUp = new QPushButton(QStringLiteral(">"), this);
    auto* lastDown = new QPushButton(QStringLiteral("<"), this);
    auto* lastUp = new QPushButton(QStringLiteral(">"), this);
    firstLabel_ = new QLabel(this);
    lastLabel_ = new QLabel(this);
    row->addWidget(firstDown);
    row->addWidget(firstLabel_);
    row->addWidget(firstUp);
    row->addWidget(new QLabel(Text(53468), this));  // "à"
    row->addWidget(lastDown);
    row->addWidget(lastLabel_);
    row->addWidget(lastUp);
    layout->addLayout(row);
    // Each pair is a group of its own.
    auto pair = [&](QRadioButton*& a, QRadioButton*& b, const QString& ta, const QString& tb) {
        // Radio buttons with the same parent exclude one another. Without a separate box for each
        // pair, choosing an option for the layer above would clear the one for the layer below.
        auto* box = new QWidget(this);
        auto* l = new QHBoxLayout(box);
        a = new QRadioButton(ta, box);
        b = new QRadioButton(tb, box);
        a->setChecked(true);
        l->addWidget(a);
        l->addWidget(b);
        layout->addWidget(box);
    };
    pair(shiftAbove, insertAbove, Text(53469), Text(53470));  // "Décaler la couche du dessus", "Insérer une couche au dessus"
    pair(shiftBelow, insertBelow, Text(53471),  // "Décaler la couche du dessous"
         Text(53472));  // "Insérer une couche au dessous"
    for (QPushButton* b : {firstDown, firstUp, lastDown, lastUp}) b->setAutoDefault(false);
    connect(firstDown, &QPushButton::clicked, this, [this] { Step(true, -1); });
    connect(firstUp, &QPushButton::clicked, this, [this] { Step(true, 1); });
    connect(lastDown, &QPushButton::clicked, this, [this] { Step(false, -1); });
    connect(lastUp, &QPushButton::clicked, this, [this] { Step(false, 1); });
    AddButtons(Text(100), Text(101));  // "OK", "Annuler"
    Update();
}

// Moves one end by a single sub-layer and keeps 1 <= first <= last <= n, so the layer keeps at
// least one sub-layer. A click at a limit changes nothing.
void CDialModifCouche::Step(bool firstValue, int delta) {
    const int n = host_.Study().sousCouches.GetCount();
    if (firstValue) {
        if (delta < 0 && first > 1) --first;
        if (delta > 0 && first < last) ++first;
    } else {
        if (delta < 0 && last > first) --last;
        if (delta > 0 && last < n) ++last;
    }
    Update();
}

// The choice between shifting and inserting matters only where the layer gives up sub-layers, so a
// pair is enabled only when its end has moved inwards. Disabled buttons keep their checked state,
// but ResizeLayer ignores it at an end that has not shrunk.
void CDialModifCouche::Update() {
    firstLabel_->setText(QString::number(first));
    lastLabel_->setText(QString::number(last));
    const int n = host_.Study().sousCouches.GetCount();
    const bool above = initialFirst >= 1 && first > initialFirst;
    const bool below = initialLast <= n && last < initialLast;
    shiftAbove->setEnabled(above);
    insertAbove->setEnabled(above);
    shiftBelow->setEnabled(below);
    insertBelow->setEnabled(below);
}

// On refusal the dialog stays open, so that another range or option can be tried. ResizeLayer may
// refuse without a reason, in which case no message is shown.
void CDialModifCouche::accept() {
    std::string why;
    if (!ResizeLayer(host_.Study().couches, layer - 1, first, insertAbove->isChecked(), last, insertBelow->isChecked(),
                     &why)) {
        if (!why.empty()) platform::ShowMessage(why, platform::MessageIcon::Warning);
        return;
    }
    OnOK();
}

// ---- 153 ----------------------------------------------------------------------------------------------

CDialNouvelleInterface::CDialNouvelleInterface(InputHost& host, QWidget* parent)
    : CDialSaisieBase(host, parent, Text(53473)) {  // "Ajout d'une nouvelle interface"
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    position = new QLineEdit(this);
    form->addRow(host.AltitudeEntry() ? Text(53474)  // "Altitude de l'interface (m) :"
                                      : Text(53475),  // "Profondeur de l'interface (m) :"
                 position);
    layout->addLayout(form);
    AddButtons(Text(100), Text(101));  // "OK", "Annuler"
}

// Any position that reads as a number goes to InsertInterface, which also receives the layers and
// the site. If the study comes out unchanged, OnOK does not mark it modified.
void CDialNouvelleInterface::accept() {
    double z = 0;
    if (!Number(position, z)) return;
    LumarelStudy& s = host_.Study();
    s.sousCouches.InsertInterface(Stored(z), s.couches, s.site);
    OnOK();
}

// ---- 172 ----------------------------------------------------------------------------------------------

CDialModifInterface::CDialModifInterface(InputHost& host, int interface, QWidget* parent)
    : CDialSaisieBase(host, parent, Text(53476)), k(interface) {  // "Modification de l'interface"
    const LumarelStudy& s = host.Study();
    const int n = s.sousCouches.GetCount();
    const bool alt = host.AltitudeEntry();
    // Interface k counts from 1, the ground, to n + 1, the bottom of the profile. The first has no
    // neighbour above; the last has none below and no sub-layer beneath it, hence no soil or
    // preconsolidation to edit.
    upperShown = k != 1;
    lowerShown = k != n + 1;
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    upper = ReadOnly(new QLineEdit(this));
    position = new QLineEdit(this);
    lower = ReadOnly(new QLineEdit(this));
    soil = new QLineEdit(this);
    preconsolidation = new QLineEdit(this);
    // Interface 1 is held by the site as the ground altitude; interface i is the bottom of
    // sub-layer i - 1, at index i - 2. Interface 3 is thus read with GetBottom(1).
    auto altitudeOf = [&](int i) { return i == 1 ? s.site.GetAltitudeTN() : s.sousCouches.GetBottom(i - 2); };
    if (upperShown) {
        form->addRow(alt ? Text(53477) : Text(53478),  // "Altitude interface sup. (m) :", "Profondeur interface sup. (m) :"
                     upper);
        upper->setText(NumberText(Shown(altitudeOf(k - 1))));
    } else {
        // The field belongs to the dialog but was put in no form row, so left visible it would lie
        // over the other widgets.
        upper->hide();
    }
    form->addRow(alt ? Text(53479) : Text(2115), position);  // "Altitude (m) :", "Profondeur (m) :"
    position->setText(NumberText(Shown(altitudeOf(k))));
    if (lowerShown) {
        form->addRow(alt ? Text(53480) : Text(53481),  // "Altitude interface inf. (m) :", "Profondeur interface inf. (m) :"
                     lower);
        lower->setText(NumberText(Shown(altitudeOf(k + 1))));
        form->addRow(Text(53482), soil);  // "Numéro du matériau sous l'interface :"
        // The sub-layer under interface k has index k - 1. Soils are stored from 0 and shown from
        // 1; accept() subtracts the 1 again.
        soil->setText(QString::number(s.sousCouches.GetSoil(k - 1) + 1));
        form->addRow(Text(53483), preconsolidation);  // "Pression de préconsolidation (kN /m²) :"
        preconsolidation->setText(NumberText(s.sousCouches.GetPreconsolidation(k - 1)));
        form->addRow(new QLabel(Text(53484), this));  // "(-1 si elle est égale à la pression effective verticale initiale)"
    } else {
        lower->hide();
        soil->hide();
        preconsolidation->hide();
    }
    layout->addLayout(form);
    remove = new QPushButton(Text(3074), this);  // "Supprimer"
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, &CDialModifInterface::OnRemove);
    layout->addWidget(remove);
    AddButtons(Text(100), Text(101));  // "OK", "Annuler"
}

void CDialModifInterface::OnRemove() {
    LumarelStudy& s = host_.Study();
    // Marked here because the dialog then closes through OnCancel, which does not compare the
    // study. A removal that reports false leaves the flag alone.
    if (s.sousCouches.RemoveInterface(k, s.couches, s.site)) host_.MarkModified();
    host_.RepaintView();
    OnCancel();
}

void CDialModifInterface::accept() {
    double z = 0, zu = 0, zl = 0, soilNumber = 0, pc = 0;
    if (!Number(position, z)) return;
    // The neighbours' positions are read back from their read-only fields. Fields that are not
    // shown were never filled and must be skipped, or Number would report them as missing.
    if (upperShown && !Number(upper, zu)) return;
    if (lowerShown && (!Number(lower, zl) || !Number(soil, soilNumber) || !Number(preconsolidation, pc))) return;
    z = Stored(z);
    zu = Stored(zu);
    zl = Stored(zl);
    LumarelStudy& s = host_.Study();
    // Compared as altitudes, which are the same in both entry modes. The interface must lie
    // strictly between its neighbours: between 98 and 92, 95 is accepted and 98 refused, as it
    // would leave a sub-layer of no thickness.
    if ((upperShown && z >= zu) || (lowerShown && z <= zl)) {
        platform::ShowMessage(platform::LookUpMessageText(52974) /* "Erreur : altitude interface incorrecte." */, platform::MessageIcon::Warning);
        return;
    }
    const int soils = s.sols.GetCount();
    // The soil must be a whole number between 1 and the number of materials, so 2.5 is refused.
    // With no material defined yet the test is skipped, and the std::max below keeps the stored
    // index from going negative.
    if (lowerShown && soils > 0 && (soilNumber < 1 || soilNumber > soils || soilNumber != std::floor(soilNumber))) {
        platform::ShowMessage(platform::LookUpMessageText(52975) /* "Erreur : sol incorrect." */, platform::MessageIcon::Warning);
        return;
    }
    // Writing starts only after all the checks, so a refused entry leaves the study untouched.
    // Moving interface 1 changes the ground altitude alone: the other interfaces keep their
    // altitudes, and so their depths change.
    if (k > 1)
        s.sousCouches.SetBottom(k - 2, z);
    else
        s.site.SetAltitudeTN(z);
    if (lowerShown) {
        s.sousCouches.SetSoil(k - 1, std::max(0, int(soilNumber) - 1));
        s.sousCouches.SetPreconsolidation(k - 1, pc);
    }
    OnOK();
}

// ---- 173 ----------------------------------------------------------------------------------------------

CDialModifNappe::CDialModifNappe(InputHost& host, QWidget* parent)
    : CDialSaisieBase(host, parent, Text(53485)) {  // "Modification de la nappe"
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    level = new QLineEdit(this);
    gammaW = new QLineEdit(this);
    form->addRow(host.AltitudeEntry() ? Text(53486)  // "Altitude de la nappe (m) :"
                                      : Text(53487),  // "Profondeur de la nappe (m) :"
                 level);
    form->addRow(Text(53488), gammaW);  // "Poids unitaire de l'eau (kN/m³) :"
    level->setText(NumberText(Shown(host.Study().site.GetAltitudeNappe())));
    gammaW->setText(NumberText(host.Study().site.GetGammaW()));
    layout->addLayout(form);
    // Text 104 labels the rejecting button here, whereas CDialDefinitionCouche puts it on the
    // accepting one. What a button does depends on its argument position, not on its text.
    AddButtons(Text(100), Text(104));  // "OK", "Terminer"
}

// Both numbers are read before either is stored, so a mistake in the second does not leave the
// first already changed.
void CDialModifNappe::accept() {
    double z = 0, g = 0;
    if (!Number(level, z) || !Number(gammaW, g)) return;
    host_.Study().site.SetAltitudeNappe(Stored(z));
    host_.Study().site.SetGammaW(g);
    OnOK();
}

// ---- 208 ----------------------------------------------------------------------------------------------

CDialChoixElement::CDialChoixElement(const QString& prompt, int lo, int hi, QWidget* parent)
    : QDialog(parent), value(lo), lower(lo), upper(hi) {
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(52991))); // "Choix de l'élément à modifier"
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(prompt, this));
    auto* row = new QHBoxLayout;
    auto* down = new QPushButton(QStringLiteral("<"), this);
    // The number cannot be typed, only stepped with the two buttons, so value needs no parsing and
    // stays between lower and upper.
    edit_ = ReadOnly(new QLineEdit(QString::number(value), this));
    auto* up = new QPushButton(QStringLiteral(">"), this);
    down->setAutoDefault(false);
    up->setAutoDefault(false);
    row->addWidget(down);
    row->addWidget(edit_);
    row->addWidget(up);
    layout->addLayout(row);
    connect(down, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(up, &QPushButton::clicked, this, [this] { Step(1); });
    auto* box = new QDialogButtonBox(this);
    box->addButton(Text(100), QDialogButtonBox::AcceptRole)->setDefault(true);  // "OK"
    box->addButton(Text(101), QDialogButtonBox::RejectRole);  // "Annuler"
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
}

// value is updated at each click and is read by the caller after exec(). At a limit the number
// stays as it is.
void CDialChoixElement::Step(int delta) {
    if (delta < 0 && value > lower) --value;
    if (delta > 0 && value < upper) ++value;
    edit_->setText(QString::number(value));
}

// ---- panel 150 ----------------------------------------------------------------------------------------

CDialPanneauSaisie::CDialPanneauSaisie(InputHost& host, QWidget* parent) : QFrame(parent), host_(host) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setFixedWidth(280);
    // The panel takes the view's height: on a low screen its groups keep their size and the
    // panel scrolls, rather than crushing them to empty boxes.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("panelScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the scroll area, which is needed with the horizontal bar
    // switched off: anything wider could not be reached.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);
    auto* content = new QWidget(scroll_);
    scroll_->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    // Records the button under its numeric id. The connections at the end of the constructor and
    // Button() find it through this map, so each id must be used once.
    auto button = [this](int id, const QString& text, QWidget* owner) {
        auto* b = new QPushButton(text, owner);
        b->setAutoDefault(false);
        buttons_[id] = b;
        return b;
    };
    // The fields are display only: Refresh fills them from the study by their id, and values are
    // changed through the dialogs.
    auto field = [this](int id, QWidget* owner) {
        auto* e = ReadOnly(new QLineEdit(owner));
        e->setMaximumWidth(56);
        fields_[id] = e;
        return e;
    };
    QFont heading = font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.15);
    heading.setUnderline(true);
    auto caption = [&](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setFont(heading);
        return l;
    };

    layout->addWidget(caption(Text(20035)));  // "Sols"
    auto* geometry = new QGroupBox(Text(53489), this);  // "Géométrie"
    auto* g = new QVBoxLayout(geometry);
    // A count and its label; the labels of the counts share one width so that the counts line up.
    // The two sub-layer counts say which is which: those of the layer shown above them, and those
    // of the whole profile.
    const QString layerSubLayers = Text(53490);  // "Sous-couches de la couche"
    const QString allSubLayers = Text(53491);  // "Sous-couches en tout"
    const int labelWidth = std::max(fontMetrics().horizontalAdvance(layerSubLayers),
                                    fontMetrics().horizontalAdvance(allSubLayers)) + 6;
    auto countRow = [&](const QString& text, int id) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(text, geometry);
        label->setMinimumWidth(labelWidth);
        QLineEdit* shown = field(id, geometry);
        label->setBuddy(shown);
        row->addWidget(label);
        row->addWidget(shown);
        row->addStretch(1);
        g->addLayout(row);
    };
    // "<", the active number, ">" and the "Modifier" of what it numbers, on one line.
    auto stepRow = [&](int previous, int shown, int next, int modify) {
        auto* row = new QHBoxLayout;
        row->addWidget(button(previous, QStringLiteral("<"), geometry));
        row->addWidget(field(shown, geometry));
        row->addWidget(button(next, QStringLiteral(">"), geometry));
        row->addWidget(button(modify, Text(53406), geometry), 1);  // "Modifier"
        g->addLayout(row);
    };
    countRow(Text(53404), 1013);  // "Couches"
    g->addWidget(button(1014, Text(53492), geometry));  // "Nouvelle Couche"
    stepRow(1017, 1016, 1018, 1019);
    countRow(layerSubLayers, 1021);
    countRow(allSubLayers, 1027);
    g->addWidget(button(1022, Text(53493), geometry));  // "Nouvelle Interface"
    stepRow(1024, 1023, 1025, 1026);
    // Narrow step buttons leave the rest of the line to "Modifier", the only widget in the row
    // with a stretch factor.
    for (int id : {1017, 1018, 1024, 1025}) buttons_[id]->setMaximumWidth(3 * fontMetrics().horizontalAdvance(QLatin1Char('>')) + 16);
    // Replaces the 56-pixel limit set at creation with room for three digits in the current font.
    for (int id : {1013, 1016, 1021, 1023, 1027}) fields_[id]->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")) + 14);
    // A check box cannot wrap its text, so the box stands alone beside a wrapping label. The
    // accessible name restores the text that the box itself lacks.
    drainage_ = new QCheckBox(geometry);
    drainage_->setAccessibleName(Text(53494));  // "Couche inférieure : drainage face haute seulement."
    auto* drainageText = new QLabel(Text(53494), geometry);  // "Couche inférieure : drainage face haute seulement."
    drainageText->setWordWrap(true);
    drainageText->setBuddy(drainage_);
    drainageText->setMinimumHeight(2 * drainageText->fontMetrics().height() + 4);
    auto* drainageRow = new QHBoxLayout;
    drainageRow->addWidget(drainage_, 0, Qt::AlignTop);
    drainageRow->addWidget(drainageText, 1);
    g->addLayout(drainageRow);
    layout->addWidget(geometry);

    auto* materials = new QGroupBox(Text(53409), this);  // "Matériaux"
    auto* m = new QGridLayout(materials);
    m->addWidget(new QLabel(Text(53495), materials), 0, 0);  // "Nombre"
    m->addWidget(field(1038, materials), 0, 1);
    m->addWidget(button(1041, Text(52990), materials), 1, 0, 1, 2);  // "Gestion des matériaux"
    layout->addWidget(materials);

    layout->addWidget(caption(Text(2148)));  // "Nappe"
    auto* water = new QGroupBox(Text(53431), this);  // "Caractéristiques"
    auto* w = new QGridLayout(water);
    w->addWidget(new QLabel(Text(53496), water), 0, 0);  // "Niveau (m)"
    w->addWidget(field(1030, water), 0, 1);
    w->addWidget(new QLabel(QStringLiteral("γw (kN/m³)"), water), 1, 0);
    w->addWidget(field(1029, water), 1, 1);
    w->addWidget(button(1031, Text(53406), water), 2, 0, 1, 2);  // "Modifier"
    layout->addWidget(water);

    layout->addWidget(caption(Text(53452)));  // "Cas de charge"
    cases_ = new QListWidget(this);
    // Room for the five cases a study holds at most, and no more: a taller list would only
    // lengthen the panel's scrolling on a low screen.
    cases_->setMinimumHeight(70);
    cases_->setMaximumHeight(5 * cases_->fontMetrics().height() + 2 * cases_->frameWidth() + 12);
    layout->addWidget(cases_);
    auto* caseButtons = new QGridLayout;
    caseButtons->addWidget(button(1034, Text(53406), this), 0, 0);  // "Modifier"
    caseButtons->addWidget(button(1036, Text(3074), this), 0, 1);  // "Supprimer"
    caseButtons->addWidget(button(1039, Text(53453), this), 1, 0);  // "Haut"
    caseButtons->addWidget(button(1040, Text(53454), this), 1, 1);  // "Bas"
    buttons_[1039]->setIcon(MoveArrowIcon(true));
    buttons_[1040]->setIcon(MoveArrowIcon(false));
    layout->addLayout(caseButtons);
    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(2);  // the six pictures side by side within the panel's width, scroll bar shown
    for (int kind = 1; kind <= 6; ++kind) {
        // A picture of the load kind, its name in the tooltip.
        QPushButton* b = LoadKindButton(kind, this);
        // Load kinds 1 to 6 take ids 1042 to 1047, just after 1041, the materials button.
        buttons_[1041 + kind] = b;
        kinds->addWidget(b);
        // kind is captured by value, since the loop variable is gone when the click comes. The
        // callback is tested at that moment, so it may be set after the panel is built, or not at
        // all.
        connect(b, &QPushButton::clicked, this, [this, kind] {
            if (onNewLoadCase) onNewLoadCase(kind);
        });
    }
    layout->addLayout(kinds);
    layout->addStretch(1);

    connect(buttons_[1014], &QPushButton::clicked, this, &CDialPanneauSaisie::OnNewLayer);
    connect(buttons_[1017], &QPushButton::clicked, this, [this] { StepLayer(-1); });
    connect(buttons_[1018], &QPushButton::clicked, this, [this] { StepLayer(1); });
    connect(buttons_[1019], &QPushButton::clicked, this, &CDialPanneauSaisie::OnModifyLayer);
    connect(buttons_[1022], &QPushButton::clicked, this, &CDialPanneauSaisie::OnNewInterface);
    connect(buttons_[1024], &QPushButton::clicked, this, [this] { StepInterface(-1); });
    connect(buttons_[1025], &QPushButton::clicked, this, [this] { StepInterface(1); });
    connect(buttons_[1026], &QPushButton::clicked, this, &CDialPanneauSaisie::OnModifyInterface);
    connect(buttons_[1031], &QPushButton::clicked, this, &CDialPanneauSaisie::OnWaterTable);
    connect(buttons_[1041], &QPushButton::clicked, this, [this] {
        if (onMaterials) onMaterials();
    });
    // The load-case handlers pass on the selected row, which is -1 when nothing is selected, so
    // the callbacks must expect that value.
    connect(buttons_[1034], &QPushButton::clicked, this, [this] {
        if (onModifyLoadCase) onModifyLoadCase(SelectedLine(cases_));
    });
    connect(buttons_[1036], &QPushButton::clicked, this, [this] {
        if (onDeleteLoadCase) onDeleteLoadCase(SelectedLine(cases_));
    });
    connect(buttons_[1039], &QPushButton::clicked, this, [this] {
        if (onMoveLoadCase) onMoveLoadCase(SelectedLine(cases_), -1);
    });
    connect(buttons_[1040], &QPushButton::clicked, this, [this] {
        if (onMoveLoadCase) onMoveLoadCase(SelectedLine(cases_), 1);
    });
    // clicked is not emitted by setChecked, so Refresh can update the box without marking the
    // study modified.
    connect(drainage_, &QCheckBox::clicked, this, [this](bool on) {
        // A change of the study like any other: it marks the study modified.
        host_.Study().couches.SetBottomDrained(on ? 0 : 1);
        host_.MarkModified();
        host_.RepaintView();
    });
    // Comes last because Refresh writes to every registered field, to the drainage box and to the
    // list. It also asks the host to repaint the view, so the host must be able to take that call
    // while the panel is still being built.
    Refresh();
}

// Returns null for an unknown id. find is used because operator[] would insert an empty entry.
QPushButton* CDialPanneauSaisie::Button(int id) const {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

QLineEdit* CDialPanneauSaisie::Field(int id) const {
    auto it = fields_.find(id);
    return it == fields_.end() ? nullptr : it->second;
}

// Brings the active numbers back within the study, then rewrites the display from it. The layer is
// settled first, since the range allowed for the interface depends on it. With no layer both are
// 0.
void CDialPanneauSaisie::Refresh() {
    const LumarelStudy& s = host_.Study();
    const int layers = s.couches.GetCount();
    if (layers == 0)
        activeLayer = 0;
    else if (activeLayer < 1 || activeLayer > layers)
        activeLayer = 1;
    int inLayer = 0;
    if (activeLayer < 1) {
        activeInterface = 0;
    } else {
        const int top = s.couches.GetTop(activeLayer - 1), bottom = s.couches.GetBottom(activeLayer - 1);
        inLayer = bottom - top;
        // A layer with interfaces 3 to 6 has 3 sub-layers and accepts an active interface from 3
        // to 6. An interface shared by two layers is valid in both, so going from layer (1, 3) to
        // (3, 6) keeps interface 3; one outside the range returns to the top.
        if (activeInterface < top || activeInterface > bottom) activeInterface = top;
    }
    fields_[1013]->setText(QString::number(layers));
    fields_[1016]->setText(QString::number(activeLayer));
    fields_[1021]->setText(QString::number(inLayer));
    fields_[1023]->setText(QString::number(activeInterface));
    fields_[1027]->setText(QString::number(s.sousCouches.GetCount()));
    fields_[1038]->setText(QString::number(s.sols.GetCount()));
    fields_[1030]->setText(NumberText(ShownPosition(s.site.GetAltitudeNappe(), s.site.GetAltitudeTN(), host_.AltitudeEntry())));
    fields_[1029]->setText(NumberText(s.site.GetGammaW()));
    // A ticked box means drainage through the upper face only, so it is the opposite of the flag,
    // where 1 stands for a drained bottom.
    drainage_->setChecked(s.couches.GetBottomDrained() != 1);
    // Refilled without a selection: a line kept by its row would be another case after a
    // deletion or a move, one the user never chose.
    cases_->clear();
    // Null entries are skipped, so a row number counts only the cases that are present.
    for (const auto& c : s.cas)
        if (c) cases_->addItem(QString::fromStdString(c->GetName()));
    host_.RepaintView();
}

// Shows the panel along the left edge, with 2 pixels free above and below: a view 300 high gives a
// panel 296 high. It is hidden while results are displayed, or when the view is no wider than the
// panel or too low to hold it.
void CDialPanneauSaisie::PlaceOverView(QWidget* view, bool resultDisplay) {
    if (!resultDisplay && view->width() > width() && view->height() > 10) {
        setGeometry(0, 2, width(), view->height() - 4);
        show();
        // The panel overlaps the view, so it has to be brought above its sibling widgets to be
        // seen.
        raise();
    } else {
        hide();
    }
}

// Stops at the first and last layers. Refresh runs even when the number did not change, and it
// clears the selection in the load-case list.
void CDialPanneauSaisie::StepLayer(int delta) {
    if (delta < 0 && activeLayer > 1) --activeLayer;
    if (delta > 0 && activeLayer < host_.Study().couches.GetCount()) ++activeLayer;
    Refresh();
}

// Moves only between the top and bottom interfaces of the active layer, both included; other
// interfaces are reached by changing layer first. With no active layer there are no bounds to
// read, so the step is skipped.
void CDialPanneauSaisie::StepInterface(int delta) {
    const CCouches& layers = host_.Study().couches;
    if (activeLayer >= 1) {
        if (delta < 0 && activeInterface > layers.GetTop(activeLayer - 1)) --activeInterface;
        if (delta > 0 && activeInterface < layers.GetBottom(activeLayer - 1)) ++activeInterface;
    }
    Refresh();
}

// Nothing is refreshed here because the dialog asks the host for it when it closes through OnOK or
// OnCancel.
void CDialPanneauSaisie::OnNewLayer() {
    CDialDefinitionCouche dialog(host_, window());
    dialog.exec();
}

void CDialPanneauSaisie::OnModifyLayer() {
    // The dialog reads the layer's entry in its constructor without checking it, so the number has
    // to be valid before it is created.
    if (activeLayer < 1 || activeLayer > host_.Study().couches.GetCount()) {
        // Text 52976: "Aucune couche n'est définie : il n'y a rien à modifier."
        platform::ShowMessage(platform::LookUpMessageText(52976),
                              platform::MessageIcon::Information);
        return;
    }
    CDialModifCouche dialog(host_, activeLayer, window());
    dialog.exec();
}

void CDialPanneauSaisie::ChooseLayerToModify() {
    const int layers = host_.Study().couches.GetCount();
    if (layers < 1) {
        // Without layers this call only shows the message, because its own guard refuses to open
        // the dialog.
        OnModifyLayer();
        return;
    }
    CDialChoixElement choice(Text(53497), 1, layers, window());  // "Choix de la couche à modifier :"
    choice.exec();
    activeLayer = choice.value;
    // Refresh brings the active interface into the chosen layer and shows the new number before
    // the dialog opens.
    Refresh();
    OnModifyLayer();
}

void CDialPanneauSaisie::OnNewInterface() {
    CDialNouvelleInterface dialog(host_, window());
    dialog.exec();
}

void CDialPanneauSaisie::OnModifyInterface() {
    const int n = host_.Study().sousCouches.GetCount();
    // n sub-layers have n + 1 interfaces, so n + 1 is still valid and designates the bottom of the
    // profile.
    if (n < 1 || activeInterface < 1 || activeInterface > n + 1) {
        // Text 52977: "Aucune sous-couche n'est définie : il n'y a rien à modifier."
        platform::ShowMessage(platform::LookUpMessageText(52977),
                              platform::MessageIcon::Information);
        return;
    }
    CDialModifInterface dialog(host_, activeInterface, window());
    dialog.exec();
}

void CDialPanneauSaisie::ChooseInterfaceToModify() {
    const int n = host_.Study().sousCouches.GetCount();
    if (n < 1) {
        OnModifyInterface();
        return;
    }
    // The choice runs to n + 1 so that the bottom of the profile can be picked too. This also
    // keeps the number within the range the dialog below needs.
    CDialChoixElement choice(Text(53498), 1, n + 1, window());  // "Choix de la sous-couche à modifier :"
    choice.exec();
    activeInterface = choice.value;
    CDialModifInterface dialog(host_, activeInterface, window());
    dialog.exec();
}

void CDialPanneauSaisie::OnWaterTable() {
    CDialModifNappe dialog(host_, window());
    dialog.exec();
}

void CDialPanneauSaisie::ToggleBottomDrainage() {
    // Flipped from the study's flag, not from the box, which may not show this study yet.
    const bool topOnly = host_.Study().couches.GetBottomDrained() == 1;
    drainage_->setChecked(topOnly);
    host_.Study().couches.SetBottomDrained(topOnly ? 0 : 1);
    // setChecked does not trigger the box's clicked handler, so the flag, the modified mark and
    // the repaint are all done here.
    host_.MarkModified();
    host_.RepaintView();
}

}  // namespace lumarel
