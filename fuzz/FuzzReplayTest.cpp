// Every libFuzzer target's entry point in the ordinary, sanitized build: each replays the inputs of
// its corpus (the sample files of what it reads) and then, for a short time, mutations of them:
// bits flipped, bytes dropped or repeated, numbers near the limits of int and double put in.
// A crash, an overflow or a read out of bounds stops the program under the sanitizers, and a
// property a target checks stops it by abort(); the input being run is then written first to
// "fuzz-replay-crash-<pid>.bin" in the temporary folder ($TMPDIR, else /tmp), whose name the run prints.
//
// TARVANE_FUZZ_SECONDS sets the mutation time of each target (default 2 s; 0 replays the corpus only).
// TARVANE_FUZZ_SEEDS=<folder> also writes each target's corpus into <folder>/<target>/, the seeds of
// a libFuzzer run of that target.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The death callback lives in the sanitizers' runtime: the header is there in every build (the
// compiler ships it), the function only in a sanitized one.
#if defined(__SANITIZE_ADDRESS__)
#define TARVANE_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define TARVANE_SANITIZED_BUILD 1
#endif
#endif
#if defined(TARVANE_SANITIZED_BUILD) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define TARVANE_HAS_DEATH_CALLBACK 1
#endif

#include "engines/lumarel/LumarelEngine.h"
#include "engines/qesh/EngineRun.h"

using Entry = int (*)(const std::uint8_t*, std::size_t);

extern "C" {
int FuzzEntry_text_input(const std::uint8_t*, std::size_t);
int FuzzEntry_bmp_decode(const std::uint8_t*, std::size_t);
int FuzzEntry_qesh_deck(const std::uint8_t*, std::size_t);
int FuzzEntry_lumarel_input(const std::uint8_t*, std::size_t);
int FuzzEntry_nembra_deck(const std::uint8_t*, std::size_t);
int FuzzEntry_corvex_deck(const std::uint8_t*, std::size_t);
int FuzzEntry_ostrel_deck(const std::uint8_t*, std::size_t);
int FuzzEntry_project_reader(const std::uint8_t*, std::size_t);
int FuzzEntry_figure(const std::uint8_t*, std::size_t);
int FuzzEntry_brisquet_deck(const std::uint8_t*, std::size_t);
int FuzzEntry_xlsx_table(const std::uint8_t*, std::size_t);
int FuzzEntry_xls_table(const std::uint8_t*, std::size_t);
int FuzzEntry_text_table(const std::uint8_t*, std::size_t);
int FuzzEntry_import_road(const std::uint8_t*, std::size_t);
int FuzzEntry_corvex_files(const std::uint8_t*, std::size_t);
int FuzzEntry_corvex_car_settings(const std::uint8_t*, std::size_t);
int FuzzEntry_lumarel_study(const std::uint8_t*, std::size_t);
int FuzzEntry_lumarel_results(const std::uint8_t*, std::size_t);
int FuzzEntry_settings(const std::uint8_t*, std::size_t);
int FuzzEntry_language_file(const std::uint8_t*, std::size_t);
int FuzzEntry_options_file(const std::uint8_t*, std::size_t);
int FuzzEntry_user_config(const std::uint8_t*, std::size_t);
int FuzzEntry_viewer_start(const std::uint8_t*, std::size_t);
int FuzzEntry_pescadin(const std::uint8_t*, std::size_t);
int FuzzEntry_lumarel_parameters(const std::uint8_t*, std::size_t);
int FuzzEntry_import_loads(const std::uint8_t*, std::size_t);
int FuzzEntry_update_feed(const std::uint8_t*, std::size_t);
int FuzzEntry_station_table(const std::uint8_t*, std::size_t);
#ifdef TARVANE_FUZZ_LOGO_PICTURE
int FuzzEntry_logo_picture(const std::uint8_t*, std::size_t);
#endif
}

namespace fs = std::filesystem;

