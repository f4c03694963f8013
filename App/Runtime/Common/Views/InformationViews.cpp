/*
 * Fills the small information popups and a few widgets that go with them. Each view's OnShow takes
 * its parameter, looks up table rows where needed, and writes to whichever controller widgets are
 * alive; list views first set the number of child rows and then fill them. The combat capacity
 * banner instead runs a timed sequence that closes the view at its end. The cost widgets follow
 * the bag through a listener that lives from Awake to OnDestroy.
 */
#include "App/Runtime/Common/Views/InformationViews.h"

#include <memory>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/LayoutGroup.h"

namespace App::Runtime::Common {

namespace {

ORU_REGISTER_COMPONENT(BattaleProcessSliderShow);
ORU_REGISTER_COMPONENT(WatchADCostItem, .Reference("IconImg", &WatchADCostWidget::IconImg)
                                            .Reference("OwnNumTxt", &WatchADCostItem::OwnNumTxt));
ORU_REGISTER_COMPONENT(WatchADCostItemBtn, .Reference("IconImg", &WatchADCostWidget::IconImg)
                                               .Reference("CostNumTxt", &WatchADCostItemBtn::CostNumTxt));

// The id finds the config row for the icon, the flag below selects the bag value to follow; both
// must stand for the same item.
constexpr std::int32_t kCharteredBookId = 100027;
constexpr const char* kCharteredBook = "CharteredBook";

Vell::Color Hex(const char* html) {
    return Oru::Core::Extensions::ColorExtension::HtmlStringToColor(std::string(html));
}

}  // namespace

ORU_REGISTER_VIEW(ItemTipsView);
ORU_REGISTER_VIEW(RulesView);
ORU_REGISTER_VIEW(RoleAttrView);
ORU_REGISTER_VIEW(SkillTipView);
ORU_REGISTER_VIEW(CombatCapacityChangeView);

void ItemTipsView::OnShow() {
    const auto p = param();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // An item the table lacks gets no tip rather than a crash.
    if (!p->itemCfg) {
        Vell::Log::Error("ItemTipsView without an item record");
        Close();
        return;
    }
    const cfg::Items::ItemCfg& item = *p->itemCfg;
    ItemCfgEx::SetItemIconSprite(item, c->Icon);
    ItemCfgEx::SetItemCubeBgKyeSprite(item, c->QualityIcon);
    if (c->NameText.IsAlive()) {
        c->NameText->text(item.Name);
        c->NameText->color(StaticHelper::GetColorByQuality(item.Quality));
    }
    if (c->DetailText.IsAlive()) c->DetailText->text(item.Desc);
}

// Splits the text at line breaks and gives each line its own child of ContentRoot.
void RulesView::OnShow() {
    const auto p = param();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->Title.IsAlive()) c->Title->text(p->Title);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = p->ShowContent.find('\n', start);
        // Empty lines are kept: "a", a blank line and "b" give three rows. An empty text still
        // gives one empty row, so the list never has zero lines.
        lines.push_back(
            p->ShowContent.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    if (!c->ContentRoot.IsAlive()) return;
    StaticHelper::SetTranChild(c->ContentRoot, static_cast<std::int32_t>(lines.size()));
    // Taking the smaller count keeps GetChild within the children that exist, should there be
    // fewer rows than lines.
    const int n = std::min(static_cast<int>(lines.size()), c->ContentRoot->childCount());
    for (int i = 0; i < n; ++i) {
        const auto text =
            c->ContentRoot->GetChild(i)->gameObject()->GetComponentInChildren<Vell::UI::Text>(true);
        if (text.IsSet()) text->text(lines[static_cast<std::size_t>(i)]);
    }
    // The new texts change the row heights, so the layout is rebuilt after they are set.
    if (c->ScrollContentRect.IsAlive())
        Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*c->ScrollContentRect);
}

