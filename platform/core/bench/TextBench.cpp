// Costs of the text paths that run often: checked formatting while pages are painted, numbers
// written into result files, and reading a large UTF-16 project file.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"

namespace {

void FormatCheckedText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::FormatChecked("Pieu %d : Qc = %.2f kN (%s)", 12, 1234.5678, "ELS"));
}
BENCHMARK(FormatCheckedText);

void StringPrintfNumbers(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::StringPrintf("%d %f %g %.10f", 12, 2.5, 0.00001, 1.0 / 3.0));
}
BENCHMARK(StringPrintfNumbers);

void ReadUtf16Lines(benchmark::State& state)
{
    std::string text;
    for (int k = 0; k < 20000; ++k)
        text += platform::StringPrintf("%d %f %f %f\n", k, k * 0.5, k * 0.25, k * 0.125);
    const std::string bytes = platform::EncodeText(text, platform::TextEncoding::Utf16Le);
    for (auto _ : state) {
        platform::LineReader reader;
        reader.OpenBytes(bytes, platform::TextEncoding::Utf16Le);
        std::size_t count = 0;
        for (std::string line; reader.ReadLine(line);)
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(ReadUtf16Lines);

} // namespace
