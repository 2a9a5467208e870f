#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engines/io/FormattedInput.h"
#include "engines/io/FormattedOutput.h"
#include "engines/io/ListDirected.h"
#include "engines/io/RecordSink.h"

namespace engines::io {
namespace {

// What a text buffer holds after a history of records, reads and hand-overs: exactly the records
// with their line ends, whatever storage it was handed and whatever lay in that storage.
TEST(TextBuffer, HoldsExactlyItsRecordsWithTheirLineEnds)
{
    const std::string longRecord(5000, 'x');
    struct Case {
        const char* lineEnd;
        std::string expected;
    };
    for (const Case& c : {Case{"\r\n", "A\r\n\r\nBC\r\n" + longRecord + "\r\nD\r\n"},
                          Case{"\n", "A\n\nBC\n" + longRecord + "\nD\n"}, Case{"", "ABC" + longRecord + "D"},
                          Case{"<end>", "A<end><end>BC<end>" + longRecord + "<end>D<end>"}}) {
        SCOPED_TRACE(c.lineEnd);
        TextBuffer buffer(c.lineEnd);
        // Storage of an earlier run, longer than anything written here: none of it shows.
        buffer.Adopt(std::string(20000, '#'));
        EXPECT_EQ(buffer.Text(), "");
        buffer.Put("A");
        buffer.Put("");
        EXPECT_EQ(buffer.Text(), std::string(c.expected, 0, std::string(c.lineEnd).size() * 2 + 1));
        buffer.Put("BC");  // after a read: the text goes on where it stood
        buffer.Put(longRecord);
        buffer.Put("D");
        EXPECT_EQ(buffer.Text(), c.expected);
        std::string taken = buffer.Take();
        EXPECT_EQ(taken, c.expected);
        EXPECT_EQ(buffer.Text(), "");

        // The taken text handed back: the next run writes over it from the start.
        buffer.Adopt(std::move(taken));
        buffer.Put("A");
        EXPECT_EQ(buffer.Take(), std::string("A") + c.lineEnd);
        buffer.Put("Z");
        buffer.Clear();
        buffer.Put("A");
        EXPECT_EQ(buffer.Text(), std::string("A") + c.lineEnd);
    }
}

// Records of every length up to past the longest a short copy handles, one after the other.
TEST(TextBuffer, KeepsRecordsOfEveryLength)
{
    TextBuffer buffer;
    std::string expected;
    for (std::size_t n = 0; n <= 70; ++n) {
        std::string record;
        for (std::size_t i = 0; i < n; ++i) record += static_cast<char>('A' + (i * 7 + n) % 26);
        buffer.Put(record);
        expected += record + "\r\n";
    }
    EXPECT_EQ(buffer.Text(), expected);
}

// Records laid out in the sink's room among records put whole: each sink keeps them in order, the
// text buffers with their line ends, whatever storage they were handed.
TEST(RecordSink, RecordsLaidOutInPlaceTakeTheirTurn)
{
    auto write = [](RecordSink& sink) {
        sink.Put("first");
        char* room = sink.Room(300);
        std::memset(room, 'x', 300);  // the room past the record is the writer's to use
        std::memcpy(room, "in place", 8);
        sink.Commit(8);
        sink.Put("");
        room = sink.Room(10);
        sink.Commit(0);
        room = sink.Room(6000);
        std::memset(room, 'y', 5000);
        sink.Commit(5000);
        sink.Put("last");
    };
    const std::string ys(5000, 'y');
    for (const char* lineEnd : {"\r\n", "\n", "<end>"}) {
        SCOPED_TRACE(lineEnd);
        TextBuffer buffer(lineEnd);
        buffer.Adopt(std::string(100, '#'));
        write(buffer);
        const std::string e(lineEnd);
        EXPECT_EQ(buffer.Text(), "first" + e + "in place" + e + e + e + ys + e + "last" + e);
    }
    RecordList list;
    write(list);
    EXPECT_EQ(list.records, (std::vector<std::string>{"first", "in place", "", "", ys, "last"}));
}

}  // namespace
}  // namespace engines::io

namespace engines::io {
namespace {

// A number that is not finite, written by any writer of records, is noted on the sink with the
// record that holds it (counted from 1), whatever its field shows; finite numbers, however wide
// for their field, are not. The note goes with the text: a buffer cleared or handed new storage
// starts without one.
TEST(RecordSink, NumbersThatAreNotFiniteAreNotedWithTheirRecord)
{
    const double inf = HUGE_VAL, nan = std::nan("");
    struct Case {
        const char* why;
        void (*write)(RecordSink&, double);
        double value;
        std::size_t record;  // 0: no note
    };
    const auto formatted = [](RecordSink& s, double v) {
        WriteFormatted(s, Format("('HEAD'/F10.2,I5)"), {1.0, 2});
        WriteFormatted(s, Format("(F10.2)"), {1.0, 2.0, v});  // reversion: v in the third record
    };
    const auto list = [](RecordSink& s, double v) {
        WriteList(s, {1.5, 2.5, 3.5});  // one record
        WriteList(s, {1.5, 2.5, 3.5, v});  // v past column 80: the second record of this write
    };
    const auto single = [](RecordSink& s, double v) {
        WriteList(s, {1});
        // The float the value rounds to: infinite beyond single precision.
        WriteList(s, {FitsSinglePrecision(v) ? static_cast<float>(v) : HUGE_VALF});
    };
    const Case cases[] = {
        {"formatted, infinite", formatted, inf, 5},
        {"formatted, NaN", formatted, nan, 5},
        {"formatted, finite but too wide (asterisks)", formatted, 1e300, 0},
        {"list-directed, -infinite", list, -inf, 3},
        {"list-directed, finite", list, 1e308, 0},
        {"single precision overflowed", single, 1e39, 2},
        {"single precision held", single, 3e38, 0},
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        RecordList records;
        for (RecordSink* sink : {static_cast<RecordSink*>(&buffer), static_cast<RecordSink*>(&records)}) {
            c.write(*sink, c.value);
            EXPECT_EQ(sink->NonFiniteCount() > 0, c.record > 0) << c.why;
            EXPECT_EQ(sink->FirstNonFiniteRecord(), c.record) << c.why;
        }
    }
    TextBuffer buffer;
    WriteList(buffer, {inf});
    EXPECT_EQ(buffer.FirstNonFiniteRecord(), 1u);
    buffer.Clear();
    EXPECT_EQ(buffer.NonFiniteCount(), 0u);
    WriteList(buffer, {inf});
    buffer.Adopt(std::string());
    EXPECT_EQ(buffer.NonFiniteCount(), 0u);
}

}  // namespace
}  // namespace engines::io
