#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/UserMessages.h"
#include "platform/core/VisibleText.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/OutputTexts.h"
#include "tarvane/model/TextTable.h"

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A program folder with language files and a user data folder, removed afterwards.
class TextFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() /
               ("tarvane-texts-" + std::to_string(std::random_device{}()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "prog" / "Lang");
        fs::create_directories(root / "user");
        savedInterface = g_TableTextesInterface;
        savedOutput = g_TableTextesSortie;
        savedLanguages[0] = g_languages[0];
        savedLanguages[1] = g_languages[1];
    }
    void TearDown() override
    {
        fs::remove_all(root);
        g_TableTextesInterface = savedInterface;
        g_TableTextesSortie = savedOutput;
        g_languages[0] = savedLanguages[0];
        g_languages[1] = savedLanguages[1];
        SetResultsShownQuery(nullptr);
    }

    // Writes a language file as UTF-16 LE with a byte-order mark; `body` is written as it stands, so a
    // test decides the line ends (and whether the last line has one).
    void WriteLanguageFile(const char* name, const std::string& body)
    {
        const std::u16string units = platform::Utf8ToUtf16(body);
        std::ofstream out(root / "prog" / "Lang" / name, std::ios::binary);
        out.write("\xFF\xFE", 2);
        for (char16_t u : units) {
            const char bytes[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
            out.write(bytes, 2);
        }
    }

    void WriteSettings(const std::string& content)
    {
        std::ofstream(root / "user" / "Langue.orv", std::ios::binary) << content;
    }

    fs::path Program() const { return root / "prog"; }
    fs::path User() const { return root / "user"; }

    fs::path root;
    CTableTextes savedInterface, savedOutput;
    int savedLanguages[2] = {0, 0};
};

bool g_shown = false;
bool ResultsShown()
{
    return g_shown;
}

TEST_F(TextFolders, LookupRules)
{
    const std::string longText(600, 'x');
    WriteLanguageFile("FR.lng", "12 A\\nB\\tC\r\n"
                                "7 premier\r\n"
                                "7 second\r\n"
                                "sansblanc\r\n"
                                "x9 identifiant invalide\r\n"
                                "40 " + longText + "\r\n"
                                "41 Pieu %d : %.2f kN\r\n"
                                "99 dernière ligne sans fin");
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, Program()));
    struct Case { int id; std::string expected; const char* why; };
    const Case cases[] = {
        {12, "A\nB\tC", "backslash-n and backslash-t expanded"},
        {7, "premier", "the earlier of two lines with one id wins"},
        {0, "sansblanc", "a line without a blank gets id 0"},
        {40, longText, "a line longer than 254 characters stays whole"},
        {99, "dernière ligne sans fin", "the last line without a line end keeps its last character"},
        {5, "#Error ID = 5", "missing id"},
        {-3, "#Error ID = -3", "missing negative id"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetText(c.id), c.expected) << c.why;
    EXPECT_EQ(g_TableTextesInterface.nNbTextes, 8);
    EXPECT_EQ(FormatText(41, 3, 12.5), "Pieu 3 : 12.50 kN");
    EXPECT_NE(FormatText(41, "x").find(platform::kFormatErrorMarker), std::string::npos)
        << "a format that does not fit its arguments gives the marker, not undefined behaviour";
}

TEST_F(TextFolders, MissingFileKeepsTableAndSaysSo)
{
    WriteLanguageFile("FR.lng", "1 un\r\n");
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, Program()));
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    EXPECT_FALSE(LoadLanguageTable(g_TableTextesInterface, kLanguageGerman, Program()));
    EXPECT_EQ(GetText(1), "un");
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    // Named, so that whoever reads it knows which file the installation lacks; in the language asked
    // for, whose file it is.
    const std::string said = messages.ShownTexts()[0];
    EXPECT_EQ(said.find("Die Sprachdatei " + LanguageFilePath(Program(), kLanguageGerman).string() + " konnte nicht"), 0u)
        << said;

    // A file that is there but gives no text is refused alike, the table kept.
    WriteLanguageFile("DE.lng", "");
    messages.Clear();
    EXPECT_FALSE(LoadLanguageTable(g_TableTextesInterface, kLanguageGerman, Program()));
    EXPECT_EQ(GetText(1), "un");
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_NE(messages.ShownTexts()[0].find("enthält keinen Text"), std::string::npos) << messages.ShownTexts()[0];

    // At start, windows and pages in the one language whose file is missing: said once, not once
    // for each table.
    fs::remove(Program() / "Lang" / "DE.lng");
    WriteSettings("3 3");
    messages.Clear();
    ReadLanguageSettings(User(), Program());
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_NE(messages.ShownTexts()[0].find("DE.lng"), std::string::npos) << messages.ShownTexts()[0];
}

