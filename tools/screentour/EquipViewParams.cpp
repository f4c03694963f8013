/*
 * Builds the disassemble popup's parameter around an owned piece that is not worn, reading the
 * model without changing it.
 */
#include "tools/screentour/EquipViewParams.h"

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/Views/EquipDisassembleView.h"

namespace ScreenTour {

std::shared_ptr<Oru::Core::UI::UIViewParam> EquipParamFor(const std::string& viewName) {
    if (viewName != "EquipDisassembleView") return nullptr;
    // Returned even when there is no model or every piece is worn; EquipItemData then keeps its
    // default, so a null result means only that the name did not match.
    auto p = std::make_shared<App::Runtime::Equipment::EquipDisassembleViewParam>();
    const auto* model =
        App::Runtime::GameArchitecture::Interface().GetModel<App::Runtime::Equipment::EquipModel>();
    // The first piece in the bag rather than on the hero.
    if (model)
        for (const auto& piece : model->GetAllEquipData())
            if (piece && !piece->IsWear) {
                p->EquipItemData = piece;
                break;
            }
    return p;
}

}  // namespace ScreenTour
