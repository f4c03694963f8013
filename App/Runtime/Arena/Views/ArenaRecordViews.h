/*
 * Lays out two arena list screens, the battle records and the rank rewards, on one pattern. A
 * controller binds widgets by their path in the screen, a plain struct carries one row, an adapter
 * hands that row to a cell holder, and the holder's UpdateItemInfo fills the widgets. The views
 * sit on top with the model and system pointers and the refresh methods. The path strings tie the
 * classes to the screen layout, so a node renamed there has to be renamed here too.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Arena/Views/ArenaRewardSlots.h"
#include "App/Runtime/Common/Item.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Timer.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Arena {

class ArenaModel;
class ArenaSystem;

// ---- The battle records ----

struct ArenaNotifactionItemData {
    // Rows bring their own actions, so the cell can react to a tap without knowing ArenaSystem. An
    // empty std::function throws when called, so test it before use.
    std::function<void(std::int64_t)> ChallangeAct;
    std::function<void(std::int64_t)> InfoAct;
    ::App::ArenaBattleHistoryPlayerInfoData Data;
};

class ArenaNotifactionViewListItemViewsHolder
    : public Oru::Core::UI::UICellOf<ArenaNotifactionViewListItemViewsHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, Time, "Views/Time");
    ORU_WIDGET(Vell::Image, Head, "Views/HeadWin/Head");
    ORU_WIDGET(Vell::Image, HeadWin, "Views/HeadWin");
    // Shares its path with HeadWin: image and button are two components of one node, and moving
    // that node means changing both paths.
    ORU_WIDGET(Vell::Button, HeadBtn, "Views/HeadWin");
    ORU_WIDGET(Vell::UI::Text, Name, "Views/Name");
    ORU_WIDGET(Vell::UI::Text, Power, "Views/Power/Value");
    ORU_WIDGET(Vell::UI::Text, FailTip, "Views/FailTip");
    ORU_WIDGET(Vell::UI::Text, VictoryTip, "Views/VictoryTip");
    ORU_WIDGET(Vell::Button, ChallengeBtn, "Views/ChallengeBtn");
    ORU_WIDGET(Vell::UI::Text, CostCount, "Views/ChallengeBtn/CostCount");

    // Cells of a recycling list serve one row after another, so what is set for one row has to be
    // set or cleared for the next, or an earlier record's victory line stays beside a lost one.
    void UpdateItemInfo(const ArenaNotifactionItemData& data);

private:
    // The cell keeps its own copies, because UpdateItemInfo gets the data by reference and that
    // row may be gone when a button is tapped.
    std::int64_t _challengeId = 0;
    std::function<void(std::int64_t)> _challangeAct;
    std::function<void(std::int64_t)> _infoAct;
};

class ArenaNotifactionViewListAdpter
    : public Vell::Cloneable<
          ArenaNotifactionViewListAdpter,
          Vell::RecyclingListAdapter<ArenaNotifactionItemData, ArenaNotifactionViewListItemViewsHolder>> {
protected:
    // Drawing stays in the holder, so a new field in the row needs no change here.
    void UpdateViewsHolder(ArenaNotifactionViewListItemViewsHolder& holder,
                           const ArenaNotifactionItemData& item) override {
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class ArenaNotifactionViewController : public Oru::Core::UI::UIControllerOf<ArenaNotifactionViewController> {
public:
    ORU_WIDGET(Vell::Image, ChallengeTokenImg, "Panel/ChallengeToken/ChallengeTokenImg");
    ORU_WIDGET(Vell::UI::Text, ChallengeTokenCount, "Panel/ChallengeToken/ChallengeTokenCount");
    ORU_WIDGET(ArenaNotifactionViewListAdpter, Adpter, "Panel/List");
    ORU_WIDGET(Vell::GameObject, NotNotifaction, "Panel/NotNotifaction");
};

// Who attacked the player, newest first, with a revenge on each lost defence.
class ArenaNotifactionView : public Oru::Core::UI::UIViewOf<ArenaNotifactionViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void OnTokenChanged(std::int64_t value);
    void RefrehView();

    // Plain pointers that start null: code that can run before they are set has to test them.
    ArenaModel* _arenaModel = nullptr;
    ArenaSystem* _arenaSystem = nullptr;
    Common::ItemHasEvent::ValueListener _onToken;
};

// ---- The rank rewards ----

// The rewards as slots: design-data items do not copy, and a row outlives no table swap this way.
struct ArenaRewardItem {
    std::vector<ArenaRewardSlot> RewardItems;
    // The rank is held both as text and as a number; nothing here derives one from the other, so
    // fill both for the same row.
    std::string Rank;
    std::int32_t RankInt = 0;
};

class ArenaRewardViewListItemViewsHolder
    : public Oru::Core::UI::UICellOf<ArenaRewardViewListItemViewsHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, RankText, "Views/Nor/count");
    // A Transform rather than a GameObject, since FillArenaRewardSlots takes the parent of the
    // slots in that form.
    ORU_WIDGET(Vell::Transform, Rewards, "Views/Rewards");
    ORU_WIDGET(Vell::GameObject, Nor, "Views/Nor");
    ORU_WIDGET(Vell::GameObject, One, "Views/One");
    ORU_WIDGET(Vell::GameObject, Two, "Views/Two");
    ORU_WIDGET(Vell::GameObject, Three, "Views/Three");

    void UpdateItemInfo(const ArenaRewardItem& data);
};

class ArenaRewardViewListAdapter
    : public Vell::Cloneable<
          ArenaRewardViewListAdapter,
          Vell::RecyclingListAdapter<ArenaRewardItem, ArenaRewardViewListItemViewsHolder>> {
protected:
    void UpdateViewsHolder(ArenaRewardViewListItemViewsHolder& holder, const ArenaRewardItem& item) override {
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class ArenaRewardViewController : public Oru::Core::UI::UIControllerOf<ArenaRewardViewController> {
public:
    ORU_WIDGET(ArenaRewardViewListAdapter, Adapter, "Panel/List");
    ORU_WIDGET(Vell::Button, DayRewardBtn, "Panel/DayRewardBtn");
    ORU_WIDGET(Vell::Button, WeekRewardBtn, "Panel/WeekRewardBtn");
    // Each tab button holds a pair of nodes, one per state, so a change of tab concerns all four.
    ORU_WIDGET(Vell::GameObject, DaySelect, "Panel/DayRewardBtn/DaySelect");
    ORU_WIDGET(Vell::GameObject, DayUnSelect, "Panel/DayRewardBtn/DayUnSelect");
    ORU_WIDGET(Vell::GameObject, WeekSelect, "Panel/WeekRewardBtn/WeekSelect");
    ORU_WIDGET(Vell::GameObject, WeekUnSelect, "Panel/WeekRewardBtn/WeekUnSelect");
    ORU_WIDGET(Vell::UI::Text, Title, "Panel/Title");
    ORU_WIDGET(Vell::GameObject, SelfItemGme, "Panel/SelfItem");
    ORU_WIDGET(Vell::UI::Text, SelfRank, "Panel/SelfItem/SelfRank");
    ORU_WIDGET(Vell::Transform, RewardsRoot, "Panel/SelfItem/RewardsRoot");
    ORU_WIDGET(Vell::Button, ReceivedBtn, "Panel/SelfItem/ReceivedBtn");
    ORU_WIDGET(Vell::GameObject, NotReward, "Panel/SelfItem/NotReward");
    ORU_WIDGET(Vell::UI::Text, TimeTxt, "Panel/TimeTxt");
};

// The daily and weekly rank rewards: every range's reward, the player's own and the countdown.
class ArenaRewardView : public Oru::Core::UI::UIViewOf<ArenaRewardViewController> {
public:
    // In seconds, like the delta RefreshTime takes; _timeCount starts at this full value, not at
    // zero.
    static constexpr float kRefreshTime = 1.0f;
    // The claimed list is 205 units taller than the open one (1368 - 1163); both depend on the
    // panel's layout, so adjust them together.
    static constexpr float kListHeightClaimed = 1368.0f;
    static constexpr float kListHeightOpen = 1163.0f;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    // True picks the weekly rewards, false the daily ones; _isWeekReward starts false, so a new
    // view begins on the daily side.
    void SelectTab(bool week);
    void RefreshView();
    void RefreshTime(float deltaSeconds);

    ArenaSystem* _arenaSystem = nullptr;
    ArenaModel* _arenaModel = nullptr;
    bool _isWeekReward = false;
    Vell::Timer _timer;
    float _timeCount = kRefreshTime;
    std::string _timeText;
};

}  // namespace App::Runtime::Arena
