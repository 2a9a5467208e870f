#pragma once
// Helpers shared by the viewer's tests: whole files read and written byte for byte.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace viewer_test {

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace viewer_test
