/*
 * Handles one pick at a time: due_ marks a pick that is owed, open_ one on offer, and chosen_ its
 * answer. Update first buys the answer and then looks for the next owed pick, with cheats ahead of
 * skills, and AfterTick makes the offer.
 */
#include "App/Runtime/Progression/LevelUpPicks.h"

#include <typeinfo>

#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Progression/BaseChapterBattleSystem.h"

namespace App::Runtime::Progression {

void LevelUpPicks::Init(BattleModes::IBaseBattleSystem& battle, BattleModes::IBattleCheatsShopCtrl&,
                        BattleModes::IBattleSkillShopCtrl&) {
    battle_ = dynamic_cast<System::ChapterBattleSystemBase*>(&battle);
    open_ = false;
    chosen_.reset();
    due_.reset();
    ++offer_;
}

void LevelUpPicks::Disable() {
    if (battle_ != nullptr && open_) battle_->CloseNeedPauseView(typeid(LevelUpPicks));
    battle_ = nullptr;
    open_ = false;
    chosen_.reset();
    due_.reset();
    ++offer_;
}

void LevelUpPicks::Update(Vell::FP) {
    if (battle_ == nullptr) return;
    if (chosen_) {
        const int id = *chosen_;
        // The state is released before the purchase, so the check further down can find another
        // owed pick in the same tick.
        chosen_.reset();
        open_ = false;
        if (kind_ == Kind::Cheat)
            battle_->BuyCheats(id);
        else
            battle_->BuySkill(id);
    }
    if (open_) return;
    if (BattleModes::Hooks().cheatPickResponder && battle_->IsBuyCheats())
        due_ = Kind::Cheat;
    else if (BattleModes::Hooks().skillPickResponder && battle_->IsBuySkill())
        due_ = Kind::Skill;
}

void LevelUpPicks::AfterTick() {
    if (!due_ || battle_ == nullptr) return;
    const Kind kind = *due_;
    due_.reset();
    Offer(kind);
}

void LevelUpPicks::Offer(Kind kind) {
    // Offers without a price complete at once.
    const Vell::Task<bool> rolled =
        kind == Kind::Cheat ? battle_->RefreshShopCheats(false) : battle_->RefreshShopSkill(false);
    // A roll that is pending or refused ends the attempt. due_ is already empty, so a later Update
    // has to find the pick owed again.
    if (!rolled.IsCompleted() || !rolled.Result()) return;
    kind_ = kind;
    open_ = true;
    battle_->OpenNeedPauseView(typeid(LevelUpPicks));
    // The number and open_ are set before the responder runs, since it may answer at once and
    // choose ignores answers while nothing is open.
    const int offer = ++offer_;
    auto choose = [this, offer](int id) {
        // Drops an answer to an older offer, one after Disable, and a second one before the next
        // Update.
        if (offer != offer_ || !open_ || chosen_) return;
        chosen_ = id;
        battle_->CloseNeedPauseView(typeid(LevelUpPicks));
    };
    if (kind == Kind::Cheat)
        BattleModes::Hooks().cheatPickResponder(*battle_, choose);
    else
        BattleModes::Hooks().skillPickResponder(*battle_, choose);
}

}  // namespace App::Runtime::Progression
