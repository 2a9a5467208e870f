// Reading and writing a settings file at the size limit the reader accepts (4 MiB): every read
// and write parses the whole file, so the parse must stay linear in the number of sections and
// values (a quadratic one took minutes at this size).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/core/AtomicFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Settings.h"

namespace {

class LargeSettingsFile {
public:
    LargeSettingsFile()
    {
        folder_ = std::filesystem::temp_directory_path() / ("tarvane-settings-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::string text;
        // Many sections of a few values each, as many as fit under the limit.
        for (int section = 0; text.size() < platform::Settings::kMaxFileBytes - 4096; ++section) {
            text += platform::StringPrintf("[Section%d]\n", section);
            for (int value = 0; value < 8; ++value)
                text += platform::StringPrintf("Value%d=%d some text\n", value, section * 8 + value);
            lastSection_ = section;
        }
        bytes_ = text.size();
        platform::WriteFileAtomically(File(), text);
    }
    ~LargeSettingsFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path File() const { return folder_ / "Large.ini"; }
    std::string LastSection() const { return "Section" + std::to_string(lastSection_); }
    std::size_t Bytes() const { return bytes_; }

private:
    std::filesystem::path folder_;
    int lastSection_ = 0;
    std::size_t bytes_ = 0;
};

void ReadFromA4MiBFile(benchmark::State& state)
{
    const LargeSettingsFile file;
    platform::Settings settings(file.File());
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.GetString(file.LastSection(), "Value7"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.Bytes()));
}
BENCHMARK(ReadFromA4MiBFile)->Unit(benchmark::kMillisecond);

void WriteToA4MiBFile(benchmark::State& state)
{
    const LargeSettingsFile file;
    platform::Settings settings(file.File());
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.WriteInt(file.LastSection(), "Value7", ++k));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.Bytes()));
}
BENCHMARK(WriteToA4MiBFile)->Unit(benchmark::kMillisecond);

} // namespace
