// The list of note pages after a run, the page frame on screen, on a printer and in an exported
// picture, the title block, the series parameter line, and the smoke matrix of every mode with an
// empty and a filled result record.

#include "tarvane/sheets/notes/tests/NoteTestSupport.h"

#include "tarvane/document/UserConfig.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/sheets/notes/NoteText.h"
#include "tarvane/sheets/notes/NoteWriter.h"

using namespace notetest;

namespace {

// The red dashed outline of a page on screen.
int OutlineSegments(const platform::RecordingDC& dc)
{
    int n = 0;
    for (const platform::DrawnSegment& s : dc.segments())
        n += s.pen.colour == platform::Colour{190, 30, 30} ? 1 : 0;
    return n;
}

// The texts note page k writes above its title block, which starts 975 below the page's top: its notes.
int TextsAboveTheTitleBlock(int k)
{
    platform::RecordingDC dc;
    DrawNotePageAt(dc, k);
    int n = 0;
    for (const platform::DrawnText& t : dc.texts())
        n += !t.shown.empty() && t.cell.bottom - dc.calls()[t.callIndex].state.windowOrigin.y < 975;
    return n;
}

} // namespace

// No counted note page is blank: in every mode (with the computed record of the sample footing), each
// note page counted writes notes above its title block. A mode without a writer for either box has no
// page: rigid inclusions, an embankment on oedometric data, c-phi values under a footing by Fascicule 62.
TEST_F(NoteTest, EveryCountedNotePageWritesNotes)
{
    ASSERT_TRUE(RunExample("semelle-pressio.tvx"));
    int modesWithNotes = 0;
    for (int module = 0; module < 2; ++module)
        for (int test = 0; test < 6; ++test)
            for (int structure = 0; structure < 7; ++structure)
                for (int standard : {3, 5, 10})
                    for (int flags = 0; flags < 4; ++flags) {
                        SetCalcModule(module);
                        g_ConfigSortie.g_testKind = test;
                        g_ConfigSortie.g_foundationKind = structure;
                        g_ConfigSortie.g_standard = standard;
                        g_ColonneBallastees.bSousSemelle = (flags & 1) != 0;
                        g_FondationProf.bVerifierBeton = (flags & 2) != 0;
                        SetNotePages(1, 0, true);
                        const std::string mode = platform::StringPrintf("module %d, test %d, structure %d, standard %d, flags %d",
                                                                        module, test, structure, standard, flags);
                        modesWithNotes += NotePageCount() > 0;
                        for (int k = 0; k < NotePageCount(); ++k)
                            EXPECT_GT(TextsAboveTheTitleBlock(k), 0) << mode << ", page " << k;
                    }
    EXPECT_GT(modesWithNotes, 0);

    struct Mode {
        int module, test, structure, standard;
        bool notes;
        const char* why;
    };
    const Mode modes[] = {
        {1, 0, 4, 10, false, "rigid inclusions"},
        {0, 5, 1, 3, false, "an embankment on oedometric data"},
        {0, 4, 0, 3, false, "c-phi values under a footing by Fascicule 62"},
        {0, 0, 1, 3, true, "an embankment on pressuremeter data"},
        {1, 1, 3, 5, true, "a pile on static penetrometer data"},
    };
    for (const Mode& m : modes) {
        SetCalcModule(m.module);
        g_ConfigSortie.g_testKind = m.test;
        g_ConfigSortie.g_foundationKind = m.structure;
        g_ConfigSortie.g_standard = m.standard;
        g_ColonneBallastees.bSousSemelle = false;
        g_FondationProf.bVerifierBeton = false;
        SetNotePages(1, 0, true);
        EXPECT_EQ(CurrentModeHasNotes(), m.notes) << m.why;
        EXPECT_EQ(NotePageCount(), m.notes ? 1 : 0) << m.why;
    }
}

