#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Activities {

// The state of the small server-run activities, each replaced whole by the
// server's messages; the client never edits it.
class ActivityModel final : public Oru::Core::Architecture::AbstractModel {
public:
    using FunctionEntry = std::pair<cfg::FunctionType, ::Server::FunctionData>;

    // In first-insertion order; an entry is replaced by its id, never removed.
    std::vector<FunctionEntry> FunctionDatas;
    std::optional<::Server::ChargeGiftData> ChargeGiftData;
    std::optional<::Server::QuestionnaireData> QuestionnaireData;
    std::optional<::App::IosScoreRewardInfoData> IosScoreRewardInfoData;

    // Adds or replaces each entry of a known function; others are logged and skipped.
    void SetFunctionDatas(const ::Server::GetFunctionDataListResponse& msg);
    const ::Server::FunctionData* FindFunction(cfg::FunctionType function) const;
    void Reset();

protected:
    void OnInit() override {}
};

}  // namespace App::Runtime::Activities
