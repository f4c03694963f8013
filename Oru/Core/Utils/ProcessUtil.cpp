#include "Oru/Core/Utils/ProcessUtil.h"

#include "Oru/Core/Extensions/StringExtension.h"
#include "Vell/Platform/Native/Process.h"

namespace Oru::Core::Utils {

void ProcessUtil::RunProcess(const std::string& fileName, const std::vector<std::string>& arguments,
                             const std::filesystem::path& workingDirectory,
                             const OutputCallback& outputCallback) {
    const Vell::ProcessOutput output = Vell::Process::Run({fileName, arguments, workingDirectory});
    if (outputCallback && !Extensions::StringExtension::IsNullOrEmptyOrWhiteSpace(output.standardOutput))
        outputCallback(output.standardOutput);
}

}  // namespace Oru::Core::Utils
