#pragma once
// Opening the files the programs read for themselves (settings, language files, pictures, decks,
// projects), only when they are regular files. A FIFO, a folder, a device or a socket under a
// file's name is refused: reading it would wait for ever, never end or give what no file holds.
// Reading a whole file, or its start, on the same rule: platform/core/ReadFile.h.
//
//   platform::FileDescriptor file = platform::OpenRegularFile(path, &error);
//   if (!file) report(error);
//   ::read(file.Get(), ...);           // closed when `file` goes

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Owns an open file descriptor and closes it when it goes: a reader that leaves early (a failed
// read, a file too large, no room) cannot forget it.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes the descriptor held, if any, and holds `fd` instead.
    void Reset(int fd = -1);
    // Gives the descriptor up without closing it.
    int Release();

private:
    int fd_ = -1;
};

// Opens a file for reading only when it is a regular file. A FIFO is opened without blocking and
// refused, as are folders, devices and sockets. Reads block as usual once it is open. An empty
// descriptor when refused, with the reason in `error` and the system's error number in
// `errorNumber` (EISDIR for a folder, 0 for any other file that is not regular).
FileDescriptor OpenRegularFile(const std::filesystem::path& path, std::string* error = nullptr,
                               int* errorNumber = nullptr);

// True when the error number of a failed open or read says that the file is not there at all (the
// usual case of a settings file before it was first written), as opposed to a file that is there but
// cannot be read.
bool IsMissingFile(int errorNumber);

// What a file on disk is at a moment: which file (device and inode, once links are followed), its
// size and the time of its last change. Two stamps differ when the file was written or replaced in
// between (by this program, another one, another copy of this one).
struct FileStamp {
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
    std::uintmax_t size = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of `path` now; nullopt when there is no such file.
std::optional<FileStamp> FileStampOf(const std::filesystem::path& path);

} // namespace platform
