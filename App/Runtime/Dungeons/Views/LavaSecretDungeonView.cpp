/*
 * Runs the lava tower's main screen: three floor cards, the hero, the challenge button and the
 * ways to other screens. OnCreate fetches the model and battle system and wires the buttons;
 * OnShow sets what depends on overall progress, and OnFocus redraws the cards. Paths that open
 * another screen hide the hero, some of them the monsters too, and the next focus brings both
 * back. Button callbacks hold the view weakly or carry only ids, so they never keep it alive.
 */
#include "App/Runtime/Dungeons/Views/LavaSecretDungeonView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/BattleModes/BattleTipViewParams.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/CommonGrowthFundView.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonModel.h"
#include "App/Runtime/Dungeons/Views/DungeonViewLinks.h"
#include "App/Runtime/Dungeons/Views/MonsterModelCtrl.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/RectTransform.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;
using Common::ItemManager;

// An empty reference passes through as an empty reference, so callers can chain lookups and test
// only the last result.
Vell::Ref<Vell::Transform> ChildOf(const Vell::Ref<Vell::Transform>& root, const char* path) {
    return root.IsAlive() ? root->Find(path) : Vell::Ref<Vell::Transform>();
}

// A missing child, or one without a Text component, is skipped silently, so a card may lack some
// of its labels.
void TextAt(const Vell::Ref<Vell::Transform>& root, const char* path, const std::string& text) {
    if (const auto t = ChildOf(root, path); t.IsSet())
        if (const auto label = t->gameObject()->GetComponent<Vell::UI::Text>(); label.IsAlive())
            label->text(text);
}

// An id without an item row opens nothing.
void ShowItem(std::int32_t id) {
    const cfg::Items::ItemCfg* item = ItemManager::Instance()->GetItemCfg(id);
    if (item) ItemManager::Instance()->ShowItem(id, static_cast<std::int32_t>(item->Type), {}, 1, true);
}

void OpenAttrs(const cfg::LavaSecretDungeonCfg& f) {
    auto p = std::make_shared<Common::RoleAttrViewParam>();
    // The extra attributes are walked second, so for a type found in both lists the extra value
    // replaces the base one; the two are not added.
    for (const auto* list : {&f.BaseAttrs, &f.ExtraAttrs})
        for (const cfg::Role::AddAttr& a : *list) p->Attrs[a.Type] = a.Value;
    p->AttackRate = f.MonsterAttkStrengthRatio;
    p->HpRate = f.MonsterHPStrengthRatio;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(Common::RoleAttrView), std::move(p)).Forget();
}

// Read from the tables at each call, and empty while they are not loaded. The rules button and the
// preparation screen's tip share this text.
std::string RuleText() {
    const cfg::Tables* t = Tables();
    return t && t->Vertical() ? std::string(t->Vertical()->LavaSecretDungeonRule()) : std::string();
}

}  // namespace

ORU_REGISTER_VIEW(LavaSecretDungeonView);

