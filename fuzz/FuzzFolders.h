#pragma once
// Folders and environment for the fuzz targets of readers that take their files from a folder
// (settings, parameter files, the viewer's page setup):
//
//   static fuzz::WorkFolder work("options");      // a folder of this process's own, removed at exit
//   const std::filesystem::path folder = work.Fresh();  // empty, new for each input
//   const fuzz::ScopedEnv home("XDG_CONFIG_HOME", folder.string());
//
// A fresh folder for each input keeps the inputs apart: a warning about a file is said once a
// session, by its path.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace fuzz {

class WorkFolder {
public:
    // In memory where the system has such a folder: the readers and writers wait for the disk.
    explicit WorkFolder(const std::string& name)
    {
        for (const char* parent : {"/dev/shm", "/tmp"}) {
            std::string path = std::string(parent) + "/" + name + "-fuzz-XXXXXX";
            if (::mkdtemp(path.data()) != nullptr) {
                root_ = path;
                return;
            }
        }
    }
    ~WorkFolder()
    {
        std::error_code ec;
        if (!root_.empty())
            std::filesystem::remove_all(root_, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool Ready() const { return !root_.empty(); }
    const std::filesystem::path& Root() const { return root_; }

    // A new empty folder under the root; the one given before is removed.
    std::filesystem::path Fresh()
    {
        std::error_code ec;
        if (!current_.empty())
            std::filesystem::remove_all(current_, ec);
        current_ = root_ / std::to_string(++count_);
        std::filesystem::create_directories(current_, ec);
        return current_;
    }

private:
    std::filesystem::path root_;
    std::filesystem::path current_;
    unsigned long long count_ = 0;
};

// An environment variable set for one input, then put back (the replay test runs other targets in
// the same process).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace fuzz
