/*
 * Turns the text of a format into a flat list of items by recursive descent, then derives what a
 * reader needs when the list runs out before its values do. The parser walks one position through
 * the text: a list hands each descriptor to the item step, which calls the list again for a group.
 * Groups are not nested objects but open and close items that hold each other's index. The first
 * failure stops the walk, and its message travels back with no format; the constructor ends the
 * program in that case, while Parse returns the message.
 */
#include "engines/io/Format.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace engines::io {

// The cursor repeats an item, and the reader takes a target for it, by this answer. A new
// descriptor that takes a value must be listed here, or it would be passed over without using one.
bool IsDataEdit(EditKind kind)
{
    switch (kind) {
    case EditKind::Integer:
    case EditKind::Fixed:
    case EditKind::Exponent:
    case EditKind::Engineering:
    case EditKind::Scientific:
    case EditKind::General:
    case EditKind::Alpha:
        return true;
    default:
        return false;
    }
}

namespace {

// Serves for one text only: run does not reset the position or the error. The text is held as a
// view, so it must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text), end_(text.size()) {}

    bool run(std::vector<FormatItem>& out, std::string& error)
    {
        skipBlanks();
        bool outer = false;
        if (pos_ < s_.size() && s_[pos_] == '(') {
            // The enclosing parentheses are optional; they are taken as such only when the
            // first one closes at the very end.
            int depth = 0;
            std::size_t close = std::string_view::npos;
            // Parentheses inside quotes do not count. A doubled quote closes and reopens the
            // literal at once, which leaves the depth unchanged.
            char quote = 0;
            for (std::size_t i = pos_; i < s_.size(); ++i) {
                char c = s_[i];
                if (quote) {
                    if (c == quote) quote = 0;
                    continue;
                }
                if (c == '\'' || c == '"') quote = c;
                else if (c == '(') ++depth;
                else if (c == ')' && --depth == 0) {
                    close = i;
                    break;
                }
            }
            if (close != std::string_view::npos) {
                std::size_t rest = close + 1;
                while (rest < s_.size() && std::isspace(static_cast<unsigned char>(s_[rest]))) ++rest;
                // In "(I5),(F8.2)" the first parenthesis closes at index 3 and a comma follows, so
                // both pairs are groups. In "(I5)" nothing follows, so the pair is dropped and
                // produces no group item.
                if (rest == s_.size()) {
                    outer = true;
                    ++pos_;
                    // With the end moved onto the closing parenthesis, the top-level list stops
                    // there as at the end of the text and does not report it as unbalanced.
                    end_ = close;
                }
            }
        }
        if (!outer) end_ = s_.size();
        if (!list(out, 0)) {
            error = error_;
            return false;
        }
        if (pos_ != end_) {
            error = message("unexpected text");
            return false;
        }
        return true;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::string error_;

    std::string message(const std::string& what) const
    {
        // Positions count from 1 in the whole text, with leading blanks and the enclosing
        // parenthesis included.
        return what + " at position " + std::to_string(pos_ + 1) + " of format \"" + std::string(s_) + "\"";
    }
    bool fail(const std::string& what)
    {
        // Keeps the first message and returns false, so a caller can report and leave in one
        // statement.
        if (error_.empty()) error_ = message(what);
        return false;
    }
    void skipBlanks()
    {
        while (pos_ < end_ && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    bool at(char c)
    {
        // Only blanks are consumed; the caller steps over the character itself after a match.
        skipBlanks();
        return pos_ < end_ && s_[pos_] == c;
    }
    char peekUpper()
    {
        skipBlanks();
        // The '\0' at the end matches no descriptor, so item reports it as missing. The cast is
        // needed because toupper is undefined for negative char values.
        return pos_ < end_ ? static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_]))) : '\0';
    }
    // Reads an unsigned number; -1 when there is none.
    int number()
    {
        skipBlanks();
        if (pos_ >= end_ || !std::isdigit(static_cast<unsigned char>(s_[pos_]))) return -1;
        long v = 0;
        while (pos_ < end_ && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            v = v * 10 + (s_[pos_] - '0');
            // Stopping here keeps the value within int and gives -2, apart from the -1 for no
            // number. 100000 itself is accepted.
            if (v > 100000) return -2;
            ++pos_;
        }
        return static_cast<int>(v);
    }

    // A list of items up to the closing parenthesis of the current group (depth > 0) or the end.
    bool list(std::vector<FormatItem>& out, int depth)
    {
        bool needSeparator = false;
        for (;;) {
            skipBlanks();
            if (pos_ >= end_) {
                if (depth > 0) return fail("missing closing parenthesis");
                return true;
            }
            char c = s_[pos_];
            if (c == ')') {
                if (depth == 0) return fail("unbalanced parenthesis");
                // The parenthesis is left in place for item, which opened the group and steps over
                // it.
                return true;
            }
            if (c == ',') {
                ++pos_;
                needSeparator = false;
                continue;
            }
            if (c == '/' || c == ':') {
                // "/" and ":" separate items by themselves.
                FormatItem item;
                item.kind = c == '/' ? EditKind::Slash : EditKind::Colon;
                ++pos_;
                out.push_back(item);
                needSeparator = false;
                continue;
            }
            // "I5F8.2" stops here at position 3, since I5 has ended and no comma came. Commas, "/"
            // and ":" are handled above, so they pass even when a separator is due.
            if (needSeparator) return fail("missing comma");
            bool separatorFree = false;
            if (!item(out, depth, separatorFree)) return false;
            needSeparator = !separatorFree;
        }
    }

    bool item(std::vector<FormatItem>& out, int depth, bool& separatorFree)
    {
        skipBlanks();
        // The list calls this only with a character left before the end, so the index is valid.
        char c = s_[pos_];
        if (c == '\'' || c == '"') return literal(out);
        // Optional sign (only for kP) and repeat count.
        int sign = 1;
        bool signed_ = false;
        if (c == '+' || c == '-') {
            sign = c == '-' ? -1 : 1;
            signed_ = true;
            ++pos_;
        }
        int count = number();
        if (count == -2) return fail("number too large");
        char k = peekUpper();
        // "1P6D11.3" gives two items: a scale of 1, then an exponent item with repeat 6, width 11,
        // 3 digits and letter D.
        if (k == 'P') {
            if (count < 0) return fail("scale factor without a value");
            ++pos_;
            FormatItem it;
            it.kind = EditKind::Scale;
            it.value = sign * count;
            out.push_back(it);
            separatorFree = true;  // 1P6D11.3 needs no comma
            return true;
        }
        if (signed_) return fail("sign outside a scale factor");
        if (k == 'H' && count > 0) {
            ++pos_;
            // The count alone delimits the text, so blanks, commas and quotes in it are taken as
            // they stand: "4HA, B" holds "A, B". The check keeps the text from running past the
            // end.
            if (pos_ + static_cast<std::size_t>(count) > end_) return fail("Hollerith text runs past the end");
            FormatItem it;
            it.kind = EditKind::Literal;
            it.text = std::string(s_.substr(pos_, static_cast<std::size_t>(count)));
            pos_ += static_cast<std::size_t>(count);
            out.push_back(it);
            return true;
        }
        if (k == 'X') {
            ++pos_;
            FormatItem it;
            it.kind = EditKind::SkipRight;
            it.value = count < 0 ? 1 : count;
            out.push_back(it);
            return true;
        }
        if (k == '/') {
            // A bare "/" never gets here, as the list takes it; "3/" becomes one item with repeat
            // 3, which the cursor returns three times.
            if (count < 1) return fail("bad repeat count");
            ++pos_;
            FormatItem it;
            it.kind = EditKind::Slash;
            it.repeat = count;
            out.push_back(it);
            separatorFree = true;
            return true;
        }
        if (k == '(') {
            ++pos_;
            // An index, not a reference, because the items added inside the group may move the
            // vector's storage. "2(I5,X)" gives open 0, I5 1, X 2 and close 3, so the open item's
            // match is 3 and the close item's is 0.
            std::size_t open = out.size();
            FormatItem it;
            it.kind = EditKind::GroupOpen;
            it.repeat = count < 0 ? 1 : count;
            if (it.repeat < 1) return fail("bad repeat count");
            out.push_back(it);
            if (!list(out, depth + 1)) return false;
            if (!at(')')) return fail("missing closing parenthesis");
            ++pos_;
            FormatItem close;
            close.kind = EditKind::GroupClose;
            close.match = static_cast<int>(open);
            out[open].match = static_cast<int>(out.size());
            out.push_back(close);
            return true;
        }
        if (k == '\'' || k == '"') {
            if (count >= 0) return fail("repeat count before a literal");
            return literal(out);
        }
        if (k == '\0') return fail("missing descriptor");
        ++pos_;
        FormatItem it;
        it.repeat = count < 0 ? 1 : count;
        // The cursor returns an item before it looks at the repeats left, so a count of 0 would
        // still yield it once.
        if (count == 0) return fail("zero repeat count");
        // Looked at but not consumed: only the cases for two-letter descriptors step over it, and
        // for the others it is the start of the width.
        char k2 = peekUpper();
        switch (k) {
        case 'I':
            it.kind = EditKind::Integer;
            return widthAndDigits(out, it, true, false, false);
        case 'F':
            it.kind = EditKind::Fixed;
            return widthAndDigits(out, it, true, true, false);
        case 'D':
            it.kind = EditKind::Exponent;
            it.letter = 'D';
            return widthAndDigits(out, it, true, true, false);
        case 'E':
            if (k2 == 'N' || k2 == 'S') {
                ++pos_;
                it.kind = k2 == 'N' ? EditKind::Engineering : EditKind::Scientific;
            } else {
                it.kind = EditKind::Exponent;
            }
            return widthAndDigits(out, it, true, true, true);
        case 'G':
            it.kind = EditKind::General;
            return widthAndDigits(out, it, true, true, true);
        case 'A': {
            it.kind = EditKind::Alpha;
            // Without a width the -1 is stored as it is, and the reader then takes the target's
            // own length.
            int w = number();
            if (w == -2) return fail("number too large");
            if (w == 0) return fail("zero width");
            it.width = w;
            out.push_back(it);
            return true;
        }
        case 'T': {
            if (count >= 0) return fail("repeat count before T");
            if (k2 == 'L' || k2 == 'R') ++pos_;
            int n = number();
            // Columns count from 1, so T0 is refused, while TL0 and TR0 are moves by nothing. TR3
            // yields the same item as 3X.
            if (n < 0 || (k2 != 'L' && k2 != 'R' && n < 1)) return fail("bad tab position");
            it.kind = k2 == 'L' ? EditKind::SkipLeft : k2 == 'R' ? EditKind::SkipRight : EditKind::Column;
            it.repeat = 1;
            it.value = n;
            out.push_back(it);
            return true;
        }
        case 'B':
            if (count >= 0 || (k2 != 'N' && k2 != 'Z')) return fail("unknown descriptor");
            ++pos_;
            it.kind = k2 == 'N' ? EditKind::BlankNull : EditKind::BlankZero;
            it.repeat = 1;
            out.push_back(it);
            return true;
        case 'S':
            if (count >= 0) return fail("repeat count before a sign control");
            if (k2 == 'P' || k2 == 'S') ++pos_;
            it.kind = k2 == 'P' ? EditKind::SignPlus : EditKind::SignDefault;
            it.repeat = 1;
            out.push_back(it);
            return true;
        default:
            // Undoes the step over the letter before the message is built, so "Q5" is reported at
            // position 1.
            --pos_;
            return fail("unknown descriptor");
        }
    }

    // Reads the parts in their written order and adds the item only when all are good. "E11.3E2"
    // gives width 11, 3 digits and 2 exponent digits. D does not allow the last part, so in
    // "D11.3E2" the second E is left over and the list reports a missing comma.
    bool widthAndDigits(std::vector<FormatItem>& out, FormatItem& it, bool needWidth, bool needDigits, bool allowExponent)
    {
        int w = number();
        if (w == -2) return fail("number too large");
        if (w < 0 && needWidth) return fail("missing width");
        it.width = w;
        if (at('.')) {
            ++pos_;
            int d = number();
            if (d < 0) return fail("missing digits after the point");
            it.digits = d;
        } else if (needDigits) {
            return fail("missing .d");
        }
        if (allowExponent && peekUpper() == 'E') {
            ++pos_;
            int e = number();
            if (e < 1) return fail("missing exponent digits");
            it.exponentDigits = e;
        }
        out.push_back(it);
        return true;
    }

    bool literal(std::vector<FormatItem>& out)
    {
        skipBlanks();
        // The character that opens the literal is the one that ends it; the other kind of quote is
        // plain text inside.
        char quote = s_[pos_++];
        std::string text;
        for (;;) {
            if (pos_ >= end_) return fail("unterminated literal");
            char c = s_[pos_++];
            if (c == quote) {
                // A doubled quote stands for one: 'it''s' gives it's. A quote followed by anything
                // else, or by the end, closes the literal.
                if (pos_ < end_ && s_[pos_] == quote) {
                    text += quote;
                    ++pos_;
                    continue;
                }
                break;
            }
            text += c;
        }
        FormatItem it;
        it.kind = EditKind::Literal;
        it.text = std::move(text);
        out.push_back(it);
        return true;
    }
};

}  // namespace

