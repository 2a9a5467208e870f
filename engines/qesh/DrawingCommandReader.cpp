#include "engines/qesh/DrawingCommandReader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "engines/io/VisibleText.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"

namespace qesh {

namespace {

int TruncToInt(double v)
{
    // Far outside any page: kept far outside without overflowing the integer.
    if (!(v == v)) return INT_MIN / 2;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v);
}

}  // namespace

void CRepere::SetDevice(int x1, int y1, int x2, int y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    hasDevice_ = true;
}

void CRepere::SetWorld(bool flip, double x1, double y1, double x2, double y2)
{
    flip_ = flip;
    X1_ = x1;
    Y1_ = y1;
    X2_ = x2;
    Y2_ = y2;
    hasWorld_ = true;
}

void CRepere::ToDevice(double X, double Y, int& x, int& y) const
{
    // Window sizes in double: corners near the int limits must not overflow a subtraction.
    const double width = static_cast<double>(x2_) - x1_;
    const double height = static_cast<double>(y2_) - y1_;
    x = TruncToInt((X - X1_) / (X2_ - X1_) * width + x1_);
    if (flip_) y = TruncToInt((Y2_ - Y) / (Y2_ - Y1_) * height + y1_);
    else y = TruncToInt((Y - Y1_) / (Y2_ - Y1_) * height + y1_);
}

namespace {

// A clipped coordinate back in int, saturated (a file may give any int; the sums below may not fit).
int SaturatedInt(long long v)
{
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// A clipping offset, truncated toward zero: wide enough for any difference of two ints.
long long TruncWide(double v)
{
    if (!(v == v)) return 0;
    if (v > 1e18) return 1000000000000000000LL;
    if (v < -1e18) return -1000000000000000000LL;
    return static_cast<long long>(v);
}

}  // namespace

bool CRepere::Clip(int& xa, int& ya, int& xb, int& yb) const
{
    if (xb < xa) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    // Differences of two ints need 33 bits: the arithmetic is done in 64 bits.
    using Wide = long long;
    if (xa != xb) {
        const double m = static_cast<double>(Wide{yb} - ya) / static_cast<double>(Wide{xb} - xa);
        if (xa < x1_ && x1_ <= xb) {
            ya = SaturatedInt(Wide{ya} + TruncWide(m * static_cast<double>(Wide{x1_} - xa)));
            xa = x1_;
        }
        if (xa <= x2_ && x2_ < xb) {
            yb = SaturatedInt(Wide{yb} - TruncWide(m * static_cast<double>(Wide{xb} - x2_)));
            xb = x2_;
        }
    }
    if (xa != xb) {
        const double m = static_cast<double>(Wide{yb} - ya) / static_cast<double>(Wide{xb} - xa);
        if (m == 0.0) {
            // A horizontal segment above or below the window has nothing to show.
            return ya >= y1_ && ya <= y2_;
        }
        auto clipEnd = [&](int& x, int& y) {
            if (y < y1_) {
                x = SaturatedInt(Wide{x} + TruncWide(static_cast<double>(Wide{y1_} - y) / m));
                y = y1_;
            } else if (y > y2_) {
                x = SaturatedInt(Wide{x} + TruncWide(static_cast<double>(Wide{y2_} - y) / m));
                y = y2_;
            }
        };
        clipEnd(xa, ya);
        clipEnd(xb, yb);
        return true;
    }
    // A vertical segment.
    if (ya < y1_ && y1_ <= yb) ya = y1_;
    if (ya > y2_ && y2_ >= yb) ya = y2_;
    if (yb < y1_ && y1_ <= ya) yb = y1_;
    if (yb > y2_ && y2_ >= ya) yb = y2_;
    return true;
}

bool ReadTokenLine(std::string_view text, std::size_t& pos, std::string& line, bool textMode)
{
    auto next = [&](std::string& raw) -> bool {
        if (pos >= text.size()) return false;
        std::size_t end = text.find('\n', pos);
        std::size_t after = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        while (end > pos && text[end - 1] == '\r') --end;  // CR LF, CR CR LF: the line end
        raw.assign(text.substr(pos, end - pos));
        pos = after;
        return true;
    };
    std::string raw;
    if (!next(raw)) return false;
    std::size_t lead = raw.find_first_not_of(' ');
    if (lead == std::string::npos) {
        if (raw != "  ") return false;
        // Exactly two blanks: skipped; the next line stands in, all its leading blanks removed.
        if (!next(raw)) return false;
        lead = raw.find_first_not_of(' ');
        if (lead == std::string::npos) lead = raw.size();
        textMode = false;
    }
    if (textMode) raw.erase(0, raw.empty() || raw[0] != ' ' ? 0 : 1);
    else raw.erase(0, lead);
    std::size_t last = raw.find_last_not_of(' ');
    raw.resize(last == std::string::npos ? 0 : last + 1);
    line = std::move(raw);
    return true;
}

namespace {

class Reader {
public:
    Reader(std::string_view text, DrawingFile& file, DrawingStore& store) : text_(text), file_(file), store_(store) {}

