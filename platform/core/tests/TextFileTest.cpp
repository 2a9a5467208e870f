#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <utility>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/core/AtomicFile.h"
#include "platform/core/InputFiles.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/ReadFile.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/ProtectedFiles.h"
#include "platform/core/UserMessages.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/VisibleText.h"
#include "platform/core/tests/TempFolder.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
int g_folderSyncs = 0; // fsync calls on folders, counted by the stand-in below
}

// Stands in for the C library's fsync in this test program (the writer is linked in statically),
// so that the syncs of folders can be counted; it forwards to the system call.
extern "C" int fsync(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        ++g_folderSyncs;
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

using platform::LineEnd;
using platform::TextEncoding;
using platform::TextFileFormat;

std::string Bytes(const std::filesystem::path& path)
{
    std::string bytes;
    EXPECT_TRUE(platform::ReadFileBytes(path, bytes));
    return bytes;
}

std::vector<std::string> ReadAll(platform::LineReader& reader)
{
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);)
        lines.push_back(line);
    EXPECT_FALSE(reader.Failed()) << reader.Error();
    return lines;
}

// UTF-16 LE bytes of a text written by hand: each character's code unit, low byte first.
std::string Utf16Bytes(std::u16string_view units)
{
    std::string bytes;
    for (char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

TEST(TextEncoding, ConvertsBetweenUtf8Utf16AndWindows1252)
{
    // "é" U+00E9 = C3 A9; "σ" U+03C3 = CF 83; "€" U+20AC = E2 82 AC; U+1D711 (mathematical
    // italic phi) = F0 9D 9C 91 = surrogates D835 DF11.
    const std::string text = "\xC3\xA9\xCF\x83\xE2\x82\xAC\xF0\x9D\x9C\x91";
    const std::u16string units = {0x00E9, 0x03C3, 0x20AC, 0xD835, 0xDF11};
    EXPECT_EQ(platform::Utf8ToUtf16(text), units);
    EXPECT_EQ(platform::Utf16ToUtf8(units), text);
    EXPECT_EQ(platform::Utf16ToUtf8(std::u16string{u'a', 0xD835, u'b'}), "a\xEF\xBF\xBD" "b") << "lone surrogate";

    // Windows-1252: é = E9, € = 80, Œ = 8C; σ has no byte and becomes '?'.
    std::size_t replaced = 0;
    EXPECT_EQ(platform::Utf8ToWindows1252("\xC3\xA9\xE2\x82\xAC\xC5\x92\xCF\x83", '?', &replaced), "\xE9\x80\x8C?");
    EXPECT_EQ(replaced, 1u);
    EXPECT_EQ(platform::Windows1252ToUtf8("\xE9\x80\x8C\x81"), "\xC3\xA9\xE2\x82\xAC\xC5\x92\xC2\x81");
    // The first character the code page cannot hold: σ after é € Œ; "ł" (C5 82) of "łódź"; an
    // ill-formed byte alone; nothing when all fit.
    EXPECT_EQ(platform::FirstOutsideWindows1252("\xC3\xA9\xE2\x82\xAC\xC5\x92\xCF\x83" "a"), "\xCF\x83");
    EXPECT_EQ(platform::FirstOutsideWindows1252("\xC5\x82\xC3\xB3" "d\xC5\xBA.car"), "\xC5\x82");
    EXPECT_EQ(platform::FirstOutsideWindows1252("ab\xE9" "c"), "\xE9");
    EXPECT_EQ(platform::FirstOutsideWindows1252("\xC3\xA9\xE2\x82\xAC\xC5\x92.car"), "");

    // Ill-formed UTF-8: a stray continuation byte, an overlong "/" (C0 AF), a surrogate (ED A0 80).
    EXPECT_FALSE(platform::IsValidUtf8("a\x80"));
    EXPECT_FALSE(platform::IsValidUtf8("\xC0\xAF"));
    EXPECT_FALSE(platform::IsValidUtf8("\xED\xA0\x80"));
    EXPECT_EQ(platform::ToValidUtf8("a\x80" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(platform::Utf8Length(text), 4u);
}

// Little-endian bytes to UTF-8, with every kind of unit at every place in the runs of four the
// conversion takes at once: the UTF-8 of each unit by hand (U+0080 = C2 80, U+0100 = C4 80, a lone
// surrogate = EF BF BD), after 0 to 7 ASCII characters and before two.
TEST(TextEncoding, LittleEndianBytesToUtf8AtEveryOffset)
{
    const std::vector<std::pair<std::u16string, std::string>> pieces = {
        {u"a", "a"},
        {{0x007F}, "\x7F"},
        {{0x0080}, "\xC2\x80"},
        {{0x0100}, "\xC4\x80"},
        {{0x00E9}, "\xC3\xA9"},
        {{0x20AC}, "\xE2\x82\xAC"},
        {{0xD835, 0xDF11}, "\xF0\x9D\x9C\x91"},
        {{0xD835}, "\xEF\xBF\xBD"},
        {{0xDF11}, "\xEF\xBF\xBD"},
        {{0x00E9, 0x20AC, 0xD835, 0xDF11, 0x0100}, "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x9C\x91\xC4\x80"},
    };
    std::u16string all;
    std::string allExpected;
    for (int ascii = 0; ascii < 8; ++ascii) {
        for (const auto& [units, utf8] : pieces) {
            const std::u16string text = std::u16string(static_cast<std::size_t>(ascii), u'x') + units + u"yz";
            const std::string expected = std::string(static_cast<std::size_t>(ascii), 'x') + utf8 + "yz";
            const std::string bytes = Utf16Bytes(text);
            std::string out(3 * text.size(), '\0');
            out.resize(static_cast<std::size_t>(platform::WriteUtf16LeAsUtf8(bytes, out.data()) - out.data()));
            EXPECT_EQ(out, expected) << ascii << " ASCII characters before";
            all += text;
            allExpected += expected;
        }
    }
    // All of them in one text, and a last odd byte left out.
    const std::string bytes = Utf16Bytes(all) + "Q";
    std::string out(3 * all.size(), '\0');
    out.resize(static_cast<std::size_t>(platform::WriteUtf16LeAsUtf8(bytes, out.data()) - out.data()));
    EXPECT_EQ(out, allExpected);
}

TEST(TextFile, ReadsUtf16WithAndWithoutByteOrderMarkAndLongLines)
{
    platform::testing::TempFolder folder;
    // A 5000-character line mixing one-unit characters and surrogate pairs, then CR LF and LF
    // endings, an empty line and a last line without a line end.
    std::u16string longUnits;
    std::string longUtf8;
    for (int k = 0; k < 5000; ++k) {
        if (k % 100 == 99) {
            longUnits += {0xD835, 0xDF11};
            longUtf8 += "\xF0\x9D\x9C\x91";
        } else if (k % 2 == 0) {
            longUnits += u'\x00E9';
            longUtf8 += "\xC3\xA9";
        } else {
            longUnits += u'x';
            longUtf8 += "x";
        }
    }
    const std::u16string body = u"12 Texte\r\n" + longUnits + u"\n\r\nfin";
    const std::vector<std::string> expected = {"12 Texte", longUtf8, "", "fin"};

    for (const bool mark : {true, false}) {
        const auto path = folder / (mark ? "with.lng" : "without.tvx");
        ASSERT_TRUE(platform::WriteFileAtomically(path, (mark ? std::string("\xFF\xFE") : std::string()) + Utf16Bytes(body)));
        platform::LineReader reader;
        ASSERT_TRUE(reader.Open(path, TextEncoding::Utf16Le)) << reader.Error();
        EXPECT_EQ(ReadAll(reader), expected) << (mark ? "with" : "without") << " byte-order mark";
        EXPECT_EQ(reader.HadByteOrderMark(), mark);

        // The same file read again after a rewind.
        ASSERT_TRUE(reader.Rewind(TextEncoding::Utf16Le));
        std::string first;
        ASSERT_TRUE(reader.ReadLine(first));
        EXPECT_EQ(first, "12 Texte");
    }
}

// Lines are found by their line-feed unit only: a 0x0A byte inside another unit (U+0A41 is 41 0A,
// U+010A is 0A 01, U+0A00 is 00 0A) ends no line, and a line whose ASCII head is followed by other
// characters, or that ends half a unit early, is decoded whole.
TEST(TextFile, AByteOfAnotherUnitEndsNoUtf16Line)
{
    const std::u16string body = u"a\u0A41b\n\u010A\u0A00\r\nplain \u00E9t\u00E9 \U0001D711\n";
    platform::LineReader reader;
    reader.OpenBytes(Utf16Bytes(body) + "z", TextEncoding::Utf16Le);
    const std::vector<std::string> expected = {"a\xE0\xA9\x81" "b", "\xC4\x8A\xE0\xA8\x80",
                                               "plain \xC3\xA9t\xC3\xA9 \xF0\x9D\x9C\x91", "\xEF\xBF\xBD"};
    EXPECT_EQ(ReadAll(reader), expected);
}

TEST(TextFile, ReadsEightBitAndUtf8Lines)
{
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        std::vector<std::string> lines;
        const char* why;
    };
    const Case cases[] = {
        {"Tarvane V1.5\r\nD\xE9" "blai\n\n", TextEncoding::Windows1252, {"Tarvane V1.5", "D\xC3\xA9" "blai", ""},
         "8-bit, CR LF and LF, final empty line"},
        {"\xEF\xBB\xBF" "a;b;\r\nc", TextEncoding::Utf8, {"a;b;", "c"}, "UTF-8 byte-order mark skipped"},
        {"a\rb\n", TextEncoding::Utf8, {"a\rb"}, "a lone CR is part of the line"},
        {"a\r\nb\r", TextEncoding::Windows1252, {"a", "b"}, "a CR last in the file ends its line"},
        {"a\r\r\nb \r\r\n\r\r\nc\r\r", TextEncoding::Windows1252, {"a", "b ", "", "c"},
         "CR CR LF (a file converted twice): both CRs end the line"},
        {"a\r \r\n", TextEncoding::Utf8, {"a\r "}, "a CR before a blank is part of the line"},
        {std::string("a\0\r\0\r\0\n\0b\0\r\0\r\0", 14), TextEncoding::Utf16Le, {"a", "b"},
         "UTF-16, CR CR LF and CR CR last"},
        {"", TextEncoding::Utf8, {}, "empty file: no line"},
        {"\n", TextEncoding::Windows1252, {""}, "one empty line"},
        {"bad \xFF\n", TextEncoding::Utf8, {"bad \xEF\xBF\xBD"}, "ill-formed UTF-8 replaced"},
        {std::string("a\0\n\0b", 5), TextEncoding::Utf16Le, {"a", "\xEF\xBF\xBD"}, "UTF-16 cut in the middle of a unit"},
        // U+0D78 (bytes 78 0D, UTF-8 E0 B5 B8) then a last odd byte 00: no CR unit ends the line.
        {std::string("a\0x\r\0", 5), TextEncoding::Utf16Le, {"a\xE0\xB5\xB8\xEF\xBF\xBD"},
         "UTF-16 cut in a unit after a unit whose high byte is a CR's"},
        // e acute U+00E9 = C3 A9; U+20AC = E2 82 AC; a high surrogate D835 without its low half.
        {std::string("\xE9\0\x35\xD8" "b\0\xAC\x20\x35\xD8", 10), TextEncoding::Utf16Le,
         {"\xC3\xA9\xEF\xBF\xBD" "b\xE2\x82\xAC\xEF\xBF\xBD"}, "UTF-16 lone surrogates inside and at the end of a line"},
    };
    for (const Case& c : cases) {
        platform::LineReader reader;
        reader.OpenBytes(c.bytes, c.encoding);
        EXPECT_EQ(ReadAll(reader), c.lines) << c.why;
    }

    // The 8-bit first line of an old project read as UTF-16 gives something else: callers
    // choose the encoding by reading the first line as 8-bit first, then rewinding.
    platform::LineReader reader;
    reader.OpenBytes("Tarvane V1.5\n", TextEncoding::Windows1252);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "Tarvane V1.5");
    ASSERT_TRUE(reader.Rewind(TextEncoding::Utf16Le));
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_NE(line, "Tarvane V1.5");
}

// The end-of-file mark (0x1A) of old editors, and lines that end in CR alone, in each way a reader
// meets them: from bytes in memory and from a file read in chunks (its first line long enough to
// cross one), 8-bit and UTF-16. Worked by hand: the text ends before the first mark of the marks,
// CRs, LFs, blanks and tabs that end it; a mark with text after it is a character.
TEST(TextFile, TheEndOfFileMarkEndsTheFileAndLinesEndingInCrAloneAreSaid)
{
    struct Case {
        std::string bytes;
        std::size_t end; // EndOfTextBeforeMark
        std::vector<std::string> lines;
        bool crAlone;
        const char* why;
    };
    const std::size_t all = std::string::npos;
    const Case cases[] = {
        {"pieu.dat\npieu.ou2\x1a", 17, {"pieu.dat", "pieu.ou2"}, false, "the mark ends the last line, no line end"},
        {"pieu.dat\npieu.ou2\x1a\r\n", 17, {"pieu.dat", "pieu.ou2"}, false, "the mark ends the last line, CR LF after it"},
        {"a\r\n\x1a", 3, {"a"}, false, "the mark alone after the last line"},
        {"a\r\n\x1a\r\n", 3, {"a"}, false, "the mark alone on a last line"},
        {"a\n\x1a\x1a\n\x1a", 2, {"a"}, false, "marks and line ends after the last line"},
        {"a\x1a\x1a", 1, {"a"}, false, "two marks end the last line"},
        {"pieu.ou2\x1a \t\r\n ", 8, {"pieu.ou2"}, false, "blanks and a tab after the mark"},
        {"a\x1a b", all, {"a\x1a b"}, false, "a mark that text follows on its line is a character"},
        {"a\n \t\x1a\n", 4, {"a", " \t"}, false, "a last line of blanks and the mark: the blanks stay"},
        {"a\n\r\x1a", 3, {"a", ""}, false, "a CR before the mark: a last empty line, as the file without the mark"},
        {"a\x1a\nb\n", all, {"a\x1a", "b"}, false, "a mark with lines after it is a character"},
        {"a\n\x1a\nb", all, {"a", "\x1a", "b"}, false, "a line of the mark with a line after it stays"},
        {"\x1a", 0, {}, false, "the mark alone: an empty file"},
        {"a\rb\rc\r", all, {"a\rb\rc"}, true, "lines that end in CR alone: one line, said"},
        {"a\rb\x1a", 3, {"a\rb"}, true, "CR alone, then the mark"},
        {"a\r\rb", all, {"a\r\rb"}, true, "CR alone with an empty line"},
        {"a\r", all, {"a"}, false, "one line ended by a CR: not CR alone"},
        {"a\rb\nc", all, {"a\rb", "c"}, false, "a lone CR in a file of LF line ends stays in its line"},
        {"a\r\nb\r\n", all, {"a", "b"}, false, "CR LF"},
    };
    platform::testing::TempFolder folder;
    const std::string longStart(70000, 'y'); // more than the reader's 64 KiB chunk
    for (const Case& c : cases) {
        for (const TextEncoding encoding : {TextEncoding::Windows1252, TextEncoding::Utf16Le}) {
            const bool wide = encoding == TextEncoding::Utf16Le;
            const auto encode = [wide](const std::string& text) {
                std::string out;
                for (const char ch : text) {
                    out += ch;
                    if (wide)
                        out += '\0';
                }
                return out;
            };
            const std::string what = std::string(c.why) + (wide ? ", UTF-16" : ", 8-bit");
            const std::string bytes = encode(c.bytes);
            const std::size_t end = c.end == all ? bytes.size() : c.end * (wide ? 2 : 1);
            EXPECT_EQ(platform::EndOfTextBeforeMark(bytes, encoding), end) << what;
            EXPECT_EQ(platform::LinesEndInCrAlone(bytes, encoding), c.crAlone) << what;

            platform::LineReader reader;
            reader.OpenBytes(bytes, encoding);
            EXPECT_EQ(ReadAll(reader), c.lines) << what;
            EXPECT_EQ(reader.LinesEndInCrAlone(), c.crAlone) << what;

            // From a file, the first line long: the look past a mark goes on into the next chunk.
            std::vector<std::string> longLines = c.lines;
            if (longLines.empty())
                longLines.push_back("");
            longLines.front() = longStart + longLines.front();
            const auto path = folder / "long.txt";
            ASSERT_TRUE(platform::WriteFileAtomically(path, encode(longStart + c.bytes)));
            ASSERT_TRUE(reader.Open(path, encoding)) << reader.Error();
            EXPECT_EQ(ReadAll(reader), longLines) << what << ", from a file";
            EXPECT_EQ(reader.LinesEndInCrAlone(), c.crAlone) << what << ", from a file";
        }
    }

    // A line ending with the mark whose LF ends the reader's first 64 KiB chunk: whether more than
    // marks and line ends follow is read from the next one (after a first line, so that the chunk
    // read moves the line within the buffer).
    const std::string edge(65532, 'z');
    const struct {
        std::string tail;
        std::vector<std::string> lines;
    } edges[] = {{"\x1a\r\n", {"s", edge}}, {"b", {"s", edge + "\x1a", "b"}}};
    for (const auto& e : edges) {
        const auto path = folder / "edge.txt";
        ASSERT_TRUE(platform::WriteFileAtomically(path, "s\n" + edge + "\x1a\n" + e.tail));
        platform::LineReader reader;
        ASSERT_TRUE(reader.Open(path, TextEncoding::Windows1252));
        EXPECT_EQ(ReadAll(reader), e.lines) << platform::VisibleText(e.tail);
    }

    // Read as lines by the reader of a small file of the program's own: CRs made LFs where they end
    // the lines alone, any other text as it is.
    EXPECT_EQ(platform::CrAloneLineEndsAsLf("MARGES\r1 2 3 4 1\r"), "MARGES\n1 2 3 4 1\n");
    EXPECT_EQ(platform::CrAloneLineEndsAsLf("a\rb\nc\r"), "a\rb\nc\r");
    EXPECT_EQ(platform::CrAloneLineEndsAsLf("a\r"), "a\r");
}

TEST(TextFile, WritesEachFormatByteForByte)
{
    platform::testing::TempFolder folder;
    struct Case {
        TextFileFormat format;
        std::string expected;
        const char* why;
    };
    // Text written: WriteLine("A\xC3\xA9") then Write("b\n").
    const Case cases[] = {
        {{TextEncoding::Utf16Le, true, LineEnd::CrLf}, std::string("\xFF\xFE" "A\0\xE9\0\r\0\n\0b\0\n\0", 14), "UTF-16 with mark, CR LF"},
        {{TextEncoding::Utf16Le, false, LineEnd::Lf}, std::string("A\0\xE9\0\n\0b\0\n\0", 10), "UTF-16 without mark, LF"},
        {{TextEncoding::Utf8, true, LineEnd::CrLf}, "\xEF\xBB\xBF" "A\xC3\xA9\r\nb\n", "UTF-8 with mark"},
        {{TextEncoding::Windows1252, true, LineEnd::Lf}, "A\xE9\nb\n", "8-bit: no mark even if asked"},
    };
    for (const Case& c : cases) {
        const auto path = folder / "out.txt";
        platform::LineWriter writer;
        ASSERT_TRUE(writer.Open(path, c.format)) << writer.Error();
        writer.WriteLine("A\xC3\xA9");
        writer.Write("b\n");
        ASSERT_TRUE(writer.Commit()) << writer.Error();
        EXPECT_EQ(Bytes(path), c.expected) << c.why;
    }

    // Round trip of lines through each encoding.
    const std::vector<std::string> lines = {"Tarvane V1.4.8", "#CARTOUCHE", "", "\xCF\x86 = 30\xC2\xB0"};
    for (const auto encoding : {TextEncoding::Utf16Le, TextEncoding::Utf8}) {
        const auto path = folder / "round.txt";
        ASSERT_TRUE(platform::WriteTextLines(path, lines, {encoding, true, LineEnd::CrLf}));
        std::vector<std::string> back;
        ASSERT_TRUE(platform::ReadTextLines(path, encoding, back));
        EXPECT_EQ(back, lines);
    }
}

// Leaves only the target in the folder: no temporary file is left behind.
void ExpectOnlyFile(const std::filesystem::path& folder, const std::string& name)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{name});
}

