#pragma once
// A print or an export that would go over a file the program reads or holds open, refused with its
// reason in the interface language (texts by id, through the program's text lookup).
//
//   if (platform::RefuseOutputOverInput(inputs, pdf, 45400, 45401)) return false;   // the message was shown
//
// `documentText` takes the output ("%s") and says it is the open document itself; `otherText` takes
// the output and then the file it is ("%s", "%s"); `sameNameText`, when given, takes the output only
// and serves when the program names that file as the output is named (a message names it once).

#include <filesystem>

#include "platform/core/InputFiles.h"

namespace platform {

// True, after an error message, when `output` is one of `inputs`; false (nothing shown) otherwise.
bool RefuseOutputOverInput(const InputFiles& inputs, const std::filesystem::path& output, int documentText,
                           int otherText, int sameNameText = 0);

} // namespace platform
