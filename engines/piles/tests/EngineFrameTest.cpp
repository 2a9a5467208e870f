#include "engines/io/FormattedInput.h"
#include "engines/piles/EngineFrame.h"
#include "engines/piles/fuzz/EngineStatus.h"
#include "engines/piles/tests/EngineTestSupport.h"
#include "platform/core/tests/CopyForms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace piles {
namespace {

using test::find_line;
using test::ScratchFolder;

TEST(EngineFrame, ParameterFileLines) {
    ScratchFolder folder;
    const std::string longName = std::string(196, 'd') + ".dat";  // 200 columns, then more
    folder.write("pescadin.fic", longName + "EXTRA\n2\nsortie.lis   \nsortie.dep\n/abs/sortie.mom\n0\n");
    EngineFiles files;
    std::string error;
    ASSERT_TRUE(read_parameter_file(folder.path(), PileEngine::Corvex, files, error)) << error;
    EXPECT_EQ(files.deck, folder.path() / longName) << "a path record is cut at 200 columns";
    EXPECT_EQ(files.outputMode, 2);
    EXPECT_EQ(files.listing, folder.path() / "sortie.lis") << "trailing blanks are not part of the name";
    EXPECT_EQ(files.third, std::filesystem::path("/abs/sortie.mom")) << "an absolute path stays as it is";
    EXPECT_EQ(files.traceLevel, 0);

    // A path line ended by the end-of-file mark of an old editor, lines after it or not: the mark is
    // no character of the name.
    for (const char* after : {"", "\r\n", "  \r\nautre\r\n"}) {
        folder.write("pescadin.fic", std::string("pieu.dat\npieu.ou1\x1a\npieu.ou2\x1a") + after);
        ASSERT_TRUE(read_parameter_file(folder.path(), PileEngine::Nembra, files, error)) << error;
        EXPECT_EQ(files.listing, folder.path() / "pieu.ou1") << "a line after it";
        EXPECT_EQ(files.second, folder.path() / "pieu.ou2") << ::testing::PrintToString(std::string(after));
    }

    // Output mode 1: one unused line, then the trace level.
    folder.write("pescadin.fic", "pieu.dat\n1\nnot used\n3\n");
    ASSERT_TRUE(read_parameter_file(folder.path(), PileEngine::Corvex, files, error)) << error;
    EXPECT_EQ(files.outputMode, 1);
    EXPECT_EQ(files.traceLevel, 3);

    struct Case {
        const char* why;
        PileEngine engine;
        const char* text;
    };
    const Case refused[] = {
        {"no parameter file", PileEngine::Ostrel, nullptr},
        {"cut before the listing path", PileEngine::Ostrel, "g.dat\n2\n"},
        {"a mode that is not a number", PileEngine::Ostrel, "g.dat\ndeux\ng.out\n"},
        {"an empty deck path", PileEngine::Nembra, "   \np.ou1\np.ou2\n"},
        {"no trace level", PileEngine::Corvex, "p.dat\n2\np.lis\np.dep\np.mom\n"},
    };
    for (const Case& c : refused) {
        ScratchFolder f;
        if (c.text)
            f.write("pescadin.fic", c.text);
        EXPECT_FALSE(read_parameter_file(f.path(), c.engine, files, error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

// module_ostrel's deck as a person types it: every field of its fixed-column records that reads 0
// left blank (the counts in I5, the reals in F10.4), and every line cut after its last character
// that is not a blank. The records are walked as the engine reads them: title, counts, three lines
// a pile, one a load case.
std::string group_deck_by_hand(const std::string& deck) {
    std::vector<std::string> lines;
    std::istringstream in(deck);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    auto blank_zeros = [](std::string& line, std::size_t width) {
        for (std::size_t at = 0; at < line.size(); at += width) {
            const std::string field = line.substr(at, width);
            std::string why;
            double value = -1.0;
            if (engines::io::ParseRealField(field, 4, 0, false, value, why) && value == 0.0)
                line.replace(at, field.size(), field.size(), ' ');
        }
        line.erase(line.find_last_not_of(' ') + 1);
    };
    for (std::size_t i = 0; i + 1 < lines.size();) {
        const int piles = std::atoi(lines[i + 1].substr(0, 5).c_str()), cases = std::atoi(lines[i + 1].substr(5, 5).c_str());
        blank_zeros(lines[i + 1], 5);
        i += 2;
        for (int k = 0; k < 3 * piles + cases && i < lines.size(); ++k)
            blank_zeros(lines[i++], 10);
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

void copy_example(const std::string& engine, const ScratchFolder& to) {
    const char* root = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "TARVANE_SOURCE_DIR is set by CTest";
    const std::filesystem::path from = std::filesystem::path(root) / "examples" / "piles" / engine;
    for (const auto& entry : std::filesystem::directory_iterator(from))
        std::filesystem::copy(entry.path(), to.path() / entry.path().filename());
}

// The programs themselves, started as the pile design program starts them: in the folder of
// "pescadin.fic", no argument; each must end by itself, and run its deck alike with CR LF line
// ends, without a last line end and with empty or blank lines after it, and module_ostrel's fixed
// columns as a person types them (zeros left blank, trailing zeros left off).
TEST(EngineFrame, ProgramsRunTheExamplesAndEndByThemselves) {
    struct Case {
        const char* engine;
        const char* program;
        std::vector<std::string> outputs;
        const char* listing;
        const char* expected;
        const char* deck;
    };
    const Case cases[] = {
        {"nembra", "module_nembra.orv", {"pieu.ou1", "pieu.ou2"}, "pieu.ou1", "Deplacement de la tete", "pieu.dat"},
        {"corvex", "module_corvex.orv", {"pieu.lis", "pieu.dep", "pieu.mom"}, "pieu.lis", "LE MOMENT EST MAXIMUM", "pieu.dat"},
        {"ostrel", "module_ostrel.orv", {"groupe.out"}, "groupe.out", "Individual pile force components to check", "groupe.dat"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        copy_example(c.engine, folder);
        EXPECT_EQ(test::run_program(c.program, folder.path()), kExitSuccess) << c.engine;
        for (const std::string& out : c.outputs)
            EXPECT_TRUE(std::filesystem::exists(folder.path() / out)) << c.engine << " " << out;
        EXPECT_GE(find_line(folder.lines(c.listing), c.expected), 0) << c.engine;
        // The deck as a copy or another program leaves it: the same outputs to the last byte.
        std::vector<std::string> expected;
        for (const std::string& out : c.outputs)
            expected.push_back(folder.read(out));
        auto forms = platform::testing::CopyForms(folder.read(c.deck));
        if (std::string(c.engine) == "ostrel") {
            const std::string byHand = group_deck_by_hand(folder.read(c.deck));
            EXPECT_LT(byHand.size(), folder.read(c.deck).size());
            forms.emplace_back("zeros left blank", byHand);
        }
        const std::string deck = folder.read(c.deck);
        for (const auto& [form, bytes] : forms) {
            for (const std::string& out : c.outputs)
                std::filesystem::remove(folder.path() / out);
            folder.write(c.deck, bytes);
            EXPECT_EQ(test::run_program(c.program, folder.path()), kExitSuccess) << c.engine << ", " << form;
            for (std::size_t k = 0; k < c.outputs.size(); ++k)
                EXPECT_EQ(folder.read(c.outputs[k]), expected[k]) << c.engine << ", " << form << ": " << c.outputs[k];
        }
        // The parameter file alike: the files it names are the same, whose names never end with the
        // end-of-file mark of an editor that ended the last line with it (pieu.ou2<0x1A> was written).
        folder.write(c.deck, deck);
        for (const auto& [form, bytes] : platform::testing::CopyForms(folder.read("pescadin.fic"))) {
            for (const std::string& out : c.outputs)
                std::filesystem::remove(folder.path() / out);
            folder.write("pescadin.fic", bytes);
            EXPECT_EQ(test::run_program(c.program, folder.path()), kExitSuccess) << c.engine << ", pescadin.fic, " << form;
            for (std::size_t k = 0; k < c.outputs.size(); ++k)
                EXPECT_EQ(folder.read(c.outputs[k]), expected[k]) << c.engine << ", pescadin.fic, " << form;
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
                names.push_back(entry.path().filename().string());
            EXPECT_EQ(names.size(), c.outputs.size() + 3) << c.engine << ", pescadin.fic, " << form
                                                          << ": the inputs, console.txt and the outputs alone";
        }
    }
}

// A parameter file or a deck whose lines end in CR alone (an old Mac OS editor's) would read as one
// line: each engine refuses it, saying so, and writes nothing (a refused deck leaves the listing that
// says it, and no result file).
TEST(EngineFrame, AFileWhoseLinesEndInCrAloneIsRefusedSayingSo) {
    struct Engine {
        PileEngine engine;
        const char* folder;
        const char* deck;
        const char* listing;
        const char* said;
    };
    const Engine engines[] = {
        {PileEngine::Nembra, "nembra", "pieu.dat", "pieu.ou1", "ses lignes finissent par CR seul"},
        {PileEngine::Corvex, "corvex", "pieu.dat", "pieu.lis", "ses lignes finissent par CR seul"},
        {PileEngine::Ostrel, "ostrel", "groupe.dat", "groupe.out", "ITS LINES END IN CR ALONE"},
    };
    const auto crAlone = [](std::string text) {
        std::string out;
        for (char ch : text)
            if (ch != '\r')
                out += ch == '\n' ? '\r' : ch;
        return out;
    };
    for (const Engine& e : engines) {
        for (const char* file : {"pescadin.fic", e.deck}) {
            ScratchFolder folder;
            copy_example(e.folder, folder);
            folder.write(file, crAlone(folder.read(file)));
            std::ostringstream console, printer;
            const std::string what = std::string(e.folder) + ", " + file;
            EXPECT_EQ(run_pile_engine(e.engine, folder.path(), console, printer), kExitStopped) << what;
            EXPECT_NE(console.str().find(e.said), std::string::npos) << what << ": " << console.str();
            EXPECT_NE(console.str().find((folder.path() / file).string()), std::string::npos) << what << ": the file is named";
            if (file == std::string("pescadin.fic")) {
                EXPECT_FALSE(std::filesystem::exists(folder.path() / e.listing)) << what << ": nothing is written";
            } else {
                const std::vector<std::string> listing = folder.lines(e.listing);
                ASSERT_FALSE(listing.empty()) << what;
                EXPECT_NE(listing.back().find(e.said), std::string::npos) << what << ": " << listing.back();
            }
        }
    }
}

TEST(EngineFrame, FailuresEndWithANonZeroStatus) {
    {
        // module_ostrel creates its listing new: an existing one is left alone and the run refused.
        ScratchFolder folder;
        copy_example("ostrel", folder);
        folder.write("groupe.out", "previous\n");
        EXPECT_EQ(test::run_program("module_ostrel.orv", folder.path()), kExitStopped);
        EXPECT_EQ(folder.read("groupe.out"), "previous\n");
    }
    {
        // module_corvex replaces its outputs.
        ScratchFolder folder;
        copy_example("corvex", folder);
        folder.write("pieu.lis", "previous\n");
        EXPECT_EQ(test::run_program("module_corvex.orv", folder.path()), kExitSuccess);
        EXPECT_NE(folder.read("pieu.lis"), "previous\n");
    }
    {
        // No engine writes over one of its inputs, even module_corvex that replaces its outputs:
        // an output named like the deck (directly, through another spelling or a link) or like the
        // parameter file is refused and every input stays as it was.
        struct Input {
            const char* engine;
            const char* program;
            const char* parameters;
        };
        const Input inputs[] = {
            {"corvex", "module_corvex.orv", "pieu.dat\n2\npieu.dat\npieu.dep\npieu.mom\n0\n"},
            {"corvex", "module_corvex.orv", "pieu.dat\n2\npieu.lis\n./pieu.dat\npieu.mom\n0\n"},
            {"corvex", "module_corvex.orv", "pieu.dat\n2\npieu.lis\npieu.dep\nlien.dat\n0\n"},
            {"corvex", "module_corvex.orv", "pieu.dat\n2\npescadin.fic\npieu.dep\npieu.mom\n0\n"},
            {"nembra", "module_nembra.orv", "pieu.dat\npieu.ou1\npescadin.fic\n"},
            {"ostrel", "module_ostrel.orv", "groupe.dat\n2\ngroupe.dat\n"},
        };
        for (const Input& c : inputs) {
            ScratchFolder folder;
            copy_example(c.engine, folder);
            folder.write("pescadin.fic", c.parameters);
            std::filesystem::create_symlink("pieu.dat", folder.path() / "lien.dat");
            const std::string deck = folder.read(std::string(c.engine) == "ostrel" ? "groupe.dat" : "pieu.dat");
            EXPECT_EQ(test::run_program(c.program, folder.path()), kExitStopped) << c.parameters;
            EXPECT_EQ(folder.read(std::string(c.engine) == "ostrel" ? "groupe.dat" : "pieu.dat"), deck) << c.parameters;
            EXPECT_EQ(folder.read("pescadin.fic"), c.parameters);
            EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "lien.dat"));
        }
    }
    {
        // A deck that is missing: the listing says so.
        ScratchFolder folder;
        folder.write("pescadin.fic", "absent.dat\nabsent.ou1\nabsent.ou2\n");
        EXPECT_EQ(test::run_program("module_nembra.orv", folder.path()), kExitStopped);
        EXPECT_GE(find_line(folder.lines("absent.ou1"), "Fichier de donnees illisible"), 0);
    }
    {
        // No parameter file at all.
        ScratchFolder folder;
        EXPECT_EQ(test::run_program("module_corvex.orv", folder.path()), kExitStopped);
    }
    {
        // A load beyond the ultimate load is a failure the listing reports.
        ScratchFolder folder;
        copy_example("nembra", folder);
        std::string deck = folder.read("pieu.dat");
        deck.replace(deck.rfind("12\n"), 3, "14\n");
        deck.replace(deck.rfind("\n"), 1, " 250.00 250.00\n");
        folder.write("pieu.dat", deck);
        EXPECT_EQ(test::run_program("module_nembra.orv", folder.path()), kExitFailures);
        EXPECT_GE(find_line(folder.lines("pieu.ou1"), "Charge trop elevee"), 0);
    }
}

// Two outputs under one name would be written one over the other, the listing and the reason it
// gives lost: the run is refused, says why, and writes neither.
TEST(EngineFrame, AnOutputNamedTwiceIsRefused) {
    const struct {
        PileEngine which;
        const char* engine;
        const char* parameters;
        const char* output;
    } cases[] = {
        {PileEngine::Nembra, "nembra", "pieu.dat\npieu.ou1\npieu.ou1\n", "pieu.ou1"},
        {PileEngine::Corvex, "corvex", "pieu.dat\n2\npieu.lis\npieu.lis\npieu.mom\n0\n", "pieu.lis"},
        {PileEngine::Corvex, "corvex", "pieu.dat\n2\npieu.lis\npieu.dep\n./pieu.lis\n0\n", "pieu.lis"},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        copy_example(c.engine, folder);
        folder.write("pescadin.fic", c.parameters);
        std::ostringstream console, printer;
        EXPECT_EQ(run_pile_engine(c.which, folder.path(), console, printer), kExitStopped) << c.parameters;
        EXPECT_NE(console.str().find("nomme deux fois"), std::string::npos) << console.str();
        EXPECT_FALSE(std::filesystem::exists(folder.path() / c.output)) << c.parameters;
    }
}

// The outputs of a run are replaced together: when one of them cannot be written (its folder is
// missing), none is replaced or created, and the message names the listing or the result file.
TEST(EngineFrame, AnOutputThatCannotBeWrittenLeavesEveryOutputAsItWas) {
    struct Case {
        const char* engine;
        PileEngine which;
        const char* parameters;
        std::vector<std::string> previous;  // outputs that exist before the run
        std::vector<std::string> absent;    // outputs that do not
        const char* message;
    };
    const Case cases[] = {
        {"corvex", PileEngine::Corvex, "pieu.dat\n2\npieu.lis\nabsent/pieu.dep\npieu.mom\n0\n", {"pieu.lis", "pieu.mom"},
         {}, "Ecriture du fichier de resultats impossible : "},
        {"corvex", PileEngine::Corvex, "pieu.dat\n2\npieu.lis\npieu.dep\nabsent/pieu.mom\n0\n", {"pieu.lis"},
         {"pieu.dep"}, "Ecriture du fichier de resultats impossible : "},
        {"corvex", PileEngine::Corvex, "pieu.dat\n2\nabsent/pieu.lis\npieu.dep\npieu.mom\n0\n", {"pieu.dep"},
         {"pieu.mom"}, "Ecriture du listing impossible : "},
        {"nembra", PileEngine::Nembra, "pieu.dat\npieu.ou1\nabsent/pieu.ou2\n", {}, {"pieu.ou1"},
         "Ecriture du fichier de resultats impossible : "},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        copy_example(c.engine, folder);
        folder.write("pescadin.fic", c.parameters);
        for (const std::string& name : c.previous)
            folder.write(name, "previous " + name + "\n");
        std::ostringstream console, printer;
        EXPECT_EQ(run_pile_engine(c.which, folder.path(), console, printer), kExitStopped) << c.parameters;
        EXPECT_EQ(console.str().rfind(c.message, 0), 0u) << console.str();
        EXPECT_NE(console.str().find("absent"), std::string::npos) << "the path is named: " << console.str();
        for (const std::string& name : c.previous)
            EXPECT_EQ(folder.read(name), "previous " + name + "\n") << c.parameters << name;
        for (const std::string& name : c.absent)
            EXPECT_FALSE(std::filesystem::exists(folder.path() / name)) << c.parameters << name;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            EXPECT_NE(entry.path().filename().string().front(), '.') << "temporary left: " << entry.path();
    }
}

// Each engine says what stopped it in the language of its listing: module_ostrel in English,
// module_nembra and module_corvex in French, the reason of a file the system refused included (the
// platform's writer gives it in English: "Ecriture du listing impossible : cannot create a file
// beside ..."). Each message is worked out from the case: the file named, then why.
TEST(EngineFrame, EachEngineSpeaksTheLanguageOfItsListing) {
    struct Case {
        const char* engine;
        PileEngine which;
        const char* parameters;  // nullptr: no parameter file
        bool outputExists;       // a listing already there, for the engines that create theirs
        const char* message;     // with %s for the folder
    };
    const Case cases[] = {
        {"nembra", PileEngine::Nembra, nullptr, false,
         "Fichier de parametres illisible : %s/pescadin.fic : fichier ou dossier introuvable"},
        {"ostrel", PileEngine::Ostrel, nullptr, false,
         "PARAMETER FILE UNREADABLE: %s/pescadin.fic: NO SUCH FILE OR FOLDER"},
        {"corvex", PileEngine::Corvex, "pieu.dat\n2\npieu.lis\n", false,
         "pescadin.fic : ligne 4 (chemin du fichier des deplacements) absente"},
        {"ostrel", PileEngine::Ostrel, "groupe.dat\n", false, "pescadin.fic: LINE 2 (THE OUTPUT MODE) IS MISSING"},
        {"ostrel", PileEngine::Ostrel, "groupe.dat\ndeux\ngroupe.out\n", false,
         "pescadin.fic: UNREADABLE VALUE AT LINE 2 WHILE READING THE OUTPUT MODE: \"deux\""},
        {"corvex", PileEngine::Corvex, "pieu.dat\ndeux\npieu.lis\npieu.dep\npieu.mom\n0\n", false,
         "pescadin.fic : Valeur illisible ligne 2 en lisant le mode de sortie : \"deux\""},
        {"nembra", PileEngine::Nembra, "absent.dat\npieu.ou1\npieu.ou2\n", false,
         "Fichier de donnees illisible : %s/absent.dat : fichier ou dossier introuvable"},
        {"ostrel", PileEngine::Ostrel, "absent.dat\n2\ngroupe.out\n", false,
         "THE DECK CANNOT BE READ: %s/absent.dat: NO SUCH FILE OR FOLDER"},
        {"nembra", PileEngine::Nembra, "pieu.dat\nabsent/pieu.ou1\npieu.ou2\n", false,
         "Ecriture du listing impossible : %s/absent/pieu.ou1 : fichier ou dossier introuvable"},
        {"corvex", PileEngine::Corvex, "pieu.dat\n2\npieu.lis\nabsent/pieu.dep\npieu.mom\n0\n", false,
         "Ecriture du fichier de resultats impossible : %s/absent/pieu.dep : fichier ou dossier introuvable"},
        {"ostrel", PileEngine::Ostrel, "groupe.dat\n2\nabsent/groupe.out\n", false,
         "THE LISTING CANNOT BE WRITTEN: %s/absent/groupe.out: NO SUCH FILE OR FOLDER"},
        {"ostrel", PileEngine::Ostrel, "groupe.dat\n2\ngroupe.out\n", true,
         "THE OUTPUT FILE EXISTS ALREADY: %s/groupe.out"},
        {"nembra", PileEngine::Nembra, "pieu.dat\npieu.ou1\npieu.ou2\n", true,
         "Le fichier de sortie existe deja : %s/pieu.ou1"},
        {"ostrel", PileEngine::Ostrel, "groupe.dat\n2\ngroupe.dat\n", false,
         "THE OUTPUT FILE IS AN INPUT FILE: %s/groupe.dat"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        copy_example(c.engine, folder);
        std::filesystem::remove(folder.path() / "pescadin.fic");
        if (c.parameters)
            folder.write("pescadin.fic", c.parameters);
        if (c.outputExists)
            folder.write(c.which == PileEngine::Ostrel ? "groupe.out" : "pieu.ou1", "previous\n");
        std::ostringstream console, printer;
        EXPECT_EQ(run_pile_engine(c.which, folder.path(), console, printer), kExitStopped) << c.message;
        std::string expected = c.message;
        if (const std::size_t at = expected.find("%s"); at != std::string::npos)
            expected.replace(at, 2, folder.path().string());
        EXPECT_EQ(console.str(), expected + "\n");
    }
}

// What the fuzz targets take for a computed run: the results only a computation writes, never a
// text that a deck's title (echoed as one record of the listing) can hold. Each sample computes;
// the same deck cut right after a title that spells the results' texts is no computation, though
// its listing holds those texts.
TEST(EngineFrame, ComputedIsJudgedByWhatATitleCannotWrite) {
    const char* root = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const std::filesystem::path samples = std::filesystem::path(root) / "examples" / "piles";
    auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    struct Run {
        int status;
        engines::io::RecordList listing, second, third;
    };
    auto run = [](PileEngine engine, const std::string& deck) {
        Run r;
        engines::io::RecordSource source(deck);
        std::ostringstream console;
        r.status = compute_outputs(engine, source, r.listing, &r.second, engine == PileEngine::Corvex ? &r.third : nullptr,
                                   0, console);
        return r;
    };
    auto holds = [](const engines::io::RecordList& listing, const std::string& text) {
        for (const std::string& record : listing.records)
            if (record.find(text) != std::string::npos)
                return true;
        return false;
    };
    {
        const Run sample = run(PileEngine::Nembra, read(samples / "nembra" / "pieu.dat"));
        EXPECT_EQ(sample.status, kExitSuccess);
        EXPECT_TRUE(fuzz::NembraComputed(sample.listing));
        const Run forged = run(PileEngine::Nembra, "1\nCharge ultime en compression      1.00\n");
        EXPECT_NE(forged.status, kExitSuccess);
        EXPECT_TRUE(holds(forged.listing, "               Charge ultime en compression      1.00"));
        EXPECT_FALSE(fuzz::NembraComputed(forged.listing));
    }
    {
        const Run sample = run(PileEngine::Ostrel, read(samples / "ostrel" / "groupe.dat"));
        EXPECT_EQ(sample.status, kExitSuccess);
        EXPECT_TRUE(fuzz::OstrelComputed(sample.listing));
        const Run forged = run(PileEngine::Ostrel, "The pile cap displacements for NLC = 1\n");
        EXPECT_NE(forged.status, kExitSuccess);
        EXPECT_TRUE(holds(forged.listing, "The pile cap displacements for NLC = 1"));
        EXPECT_FALSE(fuzz::OstrelComputed(forged.listing));
    }
    {
        const Run sample = run(PileEngine::Corvex, read(samples / "corvex" / "pieu.dat"));
        EXPECT_EQ(sample.status, kExitSuccess);
        EXPECT_TRUE(fuzz::CorvexComputed(sample.listing, sample.second, sample.third));
        const Run forged = run(PileEngine::Corvex, "DIAMETRE DU PIEU         :     80.00 CM\n");
        EXPECT_NE(forged.status, kExitSuccess);
        EXPECT_FALSE(fuzz::CorvexComputed(forged.listing, forged.second, forged.third));
    }
}

// Line `number` (from 1) of a text replaced.
std::string with_line(const std::string& text, int number, const std::string& line) {
    std::size_t start = 0;
    for (int i = 1; i < number; ++i)
        start = text.find('\n', start) + 1;
    const std::size_t end = text.find('\n', start);
    return text.substr(0, start) + line + text.substr(end);
}

// Every line of a text whose start is `from` replaced, from its start, by `to`.
std::string with_lines_starting(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find("\n" + from); at != std::string::npos; at = text.find("\n" + from, at + 1))
        text.replace(at + 1, from.size(), to);
    return text;
}

// The programs on their sample decks with one value changed: a value beyond the single precision
// that module_ostrel and module_nembra compute in is refused, naming its line and field; values
// that each fit but take a result beyond it (the sum of nine pile stiffnesses of 3E+38, the
// ultimate load of skin frictions of 3E+38) fail the run with the reason at the end of the listing,
// which Corvex shows. Neither status is 0. (The previous engines wrote Infinity and NaN, exit 0.)
TEST(EngineFrame, NumbersBeyondThePrecisionFailTheRunWithTheirReason) {
    const char* root = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    ScratchFolder samples;
    copy_example("ostrel", samples);
    const std::string group = samples.read("groupe.dat");
    ASSERT_EQ(with_line(group, 30, "    350.00  -9000.00   -200.00   1500.00    250.00   -800.00"), group);
    std::ifstream nembraSample(std::filesystem::path(root) / "examples" / "corvex" / "nembra.dat");
    const std::string pile((std::istreambuf_iterator<char>(nembraSample)), std::istreambuf_iterator<char>());
    ASSERT_EQ(with_line(pile, 17, "60.00"), pile);
    struct Case {
        const char* why;
        const char* engine;
        std::string deck;
        const char* reason;  // the listing's last line
    };
    const Case cases[] = {
        {"a load of 1.0E+39", "ostrel", with_line(group, 30, "    350.00   1.0E+39   -200.00   1500.00    250.00   -800.00"),
         "*** VALUE BEYOND SINGLE PRECISION (3.4E+38) AT LINE 30, COLUMNS 11-20 WHILE READING A LOAD CASE (PY): "
         "\"   1.0E+39\""},
        {"a load of 1.0E+308", "ostrel", with_line(group, 30, "    350.00  1.0E+308   -200.00   1500.00    250.00   -800.00"),
         "*** VALUE BEYOND SINGLE PRECISION (3.4E+38) AT LINE 30, COLUMNS 11-20 WHILE READING A LOAD CASE (PY)"},
        {"a pile constant of 1.0E+39 on the second line of its record", "ostrel",
         with_line(group, 5, "  -42000.0   1.0E+39"),
         "*** VALUE BEYOND SINGLE PRECISION (3.4E+38) AT LINE 5, COLUMNS 11-20 WHILE READING THE PILE CONSTANTS (C(10))"},
        {"nine stiffnesses of 3.0E+38", "ostrel", with_lines_starting(group, "  420000.0", "   3.0E+38"),
         "*** NON-FINITE RESULT (INFINITE OR NAN) IN THE LISTING AT LINE "},
        {"skin frictions of 3.0E+38", "nembra", with_line(with_line(pile, 17, "3.0E+38"), 18, "3.0E+38"),
         "*** Resultat non fini (infini ou indetermine) dans le listing, ligne "},
        {"a soil modulus of 1.0E+39", "nembra", with_line(pile, 9, "1.0E+39"),
         "*** Valeur hors de la simple precision (3.4E+38) ligne 9 en lisant les modules du sol (module du sol de l "
         "element 1) : \"1.0E+39\""},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const bool ostrel = std::string(c.engine) == "ostrel";
        folder.write(ostrel ? "groupe.dat" : "pieu.dat", c.deck);
        folder.write("pescadin.fic", ostrel ? "groupe.dat\n2\ngroupe.out\n" : "pieu.dat\npieu.ou1\npieu.ou2\n");
        EXPECT_EQ(test::run_program(ostrel ? "module_ostrel.orv" : "module_nembra.orv", folder.path()), kExitStopped)
            << c.why;
        const std::vector<std::string> listing = folder.lines(ostrel ? "groupe.out" : "pieu.ou1");
        ASSERT_FALSE(listing.empty()) << c.why;
        EXPECT_NE(listing.back().find(c.reason), std::string::npos) << c.why << ": " << listing.back();
    }
}

// A deck that holds no line but blank ones (empty, blanks and tabs, either line end, the end-of-file
// mark of old editors) holds no
// problem: every engine ends with status 1 and says so as the last line of its listing, in the
// listing's language; no run computes nothing and passes for a success.
TEST(EngineFrame, EveryEngineRefusesADeckOfBlankLines) {
    struct Engine {
        const char* engine;
        const char* deck;
        const char* listing;
        const char* said;
    };
    const Engine engines[] = {
        {"nembra", "pieu.dat", "pieu.ou1", " *** Fichier de donnees vide : il ne contient aucune ligne autre que blanche"},
        {"corvex", "pieu.dat", "pieu.lis", " Fichier de donnees vide : il ne contient aucune ligne autre que blanche"},
        {"ostrel", "groupe.dat", "groupe.out", "     *** THE DECK IS EMPTY: IT HOLDS NO LINE BUT BLANK ONES"},
    };
    const char* const decks[] = {"", "\n", "\n   \n", "  \n\n \t\n", " \r\n\t\r\n\r\n", "\x1a", "\r\n \t\x1a\r\n"};
    for (const Engine& e : engines) {
        for (const char* deck : decks) {
            ScratchFolder folder;
            copy_example(e.engine, folder);
            folder.write(e.deck, deck);
            const std::string what = std::string(e.engine) + ", deck of " + std::to_string(std::string(deck).size()) + " bytes";
            EXPECT_EQ(test::run_program(std::string("module_") + e.engine + ".orv", folder.path()), kExitStopped) << what;
            const std::vector<std::string> listing = folder.lines(e.listing);
            ASSERT_FALSE(listing.empty()) << what;
            EXPECT_EQ(listing.back(), e.said) << what;
        }
    }
}

// The programs on their sample decks: a deck out of step and lines past the last record end the
// run with status 1 and the reason, naming the line; a value too wide for its column is written
// whole in a run that succeeds.
TEST(EngineFrame, SampleDecksOutOfStepOrTooWide) {
    ScratchFolder nembra, corvex, ostrel;
    copy_example("nembra", nembra);
    copy_example("corvex", corvex);
    copy_example("ostrel", ostrel);
    const std::string pile = nembra.read("pieu.dat");
    const std::string bending = corvex.read("pieu.dat");
    ASSERT_EQ(with_line(pile, 31, "90000.00 24.00"), pile);
    ASSERT_EQ(with_line(bending, 5, "0.000000 3.000000 1.500000 1.200000"), bending);
    struct Case {
        const char* why;
        const char* engine;
        std::string deck;
        int status;
        const char* said;  // the listing's last line (status 1), or nothing (status 0)
    };
    const Case cases[] = {
        // The layer record without its modulus takes the count of sets of limits for its depth, and
        // the option of limits (0) for that count.
        {"module_nembra, the layer record cut to its depth", "nembra", with_line(pile, 31, "24.00"), kExitStopped,
         " *** Ligne 33, nombre de jeux de frottements limites NSUB : 0, au moins 1 attendu"},
        // The moduli one to a line: the one at fault is named by its own line.
        {"module_nembra, a soil modulus of 0", "nembra", with_line(pile, 20, "0.00"), kExitStopped,
         " *** Ligne 20, module du sol de l element 4 : nul ou negatif"},
        {"module_nembra, a line after the last record", "nembra", pile + "250.00\n", kExitStopped,
         " *** Donnees non lues apres le dernier enregistrement, ligne 65 : \"250.00\" (une valeur manque ou est en "
         "trop plus haut : les enregistrements sont decales)"},
        // The end-of-file mark of old editors ends the deck: a line after it is still data.
        {"module_nembra, a line after the end-of-file mark", "nembra", pile + "\x1a\n250.00\n", kExitStopped,
         " *** Donnees non lues apres le dernier enregistrement, ligne 66 : \"250.00\" (une valeur manque ou est en "
         "trop plus haut : les enregistrements sont decales)"},
        {"module_corvex, a soil movement of 120 cm", "corvex",
         with_line(bending, 5, "0.000000 120.000000 1.500000 1.200000"), kExitSuccess, ""},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        copy_example(c.engine, folder);
        const std::string engine = c.engine;
        const std::string deck = engine == "ostrel" ? "groupe.dat" : "pieu.dat";
        folder.write(deck, c.deck);
        EXPECT_EQ(test::run_program("module_" + engine + ".orv", folder.path()), c.status) << c.why;
        const std::string listingName = engine == "ostrel" ? "groupe.out" : engine == "nembra" ? "pieu.ou1" : "pieu.lis";
        const std::vector<std::string> listing = folder.lines(listingName);
        ASSERT_FALSE(listing.empty()) << c.why;
        if (c.status != kExitSuccess) {
            EXPECT_EQ(listing.back(), c.said) << c.why;
            continue;
        }
        for (const char* name : {"pieu.lis", "pieu.dep", "pieu.mom"})
            for (const std::string& line : folder.lines(name))
                EXPECT_EQ(line.find("**"), std::string::npos) << c.why << ", " << name << ": " << line;
        EXPECT_GE(find_line(listing, "    0.00   120.0000  1.50E+00  1.20E+00"), 0) << c.why;
    }
}

// A record that holds values the engine does not read is said in the listing, where the reading
// has got to, with its line and what was left; the run goes on with what it read. Free-form, a
// decimal comma reads as two values (1,5 is 1, then 5 left); fixed columns, text past the fields.
TEST(EngineFrame, RecordsHoldingValuesNotReadAreSaid) {
    const char* root = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    std::ifstream nembraSample(std::filesystem::path(root) / "examples" / "corvex" / "nembra.dat");
    const std::string pile((std::istreambuf_iterator<char>(nembraSample)), std::istreambuf_iterator<char>());
    ScratchFolder groupSample, bendingSample;
    copy_example("ostrel", groupSample);
    copy_example("corvex", bendingSample);
    const std::string group = groupSample.read("groupe.dat");
    const std::string bending = bendingSample.read("pieu.dat");
    struct Case {
        const char* why;
        const char* program;
        const char* deckName;
        const char* parameters;
        std::string deck;
        const char* listing;
        const char* note;  // empty: no note
    };
    const Case cases[] = {
        {"module_nembra, the sample", "module_nembra.orv", "pieu.dat", "pieu.dat\npieu.ou1\npieu.ou2\n", pile, "pieu.ou1", ""},
        {"module_nembra, 1,5 for a section area", "module_nembra.orv", "pieu.dat", "pieu.dat\npieu.ou1\npieu.ou2\n",
         with_line(pile, 5, "6.000 0.800 30000000.00 1,5"), "pieu.ou1",
         " ATTENTION : ligne 5, en lisant les caracteristiques d une section : donnees non lues \"5\""},
        {"module_corvex, a sixth value for D, EP, H, V and M0", "module_corvex.orv", "pieu.dat",
         "pieu.dat\n2\npieu.lis\npieu.dep\npieu.mom\n0\n",
         with_line(bending, 2, "80.000000 320000.000000 8000.000000 -60000.000000 0.000000 12"), "pieu.lis",
         " ATTENTION : ligne 2, en lisant D, EP, H, V ET M0 : donnees non lues \"12\""},
        {"module_corvex, a title past its 78 columns", "module_corvex.orv", "pieu.dat",
         "pieu.dat\n2\npieu.lis\npieu.dep\npieu.mom\n0\n", with_line(bending, 1, "  " + std::string(76, 'x') + "  suite"),
         "pieu.lis", " ATTENTION : ligne 1, en lisant LE TITRE : donnees non lues \"suite\""},
        {"module_ostrel, a seventh load past the six fields", "module_ostrel.orv", "groupe.dat", "groupe.dat\n2\ngroupe.out\n",
         with_line(group, 30, "    350.00  -9000.00   -200.00   1500.00    250.00   -800.00     77.00"), "groupe.out",
         " WARNING: LINE 30, WHILE READING A LOAD CASE: DATA NOT READ \"77.00\""},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.write(c.deckName, c.deck);
        folder.write("pescadin.fic", c.parameters);
        EXPECT_EQ(test::run_program(c.program, folder.path()), kExitSuccess) << c.why;
        const std::vector<std::string> listing = folder.lines(c.listing);
        if (*c.note == '\0') {
            EXPECT_LT(find_line(listing, "ATTENTION"), 0) << c.why;
            continue;
        }
        const int at = find_line(listing, c.note);
        EXPECT_GE(at, 0) << c.why;
        EXPECT_EQ(test::count_lines(listing, "ATTENTION") + test::count_lines(listing, "WARNING"), 1) << c.why;
    }
}

TEST(EngineFrame, OutputModeOneSendsTheListingToStandardOutput) {
    ScratchFolder folder;
    copy_example("ostrel", folder);
    folder.write("pescadin.fic", "groupe.dat\n1\n");
    EXPECT_EQ(test::run_program("module_ostrel.orv", folder.path()), kExitSuccess);
    EXPECT_GE(find_line(folder.lines("console.txt"), "TRIDIMENSIONAL RIGID CAP PILE GROUP ANALYSIS"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "groupe.out"));
}

}  // namespace
}  // namespace piles