TEST(AtomicFile, AnInterruptedSaveLeavesTheOldFile)
{
    platform::testing::TempFolder folder;
    const auto path = folder / "projet.tvx";
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old content"));

    {   // The save stops half way (an exception, a crash of the writing code): no Commit.
        platform::LineWriter writer;
        ASSERT_TRUE(writer.Open(path, {TextEncoding::Utf16Le, false, LineEnd::Lf}));
        writer.WriteLine("new content that never gets committed");
    }
    EXPECT_EQ(Bytes(path), "old content");
    ExpectOnlyFile(folder.Path(), "projet.tvx");

    {   // An explicit discard.
        platform::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(path));
        writer.Write("half");
        writer.Discard();
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(Bytes(path), "old content");
    ExpectOnlyFile(folder.Path(), "projet.tvx");
}

TEST(AtomicFile, AWriteFailureIsReportedAndLeavesTheOldFile)
{
    platform::testing::TempFolder folder;
    const auto path = folder / "projet.tvx";
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old content"));

    // A real write failure: the process may not write beyond 4096 bytes in any file (as on a
    // full disk), and the signal the kernel sends for that is ignored so write() fails instead.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    platform::LineWriter writer;
    bool opened = writer.Open(path, {TextEncoding::Utf8, false, LineEnd::CrLf});
    for (int k = 0; k < 1000; ++k)
        writer.WriteLine("0123456789 0123456789 0123456789");
    const bool committed = writer.Commit();
    std::string error;
    const bool direct = platform::WriteFileAtomically(folder / "other.txt", std::string(100000, 'x'), &error);

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(opened);
    EXPECT_FALSE(committed);
    EXPECT_NE(writer.Error().find("projet.tvx"), std::string::npos) << writer.Error();
    EXPECT_FALSE(direct);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Bytes(path), "old content");
    ExpectOnlyFile(folder.Path(), "projet.tvx");
}

