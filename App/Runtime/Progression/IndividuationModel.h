#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/DateTime.h"

namespace App::Runtime::Progression {

// The player's profile look as the login reply gave it.
class IndividuationModel final : public Oru::Core::Architecture::AbstractModel,
                                 public Common::IPlayerLookQueries {
public:
    std::string Name;
    std::int32_t CurrHeadPortrait = 0;
    std::int32_t CurrHeadFrame = 0;
    std::int32_t CurrNickName = 0;
    std::int32_t TodayCanRenameNum = 0;
    bool IsChangedName = false;
    std::vector<std::int32_t> AlreadyHaveHeadPortrait;
    std::map<std::int32_t, ::App::HeadFrameDataInfo> AlreadyHaveHeadFrame;
    std::map<std::int32_t, ::App::NickNameDataInfo> AlreadyHaveNickName;
    std::int64_t LastLoginTime = 0;

    void LoadData(const ::Server::GetIndividuationDataResponse* msg);
    bool IsHaveHeadPortrait(std::int32_t id) const;
    bool IsHaveHeadFrame(std::int32_t id) const { return AlreadyHaveHeadFrame.contains(id); }
    bool IsHaveNickName(std::int32_t id) const { return AlreadyHaveNickName.contains(id); }
    const ::App::NickNameDataInfo* GetNickNameInfo(std::int32_t id) const;
    Common::PlayerLook CurrentLook() const override {
        return {Name, CurrHeadPortrait, CurrHeadFrame, CurrNickName};
    }
    // The device's clock, not the server's.
    static Vell::Lang::DateTime GetNowTime() { return Vell::Lang::DateTime::Now(); }

protected:
    void OnInit() override;
};

}  // namespace App::Runtime::Progression
