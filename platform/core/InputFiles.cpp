#include "platform/core/InputFiles.h"

#include <system_error>
#include <utility>

#include "platform/core/Paths.h"

namespace platform {

namespace fs = std::filesystem;

bool IsSameFileOrPath(const fs::path& a, const fs::path& b)
{
    if (a.empty() || b.empty())
        return false;
    if (IsSameFile(a, b))
        return true;
    std::error_code ec;
    const fs::path left = fs::absolute(a, ec).lexically_normal();
    if (ec)
        return false;
    const fs::path right = fs::absolute(b, ec).lexically_normal();
    return !ec && left == right;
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
        if (IsSameFileOrPath(output, input))
            return InputClash{input, !document_.empty() && IsSameFileOrPath(input, document_)};
    }
    return std::nullopt;
}

} // namespace platform
