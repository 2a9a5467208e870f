// The import and the sounding editor on large inputs: a 100,000-row workbook (read and first
// preview, against liborcus's own read of the same file into its spreadsheet model), a refresh of
// the preview, a 100,000-line CSV, 10,001 rows imported into a sounding, one point added to and
// deleted from a sounding of 10,000 points; a 10,000-row workbook read in this process against the
// reading process; the peak memory and time of reading a 64 MB text of empty lines and a workbook
// with one cell in column 150 on each of its 1,048,576 rows.
#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/soil/SoundingEditor.h"
#include "tarvane/dialogs/soil/TableImport.h"
#include "tarvane/dialogs/soil/TableSource.h"

namespace {

// The names are fixed and nothing here deletes the files, so a later run finds those of an earlier
// one.
std::filesystem::path Scratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("tarvane-soil-bench-" + name);
}

void WriteWorkbook(const std::filesystem::path& path, const std::vector<std::string>& sheets);

// A workbook of `rows` rows of depth, Pl, E under a header, as a spreadsheet program writes it.
std::filesystem::path LargeWorkbook(int rows, const std::string& name = "large.xlsx")
{
    const auto path = Scratch(name);
    // An existing file is taken as it is, whatever its row count. Each size therefore needs its
    // own name, and a change to the generated content shows only after the old file is deleted.
    if (std::filesystem::exists(path))
        return path;
    // The header cells have type "s": their values 0, 1 and 2 are indices into the shared strings
    // that WriteWorkbook adds.
    std::string sheet =
        R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>)";
    char line[256];
    // Row 1 is the header, so the data take rows 2 to rows + 1. Row 2 holds depth 0.02 and E
    // 5.002; the last of 100,000 holds depth 1000.01 and E 105.001.
    for (int r = 2; r <= rows + 1; ++r) {
        std::snprintf(line, sizeof line, R"(<row r="%d"><c r="A%d"><v>%.2f</v></c><c r="B%d"><v>%.4f</v></c><c r="C%d"><v>%.3f</v></c></row>)",
                      r, r, 0.01 * r, r, 0.5 + 1e-5 * r, r, 5.0 + 1e-3 * r);
        sheet += line;
    }
    sheet += "</sheetData></worksheet>";
    WriteWorkbook(path, {sheet});
    return path;
}

// A workbook of the given sheets ("Feuil1", "Feuil2", ...) sharing three strings.
void WriteWorkbook(const std::filesystem::path& path, const std::vector<std::string>& sheets)
{
    std::string types =
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
        R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)";
    std::string workbook =
        R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    // Sheets take rId1, rId2 and so on, so the shared strings use rId100 to stay clear of them.
    // That holds for up to 99 sheets.
    std::string rels =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId100" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    std::vector<std::pair<std::string, std::string>> parts;
    // Counts from 1 because part names, sheet names and ids do. The same number must appear in the
    // content type, the workbook entry, the relationship and the part path, or a reader cannot get
    // from the sheet's name to its data.
    for (std::size_t i = 1; i <= sheets.size(); ++i) {
        const std::string n = std::to_string(i);
        types += R"(<Override PartName="/xl/worksheets/sheet)" + n +
                 R"(.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)";
        workbook += R"(<sheet name="Feuil)" + n + R"(" sheetId=")" + n + R"(" r:id="rId)" + n + R"("/>)";
        rels += R"(<Relationship Id="rId)" + n +
                R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet)" +
                n + R"(.xml"/>)";
        parts.emplace_back("xl/worksheets/sheet" + n + ".xml", sheets[i - 1]);
    }
    // The closing tags are added here, once the loop has put in an entry for each sheet.
    parts.emplace_back("[Content_Types].xml", types + "</Types>");
    parts.emplace_back("_rels/.rels",
                       R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                       R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
    parts.emplace_back("xl/workbook.xml", workbook + "</sheets></workbook>");
    parts.emplace_back("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    // The order matters: header cells refer to these strings by position, 0 to 2.
    parts.emplace_back("xl/sharedStrings.xml",
                       R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                       R"(<si><t>Profondeur</t></si><si><t>Pl</t></si><si><t>E</t></si></sst>)");
    int error = 0;
    // ZIP_TRUNCATE drops what an archive of that name held, so no old parts remain beside the new
    // ones.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // With 0 as last argument, libzip neither copies nor frees the buffer, and it reads the data
    // during zip_close. The strings in `parts` must stay alive and unchanged until then.
    for (const auto& [name, content] : parts)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), ZIP_FL_OVERWRITE);
    zip_close(archive);
}

