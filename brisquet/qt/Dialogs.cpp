/*
 * Builds the modal dialogs that edit a deck's texts, beam geometry, iteration limits, station
 * values, spring curves and overlapping entries. Each constructor lays out fields under numeric
 * ids, fills them from the object it was given by reference, and hands its OK action to the shared
 * button row. That action reads the fields into local copies or buffers through the base class,
 * which reports a refused text and keeps the dialog open. Only when the fields it needs have been
 * read does it write to the caller's object and accept, so Cancel leaves that object as it was.
 * Real numbers are remembered with the text that showed them, so an untouched field gives back its
 * exact value.
 */
#include "brisquet/qt/Dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "brisquet/FieldExchange.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/WindowTitle.h"

namespace brisquet {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
// Object names are the letter c and the number, so 1000 gives "c1000"; Edit finds a field again by
// that name.
QString Id(int id) { return QStringLiteral("c%1").arg(id); }
// The language file's text `id`.
QString Text(int id) { return QString::fromStdString(platform::LookUpMessageText(id)); }
}  // namespace

// ---------------------------------------------------------------- shared field reading

QLineEdit* BrisquetDialog::AddEdit(int id)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(Id(id));
    return edit;
}

// The search goes down through nested widgets, so a field that a layout has moved into a group box
// is still found. It gives null for an id that AddEdit has not made, and the callers here use the
// result unchecked: create a field before filling or reading it.
QLineEdit* BrisquetDialog::Edit(int id) const { return findChild<QLineEdit*>(Id(id)); }

void BrisquetDialog::SetText(int id, const std::string& text) { Edit(id)->setText(Q(text)); }

// Records the text together with the exact number behind it. ReadReal compares the field with this
// record, so opening a dialog and pressing OK does not replace a value by its displayed form.
// Showing another number under the same id replaces the record.
void BrisquetDialog::ShowReal(int id, double value)
{
    const QString text = Q(FieldText(value));
    Edit(id)->setText(text);
    shown_[id] = {text, value};
}

namespace {
// The answer is true when there is no message, that is, when the text was read; callers chain the
// calls with || and stop at the first false. On a refusal the faulty text is left in place,
// focused and selected, ready to be typed over.
bool Refuse(QLineEdit* edit, const std::optional<std::string>& message)
{
    if (!message)
        return true;
    platform::ShowMessage(*message, platform::MessageIcon::Warning);
    edit->setFocus();
    edit->selectAll();
    return false;
}
}  // namespace

bool BrisquetDialog::ReadInt(int id, int& value)
{
    return Refuse(Edit(id), ReadIntText(Edit(id)->text().trimmed().toStdString(), value));
}

bool BrisquetDialog::ReadInt(int id, int min, int max, int& value)
{
    return Refuse(Edit(id), ReadIntText(Edit(id)->text().trimmed().toStdString(), min, max, value));
}

// An untouched field gives back the number ShowReal recorded, without parsing its text. The
// comparison is on the untrimmed text, so even an added space sends the field through
// ReadRealText.
bool BrisquetDialog::ReadReal(int id, double& value)
{
    if (const auto kept = shown_.find(id); kept != shown_.end() && kept->second.first == Edit(id)->text()) {
        value = kept->second.second;
        return true;
    }
    return Refuse(Edit(id), ReadRealText(Edit(id)->text().trimmed().toStdString(), value));
}

// The recorded number is taken only if it also lies within the bounds, both ends included. With
// bounds 0 and 10000000, a recorded -1 left untouched does not take this way out: its text goes
// through the bounded reading like one typed by hand.
bool BrisquetDialog::ReadReal(int id, double min, double max, double& value)
{
    if (const auto kept = shown_.find(id); kept != shown_.end() && kept->second.first == Edit(id)->text() &&
                                           kept->second.second >= min && kept->second.second <= max) {
        value = kept->second.second;
        return true;
    }
    return Refuse(Edit(id), ReadRealText(Edit(id)->text().trimmed().toStdString(), min, max, value));
}

void BrisquetDialog::showEvent(QShowEvent* event)
{
    platform::FitToTitle(this, true);
    QDialog::showEvent(event);
}

// OK runs onOk and does not close the dialog by itself: onOk must call accept() once the fields
// are read, and simply returning keeps the dialog open after a refusal. Cancel goes straight to
// reject, without reading a field.
QWidget* BrisquetDialog::Buttons(const std::function<void()>& onOk)
{
    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton(Text(100), QDialogButtonBox::AcceptRole);  // "OK"
    ok->setObjectName(QStringLiteral("ok"));
    // Enter in a field presses this button. The other push buttons of these dialogs turn
    // autoDefault off, so that Enter does not set off a removal instead.
    ok->setDefault(true);
    QPushButton* cancel = box->addButton(Text(101), QDialogButtonBox::RejectRole);  // "Annuler"
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(box, &QDialogButtonBox::accepted, this, onOk);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return box;
}

