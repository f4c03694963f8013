/*
 * Shows the cheats on offer after a level-up and passes the player's one choice back to the
 * battle. InstallLevelupPicks sets the hook that opens the view with the shop controller and a
 * Choose callback. OnShow pauses the battle, builds one cell per offered id and shows the learned
 * count; a click runs BuyCheats, which calls Choose and closes the view, and OnClose lifts the
 * pause.
 */
#include "App/Runtime/Battle/Screens/BattleLevelupView.h"

#include "App/Runtime/Battle/Screens/BattleScreenHelpers.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Progression/IBaseBattleSystem.h"
#include "App/Runtime/Progression/ProgressionHooks.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/UI/Image.h"

namespace App::Runtime::Battle::Screens {
namespace {

using Common::SetShown;
using Common::StaticHelper;

}  // namespace

ORU_REGISTER_VIEW(BattleLevelupView);

// Other types give an empty name, so the cell's description is then just the percentage.
std::string CheatAttrName(cfg::Role::AttrType type) {
    if (type == cfg::Role::AttrType::AttackP) return "攻击力";
    if (type == cfg::Role::AttrType::HPP) return "血量上限";
    return {};
}

void InstallLevelupPicks() {
    Progression::Hooks().cheatPickResponder = [](Progression::IBattleCheatsShopCtrl& ctrl,
                                                 std::function<void(int)> choose) {
        auto p = std::make_shared<BattleLevelupViewParam>();
        p->Ctrl = &ctrl;
        // A cross-cast from the shop interface to the battle behind it. If the object is not a
        // battle system this is null, and the view works without a pause and without the learned
        // count.
        p->BattleSystem = dynamic_cast<Common::IBaseBattleSystem*>(&ctrl);
        p->Choose = std::move(choose);
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(BattleLevelupView), p).Forget();
    };
}

void BattleLevelupView::OnShow() {
    _param = param();
    // Cleared on each show, or a view shown again would ignore the next pick.
    _chosen = false;
    // The pause is keyed by the view's type; OnClose must pass the same key to lift it.
    if (_param->BattleSystem) _param->BattleSystem->OpenNeedPauseView(typeid(BattleLevelupView));
    FillCheatsItems();
    RefreshCheatsCountInfo();
}

void BattleLevelupView::OnClose() {
    // _param is still null if the view closes without having been shown.
    if (_param && _param->BattleSystem) _param->BattleSystem->CloseNeedPauseView(typeid(BattleLevelupView));
    UIView::OnClose();
}

void BattleLevelupView::FillCheatsItems() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->CheatsRoot.IsAlive() || !c->CheatsItem.IsAlive() || _param->Ctrl == nullptr)
        return;
    // The loop ends only because DestroyImmediate lowers childCount at once; a deferred destroy
    // would keep it turning forever. The CheatsItem template sits beside CheatsRoot, not under it,
    // so it survives the clearing.
    while (c->CheatsRoot->childCount() > 0)
        Vell::Object::DestroyImmediate(c->CheatsRoot->GetChild(0)->gameObject());
    const cfg::Tables* t = Tables();
    const auto& own = _param->Ctrl->GetOwnCheats();
    // The click handlers hold the view weakly, so the cells do not keep it alive.
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    for (const int id : _param->Ctrl->GetShopCheats()) {
        auto item = Vell::GameObject::Instantiate(c->CheatsItem, c->CheatsRoot);
        item->name(c->CheatsItem->name() + std::to_string(id));
        item->SetActive(true);
        const auto root = item->transform();
        // An id below 1 is an empty slot, and an id without a table row is treated the same way.
        const auto* cfg = id >= 1 && t && t->Cheats() ? t->Cheats()->GetOrDefault(id) : nullptr;
        if (cfg == nullptr) {
            // An empty slot keeps its place and does nothing.
            for (int i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetActive(false);
            if (auto b = item->GetComponent<Vell::Button>(); b.IsSet()) b->interactable(false);
            continue;
        }
        if (const auto* it = cfg->ItemID_Ref) {
            Common::ItemCfgEx::SetItemIconSprite(*it, ChildComponent<Vell::Image>(root, "Icon"));
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*it, ChildComponent<Vell::Image>(root, "CubeBg"));
            if (auto name = ChildComponent<Vell::UI::Text>(root, "Name"); name.IsSet()) {
                name->text(std::string(it->Name));
                name->color(StaticHelper::GetColorByQuality(it->Quality));
            }
        }
        const Progression::BattleCheats* record = nullptr;
        for (const auto& o : own)
            if (o.id == id) record = &o;
        // A record with star 0 counts as not owned, though its value still feeds the percentage
        // below.
        const bool owned = record != nullptr && record->star != 0;
        SetShown(ChildAt(root, "Status/NotInBag"), !owned);
        SetShown(ChildAt(root, "Status/Stars"), owned);
        // One asterisk per star: star 3 gives "***".
        if (auto stars = ChildComponent<Vell::UI::Text>(root, "Status/Stars"); stars.IsSet() && owned)
            stars->text(std::string(static_cast<std::size_t>(record->star), '*'));
        // The value is a fraction, so 0.25 shows as 25; a cheat without a record shows 0.
        const int percent = record ? static_cast<int>((record->value * Vell::FP(100)).AsInt()) : 0;
        if (auto desc = ChildComponent<Vell::UI::Text>(root, "Desc"); desc.IsSet())
            desc->text(CheatAttrName(cfg->AddAttr) + "<color=#7FDA40>+" + std::to_string(percent) +
                       "%</color>");
        StaticHelper::BtnAddlistener(item->GetComponent<Vell::Button>(), [weak, id] {
            if (auto v = std::dynamic_pointer_cast<BattleLevelupView>(weak.lock())) v->BuyCheats(id);
        });
    }
}

void BattleLevelupView::BuyCheats(int CheatsId) {
    // One pick per offer: the battle rolls the next row once it has taken this one.
    if (_chosen || !_param || !_param->Choose) return;
    // Set before Choose runs, so a second click or a call made from within Choose is turned away.
    _chosen = true;
    _param->Choose(CheatsId);
    Close();
}

void BattleLevelupView::RefreshCheatsCountInfo() {
    const auto& c = controller();
    // The cheat list and its limit need the fuller interface; with a battle that lacks it the text
    // stays as it is.
    auto* full = dynamic_cast<Progression::IBaseBattleSystem*>(_param->BattleSystem);
    if (!c.IsAlive() || full == nullptr) return;
    int learned = 0;
    for (const auto& o : full->GetCheats())
        if (o.IsLearned()) ++learned;
    // With 3 learned and a limit of 8 the text reads 3/8.
    if (c->TotalCheatsNum.IsAlive())
        c->TotalCheatsNum->text("<color=#35FF52>" + std::to_string(learned) + "/" +
                                std::to_string(full->GetCheatsLimit()) + "</color>");
}

}  // namespace App::Runtime::Battle::Screens
