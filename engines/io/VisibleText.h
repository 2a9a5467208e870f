#pragma once
// A text from an input file (a field, the rest of a record) as a message shows it: its control
// characters written out ("<NUL>", "<0x1B>"), so that a message that quotes a damaged field keeps
// its end wherever it goes (a C string, the console, a message box) and shows what was read.
#include <string>
#include <string_view>

namespace engines::io {

std::string VisibleText(std::string_view text);

}  // namespace engines::io
