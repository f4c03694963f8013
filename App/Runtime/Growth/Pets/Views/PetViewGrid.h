/*
 * Shows pets in a recycling grid. The adapter passes the pet at a position to the holder that
 * displays it, and the holder repaints its icon, level and marks from that pet. Because a holder
 * is reused for different pets, an update must set or clear each mark itself and not count on what
 * the last pet left.
 */
#pragma once
#include <cstdint>

#include "Oru/Core/UI/UICellOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {

// Declared, not included: this header only handles pointers to PetData. Code that reads a pet's
// members needs the full definition.
class PetData;

// One pet of the pet screen's grid: icon, level, marks; a tap selects it.
class PetViewItemViewsHolder : public Oru::Core::UI::UICellOf<PetViewItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Button, Views, "Views");
    ORU_WIDGET(Vell::Image, IconQuatilyBG, "Views/IconQuatilyBG");
    ORU_WIDGET(Vell::Image, Icon, "Views/Icon");
    ORU_WIDGET(Vell::UI::Text, LevelTxt, "Views/LevelTxt");
    ORU_WIDGET(Vell::GameObject, SSREffect, "Views/SSREffect");
    ORU_WIDGET(Vell::GameObject, UREffect, "Views/UREffect");
    ORU_WIDGET(Vell::GameObject, Select, "Views/Select");
    ORU_WIDGET(Vell::GameObject, LevelUpTip, "Views/LevelUpTip");
    ORU_WIDGET(Vell::GameObject, WearTip, "Views/WearTip");

    void OnCollected() override;
    void UpdateIetmInfo(const PetData* pet);

private:
    std::int32_t _cid = 0;
};

// The recycling grid of every pet in display order.
class PetViewGridAdpter final
    : public Vell::Cloneable<PetViewGridAdpter,
                             Vell::RecyclingListAdapter<PetData*, PetViewItemViewsHolder>> {
protected:
    // Receives the stored pointer by reference, so no pet is copied here.
    void UpdateViewsHolder(PetViewItemViewsHolder& holder, PetData* const& pet) override {
        holder.UpdateIetmInfo(pet);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

}  // namespace App::Runtime::Growth
