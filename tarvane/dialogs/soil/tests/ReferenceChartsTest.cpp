// The reference charts: their grids and text anchors as functions of the frame size, checked against
// hand-worked pixel positions, and what the painter draws (a white bordered frame, real Greek letters,
// rho with its subscript on one bottom line).
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/dialogs/soil/ReferenceCharts.h"

namespace {

std::vector<int> Horizontal(const ChartLayout& c)
{
    std::vector<int> ys;
    for (const ChartLine& l : c.lines)
        if (l.y1 == l.y2)
            ys.push_back(l.y1);
    std::sort(ys.begin(), ys.end());
    return ys;
}

std::vector<int> Vertical(const ChartLayout& c)
{
    std::vector<int> xs;
    for (const ChartLine& l : c.lines)
        if (l.x1 == l.x2)
            xs.push_back(l.x1);
    std::sort(xs.begin(), xs.end());
    return xs;
}

const ChartText* TextAt(const ChartLayout& c, const std::string& text)
{
    for (const ChartText& t : c.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// 1600 x 1500: H/15 = 100, W/16 = 100. Rows 2, 3, 3, 3, 2 fifteenths: 200, 500, 800, 1100, 1300 (the
// header line doubled at 199 and 201). Columns 4, 1, 5, 3 sixteenths: 400, 500, 1000, 1300.
TEST(ClassificationChart, LinesAndFirstLetterOfA1600By1500Frame)
{
    const ChartLayout c = ClassificationChart(1600, 1500);
    EXPECT_EQ(Horizontal(c), (std::vector<int>{199, 201, 500, 800, 1100, 1300}));
    EXPECT_EQ(Vertical(c), (std::vector<int>{400, 500, 1000, 1300}));
    EXPECT_NE(std::find(c.lines.begin(), c.lines.end(), ChartLine{400, 201, 400, 1500}), c.lines.end())
        << "the family column's line stops under the header";
    // Letter A of the first family: x = (400 + 500) / 2 + 3, y = 200 + 3.
    ASSERT_FALSE(c.texts.empty());
    const auto first = std::find_if(c.texts.begin(), c.texts.end(), [](const ChartText& t) { return t.text == "A"; });
    ASSERT_NE(first, c.texts.end());
    EXPECT_EQ(first->x, 453);
    EXPECT_EQ(first->y, 203);
    EXPECT_TRUE(first->centred);
    // Cone resistance column at (1300 + 1600) / 2 + 3 = 1453: "-" on the last five lines, whose tops
    // are 800 + 3 + 200 = 1003, 1103, 1203, 1303, 1403.
    std::vector<int> dashes;
    for (const ChartText& t : c.texts)
        if (t.x == 1453 && t.text == "-")
            dashes.push_back(t.y);
    EXPECT_EQ(dashes, (std::vector<int>{1003, 1103, 1203, 1303, 1403}));
}

// 1600 x 1500: W/13 = 123.07; 5W/13 = 615, 2W/13 = 246: 615, 861, 1107, 1353. 2H/15 = 200, 4H/15 = 400.
TEST(ReductionChart, LinesAndFirstCoefficientOfA1600By1500Frame)
{
    const ChartLayout c = ReductionChart(1600, 1500);
    EXPECT_EQ(Horizontal(c), (std::vector<int>{200, 399, 401, 800, 1000, 1200, 1400}));
    EXPECT_EQ(Vertical(c), (std::vector<int>{615, 861, 1107, 1353}));
    // First coefficient: centre of 615..861 = 738; one third down 400..800 = (800 + 800) / 3 = 533.
    const ChartText* first = TextAt(c, "1.00");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 738);
    EXPECT_EQ(first->y, 533);
    // The symbols: rho from each column centre, on the bottom line one third down 200..400, (400 + 2 x 200) / 3
    // = 266, plus the character height 14: 280.
    std::vector<std::pair<int, std::string>> rhos;
    for (const ChartText& t : c.texts)
        if (!t.subscript.empty()) {
            EXPECT_EQ(t.text, "ρ");
            EXPECT_EQ(t.y, 280);
            rhos.emplace_back(t.x, t.subscript);
        }
    EXPECT_EQ(rhos, (std::vector<std::pair<int, std::string>>{{738, "p"}, {984, "s"}, {1230, "p"}, {1476, "s"}}));
}

// 200 x 160: rows of 40; the middle column at 100; texts one third down each row: 13, 53, 93, 133.
TEST(EmQcChart, FourRowsTwoColumns)
{
    const ChartLayout c = EmQcChart(200, 160);
    EXPECT_EQ(Horizontal(c), (std::vector<int>{40, 80, 120}));
    EXPECT_EQ(Vertical(c), (std::vector<int>{100}));
    ASSERT_EQ(c.texts.size(), 8u);
    const int tops[4] = {13, 53, 93, 133};
    const char* ratios[4] = {" = 6", " = 3", " = 1.5", " = 1"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(c.texts[2 * r].x, 50);
        EXPECT_EQ(c.texts[2 * r].y, tops[r]);
        EXPECT_EQ(c.texts[2 * r + 1].x, 150);
        EXPECT_TRUE(c.texts[2 * r + 1].text.ends_with(ratios[r])) << c.texts[2 * r + 1].text;
    }
}

TEST(AlphaChart, FixedPixelsWhateverTheFrame)
{
    const ChartLayout small = AlphaChart(300, 200), large = AlphaChart(900, 600);
    EXPECT_EQ(small.lines, large.lines);
    EXPECT_EQ(small.lines.size(), 27u); // 11 vertical + 6 horizontal, then 3 vertical + 7 horizontal
    int alphas = 0;
    for (const ChartText& t : small.texts)
        alphas += t.text == "α" ? 1 : 0;
    EXPECT_EQ(alphas, 6) << "five families and the rock table";
    EXPECT_EQ(small.texts.back().text, "α") << "the rock table's alpha is drawn last";
    EXPECT_EQ(small.texts.back().x, 380);
    EXPECT_EQ(small.texts.back().y, 184);
}

TEST(PaintChart, WhiteBorderedFrameThenLinesAndRealGreekLetters)
{
    platform::RecordingDC dc;
    PaintChart(dc, ReductionChart(1600, 1500));
    const auto rects = dc.callsOf(platform::DrawOp::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->rect, (platform::Rect{0, 0, 1600, 1500}));
    EXPECT_EQ(dc.segments().size(), 4u + 7u + 4u);
    const auto rho = dc.findText("ρ");
    ASSERT_TRUE(rho.has_value());
    EXPECT_EQ(rho->font.face, "Arial") << "a real rho, not the Symbol-font letter r";
    EXPECT_EQ(rho->align & platform::TextAlign::Bottom, platform::TextAlign::Bottom);
    const auto texts = dc.texts();
    const auto at = std::find_if(texts.begin(), texts.end(), [](const platform::DrawnText& t) { return t.text == "ρ"; });
    ASSERT_NE(at + 1, texts.end());
    EXPECT_EQ((at + 1)->text, "p");
    EXPECT_EQ((at + 1)->font.height, 11);
    EXPECT_GT((at + 1)->at.x, at->at.x) << "the subscript follows the rho";
    EXPECT_EQ((at + 1)->at.y, at->at.y) << "on the same bottom line";
}

} // namespace
