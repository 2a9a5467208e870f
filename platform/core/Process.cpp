#include "platform/core/Process.h"

#include "platform/core/RunFolder.h"
#include "platform/core/SystemErrors.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

// The descriptor under which a program started in a held run folder holds the folder's lock.
constexpr int kRunFolderLockDescriptor = 3;

using Clock = std::chrono::steady_clock;

class SystemProcess : public RunningProcess {
public:
    explicit SystemProcess(pid_t pid) : pid_(pid)
    {
#ifdef SYS_pidfd_open
        pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#endif
    }

    ~SystemProcess() override
    {
        if (pidfd_ >= 0)
            ::close(pidfd_);
        if (!ended_) {
            // The program goes on running on its own (a companion program the caller did not
            // wait for); reap it when it ends so that it leaves no zombie behind.
            const pid_t pid = pid_;
            std::thread([pid] {
                int status = 0;
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
            }).detach();
        }
    }

    bool WaitFor(std::chrono::milliseconds timeout) override
    {
        if (ended_ || Reap(false))
            return true;
        if (timeout.count() < 0) {
            Wait();
            return true;
        }
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return Reap(false);
            if (pidfd_ >= 0) {
                struct pollfd ready {pidfd_, POLLIN, 0};
                const int got = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 1000 * 1000)));
                if (got < 0 && errno != EINTR)
                    std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
            } else {
                std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
            }
            if (Reap(false))
                return true;
        }
    }

    void Wait() override
    {
        if (!ended_)
            Reap(true);
    }

    void Kill() override
    {
        if (ended_)
            return;
        killed_ = true;
        // The child is not reaped yet (at worst a zombie), so its id and its group's are still
        // its own: the whole group ends with it, programs the child started included.
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        Reap(true);
    }

    ProcessResult Result() const override { return result_; }
    int Id() const override { return pid_; }

private:
    bool Reap(bool block)
    {
        int status = 0;
        pid_t got;
        do {
            got = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
        } while (got < 0 && errno == EINTR);
        if (got == 0)
            return false;
        ended_ = true;
        if (got < 0) {
            result_.status = ProcessResult::Status::Crashed;
            result_.error = std::string("cannot wait for the program: ") + std::strerror(errno);
        } else if (WIFEXITED(status)) {
            result_.status = ProcessResult::Status::Exited;
            result_.exitCode = WEXITSTATUS(status);
        } else {
            result_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            result_.status = killed_ && result_.signal == SIGKILL ? ProcessResult::Status::Killed
                                                                   : ProcessResult::Status::Crashed;
        }
        // No signal to the group from here on: once the child is reaped its id, and so the
        // group's, may already belong to another program.
        return true;
    }

    pid_t pid_;
    int pidfd_ = -1;
    bool ended_ = false;
    bool killed_ = false;
    ProcessResult result_;
};

class FakeProcess : public RunningProcess {
public:
    FakeProcess(int exitCode, bool hangs) : hangs_(hangs)
    {
        result_.status = ProcessResult::Status::Exited;
        result_.exitCode = exitCode;
    }
    bool WaitFor(std::chrono::milliseconds) override { return !hangs_; }
    void Wait() override {}
    void Kill() override
    {
        if (hangs_) {
            hangs_ = false;
            result_ = ProcessResult{};
            result_.status = ProcessResult::Status::Killed;
            result_.signal = SIGKILL;
        }
    }
    ProcessResult Result() const override { return result_; }
    int Id() const override { return 0; }

private:
    bool hangs_;
    ProcessResult result_;
};

std::atomic<ProcessRunner*>& Current()
{
    static std::atomic<ProcessRunner*> current{nullptr};
    return current;
}

} // namespace

ProcessResult ProcessRunner::Run(const ProcessRequest& request, std::chrono::milliseconds timeLimit)
{
    std::string error;
    int errorNumber = 0;
    std::unique_ptr<RunningProcess> process = Start(request, &error, &errorNumber);
    if (!process) {
        ProcessResult result;
        result.status = ProcessResult::Status::FailedToStart;
        result.error = error;
        result.errorNumber = errorNumber;
        return result;
    }
    if (timeLimit.count() < 0)
        process->Wait();
    else if (!process->WaitFor(timeLimit))
        process->Kill();
    return process->Result();
}