namespace {

// The title block's own texts, at their places on every page.
bool InTheTitleBlock(platform::Point at)
{
    constexpr platform::Point kPlaces[] = {{13, 978}, {177, 978}, {183, 978}, {183, 996}, {183, 1011}, {183, 1026}, {708, 978}, {708, 1020}};
    return std::find(std::begin(kPlaces), std::end(kPlaces), at) != std::end(kPlaces);
}

// Stone columns under a 2 m x 30 m footing on chalk: the notes of the longest lines.
void FootingOnChalkColumns()
{
    CColonneBallastees& c = g_ColonneBallastees;
    c.bDiametreConstant = true;
    c.dPlEtoile = 1.2;
    c.dCoefRheologique = 0.33;
    c.dLargeurFondation = 2.0;
    c.dLongueurFondation = 30.0;
    c.nNbColonnes = 20;
    c.bSousSemelle = true;
    c.nTypeSol = 2;
}

// A recording device whose letters are half as wide again: its lines wrap more, and a long note runs
// past the body of its page.
class WideLettersDC : public platform::RecordingDC {
protected:
    int measureText(std::string_view text) override { return platform::RecordingDC::measureText(text) * 3 / 2; }
};

// A recording device whose letters are `Tenths` tenths as wide: its notes wrap into more rows, the more
// the wider.
template <int Tenths>
class WiderLettersDC : public platform::RecordingDC {
protected:
    int measureText(std::string_view text) override { return platform::RecordingDC::measureText(text) * Tenths / 100; }
};

// The texts note page k shows of its note (not its title block), top to bottom, each with its place on
// the page; the texts drawn outside the part of the page shown (a longer note's other pages) are not
// shown. A text cut by the edge of that part is a fault.
std::vector<std::pair<std::string, platform::Rect>> ShownNoteTexts(int k)
{
    WideLettersDC dc;
    DrawNotePageAt(dc, k);
    std::vector<std::pair<std::string, platform::Rect>> shown;
    for (const platform::DrawnText& t : dc.texts()) {
        const platform::DcState& state = dc.calls()[t.callIndex].state;
        const int dx = state.viewportOrigin.x - state.windowOrigin.x, dy = state.viewportOrigin.y - state.windowOrigin.y;
        const platform::Rect cell{t.cell.left + dx, t.cell.top + dy, t.cell.right + dx, t.cell.bottom + dy};
        const platform::RectF part = state.clip ? *state.clip : platform::RectF{-1e9, -1e9, 1e9, 1e9};
        if (t.shown.empty() || cell.bottom <= part.top || cell.top >= part.bottom || InTheTitleBlock({t.at.x + dx, t.at.y + dy}))
            continue;
        EXPECT_TRUE(cell.top >= part.top && cell.bottom <= part.bottom) << "\"" << t.shown << "\" on page " << k << " is cut";
        shown.emplace_back(t.shown, cell);
    }
    return shown;
}

} // namespace

// A note longer than a page's body goes on to further pages, cut between two of its lines. Laid out and
// drawn on a device whose letters are wider than the printer's, the German notes of stone columns under
// a 2 m x 30 m footing on chalk (the longest lines) run past the body of their pages. Every text of each
// note is shown once, in its order, on its pages, each inside the body (from the boxes' top at 10 down
// to 962, above the title block at 975), none cut; a page that goes on opens the box again at the top of
// the part it shows, a page cut closes it there; the pages counted are the pages drawn, each with its
// share of the note.
TEST_F(NoteTest, ANoteLongerThanAPageGoesOnToFurtherPages)
{
    LoadLanguageTable(g_TableTextesSortie, kLanguageGerman, SourceDir());
    ASSERT_TRUE(RunExample("colonnes-ballastees.tvx", FootingOnChalkColumns));
    // Each note on one page, whole: what the pages must show between them.
    SetNoteLayoutDevice({});
    const int notes = NotePageCount();
    ASSERT_EQ(notes, 2); // the bearing and the settlement of the footing on columns
    std::vector<std::string> whole;
    for (int k = 0; k < notes; ++k) {
        WideLettersDC dc;
        DrawNotePageAt(dc, k);
        for (const platform::DrawnText& t : dc.texts()) {
            const platform::DcState& state = dc.calls()[t.callIndex].state;
            const platform::Point at{t.at.x + state.viewportOrigin.x - state.windowOrigin.x,
                                     t.at.y + state.viewportOrigin.y - state.windowOrigin.y};
            if (!t.shown.empty() && !InTheTitleBlock(at))
                whole.push_back(t.shown);
        }
    }
    SetNoteLayoutDevice([] { return std::make_unique<WideLettersDC>(); });
    const int pages = NotePageCount();
    EXPECT_GT(pages, notes) << "wide letters make a note longer than a page";
    std::vector<std::string> shown;
    int opened = 0, closed = 0;
    for (int k = 0; k < pages; ++k) {
        const std::vector<std::pair<std::string, platform::Rect>> texts = ShownNoteTexts(k);
        EXPECT_FALSE(texts.empty()) << "page " << k << " counted without notes";
        for (const auto& [text, cell] : texts) {
            EXPECT_GE(cell.top, 10) << "page " << k << ": " << text;
            EXPECT_LE(cell.bottom, 962) << "page " << k << ": " << text;
            shown.push_back(text);
        }
        // The part of the page the note is shown in, and the lines drawn across the page outside it.
        WideLettersDC dc;
        DrawNotePageAt(dc, k);
        std::optional<platform::RectF> part;
        std::vector<int> across;
        for (const platform::DrawnText& t : dc.texts())
            if (dc.calls()[t.callIndex].state.clip)
                part = dc.calls()[t.callIndex].state.clip;
        for (const platform::DrawnSegment& s : dc.segments()) {
            const platform::DcState& state = dc.calls()[s.callIndex].state;
            if (!state.clip && s.from.y == s.to.y && std::abs(s.to.x - s.from.x) >= 700)
                across.push_back(s.from.y + state.viewportOrigin.y - state.windowOrigin.y);
        }
        if (!part)
            continue; // a note of one page
        const auto at = [&across](double y) { return std::find(across.begin(), across.end(), static_cast<int>(y)) != across.end(); };
        if (part->top > 0) {
            EXPECT_TRUE(at(part->top)) << "page " << k << " goes on without opening its box";
            ++opened;
        }
        if (part->bottom < 975) {
            EXPECT_TRUE(at(part->bottom)) << "page " << k << " is cut without closing its box";
            ++closed;
        }
    }
    EXPECT_EQ(shown, whole);
    EXPECT_EQ(opened, pages - notes);
    EXPECT_EQ(closed, pages - notes);
    SetNoteLayoutDevice({});
    LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, SourceDir());
}

