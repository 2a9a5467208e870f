/*
 * Runs the same card text through two readers and compares the resulting curves:
 * qesh::ReadCurveCardsAtColumns, which is under test, and a reference built here on the general
 * format reader. Each reader gets its own RecordSource, so one cannot move the other's position.
 * Doubles are compared by bit pattern. The first test uses chosen cards, the next two read long
 * decks in which successive curves resemble each other, and the last draws thousands of random
 * real fields. In the long decks a reading error would shift the curves after it, so the checks
 * there stop at the first misread.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engines/io/Format.h"
#include "engines/io/FormattedInput.h"
#include "engines/qesh/CardDeck.h"
#include "platform/core/NumberText.h"

// The curve cards read at their columns give exactly what the formatted reading gives (values, the
// sign of zeros, the next record), or refuse and leave the deck where it was.

namespace {

using engines::io::RecordSource;

// Comparing patterns tells -0.0 from 0.0, which == takes as equal; a field such as "-0000" depends
// on it.
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// The reference reading: one curve card, then the Q list, then the W list, in deck order. It stops
// at the first record that fails and may leave the deck past the card, unlike the column reader,
// which the first test requires to stay put.
bool ReadFormattedCurve(RecordSource& deck, qesh::Curve& c)
{
    // Columns 6-20 hold from, to and ref, 21-40 the two bases, 41-50 the point count and the
    // symmetry. On input, 1P divides a real without an exponent by ten, so " 1.5      " reads
    // 0.15. A field without a point takes three implied decimals: "15+3" is 0.015E+3, that is 15.
    static const engines::io::Format card("(5X,3I5,1P2E10.3,2I5)");
    // Ten fields a record in columns 31-80. A longer list starts the format again on the next
    // record, skipping its first 30 columns too: sixteen points take ten fields, then six.
    static const engines::io::Format multipliers("(30X,10F5.0)");
    if (!engines::io::ReadFormatted(deck, card, {c.from, c.to, c.ref, c.baseQ, c.baseW, c.givenPoints, c.symmetry})
             .Ok())
        return false;
    // Must come before the casts below: a negative count would become a huge size.
    if (c.givenPoints < 0) return false;
    // The vectors are sized first because their length tells the formatted reading how many fields
    // to take. Fields punched past the count, such as the zero fill of a card, stay unread.
    c.qMultipliers.assign(static_cast<std::size_t>(c.givenPoints), 0.0);
    c.wMultipliers.assign(static_cast<std::size_t>(c.givenPoints), 0.0);
    return engines::io::ReadFormatted(deck, multipliers, {c.qMultipliers}).Ok() &&
           engines::io::ReadFormatted(deck, multipliers, {c.wMultipliers}).Ok();
}

TEST(CurveCards, ReadAtTheirColumnsAsTheFormattedReadingReadsThem)
{
    const std::string zeros(25, '0');
    const std::string blanks30(30, ' ');
    // quick is the answer expected of the column reader. False means only that it declines the
    // cards; the formatted reading is not run for those cases, so they say nothing of what it
    // would do.
    struct Case {
        std::string text;
        bool quick;
        const char* why;
    };
    // In the first case "000000019900000" splits into from 0, to 199, ref 0, and "0000500001" into
    // five points and symmetry 1. Its multiplier cards carry ten fields, of which five count.
    // Records left after the last multiplier card let the position checks notice a reader that
    // goes too far.
    const Case cases[] = {
        {"     000000019900000-7.000E-052.0000E-060000500001\r\n" + blanks30 + "000000000085714857148571400000" +
             zeros + "\r\n" + blanks30 + "000000000003338066769999900000" + zeros + "\r\n00000\r\n",
         true, "a node curve as the pile decks write it"},
        {std::string("     ") + "    0" + "  199" + "   -1" + " -2.50E+01" + " 1.5      " + "    4" + "    1\n" +
             blanks30 + "    0   12-0000 -012\n" + blanks30 + "    0    1    2    3\n",
         true, "blanks inside the fields, a point without exponent under 1P, a negative zero"},
        {std::string("     ") + "00001" + "00001" + "00000" + "15+3      " + "       125" + "00003" + "00000\n" + blanks30 + "00000+0040-0003\n" + blanks30 +
             "000000000100005\n",
         true, "an exponent without its letter, implied decimals, signs"},
        {"     000000019900000-7.000E-052.0000E-0600011000001\n" + blanks30 + "00000000000000000000000000000000000000000000000000\n" +
             "000001\n" + blanks30 + "00000000000000000000000000000000000000000000000000\n00001\n",
         false, "the second card of eleven points shorter than its fields"},
        {"     000000019900000-7.000E-052.0000E-0600011000001\n" + blanks30 + "00000000010000200003000040000500006000070000800009\n" +
             blanks30 + "00010\n" + blanks30 + "00000000010000200003000040000500006000070000800009\n" + blanks30 + "99999\n",
         true, "eleven points run over to a second card"},
        {"     000000019900000-7.000E-052.0000E-060001600001\n" + blanks30 + "00000278375167569524815918919693779964669801798904\n" +
             blanks30 + "994089969499856999479999999999\n" + blanks30 + "0000000010000210010000300499.5526.200800842.501422\n" +
             blanks30 + "014860150001524015630160099999\n00000\n",
         true, "sixteen points, multipliers with decimals"},
        {"     000000019900000-7.000E-052.0000E-060002000000\n" + blanks30 + std::string(50, '1') + "\n" + blanks30 +
             std::string(50, '2') + "\n" + blanks30 + std::string(50, '3') + "\n" + blanks30 + " 12.5-0.25  1.0 -000  .5 0.  " +
             "000000000000000000000\n",
         true, "two full records a list; a point with blanks, signs, no digit before or after it"},
        {"     000000019900000-7.000E-052.0000E-060120000001\n" + blanks30 + "0000000001\n", false,
         "more points after symmetry than the engine takes"},
        {"     000000019900000-7.000E-052.0000E-0600003\n" + blanks30 + "000000001000002\n" + blanks30 +
             "000000000100002\n",
         false, "a first card without its last field"},
        {"     000000019900000-7.000E-052.0000E-060000300000\n" + blanks30 + "0000000010\n" + blanks30 +
             "000000000100002\n",
         false, "a multiplier card shorter than its points"},
        {"     000000019900000-7.0x0E-052.0000E-060000300000\n" + blanks30 + "000000001000002\n" + blanks30 +
             "000000000100002\n",
         false, "a field that is not a number"},
        {"     000000019900000-7.000E-052.0000E-060000300000\n" + blanks30 + "000001..25000002\n" + blanks30 +
             "000000000100002\n",
         false, "a multiplier of two points"},
        {"     000000019900000-7.000E-052.0000E-060000300000\n" + blanks30 + "0000010.5.000002\n" + blanks30 +
             "000000000100002\n",
         false, "a multiplier ending in a second point"},
        {"     000000019900000-7.000E-052.0000E-060000300000\n" + blanks30 + "000000001000002\n", false,
         "the last card missing"},
    };
    for (const Case& c : cases) {
        RecordSource quickDeck(c.text), formattedDeck(c.text);
        qesh::Curve quick, formatted;
        const bool read = qesh::ReadCurveCardsAtColumns(quickDeck, quick);
        // The branches below rely on this answer, so a mismatch ends the whole test rather than
        // one case.
        ASSERT_EQ(read, c.quick) << c.why;
        if (!read) {
            // A refusal must consume nothing, even when it comes at the last card, so that the
            // same cards can still be read another way. The contents of quick are not checked
            // then.
            EXPECT_EQ(quickDeck.Tell().offset, 0u) << c.why << ": the deck is where it was";
            EXPECT_EQ(quickDeck.LineNumber(), 0) << c.why;
            continue;
        }
        ASSERT_TRUE(ReadFormattedCurve(formattedDeck, formatted)) << c.why;
        EXPECT_EQ(quick.from, formatted.from) << c.why;
        EXPECT_EQ(quick.to, formatted.to) << c.why;
        EXPECT_EQ(quick.ref, formatted.ref) << c.why;
        EXPECT_EQ(Bits(quick.baseQ), Bits(formatted.baseQ)) << c.why << ": " << quick.baseQ << " " << formatted.baseQ;
        EXPECT_EQ(Bits(quick.baseW), Bits(formatted.baseW)) << c.why << ": " << quick.baseW << " " << formatted.baseW;
        EXPECT_EQ(quick.givenPoints, formatted.givenPoints) << c.why;
        EXPECT_EQ(quick.symmetry, formatted.symmetry) << c.why;
        // Equal lengths are required before the loop indexes both lists.
        ASSERT_EQ(quick.qMultipliers.size(), formatted.qMultipliers.size()) << c.why;
        for (std::size_t k = 0; k < quick.qMultipliers.size(); ++k) {
            EXPECT_EQ(Bits(quick.qMultipliers[k]), Bits(formatted.qMultipliers[k])) << c.why << ", Q " << k;
            EXPECT_EQ(Bits(quick.wMultipliers[k]), Bits(formatted.wMultipliers[k])) << c.why << ", W " << k;
        }
        // Equal values are not enough: both readers must stop at the same byte and line, or the
        // next card would be read from the wrong place.
        EXPECT_EQ(quickDeck.Tell().offset, formattedDeck.Tell().offset) << c.why;
        EXPECT_EQ(quickDeck.LineNumber(), formattedDeck.LineNumber()) << c.why;
    }
}

// Curve after curve, multiplier rows that repeat, change, repeat with fewer points or in other
// characters of the same values: each curve reads as the formatted reading reads it.
TEST(CurveCards, SuccessiveCurvesReadTheirOwnMultipliers)
{
    const std::string blanks30(30, ' ');
    struct Rows {
        int points;
        const char* q;
        const char* w;
    };
    // The order matters, each row being set against the one before: an exact repeat, a last Q of
    // 481 for 480, three points with a fourth field still punched, the same 0, 150, 280 written
    // with blanks, then a negative zero and -150. Next W takes the very characters of Q, and the
    // last row returns to four points. Values kept from an earlier row would show up here.
    const Rows rows[] = {
        {4, "00000001500028000480", "00000000010000200004"}, {4, "00000001500028000480", "00000000010000200004"},
        {4, "00000001500028000481", "00000000010000200004"}, {3, "00000001500028000480", "00000000010000200004"},
        {3, "    0  150  280", "0000000001    2"},          {3, "-0000-0150 0280", "0000000001    2"},
        {3, "-0000-0150 0280", "-0000-0150 0280"},          {4, "00000001500028000480", "00000000010000200004"},
    };
    std::string text;
    for (const Rows& r : rows) {
        text += platform::StringPrintf("     000000019900000-7.000E-052.0000E-06%05d00001\n", r.points);
        text += blanks30 + r.q + "\n" + blanks30 + r.w + "\n";
    }
    // Both sources live through the whole loop, so each curve starts where the one before ended.
    RecordSource quickDeck(text), formattedDeck(text);
    for (const Rows& r : rows) {
        SCOPED_TRACE(std::string(r.q) + " / " + r.w);
        qesh::Curve quick, formatted;
        ASSERT_TRUE(qesh::ReadCurveCardsAtColumns(quickDeck, quick));
        ASSERT_TRUE(ReadFormattedCurve(formattedDeck, formatted));
        ASSERT_EQ(quick.qMultipliers.size(), static_cast<std::size_t>(r.points));
        ASSERT_EQ(quick.wMultipliers.size(), static_cast<std::size_t>(r.points));
        for (std::size_t k = 0; k < quick.qMultipliers.size(); ++k) {
            EXPECT_EQ(Bits(quick.qMultipliers[k]), Bits(formatted.qMultipliers[k])) << "Q " << k;
            EXPECT_EQ(Bits(quick.wMultipliers[k]), Bits(formatted.wMultipliers[k])) << "W " << k;
        }
    }
}

// Lists of more than ten points, curve after curve, that repeat or differ only in a later record,
// in fields with or without a point: each curve reads as the formatted reading reads it.
TEST(CurveCards, ListsPastTenPointsReadTheirOwnRecords)
{
    // The fixed seed repeats the same engine sequence at each run, so a failing curve can be found
    // again.
    std::mt19937_64 rng(63);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::string blanks30(30, ' ');
    // Each entry must be exactly five characters, since the lists are joined and cut by position.
    // The thirteen entries match pick(0, 12), whose bounds are both included.
    const char* const fields[] = {"00000", "27837", "99999", "267.3", "1.25 ", "  .5 ", "-0012", "0080.", "12345",
                                  ".1250", "9.999", "0.000", "00.01"};
    std::vector<std::string> previous;
    std::string text;
    std::vector<int> counts;
    for (int c = 0; c < 300; ++c) {
        // About four curves in five have sixteen points, two records a list, so that a curve often
        // has the length of the one before and can reuse its lists. The others range from 0 to 45.
        const int points = pick(0, 4) == 0 ? pick(0, 45) : 16;
        std::vector<std::string> lists(2);
        for (std::string& list : lists)
            for (int k = 0; k < points; ++k) list += fields[pick(0, 12)];
        // The lists of the curve before, or those with one field of the last record changed.
        if (c > 0 && pick(0, 1) == 0 && previous[0].size() == 5 * static_cast<std::size_t>(points)) {
            lists = previous;
            // Only the last W field changes: with sixteen points, characters 75 to 79, in the
            // second record, while the first record stays identical. The test on points keeps
            // size() - 5 from wrapping on an empty list.
            if (points > 0 && pick(0, 1) == 0) lists[1].replace(lists[1].size() - 5, 5, fields[pick(0, 12)]);
        }
        previous = lists;
        counts.push_back(points);
        text += platform::StringPrintf("     %05d%05d00000-7.000E-052.0000E-06%05d00001\n", c, c, points);
        for (const std::string& list : lists) {
            std::size_t at = 0;
            // The body runs once even for an empty list, because a list of no points still
            // occupies one card. Twenty points give exactly two records and 45 give five, the last
            // half full.
            do {
                text += blanks30 + list.substr(at, 50) + "\n";
                at += 50;
            } while (at < list.size());
        }
    }
    RecordSource quickDeck(text), formattedDeck(text);
    for (std::size_t c = 0; c < counts.size(); ++c) {
        SCOPED_TRACE("curve " + std::to_string(c) + ", " + std::to_string(counts[c]) + " points");
        qesh::Curve quick, formatted;
        ASSERT_TRUE(qesh::ReadCurveCardsAtColumns(quickDeck, quick));
        ASSERT_TRUE(ReadFormattedCurve(formattedDeck, formatted));
        ASSERT_EQ(quick.qMultipliers.size(), static_cast<std::size_t>(counts[c]));
        ASSERT_EQ(quick.wMultipliers.size(), static_cast<std::size_t>(counts[c]));
        for (std::size_t k = 0; k < quick.qMultipliers.size(); ++k) {
            EXPECT_EQ(Bits(quick.qMultipliers[k]), Bits(formatted.qMultipliers[k])) << "Q " << k;
            EXPECT_EQ(Bits(quick.wMultipliers[k]), Bits(formatted.wMultipliers[k])) << "W " << k;
        }
        // Catches a record too many or too few at the curve that caused it.
        ASSERT_EQ(quickDeck.LineNumber(), formattedDeck.LineNumber());
    }
}

// The base fields in the exponent forms a deck may hold, read at their columns and by the
// formatted reading: the same bits.
TEST(CurveCards, BaseFieldsInExponentFormReadAsTheFormattedReadingReadsThem)
{
    std::mt19937_64 rng(5);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Some forms are wider than the ten columns on purpose: "%10.6E" writes twelve characters. The
    // ten entries match pick(0, 9).
    const char* const forms[] = {"%10.3E", "%10.4E", "%10.2e", "%10.6E", "%+10.3E", "%010.3E", "%-10.3E", "%10.0E", "%.4E", "%.5E"};
    for (int i = 0; i < 20000; ++i) {
        // Magnitudes run from about 1E-40 to 1E+41. One value in 21 or so is multiplied by zero,
        // and with the negative sign that gives -0.0.
        const double v = (pick(0, 1) ? -1 : 1) * std::uniform_real_distribution<double>(0.0, 10.0)(rng) *
                         std::pow(10.0, pick(-40, 40)) * (pick(0, 20) == 0 ? 0.0 : 1.0);
        std::string fields;
        for (int f = 0; f < 2; ++f) {
            std::string text = platform::StringPrintf(forms[pick(0, 9)], v);
            if (pick(0, 5) == 0 && text.find('E') != std::string::npos) text[text.find('E')] = 'D';
            // An exponent of one digit where it has one ("-6.8292E-5", "3.35060E-4").
            const std::size_t letter = text.find_first_of("EeDd");
            // Shortens only a two-digit exponent that ends the text and starts with 0. It has to
            // precede the cut to ten columns: "-6.8292E-05" becomes "-6.8292E-5", which fits,
            // where the cut alone would leave "-6.8292E-0".
            if (pick(0, 1) == 0 && letter != std::string::npos && text.size() == letter + 4 && text[letter + 2] == '0')
                text.erase(letter + 2, 1);
            // Pads or cuts to the field width. A cut may change the number or leave an exponent
            // without digits, which is harmless here: the readers are compared with each other,
            // never with v.
            text.resize(10, ' ');
            fields += text;
        }
        const std::string deck = "     000000019900000" + fields + "0000200001\n" + std::string(30, ' ') + "0000000010\n" +
                                 std::string(30, ' ') + "0000000001\n";
        RecordSource quickDeck(deck), formattedDeck(deck);
        qesh::Curve quick, formatted;
        const bool formattedRead = ReadFormattedCurve(formattedDeck, formatted);
        // Stricter than the first test: the column reader may refuse these cards only where the
        // formatted reading fails as well.
        if (!qesh::ReadCurveCardsAtColumns(quickDeck, quick)) {
            EXPECT_FALSE(formattedRead) << deck;
            continue;
        }
        ASSERT_TRUE(formattedRead) << deck;
        EXPECT_EQ(Bits(quick.baseQ), Bits(formatted.baseQ)) << deck;
        EXPECT_EQ(Bits(quick.baseW), Bits(formatted.baseW)) << deck;
    }
}

}  // namespace
