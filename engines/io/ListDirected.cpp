#include "engines/io/ListDirected.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engines/io/FormattedOutput.h"
#include "engines/io/ReadReasons.h"
#include "engines/io/VisibleText.h"

namespace engines::io {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the items of a free-form read one after the other across records.
class ListScanner {
public:
    explicit ListScanner(RecordSource& source) : source_(source) {}

    enum class Token { Value, Null, Slash, End, BadRepeat };

    // Starts the read on the next record; false at the end of the input.
    bool Start()
    {
        if (!source_.Next(record_)) return false;
        pos_ = 0;
        started_ = true;
        return true;
    }

    // The next item: a value (its text in value, quoted texts unquoted), a null, "/", the end of
    // the input, or a repeat count below 1 (its item's text in value). repeat receives the repeat
    // count (1 when none).
    Token NextItem(std::string& value, int& repeat, bool& quoted)
    {
        repeat = 1;
        quoted = false;
        if (pendingRepeat_ > 0) {
            --pendingRepeat_;
            repeat = 1;
            value = pendingValue_;
            quoted = pendingQuoted_;
            return pendingNull_ ? Token::Null : Token::Value;
        }
        // Skip blanks and line ends; one comma ends the previous value. A comma with no value
        // before it (since the previous separator) is a null.
        for (;;) {
            while (pos_ < record_.size() && IsBlank(record_[pos_])) ++pos_;
            if (pos_ >= record_.size()) {
                if (!source_.Next(record_)) return Token::End;
                pos_ = 0;
                continue;
            }
            char c = record_[pos_];
            if (c == ',') {
                ++pos_;
                if (!afterValue_) return Token::Null;
                afterValue_ = false;
                continue;
            }
            break;
        }
        char c = record_[pos_];
        if (c == '/') {
            ++pos_;
            return Token::Slash;
        }
        // Repeat count r* before a value or a null.
        std::size_t p = pos_;
        while (p < record_.size() && IsDigit(record_[p])) ++p;
        if (p > pos_ && p < record_.size() && record_[p] == '*') {
            long r = 0;
            for (std::size_t i = pos_; i < p; ++i) r = std::min(r * 10 + (record_[i] - '0'), 1000000L);
            if (r < 1) {
                // No count of values: "0*5" is neither five nor one.
                const std::size_t start = pos_;
                pos_ = p + 1;
                std::string v;
                bool q = false;
                if (pos_ < record_.size() && !IsBlank(record_[pos_]) && record_[pos_] != ',' && record_[pos_] != '/')
                    ReadValue(v, q);
                value.assign(record_.substr(start, p + 1 - start));
                value += v;
                return Token::BadRepeat;
            }
            pos_ = p + 1;
            bool isNull = pos_ >= record_.size() || IsBlank(record_[pos_]) || record_[pos_] == ',' || record_[pos_] == '/';
            std::string v;
            bool q = false;
            if (!isNull) ReadValue(v, q);
            afterValue_ = true;
            pendingRepeat_ = static_cast<int>(r) - 1;
            pendingValue_ = v;
            pendingQuoted_ = q;
            pendingNull_ = isNull;
            value = v;
            quoted = q;
            return isNull ? Token::Null : Token::Value;
        }
        ReadValue(value, quoted);
        afterValue_ = true;
        return Token::Value;
    }

    // What the record holds past the items taken (first the values a repeat count still holds),
    // blanks and commas at its ends aside: values the read leaves unread.
    std::string Rest() const
    {
        std::string rest;
        if (pendingRepeat_ > 0 && !pendingNull_) rest = std::to_string(pendingRepeat_) + "*" + pendingValue_;
        std::string_view tail = record_.substr(std::min(pos_, record_.size()));
        const std::size_t first = tail.find_first_not_of(" \t\r,");
        if (first != std::string_view::npos) {
            tail = tail.substr(first, tail.find_last_not_of(" \t\r,") - first + 1);
            if (!rest.empty()) rest += ' ';
            rest.append(tail);
        }
        return rest;
    }

private:
    void ReadValue(std::string& value, bool& quoted)
    {
        value.clear();
        char c = record_[pos_];
        if (c == '\'' || c == '"') {
            quoted = true;
            char q = c;
            ++pos_;
            for (;;) {
                if (pos_ >= record_.size()) {
                    // A quoted text may go on over the next record.
                    if (!source_.Next(record_)) return;
                    pos_ = 0;
                    continue;
                }
                char d = record_[pos_++];
                if (d == q) {
                    if (pos_ < record_.size() && record_[pos_] == q) {
                        value += q;
                        ++pos_;
                        continue;
                    }
                    return;
                }
                value += d;
            }
        }
        const std::size_t start = pos_;
        while (pos_ < record_.size() && !IsBlank(record_[pos_]) && record_[pos_] != ',' && record_[pos_] != '/') ++pos_;
        value.append(record_.substr(start, pos_ - start));
    }

