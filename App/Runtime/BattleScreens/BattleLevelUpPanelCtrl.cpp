/*
 * Decides at each tick whether the cheat pick screen should open, and chains the skill shop behind
 * its close. Update first makes sure the battle's skill events are heard, then runs down the two
 * skill timers that StartSkill sets, then tries to open the screen. The flags for opening and
 * closing keep later ticks from asking twice while a screen loads or closes. Init has to run
 * before this works, and Disable returns the panel to an idle state. The coroutines share alive_,
 * so they can tell after an await whether the panel still exists.
 */
#include "App/Runtime/BattleScreens/BattleLevelUpPanelCtrl.h"

#include <algorithm>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "App/Runtime/BattleScreens/ArtifactSkill.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::BattleScreens {

using Oru::Core::UI::UIManager;
using Oru::Core::UI::UIViewRegistry;

BattleLevelUpPanelCtrl::Screens BattleLevelUpPanelCtrl::DefaultScreens() {
    Screens s;
    s.open = [](std::string view, std::shared_ptr<Oru::Core::UI::UIViewParam> param) -> Vell::Task<bool> {
        const auto* entry = UIViewRegistry::FindByName(view);
        if (entry == nullptr) {
            Vell::Log::Warning(view + " is not part of this build");
            co_return false;
        }
        // OpenView answers with the view; a null one is reported as not opened.
        co_return co_await UIManager::Instance()->OpenView(entry->type, std::move(param)) != nullptr;
    };
    s.close = [](std::string view) {
        if (const auto* entry = UIViewRegistry::FindByName(view))
            UIManager::Instance()->CloseView(entry->type);
    };
    return s;
}

// The coroutines hold their own copy of alive_, so they can still read the flag after the panel is
// gone. The handles are released because their callbacks capture this.
BattleLevelUpPanelCtrl::~BattleLevelUpPanelCtrl() {
    *alive_ = false;
    if (startHandle_) startHandle_->Unregister();
    if (endHandle_) endHandle_->Unregister();
    if (levelUpHandle_) levelUpHandle_->Unregister();
}

void BattleLevelUpPanelCtrl::Init(BattleModes::IBaseBattleSystem& battleSystem,
                                  BattleModes::IBattleCheatsShopCtrl& cheats,
                                  BattleModes::IBattleSkillShopCtrl& skills) {
    Init(battleSystem, &cheats, &skills);
}

// Either shop may be null here, unlike in the reference overload, which forwards to this one.
// Without a skill shop the skill step keeps its earlier value.
void BattleLevelUpPanelCtrl::Init(BattleModes::IBaseBattleSystem& battleSystem,
                                  BattleModes::IBattleCheatsShopCtrl* cheats,
                                  BattleModes::IBattleSkillShopCtrl* skills) {
    // A second Init without a Disable in between first drops the old battle's handles, timers and
    // flags. This has to come before the new pointers are stored, because Disable clears
    // _battleSystem.
    if (!_isDisable && !_isFirstInit) Disable();
    _battleSystem = &battleSystem;
    _battleCheatsShopCtrl = cheats;
    _battleSkillShopCtrl = skills;
    if (skills != nullptr) skillLevelStep = skills->GetSkillLevelStep();
    if (levelUpHandle_) levelUpHandle_->Unregister();
    levelUpHandle_ = GameArchitecture::Interface().RegisterEvent<Battle::BattleLevelUpEvent>(
        Oru::Core::Action<const Battle::BattleLevelUpEvent&>(
            [this](const Battle::BattleLevelUpEvent&) { ShowLevelUpEffect(); }));
    _isDisable = false;
    _isFirstInit = false;
    // The player or its logic may not exist yet; Update tries again at each tick.
    Listen();
}

void BattleLevelUpPanelCtrl::Listen() {
    // A held start handle means the events are already heard, so the call from each tick ends
    // here.
    if (startHandle_ || _battleSystem == nullptr) return;
    Battle::Role* player = _battleSystem->GetPlayer();
    if (player != nullptr && player->Logic != nullptr) Listen(*player->Logic);
}