    DrawingReadResult Run();

private:
    std::string Arg(bool textMode = false)
    {
        std::string line;
        std::size_t before = pos_;
        if (!ReadTokenLine(text_, pos_, line, textMode)) {
            // An argument line is taken as it stands, blank or empty.
            if (pos_ == before && pos_ < text_.size()) {
                std::size_t end = text_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
            }
            return std::string();
        }
        return line;
    }
    // The line that ends where `end` stands (pos_ after its reading) and its text, for a refusal.
    void Locate(std::size_t end)
    {
        if (end == 0 || end > text_.size()) return;
        const std::size_t stop = text_[end - 1] == '\n' ? end - 1 : end;  // past the line's last character
        const std::size_t newline = stop == 0 ? std::string_view::npos : text_.rfind('\n', stop - 1);
        const std::size_t start = newline == std::string_view::npos ? 0 : newline + 1;
        std::size_t textEnd = stop;
        while (textEnd > start && text_[textEnd - 1] == '\r') --textEnd;
        result_.line = 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
        // Without the blanks around it, as the reader takes it.
        std::string_view line = text_.substr(start, textEnd - start);
        const std::size_t first = line.find_first_not_of(' ');
        line = first == std::string_view::npos ? std::string_view() : line.substr(first, line.find_last_not_of(' ') - first + 1);
        result_.lineText = engines::io::VisibleText(line);
    }
    // An argument is a number only when its whole line is one, as the engine writes them: an
    // integer within an int where an int is read, a finite decimal real where a real is. A line
    // that is not ("400.0x", "0x190", "4,5", "4 0", "4.5d0", "nan", "1e999", a blank line) is
    // refused: the first one is kept for the reader's message once its command has been read.
    int Int()
    {
        const std::string s = Arg();
        long long v = 0;
        if (!platform::ParseLong(s, v) || v > INT_MAX || v < INT_MIN) return BadNumber(s);
        return static_cast<int>(v);
    }
    double Real()
    {
        const std::string s = Arg();
        double v = 0;
        if (!platform::ParseDouble(s, v)) return BadNumber(s);
        return v;
    }
    int BadNumber(const std::string& text)
    {
        if (!badNumber_) {
            badNumber_ = engines::io::VisibleText(text);
            badNumberEnd_ = pos_;
        }
        return 0;
    }

    bool Fail(std::string message)
    {
        result_.ok = false;
        result_.message = std::move(message);
        return false;
    }
    std::vector<DrawingItem>& Page() { return file_.pages[static_cast<std::size_t>(page_)]; }
    bool Add(DrawingItem item)
    {
        if (Page().size() >= kDrawingItemsPerPage) return Fail("Trop d'\xC3\xA9l\xC3\xA9ments dans la page");
        Page().push_back(std::move(item));
        return true;
    }
    bool NeedTransform()
    {
        if (!store_.repere.Ready()) {
            return Fail("Coordonn\xC3\xA9" "es du dessin avant COORDONNEES et FENETRE");
        }
        return true;
    }
    bool Line(int xa, int ya, int xb, int yb)
    {
        if (!store_.repere.Clip(xa, ya, xb, yb)) return true;
        DrawingItem item;
        item.kind = DrawingItemKind::Line;
        item.x = xa;
        item.y = ya;
        item.x2 = xb;
        item.y2 = yb;
        item.colour = lineColour_;
        item.style = style_;
        return Add(std::move(item));
    }
    // A segment in device coordinates is kept when an end or its midpoint is visible.
    bool Accepted(int xa, int ya, int xb, int yb) const
    {
        const CRepere& r = store_.repere;
        const long long mx = (static_cast<long long>(xa) + xb) / 2, my = (static_cast<long long>(ya) + yb) / 2;
        return r.Visible(xa, ya) || r.Visible(xb, yb) || r.Visible(mx, my);
    }
    int FindOrCreateFont(const DrawingFont& font)
    {
        for (std::size_t i = 0; i < store_.fonts.size(); ++i) {
            if (store_.fonts[i] == font) return static_cast<int>(i);
        }
        if (store_.fonts.size() >= kDrawingFonts) {
            Fail("Trop de polices : " + std::to_string(kDrawingFonts) + " au plus");
            return -1;
        }
        store_.fonts.push_back(font);
        return static_cast<int>(store_.fonts.size() - 1);
    }
    bool Text(bool longText);
    bool Command(const std::string& keyword);

