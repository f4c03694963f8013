#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Oru/App/Net/ApiBase.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Tutorial {

// The tutorial's progress on the server; it keeps no state.
class GuideApi : public Oru::App::ApiBase {
public:
    // A new endpoint object at every call; tests put their own maker in place.
    static std::unique_ptr<GuideApi> Instance();
    using Maker = std::unique_ptr<GuideApi> (*)();
    static void SetMaker(Maker maker);

    // The reply envelope; null or a failed task when the transport gave none.
    virtual Vell::Task<Oru::App::ReplyPtr> GetGuideData();
    // The whole completed list; the reply is not read.
    virtual void UpdateGuideData(const std::vector<std::int32_t>& list);
};

}  // namespace App::Runtime::Tutorial
