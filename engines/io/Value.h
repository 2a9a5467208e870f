#pragma once
// Values handed to the formatted and list-directed writers, and the argument lists that
// carry them: scalars and whole arrays, flattened in order.
//
//   WriteFormatted(sink, fmt, {station, x, std::span<const double>(row)});
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engines::io {

class Value {
public:
    enum class Kind { Integer, Real8, Real4, Text };

    Value(int v) : kind_(Kind::Integer), i_(v) {}
    Value(long v) : kind_(Kind::Integer), i_(v) {}
    Value(long long v) : kind_(Kind::Integer), i_(v) {}
    Value(double v) : kind_(Kind::Real8), r_(v) {}
    // Single precision matters only to list-directed output, which writes it in its own form.
    Value(float v) : kind_(Kind::Real4), r_(v) {}
    Value(const char* v) : kind_(Kind::Text), s_(v) {}
    Value(std::string_view v) : kind_(Kind::Text), s_(v) {}
    Value(const std::string& v) : kind_(Kind::Text), s_(v) {}

    Kind GetKind() const { return kind_; }
    bool IsReal() const { return kind_ == Kind::Real8 || kind_ == Kind::Real4; }
    long long Integer() const { return i_; }
    double Real() const { return kind_ == Kind::Integer ? static_cast<double>(i_) : r_; }
    std::string_view Text() const { return s_; }

private:
    Kind kind_;
    long long i_ = 0;
    double r_ = 0.0;
    std::string_view s_;  // the caller's text lives until the write returns
};

// One argument of a write: a value or an array of values, read where it lies (the engines
// write thousands of listing lines: no copy of an array is made).
class OutputArg {
public:
    template <typename T>
        requires std::is_constructible_v<Value, const T&>
    OutputArg(const T& v) : single_(v), size_(1) {}
    OutputArg(std::span<const int> v) : single_(0), ints_(v.data()), size_(v.size()) {}
    OutputArg(std::span<const double> v) : single_(0), doubles_(v.data()), size_(v.size()) {}
    OutputArg(std::span<const float> v) : single_(0), floats_(v.data()), size_(v.size()) {}
    OutputArg(std::span<const std::string> v) : single_(0), strings_(v.data()), size_(v.size()) {}
    OutputArg(const std::vector<int>& v) : OutputArg(std::span<const int>(v)) {}
    OutputArg(const std::vector<double>& v) : OutputArg(std::span<const double>(v)) {}
    OutputArg(const std::vector<std::string>& v) : OutputArg(std::span<const std::string>(v)) {}

    std::size_t Size() const { return size_; }
    Value At(std::size_t i) const
    {
        if (ints_) return Value(ints_[i]);
        if (doubles_) return Value(doubles_[i]);
        if (floats_) return Value(floats_[i]);
        if (strings_) return Value(strings_[i]);
        return single_;
    }

private:
    Value single_;
    const int* ints_ = nullptr;
    const double* doubles_ = nullptr;
    const float* floats_ = nullptr;
    const std::string* strings_ = nullptr;
    std::size_t size_ = 0;
};

using OutputList = std::initializer_list<OutputArg>;

std::vector<Value> Flatten(OutputList args);

}  // namespace engines::io
