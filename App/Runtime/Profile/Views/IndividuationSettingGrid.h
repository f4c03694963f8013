/*
 * Feeds the portrait, frame and nickname grids of the settings panel from one generic adapter over
 * catalogue ids. The view hands SetItems an id list together with the id to highlight; the list
 * then binds its cells through UpdateViewsHolder, which passes a cell its own id and the
 * highlighted one. The highlight lives in the adapter and not in the items, so a new selection
 * takes another SetItems call.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "Oru/Core/UI/UICellOf.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Profile {

// Picks the catalogue, the worn id and the ownership check in the free functions below; the
// settings view also keys its tabs on it.
enum class IndividuationKind { HeadPortrait, HeadFrame, NickName };

// The cells of the three settings grids: the picture, the worn, lock and
// highlight marks; a tap selects it.
class HeadPortraitGridItemViewsHolder : public Oru::Core::UI::UICellOf<HeadPortraitGridItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Button, Views, "Views");
    ORU_WIDGET(Vell::Image, Icon, "Views/Icon");
    ORU_WIDGET(Vell::GameObject, Mask, "Views/Mask");
    ORU_WIDGET(Vell::GameObject, Frame, "Views/Frame");
    ORU_WIDGET(Vell::GameObject, Check, "Views/Check");
    ORU_WIDGET(Vell::GameObject, Lock, "Views/Lock");

    // Runs whenever the list binds this cell. A recycled cell comes back with the marks of the
    // item it showed before, so a mark has to be set both ways, not only switched on.
    void UpdateHeadPortrait(std::int32_t id, std::int32_t currClickId);
    void OnCollected() override;

    std::int32_t id = 0;
    std::int32_t currClickId = 0;
};

class HeadFrameGridItemViewsHolder : public Oru::Core::UI::UICellOf<HeadFrameGridItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Button, Views, "Views");
    ORU_WIDGET(Vell::Image, Icon, "Views/Icon");
    ORU_WIDGET(Vell::GameObject, Mask, "Views/Mask");
    ORU_WIDGET(Vell::GameObject, Frame, "Views/Frame");
    ORU_WIDGET(Vell::GameObject, Check, "Views/Check");
    ORU_WIDGET(Vell::GameObject, Lock, "Views/Lock");

    void UpdateHeadFrameInfo(std::int32_t id, std::int32_t currClickId);
    void OnCollected() override;

    std::int32_t id = 0;
    std::int32_t currClickId = 0;
};

class NickNameGridItemViewsHolder : public Oru::Core::UI::UICellOf<NickNameGridItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Button, Views, "Views");
    ORU_WIDGET(Vell::Image, Icon, "Views/Icon");
    ORU_WIDGET(Vell::GameObject, Mask, "Views/Mask");
    ORU_WIDGET(Vell::GameObject, Frame, "Views/Frame");
    ORU_WIDGET(Vell::GameObject, Check, "Views/Check");
    ORU_WIDGET(Vell::GameObject, Lock, "Views/Lock");

    void UpdateNickNameInfo(std::int32_t id, std::int32_t currClickId);
    void OnCollected() override;

    std::int32_t id = 0;
    std::int32_t currClickId = 0;
};

// A settings grid over catalogue ids, with the id it highlights.
template <class Derived, class Holder>
class IndividuationGridAdapter
    : public Vell::Cloneable<Derived, Vell::RecyclingListAdapter<std::int32_t, Holder>> {
public:
    // Remembers the highlighted id, then replaces the whole list.
    void SetItems(std::vector<std::int32_t> items, std::int32_t currClickId) {
        // Stored before the base call because binding a cell reads this field; in the other order,
        // cells bound during the call would get the previous highlight.
        _currClickId = currClickId;
        Vell::RecyclingListAdapter<std::int32_t, Holder>::SetItems(std::move(items));
    }

protected:
    // The cast gives the registry the concrete grid type instead of this shared base. It holds
    // only while Derived is the class that inherits from this template, as with the three grids
    // below.
    void Remap(const Vell::RefRemap& remap) override {
        Vell::ComponentRegistry::RemapReferences(static_cast<Derived&>(*this), remap);
    }
    // Read on each bind, so cells that scroll in later get the same highlight as the first ones.
    std::int32_t _currClickId = 0;
};

class HeadPortraitGridAdapter final
    : public IndividuationGridAdapter<HeadPortraitGridAdapter, HeadPortraitGridItemViewsHolder> {
protected:
    void UpdateViewsHolder(HeadPortraitGridItemViewsHolder& holder, const std::int32_t& id) override {
        holder.UpdateHeadPortrait(id, _currClickId);
    }
};

class HeadFrameGridAdapter final
    : public IndividuationGridAdapter<HeadFrameGridAdapter, HeadFrameGridItemViewsHolder> {
protected:
    void UpdateViewsHolder(HeadFrameGridItemViewsHolder& holder, const std::int32_t& id) override {
        holder.UpdateHeadFrameInfo(id, _currClickId);
    }
};

class NickNameGridAdapter final
    : public IndividuationGridAdapter<NickNameGridAdapter, NickNameGridItemViewsHolder> {
protected:
    void UpdateViewsHolder(NickNameGridItemViewsHolder& holder, const std::int32_t& id) override {
        holder.UpdateNickNameInfo(id, _currClickId);
    }
};

// Every catalogue id of a kind, owned ones first, each part in id order.
std::vector<std::int32_t> SortedCatalogue(IndividuationKind kind);
bool IsOwned(IndividuationKind kind, std::int32_t id);
// The settings view starts its selection from this id and compares against it to tell whether the
// selected item is in use.
std::int32_t WornId(IndividuationKind kind);

}  // namespace App::Runtime::Profile