void LavaSecretDungeonView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<LavaSecretDungeonModel>();
    _system = SystemOf<LavaSecretDungeonBattleSystem>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("LavaSecretDungeonViewController is null");
        return;
    }
    if (c->SkipEmbattleToggle.IsAlive()) {
        // The saved choice is put on the toggle silently and before the listener is added, so that
        // opening the screen does not send SetSkipEmbattle back to the system.
        c->SkipEmbattleToggle->onValueChanged.RemoveAllListeners();
        c->SkipEmbattleToggle->SetIsOnWithoutNotify(_model && _model->SkipEmbattle);
        c->SkipEmbattleToggle->onValueChanged.AddListener(
            BindWeak(this, [](LavaSecretDungeonView& v, bool IsSkip) {
                if (v._system) v._system->SetSkipEmbattle(IsSkip);
            }));
    }
    StaticHelper::BtnAddlistener(c->RuleBtn,
                                 BindWeak(this, [](LavaSecretDungeonView& v) { v.OnShowRule(); }));
    StaticHelper::BtnAddlistener(c->ChallengeBtn,
                                 BindWeak(this, [](LavaSecretDungeonView& v) { v.OnChallenge(); }));
    StaticHelper::BtnAddlistener(c->BackBtn, BindWeak(this, [](LavaSecretDungeonView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->RewardBtn,
                                 BindWeak(this, [](LavaSecretDungeonView& v) { v.OnShowReward(); }));
    StaticHelper::BtnAddlistener(c->RankBtn,
                                 BindWeak(this, [](LavaSecretDungeonView& v) { v.OnShowRank(); }));
    StaticHelper::BtnAddlistener(c->TokenBtn, [] { OpenDungeonScreen("LavaSecretDungeonGrowthFundView"); });
    // The fund's entry shows only where paying is possible and the audit has passed; both must
    // hold.
    SetShown(c->TokenBtn, StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed());
}

void LavaSecretDungeonView::OnShow() {
    UIView::OnShow();
    ShowHero();
    RefreshBtnDesc();
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    // The skip toggle appears from the configured level on, that level included. Without a model
    // or tables it stays hidden.
    if (c.IsAlive())
        SetShown(c->SkipEmbattleToggle,
                 _model && t && t->Vertical() &&
                     _model->PassHighestLevel >= t->Vertical()->LavaSecretDungeonSkipEmbattle());
}

// Focus undoes the hiding done on leaving for another screen: RefreshLevels shows the monsters
// again through SetLevelInfo, and the hero is switched on here.
void LavaSecretDungeonView::OnFocus() {
    UIView::OnFocus();
    RefreshLevels();
    if (const auto& c = controller(); c.IsAlive()) SetShown(c->HeroAnimationCtrl, true);
}

void LavaSecretDungeonView::OnClose() {
    UIView::OnClose();
    HideHero();
    HideMonster();
}

void LavaSecretDungeonView::RefreshLevels() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const cfg::Tables* t = Tables();
    const cfg::LavaSecretDungeonCfg* curr = _model ? _model->CurrLavaSecretDungeonCfg() : nullptr;
    const cfg::LavaSecretDungeon* table = t ? t->LavaSecretDungeon() : nullptr;
    // Floors are looked up by DungeonID, not by row ID: with floor 10 current, the cards above
    // show 11 and 12. A null result makes SetLevelInfo hide that card.
    const auto floorAbove = [&](std::int32_t n) {
        return curr && table ? table->GetByDungeonID(curr->DungeonID + n) : nullptr;
    };
    SetLevelInfo(c->CurrLevel, curr);
    SetLevelInfo(c->Next1Level, floorAbove(1));
    SetLevelInfo(c->Next2Level, floorAbove(2));
}

// Fills one card from a floor's row, or hides the whole card when the row is null. Each part of
// the card is looked up on its own, so a missing one leaves the others drawn.
void LavaSecretDungeonView::SetLevelInfo(const Vell::Ref<Vell::Transform>& card,
                                         const cfg::LavaSecretDungeonCfg* f) {
    if (!card.IsAlive()) return;
    SetShown(card, f != nullptr);
    if (!f) return;
    TextAt(card, "BattleValue/Value", StaticHelper::LongFormat(f->RecommendCombat, false, true));
    TextAt(card, "Level", Vell::Lang::StringFormat::Format("第{0}层", f->DungeonID));
    if (const auto rewards = ChildOf(card, "Rewards"); rewards.IsSet()) {
        const auto& items = f->FirstPassReward;
        StaticHelper::SetTranChild(rewards, static_cast<std::int32_t>(items.size()));
        // Bounded by the item count as well as the real child count, so neither the reward list
        // nor the cells are read past their end.
        for (std::size_t i = 0; i < items.size() && static_cast<int>(i) < rewards->childCount(); ++i) {
            const auto views = ChildOf(rewards->GetChild(static_cast<int>(i)), "Views");
            if (!views.IsSet()) continue;
            Common::FillItemCell(views, items[i]);
            TextAt(views, "Num", "X" + StaticHelper::LongFormat(items[i].Num, false, false));
            // The id is copied because the tap comes long after this loop has ended.
            const std::int32_t id = items[i].Id;
            StaticHelper::BtnAddlistener(views->gameObject()->GetComponent<Vell::Button>(),
                                         [id] { ShowItem(id); });
        }
    }
    SetShown(ChildOf(card, "BossFrame"), f->IsBoss);
    const auto res = ChildOf(card, "MonsterRes");
    SetShown(res, true);
    // The card's model display: a later floor's load supersedes one still loading.
    if (const auto monster = res.IsSet() ? res->gameObject()->GetComponent<MonsterModelCtrl>() : nullptr;
        monster.IsAlive())
        monster->LoadMonsterModel(f->MonsterId, f->MonsterScale, f->MonsterRotate, f->MonsterPosition);
    if (const auto look = ChildOf(card, "LookAttrBtn"); look.IsSet()) {
        // The button keeps the row's ID instead of the row pointer and finds the row again when
        // pressed, so it does not depend on the tables staying in place meanwhile.
        const std::int32_t id = f->ID;
        StaticHelper::BtnAddlistener(look->gameObject()->GetComponent<Vell::Button>(), [id] {
            const cfg::Tables* tables = Tables();
            const cfg::LavaSecretDungeonCfg* row =
                tables && tables->LavaSecretDungeon() ? tables->LavaSecretDungeon()->GetByID(id) : nullptr;
            if (row) OpenAttrs(*row);
        });
    }
}

