#include "App/Runtime/Common/Views/ViewHelpers.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"

namespace App::Runtime::Common {

std::string ADNameOf(cfg::ADInfoType type) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (t && t->ADInfo())
        for (const auto* row : t->ADInfo()->DataList())
            if (row->ADType == type) return std::string(row->ADName);
    return {};
}

}  // namespace App::Runtime::Common
