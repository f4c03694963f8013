#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "App/Runtime/Activities/Views/ReplaceCheatsGridAdapter.h"
#include "App/Runtime/Common/Queries/WishPetGridQueries.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Activities {

class OperationActivityModel;

class ReplaceWishItemViewController : public Oru::Core::UI::UIControllerOf<ReplaceWishItemViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Panel/Title");
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    ORU_WIDGET(::App::Runtime::Activities::ReplaceCheatsGridAdapter, ReplaceCheatsGridAdapter,
               "Panel/ReplaceCheatsGridAdapter");
    // The shop feature's pet grid, filled through its query.
    ORU_WIDGET(Vell::GameObject, ReplacePetGridAdapter, "Panel/ReplacePetGridAdapter");
};

// The wish item's picker: every UR cheats book for a cheats box, the player's
// UR pets for a pet box; a cell opens the tip that makes the choice.
class ReplaceWishItemView : public Oru::Core::UI::UIViewOf<ReplaceWishItemViewController> {
public:
    // Owned books first, each group by id.
    static void SortCheats(std::vector<std::int32_t>& ids, const std::function<bool(std::int32_t)>& isHave);
    // Unlocked pets first, each group by pet id.
    static void SortPets(std::vector<Common::WishPetEntry>& pets);

    void RefreshWishItemGrid();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshShow();

    OperationActivityModel* _model = nullptr;
};

}  // namespace App::Runtime::Activities
