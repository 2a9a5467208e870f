#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engines/qesh/EngineRun.h"
#include "platform/core/Paths.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/TempFolder.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "viewer/FeldrinDoc.h"
#include "viewer/PageImage.h"
#include "viewer/tests/ViewerTestSupport.h"

using namespace resqesh;
namespace fs = std::filesystem;

namespace {

using viewer_test::ReadText;
using viewer_test::Write;

fs::path Examples()
{
    const char* root = std::getenv("TARVANE_SOURCE_DIR");
    return fs::path(root ? root : ".") / "examples" / "qesh";
}

// The figures calcul-qesh writes for a sample deck, put where the viewer reads them.
void WriteSampleInput(const fs::path& input, const std::string& deck, const std::string& title = "Poutre")
{
    qesh::RunSettings settings;
    settings.deckPath = deck;
    settings.date = "13/12/26  ";
    settings.time = "17:00";
    const qesh::RunOutput out = qesh::RunDeck(ReadText(Examples() / deck), settings);
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    Write(input / "brisqtemp.gra1", out.figure1);
    Write(input / "brisqtemp.gra2", out.figure2);
    Write(input / "qesh.fic", title + "\r\n2\r\n");
}

struct Viewer {
    platform::testing::TempFolder input;
    platform::testing::TempFolder settings;
    ViewerFolders Folders() const { return {input.Path(), settings.Path()}; }
};

} // namespace

// A figure refused for one of its lines is named with the line and its text, then the reason: the
// first of the figure's lines that could not be taken, whatever comes after it.
TEST(FeldrinDoc, ARefusedFigureNamesItsFileLineAndText)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, platform::ProgramFolder());
    const std::string head = " CLEARSCREEN\r\n COORDONNEES\r\n 0\r\n 0.\r\n 0.\r\n 100.\r\n 100.\r\n"
                             " FENETRE\r\n 0\r\n 0\r\n 400\r\n 400\r\n";  // lines 1 to 12
    struct Case {
        const char* why;
        std::string figure;
        int id;
        std::string expected;  // after "Fichier <path>, "
    };
    const Case cases[] = {
        {"an unknown keyword", head + " MOTIF\r\n 1.\r\n", kRefusedLineText,
         "ligne 13 (\xC2\xAB MOTIF \xC2\xBB) : Mot-cl\xC3\xA9 inconnu : MOTIF"},
        {"a half-number after MOVETO_W", head + " MOVETO_W\r\n 10.\r\n 4,5\r\n", kRefusedLineText,
         "ligne 15 (\xC2\xAB 4,5 \xC2\xBB) : Nombre incorrect apr\xC3\xA8s MOVETO_W : 4,5"},
        {"a NUL inside a number", head + " MOVETO_W\r\n 1" + std::string(1, '\0') + "0.\r\n 5.\r\n", kRefusedLineText,
         "ligne 14 (\xC2\xAB 1<NUL>0. \xC2\xBB) : Nombre incorrect apr\xC3\xA8s MOVETO_W : 1<NUL>0."},
        {"a text before any font", " TEXTE\r\n bonjour\r\n", kUnreadLineText,
         "ligne 1 : \xC2\xAB TEXTE \xC2\xBB n'a pas pu \xC3\xAAtre lu."},
    };
    for (const Case& c : cases) {
        Viewer v;
        WriteSampleInput(v.input.Path(), "pieu-lateral.bqt");
        Write(v.input.Path() / "brisqtemp.gra1", c.figure);
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CFeldrinDoc doc(v.Folders());
        EXPECT_EQ(doc.Load(), kExitFatalInput) << c.why;
        ASSERT_EQ(messages.ShownIds(), (std::vector<int>{c.id, 45940})) << c.why;
        EXPECT_EQ(messages.Shown()[0].text, "Fichier " + (v.input.Path() / "brisqtemp.gra1").string() + ", " + c.expected)
            << c.why;
    }
}

