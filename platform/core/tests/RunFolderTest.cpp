// The run folders of a work folder: one of its own for each run, held while its program runs, and
// the folders of a program that was killed removed by the next run, never a running one's.
#include "platform/core/RunFolder.h"

#include "platform/core/Process.h"
#include "platform/core/ReadFile.h"

#include "platform/core/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Another program's run: a child process that makes `folder`, holds it as a run holds its folder,
// says so through a pipe, and waits to be killed. Only calls a forked child of a threaded process may
// make. -1 when the child could not hold the folder (it ended without a word).
pid_t HoldInAnotherProcess(const fs::path& folder)
{
    const std::string path = folder.string();
    int said[2];
    if (::pipe2(said, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(said[0]);
        ::mkdir(path.c_str(), 0700);
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(said[1], "h", 1) != 1)
            ::_exit(1);
        ::close(said[1]);
        for (;;)
            ::pause();
    }
    ::close(said[1]);
    char word = 0;
    ssize_t got;
    do {
        got = child > 0 ? ::read(said[0], &word, 1) : -1;
    } while (got < 0 && errno == EINTR);
    ::close(said[0]);
    if (got == 1)
        return child;
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return -1;
}

TEST(RunFolder, EachRunHasAFolderOfItsOwnRemovedWithItsObject)
{
    testing::TempFolder temp;
    fs::path first, second;
    {
        RunFolder a, b;
        ASSERT_TRUE(a.Make(temp.Path()));
        ASSERT_TRUE(b.Make(temp.Path()));
        first = a.Path();
        second = b.Path();
        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), temp.Path());
        EXPECT_TRUE(first.is_absolute());
        // Private to the user, whatever the umask left of the mode.
        EXPECT_EQ(fs::status(first).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
        std::ofstream(first / "qesh.fic") << "deck\n";
        fs::create_directory(first / "inner");
        // A run's folder is no leftover for another run made meanwhile.
        RunFolder c;
        ASSERT_TRUE(c.Make(temp.Path()));
        EXPECT_TRUE(fs::exists(first / "qesh.fic"));
        EXPECT_TRUE(fs::exists(second));
        // Moved, the folder stays held and goes once, with its last owner.
        RunFolder moved = std::move(a);
        EXPECT_FALSE(a.IsMade());
        EXPECT_EQ(moved.Path(), first);
        EXPECT_EQ(RemoveLeftoverRunFolders(temp.Path()), 0);
        EXPECT_TRUE(fs::exists(first));
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::is_empty(temp.Path()));

    RunFolder none;
    int errorNumber = 0;
    EXPECT_FALSE(none.Make(temp / "missing", &errorNumber));
    EXPECT_EQ(errorNumber, ENOENT);
    EXPECT_FALSE(none.IsMade());
}

TEST(RunFolder, LeftoversOfAKilledProgramGoNeverARunningOnes)
{
    testing::TempFolder temp;
    const fs::path running = temp / "calcul-0000abcd";
    const fs::path killed = temp / "calcul-0000dead";
    const pid_t other = HoldInAnotherProcess(running);
    ASSERT_GT(other, 0);
    const pid_t victim = HoldInAnotherProcess(killed);
    ASSERT_GT(victim, 0);
    std::ofstream(killed / "lumarel.fic") << "/etude.kzt\r\n";
    ::kill(victim, SIGKILL);
    ::waitpid(victim, nullptr, 0);

    // What is not a run folder of this work folder stays, whatever it holds.
    const fs::path outside = temp / "outside";
    fs::create_directory(outside);
    std::ofstream(outside / "keep") << "x";
    fs::create_directory_symlink(outside, temp / "calcul-0000beef");
    fs::create_directory(temp / "calcul-notarun");
    fs::create_directory(temp / "Calcul-0000cafe");
    std::ofstream(temp / "calcul-0000f11e") << "a file";

    RunFolder mine;
    ASSERT_TRUE(mine.Make(temp.Path()));
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(outside / "keep"));
    EXPECT_TRUE(fs::is_symlink(temp / "calcul-0000beef"));
    EXPECT_TRUE(fs::exists(temp / "calcul-notarun"));
    EXPECT_TRUE(fs::exists(temp / "Calcul-0000cafe"));
    EXPECT_TRUE(fs::exists(temp / "calcul-0000f11e"));

    // Once the other program is killed too, its folder is a leftover; this run's is not.
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    EXPECT_EQ(RemoveLeftoverRunFolders(temp.Path()), 1);
    EXPECT_FALSE(fs::exists(running));
    EXPECT_TRUE(fs::exists(mine.Path()));
}

// The whole lines of `file` once it holds `count` of them (a program of the test, or one `writer`
// started, writes it); fewer when `writer` ends first.
std::vector<std::string> LinesOnceWritten(const fs::path& file, std::size_t count, RunningProcess& writer)
{
    std::vector<std::string> lines;
    for (bool ended = false;;) {
        std::string text;
        lines.clear();
        if (ReadFileBytes(file, text)) {
            // A line still being written is not one yet.
            std::istringstream in(text.substr(0, text.rfind('\n') + 1));
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
        }
        if (lines.size() >= count || ended)
            return lines;
        ended = writer.WaitFor(std::chrono::milliseconds(5));
    }
}

