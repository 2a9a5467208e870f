/*
 * Two independent checks on the raw bytes of a package. CharacterReferences is a state machine fed
 * one character at a time; its state outlives each Feed call, so a reference split between two
 * pieces is read like a whole one. CentralDirectoryEntries finds the end record by searching
 * backwards, then walks the directory from the offset given there, so that the caller can compare
 * the listed count with the records found.
 */
#include "tarvane/dialogs/soil/PackageChecks.h"

namespace {

constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCDataOpen = "<![CDATA[";
constexpr std::uint32_t kBeyond = 0x110000; // a value past the last character stays here

// Reads a little-endian number: bytes 34 12 give 0x1234. The caller must make sure that the bytes
// lie within b.
std::uint32_t Le(std::string_view b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
    return v;
}

bool IsXmlCharacter(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool CharacterReferences::Feed(std::string_view piece)
{
    for (char c : piece) {
        if (bad_)
            return false;
        bad_ = !Step(c);
    }
    return !bad_;
}

// A reference still open at the end of the part, such as "&#6", makes it not whole. An unfinished
// tag or comment does not matter here.
bool CharacterReferences::Whole() const
{
    return !bad_ && state_ != State::Ampersand && state_ != State::Hash && state_ != State::HexStart &&
           state_ != State::Hex && state_ != State::Decimal;
}

bool CharacterReferences::Close()
{
    state_ = State::Text;
    return IsXmlCharacter(value_);
}

bool CharacterReferences::Step(char c)
{
    switch (state_) {
    case State::Text:
        if (c == '&') {
            state_ = State::Ampersand;
        } else if (c == '<') {
            state_ = State::Markup;
            markup_.assign(1, '<');
        }
        return true;
    case State::Markup:
        markup_ += c;
        if (markup_ == kCommentOpen || markup_ == kCDataOpen) {
            state_ = markup_ == kCommentOpen ? State::Comment : State::CData;
            // Emptied so that the dashes of "<!--" cannot count towards the closing "-->".
            closing_.clear();
            return true;
        }
        if (kCommentOpen.starts_with(markup_) || kCDataOpen.starts_with(markup_))
            return true;
        state_ = State::Text; // an ordinary tag: this character is read as text
        // The character is read again as text because it may itself be "&" or "<". Tags are thus
        // scanned as text, which covers references in attribute values.
        return Step(c);
    case State::Comment:
    case State::CData:
        // Keeps the last three characters, enough to recognise either closing mark even when it is
        // split between pieces.
        closing_ += c;
        if (closing_.size() > 3)
            closing_.erase(0, 1);
        if (closing_ == (state_ == State::Comment ? "-->" : "]]>"))
            state_ = State::Text;
        return true;
    case State::Ampersand:
        if (c == '#') {
            state_ = State::Hash;
            return true;
        }
        state_ = State::Text; // a named reference, which liborcus reads or leaves as it stands
        return Step(c);
    case State::Hash:
        if (c == 'x') {
            state_ = State::HexStart;
            value_ = 0;
            return true;
        }
        if (c < '0' || c > '9')
            return false;
        state_ = State::Decimal;
        value_ = static_cast<std::uint32_t>(c - '0');
        return true;
    case State::HexStart:
    // HexStart differs from Hex only in refusing ";", so "&#x;" without a digit is bad.
    case State::Hex: {
        if (c == ';' && state_ == State::Hex)
            return Close();
        const int digit = HexDigit(c);
        if (digit < 0)
            return false;
        state_ = State::Hex;
        // Holding the value at kBeyond keeps a long run of digits from wrapping round 32 bits to
        // an allowed character.
        value_ = value_ >= kBeyond ? kBeyond : value_ * 16 + static_cast<std::uint32_t>(digit);
        return true;
    }
    case State::Decimal:
        if (c == ';')
            return Close();
        if (c < '0' || c > '9')
            return false;
        value_ = value_ >= kBeyond ? kBeyond : value_ * 10 + static_cast<std::uint32_t>(c - '0');
        return true;
    }
    return false;
}

CentralDirectoryCount CentralDirectoryEntries(std::string_view b)
{
    CentralDirectoryCount count;
    constexpr std::size_t kEndRecord = 22;
    if (b.size() < kEndRecord)
        return count;
    // The end record is within the last 22 bytes and a comment of at most 65535 bytes.
    const std::size_t lowest = b.size() > kEndRecord + 0xFFFF ? b.size() - kEndRecord - 0xFFFF : 0;
    // Searching from the end finds the last record first. For 100000 bytes the search stops at
    // 34443.
    std::size_t end = b.size() - kEndRecord;
    while (b.compare(end, 4, "PK\x05\x06") != 0) {
        if (end == lowest)
            return count;
        --end;
    }
    const std::uint32_t total = Le(b, end + 10, 2);
    const std::uint32_t offset = Le(b, end + 16, 4);
    if (total == 0xFFFF || offset == 0xFFFFFFFF)
        return count; // ZIP64: the counts are elsewhere
    count.listed = total;
    count.found = 0;
    // Stops at the first position without a record signature or with under 46 bytes left; an
    // offset past the end finds 0.
    for (std::size_t at = offset; at + 46 <= b.size() && b.compare(at, 4, "PK\x01\x02") == 0;) {
        ++count.found;
        // A record is 46 fixed bytes plus its name, extra field and comment: a 19-byte name alone
        // makes a step of 65.
        at += 46 + Le(b, at + 28, 2) + Le(b, at + 30, 2) + Le(b, at + 32, 2);
    }
    return count;
}