TEST_F(TextFolders, OversizedFilesAndLinesAreRefusedWithAMessage)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    WriteLanguageFile("FR.lng", "1 un\r\n");
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, Program()));

    // A file beyond the limit is not read at all (it would take several times its size in memory).
    WriteLanguageFile("EN.lng", "1 one\r\n2 " + std::string(kMaxLanguageFileBytes / 2, 'x') + "\r\n");
    EXPECT_FALSE(LoadLanguageTable(g_TableTextesInterface, kLanguageEnglish, Program()));
    EXPECT_EQ(GetText(1), "un") << "the table keeps its texts";
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_NE(messages.ShownTexts()[0].find("EN.lng"), std::string::npos) << messages.ShownTexts()[0];

    // An overlong line is left out and named; the other texts load.
    WriteLanguageFile("DE.lng", "1 eins\r\n2 " + std::string(kMaxLanguageLineBytes, 'x') + "\r\n3 drei\r\n");
    EXPECT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageGerman, Program()));
    EXPECT_EQ(GetText(1), "eins");
    EXPECT_EQ(GetText(3), "drei");
    EXPECT_EQ(GetText(2), "#Error ID = 2");
    ASSERT_EQ(messages.ShownTexts().size(), 2u);
    // Said in the file's language (it was English whatever the run's language).
    EXPECT_NE(messages.ShownTexts()[1].find("Zeile 2"), std::string::npos) << messages.ShownTexts()[1];

    // A French run whose FR.lng holds such a line: said in French, once, as the start reads the file.
    // (The German file above would lend its text 3, which French lacks, and say so: it goes first.)
    const fs::path user = root / "long-line-user";
    fs::create_directories(user);
    fs::remove(Program() / "Lang" / "DE.lng");
    WriteLanguageFile("FR.lng", "1 un\r\n2 " + std::string(kMaxLanguageLineBytes + 1, 'x') + "\r\n");
    messages.Clear();
    ReadLanguageSettings(user, Program());
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_EQ(messages.ShownTexts()[0],
              "Le fichier de langue " + (Program() / "Lang" / "FR.lng").string() + " a 1 ligne(s) de plus de " +
                  std::to_string(kMaxLanguageLineBytes) + " caractères (la première est la ligne 2), qui n'ont pas "
                  "été lues. Réinstallez le programme.");
}

// A language file that gives no text (empty, another encoding, only a byte-order mark, a folder, a FIFO)
// gave windows and pages of "#Error ID" without a word: its texts are taken from French, then from the
// other languages in turn, with a message in the language now shown naming the file and what replaces it.
TEST_F(TextFolders, ALanguageFileThatGivesNoTextIsReplacedAndNamed)
{
    WriteLanguageFile("FR.lng", "5 Bonjour\r\n");
    WriteLanguageFile("DE.lng", "5 Hallo\r\n");
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path english = LanguageFilePath(Program(), kLanguageEnglish);
    const fs::path french = LanguageFilePath(Program(), kLanguageFrench);
    struct Case {
        std::function<void()> make;
        const char* why;
    };
    const Case cases[] = {
        {[&] { WriteLanguageFile("EN.lng", ""); }, "an empty file"},
        {[&] { std::ofstream(english, std::ios::binary) << "5 Hello\r\n"; }, "UTF-8 in place of UTF-16"},
        {[&] { WriteLanguageFile("EN.lng", "Hello\r\nWorld\r\n"); }, "lines without an id"},
        {[&] { fs::create_directory(english); }, "a folder"},
        {[&] { ASSERT_EQ(::mkfifo(english.c_str(), 0600), 0); }, "a FIFO without a writer"},
    };
    for (const Case& c : cases) {
        fs::remove_all(english);
        c.make();
        // English windows, German pages: the windows speak French instead, the pages stay German.
        WriteSettings("1 3");
        messages.Clear();
        const LanguageStart start = ReadLanguageSettings(User(), Program());
        EXPECT_TRUE(start.failure.empty()) << c.why;
        EXPECT_EQ(g_languages[0], kLanguageFrench) << c.why;
        EXPECT_EQ(g_languages[1], kLanguageGerman) << c.why;
        EXPECT_EQ(FindTextInTable(g_TableTextesInterface, 5), "Bonjour") << c.why;
        EXPECT_EQ(FindTextInTable(g_TableTextesSortie, 5), "Hallo") << c.why;
        ASSERT_EQ(messages.ShownTexts().size(), 1u) << c.why;
        const std::string said = messages.ShownTexts()[0];
        EXPECT_EQ(said.find("Le fichier de langue " + english.string()), 0u) << c.why << ": " << said;
        EXPECT_NE(said.find("les textes sont pris dans " + french.string()), std::string::npos) << c.why << ": " << said;
    }

    // French itself (the default choice) giving nothing: the next language that gives texts, said in it.
    WriteLanguageFile("FR.lng", "");
    fs::remove_all(english); // the FIFO of the last case
    WriteLanguageFile("EN.lng", "5 Hello\r\n");
    fs::remove(User() / "Langue.orv");
    messages.Clear();
    EXPECT_TRUE(ReadLanguageSettings(User(), Program()).failure.empty());
    EXPECT_EQ(g_languages[0], kLanguageEnglish);
    EXPECT_EQ(GetText(5), "Hello");
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_EQ(messages.ShownTexts()[0].find("The language file " + french.string() + " could not be read (it holds no text)"), 0u)
        << messages.ShownTexts()[0];
}

