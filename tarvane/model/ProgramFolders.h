#pragma once

#include <filesystem>

// The folder of the running program (language files, shipped data) and the user's data folder of
// the program (settings, run-time files); start-up sets both before anything reads them.
extern std::filesystem::path g_programFolder;
extern std::filesystem::path g_userDataFolder;
