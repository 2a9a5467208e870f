#include "viewer/PageModel.h"

#include "platform/gfx/TextFitting.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace resqesh {

namespace {

int Trunc(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

const qesh::DrawingFont* FontOf(const qesh::DrawingItem& item, const std::vector<qesh::DrawingFont>* fonts)
{
    if (fonts == nullptr || item.font < 0 || static_cast<std::size_t>(item.font) >= fonts->size())
        return nullptr;
    return &(*fonts)[static_cast<std::size_t>(item.font)];
}

bool IsTurnedText(const qesh::DrawingItem& item, const std::vector<qesh::DrawingFont>& fonts)
{
    const qesh::DrawingFont* font = FontOf(item, &fonts);
    return font != nullptr && font->angle != 0;
}

} // namespace

std::string ElementTypeName(const qesh::DrawingItem& item, const std::vector<qesh::DrawingFont>& fonts)
{
    switch (item.kind) {
    case qesh::DrawingItemKind::Line: return "Ligne";
    case qesh::DrawingItemKind::Rectangle: return "Rectangle";
    case qesh::DrawingItemKind::Ellipse: return "Ellipse";
    case qesh::DrawingItemKind::Text: return IsTurnedText(item, fonts) ? "TexteInclin\xC3\xA9" : "Texte";
    case qesh::DrawingItemKind::Image: return "Image";
    }
    return "";
}

void OffsetElement(qesh::DrawingItem& item, int dx, int dy)
{
    // Saturating: a figure with points far off the page must not overflow when it is placed.
    auto add = [](int& v, int d) {
        v = static_cast<int>(std::clamp<long long>(static_cast<long long>(v) + d, INT_MIN, INT_MAX));
    };
    add(item.x, dx);
    add(item.y, dy);
    if (item.kind == qesh::DrawingItemKind::Line || item.kind == qesh::DrawingItemKind::Rectangle ||
        item.kind == qesh::DrawingItemKind::Ellipse) {
        add(item.x2, dx);
        add(item.y2, dy);
    }
}

bool PenStyleOf(int code, platform::PenStyle& style)
{
    switch (code) {
    case 65535: style = platform::PenStyle::Solid; return true;
    case 65280: style = platform::PenStyle::Dash; return true;
    case 3855: style = platform::PenStyle::Dot; return true;
    case 44975: style = platform::PenStyle::DashDot; return true;
    case 5551: style = platform::PenStyle::DashDotDot; return true;
    default: return false;
    }
}

platform::Colour ElementColour(int windowsColour, bool paper)
{
    const platform::Colour colour = platform::Colour::fromPacked(static_cast<std::uint32_t>(windowsColour));
    if (paper && (colour.red + colour.green + colour.blue) / 3.0 > 128.0)
        return platform::Colour::black();
    return colour;
}

platform::Point PaperPoint(const CCalibrage& c, int x, int y)
{
    return {Trunc(x * c.xScale * c.zoom + 10.0 * c.leftMargin - c.xOffset),
            Trunc(c.zoom * (y * c.yScale) - 10.0 * c.topMargin + c.yOffset)};
}

platform::Point PaperShift(const std::vector<qesh::DrawingItem>& page, const CCalibrage& c, double sheetWidthMm,
                           double sheetHeightMm)
{
    if (page.empty())
        return {};
    // The content's box in page pixels: the first points (as the placement takes them), and the
    // second points of the items that have one.
    long long minX = LLONG_MAX, minY = LLONG_MAX, maxX = LLONG_MIN, maxY = LLONG_MIN;
    auto take = [&](long long x, long long y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    };
    for (const qesh::DrawingItem& item : page) {
        take(item.x, item.y);
        if (item.kind == qesh::DrawingItemKind::Line || item.kind == qesh::DrawingItemKind::Rectangle ||
            item.kind == qesh::DrawingItemKind::Ellipse)
            take(item.x2, item.y2);
    }
    auto point = [&](long long x, long long y) {
        return PaperPoint(c, static_cast<int>(std::clamp<long long>(x, INT_MIN / 4, INT_MAX / 4)),
                          static_cast<int>(std::clamp<long long>(y, INT_MIN / 4, INT_MAX / 4)));
    };
    // On the sheet, in tenths of a millimetre from its left and top edges (the transform's y grows
    // upward).
    const platform::Point topLeft = point(minX, minY), bottomRight = point(maxX, maxY);
    const double left = topLeft.x, top = -static_cast<double>(topLeft.y);
    const double right = bottomRight.x, bottom = -static_cast<double>(bottomRight.y);
    double dx = 10.0 * c.leftMargin - left, dy = 10.0 * c.topMargin - top;
    const double sheetRight = 10.0 * sheetWidthMm, sheetBottom = 10.0 * sheetHeightMm;
    if (right + dx > sheetRight)
        dx = std::max(sheetRight - right, -left);
    if (bottom + dy > sheetBottom)
        dy = std::max(sheetBottom - bottom, -top);
    return {Trunc(dx), Trunc(dy)};
}

platform::Font ScreenFont(const qesh::DrawingFont& font)
{
    return platform::Font::make(font.face, font.height, font.width, font.angle, font.bold ? 700 : 400);
}

platform::Font PrinterFont(const qesh::DrawingFont& font, const CCalibrage& calibrage)
{
    const double s = 2.45 * calibrage.zoom * 0.9;
    return platform::Font::make(font.face, -Trunc(font.height * s), Trunc(font.width * s), font.angle,
                                font.bold ? 700 : 400);
}

void DrawDashedSegment(platform::DeviceContext& dc, platform::Point a, platform::Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0))
        return;
    constexpr double kDash = 50.0; // 5 mm
    const double ux = dx / length, uy = dy / length;
    // Only the part of the line near the sheet is dashed: a point far off the page must not
    // cost millions of dashes nobody sees. The dashes keep their places along the line.
    constexpr double kReach = 30000.0; // 3 m around the sheet's corner, in 0.1 mm
    double t0 = 0.0, t1 = length;
    const double starts[2] = {static_cast<double>(a.x), static_cast<double>(a.y)};
    const double steps[2] = {ux, uy};
    for (int axis = 0; axis < 2; ++axis) {
        if (steps[axis] == 0.0) {
            if (starts[axis] < -kReach || starts[axis] > kReach)
                return;
            continue;
        }
        double enter = (-kReach - starts[axis]) / steps[axis];
        double leave = (kReach - starts[axis]) / steps[axis];
        if (enter > leave)
            std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
    }
    if (t0 > t1)
        return;
    const double first = std::max(0.0, std::floor((t0 - kDash) / (2.0 * kDash)) * 2.0 * kDash);
    for (double t = first; t < length && t <= t1; t += 2.0 * kDash) {
        dc.moveTo(a.x + static_cast<int>(std::lround(ux * t)), a.y + static_cast<int>(std::lround(uy * t)));
        dc.lineTo(a.x + static_cast<int>(std::lround(ux * (t + kDash))),
                  a.y + static_cast<int>(std::lround(uy * (t + kDash))));
    }
}

