#pragma once
// The pages the main view shows, prints and exports, in one list: which object paints each page and
// which page of that object it is. The view lays the pages out from it (page k at y = k x 1166),
// printing prints it page by page, and the bitmap export takes the page the user typed from it, so a
// counted page is always a drawn page and a page number past the end is refused, never painted from
// another object's list.
//
//   PageCounts counts;                       // from the result records and the frame
//   counts.resultsShown = true; counts.resultPages = 3; counts.notePages = 2;
//   PageList pages = PageList::Build(counts);
//   if (auto page = pages.AtNumber(typed)) paint(*page); else ShowMessage(10141);
//
// Input mode has one page, the data sketch. Result mode has the result sheet's pages, then the pile
// settlement page when it is present, then the pages of a series (calculation kind 1), then the
// detailed-note pages when they are shown, and last the recap page of a pile calculated by the
// pile-model method of NF P 94-262 (its values combined over every sounding).
//
// A pile computed by the pile-model method shows those pages once per sounding, each painted with its
// sounding current, then the series pages of the combined soundings and the recap page.

#include <optional>
#include <string>
#include <vector>

enum class PageObject { Sketch, ResultSheet, PileSettlement, SeriesSheet, Note, Recap };

struct PageRef {
    PageObject object = PageObject::Sketch;
    int index = 0;     // page of that object, from 0
    int sounding = -1; // pile-model method: the sounding made current while it is painted (-1: none)
    bool combined = false; // pile-model series: the columns combined over the soundings
    int position = 0;  // place in the list, from 0 (the pile settlement page prints it as its number)

    bool operator==(const PageRef&) const = default;
};

struct PageCounts {
    bool resultsShown = false;
    int resultPages = 0;          // page count of the result sheet
    bool pileSettlementPage = false;
    int seriesPages = 0;          // counted only for a series (calculation kind 1)
    int notePages = 0;            // detailed-note pages shown (0 while the notes are hidden)
    bool recapPage = false;       // a pile-model calculation (not a series nor the probabilistic approach)
    // Pile-model method: the pages of each sounding in turn. When not empty they replace the counts
    // above, whose series pages are then those of the combined soundings.
    struct SoundingPages {
        int resultPages = 0;
        int seriesPages = 0;
        int notePages = 0;
    };
    std::vector<SoundingPages> soundings;
};

class PageList {
public:
    static PageList Build(const PageCounts& counts);

    int Count() const { return static_cast<int>(pages_.size()); }
    // Page `index` (from 0); none outside the list.
    std::optional<PageRef> At(int index) const;
    // Page `number` as the user counts them (from 1); none outside 1..Count().
    std::optional<PageRef> AtNumber(int number) const { return At(number - 1); }
    // Where the first page of `object` stands in the list (from 0); -1 when it has none.
    int FirstIndexOf(PageObject object) const;

private:
    std::vector<PageRef> pages_;
};

// Vertical distance between the tops of two pages, and the page's own size, in page units.
inline constexpr int kPageStride = 1166;
inline constexpr int kPageWidth = 750;
inline constexpr int kPageHeight = 1060;
