#include "tarvane/sheets/notes/NoteWriter.h"

#include <cstdlib>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"

namespace {

platform::Font FontEntry(int entry)
{
    if (entry < 0 || entry >= CTablePolices::kFontCount)
        return platform::Font{};
    const auto& font = g_TablePolices.m_fonts[static_cast<std::size_t>(entry)];
    return font ? *font : platform::Font{};
}

} // namespace

int NoteIntegralHeight()
{
    return static_cast<int>(std::abs(FontEntry(kNoteBodyFont).height) / 1.5);
}

NoteLine::NoteLine(platform::DeviceContext& dc, int x, int y) : dc_(dc), x_(x)
{
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    dc_.moveTo(x, y);
    dc_.setTextAlign(platform::TextAlign::UpdateCP);
}

NoteLine::~NoteLine()
{
    dc_.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
}

NoteLine& NoteLine::Text(std::string_view text)
{
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    if (!text.empty())
        dc_.textOut(0, 0, text);
    return *this;
}

NoteLine& NoteLine::Greek(std::string_view letters)
{
    g_TablePolices.SelectFont(dc_, kNoteSymbolFont);
    dc_.textOut(0, 0, letters);
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    return *this;
}

NoteLine& NoteLine::Value(std::string_view format, NoteValue value)
{
    return Text(FormatNote(format, value));
}

NoteLine& NoteLine::Values(std::string_view format, NoteValue a, NoteValue b)
{
    return Text(FormatNote(format, a, b));
}

NoteLine& NoteLine::Values(std::string_view format, NoteValue a, NoteValue b, NoteValue c)
{
    return Text(FormatNote(format, a, b, c));
}

NoteLine& NoteLine::Integral(std::string_view lower, std::string_view upper, int boundsFont)
{
    DrawIntegralSign(dc_, 0, 0, NoteIntegralHeight(), FontEntry(boundsFont), lower, upper);
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    return *this;
}

NoteLine& NoteLine::Sub(std::string_view text)
{
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    const int drop = std::abs(FontEntry(kNoteBodyFont).height) / 3;
    platform::Point p = dc_.currentPosition();
    dc_.moveTo(p.x, p.y + drop);
    dc_.textOut(0, 0, text);
    p = dc_.currentPosition();
    dc_.moveTo(p.x, p.y - drop);
    return *this;
}

NoteLine& NoteLine::Root(int index, std::string_view text)
{
    const platform::Point p = dc_.currentPosition();
    DrawRootSign(dc_, p.x, p.y, index, text, FontEntry(kNoteBodyFont));
    dc_.setTextAlign(platform::TextAlign::UpdateCP);
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    return *this;
}

NoteLine& NoteLine::NewRow(int& y, int dy)
{
    y += dy;
    dc_.moveTo(x_, y);
    return *this;
}

NoteWriter::NoteWriter(platform::DeviceContext& dc, int& x, int& y) : dc_(dc), x_(x), y_(y)
{
    dc_.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    dc_.setTextColour(g_TablePolices.Colour(0));
}

void NoteWriter::Title(std::string_view text)
{
    Plain(text, kNoteTitleFont);
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
}

void NoteWriter::Plain(std::string_view text, int font)
{
    g_TablePolices.SelectFont(dc_, font);
    dc_.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    dc_.textOut(x_, y_, text);
}

void NoteWriter::PlainAt(int x, std::string_view text)
{
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    dc_.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    dc_.textOut(x, y_, text);
}
