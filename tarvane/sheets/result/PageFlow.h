#pragma once
// The flow of a result sheet's blocks down its pages, and the one rule of their page breaks, which
// every section of every structure follows:
//
//   - a block's head (its title, a table's caption and header rows) is drawn only where the block's
//     first row fits below it on the same page: the head is never left alone at a page's foot, nor
//     drawn again at the top of the next page for a row that went there;
//   - nothing is drawn below the page's body (the frame round its blocks, or the title block where a
//     page has no such frame): a row, a block that cannot be cut, or a head with its first row that
//     does not fit goes on at the top of the next page, where a table's further rows repeat its head.
//
//   PageFlow flow(y, yy, page, kFramedBodyBottom, 12);
//   flow.KeepTogether(caption + header + firstRow);    // the head with its first row, or all on the next page
//   ...caption, header and first row drawn...
//   if (flow.KeepTogether(row))                        // a further row: on the next page under the head again
//       ...caption and header drawn again...
//
// A frame open round a block (OpenFrame) is closed at the body's bottom where the block goes on to the
// next page, and opened again at the top of that page.

#include <functional>
#include <utility>

#include "tarvane/sheets/result/ResultSheet.h"

namespace resultsheet {

// The bottom of a page's body below the page's top, which nothing drawn passes: on the pages whose
// blocks are framed (a single pile, a pile group, an embankment) the frames' bottom, 5 units above the
// title block; on a footing's pages, which have no such frame, the title block's top.
inline constexpr int kFramedBodyBottom = 970;
inline constexpr int kTitleBlockTop = 975;

class PageFlow {
public:
    // The flow of a sheet whose first page starts at `sheetTop`, now at `y` on page `page` (from 1);
    // a page it goes on to is used from `continuedTop` below its top. `drawFrame` draws the frame
    // round a block from its top to its bottom (none: the blocks have no frame).
    PageFlow(int sheetTop, int& y, int& page, int bodyBottom, int continuedTop,
             std::function<void(int top, int bottom)> drawFrame = {})
        : sheetTop_(sheetTop), y_(y), page_(page), bodyBottom_(bodyBottom), continuedTop_(continuedTop),
          drawFrame_(std::move(drawFrame))
    {
    }

    int PageTop() const { return sheetTop_ + kPageStep * (page_ - 1); }
    int BodyBottom() const { return PageTop() + bodyBottom_; }
    // Whether `height` units from y end above the body's bottom.
    bool Fits(int height) const { return y_ + height < BodyBottom(); }

    // Keeps the next `height` units on one page: where they do not fit below y, the flow goes on at
    // the top of the next page (an open frame closed at the body's bottom and opened again there).
    // True when it went on.
    bool KeepTogether(int height)
    {
        if (Fits(height))
            return false;
        if (frameOpen_)
            CloseFrame(BodyBottom());
        ++page_;
        y_ = PageTop() + continuedTop_;
        if (frameOpen_)
            frameTop_ = y_ - kFrameAbove;
        return true;
    }
    // `gap` units, then a block of `height` kept together: the gap on this page with the block, or the
    // block at the top of the next page without it. True when it went on.
    bool GapThenKeep(int gap, int height)
    {
        if (KeepTogether(gap + height))
            return true;
        y_ += gap;
        return false;
    }

    // The frame round the block about to be drawn, from `top`; closed (drawn) at `bottom`.
    void OpenFrame(int top)
    {
        frameTop_ = top;
        frameOpen_ = true;
    }
    void CloseFrame(int bottom)
    {
        if (drawFrame_)
            drawFrame_(frameTop_, bottom);
    }
    void EndFrame(int bottom)
    {
        CloseFrame(bottom);
        frameOpen_ = false;
    }

private:
    // A frame opened again on a new page stands this far above the flow's first line.
    static constexpr int kFrameAbove = 2;

    int sheetTop_;
    int& y_;
    int& page_;
    int bodyBottom_;
    int continuedTop_;
    std::function<void(int, int)> drawFrame_;
    int frameTop_ = 0;
    bool frameOpen_ = false;
};

} // namespace resultsheet
