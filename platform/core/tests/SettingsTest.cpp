#include "platform/core/Settings.h"
#include "platform/core/VisibleText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "platform/core/AtomicFile.h"
#include "platform/core/InputFiles.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"
#include "platform/core/RecentFileList.h"
#include "platform/core/ReadFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/tests/TempFolder.h"

namespace {

using platform::Settings;

TEST(Settings, StoresStringsAndIntegersAcrossInstances)
{
    platform::testing::TempFolder temp;
    const auto file = temp / "ORVA" / "Brisquet.ini";
    {
        Settings settings(file);
        EXPECT_FALSE(settings.SectionExists("Settings"));
        EXPECT_EQ(settings.GetString("Settings", "LastPath", "none"), "none");
        ASSERT_TRUE(settings.WriteString("Settings", "LastPath", "/home/me/mes projets")) << settings.LastError();
        ASSERT_TRUE(settings.WriteInt("Recent File List", "Count", -4));
        // Awkward texts survive: escapes, '=' in names, leading blanks, line breaks, UTF-8.
        ASSERT_TRUE(settings.WriteString("Workspace\\Bars", "a=b", "  x\\y\nz\r=;[ é "));
        ASSERT_TRUE(settings.WriteString("Workspace\\Bars", ";comment-like", ""));
    }
    Settings settings(file); // a second program reads what the first wrote
    EXPECT_EQ(settings.GetString("settings", "lastpath"), "/home/me/mes projets") << "names ignore case";
    EXPECT_EQ(settings.GetInt("Recent File List", "Count", 0), -4);
    EXPECT_EQ(settings.GetString("Workspace\\Bars", "a=b"), "  x\\y\nz\r=;[ é ");
    EXPECT_EQ(settings.ReadString("Workspace\\Bars", ";comment-like"), std::optional<std::string>(""));
    EXPECT_TRUE(settings.SectionExists("Workspace")) << "a parent key exists with its sub-keys";
    EXPECT_EQ(settings.ValueNames("Workspace\\Bars"), (std::vector<std::string>{"a=b", ";comment-like"}));

    // Overwrite keeps one value; a non-numeric value is no integer.
    ASSERT_TRUE(settings.WriteString("SETTINGS", "LastPath", "/tmp"));
    EXPECT_EQ(settings.ValueNames("Settings"), std::vector<std::string>{"LastPath"});
    EXPECT_EQ(settings.GetInt("Settings", "LastPath", 7), 7);

    ASSERT_TRUE(settings.DeleteValue("Settings", "LastPath"));
    EXPECT_FALSE(settings.ReadString("Settings", "LastPath").has_value());
    ASSERT_TRUE(settings.DeleteSection("Workspace"));
    EXPECT_FALSE(settings.SectionExists("Workspace\\Bars"));
    EXPECT_TRUE(settings.SectionExists("Recent File List"));
}

TEST(Settings, RegistryKeySemanticsAndBoundedReads)
{
    platform::testing::TempFolder temp;
    Settings settings(temp / "Brisquet.ini");

    // Writing into a key that does not exist fails and creates nothing; after creating it works.
    EXPECT_FALSE(settings.WriteString("Settings", "LastPath", "/x", Settings::MissingSection::Fail));
    EXPECT_FALSE(settings.SectionExists("Settings"));
    ASSERT_TRUE(settings.CreateSection("Settings"));
    EXPECT_TRUE(settings.SectionExists("Settings"));
    EXPECT_TRUE(settings.WriteString("Settings", "LastPath", "/x", Settings::MissingSection::Fail));

    // A read with a 200-byte buffer holds 199 characters and its terminator.
    ASSERT_TRUE(settings.WriteString("Settings", "Long", std::string(199, 'a')));
    EXPECT_TRUE(settings.ReadString("Settings", "Long", 199).has_value());
    ASSERT_TRUE(settings.WriteString("Settings", "Long", std::string(200, 'a')));
    EXPECT_FALSE(settings.ReadString("Settings", "Long", 199).has_value());

    // A hand-edited file: comments, CR LF, blanks around nothing, repeated sections.
    ASSERT_TRUE(platform::WriteFileAtomically(temp / "edited.ini",
                                              "; made by hand\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n"));
    Settings edited(temp / "edited.ini");
    EXPECT_EQ(edited.GetString("A", "x"), "1");
    EXPECT_EQ(edited.GetString("A", "z"), "3");
    EXPECT_EQ(edited.GetString("B", "y"), "2");

    // A damaged, huge file is not read, and not overwritten either.
    ASSERT_TRUE(platform::WriteFileAtomically(temp / "huge.ini", std::string(Settings::kMaxFileBytes + 1, 'x')));
    Settings huge(temp / "huge.ini");
    EXPECT_FALSE(huge.ReadString("A", "x").has_value());
    EXPECT_FALSE(huge.WriteString("A", "x", "1"));
    EXPECT_EQ(std::filesystem::file_size(temp / "huge.ini"), Settings::kMaxFileBytes + 1);
}

TEST(Settings, AWriteThatReadsCouldNotTakeIsRefusedAndChangesNothing)
{
    platform::testing::TempFolder temp;
    const auto file = temp / "Brisquet.ini";
    Settings settings(file);
    ASSERT_TRUE(settings.WriteString("Settings", "LastPath", "/x"));
    const auto sizeBefore = std::filesystem::file_size(file);

    struct Case {
        std::string section, name, value;
        const char* why;
    };
    const Case refused[] = {
        {"Settings", "Big", std::string(Settings::kMaxValueBytes + 1, 'v'), "a value longer than the value limit"},
        {"Settings", std::string(Settings::kMaxNameBytes + 1, 'n'), "1", "a name longer than the name limit"},
        {std::string(Settings::kMaxNameBytes + 1, 's'), "x", "1", "a section path longer than the name limit"},
        {"Settings", "Huge", std::string(5 << 20, 'v'), "a 5 MiB value, past the file's read limit"},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(settings.WriteString(c.section, c.name, c.value)) << c.why;
        EXPECT_FALSE(settings.LastError().empty()) << c.why;
        EXPECT_EQ(std::filesystem::file_size(file), sizeBefore) << c.why;
    }
    ASSERT_TRUE(settings.WriteString("Settings", "AtLimit", std::string(Settings::kMaxValueBytes, 'v')))
        << "a value at the limit is taken";
    EXPECT_EQ(settings.ReadString("Settings", "AtLimit")->size(), Settings::kMaxValueBytes);

    // Values each within the limit that together would take the file past the read limit: the
    // write that would cross it is refused, and every value written before stays readable.
    int written = 0;
    for (; written < 80; ++written)
        if (!settings.WriteString("Fill", "v" + std::to_string(written), std::string(Settings::kMaxValueBytes, 'f')))
            break;
    // Each line is "vN=" + 64 KiB + LF: 62 of them fit beside the first 64 KiB value in 4 MiB
    // (76 bytes of other lines; 10 lines of 65540 bytes and 52 of 65541 make 4063532 bytes, a 63rd
    // would make 4129073 + 76 > 4194304).
    EXPECT_EQ(written, 62);
    EXPECT_LE(std::filesystem::file_size(file), Settings::kMaxFileBytes);
    EXPECT_GT(std::filesystem::file_size(file) + Settings::kMaxValueBytes + 5, Settings::kMaxFileBytes);
    EXPECT_EQ(settings.GetString("Settings", "LastPath"), "/x");
    EXPECT_TRUE(settings.WriteString("Settings", "LastPath", "/y")) << "a small change still fits";
    EXPECT_TRUE(settings.CreateSection("Other"));
}

TEST(Settings, ConcurrentWritersLoseNothing)
{
    platform::testing::TempFolder temp;
    const auto file = temp / "ORVA" / "Tarvane.ini";
    auto writer = [&file](const char* prefix) {
        Settings settings(file);
        for (int k = 0; k < 20; ++k)
            settings.WriteInt("Values", prefix + std::to_string(k), k);
    };
    std::thread a(writer, "a");
    std::thread b(writer, "b");
    a.join();
    b.join();
    EXPECT_EQ(Settings(file).ValueNames("Values").size(), 40u);
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::string bytes;
    platform::ReadFileBytes(path, bytes);
    return bytes;
}

// A write changes the lines it must and nothing else: comments, lines the reader cannot parse,
// blank lines, spacing and line ends come back byte for byte.
TEST(Settings, WritesKeepEveryLineTheyDoNotChange)
{
    platform::testing::TempFolder temp;
    const auto file = temp / "Tarvane.ini";
    const std::string original = "; réglages faits à la main\r\n"
                                 "top=1\r\n"
                                 "\r\n"
                                 "[Settings]\r\n"
                                 "# a comment\r\n"
                                 "LastPath=/home/me\r\n"
                                 "this line is no value\r\n"
                                 "  Width = 12  \r\n"
                                 "[Recent File List]\r\n"
                                 "File1=/a.tvx\r\n"
                                 "; the end";
    ASSERT_TRUE(platform::WriteFileAtomically(file, original));
    Settings settings(file);
    EXPECT_EQ(settings.GetString("Settings", "Width"), "12") << "blanks around '=' are layout";

    ASSERT_TRUE(settings.WriteString("Settings", "LastPath", "/tmp")) << settings.LastError();
    std::string expected = original;
    expected.replace(expected.find("LastPath=/home/me"), 17, "LastPath=/tmp");
    EXPECT_EQ(FileBytes(file), expected) << "one line changed";

    ASSERT_TRUE(settings.WriteString("Recent File List", "File2", "/b.tvx"));
    expected.insert(expected.find("; the end"), "File2=/b.tvx\r\n");
    EXPECT_EQ(FileBytes(file), expected) << "one line inserted after the section's last value";

    ASSERT_TRUE(settings.WriteString("", "top2", "2"));
    expected.insert(expected.find("\r\n\r\n[Settings]") + 2, "top2=2\r\n");
    EXPECT_EQ(FileBytes(file), expected) << "a value of the program's key goes with the others";

    ASSERT_TRUE(settings.DeleteValue("Settings", "LastPath"));
    expected.erase(expected.find("LastPath=/tmp\r\n"), 15);
    EXPECT_EQ(FileBytes(file), expected) << "one line removed";

    ASSERT_TRUE(settings.WriteString("New", "x", "1"));
    expected += "\r\n\r\n[New]\r\nx=1\r\n";
    EXPECT_EQ(FileBytes(file), expected) << "a new section at the end, in the file's line ends";

    // A section goes whole (its header and every line up to the next header), the rest stays.
    ASSERT_TRUE(settings.DeleteSection("Recent File List"));
    expected.erase(expected.find("[Recent File List]"), expected.find("[New]") - expected.find("[Recent File List]"));
    EXPECT_EQ(FileBytes(file), expected);
    EXPECT_EQ(settings.GetString("New", "x"), "1");
}

// Files the reader used to misread: an unclosed header, CR-only line ends, UTF-16.
TEST(Settings, UnusualFilesAreReadOrRefusedNeverDamaged)
{
    platform::testing::TempFolder temp;
    {
        // Values under "[Broken" belong to no section: never read as the previous section's,
        // never moved there by a write.
        const auto file = temp / "unclosed.ini";
        const std::string original = "[A]\nx=1\n[Broken\ny=2\n[B]\nz=3\n";
        ASSERT_TRUE(platform::WriteFileAtomically(file, original));
        Settings settings(file);
        EXPECT_FALSE(settings.ReadString("A", "y").has_value());
        EXPECT_EQ(settings.GetString("B", "z"), "3");
        ASSERT_TRUE(settings.WriteString("A", "w", "4"));
        EXPECT_EQ(FileBytes(file), "[A]\nx=1\nw=4\n[Broken\ny=2\n[B]\nz=3\n");
        EXPECT_EQ(settings.ValueNames("A"), (std::vector<std::string>{"x", "w"}));
    }
    {
        // Lines ended by CR alone (an old Mac file) are lines.
        const auto file = temp / "cr.ini";
        ASSERT_TRUE(platform::WriteFileAtomically(file, "[A]\rx=1\r[B]\ry=2\r"));
        Settings settings(file);
        EXPECT_EQ(settings.GetString("A", "x"), "1");
        EXPECT_EQ(settings.GetString("B", "y"), "2");
        ASSERT_TRUE(settings.WriteString("A", "z", "3"));
        EXPECT_EQ(FileBytes(file), "[A]\rx=1\rz=3\r[B]\ry=2\r");
    }
    {
        // The end-of-file mark of old editors, on the last value's line (with or without its line
        // end) or alone after it: no character of the value; a write keeps it last, after every line.
        const struct {
            const char* bytes;
            const char* added; // the file after a new value of a new section
        } forms[] = {
            {"[A]\nx=1\x1a", "[A]\nx=1\n\n[C]\nw=4\n\x1a"},
            {"[A]\r\nx=1\x1a\r\n", "[A]\r\nx=1\r\n\r\n[C]\r\nw=4\r\n\x1a\r\n"},
            {"[A]\nx=1\n\x1a", "[A]\nx=1\n\n[C]\nw=4\n\x1a"},
            {"[A]\rx=1\r\x1a", "[A]\rx=1\r\r[C]\rw=4\r\x1a"},
        };
        for (const auto& f : forms) {
            const auto file = temp / "mark.ini";
            ASSERT_TRUE(platform::WriteFileAtomically(file, f.bytes));
            Settings settings(file);
            EXPECT_EQ(settings.GetString("A", "x"), "1") << platform::VisibleText(f.bytes);
            ASSERT_TRUE(settings.WriteString("A", "x", "1"));
            EXPECT_EQ(FileBytes(file), f.bytes) << "a write that changes nothing keeps the bytes";
            ASSERT_TRUE(settings.WriteString("C", "w", "4"));
            EXPECT_EQ(FileBytes(file), f.added) << platform::VisibleText(f.bytes);
            EXPECT_EQ(Settings(file).GetString("C", "w"), "4") << "read back before the mark";
        }
    }
    {
        // UTF-16 little-endian with its mark (saved by a Windows editor): read, and written back so.
        const auto file = temp / "utf16.ini";
        auto utf16 = [](const std::string& text) {
            std::string bytes = "\xFF\xFE";
            for (const char16_t unit : platform::Utf8ToUtf16(text)) {
                bytes += static_cast<char>(unit & 0xFF);
                bytes += static_cast<char>(unit >> 8);
            }
            return bytes;
        };
        ASSERT_TRUE(platform::WriteFileAtomically(file, utf16("; été\r\n[A]\r\nx=é\r\n")));
        Settings settings(file);
        EXPECT_EQ(settings.GetString("A", "x"), "é");
        ASSERT_TRUE(settings.WriteString("A", "y", "ü")) << settings.LastError();
        EXPECT_EQ(FileBytes(file), utf16("; été\r\n[A]\r\nx=é\r\ny=ü\r\n"));
    }
    {
        // UTF-16 without a mark, or binary data: refused with a message, never rewritten.
        const auto file = temp / "binary.ini";
        static const char kUtf16WithoutMark[] = "[\0A\0]\0\n\0x\0=\0" "1\0\n\0";
        const std::string original(kUtf16WithoutMark, sizeof kUtf16WithoutMark - 1);
        ASSERT_TRUE(platform::WriteFileAtomically(file, original));
        Settings settings(file);
        EXPECT_FALSE(settings.ReadString("A", "x").has_value());
        EXPECT_NE(settings.LastError().find("not read"), std::string::npos) << settings.LastError();
        EXPECT_FALSE(settings.WriteString("A", "x", "2"));
        EXPECT_NE(settings.LastError().find("not read"), std::string::npos) << settings.LastError();
        EXPECT_EQ(FileBytes(file), original);
    }
}

TEST(Settings, AWriteWaitsForAHeldLockOnlyUntilItsDeadline)
{
    platform::testing::TempFolder temp;
    const auto file = temp / "Tarvane.ini";
    ASSERT_TRUE(platform::WriteFileAtomically(file, "[A]\nx=1\n"));
    // Another program holds the folder's lock (and does not let go).
    const int holder = ::open(temp.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    Settings settings(file);
    settings.SetLockTimeout(std::chrono::milliseconds(100));
    EXPECT_FALSE(settings.WriteString("A", "x", "2"));
    EXPECT_NE(settings.LastError().find("locked"), std::string::npos) << settings.LastError();
    EXPECT_EQ(settings.GetString("A", "x"), "1") << "reads take no lock";
    ::close(holder);
    EXPECT_TRUE(settings.WriteString("A", "x", "2"));
    EXPECT_EQ(settings.GetString("A", "x"), "2");
}

// Two programs (two windows of one) that add to the recent list at once, each through its own settings
// object: each change is made to the list as the file holds it under the write's lock, so that no
// entry is lost whoever writes last. Twenty entries each, in a list long enough for all of them.
TEST(Settings, TwoWritersOfTheRecentListAtOnceLoseNoEntry)
{
    platform::testing::TempFolder temp;
    const auto file = temp / "Tarvane.ini";
    const auto add = [&file](char who) {
        Settings settings(file);
        for (int round = 0; round < 20; ++round) {
            const std::string entry = std::string("/d/") + who + std::to_string(round) + ".tvx";
            EXPECT_TRUE(platform::UpdateRecentFiles(settings, 40, [&entry](std::vector<std::string>& files) {
                files.insert(files.begin(), entry);
            })) << settings.LastError();
        }
    };
    std::thread a(add, 'a'), b(add, 'b');
    a.join();
    b.join();
    const std::vector<std::string> files = platform::ReadRecentFiles(Settings(file), 40);
    EXPECT_EQ(files.size(), 40U);
    for (const char who : {'a', 'b'})
        for (int round = 0; round < 20; ++round)
            EXPECT_NE(std::find(files.begin(), files.end(), std::string("/d/") + who + std::to_string(round) + ".tvx"),
                      files.end())
                << who << round;
}

TEST(Settings, RegistryPathsMapToProgramAndSection)
{
    struct Case {
        const char* path;
        bool ok;
        const char* maker;
        const char* program;
        const char* section;
    };
    const Case cases[] = {
        {"Software\\ORVA\\Brisquet\\Settings", true, "ORVA", "Brisquet", "Settings"},
        {"\\software\\ORVA\\Tarvane\\Workspace\\Bars\\", true, "ORVA", "Tarvane", "Workspace\\Bars"},
        {"Software\\ORVA\\Brisquet", true, "ORVA", "Brisquet", ""},
        {"Software\\ORVA", false, "", "", ""},
        {"System\\ORVA\\Brisquet", false, "", "", ""},
    };
    for (const Case& c : cases) {
        const auto location = platform::ParseRegistryPath(c.path);
        ASSERT_EQ(location.has_value(), c.ok) << c.path;
        if (!location)
            continue;
        EXPECT_EQ(location->maker, c.maker);
        EXPECT_EQ(location->program, c.program);
        EXPECT_EQ(location->section, c.section);
    }
}

// Another program holds the settings folder's lock: the recent list is written whole or not at all,
// the lock is waited for once a session and that is said once; later writes do not wait for it.
TEST(Settings, AListIsWrittenWholeOrNotAtAllAndAHeldLockIsWaitedForOnceASession)
{
    platform::testing::TempFolder temp;
    const auto file = temp / "Brisquet.ini";
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    {
        Settings settings(file);
        ASSERT_TRUE(platform::WriteRecentFiles(settings, {"/d/a.bqt", "/d/b.bqt", "/d/c.bqt", "/d/d.bqt"}, 4));
    }
    const std::string before = FileBytes(file);
    EXPECT_EQ(before, "[Recent File List]\nFile1=/d/a.bqt\nFile2=/d/b.bqt\nFile3=/d/c.bqt\nFile4=/d/d.bqt\n");

    const int holder = ::open(temp.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    Settings first(file);
    first.SetLockTimeout(std::chrono::milliseconds(100));
    EXPECT_FALSE(platform::WriteRecentFiles(first, {"/d/e.bqt", "/d/a.bqt", "/d/b.bqt", "/d/c.bqt"}, 4));
    EXPECT_EQ(FileBytes(file), before) << "nothing of the new list";
    ASSERT_EQ(messages.ShownIds(), std::vector<int>{46803});
    EXPECT_NE(messages.ShownTexts()[0].find(temp.Path().string()), std::string::npos) << messages.ShownTexts()[0];

    // The lock is let go a second later: a write that waited as long as the first may would be made.
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ::close(holder);
    });
    Settings second(file); // the usual wait of 10 s
    EXPECT_FALSE(second.WriteString("Recent File List", "File1", "/d/f.bqt")) << "not waited for again";
    release.join();
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{46803}) << "said once";
    // Free again: written at once.
    ASSERT_TRUE(platform::WriteRecentFiles(second, {"/d/f.bqt", "/d/a.bqt"}, 4)) << second.LastError();
    EXPECT_EQ(FileBytes(file), "[Recent File List]\nFile1=/d/f.bqt\nFile2=/d/a.bqt\n");
    EXPECT_EQ(platform::ReadRecentFiles(second, 4), (std::vector<std::string>{"/d/f.bqt", "/d/a.bqt"}));
    platform::SetMessageTextLookup(nullptr);
}

