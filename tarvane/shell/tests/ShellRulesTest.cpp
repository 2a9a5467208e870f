/*
 * Checks the shell's decision rules by calling them directly, without opening a window: what a
 * zoom step, a print margin, a command line or an update feed leads to. Tests with many inputs
 * walk a table whose rows hold the input and the expected answer. The recent-file tests build
 * several lists on one settings file to see what was really stored. Tests that need files make a
 * temporary folder named with the process id, so that two runs do not meet, and remove it at the
 * end.
 */
#include "tarvane/shell/CommandTable.h"
#include "tarvane/shell/PagePainting.h"
#include "tarvane/shell/ShellRules.h"

#include "platform/gfx/RecordingDC.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

TEST(ShellRules, ZoomStepsStopAtTheirLimits)
{
    struct Case {
        int from, in, out;
    };
    // A step moves by ten or not at all; it is not cut to the limit. From 55 the way down reaches
    // 45, but 50 stays at 50, and 295 reaches 305, where going up stops.
    const Case cases[] = {{100, 110, 90}, {55, 65, 45}, {45, 55, 45}, {295, 305, 285}, {305, 305, 295}, {50, 60, 50}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomIn(c.from), c.in) << c.from;
        EXPECT_EQ(ZoomOut(c.from), c.out) << c.from;
    }
}

// A4 is 21 x 29.7 cm. Margins that leave no printable strip are refused with the field and the
// largest value it may take (the paper less the opposite margin, less 1 mm); zero margins are fine.
TEST(ShellRules, PrintMarginsMustLeaveAPrintableArea)
{
    struct Case {
        MarginsCm m;
        bool ok;
        // Index of the refused margin in the order of m, or -1 when all are accepted. Margins 0
        // and 3 share the 29.7 cm height, 1 and 2 the 21 cm width: in the third case 21 - 10 - 0.1
        // gives 10.9 for margin 1.
        int field;
        double maxCm;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, true, -1, 0},
        {{2.5, 2, 2, 2.5}, true, -1, 0},
        {{0, 11, 10, 0}, false, 1, 10.9},      // 11 + 10 >= 21
        {{15, 0, 0, 14.7}, false, 0, 14.9},    // 15 + 14.7 >= 29.7: 29.7 - 14.7 - 0.1
        {{-1, 0, 0, 0}, false, 0, 29.6},       // negative: 29.7 - 0 - 0.1
        {{0, 0, 21, 0}, false, 2, 20.9},       // the larger margin of the pair is the one named
    };
    for (const Case& c : cases) {
        const MarginCheck check = CheckPrintMargins(c.m, 21.0, 29.7);
        EXPECT_EQ(check.ok, c.ok);
        EXPECT_EQ(check.field, c.field);
        if (!c.ok) {
            EXPECT_NEAR(check.maxCm, c.maxCm, 1e-9);
        }
    }
}

TEST(ShellRules, PrintMappingFillsThePaperInsideTheMarginsOrRefuses)
{
    platform::DeviceInfo a4;
    a4.widthPixels = 2100; // 10 pixels a millimetre
    a4.heightPixels = 2970;
    a4.widthMm = 210;
    a4.heightMm = 297;
    a4.printer = true;
    platform::RecordingDC dc(a4);
    // The margins go left, top, right, bottom here, unlike the order in MarginsCm. At 100 pixels a
    // centimetre the area runs from 100 to 2100 - 100 = 2000 across and from 200 to 2970 - 200 =
    // 2770 down. Each axis has its own scale: 1900 pixels for 750 units, 2570 for 1060.
    ASSERT_TRUE(SetPrintPageMapping(dc, 1.0, 2.0, 1.0, 2.0, false));
    // Page (0, 0) at the margins' corner, (750, 1060) at the opposite one.
    const platform::PointF topLeft = dc.logicalToDevice(platform::Point{0, 0});
    const platform::PointF bottomRight = dc.logicalToDevice(platform::Point{750, 1060});
    EXPECT_NEAR(topLeft.x, 100, 1e-9);
    EXPECT_NEAR(topLeft.y, 200, 1e-9);
    EXPECT_NEAR(bottomRight.x, 2000, 1e-9);
    EXPECT_NEAR(bottomRight.y, 2770, 1e-9);

    platform::RecordingDC other(a4);
    EXPECT_FALSE(SetPrintPageMapping(other, 11, 0, 10, 0, true)); // no width left
    EXPECT_TRUE(SetPrintPageMapping(other, 0, 0, 0, 0, true));
}

