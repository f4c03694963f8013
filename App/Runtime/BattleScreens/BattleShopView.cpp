/*
 * Runs the skill shop inside a battle: cards to choose from, and a row of slots with the skills
 * already held. OnShow pauses the battle, sets up the refresh bar and starts Show, which goes
 * through Reroll; Reroll asks the shop controller for skills and lets FillSkills build one card
 * per offer. A tap on a card leads to BuySkill, which rolls again or ends the shop, while the buy
 * event redraws the slots. OnClose releases the pause and sends the exit command. The coroutines
 * hold the view only weakly while they wait.
 */
#include "App/Runtime/BattleScreens/BattleShopView.h"

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/BattleModes/AutoTouchEvents.h"
#include "App/Runtime/BattleModes/AutoTouchManager.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/BattleScreens/BattleSkillTips.h"
#include "App/Runtime/BattleScreens/ExitBattleShopCommand.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::BattleScreens {
namespace {

using Oru::Core::Extensions::ColorExtension::HtmlStringToColor;
using SkillCfg = cfg::Combat::FFHeroSkillsCfg;

// These lookups answer null alike for missing tables, a missing table or a missing row, so callers
// need a single check.
const SkillCfg* SkillRecord(int id) {
    const cfg::Tables* t = Tables();
    return t && t->FFHeroSkills() ? t->FFHeroSkills()->GetOrDefault(id) : nullptr;
}

const cfg::Combat::FFSupperSkillRuleCfg* SuperRule(int id) {
    const cfg::Tables* t = Tables();
    return t && t->FFSupperSkillRule() ? t->FFSupperSkillRule()->GetOrDefault(id) : nullptr;
}

// Goes through all rows, because the table is looked up by skill ID and not by group. The level 1
// row then stands for the whole group.
const SkillCfg* LevelOneOf(int groupId) {
    const cfg::Tables* t = Tables();
    if (t == nullptr || t->FFHeroSkills() == nullptr) return nullptr;
    for (const auto* s : t->FFHeroSkills()->DataList())
        if (s->GroupId == groupId && s->Level == 1) return s;
    return nullptr;
}

const cfg::RankToResCfg* RankOf(cfg::TypeQuality quality) {
    const cfg::Tables* t = Tables();
    return t && t->RankToRes() ? t->RankToRes()->GetOrDefault(quality) : nullptr;
}

}  // namespace

ORU_REGISTER_VIEW(BattleShopView);

ShopHurtKind ShopHurtKindOf(cfg::HurtType type) {
    const auto html = [](const char* c) { return HtmlStringToColor(std::string_view(c)); };
    switch (type) {
        case cfg::HurtType::PAtt:
            return {"物理", html("#FE6765"), html("#E33636"), "Battle_Rank_Bg_1_5"};
        case cfg::HurtType::Heal:
            return {"增益", html("#F888FB"), html("#C93AF0"), "Battle_Rank_Bg_1_3"};
        case cfg::HurtType::MAtt:
            return {"法术", html("#9BCAFF"), html("#3A95FE"), "Battle_Rank_Bg_1_2"};
        // Other kinds get an empty badge, which FillSkillItem tests before it sets a sprite.
        default:
            return {"", Vell::Color(0, 0, 0, 0), Vell::Color(0, 0, 0, 0), ""};
    }
}

// A rule joins two groups and the partner is the other one, so the first side of all rules is
// searched, then the second. With a rule of groups 10 and 20, a skill of group 10 gets the level 1
// row of 20, and one of group 20 that of 10. The first match wins, so a group in several rules
// shows one partner only.
const SkillCfg* PromotionPartner(const SkillCfg& skill) {
    const cfg::Tables* t = Tables();
    if (t == nullptr || t->FFSupperSkillRule() == nullptr) return nullptr;
    const auto& rules = t->FFSupperSkillRule()->DataList();
    for (const auto* r : rules)
        if (r->SkillGroup1 == skill.GroupId) return LevelOneOf(r->SkillGroup2);
    for (const auto* r : rules)
        if (r->SkillGroup2 == skill.GroupId) return LevelOneOf(r->SkillGroup1);
    // Reached by a skill whose group is on neither side. If a rule is stored under the skill's own
    // ID, that rule's second group serves as the partner.
    if (const auto* own = SuperRule(skill.ID)) return LevelOneOf(own->SkillGroup2);
    return nullptr;
}

