#pragma once
// Fixed-column card reading by the classic edit descriptors, independent of the locale.
//
//   RecordSource deck(text);
//   int n; double h, tol;
//   ReadStatus st = ReadFormatted(deck, Format("(5X,I5,10X,1P2E10.3)"), {n, h, tol});
//
// Field rules (one field = w columns of the record; a record shorter than its fields is padded
// with blanks, so missing trailing fields read as blanks):
// - Blanks: BN (the default) ignores blanks anywhere in a numeric field, BZ reads them as zeros;
//   an all-blank field, or one past the end of its record, reads 0: the value the card format gives
//   it, as a zero typed there (a reader refuses a 0 by what the field means, blank or typed alike).
// - Iw: optional sign and digits; a value outside the target's range is an error.
// - Fw.d, Ew.d, Dw.d, Gw.d, ENw.d, ESw.d read alike: optional sign, digits with an optional
//   point, optional exponent (letter E, D or Q with optional sign, or a bare sign: 1.5+3)
//   that has at least one digit ("1e", "1e+" and "1.5+" are refused, not read as 1 or 1.5).
//   Without a point the last d digits are decimals ("150" in F10.3 is 0.150). With an
//   exponent the value is taken as written; without one it is divided by 10^k under kP
//   (so "1.5" under 1PE10.3 reads 0.15). Infinity and NaN are refused, and so is a value that
//   single precision cannot hold when the target is a float (or SingleTarget): the field is
//   refused where it is read, so that no reader of single-precision values can miss it.
// - Aw: the w characters; A without w takes the target's declared length. With a declared
//   length L the classic rule holds: w >= L keeps the rightmost L characters, w < L pads
//   with blanks on the right.
// - nX, TRn, TLn, Tn move within the record; "/" goes to the next record.
// A read starts on a new record and leaves the rest of its last record unread (ReadStatus says
// what it held). The format is
// carried out up to the first data item for which no target is left; when targets remain
// at its end it goes on with the next record from the last top-level group.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engines/io/Format.h"
#include "engines/io/RecordSource.h"

namespace engines::io {

// A place that receives one value.
class InputTarget {
public:
    enum class Kind { Int32, Int64, Real8, Real4, Text };

    InputTarget(int& v) : kind_(Kind::Int32), p_(&v) {}
    InputTarget(long long& v) : kind_(Kind::Int64), p_(&v) {}
    InputTarget(double& v) : kind_(Kind::Real8), p_(&v) {}
    InputTarget(float& v) : kind_(Kind::Real4), p_(&v) {}
    // A text; length 0 takes the field as it stands.
    InputTarget(std::string& v, std::size_t length = 0) : kind_(Kind::Text), p_(&v), length_(length) {}

    Kind GetKind() const { return kind_; }
    bool IsReal() const { return kind_ == Kind::Real8 || kind_ == Kind::Real4; }
    bool IsInteger() const { return kind_ == Kind::Int32 || kind_ == Kind::Int64; }
    std::size_t Length() const { return length_; }

    // Stores a value; false when it does not fit the target (an integer beyond its range, a real
    // beyond single precision for a single-precision target), which is then left as it was.
    bool SetInteger(long long v) const;
    bool SetReal(double v) const;
    void SetText(std::string_view v) const;
    // True for a float, and for a double that must hold a single-precision value.
    bool IsSingle() const { return kind_ == Kind::Real4 || single_; }

private:
    friend class InputArg;
    friend InputTarget SingleTarget(double& v);
    InputTarget() = default;  // a place in an argument's inline storage
    Kind kind_ = Kind::Int32;
    void* p_ = nullptr;
    std::size_t length_ = 0;
    bool single_ = false;
};

// A double that receives a single-precision value (an engine that reads in double precision and
// writes its results in single): refused as a float target refuses a value beyond 3.4E+38.
inline InputTarget SingleTarget(double& v)
{
    InputTarget t(v);
    t.single_ = true;
    return t;
}

// A text target of a declared length (A without a width reads that many characters).
inline InputTarget Text(std::string& s, std::size_t length) { return InputTarget(s, length); }

// One argument of a read: a target or an array of targets (a single target is kept inline:
// the engines read thousands of cards).
class InputArg {
public:
    InputArg(int& v) : InputArg(InputTarget(v)) {}
    InputArg(long long& v) : InputArg(InputTarget(v)) {}
    InputArg(double& v) : InputArg(InputTarget(v)) {}
    InputArg(float& v) : InputArg(InputTarget(v)) {}
    InputArg(std::string& v) : InputArg(InputTarget(v)) {}
    InputArg(InputTarget t) : size_(1) { inline_[0] = t; }
    InputArg(std::span<int> v) { add(v); }
    InputArg(std::span<double> v) { add(v); }
    InputArg(std::span<float> v) { add(v); }
    InputArg(std::vector<int>& v) { add(std::span<int>(v)); }
    InputArg(std::vector<double>& v) { add(std::span<double>(v)); }