TEST(AtomicFile, ReportsAMissingFolderAndKeepsLinksAndPermissions)
{
    platform::testing::TempFolder folder;
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomically(folder / "missing" / "a.txt", "x", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    std::string bytes;
    EXPECT_FALSE(platform::ReadFileBytes(folder / "nothing.txt", bytes, &error));
    EXPECT_FALSE(platform::ReadFileBytes(folder.Path(), bytes, &error)) << "a folder is no file";
    EXPECT_FALSE(platform::LineReader().Open(folder / "nothing.txt", TextEncoding::Utf8));

    // Saving through a symbolic link replaces the file it names and keeps the link.
    const auto real = folder / "real.txt";
    const auto link = folder / "link.txt";
    ASSERT_TRUE(platform::WriteFileAtomically(real, "1"));
    std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink("real.txt", link);
    ASSERT_TRUE(platform::WriteFileAtomically(link, "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Bytes(real), "2");
    EXPECT_EQ(std::filesystem::status(real).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    EXPECT_TRUE(platform::ReadFileBytes(real, bytes, &error, 1));
    EXPECT_FALSE(platform::ReadFileBytes(folder / "real.txt", bytes, &error, 0)) << "over the size limit";
}

TEST(AtomicFile, AGeneratedFileReplacesAPlantedLinkAndNeverWritesWhereItPoints)
{
    platform::testing::TempFolder folder;
    std::filesystem::create_directories(folder / "private");
    const auto secret = folder / "private" / "secret.txt";
    ASSERT_TRUE(platform::WriteFileAtomically(secret, "mine"));
    std::filesystem::permissions(secret, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // Replace: the link becomes the new file, the file it named is untouched.
    const auto output = folder / "projet.res";
    std::filesystem::create_symlink(secret, output);
    ASSERT_TRUE(platform::WriteFileAtomically(output, "results", nullptr, platform::LinkRule::Replace));
    EXPECT_FALSE(std::filesystem::is_symlink(output));
    EXPECT_EQ(Bytes(output), "results");
    EXPECT_EQ(Bytes(secret), "mine");
    const platform::FileToWrite files[] = {{folder / "a.ls1", "a"}};
    std::filesystem::create_symlink(secret, folder / "a.ls1");
    ASSERT_TRUE(platform::WriteFilesAtomically(files));
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "a.ls1"));
    EXPECT_EQ(Bytes(secret), "mine");

    // A link that lies in a folder that belongs to someone else (a shared folder, where anyone may
    // have planted it) is neither written through nor replaced; the refusal says so by its number.
    // A link of the user's own folder into the shared folder is the user's: followed.
    const auto foreign = folder / "foreign";
    std::filesystem::create_directories(foreign);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    } else {
        GTEST_SKIP() << "a folder of another user needs root to be made (chown)";
    }
    // Shared as /tmp is: everyone writes, only a file's owner replaces it.
    std::filesystem::permissions(foreign, std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    ASSERT_TRUE(platform::WriteFileAtomically(foreign / "p.tvx", "the user's project"));
    std::filesystem::create_symlink(secret, foreign / "planted.csv");
    std::filesystem::create_symlink(secret, foreign / "planted.tvx");
    std::filesystem::create_symlink(foreign / "planted.tvx", folder / "through.tvx");
    std::filesystem::create_symlink(foreign / "p.tvx", folder / "lp.tvx");
    struct Case {
        std::filesystem::path target;
        platform::LinkRule rule;
        bool written;
        const char* why;
    };
    const Case cases[] = {
        {foreign / "planted.csv", platform::LinkRule::Replace, false, "a generated file's name planted in a shared folder"},
        {foreign / "planted.tvx", platform::LinkRule::Follow, false, "a link planted in a shared folder"},
        {folder / "through.tvx", platform::LinkRule::Follow, false, "the user's link leading through a planted one"},
        {folder / "lp.tvx", platform::LinkRule::Follow, true, "the user's own link to the user's project there"},
    };
    for (const Case& c : cases) {
        std::string error;
        int errorNumber = 0;
        EXPECT_EQ(platform::WriteFileAtomically(c.target, "saved", &error, c.rule, &errorNumber), c.written) << c.why;
        EXPECT_EQ(errorNumber, c.written ? 0 : platform::kLinkInForeignFolderError) << c.why << ": " << error;
        EXPECT_TRUE(std::filesystem::is_symlink(c.target)) << c.why;
    }
    EXPECT_EQ(Bytes(foreign / "p.tvx"), "saved");
    EXPECT_EQ(Bytes(secret), "mine");
}

// Names that are no regular file: a reader waiting on a FIFO, /dev/null or /dev/full reached through
// a link (a test cannot make a device node without root) and a folder. None is ever replaced or
// deleted; the refusal says why by its number, and no temporary file is left beside them.
TEST(AtomicFile, AFifoADeviceOrAFolderIsNeverReplacedNorRemoved)
{
    platform::testing::TempFolder folder;
    const auto fifo = folder / "out.pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", folder / "null.csv");
    std::filesystem::create_symlink("/dev/full", folder / "full.res");
    std::filesystem::create_directories(folder / "dir.res");
    struct Case {
        std::filesystem::path target;
        platform::LinkRule rule;
        int errorNumber;
        const char* why;
    };
    const Case cases[] = {
        {fifo, platform::LinkRule::Replace, platform::kNotARegularFileError, "a FIFO under a generated file's name"},
        {fifo, platform::LinkRule::Follow, platform::kNotARegularFileError, "a FIFO under a document's name"},
        {folder / "null.csv", platform::LinkRule::Follow, platform::kNotARegularFileError, "a link to /dev/null followed"},
        {folder / "full.res", platform::LinkRule::Follow, platform::kNotARegularFileError, "a link to /dev/full followed"},
        {folder / "dir.res", platform::LinkRule::Replace, EISDIR, "a folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        int errorNumber = 0;
        EXPECT_FALSE(platform::WriteFileAtomically(c.target, "bytes", &error, c.rule, &errorNumber)) << c.why;
        EXPECT_EQ(errorNumber, c.errorNumber) << c.why << ": " << error;
    }
    // Several files of one run: the FIFO stops them all before any is renamed.
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "p.res", "old results"));
    const platform::FileToWrite files[] = {{folder / "p.res", "new results"}, {fifo, "pages"}};
    std::size_t failed = 9;
    int errorNumber = 0;
    EXPECT_FALSE(platform::WriteFilesAtomically(files, nullptr, platform::LinkRule::Replace, &failed, &errorNumber));
    EXPECT_EQ(failed, 1U);
    EXPECT_EQ(errorNumber, platform::kNotARegularFileError);
    EXPECT_EQ(Bytes(folder / "p.res"), "old results");

    // The name becomes a FIFO while the file is written: the commit refuses it.
    const auto late = folder / "late.csv";
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(late, platform::LinkRule::Replace));
    ASSERT_TRUE(writer.Write("table"));
    ASSERT_EQ(::mkfifo(late.c_str(), 0600), 0);
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.ErrorNumber(), platform::kNotARegularFileError) << writer.Error();

    // An earlier run's output is removed before a run, a FIFO or a folder of its name is not.
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "old.ls1", "old listing"));
    std::filesystem::create_symlink(folder / "p.res", folder / "link.ls2");
    struct Removal {
        std::filesystem::path path;
        bool removed;
        int errorNumber;
    };
    const Removal removals[] = {
        {folder / "old.ls1", true, 0},
        {folder / "link.ls2", true, 0},
        {folder / "missing.ls3", true, 0},
        {fifo, false, platform::kNotARegularFileError},
        {folder / "null.csv", true, 0}, // the link, never /dev/null
        {folder / "dir.res", false, EISDIR},
    };
    for (const Removal& r : removals) {
        int number = -1;
        EXPECT_EQ(platform::RemoveOutputFile(r.path, &number), r.removed) << r.path;
        EXPECT_EQ(number, r.errorNumber) << r.path;
    }
    EXPECT_EQ(Bytes(folder / "p.res"), "old results");

    struct stat info {};
    for (const auto& special : {fifo, late})
        EXPECT_TRUE(::lstat(special.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) << special;
    EXPECT_TRUE(::stat("/dev/null", &info) == 0 && S_ISCHR(info.st_mode));
    EXPECT_TRUE(::stat("/dev/full", &info) == 0 && S_ISCHR(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "full.res"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "dir.res"));
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

// A symbolic link put under an output's name while it is written (a link to the project, to another
// output) was meant by whoever put it there: it stays, and the output is refused with that reason.
// One that was there when the save began is the one LinkRule speaks of.
TEST(AtomicFile, ALinkPutUnderTheNameDuringTheWriteIsRefusedAndStays)
{
    platform::testing::TempFolder folder;
    const auto project = folder / "p.tvx";
    ASSERT_TRUE(platform::WriteFileAtomically(project, "the project"));
    const auto output = folder / "p.csv";
    for (const platform::LinkRule rule : {platform::LinkRule::Replace, platform::LinkRule::Follow}) {
        ASSERT_TRUE(platform::WriteFileAtomically(output, "old table"));
        platform::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(output, rule));
        ASSERT_TRUE(writer.Write("new table"));
        std::filesystem::remove(output);
        std::filesystem::create_symlink(project, output);
        EXPECT_FALSE(writer.Commit());
        EXPECT_EQ(writer.ErrorNumber(), platform::kLateLinkError) << writer.Error();
        EXPECT_TRUE(std::filesystem::is_symlink(output));
        EXPECT_EQ(Bytes(project), "the project");
        std::filesystem::remove(output);
    }
    // Already there at the start: replaced (Replace), as it always was.
    std::filesystem::create_symlink(project, output);
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(output, platform::LinkRule::Replace));
    ASSERT_TRUE(writer.Write("new table"));
    EXPECT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_FALSE(std::filesystem::is_symlink(output));
    EXPECT_EQ(Bytes(project), "the project");

    // ...unless it leads to a document the program has open (a link to the project put under an
    // output's name while the program ran): it stays. A document saved under its own name, which is a
    // link, is written as before.
    platform::OpenDocumentFiles open;
    open.Set({project});
    std::filesystem::remove(output);
    std::filesystem::create_symlink(project, output);
    int errorNumber = 0;
    EXPECT_FALSE(platform::WriteFileAtomically(output, "new table", nullptr, platform::LinkRule::Replace, &errorNumber));
    EXPECT_EQ(errorNumber, platform::kOpenDocumentError);
    EXPECT_TRUE(std::filesystem::is_symlink(output));
    EXPECT_EQ(Bytes(project), "the project");
    const auto named = folder / "q.car";
    std::filesystem::create_symlink(project, named);
    open.Set({named});
    EXPECT_TRUE(platform::WriteFileAtomically(named, "saved", nullptr, platform::LinkRule::Replace));
}

