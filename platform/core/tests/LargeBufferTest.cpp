#include "platform/core/LargeBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Every byte asked for can be written and read back; a buffer that is large enough is reused as it
// is, and one that grows moves; a large one starts on a 2 MB boundary, the only place where the
// system can back it with huge pages.
TEST(LargeBuffer, HoldsWhatWasAskedAndGrowsOnlyWhenNeeded)
{
    struct Case {
        std::size_t bytes;
        bool hugeBoundary;
        const char* why;
    };
    const Case cases[] = {
        {64, false, "small: from the heap"},
        {(std::size_t(3) << 20) + 8, true, "three megabytes and a bit: two huge pages"},
        {std::size_t(4) << 20, true, "exactly two huge pages"},
    };
    for (const Case& c : cases) {
        platform::LargeBuffer buffer;
        auto* bytes = static_cast<unsigned char*>(buffer.Reserve(c.bytes));
        ASSERT_NE(bytes, nullptr) << c.why;
        EXPECT_GE(buffer.Capacity(), c.bytes) << c.why;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::max_align_t), 0u) << c.why;
        if (c.hugeBoundary) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % (std::uintptr_t(2) << 20), 0u) << c.why;
        }
        std::memset(bytes, 0xA5, c.bytes);
        EXPECT_EQ(bytes[0], 0xA5) << c.why;
        EXPECT_EQ(bytes[c.bytes - 1], 0xA5) << c.why;

        EXPECT_EQ(buffer.Reserve(c.bytes / 2), bytes) << c.why << ": less than it holds";
        EXPECT_EQ(bytes[c.bytes - 1], 0xA5) << c.why << ": the content stays when it does not grow";
        auto* grown = static_cast<unsigned char*>(buffer.Reserve(buffer.Capacity() + 1));
        EXPECT_GE(buffer.Capacity(), c.bytes + 1) << c.why;
        grown[buffer.Capacity() - 1] = 1;
        EXPECT_EQ(grown[buffer.Capacity() - 1], 1) << c.why;
    }
}

} // namespace
