/*
 * Shows a battle's damage totals as rows with icon, name, bar and percentage while the battle is
 * held by a pause view. OpenHurtStatistics puts the battle into a param, and OnShow reads the
 * totals from its HurtStatisticsCtrl, passes them through HurtRows and sums them before the first
 * row is filled, since every share needs the full total. FillRow then turns an entry's id into a
 * name, icon and color. The numbers are taken once per OnShow, so later hits do not move the rows.
 * The pause opened in OnShow is given back in OnClose under the same view type.
 */
#include "App/Runtime/BattleScreens/HurtStatisticsView.h"

#include <algorithm>

#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleScreens {
namespace {

// The item of the hero the growth features send into battle.
const cfg::Items::ItemCfg* BattleHeroItem() {
    // Goes from hero id to item in the HeroBase table, with the id of a default growth object when
    // no growth utility is registered. The result is null without tables or a matching row;
    // FillRow then leaves the row's icon as it was.
    const cfg::Tables* t = Tables();
    if (t == nullptr || t->HeroBase() == nullptr) return nullptr;
    const auto* growth = UtilityOf<BattleModes::IBattleGrowth>();
    const BattleModes::DefaultBattleGrowth fallback;
    const int hero = growth ? growth->GetBattleHeroId() : fallback.GetBattleHeroId();
    for (const auto* row : t->HeroBase()->DataList())
        if (row->BattleHeroId == hero) return row->ItemID_Ref;
    return nullptr;
}

}  // namespace

ORU_REGISTER_VIEW(HurtStatisticsView);

// The divisor is at least 1, so a battle without any damage gives 0 / 1 = 0 for its zero rows
// instead of a division by zero. 250 of a total of 1000 gives 0.25.
float HurtShare(std::int64_t value, std::int64_t total) {
    return static_cast<float>(value) / static_cast<float>(std::max<std::int64_t>(total, 1));
}

// The format keeps at most one decimal and drops a zero one: 0.25 becomes "25%" and 0.3333 becomes
// "33.3%".
std::string HurtShareText(float share) {
    return Vell::Lang::NumberFormat::Format(share * 100.0f, "0.#") + "%";
}

std::vector<HurtItemData> HurtRows(std::vector<HurtItemData> entries,
                                   const std::vector<BattleModes::BattleSkillInfo*>& common) {
    // Common entries carry their super skill as id, which is what the skills in the battle are
    // matched against below.
    std::vector<int> hit;
    for (const auto& e : entries)
        if (e.IsCommonSKill) hit.push_back(e.id);
    const auto withRecord = std::count_if(common.begin(), common.end(),
                                          [](const auto* s) { return s != nullptr && s->Cfg != nullptr; });
    // Skills without a record cannot be shown and are left out of the count. With hits for skill 7
    // and the battle holding 7 and 9, 1 < 2 holds, so 9 gets a zero row; once both have hit, the
    // search is skipped.
    if (static_cast<std::ptrdiff_t>(hit.size()) < withRecord)
        for (const auto* s : common) {
            if (s == nullptr || s->Cfg == nullptr) continue;
            if (std::find(hit.begin(), hit.end(), s->Cfg->SupperSkill) != hit.end()) continue;
            entries.push_back(HurtItemData{s->Cfg->SupperSkill, false, {}, 0, true});
        }
    // The stable sort keeps equal values in their earlier order, so zero rows follow the order of
    // the battle's skills.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HurtItemData& a, const HurtItemData& b) { return a.HurtValue > b.HurtValue; });
    return entries;
}

void HurtStatisticsView::OnShow() {
    _param = param();
    auto* battle = dynamic_cast<BattleModes::IBaseBattleSystem*>(_param->BaseBattleSystem);
    // The pause is opened before the early return below, because OnClose closes it whether or not
    // any rows were filled.
    if (_param->BaseBattleSystem) _param->BaseBattleSystem->OpenNeedPauseView(typeid(HurtStatisticsView));
    const auto& c = controller();
    if (battle == nullptr || !c.IsAlive()) return;
    const auto* ctrl = dynamic_cast<const HurtStatisticsCtrl*>(battle->GetHurtStatisticsCtrl());
    // Without a statistics controller the list starts empty and still shows the battle's common
    // skills at zero.
    const auto rows =
        HurtRows(ctrl ? ctrl->GetHurtData() : std::vector<HurtItemData>{}, battle->GetCommonSkill1());
    std::int64_t total = 0;
    for (const auto& r : rows) total += r.HurtValue;
    // The child count is matched to the rows first; the loop is also bounded by childCount, so a
    // shorter list of children cuts off the smallest entries rather than reading past the end.
    StaticHelper::SetTranChild(c->Content, static_cast<std::int32_t>(rows.size()));
    if (!c->Content.IsAlive()) return;
    for (std::size_t i = 0; i < rows.size() && static_cast<int>(i) < c->Content->childCount(); ++i)
        FillRow(c->Content->GetChild(static_cast<int>(i)), rows[i], total, ctrl);
}

