#pragma once
// The file a print writes, for the check that it is none of the program's own inputs
// (platform::InputFiles): Qt's print dialog asks only whether to replace the file.
//
//   if (const auto clash = inputs.ClashWith(platform::PrintedFile(printer))) ... refuse
//
// A print preview paints the same printer into memory (its pages are kept as pictures): it
// writes no file, even when the printer is set to a PDF file, and is never refused.

#include <filesystem>

class QPrinter;

namespace platform {

// The printer's output file when it prints to PDF; empty when it prints on a printer or draws
// the pages of a print preview.
std::filesystem::path PrintedFile(const QPrinter& printer);

} // namespace platform