// A language file whose lines end in CR alone would give one text, the first id's, holding all the
// others: it gives none, and the message says why; the next file's texts are used. The end-of-file
// mark of an old editor ending the last text, and a language choice ended by it, are no characters.
TEST_F(TextFolders, ALanguageFileWhoseLinesEndInCrAloneIsSaidAndTheEndOfFileMarkIsNoText)
{
    const fs::path french = Program() / "Lang" / "FR.lng";
    WriteLanguageFile("FR.lng", "5 Bonjour\r6 Salut\r");
    WriteLanguageFile("EN.lng", "5 Hello\r\n6 Hi\x1a");
    fs::remove(User() / "Langue.orv");
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    EXPECT_TRUE(ReadLanguageSettings(User(), Program()).failure.empty());
    EXPECT_EQ(g_languages[0], kLanguageEnglish);
    EXPECT_EQ(GetText(5), "Hello");
    EXPECT_EQ(GetText(6), "Hi");
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_EQ(messages.ShownTexts()[0].find("The language file " + french.string() +
                                            " could not be read (its lines end in CR alone (carriage return without "
                                            "line feed))"),
              0u)
        << messages.ShownTexts()[0];

    // The choice of the language file of the windows and of the pages, ended by the mark.
    WriteLanguageFile("FR.lng", "5 Bonjour\r\n");
    WriteLanguageFile("DE.lng", "5 Hallo\r\n");
    for (const char* choice : {"1 3\x1a", "1 3\x1a\r\n", "1 3\r\n\x1a"}) {
        WriteSettings(choice);
        messages.Clear();
        EXPECT_TRUE(ReadLanguageSettings(User(), Program()).failure.empty());
        EXPECT_EQ(g_languages[0], kLanguageEnglish) << platform::VisibleText(choice);
        EXPECT_EQ(g_languages[1], kLanguageGerman) << platform::VisibleText(choice);
        EXPECT_TRUE(messages.ShownTexts().empty()) << ::testing::PrintToString(messages.ShownTexts());
    }
}

