/*
 * Declares the widgets, list plumbing and view classes of two dantian screens. The controllers tie
 * named widgets to prefab paths, and the views reach those widgets from their lifecycle hooks and
 * private refresh steps. A quality row travels from VeinQualityRateModel through the adapter's
 * UpdateViewsHolder to the cell's SetData, which fills the texts. Both views own a timer; the
 * speed-up view also holds the number of items to spend and an ItemHasEvent listener.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Config/Rules/VeinRules.h"
#include "App/Runtime/Common/Item.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Timer.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {

// One row of the dantian's quality chances, this level's and the next's.
struct VeinQualityRateModel {
    // A default row has quality 1, zero weights and a zero total, so code that divides by
    // TotalRate must deal with 0 first.
    cfg::VeinTypeQuality Quality = cfg::VeinTypeQuality::VeinQuality1;
    std::int32_t CurrLevelWeight = 0;
    std::int32_t NextLevelWeight = 0;
    // Wider than the two weights beside it, so arithmetic that mixes them should stay in 64 bits.
    std::int64_t TotalRate = 0;
};

class VeinQualityItemViewsHolder : public Oru::Core::UI::UICellOf<VeinQualityItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Image, Frame, "");
    ORU_WIDGET(Vell::UI::Text, QualityName, "QualityName");
    ORU_WIDGET(Vell::UI::Text, CurrLevelRate, "CurrLevelRate");
    ORU_WIDGET(Vell::UI::Text, NextLevelRate, "NextLevelRate");

    // Has to overwrite every text on each call, because a recycled cell still shows the row it
    // held before.
    void SetData(const VeinQualityRateModel& row);
};

// The adapter passes itself to Cloneable as the first argument, and its list items are row models
// held by value.
class VeinQualityRateListAdapter
    : public Vell::Cloneable<VeinQualityRateListAdapter,
                             Vell::RecyclingListAdapter<VeinQualityRateModel, VeinQualityItemViewsHolder>> {
protected:
    void UpdateViewsHolder(VeinQualityItemViewsHolder& holder, const VeinQualityRateModel& item) override {
        holder.SetData(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

// The paths are plain strings that the compiler cannot check, so moving or renaming a prefab node
// means changing the matching path here.
class PubicRegionViewController : public Oru::Core::UI::UIControllerOf<PubicRegionViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Panel/Title");
    ORU_WIDGET(Vell::UI::Text, CurrLevel, "Panel/CurrLevel");
    ORU_WIDGET(Vell::UI::Text, NextLevel, "Panel/NextLevel");
    ORU_WIDGET(Vell::UI::Text, NeedTime, "Panel/Bottom/UpLevelTimeBg/NeedTime");
    ORU_WIDGET(Vell::UI::Text, PunchNum, "Panel/Bottom/UpLevelCostTrans/PunchNum");
    ORU_WIDGET(Vell::UI::Text, UpLevelCostNum, "Panel/Bottom/UpLevelCostTrans/UpLevelCostNum");
    ORU_WIDGET(Vell::UI::Text, UpSpeedItemNum, "Panel/Bottom/UpSpeedTrans/UpSpeedItemNum");
    ORU_WIDGET(Vell::UI::Text, UpLevelBtnDesc, "Panel/Bottom/UpLevelBtn/UpLevelBtnDesc");
    ORU_WIDGET(VeinQualityRateListAdapter, RateListAdapter, "Panel/RateList");
    // By their paths NeedTime lies under this object, so hiding it hides that text too. The cost
    // and speed-up blocks below contain their own texts, icons and button in the same way.
    ORU_WIDGET(Vell::GameObject, UpLevelTimeBg, "Panel/Bottom/UpLevelTimeBg");
    ORU_WIDGET(Vell::GameObject, UpLevelCostTrans, "Panel/Bottom/UpLevelCostTrans");
    ORU_WIDGET(Vell::GameObject, UpSpeedTrans, "Panel/Bottom/UpSpeedTrans");
    ORU_WIDGET(Vell::GameObject, FullLevelTrans, "Panel/Bottom/FullLevelTrans");
    ORU_WIDGET(Vell::Image, UpLevelCostIcon, "Panel/Bottom/UpLevelCostTrans/UpLevelCostIcon");
    // This background and the icon below it sit under UpSpeedCostBtn, so they appear and vanish
    // with that button.
    ORU_WIDGET(Vell::Image, UpSpeedItemBg, "Panel/Bottom/UpSpeedTrans/UpSpeedCostBtn/UpSpeedItemBg");
    ORU_WIDGET(Vell::Image, UpSpeedItemIcon, "Panel/Bottom/UpSpeedTrans/UpSpeedCostBtn/UpSpeedItemIcon");
    ORU_WIDGET(Vell::Button, UpLevelBtn, "Panel/Bottom/UpLevelBtn");
    ORU_WIDGET(Vell::Button, UpSpeedCostBtn, "Panel/Bottom/UpSpeedTrans/UpSpeedCostBtn");
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
};

// The dantian: its level, the quality chances of this level and the next, the
// upgrade's conditions or countdown, and the upgrade itself.
class PubicRegionView : public Oru::Core::UI::UIViewOf<PubicRegionViewController> {
public:
    // "升级所需时间：..." for a span of seconds; each part 0 below 1.
    static std::string TimeText(const cfg::Rules::DaysHoursMinutes& d);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void RefreshTitle();
    void RefreshRates();
    void RefreshBottom();
    void OnUpLevel();

    // Held by value, so the timer cannot outlive the view.
    Vell::Timer _timer;
};

class PubicRegionUpSpeedViewController
    : public Oru::Core::UI::UIControllerOf<PubicRegionUpSpeedViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, RemainTime, "Panel/RemainTime");
    ORU_WIDGET(Vell::UI::Text, UpSpeedValue, "Panel/UpSpeedValue");
    ORU_WIDGET(Vell::UI::Text, CostNum, "Panel/CostNum");
    ORU_WIDGET(Vell::Image, CostIcon, "Panel/CostBg/CostIcon");
    ORU_WIDGET(Vell::Image, CostBg, "Panel/CostBg");
    ORU_WIDGET(Vell::Button, AddBtn, "Panel/AddBtn");
    ORU_WIDGET(Vell::Button, SubBtn, "Panel/SubBtn");
    ORU_WIDGET(Vell::Button, CancelBtn, "Panel/CancelBtn");
    ORU_WIDGET(Vell::Button, ConfirmBtn, "Panel/ConfirmBtn");
};

// Spends speed-up items on the running dantian upgrade.
class PubicRegionUpSpeedView : public Oru::Core::UI::UIViewOf<PubicRegionUpSpeedViewController> {
public:
    std::int64_t CostItemNum() const { return _costItemNum; }
    // "{0:d2}:{1:d2}:{2:d2}", with the days in front from one day on.
    static std::string SpanText(std::int64_t seconds);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    bool StepUp();
    void RefreshCost();
    void RefreshUpSpeed();
    void RefreshRemain();

    // Until something changes it, CostItemNum() returns 1, not 0.
    std::int64_t _costItemNum = 1;
    Vell::Timer _timer;
    // Declared last and so destroyed first, before the timer and the count.
    Common::ItemHasEvent::ValueListener _listener;
};

}  // namespace App::Runtime::Growth
