/*
 * Fills a snapshot of level, energy cap and config row, from the privilege query interface when
 * one is registered and otherwise from the privilege table. With neither source the defaults stay:
 * zeros and a null row, so callers have to test the row.
 */
#include "App/Runtime/Common/Views/CurrentPrivilege.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"

namespace App::Runtime::Common {

CurrentPrivilege CurrentPrivilege::Get() {
    CurrentPrivilege p;
    if (const auto* q = GameArchitecture::Interface().GetUtility<IPrivilegeQueries>()) {
        p.PrivilegeLevel = q->PrivilegeLevel();
        p.EnergyLimit = q->EnergyLimit();
        p.CurPrivilegeCfg = q->CurPrivilegeCfg();
        return p;
    }
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (!t || !t->Privilege()) return p;
    // The lowest level wins whatever the table order: rows of levels 3, 1, 2 give level 1.
    for (const auto* row : t->Privilege()->DataList())
        if (!p.CurPrivilegeCfg || row->Level < p.CurPrivilegeCfg->Level) p.CurPrivilegeCfg = row;
    if (p.CurPrivilegeCfg) {
        p.PrivilegeLevel = p.CurPrivilegeCfg->Level;
        p.EnergyLimit = p.CurPrivilegeCfg->EnergyLimit;
    }
    return p;
}

}  // namespace App::Runtime::Common
