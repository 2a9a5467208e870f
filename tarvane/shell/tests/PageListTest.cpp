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
        {1, PageRef{PageObject::ResultSheet, 0}},
        {3, PageRef{PageObject::ResultSheet, 2}},
        {4, PageRef{PageObject::PileSettlement, 0}},
        {5, PageRef{PageObject::SeriesSheet, 0}},
        {6, PageRef{PageObject::SeriesSheet, 1}},
        {7, PageRef{PageObject::Note, 0}},
        {8, PageRef{PageObject::Note, 1}},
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
    EXPECT_EQ(pages.AtNumber(5), (PageRef{PageObject::Recap, 0}));
    counts.resultsShown = false; // the data sketch alone while the data are shown
    EXPECT_EQ(PageList::Build(counts).FirstIndexOf(PageObject::Recap), -1);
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
