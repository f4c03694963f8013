/*
 * Packs the elite auto-play settings into one protobuf request and hands it to the base class's
 * Send together with the caller's callback, which receives the reply.
 */
#include "App/Runtime/Progression/EliteChapterApi.h"
#include "App/Protobuf/Endpoints.h"

#include <utility>

namespace App::Runtime::Progression {

void EliteChapterApi::RecordEliteChapterAutoTouchData(bool IsOpenAutoTouch,
                                                      std::int32_t AutoTouchUseCollegeBadgeRefreshCount,
                                                      std::int32_t AutoTouchUseCollegeBadgeCount,
                                                      const SlotMap& AutoTouchCheatsFetterData,
                                                      const SlotMap& AutoTouchSkillsData,
                                                      Oru::App::ReplyCallback callback) {
    ::Client::RecordEliteChapterAutoTouchDataRequest req;
    ::App::RecordEliteChapterAutoTouchData* data = req.mutable_autotouchdata();
    // Setting a field marks it present even when the value is false or 0, so the receiving side
    // can tell a setting that is switched off from one that was left out.
    data->set_isopenautotouch(IsOpenAutoTouch);
    data->set_autotouchusecollegebadgerefreshcount(AutoTouchUseCollegeBadgeRefreshCount);
    data->set_autotouchusecollegebadgecount(AutoTouchUseCollegeBadgeCount);
    // Entries go out in the map's slot order as key and value pairs; an empty map adds none,
    // leaving the list empty.
    for (const auto& [key, value] : AutoTouchCheatsFetterData) {
        ::App::DictionaryKeyIntValueIntData* e = data->add_autotouchcheatsfetterdata();
        e->set_key(key);
        e->set_value(value);
    }
    for (const auto& [key, value] : AutoTouchSkillsData) {
        ::App::DictionaryKeyIntValueIntData* e = data->add_autotouchskillsdata();
        e->set_key(key);
        e->set_value(value);
    }
    Send(Oru::Endpoints::kRecordEliteChapterAutoTouchData, req, std::move(callback));
}

}  // namespace App::Runtime::Progression