// The settings file is a link to the document the program has open (Lumarel.ini to the study): no
// write goes into it, and that is said once; a name a UTF-16 settings file cannot hold is left out.
TEST(Settings, NoWriteGoesIntoTheOpenDocumentNorTakesANameTheFileCannotHold)
{
    platform::testing::TempFolder temp;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    const auto study = temp / "s.qvd";
    const std::string studyBytes = "#VERSION\nLumarel V1.03\n#OPTCALCUL\n0\n";
    ASSERT_TRUE(platform::WriteFileAtomically(study, studyBytes));
    std::filesystem::create_directories(temp / "config");
    const auto link = temp / "config" / "Lumarel.ini";
    std::filesystem::create_symlink(study, link);
    {
        platform::OpenDocumentFiles open;
        open.Set({study});
        Settings settings(link);
        EXPECT_FALSE(platform::WriteRecentFiles(settings, {study.string()}, 4));
        EXPECT_FALSE(settings.WriteString("Settings", "LastPath", temp.Path().string()));
        EXPECT_EQ(FileBytes(study), studyBytes);
        ASSERT_EQ(messages.ShownIds(), std::vector<int>{46802}) << "said once";
        EXPECT_EQ(messages.ShownTexts()[0], "Le fichier de réglages " + link.string() + " est le fichier " + study.string() +
                                                ", que le programme a ouvert : les réglages n'y sont pas écrits.");
        open.Set({});
        // Another study open: the settings file is none of its files.
        ASSERT_TRUE(platform::WriteFileAtomically(temp / "t.qvd", studyBytes));
        open.Set({temp / "t.qvd"});
        std::filesystem::remove(link);
        EXPECT_TRUE(settings.WriteString("Settings", "LastPath", "/x")) << settings.LastError();
    }

    // A UTF-16 settings file (saved by a Windows editor) holds characters: a file name that is no
    // UTF-8 would come back as U+FFFD and name a file that does not exist.
    const auto utf16File = temp / "utf16.ini";
    const std::string utf16 = std::string("\xFF\xFE[\0A\0]\0\r\0\n\0", 12);
    ASSERT_TRUE(platform::WriteFileAtomically(utf16File, utf16));
    Settings settings(utf16File);
    const std::string latin1Name = "/d/\xE9t\xE9.tvx"; // made in a Latin-1 locale
    EXPECT_FALSE(settings.CanHold(latin1Name));
    EXPECT_TRUE(settings.CanHold("/d/été.tvx"));
    EXPECT_FALSE(settings.WriteString("A", "x", latin1Name));
    EXPECT_EQ(FileBytes(utf16File), utf16);
    ASSERT_TRUE(platform::WriteRecentFiles(settings, {latin1Name, "/d/b.tvx"}, 4)) << settings.LastError();
    EXPECT_EQ(platform::ReadRecentFiles(settings, 4), std::vector<std::string>{"/d/b.tvx"});
    EXPECT_EQ(FileBytes(utf16File).find("\xFD\xFF"), std::string::npos) << "no U+FFFD written";
    platform::SetMessageTextLookup(nullptr);
}

} // namespace

