// Reading and writing a settings file at the size limit the reader accepts (4 MiB): every read
// and write parses the whole file, so the parse must stay linear in the number of sections and
// values (a quadratic one took minutes at this size).
//
// Against a plain read and parse of the same bytes (the file read whole, split into lines, each
// line's '=' found), a read or a write must take at most 10 times as long and hold at most 10 times
// the file's size in memory at its peak. Each benchmark prints both figures: "x_plain" (its time
// over the plain read's) and "peak_x_size" (its peak of allocated bytes over the file's size).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// The bytes allocated through new, live and at their peak, for the memory figure.
namespace {
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* Allocate(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    const std::size_t now = g_live += malloc_usable_size(p);
    std::size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void Release(void* p) noexcept
{
    if (p == nullptr)
        return;
    g_live -= malloc_usable_size(p);
    std::free(p);
}
} // namespace

// Every form of the replaceable operators, so that whatever one allocates (a temporary buffer of the
// standard library takes the nothrow form) the matching one frees from the same heap.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

#include "platform/core/AtomicFile.h"
#include "platform/core/ReadFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Settings.h"

namespace {

class LargeSettingsFile {
public:
    // The file of many sections of a few values each; with `blankLines`, a file of nothing but
    // empty lines (the worst case of lines per byte).
    explicit LargeSettingsFile(bool blankLines = false)
    {
        folder_ = std::filesystem::temp_directory_path() / ("tarvane-settings-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::string text;
        if (blankLines)
            text.assign(platform::Settings::kMaxFileBytes - 4096, '\n');
        // Many sections of a few values each, as many as fit under the limit.
        for (int section = 0; !blankLines && text.size() < platform::Settings::kMaxFileBytes - 4096; ++section) {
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

// The plain read and parse the settings are measured against: seconds and peak bytes.
struct Figures {
    double seconds = 0;
    std::size_t peak = 0;
};

template <typename Work>
Figures Measure(Work&& work)
{
    // The thread's processor time: on a busy machine the wall clock measures the other programs.
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    };
    const std::size_t before = g_live.load();
    g_peak = before;
    const double start = now();
    work();
    const double seconds = now() - start;
    return {seconds, g_peak.load() - before};
}

Figures PlainReadAndParse(const std::filesystem::path& file)
{
    Figures best{1e9, 0};
    for (int k = 0; k < 5; ++k) {
        const Figures f = Measure([&] {
            std::string bytes;
            platform::ReadFileBytes(file, bytes);
            std::vector<std::string_view> lines;
            std::size_t values = 0;
            for (std::size_t start = 0; start < bytes.size();) {
                std::size_t end = bytes.find('\n', start);
                if (end == std::string::npos)
                    end = bytes.size();
                lines.emplace_back(bytes.data() + start, end - start);
                values += lines.back().find('=') != std::string_view::npos;
                start = end + 1;
            }
            benchmark::DoNotOptimize(values);
        });
        best.seconds = std::min(best.seconds, f.seconds);
        best.peak = std::max(best.peak, f.peak);
    }
    return best;
}

template <typename Work>
void RunAgainstPlain(benchmark::State& state, const LargeSettingsFile& file, Work&& work)
{
    const Figures plain = PlainReadAndParse(file.File());
    double seconds = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        const Figures f = Measure(work);
        seconds += f.seconds;
        peak = std::max(peak, f.peak);
    }
    const double perIteration = seconds / static_cast<double>(state.iterations());
    state.counters["x_plain"] = perIteration / plain.seconds;
    state.counters["peak_x_size"] = static_cast<double>(peak) / static_cast<double>(file.Bytes());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.Bytes()));
}

void ReadFromA4MiBFile(benchmark::State& state)
{
    const LargeSettingsFile file(state.range(0) != 0);
    platform::Settings settings(file.File());
    RunAgainstPlain(state, file, [&] { benchmark::DoNotOptimize(settings.GetString(file.LastSection(), "Value7")); });
}
BENCHMARK(ReadFromA4MiBFile)->Arg(0)->Arg(1)->ArgName("blank_lines")->Unit(benchmark::kMillisecond);

void WriteToA4MiBFile(benchmark::State& state)
{
    const LargeSettingsFile file(state.range(0) != 0);
    platform::Settings settings(file.File());
    int k = 0;
    RunAgainstPlain(state, file, [&] { benchmark::DoNotOptimize(settings.WriteInt(file.LastSection(), "Value7", ++k)); });
}
BENCHMARK(WriteToA4MiBFile)->Arg(0)->Arg(1)->ArgName("blank_lines")->Unit(benchmark::kMillisecond);

} // namespace
