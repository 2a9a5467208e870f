#include "brisquet/QeshmoreDoc.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "brisquet/DeckFile.h"
#include "brisquet/tests/SampleTables.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/ReadFile.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/Settings.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/TempFolder.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace brisquet;
namespace fs = std::filesystem;

// A configuration folder of the test's own for the registry and the recent files.
struct DocumentFixture {
    platform::testing::TempFolder temp;
    std::string oldConfig;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    DeckTables tables;
    QeshmoreDoc doc{tables};
    DocumentFixture()
    {
        if (const char* c = std::getenv("XDG_CONFIG_HOME"))
            oldConfig = c;
        setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
        // The platform's own texts in French, as the program has them (the tests run in its folder).
        platform::UseSuiteFrenchTexts(platform::ProgramFolder());
    }
    ~DocumentFixture()
    {
        if (oldConfig.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    }
};

TEST(Document, NewGivesOneEmptyStep)
{
    DocumentFixture f;
    f.tables = samples::ThreeSteps();
    f.doc.OnNewDocument();
    EXPECT_EQ(f.tables.StepCount, 1);
    EXPECT_TRUE(f.tables.Table2.empty() && f.tables.Table4.empty() && f.tables.DeckTitle.empty());
    EXPECT_EQ(f.doc.Title(), "Sans titre");
    EXPECT_FALSE(f.doc.IsModified());
}

TEST(Document, AnOpenThatFailsLeavesThePreviousDocument)
{
    DocumentFixture f;
    f.tables = samples::ThreeSteps();
    ASSERT_TRUE(f.doc.SaveDocument(f.temp / "trois.bqt"));
    std::ofstream(f.temp / "abime.bqt") << "t\nc\n    1\n     0000000001000000000000000000000000000000003\n"
                                        << "     00001    0    0" << std::string(20, ' ') << "   99    0\n";
    // A rigidity beyond a double on the table-4 card of an otherwise sound deck.
    std::ofstream(f.temp / "infini.bqt") << "t\nc\n    1\n     0000000001000000000000000000000000000001\n"
                                         << "     00000   10" << std::string(5, ' ') << "     1e999\n";
    for (const fs::path& bad : {f.temp / "infini.bqt", f.temp / "absent.bqt", f.temp / "abime.bqt"}) {
        f.messages.Clear();
        EXPECT_FALSE(f.doc.OpenDocument(bad)) << bad;
        EXPECT_EQ(f.messages.Shown().size(), 1u);
        EXPECT_EQ(f.doc.PathName(), f.temp / "trois.bqt") << "the previous document stays, with its name";
        EXPECT_TRUE(f.tables == samples::ThreeSteps());
    }
    EXPECT_EQ(f.messages.Shown()[0].text, f.temp.Path().string() + "/abime.bqt\nligne 5 : courbe de 99 points (0 à 50).");
    f.messages.Clear();
    EXPECT_FALSE(f.doc.OpenDocument(f.temp / "infini.bqt"));
    EXPECT_EQ(f.messages.ShownTexts(),
              std::vector<std::string>{f.temp.Path().string() +
                                       "/infini.bqt\nligne 5, colonnes 21-30 (table 4) : «      1e999 » n'est pas un nombre valide."});
}

// A step whose table-1 count of table 2 disagrees with the flag that keeps it is read as the engine
// reads it, and said once at the open, the file named; the deck's own checks follow.
TEST(Document, AnOpenSaysWhereTheCountOfTable2DisagreesWithItsFlag)
{
    DocumentFixture f;
    const std::string b5(5, ' ');
    std::ofstream(f.temp / "compte.bqt") << "t\nc\n    1\n" << b5 << "    0    0    0    0    0    0    0    0    0   10\n"
                                         << b5 << "   40          2.500E-0011.000E+0001.000E-006\n";
    ASSERT_TRUE(f.doc.OpenDocument(f.temp / "compte.bqt"));
    ASSERT_EQ(f.tables.Table2.size(), 1u);
    EXPECT_EQ(f.tables.Table2[0].IncrementCount, 40);
    ASSERT_EQ(f.messages.Shown().size(), 1u) << "the checks find nothing else";
    EXPECT_EQ(f.messages.Shown()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(f.messages.Shown()[0].text,
              (f.temp / "compte.bqt").string() +
                  "\nligne 4, étape n°1 : la géométrie n'est pas conservée de l'étape précédente (colonnes 11-15 : "
                  "«     0 ») mais la table 1 ne compte pas de carte de table 2 (colonnes 31-35 : «     0 ») ; comme "
                  "calcul-qesh, Brisquet lit la ligne 5 comme la géométrie de l'étape.");
}

// A deck named relative to the folder Brisquet was started in (on the command line, from a shell)
// is run by its full path: the engine and the viewer start in the work folder, where that name
// would be another file or none, and the viewer keeps the deck from a print over it by its path.
TEST(Document, ADeckNamedRelativelyIsRunByItsFullPath)
{
    DocumentFixture f;
    f.tables = samples::ThreeSteps();
    ASSERT_TRUE(WriteDeckFile(f.tables, f.temp / "poutre.bqt", nullptr));
    const fs::path started = fs::current_path();
    fs::current_path(f.temp.Path());
    const bool opened = f.doc.OpenDocument("poutre.bqt");
    const bool saved = f.doc.SaveDocument("copie.bqt");
    fs::current_path(started);
    ASSERT_TRUE(opened && saved);
    EXPECT_EQ(f.doc.DeckPath(), f.temp / "copie.bqt");

    RunSettings settings;
    settings.workFolder = f.temp / "travail";
    settings.runFolder = settings.workFolder / "calcul-0000f00d";
    fs::create_directories(settings.runFolder);
    settings.engine = "/suite/calcul-qesh.qsh";
    settings.viewer = "/suite/res-qesh.orv";
    platform::FakeProcessRunner runner;
    std::vector<std::string> fic;
    runner.SetHandler([&](const platform::ProcessRequest& request) {
        if (request.program == settings.engine)
            for (const auto& [name, value] : request.environment)
                std::ofstream(value) << name;
        else
            platform::ReadTextLines(settings.runFolder / "qesh.fic", platform::TextEncoding::Utf8, fic);
        return platform::FakeProcessRunner::Outcome{};
    });
    EXPECT_EQ(RunCalculation(f.tables, f.doc, settings, runner), RunOutcome::Shown);
    ASSERT_FALSE(runner.Requests().empty());
    EXPECT_EQ(runner.Requests()[0].arguments, std::vector<std::string>{(f.temp / "copie.bqt").string()});
    EXPECT_EQ(fic, QeshFicLines((f.temp / "copie.bqt").string()));
}

TEST(Document, SaveWarnsAboutFaultsAndWritesAllTheSame)
{
    DocumentFixture f;
    f.tables = samples::ThreeSteps();
    f.tables.DeckTitle = std::string(50, 'T');
    f.doc.SetModifiedFlag();
    ASSERT_TRUE(f.doc.SaveDocument(f.temp / "long.bqt"));
    EXPECT_EQ(f.messages.ShownTexts(),
              (std::vector<std::string>{"Le titre du calcul dépasse 45 caractères.", kSavedDespiteErrors}));
    EXPECT_FALSE(f.doc.IsModified());
    DeckTables read;
    ASSERT_TRUE(ReadDeckFile(f.temp / "long.bqt", read, nullptr));
    EXPECT_EQ(read.DeckTitle, std::string(50, 'T'));

    // Opening it shows the fault once and keeps the data as read.
    f.messages.Clear();
    ASSERT_TRUE(f.doc.OpenDocument(f.temp / "long.bqt"));
    EXPECT_EQ(f.messages.ShownTexts(), std::vector<std::string>{"Le titre du calcul dépasse 45 caractères."});
    EXPECT_EQ(f.tables.DeckTitle, std::string(50, 'T'));
}

TEST(Document, SaveSaysWhenCharactersBecameQuestionMarks)
{
    DocumentFixture f;
    f.tables = samples::ThreeSteps();
    f.tables.DeckTitle = "Pieu ≤ 0,6 m → phase 2";  // two characters outside Windows-1252
    ASSERT_TRUE(f.doc.SaveDocument(f.temp / "signes.bqt"));
    EXPECT_EQ(f.messages.ShownTexts(),
              std::vector<std::string>{
                  "2 caractère(s) que le fichier Brisquet ne peut pas contenir ont été enregistrés sous la forme « ? »."});
    DeckTables read;
    ASSERT_TRUE(ReadDeckFile(f.temp / "signes.bqt", read, nullptr));
    EXPECT_EQ(read.DeckTitle, "Pieu ? 0,6 m ? phase 2");
}

// The settings file (last folder, recent decks) that is no regular file: the settings library reads
// none, and Brisquet said nothing. It is named as the window opens; the folder stays empty.
TEST(Document, ASettingsFileThatIsNoRegularFileIsNamedAtStart)
{
    DocumentFixture f;
    const std::filesystem::path settings = f.temp / "config" / "ORVA" / "Brisquet.ini";
    std::filesystem::create_directories(settings.parent_path());
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    f.doc.ReadLastFolder();
    EXPECT_EQ(f.doc.LastFolder(), "");
    ASSERT_EQ(f.messages.Shown().size(), 1u);
    EXPECT_EQ(f.messages.Shown()[0].icon, platform::MessageIcon::Warning);
    EXPECT_NE(f.messages.ShownTexts()[0].find(settings.string() + " n'est pas un fichier ordinaire"), std::string::npos)
        << f.messages.ShownTexts()[0];
}

TEST(Document, LastFolderKeptOnAFreshAccountAndRecentFilesListed)
{
    DocumentFixture f;
    f.doc.RememberOpenFolder("/home/etudes/poutre.dat");
    EXPECT_EQ(f.doc.LastFolder(), "/home/etudes/");
    f.doc.RememberOpenFolder({});  // cancelled: the folder is written back as it is
    QeshmoreDoc later(f.tables);
    later.ReadLastFolder();
    EXPECT_EQ(later.LastFolder(), "/home/etudes/");

    f.tables = samples::ThreeSteps();
    for (const char* name : {"a.bqt", "b.bqt", "c.bqt", "d.bqt", "e.bqt", "b.bqt"})
        ASSERT_TRUE(f.doc.SaveDocument(f.temp / name));
    const std::string folder = f.temp.Path().string() + "/";
    EXPECT_EQ(f.doc.RecentFiles(),
              (std::vector<std::string>{folder + "b.bqt", folder + "e.bqt", folder + "d.bqt", folder + "c.bqt"}));
}

// A save that fails says why in French, never with the C library's English text; the document
// keeps its name and stays modified.
TEST(Document, SaveThatFailsSaysWhyInFrench)
{
    DocumentFixture f;
    f.doc.OnNewDocument();
    // A deck the checks pass (a geometry and iterations): the save's own message alone.
    f.tables.Control(1)[MaxIterations] = 20;
    f.tables.Control(1)[CardsTable2] = 1;
    f.tables.Table2.push_back({40, 0.25, 1, 1e-4, 0, 0, 1});
    const fs::path target = f.temp / "absent" / "poutre.bqt";
    EXPECT_FALSE(f.doc.SaveDocument(target));
    ASSERT_EQ(f.messages.Shown().size(), 1u);
    const std::string text = f.messages.ShownTexts()[0];
    EXPECT_EQ(text.rfind("Impossible d'enregistrer le fichier " + target.string() + " : ", 0), 0u) << text;
    const std::string french = platform::SystemErrorText(ENOENT, "fr");
    if (!french.empty()) {
        EXPECT_NE(text.find(french), std::string::npos) << text;
    }
    EXPECT_EQ(text.find(std::strerror(ENOENT)), std::string::npos) << text;
    EXPECT_EQ(text.find("cannot"), std::string::npos) << text;
    EXPECT_TRUE(f.doc.PathName().empty());
}

}  // namespace

// A settings file the settings library refuses (a NUL byte in a value): the folder and the recent
// list stay empty, it is said once (not at every window that opens), and it is never written over.
TEST(Document, ADamagedSettingsFileIsSaidOnceAndLeftAsItIs)
{
    DocumentFixture f;
    const std::filesystem::path settings = f.temp / "config" / "ORVA" / "Brisquet.ini";
    std::filesystem::create_directories(settings.parent_path());
    const std::string damaged = std::string("[Settings]\nLastPath=/home/moi\0/x\n", 33);
    {
        std::ofstream(settings, std::ios::binary) << damaged;
    }
    f.doc.ReadLastFolder();
    f.doc.ReadLastFolder();
    EXPECT_EQ(f.doc.LastFolder(), "");
    EXPECT_EQ(f.messages.ShownIds(), std::vector<int>{platform::kDamagedSettingsFileText});
    EXPECT_NE(f.messages.ShownTexts()[0].find(settings.string()), std::string::npos) << f.messages.ShownTexts()[0];
    f.doc.RememberOpenFolder(f.temp / "ailleurs" / "x.bqt");
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(settings, bytes));
    EXPECT_EQ(bytes, damaged);
}

