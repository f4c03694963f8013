/*
 * Runs the settings popup of the automatic punching. OnCreate fetches the model, system and
 * privilege queries and collects the rows, and OnShow draws them. A tap changes nothing on screen
 * by itself: it sends a command, and the events registered in OnCreate bring the view back to
 * RefreshItems or RefreshButtons, which read the model and system again. OpenOptions fills one
 * shared list under the mask for whichever row was tapped. OnStart stops a running session, or
 * checks the cost and then starts one and closes the popup.
 */
#include "App/Runtime/Growth/Veins/Views/AutoPunchHoleSettingView.h"

#include <fmt/format.h>

#include <memory>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/VeinRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Veins/VeinCommands.h"
#include "App/Runtime/Growth/Veins/VeinEvents.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "App/Runtime/Growth/Veins/Views/VeinTipsView.h"
#include "App/Runtime/Growth/Veins/Views/VeinViewHelpers.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Growth {
namespace {

using cfg::AutoPunchHoleType;
using namespace VeinViews;

ORU_REGISTER_COMPONENT(AutoPunchItem, .Field("PunchHoleType", &AutoPunchItem::PunchHoleType)
                                          .Reference("SelectBtn", &AutoPunchItem::SelectBtn, "")
                                          .Reference("SelectTrans", &AutoPunchItem::SelectTrans, "")
                                          .Reference("OptionBtn", &AutoPunchItem::OptionBtn, "")
                                          .Reference("OptionName", &AutoPunchItem::OptionName, "")
                                          .Reference("ConditionDesc", &AutoPunchItem::ConditionDesc, ""));

void Send(auto command) {
    GameArchitecture::Interface().SendCommand(std::move(command));
}

// Gives 0 without the table. VipLevel gives 0 without the privilege queries, and 0 < 0 is false,
// so with both missing the speed row counts as unlocked.
std::int32_t VipNeed() {
    const cfg::Tables* t = Tables();
    return t && t->Vertical() ? t->Vertical()->UnlockPunchHoleUpSpeedVipLevel() : 0;
}

// An unknown quality still gives the brackets and the "or above" ending, just with no name between
// them.
std::string QualityText(std::int32_t quality) {
    const cfg::Tables* t = Tables();
    const cfg::VeinQualityTypeCfg* row =
        t && t->VeinQualityType()
            ? t->VeinQualityType()->GetOrDefault(static_cast<cfg::VeinTypeQuality>(quality))
            : nullptr;
    return "[" + (row ? std::string(row->TypeName) : std::string()) + "] 或以上";
}

// One entry of the option list. The value is what gets compared with the model's choice and sent
// in the command; the unlock level is filled in for punch rates alone and stays 0 for the other
// kinds.
struct Option {
    std::string text;
    std::int32_t value = 0;
    std::int32_t unlockLevel = 0;
};

// Builds the choices for one row type from the config tables. The result is empty without tables
// or model, and for a type that has no options, such as the speed row.
std::vector<Option> Options(AutoPunchHoleType type, const VeinModel* m) {
    std::vector<Option> out;
    const cfg::Tables* t = Tables();
    if (!t || !m) return out;
    switch (type) {
        // The position in the current level's weight list serves as the quality number, so a level
        // with five weights looks up qualities 0 to 4. How many qualities are offered therefore
        // depends on the dantian's level.
        case AutoPunchHoleType::ReserveVeinQuality: {
            const cfg::PubicRegionLevelCfg* level =
                t->PubicRegionLevel() ? t->PubicRegionLevel()->GetOrDefault(m->PubicRegionLevel) : nullptr;
            if (!level || !t->VeinQualityType()) break;
            for (std::size_t i = 0; i < level->VeinQualityWeightList.size(); ++i) {
                // A quality without its row has nothing to name it by.
                const auto* row = t->VeinQualityType()->GetOrDefault(static_cast<cfg::VeinTypeQuality>(i));
                if (row)
                    out.push_back({"[" + std::string(row->TypeName) + "] 或以上",
                                   static_cast<std::int32_t>(row->VeinQuality), 0});
                else
                    Vell::Log::Warning(
                        fmt::format("veins: quality {} has no row; its keep option left out", i));
            }
            break;
        }
        case AutoPunchHoleType::ReserveSecAttr1:
        case AutoPunchHoleType::ReserveSecAttr2:
            // Main attributes are skipped, since these two rows filter on secondary ones.
            if (t->VeinRandomAttrType())
                for (const auto* row : t->VeinRandomAttrType()->DataList())
                    if (!row->IsMainAttr)
                        out.push_back({std::string(row->Name), static_cast<std::int32_t>(row->AttrType), 0});
            // The "any" entry is added last, even when the attribute table is missing. Its -1 is
            // the value OptionText recognises by testing for a negative option, so it must stay
            // below every real attribute number.
            out.push_back({"任意", -1, 0});
            break;
        case AutoPunchHoleType::PcunchHoleRate:
            // Rates above the player's vein level are listed too; the unlock level travels with
            // the entry and is checked when it is tapped.
            if (t->VeinPunchHoleRate())
                for (const auto* row : t->VeinPunchHoleRate()->DataList())
                    out.push_back({cfg::Rules::PunchRateLabel(*t->VeinPunchHoleRate(), *row), row->Rate,
                                   row->UnlockVeinLevel});
            break;
        default:
            break;
    }
    return out;
}

}  // namespace

