/*
 * Lays out four reference tables as lines and anchored texts, and paints them through a device
 * context. The layout functions do no drawing: three scale their grid to the frame by integer
 * arithmetic, while the alpha chart uses fixed positions. PaintChart then draws any such layout,
 * frame first, then lines, then texts, choosing font and alignment for each text. The picture of
 * the pile angles has no layout and is drawn directly.
 */
#include "tarvane/dialogs/soil/ReferenceCharts.h"

#include <cmath>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/model/TextTable.h"

namespace {

// The top of a text one third (two thirds) down a row from t to b.
int OneThird(int t, int b)
{
    // For a row from 56 to 112 this gives (112 + 112) / 3 = 74.
    return (b + 2 * t) / 3;
}

int TwoThirds(int t, int b)
{
    // For the same row from 56 to 112 this gives (224 + 56) / 3 = 93.
    return (2 * b + t) / 3;
}

platform::Font FontOf(ChartFont font)
{
    switch (font) {
    case ChartFont::Header: return platform::Font::make("Arial", 15, 0, 0, 800);
    case ChartFont::Body: return platform::Font::make("Arial", 14, 0, 0, 700);
    // The dialogs' small face, at the smallest size it has on screen.
    case ChartFont::Small: return platform::Font::make("MS Sans Serif", 13, 0, 0, 400);
    case ChartFont::Greek: return platform::Font::make("Arial", 15, 0, 0, 400);
    case ChartFont::Subscript: return platform::Font::make("Arial", 11, 0, 0, 700);
    }
    // Reached only by a value that is none of the enumerators; the switch has no default.
    return {};
}

// Leaves the subscript empty, which is what makes PaintChart draw the entry as an ordinary text
// anchored at its top edge.
void Add(ChartLayout& c, int x, int y, std::string text, ChartFont font = ChartFont::Body, bool centred = true)
{
    c.texts.push_back({x, y, std::move(text), centred, font, {}});
}

} // namespace

