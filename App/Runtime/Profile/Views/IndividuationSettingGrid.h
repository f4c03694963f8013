#pragma once
#include <cstdint>
#include <vector>

#include "Oru/Core/UI/UICellOf.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Profile {

enum class IndividuationKind { HeadPortrait, HeadFrame, NickName };

// One catalogue id of a settings grid and the id highlighted there.
struct IndividuationGridEntry {
    IndividuationKind Kind = IndividuationKind::HeadPortrait;
    std::int32_t Id = 0;
    std::int32_t CurrClickId = 0;
};

// A cell of the three settings grids: the picture, the worn, lock and
// highlight marks; a tap selects it.
class IndividuationGridItemViewsHolder : public Oru::Core::UI::UICellOf<IndividuationGridItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Button, Views, "Views");
    ORU_WIDGET(Vell::Image, Icon, "Views/Icon");
    ORU_WIDGET(Vell::GameObject, Mask, "Views/Mask");
    ORU_WIDGET(Vell::GameObject, Frame, "Views/Frame");
    ORU_WIDGET(Vell::GameObject, Check, "Views/Check");
    ORU_WIDGET(Vell::GameObject, Lock, "Views/Lock");

    void OnCollected() override;
    void UpdateInfo(const IndividuationGridEntry& entry);

    IndividuationGridEntry entry;
};

// The three grids differ only in the kind they list; each is its own
// component type so the prefab names it.
template <IndividuationKind Kind>
class IndividuationGridAdapter final
    : public Vell::Cloneable<
          IndividuationGridAdapter<Kind>,
          Vell::RecyclingListAdapter<IndividuationGridEntry, IndividuationGridItemViewsHolder>> {
protected:
    void UpdateViewsHolder(IndividuationGridItemViewsHolder& holder,
                           const IndividuationGridEntry& e) override {
        holder.UpdateInfo(e);
    }
    void Remap(const Vell::RefRemap& remap) override {
        Vell::ComponentRegistry::RemapReferences(*this, remap);
    }
};

using HeadPortraitGridAdapter = IndividuationGridAdapter<IndividuationKind::HeadPortrait>;
using HeadFrameGridAdapter = IndividuationGridAdapter<IndividuationKind::HeadFrame>;
using NickNameGridAdapter = IndividuationGridAdapter<IndividuationKind::NickName>;

// Every catalogue id of a kind, owned ones first, each part in id order.
std::vector<std::int32_t> SortedCatalogue(IndividuationKind kind);
bool IsOwned(IndividuationKind kind, std::int32_t id);
std::int32_t WornId(IndividuationKind kind);

}  // namespace App::Runtime::Profile
