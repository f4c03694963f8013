#pragma once
#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/DateTime.h"
#include "Vell/Lang/OrderedMap.h"

namespace App::Runtime::Progression {

// The player's profile look, from the login reply and the profile's replies
// and pushes. Every fill keeps what the server sent, ids the decoration
// tables lack included; repeated ids and the excess of an over-long list are
// logged and left out, end times are kept inside the calendar.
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
    // In the order the server listed them.
    Vell::Lang::OrderedMap<std::int32_t, ::App::HeadFrameDataInfo> AlreadyHaveHeadFrame;
    Vell::Lang::OrderedMap<std::int32_t, ::App::NickNameDataInfo> AlreadyHaveNickName;
    std::int64_t LastLoginTime = 0;

    // Replaces the whole profile; none leaves it empty.
    void LoadData(const ::Server::GetIndividuationDataResponse* msg);
    void Clear();
    bool IsHaveHeadPortrait(std::int32_t id) const;
    bool IsHaveHeadFrame(std::int32_t id) const { return AlreadyHaveHeadFrame.ContainsKey(id); }
    bool IsHaveNickName(std::int32_t id) const { return AlreadyHaveNickName.ContainsKey(id); }
    const ::App::NickNameDataInfo* GetNickNameInfo(std::int32_t id) const;
    Common::PlayerLook CurrentLook() const override {
        return {Name, CurrHeadPortrait, CurrHeadFrame, CurrNickName};
    }
    // The device's clock, not the server's.
    static Vell::Lang::DateTime GetNowTime() { return Vell::Lang::DateTime::Now(); }

    // The checked fills; `what` names the message in the log.
    void AddHeadPortraits(const google::protobuf::RepeatedField<std::int32_t>& ids, std::string_view what);
    void SetHeadFrames(const google::protobuf::RepeatedPtrField<::App::HeadFrameDataInfo>& frames,
                       std::string_view what);
    void SetNickNames(const google::protobuf::RepeatedPtrField<::App::NickNameDataInfo>& nickNames,
                      std::string_view what);
    void SetName(const std::string& name);
    // Id 0 is none; another id is kept only when its table has the row.
    static bool IsKnownHeadPortrait(std::int32_t id);
    static bool IsKnownHeadFrame(std::int32_t id);
    static bool IsKnownNickName(std::int32_t id);

protected:
    void OnInit() override;
};

}  // namespace App::Runtime::Progression