Format::Parsed Format::Parse(std::string_view text)
{
    Parsed result;
    Format f;
    f.text_ = std::string(text);
    Parser parser(text);
    // On failure the partly filled items go away with the local format, and the result holds only
    // the error.
    if (!parser.run(f.items_, result.error)) return result;
    for (std::size_t i = 0; i < f.items_.size(); ++i) {
        // With values left and no data item, starting the format again could never store one; the
        // reader checks this flag and reports a mismatch instead of reading on.
        if (IsDataEdit(f.items_[i].kind)) f.hasData_ = true;
    }
    // Reversion point: the last top-level group.
    int depth = 0;
    for (std::size_t i = 0; i < f.items_.size(); ++i) {
        if (f.items_[i].kind == EditKind::GroupOpen) {
            // Each group opened at depth 0 replaces the one before, and inner groups are ignored.
            // "I5,2(F8.2,(X,I3)),A4" has its outer group at item 1, so reading goes on from there;
            // without a group the index stays 0.
            if (depth == 0) f.reversion_ = i;
            ++depth;
        } else if (f.items_[i].kind == EditKind::GroupClose) {
            --depth;
        }
    }
    result.format = std::move(f);
    return result;
}

Format::Format(std::string_view text)
{
    Parsed p = Parse(text);
    // The message already quotes the format and the position, so it is printed as it is before the
    // abort.
    if (!p.format) {
        std::fprintf(stderr, "internal error: %s\n", p.error.c_str());
        std::abort();
    }
    *this = std::move(*p.format);
}

}  // namespace engines::io