// A hand-edited "name = value": the blanks around the '=' are layout, not part of the name or the
// value; a write changes that line instead of adding a second one. A value the program writes with
// its own blanks at either end keeps them.
TEST(Settings, BlanksAroundTheEqualsSignAreLayout)
{
    platform::testing::TempFolder temp;
    const auto file = temp / "Brisquet.ini";
    ASSERT_TRUE(platform::WriteFileAtomically(file, "[Settings]\nLastPath = /x\n\tRecent\t=\t/y/z.bqt \n"));
    platform::Settings settings(file);
    EXPECT_EQ(settings.GetString("Settings", "LastPath"), "/x");
    EXPECT_EQ(settings.GetString("Settings", "recent"), "/y/z.bqt");
    EXPECT_EQ(settings.ValueNames("Settings"), (std::vector<std::string>{"LastPath", "Recent"}));

    ASSERT_TRUE(settings.WriteString("Settings", "LastPath", "/w"));
    EXPECT_EQ(FileBytes(file), "[Settings]\nLastPath =/w\n\tRecent\t=\t/y/z.bqt \n") << "the line is changed, none added";
    ASSERT_TRUE(settings.DeleteValue("Settings", "Recent"));
    EXPECT_EQ(FileBytes(file), "[Settings]\nLastPath =/w\n");

    ASSERT_TRUE(settings.WriteString("Settings", " bord ", "  deux blancs  "));
    EXPECT_EQ(settings.GetString("Settings", " bord "), "  deux blancs  ");
    EXPECT_FALSE(settings.ReadString("Settings", "bord")) << "a name's own blanks are part of it";
}