// Builds one line of name and coloured value. Rates are in ten-thousandths: AttackRate 12000 with
// value 500 gives 6000000 / 10000 = 600. A float holds whole numbers exactly only up to 16777216,
// so larger products may round a little. Percentage attributes are stored in hundredths and lose
// the fraction: 1250 shows as 12%. A type without a table row gets an empty name and a plain
// number.
std::string RoleAttrView::Line(cfg::Role::AttrType type, std::int64_t value, const RoleAttrViewParam& p) {
    // The product in 64 bits, the division in single precision.
    if (type == cfg::Role::AttrType::Attack)
        value = static_cast<std::int64_t>(static_cast<float>(p.AttackRate * value) / 10000.0f);
    else if (type == cfg::Role::AttrType::HP)
        value = static_cast<std::int64_t>(static_cast<float>(p.HpRate * value) / 10000.0f);
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const cfg::Role::AttrCfg* attr = t && t->Attr() ? t->Attr()->GetByKey(type) : nullptr;
    const bool percentage = attr && attr->IsPercentage == 1;
    return (attr ? attr->Name : std::string()) + "：<color=#7FDA40>" +
           (percentage ? std::to_string(value / 100) : StaticHelper::LongFormat(value)) +
           (percentage ? "%" : "") + "</color>";
}

void RoleAttrView::OnShow() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // A missing parameter and one of another type both give null here; the view then logs and
    // stays open with its rows unchanged.
    const auto p = std::dynamic_pointer_cast<RoleAttrViewParam>(Param);
    if (!p) {
        Vell::Log::Error("RoleAttrViewParam is Null");
        return;
    }
    if (!c->AttrRoot.IsAlive()) return;
    StaticHelper::SetTranChild(c->AttrRoot, static_cast<std::int32_t>(p->Attrs.size()));
    int i = 0;
    for (const auto& [type, value] : p->Attrs) {
        // Attributes beyond the available children are dropped rather than read past the end.
        if (i >= c->AttrRoot->childCount()) break;
        const auto text = c->AttrRoot->GetChild(i++)->gameObject()->GetComponent<Vell::UI::Text>();
        if (text.IsSet()) text->text(Line(type, value, *p));
    }
    // Both rectangles take their size from the rows, so they are rebuilt only once the texts are
    // in place.
    if (c->BgRect.IsAlive()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*c->BgRect);
    if (c->AttrRect.IsAlive()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*c->AttrRect);
}

// An unknown skill id, or tables not loaded yet, leaves the widgets as they were.
void SkillTipView::OnShow() {
    const auto p = param();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const auto* skill = t && t->FFHeroSkills() ? t->FFHeroSkills()->GetOrDefault(p->SkillId) : nullptr;
    if (!skill) return;
    StaticHelper::SetImageSpriteByRes(c->Icon, "SkillIconAtlas", skill->Icon);
    // A skill was found, so the tables pointer cannot be null from here on; single tables are
    // still tested.
    if (const auto* rank = t->RankToRes() ? t->RankToRes()->GetOrDefault(skill->Quality) : nullptr)
        StaticHelper::SetImageSpriteByRes(c->QualityBg, "CommonAtlas", rank->BattleSkillKey);
    const int slots = skill->SkillType == 1 ? 4 : 3;
    // A skill counts as top when the rule table has its ID or its level is above 3.
    const bool top =
        (t->FFSupperSkillRule() && t->FFSupperSkillRule()->GetOrDefault(skill->ID)) || skill->Level > 3;
    StaticHelper::SetTranChild(c->Starbg, slots);
    SetShown(c->StarRoot, !top);
    SetShown(c->MaxStar, top);
    // A top skill fills every slot whatever its level; others show one star per level. With
    // SkillType 1, level 2 gives four background slots and two stars, level 4 gives four stars
    // under MaxStar.
    StaticHelper::SetTranChild(top ? c->MaxStar : c->StarRoot, top ? slots : skill->Level);
    if (c->SkillName.IsAlive()) c->SkillName->text(skill->Name);
    if (c->SkillDes.IsAlive()) c->SkillDes->text(skill->Desc);
    struct Kind {
        const char* text;
        Vell::Color textColour;
        Vell::Color imageColour;
    };
    // Hurt types not handled below keep this empty text and clear colour, which also wipes what an
    // earlier skill left in the widgets.
    Kind kind{"", Vell::Color(0, 0, 0, 0), Vell::Color(0, 0, 0, 0)};
    if (skill->HurtType == cfg::HurtType::PAtt) kind = {"物理", Hex("#FE6765"), Hex("#A33C3D")};
    if (skill->HurtType == cfg::HurtType::MAtt) kind = {"法术", Hex("#9ACAFC"), Hex("#42599D")};
    if (skill->HurtType == cfg::HurtType::Heal) kind = {"增益", Hex("#F888FB"), Hex("#814084")};
    if (c->SkillTypeTxt.IsAlive()) {
        c->SkillTypeTxt->text(kind.text);
        c->SkillTypeTxt->color(kind.textColour);
    }
    if (c->SkillTypeImg.IsAlive()) c->SkillTypeImg->color(kind.imageColour);
}