namespace {

const std::string* g_running = nullptr;
pid_t g_replaying = 0; // a reader's child process (the .xls reading) dies without saving its parent's input
// Where the input that stops the run is kept, named before any input runs: the signal handler and
// the sanitizers' death callback only open and write it.
std::string g_crashFile;

void SaveRunningInput()
{
    if (g_running == nullptr || getpid() != g_replaying)
        return;
    // A new file of its own: never one that stands there already, nor through a link to another.
    const int fd = ::open(g_crashFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0) {
        static const char kNotKept[] = "fuzz replay: the input that stopped the run could not be kept (a file of that name stands there)\n";
        (void)!::write(STDERR_FILENO, kNotKept, sizeof kNotKept - 1);
        return;
    }
    static const char kKept[] = "fuzz replay: the input that stopped the run is kept in ";
    (void)!::write(STDERR_FILENO, kKept, sizeof kKept - 1);
    (void)!::write(STDERR_FILENO, g_crashFile.data(), g_crashFile.size());
    (void)!::write(STDERR_FILENO, "\n", 1);
    for (std::size_t at = 0; at < g_running->size();) {
        const ssize_t n = ::write(fd, g_running->data() + at, g_running->size() - at);
        if (n <= 0)
            break;
        at += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// A property that fails aborts: the input is kept, then the program ends as abort() ends it.
void SaveOnAbort(int)
{
    SaveRunningInput();
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

fs::path SourceDir()
{
    const char* dir = std::getenv("TARVANE_SOURCE_DIR");
    return dir != nullptr ? fs::path(dir) : fs::path(TARVANE_SOURCE_DIR_FALLBACK);
}

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every regular file of the folders, in name order (the run does not depend on the listing order).
std::vector<std::string> FilesIn(std::initializer_list<fs::path> folders)
{
    std::vector<fs::path> paths;
    for (const fs::path& folder : folders) {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / folder, ec))
            if (entry.is_regular_file())
                paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> inputs;
    for (const fs::path& path : paths)
        inputs.push_back(Bytes(path));
    return inputs;
}

// The import's workbook fixtures of one extension (damaged.xls left out: it is there to break the
// reading process, which the replay does not look into).
std::vector<std::string> ImportFixtures(const std::string& extension)
{
    std::vector<std::string> inputs;
    for (const char* name : {"sondage.xlsx", "sondage.xlsm", "inline.xlsx", "calc.xlsx", "exporter.xlsx", "booleans-errors.xlsx",
                             "sondage.xls", "calc.xls", "formulas.xls", "booleans-errors.xls", "password.xls"})
        if (fs::path(name).extension() == extension)
            inputs.push_back(Bytes(SourceDir() / "tarvane/dialogs/soil/tests/fixtures" / name));
    return inputs;
}

// A 2 x 2 24-bit bitmap: header, info header, two rows of two pixels padded to 8 bytes.
std::string SmallBitmap()
{
    std::string b = "BM";
    const auto u32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    const auto u16 = [&](std::uint16_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8);
    };
    u32(54 + 16);
    u32(0);
    u32(54);
    u32(40);
    u32(2);
    u32(2);
    u16(1);
    u16(24);
    u32(0);
    u32(16);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    b += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
    b += std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8);
    return b;
}

// The figures calcul-qesh draws for the sample decks, each pair as the figure target reads it.
std::vector<std::string> SampleFigures()
{
    std::vector<std::string> inputs;
    for (const std::string& deck : FilesIn({"examples/qesh"})) {
        qesh::RunSettings settings;
        settings.date = "01/01/24  ";
        settings.time = "12:00";
        const qesh::RunOutput out = qesh::RunDeck(deck, settings);
        if (!out.figure1.empty())
            inputs.push_back(out.figure1 + std::string(1, '\0') + out.figure2);
    }
    return inputs;
}

// The station tables calcul-qesh writes for the sample decks of one problem, each after the four
// bytes that give the station table target its pile of n nodes (n the deck's increments), and the
// target's corpus folder.
std::vector<std::string> SampleStationTables()
{
    std::vector<std::string> inputs = FilesIn({"tarvane/calc/pilegroup/fuzz/corpus/station_table"});
    for (const std::string& deck : FilesIn({"examples/qesh"})) {
        qesh::RunSettings settings;
        settings.figures = false;
        const qesh::RunOutput out = qesh::RunDeck(deck, settings);
        if (out.status != qesh::kRunOk || out.problems.size() != 1)
            continue;
        const int n = out.problems[0].constants.increments - 2;
        inputs.push_back(std::string{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8), '\x02', '\x04'} + out.stationTable);
    }
    return inputs;
}

