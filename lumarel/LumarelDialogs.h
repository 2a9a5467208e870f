#pragma once
// The title-block dialog, the data check before a calculation, the progress of a run and the
// About box of Lumarel.

#include "lumarel/ConsolidationRun.h"

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QProgressBar;

namespace lumarel {

class CCartoucheTassement;

// "Saisie du cartouche": the eight texts of the title block, each with its length limit. The
// title block changes only on OK, and only when every text is within its limit.
class CDialSaisieCartouche : public QDialog {
    Q_OBJECT
public:
    struct Field {
        int id;                                  // control id
        const char* label;
        std::string CCartoucheTassement::*member;
        int maxLength;                           // characters
    };
    static const std::vector<Field>& Fields();

    CDialSaisieCartouche(CCartoucheTassement& cartouche, QWidget* parent = nullptr);
    QLineEdit* Edit(int id) const;

    void accept() override;

private:
    CCartoucheTassement& cartouche_;
    std::vector<QLineEdit*> edits_;
};

// "Vérification des données": every message of the study-wide check, in red. Run() ends at once
// with 0 when the study is clean, else shows the list and returns its number of lines.
class CDialVerificationDonnees : public QDialog {
    Q_OBJECT
public:
    CDialVerificationDonnees(const std::vector<std::string>& messages, QWidget* parent = nullptr);
    static int Run(const LumarelStudy& study, QWidget* parent);
    QListWidget* List() const { return list_; }
    int MessageCount() const;

    void accept() override { done(MessageCount()); }
    void reject() override { done(MessageCount()); }

private:
    QListWidget* list_;
};

// Shows one window at a time next to the main window: moved 20 pixels right of and 90 pixels
// below the reference window's top-left corner, keeping its size. Showing another window hides
// the one shown before (the material window and the progress of a run share it).
class CAffichageFenetre {
public:
    void Afficher(QWidget* window, QWidget* reference);
    void Masquer();
    bool IsShowing() const { return showing_; }

private:
    QWidget* window_ = nullptr;
    bool showing_ = false;
};

// "Calcul en cours": the progress bar of a run, one step per engine run; placed 20 pixels right
// of and 90 pixels below the main window's top-left corner.
class CDialCalculEnCours : public QDialog, public RunProgress {
    Q_OBJECT
public:
    // `placement`, when given, shows the window next to the main window (the parent).
    explicit CDialCalculEnCours(QWidget* parent = nullptr, CAffichageFenetre* placement = nullptr);
    void Start() { SetRange(100); }
    void SetRange(int n);
    void Show(int range) override;
    void Step() override;
    void Hide() override;
    QProgressBar* Bar() const { return bar_; }

private:
    QProgressBar* bar_;
    CAffichageFenetre* placement_;
};

// The About box: the program icon, "Lumarel V1.03 du 06/07/2007" and OK.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    static QString VersionLine();
};

}  // namespace lumarel
