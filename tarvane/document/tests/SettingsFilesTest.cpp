#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>
#include <fstream>
#include <sstream>

#include "platform/core/AtomicFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/VisibleText.h"
#include "platform/gfx/Image.h"
#include "platform/core/tests/TempFolder.h"
#include "tarvane/document/DocumentShell.h"
#include "tarvane/document/OptionsFile.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/document/UserConfig.h"
#include "tarvane/document/tests/ProjectFixtures.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/TextTable.h"

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using fixtures::ReadAll;

class ScopedConfigHome {
public:
    explicit ScopedConfigHome(const fs::path& folder)
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            old_ = old;
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~ScopedConfigHome()
    {
        if (old_.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
    }

private:
    std::string old_;
};

// The user's options file in a temporary configuration folder, and a program folder that holds none.
struct OptionsFolders {
    platform::testing::TempFolder temp;
    ScopedConfigHome config{temp.Path() / "config"};
    fs::path options = temp.Path() / "config" / "ORVA" / "Tarvane.opt";
    OptionsFolders()
    {
        g_programFolder = temp.Path() / "program";
        fs::create_directories(g_programFolder);
        fs::create_directories(options.parent_path());
    }
    ~OptionsFolders() { g_programFolder.clear(); }
};

class DashboardShell : public DocumentShell {
public:
    bool IsDashboardVisible() const override { return visible; }
    void SetDashboardVisible(bool v) override { visible = v; }
    bool visible = true;
};

} // namespace

TEST(OptionsFile, ParsesKeysInAnyOrder)
{
    struct Case {
        std::vector<std::string> lines;
        std::optional<bool> dashboard;
        std::optional<PrintMargins> margins;
        const char* why;
    };
    const Case cases[] = {
        {{"TAB_BORD_VIS", "0", "MARGES", "2.5 0.05 1.25 12.5 1"}, false, PrintMargins{2.5, 0.1, 1.25, 12.5, true},
         "a margin below 0.1 cm is raised to it"},
        {{"autre", "MARGES\r", "1.2345678 1 1 1 0", "x", "TAB_BORD_VIS", "1"}, true,
         PrintMargins{1.235, 1, 1, 1, false}, "keys in any order, CR LF, other lines skipped, 3 decimals"},
        {{"MARGES", "1 2"}, std::nullopt, PrintMargins{1, 2, 0.1, 0.1, false}, "missing fields give 0"},
        {{"MARGES", "nan 2 inf 0x1 1"}, std::nullopt, PrintMargins{0.1, 2, 0.1, 0.1, true},
         "a margin that is not a finite decimal number reads as a missing one"},
        {{"TAB_BORD_VIS"}, false, std::nullopt, "a key on the last line reads as an unreadable value"},
        {{}, std::nullopt, std::nullopt, "empty file"},
    };
    for (const Case& c : cases) {
        const OptionsFileValues values = ParseOptionsFile(c.lines);
        EXPECT_EQ(values.dashboardVisible, c.dashboard) << c.why;
        EXPECT_EQ(values.margins, c.margins) << c.why;
    }
    EXPECT_EQ(FormatOptionsFile(true, PrintMargins{2.5, 0.05, 1.25, 12.5, true}),
              (std::vector<std::string>{"TAB_BORD_VIS", "1", "MARGES", "2.5 0.05 1.25 12.5 1"}));
    EXPECT_EQ(FormatOptionsFile(false, PrintMargins{1.23456, 0.5, 0.5, 0.5, false})[3], "1.23 0.5 0.5 0.5 0");
}