// A note's title (a box's title, a section's heading) stays with the line under it: a page its note goes
// on from never ends with a title, whose lines would then stand alone at the page's foot. Every note
// laid out and drawn in wide letters, so that the notes run past their pages' bodies at many places:
// the footing by Fascicule 62 and NF P 94-262, the footing and the raft on stone columns, the
// embankment and the pile with its concrete check, in the four languages.
TEST_F(NoteTest, ATitleIsNeverTheLastLineOfAPageItsNoteGoesOnFrom)
{
    const platform::Font title = *g_TablePolices.m_fonts[kNoteTitleFont];
    struct Case {
        const char* sample;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"semelle-pressio.tvx", [] {}},
        {"semelle-pressio.tvx", [] { g_ConfigSortie.g_standard = 10; }},
        {"colonnes-ballastees.tvx", [] {}},
        {"colonnes-ballastees.tvx", FootingOnChalkColumns},
        {"remblai-pressio.tvx", [] {}},
        {"pieu-pressio.tvx", [] { g_FondationProf.bVerifierBeton = true; }},
        {"pieu-pressio.tvx", [] { g_ConfigSortie.g_standard = 10; }},
    };
    int continued = 0;
    // Page k of the notes drawn on the kind of device they were laid out on.
    const auto checkPages = [&](auto device) {
        for (int k = 0; k < NotePageCount(); ++k) {
            decltype(device) dc;
            DrawNotePageAt(dc, k);
            std::optional<platform::RectF> part;
            for (const platform::DrawnText& t : dc.texts())
                if (dc.calls()[t.callIndex].state.clip)
                    part = dc.calls()[t.callIndex].state.clip;
            if (!part || part->bottom >= 975)
                continue; // the note ends on this page
            ++continued;
            // The lowest text the page shows of its note.
            std::optional<platform::DrawnText> last;
            int lastTop = 0;
            for (const platform::DrawnText& t : dc.texts()) {
                const platform::DcState& state = dc.calls()[t.callIndex].state;
                const int top = t.cell.top + state.viewportOrigin.y - state.windowOrigin.y;
                const int bottom = t.cell.bottom + state.viewportOrigin.y - state.windowOrigin.y;
                if (t.shown.empty() || !state.clip || bottom > part->bottom || top < part->top)
                    continue;
                if (!last || top > lastTop) {
                    last = t;
                    lastTop = top;
                }
            }
            ASSERT_TRUE(last) << "page " << k;
            EXPECT_FALSE(last->font.height == title.height && last->font.weight == title.weight)
                << "page " << k << " ends with the title \"" << last->shown << "\"";
        }
    };
    for (const int language : {kLanguageFrench, kLanguageEnglish, kLanguageSpanish, kLanguageGerman}) {
        LoadLanguageTable(g_TableTextesSortie, language, SourceDir());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.sample) + ", language " + std::to_string(language));
            ASSERT_TRUE(RunExample(c.sample, c.change));
            // Letters from 1.2 to 3 times as wide: the notes cut at many places.
            [&]<int... T>(std::integer_sequence<int, T...>) {
                ((SetNoteLayoutDevice([] { return std::make_unique<WiderLettersDC<120 + 5 * T>>(); }),
                  checkPages(WiderLettersDC<120 + 5 * T>())),
                 ...);
            }(std::make_integer_sequence<int, 37>());
            SetNoteLayoutDevice({});
        }
    }
    EXPECT_GT(continued, 100) << "the wide letters take the notes over their pages";
    LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, SourceDir());
}