TEST(RegularFile, OnlyRegularFilesAreReadAndNoDescriptorIsLeftOpen)
{
    platform::testing::TempFolder folder;
    const auto fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string bytes, error;
    // Without a writer, opening a FIFO for reading would block for ever.
    EXPECT_FALSE(platform::ReadFileBytes(fifo, bytes, &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(platform::ReadFileBytes("/dev/zero", bytes, &error)) << "a device never ends";
    EXPECT_FALSE(platform::ReadFileBytes(folder.Path(), bytes, &error));

    // Every reader of the programs' own files takes the same road: the line reader (language files,
    // decks, studies), the start reader and the settings reader neither wait on a FIFO nor read a
    // device or a folder; a settings file that is there but not readable so is told from a missing one.
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "regular.txt", "one\ntwo\n"));
    struct Case {
        std::filesystem::path path;
        platform::SettingsFileState state;
        const char* why;
    };
    const Case cases[] = {
        {fifo, platform::SettingsFileState::Skipped, "a FIFO without a writer"},
        {"/dev/zero", platform::SettingsFileState::Skipped, "a device that never ends"},
        {folder.Path(), platform::SettingsFileState::Skipped, "a folder"},
        {folder / "absent.txt", platform::SettingsFileState::Missing, "no file"},
        {folder / "regular.txt" / "below", platform::SettingsFileState::Missing, "a file taken as a folder"},
        {folder / "regular.txt", platform::SettingsFileState::Read, "a regular file"},
    };
    for (const Case& c : cases) {
        const bool regular = c.state == platform::SettingsFileState::Read;
        std::vector<std::string> lines;
        EXPECT_EQ(platform::ReadTextLines(c.path, platform::TextEncoding::Utf8, lines, &error), regular) << c.why;
        platform::LineReader reader;
        EXPECT_EQ(reader.Open(c.path, platform::TextEncoding::Utf8), regular) << c.why;
        EXPECT_EQ(platform::ReadFileStart(c.path, bytes, 4), regular) << c.why;
        std::string settings = "kept";
        EXPECT_EQ(platform::ReadSettingsFile(c.path, settings, 1024), c.state) << c.why;
        EXPECT_EQ(settings, regular ? "one\ntwo\n" : "kept") << c.why;
    }
    EXPECT_EQ(platform::ReadSettingsFile(folder / "regular.txt", bytes, 7), platform::SettingsFileState::Skipped)
        << "larger than the bound";
    ASSERT_TRUE(platform::ReadFileStart(folder / "regular.txt", bytes, 4));
    EXPECT_EQ(bytes, "one\n");

    // Every road out of a reader, refused or read, closes what it opened.
    auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
    };
    const auto before = openDescriptors();
    for (int round = 0; round < 3; ++round) {
        platform::ReadFileBytes(folder / "regular.txt", bytes, &error, 3);
        platform::ReadFileBytes(folder / "regular.txt", bytes, &error);
        platform::ReadFileBytes(fifo, bytes, &error);
        platform::ReadFileStart(folder / "regular.txt", bytes, 2);
        platform::ProbeSettingsFile(folder / "regular.txt", 1);
        platform::LineReader reader;
        reader.Open(folder / "regular.txt", platform::TextEncoding::Utf8);
    }
    EXPECT_EQ(openDescriptors(), before);
}