// The files res-qesh reads at start, as the viewer start target takes them: its corpus folder, and
// a page setup of 24 bytes (zoom 0.95, or one whose first bytes are those of a UTF-16 mark; margins
// 8 and 15 mm), a page-slot count and the title file Brisquet writes.
std::vector<std::string> ViewerStartFiles()
{
    const auto calibrage = [](std::uint64_t zoomBits) {
        std::string bytes;
        double zoom = 0;
        std::memcpy(&zoom, &zoomBits, sizeof zoom);
        for (const double v : {zoom, 8.0, 15.0}) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            for (int k = 0; k < 8; ++k)
                bytes += static_cast<char>((bits >> (8 * k)) & 0xFF);
        }
        return std::string(1, static_cast<char>(bytes.size())) + bytes;
    };
    const std::string pages = std::string(1, '\x0A') + "npages= 3\n";
    const std::string title = "/home/etude/pieu_Qesh.bqt\r\n2\r\n/home/etude/pieu_Qesh.ls1\r\n";
    std::vector<std::string> inputs = FilesIn({"viewer/fuzz/corpus/viewer_start"});
    inputs.push_back(std::string(1, '\x03') + calibrage(0x3FEE666666666666ull) + pages + title);
    inputs.push_back(std::string(1, '\x03') + calibrage(0x3FEE66666666FEFFull) + pages + title);
    inputs.push_back(std::string(1, '\x00') + '\x00' + '\x00' + title);
    inputs.push_back(std::string(1, '\x03') + '\x05' + "\xFF\xFE\x00\x00\x01" + '\x05' + "pages" + "Titre libre");
    return inputs;
}

// The .car files of the samples, each with its deck after a NUL as the .car target reads them, and
// the settings files shipped beside Corvex.
std::vector<std::string> CorvexCarsAndSettings()
{
    std::vector<std::string> inputs = FilesIn({"corvex/data", "corvex/fuzz/corpus/corvex_car_settings"});
    for (const char* name : {"flexion", "groupe", "nembra"}) {
        const fs::path stem = SourceDir() / "examples/corvex" / name;
        inputs.push_back(Bytes(fs::path(stem) += ".car") + std::string(1, '\0') + Bytes(fs::path(stem) += ".dat"));
    }
    return inputs;
}

// The result files the consolidation engine writes for the sample inputs.
std::vector<std::string> LumarelResults()
{
    std::vector<std::string> inputs = FilesIn({"lumarel/fuzz/corpus/lumarel_results"});
    for (const std::string& input : FilesIn({"examples/lumarel"})) {
        const lumarel::EngineRun run = lumarel::RunConsolidation(input);
        if (!run.results.empty())
            inputs.push_back(run.results);
    }
    return inputs;
}

// Values that reach the edges of the arithmetic the readers do.
const char* const kTokens[] = {"2147483647", "-2147483648", "4294967296", "1e308", "-1e308", "1e-320", "nan",
                               "inf", "1.#INF", "-0", "\n", "\r\n", " ", "#", "\0", "99999999999999999999"};

std::string Mutate(const std::string& input, std::mt19937& random)
{
    std::string s = input;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < changes; ++k) {
        const std::size_t at = s.empty() ? 0 : random() % (s.size() + 1);
        switch (random() % 6) {
        case 0: // flip a bit
            if (!s.empty())
                s[at % s.size()] = static_cast<char>(s[at % s.size()] ^ (1 << (random() % 8)));
            break;
        case 1: // drop a run of bytes
            if (!s.empty())
                s.erase(at % s.size(), 1 + random() % 16);
            break;
        case 2: // repeat a run of bytes
            if (!s.empty() && s.size() < (1u << 20)) {
                const std::size_t from = at % s.size();
                s.insert(at, s.substr(from, 1 + random() % 64));
            }
            break;
        case 3: { // put in a token at the edge of the arithmetic
            const char* token = kTokens[random() % std::size(kTokens)];
            s.insert(at, token[0] == '\0' ? std::string(1, '\0') : std::string(token));
            break;
        }
        case 4: // replace a digit by another
            if (!s.empty()) {
                const std::size_t from = at % s.size();
                const std::size_t digit = s.find_first_of("0123456789", from);
                if (digit != std::string::npos)
                    s[digit] = static_cast<char>('0' + random() % 10);
            }
            break;
        default: // cut the input short
            s.resize(at % (s.size() + 1));
            break;
        }
    }
    return s;
}

