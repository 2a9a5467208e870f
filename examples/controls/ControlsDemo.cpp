// A small program to try the list, combo and grid controls with sample data: a sounding list with
// numbers, soils, check boxes and progress cells; the program's combo box in both styles; a load
// grid with an option column and a pile-inertia button; two numeric fields.
//
//   controls-demo                       shows the window
//   controls-demo --screenshot out.png  writes a picture of the window and ends (for the tests)

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

#include "platform/core/NumberText.h"
#include "tarvane/controls/AdvComboBox.h"
#include "tarvane/controls/DashboardRefresh.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

// Static storage matters here: the list cells receive the address of this vector, and rows
// appended later from the signal handler pass it again, so it has to outlive the dialog. Positions
// count from 0, so 2 is "Sable" wherever a soil index is used.
const std::vector<std::string> kSoils{"Argile", "Limon", "Sable", "Grave", "Craie", "Marne", "Rocher altéré"};

// The notification handler connected at the end keeps references to both arguments, so the list
// and the label must stay alive as long as signals can arrive. Call it once per list, since a
// second call would insert the columns again and connect a second handler.
void FillSoundingList(CXListCtrl& list, QLabel& status)
{
    list.SetControlId(1020);
    list.InsertColumn(0, "Point", controls::ColumnAlignment::Left, 50);
    list.InsertColumn(1, "z (m)", controls::ColumnAlignment::Right, 60);
    list.InsertColumn(2, "pl* (MPa)", controls::ColumnAlignment::Right, 70);
    list.InsertColumn(3, "Sol", controls::ColumnAlignment::Left, 100);
    list.InsertColumn(4, "Retenu", controls::ColumnAlignment::Left, 70);
    list.InsertColumn(5, "Essai", controls::ColumnAlignment::Left, 90);
    const double depths[] = {1.0, 2.0, 3.5, 5.0, 6.5, 8.0};
    const double pressures[] = {0.45, 0.62, 0.80, 1.35, 1.90, 2.40};
    // Positions in kSoils, parallel to depths and pressures; the three arrays need one entry for
    // each of the six rows of the loop. Row 5 holds 3, which is "Grave".
    const int soils[] = {0, 0, 1, 2, 2, 3};
    for (int row = 0; row < 6; ++row) {
        list.InsertItem(row, "P" + std::to_string(row + 1));
        list.SetItemText(row, 1, platform::StringPrintf("%.2f", depths[row]));
        list.SetNumericEdit(row, 1, NumericSign::PositiveOnly);
        list.SetItemText(row, 2, platform::StringPrintf("%.2f", pressures[row]));
        list.SetNumericEdit(row, 2, NumericSign::PositiveOnly);
        list.SetComboBox(row, 3, true, &kSoils, 5, soils[row], false);
        // Only row 3, point P4, starts unchecked; it is the row disabled and given a tooltip after
        // the loop.
        list.SetCheckbox(row, 4, row != 3 ? 1 : 0);
        list.SetProgress(row, 5, true, "");
        // Multiplying before dividing keeps the integer percentage meaningful: row 0 gives 100 / 6
        // = 16, row 1 gives 33 and row 5 gives 100. Dividing first would give 0 for every row but
        // the last.
        list.UpdateProgress(row, 5, (row + 1) * 100 / 6);
    }
    list.SetEnabled(3, false);
    list.SetBold(0, 0, true);
    list.SetItemToolTipText(3, 0, "Point écarté du calcul");
    // Row 3 is unchecked, so the 1 set here does not describe every row; the model's header update
    // for this column comes after both this call and the row check boxes.
    list.SetHeaderCheckedState(4, 1);
    list.Model().UpdateHeaderCheckBox(4);
    // The label is the connection's context object, so Qt drops the connection when the label is
    // destroyed.
    QObject::connect(&list, &CXListCtrl::Notify, &status, [&list, &status](const XLISTCTRLCHECKNOTIFY& n) {
        // The last branch is a fallback: a code other than the three tested is also shown as
        // NAV_LAST_LINE. The append below therefore tests the code itself, not this text.
        const char* what = n.code == WM_XLISTCTRL_EDIT_END           ? "EDIT_END"
                           : n.code == WM_XLISTCTRL_COMBO_SELECTION  ? "COMBO_SELECTION"
                           : n.code == WM_XLISTCTRL_CHECKBOX_CLICKED ? "CHECKBOX_CLICKED"
                                                                     : "NAV_LAST_LINE";
        status.setText(QString::fromStdString(platform::StringPrintf("%s  ligne %d, colonne %d", what, n.row, n.column)));
        if (n.code == WM_XLISTCTRL_NAV_LAST_LINE) {
            // The dialogs answer the last line by appending a row and going into it.
            const int row = list.GetItemCount();
            // The count taken before the insertion is the index of the new row: with six rows it
            // is 6, and the point is named P7.
            list.InsertItem(row, "P" + std::to_string(row + 1));
            list.SetNumericEdit(row, 1, NumericSign::PositiveOnly);
            list.SetNumericEdit(row, 2, NumericSign::PositiveOnly);
            list.SetComboBox(row, 3, true, &kSoils, 5, 0, false);
            list.SetCheckbox(row, 4, 0);
            int r = row, c = 0;
            list.Navigate(0, 0, r, c);
        }
    });
}

