#include "platform/core/InputFiles.h"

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
        if (IsSameFileOrPath(output, input))
            return InputClash{input, !document_.empty() && IsSameFileOrPath(input, document_),
                              SameSpelling(output, input)};
    }
    return std::nullopt;
}

} // namespace platform