ChartLayout ClassificationChart(int w, int h)
{
    ChartLayout c{w, h, {}, {}};
    // Each bound is the previous one plus a separately truncated share of the height. With h = 292
    // they are 38, 96, 154, 212 and 250, and v is 19; the last row simply runs on to the frame's
    // bottom.
    const int y1 = (2 * h) / 15;
    const int y2 = y1 + (3 * h) / 15;
    const int y3 = y2 + (3 * h) / 15;
    const int y4 = y3 + (3 * h) / 15;
    const int y5 = y4 + (2 * h) / 15;
    const int v = h / 15;
    // Columns are sixteenths of the width, accumulated in the same way: w = 525 gives 131, 163,
    // 327 and 425, and the last column takes what is left.
    const int x1 = (4 * w) / 16;
    const int x2 = x1 + w / 16;
    const int x3 = x2 + (5 * w) / 16;
    const int x4 = x3 + (3 * w) / 16;
    // The pair around y1 makes a double rule under the headings.
    for (int y : {y1 - 1, y1 + 1, y2, y3, y4, y5})
        c.lines.push_back({0, y, w, y});
    // This line starts below the headings, so the first heading spans both the family and the
    // letter columns and is centred on x2 / 2.
    c.lines.push_back({x1, y1 + 1, x1, h});
    for (int x : {x2, x3, x4})
        c.lines.push_back({x, 0, x, h});

    Add(c, x2 / 2, y1 / 3, GetText(1441), ChartFont::Header);
    Add(c, (x3 + x4) / 2, 0, GetText(1442), ChartFont::Header);
    Add(c, (x3 + x4) / 2, v, GetText(1443), ChartFont::Header);
    Add(c, (x4 + w) / 2, 0, GetText(1444), ChartFont::Header);
    Add(c, (x4 + w) / 2, v, GetText(1445), ChartFont::Header);

    struct Line {
        int family; // 0 none, else the text id of the family name on this line
        const char* letter;
        int description;
        const char *pl, *qc;
    };
    // The order matters: the entries are consumed one after the other by the loop below, family by
    // family.
    const Line lines[13] = {
        {0, "A", TextId(1452), "< 0.7", "< 3.0"},        {TextId(1446), "B", TextId(1453), "1.2 - 2.0", "3.0 - 6.0"},
        {0, "C", TextId(1454), "> 2.5", "> 6.0"},        {0, "A", TextId(1455), "< 0.5", "< 5.0"},
        {TextId(1447), "B", TextId(1456), "1.0 - 2.0", "8.0 - 15.0"}, {0, "C", TextId(1457), "> 2.5", "> 20.0"},
        {0, "A", TextId(1458), "< 0.7", "< 5.0"},        {TextId(1448), "B", TextId(1459), "1.0 - 2.5", "> 5.0"},
        {0, "C", TextId(1460), "> 3.0", "-"},            {TextId(1449), "A", TextId(1461), "1.5 - 4.0", "-"},
        {TextId(1450), "B", TextId(1462), "> 4.5", "-"},         {TextId(1451), "A", TextId(1463), "2.5 - 4.0", "-"},
        {0, "B", TextId(1464), "> 4.5", "-"},
    };
    // The tops of the thirteen lines: A, B (and C) of each family from its first row bound.
    const int firsts[5] = {y1, y2, y3, y4, y5};
    // The counts add up to the 13 entries of `lines`; a change to one needs the same change to the
    // other, because i is not checked against the array.
    const int classes[5] = {3, 3, 3, 2, 2};
    int i = 0;
    for (int f = 0; f < 5; ++f)
        for (int k = 0; k < classes[f]; ++k, ++i) {
            // The third line is offset by (2 * h) / 15 rather than 2 * v, which avoids doubling
            // the truncation. With h = 292 the first family's tops are 41, 60 and 79, where 2 * v
            // would put the last at 76 + 3 = 79 only because 2 * 19 happens to equal 584 / 15 =
            // 38.
            const int top = firsts[f] + 3 + (k == 0 ? 0 : k == 1 ? v : (2 * h) / 15);
            const Line& l = lines[i];
            if (l.family != 0)
                Add(c, 3, top, GetText(l.family), ChartFont::Body, false);
            Add(c, (x1 + x2) / 2 + 3, top, l.letter);
            Add(c, x2 + 3, top, GetText(l.description), ChartFont::Body, false);
            Add(c, (x3 + x4) / 2 + 3, top, l.pl);
            Add(c, (x4 + w) / 2 + 3, top, l.qc);
        }
    return c;
}

