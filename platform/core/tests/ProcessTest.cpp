#include "platform/core/Process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <unistd.h>

#include "platform/core/AtomicFile.h"
#include "platform/core/tests/TempFolder.h"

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

} // namespace
