/*
 * Shows the chosen cheats, their fetters and the skill slots before a dungeon battle, and passes
 * the start of the battle on to the current dungeon mode. The prepare model is the source of what
 * is drawn: a tap on a cheat cell sends an event at most, and the change events make the screen
 * redraw itself from the model. OnCreate has to run before OnShow, as it binds the buttons,
 * fetches the system and model and wraps the slot widgets that a refresh then fills. The helpers
 * for opening screens and filling slots do not depend on this view's state.
 */
#include "App/Runtime/Dungeons/Views/ArtifactDungeonChallengePrepareView.h"
#include "App/Config/Gen/TableClasses.h"

#include <string>
#include <utility>

#include "App/Runtime/BattleModes/BaseBattleSystem.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareEvents.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/Views/CheatsViewParams.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;
using BattleModes::BattleSkillInfo;
using BattleModes::DungeonBattlePrepareModel;
using BattleModes::DungeonBattlePrepareSystem;

ORU_REGISTER_LIST(ArtifactDungeonChallengePrepareViewCheatsGirdAdapter);

void SetFetterIcon(const Vell::Ref<Vell::Image>& image, const cfg::Cheatsment::CheatsFetterCfg* fetter) {
    if (fetter != nullptr)
        StaticHelper::SetImageSpriteByRes(image, std::string(fetter->AltasName), std::string(fetter->Icon));
}

}  // namespace

ORU_REGISTER_VIEW(ArtifactDungeonChallengePrepareView);

// False means that no screen opened under that name. The warning already records it, so the
// callers below ignore the result.
bool OpenPrepareScreen(const char* name, std::shared_ptr<Oru::Core::UI::UIViewParam> param) {
    if (Oru::Core::UI::UIManager::OpenByName(name, std::move(param))) return true;
    Vell::Log::Warning(std::string("dungeon preparation: no screen ") + name + " to open");
    return false;
}

// The order is fixed: first common group, hero skill, second common group. FillSkillSlots pairs
// this list with the widgets by index, so the children under the slot root must be laid out in the
// same order. With two skills in each group, the hero skill sits at index 2. The pointers still
// belong to the model.
std::vector<BattleSkillInfo*> PrepareSkillSlots(DungeonBattlePrepareModel& model) {
    const BattleModes::BattleHeroSkills& slots = model.BattleHeroSkills();
    std::vector<BattleSkillInfo*> out(slots.CommonSkill1().begin(), slots.CommonSkill1().end());
    out.push_back(slots.HeroSkill());
    out.insert(out.end(), slots.CommonSkill2().begin(), slots.CommonSkill2().end());
    return out;
}

void WrapSkillSlots(const Vell::Ref<Vell::Transform>& root, BattleModes::IBaseBattleSystem* battle,
                    std::function<void(BattleSkillInfo*)> onClick,
                    std::vector<std::unique_ptr<BattleModes::SkillItem>>& out) {
    // A filled list means that the children are already wrapped, so a second call adds nothing. A
    // caller that needs new wrappers has to empty the list first.
    if (!out.empty() || !root.IsAlive()) return;
    for (int i = 0; i < root->childCount(); ++i)
        out.push_back(std::make_unique<BattleModes::SkillItem>(root->GetChild(i)->gameObject(), battle, false,
                                                               true, onClick));
}

void FillSkillSlots(DungeonBattlePrepareModel& model,
                    std::vector<std::unique_ptr<BattleModes::SkillItem>>& items) {
    const std::vector<BattleSkillInfo*> slots = PrepareSkillSlots(model);
    if (items.size() < slots.size())
        Vell::Log::Warning("dungeon preparation: fewer skill slot widgets than skill slots");
    // Stops at the shorter of the two lists: with 5 widgets and 7 slots the first 5 are filled
    // after the warning, and with 7 widgets and 5 slots the last two widgets are not touched.
    for (std::size_t i = 0; i < items.size() && i < slots.size(); ++i) items[i]->SetSkillInfo(slots[i]);
}

void SetProcessText(const Vell::Ref<Vell::UI::Text>& text, int max, int left) {
    if (!text.IsAlive()) return;
    const PrepareProcess p = PrepareProcessText(max, left);
    text->text(p.text);
    text->color(p.color);
}

// ---- cheat cells ----

void ArtifactDungeonChallengePrepareViewCheatsHolder::OnCollected() {
    // The grid owns both the cell and this holder.
    StaticHelper::BtnAddlistener(_btn, [this] { OnClick(); });
    if (_itemBtnLongPress.IsAlive()) {
        // Old listeners go first, so that collecting the same cell again does not leave two that
        // both open a tip.
        _itemBtnLongPress->onLongPress.RemoveAllListeners();
        _itemBtnLongPress->onLongPress.AddListener([this] { OnLongPress(); });
    }
}

