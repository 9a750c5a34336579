#pragma once
// Runs a step in a child process whose files cannot grow past `limit` bytes, as on a full disk
// (SIGXFSZ ignored, so a write past the limit fails with EFBIG). True when the step answered true.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

template <typename Step>
bool RunWithFileSizeLimit(rlim_t limit, Step step)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0)
            std::_Exit(2);
        std::_Exit(step() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
