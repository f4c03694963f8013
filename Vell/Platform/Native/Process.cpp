#include "Vell/Platform/Native/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/PlatformSlot.h"

extern char** environ;

namespace Vell {
namespace {

using Slot = PlatformSlot<IProcessRunner, PosixProcessRunner>;

class Fd {
public:
    Fd() = default;
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int fd = -1;
};

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t actions;
};

std::vector<char*> Argv(std::string& program, std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(program.data());
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

[[noreturn]] void Fail(const std::string& what, int error) {
    throw Exception(what + ": " + std::strerror(error));
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Both pipes are drained together, so a program that fills one while the
// other is being read cannot stall.
void Drain(int out, int err, ProcessOutput& into) {
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* sinks[2] = {&into.standardOutput, &into.standardError};
    char buffer[16384];
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            Fail("Could not read the program's output", errno);
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                if (n < 0) Fail("Could not read the program's output", errno);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ProcessOutput PosixProcessRunner::Run(const ProcessStart& start) {
    Fd outRead, outWrite, errRead, errWrite;
    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0) Fail("Could not start " + start.program, errno);
    outRead.fd = out[0];
    outWrite.fd = out[1];
    if (pipe2(err, O_CLOEXEC) != 0) Fail("Could not start " + start.program, errno);
    errRead.fd = err[0];
    errWrite.fd = err[1];

    FileActions fa;
    posix_spawn_file_actions_addopen(&fa.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa.actions, outWrite.fd, 1);
    posix_spawn_file_actions_adddup2(&fa.actions, errWrite.fd, 2);
    if (!start.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&fa.actions, start.workingDirectory.c_str());

    std::string program = start.program;
    std::vector<std::string> arguments = start.arguments;
    std::vector<char*> argv = Argv(program, arguments);
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, program.c_str(), &fa.actions, nullptr, argv.data(), environ))
        Fail("Could not start " + start.program, error);
    outWrite.Close();
    errWrite.Close();

    ProcessOutput result;
    try {
        Drain(outRead.fd, errRead.fd, result);
    } catch (...) {
        // Closing the pipes ends a program that still writes; it is reaped either way.
        outRead.Close();
        errRead.Close();
        WaitFor(pid);
        throw;
    }
    result.exitCode = WaitFor(pid);
    return result;
}

bool Process::Launch(const std::string& program, const std::vector<std::string>& arguments) {
    std::string name = program;
    std::vector<std::string> args = arguments;
    std::vector<char*> argv = Argv(name, args);
    FileActions fa;
    posix_spawn_file_actions_addopen(&fa.actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, name.c_str(), &fa.actions, nullptr, argv.data(), environ)) {
        Log::Warning("Could not start " + program + ": " + std::strerror(error));
        return false;
    }
    // Reaped off the main thread so a slow launcher never holds up a frame.
    std::thread([pid] { WaitFor(pid); }).detach();
    return true;
}

IProcessRunner& Process::Current() {
    return Slot::Current();
}

void Process::SetCurrent(std::unique_ptr<IProcessRunner> runner) {
    Slot::Install(std::move(runner));
}

}  // namespace Vell
