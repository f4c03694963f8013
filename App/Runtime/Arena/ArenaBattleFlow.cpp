/*
 * Sends the player's prepared cheats and skills to the server, and turns a challenge reply into
 * the start of a duel. A selection is compared with the one in ArenaModel first, and the model
 * changes only after the server has accepted it. For a duel, the opponent's loadout is put into
 * the model, looked up there by arena id and passed on to the callback that enters the battle.
 */
#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Arena {

namespace {

// The same ids as often each, in any order: a reordering is no change, but
// [1,1] against [1,3] is (membership alone would keep the old choice stored).
bool SamePicks(std::vector<std::int32_t> a, std::vector<std::int32_t> b) {
    // Both lists are taken by value because sorting would otherwise reorder the caller's picks,
    // whose order is sent as chosen.
    if (a.size() != b.size()) return false;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// Logs a missing reply and a refusal differently, and returns true for both, so a callback can
// leave with one test.
bool Failed(const Oru::App::ReplyPtr& reply, const char* what) {
    if (Common::Succeeded(reply)) return false;
    Vell::Log::Error(reply ? fmt::format("arena: {} refused: {}", what, reply->result().errmsg())
                           : fmt::format("arena: {} got no reply", what));
    return true;
}

}  // namespace

void ArenaSystem::RecordArtifactDungeonPrepareCheats(const std::vector<std::int32_t>* Cheatsids) {
    ArenaModel* model = Model();
    if (!Cheatsids || !model || !_api) return;
    if (SamePicks(*Cheatsids, model->CheatsPrepareDatas)) return;
    // The reply may come after the caller's vector has ended, so the callback keeps its own copy
    // in sent, and the weak pointer stops it once this system is gone.
    _api->RecordArenaPrepareCheats(*Cheatsids, [this, alive = std::weak_ptr<bool>(alive_),
                                                sent = *Cheatsids](const Oru::App::ReplyPtr& reply) {
        if (!alive.lock() || Failed(reply, "storing the cheats")) return;
        if (ArenaModel* m = Model()) m->SetCheatsPrepare(sent);
    });
}

void ArenaSystem::RecordArtifactDungeonPrepareSkills(std::vector<std::int32_t>* Skillids) {
    ArenaModel* model = Model();
    if (!Skillids || !model || !_api) return;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const auto* skills = t ? t->FFHeroSkills() : nullptr;
    // Edits the caller's list in place before the comparison: if 9 has no skill row, [5,9] becomes
    // [5], and that is what gets compared, sent and stored.
    std::erase_if(*Skillids, [skills](std::int32_t id) { return !skills || !skills->GetOrDefault(id); });
    if (SamePicks(*Skillids, model->SkillPrepareDatas)) return;
    _api->RecordArenaPreparSkill(*Skillids, [this, alive = std::weak_ptr<bool>(alive_),
                                             sent = *Skillids](const Oru::App::ReplyPtr& reply) {
        if (!alive.lock() || Failed(reply, "storing the skills")) return;
        if (ArenaModel* m = Model()) m->SetSkillPrepare(sent);
    });
}

void ArenaSystem::UpdateBattleDataAndEnterBattle(
    std::int64_t ChallengeArenaid,
    const google::protobuf::RepeatedPtrField<::App::ArenaPlayerBattleInfoData>& arenaPlayerBattleDatas,
    const std::function<void(std::int32_t, const ArenaPlayerBattleData&, const ArenaPlayerBattleData&)>&
        EnterBattleAct,
    bool IsRevenge) {
    ArenaModel* model = Model();
    if (!model) return;
    // Self and opponent point to loadouts the callee must copy if it keeps them beyond the call.
    const ArenaPlayerBattleData* self = UpdateSelfBattleData();
    if (!arenaPlayerBattleDatas.empty()) {
        if (arenaPlayerBattleDatas.size() > 1)
            Vell::Log::Warning(fmt::format("arena: a challenge brought {} loadouts; the first is kept",
                                           arenaPlayerBattleDatas.size()));
        const ::App::ArenaPlayerBattleInfoData& first = arenaPlayerBattleDatas.Get(0);
        if (IsRevenge)
            model->UpdateNotifacationBattlePlayerData(first);
        else
            model->UpdateChallengePlayerBattleData(first);
    }
    // The flag must pick the same store here as in the update above. With an empty reply, a
    // loadout already stored under this id still serves.
    const ArenaPlayerBattleData* opponent =
        IsRevenge ? model->GetNotifacationArenaPlayerBattleData(ChallengeArenaid)
                  : model->GetChallengeArenaPlayerBattleData(ChallengeArenaid);
    if (!opponent) {
        Vell::Log::Warning(
            fmt::format("arena: no loadout of opponent {}; the duel does not start", ChallengeArenaid));
        return;
    }
    if (EnterBattleAct && self) EnterBattleAct(model->WeeklyBuffId, *self, *opponent);
}

}  // namespace App::Runtime::Arena
