#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/AtomicFile.h"
#include "platform/core/ReadFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/TempFolder.h"
#include "tarvane/document/DocumentShell.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/document/View3DState.h"
#include "tarvane/document/tests/ProjectFixtures.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/TextTable.h"

namespace fs = std::filesystem;
using platform::MessageAnswer;

namespace {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        had_ = std::getenv(name) != nullptr;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// The shell as the document sees it: records what it was asked and answers Save As from a script.
class FakeShell : public DocumentShell {
public:
    void RefreshFrameMenus() override { calls += "menus "; }
    void RefreshDashboard() override { calls += "dashboard "; }
    void ApplyDashboardMode(bool remark) override { calls += remark ? "mode(true) " : "mode(false) "; }
    void TranslateDashboardTexts() override { calls += "translate "; }
    void RecomputeOedometricSublayers() override { calls += "oedometric "; }
    bool IsDashboardVisible() const override { return dashboard; }
    void SetDashboardVisible(bool visible) override { dashboard = visible; }
    fs::path AskSaveAsPath(const fs::path&) override
    {
        ++saveAsAsked;
        return saveAsAnswer;
    }

    std::string calls;
    bool dashboard = true;
    fs::path saveAsAnswer;
    int saveAsAsked = 0;
};

using fixtures::ReadAll;

// A document in a temporary world: its own configuration, data and program folders.
class DocumentTest : public ::testing::Test {
protected:
    DocumentTest()
        : config_("XDG_CONFIG_HOME", (temp_.Path() / "config").string()),
          data_("XDG_DATA_HOME", (temp_.Path() / "data").string())
    {
        fs::create_directories(temp_.Path() / "program");
        fs::create_directories(temp_.Path() / "projects");
        g_programFolder = temp_.Path() / "program";
        g_userDataFolder = temp_.Path() / "data";
        document_.SetShell(&shell_);
        ResetProjectRecords(CurrentProject());
    }
    ~DocumentTest() override
    {
        g_programFolder.clear();
        g_userDataFolder.clear();
    }

    fs::path Project(const std::string& name) const { return temp_.Path() / "projects" / name; }

    platform::testing::TempFolder temp_;
    ScopedEnv config_;
    ScopedEnv data_;
    platform::RecordingUserMessages messages_;
    platform::ScopedUserMessages useMessages_{messages_};
    FakeShell shell_;
    CTarvaneDoc document_;
};

TEST_F(DocumentTest, NewProjectHasOneEmptyElementInEveryList)
{
    CurrentProject() = fixtures::FullProject();
    g_view3DDistance = 12.0;
    document_.SetModifiedFlag();
    ASSERT_TRUE(document_.OnNewDocument());
    const CProjet& p = CurrentProject();
    for (int kind = 0; kind < kSoundingKindCount; ++kind) {
        ASSERT_EQ(p.DonneesGenerales.GetSoundings(kind).size(), 1u) << kind;
        EXPECT_EQ(p.DonneesGenerales.GetSoundings(kind)[0].Count(), 0) << kind;
        EXPECT_EQ(p.currentSounding[static_cast<std::size_t>(kind)], 0) << kind;
    }
    for (const auto* lists : {&p.imposedGroupe, &p.imposedPenetroProf, &p.imposedPressioProf, &p.imposedIR}) {
        ASSERT_EQ(lists->size(), 1u);
        EXPECT_EQ(lists->front().nNbIntervalles, 0);
    }
    ASSERT_EQ(p.soundingsOedo.size(), 1u);
    EXPECT_EQ(p.soundingsOedo[0].nNbCouches, 0);
    EXPECT_EQ(p.ConfigSortie.g_testKind, 6);
    EXPECT_EQ(g_view3DDistance, 70.0);
    EXPECT_TRUE(document_.GetPathName().empty());
    EXPECT_FALSE(document_.IsModified());
    EXPECT_EQ(shell_.calls, "menus dashboard ");
}

TEST_F(DocumentTest, RefusedFileLeavesTheOpenProjectItsNameAndItsFile)
{
    CurrentProject() = fixtures::FullProject();
    ASSERT_TRUE(document_.OnSaveDocument(Project("a.tvx")));
    CurrentProject().Cartouche.sTitreCalcul = "changé";
    document_.SetModifiedFlag();

    platform::WriteFileAtomically(Project("b.tvx"), fixtures::Utf16File("Projet V9\n#MODULE\n0\n"));
    const std::string before = ReadAll(Project("b.tvx"));
    EXPECT_FALSE(document_.OnOpenDocument(Project("b.tvx")));
    EXPECT_EQ(messages_.ShownIds(), std::vector<int>{10126});
    EXPECT_FALSE(document_.OnOpenDocument(Project("missing.tvx")));
    EXPECT_EQ(messages_.ShownIds().back(), 10607);
    if (const char* source = std::getenv("TARVANE_SOURCE_DIR")) {
        // The reason in the language of the sentence that quotes it, not the system's English.
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, 0, source));
        EXPECT_FALSE(document_.OnOpenDocument(Project("missing.tvx")));
        const std::string missing = messages_.Shown().back().text;
        g_TableTextesInterface = CTableTextes();
        EXPECT_NE(missing.find("Impossible de lire le fichier " + Project("missing.tvx").string()), std::string::npos)
            << missing;
        EXPECT_EQ(missing.find("cannot"), std::string::npos) << missing;
        EXPECT_EQ(missing.find("No such file"), std::string::npos) << missing;
    }

    EXPECT_EQ(document_.GetPathName(), Project("a.tvx"));
    EXPECT_TRUE(document_.IsModified());
    EXPECT_EQ(CurrentProject().Cartouche.sTitreCalcul, "changé");
    EXPECT_EQ(CurrentProject().calcModule, 1);
    // Save goes to the open project's file, never to the refused one.
    ASSERT_TRUE(document_.DoSave(false));
    EXPECT_EQ(ReadAll(Project("b.tvx")), before);
    EXPECT_NE(ReadAll(Project("a.tvx")).find(fixtures::Utf16File("changé")), std::string::npos);
}