void ArtifactDungeonChallengePrepareViewCheatsHolder::SetData(const ArtifactGungeonCheatsItem& item) {
    // Stored before the config check, so that clicks act on the current item even when there is
    // nothing to draw.
    Item = item;
    const cfg::Cheatsment::CheatsCfg* cheat = item.Data.cfg;
    if (cheat == nullptr) return;
    // Only the icon, its background and the name depend on the linked item; level, cost and
    // fetters are drawn without it.
    if (const cfg::Items::ItemCfg* it = cheat->ItemID_Ref) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*it, _iconBg);
        Common::ItemCfgEx::SetItemIconSprite(*it, _icon);
        if (_cheatsName.IsAlive()) {
            _cheatsName->text(std::string(it->Name));
            _cheatsName->color(QualityColor(it->Quality));
        }
    }
    SetText(_cheatsLevel, "Lv." + std::to_string(item.Data.level));
    SetText(_costNum, StaticHelper::LongFormat(cheat->DungeonCostPoint, false, false));
    const auto& fetters = cheat->Fetter_Ref;
    SetFetterIcon(_fetter1, !fetters.empty() ? fetters[0] : nullptr);
    // The cell has room for two fetters, so a cheat with three shows the first two.
    SetFetterIcon(_fetter2, fetters.size() > 1 ? fetters[1] : nullptr);
}

// Kind 1 opens the cheat's info together with the item's battle system; any other kind opens the
// initial info screen, which gets only the id. A cell without config opens neither.
void ArtifactDungeonChallengePrepareViewCheatsHolder::ShowTip(int kind) const {
    if (Item.Data.cfg == nullptr) return;
    if (kind == 1) {
        BattleScreens::OpenCheatsInfo(Item.BattleSystem, Item.Data.cfg->ID, true);
        return;
    }
    auto p = std::make_shared<Common::CheatsTipsBaseViewParam>();
    p->Id = Item.Data.cfg->ID;
    OpenPrepareScreen("CheatsTipsInitialInfoView", std::move(p));
}

// ShowType decides what a tap does: 1 and 2 send opposite requests carrying the cheat's data, and
// the rest open the info. The cell does not change its own look, since the outcome is up to
// whoever handles the event.
void ArtifactDungeonChallengePrepareViewCheatsHolder::OnClick() const {
    switch (Item.ShowType) {
        case 1:
            GameArchitecture::Interface().SendEvent(BattleModes::DungeonPrepareBattlCheatsEvent{Item.Data});
            break;
        case 2:
            GameArchitecture::Interface().SendEvent(BattleModes::DungeonPrepareUnBattlCheatsEvent{Item.Data});
            break;
        default:
            ShowTip(1);
    }
}

void ArtifactDungeonChallengePrepareViewCheatsHolder::OnLongPress() const {
    // A cell of type 2 shows the kind 1 info on a long press, as its tap is taken by the request.
    // Types other than 1 and 2 already show kind 1 on a tap, so a long press gives them the other
    // screen.
    ShowTip(Item.ShowType == 2 ? 1 : 2);
}

void ArtifactDungeonChallengePrepareViewCheatsGirdAdapter::UpdateViewsHolder(
    ArtifactDungeonChallengePrepareViewCheatsHolder& holder, const ArtifactGungeonCheatsItem& item) {
    holder.SetData(item);
}

void ArtifactDungeonChallengePrepareViewCheatsGirdAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// ---- the summary ----

void ArtifactDungeonChallengePrepareView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    // Returning here leaves the system and the model unfetched, which is one reason why the
    // methods below test them before use.
    if (!c.IsAlive()) {
        Vell::Log::Error("ArtifactDungeonChallengePrepareViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->BackBtn,
                                 BindWeak(this, &ArtifactDungeonChallengePrepareView::BackBtnOnclick));
    StaticHelper::BtnAddlistener(
        c->CheatsSettingBtn, BindWeak(this, &ArtifactDungeonChallengePrepareView::CheatsSettingBtnOnclick));
    StaticHelper::BtnAddlistener(
        c->SkillSettingBtn, BindWeak(this, &ArtifactDungeonChallengePrepareView::SkillSettingBtnOnclick));
    StaticHelper::BtnAddlistener(c->ChallengeBtn,
                                 BindWeak(this, &ArtifactDungeonChallengePrepareView::ChallengeBtnOnclick));
    StaticHelper::BtnAddlistener(c->TipBtn,
                                 BindWeak(this, &ArtifactDungeonChallengePrepareView::TipBtnOnclick));
    // One handler serves both change events. It ignores what the event carries and redraws
    // everything from the model, so it does not matter which event comes first.
    const auto refresh =
        BindWeak(this, [](ArtifactDungeonChallengePrepareView& v, const auto&) { v.RefreshView(); });
    RegisterUntilDestroyed<BattleModes::DungeonPrepareBattlCheatsChangeEvent>(c->gameObject(), refresh);
    RegisterUntilDestroyed<BattleModes::ArtifactDungeonPrepareBattlSkillChangeEvent>(c->gameObject(),
                                                                                     refresh);
    _dungeonBattlePrepareSystem = SystemOf<DungeonBattlePrepareSystem>();
    _dungeonBattlePrepareModel = ModelOf<DungeonBattlePrepareModel>();
    // Has to follow the fetch above, because each slot item is handed the battle system when it is
    // built.
    WrapSkillSlots(c->SkillItemRoot,
                   _dungeonBattlePrepareSystem ? _dungeonBattlePrepareSystem->BaseBattleSystem : nullptr,
                   &ArtifactDungeonChallengePrepareView::ShowSkillTip, _skillItems);
}