    RecordSource& source_;
    std::string_view record_;
    std::size_t pos_ = 0;
    bool started_ = false;
    bool afterValue_ = false;
    int pendingRepeat_ = 0;
    std::string pendingValue_;
    bool pendingQuoted_ = false;
    bool pendingNull_ = false;
};

}  // namespace

namespace {

ReadStatus ReadTargets(RecordSource& source, std::span<const InputTarget> targets, std::span<int> lines)
{
    ReadStatus st;
    ListScanner scanner(source);
    if (lines.size() < targets.size()) lines = {};
    for (int& l : lines) l = 0;
    if (!scanner.Start()) {
        st.code = ReadStatus::Code::EndOfFile;
        st.line = source.LineNumber() + 1;
        st.item = targets.empty() ? 0 : 1;
        st.message = "line " + std::to_string(st.line) + ": unexpected end of file";
        return st;
    }
    // The targets a null or a "/" left as they were go to st.missing as they are met: a read that
    // stops on a fault keeps those before it.
    // The text of each value, in storage the thread keeps (a number of fifteen digits does not fit
    // a string's own room, and the figures read thousands a run).
    thread_local std::string text;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        int repeat = 1;
        bool quoted = false;
        ListScanner::Token t = scanner.NextItem(text, repeat, quoted);
        st.line = source.LineNumber();
        st.item = static_cast<int>(i) + 1;
        if (t == ListScanner::Token::End) {
            st.code = ReadStatus::Code::EndOfFile;
            st.line = source.LineNumber() + 1;
            st.message = "line " + std::to_string(st.line) + ": unexpected end of file (" +
                         std::to_string(targets.size() - i) + " more values expected)";
            return st;
        }
        if (t == ListScanner::Token::BadRepeat) {
            st.code = ReadStatus::Code::BadField;
            st.badRepeat = true;
            st.field = text;
            st.message = "line " + std::to_string(st.line) + ": \"" + VisibleText(text) + "\" " + kRepeatBelowOneReason;
            return st;
        }
        if (t == ListScanner::Token::Slash) {
            for (std::size_t j = i; j < targets.size(); ++j) st.missing.push_back({static_cast<int>(j) + 1, st.line});
            break;
        }
        if (t == ListScanner::Token::Null) {
            st.missing.push_back({st.item, st.line});
            continue;
        }
        const InputTarget& target = targets[i];
        FieldRefusal refusal;
        bool ok = true;
        if (target.GetKind() == InputTarget::Kind::Text) {
            target.SetText(text);
        } else if (quoted) {
            ok = false;
            refusal = {"is a text, a number is expected", false};
        } else {
            ok = StoreNumber(target, text, target.IsInteger(), 0, 0, false, refusal, st);
        }
        if (!ok) {
            st.code = ReadStatus::Code::BadField;
            st.field = text;
            st.message = "line " + std::to_string(st.line) + ": \"" + VisibleText(text) + "\" " + refusal.reason;
            return st;
        }
        if (!lines.empty()) lines[i] = st.line;
    }
    st.code = ReadStatus::Code::Ok;
    st.item = 0;
    st.line = source.LineNumber();
    // A read of no value passes its record on purpose.
    if (!targets.empty()) {
        st.unread = scanner.Rest();
        if (!st.unread.empty()) st.unreadLine = st.line;
    }
    return st;
}

}  // namespace

ReadStatus ReadList(RecordSource& source, const std::vector<InputTarget>& targets, std::span<int> lines)
{
    return ReadTargets(source, targets, lines);
}

ReadStatus ReadList(RecordSource& source, InputList args)
{
    if (args.size() == 1) return ReadTargets(source, args.begin()->Targets(), {});
    // The targets in one row, in storage this thread keeps from one read to the next.
    thread_local std::vector<InputTarget> targets;
    targets.clear();
    for (const InputArg& a : args)
        for (const InputTarget& t : a.Targets()) targets.push_back(t);
    return ReadTargets(source, targets, {});
}