std::unique_ptr<RunningProcess> SystemProcessRunner::Start(const ProcessRequest& request, std::string* error,
                                                           int* errorNumber)
{
    auto fail = [&](const std::string& why, int number) -> std::unique_ptr<RunningProcess> {
        if (error != nullptr)
            *error = "cannot start " + request.program.string() + ": " + why;
        if (errorNumber != nullptr)
            *errorNumber = number;
        return nullptr;
    };
    if (!request.program.is_absolute())
        return fail("not an absolute path", EINVAL);
    struct stat info {};
    if (::stat(request.program.c_str(), &info) != 0) {
        const int number = errno;
        return fail(std::strerror(number), number);
    }
    if (!S_ISREG(info.st_mode) || ::access(request.program.c_str(), X_OK) != 0)
        return fail("not an executable file", EACCES);
    if (!request.workingDirectory.empty() && !std::filesystem::is_directory(request.workingDirectory))
        return fail("the working folder " + request.workingDirectory.string() + " does not exist", ENOENT);

    for (const std::filesystem::path& stream : {request.standardOutput, request.standardError}) {
        if (stream.empty())
            continue;
        const std::filesystem::path outputFolder = std::filesystem::absolute(stream).parent_path();
        if (!std::filesystem::is_directory(outputFolder))
            return fail("the folder of the output file " + stream.string() + " does not exist", ENOENT);
        // A FIFO or a socket under the output's name would hold the child at its first write (or its
        // open) for ever: refused. A device such as /dev/null takes the output as usual.
        struct stat output {};
        if (::stat(stream.c_str(), &output) == 0 && (S_ISFIFO(output.st_mode) || S_ISSOCK(output.st_mode)))
            return fail("the output file " + stream.string() + " is not a regular file", kNotARegularFileError);
    }

    std::vector<std::string> argumentTexts;
    argumentTexts.push_back(request.program.string());
    argumentTexts.insert(argumentTexts.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argumentTexts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // A program started in a run folder this program holds holds it too, as descriptor 3: the
    // folder is no leftover while it runs, even after this program is gone. (A copy numbered above 3
    // is put there, so that the child's descriptor 3 is always a new one, open across the exec.)
    const int runFolderLock = CopyOfHeldRunFolderLock(request.workingDirectory, kRunFolderLockDescriptor + 1);
    if (runFolderLock >= 0)
        posix_spawn_file_actions_adddup2(&actions, runFolderLock, kRunFolderLockDescriptor);
    // Nothing else of the parent's but the three standard streams: a descriptor opened without
    // close-on-exec (by a library, or one of ours) would keep a project file, a lock or a pipe
    // open for as long as the child runs.
    posix_spawn_file_actions_addclosefrom_np(&actions, runFolderLock >= 0 ? kRunFolderLockDescriptor + 1
                                                                          : STDERR_FILENO + 1);
    if (!request.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, request.workingDirectory.c_str());
    if (!request.standardOutput.empty()) {
        // Relative to the parent's folder, whatever the child's working folder.
        const std::filesystem::path output = std::filesystem::absolute(request.standardOutput);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    }
    if (!request.standardError.empty()) {
        const std::filesystem::path output = std::filesystem::absolute(request.standardError);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    }
    // Own process group (to kill it with its children), no blocked or ignored signals
    // inherited from the parent (Qt and the tests ignore some).
    sigset_t noSignals;
    sigset_t allSignals;
    sigemptyset(&noSignals);
    sigfillset(&allSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &allSignals);

    // The parent's environment, with the request's variables replacing or added to it.
    std::vector<std::string> environmentTexts;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& variable : request.environment)
            replaced = replaced || variable.first == name;
        if (!replaced)
            environmentTexts.emplace_back(text);
    }
    for (const auto& [name, value] : request.environment)
        environmentTexts.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& text : environmentTexts)
        envp.push_back(text.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, request.program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (runFolderLock >= 0)
        ::close(runFolderLock);
    if (spawned != 0)
        return fail(std::strerror(spawned), spawned);
    return std::make_unique<SystemProcess>(pid);
}

std::unique_ptr<RunningProcess> FakeProcessRunner::Start(const ProcessRequest& request, std::string* error,
                                                         int* errorNumber)
{
    requests_.push_back(request);
    const Outcome outcome = handler_ ? handler_(request) : Outcome{};
    if (outcome.failsToStart) {
        if (error != nullptr)
            *error = outcome.error;
        if (errorNumber != nullptr)
            *errorNumber = outcome.errorNumber;
        return nullptr;
    }
    return std::make_unique<FakeProcess>(outcome.exitCode, outcome.hangs);
}

ProcessRunner& CurrentProcessRunner()
{
    static SystemProcessRunner system;
    ProcessRunner* current = Current().load();
    return current != nullptr ? *current : system;
}

ProcessRunner* SetCurrentProcessRunner(ProcessRunner* runner)
{
    return Current().exchange(runner);
}

int UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
    // A mask wider than the set (a machine of more than 1024 cores) or no answer: every core.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

} // namespace platform
