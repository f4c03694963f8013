#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "App/Runtime/Common/Item.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {

// Each name is the item flag under which the bag publishes that currency.
enum class CommonItemEnum : std::int32_t {
    Soul = 0,
    Gold = 1,
    GemEssence = 2,
    CollegeBadge = 3,
    Stick = 4,
    Energy = 5,
    FairyStone = 6,
    VipExp = 7,
    XuanYuan = 8,
    ChiYang = 9,
    ArtifactDebris = 10,
    ChallengeToken = 11,
    TrialReel = 12,
    CharteredBook = 13,
};
const char* FlagOf(CommonItemEnum type);

// One currency cell of a top bar, on the cell's own node.
class CommonItem : public Oru::Core::UI::UIControllerOf<CommonItem, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::Image, Icon, "");
    CommonItemEnum ItemType = CommonItemEnum::Gold;
    ORU_WIDGET(Vell::UI::Text, ValueText, "");
    ORU_WIDGET(Vell::Button, AddBtn, "");
    bool IsShowCharteredBook = false;
};

// A row of currency cells that follow the bag. The cells are the CommonItem
// components below it, in tree order.
class CommonTopBaseData : public Oru::Core::UI::UIControllerOf<CommonTopBaseData, Vell::Behaviour> {
public:
    std::vector<Vell::Ref<CommonItem>> CommonItems;

    void SetCommonItemValue(std::int64_t num, const Vell::Ref<Vell::UI::Text>& text,
                            CommonItemEnum ItemEnum) const;
    // The cap the energy cell shows.
    std::int32_t EnergyLimit() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnEnergyLimit();
    std::map<std::string, ItemHasEvent::ValueListener> _commonAct;
    // A repeated item type replaces its map entry, but the replaced cell's listener
    // stays on the bag and must go with the bar like the others.
    std::vector<std::pair<std::string, ItemHasEvent::ValueListener>> _replacedAct;
    // Models live as long as the architecture; null before the privilege feature is installed.
    const IPrivilegeQueries* _privilegeModel = nullptr;
};

}  // namespace App::Runtime::Common