// A text the file cannot hold is refused, and the file keeps its bytes and its values: a NUL byte
// would make the whole file binary data, never read again; bytes that are not UTF-8 in a UTF-16 file
// would be stored as U+FFFD and read back as another text (a recent file that does not exist).
TEST(Settings, ATextTheFileCannotHoldIsRefusedAndTheFileKeepsItsBytes)
{
    const auto utf16 = [](const std::string& text) {
        std::string bytes = "\xFF\xFE";
        for (const char16_t unit : platform::Utf8ToUtf16(text)) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    };
    struct Case {
        std::string original;
        std::string section, name, value;
        const char* why;
    };
    const Case refused[] = {
        {"[A]\nx=1\n", "A", "y", std::string("/home\0/ing", 10), "a value holding NUL"},
        {"[A]\nx=1\n", "A", std::string("y\0z", 3), "v", "a name holding NUL"},
        {"[A]\nx=1\n", std::string("B\0", 2), "y", "v", "a section holding NUL"},
        {utf16("[A]\r\nx=1\r\n"), "A", "y", std::string("\0", 1), "a value holding NUL in a UTF-16 file"},
        {utf16("[A]\r\nx=1\r\n"), "A", "y", "/home/ing/\xE9t\xE9.tvx", "a Latin-1 value in a UTF-16 file"},
        {utf16("[A]\r\nx=1\r\n"), "A", "\xE9", "v", "a Latin-1 name in a UTF-16 file"},
        {utf16("[A]\r\nx=1\r\n"), "\xE9", "y", "v", "a Latin-1 section in a UTF-16 file"},
    };
    platform::testing::TempFolder temp;
    for (const Case& c : refused) {
        const auto file = temp / "Tarvane.ini";
        ASSERT_TRUE(platform::WriteFileAtomically(file, c.original));
        Settings settings(file);
        EXPECT_FALSE(settings.WriteString(c.section, c.name, c.value)) << c.why;
        EXPECT_FALSE(settings.LastError().empty()) << c.why;
        if (c.section != "A") {
            EXPECT_FALSE(settings.CreateSection(c.section)) << c.why;
        }
        EXPECT_EQ(FileBytes(file), c.original) << c.why;
        EXPECT_EQ(settings.GetString("A", "x"), "1") << c.why;
    }

    // The same name in UTF-8 goes in, and reads back.
    const auto file = temp / "Tarvane.ini";
    ASSERT_TRUE(platform::WriteFileAtomically(file, utf16("[A]\r\nx=1\r\n")));
    Settings settings(file);
    ASSERT_TRUE(settings.WriteString("A", "y", "/home/ing/été.tvx")) << settings.LastError();
    EXPECT_EQ(settings.GetString("A", "y"), "/home/ing/été.tvx");
    EXPECT_EQ(FileBytes(file), utf16("[A]\r\nx=1\r\ny=/home/ing/été.tvx\r\n"));
}

