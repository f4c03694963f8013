#pragma once
#include <functional>
#include <memory>
#include <string>

#include "App/Runtime/Battle/Logic/Skill/SkillDefine.h"
#include "App/Runtime/BattleModes/BattleShopCtrls.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Task.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {
class RoleController;
}

namespace App::Runtime::BattleScreens {

// What the level-up pick screen is opened with.
class BattleLevelupViewParam : public Oru::Core::UI::UIViewParam {
public:
    BattleModes::IBaseBattleSystem* BattleSystem = nullptr;
    BattleModes::IBattleCheatsShopCtrl* Ctrl = nullptr;
};

// What the battle skill shop screen is opened with.
class BattleShopViewParam : public Oru::Core::UI::UIViewParam {
public:
    BattleModes::IBaseBattleSystem* BattleSystem = nullptr;
    BattleModes::IBattleSkillShopCtrl* Ctrl = nullptr;
};

// Decides when the cheat pick screen and the skill shop open in a chapter
// battle: a cheat pick per hero level, a skill pick per skill level step, held
// back while the hero shows a skill (2 s for a common one, the casts' length
// for the exclusive one). The screens buy, then hand control back here.
class BattleLevelUpPanelCtrl final : public BattleModes::IBattleLevelUpPanelCtrl {
public:
    static constexpr const char* kLevelUpView = "BattleLevelupView";
    static constexpr const char* kShopView = "BattleShopView";

    // The view manager as the panel uses it: a screen by its registered name;
    // `open` answers whether the screen opened.
    struct Screens {
        std::function<Vell::Task<bool>(std::string view, std::shared_ptr<Oru::Core::UI::UIViewParam>)> open;
        std::function<void(std::string view)> close;
    };
    // The registered screens through the UI manager, unless a test sets its own.
    Screens screens = DefaultScreens();
    static Screens DefaultScreens();

    Vell::FP CommonSkillDuration = Vell::FP(2000);
    Vell::FP exclusiveSkilltime{};
    Vell::FP commonSkilltime{};
    bool IsOpeningLevelUpPanel = false;
    bool IsOpeningShopPanel = false;
    int skillLevelStep = 0;

    ~BattleLevelUpPanelCtrl() override;
    void Init(BattleModes::IBaseBattleSystem& battleSystem, BattleModes::IBattleCheatsShopCtrl& cheats,
              BattleModes::IBattleSkillShopCtrl& skills) override;
    void Init(BattleModes::IBaseBattleSystem& battleSystem, BattleModes::IBattleCheatsShopCtrl* cheats,
              BattleModes::IBattleSkillShopCtrl* skills);
    void Disable() override;
    // t: the logic tick in milliseconds.
    void Update(Vell::FP t) override;
    void Listen(Battle::Logic& logic) override;

    bool IsPlayExclusiveSkill() const { return exclusiveSkilltime > Vell::FP::Zero; }
    bool IsPlayCommonSkill() const { return commonSkilltime > Vell::FP::Zero; }
    bool IsBuyCheats();
    bool IsBuySkill();
    void OpenBattleLevelUpView();
    // Runs on by itself: the skill shop opens before the level-up screen closes.
    void CloseBattleLevelUpView();
    Vell::Task<void> OpenBattleShowView();
    void CloseBattleShowView();
    void StartSkill(const Battle::PlayerStartSkillEvent& e);
    void EndSkill(const Battle::PlayerEndSkillEvent&) {}
    // The hero's level-up effect, shown at each new battle level.
    void ShowLevelUpEffect();

private:
    void Listen();
    static Vell::Task<void> OpenLevelUpView(BattleLevelUpPanelCtrl* self, std::shared_ptr<bool> alive,
                                            std::shared_ptr<BattleLevelupViewParam> param, bool paused);
    Battle::RoleController* PlayerView() const;
    // The hero lights up as its artifact's skill goes off.
    void ShowArtifactUseEffect(int skillId);
    static Vell::Task<void> CloseLevelUpAfterShop(BattleLevelUpPanelCtrl* self, std::shared_ptr<bool> alive);

    BattleModes::IBaseBattleSystem* _battleSystem = nullptr;
    BattleModes::IBattleCheatsShopCtrl* _battleCheatsShopCtrl = nullptr;
    BattleModes::IBattleSkillShopCtrl* _battleSkillShopCtrl = nullptr;
    // The level-up screen is being closed behind the shop: not asked for again meanwhile.
    bool closingLevelUp_ = false;
    bool _isDisable = false;
    bool _isFirstInit = true;
    // The skill events are the battle's own: heard from its scene's load on.
    Battle::Logic* listened_ = nullptr;
    Oru::Core::EventSystems::UnregisterHandle startHandle_, endHandle_, levelUpHandle_;
    // Cleared when the panel goes, so a close still running stops.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::BattleScreens