// ---------------------------------------------------------------- 131 "Cartouche"

TitleDialog::TitleDialog(DeckTables& tables, QWidget* parent) : BrisquetDialog(parent), tables_(tables)
{
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(51131))); // "Cartouche"
    auto* grid = new QGridLayout(this);
    QLineEdit* title = AddEdit(1000);
    QLineEdit* comment = AddEdit(1001);
    // The texts are shown whole, even when a deck brought a longer one: OK refuses a text longer
    // than its line of the deck rather than cut it.
    title->setText(Q(tables.DeckTitle));
    comment->setText(Q(tables.DeckComment));
    title->setMinimumWidth(360);
    grid->addWidget(new QLabel(Text(51132), this), 0, 0);  // "Titre"
    grid->addWidget(title, 0, 1);
    grid->addWidget(new QLabel(Text(3204), this), 1, 0);  // "Commentaire"
    grid->addWidget(comment, 1, 1);
    grid->addWidget(Buttons([this, title, comment] {
                        // "Le titre a %d caractères au plus ; celui-ci en a %d.", "Le commentaire a ..."
                        const std::pair<QLineEdit*, int> fields[] = {{title, 53580}, {comment, 53581}};
                        // Both lengths are checked before either text is stored, so a comment that
                        // is refused does not leave a new title behind in the tables. A text of
                        // exactly kMaxTitleLength characters passes.
                        for (const auto& [edit, tooLong] : fields) {
                            const int length = CharacterCount(edit->text().toStdString());
                            if (length > kMaxTitleLength)
                                return (void)Refuse(edit, platform::FormatChecked(platform::LookUpMessageText(tooLong),
                                                                                  kMaxTitleLength, length));
                        }
                        tables_.DeckTitle = title->text().toStdString();
                        tables_.DeckComment = comment->text().toStdString();
                        accept();
                    }),
                    2, 0, 1, 2);
}

// ---------------------------------------------------------------- 132 "Géométrie de la poutre"

GeometryDialog::GeometryDialog(WorkingCopy& copy, int step, QWidget* parent)
    : BrisquetDialog(parent), copy_(copy), step_(step)
{
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(52983))); // "Géométrie de la poutre"
    auto* layout = new QVBoxLayout(this);
    auto* geometry = new QGroupBox(Text(53489), this);  // "Géométrie"
    auto* g = new QGridLayout(geometry);
    // "Nombre d'incréments", "Longueur des incréments", "Longueur de la poutre", "Déformée maximale"
    const std::array<std::pair<int, int>, 4> rows = {
        std::pair{1000, 53544}, {1001, 53545}, {1011, 53546}, {1012, 53547}};
    // The four pairs take rows 0 to 3, the note on stations row 4 and the tolerance row 5. The
    // label is placed with the current row and the field then moves it on, so the order of the two
    // calls matters.
    int row = 0;
    for (const auto& [id, text] : rows) {
        g->addWidget(new QLabel(Text(text), geometry), row, 0);
        g->addWidget(AddEdit(id), row++, 1);
    }
    g->addWidget(new QLabel(Text(53548), geometry), row++, 0, 1, 2);  // "(n incréments correspondent à n+1 stations)"
    g->addWidget(new QLabel(Text(53549), geometry), row, 0);  // "Précision de la résolution itérative"
    g->addWidget(AddEdit(1013), row++, 1);
    // The beam's length is shown only: a field on the dialog's own background that a click
    // focuses (the keys typed then go nowhere) and Tab passes by. Without the focus the keys
    // went on to the field that had it, "Longueur des incréments".
    QLineEdit* length = Edit(1011);
    length->setReadOnly(true);
    length->setFocusPolicy(Qt::ClickFocus);
    QPalette shownOnly = length->palette();
    shownOnly.setColor(QPalette::Base, shownOnly.color(QPalette::Window));
    length->setPalette(shownOnly);
    layout->addWidget(geometry);

    auto* soil = new QGroupBox(Text(53550), this);  // "Caractéristiques géotechniques"
    auto* s = new QGridLayout(soil);
    useModulus_ = new QCheckBox(Text(53551), soil);  // "Utiliser les rigidités de flexion"
    useModulus_->setObjectName(Id(1005));
    s->addWidget(useModulus_, 0, 0, 1, 2);
    auto* modulusLabel = new QLabel(Text(53219), soil);  // "Module d'Young"
    modulusLabel->setObjectName(Id(1020));
    auto* widthLabel = new QLabel(Text(53552), soil);  // "Largeur de la poutre"
    widthLabel->setObjectName(Id(1021));
    s->addWidget(modulusLabel, 1, 0);
    s->addWidget(AddEdit(1014), 1, 1);
    s->addWidget(widthLabel, 2, 0);
    s->addWidget(AddEdit(1002), 2, 1);
    // The labels are listed with their fields because UpdateModulusFields shows or hides the four
    // together.
    modulusWidgets_ = {modulusLabel, Edit(1014), widthLabel, Edit(1002)};
    layout->addWidget(soil);
    layout->addWidget(Buttons([this] { Accept(); }));

    // A new geometry iterates to 0.0001.
    ConstantsEntry shown;
    shown.ClosureTolerance = 0.0001;
    // The first row of Table2 for this step is the one shown, and Accept looks for the first match
    // in the same way, so the row edited is the row replaced. Without a match, shown keeps its
    // defaults and hasOwn_ keeps the value it had.
    for (const ConstantsEntry& e : copy_.tables.Table2) {
        if (Whole(e.Step) == step_) {
            shown = e;
            hasOwn_ = true;
            break;
        }
    }
    SetText(1000, FieldText(Whole(shown.IncrementCount)));
    ShowReal(1001, shown.IncrementLength);
    ShowReal(1012, shown.MaxDeflection);
    // The step's own tolerance, which OK keeps: a deck's 1E-07 is no 0.0001.
    ShowReal(1013, shown.ClosureTolerance);
    ShowReal(1014, shown.YoungModulus);
    ShowReal(1002, shown.BeamWidth);
    // E and B shown whenever the deck gives either (the engine reads them together, and the
    // validation reports one that is not above 0): OK then keeps them.
    useModulus_->setChecked(shown.YoungModulus != 0 || shown.BeamWidth != 0);
    // The signals are connected only at the end of the constructor, so filling the fields triggers
    // neither update; both are called once here to bring the length and the visible fields into
    // line with the values.
    UpdateLength();
    UpdateModulusFields();
    // Keeps the texts as first shown, for Accept to tell whether anything was edited. Accept
    // gathers its texts in this same order of ids, and the two lists must stay alike. The length,
    // 1011, is left out because it follows from 1000 and 1001.
    for (int id : {1000, 1001, 1012, 1013, 1014, 1002})
        shownTexts_.push_back(Edit(id)->text());
    shownWithModulus_ = useModulus_->isChecked();
    connect(Edit(1000), &QLineEdit::textChanged, this, [this] { UpdateLength(); });
    connect(Edit(1001), &QLineEdit::textChanged, this, [this] { UpdateLength(); });
    connect(useModulus_, &QCheckBox::toggled, this, [this] { UpdateModulusFields(); });
}