// A language file that lacks texts (a line lost, a file cut in half) put "#Error ID = 36617" in CSV
// cells and pages of runs that ended well. Each text the file shown lacks comes from French, then from
// English, Spanish, German, and that is said once, naming the file, in words of the program's own.
TEST_F(TextFolders, ATextMissingFromTheFileShownComesFromFrenchThenTheOthersSaidOnce)
{
    WriteLanguageFile("FR.lng", "1 un\r\n2 deux\r\n4 quatre\r\n");
    WriteLanguageFile("EN.lng", "1 one\r\n");
    WriteLanguageFile("ES.lng", "1 uno\r\n3 tres\r\n");
    WriteLanguageFile("DE.lng", "1 eins\r\n2 zwei\r\n3 drei\r\n5 fünf\r\n");
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    struct Case {
        std::string settings;
        std::vector<std::string> interface; // ids 1 to 5 in the windows
        std::vector<std::string> output;    // and in the pages
        std::vector<std::string> said;      // the start of each message
    };
    const std::string fr = LanguageFilePath(Program(), kLanguageFrench).string();
    const std::string en = LanguageFilePath(Program(), kLanguageEnglish).string();
    const std::string es = LanguageFilePath(Program(), kLanguageSpanish).string();
    const Case cases[] = {
        {"1 1", {"one", "deux", "tres", "quatre", "fünf"}, {"one", "deux", "tres", "quatre", "fünf"},
         {"4 text(s) are missing from the language file " + en + " (the first: no. 2)"}},
        {"0 0", {"un", "deux", "tres", "quatre", "fünf"}, {"un", "deux", "tres", "quatre", "fünf"},
         {"Il manque 2 texte(s) au fichier de langue " + fr + " (le premier : n° 3)"}},
        {"2 1", {"uno", "deux", "tres", "quatre", "fünf"}, {"one", "deux", "tres", "quatre", "fünf"},
         {"Faltan 3 texto(s) en el archivo de idioma " + es + " (el primero: n.º 2)",
          "Faltan 4 texto(s) en el archivo de idioma " + en + " (el primero: n.º 2)"}},
    };
    for (const Case& c : cases) {
        WriteSettings(c.settings);
        messages.Clear();
        ASSERT_TRUE(ReadLanguageSettings(User(), Program()).failure.empty()) << c.settings;
        for (int id = 1; id <= 5; ++id) {
            EXPECT_EQ(FindTextInTable(g_TableTextesInterface, id), c.interface[static_cast<std::size_t>(id - 1)])
                << c.settings << " " << id;
            EXPECT_EQ(FindTextInTable(g_TableTextesSortie, id), c.output[static_cast<std::size_t>(id - 1)])
                << c.settings << " " << id;
        }
        // The lent texts are indexed with the file's own: a lookup never walks the table.
        EXPECT_EQ(g_TableTextesInterface.indexedCount, g_TableTextesInterface.nNbTextes) << c.settings;
        EXPECT_EQ(g_TableTextesSortie.indexedCount, g_TableTextesSortie.nNbTextes) << c.settings;
        ASSERT_EQ(messages.ShownTexts().size(), c.said.size()) << c.settings;
        for (std::size_t k = 0; k < c.said.size(); ++k)
            EXPECT_EQ(messages.ShownTexts()[k].find(c.said[k]), 0u) << messages.ShownTexts()[k];
    }

    // A language chosen in the preferences alike.
    messages.Clear();
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageEnglish, Program()));
    EXPECT_EQ(FindTextInTable(g_TableTextesInterface, 2), "deux");
    EXPECT_EQ(FindTextInTable(g_TableTextesInterface, 5), "fünf");
    EXPECT_EQ(g_TableTextesInterface.indexedCount, g_TableTextesInterface.nNbTextes);
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_EQ(messages.ShownTexts()[0].find("4 text(s) are missing from the language file " + en), 0u)
        << messages.ShownTexts()[0];

    // A line holding a NUL character, whose text would be cut where it is used, is lent too.
    WriteLanguageFile("FR.lng", std::string("1 un\r\n2 deux\r\n3 tr\0ois\r\n4 quatre\r\n5 cinq\r\n", 42));
    WriteLanguageFile("EN.lng", "1 one\r\n2 two\r\n3 three\r\n4 four\r\n5 five\r\n");
    WriteSettings("0 0");
    messages.Clear();
    ASSERT_TRUE(ReadLanguageSettings(User(), Program()).failure.empty());
    EXPECT_EQ(FindTextInTable(g_TableTextesInterface, 3), "three");
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_EQ(messages.ShownTexts()[0].find("Il manque 1 texte(s) au fichier de langue " + fr + " (le premier : n° 3)"), 0u)
        << messages.ShownTexts()[0];

    // Whole files say nothing.
    WriteLanguageFile("EN.lng", "1 one\r\n2 two\r\n3 three\r\n4 four\r\n5 five\r\n");
    WriteLanguageFile("FR.lng", "1 un\r\n2 deux\r\n3 trois\r\n4 quatre\r\n5 cinq\r\n");
    WriteSettings("1 0");
    messages.Clear();
    ASSERT_TRUE(ReadLanguageSettings(User(), Program()).failure.empty());
    EXPECT_TRUE(messages.ShownTexts().empty());
}

