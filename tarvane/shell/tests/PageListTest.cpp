#include "tarvane/shell/PageList.h"

#include <gtest/gtest.h>

// Page numbers as the user types them in the bitmap export map to the object that paints them; the
// old rule (note p - b - 1 for pile groups and single piles, p - 2 for the others) passed the end of
// the note list or took another page.
TEST(PageList, EveryNumberInRangeNamesItsObjectAndPastTheEndNamesNothing)
{
    PageCounts counts;
    counts.resultsShown = true;
    counts.resultPages = 3;
    counts.pileSettlementPage = true;
    counts.seriesPages = 2;
    counts.notePages = 2;
    const PageList pages = PageList::Build(counts);
    ASSERT_EQ(pages.Count(), 8);
    struct Case {
        int number;
        std::optional<PageRef> expected;
    };
    const Case cases[] = {
        {0, std::nullopt},
        {1, PageRef{PageObject::ResultSheet, 0, -1, false, 0}},
        {3, PageRef{PageObject::ResultSheet, 2, -1, false, 2}},
        {4, PageRef{PageObject::PileSettlement, 0, -1, false, 3}},
        {5, PageRef{PageObject::SeriesSheet, 0, -1, false, 4}},
        {6, PageRef{PageObject::SeriesSheet, 1, -1, false, 5}},
        {7, PageRef{PageObject::Note, 0, -1, false, 6}},
        {8, PageRef{PageObject::Note, 1, -1, false, 7}},
        {9, std::nullopt},
        {-3, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pages.AtNumber(c.number), c.expected) << "page " << c.number;
    EXPECT_EQ(pages.FirstIndexOf(PageObject::Note), 6);
}

// The recap page of the pile-model method closes the list, after the notes.
TEST(PageList, TheRecapPageComesLast)
{
    PageCounts counts;
    counts.resultsShown = true;
    counts.resultPages = 1;
    counts.pileSettlementPage = true;
    counts.notePages = 2;
    counts.recapPage = true;
    const PageList pages = PageList::Build(counts);
    ASSERT_EQ(pages.Count(), 5);
    EXPECT_EQ(pages.FirstIndexOf(PageObject::Recap), 4);
    EXPECT_EQ(pages.AtNumber(5), (PageRef{PageObject::Recap, 0, -1, false, 4}));
    counts.resultsShown = false; // the data sketch alone while the data are shown
    EXPECT_EQ(PageList::Build(counts).FirstIndexOf(PageObject::Recap), -1);
}

// The pile-model method: each sounding's result, pile settlement and note pages, painted with that
// sounding current, then the series pages of the combined soundings and the recap page.
TEST(PageList, ThePileModelMethodShowsThePagesOfEachSoundingThenTheCombinedOnes)
{
    PageCounts counts;
    counts.resultsShown = true;
    counts.pileSettlementPage = true;
    counts.recapPage = true;
    counts.soundings = {{2, 0, 1}, {1, 0, 1}};
    const PageList pages = PageList::Build(counts);
    const std::vector<PageRef> expected = {
        {PageObject::ResultSheet, 0, 0, false, 0}, {PageObject::ResultSheet, 1, 0, false, 1},
        {PageObject::PileSettlement, 0, 0, false, 2}, {PageObject::Note, 0, 0, false, 3},
        {PageObject::ResultSheet, 0, 1, false, 4}, {PageObject::PileSettlement, 0, 1, false, 5},
        {PageObject::Note, 0, 1, false, 6}, {PageObject::Recap, 0, -1, false, 7},
    };
    ASSERT_EQ(pages.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < pages.Count(); ++i)
        EXPECT_EQ(pages.At(i), expected[static_cast<std::size_t>(i)]) << "page " << i;

    // A series: each sounding's series pages, then those of the combined soundings.
    PageCounts series;
    series.resultsShown = true;
    series.seriesPages = 1;
    series.soundings = {{1, 2, 0}, {1, 2, 0}};
    const PageList seriesPages = PageList::Build(series);
    const std::vector<PageRef> expectedSeries = {
        {PageObject::ResultSheet, 0, 0, false, 0}, {PageObject::SeriesSheet, 0, 0, false, 1},
        {PageObject::SeriesSheet, 1, 0, false, 2}, {PageObject::ResultSheet, 0, 1, false, 3},
        {PageObject::SeriesSheet, 0, 1, false, 4}, {PageObject::SeriesSheet, 1, 1, false, 5},
        {PageObject::SeriesSheet, 0, -1, true, 6},
    };
    ASSERT_EQ(seriesPages.Count(), static_cast<int>(expectedSeries.size()));
    for (int i = 0; i < seriesPages.Count(); ++i)
        EXPECT_EQ(seriesPages.At(i), expectedSeries[static_cast<std::size_t>(i)]) << "series page " << i;
}

TEST(PageList, InputModeIsTheSketchPageAlone)
{
    PageCounts counts;
    counts.resultPages = 4; // results of an earlier calculation do not count while the data are shown
    counts.notePages = 3;
    const PageList pages = PageList::Build(counts);
    ASSERT_EQ(pages.Count(), 1);
    EXPECT_EQ(pages.At(0), (PageRef{PageObject::Sketch, 0}));
    EXPECT_EQ(pages.At(1), std::nullopt);
}

TEST(PageList, HiddenNotesAndMissingSheetsAddNoPages)
{
    PageCounts counts;
    counts.resultsShown = true;
    counts.resultPages = 2;
    counts.notePages = 0;
    EXPECT_EQ(PageList::Build(counts).Count(), 2);
    counts.resultPages = -5; // a damaged count never makes pages, nor a negative size
    EXPECT_EQ(PageList::Build(counts).Count(), 0);
    EXPECT_EQ(PageList::Build(counts).FirstIndexOf(PageObject::ResultSheet), -1);
}