// The engine gives each text of a line room up to the next one (the title block's date, then its
// time 55 pixels on); a screen font whose glyphs fill that room would run the two together. Such a
// text is drawn narrower, so that a space's width stays between them. A text of words (a title the
// user typed in the deck, that its cell ends) is fitted as the pages fit what the user typed: in
// narrower letters while they read, else cut short with an ellipsis; a number keeps all its figures.
// Returns the text to draw, its font selected.
namespace {

std::string FitTextInRoom(platform::DeviceContext& dc, const std::string& text, int room, int nextBlanks)
{
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos)
        return std::string(ShownPart(text));
    const std::string_view shown = ShownPart(std::string_view(text).substr(0, end + 1));
    // A figure may give a room of up to INT_MAX pixels and a font as large: reckoned in 64 bits.
    const long long blank = dc.textExtent(" ").width;
    const long long limit = static_cast<long long>(room) + (nextBlanks - 1) * blank;
    const int width = dc.textExtent(shown).width;
    if (limit <= 0 || width <= limit)
        return std::string(ShownPart(text));
    // Words: two letters one after the other at least ("20.E+3" is a number). The blanks a text starts
    // with place it: they stay.
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const bool words = std::adjacent_find(shown.begin(), shown.end(), [&](char a, char b) { return letter(a) && letter(b); }) != shown.end();
    const std::size_t start = shown.find_first_not_of(' ');
    // Fitted so only in letters of a page's size: narrowing a font a billion pixels wide (a figure may
    // give one) a unit at a time would take for ever.
    constexpr int kLargestFittedLetter = 1000;
    if (words && limit < INT_MAX && dc.textMetrics().averageCharWidth <= kLargestFittedLetter) {
        const std::string_view blanks = shown.substr(0, start);
        const platform::FittedText fitted =
            platform::FitTypedText(dc, shown.substr(start), static_cast<int>(limit) - dc.textExtent(blanks).width);
        dc.selectFont(fitted.font);
        return std::string(blanks) + (fitted.lines.empty() ? std::string() : fitted.lines.front());
    }
    platform::Font narrow = dc.font();
    const long long average = std::max(1, dc.textMetrics().averageCharWidth);
    narrow.width = static_cast<int>(std::max(1LL, average * limit / width)); // below average: width > limit
    for (int attempt = 0; attempt < 4 && narrow.width > 1; ++attempt) {
        dc.selectFont(narrow);
        if (dc.textExtent(shown).width <= limit)
            break;
        --narrow.width;
    }
    return std::string(ShownPart(text));
}

} // namespace