TEST(AtomicFile, RemovesStaleTemporariesOfTheTargetAtTheNextSave)
{
    platform::testing::TempFolder folder;
    const auto path = folder / "projet.tvx";
    // A process that has ended: the child of a fork that is waited for.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getppid());
    const std::vector<std::string> stale = {".projet.tvx." + dead + "-0.tmp", ".projet.tvx." + dead + "-17.tmp"};
    const std::vector<std::string> kept = {
        ".projet.tvx." + alive + "-3.tmp", // a save in progress in a live process
        ".autre.tvx." + dead + "-0.tmp",   // another target's
        ".projet.tvx." + dead + "-x.tmp",  // not the writer's naming
        "projet.tvx." + dead + "-0.tmp",
    };
    for (const auto& name : stale)
        ASSERT_TRUE(platform::WriteFileAtomically(folder / name, "half"));
    for (const auto& name : kept)
        ASSERT_TRUE(platform::WriteFileAtomically(folder / name, "other"));

    ASSERT_TRUE(platform::WriteFileAtomically(path, "saved"));
    for (const auto& name : stale)
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_EQ(Bytes(path), "saved");
}

// A save writes into a hidden temporary file beside the target, named after it: a name as long as the
// folder takes (255 bytes here) needs a temporary name that fits too, cut at the start of a character.
// The temporary keeps the name's first 255 - 27 = 228 bytes (room for ".", ".", a pid and a counter of
// ten digits each, "-" and ".tmp"). Without the cut every such save failed with ENAMETOOLONG.
TEST(AtomicFile, SavesUnderEveryNameTheFolderTakes)
{
    platform::testing::TempFolder folder;
    ASSERT_EQ(::pathconf(folder.Path().c_str(), _PC_NAME_MAX), 255) << "the usual file systems' longest name";
    std::string euros; // U+20AC, three bytes: 76 of them are 228 bytes, the 77th would be cut in two
    for (int i = 0; i < 84; ++i)
        euros += "\xe2\x82\xac";
    struct Case {
        std::string name;
        std::size_t kept; // bytes of the name in the temporary's
        const char* why;
    };
    std::string accented; // 125 times U+00E9, two bytes each
    for (int i = 0; i < 125; ++i)
        accented += "\xc3\xa9";
    const Case cases[] = {
        {std::string(251, 'a') + ".tvx", 228, "255 bytes of ASCII"},
        {accented + ".tvx", 228, "125 accented letters, 254 bytes"},
        {"a" + euros, 226, "253 bytes whose 228th is inside a character: a and 75 euro signs kept"},
        {std::string(228, 'b') + ".res", 228, "232 bytes, the first cut"},
        {std::string(200, 'c') + ".csv", 204, "204 bytes, whole in the temporary name"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = folder / c.name;
        platform::AtomicFileWriter file;
        ASSERT_TRUE(file.Open(path)) << c.why << ": " << file.Error();
        ASSERT_TRUE(file.Write("first"));
        // The temporary file, while it is written: hidden, within the longest name, whole characters.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        ASSERT_EQ(names.size(), 1u) << c.why;
        const std::string& temporary = names.front();
        EXPECT_LE(temporary.size(), 255u) << c.why;
        EXPECT_EQ(temporary.substr(0, c.kept + 2), "." + c.name.substr(0, c.kept) + ".") << c.why;
        ASSERT_TRUE(file.Commit()) << c.why << ": " << file.Error();
        EXPECT_EQ(Bytes(path), "first") << c.why;
        // Saved again over itself, then nothing else is left in the folder.
        ASSERT_TRUE(platform::WriteFileAtomically(path, "second")) << c.why;
        EXPECT_EQ(Bytes(path), "second") << c.why;
        ExpectOnlyFile(folder.Path(), c.name);
        std::filesystem::remove(path);
    }

    // The temporary of a long name that a save killed midway left is removed by the next save.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string name = std::string(251, 'a') + ".tvx";
    const std::string stale = "." + std::string(228, 'a') + "." + std::to_string(gone) + "-4.tmp";
    ASSERT_TRUE(platform::WriteFileAtomically(folder / stale, "half"));
    ASSERT_TRUE(platform::WriteFileAtomically(folder / name, "saved"));
    ExpectOnlyFile(folder.Path(), name);
}

// A file the user has write-protected is not replaced: the rename of the new file over it would go
// over its protection. Nor is it removed as an earlier output. A file with no write permission for
// anybody (chmod a-w) is kept from root too, which the system would let write it.
TEST(AtomicFile, AWriteProtectedFileIsNeitherReplacedNorRemoved)
{
    namespace fs = std::filesystem;
    platform::testing::TempFolder folder;
    const fs::path kept = folder / "projet.tvx";
    ASSERT_TRUE(platform::WriteFileAtomically(kept, "protected"));
    fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    struct stat before {};
    ASSERT_EQ(::stat(kept.c_str(), &before), 0);
    fs::create_symlink("projet.tvx", folder / "lien.tvx");
    const fs::path writable = folder / "libre.tvx";
    ASSERT_TRUE(platform::WriteFileAtomically(writable, "free"));

    EXPECT_TRUE(platform::IsWriteProtected(kept));
    EXPECT_TRUE(platform::IsWriteProtected(folder / "lien.tvx")) << "a link the save writes through";
    EXPECT_FALSE(platform::IsWriteProtected(folder / "lien.tvx", platform::LinkRule::Replace)) << "a link it replaces";
    EXPECT_FALSE(platform::IsWriteProtected(writable));
    EXPECT_FALSE(platform::IsWriteProtected(folder / "absent.tvx"));
    EXPECT_EQ(platform::ReplaceRefusal(kept), platform::kWriteProtectedError);
    EXPECT_EQ(platform::ReplaceRefusal(writable), 0);

    struct Case {
        fs::path target;
        platform::LinkRule links;
        const char* why;
    };
    const Case refused[] = {
        {kept, platform::LinkRule::Follow, "a project saved"},
        {kept, platform::LinkRule::Replace, "an output written"},
        {folder / "lien.tvx", platform::LinkRule::Follow, "through a link the user keeps"},
    };
    for (const Case& c : refused) {
        std::string error;
        int number = 0;
        EXPECT_FALSE(platform::WriteFileAtomically(c.target, "replaced", &error, c.links, &number)) << c.why;
        EXPECT_EQ(number, platform::kWriteProtectedError) << c.why;
        EXPECT_NE(error.find("write-protected"), std::string::npos) << c.why << ": " << error;
    }
    int removal = 0;
    EXPECT_FALSE(platform::RemoveOutputFile(kept, &removal));
    EXPECT_EQ(removal, platform::kWriteProtectedError);
    struct stat after {};
    ASSERT_EQ(::stat(kept.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the very file, not a new one under its name";
    EXPECT_EQ(Bytes(kept), "protected");

    // Protected while a save writes: refused at the commit, the writable file as it was.
    platform::AtomicFileWriter file;
    ASSERT_TRUE(file.Open(writable));
    ASSERT_TRUE(file.Write("late"));
    fs::permissions(writable, fs::perms::owner_read);
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.ErrorNumber(), platform::kWriteProtectedError);
    EXPECT_EQ(Bytes(writable), "free");

    // A link that a generated file replaces is replaced, and what it leads to stays as it is.
    EXPECT_TRUE(platform::WriteFileAtomically(folder / "lien.tvx", "output", nullptr, platform::LinkRule::Replace));
    EXPECT_FALSE(fs::is_symlink(folder / "lien.tvx"));
    EXPECT_EQ(Bytes(kept), "protected");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"libre.tvx", "lien.tvx", "projet.tvx"})) << "no temporary left";
}

