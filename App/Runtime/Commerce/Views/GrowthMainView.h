#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Commerce/GrowthCardSystem.h"
#include "App/Runtime/Common/RedDotTipUI.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Tween.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Toggle.h"

namespace App::Runtime::Commerce {

class GrowthCardModel;

// One milestone of the track: the free reward on the left, the paid rewards on the right.
class GrowthItem : public Oru::Core::UI::UICellOf<GrowthItem> {
public:
    ORU_WIDGET(Vell::Transform, LeftContent, "Left/Content");
    ORU_WIDGET(Vell::Transform, RightContent, "Right/Content");
    ORU_WIDGET(Vell::Image, LevelImage, "level");
    ORU_WIDGET(Vell::UI::Text, LevelText, "level/Text");
    // The template of a reward cell.
    ORU_WIDGET(Vell::GameObject, Item, "Item");

    // The level frame is awaited before the rest of the row is filled.
    void UpdateViews(const GrowthItemData& data);

    GrowthItemData Data;

private:
    static Vell::Task<void> Fill(GrowthItem* self, std::weak_ptr<std::uint64_t> binds, std::uint64_t bind);
    void FillRest();

    // Counts the binds; an update whose sprite arrives after a newer bind,
    // or after the row is gone, leaves the row alone.
    std::shared_ptr<std::uint64_t> binds_ = std::make_shared<std::uint64_t>(0);
    void MakeCell(const Vell::Ref<Vell::Transform>& parent, const cfg::item::Simple& reward, bool free);
};

class GrowthScrollView
    : public Vell::Cloneable<GrowthScrollView, Vell::RecyclingListAdapter<GrowthItemData, GrowthItem>> {
protected:
    void UpdateViewsHolder(GrowthItem& holder, const GrowthItemData& item) override {
        holder.UpdateViews(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class GrowthMainViewController : public Oru::Core::UI::UIControllerOf<GrowthMainViewController> {
public:
    ORU_WIDGET(GrowthScrollView, ScrollView, "Panel/ScrollView");
    // One toggle per row of the GrowthCard table, in its order; each has its "Select" mark.
    ORU_WIDGET_LIST(Vell::Toggle, Tags);
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    ORU_WIDGET(Vell::Button, OneKeyReceiveBtn, "Panel/OneKeyReceiveBtn");
    ORU_WIDGET(Vell::GameObject, ItemObj, "Panel/Package/ItemObj");
    ORU_WIDGET(Vell::Transform, Content, "Panel/Package/Content");
    ORU_WIDGET(Vell::Button, BuyBtn, "Panel/BuyBtn");
    ORU_WIDGET(Vell::UI::Text, BuyBtnText, "Panel/BuyBtn/Text");
    ORU_WIDGET(Vell::Image, Bg, "Panel/Bg");
    ORU_WIDGET(Vell::Image, TitleImage, "Panel/Title");
    ORU_WIDGET(Vell::Image, DescImage, "Panel/Desc");
    // One lock image per tab.
    ORU_WIDGET_LIST(Vell::Image, SuoList);
    ORU_WIDGET(Common::RedDotTipUI, OneKeyReceiveBtnRedDotTipUI, "Panel/OneKeyReceiveBtn/RedDotTipUI");
};

// The growth cards, one at a time: a tab per card, its package, its price or activated state, and its track.
class GrowthMainView : public Oru::Core::UI::UIViewOf<GrowthMainViewController> {
public:
    // "{0}元激活" with the exact price, or "已激活".
    static std::string BuyText(bool bought, std::int64_t cents);
    // The purchase confirmation's question, with the same exact price as the button.
    static std::string ConfirmText(std::int64_t cents, const std::string& name);
    static std::string ConfirmButtonText(std::int64_t cents);

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void OnTab(std::int32_t index);
    void MarkTab();
    // Each tab's lock follows its card's unlock as the server last gave it.
    void ShowLocks();
    void Refresh();
    static Vell::Task<void> RunRefresh(std::weak_ptr<GrowthMainView> weak, std::int32_t refresh);
    // The selected card's row and its mall record, by `_cardId`; false without the row.
    bool FindRows();
    void ShowPackage();
    void OneKeyReceive();
    void Buy();
    void SmoothScroll(std::int32_t index);
    std::int64_t Cents() const;
    Vell::Ref<Vell::Toggle> TabAt(std::int32_t index) const;
    std::int32_t TabCount() const;

    std::int32_t _curSelectIndex = 0;
    const cfg::GrowthCardCfg* _growthCardCfg = nullptr;
    GrowthCardSystem* _growthCardSystem = nullptr;
    GrowthCardModel* _growthCardModel = nullptr;
    const cfg::MallItemCfg* _mallItemCfg = nullptr;
    std::optional<::Server::GrowthCardInfoData> _data;
    std::string _viewAtlas = "GrowthCardAtlas";
    bool _bHasReceiveReward = false;
    std::int32_t _cardId = 0;
    std::vector<cfg::item::Simple> _list;
    GrowthTrack _track;
    Vell::Tween _scrollTween;
    // Counts the refreshes, so that a refresh still waiting for its art never lands over a later one.
    std::shared_ptr<std::int32_t> _refreshes = std::make_shared<std::int32_t>(0);
};

}  // namespace App::Runtime::Commerce
