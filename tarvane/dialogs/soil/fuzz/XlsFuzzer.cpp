// Any bytes as an .xls workbook: refused or read, never a crash. The program reads an .xls in a
// child process, where a fault of FreeXL (outside code, which reads past its buffers, overflows the
// heap and faults on some damaged files) costs a refusal as damaged. The replay test, which runs in
// the ordinary build (where the entry point is renamed), takes the program's road, child process
// included.
//
// The libFuzzer target takes that road in two steps. Each input is read first by a reader process
// of the fuzzer's own (this program started again as a reader, without libFuzzer's handlers); an
// input the reader does not survive is one the program refuses as damaged, and is passed over, and
// a new reader is started. Only an input the reader survives and reads as a table is read again in
// the fuzzer's own process, where coverage guides the mutations and the sanitizers stop on any fault
// of ours (a fuzzer sees no coverage of another process, and FreeXL's faults would end the run every
// hundred inputs); of a file refused the fuzzer checks that the reader said why. One reader serves
// many inputs: a process started for each would cost more than the read.
//
// One fault of FreeXL comes through the reader and not through the second read: on some damaged
// files it hands iconv a length that runs past its own buffer on the stack, and how far depends on
// what its stack held before, which differs between the two processes. The program's build reads
// that memory without a fault; the sanitizer checks what iconv is given, and would stop the run on
// FreeXL's fault. This program's iconv is the C library's own, unchecked: no code of ours calls it.
//
// On other damaged files FreeXL asks for gigabytes at once. The program's child, bound to a
// gigabyte more than it holds, is refused them and refuses the file as too large; a fuzzer stops on
// an allocation above its limit. This program is refused what is above a gigabyte as well, and
// FreeXL refuses the file.
#include <dlfcn.h>
#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "tarvane/dialogs/soil/TableSource.h"
#include "tarvane/dialogs/soil/fuzz/TableChecks.h"

extern char** environ;

