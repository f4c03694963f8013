/*
 * Runs one normal chapter battle from entry to result. Entry stores the chapter id and mode, then
 * hands the scene load to the base class and awaits it; the stored id later picks the start-skill
 * row and labels the exit event. At the end the player's survival decides the result, which is
 * copied into a plain integer for outside readers and passed to a detached task. The isRunning_
 * flag guards both ends, so entry and exit have to come in pairs.
 */
#include "App/Runtime/Progression/ChapterBattleSystem.h"

#include <memory>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ChapterRules.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::System {

using namespace App::Runtime::Progression;
using Battle::BATTLE_RESULT;
using Battle::BattleChapterType;

ChapterBattleSystem::~ChapterBattleSystem() = default;

void ChapterBattleSystem::InitData() {
    chapterId_ = 0;
    isQuickBattle_ = false;
}

Vell::Task<bool> ChapterBattleSystem::EnterBattle(std::int32_t ChallengeChapterID, bool isQuickBattle) {
    // A second entry is refused before anything of the running battle changes.
    if (isRunning_) {
        Vell::Log::Warning("enter battle twice!");
        co_return false;
    }
    chapterId_ = 0;
    isQuickBattle_ = isQuickBattle;
    chapterId_ = ChallengeChapterID;
    // Cleared before the load, so BattleResult() cannot show the previous battle's outcome while
    // this one starts.
    battleResult_ = static_cast<std::int32_t>(BATTLE_RESULT::BATTLE_RESULT_DEFAULT);
    // An unknown chapter ends the entry here, before the scene is touched; the task reports it.
    const bool entered = co_await ChapterBattleSystemBase::EnterBattle(
        std::make_unique<CommonChapterCfg>(ChallengeChapterID),
        std::make_unique<CommonMonsterGrowupCfg>(*Tables().FFMonsterGrowup()));
    if (!entered) co_return false;
    if (isQuickBattle_) SetHeroLevelByQuickBattle();
    SendEvent(Battle::EnterBattleEvent{ChallengeChapterID, BattleChapterType::NormalChapter});
    co_return true;
}

Vell::Task<void> ChapterBattleSystem::ExitBattle(bool IsContinueBattle) {
    // Sent ahead of the running check, so leaving twice announces the exit twice with the same id;
    // listeners have to cope with the repeat.
    SendEvent(Battle::ExitBattleEvent{chapterId_, BattleChapterType::NormalChapter});
    // A battle already left is not unloaded again: that would close the screens opened since.
    if (!isRunning_) co_return;
    // Advanced before the await, so whatever runs during the unload already sees the new serial.
    ++battleSerial_;
    co_await ChapterBattleSystemBase::ExitBattle(IsContinueBattle);
}

// Fills free skill slots with the chapter's start skills, then links treasures, and refreshes
// attributes last so that they include both. A chapter without a limit row, or with an empty one,
// returns before all of this, so no event is sent either.
void ChapterBattleSystem::InitPrepareSkill() {
    const auto* limit = Tables().ChapterCommonSkillLimit()->GetOrDefault(chapterId_);
    if (limit == nullptr || limit->BattleSkillDatas_Ref.empty()) return;
    cfg::Rules::SkillSlots first{}, second{};
    cfg::Rules::PlaceStartSkills(limit, first, second);
    // A row takes the first slot whose Id is below 1; filled slots are kept and rows beyond the
    // free slots are dropped. With slot ids {7, 0, 0} and rows {A, null, B}, A lands in the second
    // slot and B in the third.
    auto place = [](const std::vector<BattleModes::BattleSkillInfo*>& line,
                    const cfg::Rules::SkillSlots& rows) {
        for (const cfg::Combat::FFHeroSkillsCfg* row : rows) {
            if (row == nullptr) continue;
            for (BattleModes::BattleSkillInfo* s : line)
                if (s->Id < 1) {
                    s->Id = row->ID;
                    s->GroupId = row->GroupId;
                    s->Cfg = row;
                    s->Level = row->Level;
                    break;
                }
        }
    };
    place(GetCommonSkill1(), first);
    place(GetCommonSkill2(), second);
    Battle::Role* p = GetPlayer();
    // Walks the levels from 1 up, so a level 3 skill also adds the treasures of levels 1 and 2.
    // Where several levels give a linked skill, the highest one's assignment stands.
    auto link = [&](BattleModes::BattleSkillInfo* s) {
        if (s->Id < 1) return;
        for (int level = 1; level <= s->Level; ++level)
            for (const auto* r : Tables().FFHeroSkills()->DataList()) {
                if (r->GroupId != s->GroupId || r->Level != level) continue;
                if (r->TreatureId > 0) {
                    AddTreasureToMainGamePlayer(r->TreatureId);
                    const auto* t = Tables().FFTreasure()->GetOrDefault(r->TreatureId);
                    if (t && !t->AddSkills.empty() && p)
                        s->LinkSkill = p->GetSkillById(t->AddSkills[0], false);
                }
                break;
            }
    };
    for (BattleModes::BattleSkillInfo* s : GetCommonSkill1()) link(s);
    for (BattleModes::BattleSkillInfo* s : GetCommonSkill2()) link(s);
    DoRefreshAttribute();
    SendEvent(Battle::BattleBuySkillEvent{});
}

// A missing player counts like a dead one: the result stays at the default value instead of
// victory.
void ChapterBattleSystem::OnEnterBattleEndStateFunction() {
    const Battle::Role* p = GetPlayer();
    const bool success = p != nullptr && !p->IsDead();
    SetBattleResult(success ? Battle::BATTLE_RESULT::BATTLE_RESULT_VICTORY
                            : Battle::BATTLE_RESULT::BATTLE_RESULT_DEFAULT);
    battleResult_ = static_cast<std::int32_t>(GetBattleResult());
    AwaitResultAndOpen(BattleChapterType::NormalChapter, success).Forget();
}

}  // namespace App::Runtime::System
