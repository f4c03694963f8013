/*
 * Declares the shop screen, its grid and the data passed between them. The view builds a list of
 * items, the adapter hands each one to a cell, and the cell keeps its own copy so that later taps
 * know which exchange they concern. Items borrow their config pointers, so they are valid only
 * while the tables stay loaded.
 */
#pragma once
#include <cstdint>
#include <string>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Timer.h"
#include "Vell/Lang/DateTime.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Dungeons {

class ArtifactDungeonModel;
class ArtifactDungeonSystem;

class ArtifacrDungeonShopViewParams : public Oru::Core::UI::UIViewParam {
public:
    std::int32_t ArtifactDungeonID = 0;
};

// One exchange of the shop with the exchanges made this week.
struct ArtifacrDungeonShopItem {
    // Borrowed from the config tables. A cell given a null here stores the item, then paints
    // nothing and ignores taps.
    const cfg::ArtifactDungeonShopExchangeItem* Cfg = nullptr;
    std::int32_t ArtifactDungeonid = 0;
    // Compared with the config's ExchangeCount to get the remaining number; it is also 0 when the
    // view has no model to ask.
    std::int32_t ExchangedCount = 0;
};

class ArtifactDungeonShopViewItemHolder : public Oru::Core::UI::UICellOf<ArtifactDungeonShopViewItemHolder> {
public:
    ORU_WIDGET(Vell::Button, _btn, "");
    ORU_WIDGET(Vell::Image, _iconBg, "Views/IconBG");
    ORU_WIDGET(Vell::Image, _icon, "Views/Icon");
    ORU_WIDGET(Vell::UI::Text, _exchangeProcess, "Views/exchangeProcess");
    ORU_WIDGET(Vell::UI::Text, _itemName, "Views/name");
    ORU_WIDGET(Vell::Image, _costImg, "Views/ExChangeBtn/icon");
    ORU_WIDGET(Vell::UI::Text, _costNum, "Views/ExChangeBtn/num");
    ORU_WIDGET(Vell::Button, _exchangeBtn, "Views/ExChangeBtn");
    ORU_WIDGET(Vell::UI::Text, _count, "Views/count");
    ORU_WIDGET(Vell::Transform, _ssrEffect, "Views/SSR");
    ORU_WIDGET(Vell::Transform, _urEffect, "Views/UR");

    void UpdateItemInfo(const ArtifacrDungeonShopItem& item);

protected:
    void OnCollected() override;

private:
    ArtifacrDungeonShopItem _item;
    // Null until the first UpdateItemInfo, which looks it up again on every binding; the exchange
    // button does nothing while it is null.
    ArtifactDungeonSystem* _artifactDungeonSystem = nullptr;
};

class ArtifactDungeonShopViewGridAdpter
    : public Vell::Cloneable<
          ArtifactDungeonShopViewGridAdpter,
          Vell::RecyclingListAdapter<ArtifacrDungeonShopItem, ArtifactDungeonShopViewItemHolder>> {
protected:
    void UpdateViewsHolder(ArtifactDungeonShopViewItemHolder& holder,
                           const ArtifacrDungeonShopItem& item) override {
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class ArtifactDungeonShopViewController
    : public Oru::Core::UI::UIControllerOf<ArtifactDungeonShopViewController> {
public:
    ORU_WIDGET(Vell::Image, ArtifactIcon, "Top/ArtifactIcon");
    ORU_WIDGET(Vell::UI::Text, ArtifactName, "Top/ArtifactName");
    ORU_WIDGET(Vell::UI::Text, ArtifactDes, "Top/ArtifactDes");
    ORU_WIDGET(Vell::Image, CostIcon, "Top/Currency/CostIcon");
    ORU_WIDGET(Vell::UI::Text, CostNum, "Top/Currency/CostNum");
    ORU_WIDGET(Vell::UI::Text, TimeTxt, "TimeTxt");
    ORU_WIDGET(Vell::Button, BackBtn, "BackBtn");
    ORU_WIDGET(Vell::Button, TipBtn, "TipBtn");
    ORU_WIDGET(Vell::Button, ArtifactTokenBtn, "ArtifactTokenBtn");
    ORU_WIDGET(ArtifactDungeonShopViewGridAdpter, GridAdpter, "Grid");
};

// A dungeon's weekly exchange shop, paid in the dungeon's own currency.
class ArtifactDungeonShopView
    : public Oru::Core::UI::UIViewOf<ArtifactDungeonShopViewController, ArtifacrDungeonShopViewParams> {
public:
    // The countdown to the next Monday 00:00 after `now` (a Monday counts to the one a week later).
    static std::string ResetText(const Vell::Lang::DateTime& now);
    // Expects the unscaled seconds since the last call and may be called every frame.
    void Update(float deltaTime);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnFocus() override;
    void OnDestroy() override;

private:
    void RefreshView();
    void RefreshNum();

    const ArtifactDungeonModel* _artifactDungeonModel = nullptr;
    // Stays null until RefreshView finds a shop row with a linked dungeon; RefreshNum does nothing
    // before that.
    const cfg::ArtifactDungeonCfg* _artifactDungeonCfg = nullptr;
    std::int32_t _artifactDungeonID = 0;
    Vell::Timer _timer;
    // Seconds between two looks at the clock. Update takes a remainder by it, so it must stay
    // above 0.
    float _timeOffset = 1;
    // Starts equal to _timeOffset so that the first tick writes the countdown at once instead of
    // up to a second later.
    float _time = 1;
    // The minute last written: idle frames format nothing.
    std::int64_t _shownMinute = -1;
};

}  // namespace App::Runtime::Dungeons