TEST(FeldrinDoc, OpensTheFiguresOfEverySampleDeck)
{
    for (const char* deck : {"pieu-lateral.bqt", "semelle-phases.bqt", "pieu-deplacement-impose.bqt"}) {
        Viewer v;
        WriteSampleInput(v.input.Path(), deck);
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CFeldrinDoc doc(v.Folders());
        ASSERT_EQ(doc.Load(), std::nullopt) << deck;
        EXPECT_TRUE(messages.Shown().empty()) << deck;
        EXPECT_EQ(doc.Title(), "Poutre");
        EXPECT_EQ(doc.PageSlots(), 1) << "no brisquet.ini: one slot";
        EXPECT_DOUBLE_EQ(doc.Calibrage().zoom, 0.95);
        for (int f = 0; f < 2; ++f) {
            EXPECT_EQ(doc.Store().files[f].pageCount, 1) << deck << " figure " << f;
            EXPECT_GT(doc.Store().files[f].pages[0].size(), 50u) << deck << " figure " << f;
            // Placed for the screen: the content's top-left at (10, 30).
            int minX = 1 << 30, minY = 1 << 30;
            for (const auto& item : doc.Store().files[f].pages[0]) {
                minX = std::min(minX, item.x);
                minY = std::min(minY, item.y);
            }
            EXPECT_EQ(minX, 10);
            EXPECT_EQ(minY, 30);
        }
        EXPECT_EQ(ExportSize(doc.Store(), 1), (platform::Size{805, 1115}));
    }
    // A title file converted to CR LF twice, ended by the end-of-file mark of an old editor on its
    // line or after it, its lines ended by CR alone (an old Mac OS editor's): its first line, without
    // its line end or the mark, is the title.
    for (const char* title : {"Poutre\r\r\n2\r\r\n", "Poutre\x1a", "Poutre\x1a\r\n2\r\n", "Poutre\r\n\x1a", "Poutre\r2\r"}) {
        Viewer v;
        WriteSampleInput(v.input.Path(), "pieu-lateral.bqt");
        Write(v.input.Path() / "qesh.fic", title);
        CFeldrinDoc doc(v.Folders());
        ASSERT_EQ(doc.Load(), std::nullopt);
        EXPECT_EQ(doc.Title(), "Poutre") << ::testing::PrintToString(std::string(title));
    }
}

// A figure that cannot be read is named in the message (the viewer may look in another folder than
// the one its engine wrote to).
TEST(FeldrinDoc, LoadFailuresAreShownAndEndTheProgram)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, platform::ProgramFolder());
    const std::string kFailed = "Le calcul a \xC3\xA9" "chou\xC3\xA9. Consultez le fichier .res pour plus de d\xC3\xA9tails.";
    struct Case {
        const char* why;
        std::function<void(const fs::path&)> spoil;
        std::vector<std::string> texts; // reader messages first
        std::vector<int> ids;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {"data figure missing", [](const fs::path& in) { fs::remove(in / "brisqtemp.gra1"); }, {""}, {45940}, 255},
        {"results figure missing", [](const fs::path& in) { fs::remove(in / "brisqtemp.gra2"); }, {""}, {45941}, 255},
        {"data figure empty", [](const fs::path& in) { Write(in / "brisqtemp.gra1", ""); }, {kFailed, ""}, {0, 45940}, 255},
        {"MOTIF is not known (named with its line: see below)",
         [](const fs::path& in) { Write(in / "brisqtemp.gra2", " MOTIF\r\n 1.\r\n 2.\r\n 1\r\n"); }, {"", ""},
         {kRefusedLineText, 45941}, 255},
        {"title file missing", [](const fs::path& in) { fs::remove(in / "qesh.fic"); }, {""}, {58004}, 255},
        {"a pipe named like the title file is not waited on",
         [](const fs::path& in) {
             fs::remove(in / "qesh.fic");
             ::mkfifo((in / "qesh.fic").c_str(), 0600);
         },
         {""}, {58004}, 255},
        {"a folder named like the data figure",
         [](const fs::path& in) {
             fs::remove(in / "brisqtemp.gra1");
             fs::create_directory(in / "brisqtemp.gra1");
         },
         {""}, {45940}, 255},
        {"a pipe named like the data figure is not waited on",
         [](const fs::path& in) {
             fs::remove(in / "brisqtemp.gra1");
             ::mkfifo((in / "brisqtemp.gra1").c_str(), 0600);
         },
         {""}, {45940}, 255},
    };
    for (const Case& c : cases) {
        Viewer v;
        WriteSampleInput(v.input.Path(), "pieu-lateral.bqt");
        c.spoil(v.input.Path());
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CFeldrinDoc doc(v.Folders());
        EXPECT_EQ(doc.Load(), c.exitCode) << c.why;
        ASSERT_EQ(messages.ShownIds(), c.ids) << c.why;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            if (!c.texts[i].empty()) {
                EXPECT_EQ(messages.Shown()[i].text, c.texts[i]) << c.why;
            }
        }
        const std::string named = messages.Shown().back().text;
        if (c.ids.back() == 45940) {
            EXPECT_EQ(named, "Erreur lors de la lecture du fichier de donn\xC3\xA9" "es " +
                                 (v.input.Path() / "brisqtemp.gra1").string())
                << c.why;
        }
        if (c.ids.back() == 45941) {
            EXPECT_EQ(named, "Erreur lors de la lecture du fichier des R\xC3\xA9sultats " +
                                 (v.input.Path() / "brisqtemp.gra2").string() + ".")
                << c.why;
        }
    }

    Viewer v;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CFeldrinDoc doc({v.input.Path() / "absent", v.settings.Path()});
    EXPECT_EQ(doc.Load(), 0) << "no input folder";
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{58009});
}

