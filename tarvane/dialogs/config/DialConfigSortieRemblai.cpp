/*
 * Lays out the embankment settings for one of two layouts, pressuremeter or consolidation, and
 * passes each user action to a RemblaiSettingsCore that holds the data. Widgets of the other
 * layout are created too and then hidden, because the reading and refilling code goes through all
 * of them. The edits and the unit combos are read in bulk by ReadFields, before an element is
 * added and on OK, while list cells, the method and the correction go to the core as they are
 * changed. After a change to a list's rows, Refill rewrites that list from the core, so the
 * widgets keep no data of their own.
 */
#include "tarvane/dialogs/config/DialConfigSortieRemblai.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "tarvane/controls/PointListMenu.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/config/ConfigDialogs.h"
#include "tarvane/dialogs/config/DialIsoColours.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

using List = RemblaiSettingsCore::List;

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

const platform::Colour kNumberBackground{190, 220, 250};

} // namespace

CDialConfigSortieRemblai::CDialConfigSortieRemblai(QWidget* parent)
    : QDialog(parent),
      core_(std::make_unique<RemblaiSettingsCore>(g_ConfigSortie, g_ConfigSortie.g_testKind, g_Remblai.bInfini))
{
    setWindowTitle(T(2950));
    // A code kept by the core is a position in these vectors: for times, 0 gives text 2956 and 4
    // gives text 2960. The order has to match that of the unit combos, and both vectors must be
    // filled before the first Refill. Refill hands their addresses to the list model, and as
    // members they last as long as the dialog.
    for (int id = 2956; id <= 2960; ++id)
        unitTexts_.push_back(GetText(id));
    kindTexts_ = {GetText(2970), GetText(2971)};
    const bool pressuremeter = core_->Pressuremeter();
    const bool infinite = core_->Infinite();
    auto* top = new QVBoxLayout(this);

    auto edit = [this](int id, QWidget* owner) {
        auto* e = new QLineEdit(QString::fromStdString(core_->Text(id)), owner);
        e->setObjectName(QString::number(id));
        e->setMaximumWidth(110);
        // Minus signs are allowed here, for all fields alike; the core judges the values when they
        // are added or when OK is pressed.
        new NumericFieldFilter(e, NumericSign::AllowNegative);
        edits_[id] = e;
        return e;
    };
    auto combo = [this](int id, QWidget* owner, const std::vector<int>& texts, int position) {
        auto* c = new QComboBox(owner);
        c->setObjectName(QString::number(id));
        for (int text : texts)
            c->addItem(T(text));
        // A position outside the list leaves the combo with no choice (-1) instead of a wrong one.
        c->setCurrentIndex(position >= 0 && position < c->count() ? position : -1);
        combos_[id] = c;
        return c;
    };
    auto button = [this](int id, const QString& text, QWidget* owner) {
        auto* b = new QPushButton(text, owner);
        b->setObjectName(QString::number(id));
        // A push button in a QDialog is auto-default unless told otherwise, and Enter in a field
        // could then press an add or delete button.
        b->setAutoDefault(false);
        return b;
    };
    // A group: the new element's fields, "-->", the list and its two delete buttons.
    auto listGroup = [&](List list, int titleId, QWidget* fields, int addId, int deleteId, int deleteAllId,
                         std::vector<std::pair<std::string, double>> columns) {
        auto* box = new QGroupBox(T(titleId), this);
        auto* layout = new QVBoxLayout(box);
        auto* row = new QHBoxLayout;
        row->addWidget(fields);
        auto* add = button(addId, QStringLiteral("-->"), box);
        row->addWidget(add);
        layout->addLayout(row);
        auto* l = new CXListCtrl(box);
        l->setObjectName(QString::number(list));
        l->SetControlId(list);
        l->SetFullRowSelect(true);
        l->setMinimumSize(300, 130);
        l->setContextMenuPolicy(Qt::CustomContextMenu);
        // Column shares apply to the minimum width less the scroll bar, plus a tenth. With a
        // scroll bar hint of 16 pixels, w is (300 - 16) * 1.1 = 312.4, so a share of 0.2 gives 62
        // pixels and one of 0.4 gives 124. The shares add up to 1.0 for times and targets and to
        // 0.8 for points, with or without the Y column.
        const double w = (l->minimumWidth() - l->verticalScrollBar()->sizeHint().width()) * 1.1;
        for (std::size_t c = 0; c < columns.size(); ++c)
            l->InsertColumn(static_cast<int>(c), columns[c].first, controls::ColumnAlignment::Left,
                            static_cast<int>(w * columns[c].second));
        lists_[list] = l;
        layout->addWidget(l, 1);
        auto* buttons = new QHBoxLayout;
        auto* one = button(deleteId, T(111), box);
        auto* all = button(deleteAllId, T(110), box);
        buttons->addWidget(one);
        buttons->addWidget(all);
        layout->addLayout(buttons);
        connect(add, &QPushButton::clicked, this, [this, list] {
            // The add methods take the new element from the texts and unit positions held by the
            // core, so the fields are sent there first. They return 0 on success, otherwise the id
            // of the field to correct.
            ReadFields();
            const int bad = list == List::Points ? core_->AddPoint() : list == List::Times ? core_->AddTime() : core_->AddTarget();
            if (bad != 0)
                Focus(bad);
            Refill(list);
        });
        connect(one, &QPushButton::clicked, this, [this, list] {
            // The row stays selected, on the one that moved up into its place.
            const int row = lists_[list]->GetCurSel();
            core_->DeleteRow(list, row);
            Refill(list, row);
        });
        connect(all, &QPushButton::clicked, this, [this, list] {
            core_->DeleteAll(list);
            Refill(list);
        });
        connect(l, &CXListCtrl::Notify, this, [this, list](const XLISTCTRLCHECKNOTIFY& n) { OnNotify(list, n); });
        connect(l, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
            // The targets list has no sort item.
            const std::vector<platform::PopupItem> items =
                list != List::Targets ? PointListMenu(GetText(111), GetText(110), GetText(131))
                                      : PointListMenu(GetText(111), GetText(110));
            CXListCtrl* target = lists_[list];
            // The row is taken before the menu opens, so the command applies to the selection the
            // user saw when asking for it.
            const int row = target->GetCurSel();
            // Qt gives the position of a scroll area's context menu in viewport coordinates, hence
            // the mapping through viewport(). Deleting one row refills with that row selected, the
            // other two commands refill without a selection, and a menu closed without a choice
            // changes nothing.
            switch (platform::CurrentPopupMenus().Track(target, target->viewport()->mapToGlobal(at), items)) {
            case 32834: core_->DeleteRow(list, row); Refill(list, row); return;
            case 32835: core_->DeleteAll(list); break;
            case 32836: core_->Sort(list); break;
            default: return;
            }
            Refill(list);
        });
        return box;
    };

    // Result points.
    auto* pointFields = new QWidget(this);
    auto* pointGrid = new QHBoxLayout(pointFields);
    pointGrid->setContentsMargins(0, 0, 0, 0);
    pointGrid->addWidget(new QLabel(QStringLiteral("X"), pointFields));
    pointGrid->addWidget(edit(RemblaiSettingsCore::kX, pointFields));
    auto* yLabel = new QLabel(QStringLiteral("Y"), pointFields);
    yLabel->setObjectName("1676");
    pointGrid->addWidget(yLabel);
    pointGrid->addWidget(edit(RemblaiSettingsCore::kY, pointFields));
    // The Y field is hidden, not left out, so edits_ holds the same ids in both cases and
    // ReadFields needs no test.
    yLabel->setVisible(!infinite);
    edits_[RemblaiSettingsCore::kY]->setVisible(!infinite);
    std::vector<std::pair<std::string, double>> pointColumns{{"", 0.2}, {"X (m)", infinite ? 0.6 : 0.3}};
    if (!infinite)
        pointColumns.push_back({"Y (m)", 0.3});
    auto* lists = new QHBoxLayout;
    lists->addWidget(listGroup(List::Points, 2951, pointFields, 1840, 1842, 1843, pointColumns));

    // Times and consolidation targets (consolidation layout only).
    auto* timeFields = new QWidget(this);
    auto* timeRow = new QHBoxLayout(timeFields);
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->addWidget(edit(RemblaiSettingsCore::kNewTime, timeFields));
    timeRow->addWidget(combo(1461, timeFields, {2956, 2957, 2958, 2959, 2960}, 0));
    QWidget* times = listGroup(List::Times, 2952, timeFields, 1841, 1844, 1845,
                               {{"", 0.2}, {GetText(2967), 0.4}, {GetText(2968), 0.4}});
    auto* targetFields = new QWidget(this);
    auto* targetRow = new QHBoxLayout(targetFields);
    targetRow->setContentsMargins(0, 0, 0, 0);
    targetRow->addWidget(edit(RemblaiSettingsCore::kNewTarget, targetFields));
    targetRow->addWidget(combo(1462, targetFields, {2970, 2971}, 0));
    QWidget* targets = listGroup(List::Targets, 2969, targetFields, 1849, 1850, 1851,
                                 {{"", 0.2}, {GetText(2972), 0.4}, {GetText(2973), 0.4}});
    lists->addWidget(times);
    lists->addWidget(targets);
    // ReadFields reads combos 1461 and 1462 without a test, and the constructor refills the three
    // lists, so both groups must exist even when they are not shown.
    times->setVisible(!pressuremeter);
    targets->setVisible(!pressuremeter);
    top->addLayout(lists, 1);

    // The settings.
    auto* grid = new QGridLayout;
    int row = 0;
    // The row counter is captured by reference and carries on into the radio buttons below: the
    // five labelled settings take rows 0 to 4, the radio buttons rows 5 to 7.
    auto labelled = [&](int labelId, int textId, QWidget* field, QWidget* unit = nullptr) {
        auto* label = new QLabel(T(textId), this);
        label->setObjectName(QString::number(labelId));
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (unit != nullptr)
            grid->addWidget(unit, row, 2);
        ++row;
        return label;
    };
    QLabel* depthLabel = labelled(1847, 2966, edit(RemblaiSettingsCore::kDepth, this));
    labelled(1852, 2981, edit(RemblaiSettingsCore::kLayers, this));
    // This combo has one more entry at its head, text 2971, so its positions are shifted by one
    // against those of the time step: position 3 means text 2958 here and text 2959 in combo 1464.
    // The two numbers cannot be exchanged without that shift.
    QLabel* secondaryLabel = labelled(1853, 2980, edit(RemblaiSettingsCore::kSecondary, this),
                                      combo(1463, this, {2971, 2956, 2957, 2958, 2959, 2960}, core_->secondaryUnit));
    QLabel* stepLabel = labelled(1854, 2982, edit(RemblaiSettingsCore::kTimeStep, this),
                                 combo(1464, this, {2956, 2957, 2958, 2959, 2960}, core_->stepUnit));
    QLabel* methodLabel = labelled(1846, 2953, combo(1092, this, {2954, 2955}, core_->Method()));
    for (QWidget* w : {static_cast<QWidget*>(secondaryLabel), static_cast<QWidget*>(edits_[RemblaiSettingsCore::kSecondary]),
                       static_cast<QWidget*>(combos_[1463]), static_cast<QWidget*>(stepLabel),
                       static_cast<QWidget*>(edits_[RemblaiSettingsCore::kTimeStep]), static_cast<QWidget*>(combos_[1464])})
        w->setVisible(!pressuremeter);
    methodLabel->setVisible(pressuremeter);
    combos_[1092]->setVisible(pressuremeter);
    const bool depthShown = pressuremeter && core_->DepthShown();
    depthLabel->setVisible(depthShown);
    edits_[RemblaiSettingsCore::kDepth]->setVisible(depthShown);
    // The depth row follows the chosen method. The layout need not be tested again, since this
    // combo is shown in the pressuremeter layout only. The activated signal comes from the user's
    // choice, not from setCurrentIndex.
    connect(combos_[1092], &QComboBox::activated, this, [this, depthLabel](int position) {
        core_->ChooseMethod(position);
        depthLabel->setVisible(core_->DepthShown());
        edits_[RemblaiSettingsCore::kDepth]->setVisible(core_->DepthShown());
    });
    auto* radios = new QButtonGroup(this);
    const int radioIds[3] = {1980, 1981, 1982};
    for (int k = 0; k < 3; ++k) {
        auto* radio = new QRadioButton(T(2977 + k), this);
        radio->setObjectName(QString::number(radioIds[k]));
        radio->setVisible(pressuremeter);
        // The position in the group is the correction value itself: 1 checks button 1981 with text
        // 2978, and a click sends the same number back to ChooseCorrection.
        radio->setChecked(core_->Correction() == k);
        radios->addButton(radio, k);
        grid->addWidget(radio, row++, 0, 1, 3);
    }
    connect(radios, &QButtonGroup::idClicked, this, [this](int position) { core_->ChooseCorrection(position); });
    grid->setColumnStretch(3, 1);
    top->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    auto* methods = button(1220, T(1605), this);
    methods->setVisible(pressuremeter);
    auto* iso = button(1221, T(43109), this);
    iso->setVisible(!infinite);
    buttons->addWidget(methods);
    buttons->addWidget(iso);
    buttons->addStretch(1);
    auto* ok = button(1, T(100), this);
    auto* cancel = button(2, T(101), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDialConfigSortieRemblai::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialConfigSortieRemblai::reject);
    connect(methods, &QPushButton::clicked, this, [this] { RunConfigDialog("CDialChMethAffich", this); });
    // The contour settings have their own undo: leaving ConfigIso without accepting restores them
    // alone and keeps the other changes made in this dialog.
    connect(iso, &QPushButton::clicked, this, [this] {
        ConfigIso dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            core_->RestoreIsoSettings();
    });
    for (List list : {List::Points, List::Times, List::Targets})
        Refill(list);
}