TEST_F(DocumentTest, OpenReadsTheProjectAndRefreshesTheShell)
{
    CProjet saved = fixtures::FullProject();
    saved.ConfigSortie.g_testKind = 5;
    ASSERT_TRUE(platform::WriteFileAtomically(Project("oedo.tvx"), WriteProjectFile(saved)));
    int pipeline = 0; // stands for the program's contour pipeline, which the project does not own
    CurrentProject().FeuilleResultat.pPipelineContour = reinterpret_cast<CPipelineContour*>(&pipeline);
    ASSERT_TRUE(document_.OnOpenDocument(Project("oedo.tvx")));
    fixtures::ExpectSameProject(saved, CurrentProject());
    EXPECT_EQ(CurrentProject().FeuilleResultat.pPipelineContour, reinterpret_cast<CPipelineContour*>(&pipeline));
    CurrentProject().FeuilleResultat.pPipelineContour = nullptr;
    EXPECT_EQ(shell_.calls, "oedometric translate menus dashboard mode(true) ");
    EXPECT_EQ(document_.GetTitle(), "oedo.tvx");
    EXPECT_FALSE(document_.IsModified());
    EXPECT_TRUE(messages_.Shown().empty());

    // A damaged file opens with a warning that tells what was reset.
    platform::WriteFileAtomically(Project("damaged.tvx"), fixtures::Utf16File("Tarvane V1.4.8\n#VALIMPIR\n-3\n"));
    ASSERT_TRUE(document_.OnOpenDocument(Project("damaged.tvx")));
    EXPECT_EQ(messages_.ShownIds(), std::vector<int>{10600});
    // What is open is not what the file holds: leaving, a new project or a calculation ask first.
    EXPECT_TRUE(document_.IsModified());

    // A whole file cut short (here after its title block) warns too.
    const std::string whole = fixtures::TextOf(WriteProjectFile(saved));
    const std::string cut = whole.substr(0, whole.find("#MODELESONDAGE"));
    platform::WriteFileAtomically(Project("cut.tvx"), fixtures::Utf16File(cut));
    ASSERT_TRUE(document_.OnOpenDocument(Project("cut.tvx")));
    EXPECT_EQ(messages_.ShownIds(), (std::vector<int>{10600, 10600}));
    EXPECT_TRUE(document_.IsModified());
}

