#pragma once
// The server's GM interface exists only in developer builds: a release client
// cannot name it, so it cannot be made to grant itself anything.
#if ORU_DEV_TOOLS
#include <cstdint>
#include <memory>
#include <string>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Common {

class GMApi final : public Oru::App::ApiBase {
public:
    // A new endpoint object on every access.
    static std::unique_ptr<GMApi> Instance() { return std::make_unique<GMApi>(); }

    // The answer comes as the pushed GMOrderResponse.
    void GMOrder(const std::string& key, std::int32_t orderId);
    // The bag follows the server's item pushes.
    void GMAddItem(std::int32_t itemID, std::int64_t itemCount, bool isShow);
    void GMSkipCurrGuideTask(Oru::App::ReplyCallback callBack);
    void PassChapter(std::int32_t chapter, Oru::App::ReplyCallback CallBack);
};

}  // namespace App::Runtime::Common
#endif
