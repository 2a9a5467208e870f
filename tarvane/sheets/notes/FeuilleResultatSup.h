#pragma once
// One page of the detailed calculation notes: for one foundation case, the formulas of the method in
// use written out with the values of the calculation. The page has a bearing-capacity box, a
// settlement box and the title block; each box is filled by the writer of the mode (NoteDispatch.h).
//
// A writer reads the result record only through `result` and indexes the per-case lists of the record
// and of the footing with `caseIndex`, always through the bounds-checked accessors of NoteText.h: a
// value the record lacks draws as "-", never a read past the end.
//
// Page geometry, logical units with y downwards: a page is 750 x 1060 with its top-left corner at
// (originX, originY + pageTop), pageTop = pageNumber x 1166.

#include <array>
#include <string>
#include <vector>

#include "tarvane/sheets/notes/NoteDispatch.h"
#include "tarvane/sheets/result/TitleBlock.h"

class CFeuilleResultat;

namespace platform {
class DeviceContext;
}

class CFeuilleResultatSup {
public:
    CFeuilleResultatSup() = default;
    virtual ~CFeuilleResultatSup() = default;
    CFeuilleResultatSup(const CFeuilleResultatSup&) = default;
    CFeuilleResultatSup& operator=(const CFeuilleResultatSup&) = default;

    bool notesShown = false;       // the detailed notes are shown; only the first entry's flag counts
    bool drawingForExport = false; // drawn into an exported picture: no outline, origin 0
    int originX = 0;               // page origin in the view, copied from the result pages at each paint
    int originY = 0;
    int pageTop = 1166;            // pageNumber x 1166, recomputed at each paint
    int pileIndex = 0;             // pile of a pile group
    int groupLoadCaseIndex = 0;    // load case of a pile group
    int caseIndex = 0;             // footing load case
    bool secondList = false;       // single pile: the entry belongs to the soil-displacement cases
    const CFeuilleResultat* result = nullptr; // the record the page describes; never owned
    int pageNumber = 0;            // page number in the view; 0 or less draws nothing
    int stoneColumnPart = 0;       // stone columns under a footing: 1 bearing page, 2 settlement page
    int continuation = 0;          // the page of the note (of its stone-column part) drawn: 0 its first

    // The whole page: outline on screen, the two boxes and their notes, the title block. A note longer
    // than a page's body goes on to further pages (`continuation`), cut between two of its lines: each
    // page shows its share of the note, its boxes closed at the cut and opened again at the top of the
    // next page, above the title block.
    void DrawSheet(platform::DeviceContext& dc);
    // How many pages the note takes (the stone-column `part` 1 or 2, else 0): one, and one more for each
    // share of it below a page's body. The note is laid out once, on the device SetNoteLayoutDevice
    // gives, in the output language; the pages then drawn are cut where it was.
    int PageCount(int part);
    // The title block at the foot of the page; the title ends by `titleRight` (DrawTitleBlockTexts).
    void DrawTitleBlock(platform::DeviceContext& dc, int titleRight = titleblock::kTitleRight);
    // The bearing box reaches below its usual bottom when its note needs the room (lines wrapped to
    // its width): how far is returned, and the settlement box below moves down by as much.
    int DrawBearingCapacityNote(platform::DeviceContext& dc);
    void DrawSettlementNote(platform::DeviceContext& dc, int below = 0);
    void DrawStoneColumnNotePage(platform::DeviceContext& dc, int part);
    // A box of the note page whose structure has no note of its kind: its title and the reason, the box
    // (left and top given, the right side that of every box) closed under them. Returns its bottom.
    int DrawNoteWithoutWriter(platform::DeviceContext& dc, int boxLeft, int boxTop, const std::string& title, int reason);

    // Lines shared by the writers.
    void DrawLoadCaseLine(platform::DeviceContext& dc, int& x, int& y);
    void DrawSeriesParameterLine(int& x, int& y, int dy, platform::DeviceContext& dc);
    // The settlement box of an ultimate load case, which has no settlement outside NF P 94-262: its
    // title, the case and "Non calculé (ELU)", rather than an empty frame. True when it was drawn.
    bool DrawSettlementNotComputedUltimate(platform::DeviceContext& dc, int& x, int& y);

