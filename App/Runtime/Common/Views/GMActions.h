#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "App/Protobuf/Server.pb.h"

namespace App::Runtime::Common {

// What the developer panel does inside the features, which the shared screens may not include: the
// composition root fills these. The panel says "not available" for an empty one.
struct GMActions {
    static GMActions& Instance() {
        static GMActions actions;
        return actions;
    }

    std::function<void()> GenerateEveryEquip;
    // Ends every function guide (true) or every ordinary group (false) of the running tutorial.
    std::function<void(bool functionGuides)> EndAllGuides;
    std::function<void()> TestPower;
    std::function<void(std::int32_t chapter, bool elite)> PassChapter;
    // Adds to the mall's cumulative charge; the new total, none while no mall runs.
    std::function<std::optional<std::int64_t>(std::int32_t price)> AddRecharge;
    // Whether the guide-task chain is done; empty while no chain runs.
    std::function<std::optional<bool>()> GuideTaskChainDone;
    // Takes the server's answer to a skip of the current guide task.
    std::function<void(const ::Server::SkipCurrGuideTaskResponse&)> ApplySkippedGuideTask;
};

}  // namespace App::Runtime::Common