// The members, core_ among them, are destroyed before the QWidget base class deletes the child
// widgets. A signal sent by a child during its deletion would run a lambda that uses members
// already gone, so the children, nested ones included, are silenced first.
CDialConfigSortieRemblai::~CDialConfigSortieRemblai()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

void CDialConfigSortieRemblai::Focus(int control)
{
    // The id is looked up with find, so one that belongs to no edit is ignored and adds no null
    // entry to the map that ReadFields walks through.
    if (auto it = edits_.find(control); it != edits_.end()) {
        it->second->setFocus();
        it->second->selectAll();
    }
}

void CDialConfigSortieRemblai::ReadFields()
{
    for (const auto& [id, e] : edits_)
        core_->SetText(id, e->text().toStdString());
    core_->timeUnit = combos_[1461]->currentIndex();
    core_->targetKind = combos_[1462]->currentIndex();
    core_->secondaryUnit = combos_[1463]->currentIndex();
    core_->stepUnit = combos_[1464]->currentIndex();
}

// The list is emptied and built again from the core. Column 0 gets neither an edit nor a combo;
// column 2 of times and targets is a combo over the text vectors, and the other cells are edits. A
// code outside its vector shows an empty text: time code 3 shows text 2959, code 5 shows nothing.
// The view is told once, after the rows and the selection are in place.
void CDialConfigSortieRemblai::Refill(List list, int selected)
{
    CXListCtrl* l = lists_[list];
    controls::ListModel& model = l->Model();
    model.DeleteAllItems();
    const int columns = l->GetColumns();
    for (int r = 0; r < core_->RowCount(list); ++r) {
        model.InsertItem(r, core_->CellText(list, r, 0), platform::Colour::black(), kNumberBackground);
        for (int c = 1; c < columns; ++c) {
            if (list != List::Points && c == 2) {
                const std::vector<std::string>& choices = list == List::Times ? unitTexts_ : kindTexts_;
                const int code = core_->Code(list, r);
                model.SetItemText(r, c, code >= 0 && code < static_cast<int>(choices.size()) ? choices[code] : std::string());
                model.SetComboBox(r, c, true, &choices, static_cast<int>(choices.size()), code, false);
            } else {
                model.SetItemText(r, c, core_->CellText(list, r, c));
                model.SetEdit(r, c);
            }
        }
    }
    model.SelectAfterRefill(selected);
    l->ModelChanged();
}