// Each line of a note longer than a page is drawn on the one page that shows it: every text the pages
// draw, whatever their clip would hide (a line beside the cut drawn on both pages and hidden on one still
// stands in that page's text, where search, copy and extraction find it), is a text of the note once,
// in its order. The stone columns under a 2 m x 30 m footing on chalk, laid out and drawn in wide
// letters, in French and German; through the page list (the view's pages, a printed page, the bitmap
// export) and through the view that stacks the pages at the result pages' origin.
TEST_F(NoteTest, EachLineOfAContinuedNoteIsDrawnOnOnePageOnly)
{
    for (const int language : {kLanguageFrench, kLanguageGerman}) {
        SCOPED_TRACE(language);
        LoadLanguageTable(g_TableTextesSortie, language, SourceDir());
        ASSERT_TRUE(RunExample("colonnes-ballastees.tvx", FootingOnChalkColumns));
        // Every text of the note, each note on one page.
        SetNoteLayoutDevice({});
        const int notes = NotePageCount();
        std::vector<std::string> whole;
        for (int k = 0; k < notes; ++k) {
            WideLettersDC dc;
            DrawNotePageAt(dc, k);
            for (const platform::DrawnText& t : dc.texts()) {
                const platform::DcState& state = dc.calls()[t.callIndex].state;
                const platform::Point at{t.at.x + state.viewportOrigin.x - state.windowOrigin.x,
                                         t.at.y + state.viewportOrigin.y - state.windowOrigin.y};
                if (!t.shown.empty() && !InTheTitleBlock(at))
                    whole.push_back(t.shown);
            }
        }
        SetNoteLayoutDevice([] { return std::make_unique<WideLettersDC>(); });
        const int pages = NotePageCount();
        ASSERT_GT(pages, notes) << "wide letters make a note longer than a page";
        // Page k as the page list draws it at (0, 0), and as the stacking view draws it at its place
        // below the result pages' origin (on screen, with its outline).
        g_FeuilleResultat.nOrigineX = 30;
        g_FeuilleResultat.nOrigineY = -200;
        const int firstPage = 3;
        for (const bool stacked : {false, true}) {
            SCOPED_TRACE(stacked ? "stacked view" : "page list");
            std::vector<std::string> drawn;
            for (int k = 0; k < pages; ++k) {
                WideLettersDC dc;
                int left = 0, top = 0;
                if (stacked) {
                    DrawNotePage(dc, k, firstPage);
                    left = g_FeuilleResultat.nOrigineX;
                    top = g_FeuilleResultat.nOrigineY + static_cast<int>((firstPage + k) * 1166.0);
                } else {
                    DrawNotePageAt(dc, k);
                }
                for (const platform::DrawnText& t : dc.texts()) {
                    const platform::DcState& state = dc.calls()[t.callIndex].state;
                    const platform::Point at{t.at.x + state.viewportOrigin.x - state.windowOrigin.x - left,
                                             t.at.y + state.viewportOrigin.y - state.windowOrigin.y - top};
                    if (!t.shown.empty() && !InTheTitleBlock(at))
                        drawn.push_back(t.shown);
                }
            }
            EXPECT_EQ(drawn, whole);
        }
        g_FeuilleResultat.nOrigineX = 0;
        g_FeuilleResultat.nOrigineY = 0;
        SetNoteLayoutDevice({});
    }
    LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, SourceDir());
}

