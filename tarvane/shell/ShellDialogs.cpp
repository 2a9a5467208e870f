/*
 * Puts the shell's small windows together from Qt widgets, with captions looked up by number in
 * the interface table, and checks what the user types. In the margins and export dialogs OK runs
 * Validate(), which copies the fields into the public members only once they pass, so a refused or
 * cancelled dialog keeps its earlier values. The zoom dialog does the same work in UpdateData().
 * The print setup box writes its choices straight into the QPrinter it was given, which must
 * outlive it.
 */
#include "tarvane/shell/ShellDialogs.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/shell/ShellRules.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString Text(int id)
{
    return QString::fromStdString(GetText(id));
}

QDialogButtonBox* Buttons(QDialog* dialog, int okText)
{
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = box->addButton(Text(okText), QDialogButtonBox::AcceptRole);
    box->addButton(Text(101), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    // QDialog::accept is virtual, so this pointer calls the dialog's own override and OK passes
    // through its checks.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

// On failure the text is left selected after the message, so the user can type over it. Callers
// pass a local and copy it to their member after their own range check.
bool ReadInt(QLineEdit* field, int& value)
{
    if (platform::ParseInt(field->text().trimmed().toStdString(), value))
        return true;
    platform::ShowMessage(58014, platform::MessageIcon::Warning);
    field->setFocus();
    field->selectAll();
    return false;
}

} // namespace

CDialBarreProgression::CDialBarreProgression(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowTitleHint)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, QColor(100, 100, 100));
    setPalette(p);
    label_ = new QLabel(this);
    QFont font("Liberation Sans");
    font.setPixelSize(33);
    font.setWeight(QFont::ExtraBold);
    font.setItalic(true);
    label_->setFont(font);
    label_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    resize(460, 160);
    TranslateTexts();
}

void CDialBarreProgression::TranslateTexts()
{
    setWindowTitle(Text(1200));
    label_->setText(Text(1200));
}

void CPopup::ShowAt(QWidget* window, int dx, int dy)
{
    // An earlier window goes first, which keeps one on screen at a time. The QPointer turns null
    // if that window was destroyed meanwhile, so a deleted window is not touched.
    if (m_bShown && m_pShownWnd)
        m_pShownWnd->hide();
    m_bShown = false;
    m_pShownWnd = window;
    if (window == nullptr)
        return;
    // The offset counts from the client area of the parent's top-level window, without its frame:
    // with that corner at (100, 50), dx 20 and dy 30 give (120, 80). A window without a parent is
    // placed from the screen origin.
    QWidget* main = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
    const QPoint corner = main != nullptr ? main->geometry().topLeft() : QPoint(0, 0);
    window->move(corner.x() + dx, corner.y() + dy);
    window->show();
    m_bShown = true;
}

void CPopup::Hide()
{
    if (m_pShownWnd)
        m_pShownWnd->hide();
    // The pointer stays set: m_bShown is what tells ShowAt whether there is a window to hide.
    m_bShown = false;
}

