#pragma once
// A text from an input file or a field (a value, the rest of a record, a line) as a message quotes it:
// what would show as nothing or as a blank written out, so that the engineer sees what was read and a
// message keeps its end wherever it goes (a C string, the console, a message box, a listing):
//   NUL                      "<NUL>"
//   a tab                    "<tab>"
//   other control bytes      "<0x1B>", "<0x7F>"
//   a no-break space         "<0xA0>" (the Windows-1252 byte, or U+00A0 in UTF-8)
// Every other byte stays, so that UTF-8 letters ("à" is C3 A0) and the bytes of an 8-bit deck read as
// they are.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::string VisibleText(std::string_view text);
// The same of the first `maxCharacters` characters of a text (an ill-formed UTF-8 byte counts as one),
// followed by "…" when the text goes on: a long line quoted whole would bury the message.
std::string VisibleText(std::string_view text, std::size_t maxCharacters);

}  // namespace platform
