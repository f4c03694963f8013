/*
 * Lists one hero's decorations of one type and lets the player try on, wear, take off or star them
 * up. Showing the view, or one of three game events, leads to RefreshUI, which reads the data
 * again, clears that type's red dot and rebuilds the list. A coroutine builds the items one at a
 * time and waits for their sprites; a build serial stops an older run when a newer one starts.
 * Clicks go to DecorationSystem or open the star-up view, and the list itself changes only on a
 * refresh.
 */
#include "App/Runtime/Heroes/Views/DecorationSubView.h"

#include <exception>
#include <string>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Heroes/DecorationModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/Views/DecorationUpStarView.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Heroes {
namespace {

using Oru::Core::EventSystems::IUnregisterExtension;

constexpr const char* kCommonAtlas = "CommonAtlas";

using namespace Common::ViewKit;

// Looked up on each use, and the result may be null, so callers test it first.
constexpr auto Heroes = &SystemOf<HeroSystem>;
constexpr auto Decorations = &SystemOf<DecorationSystem>;

template <class T>
Vell::Ref<T> Part(const Vell::Ref<Vell::Transform>& root, const char* path) {
    const Vell::Ref<Vell::Transform> t = root->Find(path);
    return t.IsSet() ? t->gameObject()->GetComponent<T>() : Vell::Ref<T>();
}

Vell::Ref<Vell::GameObject> Node(const Vell::Ref<Vell::Transform>& root, const char* path) {
    const Vell::Ref<Vell::Transform> t = root->Find(path);
    return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
}

void SetText(const Vell::Ref<Vell::Transform>& root, const char* path, const std::string& text) {
    if (const auto t = Part<Vell::UI::Text>(root, path); t.IsSet()) t->text(text);
}

}  // namespace

ORU_REGISTER_VIEW(DecorationSubView);

void DecorationSubView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("DecorationSubViewController is null");
        return;
    }
    auto& game = GameArchitecture::Interface();
    // Each subscription ends with the controller's GameObject, and the handler is bound weakly, so
    // an event does not keep a closed view alive. This is why nothing is subscribed without a
    // controller.
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        game.RegisterEvent<DecorationSubViewRefreshEvent>(
            Oru::Core::UI::BindWeak(this,
                                    [](DecorationSubView& v, const DecorationSubViewRefreshEvent& e) {
                                        // Switches the hero but keeps the decoration type set in
                                        // OnShow.
                                        v._heroId = e.HeroId;
                                        v.RefreshUI();
                                    })),
        c->gameObject());
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        game.RegisterEvent<RefreshModelEvent>(Oru::Core::UI::BindWeak(
            this, [](DecorationSubView& v, const RefreshModelEvent&) { v.RefreshUI(); })),
        c->gameObject());
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        game.RegisterEvent<RefreshUpStarDecorationEvent>(Oru::Core::UI::BindWeak(
            this, [](DecorationSubView& v,
                     const RefreshUpStarDecorationEvent& e) { v.OnUpStarred(e.DecorationId); })),
        c->gameObject());
}

void DecorationSubView::OnShow() {
    UIView::OnShow();
    const auto p = param();
    _heroId = p->HeroId;
    _curType = p->DecorationType;
    RefreshUI();
}

void DecorationSubView::RefreshUI() {
    const DecorationSystem* decorations = Decorations();
    const HeroSystem* heroes = Heroes();
    auto list = decorations ? decorations->GetDecorationDataByHeroIdAndType(_heroId, _curType) : std::nullopt;
    _dataList = list ? std::move(*list) : std::vector<DecorationDataInfo>();
    auto* model = GameArchitecture::Interface().GetModel<DecorationModel>();
    if (_curType == DecorationType::Weapon) {
        if (model) {
            // Showing a type marks it as seen: its own count and dot go to zero, while the other
            // type's stay.
            model->WeaponRedCount = 0;
            model->SetRedDot(DecorationModel::kWeaponRedKey, 0);
        }
        // The fallback of 1 matters later: for a _selectId of 1, BuildItems hides the tips and
        // leaves the wear button's sprite and label alone.
        _selectId = heroes ? heroes->GetHeroWeaponIdByHeroId(_heroId) : 1;
    } else if (_curType == DecorationType::Clothes) {
        if (model) {
            model->SkinRedCount = 0;
            model->SetRedDot(DecorationModel::kSkinRedKey, 0);
        }
        _selectId = heroes ? heroes->GetHeroSkinIdByHeroId(_heroId) : 1;
    }
    // Drops a try-on that was not put on. From here the tried id equals the worn one, which
    // OnUpStarred relies on.
    _tempSelectId = _selectId;
    CreateItem();
}

