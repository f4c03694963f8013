/*
 * Holds the state shared by the elite chapter system and the elite auto-play: progress, the
 * selected chapter and the settings. The fields are public and changing them raises no event, so
 * code that writes them must announce the change itself.
 */
#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Progression/EliteChapterApi.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Progression {

// The player's elite progress and the elite auto-play settings.
class EliteChapterModel final : public Oru::Core::Architecture::AbstractModel {
public:
    std::int32_t PassHighestChapter = 0;
    // Stays 0 without a config table, and SetPassHighestChapter then refuses every positive id.
    std::int32_t MaxChapter = 0;
    std::int32_t SelectedChapter = 1;
    // Slot 0 is the first by default; an id of 0 marks a default slot not yet filled.
    SlotMap AutoTouchCheatsFetterData;
    SlotMap AutoTouchSkillsData;
    std::int32_t AutoTouchUseCollegeBadgeRefreshCount = 0;
    std::int32_t AutoTouchUseCollegeBadgeCount = 0;
    bool IsOpenAutoTouch = false;

    std::int32_t PassingChapter() const;
    void InitEliteChapterPlayerData(const ::Server::EliteChapterDataResponse* msg);
    void UpdateRecordAutoTouchData(bool IsInit, const ::App::RecordEliteChapterAutoTouchData* data);
    // True only when the stored progress rose, which tells the caller whether to announce it.
    bool SetPassHighestChapter(std::int32_t EliteChapterID);
    const cfg::EliteChapterCfg* GetEliteChapterCfg(std::int32_t Chapterid) const;
    // The shop's equipment-box step once `passed` is the highest elite chapter passed.
    std::int32_t ShopEquipStep(std::int32_t passed) const;
    void SetIsOpenAutoTouch(bool isOpen) { IsOpenAutoTouch = isOpen; }
    void SetCollegeBadgeRefreshCount(std::int32_t num) { AutoTouchUseCollegeBadgeRefreshCount = num; }
    void SetCollegeBadgeUseCount(std::int32_t num) { AutoTouchUseCollegeBadgeCount = num; }

protected:
    void OnInit() override;
};

}  // namespace App::Runtime::Progression
