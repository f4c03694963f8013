#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/GrowthCardQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Commerce {

class GrowthCardModel;

// After one card has been replaced by a claim reply.
struct GrowthCardRefreshEvent {};

// A reward of the design data as a value the caller owns (the records themselves are not copied).
cfg::item::Simple CopyReward(const cfg::item::Simple& reward);

// One position of a card's track as the screen shows it.
struct GrowthItemData {
    GrowthItemData() = default;
    GrowthItemData(const GrowthItemData& other) { *this = other; }
    GrowthItemData(GrowthItemData&&) noexcept = default;
    GrowthItemData& operator=(const GrowthItemData& other);
    GrowthItemData& operator=(GrowthItemData&&) noexcept = default;

    bool IsCanGetReward = false;  // the highest passed chapter is at least PassChapter
    std::int32_t GrowthCardId = 0;
    std::int32_t Index = 0;
    std::int32_t PassChapter = 0;
    std::vector<cfg::item::Simple> LeftSimple;   // the free reward, as a list of one
    std::vector<cfg::item::Simple> RightSimple;  // the paid rewards
    std::optional<::Server::GrowthRewardStatus> Status;
    bool IsBuy = false;

    bool FreeClaimed() const { return Status && Status->freerewardstatus(); }
    bool PaidClaimed() const { return Status && Status->paidrewardstatus(); }
};

struct GrowthTrack {
    std::vector<GrowthItemData> Items;
    bool CanClaim = false;
    std::int32_t ScrollPosition = 0;
};

// The growth cards: the server's records through its replies, each card's track and whether it has
// anything to claim, and the one-key claim.
class GrowthCardSystem final : public Oru::Core::Architecture::AbstractSystem,
                               public Common::IClearData,
                               public Common::IGrowthCardQueries,
                               public Common::IGrowthCardPresence {
public:
    // The card's track against the highest passed chapter; without a record, nothing is claimed or bought.
    GrowthTrack GetGrowthItemDataByGrowthID(std::int32_t cardId) const;
    // The same into `out`, reusing its storage.
    void GetGrowthItemDataByGrowthID(std::int32_t cardId, GrowthTrack& out) const;
    bool GetIsCanReceivedById(std::int32_t cardId) const override;
    // The tab at `position` of the GrowthCard table.
    bool GetIsUnLock(std::int32_t position) const;
    bool IsHasCard() const override;
    void ReceiveReward(std::int32_t cardId);
    void ClearData() override;

    // Each ignores a message of another type.
    void OnGrowthCardDataResponse(const google::protobuf::Message* msg);
    void OnGrowthReceiveRewardResponse(const google::protobuf::Message* msg);
    void OnGrowthReceiveRewardIndexResponse(const google::protobuf::Message* msg);

protected:
    void OnInit() override;

private:
    void OnClaimReply(const ::Server::GrowthCardInfoData& card);
    std::int32_t PassHighestChapter() const;

    GrowthCardModel* _model = nullptr;
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Commerce
