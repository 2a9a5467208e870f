#pragma once
// Where formatted and list-directed records go: one call per record (a line without its end).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engines::io {

class RecordSink {
public:
    virtual ~RecordSink() = default;
    virtual void Put(std::string_view record) = 0;
    // About `bytes` more will follow (a hint: a sink that keeps its text makes room for them at
    // once instead of moving the text as it grows).
    virtual void Expect(std::size_t bytes) { (void)bytes; }
};

// Keeps the records as the text of a file, each followed by the line end (CR LF by default,
// as the suite's other text files; "\n" for plain Unix lines).
class TextBuffer : public RecordSink {
public:
    explicit TextBuffer(std::string lineEnd = "\r\n") : lineEnd_(std::move(lineEnd)) {}
    void Put(std::string_view record) override
    {
        text_.append(record);
        // The line end by characters: a copy call for two bytes costs more than the record's.
        for (char c : lineEnd_) text_.push_back(c);
    }
    void Expect(std::size_t bytes) override { text_.reserve(text_.size() + bytes); }
    const std::string& Text() const { return text_; }
    std::string Take() { return std::move(text_); }
    void Clear() { text_.clear(); }
    // Writes from now on into `storage`, emptied: a writer run over and over keeps its memory.
    void Adopt(std::string&& storage)
    {
        text_ = std::move(storage);
        text_.clear();
    }

private:
    std::string lineEnd_;
    std::string text_;
};

// Keeps the records one by one (tests, and callers that post-process lines).
class RecordList : public RecordSink {
public:
    void Put(std::string_view record) override { records.emplace_back(record); }
    std::vector<std::string> records;
};

}  // namespace engines::io