void RunInput(Entry entry, const std::string& input)
{
    g_running = &input;
    entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    g_running = nullptr;
}

double MutationSeconds()
{
    const char* text = std::getenv("TARVANE_FUZZ_SECONDS");
    return text != nullptr ? std::atof(text) : 2.0;
}

struct Target {
    const char* name;
    Entry entry;
    std::vector<std::string> (*corpus)();
};

// Each target's corpus: the sample files of what it reads, and the folder fuzz/corpus/<name> beside
// its source (the project reader's: fuzz/corpus), which holds inputs at the edges of what the reader takes.
const Target kTargets[] = {
    {"text_input", FuzzEntry_text_input,
     [] { return FilesIn({"examples/projects", "examples/lumarel", "platform/core/fuzz/corpus/text_input"}); }},
    {"bmp_decode", FuzzEntry_bmp_decode,
     [] {
         std::vector<std::string> inputs = FilesIn({"platform/gfx/fuzz/corpus/bmp_decode"});
         inputs.push_back(SmallBitmap());
         return inputs;
     }},
    {"qesh_deck", FuzzEntry_qesh_deck, [] { return FilesIn({"examples/qesh", "engines/qesh/fuzz/corpus/qesh_deck"}); }},
    {"brisquet_deck", FuzzEntry_brisquet_deck, [] { return FilesIn({"examples/qesh", "brisquet/fuzz/corpus/brisquet_deck"}); }},
    {"lumarel_input", FuzzEntry_lumarel_input,
     [] { return FilesIn({"examples/lumarel", "engines/lumarel/fuzz/corpus/lumarel_input"}); }},
    {"nembra_deck", FuzzEntry_nembra_deck,
     [] { return FilesIn({"examples/piles/nembra", "engines/piles/fuzz/corpus/nembra_deck"}); }},
    {"corvex_deck", FuzzEntry_corvex_deck,
     [] { return FilesIn({"examples/piles/corvex", "engines/piles/fuzz/corpus/corvex_deck"}); }},
    {"ostrel_deck", FuzzEntry_ostrel_deck,
     [] { return FilesIn({"examples/piles/ostrel", "engines/piles/fuzz/corpus/ostrel_deck"}); }},
    {"project_reader", FuzzEntry_project_reader,
     [] { return FilesIn({"tarvane/document/fuzz/corpus", "examples/projects"}); }},
    {"figure", FuzzEntry_figure,
     [] {
         std::vector<std::string> inputs = FilesIn({"viewer/fuzz/corpus/figure"});
         for (std::string& figure : SampleFigures())
             inputs.push_back(std::move(figure));
         return inputs;
     }},
    {"xlsx_table", FuzzEntry_xlsx_table,
     [] {
         std::vector<std::string> inputs = FilesIn({"tarvane/dialogs/soil/fuzz/corpus/xlsx_table"});
         for (std::string& workbook : ImportFixtures(".xlsx"))
             inputs.push_back(std::move(workbook));
         return inputs;
     }},
    {"xls_table", FuzzEntry_xls_table,
     [] {
         std::vector<std::string> inputs = FilesIn({"tarvane/dialogs/soil/fuzz/corpus/xls_table"});
         for (std::string& workbook : ImportFixtures(".xls"))
             inputs.push_back(std::move(workbook));
         return inputs;
     }},
    {"text_table", FuzzEntry_text_table,
     [] {
         std::vector<std::string> inputs = FilesIn({"tarvane/dialogs/soil/fuzz/corpus/text_table"});
         inputs.push_back(";Prof;Pl;E\n1,5;0,8;12\n\n2;1;\n");
         inputs.push_back("\tA\tB\n1\t2\n");
         inputs.push_back("\t" + Bytes(SourceDir() / "tarvane/dialogs/soil/tests/fixtures/unicode.txt"));
         return inputs;
     }},
    {"import_road", FuzzEntry_import_road, [] { return FilesIn({"tarvane/dialogs/soil/fuzz/corpus/import_road"}); }},
    {"corvex_files", FuzzEntry_corvex_files,
     [] { return FilesIn({"examples/corvex", "examples/piles/corvex", "corvex/fuzz/corpus/corvex_files"}); }},
    {"corvex_car_settings", FuzzEntry_corvex_car_settings, CorvexCarsAndSettings},
    {"lumarel_study", FuzzEntry_lumarel_study, [] { return FilesIn({"examples/lumarel", "lumarel/fuzz/corpus/lumarel_study"}); }},
    {"lumarel_results", FuzzEntry_lumarel_results, LumarelResults},
    {"settings", FuzzEntry_settings, [] { return FilesIn({"register/fuzz/corpus/settings"}); }},
    {"language_file", FuzzEntry_language_file,
     [] {
         std::vector<std::string> inputs = FilesIn({"tarvane/model/fuzz/corpus/language_file"});
         for (const char* name : {"FR.lng", "EN.lng", "ES.lng", "DE.lng"})
             inputs.push_back(Bytes(SourceDir() / "Lang" / name));
         return inputs;
     }},
    {"options_file", FuzzEntry_options_file,
     [] {
         return std::vector<std::string>{"TAB_BORD_VIS\n1\nMARGES\n0.5 0.5 0.5 0.5 1\n",
                                         "MARGES\r\n1.25 1 2 0.8 0\r\nTAB_BORD_VIS\r\n0", "TAB_BORD_VIS\n1x\nMARGES\n0,5 nan\n",
                                         "TAB_BORD_VIS\r0\rMARGES\r2.5 0.75 1.25 3 0\r", "MARGES\n1 2 3 4 1\nTAB_BORD_VIS\n0\x1a"};
     }},
    {"user_config", FuzzEntry_user_config,
     [] {
         return std::vector<std::string>{"/home/etude/logo.bmp", "C:\\Program Files\\ORVA\\logo \xE9tude.bmp\r\n", "\n",
                                         "/home/etude/logo.bmp\x1a"};
     }},
    {"viewer_start", FuzzEntry_viewer_start, ViewerStartFiles},
    {"pescadin", FuzzEntry_pescadin, [] { return FilesIn({"engines/piles/fuzz/corpus/pescadin"}); }},
    {"lumarel_parameters", FuzzEntry_lumarel_parameters,
     [] { return FilesIn({"engines/lumarel/fuzz/corpus/lumarel_parameters"}); }},
    {"import_loads", FuzzEntry_import_loads, [] { return FilesIn({"tarvane/dialogs/foundation/fuzz/corpus/import_loads"}); }},
    {"update_feed", FuzzEntry_update_feed, [] { return FilesIn({"tarvane/shell/fuzz/corpus/update_feed"}); }},
    {"station_table", FuzzEntry_station_table, SampleStationTables},
#ifdef TARVANE_FUZZ_LOGO_PICTURE
    {"logo_picture", FuzzEntry_logo_picture,
     [] {
         std::vector<std::string> inputs = FilesIn({"platform/qt/fuzz/corpus/logo_picture"});
         inputs.push_back(SmallBitmap());
         return inputs;
     }},
#endif
};