// A name of the program's own key that begins with the bytes of a UTF-8 byte-order mark, written first
// in a new file, is escaped: read again, the file would otherwise begin with a mark and lose them.
// A name in the program's own key opens the file when written before the first section; one that
// began with the bytes of a byte-order mark (UTF-8's, or UTF-16's of either order) made the whole file
// read as another encoding: every value lost, every later write refused. Escaped, it reads back.
TEST(Settings, ANameBeginningWithTheBytesOfAByteOrderMarkReadsBack)
{
    for (const std::string mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        platform::testing::TempFolder temp;
        const auto file = temp / "Brisquet.ini";
        Settings settings(file);
        ASSERT_TRUE(settings.WriteString("Settings", "LastPath", "/home/me")) << settings.LastError();
        for (const std::string& name : {mark + "abc", mark + "ab", mark}) {
            ASSERT_TRUE(settings.WriteString("", name, "v")) << settings.LastError();
            EXPECT_EQ(settings.GetString("", name), "v");
        }
        // A backslash stands before the mark's first byte.
        EXPECT_EQ(FileBytes(file).substr(0, 1 + mark.size() + 6), "\\" + mark + "abc=v\n");
        EXPECT_EQ(settings.GetString("Settings", "LastPath"), "/home/me");
        EXPECT_FALSE(settings.ReadString("", "abc").has_value());
        EXPECT_EQ(settings.ValueNames("").size(), 3U);
        EXPECT_TRUE(settings.WriteString("Settings", "LastPath", "/home/me/2")) << settings.LastError();

        // A line of the user's that the reader cannot parse, kept as it is, would come to open the
        // file if the value above it went: that change is refused, the file keeps its bytes.
        const std::string bytes = "x=1\n" + mark + "ab\n[S]\ny=2\n";
        ASSERT_TRUE(platform::WriteFileAtomically(file, bytes));
        EXPECT_FALSE(settings.DeleteValue("", "x"));
        EXPECT_EQ(FileBytes(file), bytes);
        EXPECT_EQ(settings.GetString("S", "y"), "2");
    }
}