// One file, one text for each id, whichever program reads it: Tarvane's reader gave an empty text for
// the line "28 <NUL>" (a line holding NUL is no text, the next "28 " gave it) and the companions' a
// text holding the NUL. Bytes as other programs may leave them: no byte-order mark, a half code unit at
// the end, a lone CR, CR CR LF line ends, a line too long, a sign too many.
TEST_F(TextFolders, TarvaneAndTheCompanionsReadOneLanguageFileAlike)
{
    const auto utf16 = [](const std::string& utf8, bool mark) {
        std::string bytes = mark ? std::string("\xFF\xFE") : std::string();
        for (char16_t u : platform::Utf8ToUtf16(utf8)) {
            bytes += static_cast<char>(u & 0xFF);
            bytes += static_cast<char>(u >> 8);
        }
        return bytes;
    };
    struct Text {
        int id;
        std::string expected;
    };
    struct Case {
        std::string bytes;
        std::vector<Text> texts;
        const char* why;
    };
    const std::string longLine = "28 " + std::string(kMaxLanguageLineBytes, 'x');
    const Case cases[] = {
        {std::string("\x32\x00\x38\x00\x20\x00\x00\x00\x0a\x00\x32\x00\x38\x00\x20\x00", 16), {{28, ""}},
         "a line holding NUL is no text: the next line of the id gives it"},
        {utf16(std::string("1 un\r\n28 a\0b\r\n28 ok\r\n", 21), true), {{1, "un"}, {28, "ok"}}, "NUL inside a text"},
        {utf16(longLine + "\r\n28 court\r\n", true), {{28, "court"}}, "a line too long is left out by both"},
        {utf16("+28 plus\r\n-5 moins\r\n+-7 signes\r\n2147483648 grand\r\n", false),
         {{28, "plus"}, {-5, "moins"}, {0, "signes"}, {7, "#Error ID = 7"}, {-7, "#Error ID = -7"}},
         "an id is one optional sign and digits within an int, nothing else; the others stand under 0"},
        {utf16("28 a\\nb\\tc\r\n29 a\rb\r\n30 fin\r", true), {{28, "a\nb\tc"}, {29, "a\rb"}, {30, "fin"}},
         "escapes expanded; a CR is part of a text unless it ends the line"},
        {utf16("28 deux\r\r\n29 a\r b\r\r\n30 fin\r\r", true), {{28, "deux"}, {29, "a\r b"}, {30, "fin"}},
         "CR CR LF (a file converted twice): the CRs that end a line are its line end"},
        {utf16("28 x", false) + "A", {{28, "x\xEF\xBF\xBD"}}, "a half code unit at the end reads as U+FFFD"},
    };
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    for (const Case& c : cases) {
        std::ofstream(Program() / "Lang" / "FR.lng", std::ios::binary | std::ios::trunc) << c.bytes;
        CTableTextes tarvane;
        ASSERT_TRUE(LoadLanguageTable(tarvane, kLanguageFrench, Program())) << c.why;
        ASSERT_TRUE(platform::UseSuiteFrenchTexts(Program())) << c.why;
        for (const Text& t : c.texts) {
            EXPECT_EQ(FindTextInTable(tarvane, t.id), t.expected) << c.why << ", id " << t.id;
            EXPECT_EQ(platform::LookUpMessageText(t.id), t.expected) << c.why << ", id " << t.id;
        }
    }
    // Neither takes a file of no text.
    std::ofstream(Program() / "Lang" / "FR.lng", std::ios::binary | std::ios::trunc) << utf16("sans identifiant\r\n", true);
    CTableTextes tarvane;
    EXPECT_FALSE(LoadLanguageTable(tarvane, kLanguageFrench, Program()));
    EXPECT_FALSE(platform::UseSuiteFrenchTexts(Program()));
    platform::SetMessageTextLookup(GetText);
}

// A start whose file is whole reads no other language file (each start read the three others, some
// 700 KB, for texts none lacked): the others are read at the first lookup that misses, and the lack is
// said then, once. Files written after the start are the ones that lend.
TEST_F(TextFolders, AStartWithWholeFilesReadsNoOtherLanguageFile)
{
    WriteLanguageFile("EN.lng", "1 one\r\n2 two\r\n");
    WriteLanguageFile("FR.lng", "1 un\r\n");
    WriteLanguageFile("ES.lng", "1 uno\r\n");
    WriteLanguageFile("DE.lng", "1 eins\r\n");
    WriteSettings("1 1");
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    ASSERT_TRUE(ReadLanguageSettings(User(), Program()).failure.empty());
    EXPECT_EQ(FindTextInTable(g_TableTextesInterface, 2), "two");
    EXPECT_TRUE(messages.ShownTexts().empty());
    // Read only now: what the files hold at this lookup is lent.
    WriteLanguageFile("FR.lng", "1 un\r\n3 trois\r\n");
    WriteLanguageFile("DE.lng", "1 eins\r\n3 drei\r\n4 vier\r\n");
    EXPECT_EQ(FindTextInTable(g_TableTextesSortie, 3), "trois");
    EXPECT_EQ(FindTextInTable(g_TableTextesInterface, 4), "vier");
    EXPECT_EQ(FindTextInTable(g_TableTextesInterface, 5), "#Error ID = 5");
    const std::string en = LanguageFilePath(Program(), kLanguageEnglish).string();
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_EQ(messages.ShownTexts()[0].find("2 text(s) are missing from the language file " + en + " (the first: no. 3)"), 0u)
        << messages.ShownTexts()[0];
    // The table shown is not changed by what it borrows.
    EXPECT_EQ(g_TableTextesInterface.nNbTextes, 2);

    // A table filled again borrows nothing from what lent to the one before.
    LoadLanguageTableFromLines(g_TableTextesInterface, {"1 one"});
    EXPECT_EQ(FindTextInTable(g_TableTextesInterface, 3), "#Error ID = 3");
}