std::vector<TextRoom> TextRooms(const std::vector<qesh::DrawingItem>& items, const std::vector<qesh::DrawingFont>* fonts)
{
    std::vector<TextRoom> rooms(items.size());
    std::vector<std::size_t> texts;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == qesh::DrawingItemKind::Text)
            texts.push_back(i);
    // By line, then from left to right: each text's room ends where the next one of its line starts.
    std::sort(texts.begin(), texts.end(), [&](std::size_t a, std::size_t b) {
        return items[a].y != items[b].y ? items[a].y < items[b].y : items[a].x < items[b].x;
    });
    for (std::size_t k = 0; k + 1 < texts.size(); ++k) {
        const qesh::DrawingItem& here = items[texts[k]];
        const qesh::DrawingItem& next = items[texts[k + 1]];
        if (next.y != here.y || next.x <= here.x)
            continue;
        const std::size_t first = next.text.find_first_not_of(' ');
        rooms[texts[k]] = {static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(next.x) - here.x)),
                           static_cast<int>(std::min<std::size_t>(first == std::string::npos ? 0 : first, 1000))};
    }
    // The upright lines long enough to close a cell: a line's, a rectangle's two sides.
    constexpr long long kLeastSide = 40;
    struct Side {
        int x, top, bottom;
    };
    std::vector<Side> sides;
    for (const qesh::DrawingItem& item : items) {
        const bool line = item.kind == qesh::DrawingItemKind::Line && item.x == item.x2;
        if ((line || item.kind == qesh::DrawingItemKind::Rectangle) &&
            std::llabs(static_cast<long long>(item.y2) - item.y) >= kLeastSide) {
            sides.push_back({item.x, std::min(item.y, item.y2), std::max(item.y, item.y2)});
            if (!line)
                sides.push_back({item.x2, std::min(item.y, item.y2), std::max(item.y, item.y2)});
        }
    }
    for (const std::size_t t : texts) {
        const qesh::DrawingItem& text = items[t];
        const qesh::DrawingFont* font = FontOf(text, fonts);
        if (font == nullptr || font->angle != 0)
            continue;
        // Its line from its top down to half its height.
        const long long middle = static_cast<long long>(text.y) + std::abs(font->height) / 2;
        for (const Side& side : sides) {
            const long long room = static_cast<long long>(side.x) - text.x;
            if (room <= 0 || side.top > middle || side.bottom < text.y)
                continue;
            if (rooms[t].pixels == 0 || room < rooms[t].pixels)
                rooms[t] = {static_cast<int>(std::min<long long>(INT_MAX, room)), 1};
        }
    }
    return rooms;
}

std::string_view ShownPart(std::string_view text)
{
    // Cut after kMaxShownCharacters code points, never inside one.
    std::size_t points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++points > kMaxShownCharacters)
            return text.substr(0, i);
    }
    return text;
}