// Runs at each change of the count or the increment length, so it parses the texts directly and
// shows no message for a number half typed: the length is blank until both can be read. With 20
// increments of 0.5 it shows 10. It works from the displayed texts, not from the exact values
// ShowReal recorded.
void GeometryDialog::UpdateLength()
{
    int n = 0;
    double h = 0;
    const bool known = !ReadIntText(Edit(1000)->text().trimmed().toStdString(), n) &&
                       !ReadRealText(Edit(1001)->text().trimmed().toStdString(), h);
    Edit(1011)->setText(known ? Q(FieldText(n * h)) : QString());
}

void GeometryDialog::UpdateModulusFields()
{
    // Hiding a field leaves its text alone, so unticking and ticking the box again brings back
    // what was typed.
    for (QWidget* w : modulusWidgets_)
        w->setVisible(useModulus_->isChecked());
}

// Fills a new entry from the fields, then replaces or adds this step's row of Table2. Nothing in
// the working copy changes until every needed field has been read, and a refusal or a full table
// leaves the dialog open.
void GeometryDialog::Accept()
{
    // A step without a geometry of its own shows zeros: left so, it gets none (zero increments of
    // length zero are no beam).
    if (!hasOwn_ && useModulus_->isChecked() == shownWithModulus_) {
        std::vector<QString> texts;
        for (int id : {1000, 1001, 1012, 1013, 1014, 1002})
            texts.push_back(Edit(id)->text());
        if (texts == shownTexts_) {
            accept();
            return;
        }
    }
    ConstantsEntry e;
    int n = 0;
    // The reads run from left to right and stop at the first refusal, so one message appears at a
    // time. An increment count of 0 or 2000 is still accepted, as is an increment length of 0.
    if (!ReadInt(1000, 0, 2000, n) || !ReadReal(1001, 0, 10000000, e.IncrementLength) || !ReadReal(1012, e.MaxDeflection) ||
        !ReadReal(1013, e.ClosureTolerance))
        return;
    // The modulus and the width are read only while they are visible; a hidden field with an
    // unreadable text must not block OK with a message about something the user cannot see.
    if (useModulus_->isChecked() && (!ReadReal(1014, e.YoungModulus) || !ReadReal(1002, e.BeamWidth)))
        return;
    // Zero in both is how an entry says that the box is unticked: the constructor ticks it again
    // as soon as either number is not 0.
    if (!useModulus_->isChecked())
        e.YoungModulus = e.BeamWidth = 0;
    e.IncrementCount = n;
    e.Step = step_;
    // A row is written only when the step's HoldTable2 control is 0. With another value OK still
    // checks the fields and closes, but Table2 stays as it is.
    if (copy_.tables.Control(step_)[HoldTable2] == 0) {
        auto& t2 = copy_.tables.Table2;
        auto own = std::find_if(t2.begin(), t2.end(), [&](const ConstantsEntry& c) { return Whole(c.Step) == step_; });
        // Replacing a row is tried before the count is looked at, since it takes no extra room: a
        // step that has its row can still be edited when the table is full. Only a new row needs
        // Table2Count to be below kMaxEntries.
        if (own != t2.end()) {
            *own = e;
        } else if (copy_.tables.Table2Count() >= kMaxEntries) {
            platform::ShowMessage(platform::FormatChecked(platform::LookUpMessageText(53582), kMaxEntries),  // "La table 2 est pleine : %d lignes au plus."
                                  platform::MessageIcon::Error);
            return;
        } else {
            t2.push_back(e);
        }
    }
    accept();
}

