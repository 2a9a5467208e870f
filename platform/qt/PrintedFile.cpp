#include "platform/qt/PrintedFile.h"

#include "platform/core/SystemErrors.h"

#include <QPaintEngine>
#include <QPrinter>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/RegularFile.h"
#include "platform/qt/FileNames.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QPrintDialog>

#include "platform/core/CheckedFormat.h"
#include "platform/core/ProtectedFiles.h"
#include "platform/core/UserMessages.h"

namespace platform {

namespace {

// "Impossible d'imprimer dans le fichier %s : %s."
constexpr int kPrintFileRefusedText = 45820;
// Its reasons for a folder the print cannot put its file in: "le dossier %s n'est pas accessible en
// écriture (permission non accordée)", "le dossier %s se trouve sur un système de fichiers en lecture seule".
constexpr int kFolderNotWritableReason = 52750;
constexpr int kReadOnlyFolderReason = 52751;
// "le dossier %s n'existe pas (il a pu être supprimé ou déplacé)": the document's folder removed since
// the print was proposed in it.
constexpr int kMissingFolderReason = 54121;

// Why no print can be written under `path` (a FIFO, a device, a file the user write-protected, a
// folder the user may not write or a read-only file system); empty when one can.
std::string PrintRefusal(const std::filesystem::path& path)
{
    if (const int refusal = ReplaceRefusal(path); refusal == kNotARegularFileError || refusal == kWriteProtectedError)
        return SystemErrorText(refusal, std::string());
    std::filesystem::path folder;
    if (const int refusal = FolderWriteRefusal(path, LinkRule::Replace, &folder); refusal != 0) {
        const int reason = refusal == EROFS ? kReadOnlyFolderReason : kFolderNotWritableReason;
        return FormatChecked(LookUpMessageText(reason), folder.string());
    }
    if (const std::filesystem::path missing = MissingFolder(path, LinkRule::Replace); !missing.empty())
        return FormatChecked(LookUpMessageText(kMissingFolderReason), missing.string());
    return {};
}
constexpr const char* kWatchedProperty = "platformPrintBoxFileNameChecked";

// The box checks its fields (and opens the file's name) in a slot of its own, which its buttons'
// "accepted" signal calls: that call is made to go through the check of the name first. A box that
// is not built so (another Qt) is left as it is.
void CheckNameBeforeTheBox(QPrintDialog& box)
{
    auto* buttons = box.findChild<QDialogButtonBox*>();
    auto* name = box.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (buttons == nullptr || name == nullptr || box.metaObject()->indexOfMethod("_q_checkFields()") < 0)
        return;
    if (!QObject::disconnect(buttons, SIGNAL(accepted()), &box, nullptr))
        return;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, [&box, name] {
        // The field is enabled when the box prints to a file; Qt opens its text as it stands.
        if (name->isEnabled() && !name->text().isEmpty()) {
            const std::filesystem::path path = PathFromQt(name->text());
            // Qt's box asks only whether the user may write the file, which root always may: a file
            // write-protected (chmod a-w) is refused here too, and so is a folder the print cannot put
            // its new file in, though the file there may be written (the print replaces it).
            if (const std::string refusal = PrintRefusal(path); !refusal.empty()) {
                UserMessage message;
                message.textId = kPrintFileRefusedText;
                message.text = FormatChecked(LookUpMessageText(kPrintFileRefusedText), path.string(), refusal);
                message.icon = MessageIcon::Error;
                ShowMessage(message);
                name->setFocus();
                return;
            }
        }
        QMetaObject::invokeMethod(&box, "_q_checkFields");
    });
}

class PrintBoxWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QPrintDialog*>(watched); box != nullptr && !box->property(kWatchedProperty).toBool()) {
                box->setProperty(kWatchedProperty, true);
                CheckNameBeforeTheBox(*box);
            }
        }
        return false;
    }
};

} // namespace

void CheckPrintBoxFileNames()
{
    static QPointer<PrintBoxWatch> watch; // gone with the application object it watches
    if (!watch.isNull() || QCoreApplication::instance() == nullptr)
        return;
    watch = new PrintBoxWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

std::filesystem::path PrintedFile(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return {};
    // While a preview draws, the printer paints through the preview's engine, which records
    // pictures; the PDF engine (and its file) is only used when the preview prints.
    if (const QPaintEngine* engine = printer.paintEngine(); engine != nullptr && engine->type() == QPaintEngine::Picture)
        return {};
    return PathFromQt(printer.outputFileName());
}

QString ProposedOutputName(const std::filesystem::path& proposed)
{
    if (proposed.empty() || QtCanShowFolder(proposed.parent_path()))
        return QtFromPath(proposed);
    return QtFromPath(proposed.filename());
}

std::filesystem::path PrintedFile(const QPrinter& printer, const std::filesystem::path& proposed)
{
    const std::filesystem::path printed = PrintedFile(printer);
    // The print box puts a bare name in the home folder.
    return printed.empty() ? printed : ChosenPathFromQt(printer.outputFileName(), proposed, QDir::homePath());
}

namespace {

// A PDF the writer finished ends with its end-of-file marker (and a line end): one cut short by a
// full disk or a failed write does not.
bool EndsAsAPdf(int writtenFd)
{
    // The writer's descriptor is write-only: the same file opened again for reading.
    const std::string self = "/proc/self/fd/" + std::to_string(writtenFd);
    const FileDescriptor file = OpenRegularFile(self);
    struct stat info {};
    if (!file || ::fstat(file.Get(), &info) != 0 || info.st_size < 16)
        return false;
    char tail[16];
    const ssize_t got = ::pread(file.Get(), tail, sizeof tail, info.st_size - static_cast<off_t>(sizeof tail));
    return got == static_cast<ssize_t>(sizeof tail) &&
           std::string_view(tail, sizeof tail).find("%%EOF") != std::string_view::npos;
}

} // namespace

PrintedFileWriter::~PrintedFileWriter()
{
    GiveNameBack();
}

void PrintedFileWriter::GiveNameBack()
{
    if (printer_ != nullptr)
        printer_->setOutputFileName(name_);
    printer_ = nullptr;
}

bool PrintedFileWriter::Open(QPrinter& printer, const std::filesystem::path& target)
{
    GiveNameBack();
    file_.Discard();
    error_.clear();
    errorNumber_ = 0;
    if (target.empty() || printer.outputFormat() != QPrinter::PdfFormat)
        return true;
    // A PDF is a file the program makes: a link under its name is replaced, never written through.
    if (!file_.Open(target, LinkRule::Replace)) {
        error_ = file_.Error();
        errorNumber_ = file_.ErrorNumber();
        return false;
    }
    printer_ = &printer;
    name_ = printer.outputFileName();
    // The printer opens its file by name: it is given the temporary file's own descriptor.
    printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(file_.Descriptor()));
    printer.setOutputFormat(QPrinter::PdfFormat);
    return true;
}

bool PrintedFileWriter::Commit()
{
    if (printer_ == nullptr)
        return error_.empty();
    GiveNameBack();
    if (!EndsAsAPdf(file_.Descriptor())) {
        error_ = "cannot write " + file_.Target().string() + ": the printed document is incomplete";
        errorNumber_ = kIncompletePrintError;
        file_.Discard();
        return false;
    }
    if (!file_.Commit()) {
        error_ = file_.Error();
        errorNumber_ = file_.ErrorNumber();
        return false;
    }
    return true;
}

} // namespace platform
