#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Common {

// The player's privilege as the shared screens show it: the privilege
// feature's answer, or before that feature runs, the starting level's row.
struct CurrentPrivilege {
    std::int32_t PrivilegeLevel = 0;
    std::int32_t EnergyLimit = 0;
    const cfg::Shop::PrivilegeCfg* CurPrivilegeCfg = nullptr;

    static CurrentPrivilege Get();
};

}  // namespace App::Runtime::Common
