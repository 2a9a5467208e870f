#include "platform/core/OwnFiles.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/InputFiles.h"
#include "platform/core/ReadFile.h"
#include "platform/core/Settings.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// A program's own file (its settings, its logo) that is there but is no readable regular file is
// passed over without waiting on it and named in a warning (text 45300), once a session; a missing one
// says nothing. The probe finds what the reader finds without reading the content.
TEST(OwnFiles, FilesThatAreNoRegularFileAreNamedOnceAndPassedOver)
{
    platform::testing::TempFolder folder;
    const fs::path fifo = folder / "tube.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder / "dossier.bmp");
    fs::create_symlink("/dev/zero", folder / "zero.opt");
    const fs::path regular = folder / "ok.ini";
    ASSERT_TRUE(platform::WriteFileAtomically(regular, "abcdef"));
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    // The suite's French file, as a companion program uses it (the test runs in the build's program folder).
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));

    struct Case {
        fs::path path;
        std::size_t bound;
        platform::SettingsFileState state;
        const char* why;
    };
    const Case cases[] = {
        {fifo, 1024, platform::SettingsFileState::Skipped, "a FIFO without a writer"},
        {folder / "dossier.bmp", 1024, platform::SettingsFileState::Skipped, "a folder"},
        {folder / "zero.opt", 1024, platform::SettingsFileState::Skipped, "a link to a device that never ends"},
        {folder / "absent.ini", 1024, platform::SettingsFileState::Missing, "no file"},
        {regular, 6, platform::SettingsFileState::Read, "a regular file within its bound"},
    };
    for (const Case& c : cases) {
        messages.Clear();
        EXPECT_EQ(platform::ProbeSettingsFile(c.path, c.bound), c.state) << c.why;
        EXPECT_TRUE(messages.Shown().empty()) << c.why << ": the probe says nothing";
        EXPECT_EQ(platform::CheckOwnFile(c.path, c.bound), c.state) << c.why;
        std::string bytes;
        EXPECT_EQ(platform::ReadOwnFile(c.path, bytes, c.bound), c.state) << c.why;
        if (c.state != platform::SettingsFileState::Skipped) {
            EXPECT_TRUE(messages.Shown().empty()) << c.why;
            continue;
        }
        ASSERT_EQ(messages.Shown().size(), 1u) << c.why << ": said once for the file in a session";
        EXPECT_EQ(messages.Shown()[0].icon, platform::MessageIcon::Warning);
        EXPECT_EQ(messages.ShownIds()[0], 45300);
        EXPECT_EQ(messages.ShownTexts()[0],
                  "Le fichier " + c.path.string() +
                      " n'est pas un fichier ordinaire lisible (dossier, tube, périphérique, fichier sans droit de "
                      "lecture ou trop volumineux) : il est ignoré.");
    }
    messages.Clear();
    EXPECT_EQ(platform::CheckOwnFile(regular, 5), platform::SettingsFileState::Skipped) << "larger than its bound";
    EXPECT_EQ(messages.Shown().size(), 1u);
    platform::SetMessageTextLookup(nullptr);
}

// A companion program has a folder of its own in the suite's folder, where the language files are.
TEST(OwnFiles, TheSuiteFrenchTextsAreFoundBesideTheProgramOrInTheFolderAbove)
{
    platform::testing::TempFolder folder;
    fs::create_directories(folder / "Lang");
    fs::create_directories(folder / "Corvex");
    platform::LineWriter writer;
    ASSERT_TRUE(writer.Open(folder / "Lang" / "FR.lng", {platform::TextEncoding::Utf16Le, true, platform::LineEnd::CrLf}));
    writer.Write("45300 ignoré : %s\\n\r\n45300 doublon\r\n45301 échec (%s)\r\n");
    ASSERT_TRUE(writer.Commit());
    for (const fs::path& program : {folder.Path(), folder / "Corvex"}) {
        platform::SetMessageTextLookup(nullptr);
        ASSERT_TRUE(platform::UseSuiteFrenchTexts(program)) << program;
        EXPECT_EQ(platform::LookUpMessageText(45300), "ignoré : %s\n") << "the first text of an id, escapes written out";
        EXPECT_EQ(platform::LookUpMessageText(45301), "échec (%s)");
        EXPECT_EQ(platform::LookUpMessageText(7), "#Error ID = 7");
    }
    platform::SetMessageTextLookup([](int) { return std::string("kept"); });
    EXPECT_FALSE(platform::UseSuiteFrenchTexts(folder / "Corvex" / "deeper"));
    EXPECT_EQ(platform::LookUpMessageText(45300), "kept") << "no file found: the lookup stays";
    platform::SetMessageTextLookup(nullptr);
}

