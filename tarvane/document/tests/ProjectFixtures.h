#pragma once
// Test helpers: a project that fills every section of the project file with values the file keeps
// exactly (decimals within each field's rounding), the comparison of two projects member by member,
// and project files built as text.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tarvane/model/Projet.h"

namespace fixtures {

// Every section written, every conditional section present.
CProjet FullProject();

// Each member that the project file carries, compared with a message naming it.
void ExpectSameProject(const CProjet& expected, const CProjet& actual);

// A freshly reset project.
CProjet ResetProject();

// The bytes of a project file from its text: UTF-16 LE (as this program writes) or 8-bit
// Windows-1252 (as the first versions wrote). Lines are given with "\n".
std::string Utf16File(std::string_view text);
std::string EightBitFile(std::string_view text);
// The text of a UTF-16 project file.
std::string TextOf(const std::string& utf16Bytes);

// The same project file text as sound writers and editors also leave it (lines ending "\n"): CR LF
// line ends, no final line feed, the last line ended by blanks and no line feed, empty and blank lines
// after the last line, an empty line before every keyword line. Each with what it is.
struct TextVariant {
    const char* what;
    std::string text;
};
std::vector<TextVariant> SoundVariants(const std::string& text);

// The bytes of a file as they stand on disk ("" when it cannot be read).
std::string ReadAll(const std::filesystem::path& path);

} // namespace fixtures