void DrawElement(platform::DeviceContext& dc, const qesh::DrawingItem& item, const DrawContext& context)
{
    const bool paper = context.paper;
    auto at = [&](int x, int y) -> platform::Point {
        if (paper)
            return PaperPoint(context.calibrage, x, y);
        auto add = [](int v, int d) {
            return static_cast<int>(std::clamp<long long>(static_cast<long long>(v) + d, INT_MIN, INT_MAX));
        };
        return {add(x, context.dx), add(y, context.dy)};
    };
    const platform::Point p1 = at(item.x, item.y);
    switch (item.kind) {
    case qesh::DrawingItemKind::Line: {
        platform::PenStyle style = platform::PenStyle::Solid;
        const bool known = PenStyleOf(item.style, style);
        const platform::Colour colour = ElementColour(item.colour, paper);
        const platform::Point p2 = at(item.x2, item.y2);
        if (known) {
            if (paper) {
                dc.selectPen(platform::Pen::solid(3, colour));
                if (style != platform::PenStyle::Solid) {
                    DrawDashedSegment(dc, p1, p2);
                } else {
                    dc.moveTo(p1);
                    dc.lineTo(p2);
                }
            } else {
                dc.selectPen(platform::Pen::styled(style, 1, colour));
                dc.moveTo(p1);
                dc.lineTo(p2);
            }
        }
        dc.selectPen(platform::Pen::solid(paper ? 2 : 1, platform::Colour::black()));
        break;
    }
    case qesh::DrawingItemKind::Rectangle: {
        const platform::Point p2 = at(item.x2, item.y2);
        dc.moveTo(p1);
        dc.lineTo(p2.x, p1.y);
        dc.lineTo(p2);
        dc.lineTo(p1.x, p2.y);
        dc.lineTo(p1);
        break;
    }
    case qesh::DrawingItemKind::Ellipse: {
        const platform::Point p2 = at(item.x2, item.y2);
        dc.ellipse(platform::Rect{p1.x, p1.y, p2.x, p2.y}.normalized());
        break;
    }
    case qesh::DrawingItemKind::Text: {
        const qesh::DrawingFont* font = FontOf(item, context.fonts);
        if (font == nullptr)
            break;
        const platform::Font previous =
            dc.selectFont(paper ? PrinterFont(*font, context.calibrage) : ScreenFont(*font));
        // On paper as on the screen: the room of a text is measured on the sheet.
        std::string shown(ShownPart(item.text));
        if (context.textRoom > 0) {
            const int end = static_cast<int>(
                std::clamp<long long>(static_cast<long long>(item.x) + context.textRoom, INT_MIN, INT_MAX));
            const int room = paper ? static_cast<int>(std::min<long long>(
                                         std::llabs(static_cast<long long>(PaperPoint(context.calibrage, end, item.y).x) - p1.x),
                                         INT_MAX))
                                   : context.textRoom;
            shown = FitTextInRoom(dc, item.text, room, context.textRoomBlanks);
        }
        dc.setTextColour(ElementColour(item.colour, paper));
        dc.setBackgroundMode(platform::BackgroundMode::Transparent);
        dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
        dc.textOut(p1, shown);
        dc.selectFont(previous);
        break;
    }
    case qesh::DrawingItemKind::Image: {
        const platform::Image* picture = context.image ? context.image(item.text) : nullptr;
        if (picture == nullptr || picture->isNull())
            break;
        if (!paper) {
            dc.drawImage(*picture, p1);
        } else {
            const platform::Point origin = PaperPoint(context.calibrage, 0, 0);
            const platform::Point far = PaperPoint(context.calibrage, picture->width(), picture->height());
            // In 64 bits: an image placed near the int limits must not overflow its far corner.
            auto plus = [](int v, long long d) { return static_cast<int>(std::clamp<long long>(v + d, INT_MIN, INT_MAX)); };
            dc.drawImage(*picture, platform::Rect{p1.x, p1.y, plus(p1.x, static_cast<long long>(far.x) - origin.x),
                                                  plus(p1.y, static_cast<long long>(far.y) - origin.y)});
        }
        break;
    }
    }
}