TEST(ShellRules, CompanionsStartByAbsolutePathWithTheirModeAsAnArgument)
{
    const std::filesystem::path folder = "/opt/tarvane dir";
    // This command starts the Corvex program, and the argument tells it which mode to open. The
    // space in the folder stays inside the program's path, so the path is not split.
    const auto corvex = CompanionRequest(cmd::LaunchOstrel, folder);
    ASSERT_TRUE(corvex);
    EXPECT_EQ(corvex->program, folder / "Pescadin" / "Corvex");
    EXPECT_EQ(corvex->arguments, std::vector<std::string>{"-Ostrel"});
    EXPECT_EQ(CompanionRequest(cmd::LaunchCorvex, folder)->arguments, std::vector<std::string>{"-Corvex"});
    EXPECT_TRUE(CompanionRequest(cmd::LaunchBrisquet, folder)->arguments.empty());
    EXPECT_TRUE(CompanionRequest(cmd::LaunchLumarel, "relative")->program.is_absolute());
    // A command that starts no companion gives an empty result.
    EXPECT_FALSE(CompanionRequest(cmd::ZoomIn, folder));
}

TEST(ShellRules, UpdateCheckOnlyOverHttpsAndOffWithoutAddress)
{
    EXPECT_FALSE(UpdateCheckAllowed(""));
    EXPECT_FALSE(UpdateCheckAllowed("http://example.org/feed.xml"));
    EXPECT_FALSE(UpdateCheckAllowed("file:///etc/passwd"));
    EXPECT_FALSE(UpdateCheckAllowed("https://"));
    EXPECT_TRUE(UpdateCheckAllowed("https://example.org/feed.xml"));
    // Parts are compared as numbers: 10 is above 8, though as text 1.4.10 would sort before 1.4.8.
    // A leading V is ignored.
    EXPECT_TRUE(IsNewerVersion("1.4.10", "V1.4.8"));
    EXPECT_FALSE(IsNewerVersion("1.4.8", "1.4.8"));
    EXPECT_FALSE(IsNewerVersion("1.4", "1.4.1"));
    EXPECT_TRUE(IsNewerVersion("2", "1.9.9"));
}

TEST(ShellRules, CommandLine)
{
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string project, pdf;
    };
    // Printing needs both a project and the path after --print, in either order, and two projects
    // are refused. After -- each argument is a project name, so in the refused row that starts
    // with it, --print no longer counts as an option.
    const Case cases[] = {
        {{}, true, "", ""},
        {{"a b.tvx"}, true, "a b.tvx", ""},
        {{"p.tvx", "--print", "out.pdf"}, true, "p.tvx", "out.pdf"},
        {{"--print", "out.pdf", "p.tvx"}, true, "p.tvx", "out.pdf"},
        {{"--print", "out.pdf"}, false, "", ""},
        {{"p.tvx", "--print"}, false, "", ""},
        {{"p.tvx", "q.tvx"}, false, "", ""},
        {{"-x"}, false, "", ""},
        {{"-p.tvx"}, false, "", ""},
        // "--" ends the options: a project whose name starts with '-', or is "--print".
        {{"--", "-p.tvx"}, true, "-p.tvx", ""},
        {{"--print", "out.pdf", "--", "-p.tvx"}, true, "-p.tvx", "out.pdf"},
        {{"--", "--print"}, true, "--print", ""},
        {{"--", "-p.tvx", "--print", "out.pdf"}, false, "", ""},
        {{"--"}, true, "", ""},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(line.project, c.project);
            EXPECT_EQ(line.printPdf, c.pdf);
        } else {
            EXPECT_FALSE(line.error.empty());
        }
    }
}

TEST(ShellRules, SketchBoxIsCentredRightOfTheDashboard)
{
    const SketchBox alone = InputSketchBox(1000, 0, 0, 0);
    EXPECT_EQ(alone.x, 250); // 1000 / 2 - 250
    EXPECT_EQ(alone.y, 10);
    // The middle of the free part is 200 + 800 / 2 = 600; adding the shift of 5 and taking off 250
    // gives 355. Down, 10 - 5 gives 5.
    const SketchBox beside = InputSketchBox(1000, 200, 5, -5);
    EXPECT_EQ(beside.x, 400 + 5 + 200 - 250); // centred in the 800 right of the dashboard
    EXPECT_EQ(beside.y, 5);
}

#include "platform/core/Settings.h"
#include "tarvane/shell/RecentFiles.h"

#include <fstream>
#include <unistd.h>

TEST(RecentFiles, KeepsTheFourLatestOnceEachMostRecentFirst)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("tarvane_recent_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::vector<fs::path> files;
    // Five files for a list of four, so the oldest has to drop out.
    for (int i = 0; i < 5; ++i) {
        files.push_back(folder / ("p" + std::to_string(i) + ".tvx"));
        std::ofstream(files.back()) << "x";
    }
    platform::Settings settings(folder / "Tarvane.ini");
    {
        RecentFiles recent(settings);
        EXPECT_TRUE(recent.Paths().empty());
        for (const fs::path& f : files)
            recent.Add(f);
        recent.Add(folder / "." / "p2.tvx"); // the same file spelt otherwise moves up, not twice
    }
    RecentFiles reread(settings);
    // After the five files the list holds p4, p3, p2, p1. Adding p2 again takes it from third
    // place to the front, in its new spelling, and nothing more drops out.
    const std::vector<fs::path> expected = {folder / "." / "p2.tvx", files[4], files[3], files[1]};
    EXPECT_EQ(reread.Paths(), expected);
    reread.Remove(files[3]);
    EXPECT_EQ(RecentFiles(settings).Paths().size(), 3u);
    fs::remove_all(folder);
}