// A companion program whose suite lacks its French texts says so at start, naming where it looked,
// and writes nothing; a settings file it then skips is still named (after the text's number).
TEST(OwnFiles, AMissingSuiteLanguageFileIsSaidAndTheFilesSkippedAreStillNamed)
{
    platform::testing::TempFolder folder;
    fs::create_directories(folder / "Brisquet");
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    EXPECT_FALSE(platform::UseSuiteFrenchTextsOrSaySo(folder / "Brisquet"));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].icon, platform::MessageIcon::Warning);
    const std::string said = messages.ShownTexts()[0];
    EXPECT_NE(said.find((folder / "Brisquet" / "Lang" / "FR.lng").string()), std::string::npos) << said;
    EXPECT_NE(said.find((folder / "Lang" / "FR.lng").string()), std::string::npos) << said;

    messages.Clear();
    fs::create_directory(folder / "dossier.ini");
    EXPECT_EQ(platform::CheckOwnFile(folder / "dossier.ini", 1024), platform::SettingsFileState::Skipped);
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_EQ(messages.ShownTexts()[0], "#Error ID = 45300 : " + (folder / "dossier.ini").string());
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder.Path()), {}), 2) << "nothing written";

    // A file that is there but far larger than a language file: said as not read.
    fs::create_directory(folder / "Lang");
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "Lang" / "FR.lng", std::string(5u << 20, 'x')));
    messages.Clear();
    EXPECT_FALSE(platform::UseSuiteFrenchTextsOrSaySo(folder / "Brisquet"));
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_NE(messages.ShownTexts()[0].find((folder / "Lang" / "FR.lng").string() + " n'a pas pu être lu"),
              std::string::npos)
        << messages.ShownTexts()[0];
    platform::SetMessageTextLookup(nullptr);
}

} // namespace

namespace {

// A settings file and an options file that are links to the open project: the settings were said to
// be damaged and then to be the project, the options file to be written in UTF-16, and nothing said
// that later options are not kept. The one true reason is said, once for each file, and neither is
// read nor written.
TEST(OwnFiles, ASettingsFileThatIsTheOpenDocumentIsSaidToBeItOnce)
{
    platform::testing::TempFolder folder;
    const fs::path project = folder / "p.tvx";
    const std::string projectBytes("\xFF\xFE" "1\0\r\0\n\0" "x\0=\0" "1\0\0\0", 16);
    ASSERT_TRUE(platform::WriteFileAtomically(project, projectBytes));
    const fs::path ini = folder / "Tarvane.ini", options = folder / "Tarvane.opt";
    fs::create_symlink(project, ini);
    fs::create_symlink(project, options);
    platform::OpenDocumentFiles open;
    open.Set({project});
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));

    platform::Settings settings(ini);
    EXPECT_EQ(platform::CheckSettingsFile(settings), platform::SettingsFileState::Skipped);
    EXPECT_FALSE(settings.WriteString("Recent File List", "File1", "/d/q.tvx"));
    std::string bytes = "left";
    EXPECT_EQ(platform::ReadOwnTextFile(options, bytes, 4096), platform::SettingsFileState::Skipped);
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(platform::MayRewriteOwnTextFile(options, 4096));
    EXPECT_EQ(platform::ReadOwnTextFile(options, bytes, 4096), platform::SettingsFileState::Skipped);

    ASSERT_EQ(messages.ShownIds(), (std::vector<int>{platform::kSettingsOverOpenDocumentText,
                                                     platform::kSettingsOverOpenDocumentText}));
    EXPECT_NE(messages.ShownTexts()[0].find(ini.string()), std::string::npos) << messages.ShownTexts()[0];
    EXPECT_NE(messages.ShownTexts()[1].find(options.string()), std::string::npos) << messages.ShownTexts()[1];
    std::string after;
    ASSERT_TRUE(platform::ReadFileBytes(project, after));
    EXPECT_EQ(after, projectBytes);
}

} // namespace