// ---------------------------------------------------------------- 137 "Solutions itératives"

IterationsDialog::IterationsDialog(WorkingCopy& copy, int step, QWidget* parent)
    : BrisquetDialog(parent), copy_(copy), step_(step)
{
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(52984))); // "Solutions itératives"
    auto* grid = new QGridLayout(this);
    // Index 0 is the iteration limit and indexes 1 to 5 are the monitor stations, which sit in the
    // control values from MonitorStations on. Field ids[5], 1014, thus goes with MonitorStations +
    // 4. Filling and storing both rely on this shift by one.
    const std::array<int, 6> ids = {1000, 1001, 1011, 1012, 1013, 1014};
    grid->addWidget(new QLabel(Text(53553), this), 0, 0);  // "Nombre maximum d'itérations"
    grid->addWidget(AddEdit(1000), 0, 1);
    for (int m = 1; m <= 5; ++m) {
        grid->addWidget(new QLabel(QString::number(m), this), m, 0, Qt::AlignRight);
        grid->addWidget(AddEdit(ids[static_cast<std::size_t>(m)]), m, 1);
    }
    const StepControlValues& control = copy_.tables.Control(step_);
    SetText(1000, FieldText(control[MaxIterations]));
    for (int m = 0; m < 5; ++m)
        SetText(ids[static_cast<std::size_t>(m + 1)], FieldText(control[static_cast<std::size_t>(MonitorStations + m)]));
    // The ids are captured by value because the lambda runs long after the constructor's local
    // array is gone.
    grid->addWidget(Buttons([this, ids] {
                        std::array<int, 6> values{};
                        // Each goes into five columns of the deck: a wider number is refused, not cut.
                        for (std::size_t i = 0; i < ids.size(); ++i) {
                            // The lower bound is -9999 for a station because the minus sign takes
                            // one of the five columns; the iteration limit starts at 0.
                            if (!ReadInt(ids[i], i == 0 ? 0 : -9999, 99999, values[i]))
                                return;
                        }
                        // Reached only once all six numbers have been read, so a refusal on the
                        // last field leaves the step's control values untouched.
                        StepControlValues& c = copy_.tables.Control(step_);
                        c[MaxIterations] = values[0];
                        for (int m = 0; m < 5; ++m)
                            c[static_cast<std::size_t>(MonitorStations + m)] = values[static_cast<std::size_t>(m + 1)];
                        accept();
                    }),
                    6, 0, 1, 2);
}

// ---------------------------------------------------------------- 138 value on a range