void CDialConfigSortieRemblai::OnNotify(List list, const XLISTCTRLCHECKNOTIFY& n)
{
    CXListCtrl* l = lists_[list];
    if (n.code == WM_XLISTCTRL_EDIT_END && n.row >= 0) {
        // A text that is no number keeps the value it replaced, shown again.
        if (!core_->CellEdited(list, n.row, n.column, l->GetItemText(n.row, n.column), l->Model().Column(n.column).title))
            l->SetItemText(n.row, n.column, core_->CellText(list, n.row, n.column));
    } else if (n.code == WM_XLISTCTRL_COMBO_SELECTION && n.row >= 0 && n.column == 2) {
        const std::vector<std::string>& choices = list == List::Times ? unitTexts_ : kindTexts_;
        const std::string text = l->GetComboText(n.row, n.column);
        // The list reports the chosen text, while the core wants its position, so the text is
        // searched for. If two entries had the same text, the first would be taken; a text not
        // found changes nothing.
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (choices[i] == text) {
                core_->CodeChosen(list, n.row, static_cast<int>(i));
                break;
            }
    } else if (n.code == WM_XLISTCTRL_NAV_LAST_LINE) {
        core_->AppendDefault(list);
        Refill(list);
        // The position given to Navigate is column 1 of the row just past the end: 4 when the list
        // now holds rows 0 to 3. The count is read after Refill, so that it includes the appended
        // row.
        int row = l->GetItemCount();
        int column = 1;
        l->Navigate(0, -1, row, column);
    }
}

void CDialConfigSortieRemblai::keyPressEvent(QKeyEvent* event)
{
    // Enter in a list edits its cells; it closes the dialog only from elsewhere.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        for (const auto& [list, l] : lists_)
            if (l->isAncestorOf(focusWidget()) || l->hasFocus())
                return;
    QDialog::keyPressEvent(event);
}

void CDialConfigSortieRemblai::accept()
{
    ReadFields();
    // On refusal the dialog stays open with the faulty field focused. The parent is repainted
    // after a successful OK, since it may draw results that depend on these settings.
    const RemblaiSettingsCore::Finished finished = core_->Ok();
    if (!finished.closed) {
        Focus(finished.focus);
        return;
    }
    QDialog::accept();
    if (parentWidget() != nullptr)
        parentWidget()->update();
}

void CDialConfigSortieRemblai::reject()
{
    // In QDialog, Escape and the close box end in reject() as well, so this one call undoes the
    // immediate changes for all three ways out.
    core_->Cancel();
    QDialog::reject();
}