    std::string_view text_;
    std::size_t pos_ = 0;
    DrawingFile& file_;
    DrawingStore& store_;
    DrawingReadResult result_;
    int lineColour_ = 0;
    int textColour_ = 0;
    int style_ = 65535;
    int font_ = -1;
    int angle_ = 0;
    int page_ = 0;
    std::optional<std::string> badNumber_;
    std::size_t badNumberEnd_ = 0;  // where the line of the first number not read ends
    bool hasPoint_ = false;
    int cx_ = 0, cy_ = 0;
};

bool Reader::Text(bool longText)
{
    std::string text = Arg(true);
    if (font_ < 0) return Fail("");
    if (longText) {
        const char* ws = " \t\r\n\f\v";
        std::size_t a = text.find_first_not_of(ws);
        std::size_t b = text.find_last_not_of(ws);
        text = a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
    }
    if (store_.fonts[static_cast<std::size_t>(font_)].face == "wingdings" && text == "\xA1") text = "O";
    if (!hasPoint_) return true;
    const CRepere& r = store_.repere;
    if (!r.Visible(cx_, cy_) || !r.Visible(static_cast<long long>(cx_) + 10, cy_)) return true;
    DrawingItem item;
    item.kind = DrawingItemKind::Text;
    item.x = cx_;
    item.y = cy_;
    item.text = std::move(text);
    item.font = font_;
    item.colour = textColour_;
    return Add(std::move(item));
}

bool Reader::Command(const std::string& keyword)
{
    CRepere& r = store_.repere;
    if (keyword == "CLEARSCREEN") {
        if (file_.pageCount >= kDrawingPages) return Fail("Plus de 5 pages dans le fichier");
        page_ = file_.pageCount++;
        return true;
    }
    if (keyword == "MOVETO") {
        cx_ = Int();
        cy_ = Int();
        hasPoint_ = true;
        return true;
    }
    if (keyword == "MOVETO_W") {
        const double X = Real(), Y = Real();
        if (!NeedTransform()) return false;
        r.ToDevice(X, Y, cx_, cy_);
        hasPoint_ = true;
        return true;
    }
    if (keyword == "LINETO") {
        const int x = Int(), y = Int();
        bool ok = !hasPoint_ || !r.HasDevice() || Line(cx_, cy_, x, y);
        cx_ = x;
        cy_ = y;
        hasPoint_ = true;
        return ok;
    }
    if (keyword == "LINETO_W") {
        const double X = Real(), Y = Real();
        if (!NeedTransform()) return false;
        int x = 0, y = 0;
        r.ToDevice(X, Y, x, y);
        bool ok = !hasPoint_ || !Accepted(cx_, cy_, x, y) || Line(cx_, cy_, x, y);
        cx_ = x;
        cy_ = y;
        hasPoint_ = true;
        return ok;
    }
    if (keyword == "RECTANGLE") {
        DrawingItem item;
        item.kind = DrawingItemKind::Rectangle;
        item.x = Int();
        item.y = Int();
        item.x2 = Int();
        item.y2 = Int();
        return Add(std::move(item));
    }
    if (keyword == "RECTANGLE_W" || keyword == "ELLIPSE_W") {
        const double X1 = Real(), Y1 = Real(), X2 = Real(), Y2 = Real();
        if (!NeedTransform()) return false;
        int xa = 0, ya = 0, xb = 0, yb = 0;
        r.ToDevice(X1, Y1, xa, ya);
        r.ToDevice(X2, Y2, xb, yb);
        if (keyword == "ELLIPSE_W") {
            DrawingItem item;
            item.kind = DrawingItemKind::Ellipse;
            item.x = xa;
            item.y = ya;
            item.x2 = xb;
            item.y2 = yb;
            return Add(std::move(item));
        }
        const int sides[4][4] = {{xa, ya, xb, ya}, {xb, yb, xb, ya}, {xb, yb, xa, yb}, {xa, ya, xa, yb}};
        for (const auto& s : sides) {
            if (Accepted(s[0], s[1], s[2], s[3]) && !Line(s[0], s[1], s[2], s[3])) return false;
        }
        return true;
    }
    if (keyword == "TEXTE") return Text(false);
    if (keyword == "TEXTELONG") return Text(true);
    if (keyword == "SETFONT") {
        DrawingFont font;
        font.face = Arg();
        font.width = Int();
        font.height = Int();
        font.bold = Int() == 1;
        if (Int() != 0) font.width = 0;
        font.angle = angle_;
        font_ = FindOrCreateFont(font);
        return font_ >= 0;
    }
    if (keyword == "COORDONNEES") {
        const int flip = Int();
        const double X1 = Real(), Y1 = Real(), X2 = Real(), Y2 = Real();
        if (!(X1 != X2) || !(Y1 != Y2) || !std::isfinite(X2 - X1) || !std::isfinite(Y2 - Y1)) {
            return Fail("COORDONNEES : fen\xC3\xAAtre de largeur ou de hauteur nulle");
        }
        r.SetWorld(flip != 0, X1, Y1, X2, Y2);
        return true;
    }
    if (keyword == "FENETRE") {
        const int x1 = Int(), y1 = Int(), x2 = Int(), y2 = Int();
        if (x1 > x2 || y1 > y2) return Fail("FENETRE : coins dans le d\xC3\xA9sordre");
        r.SetDevice(x1, y1, x2, y2);
        return true;
    }
    if (keyword == "IMAGE") {
        DrawingItem item;
        item.kind = DrawingItemKind::Image;
        item.text = Arg();
        item.x = Int();
        item.y = Int();
        return Add(std::move(item));
    }
    if (keyword == "COULEUR") {
        lineColour_ = Int();
        return true;
    }
    if (keyword == "COULEUR_TEXTE") {
        // Read as 0xRRGGBB, kept as a Windows colour value.
        const unsigned v = static_cast<unsigned>(Int());
        const unsigned red = (v >> 16) & 0xFF, green = (v >> 8) & 0xFF, blue = v & 0xFF;
        textColour_ = static_cast<int>(red + 256 * green + 65536 * blue);
        return true;
    }
    if (keyword == "ROTATION_TEXTE") {
        angle_ = Int();
        if (font_ >= 0) {
            DrawingFont turned = store_.fonts[static_cast<std::size_t>(font_)];
            turned.angle = angle_;
            font_ = FindOrCreateFont(turned);
            return font_ >= 0;
        }
        return true;
    }
    if (keyword == "STYLE_TRAIT") {
        style_ = Int();
        return true;
    }
    return Fail("Mot-cl\xC3\xA9 inconnu : " + engines::io::VisibleText(keyword));
}

DrawingReadResult Reader::Run()
{
    if (text_.empty()) {
        DrawingReadResult empty;
        empty.ok = false;
        empty.message = "Le calcul a \xC3\xA9" "chou\xC3\xA9. Consultez le fichier .res pour plus de d\xC3\xA9tails.";
        return empty;
    }
    std::string keyword;
    while (ReadTokenLine(text_, pos_, keyword, false)) {
        const std::size_t keywordEnd = pos_;
        if (Page().size() >= kDrawingItemsPerPage) {
            result_.ok = false;
            Locate(keywordEnd);
            return result_;
        }
        for (char& c : keyword) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        // A number that could not be read is the reason, before whatever its command then found
        // wrong with the 0 that stands in for it (a window of no width, corners out of order).
        const bool done = Command(keyword);
        if (badNumber_) {
            Fail("Nombre incorrect apr\xC3\xA8s " + engines::io::VisibleText(keyword) + " : " + *badNumber_);
            Locate(badNumberEnd_);
            return result_;
        }
        if (!done) {
            Locate(keywordEnd);
            return result_;
        }
    }
    if (Page().size() >= kDrawingItemsPerPage) result_.ok = false;
    return result_;
}

}  // namespace

DrawingReadResult ReadDrawingCommands(std::string_view text, int fileIndex, DrawingStore& store)
{
    DrawingFile& file = store.files[fileIndex == 1 ? 1 : 0];
    file = DrawingFile();
    // The end-of-file mark of old editors after the last line is no argument of its command.
    Reader reader(text.substr(0, platform::EndOfTextBeforeMark(text)), file, store);
    return reader.Run();
}

}  // namespace qesh