ValueDialog::ValueDialog(ValueEdit& edit, QWidget* parent) : BrisquetDialog(parent), edit_(edit)
{
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(52985))); // "Saisie des caractéristiques mécaniques de la poutre"
    auto* grid = new QGridLayout(this);
    auto* caption = new QLabel(Text(kEntryKindCaptionTexts[static_cast<std::size_t>(edit.kind)]), this);
    caption->setObjectName(Id(1030));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    grid->addWidget(caption, 0, 0, 1, 4, Qt::AlignHCenter);
    // "Station initiale", "n°", "valeur"; "Station finale", "n°", "valeur"
    grid->addWidget(new QLabel(Text(53554), this), 1, 0);
    grid->addWidget(new QLabel(Text(53555), this), 1, 1);
    grid->addWidget(AddEdit(1000), 1, 2);
    grid->addWidget(new QLabel(Text(53556), this), 1, 3);
    grid->addWidget(AddEdit(1011), 1, 4);
    grid->addWidget(new QLabel(Text(53557), this), 2, 0);
    grid->addWidget(new QLabel(Text(53555), this), 2, 1);
    grid->addWidget(AddEdit(1001), 2, 2);
    grid->addWidget(new QLabel(Text(53556), this), 2, 3);
    grid->addWidget(AddEdit(1012), 2, 4);
    auto* remove = new QPushButton(Text(3074), this);  // "Supprimer"
    remove->setObjectName(Id(1002));
    remove->setAutoDefault(false);
    grid->addWidget(remove, 3, 0);
    SetText(1000, FieldText(edit.from));
    SetText(1001, FieldText(edit.to));
    // These two kinds belong to one station: their station numbers are put back when edited, their
    // end value follows the start value, and a blank value means there is none.
    const bool singleStation = edit.kind == KindDeflection || edit.kind == KindSlope;
    // A station without a deflection (or a slope) shows a blank field: a 0 there would be one.
    if (edit.given) {
        ShowReal(1011, edit.start);
        ShowReal(1012, edit.end);
    }
    // A deflection or a slope has one value.
    Edit(1012)->setEnabled(!singleStation);
    if (singleStation) {
        for (int id : {1000, 1001}) {
            // textEdited comes from the user's typing only, not from setText, so putting the old
            // number back below does not call this handler again. Each attempt to type brings the
            // message and restores the station from edit_.
            connect(Edit(id), &QLineEdit::textEdited, this, [this, id] {
                // Text 52972: "Vous ne pouvez pas modifier cette donnée pour ce type de saisie."
                platform::ShowMessage(platform::LookUpMessageText(52972),
                                      platform::MessageIcon::Error);
                SetText(id, FieldText(id == 1000 ? edit_.from : edit_.to));
            });
        }
    }
    // Closes as OK does, with the remove flag as the only change: the fields are not read, so an
    // unreadable text does not stand in the way of a removal.
    connect(remove, &QPushButton::clicked, this, [this] {
        edit_.remove = true;
        accept();
    });
    grid->addWidget(Buttons([this, singleStation] {
                        // The fields are read into a copy, and edit_ is replaced only at the end.
                        // A good first station followed by a refused value therefore leaves the
                        // caller's edit whole.
                        ValueEdit e = edit_;
                        if (!ReadInt(1000, e.from) || !ReadInt(1001, e.to))
                            return;
                        // A deflection or a slope left blank is none; a range's values are numbers.
                        e.given = !singleStation || !Edit(1011)->text().trimmed().isEmpty();
                        if (e.given && !ReadReal(1011, e.start))
                            return;
                        // The end field is disabled for a single station and is not read; the
                        // start value stands for both. When the field was left blank, start still
                        // holds its earlier number, and given is what tells that there is no
                        // value.
                        if (singleStation)
                            e.end = e.start;
                        else if (!ReadReal(1012, e.end))
                            return;
                        edit_ = e;
                        accept();
                    }),
                    4, 0, 1, 5);
}

// ---------------------------------------------------------------- 136 "Courbes non linéaires"

