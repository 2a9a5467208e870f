#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "engines/io/FormattedInput.h"
#include "engines/qesh/EngineRun.h"
#include "engines/qesh/SampleDecks.h"
#include "engines/qesh/tests/DeckBuilder.h"
#include "platform/core/tests/CopyForms.h"

namespace fs = std::filesystem;
using qesh::test::DeckBuilder;

namespace {

class TempFolder {
public:
    TempFolder()
    {
        path_ = fs::temp_directory_path() / ("qesh-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
    static inline int counter_ = 0;
};

void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A deck as a person types it: every numeric field that reads 0 left blank, and every line cut after
// its last character that is not a blank (so zeros at the end of a card are left off). The cards
// are walked as the engine reads them: problem card, Table 1, then Tables 2 to 5 by the counts and
// hold flags of Table 1.
std::string ByHand(const std::string& deck)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < deck.size();) {
        const std::size_t end = deck.find('\n', at);
        std::string line = deck.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end == std::string::npos ? deck.size() : end + 1;
    }
    // A field of the card: 'I' a whole number, 'E' a real of Tables 2 to 5 (1PE10.3), 'F' a curve
    // multiplier (F5.0); its first column (from 1).
    struct Field { char kind; std::size_t column; };
    auto blankZeros = [](std::string& line, std::initializer_list<Field> fields) {
        for (const Field& f : fields) {
            const std::size_t width = f.kind == 'E' ? 10 : 5, at = f.column - 1;
            if (at >= line.size()) continue;
            const std::string_view text = std::string_view(line).substr(at, width);
            long long whole = -1;
            double real = -1.0;
            std::string why;
            const bool zero = f.kind == 'I' ? engines::io::ParseIntegerField(text, false, whole, why) && whole == 0
                                            : engines::io::ParseRealField(text, f.kind == 'E' ? 3 : 0, f.kind == 'E' ? 1 : 0,
                                                                          false, real, why) && real == 0.0;
            if (zero) line.replace(at, text.size(), text.size(), ' ');
        }
    };
    auto value = [](const std::string& line, std::size_t column) {
        return column - 1 < line.size() ? std::atoi(line.substr(column - 1, 5).c_str()) : 0;
    };
    std::size_t i = 2;
    while (i < lines.size() && value(lines[i], 1) != 0) {
        const std::string& control = lines[++i];
        const int hold2 = value(control, 11), hold3 = value(control, 16), cards3 = value(control, 36),
                  cards4 = value(control, 41), cards5 = value(control, 46);
        blankZeros(lines[i++], {{'I', 6}, {'I', 11}, {'I', 16}, {'I', 21}, {'I', 26}, {'I', 31}, {'I', 36}, {'I', 41}, {'I', 46},
                                {'I', 51}, {'I', 56}, {'I', 61}, {'I', 66}, {'I', 71}, {'I', 76}});
        if (hold2 != 1) blankZeros(lines[i++], {{'I', 6}, {'E', 21}, {'E', 31}, {'E', 41}, {'E', 51}, {'E', 61}});
        for (int k = 0; hold3 != 1 && k < cards3; ++k) blankZeros(lines[i++], {{'I', 6}, {'I', 16}, {'E', 21}, {'E', 31}});
        for (int k = 0; k < cards4; ++k)
            blankZeros(lines[i++], {{'I', 6}, {'I', 11}, {'I', 16}, {'E', 21}, {'E', 31}, {'E', 41}, {'E', 51}, {'E', 61}, {'E', 71}});
        for (int k = 0; k < cards5 / 3; ++k) {
            const int points = value(lines[i], 41);
            blankZeros(lines[i++], {{'I', 6}, {'I', 11}, {'I', 16}, {'E', 21}, {'E', 31}, {'I', 41}, {'I', 46}});
            for (int r = 0; r < 2 * std::max(1, (points + 9) / 10); ++r)
                blankZeros(lines[i++], {{'F', 31}, {'F', 36}, {'F', 41}, {'F', 46}, {'F', 51}, {'F', 56}, {'F', 61}, {'F', 66},
                                        {'F', 71}, {'F', 76}});
        }
    }
    std::string text;
    for (std::string& line : lines) {
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

std::string GoodDeck()
{
    DeckBuilder deck("Fichiers", "");
    deck.Problem(1, "Ressorts")
        .Control({0, 0, 0, 0, 0}, {1, 0, 1, 0}, 5, {0, 0, 0, 0, 0})
        .Constants(2, 1.0, 10.0, 1e-9)
        .Stiffness(0, 2, 0, 10, 1, 1, 0, 0, 0)
        .End();
    return deck.Text();
}

}  // namespace

TEST(EngineFiles, OutputBaseNameCutsWithinTheFileNameOnly)
{
    struct Case { const char* deck; const char* base; };
    const Case cases[] = {
        {"/data/job_Qesh.bqt", "/data/job_Qesh"},
        {"/data/a.b/deck", "/data/a.b/deck"},  // the point of a folder is not an extension
        {"deck", "deck"},
        {"/data/x.y.z", "/data/x.y"},
        {"/data/.hidden", "/data/.hidden"},
        {"/data/deck.bqt   ", "/data/deck"},  // trailing blanks dropped first
        {"./deck", "./deck"},
    };
    for (const Case& c : cases) EXPECT_EQ(qesh::OutputBaseName(c.deck), c.base) << c.deck;
}

TEST(EngineFiles, NormalRunWritesListingTableAndFiguresOnly)
{
    TempFolder dir;
    Write(dir / "job_Qesh.bqt", GoodDeck());
    qesh::FileRunOptions opt;
    opt.deckPath = (dir / "job_Qesh.bqt").string();
    opt.figure1Path = (dir / "brisqtemp.gra1").string();
    opt.figure2Path = (dir / "brisqtemp.gra2").string();
    qesh::RunOutput out = qesh::RunCalculQesh(opt);
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    EXPECT_EQ(Read(dir / "job_Qesh.ls1"), out.listing);
    EXPECT_EQ(Read(dir / "job_Qesh.ls3"), out.stationTable);
    EXPECT_FALSE(fs::exists(dir / "job_Qesh.ls2")) << "the companion table is a scratch table";
    const std::string fig1 = Read(dir / "brisqtemp.gra1");
    EXPECT_EQ(fig1.rfind(" COULEUR_TEXTE\r\n           0\r\n SETFONT\r\n Arial\r\n           0\r\n          20\r\n", 0), 0u)
        << "the preamble comes first";
    EXPECT_NE(fig1.find(" CLEARSCREEN"), std::string::npos) << "then the data figure";
    EXPECT_NE(Read(dir / "brisqtemp.gra2").find("Effort Tranchant"), std::string::npos);
    // Nothing but the deck and the outputs in the folder: no scratch files left.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.Path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 5);
}

TEST(EngineFiles, FailedRunLeavesNoStationTable)
{
    TempFolder dir;
    Write(dir / "deck.bqt", "Titre\nSecond\n00001Probleme\n");
    Write(dir / "deck.ls3", "   0.100000E+01 stale table of an earlier run\r\n");
    qesh::FileRunOptions opt;
    opt.deckPath = (dir / "deck.bqt").string();
    opt.figures = false;
    qesh::RunOutput out = qesh::RunCalculQesh(opt);
    EXPECT_EQ(out.status, qesh::kRunDeckError);
    EXPECT_FALSE(fs::exists(dir / "deck.ls3")) << "a stale table must not pass for this run's";
    const std::string listing = Read(dir / "deck.ls1");
    EXPECT_NE(listing.find("fin du fichier a la ligne 4 (TABLE 1 attendue)"), std::string::npos) << listing;
    EXPECT_NE(listing.find("execution interrompue"), std::string::npos);
}

TEST(EngineFiles, TheEngineNeverWritesOrRemovesItsOwnDeck)
{
    struct Case {
        const char* deck;
        const char* figure1;
        const char* why;
    };
    const Case cases[] = {
        {"x.ls3", "fort.96", "the station table's name"},
        {"x.ls1", "fort.96", "the listing's name"},
        {"x.bqt", "x.bqt", "a figure named like the deck"},
        {"x.bqt", "./sub/../x.bqt", "a figure naming the deck another way"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        fs::create_directory(dir / "sub");
        Write(dir / c.deck, GoodDeck());
        qesh::FileRunOptions opt;
        opt.deckPath = (dir / c.deck).string();
        opt.figure1Path = (dir / c.figure1).string();
        opt.figure2Path = (dir / "fort.97").string();
        const qesh::RunOutput out = qesh::RunCalculQesh(opt);
        EXPECT_EQ(out.status, qesh::kRunFileError) << c.why;
        EXPECT_NE(out.message.find("est le fichier de donnees lui-meme : rien n a ete ecrit"), std::string::npos)
            << c.why << ": " << out.message;
        EXPECT_EQ(Read(dir / c.deck), GoodDeck()) << c.why;
        EXPECT_FALSE(fs::exists(dir / "fort.97")) << c.why << ": nothing is written";
    }

    // A folder named like the station table is no stale table: it stays (and the table that
    // cannot be written there is reported).
    TempFolder dir;
    Write(dir / "y.bqt", GoodDeck());
    fs::create_directory(dir / "y.ls3");
    qesh::FileRunOptions opt;
    opt.deckPath = (dir / "y.bqt").string();
    opt.figures = false;
    const qesh::RunOutput out = qesh::RunCalculQesh(opt);
    EXPECT_EQ(out.status, qesh::kRunFileError);
    EXPECT_EQ(out.message, "ecriture impossible des resultats : " + (dir / "y.ls3").string() + " : c est un dossier");
    EXPECT_TRUE(fs::is_directory(dir / "y.ls3"));
}

TEST(EngineFiles, AListingThatCannotBeWrittenIsReportedInEveryCase)
{
    const char* exe = std::getenv("CALCUL_QESH");
    ASSERT_NE(exe, nullptr) << "the test runs under CTest, which names the program";
    TempFolder dir;
    Write(dir / "good.bqt", GoodDeck());
    Write(dir / "bad.bqt", "Titre\n");
    fs::create_directory(dir / "good.ls1"); // the listings cannot be written: folders stand there
    fs::create_directory(dir / "bad.ls1");
    fs::create_directory(dir / "absent.ls1");
    for (const char* deck : {"good.bqt", "bad.bqt", "absent.bqt"}) {
        qesh::FileRunOptions opt;
        opt.deckPath = (dir / deck).string();
        opt.figures = false;
        const qesh::RunOutput out = qesh::RunCalculQesh(opt);
        EXPECT_EQ(out.status, qesh::kRunFileError) << deck;
        // Said in French, as the listing, the system's reason too.
        const std::string said =
            "ecriture impossible du listing : " + (dir / deck).replace_extension(".ls1").string() + " : c est un dossier";
        EXPECT_NE(out.message.find(said), std::string::npos) << deck << ": " << out.message;

        // The console program says it on standard error, since the listing is not there to say it.
        const std::string cmd = "cd '" + dir.Path().string() + "' && '" + exe + "' " + deck + " 2>err.txt";
        const int rc = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 1) << deck << ": could not run";
        // The deck named from its folder: the listing named so.
        const std::string saidThere =
            "ecriture impossible du listing : " + fs::path(deck).replace_extension(".ls1").string() + " : c est un dossier";
        EXPECT_NE(Read(dir / "err.txt").find(saidThere), std::string::npos) << deck << ": " << Read(dir / "err.txt");
    }
}

TEST(EngineFiles, MissingDeckIsReportedAndNeverCreated)
{
    TempFolder dir;
    qesh::FileRunOptions opt;
    opt.deckPath = (dir / "absent.bqt").string();
    opt.figures = false;
    qesh::RunOutput out = qesh::RunCalculQesh(opt);
    EXPECT_EQ(out.status, qesh::kRunFileError);
    EXPECT_EQ(out.message, "fichier de donnees introuvable : " + (dir / "absent.bqt").string());
    EXPECT_FALSE(fs::exists(dir / "absent.bqt"));
    EXPECT_NE(Read(dir / "absent.ls1").find("Fichier de donnees introuvable"), std::string::npos);
    // A folder is not a deck either.
    opt.deckPath = dir.Path().string();
    EXPECT_EQ(qesh::RunCalculQesh(opt).status, qesh::kRunFileError);
}

TEST(EngineFiles, ConsoleProgramExitStatus)
{
    const char* exe = std::getenv("CALCUL_QESH");
    ASSERT_NE(exe, nullptr) << "the test runs under CTest, which names the program";
    TempFolder dir;
    Write(dir / "good.bqt", GoodDeck());
    Write(dir / "bad.bqt", "Titre\n");
    auto status = [&](const std::string& args) {
        std::string cmd = "cd '" + dir.Path().string() + "' && '" + exe + "' " + args + " 2>/dev/null";
        int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    EXPECT_EQ(status("good.bqt"), 0);
    EXPECT_TRUE(fs::exists(dir / "good.ls3"));
    EXPECT_TRUE(fs::exists(dir / "fort.96")) << "figures in the current folder by default";
    // 0 computed, 1 could not run, 2 a problem did not converge (below), 3 a bad command line.
    EXPECT_EQ(status("bad.bqt"), 1);
    EXPECT_EQ(status("missing.bqt"), 1);
    EXPECT_EQ(status(""), 3);
    EXPECT_EQ(status("FORT96=x good.bqt"), 3) << "one argument only";
    std::string cmd = "cd '" + dir.Path().string() + "' && FORT96=data.gra FORT97=results.gra '" + exe + "' good.bqt";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(fs::exists(dir / "data.gra"));
    EXPECT_TRUE(fs::exists(dir / "results.gra"));
}

// Springs alone (S = 1 under a load Q at stations 0 to 4, or at station 0 alone, the others tied to
// nothing): the deflection is Q at every loaded station, 0 elsewhere, reached from zeros at the first iteration and
// closed at the second. One iteration allowed leaves the loaded stations changed by Q (unclosed),
// and allows no further step to find that equilibrium; Q beyond MAX ALLOWABLE DEFL stops the iterations at the first,
// the equilibrium under the whole load having the deflection Q at every loaded station. Such a
// problem found no equilibrium: the program writes its listing with the notices, removes the station
// table and the figures of an earlier run, writes neither table nor figure, names the problem and
// what its equilibrium is on its error stream (one station or several as counted) and ends with 2.
TEST(EngineFiles, AProblemWithoutEquilibriumEndsWithStatus2AndItsListingAlone)
{
    const char* exe = std::getenv("CALCUL_QESH");
    ASSERT_NE(exe, nullptr);
    struct Case {
        const char* why;
        int maxIterations;
        double q;
        int lastLoaded;      // Q at stations 0 to this one
        const char* notice;  // in the listing
        const char* said;    // on the error stream, after "calcul-qesh: "; empty: exit 0
    };
    const Case cases[] = {
        {"closed at the second iteration", 2, 0.5, 4, nullptr, ""},
        {"one iteration allowed", 1, 0.5, 4, "     ***** SOLUTION *** NOT *** CLOSED WITHIN SPECIFIED TOLERANCE *****",
         "probleme 7 non converge : a l iteration 1, la derniere permise, 5 stations ne sont pas fermees a 1e-06 pres "
         "(DEFL CLOSURE TOL), aucun equilibre trouve (listing : SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE a "
         "l iteration 1)"},
        {"one iteration allowed, one station loaded", 1, 0.5, 0,
         "     ***** SOLUTION *** NOT *** CLOSED WITHIN SPECIFIED TOLERANCE *****",
         "probleme 7 non converge : a l iteration 1, la derniere permise, 1 station n est pas fermee a 1e-06 pres "
         "(DEFL CLOSURE TOL), aucun equilibre trouve (listing : SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE a "
         "l iteration 1)"},
        {"deflection 2 beyond 1", 10, 2.0, 4, "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   5  *** STATIONS *****",
         "probleme 7 non converge : la deflexion depasse 1 (MAX ALLOWABLE DEFL) en 5 stations : l equilibre sous la "
         "charge entiere atteint 2 a la station 0 (listing : MAX ALLOWABLE DEFLECTION EXCEEDED a l iteration 1)"},
        {"deflection 2 beyond 1 at one station", 10, 2.0, 0,
         "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   1  *** STATIONS *****",
         "probleme 7 non converge : la deflexion depasse 1 (MAX ALLOWABLE DEFL) en 1 station : l equilibre sous la "
         "charge entiere atteint 2 a la station 0 (listing : MAX ALLOWABLE DEFLECTION EXCEEDED a l iteration 1)"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        DeckBuilder deck("Ressorts", "");
        deck.Problem(7, "Ressorts seuls")
            .Control({0, 0, 0, 0, 0}, {1, 0, 1, 0}, c.maxIterations, {0, 0, 0, 0, 0})
            .Constants(4, 1.0, 1.0, 1e-6)
            .Stiffness(0, c.lastLoaded, 0, 0, c.q, 1, 0, 0, 0)
            .End();
        Write(dir / "deck.bqt", deck.Text());
        Write(dir / "deck.ls3", "   0.100000E+01 stale table of an earlier run\r\n");
        for (const char* figure : {"f1", "f2"}) Write(dir / figure, " CLEARSCREEN\r\n");  // of an earlier run
        const std::string cmd = "cd '" + dir.Path().string() + "' && FORT96=f1 FORT97=f2 '" + exe + "' deck.bqt 2>err.txt";
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << c.why;
        const bool converged = *c.said == '\0';
        EXPECT_EQ(WEXITSTATUS(rc), converged ? 0 : 2) << c.why;
        EXPECT_EQ(Read(dir / "err.txt"), converged ? std::string() : "calcul-qesh: " + std::string(c.said) + "\n")
            << c.why;
        const std::string listing = Read(dir / "deck.ls1");
        EXPECT_EQ(listing.find("     *****") == std::string::npos, converged) << c.why << "\n" << listing;
        if (c.notice != nullptr) {
            EXPECT_NE(listing.find(std::string(c.notice) + "\r\n"), std::string::npos) << c.why;
        }
        EXPECT_NE(listing.find("     TABLE 7 - RESULTS -- ITERATION"), std::string::npos) << c.why;
        for (const char* output : {"deck.ls3", "f1", "f2"})
            EXPECT_EQ(fs::exists(dir / output), converged) << c.why << ": " << output;
    }

    // Of three problems, the second and the third did not converge: the first is named, then the
    // other; of four and five, the others, one or several as counted, a list as French writes one.
    struct Run {
        std::vector<std::tuple<int, int, double>> problems;  // number, iterations, Q
        const char* others;
    };
    const Run runs[] = {
        {{{1, 2, 0.5}, {2, 1, 0.5}, {3, 10, 2.0}}, " ; probleme 3 non converge aussi"},
        {{{1, 2, 0.5}, {2, 1, 0.5}, {3, 10, 2.0}, {4, 1, 0.5}}, " ; problemes 3 et 4 non converges aussi"},
        {{{1, 2, 0.5}, {2, 1, 0.5}, {3, 10, 2.0}, {4, 1, 0.5}, {5, 1, 0.5}}, " ; problemes 3, 4 et 5 non converges aussi"},
    };
    for (const Run& run : runs) {
        TempFolder dir;
        DeckBuilder deck("Ressorts", "");
        for (const auto& [number, iterations, q] : run.problems) {
            deck.Problem(number, "Ressorts seuls")
                .Control({0, 0, 0, 0, 0}, {1, 0, 1, 0}, iterations, {0, 0, 0, 0, 0})
                .Constants(4, 1.0, 1.0, 1e-6)
                .Stiffness(0, 4, 0, 0, q, 1, 0, 0, 0);
        }
        deck.End();
        Write(dir / "deck.bqt", deck.Text());
        qesh::FileRunOptions opt;
        opt.deckPath = (dir / "deck.bqt").string();
        opt.figure1Path = (dir / "f1").string();
        opt.figure2Path = (dir / "f2").string();
        const qesh::RunOutput out = qesh::RunCalculQesh(opt);
        EXPECT_EQ(out.status, qesh::kRunNotConverged);
        EXPECT_EQ(qesh::ExitStatus(out.status), 2);
        EXPECT_EQ(out.message.rfind("probleme 2 non converge : a l iteration 1, la derniere permise, 5 stations", 0), 0u)
            << out.message;
        const std::string others = run.others;
        ASSERT_GE(out.message.size(), others.size());
        EXPECT_EQ(out.message.substr(out.message.size() - others.size()), others) << out.message;
        EXPECT_EQ(Read(dir / "deck.ls1"), out.listing);
        EXPECT_FALSE(fs::exists(dir / "deck.ls3"));
        EXPECT_FALSE(fs::exists(dir / "f1"));
    }
}

TEST(EngineFiles, SampleDecksRunToTheirEndInEveryForm)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    struct Case { const char* deck; std::size_t problems; int iterations; };
    // Iteration counts of the last problem: the non-linear piles iterate, the footing's
    // phases are linear and close at the second iteration (-1: not looked at).
    const Case cases[] = {{"examples/qesh/pieu-lateral.bqt", 1, 3},
                          {"examples/qesh/semelle-phases.bqt", 3, 2},
                          {"examples/qesh/pieu-deplacement-impose.bqt", 1, 4},
                          {"engines/qesh/bench/lateral-nonlinear.bqt", 1, -1},
                          {nullptr, 1, -1}};
    for (const Case& c : cases) {
        // The last: a deck the main program writes for a pile of a group.
        const std::string text = c.deck ? Read(fs::path(source) / c.deck) : qesh::LateralPileDeck(200, 20.0, 2e5, 150.0, 50.0);
        const char* const name = c.deck ? c.deck : "LateralPileDeck";
        qesh::RunSettings settings;
        settings.figures = true;
        settings.date = "01/01/24  ";
        settings.time = "12:00";
        qesh::RunOutput out = qesh::RunDeck(text, settings);
        ASSERT_EQ(out.status, qesh::kRunOk) << name << ": " << out.message;
        ASSERT_EQ(out.problems.size(), c.problems) << name;
        const qesh::Solution& s = out.problems.back().solution;
        EXPECT_EQ(s.unclosed, 0) << name;
        if (c.iterations >= 0) {
            EXPECT_EQ(s.reportedIteration, c.iterations) << name;
            EXPECT_FALSE(s.offCurves) << name;
        }
        // As a copy or another program leaves the deck, or as a person types it (zeros left blank,
        // trailing zeros left off, the end card with a title): the same run to the last byte.
        auto forms = platform::testing::CopyForms(text);
        const std::string byHand = ByHand(text);
        ASSERT_LT(byHand.size(), text.size()) << name;
        forms.emplace_back("zeros left blank", byHand);
        // Its end card (a sample has none) given a title, or the deck ended by a line of a tab and
        // blanks, or by the end-of-file mark of old editors: an empty line.
        const std::string lineEnd = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
        std::string body = text;
        const std::size_t last = body.rfind('\n', body.size() - 2);
        if (body.compare(last + 1, 5, "00000") == 0) body.resize(last + 1);
        forms.emplace_back("a titled end card", body + "    0     Fin des donnees" + lineEnd);
        forms.emplace_back("a last line of a tab and blanks", body + "\t    " + lineEnd);
        forms.emplace_back("the end-of-file mark", body + "\x1a");
        for (const auto& [form, bytes] : forms) {
            const qesh::RunOutput other = qesh::RunDeck(bytes, settings);
            ASSERT_EQ(other.status, qesh::kRunOk) << name << ", " << form << ": " << other.message;
            EXPECT_EQ(other.listing, out.listing) << name << ", " << form;
            EXPECT_EQ(other.stationTable, out.stationTable) << name << ", " << form;
            EXPECT_EQ(other.figure1, out.figure1) << name << ", " << form;
            EXPECT_EQ(other.figure2, out.figure2) << name << ", " << form;
        }
        // Its lines ended by CR alone (an old Mac OS editor's): read at LF it would be one card, the
        // title; refused, saying why, with no result.
        std::string crAlone;
        for (const char ch : text)
            if (ch != '\r')
                crAlone += ch == '\n' ? '\r' : ch;
        const qesh::RunOutput refused = qesh::RunDeck(crAlone, settings);
        EXPECT_EQ(refused.status, qesh::kRunDeckError) << name;
        EXPECT_NE(refused.message.find("ses lignes finissent par CR seul"), std::string::npos) << name << ": " << refused.message;
        EXPECT_NE(refused.listing.find(refused.message), std::string::npos) << name << ": the listing says it";
        EXPECT_TRUE(refused.problems.empty() && refused.stationTable.empty()) << name;
    }
}

// The program on the lateral pile sample with one card changed, as Brisquet starts it: a load of
// 1E+300 gives a finite station table but figures whose coordinates are not (the previous engine
// wrote NaN there and ended with 0): the run fails, says why on its error stream and in its
// listing, and leaves no table nor figure. Text that a card holds outside its fields is said in
// the listing and changes nothing else; a field holding a NUL is quoted whole in the message.
TEST(EngineFiles, TheProgramFailsRatherThanWriteANonNumberAndSaysWhatItDidNotRead)
{
    const char* exe = std::getenv("CALCUL_QESH");
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_TRUE(exe != nullptr && source != nullptr);
    const std::string sample = Read(fs::path(source) / "examples" / "qesh" / "pieu-lateral.bqt");
    auto lineAt = [&](int number) {
        std::size_t start = 0;
        for (int i = 1; i < number; ++i) start = sample.find('\n', start) + 1;
        return std::pair(start, sample.find('\n', start));
    };
    auto withLine = [&](int number, const std::string& line) {
        const auto [start, end] = lineAt(number);
        return sample.substr(0, start) + line + sample.substr(end);
    };
    // Line `number` with the columns from `column` (from 1) replaced by `text`.
    auto withColumns = [&](int number, std::size_t column, const std::string& text) {
        const auto [start, end] = lineAt(number);
        std::string line = sample.substr(start, end - start);
        line.replace(column - 1, text.size(), text);
        return withLine(number, line);
    };
    const std::string line7 = "         0    0     0.000E+0001.500E+0020.000E+0005.000E+0010.000E+0000.000E+000";
    const std::string line8 = "         0    0    0-2.25E-0021.000E-003    4    1";
    ASSERT_EQ(withLine(7, line7), sample);
    ASSERT_EQ(withLine(8, line8), sample);
    struct Case {
        const char* why;
        std::string deck;
        int status;
        std::string said;  // on the error stream (failure) or in the listing (success); empty: nothing
    };
    const Case cases[] = {
        {"the sample", sample, 0, ""},
        {"a load of 1E+300", withLine(7, "         0    0     0.000E+0001.000E+3000.000E+0005.000E+0010.000E+0000.000E+000"),
         qesh::kRunDeckError,
         "calcul-qesh: Erreur dans les donnees, ligne 7, colonnes 31-40 (TABLE 4, carte 2, Q) : la valeur 1e+300 a la "
         "station 0 depasse la simple precision des figures (3.4E+38)\n"},
        {"a load of 1E+400, beyond the doubles", withLine(7, "         0    0     0.000E+0001.000E+4000.000E+0005.000E+0010.000E+0000.000E+000"),
         qesh::kRunDeckError,
         "calcul-qesh: Erreur de lecture des donnees, ligne 7, colonnes 31-40 (TABLE 4) : \"1.000E+400\" est hors des "
         "limites de la machine\n"},
        {"a NUL in the increments", withColumns(5, 6, "  4" + std::string(1, '\0') + "0"),
         qesh::kRunDeckError,
         "calcul-qesh: Erreur de lecture des donnees, ligne 5, colonnes 6-10 (TABLE 2) : \"  4<NUL>0\" n est pas un "
         "nombre valide\n"},
        {"text where TABLE 1 skips its columns", withColumns(4, 3, "T1"),
         0, " ATTENTION : ligne 4 (TABLE 1) : donnees non lues hors des colonnes des champs \"T1\""},
        {"a value past a curve card's fields", withLine(8, line8 + "   99"), 0,
         " ATTENTION : ligne 8 (TABLE 5) : donnees non lues hors des colonnes des champs \"99\""},
        {"a zero past a curve card's fields", withLine(8, line8 + "    0"), 0,
         " ATTENTION : ligne 8 (TABLE 5) : donnees non lues hors des colonnes des champs \"0\""},
    };
    TempFolder dir;
    Write(dir / "original.bqt", sample);
    const std::string run = "cd '" + dir.Path().string() + "' && FORT96=f1 FORT97=f2 '" + exe + "' ";
    ASSERT_EQ(std::system((run + "original.bqt").c_str()), 0);
    const std::string table = Read(dir / "original.ls3");
    for (const Case& c : cases) {
        for (const char* name : {"pile.ls1", "pile.ls3", "f1", "f2", "err.txt"}) fs::remove(dir / name);
        Write(dir / "pile.bqt", c.deck);
        const int rc = std::system((run + "pile.bqt 2>err.txt").c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << c.why;
        EXPECT_EQ(WEXITSTATUS(rc), c.status) << c.why;
        const std::string listing = Read(dir / "pile.ls1");
        const std::string errors = Read(dir / "err.txt");
        if (c.status != 0) {
            EXPECT_NE(errors.find(c.said), std::string::npos) << c.why << ": " << errors;
            EXPECT_FALSE(fs::exists(dir / "pile.ls3")) << c.why;
            EXPECT_FALSE(fs::exists(dir / "f1")) << c.why;
            EXPECT_FALSE(fs::exists(dir / "f2")) << c.why;
        } else {
            EXPECT_TRUE(errors.empty()) << c.why << ": " << errors;
            EXPECT_EQ(Read(dir / "pile.ls3"), table) << c.why;
            if (c.said.empty()) {
                EXPECT_EQ(listing.find("ATTENTION"), std::string::npos) << c.why;
            } else {
                EXPECT_NE(listing.find(c.said + "\r\n"), std::string::npos) << c.why;
            }
        }
        for (const char* word : {"NaN", "Inf"}) EXPECT_EQ(listing.find(word), std::string::npos) << c.why;
    }
}