// Sets only the alpha to 0 and keeps each text's colour. It runs before the sequence, whose fades
// start from 0, and again after closing, so that a reopened banner does not begin with old numbers
// in view.
void CombatCapacityChangeView::Transparent() const {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->BattleValueCanvasGroup.IsAlive()) c->BattleValueCanvasGroup->alpha = 0.0f;
    for (const auto* text : {&c->CurrBattleValue, &c->SubBattleValue, &c->AddBattleValue})
        if (text->IsAlive()) {
            Vell::Color col = (*text)->color();
            col.a = 0.0f;
            (*text)->color(col);
        }
}

void CombatCapacityChangeView::OnShow() {
    const auto p = std::dynamic_pointer_cast<CombatCapacityChangeViewParam>(Param);
    if (!p) {
        Vell::Log::Error("CombatCapacityChangeViewParam Is Null");
        Close();
        return;
    }
    const auto& c = controller();
    if (!c.IsAlive() || !c->CurrBattleValue.IsAlive() || !c->AddBattleValue.IsAlive() ||
        !c->SubBattleValue.IsAlive() || !c->BattleValueCanvasGroup.IsAlive())
        return;
    // A sequence still running from an earlier show would go on writing alpha and would close the
    // view in the middle of the new one, so it is stopped before the widgets are reset.
    _sequence.Kill();
    Transparent();
    c->CurrBattleValue->text(std::to_string(p->BeforeCombatCapacity));
    c->AddBattleValue->gameObject()->SetActive(false);
    c->SubBattleValue->gameObject()->SetActive(false);
    // The sign picks the label: 1000 to 1250 is +250 on AddBattleValue, 1000 to 900 is -100 on
    // SubBattleValue. A negative difference is turned positive before formatting because the minus
    // is written separately.
    const std::int64_t diff = p->CurrCombatCapacity - p->BeforeCombatCapacity;
    Vell::Ref<Vell::UI::Text> shown = diff > 0 ? c->AddBattleValue : c->SubBattleValue;
    shown->text(diff > 0 ? "+" + StaticHelper::LongFormat(diff)
                         : "-" + StaticHelper::LongFormat(diff < 0 ? -diff : 0));
    shown->gameObject()->SetActive(true);
    // The label just switched on takes up space, so the layout is settled before anything fades
    // in.
    if (auto rt = c->BattleValueCanvasGroup->transform().As<Vell::RectTransform>(); rt.IsSet())
        Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    // The tweens hold their own references instead of the view or controller, and test them at
    // every step because a widget may be gone by then.
    const Vell::Ref<Vell::UI::Text> curr = c->CurrBattleValue;
    const Vell::Ref<Vell::CanvasGroup> banner = c->BattleValueCanvasGroup;
    auto fade = [](Vell::Ref<Vell::UI::Text> text, float to, float duration) {
        return Vell::Tween::To<float>([text] { return text.IsAlive() ? text->color().a : 0.0f; },
                                      [text](float a) {
                                          if (!text.IsAlive()) return;
                                          Vell::Color col = text->color();
                                          col.a = a;
                                          text->color(col);
                                      },
                                      to, duration);
    };
    _sequence = Vell::Sequence::Create();
    // Timeline: the old value fades in (0.5 s), the difference is switched to opaque, the group
    // fades in (0.8 s) and holds (1 s). The difference fades out (0.5 s), the number counts to the
    // new value (1 s) and holds (1 s). The group fades out (0.5 s), and after 1 s more the view
    // closes, 6.3 s in all.
    _sequence.Append(fade(curr, 1.0f, 0.5f))
        .AppendCallback([shown] {
            if (!shown.IsAlive()) return;
            Vell::Color col = shown->color();
            col.a = 1.0f;
            shown->color(col);
        })
        .Append(Vell::Tween::To<float>([banner] { return banner.IsAlive() ? banner->alpha : 0.0f; },
                                       [banner](float a) {
                                           if (banner.IsAlive()) banner->alpha = a;
                                       },
                                       1.0f, 0.8f))
        .AppendInterval(1.0f)
        .Append(fade(shown, 0.0f, 0.5f))
        .Append(Vell::Tween::FromTo<std::int64_t>(p->BeforeCombatCapacity, p->CurrCombatCapacity, 1.0f,
                                                  [curr](std::int64_t v) {
                                                      if (curr.IsAlive()) curr->text(std::to_string(v));
                                                  }))
        .AppendInterval(1.0f)
        .Append(Vell::Tween::To<float>([banner] { return banner.IsAlive() ? banner->alpha : 0.0f; },
                                       [banner](float a) {
                                           if (banner.IsAlive()) banner->alpha = a;
                                       },
                                       0.0f, 0.5f))
        .AppendInterval(1.0f)
        .AppendCallback(Oru::Core::UI::BindWeak(this, [](CombatCapacityChangeView& v) { v.Close(); }));
    // Runs on real time, so a paused or slowed game clock does not hold the banner on screen.
    _sequence.SetUpdate(Vell::TimeKind::Realtime);
}

