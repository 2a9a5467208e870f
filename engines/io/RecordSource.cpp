#include "engines/io/RecordSource.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engines::io {

std::optional<RecordSource> RecordSource::FromFile(const std::string& path, std::string& error)
{
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        error = "file not found: " + path;
        return std::nullopt;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string content;
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return RecordSource(std::move(content));
}

bool RecordSource::Next(std::string_view& record)
{
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', pos_);
    std::size_t next = end == std::string::npos ? text_.size() : end + 1;
    if (end == std::string::npos) end = text_.size();
    if (end > pos_ && text_[end - 1] == '\r') --end;
    record = std::string_view(text_).substr(pos_, end - pos_);
    pos_ = next;
    ++line_;
    return true;
}

}  // namespace engines::io