void AutoPunchItem::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

ORU_REGISTER_VIEW(AutoPunchHoleSettingView);

// Gives an empty string without a model, for an attribute whose row is missing and for types
// without options. A rate is shown here as its bare number, while the list entries use
// PunchRateLabel.
std::string AutoPunchHoleSettingView::OptionText(AutoPunchHoleType type) const {
    const VeinModel* m = _veinModel;
    const cfg::Tables* t = Tables();
    if (!m) return {};
    const std::int32_t option = m->GetCurrAutoPunchOption(type);
    switch (type) {
        case AutoPunchHoleType::ReserveVeinQuality:
            return QualityText(option);
        case AutoPunchHoleType::ReserveSecAttr1:
        case AutoPunchHoleType::ReserveSecAttr2: {
            if (option < 0) return "任意";
            const auto* row =
                t && t->VeinRandomAttrType()
                    ? t->VeinRandomAttrType()->GetOrDefault(static_cast<cfg::Role::AttrType>(option))
                    : nullptr;
            return row ? std::string(row->Name) : std::string();
        }
        case AutoPunchHoleType::PcunchHoleRate:
            return std::to_string(option);
        default:
            return {};
    }
}

// The pointers are fetched before the controller check, and each later method tests the ones it
// needs. Button handlers go through BindWeak, and event handlers are tied to the controller's game
// object.
void AutoPunchHoleSettingView::OnCreate() {
    UIView::OnCreate();
    _veinModel = Model();
    _veinSystem = System();
    _privilegeModel = GameArchitecture::Interface().GetUtility<Common::IPrivilegeQueries>();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // Emptied first so that each row is held once. Children without an AutoPunchItem are passed
    // over.
    c->AutoPunchItems.clear();
    if (c->AutoPunchItemRoot.IsAlive())
        for (int i = 0; i < c->AutoPunchItemRoot->childCount(); ++i)
            if (auto item = c->AutoPunchItemRoot->GetChild(i)->gameObject()->GetComponent<AutoPunchItem>();
                item.IsSet())
                c->AutoPunchItems.push_back(item);
    // The option list sits under the mask, so hiding the mask on a tap outside closes the list
    // without choosing anything.
    StaticHelper::BtnAddlistener(
        c->Mask, BindWeak(this, [](AutoPunchHoleSettingView& v) { SetShown(v.controller()->Mask, false); }));
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](AutoPunchHoleSettingView& v) { v.Close(); }));
    // The command carries no target value, so each button checks the present state first: this one
    // sends only while IsOr is false, the other only while it is true. A tap on the choice already
    // in force does nothing.
    StaticHelper::BtnAddlistener(c->OrBtn, BindWeak(this, [](AutoPunchHoleSettingView& v) {
                                     if (const VeinModel* m = v._veinModel; m && !m->IsOr)
                                         Send(ReserveAttrConditionChangeCommand());
                                 }));
    StaticHelper::BtnAddlistener(c->AlsoBtn, BindWeak(this, [](AutoPunchHoleSettingView& v) {
                                     if (const VeinModel* m = v._veinModel; m && m->IsOr)
                                         Send(ReserveAttrConditionChangeCommand());
                                 }));
    StaticHelper::BtnAddlistener(c->StartBtn,
                                 BindWeak(this, [](AutoPunchHoleSettingView& v) { v.OnStart(); }));
    SetShown(c->Mask, false);
    const auto owner = c->gameObject();
    RegisterUntilDestroyed<ChangeAutoPunchHoleStateEvent>(
        owner, BindWeak(this, [](AutoPunchHoleSettingView& v, const ChangeAutoPunchHoleStateEvent&) {
            v.RefreshItems();
        }));
    // The list closes when the selection event arrives, not at the tap, so an entry refused for
    // its vein level leaves it open.
    RegisterUntilDestroyed<SelectAutoPunchOptionEvent>(
        owner, BindWeak(this, [](AutoPunchHoleSettingView& v, const SelectAutoPunchOptionEvent&) {
            v.RefreshItems();
            SetShown(v.controller()->Mask, false);
        }));
    RegisterUntilDestroyed<ReserveAttrConditionChangeEvent>(
        owner, BindWeak(this, [](AutoPunchHoleSettingView& v, const ReserveAttrConditionChangeEvent&) {
            v.RefreshButtons();
        }));
    RegisterUntilDestroyed<AutoPunchHoleOpenStateChangeEvent>(
        owner, BindWeak(this, [](AutoPunchHoleSettingView& v, const AutoPunchHoleOpenStateChangeEvent&) {
            v.RefreshButtons();
        }));
}

