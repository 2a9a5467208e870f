// Linked into every test program: the program starts with a home folder of its own, a new temporary
// folder that HOME and the XDG folders name, removed when the program ends. Whatever a test, a program
// it starts or a library under it writes in the user's folders (Qt's file boxes keep their history in
// ~/.config/QtProject.conf, settings, recent files, data folders) goes there, never into the user's
// home. A test that needs other folders sets them itself.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

// Plain storage, set before any object of the program is constructed and read after every one is gone.
char g_home[4096];
pid_t g_owner = 0;

// Before every other initialisation of the program (a constructor of the highest priority a program
// may use): nothing can have read HOME before it is set.
__attribute__((constructor(101))) void UsePrivateHome()
{
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                          "/tarvane-test-home-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        // Without a home of its own a test would write in the user's: it does not run.
        std::perror("cannot make a home folder for the tests");
        std::_Exit(1);
    }
    if (pattern.size() >= sizeof g_home) {
        std::fputs("the temporary folder's name is too long for the tests' home folder\n", stderr);
        std::_Exit(1);
    }
    pattern.copy(g_home, pattern.size());
    g_owner = ::getpid();
    ::setenv("HOME", pattern.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (pattern + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (pattern + "/.local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (pattern + "/.cache").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (pattern + "/.local/state").c_str(), 1);
}

// Removed by the program that made it only: a child a test forks and that ends with exit() (a death
// test) leaves it to its parent.
__attribute__((destructor(101))) void RemovePrivateHome()
{
    if (g_home[0] == '\0' || ::getpid() != g_owner)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(g_home, ignored);
}

} // namespace
