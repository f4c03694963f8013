#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Oru/Core/Architecture/AbstractBases.h"
#include "Oru/Core/EventSystems/IUnregister.h"

namespace cfg {
class Tables;
}

namespace App::Runtime::Common {

// The game side of the red-dot tree: the path of every dot, and one recompute
// handler per feature event that writes a 1 or 0 into its leaf. The features
// hand it their handlers; it is the first system of the game architecture, so
// that the other systems' first events reach it.
class RedDotSystem final : public Oru::Core::Architecture::AbstractSystem {
public:
    ~RedDotSystem() override;

    static std::string root() { return "Main"; }
    static std::string Card();
    static std::string Shop();
    static std::string SevenDayLogin();
    static std::string GrowthCard();
    static std::string PushGift();
    static std::string Hero();
    static std::string Task();
    static std::string Energy();
    static std::string Dungeon();
    static std::string FirstRecharge();
    static std::string ChouKa();
    static std::string XingShang();
    static std::string GrowthSilverCard();
    static std::string GrowthGoldCard();
    static std::string HeroMain();
    static std::string Privilege();
    static std::string Equip();
    static std::string EquipWeapion();
    static std::string EquipHat();
    static std::string EquipClothes();
    static std::string EquipShoes();
    static std::string EquipRing();
    static std::string EquipSash();
    static std::string Artifact();
    static std::string Vein();
    static std::string DecorationMain();
    static std::string DailyTask();
    static std::string MainLineTask();
    static std::string OperationActivity();
    static std::string ActivityVitality();
    static std::string ActivityVitalityAM();
    static std::string ActivityVitalityPM();
    static std::string ActivityCuriosa();
    static std::string RechargeDay();
    static std::string AccruedRecharge();
    static std::string WishBox();
    static std::string WishWatchADSingleDraw();
    static std::string WishStickDoubleDraw();
    static std::string EquipResonance();
    static std::string SevenDayCelebration();
    static std::string SevenDayCelebrationDayReward();
    static std::string SevenDayCelebrationTaskReward();
    static std::string SevenDayCelebrationWelfareReward();
    static std::string SevenDayCelebrationNodeReward();
    static std::string ArtifactDungeonTokenReward();
    static std::string Pet();
    static std::string LavaSecretDungeon();
    static std::string ArtifactDungeon();
    static std::string Arena();
    static std::string GodWarDungeon();
    static std::string Wing();
    static std::string HeroAttr();
    static std::string HeroStar();
    static std::string Skin();
    static std::string Weapon();
    static std::string VeinGift();
    static std::string PubicRegion();
    static std::string LavaSecretReward();
    static std::string LavaSecretGrowthFundReward();
    static std::string GodWarDungeonGrowthFundReward();
    static std::string GodWarDungeonQuickChanllenge();
    static std::string SignLucky();
    static std::string SignLuckyTask();
    static std::string SignLuckyActivityTask();
    static std::string SignLuckyAccruedRechargeTask();
    static std::string SignLuckyCostStickTask();
    static std::string SignLuckyWelfare();
    static std::string ArenaReward();
    static std::string ArenaDayReward();
    static std::string ArenaWeekReward();
    static std::string ArenaTokenReward();
    static std::string ArenaChallengeTokenReward();
    static std::string VeinGrowthFundReward();
    static std::string WingEnhane();
    static std::string WingSpirit();

    // Composed leaves and tabs; numbers are plain decimal.
    static std::string HeroLevelUp(std::int32_t heroId);
    static std::string HeroStarUp(std::int32_t heroId);
    static std::string SevenDayCelebrationDay(std::int32_t day);
    static std::string SevenDayCelebrationDayTaskReward(std::int32_t day);
    static std::string SevenDayCelebrationDayWelfareReward(std::int32_t day);
    static std::string SevenDayCelebrationNode(std::int32_t id);

    // Writes 1 (isShow) or 0 into the leaf at Path.
    static void SentRedDot(std::string_view Path, bool isShow);
    static void SetAndSentRedDot(std::string_view Path, std::int32_t value);

    // A handler on the architecture's event T, also kept for InitRefresh.
    template <class T>
    void RegisterEvent(std::function<void()> handler) {
        AbstractSystem::RegisterEvent<T>([handler](const T&) { handler(); });
        InitRefreshAction.push_back(std::move(handler));
    }
    // Runs every kept handler once, in registration order, then forgets them.
    void InitRefresh();

    // A feature's block of handlers, registered at init. Blocks run by their
    // place, not by when they were added, so that the order of the handlers
    // (which InitRefresh and the tree's first values follow) stays one fixed
    // order across the features.
    using Handlers = std::function<void(RedDotSystem&)>;
    void AddHandlers(int place, Handlers handlers);
    // A handler on another bus than the architecture's, dropped with the system.
    void Keep(Oru::Core::EventSystems::UnregisterHandle handle);

    template <class Q>
    const Q* Query() const {
        return GetUtility<Q>();
    }
    // Whether the function of ConstantField's unlock ids is open.
    static bool IsOpen(int function);
    // The bag's count of the item with the flag; 0 without one.
    static std::int64_t CountOfFlag(const char* flag);
    // Null before the design data is read.
    static const cfg::Tables* Tables();

    std::vector<std::function<void()>> InitRefreshAction;

protected:
    void OnInit() override;

private:
    // Per instance: a rebuilt architecture's new system registers again.
    bool _init = false;
    std::vector<std::pair<int, Handlers>> handlers_;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> kept_;

    void RegisterHandlers();
};

}  // namespace App::Runtime::Common