TEST(OptionsFile, ReadFromTheProgramFolderUntilTheUserHasOneWrittenToTheUsersFolder)
{
    platform::testing::TempFolder temp;
    ScopedConfigHome config(temp.Path() / "config");
    fs::create_directories(temp.Path() / "program");
    g_programFolder = temp.Path() / "program";
    DashboardShell shell;
    {
        CTarvaneDoc document;
        document.SetShell(&shell);
        // No options file anywhere: everything keeps its value.
        document.ReadOptionsFile();
        EXPECT_EQ(document.m_margeGauche, 0.5);
        EXPECT_TRUE(shell.visible);

        // The options shipped with the program.
        platform::WriteFileAtomically(temp.Path() / "program" / "Tarvane.opt", "MARGES\n1 2 3 4 0\n");
        document.ReadOptionsFile();
        EXPECT_EQ(document.m_margeBas, 4.0);
        EXPECT_FALSE(document.m_garderProportions);
        EXPECT_TRUE(shell.visible) << "no dashboard key: unchanged";

        // Toggling the dashboard writes the user's file; the program folder is left alone.
        shell.visible = false;
        document.m_margeGauche = 2.5;
        document.m_margeDroite = 0.05;
        document.m_margeHaut = 1.25;
        document.m_margeBas = 12.5;
        document.m_garderProportions = true;
        document.WriteOptionsFile();
        EXPECT_EQ(ReadAll(temp.Path() / "config" / "ORVA" / "Tarvane.opt"),
                  "TAB_BORD_VIS\n0\nMARGES\n2.5 0.05 1.25 12.5 1\n");
        EXPECT_EQ(ReadAll(temp.Path() / "program" / "Tarvane.opt"), "MARGES\n1 2 3 4 0\n");

        shell.visible = true;
        document.ReadOptionsFile();
        EXPECT_FALSE(shell.visible);
        EXPECT_EQ(document.m_margeDroite, 0.1);
        EXPECT_EQ(document.m_margeBas, 12.5);
    }
    g_programFolder.clear();
}

TEST(UserConfig, CreatedWithTheDefaultLogoThenRewrittenByThePreferences)
{
    platform::testing::TempFolder temp;
    g_programFolder = temp.Path() / "program";
    g_userDataFolder = temp.Path() / "data";
    fs::create_directories(g_userDataFolder);

    // A first start takes the program's own logo and stores nothing: the path of this program's
    // folder would be the logo another installation proposes. Nor does an OK that left it so.
    LoadUserConfig();
    const std::string defaultLogo = (temp.Path() / "program" / "utilisateur.bmp").string();
    EXPECT_EQ(g_logoPath, defaultLogo);
    EXPECT_TRUE(SaveUserConfig());
    EXPECT_FALSE(fs::exists(g_userDataFolder / "config.orv"));

    g_logoPath = "/home/moi/Images/logo société.png";
    ASSERT_TRUE(SaveUserConfig());
    EXPECT_EQ(ReadAll(g_userDataFolder / "config.orv"), "/home/moi/Images/logo société.png");
    g_logoPath.clear();
    LoadUserConfig();
    EXPECT_EQ(g_logoPath, "/home/moi/Images/logo société.png");

    // A file of the Windows program: 8-bit text; its line end CR LF, or CR CR LF once converted twice.
    for (const char* lineEnd : {"\r\n", "\r\r\n"}) {
        platform::WriteFileAtomically(g_userDataFolder / "config.orv",
                                      std::string("C:\\Logos\\soci\xe9t\xe9.bmp") + lineEnd + "autre\n");
        LoadUserConfig();
        EXPECT_EQ(g_logoPath, "C:\\Logos\\société.bmp") << platform::VisibleText(lineEnd);
    }

    // A path that ends with a CR, written without a line end, reads back whole: the CR of a CR LF
    // is the line end, no other.
    g_logoPath = "/home/moi/logo.bmp\r";
    ASSERT_TRUE(SaveUserConfig());
    LoadUserConfig();
    EXPECT_EQ(g_logoPath, "/home/moi/logo.bmp\r");

    g_programFolder.clear();
    g_userDataFolder.clear();
}