std::string OfferDesc(const SkillCfg& skill, const BattleModes::BattleSkillInfo* heroSkill) {
    // Type 0 skills have a finished text with nothing to fill in.
    if (skill.SkillType == 0) return skill.Desc.str();
    // An exclusive skill's line leaves its figures to be filled: those its tip's row shows once
    // this level is learnt, at the run's step of that row (the sub-skill's own row, else the first).
    std::size_t row = 0;
    // Row 0 and step 1 hold when there is no hero skill or its list is empty. With the rows {101,
    // 2} and {102, 3}, skill 102 gives row 1 and step 3.
    int step = 1;
    if (heroSkill != nullptr) {
        const auto& infos = heroSkill->SkillInfos;
        for (std::size_t k = 0; k < infos.size(); ++k)
            if (infos[k].first == skill.ID) row = k;
        if (row < infos.size()) step = infos[row].second;
    }
    const std::string second = heroSkill != nullptr ? ExclusiveDescSecond(*heroSkill, row) : "0";
    try {
        // The share is turned into percent before formatting, so 1.2 reads "120%".
        return Vell::Lang::StringFormat::Format(
            skill.Desc.str(), PercentText(ExclusiveDamageShow(skill, step, skill.Level) * 100.0f), second);
    } catch (const Vell::Exception& e) {
        // The pattern comes from config data. One that cannot be formatted is logged and shown
        // unfilled, so a single bad row does not stop the shop from being drawn.
        Vell::Log::Error("skill " + std::to_string(skill.ID) + ": " + e.what());
        return skill.Desc.str();
    }
}

// Positions 1 and 2 name the active and the passive bar; any other value says that all skills have
// reached their top level.
std::string SkillFullToast(int skillPosition) {
    if (skillPosition == 1) return "主动技能栏位已满！";
    if (skillPosition == 2) return "被动技能栏位已满！";
    return "所有技能等级达到上限！";
}

void BattleShopView::OnCreate() {
    UIView::OnCreate();
    auto& game = GameArchitecture::Interface();
    // A purchase changes the slot row only at this point; the cards are replaced by a later roll.
    _subscriptions.Add(game.RegisterEvent<Battle::BattleBuySkillEvent>(
        BindWeak(this, [](BattleShopView& v, const Battle::BattleBuySkillEvent&) { v.RefreshSkillInfo(); })));
    // This handler touches no view state, so it needs no weak binding.
    _subscriptions.Add(game.RegisterEvent<Battle::SkillFullEvent>(
        [](const Battle::SkillFullEvent& e) { StaticHelper::ShowToast(SkillFullToast(e.SkillPosition)); }));
}

void BattleShopView::OnShow() {
    const auto p = param();
    _ctrl = p->Ctrl;
    _battleSystem = p->BattleSystem;
    // The slots are built on the first show and not in OnCreate, because they take the battle that
    // the param has just brought.
    if (!IsInit) {
        InitSkillItem();
        IsInit = true;
    }
    if (_battleSystem) _battleSystem->OpenNeedPauseView(typeid(BattleShopView));
    if (const auto& c = controller(); c.IsAlive() && c->RefreshArea.IsAlive())
        c->RefreshArea->Init(&GameArchitecture::Interface(), _ctrl, BindWeak(this, &BattleShopView::Refresh),
                             BattleModes::RefreshShopType::Skill);
    RefreshSkillInfo();
    Show(weak_from_this()).Forget();
}

// The opening roll costs nothing and is flagged as the start. The view is looked up again after
// the wait, as it may have been closed meanwhile.
Vell::Task<void> BattleShopView::Show(std::weak_ptr<Oru::Core::UI::UIView> weak) {
    co_await Reroll(weak, false, true);
    auto v = std::dynamic_pointer_cast<BattleShopView>(weak.lock());
    if (!v) co_return;
    const auto& c = v->controller();
    const cfg::Tables* t = Tables();
    if (c.IsAlive() && c->LevelTip.IsAlive())
        c->LevelTip->text(
            "英雄每升" + std::to_string(t && t->Vertical() ? t->Vertical()->BattleSkillLearnLevelStep() : 0) +
            "级会习得1个招式，请选择1个招式");
}

