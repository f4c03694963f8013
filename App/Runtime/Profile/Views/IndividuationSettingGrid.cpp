/*
 * Draws the cells of the portrait, frame and nickname grids and answers what the player owns,
 * wears and can browse. SortedCatalogue gives the ids in display order; each holder's update
 * method stores its id and the selected id, sets the icon and calls ShowMarks. A tap sends a click
 * command, whose event tells the screen to select that cell; the cell doesn't highlight itself.
 * IndividuationKind picks the table and the model list throughout.
 */
#include "App/Runtime/Profile/Views/IndividuationSettingGrid.h"

#include <algorithm>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Profile/IndividuationCommands.h"
#include "App/Runtime/Progression/IndividuationModel.h"
#include "Vell/UI/ComponentRegistry.h"

namespace App::Runtime::Profile {
namespace {

using namespace Common::ViewKit;
using Progression::IndividuationModel;
// A pointer to the lookup function, not to a model: each call asks again, and the callers allow
// for null.
constexpr auto Model = &ModelOf<IndividuationModel>;

// Follows a catalogue id to its item, giving null if the tables, the row or the row's item
// reference is missing.
const cfg::Items::ItemCfg* ItemOf(IndividuationKind kind, std::int32_t id) {
    const cfg::Tables* t = Tables();
    if (!t) return nullptr;
    switch (kind) {
        case IndividuationKind::HeadPortrait: {
            const auto* row = t->HeadPortrait() ? t->HeadPortrait()->GetOrDefault(id) : nullptr;
            return row ? row->ItemId_Ref : nullptr;
        }
        case IndividuationKind::HeadFrame: {
            const auto* row = t->HeadFrame() ? t->HeadFrame()->GetOrDefault(id) : nullptr;
            return row ? row->ItemId_Ref : nullptr;
        }
        case IndividuationKind::NickName: {
            const auto* row = t->NickName() ? t->NickName()->GetOrDefault(id) : nullptr;
            return row ? row->ItemId_Ref : nullptr;
        }
    }
    return nullptr;
}

template <class Table>
void AllIds(const Table* table, std::vector<std::int32_t>& out) {
    // A missing table adds nothing, so its catalogue comes out empty.
    if (!table) return;
    for (const auto* row : table->DataList()) out.push_back(row->Id);
}

}  // namespace

ORU_REGISTER_LIST(HeadPortraitGridAdapter);
ORU_REGISTER_LIST(HeadFrameGridAdapter);
ORU_REGISTER_LIST(NickNameGridAdapter);

// Without a model nothing counts as owned, so cells show as locked.
bool IsOwned(IndividuationKind kind, std::int32_t id) {
    const IndividuationModel* m = Model();
    if (!m) return false;
    switch (kind) {
        case IndividuationKind::HeadPortrait:
            return m->IsHaveHeadPortrait(id);
        case IndividuationKind::HeadFrame:
            return m->IsHaveHeadFrame(id);
        case IndividuationKind::NickName:
            return m->IsHaveNickName(id);
    }
    return false;
}

// The id the server last confirmed, not the cell the player has highlighted; 0 without a model.
std::int32_t WornId(IndividuationKind kind) {
    const IndividuationModel* m = Model();
    if (!m) return 0;
    switch (kind) {
        case IndividuationKind::HeadPortrait:
            return m->CurrHeadPortrait;
        case IndividuationKind::HeadFrame:
            return m->CurrHeadFrame;
        case IndividuationKind::NickName:
            return m->CurrNickName;
    }
    return 0;
}

std::vector<std::int32_t> SortedCatalogue(IndividuationKind kind) {
    std::vector<std::int32_t> ids;
    const cfg::Tables* t = Tables();
    if (!t) return ids;
    switch (kind) {
        case IndividuationKind::HeadPortrait:
            AllIds(t->HeadPortrait(), ids);
            break;
        case IndividuationKind::HeadFrame:
            AllIds(t->HeadFrame(), ids);
            break;
        case IndividuationKind::NickName:
            AllIds(t->NickName(), ids);
            break;
    }
    // Owned entries come first, and ids rise within each group: with 2 and 5 owned out of 1 to 5,
    // the order is 2, 5, 1, 3, 4.
    std::sort(ids.begin(), ids.end(), [kind](std::int32_t a, std::int32_t b) {
        const bool ownA = IsOwned(kind, a), ownB = IsOwned(kind, b);
        return ownA != ownB ? ownA : a < b;
    });
    return ids;
}

namespace {

// The marks a cell shows for its id: dimmed when locked or worn.
template <class Cell>
void ShowMarks(Cell& cell, IndividuationKind kind) {
    // An owned, worn cell is dimmed and checked; a locked one is dimmed with the lock; an owned
    // one not in use has none of these. The frame marks the selected cell and is independent of
    // the rest, so a locked cell can have it too.
    const bool owned = IsOwned(kind, cell.id);
    const bool worn = cell.id == WornId(kind);
    SetShown(cell.Mask, !owned || worn);
    SetShown(cell.Check, worn);
    SetShown(cell.Lock, !owned);
    SetShown(cell.Frame, cell.id == cell.currClickId);
}

// A tap on a cell other than the highlighted one selects it.
template <class Cell, class Command>
void BindClick(Cell& cell) {
    // The grid owns both the cell and its holder.
    StaticHelper::BtnAddlistener(cell.Views, [&cell] {
        // Both ids are read from the cell at the time of the tap, so a recycled cell acts for the
        // entry it shows now. Tapping the selected cell again sends nothing.
        if (cell.id == cell.currClickId) return;
        GameArchitecture::Interface().SendCommand(Command(cell.id));
    });
}

}  // namespace

void HeadPortraitGridItemViewsHolder::OnCollected() {
    BindClick<HeadPortraitGridItemViewsHolder, HeadPortraitClickCommand>(*this);
}

void HeadFrameGridItemViewsHolder::OnCollected() {
    BindClick<HeadFrameGridItemViewsHolder, HeadFrameClickCommand>(*this);
}

void NickNameGridItemViewsHolder::OnCollected() {
    BindClick<NickNameGridItemViewsHolder, NickNameClickCommand>(*this);
}

void HeadPortraitGridItemViewsHolder::UpdateHeadPortrait(std::int32_t id, std::int32_t currClickId) {
    // Both ids must be stored before ShowMarks, which reads them from the cell, as does the tap
    // handler later.
    this->id = id;
    this->currClickId = currClickId;
    if (const cfg::Items::ItemCfg* item = ItemOf(IndividuationKind::HeadPortrait, id))
        Common::ItemCfgEx::SetItemIconSprite(*item, Icon);
    ShowMarks(*this, IndividuationKind::HeadPortrait);
}

void HeadFrameGridItemViewsHolder::UpdateHeadFrameInfo(std::int32_t id, std::int32_t currClickId) {
    this->id = id;
    this->currClickId = currClickId;
    if (const cfg::Items::ItemCfg* item = ItemOf(IndividuationKind::HeadFrame, id))
        Common::ItemCfgEx::SetItemIconSprite(*item, Icon);
    ShowMarks(*this, IndividuationKind::HeadFrame);
}

void NickNameGridItemViewsHolder::UpdateNickNameInfo(std::int32_t id, std::int32_t currClickId) {
    this->id = id;
    this->currClickId = currClickId;
    // Nicknames load their picture straight from the item's atlas and sprite names, where
    // portraits and frames go through SetItemIconSprite.
    if (const cfg::Items::ItemCfg* item = ItemOf(IndividuationKind::NickName, id))
        StaticHelper::SetImageSpriteByRes(Icon, item->ResAltasName, item->ResIcon);
    ShowMarks(*this, IndividuationKind::NickName);
}

}  // namespace App::Runtime::Profile