void CombatCapacityChangeView::OnClose() {
    UIView::OnClose();
    Transparent();
}

// The sequence is stopped before the base class tears the view down.
void CombatCapacityChangeView::OnDestroy() {
    _sequence.Kill();
    UIView::OnDestroy();
}

// Level 3 of 10 shows "3/10" and sets the slider to 0.3; the casts keep the division from
// truncating to 0. max has to be above zero. The Pass sprite appears only when level equals max
// exactly.
void BattaleProcessSliderShow::Show(std::int32_t level, std::int32_t max) {
    if (ChapterText.IsAlive()) ChapterText->text(std::to_string(level) + "/" + std::to_string(max));
    if (auto slider = GetComponent<Vell::Slider>(); slider.IsSet())
        slider->value(static_cast<float>(level) / static_cast<float>(max));
    if (Fill.IsAlive()) Fill->sprite(level == max ? Pass : Fail);
}

// The setting is read once and kept in _isCost, so OnDestroy undoes exactly what was done here
// even if the setting changes in between. Without the cost, nothing is registered and the whole
// node is hidden.
void WatchADCostWidget::Awake() {
    _isCost = StaticHelper::WatchADByCostItem();
    if (_isCost) {
        auto bag = ItemManager::Instance();
        // Kept as a member because unregistering needs the same listener again. It calls OnCount,
        // which each kind of widget defines for its own text.
        listener_ = [this](std::int64_t count) { OnCount(count); };
        bag->RegisterOnValueChangedWithInitValue(kCharteredBook, listener_);
        if (const auto* cfg = bag->GetItemCfg(kCharteredBookId); cfg && IconImg.IsAlive())
            ItemCfgEx::SetItemIconSprite(*cfg, IconImg);
    }
    gameObject()->SetActive(_isCost);
}

// The listener captures this widget, so it has to leave the bag before the widget goes.
void WatchADCostWidget::OnDestroy() {
    if (_isCost) ItemManager::Instance()->UnRegisterOnValueChanged(kCharteredBook, listener_);
}

void WatchADCostItem::OnCount(std::int64_t count) {
    if (OwnNumTxt.IsAlive()) OwnNumTxt->text(StaticHelper::LongFormat(count));
}

void WatchADCostItemBtn::OnCount(std::int64_t count) {
    // One book is enough: a count of 1 or more shows white, 0 shows red.
    if (CostNumTxt.IsAlive())
        CostNumTxt->color(count >= 1 ? Vell::Color(1, 1, 1, 1) : Vell::Color(1, 0, 0, 1));
}

// Title is left at its default. The open call is not awaited, so this returns without waiting for
// the view.
void StaticHelper::ShowRuleView(const std::string& ShowContent) {
    auto p = std::make_shared<RulesViewParam>();
    p->ShowContent = ShowContent;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(RulesView), p).Forget();
}

// Shows the common rule text from the tables; when they are missing, the view still opens, with
// one empty row.
void StaticHelper::ShowRuleView() {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    ShowRuleView(t && t->Vertical() ? t->Vertical()->CommonRule() : std::string());
}

}  // namespace App::Runtime::Common