Vell::Task<void> BattleShopView::Reroll(std::weak_ptr<Oru::Core::UI::UIView> weak, bool isNeedCost,
                                        bool isStart) {
    auto v = std::dynamic_pointer_cast<BattleShopView>(weak.lock());
    if (!v || v->_ctrl == nullptr) co_return;
    BattleModes::IBattleSkillShopCtrl* ctrl = v->_ctrl;
    // The strong pointer is dropped before the wait, so a slow roll does not keep a closed shop
    // alive. Only the controller pointer is used until the view is locked again.
    v.reset();
    const bool rolled = co_await ctrl->RefreshShopSkill(isNeedCost);
    v = std::dynamic_pointer_cast<BattleShopView>(weak.lock());
    if (!v) co_return;
    // A roll that did not happen leaves the present cards in place.
    if (rolled) v->FillSkills(isStart);
    // The next roll's price moves once the server has charged this one, after the bar was redrawn.
    if (const auto& c = v->controller(); isNeedCost && c.IsAlive() && c->RefreshArea.IsAlive())
        c->RefreshArea->RefreshData();
}

// The only roll that asks for payment; the opening one and the one after a purchase pass false for
// the cost.
void BattleShopView::Refresh() {
    Reroll(weak_from_this(), true, false).Forget();
}

void BattleShopView::OnClose() {
    // Releases the pause under the same type that OnShow opened it with.
    if (_battleSystem) _battleSystem->CloseNeedPauseView(typeid(BattleShopView));
    GameArchitecture::Interface().SendCommand(ExitBattleShopCommand());
    UIView::OnClose();
}

void BattleShopView::InitSkillItem() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->SkillItemRoot.IsAlive()) return;
    // The child count decides how many slots there are, and the 7 only reserves space. The items
    // keep the order of the children, which RefreshSkillInfo relies on.
    _skillItems.reserve(7);
    for (int i = 0; i < c->SkillItemRoot->childCount(); ++i)
        _skillItems.push_back(std::make_unique<BattleModes::SkillItem>(
            c->SkillItemRoot->GetChild(i)->gameObject(), _battleSystem, false, true));
}

void BattleShopView::RefreshSkillInfo() {
    if (_battleSystem == nullptr) return;
    // One running index spans the three sources: the first common list, the hero skill, then the
    // second list. With three entries in each list, the hero skill lands in slot 3 and the second
    // list in 4 to 6. A shorter first list would move everything after it to the left.
    std::size_t slot = 0;
    const auto fill = [&](BattleModes::BattleSkillInfo* info) {
        // Entries beyond the last slot are counted but not drawn, which keeps the index inside the
        // list.
        if (slot < _skillItems.size()) _skillItems[slot]->SetSkillInfo(info);
        ++slot;
    };
    for (auto* s : _battleSystem->GetCommonSkill1()) fill(s);
    fill(_battleSystem->GetHeroSkill());
    for (auto* s : _battleSystem->GetCommonSkill2()) fill(s);
}

void BattleShopView::FillSkills(bool IsStart) {
    const auto& c = controller();
    if (!c.IsAlive() || !c->SkillRoot.IsAlive() || !c->SkillItem.IsAlive() || _ctrl == nullptr) return;
    _newSkillid.clear();
    // The loop ends only because each child is gone at once; a destroy put off to the end of the
    // frame would never lower the count.
    while (c->SkillRoot->childCount() > 0)
        Vell::Object::DestroyImmediate(c->SkillRoot->GetChild(0)->gameObject());
    std::vector<BattleModes::ButtonRef> buttons;
    const std::vector<int> offered = _ctrl->GetShopSkills();
    for (std::size_t i = 0; i < offered.size(); ++i) {
        auto item = Vell::GameObject::Instantiate(c->SkillItem, c->SkillRoot);
        item->name(c->SkillItem->name() + std::to_string(i));
        if (offered[i] < 1) {
            // An empty slot keeps its place; its button stays and does nothing.
            while (item->transform()->childCount() > 0)
                Vell::Object::DestroyImmediate(item->transform()->GetChild(0)->gameObject());
            if (auto image = item->GetComponent<Vell::Image>(); image.IsSet()) image->enabled(false);
        } else {
            FillSkillItem(item, offered[i]);
        }
        item->SetActive(true);
        // Empty slots add their button too, so buttons and offered match index for index in the
        // two events below.
        buttons.push_back(item->GetComponent<Vell::Button>());
    }
    // Reported in one go after the cards are built. Marking a group as seen inside the loop could
    // take the badge from a second card of the same group.
    if (!_newSkillid.empty())
        if (auto* player = UtilityOf<BattleModes::IPlayerSkillMarks>()) player->SkillNewRecord(_newSkillid);
    auto& autoTouch = BattleModes::AutoTouchManager::Instance();
    autoTouch.SendEvent(BattleModes::SelectSkillByBtnEvent{buttons});
    autoTouch.SendEvent(BattleModes::SelectSkillByExecuteEvent{IsStart, offered});
}