// A configuration, a logo or an options file that is no regular file: a folder there aborted the
// start-up (through the logo), a FIFO or a device hung it. Each is skipped with message 45300
// naming it, the program takes what it takes without the file, and the file is left as it is.
TEST(UserConfig, FilesThatAreNoRegularFileAreSkippedWithAMessageAndLeftAsTheyAre)
{
    platform::testing::TempFolder temp;
    ScopedConfigHome configHome(temp.Path() / "config");
    g_programFolder = temp.Path() / "program";
    g_userDataFolder = temp.Path() / "data";
    fs::create_directories(g_userDataFolder);
    const fs::path config = g_userDataFolder / "config.orv";
    const std::string defaultLogo = (g_programFolder / "utilisateur.bmp").string();
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);

    // config.orv a FIFO, then a folder: the default logo, the file not replaced.
    ASSERT_EQ(::mkfifo(config.c_str(), 0600), 0);
    LoadUserConfig();
    EXPECT_EQ(g_logoPath, defaultLogo);
    EXPECT_TRUE(fs::is_fifo(config));
    fs::remove(config);
    fs::create_directory(config);
    LoadUserConfig();
    EXPECT_EQ(g_logoPath, defaultLogo);
    EXPECT_TRUE(fs::is_directory(config));
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{45300}) << "said once for the file in a session";
    fs::remove(config);

    // A logo path naming a folder, a FIFO, a device: the path stays (the pages draw no logo), said.
    const fs::path logoFolder = temp.Path() / "logo-folder.bmp";
    const fs::path logoFifo = temp.Path() / "logo-fifo.bmp";
    fs::create_directory(logoFolder);
    ASSERT_EQ(::mkfifo(logoFifo.c_str(), 0600), 0);
    for (const fs::path& logo : {logoFolder, logoFifo, fs::path("/dev/zero")}) {
        messages.Clear();
        platform::WriteFileAtomically(config, logo.string());
        LoadUserConfig();
        EXPECT_EQ(g_logoPath, logo.string());
        ASSERT_EQ(messages.Shown().size(), 1u) << logo;
        EXPECT_EQ(messages.Shown()[0].textId, 45300);
        EXPECT_EQ(messages.Shown()[0].icon, platform::MessageIcon::Warning);
    }
    // A logo that is simply not there (the default one on a first start) says nothing.
    messages.Clear();
    platform::WriteFileAtomically(config, defaultLogo);
    LoadUserConfig();
    EXPECT_TRUE(messages.Shown().empty());
    // The default logo, taken on a first start, is looked at as the user's is.
    fs::remove(config);
    fs::create_directories(g_programFolder);
    ASSERT_EQ(::mkfifo(defaultLogo.c_str(), 0600), 0);
    LoadUserConfig();
    EXPECT_EQ(g_logoPath, defaultLogo);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{45300});
    EXPECT_FALSE(fs::exists(config)) << "nothing is stored on a first start";
    fs::remove(defaultLogo);

    // The user's options file a FIFO: passed over for the program's own, said once.
    fs::create_directories(temp.Path() / "config" / "ORVA");
    ASSERT_EQ(::mkfifo((temp.Path() / "config" / "ORVA" / "Tarvane.opt").c_str(), 0600), 0);
    fs::create_directories(g_programFolder);
    platform::WriteFileAtomically(g_programFolder / "Tarvane.opt", "MARGES\n1 2 3 4 0\n");
    messages.Clear();
    for (int reset = 0; reset < 2; ++reset) {
        const std::optional<OptionsFileValues> values = ReadOptionsFileValues(g_programFolder);
        ASSERT_TRUE(values.has_value());
        EXPECT_EQ(values->margins, (PrintMargins{1, 2, 3, 4, false}));
    }
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{45300});

    g_programFolder.clear();
    g_userDataFolder.clear();
}

