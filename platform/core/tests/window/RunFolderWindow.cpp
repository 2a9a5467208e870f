// The window side of a run, as a program of its own, for the tests of run folders with real processes.
//
//   run_folder_window hold WORK REPORT ENGINE [ARGUMENT...]
//       makes a run folder in WORK, starts ENGINE in it (its working folder), writes the folder and
//       the engine's process id to REPORT, one a line, and waits to be killed;
//   run_folder_window short WORK FREE REPORT
//       uses up its descriptors but FREE, then makes a run folder in WORK, and writes to REPORT
//       "made" or "refused <error number>";
//   run_folder_window nolocks WORK REPORT
//       as on a file system that locks no folder (every lock is refused, as NFS refuses a lock for
//       writing on a folder): makes a run folder in WORK, then a second one, and writes to REPORT
//       "made" and whether the first is still there ("kept", "removed"), or "refused <error number>";
//   run_folder_window engine
//       an engine that opens nothing: writes "up" to its standard output once it runs (its loader has
//       opened and closed what it needed), and waits to be killed.
#include "platform/core/Process.h"
#include "platform/core/RunFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
bool g_locksRefused = false;
} // namespace

// Every lock of this program goes through here: refused, as NFS refuses it, while g_locksRefused.
int flock(int fd, int operation) noexcept
{
    if (g_locksRefused) {
        errno = EBADF;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

namespace {

bool WriteWhole(int fd, const std::string& text)
{
    return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

int Hold(const std::filesystem::path& work, const std::filesystem::path& report, const std::vector<std::string>& engine)
{
    platform::RunFolder folder;
    if (!folder.Make(work))
        return 2;
    platform::ProcessRequest request;
    request.program = engine.front();
    request.arguments.assign(engine.begin() + 1, engine.end());
    request.workingDirectory = folder.Path();
    platform::SystemProcessRunner runner;
    const std::unique_ptr<platform::RunningProcess> process = runner.Start(request);
    if (!process)
        return 3;
    const int fd = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || !WriteWhole(fd, folder.Path().string() + "\n" + std::to_string(process->Id()) + "\n"))
        return 4;
    ::close(fd);
    for (;;)
        ::pause();
}

int Short(const std::filesystem::path& work, int free, const std::filesystem::path& report)
{
    const int out = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0)
        return 4;
    // A small limit, used up quickly.
    const rlimit limit{64, 64};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 5;
    std::vector<int> used;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        used.push_back(fd);
    if (errno != EMFILE || static_cast<int>(used.size()) < free)
        return 6;
    for (int k = 0; k < free; ++k) {
        ::close(used.back());
        used.pop_back();
    }
    platform::RunFolder folder;
    int errorNumber = 0;
    const bool made = folder.Make(work, &errorNumber);
    // The descriptors given back before the end (a leak checker reads the process's maps at exit).
    for (const int fd : used)
        ::close(fd);
    const bool said = WriteWhole(out, made ? std::string("made\n") : "refused " + std::to_string(errorNumber) + "\n");
    ::close(out);
    return said ? 0 : 7;
}

int NoLocks(const std::filesystem::path& work, const std::filesystem::path& report)
{
    g_locksRefused = true;
    platform::RunFolder first, second;
    int errorNumber = 0;
    std::string said;
    if (!first.Make(work, &errorNumber) || !second.Make(work, &errorNumber))
        said = "refused " + std::to_string(errorNumber) + "\n";
    else
        said = std::string("made ") + (std::filesystem::is_directory(first.Path()) ? "kept" : "removed") + "\n";
    const int out = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool written = out >= 0 && WriteWhole(out, said);
    if (out >= 0)
        ::close(out);
    return written ? 0 : 7;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 4 && args[0] == "hold")
        return Hold(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
    if (args.size() == 4 && args[0] == "short")
        return Short(args[1], std::atoi(args[2].c_str()), args[3]);
    if (args.size() == 3 && args[0] == "nolocks")
        return NoLocks(args[1], args[2]);
    if (args.size() == 1 && args[0] == "engine") {
        if (!WriteWhole(STDOUT_FILENO, "up\n"))
            return 7;
        for (;;)
            ::pause();
    }
    return 1;
}
