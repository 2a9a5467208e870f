#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/InputFiles.h"
#include "platform/core/tests/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// An output is an input when both are one file however it is reached: its own name, another
// spelling, a symbolic link, a hard link; or one path once made absolute, on disk or not yet.
TEST(InputFiles, AnOutputThatIsAnInputIsFoundWhateverTheWayItIsNamed)
{
    platform::testing::TempFolder folder;
    const fs::path study = folder / "etude.car";
    const fs::path settings = folder / "reglages.ini";
    std::ofstream(study) << "probleme";
    std::ofstream(settings) << "[Settings]";
    fs::create_directory(folder / "sous");
    fs::create_symlink(study, folder / "lien.pdf");
    fs::create_hard_link(study, folder / "second-nom.pdf");
    fs::create_symlink(settings, folder / "reglages.pdf");
    const fs::path deck = folder / "pas-encore.dat"; // an input not written yet

    platform::InputFiles inputs(study);
    inputs.Add(settings).Add(fs::path()).Add(std::vector<fs::path>{deck});
    EXPECT_EQ(inputs.Files(), (std::vector<fs::path>{study, settings, deck})) << "empty paths are left out";

    struct Case {
        fs::path output;
        const fs::path* input; // nullptr: no clash
        bool document;
        bool sameName;         // the output names the input as the program does: said once
        const char* why;
    };
    const Case cases[] = {
        {study, &study, true, true, "the document's own name"},
        {folder / "sous" / ".." / "etude.car", &study, true, true, "another spelling"},
        {folder / "lien.pdf", &study, true, false, "a symbolic link to the document"},
        {folder / "second-nom.pdf", &study, true, false, "a hard link to the document"},
        {folder / "reglages.pdf", &settings, false, false, "a link to another input"},
        {folder / "." / "pas-encore.dat", &deck, false, true, "an input not on disk yet, by its path"},
        {folder / "etude.pdf", nullptr, false, false, "a new file beside the document"},
        {fs::path(), nullptr, false, false, "no output (a print on paper)"},
    };
    for (const Case& c : cases) {
        const std::optional<platform::InputClash> clash = inputs.ClashWith(c.output);
        ASSERT_EQ(clash.has_value(), c.input != nullptr) << c.why;
        if (!clash)
            continue;
        EXPECT_EQ(clash->input, *c.input) << c.why;
        EXPECT_EQ(clash->isDocument, c.document) << c.why;
        EXPECT_EQ(clash->sameName, c.sameName) << c.why;
    }

    // Without a document (never saved) the other inputs are still kept from harm.
    platform::InputFiles unsaved;
    unsaved.Add(settings);
    ASSERT_TRUE(unsaved.ClashWith(folder / "reglages.pdf"));
    EXPECT_FALSE(unsaved.ClashWith(folder / "reglages.pdf")->isDocument);
    EXPECT_FALSE(unsaved.ClashWith(fs::path()));
}

} // namespace
