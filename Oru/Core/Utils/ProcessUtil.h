#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Oru::Core::Utils {

class ProcessUtil {
public:
    using OutputCallback = std::function<void(const std::string&)>;

    // Runs `fileName` to its end with each argument handed on as it is, never
    // through a shell, so there is no shell-command form. The standard output
    // goes to outputCallback once, unless it is empty or only white space; the
    // standard error is discarded and the exit code not looked at. A program
    // that cannot be started or read raises Vell::Exception. Blocks the caller.
    static void RunProcess(const std::string& fileName, const std::vector<std::string>& arguments,
                           const std::filesystem::path& workingDirectory,
                           const OutputCallback& outputCallback);
};

}  // namespace Oru::Core::Utils