namespace {

// One value in its list-directed form, appended to `out`: a real in fixed form with sig significant
// digits and e+2 trailing blanks when 0.1 <= |v| < 10^sig (and for 0), else one digit before the
// point and sig - 1 after it.
void AppendListField(std::string& out, const Value& value)
{
    switch (value.GetKind()) {
    case Value::Kind::Integer: {
        char field[kFieldRoom];
        out.append(field, ListIntegerField(value.Integer(), field));
        break;
    }
    case Value::Kind::Real8: {
        char field[kFieldRoom];
        out.append(field, ListRealField(value.Real(), field));
        break;
    }
    case Value::Kind::Real4:
        AppendListReal(out, value.Real(), 15, 7, 2);
        break;
    case Value::Kind::Text:
        out.append(value.Text());
        break;
    }
}

// A buffer of the thread kept between writes, lent to one at a time (a write within a write
// gets a fresh one): `slot` tells the buffers of one write apart.
class Borrowed {
public:
    explicit Borrowed(int slot) : slot_(slot), text_(std::move(Spare(slot))) { text_.clear(); }
    ~Borrowed() { Spare(slot_) = std::move(text_); }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    std::string& operator*() { return text_; }
    std::string* operator->() { return &text_; }

private:
    static std::string& Spare(int slot)
    {
        thread_local std::string spare[2];
        return spare[slot];
    }
    int slot_;
    std::string text_;
};

template <typename ValueAt>
void WriteListValues(RecordSink& sink, const ValueAt& values, std::size_t count, const ListStyle& style)
{
    Borrowed recordBuffer(0);
    std::string& record = *recordBuffer;
    record.assign(1, ' ');
    bool any = false;
    char number[kFieldRoom];
    for (std::size_t i = 0; i < count; ++i) {
        const Value v = values(i);
        std::string_view field;
        switch (v.GetKind()) {
        case Value::Kind::Integer:
            field = std::string_view(number, ListIntegerField(v.Integer(), number));
            break;
        case Value::Kind::Real8:
            field = std::string_view(number, ListRealField(v.Real(), number));
            break;
        case Value::Kind::Real4: {
            Borrowed fieldBuffer(1);
            AppendListReal(*fieldBuffer, v.Real(), 15, 7, 2);
            const std::size_t n = std::min(fieldBuffer->size(), sizeof number);
            fieldBuffer->copy(number, n);
            field = std::string_view(number, n);
            break;
        }
        case Value::Kind::Text:
            field = v.Text();
            break;
        }
        if (any && static_cast<int>(record.size() + field.size()) > style.recordWidth) {
            sink.Put(record);
            record.assign(1, ' ');
        }
        if ((v.GetKind() == Value::Kind::Real8 || v.GetKind() == Value::Kind::Real4) && !std::isfinite(v.Real()))
            sink.NoteNonFinite();
        // Numbers carry their own leading blanks; the record's first blank stands before a
        // text only.
        if (record.size() == 1 && record[0] == ' ' && v.GetKind() != Value::Kind::Text) record.clear();
        record += field;
        any = true;
    }
    sink.Put(record);
}

}  // namespace

std::string ListField(const Value& value)
{
    std::string s;
    AppendListField(s, value);
    return s;
}

void WriteList(RecordSink& sink, const std::vector<Value>& values, const ListStyle& style)
{
    WriteListValues(sink, [&](std::size_t i) { return values[i]; }, values.size(), style);
}

void WriteList(RecordSink& sink, OutputList args, const ListStyle& style)
{
    // Scalars alone, the common case (a drawing command, a station's values): read in place.
    bool scalars = true;
    for (const OutputArg& a : args) scalars = scalars && a.Size() == 1;
    if (scalars) {
        const OutputArg* first = args.begin();
        WriteListValues(sink, [&](std::size_t i) { return first[i].At(0); }, args.size(), style);
        return;
    }
    WriteList(sink, Flatten(args), style);
}

// The round trip through the text itself: the field as WriteList writes it, its value read as
// ReadList reads it.
bool ListRoundTripToFloatThroughText(double v, float& out)
{
    thread_local std::string field;
    field.clear();
    AppendListReal(field, v, 25, 15, 3);
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    const std::size_t last = field.find(' ', first);
    double read = 0.0;
    std::string reason;
    if (!ParseRealField(std::string_view(field).substr(first, last - first), 0, 0, false, read, reason)) return false;
    out = static_cast<float>(read);
    return true;
}

}  // namespace engines::io
