#pragma once

// The features' architecture events that change a red dot. A feature sends
// its event whenever the state behind the dot may have changed; the events
// carry nothing, since the dots are recomputed from the features' state
// (the level-up carries its levels for the screens that show them).
#include <cstdint>

namespace App::Runtime::Common {

struct CardRewardStatusChangeEvent {};
struct ShopBoxFreeNumChangeEvent {};
struct ShopXingShangRedDotStatusChangeEvent {};
struct SevenDayLoginRewardReceiveStatusChangeEvent {};
struct GrowthCardRedDotEvent {};
struct PushGiftRedEvent {};
struct HeroUpLevelRedEvent {};
struct HeroUpStarRedEvent {};
struct PrivilegeLevelUp {
    std::int32_t LastLevel = 0;
    std::int32_t CurLevel = 0;
};
struct CheckEquipRedDot {};
struct CheckWingRedDotEvent {};
struct CheckWingSpiritRedDotEvent {};
struct DailyTaskRewardReceiveStatusChangeEvent {};
struct MainLineTaskRewardReceiveStatusChangeEvent {};
struct RefreshVitalityStateEvent {};
struct CuriosaRewardRedDotEvent {};
struct RechargeDayRedDotEvent {};
struct AccruedRechageRewardRedEvent {};
struct FreeSingleLotteryNumRedDotEvent {};
struct UseStickTenLotteryNumRedDotEvent {};
struct ArtifactCanUpLevelOrStarEvent {};
struct GetNewArtifactEvent {};
struct EquipResonanceRedDotEvent {};
struct SevenDayCelebrationTaskRewardRedDotEvent {};
struct SevenDayCelebrationWelfareRewardRedDotEvent {};
struct SevenDayCelebrationNodeRewardRedDotEvent {};
struct DecorationRedDotEvent {};
struct ArtifactDungeonTokenRewardReddotEvent {};
struct VeinGiftUpdateEvent {};
struct PetLevelUpRedDotEvent {};
struct TodayNotEnterEnergyEvent {};
struct HaveLavaSecretRewardCanReceiveEvent {};
struct SignLuckyActivityTaskRedDotEvent {};
struct SignLuckyAccruedRechargeTaskRedDotEvent {};
struct SignLuckyCostStickTaskRedDotEvent {};
struct SignLuckyWelfareRedDotEvent {};
struct ArenaDayRewardRedDotEvent {};
struct ArenaWeekRewardRedDotEvent {};
struct ChallengeTokenRedDotEvent {};
struct ArtifactDungeonTrailReelChangeEvent {};
struct GodWarDungeonCanFastChallengeEvent {};
struct CanUpPubicRegionRedDotEvent {};
struct ArenaTokenRedDotEvent {};
struct VeinGrowthFundRedDotEvent {};
struct LavaSecretGrowthFundRedDotEvent {};
struct GodWarDungeonGrowthFundRedDotEvent {};

}  // namespace App::Runtime::Common
