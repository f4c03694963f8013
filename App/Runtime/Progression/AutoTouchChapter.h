#pragma once
#include <memory>

#include "App/Runtime/BattleModes/AutoTouchBase.h"
#include "App/Runtime/BattleModes/BattleShopCtrls.h"
#include "App/Runtime/Progression/AutoTouchChapterData.h"
#include "App/Runtime/Progression/BaseChapterBattleSystem.h"
#include "App/Runtime/Progression/ProgressionEvents.h"

namespace App::Runtime::Progression {

class EliteChapterModel;
class EliteChapterSystem;

// The auto-play of an elite chapter battle: it answers the level-up cheat
// offer, the skill shop and the elite cheats box by the player's presets.
// T is the battle model of the chapter mode it serves; the members are built
// for the elite model only.
template <class T>
class AutoTouchChapter final : public BattleModes::AutoTouchBase {
public:
    // Reads the switch at once, so auto-play is on or off before the first screen opens.
    explicit AutoTouchChapter(System::BaseChapterBattleSystem<T>& battle);

    // The screens it answers, as the battle screens register them.
    static std::type_index BattleLevelupViewType();
    static std::type_index BattleShopViewType();
    static std::type_index EliteBoxViewType();

    void Init() override;
    void Disable() override;

    void RefreshIsOpenAutoTouch(const RefreshIsOpenAutoTouchEvent& e);

    void SelectCheats();
    void SelectSkill();
    void RefreshShopCheats();
    void RefreshShopSkill();
    bool IsCanRefreshCheats() const;
    void CheatsBoxShowDetail();
    void CheatsBoxCertain();

    const AutoTouchChapterData* Data() const { return _autoTouchData.get(); }

private:
    void SelectCheatsByExecute(const BattleModes::SelectCheatsByExecuteEvent& e);
    void SelectSkillByExecute(const BattleModes::SelectSkillByExecuteEvent& e);
    // A paid refresh fits both caps: the battle's badge total and the offer's count.
    bool IsCanPayRefresh(BattleModes::RefreshShopType type, const std::vector<std::int32_t>& counts) const;
    void CountRefresh(BattleModes::RefreshShopType type, std::vector<std::int32_t>& counts);

    EliteChapterModel* _eliteChapterModel = nullptr;
    EliteChapterSystem* _eliteChapterSystem = nullptr;
    System::BaseChapterBattleSystem<T>* _baseChapterBattleSystem = nullptr;
    std::unique_ptr<AutoTouchChapterData> _autoTouchData;
    Common::Subscriptions settings_;
};

extern template class AutoTouchChapter<EliteChapterBattleModel>;

}  // namespace App::Runtime::Progression
