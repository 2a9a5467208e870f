#pragma once
// Paths of the committed fixtures and scratch files of the soil dialog tests.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline std::filesystem::path FixturePath(const std::string& name)
{
    const char* root = std::getenv("TARVANE_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "tarvane/dialogs/soil/tests/fixtures" / name;
}

inline std::filesystem::path WriteScratch(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("tarvane-soil-" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}
