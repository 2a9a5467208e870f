// No note line leaves its box: on every note page of every sample project (piles under each
// standard), in each of the four languages, no text crosses the side of its box or of the page, by
// the metrics of the recording device (the note fonts' average character width).

#include "tarvane/sheets/notes/tests/NoteTestSupport.h"

#include <functional>
#include <optional>

using namespace notetest;

namespace {

// The texts of note page k that cross the nearest solid vertical stroke to the right or to the left
// of their reference point at their height: the side of their box, or of the page.
std::vector<std::string> Overruns(const std::string& sample, int k)
{
    platform::RecordingDC dc;
    DrawNotePageAt(dc, k);
    struct Side {
        int x, top, bottom;
    };
    std::vector<Side> sides;
    for (const platform::DrawnSegment& s : dc.segments())
        if (s.from.x == s.to.x && s.pen.style == platform::PenStyle::Solid)
            sides.push_back({s.from.x, std::min(s.from.y, s.to.y), std::max(s.from.y, s.to.y)});
    std::vector<std::string> out;
    for (const platform::DrawnText& t : dc.texts()) {
        if (t.font.escapement != 0 || t.shown.empty())
            continue; // turned axis labels
        const int y = (t.cell.top + t.cell.bottom) / 2;
        std::optional<int> right, left;
        for (const Side& side : sides) {
            if (y < side.top || y > side.bottom)
                continue;
            if (side.x > t.at.x && (!right || side.x < *right))
                right = side.x;
            if (side.x < t.at.x && (!left || side.x > *left))
                left = side.x;
        }
        const int past = std::max(right ? t.cell.right - *right : 0, left ? *left - t.cell.left : 0);
        if (past > 0)
            out.push_back(sample + " note page " + std::to_string(k) + ": \"" + t.shown + "\" runs " +
                          std::to_string(past) + " past its box");
    }
    return out;
}

} // namespace

TEST_F(NoteTest, EveryNoteLineOfTheSamplesStaysInsideItsBox)
{
    struct Sample {
        std::string file;
        std::function<void()> change;
    };
    const auto standard = [](int s) { return [s] { g_ConfigSortie.g_standard = s; }; };
    const Sample samples[] = {
        {"semelle-pressio.tvx", [] {}},        {"remblai-pressio.tvx", [] {}},
        {"pieu-pressio.tvx", standard(3)},     {"pieu-pressio.tvx", standard(5)},
        {"pieu-pressio.tvx", standard(10)},    {"groupe-pieux.tvx", [] {}},
        {"pieu-transversal.tvx", [] {}},       {"colonnes-ballastees.tvx", [] {}},
    }; // rigid inclusions have no note page
    for (const Sample& s : samples) {
        ASSERT_TRUE(RunExample(s.file, s.change)) << s.file;
        SetNotesShown(true);
        const int pages = NotePageCount();
        EXPECT_GT(pages, 0) << s.file;
        for (const LanguageCode language : {kLanguageFrench, kLanguageEnglish, kLanguageSpanish, kLanguageGerman}) {
            LoadLanguageTable(g_TableTextesSortie, language, SourceDir());
            for (int k = 0; k < pages; ++k)
                for (const std::string& overrun : Overruns(s.file + " (" + std::to_string(language) + ")", k))
                    ADD_FAILURE() << overrun;
        }
        LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, SourceDir());
        ClearNotePages();
    }
}
