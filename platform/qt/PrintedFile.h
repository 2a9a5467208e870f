#pragma once
// The file a print writes, for the check that it is none of the program's own inputs
// (platform::InputFiles): Qt's print dialog asks only whether to replace the file.
//
//   const std::filesystem::path pdf = platform::PrintedFile(printer);
//   if (const auto clash = inputs.ClashWith(pdf)) ... refuse
//   platform::PrintedFileWriter file;
//   if (!file.Open(printer, pdf)) ... say file.Error()
//   paint on the printer ...
//   if (!file.Commit()) ... say file.Error()     // the earlier file under that name is intact
//
// The printer never opens the name that was checked: a link planted under it after the check, or
// a name whose bytes Qt's text cannot hold, would make it write elsewhere. It prints into a
// temporary file in the destination folder, renamed over the checked name once the print is whole;
// a failed print leaves the earlier file as it was.
//
// A print preview paints the same printer into memory (its pages are kept as pictures): it
// writes no file, even when the printer is set to a PDF file, and is never refused.

#include <filesystem>
#include <string>

#include <QString>

#include "platform/core/AtomicFile.h"

class QPrinter;

namespace platform {

// Qt's print box opens the name of a print to a file (to see whether it can write there) as its
// print button is pressed, before the program's own checks: a FIFO under that name would hold the
// program for ever, waiting for a reader, and a device would be opened to write. Installs, once, the
// application-wide watch that makes every print box (the program's, the preview's) look at the name
// first: a name under which no writer puts a file (ReplaceRefusal: a FIFO, a device, a socket, also
// through a link; a file the user has write-protected; FolderWriteRefusal: a folder the user may not
// write, a read-only file system, texts 52750-52751) is refused with its reason (text 45820),
// nothing opens it and the box stays open
// for another name; any other name goes on to the box's own checks (a folder, a file that cannot be
// written, whether to replace a file). The programs' application object installs it.
void CheckPrintBoxFileNames();

// The printer's output file when it prints to PDF; empty when it prints on a printer or draws
// the pages of a print preview.
std::filesystem::path PrintedFile(const QPrinter& printer);
// The same, with the name the program proposed to the printer: that name itself while the printer
// still names it (Qt's text of a name made in another locale may not hold its bytes); when the
// proposal's folder is one Qt cannot show (ProposedOutputName), a name left in the folder the print box
// put it in (the home folder) goes into the proposal's folder.
std::filesystem::path PrintedFile(const QPrinter& printer, const std::filesystem::path& proposed);

// The printer's output name for a proposed file: Qt's text of it, or only its file name when Qt cannot
// show its folder (the print box refuses a folder it cannot find; the name is then put back into the
// proposal's folder by PrintedFile).
QString ProposedOutputName(const std::filesystem::path& proposed);

class PrintedFileWriter {
public:
    PrintedFileWriter() = default;
    ~PrintedFileWriter(); // gives the printer its file name back; discards an uncommitted print
    PrintedFileWriter(const PrintedFileWriter&) = delete;
    PrintedFileWriter& operator=(const PrintedFileWriter&) = delete;

    // Points `printer` at a new temporary file beside `target` (a printer that prints on paper, or
    // an empty target, is left as it is: nothing to write). False, with Error(), when the file
    // cannot be made there (no such folder, no permission, a link in a folder not the user's).
    bool Open(QPrinter& printer, const std::filesystem::path& target);

    // After the pages were painted (the painter ended): checks the PDF is whole, gives the printer
    // its name back and renames the temporary file over the target. True when the target now holds
    // the print, or when there was no file to write.
    bool Commit();

    const std::string& Error() const { return error_; }
    // The system's error number of the failure, or one of the platform's own (SystemErrors.h: a link
    // in a folder not the user's, a print that did not come out whole), for a reason in the user's
    // language.
    int ErrorNumber() const { return errorNumber_; }

private:
    void GiveNameBack();

    QPrinter* printer_ = nullptr;
    QString name_;
    AtomicFileWriter file_;
    std::string error_;
    int errorNumber_ = 0;
};

} // namespace platform
