#pragma once
// Where formatted and list-directed records go: one call per record (a line without its end).
#include <cstddef>
#include <cstring>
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
    // A record laid out in place: Room gives `size` characters to lay it out in (the record and
    // room past it), Commit puts the first `length` of them as the record. Nothing else goes to
    // the sink between the two. By default through a buffer of the sink's own and Put; a text
    // buffer gives its own room, so that the record is not copied (a copy of characters just
    // written waits for the writes of every piece).
    virtual char* Room(std::size_t size)
    {
        if (room_.size() < size) room_.resize(size);
        return room_.data();
    }
    virtual void Commit(std::size_t length) { Put(std::string_view(room_.data(), length)); }

    // The next record holds a number that is not finite (infinite or NaN), whatever its field
    // shows ("Infinity", "NaN", asterisks): the writers say so before they put that record. An
    // engine asks before it gives its outputs as results, since none may hold a non-number.
    void NoteNonFinite()
    {
        if (nonFinite_++ > 0) return;
        std::size_t put = 0;
        firstNonFinite_ = CountRecords(put) ? put + 1 : 0;
    }
    std::size_t NonFiniteCount() const { return nonFinite_; }
    // Number (from 1) of the first record that holds one; 0 when none does, or when the sink does
    // not count its records.
    std::size_t FirstNonFiniteRecord() const { return firstNonFinite_; }

protected:
    // The sink starts anew: no record holds a number that is not finite.
    void ForgetNonFinite()
    {
        nonFinite_ = 0;
        firstNonFinite_ = 0;
    }
    // The records put so far; false when the sink does not count them.
    virtual bool CountRecords(std::size_t& count) const
    {
        (void)count;
        return false;
    }

private:
    std::string room_;
    std::size_t nonFinite_ = 0;
    std::size_t firstNonFinite_ = 0;
};

// Keeps the records as the text of a file, each followed by the line end (CR LF by default,
// as the suite's other text files; "\n" for plain Unix lines).
class TextBuffer final : public RecordSink {
public:
    explicit TextBuffer(std::string lineEnd = "\r\n")
        : lineEnd_(std::move(lineEnd)), shortEnd_(lineEnd_.size() <= kEndRoom), endSize_(lineEnd_.size())
    {
        if (shortEnd_) lineEnd_.copy(end_, endSize_);
    }
    void Put(std::string_view record) override
    {
        // Written into the string's own characters past the text (its size runs ahead of the text):
        // an append checks and terminates the string at every record, and the records come by the
        // thousand.
        const std::size_t n = record.size();
        if (text_.size() - used_ < n + kEndRoom || !shortEnd_) {
            PutSlowly(record);
            return;
        }
        char* p = text_.data() + used_;
        CopyRecord(p, record.data(), n);
        // Both places of the room, whatever the line end's length: past the text they are room.
        p[n] = end_[0];
        p[n + 1] = end_[1];
        used_ += n + endSize_;
    }
    char* Room(std::size_t size) override
    {
        if (!shortEnd_) return RecordSink::Room(size);
        if (text_.size() - used_ < size + kEndRoom) Grow(size + kEndRoom);
        return text_.data() + used_;
    }
    void Commit(std::size_t length) override
    {
        if (!shortEnd_) {
            RecordSink::Commit(length);
            return;
        }
        char* p = text_.data() + used_ + length;
        p[0] = end_[0];
        p[1] = end_[1];
        used_ += length + endSize_;
    }
    // Room for about `bytes` more is taken at once (the text then never moves as it grows).
    void Expect(std::size_t bytes) override { text_.reserve(used_ + bytes + kEndRoom); }
    // The text as it stands (more records change the string: read it again after them).
    const std::string& Text() const
    {
        text_.resize(used_);
        return text_;
    }
    // The text goes to the caller (what the buffer noted of numbers that are not finite stays
    // until Clear or Adopt).
    std::string Take()
    {
        text_.resize(used_);
        used_ = 0;
        return std::move(text_);
    }
    void Clear()
    {
        used_ = 0;
        ForgetNonFinite();
    }
    // Writes from now on into `storage`, emptied: a writer run over and over keeps its memory
    // (and the room of its characters: a run that writes what the last one wrote never grows it).
    void Adopt(std::string&& storage)
    {
        text_ = std::move(storage);
        used_ = 0;
        ForgetNonFinite();
    }

protected:
    // The line ends of the text (counted only when asked: at the first number that is not finite).
    bool CountRecords(std::size_t& count) const override;

private:
    static constexpr std::size_t kEndRoom = 2;
    // A copy of a few dozen characters by two copies of fixed size that overlap in the middle
    // (a copy of a size known only at run time is a call): records are mostly that short.
    static void CopyRecord(char* to, const char* from, std::size_t n)
    {
        if (n >= 16) {
            if (n > 32) {
                std::memcpy(to, from, n);
                return;
            }
            std::memcpy(to, from, 16);
            std::memcpy(to + n - 16, from + n - 16, 16);
        } else if (n >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }
    // Out of line: the common way keeps no registers to save.
    void PutSlowly(std::string_view record);
    // At least `size` characters of room past the text.
    void Grow(std::size_t size);
    std::string lineEnd_;
    // A line end of two characters or fewer (the usual), as characters written at every record.
    bool shortEnd_;
    std::size_t endSize_;
    char end_[kEndRoom] = {};
    // The text is the first used_ characters of text_; the rest is room for the next records.
    mutable std::string text_;
    std::size_t used_ = 0;
};

// Keeps the records one by one (tests, and callers that post-process lines).
class RecordList : public RecordSink {
public:
    void Put(std::string_view record) override { records.emplace_back(record); }
    std::vector<std::string> records;

protected:
    bool CountRecords(std::size_t& count) const override
    {
        count = records.size();
        return true;
    }
};

}  // namespace engines::io
