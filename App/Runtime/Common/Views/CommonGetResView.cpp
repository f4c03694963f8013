/*
 * Fills a popup with one resource's title, icon, amount and description, and runs the opener's
 * action when either button is tapped. OnCreate wires the buttons once, OnShow reads the param and
 * draws it, and OnClose ends the battle pause that OnShow may have begun. The stored param links
 * the three, so the button handler looks it up at tap time.
 */
#include "App/Runtime/Common/Views/CommonGetResView.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"

namespace App::Runtime::Common {

ORU_REGISTER_VIEW(CommonGetResView);

void CommonGetResView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // OnShow has not stored the param yet at this point, so the handler tests it when tapped. The
    // action runs before Close, and an empty action just closes the popup.
    auto get = Oru::Core::UI::BindWeak(this, [](CommonGetResView& v) {
        if (v._param && v._param->GetResAction) v._param->GetResAction();
        v.Close();
    });
    StaticHelper::BtnAddlistener(c->WatchADGetResBtn, get);
    StaticHelper::BtnAddlistener(c->WatchADCostItemBtn, get);
    if (c->WatchADGetResBtn.IsAlive() && StaticHelper::WatchADByCostItem())
        c->WatchADGetResBtn->gameObject()->SetActive(false);
}

void CommonGetResView::OnShow() {
    // A param of another type casts to null, and the popup then keeps its prefab contents.
    _param = std::dynamic_pointer_cast<CommonGetResViewParam>(Param);
    const auto& c = controller();
    if (!c.IsAlive() || !_param) return;
    if (c->Title.IsAlive()) c->Title->text(_param->Title);
    if (const cfg::Items::ItemCfg* item = ItemManager::Instance()->GetItemCfg(_param->ResId)) {
        const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
        // A missing table or quality row leaves the background as it is, while the icon below is
        // still set.
        if (const auto* rank = t && t->RankToRes() ? t->RankToRes()->GetOrDefault(item->Quality) : nullptr)
            StaticHelper::SetImageSpriteByRes(c->ResBg, "CommonAtlas", rank->CubeBgKye);
        StaticHelper::SetImageSpriteByRes(c->ResIcon, item->AltasName, item->Icon);
    }
    if (c->ResNum.IsAlive()) c->ResNum->text(StaticHelper::LongFormat(_param->ResNum));
    if (c->Desc.IsAlive()) c->Desc->text(_param->Desc);
    if (_param->IsBattlePause && _param->BaseBattleSystem)
        _param->BaseBattleSystem->OpenNeedPauseView(typeid(CommonGetResView));
}

void CommonGetResView::OnClose() {
    UIView::OnClose();
    // Same condition and same type key as in OnShow, so the pause is released under the key that
    // opened it.
    if (_param && _param->IsBattlePause && _param->BaseBattleSystem)
        _param->BaseBattleSystem->CloseNeedPauseView(typeid(CommonGetResView));
}

}  // namespace App::Runtime::Common
