/*
 * Stores the function entries the server sends, at most one per id, and finds them again by a
 * linear search. ActivitySystem fills the model and reads it back.
 */
#include "App/Runtime/Activities/ActivityModel.h"

#include <string>

#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {

void ActivityModel::SetFunctionDatas(const ::Server::GetFunctionDataListResponse& msg) {
    // Every function is kept under its id; only the number of distinct ids is bounded.
    constexpr std::size_t kMaxFunctions = 1024;
    std::int32_t skipped = 0;
    for (const ::Server::FunctionData& data : msg.functiondatalist()) {
        const auto function = static_cast<cfg::FunctionType>(data.functionid());
        bool replaced = false;
        for (FunctionEntry& entry : FunctionDatas)
            if (entry.first == function) {
                entry.second = data;
                replaced = true;
            }
        if (replaced) continue;
        // Tested only after the search for an existing entry, so known ids are still refreshed
        // when the list is full.
        if (FunctionDatas.size() >= kMaxFunctions) {
            ++skipped;
            continue;
        }
        FunctionDatas.emplace_back(function, data);
    }
    if (skipped > 0)
        Vell::Log::Warning("activity: " + std::to_string(skipped) + " function entries past " +
                           std::to_string(kMaxFunctions) + " ids skipped");
}

// The pointer leads into the vector. Adding entries through SetFunctionDatas may move them and
// Reset destroys them, so use it at once and do not keep it.
const ::Server::FunctionData* ActivityModel::FindFunction(cfg::FunctionType function) const {
    for (const FunctionEntry& entry : FunctionDatas)
        if (entry.first == function) return &entry.second;
    return nullptr;
}

void ActivityModel::Reset() {
    FunctionDatas.clear();
    ChargeGiftData.reset();
    QuestionnaireData.reset();
    IosScoreRewardInfoData.reset();
}

}  // namespace App::Runtime::Activities