// Looked up from several threads at once, the first lookups that miss lend each text once and the
// lack is said once.
TEST_F(TextFolders, TextsLentWhileSeveralThreadsLookThemUpAreSaidOnce)
{
    WriteLanguageFile("EN.lng", "1 one\r\n");
    WriteLanguageFile("FR.lng", "1 un\r\n2 deux\r\n3 trois\r\n");
    WriteLanguageFile("ES.lng", "1 uno\r\n");
    WriteLanguageFile("DE.lng", "1 eins\r\n");
    WriteSettings("1 1");
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    ASSERT_TRUE(ReadLanguageSettings(User(), Program()).failure.empty());
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&wrong, t] {
            for (int k = 0; k < 200; ++k) {
                const int id = 1 + (k + t) % 3;
                const char* const expected[] = {"one", "deux", "trois"};
                if (FindTextInTable(g_TableTextesSortie, id) != expected[id - 1])
                    ++wrong;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(messages.ShownTexts().size(), 1u);
}

// Without any language file that gives texts the program cannot say anything but "#Error ID": the start
// fails with the reason, in the language chosen for the windows, naming each file and what was wrong.
TEST_F(TextFolders, WithoutAnyLanguageFileThatGivesTextsTheStartFailsSayingWhy)
{
    WriteLanguageFile("FR.lng", "");
    fs::create_directory(Program() / "Lang" / "EN.lng");
    WriteLanguageFile("DE.lng", "Text ohne Nummer\r\n");
    WriteSettings("3 3");
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const LanguageStart start = ReadLanguageSettings(User(), Program());
    EXPECT_TRUE(messages.ShownTexts().empty());
    EXPECT_EQ(start.failure.find("Keine Sprachdatei konnte gelesen werden"), 0u) << start.failure;
    for (int language : {kLanguageFrench, kLanguageEnglish, kLanguageSpanish, kLanguageGerman})
        EXPECT_NE(start.failure.find(LanguageFilePath(Program(), language).string()), std::string::npos)
            << language << ": " << start.failure;
    EXPECT_NE(start.failure.find(LanguageFilePath(Program(), kLanguageGerman).string() + " : sie enthält keinen Text"),
              std::string::npos)
        << start.failure;
}

TEST_F(TextFolders, SettingsChooseBothTablesAndResultsSwitchThem)
{
    WriteLanguageFile("FR.lng", "5 Bonjour\r\n");
    WriteLanguageFile("EN.lng", "5 Hello\r\n");
    WriteLanguageFile("ES.lng", "5 Hola\r\n");
    WriteLanguageFile("DE.lng", "5 Hallo\r\n");
    struct Case { const char* file; int interface, output; const char* why; };
    const Case cases[] = {
        {"1 3", 1, 3, "English windows, German pages"},
        {"7 2", 0, 2, "a code of 4 or more is French"},
        {"1", 1, 0, "a one-character file: the output language defaults to French"},
        {"2 3\r\n", 2, 3, "a line end is accepted"},
        {"-1 x", 0, 0, "a negative or unreadable code is French"},
        {"+2 +3", 2, 3, "a '+' before the digits"},
        {"+-1 2", 0, 0, "'+-1' is no number (not -1): the file holds no choice, French for both"},
        {"2 +-1", 0, 0, "nor is it as the second code"},
        {"", 0, 0, "an empty file"},
        {nullptr, 0, 0, "no file"},
    };
    for (const auto& c : cases) {
        fs::remove(User() / "Langue.orv");
        if (c.file)
            WriteSettings(c.file);
        g_languages[0] = g_languages[1] = 3;
        ReadLanguageSettings(User(), Program());
        EXPECT_EQ(g_languages[0], c.interface) << c.why;
        EXPECT_EQ(g_languages[1], c.output) << c.why;
    }

    WriteSettings("1 3");
    ReadLanguageSettings(User(), Program());
    SetResultsShownQuery(ResultsShown);
    g_shown = false;
    EXPECT_EQ(GetText(5), "Hello");
    g_shown = true;
    EXPECT_EQ(GetText(5), "Hallo") << "result pages shown: the output language";
    EXPECT_EQ(platform::LookUpMessageText(5), "Hallo") << "message boxes raised meanwhile too";

    WriteSettings("2 2");
    ReadLanguageSettings(User(), Program());
    EXPECT_EQ(GetText(5), "Hola") << "one language for the pages and the windows";
    g_shown = false;
    EXPECT_EQ(GetText(5), "Hola");
}

// A run stores the texts of its result pages (chart titles, legends) before the pages are shown, while
// lookups still answer in the windows' language: the probabilistic charts of an engineer whose pages
// are in English came in French. Within the scope the texts come in the pages' language, on the run's
// thread only (the windows and the other runs look up as before), and afterwards as before.
TEST_F(TextFolders, TextsPreparedForThePagesComeInTheOutputLanguageOnTheirThreadOnly)
{
    WriteLanguageFile("FR.lng", "5 Bonjour\r\n");
    WriteLanguageFile("EN.lng", "5 Hello\r\n");
    WriteLanguageFile("ES.lng", "5 Hola\r\n");
    WriteLanguageFile("DE.lng", "5 Hallo\r\n");
    WriteSettings("0 1");
    ReadLanguageSettings(User(), Program());
    SetResultsShownQuery(ResultsShown);
    g_shown = false;
    EXPECT_EQ(GetText(5), "Bonjour");
    {
        const ScopedOutputTexts pages;
        EXPECT_EQ(GetText(5), "Hello");
        EXPECT_EQ(FormatText(5), "Hello");
        {
            const ScopedOutputTexts nested;
            EXPECT_EQ(GetText(5), "Hello");
        }
        EXPECT_EQ(GetText(5), "Hello") << "the outer scope still lives";
        std::string elsewhere;
        std::thread([&elsewhere] { elsewhere = GetText(5); }).join();
        EXPECT_EQ(elsewhere, "Bonjour") << "another thread";
    }
    EXPECT_EQ(GetText(5), "Bonjour") << "after the scope";
}

// A Langue.orv or a language file that is no regular file hung the start-up (a FIFO) or never ended
// (a device): each is skipped, French is taken, and a message names the file once the texts are there.
TEST_F(TextFolders, LanguageFilesThatAreNoRegularFileAreSkippedWithAMessage)
{
    WriteLanguageFile("FR.lng", "5 Bonjour\r\n45300 ignoré : %s\r\n");
    WriteLanguageFile("EN.lng", "5 Hello\r\n");
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path settings = User() / "Langue.orv";
    struct Case {
        std::function<void()> make;
        const char* why;
    };
    const Case cases[] = {
        {[&] { ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0); }, "a FIFO without a writer"},
        {[&] { fs::create_symlink("/dev/zero", settings); }, "a link to a device that never ends"},
        {[&] { fs::create_directory(settings); }, "a folder"},
    };
    for (const Case& c : cases) {
        fs::remove_all(settings);
        c.make();
        g_languages[0] = g_languages[1] = 1;
        messages.Clear();
        ReadLanguageSettings(User(), Program());
        EXPECT_EQ(g_languages[0], kLanguageFrench) << c.why;
        EXPECT_EQ(g_languages[1], kLanguageFrench) << c.why;
        EXPECT_EQ(GetText(5), "Bonjour") << c.why;
        // Said once a session for a file: the first case only.
        if (&c == &cases[0]) {
            EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"ignoré : " + settings.string()}) << c.why;
        }
    }

    // The language file itself: refused with the program's message, the table kept.
    fs::remove(Program() / "Lang" / "EN.lng");
    ASSERT_EQ(::mkfifo((Program() / "Lang" / "EN.lng").c_str(), 0600), 0);
    messages.Clear();
    EXPECT_FALSE(LoadLanguageTable(g_TableTextesInterface, kLanguageEnglish, Program()));
    EXPECT_EQ(GetText(5), "Bonjour");
    EXPECT_EQ(messages.Shown().size(), 1u);
}

