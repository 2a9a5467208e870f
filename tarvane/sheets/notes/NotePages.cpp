#include "tarvane/sheets/notes/NotePages.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/model/Projet.h"
#include "tarvane/sheets/notes/NoteDispatch.h"
#include "tarvane/sheets/notes/SeriesSheet.h"

std::vector<CFeuilleResultatSup> g_feuillesResultatSup;
int g_notePageCount = 0;
std::atomic<int> g_noteLayoutGeneration{0};

namespace {

// After a series the note pages are the entries NumberSeriesNotePages numbered, in the order of their
// numbers; after any other calculation every entry, in order.
bool g_seriesNumbering = false;

// Stone columns under an isolated footing: each entry has two pages (bearing, then settlement).
bool StoneColumnFootingPages()
{
    return g_ConfigSortie.g_testKind == 0 && g_ConfigSortie.g_foundationKind == 2 && g_ColonneBallastees.bSousSemelle;
}

} // namespace

bool CurrentModeHasNotes()
{
    const CConfigSortie& c = g_ConfigSortie;
    return ModeHasNotes(g_calcModule, c.g_testKind, c.g_foundationKind, c.g_standard, g_ColonneBallastees.bSousSemelle,
                        g_FondationProf.bVerifierBeton);
}

namespace {

// The entries shown, in page order (empty while the notes are hidden).
std::vector<std::size_t> ShownEntries()
{
    std::vector<std::size_t> shown;
    const std::vector<CFeuilleResultatSup>& entries = g_feuillesResultatSup;
    if (entries.empty() || !entries.front().notesShown || !CurrentModeHasNotes())
        return shown;
    if (!g_seriesNumbering) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            shown.push_back(i);
        return shown;
    }
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (entries[i].pageNumber > 0)
            shown.push_back(i);
    std::stable_sort(shown.begin(), shown.end(), [](std::size_t a, std::size_t b) {
        return g_feuillesResultatSup[a].pageNumber < g_feuillesResultatSup[b].pageNumber;
    });
    return shown;
}

// A note page: the entry, the stone-column part it shows (0 for the other notes) and which of the
// part's pages.
struct NotePage {
    std::size_t entry;
    int part;
    int continuation;
};

// The pages of the entries shown, in order: the stone-column footing's bearing pages then its
// settlement pages, each note's pages one after the other.
std::vector<NotePage> ShownPages()
{
    std::vector<NotePage> pages;
    for (std::size_t entry : ShownEntries())
        for (int part : StoneColumnFootingPages() ? std::vector<int>{1, 2} : std::vector<int>{0}) {
            const int count = g_feuillesResultatSup[entry].PageCount(part);
            for (int k = 0; k < count; ++k)
                pages.push_back({entry, part, k});
        }
    return pages;
}

// The layout device, made once from the program's maker at its first use: the fonts it measures with
// are realised once for every note.
struct LayoutDevice {
    std::function<std::unique_ptr<platform::RecordingDC>()> make;
    std::unique_ptr<platform::RecordingDC> device;
};

LayoutDevice& TheLayoutDevice()
{
    static LayoutDevice layout;
    return layout;
}

} // namespace

void SetNoteLayoutDevice(std::function<std::unique_ptr<platform::RecordingDC>()> make)
{
    LayoutDevice& layout = TheLayoutDevice();
    layout.device.reset();
    layout.make = std::move(make);
    ++g_noteLayoutGeneration;
}

void ReleaseNoteLayoutDevice()
{
    TheLayoutDevice().device.reset();
}

platform::RecordingDC* NoteLayoutDevice()
{
    LayoutDevice& layout = TheLayoutDevice();
    if (!layout.device && layout.make)
        layout.device = layout.make();
    return layout.device.get();
}