void BattleShopView::FillSkillItem(const Vell::Ref<Vell::GameObject>& o, int skillId) {
    const SkillCfg* s = SkillRecord(skillId);
    const auto root = o->transform();
    if (s == nullptr) return;
    const ShopHurtKind kind = ShopHurtKindOf(s->HurtType);
    if (!kind.badge.empty())
        StaticHelper::SetImageSpriteByRes(ChildComponent<Vell::Image>(root, "HurtTypeImage"), "BattleAtlas",
                                          kind.badge);
    if (auto text = ChildComponent<Vell::UI::Text>(root, "HurtType"); text.IsSet()) {
        text->text(kind.word);
        text->color(kind.wordColor);
    }
    StaticHelper::SetImageSpriteByRes(ChildComponent<Vell::Image>(root, "Icon"), "SkillIconAtlas",
                                      s->Icon.str());
    if (auto name = ChildComponent<Vell::UI::Text>(root, "Name"); name.IsSet()) {
        name->text(s->Name.str());
        name->color(kind.nameColor);
    }

    // Level 0 stands for a group that is not learned yet, and also for a shop without a battle.
    const int level = _battleSystem ? _battleSystem->GetOenSkillLevel(s->GroupId) : 0;
    const int rowStars = s->SkillType == 1 ? 4 : 3;
    const auto row = [&](const char* path) {
        const auto node = ChildAt(root, path);
        return node.IsSet() ? node->transform() : Vell::Ref<Vell::Transform>();
    };
    StaticHelper::SetTranChild(row("StarBg"), rowStars);
    StaticHelper::SetTranChild(row("MaxStar"), rowStars);
    // A skill with a rule under its own ID is a super skill. It has no level to count, so the full
    // star row and the effect take the place of the single stars.
    const bool super = SuperRule(s->ID) != nullptr;
    // Shows the level the purchase would lead to: a skill held at level 2 lights three stars, a
    // new one lights one.
    if (!super) StaticHelper::SetTranChild(row("Star"), level + 1);
    if (const auto star = row("Star"); star.IsSet()) {
        const Vell::Vector3 at = star->localPosition();
        // The row of four stars starts further left than the row of three, and only x is changed.
        star->localPosition({s->SkillType == 1 ? -138.5f : -102.5f, at.y, 0.0f});
        star->gameObject()->SetActive(!super);
    }
    SetShown(ChildAt(root, "MaxStar"), super);
    SetShown(ChildAt(root, "SuperSkillSpine"), super);

    if (auto desc = ChildComponent<Vell::UI::Text>(root, "Desc"); desc.IsSet())
        desc->text(OfferDesc(*s, _battleSystem ? _battleSystem->GetHeroSkill() : nullptr));
    const auto* player = UtilityOf<BattleModes::IPlayerSkillMarks>();
    const bool isNew = player != nullptr && player->IsNewSkill(s->GroupId);
    SetShown(ChildAt(root, "New"), isNew);
    // Collected by group, so all levels of a skill count as one; FillSkills reports the list.
    if (isNew) _newSkillid.push_back(s->GroupId);

    const auto upgradeDesc = ChildComponent<Vell::UI::Text>(root, "UpgradeDesc");
    // An exclusive skill with sub-skills is not promoted by pairing, so the partner area is hidden
    // and the caption changes.
    if (s->SkillType == 1 && !s->SubIds.empty()) {
        if (upgradeDesc.IsSet()) upgradeDesc->text("专属技能");
        SetShown(ChildAt(root, "Upgrade"), false);
    } else {
        if (upgradeDesc.IsSet()) upgradeDesc->text("晋级组合");
        if (const SkillCfg* p = PromotionPartner(*s)) {
            const auto* rank = RankOf(p->Quality);
            const auto bg = ChildComponent<Vell::Image>(root, "Upgrade/UpgradeIconbg");
            if (rank) StaticHelper::SetImageSpriteByRes(bg, "CommonAtlas", rank->BattleSkillKey.str());
            StaticHelper::SetImageSpriteByRes(
                ChildComponent<Vell::Image>(root, "Upgrade/UpgradeIconbg/UpgradeIcon"), "SkillIconAtlas",
                p->Icon.str());
            if (auto name = ChildComponent<Vell::UI::Text>(root, "Upgrade/UpgradeName"); name.IsSet()) {
                name->text(p->Name.str());
                if (rank) name->color(HtmlStringToColor(std::string_view(rank->QualityColor)));
            }
            // The captured p points to a config row and not to the card, so it does not depend on
            // the card's lifetime. The tables must stay loaded while the button can be tapped.
            StaticHelper::BtnAddlistener(ChildComponent<Vell::Button>(root, "Upgrade/UpgradeIconbg"),
                                         BindWeak(this, [p](BattleShopView& v) { v.OpenPartnerTip(*p); }));
        }
    }

    StaticHelper::BtnAddlistener(
        o->GetComponent<Vell::Button>(), BindWeak(this, [skillId](BattleShopView& v) {
            v.BuySkill(skillId);
            // The auto touch index moves on after each tap, whether or not the purchase went
            // through.
            BattleModes::AutoTouchManager::Instance().AddTouchIndex(typeid(BattleShopView));
        }));
}