void AutoPunchHoleSettingView::OnShow() {
    UIView::OnShow();
    RefreshItems();
    RefreshButtons();
}

// Redraws every live row from the model and binds its buttons. The speed row shows its lock
// condition; the others show their current option and can open the list.
void AutoPunchHoleSettingView::RefreshItems() {
    const auto& c = controller();
    const VeinModel* m = _veinModel;
    if (!c.IsAlive() || !m) return;
    for (const auto& item : c->AutoPunchItems) {
        if (!item.IsAlive()) continue;
        const AutoPunchHoleType type = item->PunchHoleType;
        SetShown(item->SelectTrans, m->GetAutoPunchSelectState(type));
        if (type == AutoPunchHoleType::PcunchHoleUpSpeed) {
            // Reaching the needed level is enough: with 3 needed, level 2 is locked and level 3 is
            // not.
            const bool locked = VipLevel() < VipNeed();
            SetShown(item->ConditionDesc, locked);
            if (locked)
                SetText(item->ConditionDesc,
                        Vell::Lang::StringFormat::Format("需要VIP达到{0}级后解锁该功能", VipNeed()));
        } else {
            SetText(item->OptionName, OptionText(type));
            // Weak: the button belongs to the row, and a strong handle back to it would keep both alive.
            const std::weak_ptr<AutoPunchItem> row = item.shared();
            StaticHelper::BtnAddlistener(item->OptionBtn, BindWeak(this, [row](AutoPunchHoleSettingView& v) {
                                             // The tap comes later than this binding, so both the
                                             // handle and the row itself are tested before use.
                                             if (const auto r = row.lock(); r && r->IsAlive())
                                                 v.OpenOptions(*r);
                                         }));
        }
        StaticHelper::BtnAddlistener(
            item->SelectBtn, BindWeak(this, [type](AutoPunchHoleSettingView& v) { v.OnSelect(type); }));
    }
}

std::int32_t AutoPunchHoleSettingView::VipLevel() const {
    return _privilegeModel ? _privilegeModel->PrivilegeLevel() : 0;
}

// Repeats the lock test of RefreshItems, because the select button stays bound on a locked row. A
// locked tap ends in a toast and sends no command.
void AutoPunchHoleSettingView::OnSelect(AutoPunchHoleType type) {
    if (type == AutoPunchHoleType::PcunchHoleUpSpeed && VipLevel() < VipNeed())
        return Toast("提升VIP等级解锁该功能");
    Send(ChangeAutoPunchHoleStateCommand(type));
}

