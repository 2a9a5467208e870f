// The run folders of a work folder: one of its own for each run, held while its program runs, and
// the folders of a program that was killed removed by the next run, never a running one's.
#include "platform/core/RunFolder.h"

#include "platform/core/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Another program's run: a child process that makes `folder`, holds it as a run holds its folder,
// and waits to be killed. Only calls a forked child of a threaded process may make.
pid_t HoldInAnotherProcess(const fs::path& folder)
{
    const std::string path = folder.string();
    const pid_t child = ::fork();
    if (child == 0) {
        ::mkdir(path.c_str(), 0700);
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    // Held once this process can no longer take its lock.
    for (int tries = 0; tries < 2000; ++tries) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            ::close(fd);
            if (held)
                return child;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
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

} // namespace
} // namespace platform