ChartLayout AlphaChart(int w, int h)
{
    // The size is only stored for the outer border; nothing below depends on it, so the frame must
    // reach at least past x = 640 and y = 299 to show both tables whole.
    ChartLayout c{w, h, {}, {}};
    const std::string alpha = "α";
    // First table: soil families.
    c.lines.push_back({10, 29, 10, 125});
    for (int x : {250, 320, 400, 480, 560, 640})
        c.lines.push_back({x, 5, x, 125});
    // These lines split four of the family columns into a range part and an alpha part. They start
    // at 29, below the family names; the first family, from 250 to 320, has no split.
    for (int x : {370, 450, 530, 610})
        c.lines.push_back({x, 29, x, 125});
    // The top edge starts at 250 and the left edge at y = 29, which leaves the corner above the
    // row labels open.
    c.lines.push_back({250, 5, 640, 5});
    for (int y : {29, 53, 77, 101, 125})
        c.lines.push_back({10, y, 640, y});
    // Middles of the family columns, for example (320 + 400) / 2 = 360.
    const int familyX[5] = {285, 360, 440, 520, 600};
    for (int f = 0; f < 5; ++f)
        Add(c, familyX[f], 10, GetText(TextIdRange(1051, 5) + f), ChartFont::Small);
    Add(c, 130, 34, GetText(1056), ChartFont::Small);
    for (int x : {345, 425, 505, 585})
        Add(c, x, 34, GetText(1057), ChartFont::Small);
    // Each text top lies 5 pixels below its row's line: 53, 77 and 101 give 58, 82 and 106.
    const int rows[3] = {58, 82, 106};
    struct Column {
        int x;
        const char* values[3];
    };
    // The x values are the middles of the split columns: 345 lies between 320 and 370, 385 between
    // 370 and 400. An empty string marks a cell without text, and the loop below adds nothing for
    // it.
    const Column columns[] = {
        {285, {"-", "1", "-"}},     {345, {">16", "9-16", "7-9"}}, {385, {"1", "2/3", "1/2"}},
        {425, {">14", "8-14", "5-8"}}, {465, {"2/3", "1/2", "1/2"}}, {505, {">12", "7-12", "5-7"}},
        {545, {"1/2", "1/3", "1/3"}}, {585, {">10", "6-10", ""}},   {625, {"1/3", "1/4", "-"}},
    };
    for (const Column& col : columns)
        for (int r = 0; r < 3; ++r)
            if (*col.values[r] != '\0')
                Add(c, col.x, rows[r], col.values[r], ChartFont::Small);
    for (int x : {285, 385, 465, 545, 625})
        Add(c, x, 34, alpha, ChartFont::Greek);
    // The row labels are consecutive text ids counted from the first of the range, so their order
    // there must match the rows.
    for (int r = 0; r < 3; ++r)
        Add(c, 15, rows[r], GetText(TextIdRange(1058, 3) + r), ChartFont::Small, false);

    // Second table: rock.
    for (int x : {255, 405})
        c.lines.push_back({x, 155, x, 299});
    // Starts one row lower than the outer sides, so the title row above stays undivided.
    c.lines.push_back({355, 179, 355, 299});
    for (int y : {155, 179, 203, 227, 251, 275, 299})
        c.lines.push_back({255, y, 405, y});
    Add(c, 330, 160, GetText(1061), ChartFont::Small);
    Add(c, 305, 184, GetText(1056), ChartFont::Small);
    const char* rock[4] = {"2/3", "1/2", "1/3", "2/3"};
    // The rock rows are 24 pixels high, so the tops run 208, 232, 256 and 280, each 5 below its
    // line.
    for (int r = 0; r < 4; ++r)
        Add(c, 380, 208 + 24 * r, rock[r], ChartFont::Small);
    for (int r = 0; r < 4; ++r)
        Add(c, 260, 208 + 24 * r, GetText(TextIdRange(1062, 4) + r), ChartFont::Small, false);
    Add(c, 380, 184, alpha, ChartFont::Greek);
    return c;
}

ChartLayout ReductionChart(int w, int h)
{
    ChartLayout c{w, h, {}, {}};
    // With h = 211 the bounds are 28, 56, 112, 140, 168 and 196. The second step is twice as high
    // because its label takes two lines of text.
    const int ya = (2 * h) / 15;
    const int yb = ya + (2 * h) / 15;
    const int yc = yb + (4 * h) / 15;
    const int yd = yc + (2 * h) / 15;
    const int ye = yd + (2 * h) / 15;
    const int yf = ye + (2 * h) / 15;
    const int xa = (5 * w) / 13;
    const int xb = xa + (2 * w) / 13;
    const int xc = xb + (2 * w) / 13;
    // The doubled share is truncated before doubling, so xd lies as far from xc as xc does from
    // xb. With w = 366 the lines are at 140, 196, 252 and 308.
    const int xd = xb + 2 * ((2 * w) / 13);
    for (int y : {ya, yb - 1, yb + 1, yc, yd, ye, yf})
        c.lines.push_back({0, y, w, y});
    // These two run from the top and separate the heading groups, while xb and xd start only at yb
    // and split each group into two value columns.
    for (int x : {xa, xc})
        c.lines.push_back({x, 0, x, yf});
    for (int x : {xb, xd})
        c.lines.push_back({x, yb, x, yf});
    const int centres[4] = {(xa + xb) / 2, (xb + xc) / 2, (xc + xd) / 2, (xd + w) / 2};

    Add(c, (xa + xc) / 2, OneThird(0, ya), GetText(1481), ChartFont::Header);
    Add(c, (xc + w) / 2, OneThird(0, ya), GetText(1482), ChartFont::Header);
    Add(c, xa / 2, OneThird(ya, yb), GetText(1483), ChartFont::Header);
    Add(c, xa / 2, OneThird(yb, yc), GetText(1484));
    Add(c, xa / 2, TwoThirds(yb, yc), GetText(1485));
    Add(c, xa / 2, OneThird(yc, yd), GetText(1486));
    Add(c, xa / 2, OneThird(yd, ye), GetText(1487));
    Add(c, xa / 2, OneThird(ye, yf), GetText(1488));
    const int rowTops[4][2] = {{yb, yc}, {yc, yd}, {yd, ye}, {ye, yf}};
    const char* values[4][4] = {{"1.00", "1.00", "1.00", "1.00"},
                                {"0.50", "1.00", "0.50", "1.00"},
                                {"0.50", "1.00", "0.75", "1.00"},
                                {"0.50", "1.00", "0.30", "0.50"}};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            Add(c, centres[k], OneThird(rowTops[r][0], rowTops[r][1]), values[r][k]);
    // rho and its subscript on one bottom line, the character height (14) below the row's text top.
    const int bottom = OneThird(ya, yb) + 14;
    // These entries bypass Add because they carry a subscript: p in columns 0 and 2, s in columns
    // 1 and 3.
    for (int k = 0; k < 4; ++k)
        c.texts.push_back({centres[k], bottom, "ρ", false, ChartFont::Body, k % 2 == 0 ? "p" : "s"});
    return c;
}