// A Langue.orv that is a readable file holding no choice (empty, UTF-16, another text) was said to be
// no readable regular file: it is said for what it holds, once, and French is taken.
TEST_F(TextFolders, ALanguageChoiceFileHoldingNoChoiceIsSaidForWhatItHolds)
{
    WriteLanguageFile("FR.lng", "5 Bonjour\r\n45300 pas ordinaire : %s\r\n46806 %s sans choix (%s)\r\n"
                                "46810 vide\r\n46811 UTF-16\r\n46812 octets nuls\r\n46813 ligne « %s »\r\n");
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    struct Case {
        std::string bytes;
        std::string found;
    };
    const std::string longLine = "je suis un fichier de notes et pas un choix de langue, loin de là, vraiment pas";
    const Case cases[] = {
        {"", "vide"},
        {std::string("\xFF\xFE" "1\0 \0" "0\0", 8), "UTF-16"},
        {std::string("1\0 \0" "0\0", 6), "UTF-16"},
        {std::string("\0\0\0\0", 4), "octets nuls"},
        // 8-bit text with a NUL byte in it is no UTF-16 text, whichever byte it takes.
        {std::string("1\0 0", 4), "octets nuls"},
        {std::string("2\0", 2) + "1", "octets nuls"},
        {std::string("\0" "1\0 \0" "0", 6), "UTF-16"},
        {"anglais", "ligne « anglais »"},
        {"+-1 2", "ligne « +-1 2 »"},
        // Quoted up to 60 bytes, whole characters, and said to go on.
        {longLine, "ligne « " + longLine.substr(0, 60) + "… »"},
    };
    int k = 0;
    for (const Case& c : cases) {
        // A folder of its own: a file is said once a session.
        const fs::path user = root / ("user" + std::to_string(++k));
        fs::create_directories(user);
        std::ofstream(user / "Langue.orv", std::ios::binary) << c.bytes;
        g_languages[0] = g_languages[1] = 1;
        messages.Clear();
        ReadLanguageSettings(user, Program());
        ReadLanguageSettings(user, Program());
        EXPECT_EQ(g_languages[0], kLanguageFrench) << c.found;
        EXPECT_EQ(g_languages[1], kLanguageFrench) << c.found;
        EXPECT_EQ(messages.ShownTexts(),
                  std::vector<std::string>{(user / "Langue.orv").string() + " sans choix (" + c.found + ")"});
    }
}

