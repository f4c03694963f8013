/*
 * Declares a scrolling list of milestone rows in layers: the view fetches the records, the
 * controller names the widgets by path, the adapter binds records to cells, and a holder keeps the
 * widgets of one cell. Cells are recycled, so one holder can meet many records, and what it shows
 * has to be set again on each bind.
 */
#pragma once
#include <memory>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Progression {

class ChapterSystem;

// Sent on the global bus: every open pass-reward list closes.
struct CloseChapterPassGainView {};

// One reward of a milestone row.
struct RewardItem {
    Vell::Ref<Vell::Button> Btn;
    Vell::Ref<Vell::Image> Bg;
    Vell::Ref<Vell::Image> Icon;
    Vell::Ref<Vell::UI::Text> Count;
    Vell::Ref<Vell::GameObject> Glow;
    Vell::Ref<Vell::GameObject> SSRSpine;
    Vell::Ref<Vell::GameObject> URSpine;
    // Set on each bind; null before the first one and when the item id has no record.
    const cfg::Items::ItemCfg* Cfg = nullptr;
};

class ChapterPassGainViewListItemViewsHolder : public Vell::ViewsHolder {
public:
    Vell::Ref<Vell::UI::Text> Title;
    Vell::Ref<Vell::Transform> Content;
    Vell::Ref<Vell::Button> ReceiveBtn;
    Vell::Ref<Vell::Button> GoToBtn;
    Vell::Ref<Vell::GameObject> OverImg;
    // Entry i belongs to child i of Content. Entries are held by pointer because click listeners
    // keep an entry's address while the vector grows.
    std::vector<std::unique_ptr<RewardItem>> _rewardItems;

    void CollectViews() override;
    void UpdateItemInfo(const std::shared_ptr<ChapterRewardProcess>& reward);

private:
    void CreateRewardItem(const Vell::Ref<Vell::GameObject>& g);
    void Receive();

    // Compared by identity when the reply to a claim comes, to tell whether the cell still shows
    // the claimed record.
    std::shared_ptr<ChapterRewardProcess> _reward;
    // The first child of Content, which also displays reward 0, so it is not a spare kept aside.
    Vell::Ref<Vell::GameObject> _template;
    bool _isReceive = false;
    bool _isCanAchived = false;
};

class ChapterPassGainViewListAdapter
    : public Vell::Cloneable<ChapterPassGainViewListAdapter,
                             Vell::RecyclingListAdapter<std::shared_ptr<ChapterRewardProcess>,
                                                        ChapterPassGainViewListItemViewsHolder>> {
protected:
    void UpdateViewsHolder(ChapterPassGainViewListItemViewsHolder& holder,
                           const std::shared_ptr<ChapterRewardProcess>& item) override {
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class ChapterPassGainViewController : public Oru::Core::UI::UIControllerOf<ChapterPassGainViewController> {
public:
    ORU_WIDGET(ChapterPassGainViewListAdapter, Adapter, "Panel/List");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
    ORU_WIDGET(Vell::Button, GainAll, "Panel/GainAll");
};

// Every chapter's progress milestones with their rewards: a reached one is
// claimed from its row, an open one sends the player back to play.
class ChapterPassGainView : public Oru::Core::UI::UIViewOf<ChapterPassGainViewController> {
public:
    void RefreshView();

protected:
    void OnCreate() override;
    void OnShow() override { RefreshView(); }
    void OnDestroy() override;

private:
    // Not owned; RefreshView does nothing while it is null.
    ChapterModle* _chapterModle = nullptr;
    Oru::Core::EventSystems::UnregisterHandle _closeView;
};

}  // namespace App::Runtime::Progression
