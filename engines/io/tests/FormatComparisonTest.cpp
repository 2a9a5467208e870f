#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

#include "engines/io/tests/ReferenceFormat.h"

namespace engines::io::reference {

// The fast field functions against the plain ones (all digits of the binary value, rounded by
// hand) over random values and edit descriptors: the same bytes every time. The benchmark
// bench_engines_io runs the same comparison over a few million cases.
TEST(FormatComparison, FastFieldsMatchTheReferenceByteForByte)
{
    std::mt19937_64 rng(20240613);
    int mismatches = 0;
    for (int i = 0; i < 100000 && mismatches < 10; ++i) {
        FieldCase c = RandomFieldCase(rng);
        std::string fast = FormatFast(c);
        std::string expected = FormatReference(c);
        if (fast != expected) {
            ++mismatches;
            ADD_FAILURE() << Describe(c) << ": \"" << fast << "\" instead of \"" << expected << "\"";
        }
    }
}

// The fields that record writers lay out in place against the field functions asked for fields of
// exactly their width: the same characters for the random hard values, whole numbers among them,
// at every width up to 26.
TEST(FormatComparison, FieldsInPlaceMatchTheFieldFunctions)
{
    const NumberStyle exact{.wholeWhenTooWide = false};
    std::mt19937_64 rng(20261214);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int mismatches = 0;
    auto check = [&](const std::string& got, const std::string& expected, const auto& what) {
        if (got != expected && ++mismatches <= 10) ADD_FAILURE() << what() << ": \"" << got << "\" instead of \"" << expected << "\"";
    };
    char field[64];
    for (int i = 0; i < 100000; ++i) {
        FieldCase c = RandomFieldCase(rng);
        if (pick(0, 3) == 0 && std::fabs(c.value) < 1e17) c.value = std::round(c.value);
        const int w = pick(1, 26);
        auto what = [&] { return Describe(c) + " w=" + std::to_string(w); };
        engines::io::ExponentField(c.value, w, c.d, c.k, c.letter, field);
        check(std::string(field, w), engines::io::FormatExponent(c.value, w, c.d, -1, c.k, c.letter, exact), [&] { return "E " + what(); });
        engines::io::FixedField(c.value, w, c.d, field);
        check(std::string(field, w), engines::io::FormatFixed(c.value, w, c.d, 0, exact), [&] { return "F " + what(); });
        std::string list;
        engines::io::AppendListReal(list, c.value, 25, 15, 3);
        check(std::string(field, engines::io::ListRealField(c.value, field)), list, [&] { return "list " + what(); });
        const long long whole = static_cast<long long>(rng() >> pick(1, 63)) * (pick(0, 1) ? -1 : 1);
        engines::io::IntegerField(whole, w, field);
        check(std::string(field, w), engines::io::FormatInteger(whole, w, -1, exact), [&] { return "I " + std::to_string(whole); });
        check(std::string(field, engines::io::ListIntegerField(whole, field)), engines::io::FormatInteger(whole, 12, -1, exact),
              [&] { return "list I " + std::to_string(whole); });
    }
    EXPECT_EQ(mismatches, 0);
}

// Fixed fields of values with a fraction (curve multipliers read with their decimals) laid out in
// place against the field function: values of a few decimals, and values a few units in the last
// place around the halves of 0 to 8 decimals, where the rounding must be left to the exact way;
// at widths that fit them, that drop the zero before the point, or that overflow.
TEST(FormatComparison, FixedFieldsOfFractionsNextToHalves)
{
    const NumberStyle exact{.wholeWhenTooWide = false};
    std::mt19937_64 rng(20261216);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int mismatches = 0;
    char field[64];
    for (int i = 0; i < 200000; ++i) {
        const int d = pick(0, 8);
        const double unit = std::pow(10.0, -d);
        double value = 0.0;
        if (pick(0, 1) == 0) {
            // (h + 0.5) units, nudged.
            value = (static_cast<double>(pick(0, 999999)) + 0.5) * unit;
            for (int k = pick(-3, 3); k != 0; k += k < 0 ? 1 : -1) value = std::nextafter(value, k < 0 ? 0.0 : 1e300);
        } else {
            // A few digits after the point, as a five-column field reads them.
            value = static_cast<double>(pick(0, 99999)) / std::pow(10.0, pick(1, 4));
        }
        if (pick(0, 3) == 0) value = -value;
        const int w = pick(1, 16);
        engines::io::FixedField(value, w, d, field);
        const std::string expected = engines::io::FormatFixed(value, w, d, 0, exact);
        if (std::string(field, w) != expected && ++mismatches <= 10)
            ADD_FAILURE() << "F" << w << "." << d << " of " << value << ": \"" << std::string(field, w) << "\" instead of \""
                          << expected << "\"";
    }
    EXPECT_EQ(mismatches, 0);
}

// A value scaled once and laid out in the station tables' forms (and others, which take the
// value's own way) against the field of the value itself: the same characters for the random hard
// values and for values a few units in the last place around the halves at four, six and eight
// digits, where the scaled value must leave the rounding to the exact way.
TEST(FormatComparison, ScaledValuesWriteTheFieldsOfTheirValues)
{
    std::mt19937_64 rng(20261215);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    struct Form {
        int w, d, scale;
        char letter;
    };
    const Form forms[] = {{11, 3, 1, 'D'}, {13, 3, 1, 'D'}, {15, 6, 0, 'E'}, {15, 7, 1, 'E'}, {12, 4, 1, 'E'}, {9, 2, 0, 'D'}};
    int mismatches = 0;
    char scaledField[64], field[64];
    for (int i = 0; i < 200000; ++i) {
        double value = RandomFieldCase(rng).value;
        if (pick(0, 1) == 0) {
            // Next to a half at n digits: (h + 0.5) 10^(e - n) nudged by a few units in the last place.
            const int n = std::array{4, 6, 8}[static_cast<std::size_t>(pick(0, 2))];
            const double h = static_cast<double>(pick(static_cast<int>(std::pow(10, n - 1)), static_cast<int>(std::pow(10, n)) - 1));
            value = (h + 0.5) * std::pow(10.0, pick(-30, 30) - n);
            for (int step = pick(-4, 4); step != 0; step += step > 0 ? -1 : 1)
                value = std::nextafter(value, step > 0 ? INFINITY : 0.0);
            if (pick(0, 1)) value = -value;
        }
        const engines::io::ScaledValue scaled = engines::io::ScaleValue(value);
        for (const Form& f : forms) {
            engines::io::ExponentField(scaled, f.w, f.d, f.scale, f.letter, scaledField);
            engines::io::ExponentField(value, f.w, f.d, f.scale, f.letter, field);
            if (std::string(scaledField, f.w) != std::string(field, f.w) && ++mismatches <= 10)
                ADD_FAILURE() << value << " w=" << f.w << " d=" << f.d << " k=" << f.scale << ": \"" << std::string(scaledField, f.w)
                              << "\" instead of \"" << std::string(field, f.w) << "\"";
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace engines::io::reference