CDialZoomPerso::CDialZoomPerso(int zoomPercent, QWidget* parent) : CTarvaneDialog(parent), m_nZoom(zoomPercent)
{
    setWindowTitle(Text(2680));
    field_ = new QLineEdit(QString::number(zoomPercent), this);
    new NumericFieldFilter(field_, NumericSign::PositiveOnly);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Text(2681), this));
    row->addWidget(field_);
    row->addWidget(new QLabel(QString::fromStdString(FormatText(2682)), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(Buttons(this, 104));
}

// With `save` false the field is refreshed from m_nZoom. With `save` true the field is read, and
// m_nZoom changes only for a whole number from kZoomMin to kZoomMax, both included.
bool CDialZoomPerso::UpdateData(bool save)
{
    if (!save) {
        field_->setText(QString::number(m_nZoom));
        return true;
    }
    int value = 0;
    if (!ReadInt(field_, value))
        return false;
    if (value < kZoomMin || value > kZoomMax) {
        platform::ShowMessage(FormatText(58015, kZoomMin, kZoomMax), platform::MessageIcon::Warning);
        field_->setFocus();
        field_->selectAll();
        return false;
    }
    m_nZoom = value;
    return true;
}

CDialMarges::CDialMarges(double top, double left, double right, double bottom, bool keepAspect, double paperWidthCm,
                         double paperHeightCm, QWidget* parent)
    : QDialog(parent), m_dTop(top), m_dLeft(left), m_dRight(right), m_dBottom(bottom), m_bKeepAspect(keepAspect),
      paperWidthCm_(paperWidthCm), paperHeightCm_(paperHeightCm)
{
    setWindowTitle(Text(2100));
    auto* form = new QFormLayout;
    // This order is shared by the captions 2101 to 2104, Field(i), MarginsCm and the field index
    // CheckPrintMargins returns; changing it in one place would put a value or the focus on the
    // wrong margin.
    const double values[4] = {top, left, right, bottom};
    for (int i = 0; i < 4; ++i) {
        fields_[i] = new QLineEdit(QString::fromStdString(platform::StringPrintf("%g", values[i])), this);
        new NumericFieldFilter(fields_[i], NumericSign::PositiveOnly);
        form->addRow(Text(2101 + i), fields_[i]);
    }
    keep_ = new QCheckBox(Text(2105), this);
    keep_->setChecked(keepAspect);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(keep_);
    layout->addWidget(Buttons(this, 100));
    FitToTitle(this);
}

bool CDialMarges::Validate()
{
    double values[4];
    for (int i = 0; i < 4; ++i) {
        if (!platform::ParseDouble(fields_[i]->text().trimmed().toStdString(), values[i])) {
            platform::ShowMessage(43601, platform::MessageIcon::Warning);
            fields_[i]->setFocus();
            return false;
        }
    }
    const MarginCheck check =
        CheckPrintMargins(MarginsCm{values[0], values[1], values[2], values[3]}, paperWidthCm_, paperHeightCm_);
    // The bound is shown to one decimal. Rounding adds at most 0.05 cm, less than the 0.1 cm
    // CheckPrintMargins holds back, so a bound above 0 is accepted when typed.
    if (!check.ok) {
        // A margin that leaves no paper would print nothing, or divide by a zero page size.
        platform::ShowMessage(FormatText(20186, "0", platform::StringPrintf("%.1f", check.maxCm).c_str()),
                              platform::MessageIcon::Warning);
        fields_[check.field]->setFocus();
        fields_[check.field]->selectAll();
        return false;
    }
    m_dTop = values[0];
    m_dLeft = values[1];
    m_dRight = values[2];
    m_dBottom = values[3];
    m_bKeepAspect = keep_->isChecked();
    return true;
}

void CDialMarges::accept()
{
    if (Validate())
        QDialog::accept();
}

CDialExport::CDialExport(int pageCount, QWidget* parent) : QDialog(parent), pageCount_(pageCount)
{
    setWindowTitle(Text(1950));
    field_ = new QLineEdit(QString::number(m_nPage), this);
    new NumericFieldFilter(field_, NumericSign::PositiveOnly);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Text(1951), this));
    row->addWidget(field_);
    row->addWidget(new QLabel(Text(1952), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(Buttons(this, 104));
    FitToTitle(this);
}

bool CDialExport::Validate()
{
    int value = 0;
    if (!ReadInt(field_, value))
        return false;
    // Pages count from 1: of 12 pages, 12 passes while 0 and 13 are refused. A pageCount of 0
    // refuses every number.
    if (value < 1 || value > pageCount_) {
        platform::UserMessage message;
        message.textId = 10141;
        message.text = FormatText(10141, pageCount_);
        platform::ShowMessage(message);
        field_->setFocus();
        field_->selectAll();
        return false;
    }
    m_nPage = value;
    return true;
}

void CDialExport::accept()
{
    if (Validate())
        QDialog::accept();
}

PrintSetupDialog::PrintSetupDialog(QPrinter& printer, QWidget* parent) : QDialog(parent), printer_(printer)
{
    // An '&' marks a shortcut letter in a menu or button caption, but a window title would show it
    // as it is.
    setWindowTitle(Text(20151).remove('&'));
    printers_ = new QComboBox(this);
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty()) {
        // Without a printer the print command writes a PDF file.
        printers_->addItem(Text(42461));
        // accept() reads this disabled state to know that the entry is no printer name.
        printers_->setEnabled(false);
    } else {
        printers_->addItems(names);
        const QString current = printer.printerName().isEmpty() ? QPrinterInfo::defaultPrinterName() : printer.printerName();
        // indexOf gives -1 for a name that is not in the list; max turns it into the first entry.
        printers_->setCurrentIndex(std::max(0, static_cast<int>(names.indexOf(current))));
    }
    papers_ = new QComboBox(this);
    const QPageSize::PageSizeId current = printer.pageLayout().pageSize().id();
    // The first item added becomes the current one, so a paper outside these five shows as A4. The
    // id travels as item data, which accept() reads back instead of the displayed name.
    for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter, QPageSize::Legal}) {
        papers_->addItem(QPageSize::name(id), static_cast<int>(id));
        if (id == current)
            papers_->setCurrentIndex(papers_->count() - 1);
    }
    // Radio buttons with the same parent exclude each other, so accept() needs to look at one of
    // them only.
    portrait_ = new QRadioButton(Text(42464), this);
    landscape_ = new QRadioButton(Text(42465), this);
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? landscape_ : portrait_)->setChecked(true);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(portrait_);
    orientation->addWidget(landscape_);
    orientation->addStretch();
    auto* form = new QFormLayout;
    form->addRow(Text(42460), printers_);
    form->addRow(Text(42462), papers_);
    form->addRow(Text(42463), orientation);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Buttons(this, 100));
    FitToTitle(this);
}

void PrintSetupDialog::accept()
{
    if (printers_->isEnabled())
        printer_.setPrinterName(printers_->currentText());
    printer_.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(papers_->currentData().toInt())));
    printer_.setPageOrientation(landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QDialog::accept();
}

int AskExportPage(QWidget* parent, int pageCount)
{
    CDialExport dialog(pageCount, parent);
    // 0 is free to mean cancelled because Validate() lets no page below 1 through.
    return dialog.exec() == QDialog::Accepted ? dialog.m_nPage : 0;
}
