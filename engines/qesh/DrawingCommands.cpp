#include "engines/qesh/DrawingCommands.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engines/io/FormattedOutput.h"
#include "engines/io/ListDirected.h"

namespace qesh {

using engines::io::WriteList;

namespace {

// The records of a command, as WriteList writes them with one value each, laid out in place:
// the figures hold some ten thousand of them.

// The keyword's record, a blank then the keyword, as the callers write it in their literal: copied
// from where it lies rather than put together first (a record read back right after it was put
// together waits for the writes of its pieces).
void Keyword(engines::io::TextBuffer& u, std::string_view record) { u.Put(record); }

void Whole(engines::io::TextBuffer& u, int v)
{
    char field[engines::io::kFieldRoom];
    u.Put(std::string_view(field, engines::io::ListIntegerField(v, field)));
}

}  // namespace

// 4096 slots: with 512 the values of a curve pushed a third of the abscissae out between two
// uses of each, and these were formatted again.
constexpr int kKnownBits = 12;

DrawingCommands::KnownField* DrawingCommands::ThreadFields(std::uint32_t& run)
{
    thread_local std::vector<KnownField> slots;
    thread_local std::uint32_t last = 0;
    if (slots.empty()) slots.resize(std::size_t{1} << kKnownBits);
    if (++last == 0) {
        // The marks have gone round: every slot forgotten, as at the first writer.
        for (KnownField& slot : slots) slot.run = 0;
        last = 1;
    }
    run = last;
    return slots.data();
}

void DrawingCommands::Real(engines::io::TextBuffer& u, double v)
{
    // A field written before: put as it is (the slots hold finite values only).
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const KnownField& slot = known_[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kKnownBits)];
    if (slot.run == run_ && slot.bits == bits) {
        u.Put(std::string_view(slot.text, sizeof slot.text));
        return;
    }
    NewReal(u, v);
}

void DrawingCommands::NewReal(engines::io::TextBuffer& u, double v)
{
    char field[engines::io::kFieldRoom];
    const std::size_t length = engines::io::ListRealField(v, field);
    if (!std::isfinite(v)) {
        u.NoteNonFinite();
    } else if (length == sizeof(KnownField::text)) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        KnownField& slot = known_[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kKnownBits)];
        std::memcpy(slot.text, field, sizeof slot.text);
        slot.bits = bits;
        slot.run = run_;
    }
    u.Put(std::string_view(field, length));
}

void DrawingCommands::write_cmd_clearscreen(int n) { Keyword(Unit(n), " CLEARSCREEN"); }

void DrawingCommands::write_cmd_moveto(int x, int y, int n)
{
    auto& u = Unit(n);
    Keyword(u, " MOVETO");
    Whole(u, x);
    Whole(u, y);
}

void DrawingCommands::write_cmd_moveto_w(double x, double y, int n)
{
    auto& u = Unit(n);
    Keyword(u, " MOVETO_W");
    Real(u, x);
    Real(u, y);
}

void DrawingCommands::write_cmd_lineto(int x, int y, int n)
{
    auto& u = Unit(n);
    Keyword(u, " LINETO");
    Whole(u, x);
    Whole(u, y);
}

void DrawingCommands::write_cmd_lineto_w(double x, double y, int n)
{
    auto& u = Unit(n);
    Keyword(u, " LINETO_W");
    Real(u, x);
    Real(u, y);
}

void DrawingCommands::write_cmd_rectangle(int x1, int y1, int x2, int y2, int n)
{
    auto& u = Unit(n);
    Keyword(u, " RECTANGLE");
    for (int v : {x1, y1, x2, y2}) Whole(u, v);
}

void DrawingCommands::write_cmd_rectangle_w(double x1, double y1, double x2, double y2, int n)
{
    auto& u = Unit(n);
    Keyword(u, " RECTANGLE_W");
    for (double v : {x1, y1, x2, y2}) Real(u, v);
}

void DrawingCommands::write_cmd_ellipse_w(double x1, double y1, double x2, double y2, int n)
{
    auto& u = Unit(n);
    Keyword(u, " ELLIPSE_W");
    for (double v : {x1, y1, x2, y2}) Real(u, v);
}

void DrawingCommands::write_cmd_texte(std::string_view text, int n)
{
    auto& u = Unit(n);
    Keyword(u, " TEXTE");
    WriteList(u, {text});
}

void DrawingCommands::write_cmd_textelong(std::string_view text250, int n)
{
    auto& u = Unit(n);
    Keyword(u, " TEXTELONG");
    // Format (A249): the first 249 characters of the 250-character text, no leading blank.
    char text[250];
    const std::size_t count = std::min<std::size_t>(text250.size(), sizeof text);
    text250.copy(text, count);
    std::memset(text + count, ' ', sizeof text - count);
    u.Put(std::string_view(text, 249));
}

void DrawingCommands::write_cmd_setfont(std::string_view face, int height, int width, int bold, int defaultWidth, int n)
{
    auto& u = Unit(n);
    Keyword(u, " SETFONT");
    WriteList(u, {face});
    Whole(u, width);
    Whole(u, height);
    Whole(u, bold);
    Whole(u, defaultWidth);
}

void DrawingCommands::write_cmd_coordonnees(int flip, double x1, double y1, double x2, double y2, int n)
{
    auto& u = Unit(n);
    Keyword(u, " COORDONNEES");
    Whole(u, flip);
    for (double v : {x1, y1, x2, y2}) Real(u, v);
}

void DrawingCommands::write_cmd_fenetre(int x1, int y1, int x2, int y2, int n)
{
    auto& u = Unit(n);
    Keyword(u, " FENETRE");
    for (int v : {x1, y1, x2, y2}) Whole(u, v);
}

void DrawingCommands::write_cmd_image(std::string_view file, int x, int y, int n)
{
    auto& u = Unit(n);
    Keyword(u, " IMAGE");
    WriteList(u, {file});
    Whole(u, x);
    Whole(u, y);
}

void DrawingCommands::write_cmd_couleur(int colour, int n)
{
    auto& u = Unit(n);
    Keyword(u, " COULEUR");
    Whole(u, colour);
}

void DrawingCommands::write_cmd_couleur_texte(int colour, int n)
{
    auto& u = Unit(n);
    Keyword(u, " COULEUR_TEXTE");
    Whole(u, colour);
}

void DrawingCommands::write_cmd_rotation_texte(int angle, int n)
{
    auto& u = Unit(n);
    Keyword(u, " ROTATION_TEXTE");
    Whole(u, angle);
}

void DrawingCommands::write_cmd_style_trait(int style, int n)
{
    auto& u = Unit(n);
    Keyword(u, " STYLE_TRAIT");
    Whole(u, style);
}

void DrawingCommands::write_cmd_motif(double x, double y, int pattern, int n)
{
    auto& u = Unit(n);
    Keyword(u, " MOTIF");
    Real(u, x);
    Real(u, y);
    Whole(u, pattern);
}

void DrawingCommands::write_cmd_motif_w(double x, double y, int pattern, int n)
{
    auto& u = Unit(n);
    Keyword(u, " MOTIF_W");
    Real(u, x);
    Real(u, y);
    Whole(u, pattern);
}

}  // namespace qesh