// Brisquet.ini as a link to the open deck: the recent list went into the deck. Nothing goes into it
// (said once), and the deck saves and opens again as a deck.
TEST(Document, ASettingsFileThatIsTheOpenDeckIsNeverWrittenInto)
{
    DocumentFixture f;
    f.tables = samples::ThreeSteps();
    f.tables.Control(1)[MaxIterations] = 20; // a deck the checks pass: the settings' messages alone
    const fs::path deck = f.temp / "poutre.bqt";
    ASSERT_TRUE(f.doc.SaveDocument(deck));
    const fs::path settings = f.temp / "config" / "ORVA" / "Brisquet.ini";
    fs::remove(settings);
    fs::create_symlink(deck, settings);
    std::string before;
    ASSERT_TRUE(platform::ReadFileBytes(deck, before));
    f.messages.Clear();
    ASSERT_TRUE(f.doc.OpenDocument(deck));
    ASSERT_TRUE(f.doc.SaveDocument(deck));
    std::string after;
    ASSERT_TRUE(platform::ReadFileBytes(deck, after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(f.messages.ShownIds(), std::vector<int>{46802}) << "said once";
    EXPECT_NE(f.messages.ShownTexts()[0].find(deck.string() + ", que le programme a ouvert"), std::string::npos)
        << f.messages.ShownTexts()[0];
    EXPECT_TRUE(f.doc.OpenDocument(deck));
}

// Another program holds the settings folder's lock: the first recent-list write waits for it and
// says so, later ones do not wait, and the list is written whole or not at all (it was left with
// "File4=" alone).
TEST(Document, AHeldSettingsLockIsWaitedForOnceAndTheListIsWrittenWhole)
{
    DocumentFixture f;
    f.tables = samples::ThreeSteps();
    f.tables.Control(1)[MaxIterations] = 20; // a deck the checks pass: the settings' messages alone
    for (const char* name : {"a.bqt", "b.bqt", "c.bqt", "d.bqt"})
        ASSERT_TRUE(f.doc.SaveDocument(f.temp / name));
    const fs::path settings = f.temp / "config" / "ORVA" / "Brisquet.ini";
    std::string before;
    ASSERT_TRUE(platform::ReadFileBytes(settings, before));
    const int holder = ::open(settings.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    platform::Settings::SetDefaultLockTimeout(std::chrono::milliseconds(200));
    f.messages.Clear();
    EXPECT_TRUE(f.doc.OpenDocument(f.temp / "a.bqt"));
    EXPECT_TRUE(f.doc.OpenDocument(f.temp / "b.bqt"));
    std::string during;
    ASSERT_TRUE(platform::ReadFileBytes(settings, during));
    EXPECT_EQ(during, before) << "the list as it was";
    EXPECT_EQ(f.messages.ShownIds(), std::vector<int>{46803}) << "said once";
    ::close(holder);
    platform::Settings::SetDefaultLockTimeout(platform::Settings::kDefaultLockTimeout);
    EXPECT_TRUE(f.doc.OpenDocument(f.temp / "c.bqt"));
    const std::string folder = f.temp.Path().string() + "/";
    EXPECT_EQ(f.doc.RecentFiles(),
              (std::vector<std::string>{folder + "c.bqt", folder + "d.bqt", folder + "b.bqt", folder + "a.bqt"}));
}