// Two windows of Tarvane sharing one home, each started with the list as it was then: each wrote its
// start-time list with its own project first, and the last one to write lost the other's. Each write
// now takes the list as the file holds it, under the write's lock. Twenty rounds, as two windows
// opened at once twenty times; each round's two projects are both in the list after it.
TEST(RecentFiles, TwoWindowsSharingOneHomeKeepEachOthersProjects)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("tarvane_recent2_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    platform::Settings settings(folder / "Tarvane.ini");
    for (int round = 0; round < 20; ++round) {
        const fs::path a = folder / ("a" + std::to_string(round) + ".tvx");
        const fs::path b = folder / ("b" + std::to_string(round) + ".tvx");
        std::ofstream(a) << "a";
        std::ofstream(b) << "b";
        // Both lists are built before either adds a file, so second starts without knowing a. That
        // order is what puts the two windows in conflict.
        RecentFiles first(settings);
        RecentFiles second(settings);
        first.Add(a);
        second.Add(b);
        const std::vector<fs::path> both = {b, a};
        const std::vector<fs::path> stored = RecentFiles(settings).Paths();
        ASSERT_GE(stored.size(), 2U) << round;
        EXPECT_EQ(std::vector<fs::path>(stored.begin(), stored.begin() + 2), both) << round;
        ASSERT_GE(second.Paths().size(), 2U) << round;
        EXPECT_EQ(std::vector<fs::path>(second.Paths().begin(), second.Paths().begin() + 2), both) << round;
        // A removal by one window leaves what the other added since.
        first.Remove(a);
        EXPECT_EQ(RecentFiles(settings).Paths().front(), b) << round;
        first.Add(a);
    }
    fs::remove_all(folder);
}

TEST(ShellRules, UpdateFeedGivesTheOfferedVersionAndAnHttpsPageOnly)
{
    // The channel has a link of its own ahead of the item's, and the blanks around the item's link
    // have to go. Here the version stands in an attribute of the enclosure; the next feed has it
    // as an element.
    const std::string feed = R"(<rss><channel><title>Tarvane</title><link>https://example.org/</link>
<item><title>Tarvane 1.5.0</title><link> https://example.org/tarvane/1.5.0 </link>
<enclosure url="https://example.org/tarvane-1.5.0.deb" sparkle:version="1.5.0" length="1"/></item></channel></rss>)";
    const UpdateOffer offer = ParseUpdateFeed(feed);
    EXPECT_EQ(offer.version, "1.5.0");
    EXPECT_EQ(offer.page, "https://example.org/tarvane/1.5.0");

    const UpdateOffer element = ParseUpdateFeed("<item><sparkle:version>2.0</sparkle:version><link>http://x/</link></item>");
    EXPECT_EQ(element.version, "2.0");
    EXPECT_EQ(element.page, ""); // not https: not shown
    // Not an address: a blank or a line end inside it.
    EXPECT_EQ(ParseUpdateFeed("<item><link>https://example.org/notes de version</link></item>").page, "");
    EXPECT_EQ(ParseUpdateFeed("<item><link>https://example.org/\nVersion 9.9 gratuite</link></item>").page, "");
    // A lone E9 byte is not valid UTF-8, so the address is refused; the same letter written as C3
    // A9 is accepted unchanged.
    EXPECT_EQ(ParseUpdateFeed("<item><link>https://exemple.fr/\xE9t\xE9</link></item>").page, "");
    EXPECT_EQ(ParseUpdateFeed("<item><link>https://exemple.fr/\xC3\xA9t\xC3\xA9</link></item>").page, "https://exemple.fr/\xC3\xA9t\xC3\xA9");
    // A version with other characters is dropped whole, not cut to 1.5.
    EXPECT_EQ(ParseUpdateFeed("<item><sparkle:version>1.5; rm -rf</sparkle:version></item>").version, "");
    EXPECT_EQ(ParseUpdateFeed("no feed at all").version, "");
}

TEST(ShellRules, OpenBoxStartsInTheProjectsFolderElseTheLastExistingOne)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("tarvane_openfolder_" + std::to_string(::getpid()));
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    struct Case {
        fs::path project;
        std::vector<fs::path> recent;
        fs::path expected;
        const char* why;
    };
    // Only a and b exist on disk, and the project files themselves are not created, so the folder
    // alone decides. In the second row the missing folder is passed over for b; in the third an
    // empty path is expected.
    const Case cases[] = {
        {root / "a" / "p.tvx", {root / "b" / "q.tvx"}, root / "a", "the open project's folder first"},
        {{}, {root / "gone" / "r.tvx", root / "b" / "q.tvx"}, root / "b", "else the latest folder that exists"},
        {root / "gone" / "p.tvx", {}, {}, "no folder left: the box's own choice"},
        {{}, {}, {}, "nothing known"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenStartFolder(c.project, c.recent), c.expected) << c.why;
    fs::remove_all(root);
}