void BattleShopView::OpenPartnerTip(const SkillCfg& p) {
    auto& hooks = BattleModes::Hooks();
    if (_battleSystem == nullptr) return;
    // Any type but 0 goes to the exclusive tip, which needs the battle alone and not the skill.
    if (p.SkillType != 0) {
        if (hooks.openExclusiveSkillTip) hooks.openExclusiveSkillTip(*_battleSystem);
        return;
    }
    // The common tip opens only for a skill with a real ID, no sub-skills and a super skill to
    // lead to; for anything else the tap does nothing.
    if (p.ID == 0 || !p.SubIds.empty() || p.SupperSkill_Ref == nullptr || !hooks.openCommonSkillTip) return;
    BattleModes::BattleSkillInfo* slot = nullptr;
    // A slot of this run is preferred, so that the tip shows its actual state. Position 1 is
    // searched in the first list, any other in the second.
    for (auto* s : p.SkillPosition == 1 ? _battleSystem->GetCommonSkill1() : _battleSystem->GetCommonSkill2())
        if (s != nullptr && s->Id == p.ID) slot = s;
    if (slot != nullptr) {
        hooks.openCommonSkillTip(*slot, *_battleSystem);
        return;
    }
    // The tip only reads the slot while it opens.
    BattleModes::BattleSkillInfo fresh;
    // Level 0 presents the partner as not learned. The struct lives on the stack, so no reference
    // to it may be kept after the hook returns.
    fresh.Id = p.ID;
    fresh.GroupId = p.GroupId;
    fresh.Cfg = &p;
    fresh.Level = 0;
    hooks.openCommonSkillTip(fresh, *_battleSystem);
}

void BattleShopView::BuySkill(int skillId) {
    if (SkillRecord(skillId) == nullptr || _ctrl == nullptr) return;
    const bool bought = _ctrl->BuySkill(skillId);
    // The result is null without a battle, without a panel or with a panel of another type, and
    // the steps below treat these alike.
    auto* panel =
        dynamic_cast<BattleLevelUpPanelCtrl*>(_battleSystem ? _battleSystem->GetLevelUpPanelCtrl() : nullptr);
    // While the panel answers true here the shop stays open: a successful purchase brings a free
    // roll, a failed one leaves the cards for another choice.
    if (panel != nullptr && panel->IsBuySkill()) {
        if (bought) Reroll(weak_from_this(), false, false).Forget();
        return;
    }
    // Otherwise this tap ends the shop, through the panel where there is one and directly where
    // there is none.
    if (panel != nullptr)
        panel->CloseBattleShowView();
    else
        Close();
}

}  // namespace App::Runtime::BattleScreens