class FuzzReplay : public ::testing::TestWithParam<Target> {
protected:
    static void SetUpTestSuite()
    {
        g_replaying = getpid();
        std::error_code error;
        fs::path folder = fs::temp_directory_path(error);
        if (error)
            folder = "/tmp";
        g_crashFile = (folder / ("fuzz-replay-crash-" + std::to_string(g_replaying) + ".bin")).string();
        std::signal(SIGABRT, SaveOnAbort);
#ifdef TARVANE_HAS_DEATH_CALLBACK
        __sanitizer_set_death_callback(SaveRunningInput);
#endif
    }
};

TEST_P(FuzzReplay, CorpusAndItsMutationsRunClean)
{
    const Target& target = GetParam();
    const std::vector<std::string> corpus = target.corpus();
    ASSERT_FALSE(corpus.empty()) << "no corpus for " << target.name;
    if (const char* seeds = std::getenv("TARVANE_FUZZ_SEEDS")) {
        const fs::path folder = fs::path(seeds) / target.name;
        fs::create_directories(folder);
        for (std::size_t k = 0; k < corpus.size(); ++k)
            std::ofstream(folder / ("seed-" + std::to_string(k)), std::ios::binary) << corpus[k];
    }
    for (const std::string& input : corpus)
        RunInput(target.entry, input);
    RunInput(target.entry, std::string());

    std::mt19937 random(20261214);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(MutationSeconds());
    long runs = 0;
    for (std::size_t k = 0; std::chrono::steady_clock::now() < until; ++k, ++runs)
        RunInput(target.entry, Mutate(corpus[k % corpus.size()], random));
    RecordProperty("mutations", static_cast<int>(runs));
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, FuzzReplay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

// The curves of a calcul-qesh listing's TABLE 5, as it echoes each: its point count and its records
// of Q and of W multipliers.
struct ListedCurve {
    int points = 0;
    int qRecords = 0;
    int wRecords = 0;
};

std::vector<ListedCurve> ListedCurves(const std::string& listing)
{
    std::vector<ListedCurve> curves;
    std::istringstream lines(listing);
    bool inTable5 = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find("TABLE 5 - LOAD AND SUPPORT CURVES") != std::string::npos) {
            inTable5 = true;
            continue;
        }
        // The page mark, or the next table, ends it.
        if (!inTable5 || line.find_first_not_of(' ') == std::string::npos || line.find("FROM  TO  REF") != std::string::npos)
            continue;
        if (line[0] == '1' || line.find("TABLE ") != std::string::npos) {
            inTable5 = false;
        } else if (line.rfind("     QC", 0) == 0 && !curves.empty()) {
            ++curves.back().qRecords;
        } else if (line.rfind("     WC", 0) == 0 && !curves.empty()) {
            ++curves.back().wRecords;
        } else {
            // (5X,I4,I5,I3,5X,1P2D13.3,11X,I4,11X,I4): the point count in columns 60-63.
            curves.push_back({line.size() >= 63 ? std::atoi(line.substr(59, 4).c_str()) : -1, 0, 0});
        }
    }
    return curves;
}

