// A project never holds another project's values: every sample opened and computed right after every
// other one saves the bytes and computes the results it gives when it is the first project of the
// program, and a new project after any sample is the new project of a fresh program.

#include "tarvane/document/GeneratedFiles.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/run/tests/RunTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace runtest;

namespace {

std::vector<fs::path> Samples()
{
    std::vector<fs::path> samples;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "examples" / "projects"))
        if (entry.path().extension() == ".tvx")
            samples.push_back(entry.path());
    std::sort(samples.begin(), samples.end());
    return samples;
}

// Every ordered pair (a, b) of n samples once as neighbours: an Euler circuit of the complete
// directed graph (Hierholzer), n (n - 1) + 1 visits starting and ending at 0.
std::vector<int> EveryPairInARow(int n)
{
    std::vector<std::vector<int>> left(static_cast<std::size_t>(n));
    for (int v = 0; v < n; ++v)
        for (int w = n - 1; w >= 0; --w)
            if (w != v)
                left[static_cast<std::size_t>(v)].push_back(w);
    std::vector<int> stack{0}, circuit;
    while (!stack.empty()) {
        std::vector<int>& next = left[static_cast<std::size_t>(stack.back())];
        if (next.empty()) {
            circuit.push_back(stack.back());
            stack.pop_back();
        } else {
            stack.push_back(next.back());
            next.pop_back();
        }
    }
    std::reverse(circuit.begin(), circuit.end());
    return circuit;
}

// What a project is and computes: the file it saves, the results file and CSV export of its
// calculation, and the messages shown on the way.
struct Outcome {
    std::string saved, results, csv;
    std::vector<int> messages;
    bool ran = false;
};

// Opens `file` in the program's current project and document, saves it aside and computes it.
Outcome OpenSaveAndCompute(CTarvaneDoc& document, const fs::path& file, const fs::path& saved)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    Outcome out;
    EXPECT_TRUE(document.OnOpenDocument(file)) << file;
    std::string error;
    EXPECT_TRUE(WriteProjectFile(CurrentProject(), saved, error)) << error;
    out.saved = Bytes(saved);
    ConsoleRunHost host;
    out.ran = OnRunCalculation(document, host);
    fs::path csv;
    if (out.ran && host.WriteCsv(file, &csv))
        out.csv = Bytes(csv);
    out.results = Bytes(ResultsFilePath(file));
    out.messages = messages.ShownIds();
    return out;
}

} // namespace

TEST(ProjectSequence, EverySampleAfterEveryOtherSavesAndComputesAsWhenOpenedFirst)
{
    LoadFrenchTexts();
    SetContourRenderer(nullptr);
    Scratch scratch("sequence");
    const std::vector<fs::path> samples = Samples();
    ASSERT_GE(samples.size(), 7u);
    // Each sample in a folder of its own, where its results are written.
    std::vector<fs::path> files;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const fs::path folder = scratch.folder / std::to_string(i);
        fs::create_directories(folder);
        files.push_back(folder / samples[i].filename());
        fs::copy_file(samples[i], files.back());
    }

    std::vector<Outcome> first;
    for (const fs::path& file : files) {
        CProjet project;
        ScopedCurrentProject current(project);
        CTarvaneDoc document;
        first.push_back(OpenSaveAndCompute(document, file, file.parent_path() / "saved.tvx"));
        EXPECT_TRUE(first.back().ran) << file;
    }

    CProjet project;
    ScopedCurrentProject current(project);
    CTarvaneDoc document;
    const std::vector<int> order = EveryPairInARow(static_cast<int>(files.size()));
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto i = static_cast<std::size_t>(order[k]);
        SCOPED_TRACE(files[i].filename().string() + " after " +
                     (k == 0 ? std::string("nothing") : files[static_cast<std::size_t>(order[k - 1])].filename().string()));
        const Outcome now = OpenSaveAndCompute(document, files[i], files[i].parent_path() / "saved.tvx");
        EXPECT_EQ(now.saved, first[i].saved);
        EXPECT_EQ(now.ran, first[i].ran);
        EXPECT_EQ(now.results, first[i].results);
        EXPECT_EQ(now.csv, first[i].csv);
        EXPECT_EQ(now.messages, first[i].messages);
    }
}

