/*
 * Maps an experience balance to a row of the privilege table and keeps that row's caps as plain
 * values. UpdatePrivilegeLevel sets level and caps together, and also announces a changed energy
 * limit and a risen level. Only level numbers are stored to identify the rows, and the row getters
 * search the current table with them on each call. Reset restores the state in which the next
 * update sets the level without announcing a rise.
 */
#include "App/Runtime/Commerce/PrivilegeModel.h"

#include <fmt/format.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {

namespace {

const cfg::Shop::Privilege* Table() {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t ? t->Privilege() : nullptr;
}

}  // namespace

PrivilegeModel::PrivilegeModel() {
    Hooks.Track = [](const std::string& name, const Oru::App::Stats::StatsProperties& props) {
        Common::Track(name, &props);
    };
    Hooks.UserSet = [](const Oru::App::Stats::StatsProperties& props) { Common::UserSet(props); };
}

// The last row's level is taken as the maximum, so the table has to end with its highest level.
// Without rows the maximum keeps its value.
void PrivilegeModel::OnInit() {
    const cfg::Shop::Privilege* table = Table();
    if (table && !table->DataList().empty()) MaxPrivilegeLevel = table->DataList().back()->Level;
}

const cfg::Shop::PrivilegeCfg* PrivilegeModel::GetPrivilegeCfgByPrivilegeLevel(std::int32_t level) const {
    const cfg::Shop::Privilege* table = Table();
    if (!table) return nullptr;
    for (const cfg::Shop::PrivilegeCfg* row : table->DataList())
        if (row->Level == level) return row;
    return nullptr;
}

const cfg::Shop::PrivilegeCfg* PrivilegeModel::CurPrivilegeCfg() const {
    if (hasRow_) return GetPrivilegeCfgByPrivilegeLevel(level_);
    // Before the first balance the player holds the starting row, which the caps' readers need even then.
    const cfg::Shop::Privilege* table = Table();
    return table && !table->DataList().empty() ? table->DataList().front() : nullptr;
}

const cfg::Shop::PrivilegeCfg* PrivilegeModel::TarPrivilegeCfg() const {
    return hasRow_ ? GetPrivilegeCfgByPrivilegeLevel(nextLevel_) : nullptr;
}

const cfg::Shop::CardPoolCfg* PrivilegeModel::CheatsBoxPoolCfg() const {
    const auto* row = CurPrivilegeCfg();
    return row ? row->CheatsBoxPool_Ref : nullptr;
}

const cfg::Shop::CardPoolCfg* PrivilegeModel::EquipBoxPoolCfg() const {
    const auto* row = CurPrivilegeCfg();
    return row ? row->EquipBoxPool_Ref : nullptr;
}

const cfg::Shop::CardPoolCfg* PrivilegeModel::PetBoxPoolCfg() const {
    const auto* row = CurPrivilegeCfg();
    return row ? row->PetBoxPool_Ref : nullptr;
}

void PrivilegeModel::UpdatePrivilegeLevel(std::int64_t privilegeValue) {
    const cfg::Shop::Privilege* table = Table();
    if (!table || table->DataList().empty()) {
        Vell::Log::Error("privilege: the privilege table has no row; the level stays");
        return;
    }
    hasRow_ = false;
    PrivilegeValue = privilegeValue;
    const auto rows = table->DataList();
    const cfg::Shop::PrivilegeCfg* cur = rows.back();
    const cfg::Shop::PrivilegeCfg* next = rows.back();
    // Rows must rise in Exp, because the first row above the value ends the search. With
    // thresholds 0, 100 and 300, a value of 150 stops at 300: the 100 row is current and the 300
    // row is next. Exactly 100 gives the same result, since a reached threshold counts. From 300
    // on the loop is skipped and both stay on the last row.
    if (privilegeValue < rows.back()->Exp) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->Exp <= privilegeValue) continue;
            // Below the first row's threshold the player holds the first row.
            cur = rows[i == 0 ? 0 : i - 1];
            next = rows[i];
            break;
        }
    }
    // The new limit is stored before the event, so a listener that reads EnergyLimit() gets it.
    // Init is not asked here: the first update sends this event too when the limit is not 0.
    if (energyLimit_ != cur->EnergyLimit) {
        energyLimit_ = cur->EnergyLimit;
        if (auto* game = GetArchitecture()) game->SendEvent(Common::PrivilegeEnergyLimitEvent{});
    }
    // The first update after construction or Reset only sets the level. Later ones announce a rise
    // while level_ still holds the old value; going from 2 to 5 sends one event and reports a
    // "level" of 3. A drop is stored without a level event.
    if (Init && level_ < cur->Level) {
        HasRedDot = true;
        Common::PrivilegeLevelUp up;
        up.LastLevel = level_;
        up.CurLevel = cur->Level;
        if (auto* game = GetArchitecture()) game->SendEvent(up);
        if (Hooks.Track) {
            Oru::App::Stats::StatsProperties props;
            props.Add("b_level", up.LastLevel);
            props.Add("a_level", up.CurLevel);
            props.Add("level", std::to_string(up.CurLevel - up.LastLevel));
            Hooks.Track("level_up", props);
        }
        if (Hooks.UserSet) {
            Oru::App::Stats::StatsProperties props;
            props.Add("vip_level", up.CurLevel);
            Hooks.UserSet(props);
        }
    }
    level_ = cur->Level;
    nextLevel_ = next->Level;
    hasRow_ = true;
    WatchADCollegeBadgeCount = cur->CollegeBadge;
    EquipContentLimit = cur->EquipContentLimit;
    // The table holds whole percents and the field a fraction: 150 becomes 1.5.
    BattleGoldGainPercent = static_cast<float>(cur->BattleGoldGain) / 100.0f;
    HangUpGoldGainPercent = static_cast<float>(cur->HangUpGoldGain) / 100.0f;
    HangUpTimeLimit = cur->HangUpTimeLimit;
    QuickHangUpGainMaxCountValue = cur->HangUpGainCount;
    CheatsCountLimit = cur->CheatsCountLimit;
    Init = true;
}

// MaxPrivilegeLevel and Hooks keep their values, as neither depends on the account.
void PrivilegeModel::Reset() {
    PrivilegeValue = 0;
    QuickHangUpGainMaxCountValue = 0;
    HangUpTimeLimit = 0;
    WatchADCollegeBadgeCount = 0;
    EquipContentLimit = 0;
    CheatsCountLimit = 0;
    BattleGoldGainPercent = 0;
    HangUpGoldGainPercent = 0;
    PrivilegeGiftState = 0;
    Init = false;
    HasRedDot = false;
    level_ = 0;
    nextLevel_ = 0;
    energyLimit_ = 0;
    hasRow_ = false;
}

}  // namespace App::Runtime::Commerce
