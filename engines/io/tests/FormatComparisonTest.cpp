#include <gtest/gtest.h>

#include <random>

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

}  // namespace engines::io::reference