    // Footing bearing notes, pressuremeter: Fascicule 62 and DTU 13.2.
    void DrawFootingBearingNotePressioF62(platform::DeviceContext& dc, int& x, int& y);
    void DrawFootingBearingNotePressioDtu(platform::DeviceContext& dc, int& x, int& y);
    // Footing bearing notes, static penetrometer (Fascicule 62 with Bowles, DTU 13.2) and SPT.
    void DrawFootingBearingNotePenetroF62(platform::DeviceContext& dc, int& x, int& y);
    void DrawFootingBearingNotePenetroDtu(platform::DeviceContext& dc, int& x, int& y);
    void DrawFootingBearingNoteSpt(platform::DeviceContext& dc, int& x, int& y);
    // Footing bearing notes, c-phi values under DTU 13.2 and dynamic penetrometer (SPT note and a
    // c-phi column with the friction angle from the blow count).
    void DrawFootingBearingNoteCphiDtu(platform::DeviceContext& dc, int& x, int& y);
    void DrawFootingBearingNotePenedyn(platform::DeviceContext& dc, int& x, int& y);
    // Footing bearing notes under NF P 94-262 (NF P 94-261), pressuremeter and static penetrometer.
    void DrawFootingBearingNotePressioNf(platform::DeviceContext& dc, int& x, int& y);
    void DrawFootingBearingNotePenetroNf(platform::DeviceContext& dc, int& x, int& y);
    void DrawFootingBearingNoteCphiNf(platform::DeviceContext& dc, int& x, int& y);
    // Footing settlement notes, static penetrometer and SPT (also dynamic penetrometer).
    void DrawFootingSettlementNotePenetro(platform::DeviceContext& dc, int& x, int& y);
    void DrawFootingSettlementNoteSpt(platform::DeviceContext& dc, int& x, int& y);
    // Footing settlement note, pressuremeter (Ménard method, NF P 94-261 column, stiffnesses).
    void DrawFootingSettlementNotePressio(platform::DeviceContext& dc, int& x, int& y);
    // Embankment bearing notes (pressuremeter, c-phi) and settlement note (pressuremeter).
    void DrawEmbankmentBearingNotePressio(platform::DeviceContext& dc, int& x, int& y);
    void DrawEmbankmentBearingNoteCphi(platform::DeviceContext& dc, int& x, int& y);
    void DrawEmbankmentSettlementNotePressio(platform::DeviceContext& dc, int& x, int& y);
    // Stone columns: the bearing and settlement pages of a footing on columns, and the settlement
    // note of a raft on columns.
    void DrawStoneColumnFootingBearingNote(platform::DeviceContext& dc, int& x, int& y);
    void DrawStoneColumnFootingSettlementNote(platform::DeviceContext& dc, int& x, int& y);
    void DrawStoneColumnSettlementNote(platform::DeviceContext& dc, int& x, int& y);
    // Pile bearing notes (pressuremeter, static penetrometer: three column positions; c-phi: one).
    void DrawPileBearingNotePressio(platform::DeviceContext& dc, int& x1, int& x2, int& x3, int& y);
    void DrawPileBearingNotePenetro(platform::DeviceContext& dc, int& x1, int& x2, int& x3, int& y);
    void DrawPileBearingNoteCphi(platform::DeviceContext& dc, int& x, int& y);
    // The pile's concrete check, in the upper right of the bearing box.
    void DrawPileConcreteCheckNote(platform::DeviceContext& dc, int& x, int& y);
    // Pile settlement and negative skin friction (pressuremeter and static penetrometer data).
    void DrawPileSettlementNote(platform::DeviceContext& dc, int& x, int& y);
    // Laterally loaded piles: a pile of a group in a group load case, a load case of a single pile,
    // a soil-displacement case of a single pile. Fixed places on the page, no running position.
    void DrawPileGroupNote(platform::DeviceContext& dc);
    void DrawSinglePileLoadCaseNote(platform::DeviceContext& dc);
    void DrawSoilDisplacementCaseNote(platform::DeviceContext& dc);

private:
    void DrawFootingBearingNoteNf(platform::DeviceContext& dc, int& x, int& y, bool penetro);
    // The opening shared by the footing bearing notes: title, series line, load-case block with the
    // contact pressures. True when the load-case block was drawn.
    bool DrawFootingBearingOpening(platform::DeviceContext& dc, int& x, int& y);
    // The footing's load-case block applies: the load cases are checked and there is one at least.
    static bool LoadCasesChecked();
    // Layer moduli and grouped moduli lines of the Ménard settlement notes.
    static void DrawLayerModuli(platform::DeviceContext& dc, int x, int& y, const std::vector<double>* moduli);
    static void DrawGroupedModuli(platform::DeviceContext& dc, int x, int& y, const std::vector<double>* moduli);
    static const char* EdFormula(bool nf261, const std::vector<double>* grouped);

private:
    // Where a note laid out on a page without end is cut into pages: y below the page's top, and the
    // left and right ends of the boxes the cut crosses (none: left >= right), where a page closes them
    // and the next opens them again.
    struct Cut {
        int y = 0;
        int left = 0;
        int right = 0;
    };
    struct Layout {
        bool done = false;
        int language = -1;   // the output language it was laid out in
        int generation = -1; // and the layout device (g_noteLayoutGeneration)
        std::vector<Cut> cuts;
    };
    const std::vector<Cut>& Cuts(int part);
    // The boxes and their notes, as the structure has them.
    void DrawBody(platform::DeviceContext& dc);

    std::array<Layout, 3> layouts_; // by part: 0 every note but the stone-column pages, 1 and 2 those
    bool measuring_ = false;        // laid out on a page without end: the body only, whole
};