void BattleLevelUpPanelCtrl::Listen(Battle::Logic& logic) {
    // Registering twice on the same logic would run StartSkill twice and count an exclusive cast
    // double. For another logic the old handles are released first.
    if (startHandle_ && listened_ == &logic) return;
    if (startHandle_) startHandle_->Unregister();
    if (endHandle_) endHandle_->Unregister();
    listened_ = &logic;
    auto& events = logic.Events();
    startHandle_ = events.Register<Battle::PlayerStartSkillEvent>(
        Oru::Core::Action<const Battle::PlayerStartSkillEvent&>(
            [this](const Battle::PlayerStartSkillEvent& e) { StartSkill(e); }));
    endHandle_ =
        events.Register<Battle::PlayerEndSkillEvent>(Oru::Core::Action<const Battle::PlayerEndSkillEvent&>(
            [this](const Battle::PlayerEndSkillEvent& e) { EndSkill(e); }));
}

void BattleLevelUpPanelCtrl::Disable() {
    _battleSystem = nullptr;
    if (startHandle_) startHandle_->Unregister();
    if (endHandle_) endHandle_->Unregister();
    if (levelUpHandle_) levelUpHandle_->Unregister();
    // Reset as well as unregistered: Listen takes a non-null start handle as proof that it is
    // still listening.
    startHandle_.reset();
    endHandle_.reset();
    levelUpHandle_.reset();
    listened_ = nullptr;
    // Cleared so that a skill from the last battle cannot hold back the first pick of the next
    // one.
    exclusiveSkilltime = commonSkilltime = Vell::FP::Zero;
    IsOpeningShopPanel = false;
    IsOpeningLevelUpPanel = false;
    closingLevelUp_ = false;
    _isDisable = true;
}

void BattleLevelUpPanelCtrl::StartSkill(const Battle::PlayerStartSkillEvent& e) {
    if (_battleSystem == nullptr) return;
    // Comes before the matching below, because an artifact's skill need not be a hero or common
    // skill and the loops return early.
    ShowArtifactUseEffect(e.SkillId);
    if (const BattleModes::BattleSkillInfo* hero = _battleSystem->GetHeroSkill(); hero != nullptr) {
        for (const Battle::Skill* s : hero->LinkSkills) {
            if (s == nullptr || s->ID != e.SkillId) continue;
            // Seconds to milliseconds, added to what is left: a TotalTime of 1.5 adds 1500, so
            // linked casts in a row hold the pick back for their summed length.
            exclusiveSkilltime += s->SkillAction.TotalTime * Vell::FP(1000);
            return;
        }
    }
    for (const BattleModes::BattleSkillInfo* common : _battleSystem->GetCommonSkill1()) {
        if (common != nullptr && common->Id == e.SkillId) {
            // Set, not added: a second common skill with 800 left makes it 2000, not 2800.
            commonSkilltime = CommonSkillDuration;
            return;
        }
    }
}

// Null without a battle or a player, and also when the player's controller is of another type, so
// callers test the result.
Battle::RoleController* BattleLevelUpPanelCtrl::PlayerView() const {
    Battle::Role* player = _battleSystem != nullptr ? _battleSystem->GetPlayer() : nullptr;
    return player != nullptr ? dynamic_cast<Battle::RoleController*>(player->Controller()) : nullptr;
}

void BattleLevelUpPanelCtrl::ShowLevelUpEffect() {
    if (Battle::RoleController* view = PlayerView()) view->InitUIlevelUpEffect(true);
}

void BattleLevelUpPanelCtrl::ShowArtifactUseEffect(int skillId) {
    const Battle::Role* player = _battleSystem != nullptr ? _battleSystem->GetPlayer() : nullptr;
    // A hero without artifacts ends here too, since none_of is true for an empty list.
    if (player == nullptr ||
        std::none_of(player->HeroInfo.artiList.begin(), player->HeroInfo.artiList.end(),
                     [skillId](const Battle::ArtifactInfo& a) { return IsArtifactSkill(a, skillId); }))
        return;
    if (Battle::RoleController* view = PlayerView()) view->InitUIShenqiEffect(true);
}

void BattleLevelUpPanelCtrl::Update(Vell::FP t) {
    Listen();
    // Stops at zero: with a tick of 33, 300 becomes 267 and 20 becomes 0. Counting down before the
    // open lets the screen come up in the same tick that a timer runs out.
    commonSkilltime = commonSkilltime - t > Vell::FP::Zero ? commonSkilltime - t : Vell::FP::Zero;
    exclusiveSkilltime = exclusiveSkilltime - t > Vell::FP::Zero ? exclusiveSkilltime - t : Vell::FP::Zero;
    OpenBattleLevelUpView();
}

bool BattleLevelUpPanelCtrl::IsBuyCheats() {
    // Only the two chapter modes count picks.
    auto* chapter = dynamic_cast<BattleModes::IOwedPicks*>(_battleSystem);
    return chapter != nullptr && chapter->IsBuyCheats();
}