CurveDialog::CurveDialog(CurveEdit& edit, QWidget* parent) : BrisquetDialog(parent), edit_(edit), buffer_(edit)
{
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(52986))); // "Courbes non linéaires"
    auto* outer = new QVBoxLayout(this);
    if (edit.blended) {
        // A curve of a blended pair: the pair's two curves, one shown at a time, both given back.
        other_ = *edit.blended;
        auto* pair = new QGridLayout;
        // "Courbes interpolées des stations %d à %d :"
        pair->addWidget(new QLabel(Q(platform::FormatChecked(platform::LookUpMessageText(54110), edit.spanFrom, edit.spanTo)), this),
                        0, 0, 1, 2);
        // The pair is put in the order of the beam, not in the order of picking: blendedFirst says
        // that the other curve comes before the one picked. The references serve only for the
        // captions.
        const CurvePoints& first = edit.blendedFirst ? *edit.blended : edit;
        const CurvePoints& second = edit.blendedFirst ? edit : *edit.blended;
        for (int k = 0; k < 2; ++k) {
            const CurvePoints& c = k == 0 ? first : second;
            // "Courbe de la station %d", "Courbe des stations %d à %d"
            const std::string caption = c.from == c.to ? platform::FormatChecked(platform::LookUpMessageText(54111), c.from)
                                                       : platform::FormatChecked(platform::LookUpMessageText(54112), c.from, c.to);
            auto* button = new QRadioButton(Q(caption), this);
            button->setObjectName(QStringLiteral("pair%1").arg(k + 1));
            pairButtons_[static_cast<std::size_t>(k)] = button;
            pair->addWidget(button, 1, k);
        }
        // The button of the curve picked is on; the other's shows the other curve.
        pairButtons_[edit.blendedFirst ? 1 : 0]->setChecked(true);
        for (int k = 0; k < 2; ++k) {
            // Tells whether button k stands for the curve that was not picked. With blendedFirst
            // true, k = 0 gives true and k = 1 false; with it false, the answers swap. The clicked
            // signal is used since setChecked does not emit it, so ShowCurve can put a button back
            // without being called again.
            const bool other = (k == 0) == edit.blendedFirst;
            connect(pairButtons_[static_cast<std::size_t>(k)], &QRadioButton::clicked, this,
                    [this, other] { ShowCurve(other); });
        }
        outer->addLayout(pair);
    }
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    grid->addWidget(new QLabel(Text(53554), this), 0, 0);  // "Station initiale", "Station finale"
    grid->addWidget(AddEdit(1012), 0, 1);
    grid->addWidget(new QLabel(Text(53557), this), 0, 2);
    grid->addWidget(AddEdit(1013), 0, 3);
    grid->addWidget(new QLabel(Text(53558), this), 1, 0, 1, 2);  // "Nombre de points de la courbe"
    grid->addWidget(AddEdit(1011), 1, 2);
    symmetric_ = new QCheckBox(Text(53559), this);  // "Courbe symétrique par rapport à l'origine"
    symmetric_->setObjectName(Id(1017));
    grid->addWidget(symmetric_, 2, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Q"), this), 3, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("W"), this), 3, 2, Qt::AlignHCenter);
    // Five rows serve as a window on the whole curve: row r shows point first_ + r. The ids run
    // from 1019 for the labels, 1000 for Q and 1005 for W, and ShowRows and StoreRows use the same
    // sums.
    for (int r = 0; r < 5; ++r) {
        labels_[static_cast<std::size_t>(r)] = new QLabel(this);
        labels_[static_cast<std::size_t>(r)]->setObjectName(Id(1019 + r));
        grid->addWidget(labels_[static_cast<std::size_t>(r)], 4 + r, 0);
        grid->addWidget(AddEdit(1000 + r), 4 + r, 1);
        grid->addWidget(AddEdit(1005 + r), 4 + r, 2);
    }
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(Id(1018));
    grid->addWidget(scroll_, 4, 3, 5, 1);
    grid->addWidget(new QLabel(Text(53560), this), 9, 0, 1, 4);  // "Seuls les 4 premiers chiffres significatifs\nseront conservés"
    auto* remove = new QPushButton(Text(3074), this);  // "Supprimer"
    remove->setObjectName(Id(1010));
    remove->setAutoDefault(false);
    grid->addWidget(remove, 10, 0);

    // The count limits the indexes used in q and w, so it is brought within 0 and kMaxCurvePoints
    // before LoadFields shows any row. The second curve needs it too, as it may be swapped in
    // later.
    buffer_.points = std::clamp(edit.points, 0, kMaxCurvePoints);
    other_.points = std::clamp(other_.points, 0, kMaxCurvePoints);
    LoadFields();
    // editingFinished waits until the field is left or Enter is pressed. Acting at each key would
    // pass through a count of 1 on the way to 12.
    connect(Edit(1011), &QLineEdit::editingFinished, this, [this] { PointsChanged(); });
    connect(scroll_, &QScrollBar::actionTriggered, this, [this](int action) { Scrolled(action); });
    connect(remove, &QPushButton::clicked, this, [this] {
        // The curve shown goes.
        (showingOther_ ? edit_.removeBlended : edit_.remove) = true;
        accept();
    });
    grid->addWidget(Buttons([this] {
                        if (!ReadFields())
                            return;
                        // buffer_ holds the curve on screen, so after a switch the curve picked is
                        // in other_. Each goes back to its own place: the picked one into the base
                        // part of the edit, its partner into blended, whichever is shown when OK
                        // is pressed.
                        CurveEdit e = edit_;
                        static_cast<CurvePoints&>(e) = showingOther_ ? other_ : buffer_;
                        if (e.blended)
                            e.blended = showingOther_ ? buffer_ : other_;
                        // OK keeps the curves, so both removal flags are cleared.
                        e.remove = e.removeBlended = false;
                        edit_ = e;
                        accept();
                    }),
                    11, 0, 1, 4);
}

// Shows buffer_ from its first point. Both the constructor and ShowCurve come through here, so
// buffer_ must already hold the curve to display.
void CurveDialog::LoadFields()
{
    SetText(1012, FieldText(buffer_.from));
    SetText(1013, FieldText(buffer_.to));
    SetText(1011, FieldText(buffer_.points));
    symmetric_->setChecked(buffer_.symmetric);
    first_ = 0;
    scroll_->blockSignals(true);
    // With 12 points the range is 0 to 7, and position 7 shows points 8 to 12. With five points or
    // fewer the range is still 0 to 1, and Scrolled then holds the position at 0.
    scroll_->setRange(0, buffer_.points < 6 ? 1 : buffer_.points - 5);
    scroll_->setValue(0);
    scroll_->blockSignals(false);
    ShowRows();
}

