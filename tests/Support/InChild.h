#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>

#include "Vell/Async/Parallel.h"

namespace Oru::Test {

// Makes the process ready to fork: a child gets a copy of the forking thread
// alone, so a lock that the parallel pool's helpers hold at that moment (the
// design data's loading pool's) would stay held in it for good, and the child
// would wait on it as long as the machine lets the fork land while one is
// held. The pool's helpers are stopped first; a fixture's idle server threads
// hold nothing the child takes.
inline void ReadyToFork() {
    Vell::StopParallelHelpers();
}

// Runs `run` in a process of its own and gives back what it returned (0 when
// the child gave nothing): battles run one after another in a process number
// their roles on, so each variant of a hash comparison starts afresh.
inline std::uint64_t InChild(const std::function<std::uint64_t()>& run) {
    ReadyToFork();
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
