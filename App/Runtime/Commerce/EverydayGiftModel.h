#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/DateTime.h"

namespace App::Runtime::Commerce {

// The day's bargain bundle as the server last described it.
class EverydayGiftModel final : public Oru::Core::Architecture::AbstractModel {
public:
    std::int64_t FirstLoginTime = 0;
    std::int64_t LastLoginTime = 0;
    std::vector<std::int32_t> AlreadyBuyChildGift;

    // The offer: the first row of the table, looked up on each call so that no row outlives a table swap.
    static const cfg::EverydayGiftCfg* GiftCfg();
    static Vell::Lang::DateTime GetNowTime();

    void LoadData(const ::Server::GetEverydayGiftDataResponse* data);
    // Replaces the bought list as sent, a list past the reply limit cut.
    void SetBought(const google::protobuf::RepeatedField<std::int32_t>& ids);
    void SetLastLoginTime(std::int64_t time);
    bool IsBought(std::int32_t id) const;
    // Account change: nothing of the previous account's is kept.
    void Reset();

protected:
    void OnInit() override;
};

}  // namespace App::Runtime::Commerce
