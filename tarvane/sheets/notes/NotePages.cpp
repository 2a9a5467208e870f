#include "tarvane/sheets/notes/NotePages.h"

#include <algorithm>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/model/Projet.h"

std::vector<CFeuilleResultatSup> g_feuillesResultatSup;
int g_notePageCount = 0;

namespace {

// Stone columns under an isolated footing: one entry, two pages (bearing, then settlement).
bool StoneColumnFootingPages()
{
    return g_ConfigSortie.g_testKind == 0 && g_ConfigSortie.g_foundationKind == 2 && g_ColonneBallastees.bSousSemelle;
}

} // namespace

void SetNotePages(int count, int seriesCopies, bool notesShown)
{
    g_feuillesResultatSup.clear();
    // Entries for the steps of a series only after a series: another calculation never points a page
    // at the records a former series left.
    if (g_ConfigSortie.g_calcKind != 1)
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
}

void ClearNotePages()
{
    g_feuillesResultatSup.clear();
    g_notePageCount = 0;
}

void SetNotesShown(bool shown)
{
    if (!g_feuillesResultatSup.empty())
        g_feuillesResultatSup.front().notesShown = shown;
}

int NotePageCount()
{
    if (g_feuillesResultatSup.empty() || !g_feuillesResultatSup.front().notesShown)
        return 0;
    if (StoneColumnFootingPages())
        return 2;
    return static_cast<int>(g_feuillesResultatSup.size());
}

void DrawNotePage(platform::DeviceContext& dc, int k, int firstNotePageNumber, bool exporting)
{
    if (k < 0 || k >= NotePageCount())
        return;
    const bool stoneColumns = StoneColumnFootingPages();
    CFeuilleResultatSup& entry = g_feuillesResultatSup[stoneColumns ? 0 : static_cast<std::size_t>(k)];
    entry.drawingForExport = exporting;
    // The stone-column footing page shows its bearing part on the first page, its settlement on the second.
    entry.stoneColumnPart = stoneColumns ? k + 1 : 0;
    entry.pageNumber = firstNotePageNumber + k;
    entry.DrawSheet(dc);
    entry.drawingForExport = false;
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
