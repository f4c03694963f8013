/*
 * Maps a forge screen's name to a freshly built parameter object, so the screen opens on a piece
 * the tour player owns. A static table holds one maker per screen; the makers all take their piece
 * from FirstWorn, and most are instances of the OnPiece template. The model is only read here, and
 * a name outside the table gives null.
 */
#include "tools/screentour/EquipForgViewParams.h"

#include <functional>
#include <map>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/Views/EquipForgView.h"
#include "App/Runtime/Equipment/Views/EquipLevelStarView.h"
#include "App/Runtime/Equipment/Views/EquipStrengthView.h"

namespace ScreenTour {
namespace {

namespace Equipment = App::Runtime::Equipment;

// Takes the first entry of the selected suit. With no suit, or an empty one, it falls back to the
// front of all owned pieces, which need not be worn. The result is null when there is no model or
// nothing is owned.
Equipment::EquipItemPtr FirstWorn() {
    const auto* model = App::Runtime::GameArchitecture::Interface().GetModel<Equipment::EquipModel>();
    const auto suit = model ? model->GetSelectEquipSuit() : std::nullopt;
    if (suit && !suit->empty()) return suit->begin()->second;
    return model && !model->GetAllEquipData().empty() ? model->GetAllEquipData().front() : nullptr;
}

template <class P>
std::shared_ptr<Oru::Core::UI::UIViewParam> OnPiece() {
    auto p = std::make_shared<P>();
    p->equipItemData = FirstWorn();
    return p;
}

}  // namespace

std::shared_ptr<Oru::Core::UI::UIViewParam> EquipForgParamFor(const std::string& viewName) {
    using Make = std::function<std::shared_ptr<Oru::Core::UI::UIViewParam>()>;
    // The table is built once, but a maker runs on each lookup, so the piece reflects the model at
    // that moment and no two calls share a parameter object.
    static const std::map<std::string, Make> table = {
        {"EquipForgView",
         [] {
             auto p = std::make_shared<Equipment::EquipForgViewParams>();
             p->ViewType = Equipment::EquipForgViewType::StrengthView;
             const auto piece = FirstWorn();
             const auto* cfg = piece ? piece->GetCfg() : nullptr;
             // Without a piece or its config row, PartType keeps the default of the parameter
             // type.
             if (cfg) p->PartType = cfg->PartType;
             return p;
         }},
        {"EquipStrengthView", OnPiece<Equipment::EquipStrengthViewParams>},
        {"EquipEnhanceView", OnPiece<Equipment::EquipEnhanceViewParams>},
        {"EquipEnhanceSuccessView", OnPiece<Equipment::EquipEnhanceSuccessViewParams>},
        {"EquipLevelStarView", OnPiece<Equipment::EquipLevelStarViewParam>},
        // A failure shows both the raised chance and the catalyst's share.
        {"EquipLevelStarResultView",
         [] {
             auto p = std::make_shared<Equipment::EquipLevelStarResultViewParams>();
             p->equipItemData = FirstWorn();
             p->IsSuc = false;
             p->EnhanceRatio = 20;
             return p;
         }},
    };
    const auto it = table.find(viewName);
    return it == table.end() ? nullptr : it->second();
}

}  // namespace ScreenTour
