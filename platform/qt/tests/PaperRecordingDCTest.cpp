#include "platform/qt/PaperRecordingDC.h"

#include <gtest/gtest.h>

using namespace platform;

// The recording device for paper measures text with Arial's metrics (Liberation Sans): a cell 14 units
// high is 1.1172 em (ascent 1854 + descent 434 of 2048), so an em is 14 / 1.1172 = 12.53 units; "M" is
// 1706 / 2048 em wide and "i" 455 / 2048, so "MMMM" takes 41.8 units and "iiii" 11.1, where the stub
// metrics give both 28. The recorded cells, and the layouts that measure on the way, follow.
TEST(PaperRecordingDC, TextCellsHaveTheWidthsOfThePrintedFont)
{
    PaperRecordingDC dc;
    dc.selectFont(Font::make("Arial", 14));
    EXPECT_NEAR(dc.textExtent("MMMM").width, 41.8, 1.0);
    EXPECT_NEAR(dc.textExtent("iiii").width, 11.1, 1.0);
    EXPECT_EQ(dc.textMetrics().height, 14);

    dc.setTextAlign(TextAlign::Right | TextAlign::Top);
    dc.textOut(100, 10, "MMMM");
    dc.setTextAlign(TextAlign::Left | TextAlign::Top);
    dc.drawText("iiii", Rect{0, 50, 200, 80}, TextFormat::SingleLine);
    const std::vector<DrawnText> texts = dc.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NEAR(texts[0].cell.left, 100 - 41.8, 1.0);
    EXPECT_EQ(texts[0].cell.right, 100);
    EXPECT_EQ(texts[0].cell.bottom - texts[0].cell.top, 14);
    EXPECT_NEAR(texts[1].cell.right - texts[1].cell.left, 11.1, 1.0);
}
