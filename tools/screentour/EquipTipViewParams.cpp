/*
 * Builds the parameters of the equipment tip, jewel and wash screens. The tip and the wash screen
 * get a copy of the worn piece from Sword, so the fields changed for display do not touch the
 * model's own piece. The jewel screens instead need free jewels in the shared EquipModel, so
 * AddFreeJewels runs before their parameters are made, and those jewels stay there for later
 * screens.
 */
#include "tools/screentour/EquipTipViewParams.h"

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/Views/EquipItemTipView.h"
#include "App/Runtime/Equipment/Views/EquipJewelBagView.h"
#include "App/Runtime/Equipment/Views/EquipJewelView.h"
#include "App/Runtime/Equipment/Views/EquipWashView.h"

namespace ScreenTour {
namespace {

namespace Equipment = App::Runtime::Equipment;
using cfg::Role::AttrType;

Equipment::EquipModel* Model() {
    return App::Runtime::GameArchitecture::Interface().GetModel<Equipment::EquipModel>();
}

// The fixture's first piece (the worn sword 1001) with two secondary lines, one locked.
Equipment::EquipItemPtr Sword() {
    const auto* model = Model();
    const auto worn = model ? model->GetEquipItemData(1) : nullptr;
    // With no piece of uid 1, a default item is used, so the result is never null and callers may
    // write through it.
    auto piece = std::make_shared<Equipment::EquipItemData>(worn ? *worn : Equipment::EquipItemData{});
    // Replaces the whole list on the copy, so the secondary lines that the worn piece carries do
    // not show.
    piece->SecondAttrs = {{AttrType::Attack, 0, false}, {AttrType::HP, 1, true}};
    return piece;
}

// Free attack jewels, so the jewel bag has rows.
void AddFreeJewels() {
    auto* model = Model();
    // Uid 9001 marks the jewels as already added: when both jewel screens are visited, the second
    // call finds it and returns.
    if (model == nullptr || model->GetEquipJewelData(9001)) return;
    google::protobuf::RepeatedPtrField<::App::EquipJewelInfoData> jewels;
    // Two jewels share cid 1 and one has cid 3, so the bag holds a repeated kind as well as a
    // different one.
    for (const auto& [uid, cid] : {std::pair{9001, 1}, std::pair{9002, 1}, std::pair{9003, 3}}) {
        auto* j = jewels.Add();
        j->set_uid(uid);
        j->set_cid(cid);
    }
    model->GenerateEquipJewelDatas(jewels);
}

}  // namespace

std::shared_ptr<Oru::Core::UI::UIViewParam> EquipTipParamFor(const std::string& viewName) {
    if (viewName == "EquipItemTipView") {
        // The worn sword against another from the bag, both with their buttons.
        auto p = std::make_shared<Equipment::EquipItemTipViewParam>();
        const auto* model = Model();
        p->EquipItemData = Sword();
        // Set on the copy, so the tip shows the piece as worn even when Sword fell back to a
        // default item.
        p->EquipItemData->IsWear = true;
        p->CompareData = model ? model->GetEquipItemData(7) : nullptr;
        p->IsCompare = true;
        App::Runtime::Common::LoadoutPart part;
        part.StrengthLevel = 5;
        part.AwakeLevel = 3;
        p->EquipPartData = part;
        p->IsShowFunction1 = true;
        p->IsShowFunction2 = true;
        return p;
    }
    if (viewName == "EquipJewelView") {
        AddFreeJewels();
        auto p = std::make_shared<Equipment::EquipJewelViewParams>();
        // Here the screen gets the model's own piece rather than a copy, or null without a model.
        p->equipItemData = Model() ? Model()->GetEquipItemData(1) : nullptr;
        return p;
    }
    if (viewName == "EquipJewelBagView") {
        AddFreeJewels();
        auto p = std::make_shared<Equipment::EquipJewelBagViewParams>();
        // Only the uid is passed here, not the piece: it is the same worn piece that the jewel
        // screen shows.
        p->EquipUid = 1;
        return p;
    }
    if (viewName == "EquipWashView") {
        auto p = std::make_shared<Equipment::EquipWashViewParams>();
        p->equipItemData = Sword();
        return p;
    }
    return nullptr;
}

}  // namespace ScreenTour
