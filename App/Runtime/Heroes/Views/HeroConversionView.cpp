/*
 * Lets the player turn universal shards into shards of the hero given in the parameter. OnShow
 * keeps the parameter and starts RefreshUI, which loads the shard icon and then writes the count.
 * The buttons pass 1 or 10 to HeroSystem, and the count is written again when UpdateItemDataEvent
 * arrives.
 */
#include "App/Runtime/Heroes/Views/HeroConversionView.h"

#include <fmt/format.h>

#include <string>

#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Heroes/Hero.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Heroes {
namespace {

using Common::ItemManager;
using namespace Common::ViewKit;

}  // namespace

ORU_REGISTER_VIEW(HeroConversionView);

void HeroConversionView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("HeroConversionViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->LeftBtn, [this] { OnClickConversionBtn(1); });
    StaticHelper::BtnAddlistener(c->RightBtn, [this] { OnClickConversionBtn(10); });
    // The handler captures this, so the registration is tied to the controller's node and ends
    // with it.
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        Oru::Core::EventSystems::TypeEventSystem::Global().Register<Common::UpdateItemDataEvent>(
            [this](const Common::UpdateItemDataEvent&) { RefreshItem(); }),
        c->gameObject());
}

void HeroConversionView::OnShow() {
    UIView::OnShow();
    if (!controller().IsAlive()) return;
    // A parameter of another type gives null here, and the view then stays as it is; the same goes
    // for one without a hero.
    _param = std::dynamic_pointer_cast<HeroConversionViewParam>(Param);
    if (!_param || !_param->Hero) return;
    RefreshUI(weak_from_this()).Forget();
}

// Only sends the request. The number on screen is left alone until the item event calls
// RefreshItem.
void HeroConversionView::OnClickConversionBtn(std::int32_t count) {
    const cfg::Hero::HeroBaseCfg* base = _param && _param->Hero ? _param->Hero->HeroBaseCfg() : nullptr;
    auto* heroes = SystemOf<HeroSystem>();
    if (base == nullptr || heroes == nullptr) return;
    heroes->Conversion(base->DebrisId, count);
}

// Static and given a weak pointer, so that a view destroyed during the icon load is not kept alive
// or touched afterwards.
Vell::Task<void> HeroConversionView::RefreshUI(std::weak_ptr<UIView> weak) {
    std::string atlas, icon;
    Vell::Ref<Vell::Image> image;
    {
        // The block ends before the wait, so this strong pointer is released by then; only the
        // copied strings and the image reference go on.
        const auto self = std::static_pointer_cast<HeroConversionView>(weak.lock());
        if (!self || !self->_param || !self->_param->Hero) co_return;
        const cfg::Hero::HeroBaseCfg* base = self->_param->Hero->HeroBaseCfg();
        const cfg::Items::ItemCfg* item =
            base ? ItemManager::Instance()->GetItemCfg(base->DebrisId) : nullptr;
        if (item != nullptr) {
            atlas = std::string(item->AltasName);
            icon = std::string(item->Icon);
        }
        image = self->controller()->RightImage;
    }
    if (!icon.empty()) co_await StaticHelper::SetImageSpriteByResAsync(image, atlas, icon);
    // Locked anew, because the view may have gone while the icon was loading.
    const auto self = std::static_pointer_cast<HeroConversionView>(weak.lock());
    if (!self) co_return;
    self->RefreshItem();
}

// Called from the event as well as from RefreshUI, so it checks the controller itself.
void HeroConversionView::RefreshItem() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    SetText(c->NumText, fmt::format("剩余万能碎片数量：{0}",
                                    ItemManager::Instance()->GetItemCount(HeroSystem::kUniversalShardId)));
}

}  // namespace App::Runtime::Heroes