void DecorationSubView::CreateItem() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->Content.IsAlive()) return;
    // Counts down so that the indexes still to come stay right whether or not a destroyed child
    // leaves the parent at once.
    for (int i = c->Content->childCount() - 1; i >= 0; --i)
        Vell::Object::Destroy(c->Content->GetChild(i)->gameObject());
    // A newer build ends the one still waiting for its sprites, so two lists never mix.
    const int serial = ++_buildSerial;
    // The serial has moved on already, so a build in progress stops even when there is nothing new
    // to list.
    if (_dataList.empty() || !c->ItemObj.IsAlive()) return;
    // Runs on after this method returns; the weak pointer lets the view be destroyed while sprites
    // load.
    BuildItems(weak_from_this(), serial).Forget();
}

// Entry by entry, each once its sprites have arrived.
Vell::Task<void> DecorationSubView::BuildItems(std::weak_ptr<UIView> weak, int serial) {
    // The loop has no end condition of its own: the checks at the start of each pass return once
    // the index reaches the list size, the view or its nodes are gone, or the serial has changed.
    for (std::size_t index = 0;; ++index) {
        Vell::Ref<Vell::Image> wearImage, iconBg, icon;
        std::string wearSprite;
        const cfg::Items::ItemCfg* itemCfg = nullptr;
        Vell::Ref<Vell::Transform> root;
        bool worn = false;
        {
            // The strong pointer lives only in this block, which ends before the first co_await,
            // so waiting does not keep the view alive. What is needed afterwards is held in the
            // variables above.
            const auto self = std::static_pointer_cast<DecorationSubView>(weak.lock());
            if (!self || self->_buildSerial != serial || index >= self->_dataList.size()) co_return;
            const auto& c = self->controller();
            if (!c.IsAlive() || !c->Content.IsAlive() || !c->ItemObj.IsAlive()) co_return;
            // A copy, because a refresh can replace the list while the click handlers below still
            // use the entry.
            const DecorationDataInfo info = self->_dataList[index];
            const Vell::Ref<Vell::GameObject> item = Vell::GameObject::Instantiate(c->ItemObj, c->Content);
            item->SetActive(true);
            item->name(std::to_string(info.Id));
            root = item->transform();
            worn = info.Id == self->_selectId;
            if (self->_selectId != 1) {
                Common::SetShown(Node(root, "tips"), worn);
                wearImage = Part<Vell::Image>(root, "GoToBtn");
                wearSprite = worn ? "Common_Btn_1_2_M" : "Common_Btn_1_1_M";
            } else {
                Common::SetShown(Node(root, "tips"), false);
            }
            SetText(root, "name", info.Name);
            SetText(root, "desc", info.Desc.value_or(std::string()));
            itemCfg = Common::ItemManager::Instance()->GetItemCfg(info.Id);
            const cfg::TypeQuality quality = itemCfg ? itemCfg->Quality : cfg::TypeQuality{};
            if (itemCfg) {
                iconBg = Part<Vell::Image>(root, "IconBg");
                icon = Part<Vell::Image>(root, "IconBg/Icon");
            }
            // The two effects exclude each other: SSR shows only the first, a higher quality only
            // the second, and an item without a row neither.
            Common::SetShown(Node(root, "IconBg/SSRSpine"), itemCfg && quality == cfg::TypeQuality::SSR);
            Common::SetShown(Node(root, "IconBg/URSpine"),
                             itemCfg && static_cast<int>(quality) > static_cast<int>(cfg::TypeQuality::SSR));
            // With Star at 3 and five children, those at index 0 to 2 are shown lit and 3 and 4
            // are not.
            if (const Vell::Ref<Vell::Transform> stars = root->Find("StarList"); stars.IsSet())
                for (int s = 0; s < stars->childCount(); ++s)
                    Common::SetShown(Node(stars->GetChild(s), "star"), s < info.Star);
            if (info.IsUnLock) {
                Common::SetShown(Node(root, "GoToBtn"), true);
                Common::SetShown(Node(root, "UpStarBtn"), true);
                Common::SetShown(Node(root, "LockTips"), false);
                Common::StaticHelper::BtnAddlistener(
                    Part<Vell::Button>(root, "GoToBtn"),
                    Oru::Core::UI::BindWeak(self.get(), [info](DecorationSubView& v) { v.OnClickGoToBtn(info); }));
                Common::StaticHelper::BtnAddlistener(
                    Part<Vell::Button>(root, "UpStarBtn"),
                    Oru::Core::UI::BindWeak(self.get(), [info](DecorationSubView& v) { v.OnClickUpStarBtn(info); }));
            } else {
                Common::SetShown(Node(root, "LockTips"), true);
            }
            // Bound for locked entries too, so a locked decoration can be tried on.
            Common::StaticHelper::BtnAddlistener(
                item->GetComponent<Vell::Button>(),
                Oru::Core::UI::BindWeak(self.get(), [info](DecorationSubView& v) { v.OnClickBtn(info); }));
        }
        if (!wearSprite.empty()) {
            // A sprite that fails to load is logged and the pass goes on, so the label is still
            // set and later items are still built.
            try {
                co_await Common::StaticHelper::SetImageSpriteByResAsync(wearImage, kCommonAtlas, wearSprite);
            } catch (const std::exception& e) {
                Vell::Log::Warning(std::string("Decoration wear button sprite not set: ") + e.what());
            }
            // The view may have gone or a refresh may have started during the wait, so both are
            // tested again before the label is set.
            const auto self = weak.lock();
            if (!self || static_cast<DecorationSubView*>(self.get())->_buildSerial != serial) co_return;
            if (root.IsAlive()) SetText(root, "GoToBtn/text", worn ? "卸下" : "幻化");
        }
        if (itemCfg) {
            co_await Common::ItemCfgEx::SetItemCubeBgKyeSpriteAsync(*itemCfg, iconBg);
            co_await Common::ItemCfgEx::SetItemIconSpriteAsync(*itemCfg, icon);
        }
    }
}