// A save over a write-protected file says so and offers another name; over any other file it asks
// nothing.
TEST(AtomicFile, ASaveOverAWriteProtectedFileOffersAnotherName)
{
    namespace fs = std::filesystem;
    platform::testing::TempFolder folder;
    const fs::path kept = folder / "etude.qvd";
    ASSERT_TRUE(platform::WriteFileAtomically(kept, "x"));
    fs::permissions(kept, fs::perms::owner_read);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    platform::SetMessageTextLookup([](int id) { return id == 51401 ? std::string("protégé : %s") : std::string(); });
    struct Case {
        fs::path path;
        std::vector<platform::MessageAnswer> answers;
        platform::ProtectedFileChoice choice;
    };
    const Case cases[] = {
        {kept, {platform::MessageAnswer::Yes}, platform::ProtectedFileChoice::SaveAs},
        {kept, {platform::MessageAnswer::No}, platform::ProtectedFileChoice::Cancel},
        {folder / "nouveau.qvd", {}, platform::ProtectedFileChoice::Write},
    };
    for (const Case& c : cases) {
        messages.Clear();
        for (const platform::MessageAnswer answer : c.answers)
            messages.QueueAnswer(answer);
        EXPECT_EQ(platform::AskAboutWriteProtectedFile(c.path), c.choice) << c.path;
        ASSERT_EQ(messages.Shown().size(), c.answers.size()) << c.path;
        if (!c.answers.empty()) {
            EXPECT_EQ(messages.Shown()[0].textId, 51401);
            EXPECT_EQ(messages.Shown()[0].text, "protégé : " + kept.string());
            EXPECT_EQ(messages.Shown()[0].buttons, platform::MessageButtons::YesNo);
        }
    }
    platform::SetMessageTextLookup(nullptr);
}

