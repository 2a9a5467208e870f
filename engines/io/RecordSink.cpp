#include "engines/io/RecordSink.h"

#include <algorithm>

namespace engines::io {

void TextBuffer::PutSlowly(std::string_view record)
{
    const std::size_t need = used_ + record.size() + std::max(lineEnd_.size(), kEndRoom);
    // Room grows by steps of at least 4 kB past the text (the string's capacity still doubles): a
    // caller that reads the text between records does not pay for the whole text each time.
    if (text_.size() < need) text_.resize(std::max(need, used_ + 4096));
    record.copy(text_.data() + used_, record.size());
    lineEnd_.copy(text_.data() + used_ + record.size(), lineEnd_.size());
    used_ += record.size() + lineEnd_.size();
}

}  // namespace engines::io
