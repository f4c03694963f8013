/*
 * Shows one decoration item in a popup: its title, its star descriptions and the hero model
 * wearing it. Open packs the ids into a parameter, OnShow fetches the hero's animation data, and
 * RefreshUI edits that data before handing it to HeroAnimationCtrl, so the load has to come last.
 * TempRefreshEvent goes out as false on creation and as true on close; DecorationView listens for
 * it and hides or shows its own models to match.
 */
#include "App/Runtime/Heroes/Views/DecorationTipView.h"

#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Heroes/DecorationModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/Views/DecorationView.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/UI/UIManager.h"

namespace App::Runtime::Heroes {
namespace {

// One template serves both the skin and the weapon star rows, since it needs only a StarData list.
// A null row gives an empty list, which later hides every attribute row.
template <class UpStar>
std::vector<std::string> Descs(const UpStar* upStar) {
    std::vector<std::string> out;
    if (upStar)
        for (const cfg::DecorationData& row : upStar->StarData) out.emplace_back(row.Desc);
    return out;
}

}  // namespace

ORU_REGISTER_VIEW(DecorationTipView);

void DecorationTipView::Open(std::int32_t itemId, std::int32_t type, std::int32_t heroId) {
    auto p = std::make_shared<DecorationTipViewParam>();
    p->ItemId = itemId;
    p->Type = type;
    p->heroId = heroId;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(DecorationTipView), p).Forget();
}

void DecorationTipView::OnCreate() {
    UIView::OnCreate();
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(TempRefreshEvent{false});
}

void DecorationTipView::OnClose() {
    UIView::OnClose();
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(TempRefreshEvent{true});
}

// The parameter is read on each show, and _data is fetched before RefreshUI because RefreshUI
// writes the decoration into it. Without a hero system _data is null.
void DecorationTipView::OnShow() {
    UIView::OnShow();
    const auto p = param();
    _heroId = p->heroId;
    const HeroSystem* heroes = GameArchitecture::Interface().GetSystem<HeroSystem>();
    _data = heroes ? heroes->GetHeroAnimationDataByHeroId(_heroId) : nullptr;
    RefreshUI(*p);
}

void DecorationTipView::RefreshUI(const DecorationTipViewParam& p) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (const cfg::Items::ItemCfg* item = Common::ItemManager::Instance()->GetItemCfg(p.ItemId)) {
        if (c->Title.IsAlive()) c->Title->text(std::string(item->Name));
        Common::ItemCfgEx::SetItemRankKey2Sprite(*item, c->TitleBg);
    }
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (!t) return;
    const auto* model = GameArchitecture::Interface().GetModel<DecorationModel>();
    // A hero without a catalogue row has no look to swap the decoration into; its rows still show.
    std::vector<std::string> descs;
    // Type 1 looks ItemId up among the skins and type 2 among the weapons. An id missing from its
    // base table returns early, after the title is set but before the rows and the model are
    // touched. Other types leave descs empty and load the hero's look unchanged.
    if (p.Type == 1) {
        const cfg::SkinBaseCfg* skin = t->SkinBase() ? t->SkinBase()->GetOrDefault(p.ItemId) : nullptr;
        if (!skin) return;
        descs = Descs(t->SkinUpStar() ? t->SkinUpStar()->GetOrDefault(p.ItemId) : nullptr);
        if (_data) {
            _data->RoleModelName = std::string(skin->MdoelRes);
            if (p.ItemId != 1)
                if (const cfg::DecorationData* row =
                        DecorationStarRow(1, p.ItemId, ShownStar(model, 1, p.ItemId)))
                    AddDecorationEffects(*_data, *row);
        }
    } else if (p.Type == 2) {
        const cfg::WeaponBaseCfg* weapon =
            t->WeaponBase() ? t->WeaponBase()->GetOrDefault(p.ItemId) : nullptr;
        if (!weapon) return;
        descs = Descs(t->WeaponUpStar() ? t->WeaponUpStar()->GetOrDefault(p.ItemId) : nullptr);
        if (_data) {
            // BoneModelResDict maps a model resource to its bone, so finding what sits on this
            // bone takes a scan of the values. Matches are collected first because removing while
            // iterating would disturb the loop. With {a: hand, b: back} and a weapon for hand, a
            // is removed, b stays and the new resource is set on hand.
            const std::string bone(weapon->ModelMapPoint);
            std::vector<std::string> onBone;
            for (const auto& [res, at] : _data->BoneModelResDict)
                if (at == bone) onBone.push_back(res);
            for (const std::string& res : onBone) _data->BoneModelResDict.Remove(res);
            _data->BoneModelResDict.Set(std::string(weapon->MdoelRes), bone);
            if (const cfg::DecorationData* row =
                    DecorationStarRow(2, p.ItemId, ShownStar(model, 2, p.ItemId)))
                AddDecorationEffects(*_data, *row);
        }
    }
    // The rows come from the prefab and are only switched on or off: with 3 descriptions and 5
    // children, rows 0 to 2 show and rows 3 and 4 are hidden.
    if (c->AttrTsList.IsAlive())
        for (int i = 0; i < c->AttrTsList->childCount(); ++i) {
            const Vell::Ref<Vell::Transform> row = c->AttrTsList->GetChild(i);
            const auto at = static_cast<std::size_t>(i);
            // Rows beyond the decoration's stars stay hidden.
            row->gameObject()->SetActive(at < descs.size());
            if (at >= descs.size()) continue;
            if (const Vell::Ref<Vell::Transform> d = row->Find("Desc"); d.IsSet())
                if (const auto text = d->gameObject()->GetComponent<Vell::UI::Text>(); text.IsSet())
                    text->text(descs[at]);
        }
    if (_data && c->HeroAnimationCtrl.IsAlive()) c->HeroAnimationCtrl->LoadRes(_data, true, p.EffectLayer);
}

}  // namespace App::Runtime::Heroes