// A save into a folder the user may not write (here one nobody may write, which root's saves keep too)
// says so, naming the folder and the file, and offers another name: a new file, a writable file there
// (a save puts a new file beside it and renames it over), and a file reached through a link into that
// folder. A link in a free folder that the save replaces is written where it lies; so is a file whose
// folder is free. A folder that is not there (removed since the document was opened from it, or a file
// of that name) takes no file either: said so, naming it, and another name offered.
TEST(AtomicFile, ASaveIntoAFolderTheUserMayNotWriteOffersAnotherName)
{
    namespace fs = std::filesystem;
    platform::testing::TempFolder folder;
    const fs::path closed = folder / "ferme";
    const fs::path open = folder / "libre";
    fs::create_directories(closed);
    fs::create_directories(open);
    ASSERT_TRUE(platform::WriteFileAtomically(closed / "ancien.tvx", "x"));
    fs::create_symlink(closed / "ancien.tvx", open / "lien.tvx");
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    platform::SetMessageTextLookup([](int id) {
        return id == 52300 ? std::string("dossier %s, fichier %s")
               : id == 52303 ? std::string("absent %s, fichier %s")
                             : std::string();
    });
    // A folder removed since the file was opened there, and a "folder" that is a file.
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "fichier", "x"));
    struct Case {
        fs::path path;
        platform::LinkRule links;
        std::vector<platform::MessageAnswer> answers;
        platform::ProtectedFileChoice choice;
        std::string said;
        int question = 52300;
    };
    const std::string closedSaid = "dossier " + closed.string() + ", fichier ";
    const Case cases[] = {
        {closed / "nouveau.tvx", platform::LinkRule::Follow, {platform::MessageAnswer::Yes},
         platform::ProtectedFileChoice::SaveAs, closedSaid + "nouveau.tvx"},
        {closed / "nouveau.csv", platform::LinkRule::Replace, {platform::MessageAnswer::No},
         platform::ProtectedFileChoice::Cancel, closedSaid + "nouveau.csv"},
        {closed / "ancien.tvx", platform::LinkRule::Follow, {platform::MessageAnswer::Yes},
         platform::ProtectedFileChoice::SaveAs, closedSaid + "ancien.tvx"},
        {open / "lien.tvx", platform::LinkRule::Follow, {platform::MessageAnswer::No},
         platform::ProtectedFileChoice::Cancel, closedSaid + "lien.tvx"},
        {open / "lien.tvx", platform::LinkRule::Replace, {}, platform::ProtectedFileChoice::Write, ""},
        {open / "nouveau.tvx", platform::LinkRule::Follow, {}, platform::ProtectedFileChoice::Write, ""},
        {folder / "supprime" / "projet.tvx", platform::LinkRule::Follow, {platform::MessageAnswer::Yes},
         platform::ProtectedFileChoice::SaveAs, "absent " + (folder / "supprime").string() + ", fichier projet.tvx", 52303},
        {folder / "supprime" / "sous" / "projet.tvx", platform::LinkRule::Replace, {platform::MessageAnswer::No},
         platform::ProtectedFileChoice::Cancel,
         "absent " + (folder / "supprime" / "sous").string() + ", fichier projet.tvx", 52303},
        {folder / "fichier" / "projet.tvx", platform::LinkRule::Follow, {platform::MessageAnswer::No},
         platform::ProtectedFileChoice::Cancel, "absent " + (folder / "fichier").string() + ", fichier projet.tvx", 52303},
    };
    for (const Case& c : cases) {
        messages.Clear();
        for (const platform::MessageAnswer answer : c.answers)
            messages.QueueAnswer(answer);
        EXPECT_EQ(platform::AskAboutWriteProtectedFile(c.path, c.links), c.choice) << c.path;
        ASSERT_EQ(messages.Shown().size(), c.answers.size()) << c.path;
        if (!c.answers.empty()) {
            EXPECT_EQ(messages.Shown()[0].textId, c.question);
            EXPECT_EQ(messages.Shown()[0].text, c.said);
            EXPECT_EQ(messages.Shown()[0].buttons, platform::MessageButtons::YesNo);
        }
    }
    EXPECT_EQ(platform::FolderWriteRefusal(closed / "x"), EACCES);
    EXPECT_EQ(platform::FolderWriteRefusal(folder / "absent" / "x"), 0) << "the save says why";
    platform::SetMessageTextLookup(nullptr);
    fs::permissions(closed, fs::perms::owner_all);
}

