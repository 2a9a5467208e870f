/*
 * Makes invisible characters readable by replacing them with tags in angle brackets, while other
 * text is copied byte for byte. The shortened form cuts first and converts afterwards.
 */
#include "platform/core/VisibleText.h"

#include "platform/core/TextEncoding.h"

namespace platform {

std::string VisibleText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    static const char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < text.size();) {
        // DecodeUtf8 moves i past what it read, so the start is kept for copying the bytes.
        const std::size_t at = i;
        bool valid = true;
        const char32_t c = DecodeUtf8(text, i, valid);
        // What is shown: the character of a well-formed UTF-8 sequence, else the byte itself.
        const char32_t code = valid ? c : static_cast<unsigned char>(text[at]);
        if (code == 0) {
            shown += "<NUL>";
        } else if (code == '\t') {
            shown += "<tab>";
        } else if (code < 0x20 || code == 0x7F || code == 0xA0) {
            shown += "<0x";
            // Two digits are enough, as no code here exceeds 0xA0; 0x1B becomes <0x1B>.
            shown += kHex[code >> 4];
            shown += kHex[code & 0xF];
            shown += '>';
        } else {
            shown.append(text, at, i - at);
        }
    }
    return shown;
}

std::string VisibleText(std::string_view text, std::size_t maxCharacters)
{
    // The limit counts decoded characters before tags are put in: "a\tb" cut at 2 gives "a<tab>"
    // and the ellipsis.
    std::size_t end = 0;
    bool valid = true;
    for (std::size_t count = 0; end < text.size() && count < maxCharacters; ++count)
        DecodeUtf8(text, end, valid);
    return end < text.size() ? VisibleText(text.substr(0, end)) + "\u2026" : VisibleText(text);
}

}  // namespace platform
