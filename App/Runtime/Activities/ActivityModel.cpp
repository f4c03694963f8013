#include "App/Runtime/Activities/ActivityModel.h"

#include <string>

#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {

void ActivityModel::SetFunctionDatas(const ::Server::GetFunctionDataListResponse& msg) {
    std::int32_t skipped = 0;
    for (const ::Server::FunctionData& data : msg.functiondatalist()) {
        const std::int32_t id = data.functionid();
        // Only the functions this client knows are kept, so a huge or forged list stays two entries.
        if (id != static_cast<std::int32_t>(cfg::FunctionType::ChargeGiftFunc) &&
            id != static_cast<std::int32_t>(cfg::FunctionType::Questionnaire)) {
            ++skipped;
            continue;
        }
        const auto function = static_cast<cfg::FunctionType>(id);
        bool replaced = false;
        for (FunctionEntry& entry : FunctionDatas)
            if (entry.first == function) {
                entry.second = data;
                replaced = true;
            }
        if (!replaced) FunctionDatas.emplace_back(function, data);
    }
    if (skipped > 0)
        Vell::Log::Warning("activity: " + std::to_string(skipped) +
                           " function entries of unknown ids skipped");
}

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