// Another user (root acts as one) saving under a folder he may not write, or may not even reach (the
// folder above it is closed to him): both take no file, and the save offers another name. mkdtemp
// makes the test's folder its owner's alone.
TEST(AtomicFile, AFolderAnotherUserMayNotWriteOrReachTakesNoFile)
{
    namespace fs = std::filesystem;
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    platform::testing::TempFolder folder;
    fs::create_directories(folder / "dedans");
    ASSERT_EQ(fs::status(folder.Path()).permissions() & fs::perms::all, fs::perms::owner_all);
    const fs::path paths[] = {folder / "projet.tvx", folder / "dedans" / "projet.tvx"};
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(10);
        int wrong = 0;
        for (const fs::path& path : paths) {
            ++wrong;
            if (platform::FolderWriteRefusal(path) != EACCES)
                ::_exit(wrong);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the first path answered otherwise is number " << WEXITSTATUS(status);
}

TEST(AtomicFile, SyncsTheFolderAfterTheRename)
{
    platform::testing::TempFolder folder;
    const int before = g_folderSyncs;
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "projet.tvx", "content"));
    EXPECT_EQ(g_folderSyncs - before, 1) << "the rename is made durable by a sync of its folder";
    EXPECT_TRUE(platform::SyncFolder(folder.Path()));
    EXPECT_FALSE(platform::SyncFolder(folder / "missing"));
}

// The files of one run: written together, each folder synced once, and nothing replaced when one
// of them cannot be written.
TEST(AtomicFile, WritesSeveralFilesWithOneSyncPerFolder)
{
    platform::testing::TempFolder folder;
    std::filesystem::create_directory(folder / "figures");
    const auto listing = folder / "job.ls1";
    const auto table = folder / "job.ls3";
    const auto figure = folder / "figures" / "fort.96";
    ASSERT_TRUE(platform::WriteFileAtomically(table, "old table"));

    const int before = g_folderSyncs;
    const std::vector<platform::FileToWrite> files{{listing, "listing"}, {table, "table"}, {figure, "figure"}};
    std::string error;
    ASSERT_TRUE(platform::WriteFilesAtomically(files, &error)) << error;
    EXPECT_EQ(Bytes(listing), "listing");
    EXPECT_EQ(Bytes(table), "table");
    EXPECT_EQ(Bytes(figure), "figure");
    EXPECT_EQ(g_folderSyncs - before, 2) << "one sync per folder, not per file";

    const std::vector<platform::FileToWrite> failing{{table, "new table"}, {folder / "missing" / "fort.97", "x"}};
    std::size_t failed = 99;
    EXPECT_FALSE(platform::WriteFilesAtomically(failing, &error, platform::LinkRule::Replace, &failed));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_EQ(failed, 1u) << "the file that could not be written is named";
    EXPECT_EQ(Bytes(table), "table") << "no file is replaced when another cannot be written";
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        entries += entry.path().filename().string().front() == '.' ? 100 : 1;
    EXPECT_EQ(entries, 3u) << "no temporary file is left";
}

} // namespace