TEST_F(TextFolders, WriteLanguageSettings)
{
    g_languages[0] = 2;
    g_languages[1] = 1;
    ASSERT_TRUE(WriteLanguageSettings(User()));
    std::ifstream in(User() / "Langue.orv", std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "2 1") << "no line end after the two codes";
    EXPECT_FALSE(WriteLanguageSettings(root / "no-such-folder"));
}

TEST(TextTable, LanguageFilePaths)
{
    const fs::path p = "/opt/tarvane";
    EXPECT_EQ(LanguageFilePath(p, 0), p / "Lang" / "FR.lng");
    EXPECT_EQ(LanguageFilePath(p, 1), p / "Lang" / "EN.lng");
    EXPECT_EQ(LanguageFilePath(p, 2), p / "Lang" / "ES.lng");
    EXPECT_EQ(LanguageFilePath(p, 3), p / "Lang" / "DE.lng");
    EXPECT_EQ(LanguageFilePath(p, 9), p / "Lang" / "FR.lng");
}

// The build installs the language files into Lang/ beside the programs: a program started from
// the build folder (this test program is one) finds a real text in every language.
TEST(TextTable, AProgramOfTheBuildFolderFindsItsLanguageFiles)
{
    const fs::path programFolder = platform::ProgramFolder();
    ASSERT_TRUE(fs::is_directory(programFolder / "Lang")) << programFolder;
    const char* const expected[] = {"Le projet P a été modifié", "Project P has been modified",
                                    "El proyecto P ha sido modificado", "Das Projekt P wurde geändert"};
    for (int language = kLanguageFrench; language <= kLanguageGerman; ++language) {
        CTableTextes table;
        ASSERT_TRUE(LoadLanguageTable(table, language, programFolder)) << language;
        const std::string text = platform::FormatChecked(FindTextInTable(table, 10151), "P");
        EXPECT_EQ(text.rfind(expected[language], 0), 0u) << text;
    }
}

// A lookup by id answers from the index built when the table is read, as a walk of the table in file
// order does: the first line of an id wins wherever its others lie, an id absent from the file has its
// error text, and a table filled without an index (or changed in size since) is walked.
TEST(TextTable, TheIndexAnswersAsTheWalkOfTheTable)
{
    const std::vector<std::string> lines = {"900 neuf cents", "5 cinq", "-2 moins deux", "5 cinq encore",
                                            "300 trois\\ncents", "0 zéro", "900 neuf cents bis", "7 sept",
                                            "-2 moins deux bis", "2147483647 le plus grand"};
    CTableTextes indexed;
    LoadLanguageTableFromLines(indexed, lines);
    EXPECT_EQ(indexed.indexedCount, indexed.nNbTextes);
    CTableTextes walked = indexed;
    walked.byId.clear();
    walked.indexedCount = -1;
    struct Case { int id; std::string expected; };
    const Case cases[] = {{900, "neuf cents"}, {5, "cinq"}, {-2, "moins deux"}, {300, "trois\ncents"},
                          {0, "zéro"}, {7, "sept"}, {2147483647, "le plus grand"}, {6, "#Error ID = 6"},
                          {-2147483647 - 1, "#Error ID = -2147483648"}, {1000, "#Error ID = 1000"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FindTextInTable(indexed, c.id), c.expected) << c.id;
        EXPECT_EQ(FindTextInTable(walked, c.id), c.expected) << c.id;
    }
    // Entries changed in place after the index was built, the count unchanged (a table filled by hand):
    // the lookups answer as the walk does. Entry 1 ("cinq") takes id 6: 5 is then entry 3's; entry 2
    // ("moins deux") then takes id 5, which it holds first: -2 is then entry 8's.
    CTableTextes changed = indexed;
    changed.nIds[1] = 6;
    EXPECT_EQ(FindTextInTable(changed, 6), "cinq");
    EXPECT_EQ(FindTextInTable(changed, 5), "cinq encore");
    changed.nIds[2] = 5;
    EXPECT_EQ(FindTextInTable(changed, 5), "moins deux");
    EXPECT_EQ(FindTextInTable(changed, -2), "moins deux bis");
    // Fewer entries counted than the index was built for: only those are read, by the walk.
    indexed.nNbTextes = 3;
    EXPECT_EQ(FindTextInTable(indexed, 7), "#Error ID = 7");
    EXPECT_EQ(FindTextInTable(indexed, 5), "cinq");
}

} // namespace