// Brings the fields into buffer_ before OK or a change of curve. The stations and the count wait
// in locals until everything has been read, while StoreRows writes point by point: after a
// refusal, rows before the refused one may already be in the buffer, but edit_ is untouched.
bool CurveDialog::ReadFields()
{
    int from = 0, to = 0, points = 0;
    if (!ReadInt(1012, from) || !ReadInt(1013, to) || !ReadInt(1011, 0, kMaxCurvePoints, points) || !StoreRows())
        return false;
    // Points beyond those shown keep what the buffer holds (0 for new ones).
    buffer_.from = from;
    buffer_.to = to;
    buffer_.points = points;
    buffer_.symmetric = symmetric_->isChecked();
    return true;
}

// Changes which curve of the pair is on screen. Clicking the button that is already on does
// nothing.
void CurveDialog::ShowCurve(bool other)
{
    if (other == showingOther_)
        return;
    // The curve shown is read first: a field refused keeps it shown.
    if (!ReadFields()) {
        // The button of the curve picked is the second when the other curve is the pair's first.
        const bool pickedSecond = edit_.blendedFirst;
        // The click has already moved the mark, so it is put back on the curve still shown. With
        // blendedFirst true and the picked curve on screen, showingOther_ is false and differs
        // from pickedSecond, which gives button 1, the picked curve's own.
        pairButtons_[showingOther_ == pickedSecond ? 0 : 1]->setChecked(true);
        return;
    }
    // The swap keeps the rule that buffer_ is the curve shown and other_ the hidden one.
    // showingOther_ has to change with it, because OK and the removal use it to tell which curve
    // is which.
    std::swap(buffer_, other_);
    showingOther_ = other;
    LoadFields();
}

// Copies the visible rows into buffer_, and must run before first_ or the count changes, since
// both decide which point a row belongs to. With first_ at 7 and 12 points, the last row goes to
// index 11. It stops with false at the first refused number.
bool CurveDialog::StoreRows()
{
    for (int r = 0; r < 5; ++r) {
        const int point = first_ + r;
        // Rows past the last point are hidden and may hold old texts, so they are not read.
        if (point >= buffer_.points)
            break;
        if (!ReadReal(1000 + r, buffer_.q[static_cast<std::size_t>(point)]) ||
            !ReadReal(1005 + r, buffer_.w[static_cast<std::size_t>(point)]))
            return false;
    }
    return true;
}

void CurveDialog::ShowRows()
{
    for (int r = 0; r < 5; ++r) {
        const int point = first_ + r;
        const bool shown = point < buffer_.points;
        labels_[static_cast<std::size_t>(r)]->setText(
            Q(platform::FormatChecked(platform::LookUpMessageText(53579), point + 1)));  // "Point n°%d"
        // The casts give the list a single element type, which a loop over a braced list needs.
        for (QWidget* w : {static_cast<QWidget*>(labels_[static_cast<std::size_t>(r)]), static_cast<QWidget*>(Edit(1000 + r)),
                           static_cast<QWidget*>(Edit(1005 + r))})
            w->setVisible(shown);
        if (shown) {
            // Besides showing the number, this renews the record kept for the field, so that an
            // unedited row gives back the exact value of the point now in it and not that of the
            // point shown there before.
            ShowReal(1000 + r, buffer_.q[static_cast<std::size_t>(point)]);
            ShowReal(1005 + r, buffer_.w[static_cast<std::size_t>(point)]);
        }
    }
}

// Applies a new point count to the buffer and the rows. A count that is refused is replaced by the
// one in force.
void CurveDialog::PointsChanged()
{
    int points = 0;
    if (!ReadInt(1011, 0, kMaxCurvePoints, points)) {
        SetText(1011, FieldText(buffer_.points));
        return;
    }
    if (points != buffer_.points) {
        // The rows on screen are stored while the old count still holds, so that values just typed
        // are not lost when the window goes back to the first point.
        if (!StoreRows())
            return;
        // Only the count changes: points cut off by a smaller count stay in q and w, and show
        // again if the count is raised before the dialog closes.
        buffer_.points = points;
        first_ = 0;
        scroll_->blockSignals(true);
        scroll_->setRange(0, points < 6 ? 1 : points - 5);
        scroll_->setValue(0);
        scroll_->blockSignals(false);
    }
    ShowRows();
}

