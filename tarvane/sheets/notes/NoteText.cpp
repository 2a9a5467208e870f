/*
 * Builds the text of notes from format strings and optional numbers. NoteTextValues fetches a
 * format by id and passes it to FormatNoteValues, which formats the numbers and sends the
 * stretches between them through LiteralNoteText. NoteWords works separately, swapping whole words
 * for table texts.
 */
#include "tarvane/sheets/notes/NoteText.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/TextTable.h"

std::string LiteralNoteText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        shown += text[i];
        // Skips the second sign of a pair, so "50 %%" gives "50 %"; a lone sign is kept.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%')
            ++i;
    }
    return shown;
}

std::string FormatNoteValues(std::string_view format, const std::vector<NoteValue>& values)
{
    if (values.empty())
        return LiteralNoteText(format);
    const platform::ParsedFormat parsed = platform::ParseFormat(format);
    const auto error = [&] { return std::string(platform::kFormatErrorMarker) + ": " + std::string(format); };
    // Too few values is an error, shown with the format itself; surplus values are ignored.
    if (!parsed.Valid() || parsed.conversions.size() > values.size())
        return error();
    std::string shown;
    std::size_t from = 0;
    for (std::size_t k = 0; k < parsed.conversions.size(); ++k) {
        const platform::FormatConversion& c = parsed.conversions[k];
        if (c.kind != platform::ArgumentKind::Floating || c.widthFromArgument || c.precisionFromArgument)
            return error();
        shown += LiteralNoteText(format.substr(from, c.offset - from));
        // Moved past the conversion before formatting, because FormatPageNumber also receives the
        // text that follows. In "q = %.2f kPa" the offset 4 plus 4 characters gives 8, leaving "
        // kPa".
        from = c.offset + c.spec.size();
        // A value its format rounds to zero is a zero: never "-0". A load of 1000 kN or more keeps its
        // digits: never "1e+03 kN".
        shown += values[k].present
                     ? platform::WithoutNegativeZeros(FormatPageNumber(c.spec, values[k].value, format.substr(from)))
                     : std::string("-");
    }
    shown += LiteralNoteText(format.substr(from));
    return shown;
}

std::string NoteTextValues(int id, const std::vector<NoteValue>& values)
{
    return FormatNoteValues(GetText(id), values);
}

std::string NoteWords(std::string_view text)
{
    static constexpr struct {
        std::string_view word;
        int id;
    } kWords[] = {{"avec", 48303}, {"Avec", 48304}, {"et", 48305}, {"alors", 49606}, {"barre", 49607}};
    const auto letter = [](char c) {
        // Bytes from 0x80 up count as letters, so an accented UTF-8 character next to a match does
        // not pass for a word boundary.
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        // A word is replaced only with no letter on either side: "et" changes in "a et b" but not
        // in "cet" or "etc".
        if (i == 0 || !letter(text[i - 1]))
            for (const auto& w : kWords)
                if (text.substr(i).starts_with(w.word) && (i + w.word.size() == text.size() || !letter(text[i + w.word.size()]))) {
                    out += GetText(w.id);
                    i += w.word.size();
                    replaced = true;
                    break;
                }
        if (!replaced)
            out += text[i++];
    }
    return out;
}
