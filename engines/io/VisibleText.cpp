/*
 * Copies text byte by byte, replacing control characters other than tab with printable markers.
 */
#include "engines/io/VisibleText.h"

namespace engines::io {

std::string VisibleText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    static const char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and pass the < 0x20 test;
        // unsigned, it is copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) {
            shown += "<NUL>";
        } else if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            shown += "<0x";
            // High digit first: 0x1A gives <0x1A>.
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
            shown += '>';
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace engines::io
