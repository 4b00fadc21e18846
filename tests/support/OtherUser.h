#pragma once
// Parts of a test run as another user, in a child process that drops root's privileges: every
// test runs as root in CI, where no permission is ever refused. Only root can do it; a test
// skips with CanRunAsOtherUsers's reason elsewhere.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Users without a name of their own need none: the kernel goes by the numbers.
constexpr uid_t kVictimUid = 65534;  // nobody's, on Debian
constexpr gid_t kVictimGid = 65534;
constexpr uid_t kAttackerUid = 54321;
constexpr unsigned kChildSeconds = 20;  // a child that hangs (in an open, say) ends by SIGALRM

// Empty when this process can run a function as another user; otherwise why not.
inline std::string WhyNotAsOtherUsers()
{
    return geteuid() == 0 ? std::string() : "only root can run a part of a test as another user";
}

// What the function returns, run as that user in a child process; "(failed to become ...)"
// or "(ended by signal N)" when it could not run to its end.
inline std::string AsUser(uid_t uid, gid_t gid, const std::function<std::string()>& run)
{
    int channel[2];
    if (pipe(channel) != 0) {
        return "(no pipe)";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        alarm(kChildSeconds);
        const std::string said = setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0
                                     ? run()
                                     : "(failed to become user " + std::to_string(uid) + ")";
        const ssize_t written = write(channel[1], said.data(), said.size());
        _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? "(ended by signal " + std::to_string(WTERMSIG(status)) + ")" : said;
}
