/*
 * Turns page counts into one flat, ordered list of page references, then answers lookups by place
 * or by kind of page. Input mode yields a single sketch page; result mode appends run after run,
 * either once or once per sounding, so the order of the appends is the order of the pages.
 */
#include "tarvane/shell/PageList.h"

#include <algorithm>

namespace {

// The index restarts at 0 in each run while position takes the list's size before the push: after
// three result pages, the first note page has index 0 and position 3.
void Append(std::vector<PageRef>& pages, PageObject object, int count, int sounding = -1, bool combined = false)
{
    // A negative or absurd count from a damaged record must not make the list explode.
    count = std::clamp(count, 0, 100000);
    for (int i = 0; i < count; ++i)
        pages.push_back(PageRef{object, i, sounding, combined, static_cast<int>(pages.size())});
}

} // namespace

PageList PageList::Build(const PageCounts& counts)
{
    PageList list;
    if (!counts.resultsShown) {
        list.pages_.push_back(PageRef{PageObject::Sketch, 0});
        return list;
    }
    if (!counts.soundings.empty()) {
        const int n = std::min(static_cast<int>(counts.soundings.size()), 10000);
        for (int i = 0; i < n; ++i) {
            const PageCounts::SoundingPages& s = counts.soundings[static_cast<std::size_t>(i)];
            // Even a sounding that counts no result page gets one here, unlike the list without
            // soundings below.
            Append(list.pages_, PageObject::ResultSheet, std::max(s.resultPages, 1), i);
            if (counts.pileSettlementPage)
                Append(list.pages_, PageObject::PileSettlement, 1, i);
            Append(list.pages_, PageObject::SeriesSheet, s.seriesPages, i);
            Append(list.pages_, PageObject::Note, s.notePages, i);
        }
        Append(list.pages_, PageObject::SeriesSheet, counts.seriesPages, -1, true);
        if (counts.recapPage)
            Append(list.pages_, PageObject::Recap, 1);
        return list;
    }
    Append(list.pages_, PageObject::ResultSheet, counts.resultPages);
    if (counts.pileSettlementPage)
        Append(list.pages_, PageObject::PileSettlement, 1);
    Append(list.pages_, PageObject::SeriesSheet, counts.seriesPages);
    Append(list.pages_, PageObject::Note, counts.notePages);
    if (counts.recapPage)
        Append(list.pages_, PageObject::Recap, 1);
    return list;
}

std::optional<PageRef> PageList::At(int index) const
{
    // A typed page number 0 arrives from AtNumber as -1 and is refused here.
    if (index < 0 || index >= Count())
        return std::nullopt;
    return pages_[static_cast<std::size_t>(index)];
}

int PageList::FirstIndexOf(PageObject object) const
{
    for (int i = 0; i < Count(); ++i)
        if (pages_[static_cast<std::size_t>(i)].object == object)
            return i;
    return -1;
}
