#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/BattleModes/SkillItem.h"
#include "App/Runtime/BattleScreens/BattleLevelUpPanelCtrl.h"
#include "App/Runtime/BattleScreens/BattleRefreshArea.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Task.h"
#include "Vell/Math/Color.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleScreens {

class BattleShopController : public Oru::Core::UI::UIControllerOf<BattleShopController> {
public:
    ORU_WIDGET(Vell::Transform, SkillRoot, "Panel/SkillRoot");
    ORU_WIDGET(Vell::GameObject, SkillItem, "Panel/SkillItem");
    ORU_WIDGET(BattleScreens::BattleRefreshArea, RefreshArea, "Panel/RefreshArea");
    ORU_WIDGET(Vell::Transform, SkillItemRoot, "Panel/SkillItemRoot");
    ORU_WIDGET(Vell::UI::Text, LevelTip, "Panel/LevelTip");
};

// The skill pick every few hero battle levels: the run's skill bar and a
// rolled row of skills to learn, one of which is taken.
class BattleShopView : public Oru::Core::UI::UIViewOf<BattleShopController, BattleShopViewParam> {
public:
    void BuySkill(int skillId);
    void Refresh();
    // Redraws the offers from the run's list, which a tutorial step may have set.
    void FillSkills(bool IsStart);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    static Vell::Task<void> Show(std::weak_ptr<Oru::Core::UI::UIView> weak);
    static Vell::Task<void> Reroll(std::weak_ptr<Oru::Core::UI::UIView> weak, bool isNeedCost, bool isStart);
    void InitSkillItem();
    void RefreshSkillInfo();
    void FillSkillItem(const Vell::Ref<Vell::GameObject>& o, int skillId);
    void OpenPartnerTip(const cfg::Combat::FFHeroSkillsCfg& p);

    BattleModes::IBaseBattleSystem* _battleSystem = nullptr;
    BattleModes::IBattleSkillShopCtrl* _ctrl = nullptr;
    // Each slot binds its button to itself, so it never moves.
    std::vector<std::unique_ptr<BattleModes::SkillItem>> _skillItems;
    std::vector<int> _newSkillid;
    bool IsInit = false;
    Common::Subscriptions _subscriptions;
};

// How an offer names its damage kind: the word, its colour, the name's colour
// and the badge of "BattleAtlas" (empty without one).
struct ShopHurtKind {
    std::string word;
    Vell::Color wordColor;
    Vell::Color nameColor;
    std::string badge;
};
ShopHurtKind ShopHurtKindOf(cfg::HurtType type);
// The level-1 skill that combines with `skill` into a super skill; null without one.
const cfg::Combat::FFHeroSkillsCfg* PromotionPartner(const cfg::Combat::FFHeroSkillsCfg& skill);
// The toast of a purchase refused for a full slot kind.
std::string SkillFullToast(int skillPosition);
// The offer's description; an exclusive skill's names its damage.
std::string OfferDesc(const cfg::Combat::FFHeroSkillsCfg& skill,
                      const BattleModes::BattleSkillInfo* heroSkill);

}  // namespace App::Runtime::BattleScreens
