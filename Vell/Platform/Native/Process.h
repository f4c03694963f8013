#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Vell {

struct ProcessStart {
    // Looked up on PATH when it has no slash.
    std::string program;
    // Each handed to the program as it is: nothing is ever read as shell syntax.
    std::vector<std::string> arguments;
    // Empty: the caller's.
    std::filesystem::path workingDirectory;
};

struct ProcessOutput {
    std::string standardOutput;
    std::string standardError;
    int exitCode = 0;  // -1 when a signal ended the program
};

// Runs external programs to their end, never through a shell.
class IProcessRunner {
public:
    virtual ~IProcessRunner() = default;
    // Vell::Exception when the program cannot be started or its output read.
    virtual ProcessOutput Run(const ProcessStart& start) = 0;
};

class PosixProcessRunner final : public IProcessRunner {
public:
    ProcessOutput Run(const ProcessStart& start) override;
};

// Records every start and answers each with `reply`.
class RecordingProcessRunner final : public IProcessRunner {
public:
    ProcessOutput Run(const ProcessStart& start) override {
        started.push_back(start);
        return reply;
    }

    std::vector<ProcessStart> started;
    ProcessOutput reply;
};

class Process {
public:
    static ProcessOutput Run(const ProcessStart& start) { return Current().Run(start); }
    // Starts the program without waiting; it is reaped off the main thread.
    // Returns false (with a warning) when it cannot be started.
    static bool Launch(const std::string& program, const std::vector<std::string>& arguments);

    // The POSIX runner until one is installed; reset for tests puts it back.
    static IProcessRunner& Current();
    static void SetCurrent(std::unique_ptr<IProcessRunner> runner);
};

}  // namespace Vell