// The page setup and the page-slot count when they are no regular file: taken as missing without a
// word (one page slot, the default setup). Each is named, and the figures load.
TEST(FeldrinDoc, SettingsFilesThatAreNoRegularFileAreNamed)
{
    Viewer v;
    WriteSampleInput(v.input.Path(), "pieu-lateral.bqt");
    ASSERT_EQ(::mkfifo((v.settings.Path() / "brisquet.ini").c_str(), 0600), 0);
    fs::create_directory(v.settings.Path() / "calibrage.orv");
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CFeldrinDoc doc(v.Folders());
    ASSERT_EQ(doc.Load(), std::nullopt);
    EXPECT_EQ(messages.ShownIds(), (std::vector<int>{45300, 45300}));
    CCalibrage defaults;
    SetCalibrageDefaults(defaults);
    EXPECT_DOUBLE_EQ(doc.Calibrage().zoom, defaults.zoom);
    EXPECT_EQ(doc.PageSlots(), 1);
}

// A calibrage.orv that is there but gives no page setup as it stands (empty, UTF-16, short, a value
// that is no number, NUL bytes that make a zoom of 0) was taken without a word: said once with what
// was found; one that could not be read is not written over by the page setup's OK (an empty one
// holds nothing to lose, one whose values were held to the page was read).
TEST(FeldrinDoc, APageSetupFileThatGivesNoSetupIsSaidOnceAndNotWrittenOver)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::string notFinite(24, '\0');
    std::memcpy(notFinite.data(), &nan, sizeof nan); // little-endian, as the file
    struct Case {
        std::string bytes;
        int found;       // what the message says was found
        double zoom;     // in force: the defaults, or 0 held to 0.10
        bool rewritten;  // by the page setup's OK
    };
    const Case cases[] = {
        {"", 46810, 0.95, true},
        {std::string("\xFF\xFE" "0\0.\0" "9\0" "5\0", 10), 46811, 0.95, false},
        {std::string(16, '\x40'), 46809, 0.95, false},
        {notFinite, 46816, 0.95, false},
        {std::string(24, '\0'), 46814, 0.10, true},
    };
    for (const Case& c : cases) {
        Viewer v;
        WriteSampleInput(v.input.Path(), "pieu-lateral.bqt");
        const fs::path file = v.settings.Path() / "calibrage.orv";
        Write(file, c.bytes);
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CFeldrinDoc doc(v.Folders());
        ASSERT_EQ(doc.Load(), std::nullopt);
        ASSERT_EQ(doc.Load(), std::nullopt);
        const std::string expected =
            c.found == 46814 ? FormatText(46814, file.c_str())
                             : FormatText(46808, file.c_str(),
                                          (c.found == 46809 ? FormatText(46809, 16) : GetText(c.found)).c_str());
        EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{expected});
        EXPECT_DOUBLE_EQ(doc.Calibrage().zoom, c.zoom) << expected;
        messages.Clear();
        CCalibrage chosen = doc.Calibrage();
        chosen.zoom = 0.5;
        EXPECT_EQ(doc.ApplyCalibrage(chosen), c.rewritten) << expected;
        if (c.rewritten) {
            EXPECT_EQ(ReadText(file).size(), 24u) << expected;
        } else {
            EXPECT_EQ(ReadText(file), c.bytes) << expected;
            EXPECT_EQ(messages.ShownIds(), std::vector<int>{58008}) << expected;
        }
        EXPECT_DOUBLE_EQ(doc.Calibrage().zoom, 0.5) << "in force for this run";
    }
}