// config.orv and Tarvane.opt that hold no 8-bit text (empty, NUL bytes, UTF-16) were passed over
// without a word: each is said once with what was found, taken as missing, and never written over (an
// empty one holds nothing to lose). An empty config.orv names no logo, which is said as such.
TEST(UserConfig, FilesHoldingNoTextAreSaidOnceWithWhatWasFoundAndNotWrittenOver)
{
    platform::testing::TempFolder temp;
    g_programFolder = temp.Path() / "program";
    fs::create_directories(g_programFolder);
    platform::WriteFileAtomically(g_programFolder / "Tarvane.opt", "MARGES\n1 2 3 4 0\n");
    const std::string defaultLogo = (g_programFolder / "utilisateur.bmp").string();
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    platform::SetMessageTextLookup([](int id) -> std::string {
        switch (id) {
        case 46804: return "ignoré : %s : %s";
        case 46807: return "sans logo : %s";
        case 46810: return "vide";
        case 46811: return "UTF-16";
        case 46812: return "octets nuls";
        default: return "#" + std::to_string(id);
        }
    });
    struct Case {
        std::string bytes;
        std::string found; // what the message says was found
        bool keptAsIs;     // never written over (an empty file holds nothing to lose)
    };
    const Case cases[] = {
        {"", "vide", false},
        {std::string("/ho\0me/logo.bmp", 15), "octets nuls", true},
        {std::string("\xFF\xFE/\0l\0.\0b\0m\0p\0", 12), "UTF-16", true},
        {std::string("/\0l\0.\0b\0m\0p\0", 10), "UTF-16", true},
    };
    int folder = 0;
    for (const Case& c : cases) {
        for (const bool isConfig : {true, false}) {
            // Files of their own: each is said once a session.
            const fs::path root = temp.Path() / std::to_string(++folder);
            ScopedConfigHome configHome(root / "config");
            g_userDataFolder = root / "data";
            fs::create_directories(g_userDataFolder);
            fs::create_directories(root / "config" / "ORVA");
            const fs::path config = g_userDataFolder / "config.orv";
            const fs::path options = root / "config" / "ORVA" / "Tarvane.opt";
            const fs::path file = isConfig ? config : options;
            // The options' cases name the program's own logo, which this program folder lacks unsaid.
            platform::WriteFileAtomically(config, isConfig ? c.bytes : defaultLogo);
            platform::WriteFileAtomically(options, isConfig ? "TAB_BORD_VIS\n1\n" : c.bytes);
            messages.Clear();
            LoadUserConfig();
            std::optional<OptionsFileValues> values = ReadOptionsFileValues(g_programFolder);
            LoadUserConfig();
            values = ReadOptionsFileValues(g_programFolder);
            ASSERT_TRUE(values.has_value());
            std::string said = "ignoré : " + file.string() + " : " + c.found;
            if (isConfig) {
                // An empty configuration names no logo: none is printed, as the user is told.
                if (c.bytes.empty())
                    said = "sans logo : " + config.string();
                EXPECT_EQ(g_logoPath, c.bytes.empty() ? std::string() : defaultLogo) << said;
            } else {
                EXPECT_EQ(values->margins, (PrintMargins{1, 2, 3, 4, false})) << "the program's own options";
            }
            EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{said});
            g_logoPath = "/autre.png";
            SaveUserConfig();
            WriteOptionsFileValues(false, PrintMargins{});
            if (c.keptAsIs) {
                EXPECT_EQ(ReadAll(file), c.bytes) << said;
            } else {
                EXPECT_NE(ReadAll(file), c.bytes) << said;
            }
        }
    }
    platform::SetMessageTextLookup(nullptr);
    g_programFolder.clear();
    g_userDataFolder.clear();
}

