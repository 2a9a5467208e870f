// The import and the sounding editor on large inputs: a 100,000-row workbook (read and first
// preview, against liborcus's own read of the same file into its spreadsheet model), a refresh of
// the preview, a 100,000-line CSV, 10,001 rows imported into a sounding, one point added to and
// deleted from a sounding of 10,000 points.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/soil/SoundingEditor.h"
#include "tarvane/dialogs/soil/TableImport.h"

namespace {

std::filesystem::path Scratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("tarvane-soil-bench-" + name);
}

// A workbook of `rows` rows of depth, Pl, E under a header, as a spreadsheet program writes it.
std::filesystem::path LargeWorkbook(int rows)
{
    const auto path = Scratch("large.xlsx");
    if (std::filesystem::exists(path))
        return path;
    std::string sheet =
        R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>)";
    char line[256];
    for (int r = 2; r <= rows + 1; ++r) {
        std::snprintf(line, sizeof line, R"(<row r="%d"><c r="A%d"><v>%.2f</v></c><c r="B%d"><v>%.4f</v></c><c r="C%d"><v>%.3f</v></c></row>)",
                      r, r, 0.01 * r, r, 0.5 + 1e-5 * r, r, 5.0 + 1e-3 * r);
        sheet += line;
    }
    sheet += "</sheetData></worksheet>";
    const std::pair<const char*, std::string> parts[] = {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
         R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
         R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>)"},
        {"_rels/.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Pressio" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
         R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)"},
        {"xl/sharedStrings.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
         R"(<si><t>Profondeur</t></si><si><t>Pl</t></si><si><t>E</t></si></sst>)"},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, content] : parts)
        zip_file_add(archive, name, zip_source_buffer(archive, content.data(), content.size(), 0), ZIP_FL_OVERWRITE);
    zip_close(archive);
    return path;
}

double Seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_XlsxOpenAndFirstPreview(benchmark::State& state)
{
    const auto path = LargeWorkbook(100000);
    double orcusOwn = 0.0, ours = 0.0;
    for (auto _ : state) {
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
    state.counters["ratio_to_orcus"] = ours / orcusOwn; // target <= 1.3
}
BENCHMARK(BM_XlsxOpenAndFirstPreview)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PreviewRefresh(benchmark::State& state)
{
    TableImport import({"depth", "pl", "e"});
    import.OpenFile(LargeWorkbook(100000));
    bool header = true;
    for (auto _ : state) {
        header = !header;
        import.SetHeader(header);
    }
    state.counters["target_ms"] = 30;
}
BENCHMARK(BM_PreviewRefresh)->Unit(benchmark::kMillisecond);

void BM_CsvOpen(benchmark::State& state)
{
    const auto path = Scratch("large.csv");
    {
        std::ofstream out(path);
        out << "Prof;Pl;E\n";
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

std::vector<std::vector<std::string>> Rows(int n)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < n; ++r)
        rows.push_back({std::to_string(0.01 * (n - r)), "0,8", "12", "0.5"}); // deepest first: the sort works
    return rows;
}

void BM_ImportIntoSounding(benchmark::State& state)
{
    const auto rows = Rows(10001);
    CProjet project;
    SoundingEditor editor(*SoundingConfigFor("CDialValPressio"), project);
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.Import(rows));
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_ImportIntoSounding)->Unit(benchmark::kMillisecond);

void BM_AddAndDeleteOnTenThousandPoints(benchmark::State& state)
{
    CProjet project;
    SoundingEditor editor(*SoundingConfigFor("CDialValPressio"), project);
    editor.Import(Rows(9999)); // one place left for the point added
    for (auto _ : state) {
        editor.SetText(1002, "50.005");
        editor.SetText(1003, "1");
        editor.SetText(1004, "1");
        benchmark::DoNotOptimize(editor.AddPoint());
        editor.DeleteRow(5000);
    }
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_AddAndDeleteOnTenThousandPoints)->Unit(benchmark::kMillisecond);

} // namespace