platform::Rect ElementExtent(platform::DeviceContext& dc, const qesh::DrawingItem& item, const DrawContext& context)
{
    auto add = [](int v, int d) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(v) + d, INT_MIN / 2, INT_MAX / 2));
    };
    const int x = add(item.x, context.dx), y = add(item.y, context.dy);
    switch (item.kind) {
    case qesh::DrawingItemKind::Line:
    case qesh::DrawingItemKind::Rectangle:
    case qesh::DrawingItemKind::Ellipse:
        return platform::Rect{x, y, add(item.x2, context.dx), add(item.y2, context.dy)}.normalized();
    case qesh::DrawingItemKind::Text: {
        const qesh::DrawingFont* font = FontOf(item, context.fonts);
        const std::size_t end = item.text.find_last_not_of(' ');
        if (font == nullptr || end == std::string::npos)
            return {x, y, x, y};
        const platform::Font previous = dc.selectFont(ScreenFont(*font));
        const platform::Size size = dc.textExtent(std::string_view(item.text).substr(0, end + 1));
        dc.selectFont(previous);
        // The box from the reference point along the text and down its height, turned
        // counter-clockwise by the font's angle (y grows downward).
        const double a = font->angle * 3.14159265358979323846 / 1800.0;
        const double c = std::cos(a), s = std::sin(a);
        double left = 0, top = 0, right = 0, bottom = 0;
        for (const auto& [u, v] : {std::pair{size.width, 0}, std::pair{0, size.height}, std::pair{size.width, size.height}}) {
            const double px = u * c + v * s, py = -u * s + v * c;
            left = std::min(left, px);
            right = std::max(right, px);
            top = std::min(top, py);
            bottom = std::max(bottom, py);
        }
        return {x + Trunc(std::floor(left)), y + Trunc(std::floor(top)), x + Trunc(std::ceil(right)),
                y + Trunc(std::ceil(bottom))};
    }
    case qesh::DrawingItemKind::Image: {
        const platform::Image* picture = context.image ? context.image(item.text) : nullptr;
        if (picture == nullptr || picture->isNull())
            return {x, y, x, y};
        return {x, y, add(x, picture->width()), add(y, picture->height())};
    }
    }
    return {x, y, x, y};
}

void SortTextItemsFirst(qesh::DrawingStore& store)
{
    for (qesh::DrawingFile& file : store.files) {
        for (std::vector<qesh::DrawingItem>& page : file.pages) {
            auto rank = [&](const qesh::DrawingItem& item) {
                if (item.kind != qesh::DrawingItemKind::Text)
                    return 1;
                return IsTurnedText(item, store.fonts) ? 2 : 0;
            };
            std::stable_sort(page.begin(), page.end(),
                             [&](const qesh::DrawingItem& a, const qesh::DrawingItem& b) { return rank(a) < rank(b); });
        }
    }
}

void NormalizePagePositions(qesh::DrawingStore& store, bool paper)
{
    const platform::Point target = paper ? kPaperOrigin : kScreenOrigin;
    for (qesh::DrawingFile& file : store.files) {
        for (std::vector<qesh::DrawingItem>& page : file.pages) {
            if (page.empty())
                continue;
            int minX = INT_MAX, minY = INT_MAX;
            for (const qesh::DrawingItem& item : page) {
                minX = std::min(minX, item.x);
                minY = std::min(minY, item.y);
            }
            const long long dx = static_cast<long long>(target.x) - minX;
            const long long dy = static_cast<long long>(target.y) - minY;
            if (dx == 0 && dy == 0)
                continue;
            for (qesh::DrawingItem& item : page)
                OffsetElement(item, static_cast<int>(std::clamp<long long>(dx, INT_MIN / 4, INT_MAX / 4)),
                              static_cast<int>(std::clamp<long long>(dy, INT_MIN / 4, INT_MAX / 4)));
        }
    }
}

bool HasUnknownLineStyle(const qesh::DrawingStore& store)
{
    platform::PenStyle style;
    for (const qesh::DrawingFile& file : store.files)
        for (const auto& page : file.pages)
            for (const qesh::DrawingItem& item : page)
                if (item.kind == qesh::DrawingItemKind::Line && !PenStyleOf(item.style, style))
                    return true;
    return false;
}

} // namespace resqesh
