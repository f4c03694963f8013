/*
 * Declares the preparation screen and the pass gain screen of an elite chapter. The first takes a
 * chapter id from its params, gathers the ticks of its entry items into one list of indices, and
 * redraws from that list. The second shows a recycling list, whose adapter passes each row's data
 * to a cell holder that draws it.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Toggle.h"

namespace App::Runtime::Progression {

class EliteChapterBattlePrepareViewParams : public Oru::Core::UI::UIViewParam {
public:
    // Must be a key of the elite chapter table for the screen to draw its progress on show; the
    // view copies it each time it is shown.
    std::int32_t EliteChapterid = 0;
};

class EliteChapterBattlePrepareViewController
    : public Oru::Core::UI::UIControllerOf<EliteChapterBattlePrepareViewController> {
public:
    ORU_WIDGET(Vell::Transform, EntriesRoot, "Panel/EntriesRoot");
    ORU_WIDGET(Vell::RectTransform, ProcessRect, "Panel/Process/ProcessRect");
    ORU_WIDGET(Vell::Transform, RewardsRoot, "Panel/RewardsRoot");
    ORU_WIDGET(Vell::Button, BattleBtn, "Panel/BattleBtn");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
    ORU_WIDGET(Vell::Button, TipBtn, "Panel/TipBtn");
    // The progress bar's nodes, in order, are this node's children.
    ORU_WIDGET(Vell::Transform, ProcessNode, "Panel/Process/ProcessNode");
};

// Elite battle preparation: each ticked entry lights one more node of the
// progress bar; the battle needs at least one.
class EliteChapterBattlePrepareView : public Oru::Core::UI::UIViewOf<EliteChapterBattlePrepareViewController,
                                                                     EliteChapterBattlePrepareViewParams> {
public:
    // One tickable entry. It keeps no selection of its own: it reports the toggle's new state with
    // its index, and the view does the bookkeeping.
    class EntrieItem {
    public:
        EntrieItem(const Vell::Ref<Vell::Transform>& root, std::int32_t index,
                   std::function<void(bool, std::int32_t)> act);
        void Refresh(const std::string& text);

    private:
        Vell::Ref<Vell::Transform> _root;
        Vell::Ref<Vell::UI::Text> _entrieName;
        Vell::Ref<Vell::Toggle> _entrieToggle;
        // May be empty, in which case a toggle change is ignored.
        std::function<void(bool, std::int32_t)> _act;
        std::int32_t _index = 0;
    };

    // Child indices under the entries root, not table ids, in the order they were ticked. The
    // reference is to the live list, so its content changes with later ticks and is cleared at the
    // next show.
    const std::vector<std::int32_t>& SelectEntries() const { return _selectEntries; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void OnEntrie(bool isOn, std::int32_t index);
    static Vell::Task<void> RefreshProcess(std::shared_ptr<EliteChapterBattlePrepareView> self);
    void Battle();

    // Held by pointer because each toggle listener stores the address of its item; storing the
    // items by value would move them when the vector grows.
    std::vector<std::unique_ptr<EntrieItem>> _entrieItems;
    // Holds each index at most once, so its size is the number of ticked entries. The bar, the
    // nodes and the battle check all rest on that.
    std::vector<std::int32_t> _selectEntries;
    Vell::Ref<Vell::Object> _uigaryMat;
    // The bar's width as laid out, measured once on creation and used as the base for every later
    // resize.
    float _processWidth = 0.0f;
    std::int32_t _eliteChapterid = 0;
    // Number of the newest redraw. A redraw that finds another number here after its wait gives
    // up.
    int _refreshSerial = 0;
};

// One row of the list: a title and its rewards. The reward pointers are borrowed, not owned, and a
// null one is passed over when drawing.
struct EliteChapterPassGainItemData {
    // Rows of the design data, which outlive the list.
    std::vector<const cfg::item::Simple*> RewardItems;
    // Parallel to RewardItems.
    std::vector<bool> IsReceived;
    std::string Name;
};

// Draws one row. The list reuses cells, so the holder keeps no row data of its own and is filled
// anew for each row it shows.
class EliteChapterPassGainViewListItemViewsHolder
    : public Oru::Core::UI::UICellOf<EliteChapterPassGainViewListItemViewsHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Views/Title");
    ORU_WIDGET(Vell::Transform, Rewards, "Views/Rewards");

    void UpdateItemInfo(const EliteChapterPassGainItemData& data);
};

class EliteChapterPassGainViewListAdapter
    : public Vell::Cloneable<EliteChapterPassGainViewListAdapter,
                             Vell::RecyclingListAdapter<EliteChapterPassGainItemData,
                                                        EliteChapterPassGainViewListItemViewsHolder>> {
protected:
    void UpdateViewsHolder(EliteChapterPassGainViewListItemViewsHolder& holder,
                           const EliteChapterPassGainItemData& item) override {
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class EliteChapterPassGainViewController
    : public Oru::Core::UI::UIControllerOf<EliteChapterPassGainViewController> {
public:
    ORU_WIDGET(EliteChapterPassGainViewListAdapter, ListAdapter, "Panel/List");
    ORU_WIDGET(Vell::Button, CertainBtn, "Panel/CertainBtn");
};

// A list of named reward rows; whoever opens it fills the list.
class EliteChapterPassGainView : public Oru::Core::UI::UIViewOf<EliteChapterPassGainViewController> {};

}  // namespace App::Runtime::Progression
