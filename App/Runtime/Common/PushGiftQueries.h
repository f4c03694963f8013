#pragma once
#include <cstdint>
#include <optional>

#include "Oru/Core/Architecture/Rules.h"

// The pushed gift packs as the main screen's entry reads them. Kept apart
// from CommerceQueries.h so the entry's few readers rebuild alone. While no
// feature registers the interface there is no pushed gift to show.
namespace App::Runtime::Common {

struct PushGiftPack {
    std::int32_t id = 0;
    // Unix seconds.
    double EndTime = 0;
};

class IPushGiftPackQueries : public Oru::Core::Architecture::IUtility {
public:
    // Among the packs not bought that end strictly after `now`, the one that
    // ends first. The caller's clock reading is passed in so that a pack
    // ending at that very moment counts as ended on both sides.
    virtual std::optional<PushGiftPack> GetMinTimeNoEndPackGift(double now) const = 0;
    // Holds back pushed-gift popups until as many ReducePopupNum calls came.
    virtual void AddStopPopupNum() = 0;
    virtual void ReducePopupNum() = 0;
    // A pushed gift pack is popping up (from its opening until the last queued one closed).
    virtual bool IsPopupIng() const = 0;
};

// The pushed gift packs changed.
struct RefreshPushGiftEvent {};

}  // namespace App::Runtime::Common
