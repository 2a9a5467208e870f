#include "platform/core/SystemErrors.h"
#include "platform/core/Process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/ReadFile.h"
#include "platform/core/tests/TempFolder.h"

namespace {
// What this test program asked of the system, in order: "kill <pid>" and "reaped <pid>".
std::mutex g_callsMutex;
std::vector<std::string> g_calls;
void Record(const std::string& call)
{
    const std::lock_guard<std::mutex> lock(g_callsMutex);
    g_calls.push_back(call);
}
} // namespace

// Stand-ins for the C library's kill and waitpid in this test program, which record the calls
// and forward them to the system, so that a test sees whether a group was signalled after its
// leader was reaped.
extern "C" int kill(pid_t pid, int signal)
{
    Record("kill " + std::to_string(pid));
    return static_cast<int>(::syscall(SYS_kill, pid, signal));
}

extern "C" pid_t waitpid(pid_t pid, int* status, int options)
{
    const pid_t got = static_cast<pid_t>(::syscall(SYS_wait4, pid, status, options, nullptr));
    if (got > 0)
        Record("reaped " + std::to_string(got));
    return got;
}

namespace {

using platform::ProcessRequest;
using platform::ProcessResult;
using Status = platform::ProcessResult::Status;
using namespace std::chrono_literals;

// True while the process exists and is not a zombie (a killed grandchild is re-parented and
// may wait as a zombie until the system's first process reaps it).
bool Alive(pid_t pid)
{
    const std::string stat = [&] {
        std::string bytes;
        platform::ReadFileBytes("/proc/" + std::to_string(pid) + "/stat", bytes);
        return bytes;
    }();
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z' && stat[close + 2] != 'X';
}

std::string Read(const std::filesystem::path& path)
{
    std::string bytes;
    platform::ReadFileBytes(path, bytes);
    return bytes;
}

TEST(Process, PassesArgumentsAsTheyAreAndSetsTheChildsFolder)
{
    platform::testing::TempFolder temp;
    platform::SystemProcessRunner runner;

    // Arguments that a shell would split, expand or quote arrive unchanged, one per line.
    ProcessRequest request;
    request.program = "/usr/bin/printf";
    request.arguments = {"%s\\n", "a b", "c;d", "'e'", "$HOME", "*", ""};
    request.standardOutput = temp / "out.txt";
    const ProcessResult printed = runner.Run(request);
    EXPECT_TRUE(printed.ExitedWithZero()) << printed.error;
    EXPECT_EQ(Read(temp / "out.txt"), "a b\nc;d\n'e'\n$HOME\n*\n\n");

    // The working folder is the child's; the parent's stays where it was.
    const auto before = std::filesystem::current_path();
    ProcessRequest pwd;
    pwd.program = "/bin/pwd";
    pwd.workingDirectory = temp.Path();
    pwd.standardOutput = temp / "pwd.txt";
    EXPECT_TRUE(runner.Run(pwd).ExitedWithZero());
    EXPECT_EQ(Read(temp / "pwd.txt"), temp.Path().string() + "\n");
    EXPECT_EQ(std::filesystem::current_path(), before);

    // The error stream goes to its own file, apart from the output.
    ProcessRequest both;
    both.program = "/bin/sh";
    both.arguments = {"-c", "echo sortie; echo erreur >&2"};
    both.standardOutput = temp / "stdout.txt";
    both.standardError = temp / "stderr.txt";
    EXPECT_TRUE(runner.Run(both).ExitedWithZero());
    EXPECT_EQ(Read(temp / "stdout.txt"), "sortie\n");
    EXPECT_EQ(Read(temp / "stderr.txt"), "erreur\n");
}

TEST(Process, ReportsExitCodesCrashesAndStartFailures)
{
    platform::testing::TempFolder temp;
    platform::SystemProcessRunner runner;
    ProcessRequest request;
    request.program = "/bin/sh";

    request.arguments = {"-c", "exit 3"};
    ProcessResult result = runner.Run(request);
    EXPECT_EQ(result.status, Status::Exited);
    EXPECT_EQ(result.exitCode, 3);

    request.arguments = {"-c", "kill -SEGV $$"};
    result = runner.Run(request);
    EXPECT_EQ(result.status, Status::Crashed);
    EXPECT_EQ(result.signal, SIGSEGV);

    struct Failure {
        std::filesystem::path program;
        std::filesystem::path folder;
        const char* why;
    };
    const Failure failures[] = {
        {temp / "missing-engine", {}, "missing program"},
        {"sh", {}, "relative path: never searched in PATH"},
        {temp.Path(), {}, "a folder is not a program"},
        {"/bin/true", temp / "missing", "missing working folder"},
    };
    for (const Failure& f : failures) {
        ProcessRequest bad;
        bad.program = f.program;
        bad.workingDirectory = f.folder;
        result = runner.Run(bad);
        EXPECT_EQ(result.status, Status::FailedToStart) << f.why;
        EXPECT_FALSE(result.error.empty()) << f.why;
    }
    ProcessRequest badOutput;
    badOutput.program = "/bin/true";
    badOutput.standardOutput = temp / "missing" / "out.txt";
    result = runner.Run(badOutput);
    EXPECT_EQ(result.status, Status::FailedToStart);
    EXPECT_NE(result.error.find("output file"), std::string::npos) << result.error;

    // An error stream named as a FIFO held the child at its open for ever (nobody reads it): refused,
    // and the FIFO stays.
    const std::filesystem::path fifo = temp / "engine.err";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ProcessRequest intoFifo;
    intoFifo.program = "/bin/true";
    intoFifo.standardError = fifo;
    result = runner.Run(intoFifo, std::chrono::seconds(5));
    EXPECT_EQ(result.status, Status::FailedToStart);
    EXPECT_EQ(result.errorNumber, platform::kNotARegularFileError) << result.error;
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
}

TEST(Process, AChildThatOutlivesItsTimeLimitIsKilledWithItsChildren)
{
    platform::testing::TempFolder temp;
    platform::SystemProcessRunner runner;
    // The child starts a grandchild and both sleep far longer than the limit.
    ProcessRequest request;
    request.program = "/bin/sh";
    request.arguments = {"-c", "sleep 60 & echo $! > grandchild; sleep 60"};
    request.workingDirectory = temp.Path();

    std::string error;
    auto process = runner.Start(request, &error);
    ASSERT_TRUE(process) << error;
    EXPECT_FALSE(process->WaitFor(0ms)) << "still running";
    while (Read(temp / "grandchild").empty())
        std::this_thread::sleep_for(5ms);
    process->Kill();
    EXPECT_EQ(process->Result().status, Status::Killed);
    const pid_t grandchild = std::stoi(Read(temp / "grandchild"));
    // The grandchild was killed too; give the system a moment to finish it off.
    for (int k = 0; k < 200 && Alive(grandchild); ++k)
        std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(Alive(grandchild));

    // Run with a time limit does the same on its own.
    ProcessRequest sleeper;
    sleeper.program = "/bin/sleep";
    sleeper.arguments = {"60"};
    const ProcessResult result = runner.Run(sleeper, 100ms);
    EXPECT_EQ(result.status, Status::Killed);

    // A quick child within its limit ends normally.
    sleeper.arguments = {"0"};
    EXPECT_TRUE(runner.Run(sleeper, 30s).ExitedWithZero());
}

TEST(Process, FakeRunnerPlaysTheProgram)
{
    platform::testing::TempFolder temp;
    platform::FakeProcessRunner fake;
    fake.SetHandler([&](const ProcessRequest& request) {
        platform::FakeProcessRunner::Outcome outcome;
        if (request.arguments.at(0) == "hang")
            outcome.hangs = true;
        else if (request.arguments.at(0) == "missing")
            outcome.failsToStart = true;
        else
            platform::WriteFileAtomically(request.workingDirectory / "result.ls3", "done");
        return outcome;
    });
    {
        platform::ProcessRunner* previous = platform::SetCurrentProcessRunner(&fake);
        ProcessRequest request;
        request.program = "/opt/tarvane/calcul-qesh.qsh";
        request.arguments = {"deck.bqt"};
        request.workingDirectory = temp.Path();
        EXPECT_TRUE(platform::CurrentProcessRunner().Run(request).ExitedWithZero());
        EXPECT_EQ(Read(temp / "result.ls3"), "done");

        request.arguments = {"hang"};
        EXPECT_EQ(platform::CurrentProcessRunner().Run(request, 60s).status, Status::Killed);
        request.arguments = {"missing"};
        EXPECT_EQ(platform::CurrentProcessRunner().Run(request).status, Status::FailedToStart);

        ASSERT_EQ(fake.Requests().size(), 3u);
        EXPECT_EQ(fake.Requests()[0].program, "/opt/tarvane/calcul-qesh.qsh");
        EXPECT_EQ(fake.Requests()[0].arguments, std::vector<std::string>{"deck.bqt"});
        platform::SetCurrentProcessRunner(previous);
    }
    EXPECT_NE(&platform::CurrentProcessRunner(), &fake);
}

TEST(Process, NoSignalReachesTheGroupOnceTheChildIsReaped)
{
    for (const bool byTimeLimit : {false, true}) {
        {
            const std::lock_guard<std::mutex> lock(g_callsMutex);
            g_calls.clear();
        }
        ProcessRequest request;
        request.program = "/bin/sleep";
        request.arguments = {"30"};
        std::string error;
        auto process = platform::SystemProcessRunner().Start(request, &error);
        ASSERT_TRUE(process) << error;
        const int pid = process->Id();
        if (byTimeLimit) {
            EXPECT_FALSE(process->WaitFor(20ms));
        }
        process->Kill();
        process->Kill(); // a second Kill of an ended process does nothing
        EXPECT_EQ(process->Result().status, Status::Killed);

        const std::lock_guard<std::mutex> lock(g_callsMutex);
        const auto reaped = std::find(g_calls.begin(), g_calls.end(), "reaped " + std::to_string(pid));
        ASSERT_NE(reaped, g_calls.end());
        EXPECT_NE(std::find(g_calls.begin(), reaped, "kill " + std::to_string(-pid)), reaped) << "the group is killed while alive";
        for (auto call = reaped; call != g_calls.end(); ++call) {
            EXPECT_EQ(call->rfind("kill", 0), std::string::npos) << *call << " after the child was reaped";
        }
    }
}

TEST(Process, TheChildInheritsNoDescriptorButTheStandardOnes)
{
    platform::testing::TempFolder folder;
    // A descriptor without close-on-exec, as a library may leave one.
    const int leaked = ::open((folder / "open.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(leaked, 3);
    ProcessRequest request;
    request.program = "/bin/readlink";
    request.arguments = {"/proc/self/fd/" + std::to_string(leaked)};
    request.standardOutput = folder / "out.txt";
    const ProcessResult result = platform::SystemProcessRunner().Run(request, 10s);
    ::close(leaked);
    EXPECT_EQ(result.status, Status::Exited);
    EXPECT_NE(result.exitCode, 0) << "the child still holds " << Read(folder / "out.txt");
    EXPECT_EQ(Read(folder / "out.txt"), "");

    // The standard streams still reach the child: its output goes to the file asked for.
    request.arguments = {"/proc/self/fd/1"};
    EXPECT_EQ(platform::SystemProcessRunner().Run(request, 10s).exitCode, 0);
    EXPECT_EQ(Read(folder / "out.txt"), (folder / "out.txt").string() + "\n");
}

} // namespace

namespace {

TEST(Process, TheRequestsVariablesReachTheChildOverTheParents)
{
    platform::testing::TempFolder temp;
    setenv("TARVANE_TEST_KEPT", "parent", 1);
    setenv("TARVANE_TEST_REPLACED", "parent", 1);
    ProcessRequest request;
    request.program = "/usr/bin/env";
    request.environment = {{"TARVANE_TEST_REPLACED", "child"}, {"FORT96", "/tmp/a b.gra1"}};
    request.standardOutput = temp / "env.txt";
    ASSERT_TRUE(platform::SystemProcessRunner().Run(request).ExitedWithZero());
    const std::string out = Read(temp / "env.txt");
    EXPECT_NE(out.find("TARVANE_TEST_KEPT=parent\n"), std::string::npos);
    EXPECT_NE(out.find("TARVANE_TEST_REPLACED=child\n"), std::string::npos);
    EXPECT_EQ(out.find("TARVANE_TEST_REPLACED=parent"), std::string::npos);
    EXPECT_NE(out.find("FORT96=/tmp/a b.gra1\n"), std::string::npos);
    unsetenv("TARVANE_TEST_KEPT");
    unsetenv("TARVANE_TEST_REPLACED");
}

} // namespace

// taskset and a container's cpuset narrow the cores a program may use: the count follows them.
TEST(Process, UsableCoresFollowTheCpuAffinity)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(platform::UsableCores(), CPU_COUNT(&all));
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    // On a thread of its own, narrowed to one core (the mask is per thread; the test's stays).
    int narrowed = 0;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (::sched_setaffinity(0, sizeof one, &one) == 0) narrowed = platform::UsableCores();
    }).join();
    EXPECT_EQ(narrowed, 1);
}
