#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"
#include "platform/core/ReadFile.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/PrintedFile.h"
#include "platform/qt/tests/PrintBoxScript.h"
#include "platform/core/SystemErrors.h"

namespace fs = std::filesystem;

namespace {

// The file a print writes is the PDF file when the printer prints to one; a print preview drawing
// through the same printer writes nothing, and its print button writes the file.
TEST(PrintedFile, IsThePdfFileOfAPrintAndNothingWhileAPreviewDraws)
{
    QPrinter paper(QPrinter::HighResolution);
    EXPECT_TRUE(platform::PrintedFile(paper).empty()) << "a printer, or no file chosen";

    QTemporaryDir folder;
    const fs::path pdf = fs::path(folder.path().toStdString()) / "etude.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    EXPECT_EQ(platform::PrintedFile(printer), pdf);

    std::vector<fs::path> seen;
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* p) { seen.push_back(platform::PrintedFile(*p)); });
    preview.updatePreview();
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.back().empty()) << "the preview's own drawing";
    preview.print();
    EXPECT_EQ(seen.back(), pdf) << "the preview's print button";
}

} // namespace

namespace {

std::string FileBytes(const fs::path& path)
{
    std::string bytes;
    platform::ReadFileBytes(path, bytes);
    return bytes;
}

bool PrintOnePage(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.drawRect(10, 10, 100, 100);
    return painter.end();
}

// The printer prints into a file of ours and the name checked gets it by a rename: a name whose
// bytes Qt's text cannot hold is written as it is (not as Qt would spell it, which may be another
// file), and a link planted under the name between the check and the print is never written through
// nor renamed over: whoever put it there meant it, and the print is refused with that reason.
TEST(PrintedFile, ThePrintGoesToTheNameCheckedAndNeverThroughALinkPlantedLater)
{
    QTemporaryDir temporary;
    const fs::path folder = platform::PathFromQt(temporary.path());
    const fs::path latin1 = folder / "r\xe9sultat.pdf";           // not UTF-8
    const fs::path asQtSpellsIt = folder / "r\xef\xbf\xbdsultat.pdf"; // U+FFFD where the byte was
    ASSERT_TRUE(platform::WriteFileAtomically(asQtSpellsIt, "the project"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(platform::QtFromPath(latin1));
    platform::PrintedFileWriter file;
    ASSERT_TRUE(file.Open(printer, latin1)) << file.Error();
    ASSERT_TRUE(PrintOnePage(printer));
    ASSERT_TRUE(file.Commit()) << file.Error();
    EXPECT_EQ(FileBytes(latin1).substr(0, 5), "%PDF-");
    EXPECT_EQ(FileBytes(asQtSpellsIt), "the project");
    EXPECT_EQ(printer.outputFileName(), platform::QtFromPath(latin1)) << "the printer keeps the user's name";

    // Checked, then a link to the project planted under the name before the printer writes.
    const fs::path project = folder / "projet.tvx";
    ASSERT_TRUE(platform::WriteFileAtomically(project, "the project"));
    const fs::path pdf = folder / "sortie.pdf";
    printer.setOutputFileName(platform::QtFromPath(pdf));
    ASSERT_TRUE(file.Open(printer, platform::PrintedFile(printer))) << file.Error();
    fs::create_symlink(project, pdf);
    ASSERT_TRUE(PrintOnePage(printer));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.ErrorNumber(), platform::kLateLinkError) << file.Error();
    EXPECT_EQ(FileBytes(project), "the project");
    EXPECT_TRUE(fs::is_symlink(pdf));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 4) << "no temporary file left";
    fs::remove(pdf);
    ASSERT_TRUE(file.Open(printer, pdf)) << file.Error();
    ASSERT_TRUE(PrintOnePage(printer));
    ASSERT_TRUE(file.Commit()) << file.Error();
    EXPECT_EQ(FileBytes(pdf).substr(0, 5), "%PDF-");

    // A folder that is not there: refused with the system's reason, nothing printed.
    EXPECT_FALSE(file.Open(printer, folder / "absent" / "x.pdf"));
    EXPECT_EQ(file.ErrorNumber(), ENOENT) << file.Error();

    // A print that was not finished (the painter never ended) is not renamed over the name.
    const std::string before = FileBytes(pdf);
    ASSERT_TRUE(file.Open(printer, pdf));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(FileBytes(pdf), before);
    // Said by its number, for a reason in the user's language (it was English inside the message).
    EXPECT_EQ(file.ErrorNumber(), platform::kIncompletePrintError) << file.Error();
}

// The PDF a program proposed (the project's name with .pdf) is the file printed while the printer
// still names it, even when Qt's text cannot hold its bytes; another name the user typed is taken
// through the file-name encoding.
TEST(PrintedFile, TheProposedNameIsPrintedWithItsOwnBytes)
{
    const fs::path proposed = "/tmp/projet-r\xe9gion.pdf"; // not UTF-8
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(platform::QtFromPath(proposed));
    EXPECT_EQ(platform::PrintedFile(printer, proposed), proposed);
    EXPECT_EQ(platform::PrintedFile(printer), fs::path("/tmp/projet-r\xef\xbf\xbdgion.pdf")) << "Qt's spelling";
    printer.setOutputFileName(QStringLiteral("/tmp/autre-r\u00e9gion.pdf"));
    EXPECT_EQ(platform::PrintedFile(printer, proposed), fs::path("/tmp/autre-r\xc3\xa9gion.pdf"));
    printer.setOutputFileName(QString());
    EXPECT_TRUE(platform::PrintedFile(printer, proposed).empty()) << "printing on paper: no file";
}

// Qt's print box opens the name of a print to a file before it closes, to see whether it can write
// there: a FIFO without a reader held the program for ever (a device would be opened to write). The
// name is looked at first, as the writers look at it: a FIFO, a link to one, a device is refused
// with its reason, nothing opens it and the box stays open for another name; so is a name in a folder
// that is no longer there. Any other name goes on to the box's own checks (here, its question whether
// to replace a file).
TEST(PrintedFile, ThePrintBoxRefusesANameNoWriterReplacesBeforeAnythingOpensIt)
{
    // The watch is the application object's: this test program's is the programs' own.
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    QTemporaryDir temporary;
    const fs::path folder = platform::PathFromQt(temporary.path());
    platform::test::WatchedFifo fifo(folder / "tube.pdf");
    platform::test::WatchedFifo linked(folder / "autre-tube");
    ASSERT_TRUE(fifo.Ready() && linked.Ready());
    fs::create_symlink(linked.Path(), folder / "lien.pdf");
    const std::string notAFile = "ce n'est pas un fichier ordinaire (un tube nommé, un périphérique ou un socket), qui "
                                 "n'est ni remplacé ni supprimé";

    const fs::path refused[] = {fifo.Path(), folder / "lien.pdf", "/dev/null"};
    for (const fs::path& name : refused) {
        messages.Clear();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        QPrintDialog box(&printer);
        platform::test::PrintBoxScript script(name);
        EXPECT_EQ(box.exec(), QDialog::Rejected) << name << ": the box stays open, closed by the user";
        EXPECT_TRUE(script.Pressed()) << name;
        EXPECT_TRUE(script.Questions().isEmpty()) << name << ": " << script.Questions().join('|').toStdString();
        EXPECT_EQ(messages.ShownTexts(),
                  std::vector<std::string>{"Impossible d'imprimer dans le fichier " + name.string() + " : " + notAFile + "."})
            << name;
    }
    // A folder removed (or moved) since the print was proposed in it: said so, the box stays open.
    {
        messages.Clear();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        QPrintDialog box(&printer);
        const fs::path gone = folder / "etude" / "pieu.pdf";
        platform::test::PrintBoxScript script(gone);
        EXPECT_EQ(box.exec(), QDialog::Rejected);
        EXPECT_TRUE(script.Pressed());
        EXPECT_TRUE(script.Questions().isEmpty()) << script.Questions().join('|').toStdString();
        EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"Impossible d'imprimer dans le fichier " + gone.string() +
                                                                  " : le dossier " + (folder / "etude").string() +
                                                                  " n'existe pas (il a pu être supprimé ou déplacé)."});
        EXPECT_FALSE(fs::exists(folder / "etude"));
    }
    EXPECT_FALSE(fifo.OpenedToWrite());
    EXPECT_FALSE(linked.OpenedToWrite());
    EXPECT_EQ(fs::symlink_status(fifo.Path()).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(folder / "lien.pdf"));

    // A file that is there: the box's own question, and the box closes on Yes; a new name closes it.
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "ancien.pdf", "kept"));
    for (const char* name : {"ancien.pdf", "nouveau.pdf"}) {
        messages.Clear();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        QPrintDialog box(&printer);
        platform::test::PrintBoxScript script(folder / name);
        EXPECT_EQ(box.exec(), QDialog::Accepted) << name;
        EXPECT_EQ(script.Questions().size(), std::string(name) == "ancien.pdf" ? 1 : 0) << name;
        EXPECT_TRUE(messages.Shown().empty()) << name;
        EXPECT_EQ(platform::PrintedFile(printer), folder / name);
    }
    EXPECT_EQ(FileBytes(folder / "ancien.pdf"), "kept") << "the box writes nothing";
    EXPECT_FALSE(fs::exists(folder / "nouveau.pdf"));
    platform::SetMessageTextLookup({});
}

} // namespace