void ArtifactDungeonChallengePrepareView::OnShow() {
    const auto p = param();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    SetShown(c->ChallengeBtn, p ? p->IsShowBattleBtn : true);
    // Set on each show, so an action from an earlier opening is not kept. Without parameters the
    // challenge button is shown and the tip button does nothing.
    _tipBtnAct = p ? p->TipBtnAct : nullptr;
    if (_dungeonBattlePrepareSystem && _dungeonBattlePrepareSystem->DungeonBattleSystem)
        SetText(c->TitleTxt, _dungeonBattlePrepareSystem->DungeonBattleSystem->GetTitle());
    RefreshView();
}

void ArtifactDungeonChallengePrepareView::RefreshView() {
    const auto& c = controller();
    DungeonBattlePrepareModel* model = _dungeonBattlePrepareModel;
    if (!c.IsAlive() || model == nullptr) return;
    BattleModes::IBaseBattleSystem* battle =
        _dungeonBattlePrepareSystem ? _dungeonBattlePrepareSystem->BaseBattleSystem : nullptr;
    SetProcessText(c->CheatsPointProcessTxt, model->MaxCheatsPoint, model->CheatsPoint);
    SetText(c->CheatsRelationTxt,
            std::to_string(System::BattleSystemBase::GetActiveFetterNum(model->Cheats(), 0)));
    // Each list is tested by itself, so a screen that lacks one of them still fills the other and
    // the skill slots.
    if (c->CheatsGirdAdapter.IsAlive())
        c->CheatsGirdAdapter->SetItems(ChosenCheatsItems(model->Cheats(), 0, battle));
    if (c->ListAdapter.IsAlive())
        c->ListAdapter->SetItems(battle, PrepareFetterItems(model->Cheats()), {}, true);
    SetProcessText(c->SkillProcessTxt, model->MaxSkillStar, model->SkillStar);
    RefreshSkillInfo();
}

void ArtifactDungeonChallengePrepareView::RefreshSkillInfo() {
    if (_dungeonBattlePrepareModel) FillSkillSlots(*_dungeonBattlePrepareModel, _skillItems);
}

void ArtifactDungeonChallengePrepareView::BackBtnOnclick() {
    Close();
}

void ArtifactDungeonChallengePrepareView::CheatsSettingBtnOnclick() {
    OpenPrepareScreen("ArtifactDungeonCheatsPrepareView");
}

void ArtifactDungeonChallengePrepareView::SkillSettingBtnOnclick() {
    OpenPrepareScreen("ArtifactDungeonSkillPrepareView");
}

// Both ways lead to the mode's PreEnterBattle. When IsContentCostPoint is false it is called at
// once; when it is true a popup opens first, and the battle starts only if that popup runs
// BattleAct.
void ArtifactDungeonChallengePrepareView::ChallengeBtnOnclick() {
    if (_dungeonBattlePrepareModel == nullptr || _dungeonBattlePrepareSystem == nullptr) return;
    if (!_dungeonBattlePrepareModel->IsContentCostPoint()) {
        if (auto* mode = _dungeonBattlePrepareSystem->DungeonBattleSystem) mode->PreEnterBattle();
        return;
    }
    auto tip = std::make_shared<BattleModes::ArtifactDungeonTipViewParams>();
    // Fetched again on confirmation: the popup may outlive this screen.
    tip->BattleAct = [] {
        auto* system = SystemOf<DungeonBattlePrepareSystem>();
        if (system && system->DungeonBattleSystem) system->DungeonBattleSystem->PreEnterBattle();
    };
    OpenPrepareScreen("ArtifactDungeonTipView", std::move(tip));
}

void ArtifactDungeonChallengePrepareView::TipBtnOnclick() {
    if (_tipBtnAct) _tipBtnAct();
}

// An id of 0 or below opens nothing. An info that has its Cfg is accepted as it is; without one,
// the id must have a row in the skill table, so id 7 with no Cfg opens the tip only if row 7
// exists.
void ArtifactDungeonChallengePrepareView::ShowSkillTip(BattleSkillInfo* info) {
    if (info == nullptr || info->Id <= 0) return;
    const auto* skills = Tables() ? Tables()->FFHeroSkills() : nullptr;
    if (info->Cfg == nullptr && (skills == nullptr || skills->GetOrDefault(info->Id) == nullptr)) return;
    auto p = std::make_shared<Common::SkillTipViewParams>();
    p->SkillId = info->Id;
    // Nothing waits for the opening to finish, so the click handler returns at once.
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(Common::SkillTipView), std::move(p)).Forget();
}

}  // namespace App::Runtime::Dungeons
