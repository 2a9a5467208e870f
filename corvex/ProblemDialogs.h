#pragma once
// The data dialogs of the three modes, opened by "Préparation des données":
// - bending pile: CDialProblemeCorvex (pile and loads in the user's units), the lateral-reaction
//   table CDialReactionLaterale, the import of a main-program project with its
//   CDialCoeffRheologique;
// - single pile: CDialProblemeNembra and its row editors (sections, soil, load increments);
// - pile group: CDialChargesGroupe and its row editors (geometry, head stiffnesses).
//
// Each main dialog edits a working copy of the whole problem and its nested dialogs edit that
// copy; the problem takes the copy only when the main dialog is confirmed, so a Cancel at any
// level leaves the document exactly as it was. Enter confirms, Escape cancels.

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

#include "corvex/ProblemRecords.h"
#include "corvex/TarvaneImport.h"
#include "corvex/UnitSystems.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace corvex {

class FiveRowWidget;

// The mode's data dialog on `problem`; true when it was confirmed (the problem then changed).
bool RunDataDialog(QWidget* parent, CorvexProblem& problem);

class CDialReactionLaterale : public QDialog {
    Q_OBJECT
public:
    CDialReactionLaterale(CorvexProblem& working, QWidget* parent = nullptr);
    QTableWidget* List() const { return list_; }
    QLineEdit* From() const { return from_; }
    QLineEdit* To() const { return to_; }
    QLineEdit* Y() const { return y_; }
    QLineEdit* Kh() const { return kh_; }
    QLineEdit* Pu() const { return pu_; }
    QCheckBox* GivenY() const { return givenY_; }
    QCheckBox* GivenKh() const { return givenKh_; }
    QCheckBox* GivenPu() const { return givenPu_; }

    void OnUpdate();           // "Mise à Jour"
    void OnDeleteSelection();  // "Supprimer la sélection"
    void OnDeleteAll();        // "Supprimer Tout"
    void reject() override;

private:
    void Fill();
    void OnRowClicked(int row);

    CorvexProblem& working_;
    std::unique_ptr<CTableProfondeur> saved_;
    double depthFactor_, lengthFactor_, khFactor_, puFactor_;
    QTableWidget* list_;
    QLineEdit *from_, *to_, *y_, *kh_, *pu_;
    QCheckBox *givenY_, *givenKh_, *givenPu_;
    bool filling_ = false;
};

class CDialCoeffRheologique : public QDialog {
    Q_OBJECT
public:
    explicit CDialCoeffRheologique(QWidget* parent = nullptr);
    // The choices as they stand (also after Cancel: the import uses them all the same).
    const RheologicalChoice& Choice() const { return choice_; }
    QLineEdit* Alpha0() const { return alpha0_; }
    QCheckBox* Step(int j) const { return steps_[static_cast<std::size_t>(j)]; }
    QLineEdit* StepDepth(int j) const { return depths_[static_cast<std::size_t>(j)]; }
    QLineEdit* StepAlpha(int j) const { return alphas_[static_cast<std::size_t>(j)]; }
    QRadioButton* FourB() const { return fourB_; }
    QRadioButton* LongTerm() const { return longTerm_; }
    QCheckBox* Reduction(int i) const { return i == 1 ? r1_ : r2_; }

    void accept() override;

private:
    void ReadFields();
    void OnStepClicked(int j);

    RheologicalChoice choice_;
    QLineEdit* alpha0_;
    std::array<QCheckBox*, 6> steps_{};
    std::array<QLineEdit*, 6> depths_{};
    std::array<QLineEdit*, 6> alphas_{};
    QRadioButton *twoB_, *fourB_, *shortTerm_, *longTerm_;
    QCheckBox *r1_, *r2_;
};

class CDialProblemeCorvex : public QDialog {
    Q_OBJECT
public:
    CDialProblemeCorvex(CorvexProblem& problem, QWidget* parent = nullptr);
    ~CDialProblemeCorvex() override;
    CorvexProblem& Working() { return *working_; }
    // 0..8: diameter, modulus, H, V, M, length, spacing, initial and final inertia.
    QLineEdit* Field(int i) const { return fields_[static_cast<std::size_t>(i)]; }
    QLabel* Unit(int i) const { return units_[static_cast<std::size_t>(i)]; }
    QPushButton* ReactionButton() const { return reaction_; }
    QPushButton* ImportButton() const { return import_; }

