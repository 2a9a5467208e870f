// Any bytes as the files res-qesh reads at start besides its figures: the page setup
// "calibrage.orv", Brisquet's page-slot count "brisquet.ini" and the title file "qesh.fic", each
// missing or holding its part of the input:
//   0      bit 0 calibrage.orv there, bit 1 brisquet.ini there
//   1      n, the length of calibrage.orv (0 to 40), then its n bytes
//   next   m, the length of brisquet.ini (0 to 63), then its m bytes
//   rest   qesh.fic
// The viewer starts on sound figures whatever these files hold, and:
//  - the page setup in force can be printed (finite, zoom 0.10 to 1.00, margins that leave the
//    graph on the sheet); a file that does not give it as it stands is said; one that does gives
//    its three values;
//  - the page setup in force, applied without a change, is written unless the file could not be
//    used (then it keeps its bytes, and that is said), and reads back as it stands, the same;
//  - the page slots are 1 to 5: one without the page-slot file, the count the file gives after the
//    word "npages=" when it is one of them; a file whose first word is not "npages=" ("npages=3" is
//    one word) is said and leaves the two slots of start;
//  - the title is the first line of qesh.fic (its lines as every reader ends them: at LF, at CR
//    alone in a file of CR-only line ends, the file at its end-of-file mark), in UTF-8; and the
//    deck path that Brisquet writes in qesh.fic is the title the viewer reads (the export is
//    proposed beside that deck).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "brisquet/RunCommand.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolders.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "viewer/Calibrage.h"
#include "viewer/FeldrinDoc.h"