void DecorationSubView::OnClickGoToBtn(const DecorationDataInfo& info) {
    if (!info.IsUnLock) {
        Common::StaticHelper::ShowToast("未解锁");
        return;
    }
    DecorationSystem* decorations = Decorations();
    const HeroSystem* heroes = Heroes();
    if (!decorations) return;
    // Type 2 reads the worn weapon and type 1 the worn skin. The click toggles: with 105 worn,
    // clicking 105 passes false to take it off, and clicking 106 passes true to put it on.
    std::int32_t worn = 0;
    if (heroes && info.Type == 2) worn = heroes->GetHeroWeaponIdByHeroId(info.HeroId);
    if (heroes && info.Type == 1) worn = heroes->GetHeroSkinIdByHeroId(info.HeroId);
    decorations->PutOnDecoration(info, worn != info.Id);
}

void DecorationSubView::OnClickBtn(const DecorationDataInfo& info) {
    if (info.Id == _tempSelectId) return;
    _tempSelectId = info.Id;
    if (DecorationSystem* decorations = Decorations()) decorations->SelectTempModel(info);
}

void DecorationSubView::OnClickUpStarBtn(const DecorationDataInfo& info) {
    auto p = std::make_shared<DecorationUpStarViewParam>();
    p->DataInfo = info;
    p->DecorationType = _curType;
    // Holds the param by shared pointer, so it can still run from the gift check after this method
    // has returned.
    auto open = [p] {
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(DecorationUpStarView), p).Forget();
    };
    // An empty cost cannot be short: the screen opens and says there is nothing to raise.
    const bool enough = info.Star == info.MaxStar || info.NeedUpStarSimples.empty() ||
                        info.DebrisNum >= info.NeedUpStarSimples.front().Num;
    HeroSystem* heroes = Heroes();
    // Only the first cost entry was compared. With a cost of 20, a DebrisNum of 20 opens the view
    // and 19 goes to the gift check; without that hook the view opens anyway.
    if (enough || !heroes || !heroes->Hooks.PushGiftCheckProp) {
        open();
        return;
    }
    heroes->Hooks.PushGiftCheckProp({info.Id},
                                    Oru::Core::UI::BindWeak(this, [open](DecorationSubView&) { open(); }));
}

void DecorationSubView::OnUpStarred(std::int32_t decorationId) {
    // The refresh must come first, so that the loop finds the entry with its new star and not the
    // old one.
    RefreshUI();
    for (const DecorationDataInfo& info : _dataList)
        if (info.Id == decorationId) {
            // The worn one: the hub shows the new star's look.
            if (info.Id == _tempSelectId)
                if (DecorationSystem* decorations = Decorations()) decorations->SelectTempModel(info);
            return;
        }
}

}  // namespace App::Runtime::Heroes
