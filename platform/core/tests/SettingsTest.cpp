#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/AtomicFile.h"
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

} // namespace