    void OpenReaction();
    // The import; `chooseFile` (tests) stands in for the file dialog when set.
    void Import();
    std::function<QString()> chooseFile;
    std::function<RheologicalChoice()> askRheology;

    void accept() override;

private:
    bool ReadFields(std::array<double, 9>& values);
    void ShowFields();

    CorvexProblem& problem_;
    std::unique_ptr<CorvexProblem> working_;
    std::array<QLineEdit*, 9> fields_{};
    std::array<QLabel*, 9> units_{};
    std::array<QString, 9> labels_{};
    std::array<Quantity, 9> quantities_{};
    QPushButton *reaction_, *import_;
};

// A five-row editor in a dialog, over a copy of the working problem that goes back only on OK.
class CRowEditorDialog : public QDialog {
    Q_OBJECT
public:
    using Get = std::function<float(const CorvexProblem&, int entry, int column)>;
    using Set = std::function<void(CorvexProblem&, int entry, int column, float value)>;
    CRowEditorDialog(const QString& caption, CorvexProblem& working, int count, QStringList heads,
                     std::function<QString(int)> label, Get get, Set set, QWidget* parent = nullptr,
                     std::function<QString(const CorvexProblem&, int entry, int column)> computed = {},
                     int computedColumns = 0);
    ~CRowEditorDialog() override;
    FiveRowWidget* Editor() const { return editor_; }
    void accept() override;

private:
    CorvexProblem& working_;
    std::unique_ptr<CorvexProblem> local_;
    FiveRowWidget* editor_;
};

class CDialProblemeNembra : public QDialog {
    Q_OBJECT
public:
    CDialProblemeNembra(CorvexProblem& problem, QWidget* parent = nullptr);
    ~CDialProblemeNembra() override;
    CorvexProblem& Working() { return *working_; }
    // 0 length, 1 base diameter, 2 Poisson, 3 sections, 4 bases, 5 discontinuity depth,
    // 6 its modulus, 7 increments.
    QLineEdit* Field(int i) const { return fields_[static_cast<std::size_t>(i)]; }
    QCheckBox* Uniform() const { return uniform_; }
    QCheckBox* SameProperties() const { return same_; }
    QCheckBox* Discontinuity() const { return discontinuity_; }
    QPushButton* SectionsButton() const { return sections_; }
    QPushButton* SoilButton() const { return soil_; }
    QPushButton* IncrementsButton() const { return increments_; }

    bool StoreFields();  // false (with a message) when a field is refused
    void OpenSections();
    void OpenSoil();
    void OpenIncrements();
    void accept() override;

private:
    void ShowDiscontinuity();

    CorvexProblem& problem_;
    std::unique_ptr<CorvexProblem> working_;
    std::array<QLineEdit*, 8> fields_{};
    QCheckBox *uniform_, *same_, *discontinuity_;
    QLabel *depthLabel_, *modulusLabel_;
    QPushButton *sections_, *soil_, *increments_;
};

class CDialChargesGroupe : public QDialog {
    Q_OBJECT
public:
    CDialChargesGroupe(CorvexProblem& problem, QWidget* parent = nullptr);
    ~CDialChargesGroupe() override;
    CorvexProblem& Working() { return *working_; }
    QLineEdit* Count() const { return count_; }
    QLineEdit* Load(int k) const { return loads_[static_cast<std::size_t>(k)]; }
    QPushButton* GeometryButton() const { return geometry_; }
    QPushButton* StiffnessButton() const { return stiffness_; }

    bool StoreFields();
    void OpenGeometry();
    void OpenStiffness();
    void accept() override;

private:
    CorvexProblem& problem_;
    std::unique_ptr<CorvexProblem> working_;
    QLineEdit* count_;
    std::array<QLineEdit*, 6> loads_{};
    QPushButton *geometry_, *stiffness_;
};

}  // namespace corvex