// A page setup the viewer wrote whose zoom begins, in the file, with the bytes of a UTF-16 mark
// (0.950000000004337 is FF FE 66 66 66 66 EE 3F) is the page setup: read as it stands, said to be
// nothing, and written again at the page setup's OK.
TEST(FeldrinDoc, APageSetupWhoseFirstBytesLookLikeAUtf16MarkIsThePageSetup)
{
    Viewer v;
    WriteSampleInput(v.input.Path(), "pieu-lateral.bqt");
    const std::uint64_t bits = 0x3FEE66666666FEFFull;
    CCalibrage stored;
    std::memcpy(&stored.zoom, &bits, sizeof bits);
    const fs::path file = v.settings.Path() / "calibrage.orv";
    ASSERT_TRUE(WriteCalibrage(file, stored));
    ASSERT_EQ(ReadText(file).substr(0, 2), "\xFF\xFE");
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CFeldrinDoc doc(v.Folders());
    ASSERT_EQ(doc.Load(), std::nullopt);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(doc.Calibrage().zoom, stored.zoom);
    EXPECT_EQ(CalibrageDamage(file), 0);
    CCalibrage chosen = doc.Calibrage();
    chosen.leftMargin = 10.0;
    EXPECT_TRUE(doc.ApplyCalibrage(chosen));
    EXPECT_TRUE(messages.Shown().empty());
    CCalibrage again;
    EXPECT_TRUE(ReadCalibrage(file, again));
    EXPECT_EQ(again.leftMargin, 10.0);
}

TEST(FeldrinDoc, SettingsFilesAndPictures)
{
    Viewer v;
    WriteSampleInput(v.input.Path(), "pieu-lateral.bqt");
    Write(v.settings.Path() / "brisquet.ini", "npages=3");
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CFeldrinDoc doc(v.Folders());
    ASSERT_EQ(doc.Load(), std::nullopt);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{58005}) << "word and number together: not valid";
    EXPECT_EQ(doc.PageSlots(), 2);

    // A new page setup is kept in calibrage.orv; when it cannot be written it says so and stays.
    CCalibrage c = doc.Calibrage();
    c.zoom = 0.5;
    EXPECT_TRUE(doc.ApplyCalibrage(c));
    EXPECT_EQ(fs::file_size(v.settings.Path() / "calibrage.orv"), 24u);
    fs::remove(v.settings.Path() / "calibrage.orv");
    fs::create_directory(v.settings.Path() / "calibrage.orv");
    messages.Clear();
    c.zoom = 0.6;
    EXPECT_FALSE(doc.ApplyCalibrage(c));
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{58008});
    EXPECT_DOUBLE_EQ(doc.Calibrage().zoom, 0.6);

    // IMAGE pictures: a bitmap beside the figures is read; a text file, a folder or a pipe
    // named as a picture give nothing.
    platform::Image picture(4, 3, platform::Colour::rgb(0, 128, 0));
    ASSERT_TRUE(WriteBitmapFile(v.input.Path() / "logo.bmp", picture));
    Write(v.input.Path() / "notes.bmp", "not a picture");
    fs::create_directory(v.input.Path() / "dossier.bmp");
    ::mkfifo((v.input.Path() / "tube.bmp").c_str(), 0600);
    const platform::Image* logo = doc.Picture("logo.bmp");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->width(), 4);
    EXPECT_EQ(logo->pixel(3, 2), platform::Colour::rgb(0, 128, 0));
    EXPECT_EQ(doc.Picture("logo.bmp"), logo) << "read once";
    for (const char* name : {"notes.bmp", "dossier.bmp", "tube.bmp", "absent.bmp", ""})
        EXPECT_EQ(doc.Picture(name), nullptr) << name;
}