// The three fixed ids are tested before the super-skill search. An id that finds no item or skill
// leaves name and icon untouched and the name white, while bar and percentage are still set.
void HurtStatisticsView::FillRow(const Vell::Ref<Vell::Transform>& row, const HurtItemData& entry,
                                 std::int64_t total, const HurtStatisticsCtrl* ctrl) {
    auto* battle = dynamic_cast<BattleModes::IBaseBattleSystem*>(_param->BaseBattleSystem);
    const auto name = ChildComponent<Vell::UI::Text>(row, "Name");
    const auto icon = ChildComponent<Vell::Image>(row, "iconbg/icon");
    Vell::Color color = Vell::Color::white();
    if (entry.id == HurtStatisticsCtrl::ArtifactSkillHurtID) {
        const cfg::Tables* t = Tables();
        const auto* arti = ctrl && ctrl->ArtifactInfo && t && t->Artifact()
                               ? t->Artifact()->GetOrDefault(ctrl->ArtifactInfo->Id)
                               : nullptr;
        if (const auto* item = arti ? arti->ItemId_Ref : nullptr) {
            Common::ItemCfgEx::SetItemIconSprite(*item, icon);
            if (name.IsSet()) name->text(std::string(item->Name));
            color = QualityColor(item->Quality);
        }
    } else if (entry.id == HurtStatisticsCtrl::NormalHurtID) {
        if (name.IsSet()) name->text("普攻");
        if (const auto* item = BattleHeroItem()) Common::ItemCfgEx::SetItemIconSprite(*item, icon);
    } else {
        const BattleModes::BattleSkillInfo* skill = nullptr;
        if (entry.id == HurtStatisticsCtrl::ExclusiveSkillHurtID) {
            skill = battle ? battle->GetHeroSkill() : nullptr;
        } else if (battle) {
            for (const auto* s : battle->GetCommonSkill1())
                if (s && s->Cfg && s->Cfg->SupperSkill == entry.id) {
                    skill = s;
                    break;
                }
        }
        if (skill && skill->Cfg) {
            if (name.IsSet()) name->text(std::string(skill->Cfg->Name));
            StaticHelper::SetImageSpriteByRes(icon, "SkillIconAtlas", std::string(skill->Cfg->Icon));
            color = QualityColor(skill->Cfg->Quality);
        }
    }
    if (name.IsSet()) name->color(color);
    const float share = HurtShare(entry.HurtValue, total);
    // The bar's width is the share of kProcessWidth: a share of 0.25 gives 0.25 * 637 = 159.25.
    if (const auto bar = ChildAt(row, "Process"); bar.IsSet())
        if (auto rect = bar->transform().As<Vell::RectTransform>(); rect.IsSet())
            rect->SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Horizontal, share * kProcessWidth);
    if (const auto text = ChildComponent<Vell::UI::Text>(row, "ProcessTxt"); text.IsSet())
        text->text(HurtShareText(share));
}

void HurtStatisticsView::OnClose() {
    if (_param && _param->BaseBattleSystem)
        _param->BaseBattleSystem->CloseNeedPauseView(typeid(HurtStatisticsView));
    UIView::OnClose();
}

// The param holds a plain pointer that OnClose uses again, so the battle has to outlive the view.
// The opening is not awaited: the call returns before the view need be shown.
void OpenHurtStatistics(Common::IBaseBattleSystem* battle) {
    if (battle == nullptr) return;
    auto p = std::make_shared<HurtStatisticsViewParam>();
    p->BaseBattleSystem = battle;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(HurtStatisticsView), p).Forget();
}

}  // namespace App::Runtime::BattleScreens
