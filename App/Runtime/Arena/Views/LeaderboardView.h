/*
 * Declares the leaderboard screen and the pieces it is built from. A LeaderboardViewParam names
 * the board to start on, the view keeps a list of board definitions with an index into it, and the
 * controller ties widget members to paths in the layout. Entries reach the screen as
 * LeaderboardContentItem values, which the list adapter writes into recycled row holders.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "App/Runtime/Arena/LeaderboardModel.h"
#include "App/Runtime/Arena/Views/LeaderboardContentItemCtrl.h"
#include "App/Runtime/Arena/Views/LeaderboardDef.h"
#include "App/Runtime/Arena/Views/LeaderboardMainFrameCtrl.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/UI/Dropdown.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Arena {

class LeaderboardSystem;

// The field has the same name as its enum, so inside this class the type has to be written with
// Arena:: in front.
class LeaderboardViewParam : public Oru::Core::UI::UIViewParam {
public:
    // The board shown first.
    Arena::LeaderboardType LeaderboardType = Arena::LeaderboardType::Power;
};

// A list row: the row widget on the cell's root.
class LeaderboardViewListItemViewsHolder
    : public Oru::Core::UI::UICellOf<LeaderboardViewListItemViewsHolder> {
public:
    ORU_WIDGET(LeaderboardContentItemCtrl, Item, "");
};

class LeaderboardViewListAdapter
    : public Vell::Cloneable<
          LeaderboardViewListAdapter,
          Vell::RecyclingListAdapter<LeaderboardContentItem, LeaderboardViewListItemViewsHolder>> {
protected:
    // Rows are recycled, so the holder may still show another entry: whatever one item sets has to
    // be set or cleared for the next one too.
    void UpdateViewsHolder(LeaderboardViewListItemViewsHolder& holder,
                           const LeaderboardContentItem& item) override;
    void Remap(const Vell::RefRemap& remap) override;
};

class LeaderboardViewController : public Oru::Core::UI::UIControllerOf<LeaderboardViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Panel/Title");
    ORU_WIDGET(Vell::UI::Text, ValueTitle, "Panel/ValueTitle");
    ORU_WIDGET(LeaderboardViewListAdapter, Adapter, "Panel/List");
    ORU_WIDGET(Vell::Dropdown, Dropdown, "Panel/Dropdown");
    ORU_WIDGET(Arena::LeaderboardMainFrameCtrl, LeaderboardMainFrameCtrl, "Frame");
    ORU_WIDGET(Vell::Button, TodoBtn, "Panel/TodoBtn");
};

// The six rankings of the player's server, one at a time: the first hundred
// entries, the podium of the first three and the player's own row.
class LeaderboardView : public Oru::Core::UI::UIViewOf<LeaderboardViewController, LeaderboardViewParam> {
public:
    static void Open(Arena::LeaderboardType type);

    LeaderboardView();
    // There is no range check, so _defs must not be empty and _current must stay below its size.
    // The reference points into the vector and lasts only until _defs is refilled or grows.
    const LeaderboardDef& Current() const { return _defs[_current]; }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnFocus() override;
    void OnBlur() override;
    void OnClose() override;

private:
    void DropdownChange(int index);
    void RefreshView();
    void FillData(const std::shared_ptr<const LeaderboardData>& data);
    void ShowIndividuationView(const ::App::LeaderboardRankItem& item);
    void TodoBtnOnclick();

    std::vector<LeaderboardDef> _defs;
    std::size_t _current = 0;
    LeaderboardSystem* _leaderboardSystem = nullptr;
    LeaderboardModel* _leaderboardModel = nullptr;
};

}  // namespace App::Runtime::Arena