// Wall-clock time, so time spent waiting for another process counts too. The steady clock is not
// affected by changes to the system time.
double Seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each pass times both readers, so the benchmark's own time is their sum; the counters give them
// separately.
void BM_XlsxOpenAndFirstPreview(benchmark::State& state)
{
    const auto path = LargeWorkbook(100000);
    double orcusOwn = 0.0, ours = 0.0;
    for (auto _ : state) {
        // The document is created and destroyed inside the timed function, as is the TableImport
        // below, so both figures include freeing the memory.
        orcusOwn += Seconds([&] {
            orcus::spreadsheet::document doc{{1048576, 16384}};
            orcus::spreadsheet::import_factory factory(doc);
            orcus::orcus_xlsx reader(&factory);
            reader.read_file(path.string());
        });
        ours += Seconds([&] {
            TableImport import({"depth", "pl", "e"});
            benchmark::DoNotOptimize(import.OpenFile(path));
        });
    }
    state.counters["orcus_read_s"] = orcusOwn / state.iterations();
    state.counters["ours_s"] = ours / state.iterations();
    // Both sums cover the same passes, so their quotient needs no division by the iteration count.
    state.counters["ratio_to_orcus"] = ours / orcusOwn; // target <= 1.3
}
BENCHMARK(BM_XlsxOpenAndFirstPreview)->Unit(benchmark::kMillisecond)->Iterations(benchiterations::Fixed(3));

void BM_PreviewRefresh(benchmark::State& state)
{
    // Opened once, outside the loop, so that the refresh alone is timed.
    TableImport import({"depth", "pl", "e"});
    import.OpenFile(LargeWorkbook(100000));
    // Flipped before each call, so successive calls pass false, true, false and none repeats the
    // setting before it.
    bool header = true;
    for (auto _ : state) {
        header = !header;
        import.SetHeader(header);
    }
    // A constant shown beside the measured time for comparison; nothing here fails when it is
    // exceeded.
    state.counters["target_ms"] = 30;
}
BENCHMARK(BM_PreviewRefresh)->Unit(benchmark::kMillisecond);

void BM_CsvOpen(benchmark::State& state)
{
    const auto path = Scratch("large.csv");
    {
        // Unlike the workbooks, this file is written anew at each call. The inner block closes the
        // stream, so the text is complete on disk before it is opened for reading.
        std::ofstream out(path);
        out << "Prof;Pl;E\n";
        // The first line reads 0.01;0.50001;5.001 and the last 1000;1.5;105, under a header with
        // the same separator.
        for (int r = 1; r <= 100000; ++r)
            out << 0.01 * r << ";" << 0.5 + 1e-5 * r << ";" << 5 + 1e-3 * r << "\n";
    }
    for (auto _ : state) {
        TableImport import({"depth", "pl", "e"});
        benchmark::DoNotOptimize(import.OpenFile(path));
    }
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_CsvOpen)->Unit(benchmark::kMillisecond);

// Rows(3) gives depths 0.030000, 0.020000 and 0.010000. The other cells are the same in each row
// and mix a decimal comma with a decimal point.
std::vector<std::vector<std::string>> Rows(int n)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < n; ++r)
        rows.push_back({std::to_string(0.01 * (n - r)), "0,8", "12", "0.5"}); // deepest first: the sort works
    return rows;
}

void BM_ImportIntoSounding(benchmark::State& state)
{
    // Built before the loop, so making the strings is not part of the time.
    const auto rows = Rows(10001);
    CProjet project;
    SoundingEditor editor(*SoundingConfigFor("CDialValPressio"), project);
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.Import(rows));
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_ImportIntoSounding)->Unit(benchmark::kMillisecond);

// Each pass adds one point and deletes one, so the sounding is meant to have the same size at the
// start of each pass.
void BM_AddAndDeleteOnTenThousandPoints(benchmark::State& state)
{
    CProjet project;
    SoundingEditor editor(*SoundingConfigFor("CDialValPressio"), project);
    editor.Import(Rows(9999)); // one place left for the point added
    for (auto _ : state) {
        // The depths run from 0.01 to 99.99 in steps of 0.01, so 50.005 falls between two of them
        // and repeats none. In depth order 5,000 points lie above it; counted from 0 its place is
        // 5000, the number given to DeleteRow.
        editor.SetText(1002, "50.005");
        // The three fields are set in each pass, so it does not matter what AddPoint leaves in
        // them.
        editor.SetText(1003, "1");
        editor.SetText(1004, "1");
        benchmark::DoNotOptimize(editor.AddPoint());
        editor.DeleteRow(5000);
    }
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_AddAndDeleteOnTenThousandPoints)->Unit(benchmark::kMillisecond);