namespace {

namespace fs = std::filesystem;

struct Parts {
    std::optional<std::string> calibrage, pageCount;
    std::string title;
};

Parts Split(const std::uint8_t* data, std::size_t size)
{
    Parts parts;
    std::size_t at = 1;
    const auto take = [&](std::size_t mod) {
        const std::size_t n = at < size ? std::min<std::size_t>(data[at] % mod, size - at - 1) : 0;
        std::string bytes = at < size ? std::string(reinterpret_cast<const char*>(data) + at + 1, n) : std::string();
        at += 1 + n;
        return bytes;
    };
    const std::uint8_t flags = size > 0 ? data[0] : 0;
    std::string calibrage = take(41);
    std::string pageCount = take(64);
    if (flags & 1)
        parts.calibrage = std::move(calibrage);
    if (flags & 2)
        parts.pageCount = std::move(pageCount);
    parts.title = at < size ? std::string(reinterpret_cast<const char*>(data) + at, size - at) : std::string();
    return parts;
}

bool Printable(const resqesh::CCalibrage& c)
{
    return std::isfinite(c.zoom) && c.zoom >= resqesh::kMinZoom && c.zoom <= resqesh::kMaxZoom &&
           resqesh::MarginsLeaveRoomForGraph(c.zoom, c.leftMargin, c.topMargin);
}

double StoredDouble(const std::string& bytes, std::size_t at)
{
    double value = 0.0;
    unsigned char little[8];
    for (int i = 0; i < 8; ++i)
        little[i] = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | little[i];
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool Blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Where the file's first word starts when that word is "npages=" (blanks before it, a blank or the end
// of the file after it); npos otherwise. "npages=3" is one word, not the name and a count.
std::size_t NamedAt(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && Blank(text[start]))
        ++start;
    if (text.compare(start, 7, "npages=") != 0 || (start + 7 < text.size() && !Blank(text[start + 7])))
        return std::string::npos;
    return start;
}

// The slot count a file gives as the word "npages=", blanks and a count of 1 to 5, nothing but blanks
// after it; 0 otherwise.
int SimplePageCount(const std::string& text)
{
    const std::size_t start = NamedAt(text);
    if (start == std::string::npos)
        return 0;
    std::size_t digit = start + 7;
    while (digit < text.size() && Blank(text[digit]))
        ++digit;
    if (digit == text.size() || text[digit] < '1' || text[digit] > '5')
        return 0;
    for (std::size_t i = digit + 1; i < text.size(); ++i)
        if (!Blank(text[i]))
            return 0;
    return text[digit] - '0';
}

bool Said(const platform::RecordingUserMessages& messages, int textId)
{
    for (const platform::UserMessage& m : messages.Shown())
        if (m.textId == textId)
            return true;
    return false;
}

struct Viewer {
    resqesh::ViewerFolders folders;
    explicit Viewer(const fs::path& folder)
    {
        folders.input = folder / "input";
        folders.settings = folder / "settings";
        // Figures the viewer reads, one page each.
        fuzz::WriteBytes(folders.input / "brisqtemp.gra1", "CLEARSCREEN\n");
        fuzz::WriteBytes(folders.input / "brisqtemp.gra2", "CLEARSCREEN\n");
    }
};

void CheckCalibrage(resqesh::CFeldrinDoc& doc, const Parts& parts, const platform::RecordingUserMessages& messages)
{
    const fs::path file = doc.CalibrageFile();
    fuzz::Check(Printable(doc.Calibrage()), "the page setup in force can be printed");
    resqesh::CCalibrage stored;
    const bool asStored = resqesh::ReadCalibrage(file, stored);
    const int damage = resqesh::CalibrageDamage(file);
    if (parts.calibrage && !asStored)
        fuzz::Check(Said(messages, resqesh::kUnusableCalibrageText) || Said(messages, resqesh::kCalibrageOutOfRangeText),
                    "a page setup file that does not give its values as they stand is said");
    if (asStored) {
        fuzz::Check(damage == 0, "a page setup read as it stands is no damaged file");
        fuzz::Check(doc.Calibrage().zoom == StoredDouble(*parts.calibrage, 0) &&
                        doc.Calibrage().leftMargin == StoredDouble(*parts.calibrage, 8) &&
                        doc.Calibrage().topMargin == StoredDouble(*parts.calibrage, 16),
                    "a page setup read as it stands gives the file's values");
    }
    // The page setup box's OK without a change.
    const resqesh::CCalibrage inForce = doc.Calibrage();
    const bool usable = !parts.calibrage || parts.calibrage->empty() || damage == 0 ||
                        damage == resqesh::kCalibrageOutOfRangeText;
    platform::RecordingUserMessages box;
    const platform::ScopedUserMessages quiet(box);
    const bool written = doc.ApplyCalibrage(inForce);
    if (!usable) {
        fuzz::Check(!written && !box.Shown().empty(), "a page setup file that could not be used is not written over, and that is said");
        fuzz::Check(fuzz::FileBytes(file) == *parts.calibrage, "a page setup file that could not be used keeps its bytes");
        return;
    }
    fuzz::Check(written, "the page setup in force is written");
    resqesh::CCalibrage again;
    fuzz::Check(resqesh::ReadCalibrage(file, again) && resqesh::CalibrageDamage(file) == 0, "the page setup written reads as it stands");
    fuzz::Check(again.zoom == inForce.zoom && again.leftMargin == inForce.leftMargin && again.topMargin == inForce.topMargin,
                "the page setup written reads back the same");
    const std::string bytes = fuzz::FileBytes(file);
    fuzz::Check(doc.ApplyCalibrage(again) && fuzz::FileBytes(file) == bytes, "the page setup written is written again the same");
}

void CheckPageCount(const resqesh::CFeldrinDoc& doc, const Parts& parts, const platform::RecordingUserMessages& messages)
{
    fuzz::Check(doc.PageSlots() >= resqesh::kMinPageSlots && doc.PageSlots() <= resqesh::kMaxPageSlots, "1 to 5 page slots");
    if (!parts.pageCount) {
        fuzz::Check(doc.PageSlots() == 1, "without a page-slot file, one page slot");
        return;
    }
    if (const int count = SimplePageCount(*parts.pageCount))
        fuzz::Check(doc.PageSlots() == count, "the page slots are the count the file gives");
    if (NamedAt(*parts.pageCount) == std::string::npos) {
        fuzz::Check(Said(messages, 58005), "a page-slot file that does not start with \"npages=\" is said");
        fuzz::Check(doc.PageSlots() == 2, "a page-slot file that does not start with \"npages=\" leaves the two slots of start");
    }
}

void CheckTitle(const resqesh::CFeldrinDoc& doc, const Parts& parts)
{
    // The file's text up to its end-of-file mark, its lines ending in CR alone read as lines.
    std::string text = parts.title.substr(0, platform::EndOfTextBeforeMark(parts.title));
    text = platform::CrAloneLineEndsAsLf(std::move(text));
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
    line.resize(platform::EndOfTextBeforeMark(line));
    fuzz::Check(platform::IsValidUtf8(doc.Title()), "the title is UTF-8");
    if (platform::IsValidUtf8(line))
        fuzz::Check(doc.Title() == line, "the title is the first line of qesh.fic");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::WorkFolder work("viewer");
    if (!work.Ready())
        return 0;
    const Parts parts = Split(data, size);
    const Viewer viewer(work.Fresh());
    if (parts.calibrage)
        fuzz::WriteBytes(viewer.folders.settings / "calibrage.orv", *parts.calibrage);
    if (parts.pageCount)
        fuzz::WriteBytes(viewer.folders.settings / "brisquet.ini", *parts.pageCount);
    fuzz::WriteBytes(viewer.folders.input / "qesh.fic", parts.title);

    platform::RecordingUserMessages messages;
    const platform::ScopedUserMessages quiet(messages);
    {
        resqesh::CFeldrinDoc doc(viewer.folders);
        fuzz::Check(!doc.Load().has_value(), "the viewer starts on sound figures whatever its other files hold");
        CheckTitle(doc, parts);
        CheckPageCount(doc, parts, messages);
        CheckCalibrage(doc, parts, messages);
    }

    // The deck path as Brisquet writes it into qesh.fic (its first line), read by the viewer.
    const std::string deck = (viewer.folders.input / "decks" / parts.title.substr(0, parts.title.find_first_of("\r\n"))).string();
    if (deck.find('\0') != std::string::npos || !platform::IsValidUtf8(deck))
        return 0;
    fuzz::Check(brisquet::WriteQeshFic(viewer.folders.input / "qesh.fic", deck, nullptr), "qesh.fic is written");
    resqesh::CFeldrinDoc doc(viewer.folders);
    fuzz::Check(!doc.Load().has_value() && doc.Title() == deck, "the deck path Brisquet writes is the title the viewer reads");
    return 0;
}
