#include "engines/io/RecordSink.h"

#include <algorithm>

namespace engines::io {

void TextBuffer::Grow(std::size_t size)
{
    // Room grows by steps of at least 4 kB past the text (the string's capacity still doubles): a
    // caller that reads the text between records does not pay for the whole text each time.
    if (text_.size() - used_ < size) text_.resize(used_ + std::max<std::size_t>(size, 4096));
}

void TextBuffer::PutSlowly(std::string_view record)
{
    Grow(record.size() + std::max(lineEnd_.size(), kEndRoom));
    record.copy(text_.data() + used_, record.size());
    lineEnd_.copy(text_.data() + used_ + record.size(), lineEnd_.size());
    used_ += record.size() + lineEnd_.size();
}

bool TextBuffer::CountRecords(std::size_t& count) const
{
    count = 0;
    if (lineEnd_.empty()) return false;
    const std::string_view text(text_.data(), used_);
    for (std::size_t at = text.find(lineEnd_); at != std::string_view::npos; at = text.find(lineEnd_, at + lineEnd_.size()))
        ++count;
    return true;
}

}  // namespace engines::io