// A 10,000-row workbook read here (the fuzzing entry) and in the reading process the program uses.
// Target: the reading process within 1.5 times the time read here and 50 ms more.
void BM_XlsxInProcessAgainstReadingProcess(benchmark::State& state)
{
    const auto path = LargeWorkbook(10000, "ten-thousand.xlsx");
    double here = 0.0, child = 0.0;
    for (auto _ : state) {
        // Loading the bytes from disk is part of this time, because OpenXlsxFile starts from the
        // path and has that work to do as well.
        here += Seconds([&] {
            std::ifstream in(path, std::ios::binary);
            // The parentheses around the first iterator keep this from being parsed as a function
            // declaration.
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The bytes are moved away, which is why each pass loads them again.
            benchmark::DoNotOptimize(OpenXlsxBytesInProcess(std::move(bytes)));
        });
        child += Seconds([&] { benchmark::DoNotOptimize(OpenXlsxFile(path)); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["in_process_ms"] = 1e3 * here / n;
    state.counters["child_ms"] = 1e3 * child / n;
    // With 40 ms here and 55 ms there, ratio is 1.375 and extra_ms 15.
    state.counters["ratio"] = child / here;                 // target <= 1.5
    state.counters["extra_ms"] = 1e3 * (child - here) / n; // target <= 50
}
BENCHMARK(BM_XlsxInProcessAgainstReadingProcess)->Unit(benchmark::kMillisecond)->Iterations(benchiterations::Fixed(10));

// Opens a file as the import window does (the first preview included) in a process of its own, so
// that its peak memory is its own: that process's, and its reading process's (the workbooks).
struct Peak {
    // Wall-clock time of the opening. The struct crosses a pipe as raw bytes, so its fields must
    // stay plain values without pointers or strings.
    double seconds = 0.0;
    double cpuSeconds = 0.0; // of both processes: what the read costs on a machine of its own
    double peakMb = 0.0;      // the opening process, from what it held before opening
    double readerPeakMb = 0.0; // the reading process, when there is one
    // 0 when the file was read, otherwise the result of OpenFile as a number, or -1 when the
    // figures did not arrive whole.
    int error = 0;
};

// The key includes its colon and must begin the line. From "VmRSS:   1234 kB", atoll skips the
// blanks and stops at the unit, giving 1234. A missing key gives 0.
long long StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::atoll(line.c_str() + std::strlen(key));
    return 0;
}

// The child opens the file, measures itself and sends a Peak through the pipe; the parent waits
// and returns it. A fresh process for each call keeps one measurement's memory out of the next.
Peak OpenMeasured(const std::filesystem::path& path)
{
    Peak peak;
    int fds[2];
    if (::pipe(fds) != 0)
        return peak;
    const pid_t pid = ::fork();
    // The child must not return from this block, or it would run on through the parent's benchmark
    // loop. _exit also skips the exit handlers and the output buffers copied by fork, which would
    // otherwise be written twice.
    if (pid == 0) {
        ::close(fds[0]);
        // The temporary stream is closed at the end of this statement, so the reset has reached
        // the kernel before the next line reads the memory.
        std::ofstream("/proc/self/clear_refs") << "5"; // the high-water mark starts from here
        // The child starts with the pages it shares with its parent, perhaps many after a large
        // workbook was built. Subtracting them leaves the growth due to the opening: from 20480 kB
        // to a peak of 71680 kB is 50 MB.
        const long long before = StatusKb("VmRSS:");
        Peak p;
        TableImport import({"depth"});
        p.seconds = Seconds([&] { p.error = static_cast<int>(import.OpenFile(path)); });
        p.peakMb = static_cast<double>(StatusKb("VmHWM:") - before) / 1024.0;
        rusage children{}, self{};
        ::getrusage(RUSAGE_CHILDREN, &children);
        ::getrusage(RUSAGE_SELF, &self);
        // Linux gives ru_maxrss in kB, and for children it is that of the largest one, not a sum.
        // Children count once they have been waited for, so this stays 0 when the opening used no
        // other process.
        p.readerPeakMb = static_cast<double>(children.ru_maxrss) / 1024.0;
        auto cpu = [](const rusage& u) {
            return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                   1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
        };
        // User and system time of both processes, which can exceed the elapsed seconds when they
        // work at the same time.
        p.cpuSeconds = cpu(children) + cpu(self);
        // A Peak is far smaller than a pipe's buffer, so the write goes through in one piece
        // without waiting for the parent to read.
        const ssize_t written = ::write(fds[1], &p, sizeof p);
        ::_exit(written == static_cast<ssize_t>(sizeof p) ? 0 : 1);
    }
    ::close(fds[1]);
    // The parent has closed its own write end first. If the child dies without writing, the read
    // therefore meets the end of the pipe and returns 0 instead of blocking.
    const ssize_t got = ::read(fds[0], &peak, sizeof peak);
    ::close(fds[0]);
    // Collects the child so that no zombie remains; its exit status is not used, as the byte count
    // already tells whether the figures came.
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (got != static_cast<ssize_t>(sizeof peak))
        peak.error = -1;
    return peak;
}

void Report(benchmark::State& state, const std::filesystem::path& path)
{
    // Holds the maximum of each figure on its own, so the reported time and memory may come from
    // different passes.
    Peak worst;
    for (auto _ : state) {
        const Peak p = OpenMeasured(path);
        if (p.error != 0)
            state.SkipWithError("the file was not read");
        worst.seconds = std::max(worst.seconds, p.seconds);
        worst.cpuSeconds = std::max(worst.cpuSeconds, p.cpuSeconds);
        worst.peakMb = std::max(worst.peakMb, p.peakMb);
        worst.readerPeakMb = std::max(worst.readerPeakMb, p.readerPeakMb);
    }
    state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
    state.counters["seconds"] = worst.seconds;
    // A share of the target: 5 s gives 0.5, and a value above 1 misses it.
    state.counters["seconds_to_target"] = worst.seconds / 10.0; // target 10 s
    state.counters["cpu_seconds"] = worst.cpuSeconds;
    state.counters["peak_mb"] = worst.peakMb;
    state.counters["reader_peak_mb"] = worst.readerPeakMb;
    // Each process is held to the 256 MB by itself, so the larger peak counts and not their sum:
    // 128 MB and 64 MB give 0.5.
    state.counters["peak_to_target"] = std::max(worst.peakMb, worst.readerPeakMb) / 256.0; // target 256 MB
    std::printf("%s: %.1f MB read in %.2f s (%.2f of 10 s; %.2f s of processor time), peak %.1f MB here and %.1f MB "
                "in the reading process (%.2f of 256 MB)\n",
                path.filename().c_str(), state.counters["file_mb"].value, worst.seconds, worst.seconds / 10.0,
                worst.cpuSeconds, worst.peakMb, worst.readerPeakMb, std::max(worst.peakMb, worst.readerPeakMb) / 256.0);
}

void BM_PeakTextOfEmptyLines(benchmark::State& state)
{
    const auto path = Scratch("empty-lines.txt");
    // 64u << 20 is 67,108,864 line feeds, each an empty line of one byte; binary mode writes them
    // unchanged. The stream closes with the statement, before Report opens the file.
    if (!std::filesystem::exists(path))
        std::ofstream(path, std::ios::binary) << std::string(64u << 20, '\n');
    Report(state, path);
}
BENCHMARK(BM_PeakTextOfEmptyLines)->Unit(benchmark::kSecond)->Iterations(benchiterations::Fixed(2));

// One cell in column 150 (ET) on each of the 1,048,576 rows of a sheet.
std::string MillionRowSheet()
{
    std::string sheet =
        R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    char row[128];
    // 1,048,576 is the last row an xlsx sheet can have. ET is column 150 because E is the 5th
    // letter and T the 20th: 5 * 26 + 20.
    for (int r = 1; r <= 1048576; ++r) {
        // The values cycle through 0 to 996: row 996 holds 996, row 997 holds 0 and row 998 holds
        // 1.
        std::snprintf(row, sizeof row, R"(<row r="%d"><c r="ET%d"><v>%d</v></c></row>)", r, r, r % 997);
        sheet += row;
    }
    return sheet + "</sheetData></worksheet>";
}

void BM_PeakWorkbookOfAMillionRowsInColumn150(benchmark::State& state)
{
    const auto path = Scratch("million-rows.xlsx");
    // The sheet, over 50 million characters of XML, is built in memory only when the file is
    // missing.
    if (!std::filesystem::exists(path))
        WriteWorkbook(path, {MillionRowSheet()});
    Report(state, path);
}
BENCHMARK(BM_PeakWorkbookOfAMillionRowsInColumn150)->Unit(benchmark::kSecond)->Iterations(benchiterations::Fixed(2));

// Four such sheets in one workbook.
void BM_PeakWorkbookOfFourMillionRowSheets(benchmark::State& state)
{
    const auto path = Scratch("four-million-row-sheets.xlsx");
    if (!std::filesystem::exists(path)) {
        // Built once and copied for the four sheets, which saves formatting the same rows four
        // times. The block frees the string before Report forks.
        const std::string sheet = MillionRowSheet();
        WriteWorkbook(path, {sheet, sheet, sheet, sheet});
    }
    Report(state, path);
}
BENCHMARK(BM_PeakWorkbookOfFourMillionRowSheets)->Unit(benchmark::kSecond)->Iterations(benchiterations::Fixed(2));

} // namespace