// Moves the five-row window. Qt sends actionTriggered before the scroll bar takes its new value,
// which lets this method choose the position itself and keep it in step with first_.
void CurveDialog::Scrolled(int action)
{
    const int n = buffer_.points;
    // The highest first_ that still fills the five rows, or 0 when there are fewer points than
    // rows. It can be lower than the top of the scroll bar's range, so the targets are held to it.
    const int last = std::max(0, n - 5);
    int target = first_;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: target = std::max(0, first_ - 1); break;
    case QAbstractSlider::SliderSingleStepAdd: target = std::min(last, first_ + 1); break;
    case QAbstractSlider::SliderPageStepSub: target = first_ < 6 ? 0 : first_ - 5; break;
    // A page down moves by four, so the last point shown becomes the first. With 12 points, 0 goes
    // to 4, and 4, not below 12 - 8, goes to the end position 7. A page up moves by five: 7 goes
    // to 2, then to 0.
    case QAbstractSlider::SliderPageStepAdd: target = first_ >= n - 8 ? last : first_ + 4; break;
    case QAbstractSlider::SliderMove: target = std::clamp(scroll_->sliderPosition(), 0, last); break;
    default: return;
    }
    // The rows are stored under the old first_ before it changes. If one is refused the window
    // does not move: the slider goes back, and the same rows are shown again from the buffer.
    if (!StoreRows())
        target = first_;
    first_ = target;
    scroll_->setSliderPosition(target);
    ShowRows();
}

// ---------------------------------------------------------------- 139 "Doublon"

OverlapDialog::OverlapDialog(Overlap& overlap, QWidget* parent) : BrisquetDialog(parent), overlap_(overlap)
{
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(52987))); // "Doublon"
    const bool curve = overlap.kind == KindCurve;
    auto* grid = new QGridLayout(this);
    auto* caption = new QLabel(Text(kEntryKindCaptionTexts[static_cast<std::size_t>(overlap.kind)]), this);
    caption->setObjectName(Id(1030));
    grid->addWidget(caption, 0, 0, 1, 6, Qt::AlignHCenter);
    grid->addWidget(new QLabel(Text(53561), this), 1, 0, 1, 6);  // "Vous devez supprimer ou modifier le doublon suivant :"
    // "Station ini", "Station fin", "Valeur ini", "Valeur fin"
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(Text(53562 + c), this), 2, c + 1);
    // Each line lists the first station, last station, start value, end value and the remove
    // button. The value ids alternate between the rows: 1006 and 1007 are the two starts, 1008 and
    // 1009 the two ends.
    const std::array<std::array<int, 5>, 2> rows = {{{1000, 1001, 1006, 1008, 1002}, {1004, 1005, 1007, 1009, 1003}}};
    for (int r = 0; r < 2; ++r) {
        grid->addWidget(new QLabel(r == 0 ? QStringLiteral("1 :") : QStringLiteral("2 :"), this), 3 + r, 0);
        for (int c = 0; c < 4; ++c) {
            QLineEdit* edit = AddEdit(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            // Two overlapping curves are told apart by their stations alone here, so the value
            // fields are created but hidden, and the remove buttons with them.
            edit->setVisible(!curve || c < 2);
            grid->addWidget(edit, 3 + r, c + 1);
        }
        auto* remove = new QPushButton(Text(3074), this);  // "Supprimer"
        remove->setObjectName(Id(rows[static_cast<std::size_t>(r)][4]));
        remove->setAutoDefault(false);
        remove->setVisible(!curve);
        grid->addWidget(remove, 3 + r, 5);
        // Marks the row for removal, as -1 stations typed by hand do.
        const auto ids = rows[static_cast<std::size_t>(r)];
        // Only the two texts change and the dialog stays open; the mark reaches overlap_ when OK
        // is pressed, and Cancel drops it. The ids are copied because the loop's array does not
        // outlive the pass.
        connect(remove, &QPushButton::clicked, this, [this, ids] {
            SetText(ids[0], "-1");
            SetText(ids[1], "-1");
        });
    }
    SetText(1000, FieldText(overlap.from1));
    SetText(1001, FieldText(overlap.to1));
    SetText(1004, FieldText(overlap.from2));
    SetText(1005, FieldText(overlap.to2));
    ShowReal(1006, overlap.start1);
    ShowReal(1008, overlap.end1);
    ShowReal(1007, overlap.start2);
    ShowReal(1009, overlap.end2);
    grid->addWidget(Buttons([this, curve] {
                        // Works on a copy, so that a refusal in the second row does not leave
                        // overlap_ with the first row changed.
                        Overlap o = overlap_;
                        if (!ReadInt(1000, o.from1) || !ReadInt(1001, o.to1) || !ReadInt(1004, o.from2) ||
                            !ReadInt(1005, o.to2))
                            return;
                        // For curves the hidden value fields are skipped, and the copy keeps the
                        // numbers the overlap came with.
                        if (!curve && (!ReadReal(1006, o.start1) || !ReadReal(1008, o.end1) ||
                                       !ReadReal(1007, o.start2) || !ReadReal(1009, o.end2)))
                            return;
                        overlap_ = o;
                        accept();
                    }),
                    5, 0, 1, 6);
}

}  // namespace brisquet