namespace {

#ifndef LLVMFuzzerTestOneInput
// The reader's pipes, "in,out", in its environment.
constexpr const char* kReaderVariable = "TARVANE_XLS_FUZZ_READER";

// `size` bytes through a pipe by `io` (read or write), however the pipe splits them; false at its end.
template <typename Byte, typename Io> bool Whole(Io io, int fd, Byte* at, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = io(fd, at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, std::size_t size)
{
    return Whole(::write, fd, static_cast<const char*>(data), size);
}

bool ReadAll(int fd, void* data, std::size_t size)
{
    return Whole(::read, fd, static_cast<char*>(data), size);
}

// What the reader found in a file.
constexpr char kTableRead = 't', kRefused = 'r', kRefusedUnsaid = 'u';

// The reader: a path at a time (its length, then the path), one byte back once it is read (what it
// found). It ends when the fuzzer closes the pipe; a fault ends it by the sanitizer's exit or its
// signal, silently.
[[noreturn]] void ServeReads(const char* fds)
{
    const int in = std::atoi(fds);
    const char* comma = std::strchr(fds, ',');
    const int out = comma != nullptr ? std::atoi(comma + 1) : -1;
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    for (std::uint32_t length = 0; ReadAll(in, &length, sizeof length) && length < 4096;) {
        std::string path(length, '\0');
        if (!ReadAll(in, path.data(), length))
            break;
        // All that the fuzzer then reads and checks, and nothing checked.
        const TableOpenResult r = OpenXlsFileInProcess(path);
        (void)table_fuzz::CheckTable(r, false);
        const char found = r.source ? kTableRead : r.error != TableError::None ? kRefused : kRefusedUnsaid;
        if (!WriteAll(out, &found, 1))
            break;
    }
    _exit(0);
}

class Reader {
public:
    ~Reader() { Stop(); }

    // What the reader found in the file; 0 when it does not come through it (a reader still reading
    // after ten seconds is stopped, as the program stops a reader that hangs).
    char Read(const std::string& path)
    {
        if (pid_ < 0 && !Start())
            return 0;
        const auto length = static_cast<std::uint32_t>(path.size());
        char done = 0;
        pollfd wait{from_, POLLIN, 0};
        int ready = -1;
        const bool sent = WriteAll(to_, &length, sizeof length) && WriteAll(to_, path.data(), path.size());
        while (sent && (ready = poll(&wait, 1, 10000)) < 0 && errno == EINTR) {
        }
        if (sent && ready > 0 && ReadAll(from_, &done, 1)) {
            // FreeXL keeps what it allocated on some refusals: a fresh reader now and then.
            if (++served_ >= 1000)
                Stop();
            return done;
        }
        Stop();
        return 0;
    }

private:
    bool Start()
    {
        int down[2], up[2];
        if (pipe(down) != 0)
            return false;
        if (pipe(up) != 0) {
            close(down[0]), close(down[1]);
            return false;
        }
        // The fuzzer's ends are not the reader's.
        fcntl(down[1], F_SETFD, FD_CLOEXEC);
        fcntl(up[0], F_SETFD, FD_CLOEXEC);
        const std::string variable = std::string(kReaderVariable) + "=" + std::to_string(down[0]) + "," + std::to_string(up[1]);
        std::vector<char*> environment;
        for (char** e = environ; *e != nullptr; ++e)
            if (std::strncmp(*e, kReaderVariable, std::strlen(kReaderVariable)) != 0)
                environment.push_back(*e);
        environment.push_back(const_cast<char*>(variable.c_str()));
        environment.push_back(nullptr);
        char self[] = "/proc/self/exe";
        char* arguments[] = {self, nullptr};
        const bool started = posix_spawn(&pid_, self, nullptr, nullptr, arguments, environment.data()) == 0;
        close(down[0]);
        close(up[1]);
        if (!started) {
            pid_ = -1;
            close(down[1]), close(up[0]);
            return false;
        }
        // A reader gone before it reads leaves the fuzzer writing into a closed pipe: no signal.
        std::signal(SIGPIPE, SIG_IGN);
        to_ = down[1];
        from_ = up[0];
        served_ = 0;
        return true;
    }

    void Stop()
    {
        if (pid_ < 0)
            return;
        close(to_);
        close(from_);
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    int served_ = 0;
};
#endif

} // namespace

#ifndef LLVMFuzzerTestOneInput
extern "C" std::size_t iconv(iconv_t cd, char** in, std::size_t* inLeft, char** out, std::size_t* outLeft)
{
    using Iconv = std::size_t (*)(iconv_t, char**, std::size_t*, char**, std::size_t*);
    static const auto library = reinterpret_cast<Iconv>(dlsym(RTLD_NEXT, "iconv"));
    return library(cd, in, inLeft, out, outLeft);
}

extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=1024";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // libFuzzer calls this first of all, before its handlers are set: the reader starts here.
    if (const char* fds = std::getenv(kReaderVariable))
        ServeReads(fds);
    return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    char path[] = "/tmp/xls-fuzz-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 0;
    const bool written = write(fd, data, size) == static_cast<ssize_t>(size);
    close(fd);
    if (written) {
        // A table read keeps the promises of every table reader. (Not that the same file read again
        // gives the same table: on some damaged files FreeXL reads memory it never set, and refuses
        // or reads the file by what that memory holds.)
#ifdef LLVMFuzzerTestOneInput
        (void)table_fuzz::CheckTable(OpenXlsFile(path));
#else
        // A file refused is not read again: FreeXL keeps what it allocated for it.
        static Reader reader;
        const char found = reader.Read(path);
        fuzz::Check(found != kRefusedUnsaid, "a file that gives no table says why");
        if (found == kTableRead)
            (void)table_fuzz::CheckTable(OpenXlsFileInProcess(path));
#endif
    }
    std::remove(path);
    return 0;
}
