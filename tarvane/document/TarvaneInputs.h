#pragma once
// The files Tarvane reads or holds open while a project is open, which no print or export may go
// over (see platform/core/InputFiles.h):
// - the project file itself (first: a refusal then says "the project itself");
// - the options files "Tarvane.opt" (the user's and the program's), "config.orv" and the logo
//   image it names, the program's settings file (recent files);
// - the four language files and "Langue.orv";
// - the lateral-pile engine's deck and the station table read back from it;
// - the contour picture the result pages show.

#include <filesystem>

#include "platform/core/InputFiles.h"

platform::InputFiles TarvaneInputFiles(const std::filesystem::path& projectFile);
