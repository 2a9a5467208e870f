#include "platform/core/OwnFiles.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// A program's own file (its settings, its logo) that is there but is no readable regular file is
// passed over without waiting on it and named in a French warning, once a session; a missing one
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
        EXPECT_EQ(messages.ShownTexts()[0],
                  "Le fichier " + c.path.string() +
                      " n'est pas un fichier ordinaire lisible (dossier, tube, périphérique, fichier sans droit de "
                      "lecture ou trop volumineux) : il est ignoré.");
    }
    messages.Clear();
    EXPECT_EQ(platform::CheckOwnFile(regular, 5), platform::SettingsFileState::Skipped) << "larger than its bound";
    EXPECT_EQ(messages.Shown().size(), 1u);
}

} // namespace
