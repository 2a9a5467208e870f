#pragma once
// The document of res-qesh: the two figures that calcul-qesh wrote, the title, the page setup
// and the page-slot count, loaded once at start.
//
// Where the files are (see the README):
// - input folder: the folder given on the command line, else the per-user work folder of
//   Brisquet, $XDG_DATA_HOME/ORVA/Brisquet (~/.local/share/ORVA/Brisquet). It holds
//   "brisqtemp.gra1" (data figure), "brisqtemp.gra2" (results figure) and "qesh.fic" (line 1:
//   the title); IMAGE commands name pictures relative to it.
// - settings folder: $XDG_CONFIG_HOME/ORVA/res-qesh (~/.config/ORVA/res-qesh), with
//   "calibrage.orv" (page setup) and "brisquet.ini" (page slots); one of them that is there but is
//   no readable regular file (a folder, a FIFO, a device) is taken as missing and named (45300).
//
//   CFeldrinDoc doc(ViewerFolders::ForCommandLine(argc, argv));
//   if (std::optional<int> exitCode = doc.Load()) return *exitCode;   // the messages were shown
//
// Every fatal problem of the input is shown as a message (through platform::ShowMessage) and
// Load answers the exit code the program ends with: 255 (-1) for an unreadable figure or title
// file, 0 when the input folder does not exist.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/qesh/DrawingCommandReader.h"
#include "platform/core/InputFiles.h"
#include "platform/gfx/Image.h"
#include "viewer/Calibrage.h"
#include "viewer/PageModel.h"

namespace resqesh {

struct ViewerFolders {
    std::filesystem::path input;
    std::filesystem::path settings;

    // The input folder from the first argument when there is one, else the default.
    static ViewerFolders ForCommandLine(int argc, const char* const* argv);
    static std::filesystem::path DefaultInputFolder();
    static std::filesystem::path DefaultSettingsFolder();
};

constexpr int kExitFatalInput = 255;   // -1 of the original
constexpr int kExitNoFolder = 0;

// Largest figure file read (a full figure of 5 pages of 120000 items stays far below it).
constexpr std::uintmax_t kMaxFigureBytes = 256u << 20;
// Largest picture file an IMAGE command may name.
constexpr std::uintmax_t kMaxPictureBytes = 64u << 20;

// Reads one figure file into store.files[fileIndex]. A file that cannot be opened answers false
// without a message; an empty file, an unknown keyword and the other faults of the reader show
// the reader's message first, naming the file, the line and its text where a line is at fault
// (kRefusedLineText, or kUnreadLineText when the reader gives no reason). Texts that are not UTF-8
// are taken as Windows-1252.
bool ReadDrawingFile(const std::filesystem::path& path, int fileIndex, qesh::DrawingStore& store);

// "File %s, line %d ("%s"): %s" and "File %s, line %d: "%s" could not be read."
constexpr int kRefusedLineText = 49300;
constexpr int kUnreadLineText = 49301;

// "The file %s gives no page setup that can be used (%s): the default values are taken.", with what
// was found: too short ("%d bytes of 24"), a value that is no finite number, or the texts of
// platform/core/OwnFiles.h (empty, UTF-16); "The file %s gives a zoom or margins outside the limits of
// the page setup: they are brought back within them."
constexpr int kUnusableCalibrageText = 46808;
constexpr int kShortCalibrageText = 46809;
constexpr int kCalibrageOutOfRangeText = 46814;
constexpr int kNotFiniteCalibrageText = 46816;

// What keeps "calibrage.orv" from giving its page setup as it stands (one of the texts above or of
// OwnFiles.h), 0 when it gives it or is missing or no regular file (said as such).
int CalibrageDamage(const std::filesystem::path& file);
// Says it, once a session for the file.
void ReportUnusableCalibrage(const std::filesystem::path& file);

class CFeldrinDoc {
public:
    explicit CFeldrinDoc(ViewerFolders folders);

    // Loads the page setup, both figures, the title and the page-slot count, in that order;
    // nullopt when the viewer can show them, else the exit code (the messages were shown).
    std::optional<int> Load();

    const ViewerFolders& Folders() const { return folders_; }
    const std::string& Title() const { return title_; }
    qesh::DrawingStore& Store() { return store_; }
    const qesh::DrawingStore& Store() const { return store_; }
    // The page slots brisquet.ini asks for (npages).
    int PageSlots() const { return npages_; }
    // The page slots of a figure's page image: npages, or as many as the figure has pages when it
    // has more, so that every page can be reached on screen (a missing brisquet.ini gives one).
    int PageSlots(int fileIndex) const
    {
        return std::max(npages_, store_.files[fileIndex == 1 ? 1 : 0].pageCount);
    }

    const CCalibrage& Calibrage() const { return calibrage_; }
    std::filesystem::path CalibrageFile() const { return folders_.settings / "calibrage.orv"; }
    std::filesystem::path PageCountFile() const { return folders_.settings / "brisquet.ini"; }
    // Puts a new page setup in force and writes it; false (after its message) when the file
    // cannot be written, the new values then staying in force for this run.
    bool ApplyCalibrage(const CCalibrage& calibrage);
    // Puts a page setup in force for this run without writing it ("Valeurs par défaut").
    void UseCalibrage(const CCalibrage& calibrage);

    // The picture an IMAGE command names, read once: only a regular file of at most
    // kMaxPictureBytes, decoded as a picture and nothing else; nullptr when it cannot be.
    const platform::Image* Picture(const std::string& name);

    // A drawing context for this document's figures (fonts, calibration, pictures).
    DrawContext Context(bool paper);

    // The files the viewer reads or shows: the deck that qesh.fic names (as the document), both
    // figures, qesh.fic, the page setup and page-slot files, the pictures of IMAGE commands, the
    // language files and the language choice. No print or export writes over one of them.
    platform::InputFiles InputFiles() const;
    // The path an export or a PDF is proposed under: the deck's folder and name (qesh.fic's first
    // line) with `extension` ("bmp", "pdf"); the home folder when the title names no deck or a
    // deck in Brisquet's hidden work folder (the default input folder, where it keeps a deck never
    // named).
    std::filesystem::path ProposedOutput(std::string_view extension) const;

private:
    ViewerFolders folders_;
    qesh::DrawingStore store_;
    CCalibrage calibrage_;
    std::string title_;
    int npages_ = 2;
    std::map<std::string, std::unique_ptr<platform::Image>> pictures_;
    platform::OpenDocumentFiles openFiles_;
};

} // namespace resqesh