void SetNotePages(int count, int seriesCopies, bool notesShown)
{
    g_feuillesResultatSup.clear();
    // Entries for the steps of a series only after a series: another calculation never points a page
    // at the records a former series left.
    if (g_ConfigSortie.RunCalcKind() != 1)
        seriesCopies = 0;
    if (seriesCopies > 0)
        count = std::min(seriesCopies, static_cast<int>(g_extraResults.size())) + 1;
    count = std::max(count, 0);
    g_feuillesResultatSup.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CFeuilleResultatSup& entry = g_feuillesResultatSup[static_cast<std::size_t>(i)];
        entry.notesShown = notesShown;
        if (seriesCopies > 0 && i > 0) {
            entry.result = &g_extraResults[static_cast<std::size_t>(i - 1)];
        } else {
            entry.result = &g_FeuilleResultat;
            entry.caseIndex = seriesCopies > 0 ? 0 : i;
        }
    }
    g_notePageCount = count;
    // The series sheet shows the records of this series only, and its pages come before the notes,
    // which are numbered after them.
    g_seriesNumbering = seriesCopies > 0;
    if (g_seriesNumbering) {
        g_FeuilleResultatSerie.summary = &g_FeuilleResultat;
        g_FeuilleResultatSerie.SetStepRecords(g_extraResults, seriesCopies);
        NumberSeriesNotePages();
    } else {
        g_FeuilleResultatSerie.Clear();
    }
}

void SetPileGroupNotePages(int loadCases, int piles, bool notesShown)
{
    g_feuillesResultatSup.clear();
    for (int c = 0; c < std::max(loadCases, 0); ++c)
        for (int p = 0; p < std::max(piles, 0); ++p) {
            CFeuilleResultatSup& entry = g_feuillesResultatSup.emplace_back();
            entry.notesShown = notesShown;
            entry.result = &g_FeuilleResultat;
            entry.groupLoadCaseIndex = c;
            entry.pileIndex = p;
        }
    g_notePageCount = static_cast<int>(g_feuillesResultatSup.size());
}

void SetLateralPileNotePages(int loadCases, int soilCases, bool notesShown)
{
    g_feuillesResultatSup.clear();
    for (int list = 0; list < 2; ++list)
        for (int k = 0; k < std::max(list == 0 ? loadCases : soilCases, 0); ++k) {
            CFeuilleResultatSup& entry = g_feuillesResultatSup.emplace_back();
            entry.notesShown = notesShown;
            entry.result = &g_FeuilleResultat;
            entry.caseIndex = k;
            entry.secondList = list == 1;
        }
    g_notePageCount = static_cast<int>(g_feuillesResultatSup.size());
}

void ClearNotePages()
{
    g_feuillesResultatSup.clear();
    g_notePageCount = 0;
    g_seriesNumbering = false;
    g_FeuilleResultatSerie.Clear();
}

void SetNotesShown(bool shown)
{
    if (!g_feuillesResultatSup.empty())
        g_feuillesResultatSup.front().notesShown = shown;
}

int NotePageCount()
{
    return static_cast<int>(ShownPages().size());
}

int SeriesSheetPageCount()
{
    if (g_ConfigSortie.RunCalcKind() != 1 || g_FeuilleResultatSerie.summary == nullptr)
        return 0;
    return g_FeuilleResultatSerie.CountPages();
}

void DrawSeriesSheetPageAt(platform::DeviceContext& dc, int k)
{
    if (k < 0 || k >= SeriesSheetPageCount())
        return;
    g_FeuilleResultatSerie.DrawPageAt(dc, k);
}

void DrawNotePage(platform::DeviceContext& dc, int k, int firstNotePageNumber, bool exporting)
{
    const std::vector<NotePage> pages = ShownPages();
    if (k < 0 || k >= static_cast<int>(pages.size()))
        return;
    const NotePage& page = pages[static_cast<std::size_t>(k)];
    CFeuilleResultatSup& entry = g_feuillesResultatSup[page.entry];
    const int numbered = entry.pageNumber;
    entry.drawingForExport = exporting;
    // The stone-column footing page shows its bearing part first, then its settlement.
    entry.stoneColumnPart = page.part;
    entry.continuation = page.continuation;
    entry.pageNumber = firstNotePageNumber + k;
    entry.DrawSheet(dc);
    entry.drawingForExport = false;
    // The page number a series gave the entry stays: it orders the note pages.
    entry.pageNumber = numbered;
}

void DrawNotePageAt(platform::DeviceContext& dc, int k)
{
    if (k < 0 || k >= NotePageCount())
        return;
    // The page is laid out at y = page number x 1166: the window origin moves by as much, so that its
    // top-left corner lands where logical (0, 0) was.
    const int pageNumber = 1;
    const platform::Point origin = dc.windowOrigin();
    dc.setWindowOrigin(origin.x, origin.y + static_cast<int>(pageNumber * 1166.0));
    DrawNotePage(dc, k, pageNumber - k, true);
    dc.setWindowOrigin(origin);
}