// Every box of a note page stands under the title block, from its left side at 10: each line drawn
// across the page (a box's top or bottom, where a continued note closes or opens its box, the title
// block's rules) starts there. The footing (bearing and settlement boxes), the raft on stone columns (a
// bearing box without a note, then the settlement box), the footing on stone columns (its bearing and
// settlement pages, continued in wide letters), the embankment and the pile with its concrete check.
TEST_F(NoteTest, EveryBoxOfANotePageStartsUnderTheTitleBlocksLeftSide)
{
    struct Case {
        const char* sample;
        std::function<void()> change;
        bool wide; // laid out in wide letters: the notes go on to further pages
    };
    const Case cases[] = {
        {"semelle-pressio.tvx", [] {}, false},
        {"colonnes-ballastees.tvx", [] {}, false},
        {"colonnes-ballastees.tvx", FootingOnChalkColumns, false},
        {"colonnes-ballastees.tvx", FootingOnChalkColumns, true},
        {"remblai-pressio.tvx", [] {}, false},
        {"pieu-pressio.tvx", [] { g_FondationProf.bVerifierBeton = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + (c.wide ? ", wide letters" : ""));
        ASSERT_TRUE(RunExample(c.sample, c.change));
        if (c.wide)
            SetNoteLayoutDevice([] { return std::make_unique<WideLettersDC>(); });
        ASSERT_GT(NotePageCount(), 0);
        for (int k = 0; k < NotePageCount(); ++k) {
            WideLettersDC dc;
            DrawNotePageAt(dc, k);
            int across = 0;
            for (const platform::DrawnSegment& line : dc.segments()) {
                const platform::DcState& state = dc.calls()[line.callIndex].state;
                if (line.from.y != line.to.y || std::abs(line.to.x - line.from.x) < 600)
                    continue;
                ++across;
                EXPECT_EQ(std::min(line.from.x, line.to.x) + state.viewportOrigin.x - state.windowOrigin.x, 10)
                    << "page " << k << ", line at " << line.from.y + state.viewportOrigin.y - state.windowOrigin.y;
            }
            EXPECT_GE(across, 4) << "page " << k << ": a box's top and bottom, the title block's top and bottom";
        }
        SetNoteLayoutDevice({});
    }
}

// Structures without a note, printed with the notes shown: rigid inclusions computed once, in a series
// of B from 0.4 to 1.0 m and by the probabilistic approach, and an embankment on oedometric data, have
// no note page; the series keeps its own pages.
TEST_F(NoteTest, AStructureWithoutNotesHasNoNotePage)
{
    struct Case {
        const char* project;
        int calcKind;
        const char* why;
    };
    const Case cases[] = {
        {"examples/projects/inclusions-rigides.tvx", 0, "rigid inclusions"},
        {"examples/projects/inclusions-rigides.tvx", 1, "a series of the inclusions' B"},
        {"examples/projects/inclusions-rigides.tvx", 2, "the inclusions' probabilistic approach"},
        {"tarvane/run/tests/modes/remblai-oedo.tvx", 0, "an embankment on oedometric data"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(RunProject(c.project, [&c] {
            CConfigSortie& config = g_ConfigSortie;
            config.g_calcKind = c.calcKind;
            if (c.calcKind == 1) {
                config.SetSeriesParam1(1629); // B
                config.bSeriesParam2 = false;
                config.dSeriesMin1 = 0.4;
                config.dSeriesMax1 = 1.0;
                config.dSeriesTableStep = 0.1;
            }
        })) << c.why;
        SetNotesShown(true);
        EXPECT_FALSE(g_feuillesResultatSup.empty()) << c.why;
        EXPECT_EQ(NotePageCount(), 0) << c.why;
        if (c.calcKind == 1) {
            EXPECT_GT(g_extraResultCount, 50) << c.why; // a step record for each calculation of the series
            EXPECT_GT(SeriesSheetPageCount(), 0) << c.why;
        }
    }
}

// A series leaves step records; the next calculation of another kind must neither keep them nor make
// pages for them (nor any page pointing at a record that is gone).
TEST_F(NoteTest, ARunDropsTheStepRecordsOfAFormerSeries)
{
    g_extraResults.resize(3);
    g_extraResultCount = 3;
    ASSERT_TRUE(RunExample("remblai-pressio.tvx", [] {
        g_extraResults.resize(3);
        g_extraResultCount = 3;
    }));
    EXPECT_EQ(g_extraResultCount, 0);
    EXPECT_TRUE(g_extraResults.empty());
    ASSERT_EQ(NotePageCount(), 1);
    EXPECT_EQ(g_feuillesResultatSup[0].result, &g_FeuilleResultat);
}

TEST_F(NoteTest, SeriesEntriesPointAtTheStepRecordsOfASeriesOnly)
{
    g_ConfigSortie.g_testKind = 0; // a footing on pressuremeter data, which has notes
    g_extraResults.resize(2);
    g_ConfigSortie.g_calcKind = 1;
    SetNotePages(3, 2, true);
    ASSERT_EQ(g_feuillesResultatSup.size(), 3u);
    EXPECT_EQ(g_feuillesResultatSup[0].result, &g_FeuilleResultat);
    EXPECT_EQ(g_feuillesResultatSup[1].result, &g_extraResults[0]);
    EXPECT_EQ(g_feuillesResultatSup[2].result, &g_extraResults[1]);
    // Every step has its page (the series record itself has none).
    EXPECT_EQ(NotePageCount(), 2);

    SetNotePages(6, 5, true); // more copies announced than records kept: no page without its record
    EXPECT_EQ(g_feuillesResultatSup.size(), 3u);
    EXPECT_EQ(NotePageCount(), 2);

    g_ConfigSortie.g_calcKind = 0; // the same counts after a detailed calculation: one page
    SetNotePages(3, 2, true);
    EXPECT_EQ(NotePageCount(), 3);
    for (const CFeuilleResultatSup& e : g_feuillesResultatSup)
        EXPECT_EQ(e.result, &g_FeuilleResultat);

    SetNotesShown(false);
    EXPECT_EQ(NotePageCount(), 0);
    SetNotesShown(true);
    EXPECT_EQ(NotePageCount(), 3);
}

TEST_F(NoteTest, PageFrameOnScreenOnPrinterAndInAnExportedPicture)
{
    g_ConfigSortie.g_testKind = 0; // a footing on pressuremeter data, which has notes
    SetNotePages(1, 0, true);
    g_FeuilleResultat.nOrigineX = 100;
    g_FeuilleResultat.nOrigineY = 10;
    {
        platform::RecordingDC screen;
        DrawNotePage(screen, 0, 2);
        EXPECT_EQ(OutlineSegments(screen), 4);
        const std::optional<platform::DrawnText> figure = screen.findText("FIGURE");
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->at, (platform::Point{100 + 708, 10 + 2 * 1166 + 978}));
    }
    platform::DeviceInfo printer;
    printer.printer = true;
    platform::RecordingDC paper(printer);
    DrawNotePage(paper, 0, 2);
    EXPECT_EQ(OutlineSegments(paper), 0);
    ASSERT_TRUE(paper.findText("FIGURE"));
    EXPECT_EQ(paper.findText("FIGURE")->at, (platform::Point{708, 2 * 1166 + 978}));

    platform::RecordingDC picture;
    DrawNotePage(picture, 0, 2, true);
    EXPECT_EQ(OutlineSegments(picture), 0);
    EXPECT_FALSE(g_feuillesResultatSup[0].drawingForExport);

    // A page list painting each page at (0, 0): the window origin takes the page's place.
    platform::RecordingDC listed;
    listed.setWindowOrigin(5, 7);
    DrawNotePageAt(listed, 0);
    EXPECT_EQ(OutlineSegments(listed), 0);
    const std::optional<platform::DrawnText> atOrigin = listed.findText("FIGURE");
    ASSERT_TRUE(atOrigin);
    const platform::Point windowOrigin = listed.calls()[atOrigin->callIndex].state.windowOrigin;
    EXPECT_EQ(atOrigin->at.x - windowOrigin.x, 708 - 5);
    EXPECT_EQ(atOrigin->at.y - windowOrigin.y, 978 - 7);
    EXPECT_EQ(listed.windowOrigin(), (platform::Point{5, 7}));

    platform::RecordingDC none;
    DrawNotePage(none, 0, 0); // page number 0 draws nothing
    DrawNotePage(none, 1, 2); // no such page
    EXPECT_TRUE(none.calls().empty());
}

TEST_F(NoteTest, TitleBlockTexts)
{
    g_ConfigSortie.g_testKind = 0;
    SetNotePages(1, 0, true);
    g_FeuilleResultat.nDateCalcul = 1'700'000'000; // 14/11/2023 22:13 UTC
    g_Cartouche.sReferenceAffaire = "AF-12";
    g_Cartouche.sInitiales = "JD";
    g_Cartouche.sTitreCalcul = std::string(58, 'a') + "éèx"; // 61 characters, two of them two bytes long
    g_Cartouche.sNumeroFigure = "3";
    platform::RecordingDC dc;
    DrawNotePage(dc, 0, 1);
    EXPECT_TRUE(dc.findText("AF-12 _ JD"));
    EXPECT_TRUE(dc.findText("14/11/2023 22:13"));
    EXPECT_TRUE(dc.findText(std::string(58, 'a') + "éè"));
    EXPECT_TRUE(dc.findText("3"));

    g_Cartouche.sInitiales.clear();
    platform::RecordingDC without;
    DrawNotePage(without, 0, 1);
    EXPECT_TRUE(without.findText("AF-12"));
}

TEST_F(NoteTest, SeriesParameterLineAndItsStep)
{
    ASSERT_TRUE(RunExample("remblai-pressio.tvx"));
    g_ConfigSortie.g_calcKind = 1;
    g_ConfigSortie.SetSeriesParam1(1629);
    g_ConfigSortie.bSeriesParam2 = true;
    g_ConfigSortie.SetSeriesParam2(1630);
    g_FeuilleResultat.dValeurParam1 = 2.5;
    g_FeuilleResultat.dValeurParam2 = 1.25;
    std::vector<std::string> lines = NotePageLines(0);
    EXPECT_EQ(LineStarting(lines, "B = "), "B = 2.5 m ; D = 1.25 m");
    // The geometry line moves 20 lower, below the parameter line.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "15,33: B = 2.5 m ; D = 1.25 m"), lines.end());
    EXPECT_EQ(LineStarting(lines, "d = ").empty(), false);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("15,53: d = ", 0) == 0; }),
              lines.end());

    g_ConfigSortie.SetSeriesParam1FromText("inconnu"); // a name that matches none: an empty first part
    g_ConfigSortie.bSeriesParam2 = false;
    lines = NotePageLines(0);
    EXPECT_EQ(LineStarting(lines, "B = "), "");
}

