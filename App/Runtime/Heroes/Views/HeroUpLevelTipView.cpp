/*
 * Asks for confirmation before a level-up, showing its cost against what the player has and the
 * skills it would change. OnCreate keeps the authored height and wires the two buttons; each show
 * casts the param and refreshes the panel. The level-up itself is not done here: the sure button
 * closes the tip and runs the opener's callback, while cancel just closes it.
 */
#include "App/Runtime/Heroes/Views/HeroUpLevelTipView.h"

#include <fmt/format.h>

#include <unordered_map>

#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Heroes/Hero.h"
#include "Oru/Core/Extensions/RichTextExtension.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Heroes {

ORU_REGISTER_VIEW(HeroUpLevelTipView);

namespace {

using Common::ItemManager;
using namespace Common::ViewKit;

// An item that is not found counts as 0, so its cost shows as unmet.
std::int64_t FlagCount(const char* flag) {
    const Common::ItemHasEvent* item = ItemManager::Instance()->GetItemHasEventByFlag(flag);
    return item ? item->LeftNum() : 0;
}

// Compares the raw count, not its shortened text: 50 of 80 is red, and exactly 80 of 80 is white.
std::string CostText(std::int64_t count, std::int32_t num) {
    return Oru::Core::Extensions::RichTextExtension::Color(
        fmt::format("{0}/{1}", StaticHelper::LongFormat(count, false, true), num),
        count < num ? "#FF0000" : "#FFFFFF");
}

// An item the design data lacks shows no empty picture.
void SetIcon(const Vell::Ref<Vell::Image>& image, std::int32_t itemId) {
    // SetShown hides the image itself here, whereas the slot around it is switched by RefreshUI.
    const cfg::Items::ItemCfg* cfg = ItemManager::Instance()->GetItemCfg(itemId);
    SetShown(image, cfg != nullptr);
    if (cfg)
        StaticHelper::SetImageSpriteByRes(image, std::string(cfg->AltasName.view()),
                                          std::string(cfg->Icon.view()));
}

// Gives the object that holds both the icon and its amount text, so a cost can be hidden as a
// whole. The result is empty when the image is gone or has no parent.
Vell::Ref<Vell::GameObject> SlotOf(const Vell::Ref<Vell::Image>& image) {
    if (!image.IsAlive() || !image->transform()->parent().IsSet()) return {};
    return image->transform()->parent()->gameObject();
}

}  // namespace

void HeroUpLevelTipView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("HeroUpLevelTipViewController is null");
        return;
    }
    if (c->BgTransform.IsAlive()) _authoredHeight = c->BgTransform->sizeDelta().y;
    StaticHelper::BtnAddlistener(c->CanceBtn,
                                 Oru::Core::UI::BindWeak(this, [](HeroUpLevelTipView& v) { v.Close(); }));
    // The handler reads `_param` when clicked, so this one binding from OnCreate serves whatever
    // param the latest show has set.
    StaticHelper::BtnAddlistener(c->SureBtn,
                                 Oru::Core::UI::BindWeak(this, &HeroUpLevelTipView::OnClickSureBtn));
}

void HeroUpLevelTipView::OnShow() {
    UIView::OnShow();
    _param = std::dynamic_pointer_cast<HeroUpLevelTipViewParam>(Param);
    if (_param && controller().IsAlive()) RefreshUI();
}

void HeroUpLevelTipView::OnClickSureBtn() {
    // Held here: closing may drop the screen's own reference.
    const std::shared_ptr<HeroUpLevelTipViewParam> param = _param;
    // Closing comes first, so the callback runs after this tip has been told to close and anything
    // it opens comes later.
    Close();
    if (param && param->CallBack) param->CallBack();
}

void HeroUpLevelTipView::RefreshUI() {
    const auto& c = controller();
    const std::size_t n = _param->DataList.size();
    if (c->BgTransform.IsAlive()) {
        Vell::Vector2 size = c->BgTransform->sizeDelta();
        // Room for one row is in the authored height: 2 entries add 266, 3 add 532.
        size.y = _authoredHeight + (n >= 2 ? kRowHeight * static_cast<float>(n - 1) : 0.0f);
        c->BgTransform->sizeDelta(size);
    }
    // The raw pointer is held for this call by the shared pointer in `_param`.
    const Hero* hero = _param->HeroData.get();
    // A null hero gives an empty cost and leaves through the branch below, which is why the code
    // after it may use `hero` and cost[0] unchecked.
    const std::span<const cfg::item::Simple> cost =
        hero ? hero->GetUpNextLevelExpend() : std::span<const cfg::item::Simple>();
    if (cost.empty()) {
        // A re-shown tip keeps nothing of the hero it showed before.
        if (c->ScrollView.IsAlive()) c->ScrollView->SetItems({});
        SetShown(SlotOf(c->FirstImage), false);
        SetShown(SlotOf(c->SecondImage), false);
        return;
    }
    // An earlier show without a cost may have hidden this slot, so it is switched on again.
    SetShown(SlotOf(c->FirstImage), true);
    SetIcon(c->FirstImage, cost[0].Id);
    // A second cost of amount 0 counts as none, and its slot is hidden.
    const bool second = cost.size() > 1 && cost[1].Num != 0;
    SetShown(SlotOf(c->SecondImage), second);
    if (second) SetIcon(c->SecondImage, cost[1].Id);
    // The owned amount is looked up by a fixed flag for each slot; the icon and the required
    // amount come from the cost entry.
    if (c->FirstText.IsAlive()) c->FirstText->text(CostText(FlagCount("XuanYuan"), cost[0].Num));
    if (cost.size() > 1 && c->SecondText.IsAlive())
        c->SecondText->text(CostText(FlagCount("ChiYang"), cost[1].Num));

    // Skill id to the hero's record, first one kept on a duplicate. It joins the configured
    // entries, which carry name and icon, with the levels the hero really has.
    std::unordered_map<std::int32_t, const ::App::HeroExclusiveKillData*> skills;
    for (const ::App::HeroExclusiveKillData& d : hero->Data.exclusivekilldatalist())
        skills.try_emplace(d.skillid(), &d);
    std::vector<UpTipItemData> rows;
    for (const cfg::Hero::LevelUpSkillS* e : _param->DataList) {
        // Null entries and skills the hero has no record of give no row.
        if (!e) continue;
        const auto it = skills.find(e->Id);
        if (it == skills.end()) continue;
        const ::App::HeroExclusiveKillData& d = *it->second;
        UpTipItemData row;
        row.SiteId = d.siteid();
        row.SkillId = d.skillid();
        row.IsUnLock = d.isunlock();
        // For an unlocked skill the left side is the present level and the right the one above it.
        // A locked skill has no present level to compare, so both sides get the level above.
        row.LeftLevel = d.isunlock() ? d.level() : LevelAbove(d.level());
        row.RightLevel = LevelAbove(d.level());
        row.Name = std::string(e->Name.view());
        row.Icon = std::string(e->Icon.view());
        row.HeroId = hero->HeroId();
        rows.push_back(std::move(row));
    }
    if (c->ScrollView.IsAlive()) c->ScrollView->SetItems(std::move(rows));
}

}  // namespace App::Runtime::Heroes
