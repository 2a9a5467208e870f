#pragma once
// The small windows that the deep foundation pages open: the slope beside the piles (a single pile
// or a pile group) and the width discontinuity towards the toe. Each stores its values on its own
// "Terminer" only; "Annuler", Escape and the close box store nothing.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class CFondationProf;

// The slope: angle beta (degrees), distance d (m) and whether the piles take it into account.
class CDialDefTalus : public QDialog {
    Q_OBJECT
public:
    CDialDefTalus(double& angle, double& distance, bool& slope, QWidget* parent);
    void accept() override;

private:
    double& angle_;
    double& distance_;
    bool& slope_;
    QLineEdit* angleEdit_ = nullptr;
    QLineEdit* distanceEdit_ = nullptr;
    QCheckBox* slopeBox_ = nullptr;
};

// The slope of the single pile under lateral loads.
class CDialDefTalusPI : public CDialDefTalus {
    Q_OBJECT
public:
    explicit CDialDefTalusPI(QWidget* parent = nullptr);
};

// The slope beside a pile group.
class CDialDefTalusGP : public CDialDefTalus {
    Q_OBJECT
public:
    explicit CDialDefTalusGP(QWidget* parent = nullptr);
};

// The width of the pile from a depth down (an enlarged base), a number or an expression in B.
class DialDicontB : public QDialog {
    Q_OBJECT
public:
    explicit DialDicontB(CFondationProf& pile, QWidget* parent = nullptr);
    void accept() override;

private:
    CFondationProf& pile_;
    QCheckBox* enlarged_ = nullptr;
    QLineEdit* depth_ = nullptr;
    QLineEdit* width_ = nullptr;
};