// Every mode, with an empty record, with the computed record of the sample footing, and with load
// cases the record has no values for: the page is drawn to its title block, never a crash.
TEST_F(NoteTest, SmokeMatrixOfEveryModeWithEmptyAndFilledResults)
{
    ASSERT_TRUE(RunExample("semelle-pressio.tvx"));
    const CFeuilleResultat computed = g_FeuilleResultat;
    g_logoPath = (SourceDir() / "no-such-logo.bmp").string();
    for (int filled = 0; filled < 3; ++filled) {
        if (filled == 0)
            g_FeuilleResultat.ResetResults();
        else
            g_FeuilleResultat = computed;
        g_DonneesGenerales.bCoucheMolle = filled == 2;
        g_Fondation.bTalus = filled == 2;
        for (int module = 0; module < 2; ++module)
            for (int test = 0; test < 6; ++test)
                for (int structure = 0; structure < 7; ++structure)
                    for (int standard : {0, 3, 5, 9, 10})
                        for (int kind = 0; kind < 3; ++kind) {
                            SetCalcModule(module);
                            g_ConfigSortie.g_testKind = test;
                            g_ConfigSortie.g_foundationKind = structure;
                            g_ConfigSortie.g_standard = standard;
                            g_ConfigSortie.g_calcKind = kind;
                            g_ColonneBallastees.bSousSemelle = kind == 2;
                            g_ConfigSortie.nSettlementMethod = kind == 1 ? 13 : 12;
                            SetNotePages(filled == 2 ? 5 : 1, 0, true);
                            if (filled == 2)
                                g_feuillesResultatSup.back().caseIndex = 7; // past every list of the record
                            for (int k = 0; k < NotePageCount(); ++k) {
                                platform::RecordingDC dc;
                                DrawNotePage(dc, k, 1);
                                ASSERT_TRUE(dc.findText("FIGURE")) << module << test << structure << standard << kind;
                                for (const platform::DrawnText& t : dc.texts())
                                    ASSERT_EQ(t.text.find("#Error"), std::string::npos) << t.text;
                            }
                        }
    }
    g_logoPath.clear();
}