namespace {
int g_decodes = 0;
std::optional<platform::Image> CountingDecoder(const std::string& bytes)
{
    ++g_decodes;
    return platform::Image::decodeBmp(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}
} // namespace

// The logo: read and decoded once however many pages paint it, again only when the file changes; a
// file that is there and holds no picture the program can decode is said once, as a folder is.
TEST(UserConfig, TheLogoIsReadOnceAndAPictureThatCannotBeDecodedIsSaid)
{
    platform::testing::TempFolder temp;
    g_userDataFolder = temp.Path();
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    platform::Image::setDecoder(CountingDecoder);

    // A 1 x 1 24-bit bitmap: the 14-byte file header, the 40-byte info header, one padded pixel row.
    std::string bmp = "BM";
    auto u32 = [&](std::uint32_t v) { for (int k = 0; k < 4; ++k) bmp += static_cast<char>((v >> (8 * k)) & 0xFF); };
    auto u16 = [&](std::uint16_t v) { bmp += static_cast<char>(v & 0xFF); bmp += static_cast<char>(v >> 8); };
    u32(58); u32(0); u32(54);
    u32(40); u32(1); u32(1); u16(1); u16(24); u32(0); u32(4); u32(2835); u32(2835); u32(0); u32(0);
    bmp += std::string("\x10\x20\x30\x00", 4);
    const fs::path logo = temp.Path() / "logo.bmp";
    ASSERT_TRUE(platform::WriteFileAtomically(logo, bmp));
    g_logoPath = logo.string();
    g_decodes = 0;
    for (int page = 0; page < 28; ++page)
        ASSERT_NE(TitleBlockLogo(), nullptr);
    EXPECT_EQ(g_decodes, 1) << "28 pages, one read";
    ASSERT_TRUE(platform::WriteFileAtomically(logo, bmp + std::string(8, '\0')));
    EXPECT_NE(TitleBlockLogo(), nullptr);
    EXPECT_EQ(g_decodes, 2) << "a logo replaced on disk is read again";
    CheckTitleBlockLogo();
    EXPECT_TRUE(messages.Shown().empty());

    // Random bytes, an empty file, a bitmap cut short (inside its header, or a row short: the rows it has
    // were drawn over a black block): no logo, said once a file, a cut file as such.
    const struct {
        const char* name;
        std::string bytes;
        int said;
    } undecodable[] = {{"hasard.bmp", "\x93\x11\xfe garbage", 45821},
                       {"vide.bmp", "", 45821},
                       {"coupe.bmp", bmp.substr(0, 40), 49203},
                       {"rang.bmp", bmp.substr(0, bmp.size() - 1), 49203}};
    for (const auto& c : undecodable) {
        messages.Clear();
        ASSERT_TRUE(platform::WriteFileAtomically(temp.Path() / c.name, c.bytes));
        g_logoPath = (temp.Path() / c.name).string();
        EXPECT_EQ(TitleBlockLogo(), nullptr) << c.name;
        CheckTitleBlockLogo();
        CheckTitleBlockLogo();
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{c.said}) << c.name;
    }
    // A logo config.orv names that is not there is said once; the program's own logo, taken while the
    // user named none, may be left out of an installation unsaid.
    messages.Clear();
    g_logoPath = (temp.Path() / "absent.bmp").string();
    CheckTitleBlockLogo();
    CheckTitleBlockLogo();
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{49202});
    g_programFolder = temp.Path();
    g_logoPath = DefaultLogoPath().string();
    messages.Clear();
    CheckTitleBlockLogo();
    EXPECT_TRUE(messages.Shown().empty());
    g_programFolder.clear();
    platform::Image::setDecoder(nullptr);
    g_logoPath.clear();
    g_userDataFolder.clear();
}

// The options file as an editor may have left it: every line-end form reads the same values, with
// nothing said; lines that end in CR alone (an old Mac OS editor's) read as its lines, their margins
// kept (read as one line, they were all lost unsaid), and the file, read, is written again when the
// dashboard is toggled. The end-of-file mark ending the last line is no character of the flag.
TEST(OptionsFile, EveryLineEndFormReadsTheSameMargins)
{
    const PrintMargins margins{2.5, 0.75, 1.25, 3, false};
    const struct {
        const char* bytes;
        const char* why;
    } forms[] = {
        {"TAB_BORD_VIS\n0\nMARGES\n2.5 0.75 1.25 3 0\n", "LF, as written"},
        {"TAB_BORD_VIS\r\n0\r\nMARGES\r\n2.5 0.75 1.25 3 0\r\n", "CR LF"},
        {"TAB_BORD_VIS\r\r\n0\r\r\nMARGES\r\r\n2.5 0.75 1.25 3 0\r\r\n", "CR CR LF"},
        {"TAB_BORD_VIS\n0\nMARGES\n2.5 0.75 1.25 3 0", "no end of the last line"},
        {"TAB_BORD_VIS\n0\nMARGES\n2.5 0.75 1.25 3 0  \n  \n", "trailing blanks"},
        {"TAB_BORD_VIS\n0\nMARGES\n2.5 0.75 1.25 3 0\x1a", "the end-of-file mark ending the last line"},
        {"TAB_BORD_VIS\n0\nMARGES\n2.5 0.75 1.25 3 0\x1a\r\n", "the mark before the last line end"},
        {"TAB_BORD_VIS\n0\nMARGES\n2.5 0.75 1.25 3 0\n\x1a", "the mark alone after the last line"},
        {"MARGES\n2.5 0.75 1.25 3 0\nTAB_BORD_VIS\n0\x1a", "the mark ending the flag"},
        {"TAB_BORD_VIS\r0\rMARGES\r2.5 0.75 1.25 3 0\r", "CR alone"},
        {"TAB_BORD_VIS\r0\rMARGES\r2.5 0.75 1.25 3 0", "CR alone, no end of the last line"},
        {"TAB_BORD_VIS\r0\rMARGES\r2.5 0.75 1.25 3 0\r\x1a", "CR alone and the end-of-file mark"},
    };
    const OptionsFolders folders;
    const fs::path& options = folders.options;
    DashboardShell shell;
    for (const auto& f : forms) {
        platform::WriteFileAtomically(options, f.bytes);
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CTarvaneDoc document;
        document.SetShell(&shell);
        shell.visible = true;
        document.ReadOptionsFile();
        EXPECT_FALSE(shell.visible) << f.why;
        EXPECT_EQ((PrintMargins{document.m_margeGauche, document.m_margeDroite, document.m_margeHaut, document.m_margeBas,
                                document.m_garderProportions}),
                  margins)
            << f.why;
        EXPECT_TRUE(messages.ShownTexts().empty()) << f.why << ": " << ::testing::PrintToString(messages.ShownTexts());
        // Written again (the dashboard toggled, or the margins box left): as the program writes it,
        // the margins read kept.
        document.WriteOptionsFile();
        EXPECT_EQ(ReadAll(options), "TAB_BORD_VIS\n0\nMARGES\n2.5 0.75 1.25 3 0\n") << f.why;
    }
}