    InputArg(const InputArg&) = delete;
    InputArg& operator=(const InputArg&) = delete;

    std::span<const InputTarget> Targets() const
    {
        return size_ <= kInline ? std::span<const InputTarget>(inline_, size_) : std::span<const InputTarget>(targets_);
    }

private:
    // A short array's targets are kept in place: the engines read records of a few values by
    // the thousand.
    static constexpr std::size_t kInline = 8;
    template <typename T>
    void add(std::span<T> v)
    {
        size_ = v.size();
        if (size_ <= kInline) {
            for (std::size_t i = 0; i < size_; ++i) inline_[i] = InputTarget(v[i]);
            return;
        }
        targets_.reserve(v.size());
        for (T& x : v) targets_.emplace_back(x);
    }
    InputTarget inline_[kInline];
    std::size_t size_ = 0;
    std::vector<InputTarget> targets_;
};

using InputList = std::initializer_list<InputArg>;
std::vector<InputTarget> Flatten(InputList args);

struct ReadStatus {
    enum class Code { Ok, EndOfFile, BadField, Mismatch };
    Code code = Code::Ok;
    int line = 0;         // record number (from 1) where the read stopped
    int column = 0;       // first column (from 1) of the faulty field
    int width = 0;        // its width
    int item = 0;         // the target (from 1) of the faulty field, or the first one the end of file left
    std::string field;    // its text
    std::string message;  // "line 7, columns 21-30: "1.2.3" is not a number"
    // A bad field that is a number written whole, but beyond what its target holds (1E+400 for a
    // real, a count beyond the integers, 1E+39 for a single-precision target): no text to mend
    // but a value the machine cannot take.
    bool beyondRange = false;
    // Of those, a value that only single precision cannot hold (its target is a float, or a
    // double declared single with SingleTarget).
    bool beyondSingle = false;
    // A free-form repeat count below 1 ("0*5"): no value, and no count of values.
    bool badRepeat = false;
    // After a read that went well: the first of its records that holds text it did not read, and
    // that text (blanks aside; free-form, the values past the last one taken, separators aside;
    // fixed columns, what stands outside the fields read, past the last one or in columns skipped,
    // zeros included).
    int unreadLine = 0;
    std::string unread;
    // Free-form, the targets that took no value from the records: a null (a comma with no value
    // since the last separator, "r*" without a value) or a "/" that ends the read leaves its target
    // as it was. Empty when every target took a value, and after a fixed-column read, where a blank
    // field is the value 0. A read that stops on a fault (an end of file, a field refused) keeps
    // those it met before the fault: the first value the records did not give may stand before
    // `item`.
    struct Missing {
        int item = 0;  // the target, from 1
        int line = 0;  // the record of the null or the "/"
    };
    std::vector<Missing> missing;

    bool Ok() const { return code == Code::Ok; }
    explicit operator bool() const { return Ok(); }
};

// True when single precision holds v: v is finite and rounds to a finite float (|v| below
// 3.4028235E+38 plus half a unit of its last place). A float target given a larger value holds
// an infinity: the engines that compute in single precision check what they read by this.
bool FitsSinglePrecision(double v);

// What a record holds outside the columns read, each [from, to) from 0, in increasing order: the
// pieces that hold more than blanks, trimmed, joined by a blank; empty when there are none (what a
// reader that lays out its own fields reports as ReadStatus::unread). Zeros count: a value typed a
// column off leaves its last digit past the field, and that digit may be a 0.
std::string TextOutsideColumns(std::string_view record, std::span<const std::pair<std::size_t, std::size_t>> read);

// Why a field reader refused a field: the reason its message gives ("is not a number"), and whether
// the field is a number written whole but beyond what its target holds (1E+400 for a real, a count
// beyond the integers), as ReadStatus::beyondRange says it.
struct FieldRefusal {
    std::string reason;
    bool beyondRange = false;
};

// Field readers, usable on their own; false and why when the text is not a number. The forms with a
// reason alone serve readers that word their own messages.
bool ParseIntegerField(std::string_view field, bool blankZero, long long& value, FieldRefusal& refusal);
bool ParseRealField(std::string_view field, int decimals, int scale, bool blankZero, double& value, FieldRefusal& refusal);
bool ParseIntegerField(std::string_view field, bool blankZero, long long& value, std::string& reason);
bool ParseRealField(std::string_view field, int decimals, int scale, bool blankZero, double& value, std::string& reason);

// Reads the targets from the next records of the source by the format.
ReadStatus ReadFormatted(RecordSource& source, const Format& format, InputList args);
ReadStatus ReadFormatted(RecordSource& source, const Format& format, const std::vector<InputTarget>& targets);

}  // namespace engines::io