ChartLayout EmQcChart(int w, int h)
{
    ChartLayout c{w, h, {}, {}};
    const int q = h / 4;
    // The last bound is h itself, so the bottom row absorbs the remainder: h = 131 gives rows of
    // 32, 32, 32 and 35 pixels.
    const int y[5] = {0, q, 2 * q, 3 * q, h};
    for (int i = 1; i <= 3; ++i)
        c.lines.push_back({0, y[i], w, y[i]});
    const int xm = w / 2;
    c.lines.push_back({xm, 0, xm, h});
    const char* ratios[4] = {" = 6", " = 3", " = 1.5", " = 1"};
    for (int r = 0; r < 4; ++r) {
        Add(c, xm / 2, OneThird(y[r], y[r + 1]), GetText(TextIdRange(1701, 4) + r), ChartFont::Header);
        Add(c, (w + xm) / 2, OneThird(y[r], y[r + 1]), GetText(1705) + ratios[r], ChartFont::Header);
    }
    return c;
}

void PaintChart(platform::DeviceContext& dc, const ChartLayout& chart)
{
    dc.selectBrush(platform::Brush::solid(platform::Colour::white()));
    dc.selectPen(platform::Pen::solid(1, platform::Colour::black()));
    // Must come first, as its white filling would cover any line or text drawn earlier.
    dc.rectangle(0, 0, chart.width, chart.height);
    for (const ChartLine& l : chart.lines) {
        dc.moveTo(l.x1, l.y1);
        dc.lineTo(l.x2, l.y2);
    }
    dc.setTextColour(platform::Colour::black());
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    for (const ChartText& t : chart.texts) {
        dc.selectFont(FontOf(t.font));
        // A subscript selects the bottom-aligned path, where the entry's own centred flag is not
        // looked at.
        if (!t.subscript.empty()) {
            // The subscript follows the rho from where the rho ended, on the same bottom line.
            dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Bottom | platform::TextAlign::UpdateCP);
            // With UpdateCP the text starts at the current position and moves it on, so the
            // coordinates given to textOut do not count and the second call continues after the
            // first.
            dc.moveTo(t.x, t.y);
            dc.textOut(0, 0, t.text);
            dc.selectFont(FontOf(ChartFont::Subscript));
            dc.textOut(0, 0, t.subscript);
            continue;
        }
        // Sets the whole alignment anew, so that UpdateCP from an earlier subscripted text does
        // not carry over.
        dc.setTextAlign((t.centred ? platform::TextAlign::Centre : platform::TextAlign::Left) | platform::TextAlign::Top);
        dc.textOut(t.x, t.y, t.text);
    }
}