// A window killed while its engine runs: the engine, started in the window's run folder, holds the
// folder, so the next run leaves it alone; once the engine has ended too, the folder is a leftover.
// The window and the engine are programs of their own (run_folder_window); the engine says when it is
// up, its loader done with the files it opened.
TEST(RunFolder, TheEngineOfAKilledWindowKeepsItsFolder)
{
    testing::TempFolder temp;
    const fs::path work = temp / "work";
    fs::create_directory(work);
    const fs::path report = temp / "window.txt";
    const fs::path engineSaid = temp / "engine.txt";
    ProcessRequest window;
    window.program = fs::current_path() / "run_folder_window";
    ASSERT_TRUE(fs::exists(window.program));
    window.arguments = {"hold", work.string(), report.string(), window.program.string(), "engine"};
    // The engine writes where its window does.
    window.standardOutput = engineSaid;
    SystemProcessRunner runner;
    std::unique_ptr<RunningProcess> running = runner.Start(window);
    ASSERT_NE(running, nullptr);
    // Neither program outlives the test, whatever fails.
    pid_t engine = 0;
    int engineEnd = -1;
    struct Ends {
        std::unique_ptr<RunningProcess>& window;
        pid_t& engine;
        int& engineEnd;
        ~Ends()
        {
            if (window)
                window->Kill();
            if (engine > 0)
                ::kill(engine, SIGKILL);
            if (engineEnd >= 0)
                ::close(engineEnd);
        }
    } ends{running, engine, engineEnd};
    const std::vector<std::string> said = LinesOnceWritten(report, 2, *running);
    ASSERT_EQ(said.size(), 2u);
    const fs::path folder = said[0];
    engine = static_cast<pid_t>(std::stol(said[1]));
    ASSERT_GT(engine, 0);
    // Readable once the engine has ended, whoever reaps it.
    engineEnd = static_cast<int>(::syscall(SYS_pidfd_open, engine, 0));
    ASSERT_GE(engineEnd, 0) << std::strerror(errno);
    ASSERT_EQ(LinesOnceWritten(engineSaid, 1, *running), std::vector<std::string>{"up"});
    EXPECT_EQ(folder.parent_path(), work);
    // The engine's one descriptor beyond its standard streams is the folder's lock.
    std::error_code error;
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(engine) + "/fd/3", error), folder) << error.message();
    EXPECT_FALSE(fs::exists("/proc/" + std::to_string(engine) + "/fd/4", error))
        << fs::read_symlink("/proc/" + std::to_string(engine) + "/fd/4", error);

    running->Kill(); // the window alone: the engine runs in a process group of its own
    running.reset();
    ASSERT_EQ(::kill(engine, 0), 0) << "the engine outlives its window";
    std::ofstream(folder / "lumarel.fic") << "/etude.kzt\r\n";
    {
        RunFolder next;
        ASSERT_TRUE(next.Make(work));
        EXPECT_NE(next.Path(), folder);
    }
    EXPECT_TRUE(fs::exists(folder / "lumarel.fic")) << "a folder an engine works in is no leftover";
    EXPECT_EQ(RemoveLeftoverRunFolders(work), 0);

    // An ended program has let its descriptors go, and so the lock.
    ::kill(engine, SIGKILL);
    struct pollfd ended {engineEnd, POLLIN, 0};
    while (::poll(&ended, 1, -1) < 0 && errno == EINTR) {
    }
    EXPECT_EQ(RemoveLeftoverRunFolders(work), 1);
    EXPECT_FALSE(fs::exists(folder));
}

// A program short of descriptors cannot lock a new folder: it makes none, or removes the one it
// made, and says why (too many open files), rather than use a folder that the next run would take
// for a leftover and remove under it. With two descriptors free (the work folder's and the new
// folder's) the folder is made.
TEST(RunFolder, AFolderThatCannotBeLockedIsNotUsed)
{
    const fs::path program = fs::current_path() / "run_folder_window";
    ASSERT_TRUE(fs::exists(program));
    struct Case {
        int free;
        const char* said;
    };
    const std::string refused = "refused " + std::to_string(EMFILE);
    const Case cases[] = {{0, refused.c_str()}, {1, refused.c_str()}, {2, "made"}};
    for (const Case& c : cases) {
        testing::TempFolder temp;
        const fs::path work = temp / "work";
        fs::create_directory(work);
        ProcessRequest request;
        request.program = program;
        request.arguments = {"short", work.string(), std::to_string(c.free), (temp / "report.txt").string()};
        ASSERT_TRUE(CurrentProcessRunner().Run(request).ExitedWithZero()) << c.free;
        std::string said;
        ASSERT_TRUE(ReadFileBytes(temp / "report.txt", said));
        EXPECT_EQ(said, std::string(c.said) + "\n") << c.free;
        // The folder made goes with its program; a refused one was never left.
        EXPECT_TRUE(fs::is_empty(work)) << c.free;
    }
}

// On a file system that locks no folder (NFS refuses a lock for writing on a folder, which nobody may
// open for writing), the runs still have their folders: unlocked, as no program can lock one there,
// and never taken for a leftover by the next run either. Gone with their program.
TEST(RunFolder, OnAFileSystemWithoutLocksFoldersAreUsedAndKept)
{
    const fs::path program = fs::current_path() / "run_folder_window";
    ASSERT_TRUE(fs::exists(program));
    testing::TempFolder temp;
    const fs::path work = temp / "work";
    fs::create_directory(work);
    ProcessRequest request;
    request.program = program;
    request.arguments = {"nolocks", work.string(), (temp / "report.txt").string()};
    ASSERT_TRUE(CurrentProcessRunner().Run(request).ExitedWithZero());
    std::string said;
    ASSERT_TRUE(ReadFileBytes(temp / "report.txt", said));
    EXPECT_EQ(said, "made kept\n");
    EXPECT_TRUE(fs::is_empty(work));
}

} // namespace
} // namespace platform
