/*
 * Shows a single push gift, sells it, and tells PushGiftSystem once that the popup is over.
 * OnPreload fetches the role and title sprites before the view is built, OnCreate puts them on
 * screen, and OnShow fills in the rest from the parameter, loading by name whichever sprite is not
 * there. Buy and the close button both go through Close. OnClose and OnDestroy share the _ended
 * flag, so whichever comes first calls EndPopup and the other does not.
 */
#include "App/Runtime/Commerce/Views/PushGiftPopupView.h"

#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Commerce/MallSystem.h"
#include "App/Runtime/Commerce/PushGiftSystem.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {
namespace {

using namespace Common::ViewKit;
using Oru::Core::Manager::ResManager;

// The address is taken by value because a coroutine keeps its by-value parameters across a
// suspension, while a reference could outlive its string. An empty address yields a null sprite
// without asking the loader.
Vell::Task<Vell::Ref<Vell::Sprite>> LoadSprite(std::string address) {
    if (address.empty()) co_return Vell::Ref<Vell::Sprite>();
    co_return co_await ResManager::LoadAssetAsync<Vell::Sprite>(std::move(address));
}

// Does nothing unless both references are alive, so a failed load leaves the image as it was. The
// sprite is set first because the native size comes from it.
void ShowSprite(const Vell::Ref<Vell::Image>& image, const Vell::Ref<Vell::Sprite>& sprite) {
    if (!image.IsAlive() || !sprite.IsAlive()) return;
    image->sprite(sprite);
    image->SetNativeSize();
}

}  // namespace

ORU_REGISTER_VIEW(PushGiftPopupView);

Vell::Task<void> PushGiftPopupView::OnPreload() {
    co_await UIView::OnPreload();
    const auto p = std::dynamic_pointer_cast<PushGiftPopupViewParam>(Param);
    // Ends quietly; OnShow logs the missing parameter.
    if (!p || !p->Data) co_return;
    const auto* table = Tables() ? Tables()->PushGift() : nullptr;
    const cfg::PushGiftCfg* gift = table ? table->GetOrDefault(p->Data->GiftId) : nullptr;
    if (gift == nullptr) co_return;
    // Copied out before the first co_await, so nothing is read from the config row after a
    // suspension.
    const std::string role(gift->BgRoleRes), title(gift->BgTitleRes);
    // The view can be destroyed while the sprites load. Only a weak pointer is held across the
    // awaits, and members are written only if it still locks; otherwise the loaded sprites are
    // dropped.
    const std::weak_ptr<UIView> weak = weak_from_this();
    Vell::Ref<Vell::Sprite> roleSprite = co_await LoadSprite(role);
    Vell::Ref<Vell::Sprite> titleSprite = co_await LoadSprite(title);
    if (const auto self = std::static_pointer_cast<PushGiftPopupView>(weak.lock())) {
        self->_roleSprite = roleSprite;
        self->_titleSprite = titleSprite;
    }
}

void PushGiftPopupView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("PushGiftPopupViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->Btn, BindWeak(this, [](PushGiftPopupView& v) { v.Buy(); }));
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](PushGiftPopupView& v) { v.Close(); }));
    // A sprite that was not preloaded is null here and is skipped; OnShow then loads it by name.
    ShowSprite(c->BgRole, _roleSprite);
    ShowSprite(c->BgTitle, _titleSprite);
}

void PushGiftPopupView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    const auto p = std::dynamic_pointer_cast<PushGiftPopupViewParam>(Param);
    if (!p || !p->Data) {
        Vell::Log::Error("PushGiftPopupViewParam is null");
        return;
    }
    if (!c.IsAlive()) return;
    const PushGiftDataInfo& data = *p->Data;
    // Kept in the member because Buy reads the rows later, on the click.
    _rows = PushGiftRowsOf(data);
    const cfg::PushGiftCfg* gift = _rows.Gift;
    SetText(c->DiscountTxt, gift ? std::string(gift->DiscountRes) : std::string());
    if (gift) {
        const Vell::Ref<Vell::Image> role = c->BgRole, title = c->BgTitle;
        // A preloaded sprite is used at once. Otherwise it is requested by name, and the native
        // size is set in the callback, since the sprite is not on the image before that.
        if (_roleSprite.IsAlive())
            ShowSprite(role, _roleSprite);
        else
            StaticHelper::SetImageSpriteByRes(role, std::string(gift->BgRoleRes),
                                              [](const Vell::Ref<Vell::Image>& i) { i->SetNativeSize(); });
        // The background is not preloaded and gets an empty callback, so it keeps its laid-out
        // size instead of taking the sprite's.
        StaticHelper::SetImageSpriteByRes(c->Bg, std::string(gift->BgRes),
                                          std::function<void(const Vell::Ref<Vell::Image>&)>());
        if (_titleSprite.IsAlive())
            ShowSprite(title, _titleSprite);
        else
            StaticHelper::SetImageSpriteByRes(title, std::string(gift->BgTitleRes),
                                              [](const Vell::Ref<Vell::Image>& i) { i->SetNativeSize(); });
    }
    SetText(c->TitleText, gift ? std::string(gift->PopupDesc) : std::string());
    SetText(c->BtnText, PushGiftPriceText(_rows.Mall));
    // The countdown's alive check captures this copy, so it does not have to go through the view.
    const Vell::Ref<PushGiftPopupViewController> owner = c;
    _countdown.Start(data.EndTime, c->TimeText, {this, [owner] { return owner.IsAlive(); }});
    FillPushGiftRewards(c->ItemContent, c->ItemObj, _rows.Mall);
}

// The purchase goes on without the popup.
void PushGiftPopupView::Buy() {
    if (_rows.Reward)
        if (auto* mall = SystemOf<MallSystem>()) mall->PayBuyProduct(std::string(_rows.Reward->PackageId));
    // Reached whether or not a payment was started, so a gift without a reward row still closes on
    // the click.
    Close();
}

void PushGiftPopupView::OnClose() {
    UIView::OnClose();
    if (_ended) return;
    // Set before EndPopup, so if that call leads back into closing or destroying this view the end
    // is not reported twice.
    _ended = true;
    if (auto* gifts = SystemOf<PushGiftSystem>()) gifts->EndPopup();
}

// A popup taken down without closing would otherwise hold the queue for good.
void PushGiftPopupView::OnDestroy() {
    // Stopped before the base class tears the view down, as the countdown was given a text of this
    // popup to write to.
    _countdown.Cancel();
    if (!_ended) {
        _ended = true;
        if (auto* gifts = SystemOf<PushGiftSystem>()) gifts->EndPopup();
    }
    UIView::OnDestroy();
}

}  // namespace App::Runtime::Commerce
