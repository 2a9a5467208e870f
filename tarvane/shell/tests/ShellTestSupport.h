#pragma once
// A scratch folder with copies of the sample projects, and the program's text of a message id.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace shelltest {

namespace fs = std::filesystem;

inline fs::path SourceDir()
{
    const char* dir = std::getenv("TARVANE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

struct Scratch {
    fs::path folder;
    explicit Scratch(const std::string& name)
    {
        folder = fs::temp_directory_path() / ("tarvane_shell_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~Scratch() { fs::remove_all(folder); }
    fs::path Example(const std::string& name, const std::string& as = {}) const
    {
        const fs::path to = folder / (as.empty() ? name : as);
        fs::copy_file(SourceDir() / "examples" / "projects" / name, to, fs::copy_options::overwrite_existing);
        return to;
    }
};

inline std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Pages of a PDF file: its page objects ("/Type /Page", not the "/Pages" tree).
inline int PdfPageCount(const fs::path& pdf)
{
    const std::string bytes = Bytes(pdf);
    int count = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1)) {
        const char next = at + 11 < bytes.size() ? bytes[at + 11] : ' ';
        if (next != 's')
            ++count;
    }
    return count;
}

} // namespace shelltest
