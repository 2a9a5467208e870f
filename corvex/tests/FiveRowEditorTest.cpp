/*
 * Runs the row editor with plain vectors in place of the dialog's rows and the problem's arrays.
 * Open loads the rows through the first callback; scrolling and Confirm hand them back through the
 * second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "corvex/FiveRowEditor.h"

namespace corvex {
namespace {

using Scroll = FiveRowEditor::Scroll;

TEST(FiveRowEditor, ScrollsFiveRowsAtATime)
{
    std::vector<int> entries(12, 0), shown(5, -1);
    FiveRowEditor editor(
        12, [&](int row, int entry) { shown[static_cast<std::size_t>(row)] = entry; },
        [&](int row, int entry) { entries[static_cast<std::size_t>(entry)] = 100 + row; });
    editor.Open();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(editor.ScrollMaximum(), 7);
    struct Step {
        Scroll request;
        int thumb;
        int top;
    };
    // The top stops at 12 - 5 = 7. PageDown adds 4 (0 to 4, then 8 cut to 7), PageUp takes off 5
    // (7 to 2), and a thumb of 99 is cut to 7.
    const Step steps[] = {{Scroll::PageDown, 0, 4}, {Scroll::PageDown, 0, 7}, {Scroll::PageDown, 0, 7},
                          {Scroll::PageUp, 0, 2},   {Scroll::LineUp, 0, 1},   {Scroll::LineUp, 0, 0},
                          {Scroll::LineUp, 0, 0},   {Scroll::Thumb, 99, 7},   {Scroll::LineDown, 0, 7},
                          {Scroll::Thumb, 6, 6},    {Scroll::LineDown, 0, 7}};
    for (const Step& s : steps) {
        editor.Request(s.request, s.thumb);
        EXPECT_EQ(editor.Top(), s.top);
    }
    EXPECT_EQ(shown, (std::vector<int>{7, 8, 9, 10, 11}));
    EXPECT_EQ(entries[0], 100) << "rows written back before the top moved";

    std::vector<int> few(3, 0);
    // With three entries for five rows nothing can scroll, and no load callback is given.
    FiveRowEditor small(3, nullptr, [&](int, int entry) { few[static_cast<std::size_t>(entry)] = 1; });
    small.Open();
    EXPECT_TRUE(small.RowShown(2));
    EXPECT_FALSE(small.RowShown(3));
    EXPECT_FALSE(small.Request(Scroll::LineDown));
    EXPECT_FALSE(small.Request(Scroll::PageDown));
    EXPECT_EQ(small.Top(), 0);
    small.Confirm();
    EXPECT_EQ(few, (std::vector<int>{1, 1, 1}));
}

}  // namespace
}  // namespace corvex
