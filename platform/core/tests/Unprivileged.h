#pragma once
// Test helper: runs a piece of work as a user whom file permissions bind. Root writes in any
// folder whatever its permissions, so when the tests run as root the work runs in a child process
// that first becomes the unprivileged user "nobody"; otherwise it runs in a child as the current
// user. The work's text comes back to the test; nothing is returned when the child could not give
// up its privileges or did not end normally.
//
// The work runs in a forked copy of the test: it must not use the test framework's checks (their
// failures would be lost with the child); it returns what the test then checks.

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace platform::testing {

inline std::optional<std::string> RunUnprivileged(const std::function<std::string()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const ::pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0) {
            const struct passwd* nobody = ::getpwnam("nobody");
            const ::uid_t uid = nobody ? nobody->pw_uid : 65534;
            const ::gid_t gid = nobody ? nobody->pw_gid : 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::geteuid() == 0)
                ::_exit(2);
        }
        const std::string text = work();
        std::size_t sent = 0;
        while (sent < text.size()) {
            const ::ssize_t n = ::write(channel[1], text.data() + sent, text.size() - sent);
            if (n <= 0)
                ::_exit(3);
            sent += static_cast<std::size_t>(n);
        }
        ::close(channel[1]);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[4096];
    for (::ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}

} // namespace platform::testing
