#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {

class VeinModel;
class VeinSystem;

// One setting row of the automatic punching; its type is set in the prefab.
class AutoPunchItem : public Oru::Core::UI::UIControllerOf<AutoPunchItem, Vell::Behaviour> {
public:
    cfg::AutoPunchHoleType PunchHoleType = cfg::AutoPunchHoleType::ReserveVeinQuality;
    Vell::Ref<Vell::Button> SelectBtn;
    Vell::Ref<Vell::GameObject> SelectTrans;
    Vell::Ref<Vell::Button> OptionBtn;
    Vell::Ref<Vell::UI::Text> OptionName;
    Vell::Ref<Vell::UI::Text> ConditionDesc;

protected:
    void Remap(const Vell::RefRemap& remap) override;
};

class AutoPunchHoleSettingViewController
    : public Oru::Core::UI::UIControllerOf<AutoPunchHoleSettingViewController> {
public:
    ORU_WIDGET(Vell::Transform, AutoPunchItemRoot, "Panel/Items");
    ORU_WIDGET(Vell::Button, OrBtn, "Panel/Condition/OrBtn");
    ORU_WIDGET(Vell::Button, AlsoBtn, "Panel/Condition/AlsoBtn");
    ORU_WIDGET(Vell::Button, StartBtn, "Panel/StartBtn");
    ORU_WIDGET(Vell::UI::Text, StartBtnDesc, "Panel/StartBtn/StartBtnDesc");
    ORU_WIDGET(Vell::RectTransform, OptionRoot, "Mask/OptionRoot");
    ORU_WIDGET(Vell::Transform, OptionList, "Mask/OptionRoot/OptionList");
    ORU_WIDGET(Vell::Button, Mask, "Mask");
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");

    // The rows, in the order of the items' parent.
    std::vector<Vell::Ref<AutoPunchItem>> AutoPunchItems;
};

// The automatic punching's settings (the keep conditions, the rate, double
// speed) and its start and stop.
class AutoPunchHoleSettingView : public Oru::Core::UI::UIViewOf<AutoPunchHoleSettingViewController> {
public:
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshItems();
    void RefreshButtons();
    void OpenOptions(const AutoPunchItem& item);
    void OnSelect(cfg::AutoPunchHoleType type);
    void OnStart();
    std::int32_t VipLevel() const;
    // The option text of a row as the model holds it.
    std::string OptionText(cfg::AutoPunchHoleType type) const;

    VeinModel* _veinModel = nullptr;
    VeinSystem* _veinSystem = nullptr;
    const Common::IPrivilegeQueries* _privilegeModel = nullptr;
};

}  // namespace App::Runtime::Growth
