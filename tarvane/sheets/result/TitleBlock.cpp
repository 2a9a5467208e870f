#include "tarvane/sheets/result/TitleBlock.h"

#include <algorithm>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/TextFitting.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/Cartouche.h"

namespace {

// The first n characters (code points) of a UTF-8 text, never cutting a character in two: the title
// and comment fields hold no more.
std::string FirstCharacters(const std::string& text, std::size_t n)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == n)
                return text.substr(0, i);
            ++count;
        }
    }
    return text;
}

} // namespace

void DrawTitleBlockTexts(platform::DeviceContext& dc, const CCartouche& c, int x, int y, const std::string& date,
                         int titleRight)
{
    namespace TA = platform::TextAlign;
    using titleblock::kTitleLeft;
    const unsigned align = dc.textAlign();
    const platform::Colour colour = dc.setTextColour(g_TablePolices.Colour(0));
    // The reference and the initials from the cell's left, the date at its right, a blank between them
    // at least.
    std::string reference = c.sReferenceAffaire;
    if (!c.sReferenceAffaire.empty() && !c.sInitiales.empty())
        reference += " _ ";
    reference += c.sInitiales;
    g_TablePolices.SelectFont(dc, 32);
    const int dateLeft = 177 - (date.empty() ? 0 : dc.textWidth(date) + BlankWidth(dc));
    dc.setTextAlign(TA::Left | TA::Top);
    platform::DrawTypedText(dc, x + 13, y + 978, reference, dateLeft - 13);
    dc.setTextAlign(TA::Right | TA::Top);
    dc.textOut(x + 177, y + 978, date);

    dc.setTextAlign(TA::Left | TA::Top);
    g_TablePolices.SelectFont(dc, 26);
    platform::DrawTypedText(dc, x + kTitleLeft, y + 978, FirstCharacters(c.sTitreCalcul, 60), titleRight - kTitleLeft);
    g_TablePolices.SelectFont(dc, 27);
    const int commentRoom = titleblock::kTitleRight - kTitleLeft;
    platform::DrawTypedText(dc, x + kTitleLeft, y + 996, FirstCharacters(c.sCommentaire1, 90), commentRoom);
    platform::DrawTypedText(dc, x + kTitleLeft, y + 1011, FirstCharacters(c.sCommentaire2, 90), commentRoom);
    platform::DrawTypedText(dc, x + kTitleLeft, y + 1026, FirstCharacters(c.sCommentaire3, 90), commentRoom);

    // The figure's cell, 675 to 740, its texts centred on 708.
    constexpr int kFigureRoom = 740 - 675 - 6;
    g_TablePolices.SelectFont(dc, 26);
    dc.setTextAlign(TA::Centre | TA::Top);
    platform::DrawTypedText(dc, x + 708, y + 978, c.sTypeFigure, kFigureRoom);
    dc.setTextAlign(TA::Centre | TA::Bottom);
    platform::DrawTypedText(dc, x + 708, y + 1020, c.sNumeroFigure, kFigureRoom);
    dc.setTextAlign(align);
    dc.setTextColour(colour);
}
