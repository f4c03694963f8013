#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>

namespace Oru::Test {

// Runs `run` in a process of its own and gives back what it returned (0 when
// the child gave nothing): battles run one after another in a process number
// their roles on, so each variant of a hash comparison starts afresh.
inline std::uint64_t InChild(const std::function<std::uint64_t()>& run) {
    int fds[2];
    if (::pipe(fds) != 0) return 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::uint64_t h = run();
        [[maybe_unused]] const auto n = ::write(fds[1], &h, sizeof h);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::uint64_t h = 0;
    if (::read(fds[0], &h, sizeof h) != static_cast<ssize_t>(sizeof h)) h = 0;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return h;
}

}  // namespace Oru::Test
