/*
 * Draws the realm screen and the screen shown after a promotion, using the model's realm level to
 * pick config rows. The promote button sends a command and changes nothing on screen itself. When
 * the success event arrives, the realm view redraws and then opens the success view, which reads
 * the level from the model again. Both screens therefore rely on the model holding the new level
 * before that event is sent. They share the helpers that look up rows and fill the bonus lines.
 */
#include "App/Runtime/Growth/Veins/Views/VeinRealmViews.h"

#include <limits>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/VeinRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Veins/VeinCommands.h"
#include "App/Runtime/Growth/Veins/VeinEvents.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "App/Runtime/Growth/Veins/Views/VeinViewHelpers.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Growth {
namespace {

using namespace VeinViews;

// Gives null for a level without a row as well as for missing tables, so callers have one case to
// test.
const cfg::VeinRealmCfg* Realm(std::int32_t level) {
    const cfg::Tables* t = Tables();
    return t && t->VeinRealm() ? t->VeinRealm()->GetOrDefault(level) : nullptr;
}

// root is used unchecked and must be set; a path that is not found gives an empty reference.
Vell::Ref<Vell::UI::Text> TextAt(const Vell::Ref<Vell::Transform>& root, const char* path) {
    const auto n = root->Find(path);
    return n.IsSet() ? n->gameObject()->GetComponent<Vell::UI::Text>() : Vell::Ref<Vell::UI::Text>();
}

// An attribute type without a config row gives an empty name, and the value beside it is still
// shown.
std::string AttrName(std::int32_t type) {
    const cfg::Tables* t = Tables();
    const auto* row = t && t->VeinRandomAttrType()
                          ? t->VeinRandomAttrType()->GetOrDefault(static_cast<cfg::Role::AttrType>(type))
                          : nullptr;
    return row ? std::string(row->Name) : std::string();
}

// The realm's bonuses into the rows the prefab has; the screens add none.
template <class F>
void FillBonuses(const Vell::Ref<Vell::Transform>& rows, const cfg::VeinRealmCfg& realm, F value) {
    if (!rows.IsAlive()) return;
    // Stops at the shorter of bonuses and rows: with three bonuses and five rows it fills rows 0
    // to 2, with two rows the third bonus is not shown.
    for (std::size_t i = 0; i < realm.AddAttrEffect.size() && static_cast<int>(i) < rows->childCount(); ++i) {
        const auto row = rows->GetChild(static_cast<int>(i));
        const auto& bonus = realm.AddAttrEffect[i];
        SetText(TextAt(row, "AttrName"), AttrName(static_cast<std::int32_t>(bonus.Type)));
        // value wraps the finished bonus text, which lets one screen add colour tags and the other
        // leave it plain.
        SetText(TextAt(row, "AttrValue"), value(cfg::Rules::RealmBonusText(bonus.Value)));
    }
    // Blanks the spare rows, 3 and 4 in the case of three bonuses and five rows, so prefab text or
    // a former realm's bonus does not stay visible.
    for (int i = static_cast<int>(realm.AddAttrEffect.size()); i < rows->childCount(); ++i) {
        const auto row = rows->GetChild(i);
        SetText(TextAt(row, "AttrName"), "");
        SetText(TextAt(row, "AttrValue"), "");
    }
}

}  // namespace

ORU_REGISTER_VIEW(VeinRealmView);
ORU_REGISTER_VIEW(VeinRealmSuccessPromoteView);

void VeinRealmView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->BackBtn, BindWeak(this, [](VeinRealmView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->PromoteBtn, [] {
        const VeinSystem* s = System();
        // Tested at click time because greying the button only alters its look. The full-level
        // test is separate, as no further realm is left to promote to.
        if (s && s->IsFullRealmPromoteCondition() && !s->IsRealmFullLevel())
            GameArchitecture::Interface().SendCommand(PromoteRealmCommand());
    });
    RegisterUntilDestroyed<SuccessPromoteRealmEvent>(
        c->gameObject(), BindWeak(this, [](VeinRealmView& v, const SuccessPromoteRealmEvent&) {
            // Redraws first so that the screen underneath is already current when the success view
            // covers it.
            v.Refresh();
            Oru::Core::UI::UIManager::Instance()->OpenView(typeid(VeinRealmSuccessPromoteView)).Forget();
        }));
}

void VeinRealmView::OnShow() {
    UIView::OnShow();
    Refresh();
}

