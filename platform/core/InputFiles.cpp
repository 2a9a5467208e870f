/*
 * Tells whether a path about to be written is a file already in use. InputFiles holds one
 * operation's inputs and compares an output with them in order. OpenDocumentFiles objects register
 * their lists in a process-wide map keyed by their address, guarded by one mutex, and
 * OpenDocumentFileAt searches all of them. Both lookups rest on IsSameFileOrPath.
 */
#include "platform/core/InputFiles.h"

#include <map>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/core/Paths.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// One path once made absolute and normal: a message would name the same file twice.
bool SameSpelling(const fs::path& a, const fs::path& b)
{
    std::error_code ec, ec2;
    const fs::path left = fs::absolute(a, ec).lexically_normal();
    const fs::path right = fs::absolute(b, ec2).lexically_normal();
    // A path that cannot be made absolute matches nothing, not even itself.
    return !ec && !ec2 && left == right;
}

} // namespace

bool IsSameFileOrPath(const fs::path& a, const fs::path& b)
{
    if (a.empty() || b.empty())
        return false;
    return IsSameFile(a, b) || SameSpelling(a, b);
}

InputFiles::InputFiles(fs::path document) : document_(std::move(document))
{
    if (!document_.empty())
        files_.push_back(document_);
}

InputFiles& InputFiles::Add(fs::path file)
{
    if (!file.empty())
        files_.push_back(std::move(file));
    return *this;
}

InputFiles& InputFiles::Add(const std::vector<fs::path>& files)
{
    for (const fs::path& file : files)
        Add(file);
    return *this;
}

std::optional<InputClash> InputFiles::ClashWith(const fs::path& output) const
{
    for (const fs::path& input : files_) {
        // The first match wins. A file added again after being given as the document is still
        // reported through the document's entry.
        if (IsSameFileOrPath(output, input))
            return InputClash{input, !document_.empty() && IsSameFileOrPath(input, document_),
                              SameSpelling(output, input)};
    }
    return std::nullopt;
}

namespace {

std::mutex& OpenFilesMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<const OpenDocumentFiles*, std::vector<fs::path>>& OpenFiles()
{
    // The constructor of OpenDocumentFiles calls this, so the map is complete before any such
    // object and outlives even static ones, whose destructors still erase from it.
    static std::map<const OpenDocumentFiles*, std::vector<fs::path>> files;
    return files;
}

} // namespace

OpenDocumentFiles::OpenDocumentFiles()
{
    const std::lock_guard<std::mutex> lock(OpenFilesMutex());
    OpenFiles()[this];
}

OpenDocumentFiles::~OpenDocumentFiles()
{
    const std::lock_guard<std::mutex> lock(OpenFilesMutex());
    OpenFiles().erase(this);
}

void OpenDocumentFiles::Set(std::vector<fs::path> files)
{
    std::erase_if(files, [](const fs::path& file) { return file.empty(); });
    const std::lock_guard<std::mutex> lock(OpenFilesMutex());
    // Replaces the owner's previous list; an empty one keeps the entry but matches nothing.
    OpenFiles()[this] = std::move(files);
}

std::optional<fs::path> OpenDocumentFileAt(const fs::path& file)
{
    // Copied under the lock, so the file comparisons below run without blocking other documents.
    std::vector<fs::path> open;
    {
        const std::lock_guard<std::mutex> lock(OpenFilesMutex());
        for (const auto& [owner, files] : OpenFiles())
            open.insert(open.end(), files.begin(), files.end());
    }
    for (const fs::path& document : open)
        if (IsSameFileOrPath(file, document))
            return document;
    return std::nullopt;
}

} // namespace platform
