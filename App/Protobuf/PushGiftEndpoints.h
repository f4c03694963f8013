#pragma once
#include "App/Protobuf/Endpoints.h"

// The push-gift request paths, as Endpoints.h writes the others: kept apart
// so that the few senders and the play server rebuild alone.
namespace Oru::Endpoints {

inline constexpr Endpoint kGetAlreadyPushGiftData{"api/v1/PushGift/GetAlreadyPushGiftData",
                                                  "GetAlreadyPushGiftDataRequest"};
inline constexpr Endpoint kPushGiftCheckProp{"api/v1/PushGift/PushGiftCheckProp", "PushGiftCheckPropRequest"};
inline constexpr Endpoint kPushGiftCheckLogin{"api/v1/PushGift/PushGiftCheckLogin",
                                              "PushGiftCheckLoginRequest"};

}  // namespace Oru::Endpoints