// Fills the shared list for one row, then shows it under that row's button. With no options the
// list is sized to zero and the mask still opens.
void AutoPunchHoleSettingView::OpenOptions(const AutoPunchItem& item) {
    const auto& c = controller();
    const VeinModel* m = _veinModel;
    if (!c.IsAlive() || !m || !c->OptionList.IsAlive()) return;
    const AutoPunchHoleType type = item.PunchHoleType;
    const std::vector<Option> options = Options(type, m);
    StaticHelper::SetTranChild(c->OptionList, static_cast<std::int32_t>(options.size()));
    const std::int32_t current = m->GetCurrAutoPunchOption(type);
    // SetTranChild has just been asked for one child per option; the second bound keeps GetChild
    // in range should there be fewer.
    for (std::size_t i = 0; i < options.size() && static_cast<int>(i) < c->OptionList->childCount(); ++i) {
        const Option& o = options[i];
        const auto entry = c->OptionList->GetChild(static_cast<int>(i))->gameObject();
        // The highlight goes by value, so a stored option that is no longer offered leaves no
        // entry highlighted.
        if (auto image = entry->GetComponent<Vell::Image>(); image.IsAlive())
            image->color(Html(o.value == current ? "#5DA08F" : "#536E99"));
        if (const auto name = entry->transform()->Find("Name"); name.IsSet())
            SetText(name->gameObject()->GetComponent<Vell::UI::Text>(), o.text);
        // The type and the option are captured by copy, since the options vector is gone by the
        // time of the tap.
        StaticHelper::BtnAddlistener(
            entry->GetComponent<Vell::Button>(), BindWeak(this, [type, o](AutoPunchHoleSettingView& v) {
                const VeinModel* model = v._veinModel;
                if (!model) return;
                // The level is read at the tap, so one gained while the list is open counts. With
                // an unlock level of 20, vein level 19 gets the toast and 20 sends the command.
                if (type == AutoPunchHoleType::PcunchHoleRate && model->VeinLevel < o.unlockLevel)
                    return Toast(Vell::Lang::StringFormat::Format("经脉等级{0}级解锁", o.unlockLevel));
                Send(SelectAutoPunchHoleOptionCommand(type, o.value));
            }));
    }
    SetShown(c->Mask, true);
    if (c->OptionRoot.IsAlive() && item.OptionBtn.IsAlive()) {
        // Only x follows the tapped button; the list keeps its own y and z.
        Vell::Vector3 at = c->OptionRoot->position();
        at.x = item.OptionBtn->transform()->position().x;
        c->OptionRoot->position(at);
    }
}

// The choice not in force is the grey one, and it is also the one whose tap has an effect. The
// start button's text follows the system's running state.
void AutoPunchHoleSettingView::RefreshButtons() {
    const auto& c = controller();
    const VeinModel* m = _veinModel;
    const VeinSystem* s = _veinSystem;
    if (!c.IsAlive() || !m || !s) return;
    SetGrey(ButtonGraphic(c->OrBtn), !m->IsOr);
    SetGrey(ButtonGraphic(c->AlsoBtn), m->IsOr);
    SetText(c->StartBtnDesc, s->IsOpeningAutoPunchHole ? "停止" : "开始");
}

// One button both starts and stops. Missing tables, model or system make it do nothing.
void AutoPunchHoleSettingView::OnStart() {
    const VeinModel* m = _veinModel;
    const VeinSystem* s = _veinSystem;
    const cfg::Tables* t = Tables();
    if (!m || !s || !t || !t->VeinPunchHoleRate()) return;
    // Stopping comes before the cost check, so running out of the item cannot keep the player from
    // stopping. The popup stays open, and its button text changes with the open state event.
    if (s->IsOpeningAutoPunchHole) return Send(SetOpenAutoPunchHoleStateCommand(false));
    const auto* rate = t->VeinPunchHoleRate()->GetOrDefault(m->PunchHoleRate);
    // A stored rate the table no longer has is checked at the plain step.
    if (!rate) rate = t->VeinPunchHoleRate()->GetOrDefault(1);
    if (!rate) return;
    // This checks that one punch at the chosen rate can be paid for; nothing is taken here. When
    // the item is short, the toast names it and the session is not started.
    if (!Common::ItemManager::Instance()->IsEnough(rate->Cost.Id, rate->Cost.Num)) {
        const cfg::Items::ItemCfg* item = Common::ItemManager::Instance()->GetItemCfg(rate->Cost.Id);
        return Toast((item ? std::string(item->Name) : std::string()) + "不足");
    }
    Send(SetOpenAutoPunchHoleStateCommand(true));
    // With no vein waiting, the first punch is sent at once. Otherwise no punch goes out: the tips
    // view opens with the waiting vein and the current one of the same type.
    if (!m->AdditionalVein) {
        Send(PunchHoleCommand(true));
    } else {
        auto p = std::make_shared<VeinTipsParam>();
        const cfg::VeinCfg* row = m->AdditionalVein->Cfg;
        // The type comes from the waiting vein's config row; without that row the current side is
        // left null.
        p->CurrVeinData = row ? m->GetVeinDataByType(row->VeinType) : nullptr;
        p->NewVeinData = m->AdditionalVein;
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(VeinTipsView), p).Forget();
    }
    Close();
}

}  // namespace App::Runtime::Growth
