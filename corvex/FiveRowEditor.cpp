/*
 * Works out a new top for each scroll request and, if it differs, moves the window in a fixed
 * order: store, shift, refill. Row r pairs with entry top_ + r; an empty callback is skipped.
 */
#include "corvex/FiveRowEditor.h"

#include <algorithm>

namespace corvex {

FiveRowEditor::FiveRowEditor(int count, RowCallback load, RowCallback store)
    : count_(std::max(count, 0)), load_(std::move(load)), store_(std::move(store))
{
}

void FiveRowEditor::Open()
{
    top_ = 0;
    LoadShown();
}

bool FiveRowEditor::Request(Scroll request, int thumbPosition)
{
    const int n = count_;
    const int last = std::max(n - kRows, 0);
    int t = top_;
    switch (request) {
    case Scroll::LineUp:
        if (t > 0)
            --t;
        break;
    case Scroll::LineDown:
        if (t <= n - 6)
            ++t;
        break;
    case Scroll::PageUp:
        t = t > 5 ? t - 5 : 0;
        break;
    case Scroll::PageDown:
        // Down by four, so the old last row becomes the first: with 12 entries top 3 goes to 7,
        // and top 4 stops at 7 too.
        t = t < n - 8 ? t + 4 : last;
        break;
    case Scroll::Thumb:
        t = std::clamp(thumbPosition, 0, last);
        break;
    }
    if (t == top_)
        return false;
    // Must run while top_ still names the entries these rows were loaded from.
    StoreShown();
    top_ = t;
    LoadShown();
    return true;
}

void FiveRowEditor::StoreShown()
{
    for (int r = 0; r < kRows; ++r)
        if (RowShown(r) && top_ + r < count_ && store_)
            store_(r, top_ + r);
}

void FiveRowEditor::LoadShown()
{
    for (int r = 0; r < kRows; ++r)
        if (RowShown(r) && top_ + r < count_ && load_)
            load_(r, top_ + r);
}

}  // namespace corvex