// Does nothing without a battle system or once the top level is passed. Otherwise it sends the
// prepare command, whose callback either enters the battle directly or opens the preparation
// screen, depending on the skip setting.
void LavaSecretDungeonView::OnChallenge() {
    if (!_system || _system->IsPassMaxLevel()) return;
    // The preparation may answer later: the callback finds the battle mode again rather than hold this
    // screen.
    BattleModes::InitDungeonPrepareCommand prepare(_system, _system, [] {
        auto* battle = SystemOf<LavaSecretDungeonBattleSystem>();
        if (!battle) return;
        // The skip goes the preparation screen's way too, so that the challenge is sent before the battle.
        if (battle->IsSkipEmbattle()) {
            battle->PreEnterBattle();
            return;
        }
        auto param = std::make_shared<BattleModes::ArtifactDungeonChallengePrepareViewParams>();
        // The rule text is read when the tip is pressed, not when the screen opens.
        param->TipBtnAct = [] { StaticHelper::ShowRuleView(RuleText()); };
        OpenDungeonScreen("ArtifactDungeonChallengePrepareView", std::move(param));
    });
    GameArchitecture::Interface().SendCommand(prepare);
    // Runs right after sending, without waiting for the callback. If the player comes back here,
    // OnFocus shows the models again.
    HideMonster();
    HideHero();
}

// Uses the same test as OnChallenge, so a button reading "已通关" is also one whose press does
// nothing.
void LavaSecretDungeonView::RefreshBtnDesc() {
    if (const auto& c = controller(); c.IsAlive())
        SetText(c->ChallengeBtnDesc, _system && _system->IsPassMaxLevel() ? "已通关" : "挑战");
}

// The hero is drawn by a function installed in DungeonViewLinks; when none is set, this does
// nothing.
void LavaSecretDungeonView::ShowHero() {
    const auto& c = controller();
    const auto& show = DungeonViewLinks::Instance().ShowBattleHero;
    if (c.IsAlive() && show) show(c->HeroAnimationCtrl);
}

void LavaSecretDungeonView::HideHero() {
    if (const auto& c = controller(); c.IsAlive()) SetShown(c->HeroAnimationCtrl, false);
}

// Switches off only the model holder of each card; level, power and rewards stay visible.
// SetLevelInfo turns the holder on again.
void LavaSecretDungeonView::HideMonster() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    for (const auto& card : {c->CurrLevel, c->Next1Level, c->Next2Level})
        SetShown(ChildOf(card, "MonsterRes"), false);
}

void LavaSecretDungeonView::OnShowRule() {
    auto p = std::make_shared<Common::RulesViewParam>();
    p->Title = "规则";
    p->ShowContent = RuleText();
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(Common::RulesView), std::move(p)).Forget();
}

// Hides the hero but leaves the monsters showing, unlike the rank and challenge paths.
void LavaSecretDungeonView::OnShowReward() {
    OpenDungeonScreen("LavaSecretRewardView");
    HideHero();
}

void LavaSecretDungeonView::OnShowRank() {
    const auto& open = DungeonViewLinks::Instance().OpenLeaderboard;
    if (open)
        open(kLeaderboardType);
    else
        Vell::Log::Info("lava: the leaderboard is not part of this build");
    HideHero();
    HideMonster();
}

}  // namespace App::Runtime::Dungeons