// A margin or a flag that is not wholly a number ("2.5x" read as 2.5 by the C library, "0x5", "nan")
// reads as a missing field, as a short line's missing fields do, and is said once a session naming
// the file, the line, the field and its text: a margin never changes unsaid.
TEST(OptionsFile, AFieldThatIsNotANumberIsSaidOnceWithItsLineFieldAndText)
{
    struct Case {
        std::vector<std::string> lines;
        std::optional<PrintMargins> margins;
        std::vector<OptionsFileBadField> bad;
    };
    const Case cases[] = {
        {{"MARGES", "2.5x 1 1 1 1"}, PrintMargins{0.1, 1, 1, 1, true}, {{2, 1, "2.5x"}}},
        {{"TAB_BORD_VIS", "1", "MARGES", "1 5e 1 1 1"}, PrintMargins{1, 0.1, 1, 1, true}, {{4, 2, "5e"}}},
        {{"x", "MARGES", "1 1 0x5 nan 1"}, PrintMargins{1, 1, 0.1, 0.1, true}, {{3, 3, "0x5"}, {3, 4, "nan"}}},
        {{"MARGES", "1 1 1 1 1x", "TAB_BORD_VIS", "1.0"}, PrintMargins{1, 1, 1, 1, false}, {{2, 5, "1x"}, {4, 1, "1.0"}}},
        {{"MARGES", "1 2"}, PrintMargins{1, 2, 0.1, 0.1, false}, {}},
    };
    for (const Case& c : cases) {
        const OptionsFileValues values = ParseOptionsFile(c.lines);
        EXPECT_EQ(values.margins, c.margins) << c.lines[1];
        EXPECT_EQ(values.badFields, c.bad) << c.lines[1];
    }

    const OptionsFolders folders;
    const fs::path& options = folders.options;
    platform::WriteFileAtomically(options, "TAB_BORD_VIS\n1\nMARGES\n2.5x 1 1 1 1" + std::string(38, 'e') + "\xe9x\n");
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    if (source == nullptr)
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, 0, source));
    for (int reset = 0; reset < 3; ++reset)
        ASSERT_TRUE(ReadOptionsFileValues(g_programFolder).has_value());
    EXPECT_EQ(messages.ShownTexts(),
              std::vector<std::string>{"Le fichier d'options " + options.string() +
                                       ", ligne 4, champ 1 : « 2.5x » n'est pas un nombre ; ce champ est lu comme absent "
                                       "(marge de 0,1 cm, indicateur à 0).\nLe fichier d'options " + options.string() +
                                       ", ligne 4, champ 5 : « 1" + std::string(38, 'e') + "é… » n'est pas un nombre ; "
                                       "ce champ est lu comme absent (marge de 0,1 cm, indicateur à 0)."});
    g_TableTextesInterface = CTableTextes();
}
