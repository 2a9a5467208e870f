/*
 * Draws one fixed sample page on whatever device context it is handed, so that the result can be
 * checked at known places. The page is a single pass from selection to selection: a pen, brush,
 * font, colour, alignment or background mode holds until the next one replaces it, so a block that
 * is moved must be checked for what it inherits. drawArrow selects nothing and draws with its
 * caller's pen and brush. The state is not put back at the end.
 */
#include "platform/gfx/tests/DemoPage.h"

#include <cmath>
#include <string>

using namespace platform;

namespace demo {

namespace {

// A line with a filled head at its end, 3 x size long and 2 x size wide.
void drawArrow(DeviceContext& dc, Point from, Point to, int size)
{
    dc.moveTo(from);
    dc.lineTo(to);
    // Negated because y grows downward on the page.
    const double t = -std::atan2(to.y - from.y, to.x - from.x);
    const double c = std::cos(t), s = std::sin(t), a = size;
    // Tip first, then the two back corners, 3 x size behind it and size to either side. For a line
    // running right with size 2, t is 0 and the corners lie 6 left of the tip, 2 below and 2 above
    // it.
    const Point head[] = {to, {to.x + int(-3 * a * c + a * s), to.y + int(a * c + 3 * a * s)},
                          {to.x + int(-3 * a * c - a * s), to.y + int(3 * a * s - a * c)}};
    dc.polygon(head);
}

} // namespace

void paintDemoPage(DeviceContext& dc)
{
    const Font title = Font::make("Arial", 17, 0, 0, 800);
    const Font body = Font::make("Arial", 14, 5, 0, 400);
    const Font symbol = Font::make("Symbol", 14, 5, 0, 400);
    // The fourth argument turns the text, in tenths of a degree: 900 reads upward.
    const Font vertical = Font::make("Arial", 15, 0, 900, 800);
    const Font slanted = Font::make("Arial", 8, 0, 1350, 700);
    const Pen black = Pen::solid(1, Colour::black());
    const Pen thick = Pen::solid(2, Colour::black());
    const Pen grid = Pen::userDashes(1, Colour::rgb(150, 150, 150), {4, 4});
    const Pen orange = Pen::solid(1, kOrange);
    const Pen dottedGreen = Pen::userDashes(1, kGreen, {2, 2});

    // Page frame.
    dc.selectPen(black);
    dc.selectBrush(Brush::hollow());
    dc.rectangle(10, 10, 740, 1050);

    // Title, centred.
    dc.selectFont(title);
    dc.setTextColour(Colour::black());
    dc.setTextAlign(TextAlign::Centre | TextAlign::Top);
    dc.textOut(375, 20, "Tassement sous le remblai");

    // A formula line: pieces drawn one after the other, the Greek in the Symbol face.
    dc.setTextAlign(TextAlign::UpdateCP);
    dc.moveTo(30, 60);
    // The Symbol face shows g as gamma and Ds as delta sigma. At 5 units a character "Ds" ends at
    // 195, and the infinity sign stands at 195 + 18 x 5 + 5 x 5 = 310.
    const std::pair<const Font*, const char*> pieces[] = {
        {&body, "q = "}, {&symbol, "g"}, {&body, ".H = 20 x 3.5 = 70 kPa ;  "}, {&symbol, "Ds"},
        {&body, "'v = 52.4 kPa ;  s"}, {&body, "(t = "}, {&symbol, "\xA5"}, {&body, ") = 12.7 cm"}};
    for (const auto& [font, text] : pieces) {
        dc.selectFont(*font);
        dc.textOut(0, 0, text);
    }
    // Drops UpdateCP; with it, later calls to textOut would ignore their coordinates.
    dc.setTextAlign(TextAlign::Left | TextAlign::Top);

    // Embankment section over a hatched purge.
    dc.selectPen(black);
    dc.selectBrush(Brush::solid(kGrey));
    const Point section[] = {{60, 300}, {140, 200}, {260, 200}, {340, 300}};
    dc.polygon(section);
    dc.selectPen(orange);
    dc.selectBrush(Brush::hatched(HatchStyle::BackwardDiagonal, kOrange));
    // In opaque mode the gaps of the hatch would be filled with the background colour.
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.rectangle(kPurge);
    dc.setBackgroundMode(BackgroundMode::Opaque);
    // Surcharge arrows on the crest.
    dc.selectPen(black);
    dc.selectBrush(Brush::solid(Colour::rgb(4, 0, 0)));
    // The tips stop at 198, 2 units above the crest at 200.
    for (int i = 0; i < 5; ++i) drawArrow(dc, {140 + 30 * i, 150}, {140 + 30 * i, 198}, 2);
    dc.moveTo(140, 150);
    dc.lineTo(260, 150);

    // A diagram: frame, dashed grid, slanted labels, a solid and a dotted curve.
    const Rect box{420, 120, 720, 380};
    // Still selected when the frame is drawn over the grid; a filled brush would cover the grid
    // lines.
    dc.selectBrush(Brush::hollow());
    dc.selectPen(grid);
    dc.selectFont(slanted);
    dc.setTextColour(Colour::rgb(100, 100, 100));
    dc.setTextAlign(TextAlign::Bottom | TextAlign::Right);
    // Holds to the end of the page, so the verdict's text paints no background box over its red
    // cell.
    dc.setBackgroundMode(BackgroundMode::Transparent);
    for (int k = 0; k <= 5; ++k) {
        // 52 is a fifth of the box's height of 260, so the line for k = 5 falls on its top, 120.
        const int y = box.bottom - k * 52;
        dc.moveTo(box.left + 2, y);
        dc.lineTo(box.right, y);
        dc.textOut(box.left, y, std::to_string(k * 20));
    }
    dc.selectPen(black);
    dc.rectangle(box);
    dc.selectPen(orange);
    const Point curve[] = {{420, 380}, {480, 300}, {540, 250}, {600, 220}, {660, 205}, {720, 200}};
    dc.polyline(curve);
    dc.selectPen(dottedGreen);
    const Point curve2[] = {{420, 380}, {480, 340}, {540, 310}, {600, 290}, {660, 280}, {720, 276}};
    dc.polyline(curve2);
    dc.selectFont(vertical);
    dc.setTextColour(Colour::black());
    dc.drawText("kv (MPa/m)", Rect{380, 120, 415, 380},
                TextFormat::SingleLine | TextFormat::VerticalCentre | TextFormat::NoClip);

    // A moment arc with its arrow, a pie and a disc.
    dc.selectPen(thick);
    dc.arc(Rect{100, 440, 160, 500}, {160, 470}, {130, 440});
    dc.selectBrush(Brush::solid(Colour::rgb(4, 0, 0)));
    dc.selectPen(black);
    // The tip is the second point of the arc above.
    drawArrow(dc, {142, 441}, {130, 440}, 2);
    dc.selectBrush(Brush::solid(kGreen));
    dc.pie(Rect{200, 430, 300, 530}, {300, 480}, {250, 430});
    dc.selectPen(Pen::null());
    dc.selectBrush(Brush::solid(kBlue));
    dc.ellipse(kDisc);

    // A verdict cell.
    dc.fillSolidRect(kVerdictCell, kRed);
    dc.selectFont(body);
    dc.setTextColour(Colour::white());
    dc.drawText("Vérifié", kVerdictCell, TextFormat::SingleLine | TextFormat::Centre | TextFormat::VerticalCentre);

    // A picture fitted in its box: 4 x 2 cells.
    Image picture(4, 2);
    const Colour cells[] = {Colour::black(), kYellow, kBlue, kGreen, kRed, kOrange, kGrey, Colour::white()};
    // Row by row: i = 6 is column 2 of row 1, grey.
    for (int i = 0; i < 8; ++i) picture.setPixel(i % 4, i / 4, cells[i]);
    dc.drawImageFitted(picture, kPictureBox);

    // Title block.
    dc.selectPen(black);
    // The disc left the null pen selected, which would draw no frame here.
    dc.selectBrush(Brush::hollow());
    dc.rectangle(10, 975, 740, 1040);
    dc.setTextColour(Colour::black());
    dc.setTextAlign(TextAlign::Left | TextAlign::Top);
    dc.textOut(20, 985, "Projet : digue de l'Orne");
    dc.setTextAlign(TextAlign::Right | TextAlign::Bottom);
    dc.textOut(730, 1035, "page 1");
}

} // namespace demo