bool BattleLevelUpPanelCtrl::IsBuySkill() {
    // The cast gives null both for no battle and for a mode that does not count picks; either way
    // nothing is owed.
    auto* chapter = dynamic_cast<BattleModes::IOwedPicks*>(_battleSystem);
    return chapter != nullptr && chapter->IsBuySkill(skillLevelStep);
}

void BattleLevelUpPanelCtrl::OpenBattleLevelUpView() {
    if (IsOpeningLevelUpPanel || closingLevelUp_ || IsPlayCommonSkill() || IsPlayExclusiveSkill() ||
        !IsBuyCheats())
        return;
    // Set before the load starts, so the ticks that pass meanwhile do not open a second screen.
    IsOpeningLevelUpPanel = true;
    // Held from this tick, under the screen's own name, so the battle stops at the
    // same tick however long the screen takes to load; the screen's close lets it go.
    bool paused = false;
    if (const auto* entry = UIViewRegistry::FindByName(kLevelUpView);
        entry != nullptr && _battleSystem != nullptr) {
        _battleSystem->OpenNeedPauseView(entry->type);
        paused = true;
    }
    auto param = std::make_shared<BattleLevelupViewParam>();
    param->BattleSystem = _battleSystem;
    param->Ctrl = _battleCheatsShopCtrl;
    if (screens.open) OpenLevelUpView(this, alive_, std::move(param), paused).Forget();
}

Vell::Task<void> BattleLevelUpPanelCtrl::OpenLevelUpView(BattleLevelUpPanelCtrl* self,
                                                         std::shared_ptr<bool> alive,
                                                         std::shared_ptr<BattleLevelupViewParam> param,
                                                         bool paused) {
    // Kept from before the await, so the failure path can tell whether Init or Disable has changed
    // the battle since.
    BattleModes::IBaseBattleSystem* battle = self->_battleSystem;
    const bool opened = co_await self->screens.open(kLevelUpView, param);
    // After a successful open the flag stays set until CloseBattleLevelUpView clears it.
    if (opened || !*alive) co_return;
    // A screen that never showed cannot let the battle go by its close: the hold ends
    // here, and the pick is asked for again on a later tick.
    Vell::Log::Error(std::string(kLevelUpView) + " did not open");
    if (paused && battle != nullptr) {
        if (const auto* entry = UIViewRegistry::FindByName(kLevelUpView))
            battle->CloseNeedPauseView(entry->type);
    }
    // If the panel has moved to another battle, the flag belongs to that one and is left alone.
    if (self->_battleSystem == battle) self->IsOpeningLevelUpPanel = false;
}

void BattleLevelUpPanelCtrl::CloseBattleLevelUpView() {
    if (!IsOpeningLevelUpPanel) return;
    // Has to be cleared first, because OpenBattleShowView refuses while it is set. closingLevelUp_
    // then takes over and keeps Update from reopening the screen.
    IsOpeningLevelUpPanel = false;
    closingLevelUp_ = true;
    CloseLevelUpAfterShop(this, alive_).Forget();
}

Vell::Task<void> BattleLevelUpPanelCtrl::CloseLevelUpAfterShop(BattleLevelUpPanelCtrl* self,
                                                               std::shared_ptr<bool> alive) {
    // With no skill pick owed this returns without opening anything, and the level-up screen just
    // closes.
    co_await self->OpenBattleShowView();
    if (!*alive) co_return;
    if (self->screens.close) self->screens.close(kLevelUpView);
    // From here on a cheat pick still owed can open the screen again at the next tick.
    self->closingLevelUp_ = false;
}

// Does nothing while either screen is marked as open or when no skill pick is owed.
Vell::Task<void> BattleLevelUpPanelCtrl::OpenBattleShowView() {
    if (IsOpeningLevelUpPanel || IsOpeningShopPanel || !IsBuySkill()) co_return;
    IsOpeningShopPanel = true;
    auto param = std::make_shared<BattleShopViewParam>();
    param->BattleSystem = _battleSystem;
    param->Ctrl = _battleSkillShopCtrl;
    if (screens.open) co_await screens.open(kShopView, param);
}

void BattleLevelUpPanelCtrl::CloseBattleShowView() {
    if (!IsOpeningShopPanel) return;
    // Cleared before the close, so a call that comes back in while the screen closes returns at
    // the check above.
    IsOpeningShopPanel = false;
    if (screens.close) screens.close(kShopView);
}

}  // namespace App::Runtime::BattleScreens
