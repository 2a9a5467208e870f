#pragma once
// The shell's small windows: the progress window of a calculation, the popup placer that shows one
// modeless window beside the main window, and the custom zoom, print margins and page-export dialogs.
// Each modal dialog checks its fields in Validate(), which the dialog's OK runs and tests call
// directly; a faulty field keeps the dialog open after its message.

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "tarvane/controls/TarvaneDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QRadioButton;

// "Calcul en cours": shown while a calculation runs.
class CDialBarreProgression : public QWidget {
    Q_OBJECT
public:
    explicit CDialBarreProgression(QWidget* parent);
    QLabel* Label() const { return label_; }
    // Its texts from the interface table (the window lives as long as the frame: a language chosen
    // since it was made shows at its next showing).
    void TranslateTexts();

private:
    QLabel* label_;
};

// Shows one modeless window at a time at an offset from the main window's top-left corner.
class CPopup {
public:
    void ShowAt(QWidget* window, int dx, int dy);
    void Hide();
    bool m_bShown = false;
    QPointer<QWidget> m_pShownWnd;
};

class CDialZoomPerso : public CTarvaneDialog {
    Q_OBJECT
public:
    CDialZoomPerso(int zoomPercent, QWidget* parent = nullptr);
    bool UpdateData(bool save) override;
    QLineEdit* Field() const { return field_; }
    int m_nZoom;

private:
    QLineEdit* field_;
};

class CDialMarges : public QDialog {
    Q_OBJECT
public:
    // Margins in cm and the keep-aspect flag, checked against a paper of the given size (cm).
    CDialMarges(double top, double left, double right, double bottom, bool keepAspect, double paperWidthCm,
                double paperHeightCm, QWidget* parent = nullptr);
    // Reads the fields; false after a message when one is not a number or the margins leave no
    // printable area (the range message names the largest value the field may take).
    bool Validate();
    void accept() override;
    QLineEdit* Field(int i) const { return fields_[i]; } // 0 top, 1 left, 2 right, 3 bottom
    QCheckBox* KeepAspectBox() const { return keep_; }

    double m_dTop, m_dLeft, m_dRight, m_dBottom;
    bool m_bKeepAspect;

private:
    QLineEdit* fields_[4];
    QCheckBox* keep_;
    double paperWidthCm_, paperHeightCm_;
};

// "Exportation": the page to copy to the clipboard, one of the `pageCount` pages of the list. A
// number that is no page is refused with the range and the dialog stays open to mend it.
class CDialExport : public QDialog {
    Q_OBJECT
public:
    explicit CDialExport(int pageCount, QWidget* parent = nullptr);
    bool Validate();
    void accept() override;
    QLineEdit* Field() const { return field_; }
    int m_nPage = 1;

private:
    QLineEdit* field_;
    int pageCount_;
};

// "Configuration de l'impression": the printer, the paper and its orientation. The margins are the
// program's own (its margins dialog), so this box has none.
class PrintSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintSetupDialog(QPrinter& printer, QWidget* parent = nullptr);
    QComboBox* Printers() const { return printers_; }
    QComboBox* Papers() const { return papers_; }
    // Sets the printer from the fields.
    void accept() override;

private:
    QPrinter& printer_;
    QComboBox* printers_;
    QComboBox* papers_;
    QRadioButton* portrait_;
    QRadioButton* landscape_;
};

// The page number the user chose in the export dialog, from 1 to `pageCount`; 0 when the dialog was
// cancelled.
int AskExportPage(QWidget* parent, int pageCount);