// The seeds of the Brisquet deck target named for their curves ("curve-50-points", "curves-10-11-21-
// points": curves of 50 points, of 10, 11 and 21) are decks calcul-qesh reads whole and computes with
// those curves, each on as many cards of multipliers as its points take (ten a card): a seed that the
// engine refuses (a card count of TABLE 1 short of the curves' cards) reaches no multiplier card past
// the first, and a misreading of those cards would pass it.
TEST(FuzzSeeds, CurveSeedsAreReadByTheEngineWithTheCurvesTheyAreNamedFor)
{
    const std::regex named("curves?-((?:[0-9]+-)+)points.*");
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "brisquet/fuzz/corpus/brisquet_deck")) {
        const std::string name = entry.path().filename().string();
        std::smatch m;
        if (!std::regex_match(name, m, named))
            continue;
        ++seeds;
        std::vector<int> named;
        std::istringstream counts(m[1].str());
        for (std::string count; std::getline(counts, count, '-');)
            named.push_back(std::stoi(count));
        qesh::RunSettings settings;
        settings.figures = false;
        const qesh::RunOutput out = qesh::RunDeck(Bytes(entry.path()), settings);
        EXPECT_NE(out.status, qesh::kRunDeckError) << name << ": " << out.message;
        EXPECT_EQ(out.problems.size(), 1u) << name;
        // The point counts of the curves in deck order, a pair that blends two curves of one count
        // ("-ref-blend") named once; each curve's lists on as many records as its points take.
        std::vector<int> listed;
        for (const ListedCurve& c : ListedCurves(out.listing)) {
            if (listed.empty() || listed.back() != c.points)
                listed.push_back(c.points);
            const int records = std::max(1, (c.points + 9) / 10);
            EXPECT_EQ(c.qRecords, records) << name << ": curve of " << c.points << " points";
            EXPECT_EQ(c.wRecords, records) << name << ": curve of " << c.points << " points";
        }
        EXPECT_EQ(listed, named) << name << ": the point counts of the curves the engine read";
    }
    EXPECT_GT(seeds, 0) << "no seed named for its curves";
}

} // namespace