TEST_F(DocumentTest, SaveBeforeCalculation)
{
    struct Case {
        const char* why;
        bool saved;                 // the project has a file
        bool modified;
        MessageAnswer answer;       // to text 10151
        const char* saveAs;         // the Save As answer, "" cancels
        bool folderGone;            // the project's folder was removed: the save fails
        bool expected;
        std::vector<int> shown;
        int saveAsAsked;
    };
    const Case cases[] = {
        {"saved and not modified: no question", true, false, MessageAnswer::Ok, "", false, true, {}, 0},
        {"never saved: Save As, cancelled", false, false, MessageAnswer::Ok, "", false, false, {}, 1},
        {"never saved: Save As to a file", false, true, MessageAnswer::Ok, "new.tvx", false, true, {}, 1},
        {"modified: OK saves", true, true, MessageAnswer::Ok, "", false, true, {10151}, 0},
        {"modified: Cancel stops", true, true, MessageAnswer::Cancel, "", false, false, {10151}, 0},
        {"modified, its folder removed: Save As offered, cancelled, stops the calculation", true, true,
         MessageAnswer::Ok, "", true, false, {10151, 52303}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        messages_.Clear();
        shell_.saveAsAsked = 0;
        fs::create_directories(temp_.Path() / "case");
        const fs::path file = temp_.Path() / "case" / "p.tvx";
        document_.OnNewDocument();
        if (c.saved) {
            ASSERT_TRUE(document_.OnSaveDocument(file));
        }
        CurrentProject().Cartouche.sTitreCalcul = "modifié";
        document_.SetModifiedFlag(c.modified);
        shell_.saveAsAnswer = *c.saveAs ? temp_.Path() / "case" / c.saveAs : fs::path();
        if (c.folderGone)
            fs::remove_all(temp_.Path() / "case");
        messages_.Clear();
        messages_.QueueAnswer(c.answer);
        EXPECT_EQ(document_.SaveBeforeCalculation(), c.expected);
        EXPECT_EQ(messages_.ShownIds(), c.shown);
        EXPECT_EQ(shell_.saveAsAsked, c.saveAsAsked);
        if (c.expected) {
            EXPECT_FALSE(document_.IsModified());
            EXPECT_TRUE(fs::exists(document_.GetPathName()));
        }
        fs::remove_all(temp_.Path() / "case");
    }
}

TEST_F(DocumentTest, AProjectReadWithDamageIsSavedOnlyWhenAPersonSaysSo)
{
    // A flipped letter in "#FONDATION": the footing is not read and keeps its defaults.
    CProjet saved = fixtures::FullProject();
    std::string text = fixtures::TextOf(WriteProjectFile(saved));
    text.replace(text.find("#FONDATION\n"), 10, "#FONDATIPN");
    const std::string bytes = fixtures::Utf16File(text);
    const fs::path file = Project("damaged.tvx");
    ASSERT_TRUE(platform::WriteFileAtomically(file, bytes));
    const auto fileBytes = [&] {
        std::string now;
        platform::ReadFileBytes(file, now);
        return now;
    };
    ASSERT_TRUE(document_.OnOpenDocument(file));
    ASSERT_TRUE(document_.ReadWithDamage());
    messages_.Clear();

    // Without a person: the calculation goes on, nothing is asked and the file stays as it was.
    EXPECT_TRUE(document_.SaveBeforeCalculation(false));
    EXPECT_TRUE(messages_.Shown().empty());
    EXPECT_EQ(fileBytes(), bytes);
    EXPECT_TRUE(document_.IsModified());

    // With a person: the question says the file was damaged, Enter (its default) and Cancel keep it.
    messages_.QueueAnswer(MessageAnswer::Cancel);
    EXPECT_FALSE(document_.SaveBeforeCalculation(true));
    ASSERT_EQ(messages_.ShownIds(), std::vector<int>{42201});
    EXPECT_EQ(messages_.Shown()[0].buttons, platform::MessageButtons::OkCancel);
    EXPECT_EQ(platform::DefaultAnswer(messages_.Shown()[0]), MessageAnswer::Cancel);
    EXPECT_EQ(fileBytes(), bytes);

    // OK saves the project as it is open; the question is then the plain one.
    messages_.Clear();
    messages_.QueueAnswer(MessageAnswer::Ok);
    EXPECT_TRUE(document_.SaveBeforeCalculation(true));
    EXPECT_EQ(messages_.ShownIds(), std::vector<int>{42201});
    EXPECT_NE(fileBytes(), bytes);
    EXPECT_FALSE(document_.ReadWithDamage());
    document_.SetModifiedFlag();
    messages_.Clear();
    messages_.QueueAnswer(MessageAnswer::Ok);
    EXPECT_TRUE(document_.SaveBeforeCalculation(true));
    EXPECT_EQ(messages_.ShownIds(), std::vector<int>{10151});
}

TEST_F(DocumentTest, GeneratedFilesAreDeletedOnlyWhenTheProgramWroteThem)
{
    ASSERT_TRUE(document_.OnSaveDocument(Project("projet.v2.tvx")));
    EXPECT_EQ(document_.GetResultsFilePath(), Project("projet.v2.res"));
    EXPECT_EQ(document_.GetContourPicturePath(), Project("projet.v2_contour.tiff"));
    EXPECT_EQ(document_.GetEngineDeckPath(), Project("projet.v2_Qesh.bqt"));

    const auto write = [](const fs::path& path, const std::string& text) { platform::WriteFileAtomically(path, text); };
    write(document_.GetResultsFilePath(), "résultats");
    write(document_.GetContourPicturePath(), "image");
    write(Project("notes.txt"), "the user's");
    const fs::path elsewhere = temp_.Path() / "program" / "projet.res";
    write(elsewhere, "not beside the project");
    EXPECT_TRUE(document_.AddGeneratedFile(document_.GetResultsFilePath()));
    EXPECT_TRUE(document_.AddGeneratedFile(document_.GetContourPicturePath()));
    EXPECT_FALSE(document_.AddGeneratedFile(elsewhere)) << "not in the project's folder";
    EXPECT_FALSE(document_.AddGeneratedFile(Project("absent.res"))) << "not written";

    // Save keeps them.
    ASSERT_TRUE(document_.DoSave(false));
    EXPECT_TRUE(fs::exists(document_.GetResultsFilePath()));

    // The user replaced the picture by a file of their own: it is kept.
    write(document_.GetContourPicturePath(), "the user's own picture");
    const fs::path results = document_.GetResultsFilePath();
    const fs::path picture = document_.GetContourPicturePath();
    document_.OnNewDocument();
    EXPECT_FALSE(fs::exists(results));
    EXPECT_TRUE(fs::exists(picture));
    EXPECT_TRUE(fs::exists(Project("notes.txt")));
    EXPECT_TRUE(fs::exists(elsewhere));
    EXPECT_TRUE(document_.GetGeneratedFiles().empty());

    // Without a name the engine deck goes to the user data folder.
    EXPECT_EQ(document_.GetEngineDeckPath(), temp_.Path() / "data" / "QeshTmp.bqt");
}

// The cleanup deletes the file the calculation wrote and nothing else: not a file of the same name,
// size and time that a relative path or a project folder swapped for a link would now designate.
TEST_F(DocumentTest, GeneratedFilesAreKnownByTheirResolvedPathAndInode)
{
    const fs::path other = temp_.Path() / "other";
    fs::create_directories(other);
    const auto twin = [](const fs::path& original, const fs::path& copy) {
        platform::WriteFileAtomically(copy, "résultats");
        fs::last_write_time(copy, fs::last_write_time(original));
    };

    // A relative path recorded before the current folder changed.
    ASSERT_TRUE(document_.OnSaveDocument(Project("projet.tvx")));
    platform::WriteFileAtomically(Project("projet.res"), "résultats");
    twin(Project("projet.res"), other / "projet.res");
    const fs::path saved = fs::current_path();
    fs::current_path(Project(""));
    const bool added = document_.AddGeneratedFile("projet.res");
    fs::current_path(other);
    document_.OnNewDocument();
    fs::current_path(saved);
    EXPECT_TRUE(added);
    EXPECT_FALSE(fs::exists(Project("projet.res"))) << "the file the calculation wrote goes";
    EXPECT_TRUE(fs::exists(other / "projet.res")) << "a file of the same name elsewhere stays";

    // The project folder swapped for a link to another folder holding a twin of the file.
    const fs::path folder = temp_.Path() / "swapped";
    fs::create_directories(folder);
    ASSERT_TRUE(document_.OnSaveDocument(folder / "p.tvx"));
    platform::WriteFileAtomically(folder / "p.res", "résultats");
    ASSERT_TRUE(document_.AddGeneratedFile(folder / "p.res"));
    fs::rename(folder, temp_.Path() / "swapped.old");
    twin(temp_.Path() / "swapped.old" / "p.res", other / "p.res");
    fs::create_directory_symlink(other, folder);
    document_.OnNewDocument();
    EXPECT_TRUE(fs::exists(other / "p.res")) << "not the file the calculation wrote";
    EXPECT_TRUE(fs::exists(temp_.Path() / "swapped.old" / "p.res"));
}

TEST_F(DocumentTest, GeneratedFilesGoWhenTheDocumentIsDestroyed)
{
    fs::path results;
    {
        CTarvaneDoc other;
        ASSERT_TRUE(other.OnSaveDocument(Project("x.tvx")));
        results = other.GetResultsFilePath();
        platform::WriteFileAtomically(results, "r");
        ASSERT_TRUE(other.AddGeneratedFile(results));
        EXPECT_EQ(g_document, &other);
    }
    EXPECT_FALSE(fs::exists(results));
    EXPECT_EQ(g_document, nullptr);
}

TEST_F(DocumentTest, SaveModifiedAsksBeforeTheProjectIsReplaced)
{
    struct Case {
        bool modified;
        MessageAnswer answer;
        bool goOn;
        bool saved;
    };
    const Case cases[] = {
        {false, MessageAnswer::Yes, true, false},
        {true, MessageAnswer::Yes, true, true},
        {true, MessageAnswer::No, true, false},
        {true, MessageAnswer::Cancel, false, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(document_.OnSaveDocument(Project("s.tvx")));
        const std::string before = ReadAll(Project("s.tvx"));
        CurrentProject().ChargeColBal.dCharge += 1.0;
        document_.SetModifiedFlag(c.modified);
        messages_.Clear();
        messages_.QueueAnswer(c.answer);
        EXPECT_EQ(document_.SaveModified(), c.goOn);
        EXPECT_EQ(messages_.ShownIds(), c.modified ? std::vector<int>{10612} : std::vector<int>{});
        EXPECT_EQ(ReadAll(Project("s.tvx")) != before, c.saved);
    }
}


// A project the user write-protected (chmod a-w) is not replaced by Save, Ctrl+S or the save before a
// calculation: the save says so and offers Save As; No leaves the file and the modified project as they
// are. The rename over the file went over its protection, the file replaced with its mode kept.
TEST_F(DocumentTest, AWriteProtectedProjectIsNotReplacedAndSaveAsIsOffered)
{
    ASSERT_TRUE(document_.OnSaveDocument(Project("protege.tvx")));
    const fs::path project = Project("protege.tvx");
    fs::permissions(project, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string bytes = ReadAll(project);
    struct stat before {};
    ASSERT_EQ(::stat(project.c_str(), &before), 0);
    const auto sameFile = [&] {
        struct stat now {};
        return ::stat(project.c_str(), &now) == 0 && now.st_ino == before.st_ino && ReadAll(project) == bytes;
    };
    struct Case {
        MessageAnswer answer;
        fs::path saveAs; // the Save As box's answer, empty for Cancel
        bool saved;
        const char* why;
    };
    const Case cases[] = {
        {MessageAnswer::No, {}, false, "No: nothing written"},
        {MessageAnswer::Yes, {}, false, "Yes, then Cancel in the Save As box"},
        {MessageAnswer::Yes, Project("copie.tvx"), true, "Yes, then another name"},
    };
    for (const Case& c : cases) {
        for (const bool calculation : {false, true}) {
            ASSERT_TRUE(document_.OnOpenDocument(project)) << c.why;
            CurrentProject().ChargeColBal.dCharge += 1.0;
            document_.SetModifiedFlag();
            messages_.Clear();
            if (calculation)
                messages_.QueueAnswer(MessageAnswer::Ok); // "save before the calculation?"
            messages_.QueueAnswer(c.answer);
            shell_.saveAsAsked = 0;
            shell_.saveAsAnswer = c.saveAs;
            const bool saved = calculation ? document_.SaveBeforeCalculation(true) : document_.DoSave(false);
            EXPECT_EQ(saved, c.saved) << c.why;
            const std::vector<int> asked = calculation ? std::vector<int>{10151, 51401} : std::vector<int>{51401};
            EXPECT_EQ(messages_.ShownIds(), asked) << c.why;
            EXPECT_EQ(messages_.Shown().back().buttons, platform::MessageButtons::YesNo) << c.why;
            EXPECT_EQ(shell_.saveAsAsked, c.answer == MessageAnswer::Yes ? 1 : 0) << c.why;
            EXPECT_TRUE(sameFile()) << c.why;
            EXPECT_EQ(document_.GetPathName(), c.saved ? c.saveAs : project) << c.why;
            EXPECT_EQ(document_.IsModified(), !c.saved) << c.why;
            if (c.saved) {
                EXPECT_NE(ReadAll(c.saveAs), bytes) << c.why;
                fs::remove(c.saveAs);
            }
        }
    }
}

// A project saved into a folder the user may not write (here one nobody may write, which root keeps
// too): the save says so and offers another name; No writes nothing,
// Yes saves under the name chosen in the Save As box.
TEST_F(DocumentTest, ASaveIntoAFolderTheUserMayNotWriteOffersAnotherName)
{
    const fs::path closed = Project("ferme");
    fs::create_directories(closed);
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path project = closed / "nouveau.tvx";
    struct Case {
        MessageAnswer answer;
        fs::path saveAs;
        bool saved;
    };
    const Case cases[] = {{MessageAnswer::No, {}, false}, {MessageAnswer::Yes, Project("ailleurs.tvx"), true}};
    for (const Case& c : cases) {
        messages_.Clear();
        messages_.QueueAnswer(c.answer);
        shell_.saveAsAsked = 0;
        shell_.saveAsAnswer = c.saveAs;
        EXPECT_EQ(document_.OnSaveDocument(project), c.saved);
        ASSERT_EQ(messages_.ShownIds(), std::vector<int>{52300});
        EXPECT_EQ(messages_.Shown().front().buttons, platform::MessageButtons::YesNo);
        EXPECT_EQ(shell_.saveAsAsked, c.saved ? 1 : 0);
        EXPECT_TRUE(fs::is_empty(closed));
        EXPECT_EQ(fs::exists(c.saveAs), c.saved);
    }
    fs::permissions(closed, fs::perms::owner_all);
}

// Two programs on one project: a save over the file asks first when the file is no longer the one
// this program read or last wrote; No (the default) leaves the other program's changes.
TEST_F(DocumentTest, ASaveOverAFileWrittenMeanwhileAsksFirst)
{
    CProjet saved = fixtures::FullProject();
    ASSERT_TRUE(platform::WriteFileAtomically(Project("commun.tvx"), WriteProjectFile(saved)));
    ASSERT_TRUE(document_.OnOpenDocument(Project("commun.tvx")));
    // Saved by this program: its own write is no one else's.
    ASSERT_TRUE(document_.DoSave(false));
    ASSERT_TRUE(document_.DoSave(false));
    EXPECT_TRUE(messages_.Shown().empty());

    // Another program saves the project (another choice of test kind).
    CProjet other = saved;
    other.ConfigSortie.g_testKind = saved.ConfigSortie.g_testKind == 2 ? 3 : 2;
    ASSERT_TRUE(platform::WriteFileAtomically(Project("commun.tvx"), WriteProjectFile(other)));
    const std::string theirs = ReadAll(Project("commun.tvx"));

    // The default answer (No): nothing written, the project stays modified for a later save.
    document_.SetModifiedFlag();
    EXPECT_FALSE(document_.DoSave(false));
    ASSERT_EQ(messages_.ShownIds(), std::vector<int>{45822});
    EXPECT_EQ(messages_.Shown()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(platform::DefaultAnswer(messages_.Shown()[0]), MessageAnswer::No);
    EXPECT_EQ(ReadAll(Project("commun.tvx")), theirs);
    EXPECT_TRUE(document_.IsModified());
    // The calculation's save is a save too.
    messages_.Clear();
    EXPECT_FALSE(document_.SaveBeforeCalculation(true));
    EXPECT_EQ(ReadAll(Project("commun.tvx")), theirs);

    // Yes writes this program's project, and later saves ask nothing.
    messages_.Clear();
    messages_.QueueAnswer(MessageAnswer::Yes);
    EXPECT_TRUE(document_.DoSave(false));
    EXPECT_EQ(messages_.ShownIds(), std::vector<int>{45822});
    EXPECT_NE(ReadAll(Project("commun.tvx")), theirs);
    messages_.Clear();
    EXPECT_TRUE(document_.DoSave(false));
    EXPECT_TRUE(messages_.Shown().empty());

    // Save As onto another file, or a project whose file is gone, has nothing of another's to lose.
    ASSERT_TRUE(platform::WriteFileAtomically(Project("commun.tvx"), WriteProjectFile(other)));
    shell_.saveAsAnswer = Project("autre.tvx");
    EXPECT_TRUE(document_.DoSave(true));
    fs::remove(Project("autre.tvx"));
    EXPECT_TRUE(document_.DoSave(false));
    EXPECT_TRUE(messages_.Shown().empty());
}

} // namespace
