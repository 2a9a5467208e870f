#pragma once
// The list of detailed note pages, refilled after every successful calculation, and what the view,
// printing and the bitmap export call to paint them after the result pages.
//
//   // after a run (the calculation run's host):
//   SetNotePages(count, seriesCopies, notesFlag);
//   // a page list painting each page at (0, 0) (view, printing, bitmap export):
//   DrawNotePageAt(dc, k);
//   // or a view that stacks the pages at the result pages' origin, after the result pages:
//   for (int k = 0; k < NotePageCount(); ++k)
//       DrawNotePage(dc, k, firstNotePageNumber);   // page firstNotePageNumber + k of the view
//
// The note pages draw at y = origin + page number x 1166 with the result pages' origin
// (g_FeuilleResultat.nOrigineX/nOrigineY), or at origin 0 on a printer and in an exported picture.

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "tarvane/sheets/notes/FeuilleResultatSup.h"

namespace platform {
class DeviceContext;
class RecordingDC;
}

extern std::vector<CFeuilleResultatSup> g_feuillesResultatSup;
extern int g_notePageCount;

// Refills the list for the current project after a successful calculation: `count` entries; with
// `seriesCopies` > 0 (a series of calculations only) entry 0 describes the main record and entry i the
// series record i - 1, otherwise every entry the main record, entry i load case i. An entry whose series
// record does not exist is not made.
// After a series the series sheet is pointed at the records and the note pages are those its
// numbering chose (NumberSeriesNotePages), after the series pages; after any other calculation the
// series sheet is emptied and every entry has its page.
void SetNotePages(int count, int seriesCopies, bool notesShown);
// A pile group: one entry per load case and pile (load cases outer, piles inner), every entry on the
// main record with the detailed-notes flag.
void SetPileGroupNotePages(int loadCases, int piles, bool notesShown);
// A single laterally loaded pile: one entry per load case, then one per soil-displacement case (the
// second list), with the shown flag given (the main frame shows them after the calculation and ticks the
// detailed-notes command with them).
void SetLateralPileNotePages(int loadCases, int soilCases, bool notesShown);
// Empties the list (a new project, closing the frame).
void ClearNotePages();
// The detailed-notes command: shows or hides the note pages.
void SetNotesShown(bool shown);

// The device a note is laid out on to find how many pages it takes (CFeuilleResultatSup::PageCount):
// one that measures texts as the printed page does, so that the pages counted are the pages drawn. The
// program sets its maker at start; without one every note takes one page. The device is made at its
// first use and serves every layout, one at a time; ReleaseNoteLayoutDevice lets it go (before the
// fonts it measures with do), and the next layout makes it again.
void SetNoteLayoutDevice(std::function<std::unique_ptr<platform::RecordingDC>()> make);
void ReleaseNoteLayoutDevice();
platform::RecordingDC* NoteLayoutDevice();
// Counts the layout devices set: a note laid out on an earlier one is laid out again.
extern std::atomic<int> g_noteLayoutGeneration;

// Whether the structure of the current mode has detailed notes (ModeHasNotes). One without them has
// no note page, whatever the detailed-notes command says, and that command says so.
bool CurrentModeHasNotes();
// Number of note pages the view paints after the result pages and the series pages (0 while the
// notes are hidden, and for a structure without notes): each note's pages, one or more.
int NotePageCount();
// Note page k (0 to NotePageCount() - 1) with its top-left corner at logical (0, 0), without the screen
// outline: the view's page list, a printed page, the bitmap export. Nothing for a k outside the notes.
void DrawNotePageAt(platform::DeviceContext& dc, int k);
// The series sheet's pages, which the view shows between the result pages and the notes (0 outside a
// series), and its page k with its top-left corner at (0, 0).
int SeriesSheetPageCount();
void DrawSeriesSheetPageAt(platform::DeviceContext& dc, int k);
// Paints note page k (0 to NotePageCount() - 1) as page `firstNotePageNumber` + k of the view.
// exporting: the page is drawn alone into a picture (no outline, origin 0).
void DrawNotePage(platform::DeviceContext& dc, int k, int firstNotePageNumber, bool exporting = false);
