#pragma once
// The six small dialogs of Brisquet: title block (131), beam geometry (132), iterations (137),
// value on a range of stations (138), non-linear curve (136) and overlap (139). Each edits the
// record it is given only on OK, after every field has been read; a field that is not a number
// keeps the dialog open with its message and the focus on it. Controls carry their template
// numbers as object names ("c1000") for the tests.
#include <QDialog>

#include <array>
#include <map>
#include <utility>
#include <vector>

#include <QString>

#include "brisquet/StationEditor.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace brisquet {

// Shared field reading of the dialogs.
class BrisquetDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    QLineEdit* AddEdit(int id);
    // False after the field's message, with the focus on the field.
    bool ReadInt(int id, int& value);
    bool ReadInt(int id, int min, int max, int& value);
    bool ReadReal(int id, double& value);
    bool ReadReal(int id, double min, double max, double& value);
    QLineEdit* Edit(int id) const;
    void SetText(int id, const std::string& text);
    // Shows a real in its field; ReadReal gives it back whole while the field shows it as it was
    // filled, so that a dialog left as it was changes nothing: a value the field shows rounded (a
    // curve point is its base times its multiplier, -0.0495 x 500 is not -24.75 to the last bit)
    // is not replaced by the number its text reads as.
    void ShowReal(int id, double value);
    // OK and "Annuler" at the bottom; OK the default button (Enter), Escape cancels.
    QWidget* Buttons(const std::function<void()>& onOk);
    // Shown at least as wide as its title, which the window frame would otherwise cut in the middle.
    void showEvent(QShowEvent* event) override;

private:
    // The text each field was filled with by ShowReal, and the value it shows.
    std::map<int, std::pair<QString, double>> shown_;
};

class TitleDialog : public BrisquetDialog {
    Q_OBJECT
public:
    TitleDialog(DeckTables& tables, QWidget* parent = nullptr);

private:
    DeckTables& tables_;
};

class GeometryDialog : public BrisquetDialog {
    Q_OBJECT
public:
    GeometryDialog(WorkingCopy& copy, int step, QWidget* parent = nullptr);

private:
    void UpdateLength();
    void UpdateModulusFields();
    void Accept();
    WorkingCopy& copy_;
    int step_;
    QCheckBox* useModulus_ = nullptr;
    std::array<QWidget*, 4> modulusWidgets_{};
    bool hasOwn_ = false;  // the step has a geometry of its own
    std::vector<QString> shownTexts_;  // the fields as the dialog opened
    bool shownWithModulus_ = false;
};

class IterationsDialog : public BrisquetDialog {
    Q_OBJECT
public:
    IterationsDialog(WorkingCopy& copy, int step, QWidget* parent = nullptr);

private:
    WorkingCopy& copy_;
    int step_;
};

class ValueDialog : public BrisquetDialog {
    Q_OBJECT
public:
    ValueDialog(ValueEdit& edit, QWidget* parent = nullptr);

private:
    ValueEdit& edit_;
    bool filling_ = true;
};

class CurveDialog : public BrisquetDialog {
    Q_OBJECT
public:
    CurveDialog(CurveEdit& edit, QWidget* parent = nullptr);
    int FirstPointShown() const { return first_; }
    QScrollBar* ScrollBar() const { return scroll_; }

private:
    bool StoreRows();
    void ShowRows();
    void PointsChanged();
    void Scrolled(int action);
    // The fields of the curve shown from the buffer; read back into it (false after a field's message).
    void LoadFields();
    bool ReadFields();
    // A blended pair: shows the other curve of the pair (true) or the curve picked.
    void ShowCurve(bool other);
    CurveEdit& edit_;
    CurvePoints buffer_;  // the curve shown
    CurvePoints other_;   // the other curve of a blended pair
    bool showingOther_ = false;
    int first_ = 0;
    QScrollBar* scroll_ = nullptr;
    QCheckBox* symmetric_ = nullptr;
    std::array<QLabel*, 5> labels_{};
    std::array<QRadioButton*, 2> pairButtons_{};
};

class OverlapDialog : public BrisquetDialog {
    Q_OBJECT
public:
    OverlapDialog(Overlap& overlap, QWidget* parent = nullptr);

private:
    Overlap& overlap_;
};

}  // namespace brisquet
