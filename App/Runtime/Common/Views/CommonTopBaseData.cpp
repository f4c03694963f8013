/*
 * Keeps a bar of currency cells in step with the player's items. Awake gives each cell a listener
 * on its item's amount and stores it under the item's flag; OnDestroy uses those records to take
 * the listeners off again. A change of the energy limit arrives as a separate event and reruns the
 * stored energy listener. All paths end in SetCommonItemValue, which formats the text according to
 * the kind of item.
 */
#include "App/Runtime/Common/Views/CommonTopBaseData.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CurrentPrivilege.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {
namespace {

ORU_REGISTER_COMPONENT(CommonItem, .Field("ItemType", &CommonItem::ItemType)
                                       .Field("IsShowCharteredBook", &CommonItem::IsShowCharteredBook));
ORU_REGISTER_COMPONENT(CommonTopBaseData);

// Indexed by the numeric value of CommonItemEnum, so the order has to follow the enum: value 5
// gives "Energy".
constexpr const char* kFlags[] = {"Soul",           "Gold",           "GemEssence", "CollegeBadge", "Stick",
                                  "Energy",         "FairyStone",     "VipExp",     "XuanYuan",     "ChiYang",
                                  "ArtifactDebris", "ChallengeToken", "TrialReel",  "CharteredBook"};

}  // namespace

const char* FlagOf(CommonItemEnum type) {
    const auto i = static_cast<std::size_t>(type);
    // A negative value turns into a huge index in the cast, so it too yields the empty flag.
    return i < std::size(kFlags) ? kFlags[i] : "";
}

std::int32_t CommonTopBaseData::EnergyLimit() const {
    // Falls back to the current privilege's limit when no query utility was registered.
    return _privilegeModel ? _privilegeModel->EnergyLimit() : CurrentPrivilege::Get().EnergyLimit;
}

void CommonTopBaseData::Awake() {
    using Oru::Core::EventSystems::IUnregisterExtension;
    _privilegeModel = GameArchitecture::Interface().GetUtility<IPrivilegeQueries>();
    // The handler captures this, so its registration is tied to the game object's destruction;
    // OnDestroy below handles just the item listeners.
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        GameArchitecture::Interface().RegisterEvent<PrivilegeEnergyLimitEvent>(
            [this](const PrivilegeEnergyLimitEvent&) { OnEnergyLimit(); }),
        gameObject());
    CommonItems = gameObject()->GetComponentsInChildren<CommonItem>(true);
    auto bag = ItemManager::Instance();
    const bool chartered = StaticHelper::WatchADByCostItem();
    for (const Vell::Ref<CommonItem>& cell : CommonItems) {
        // Has to come before the flag and type are read, as both the item and the formatting
        // follow from the changed type.
        if (cell->IsShowCharteredBook && chartered) cell->ItemType = CommonItemEnum::CharteredBook;
        const std::string flag = FlagOf(cell->ItemType);
        const Vell::Ref<Vell::UI::Text> text = cell->ValueText;
        const CommonItemEnum type = cell->ItemType;
        ItemHasEvent::ValueListener listener = [this, text, type](std::int64_t num) {
            SetCommonItemValue(num, text, type);
        };
        // Two cells can show the same item. The map then holds the later listener and the earlier
        // one moves to _replacedAct, so that OnDestroy can still find and remove it.
        if (auto [it, fresh] = _commonAct.try_emplace(flag, listener); !fresh) {
            _replacedAct.emplace_back(flag, std::move(it->second));
            it->second = listener;
        }
        // An unknown flag leaves the cell without icon or updates, though its button is still set
        // up below.
        if (ItemHasEvent* item = bag->GetItemHasEventByFlag(flag)) {
            if (item->Cfg()) ItemCfgEx::SetItemIconSprite(*item->Cfg(), cell->Icon);
            item->RegisterOnValueChangedWithInitValue(listener);
        }
        const bool energy = type == CommonItemEnum::Energy;
        if (cell->AddBtn.IsAlive()) {
            // Energy is the one item with a purchase view here, so the add button is hidden on
            // other cells.
            cell->AddBtn->gameObject()->SetActive(energy);
            if (energy)
                StaticHelper::BtnAddlistener(cell->AddBtn,
                                             [] { Oru::Core::UI::UIManager::OpenByName("BuyEnergyView"); });
        }
    }
}

void CommonTopBaseData::OnDestroy() {
    auto bag = ItemManager::Instance();
    // The listeners capture this, and the items can outlive the bar, so leaving one registered
    // would let a later change call into a destroyed object.
    for (const auto& [flag, listener] : _commonAct)
        if (ItemHasEvent* item = bag->GetItemHasEventByFlag(flag)) item->UnRegisterOnValueChanged(listener);
    for (const auto& [flag, listener] : _replacedAct)
        if (ItemHasEvent* item = bag->GetItemHasEventByFlag(flag)) item->UnRegisterOnValueChanged(listener);
    _commonAct.clear();
    _replacedAct.clear();
}

// A new limit does not alter the amount, so no item listener fires by itself. The stored one is
// run by hand with the present amount, or 0 without an energy item.
void CommonTopBaseData::OnEnergyLimit() {
    const auto it = _commonAct.find("Energy");
    if (it == _commonAct.end()) return;
    const Item* energy = ItemManager::Instance()->GetItemByFlag("Energy");
    it->second(energy ? energy->LeftNum() : 0);
}

void CommonTopBaseData::SetCommonItemValue(std::int64_t num, const Vell::Ref<Vell::UI::Text>& text,
                                           CommonItemEnum ItemEnum) const {
    // An amount can change while the cell's text is already gone.
    if (!text.IsAlive()) return;
    switch (ItemEnum) {
        case CommonItemEnum::TrialReel: {
            // Ignores num and reads the amount from the item itself; with 3 left and a daily limit
            // of 5 the text is "3/5". A missing item or table counts as 0.
            const Item* reel = ItemManager::Instance()->GetItemByFlag("TrialReel");
            const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
            const std::int32_t limit = t && t->Vertical() ? t->Vertical()->EverydayTrialReelLimit() : 0;
            text->text(std::to_string(reel ? reel->LeftNum() : 0) + "/" + std::to_string(limit));
            return;
        }
        case CommonItemEnum::Energy:
            // Just the amount is coloured; the limit is read afresh each time, which is why
            // rerunning the listener is enough after a limit change.
            text->text("<color=#49FF8B>" + StaticHelper::LongFormat(num, false, false) + "</color>/" +
                       std::to_string(EnergyLimit()));
            return;
        default:
            text->text(StaticHelper::LongFormat(num, false, false));
    }
}

}  // namespace App::Runtime::Common
