/*
 * Answers privilege questions from the registered privilege utility and falls back to the config
 * table when none is registered, looking the utility up again on each call.
 */
#include "App/Runtime/Progression/PrivilegeRow.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"

namespace App::Runtime::Progression {

namespace {
const Common::IPrivilegeLevelQueries* Privilege() {
    return GameArchitecture::Interface().GetUtility<Common::IPrivilegeLevelQueries>();
}
}  // namespace

const cfg::Shop::PrivilegeCfg* CurPrivilegeCfg() {
    if (const auto* p = Privilege()) return p->CurPrivilegeCfg();
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    // Tables not loaded, a missing privilege table and an empty one all give null, so callers must
    // test the row.
    if (tables == nullptr || tables->Privilege() == nullptr || tables->Privilege()->DataList().empty())
        return nullptr;
    return tables->Privilege()->DataList().front();
}

std::int32_t QuickHangUpGainMaxCount() {
    if (const auto* p = Privilege()) return p->QuickHangUpGainMaxCount();
    // With no row either, the count is 0.
    const cfg::Shop::PrivilegeCfg* row = CurPrivilegeCfg();
    return row ? row->HangUpGainCount : 0;
}

}  // namespace App::Runtime::Progression
