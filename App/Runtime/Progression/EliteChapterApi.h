#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"
#include "Vell/Lang/OrderedMap.h"

namespace App::Runtime::Progression {

// Slot index to the id chosen for it, in slot order.
using SlotMap = Vell::Lang::OrderedMap<std::int32_t, std::int32_t>;

// The elite chapter service: the developer pass and the auto-play settings.
class EliteChapterApi : public Oru::App::ApiBase {
public:
#if ORU_DEV_TOOLS
    void GMPassChapter(std::int32_t chapter, Oru::App::ReplyCallback callback);
#endif
    void RecordEliteChapterAutoTouchData(bool IsOpenAutoTouch,
                                         std::int32_t AutoTouchUseCollegeBadgeRefreshCount,
                                         std::int32_t AutoTouchUseCollegeBadgeCount,
                                         const SlotMap& AutoTouchCheatsFetterData,
                                         const SlotMap& AutoTouchSkillsData,
                                         Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Progression