void PaintAnglePicture(platform::DeviceContext& dc, int w, int h)
{
    using platform::Colour;
    dc.fillSolidRect(platform::Rect{0, 0, w, h}, Colour::white());
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    dc.setTextColour(Colour::black());
    dc.selectFont(platform::Font::make("Arial", 14, 0, 0, 700));
    dc.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Top);
    const platform::Pen solid = platform::Pen::solid(1, Colour::black());
    const platform::Pen dashed = platform::Pen::styled(platform::PenStyle::Dash, 1, Colour::black());
    const platform::Pen pile = platform::Pen::solid(2, Colour::rgb(190, 30, 30));
    // Draws a shaft with two barbs and a name, in whatever pen is selected at the call. From (30,
    // 38) to (122, 38) the angle is 0, the barbs end at (116, 41) and (116, 35), and the name is
    // anchored at (131, 31).
    auto arrow = [&](int x0, int y0, int x1, int y1, const char* name) {
        dc.moveTo(x0, y0);
        dc.lineTo(x1, y1);
        const double a = std::atan2(y1 - y0, x1 - x0);
        // Half-opening of the head in radians, about 26 degrees on each side of the shaft.
        for (double side : {-0.45, 0.45}) {
            dc.moveTo(x1, y1);
            dc.lineTo(x1 - static_cast<int>(std::lround(7 * std::cos(a + side))),
                      y1 - static_cast<int>(std::lround(7 * std::sin(a + side))));
        }
        const int lx = x1 + static_cast<int>(std::lround(9 * std::cos(a)));
        // The name hangs from its top edge, so half the font's height of 14 is taken off to centre
        // it on the arrow's direction.
        const int ly = y1 + static_cast<int>(std::lround(9 * std::sin(a))) - 7;
        dc.textOut(lx, ly, name);
    };
    constexpr double kPi = 3.14159265358979323846;
    const double theta = 25 * kPi / 180, beta = 20 * kPi / 180;

    // Left: the X-Z plane, Z downward; u the pile axis at theta from the downward vertical.
    const int ox = 30, oy = 38;
    dc.selectPen(solid);
    arrow(ox, oy, 122, oy, "X");
    arrow(ox, oy, ox, 112, "Z");
    dc.selectPen(dashed);
    dc.moveTo(ox, oy);
    dc.lineTo(ox, 108);
    dc.selectPen(pile);
    // Theta is measured from the vertical, so sine gives x and cosine gives y: the tip is at (63,
    // 110).
    arrow(ox, oy, ox + static_cast<int>(80 * std::sin(theta)), oy + static_cast<int>(80 * std::cos(theta)), "u");
    arrow(ox, oy, ox + static_cast<int>(50 * std::cos(theta)), oy - static_cast<int>(30 * std::sin(theta)), "w");
    dc.selectPen(solid);
    // The arc starts on the downward vertical at (30, 83) and ends on the pile axis at (49, 78),
    // counter-clockwise on the screen; the order of the two points decides which part of the
    // circle is drawn.
    dc.arc(platform::Rect{ox - 45, oy - 45, ox + 45, oy + 45},
           platform::Point{ox, oy + 45},
           platform::Point{ox + static_cast<int>(45 * std::sin(theta)), oy + static_cast<int>(45 * std::cos(theta))});
    dc.textOut(ox + 11, oy + 48, "θ");

    // Right: the X-Y plane, Y downward; w at beta below the horizontal, v square to it.
    const int px = 160, py = 38;
    dc.selectPen(solid);
    arrow(px, py, 255, py, "X");
    arrow(px, py, px, 112, "Y");
    dc.selectPen(dashed);
    dc.moveTo(px, py);
    dc.lineTo(245, py);
    dc.selectPen(pile);
    // Beta is measured from the horizontal, so cosine gives x here: the tip is at (235, 65).
    arrow(px, py, px + static_cast<int>(80 * std::cos(beta)), py + static_cast<int>(80 * std::sin(beta)), "w");
    // Swapping sine and cosine and negating x turns the direction of w by a right angle.
    arrow(px, py, px - static_cast<int>(55 * std::sin(beta)), py + static_cast<int>(55 * std::cos(beta)), "v");
    dc.selectPen(solid);
    // Here the start lies on w and the end on the horizontal, which keeps the same
    // counter-clockwise sense as the left arc.
    dc.arc(platform::Rect{px - 50, py - 50, px + 50, py + 50},
           platform::Point{px + static_cast<int>(50 * std::cos(beta)), py + static_cast<int>(50 * std::sin(beta))},
           platform::Point{px + 50, py});
    dc.textOut(px + 58, py + 4, "β");
}
