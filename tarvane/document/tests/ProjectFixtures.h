#pragma once
// Test helpers: a project that fills every section of the project file with values the file keeps
// exactly (decimals within each field's rounding), the comparison of two projects member by member,
// and project files built as text.

#include <filesystem>
#include <string>
#include <string_view>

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

// The bytes of a file as they stand on disk ("" when it cannot be read).
std::string ReadAll(const std::filesystem::path& path);

} // namespace fixtures