void FillLoadGrid(CORVAGridCtrl& grid)
{
    grid.SetControlId(1301);
    grid.setColumnCount(4);
    // Two lines, because the labels below put the unit after a line break.
    grid.SetHeaderLineCount(2);
    grid.setHorizontalHeaderLabels({"Cas", "Q\n(kN)", "H\n(kN)", "Iw\n(cm4)"});
    const std::vector<std::string> kinds{"ELS", "ELU", "ELU accidentel"};
    const double q[] = {1200.0, 1650.5, 1400.0};
    const double h[] = {35.0, 52.25, -80.0};
    grid.setRowCount(3);
    for (int r = 0; r < 3; ++r) {
        // The row number doubles as the option index, so rows 0 to 2 show the three kinds in
        // order; more starting rows than kinds would need another index.
        grid.setItem(r, 0, CreateOptionGridItem(r, kinds));
        grid.setItem(r, 1, CORVAGridCtrl::CreateNumberItem(q[r]));
        grid.setItem(r, 2, CORVAGridCtrl::CreateNumberItem(h[r]));
        grid.setItem(r, 3, new CGPIntertieButtonsItem(0.0, CGPIntertieButtonsItem::kIw, r));
    }
    grid.setColumnWidth(0, 120);
    grid.setColumnWidth(3, 150);
    // The kinds are captured by value because the local vector is gone once this function returns,
    // while the handler runs later. The grid is captured by reference and is also the context
    // object.
    QObject::connect(&grid, &CORVAGridCtrl::InsertNewRecord, &grid, [&grid, kinds](int, int, int column) {
        // Read before the insertion, the row count is the index of the new last row. The position
        // sent with the signal is ignored except for its column, which the cursor keeps.
        const int row = grid.rowCount();
        grid.insertRow(row);
        grid.setItem(row, 0, CreateOptionGridItem(0, kinds));
        grid.setItem(row, 1, CORVAGridCtrl::CreateNumberItem(0.0));
        grid.setItem(row, 2, CORVAGridCtrl::CreateNumberItem(0.0));
        grid.setItem(row, 3, new CGPIntertieButtonsItem(0.0, CGPIntertieButtonsItem::kIw, row));
        grid.setCurrentCell(row, column);
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before any widget is created, and applicationDirPath below
    // relies on it too.
    QApplication app(argc, argv);
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    ReadLanguageSettings(folder, folder); // "Langue.orv" beside the program when present, else French

    // Three piles for the inertia buttons: circular 60 cm, 80 cm, and a 50 x 120 cm barrette.
    auto project = std::make_unique<CProjet>();
    // Declared after the project and before the dialog, so at the end of main the dialog goes
    // first, then this scope, then the project.
    ScopedCurrentProject use(*project);
    // The count and the vector size are set separately and must agree.
    g_GroupePieux.nNbPieux = 3;
    g_GroupePieux.vPieux.resize(3);
    g_GroupePieux.vPieux[0].dB = 0.6;
    g_GroupePieux.vPieux[1].dB = 0.8;
    g_GroupePieux.vPieux[2].bSectionCirculaire = false;
    g_GroupePieux.vPieux[2].dB = 0.5;
    g_GroupePieux.vPieux[2].dL = 1.2;

    // Lives on the stack and owns the widgets created below through their parents, so none of them
    // is deleted by hand.
    CTarvaneDialog dialog;
    dialog.setWindowTitle("Contrôles de saisie");
    auto* layout = new QGridLayout(&dialog);
    auto* status = new QLabel(&dialog);

    auto* listBox = new QGroupBox("Liste éditable (CXListCtrl)", &dialog);
    auto* list = new CXListCtrl(listBox);
    list->setMinimumSize(460, 190);
    (new QVBoxLayout(listBox))->addWidget(list);
    FillSoundingList(*list, *status);

    auto* emptyBox = new QGroupBox("Liste vide", &dialog);
    auto* empty = new CXListCtrl(emptyBox);
    empty->InsertColumn(0, "Couche", controls::ColumnAlignment::Left, 90);
    empty->InsertColumn(1, "Épaisseur (m)", controls::ColumnAlignment::Right, 90);
    empty->setMinimumSize(200, 90);
    (new QVBoxLayout(emptyBox))->addWidget(empty);

    auto* comboBox = new QGroupBox("Liste déroulante (CAdvComboBox)", &dialog);
    auto* form = new QFormLayout(comboBox);
    auto* soil = new CAdvComboBox(CAdvComboBox::Style::DropDownList, comboBox);
    for (const auto& s : kSoils)
        soil->AddString(s);
    soil->SetCurSel(2);
    soil->SetMaxVisibleItems(5);
    soil->setMinimumSize(160, 22);
    auto* layer = new CAdvComboBox(CAdvComboBox::Style::DropDown, comboBox);
    for (int i = 1; i <= 25; ++i)
        layer->AddString("Couche " + std::to_string(i));
    layer->SetCurSel(0);
    layer->setMinimumSize(160, 22);
    form->addRow("Sol :", soil);
    form->addRow("Couche :", layer);
    auto* width = new QLineEdit(comboBox);
    new NumericFieldFilter(width, NumericSign::PositiveOnly);
    width->setText("1.5");
    auto* load = new QLineEdit(comboBox);
    new NumericFieldFilter(load, NumericSign::AllowNegative);
    load->setText("-80");
    form->addRow("B (m) :", width);
    form->addRow("H (kN) :", load);

    auto* gridBox = new QGroupBox("Grille (CORVAGridCtrl)", &dialog);
    auto* grid = new CORVAGridCtrl(gridBox);
    grid->setMinimumSize(460, 150);
    (new QVBoxLayout(gridBox))->addWidget(grid);
    FillLoadGrid(*grid);

    layout->addWidget(listBox, 0, 0);
    layout->addWidget(comboBox, 0, 1);
    layout->addWidget(gridBox, 1, 0);
    layout->addWidget(emptyBox, 1, 1);
    layout->addWidget(status, 2, 0, 1, 2);
    // The callback holds a plain pointer to the label, so it must not be called once the dialog is
    // destroyed.
    controls::SetDashboardRefresh([status] { status->setText("Tableau de bord rafraîchi"); });

    // Serves both as a flag and as the index of the file name in argv: 2 with exactly two
    // arguments, the first being --screenshot, otherwise 0.
    const int shot = argc == 3 && std::string(argv[1]) == "--screenshot" ? 2 : 0;
    if (shot) {
        dialog.show();
        list->SetCurSel(1);
        list->setFocus();
        // The picture is taken from inside the event loop, 100 ms after it starts, which leaves
        // the window time to be laid out and painted. Capturing by reference works because main
        // stays in exec until the lambda calls exit.
        QTimer::singleShot(100, [&] {
            const bool saved = dialog.grab().save(QString::fromLocal8Bit(argv[shot]), "PNG");
            if (!saved)
                std::fprintf(stderr, "cannot write %s\n", argv[shot]);
            // This value becomes the result of exec and so the exit status: 0 when the picture was
            // saved, 1 when it was not.
            app.exit(saved ? 0 : 1);
        });
        return app.exec();
    }
    dialog.show();
    return app.exec();
}