// "Nouveau" after a sample and its calculation: the new project saves what a new project of a fresh
// program saves in the same module (the module is the program's choice, kept by New); nothing of the
// sample's lateral data, inclusion or pile settlement profiles stays.
TEST(ProjectSequence, ANewProjectAfterAnySampleIsTheNewProjectOfAFreshProgram)
{
    LoadFrenchTexts();
    SetContourRenderer(nullptr);
    Scratch scratch("new_after");
    std::string newBytes[2];
    for (int module : {0, 1}) {
        CProjet fresh;
        ScopedCurrentProject current(fresh);
        CTarvaneDoc document;
        fresh.calcModule = module;
        document.OnNewDocument();
        std::string error;
        const fs::path path = scratch.folder / ("new" + std::to_string(module) + ".tvx");
        ASSERT_TRUE(WriteProjectFile(fresh, path, error)) << error;
        newBytes[module] = Bytes(path);
    }
    for (const fs::path& sample : Samples()) {
        SCOPED_TRACE(sample.filename().string());
        const fs::path file = scratch.folder / sample.filename();
        fs::copy_file(sample, file, fs::copy_options::overwrite_existing);
        CProjet project;
        ScopedCurrentProject current(project);
        CTarvaneDoc document;
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        ASSERT_TRUE(document.OnOpenDocument(file));
        ConsoleRunHost host;
        EXPECT_TRUE(OnRunCalculation(document, host));
        const int module = project.calcModule;
        document.OnNewDocument();
        const fs::path saved = scratch.folder / "saved.tvx";
        std::string error;
        ASSERT_TRUE(WriteProjectFile(project, saved, error)) << error;
        EXPECT_EQ(Bytes(saved), newBytes[module]);
        EXPECT_TRUE(project.FeuilleResultatTassPieux.depths.empty() && project.FeuilleResultatTassPieux.inclusionRows.empty());
        EXPECT_EQ(project.FondationProf.dProfTF, 0.0);
        EXPECT_EQ(project.InclusionRigide.dProfTF, 0.0);
    }
}

// The inclusion sample's head level typed again in its window, as a user checking it would: computed
// there and then, saved, and opened again in a fresh program, the project gives the same results (the
// window notes the level aside, where no file keeps it).
TEST(ProjectSequence, AnInclusionComputesAsItWillOnceSavedAndOpenedAgain)
{
    LoadFrenchTexts();
    SetContourRenderer(nullptr);
    Scratch scratch("inclusion_head");
    fs::create_directories(scratch.folder / "session");
    fs::create_directories(scratch.folder / "reopened");
    const fs::path file = scratch.folder / "session" / "inclusions-rigides.tvx";
    const fs::path saved = scratch.folder / "reopened" / "inclusions-rigides.tvx";
    fs::copy_file(SourceDir() / "examples" / "projects" / "inclusions-rigides.tvx", file);

    double bearing[2] = {};
    std::string results[2];
    {
        CProjet project;
        ScopedCurrentProject current(project);
        CTarvaneDoc document;
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        ASSERT_TRUE(document.OnOpenDocument(file));
        CInclusionRigide& inclusion = project.InclusionRigide;
        ASSERT_GT(inclusion.GetHeadDepth(), 0.0) << "the sample's head lies below the natural ground";
        inclusion.dProfTF = inclusion.GetHeadDepth(); // what the window's head level writes besides
        std::string error;
        ASSERT_TRUE(WriteProjectFile(project, saved, error)) << error;
        ConsoleRunHost host;
        ASSERT_TRUE(OnRunCalculation(document, host));
        bearing[0] = project.FeuilleResultat.dPortanceInclusion02;
        results[0] = Bytes(ResultsFilePath(file));
    }
    ProjectRun reopened(saved);
    ASSERT_TRUE(reopened.ok);
    bearing[1] = reopened.project.FeuilleResultat.dPortanceInclusion02;
    results[1] = Bytes(ResultsFilePath(saved));
    EXPECT_GT(bearing[0], 0.0);
    EXPECT_EQ(bearing[0], bearing[1]);
    EXPECT_FALSE(results[0].empty());
    EXPECT_EQ(results[0], results[1]);
}