void VeinRealmView::Refresh() {
    const auto& c = controller();
    const VeinModel* m = Model();
    const VeinSystem* s = System();
    if (!c.IsAlive() || !m || !s) return;
    FillRealm(c->CurrRealmTrans, m->RealmLevel, "FFFFFF");
    // At the top realm both panels show the same level. Below it, realm 3 on the left puts realm 4
    // on the right.
    FillRealm(c->NextRealmTrans, s->IsRealmFullLevel() ? m->RealmLevel : m->RealmLevel + 1, "80DA43");
    RefreshConditions();
}

void VeinRealmView::FillRealm(const Vell::Ref<Vell::Transform>& panel, std::int32_t level,
                              const std::string& colour) {
    const cfg::VeinRealmCfg* r = Realm(level);
    // Without a config row the panel keeps what it showed before.
    if (!panel.IsAlive() || !r) return;
    if (const auto icon = panel->Find("NameIcon"); icon.IsSet())
        StaticHelper::SetImageSpriteByRes(icon->gameObject()->GetComponent<Vell::Image>(), r->Atlas, r->Icon);
    SetText(TextAt(panel, "LevelLimit"),
            Vell::Lang::StringFormat::Format("经脉等级上限：<color=#{0}>{1}</color>", colour,
                                             r->UnlockVeinLevel));
    const auto attrs = panel->Find("Attrs");
    // Capturing colour by reference is fine because FillBonuses calls the function before it
    // returns and does not store it.
    FillBonuses(attrs, *r, [&colour](const std::string& text) {
        return Vell::Lang::StringFormat::Format("<color=#{0}>{1}</color>", colour, text);
    });
}

// Uses the system and, below the top realm, the model without null checks, so it may only run
// after Refresh has tested them.
void VeinRealmView::RefreshConditions() {
    const auto& c = controller();
    const VeinModel* m = Model();
    const VeinSystem* s = System();
    const bool full = s->IsRealmFullLevel();
    SetShown(c->ConditionTrans, !full);
    SetShown(c->RealmLimit, full);
    // The condition texts are left alone at the top realm, where their block is hidden.
    if (!full)
        if (const cfg::VeinRealmCfg* r = Realm(m->RealmLevel)) {
            const auto* eliteChapters =
                GameArchitecture::Interface().GetUtility<Common::IEliteChapterQueries>();
            // With no chapter query available the progress counts as 0, so this condition fails
            // unless the realm asks for 0 or less.
            const std::int32_t elite = eliteChapters ? eliteChapters->PassHighestChapter() : 0;
            // Reaching the number exactly is enough: for a requirement of 30, level 28 shows 28/30
            // in white without the tick, and level 30 shows 30/30 in green with it.
            const bool first = m->VeinLevel >= r->Condition1;
            const bool third = elite >= r->Condition3;
            SetShown(c->Select1, first);
            SetText(c->Condition1, Vell::Lang::StringFormat::Format(
                                       "经脉达到{0}级<color=#{1}>（{2}/{3}）</color>", r->Condition1,
                                       first ? "7CCF47" : "FFFFFF", m->VeinLevel, r->Condition1));
            SetShown(c->Select3, third);
            SetText(c->Condition3, Vell::Lang::StringFormat::Format(
                                       "通关精英章节第{0}章<color=#{1}>（{2}/{3}）</color>", r->Condition3,
                                       third ? "7CCF47" : "FFFFFF", elite, r->Condition3));
        }
    // Colours the button and its label by the system's check, while the wording depends only on
    // whether the top realm is reached.
    const bool promotable = s->IsFullRealmPromoteCondition();
    SetGrey(ButtonGraphic(c->PromoteBtn), !promotable);
    if (c->PromoteBtndesc.IsAlive()) {
        c->PromoteBtndesc->color(Html(promotable ? "#8F3F01" : "#484848"));
        c->PromoteBtndesc->text(full ? "已满级" : "晋级");
    }
}

void VeinRealmSuccessPromoteView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    const VeinModel* m = Model();
    if (!c.IsAlive() || !m) return;
    // The realm is kept as the server sent it; the one before never wraps.
    if (const cfg::VeinRealmCfg* p =
            m->RealmLevel == std::numeric_limits<std::int32_t>::min() ? nullptr : Realm(m->RealmLevel - 1))
        StaticHelper::SetImageSpriteByRes(c->PreName, p->Atlas, p->Icon);
    const cfg::VeinRealmCfg* r = Realm(m->RealmLevel);
    if (!r) return;
    StaticHelper::SetImageSpriteByRes(c->CurrName, r->Atlas, r->Icon);
    SetText(c->LevelLimit,
            Vell::Lang::StringFormat::Format("经脉等级上限：<color=#7CCF47>{0}</color>", r->UnlockVeinLevel));
    FillBonuses(c->AttrTrans, *r, [](const std::string& text) { return text; });
}

}  // namespace App::Runtime::Growth
