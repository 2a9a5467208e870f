#pragma once
// Whether a document prints to the same bytes from one run of a program to the next, for the tests
// of the programs' prints.
//
//   EXPECT_TRUE(platform::test::PrintsAlikeWhateverTheHashSeed([&] { return PrintOnce(); }));
//
// Qt draws a new random hash seed for each process, and the order of what its tables hold follows
// it: each print here starts under a new random seed, as a print by a new run of the program would.
// A PDF's creation date is the one part of it that changes from one print to the next.

#include <QByteArray>
#include <QHashSeed>

#include <gtest/gtest.h>

#include <functional>

namespace platform::test {

inline QByteArray WithoutCreationDate(QByteArray pdf)
{
    const qsizetype at = pdf.indexOf("/CreationDate");
    if (at >= 0)
        pdf.remove(at, pdf.indexOf(')', at) - at + 1);
    return pdf;
}

// The number of fonts a PDF embeds (one descriptor object each; a font's dictionary names its
// descriptor too, under the same key): with fewer than two, no order of them can be wrong.
inline int EmbeddedFonts(const QByteArray& pdf)
{
    return static_cast<int>(pdf.count("/Type /FontDescriptor"));
}

// Prints the document `prints` times, each under a new random hash seed; success when every file
// is, once its date is set aside, the first one's bytes, and embeds at least two fonts.
inline ::testing::AssertionResult PrintsAlikeWhateverTheHashSeed(const std::function<QByteArray()>& print,
                                                                 int prints = 8)
{
    QHashSeed::resetRandomGlobalSeed();
    const QByteArray first = WithoutCreationDate(print());
    if (!first.startsWith("%PDF-"))
        return ::testing::AssertionFailure() << "the first print is no PDF (" << first.size() << " bytes)";
    if (EmbeddedFonts(first) < 2)
        return ::testing::AssertionFailure() << "the print embeds " << EmbeddedFonts(first)
                                             << " font(s): it cannot show the order of its fonts";
    for (int i = 2; i <= prints; ++i) {
        QHashSeed::resetRandomGlobalSeed();
        const QByteArray again = WithoutCreationDate(print());
        if (again != first)
            return ::testing::AssertionFailure() << "print " << i << " differs from the first (" << again.size()
                                                 << " bytes against " << first.size() << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace platform::test
