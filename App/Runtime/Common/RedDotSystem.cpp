#include "App/Runtime/Common/RedDotSystem.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/FeatureQueries.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/RedDot/RedDotMananger.h"

namespace App::Runtime::Common {
namespace {

using Oru::RedDot::Runtime::RedDotMananger;
using Unlock = ConstantField;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

bool Open(int function) {
    return StaticHelper::IsUnlockFunction(function);
}

std::int64_t CountOfFlag(const char* flag) {
    const Item* item = ItemManager::Instance()->GetItemByFlag(flag);
    return item ? item->LeftNum() : 0;
}

}  // namespace

std::string RedDotSystem::Card() {
    return root() + "/权益卡";
}
std::string RedDotSystem::Shop() {
    return root() + "/商城";
}
std::string RedDotSystem::SevenDayLogin() {
    return root() + "/七日登录";
}
std::string RedDotSystem::GrowthCard() {
    return root() + "/火柴令";
}
std::string RedDotSystem::PushGift() {
    return root() + "/触发限时礼包";
}
std::string RedDotSystem::Hero() {
    return root() + "/英雄主城页签";
}
std::string RedDotSystem::Task() {
    return root() + "/任务";
}
std::string RedDotSystem::Energy() {
    return root() + "体力";
}
std::string RedDotSystem::Dungeon() {
    return root() + "/副本";
}
std::string RedDotSystem::FirstRecharge() {
    return root() + "/首充";
}
std::string RedDotSystem::ChouKa() {
    return Shop() + "/抽卡";
}
std::string RedDotSystem::XingShang() {
    return Shop() + "/行商";
}
std::string RedDotSystem::GrowthSilverCard() {
    return GrowthCard() + "/白银令";
}
std::string RedDotSystem::GrowthGoldCard() {
    return GrowthCard() + "/黄金令";
}
std::string RedDotSystem::HeroMain() {
    return Hero() + "/英雄详情按钮";
}
std::string RedDotSystem::Privilege() {
    return root() + "/特权";
}
std::string RedDotSystem::Equip() {
    return Hero() + "/装备";
}
std::string RedDotSystem::EquipWeapion() {
    return Equip() + "/武器";
}
std::string RedDotSystem::EquipHat() {
    return Equip() + "/头盔";
}
std::string RedDotSystem::EquipClothes() {
    return Equip() + "/衣服";
}
std::string RedDotSystem::EquipShoes() {
    return Equip() + "/鞋子";
}
std::string RedDotSystem::EquipRing() {
    return Equip() + "/戒指";
}
std::string RedDotSystem::EquipSash() {
    return Equip() + "/腰带";
}
std::string RedDotSystem::Artifact() {
    return Hero() + "/神器";
}
std::string RedDotSystem::Vein() {
    return Hero() + "/经脉";
}
std::string RedDotSystem::DecorationMain() {
    return Hero() + "/装扮按钮";
}
std::string RedDotSystem::DailyTask() {
    return Task() + "/日常任务";
}
std::string RedDotSystem::MainLineTask() {
    return Task() + "/主线任务";
}
std::string RedDotSystem::OperationActivity() {
    return root() + "/运营活动";
}
std::string RedDotSystem::ActivityVitality() {
    return OperationActivity() + "/免费体力";
}
std::string RedDotSystem::ActivityVitalityAM() {
    return ActivityVitality() + "/免费体力AM";
}
std::string RedDotSystem::ActivityVitalityPM() {
    return ActivityVitality() + "/免费体力PM";
}
std::string RedDotSystem::ActivityCuriosa() {
    return OperationActivity() + "/珍品兑换";
}
std::string RedDotSystem::RechargeDay() {
    return OperationActivity() + "/积天豪礼";
}
std::string RedDotSystem::AccruedRecharge() {
    return OperationActivity() + "/累计充值";
}
std::string RedDotSystem::WishBox() {
    return OperationActivity() + "/许愿宝箱";
}
std::string RedDotSystem::WishWatchADSingleDraw() {
    return WishBox() + "/许愿宝箱免费单抽";
}
std::string RedDotSystem::WishStickDoubleDraw() {
    return WishBox() + "/许愿宝箱火柴十连";
}
std::string RedDotSystem::EquipResonance() {
    return root() + "/装备共鸣";
}
std::string RedDotSystem::SevenDayCelebration() {
    return root() + "/七日庆典";
}
std::string RedDotSystem::SevenDayCelebrationDayReward() {
    return SevenDayCelebration() + "/DayReward";
}
std::string RedDotSystem::SevenDayCelebrationTaskReward() {
    return "/TaskReward";
}
std::string RedDotSystem::SevenDayCelebrationWelfareReward() {
    return "/WelfareReward";
}
std::string RedDotSystem::SevenDayCelebrationNodeReward() {
    return SevenDayCelebration() + "/NodeReward";
}
std::string RedDotSystem::ArtifactDungeonTokenReward() {
    return root() + "/神器副本试炼令奖励";
}
std::string RedDotSystem::Pet() {
    return root() + "/宠物";
}
std::string RedDotSystem::LavaSecretDungeon() {
    return Dungeon() + "/熔火秘境";
}
std::string RedDotSystem::ArtifactDungeon() {
    return Dungeon() + "/神器试炼";
}
std::string RedDotSystem::Arena() {
    return Dungeon() + "/演武场";
}
std::string RedDotSystem::GodWarDungeon() {
    return Dungeon() + "/武神塔";
}
std::string RedDotSystem::Wing() {
    return Hero() + "/羽翼";
}
std::string RedDotSystem::HeroAttr() {
    return HeroMain() + "/属性";
}
std::string RedDotSystem::HeroStar() {
    return HeroMain() + "/升星";
}
std::string RedDotSystem::Skin() {
    return DecorationMain() + "/皮肤";
}
std::string RedDotSystem::Weapon() {
    return DecorationMain() + "/武器";
}
std::string RedDotSystem::VeinGift() {
    return Vein() + "/经脉礼包";
}
std::string RedDotSystem::PubicRegion() {
    return Vein() + "/丹田";
}
std::string RedDotSystem::LavaSecretReward() {
    return LavaSecretDungeon() + "/熔火秘境奖励";
}
std::string RedDotSystem::LavaSecretGrowthFundReward() {
    return LavaSecretDungeon() + "/熔火令奖励";
}
std::string RedDotSystem::GodWarDungeonGrowthFundReward() {
    return GodWarDungeon() + "/武神令奖励";
}
std::string RedDotSystem::GodWarDungeonQuickChanllenge() {
    return GodWarDungeon() + "/武神塔快速挑战";
}
std::string RedDotSystem::SignLucky() {
    return root() + "/签运";
}
std::string RedDotSystem::SignLuckyTask() {
    return SignLucky() + "/任务";
}
std::string RedDotSystem::SignLuckyActivityTask() {
    return SignLuckyTask() + "/活跃";
}
std::string RedDotSystem::SignLuckyAccruedRechargeTask() {
    return SignLuckyTask() + "/累充";
}
std::string RedDotSystem::SignLuckyCostStickTask() {
    return SignLuckyTask() + "/消费";
}
std::string RedDotSystem::SignLuckyWelfare() {
    return SignLucky() + "/免费礼包";
}
std::string RedDotSystem::ArenaReward() {
    return Arena() + "/演武场奖励";
}
std::string RedDotSystem::ArenaDayReward() {
    return ArenaReward() + "/演武场日奖励";
}
std::string RedDotSystem::ArenaWeekReward() {
    return ArenaReward() + "/演武场周奖励";
}
std::string RedDotSystem::ArenaTokenReward() {
    return Arena() + "/演武场演武令";
}
std::string RedDotSystem::ArenaChallengeTokenReward() {
    return Arena() + "/演武场挑战令";
}
std::string RedDotSystem::VeinGrowthFundReward() {
    return Vein() + "/经脉令";
}
std::string RedDotSystem::WingEnhane() {
    return Wing() + "/羽翼进阶";
}
std::string RedDotSystem::WingSpirit() {
    return Wing() + "/羽翼羽灵";
}

std::string RedDotSystem::HeroLevelUp(std::int32_t heroId) {
    return HeroAttr() + "/升级" + std::to_string(heroId);
}
std::string RedDotSystem::HeroStarUp(std::int32_t heroId) {
    return HeroStar() + "/升星" + std::to_string(heroId);
}
std::string RedDotSystem::SevenDayCelebrationDay(std::int32_t day) {
    return SevenDayCelebrationDayReward() + "第" + std::to_string(day) + "天";
}
std::string RedDotSystem::SevenDayCelebrationDayTaskReward(std::int32_t day) {
    return SevenDayCelebrationDay(day) + SevenDayCelebrationTaskReward() + "第" + std::to_string(day) + "天";
}
std::string RedDotSystem::SevenDayCelebrationDayWelfareReward(std::int32_t day) {
    return SevenDayCelebrationDay(day) + SevenDayCelebrationWelfareReward() + "第" + std::to_string(day) +
           "天";
}
std::string RedDotSystem::SevenDayCelebrationNode(std::int32_t id) {
    return SevenDayCelebrationNodeReward() + "/节点" + std::to_string(id);
}

RedDotSystem::~RedDotSystem() {
    if (itemChange_) itemChange_->Unregister();
}

void RedDotSystem::SentRedDot(std::string_view Path, bool isShow) {
    SetAndSentRedDot(Path, isShow ? 1 : 0);
}

void RedDotSystem::SetAndSentRedDot(std::string_view Path, std::int32_t value) {
    if (auto tree = RedDotMananger::Instance(); tree.IsAlive()) tree->ChangeValue(Path, value);
}

void RedDotSystem::InitRefresh() {
    std::vector<std::function<void()>> handlers = std::move(InitRefreshAction);
    InitRefreshAction.clear();
    for (const auto& h : handlers) h();
}

void RedDotSystem::OnInit() {
    if (_init) return;
    RegisterHandlers();
    _init = true;
}

const std::pair<std::string, std::string>& RedDotSystem::HeroPaths(std::int32_t heroId) {
    auto it = heroPaths_.find(heroId);
    if (it == heroPaths_.end())
        it = heroPaths_.emplace(heroId, std::pair(HeroLevelUp(heroId), HeroStarUp(heroId))).first;
    return it->second;
}

void RedDotSystem::HeroLevelCheck() {
    const auto* heroes = Query<IHeroQueries>();
    if (!heroes) return;
    for (std::size_t i = 0, n = heroes->HeroCount(); i < n; ++i) {
        const HeroDotState hero = heroes->Hero(i);
        SentRedDot(HeroPaths(hero.id).first, hero.Level < hero.MaxLevel && hero.UnLock &&
                                                 StaticHelper::IsEnoughBySimples(hero.UpNextLevelExpend));
    }
}

void RedDotSystem::HeroStarCheck() {
    const auto* heroes = Query<IHeroQueries>();
    if (!heroes) return;
    const auto bag = ItemManager::Instance();
    for (std::size_t i = 0, n = heroes->HeroCount(); i < n; ++i) {
        const HeroDotState hero = heroes->Hero(i);
        const cfg::item::Simple* cost = hero.UpStarConsume;
        SentRedDot(HeroPaths(hero.id).second, cost != nullptr && bag->GetItemCount(cost->Id) >= cost->Num);
    }
}

void RedDotSystem::RegisterHandlers() {
    // 1
    RegisterEvent<CardRewardStatusChangeEvent>([this] {
        const auto* q = Query<ICardQueries>();
        SentRedDot(Card(), q && q->HaveCanReceiveReward());
    });
    // 2
    RegisterEvent<ShopBoxFreeNumChangeEvent>([this] {
        const auto* q = Query<IShopQueries>();
        if (!q) return SentRedDot(ChouKa(), false);
        const std::int64_t pet = Open(Unlock::UnlockPet) ? q->FreeLotteryPetNum() : 0;
        SentRedDot(ChouKa(), pet + q->FreeLotteryEquipNum() + q->FreeLotteryCheatsNum() >= 1 &&
                                 Open(Unlock::UnlockShop));
    });
    // 3
    RegisterEvent<ShopXingShangRedDotStatusChangeEvent>([this] {
        const auto* q = Query<IShopQueries>();
        SentRedDot(XingShang(), q && q->IsShowXingShangRedDot() && Open(Unlock::UnlockShop));
    });
    // 4
    RegisterEvent<SevenDayLoginRewardReceiveStatusChangeEvent>([this] {
        const auto* q = Query<ISevenDayLoginQueries>();
        SentRedDot(SevenDayLogin(), q && !q->TodayIsReceived());
    });
    // 5
    RegisterEvent<GrowthCardRedDotEvent>([this] {
        const auto* q = Query<IGrowthCardQueries>();
        SentRedDot(GrowthSilverCard(), q && q->GetIsCanReceivedById(3001));
        SentRedDot(GrowthGoldCard(), q && q->GetIsCanReceivedById(3002));
    });
    // 6
    RegisterEvent<PushGiftRedEvent>([this] {
        const auto* q = Query<IPushGiftQueries>();
        SentRedDot(PushGift(), q && q->IsHasNewGift());
    });
    // 7, 8
    RegisterEvent<HeroUpLevelRedEvent>([this] { HeroLevelCheck(); });
    RegisterEvent<HeroUpStarRedEvent>([this] { HeroStarCheck(); });
    // 9: on the global bus, and not kept for InitRefresh.
    itemChange_ = Oru::Core::EventSystems::TypeEventSystem::Global().Register<UpdateItemDataEvent>(
        [this](const UpdateItemDataEvent&) {
            HeroLevelCheck();
            HeroStarCheck();
        });
    // 10
    RegisterEvent<PrivilegeLevelUp>([this] {
        const auto* q = Query<IPrivilegeQueries>();
        SentRedDot(Privilege(), q && q->IsHasRedDot());
    });
    // 11: the equipment system writes its six slot leaves itself.
    RegisterEvent<CheckEquipRedDot>([this] {
        if (auto* q = GetUtility<IEquipQueries>()) q->IsEquipRedDot();
    });
    // 12, 13
    RegisterEvent<CheckWingRedDotEvent>([this] {
        const auto* q = Query<IWingQueries>();
        SentRedDot(WingEnhane(), q && q->IsWingRedDot());
    });
    RegisterEvent<CheckWingSpiritRedDotEvent>([this] {
        const auto* q = Query<IWingQueries>();
        SentRedDot(WingSpirit(), q && q->SpiritRedDot());
    });
    // 14, 15
    RegisterEvent<DailyTaskRewardReceiveStatusChangeEvent>([this] {
        const auto* q = Query<ITaskQueries>();
        SentRedDot(DailyTask(), q && q->HaveCanReceiveRewardTask(true, cfg::TaskType::Daily));
    });
    RegisterEvent<MainLineTaskRewardReceiveStatusChangeEvent>([this] {
        const auto* q = Query<ITaskQueries>();
        SentRedDot(MainLineTask(), q && q->HaveCanReceiveRewardTask(true, cfg::TaskType::MainLine));
    });
    using Activity = cfg::OperationActivityType;
    const auto activityOpen = [this](Activity a) -> const IOperationActivityQueries* {
        const auto* q = Query<IOperationActivityQueries>();
        return q && q->OperationActivityIsOpen(a) ? q : nullptr;
    };
    // 16
    RegisterEvent<RefreshVitalityStateEvent>([this, activityOpen] {
        const auto* q = activityOpen(Activity::VitalityType);
        SentRedDot(ActivityVitalityAM(), q && !q->VitalityAMReceive() && q->VitalityAMIsOpen());
        SentRedDot(ActivityVitalityPM(), q && !q->VitalityPMReceive() && q->VitalityPMIsOpen());
    });
    // 17 to 21
    RegisterEvent<CuriosaRewardRedDotEvent>([this, activityOpen] {
        const auto* q = activityOpen(Activity::CuriosaExchange);
        SentRedDot(ActivityCuriosa(), q && !q->IsReceiveCuriosaReward());
    });
    RegisterEvent<RechargeDayRedDotEvent>([this, activityOpen] {
        const auto* q = activityOpen(Activity::RechargeDay);
        SentRedDot(RechargeDay(), q && q->RechargeDayIsReward());
    });
    RegisterEvent<AccruedRechageRewardRedEvent>([this, activityOpen] {
        const auto* q = activityOpen(Activity::AccruedRecharge);
        SentRedDot(AccruedRecharge(), q && q->CheckAccruedRechageRewardRedDot());
    });
    RegisterEvent<FreeSingleLotteryNumRedDotEvent>([this, activityOpen] {
        const auto* q = activityOpen(Activity::WishBox);
        SentRedDot(WishWatchADSingleDraw(), q && q->FreeSingleLotteryNum() > 0);
    });
    RegisterEvent<UseStickTenLotteryNumRedDotEvent>([this, activityOpen] {
        const auto* q = activityOpen(Activity::WishBox);
        SentRedDot(WishStickDoubleDraw(), q && q->UseStickTenLotteryNum() > 0);
    });
    // 22, 23: one leaf, two rules; a new artifact lights it even while locked.
    RegisterEvent<ArtifactCanUpLevelOrStarEvent>([this] {
        const auto* q = Query<IArtifactQueries>();
        SentRedDot(Artifact(),
                   q && (q->HaveArtifactCanUpLevelOrStar() || q->IsHaveNewArtifact()) && q->IsUnlock());
    });
    RegisterEvent<GetNewArtifactEvent>([this] {
        const auto* q = Query<IArtifactQueries>();
        SentRedDot(Artifact(),
                   q && (q->IsHaveNewArtifact() || (q->HaveArtifactCanUpLevelOrStar() && q->IsUnlock())));
    });
    // 24
    RegisterEvent<EquipResonanceRedDotEvent>([this] {
        const auto* q = Query<IEquipQueries>();
        SentRedDot(EquipResonance(), q && q->IsEquipResonanceLevelUp());
    });
    // 25 to 27: the task table's days for both day leaves, the node table's ids.
    RegisterEvent<SevenDayCelebrationTaskRewardRedDotEvent>([this] {
        const auto* q = Query<ISevenDayCelebrationQueries>();
        const cfg::Tables* t = Tables();
        if (!t || !t->SevenDayCelebrationTaskData()) return;
        for (const auto* row : t->SevenDayCelebrationTaskData()->DataList())
            SentRedDot(SevenDayCelebrationDayTaskReward(row->Day), q && q->IsTaskDayReward(row->Day));
    });
    RegisterEvent<SevenDayCelebrationWelfareRewardRedDotEvent>([this] {
        const auto* q = Query<ISevenDayCelebrationQueries>();
        const cfg::Tables* t = Tables();
        if (!t || !t->SevenDayCelebrationTaskData()) return;
        for (const auto* row : t->SevenDayCelebrationTaskData()->DataList())
            SentRedDot(SevenDayCelebrationDayWelfareReward(row->Day), q && q->IsWalfDayReward(row->Day));
    });
    RegisterEvent<SevenDayCelebrationNodeRewardRedDotEvent>([this] {
        const auto* q = Query<ISevenDayCelebrationQueries>();
        const cfg::Tables* t = Tables();
        if (!t || !t->SevenDayCelebrationNodeReward()) return;
        for (const auto* row : t->SevenDayCelebrationNodeReward()->DataList())
            SentRedDot(SevenDayCelebrationNode(row->ID), q && q->GetNodeRewardState(row->ID) == 1);
    });
    // 28
    RegisterEvent<DecorationRedDotEvent>([this] {
        const auto* q = Query<IDecorationQueries>();
        SentRedDot(Skin(), q && q->SkinRedCount() > 0);
        SentRedDot(Weapon(), q && q->WeaponRedCount() > 0);
    });
    // 29
    RegisterEvent<ArtifactDungeonTokenRewardReddotEvent>([this] {
        const auto* q = Query<IArtifactDungeonQueries>();
        SentRedDot(ArtifactDungeonTokenReward(), q && q->IsAritfactdungeonTokenReward());
    });
    // 30: the first free daily gift, only where paying is on.
    RegisterEvent<VeinGiftUpdateEvent>([this] {
        const auto* q = Query<IVeinQueries>();
        const cfg::Tables* t = Tables();
        const cfg::VeinEveryDayGiftCfg* free = nullptr;
        if (t && t->VeinEveryDayGift())
            for (const auto* row : t->VeinEveryDayGift()->DataList())
                if (row->IsFree) {
                    free = row;
                    break;
                }
        SentRedDot(VeinGift(), q && free && q->IsUnlock() && q->GetGiftBoughtNum(free->Id) == 0 &&
                                   StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed());
    });
    // 31
    RegisterEvent<PetLevelUpRedDotEvent>([this] {
        const auto* q = Query<IPetQueries>();
        SentRedDot(Pet(), q && q->IsContentLevelUpPet());
    });
    // 32
    RegisterEvent<TodayNotEnterEnergyEvent>([this] {
        const auto* shop = Query<IShopQueries>();
        const auto* chapter = Query<IChapterQueries>();
        SentRedDot(Energy(),
                   shop && chapter && !shop->TodayIsEnterBuyEnergy() && chapter->PassingChapter() > 9);
    });
    // 33
    RegisterEvent<HaveLavaSecretRewardCanReceiveEvent>([this] {
        const auto* q = Query<ILavaSecretDungeonQueries>();
        SentRedDot(LavaSecretReward(), q && q->HaveRewardCanReceive());
    });
    // 34 to 37
    RegisterEvent<SignLuckyActivityTaskRedDotEvent>([this] {
        const auto* q = Query<IOperationActivityQueries>();
        SentRedDot(SignLuckyActivityTask(), q && q->ActivityTaskIsReceive());
    });
    RegisterEvent<SignLuckyAccruedRechargeTaskRedDotEvent>([this] {
        const auto* q = Query<IOperationActivityQueries>();
        SentRedDot(SignLuckyAccruedRechargeTask(), q && q->AccruedRechargeRewardIsReceive());
    });
    RegisterEvent<SignLuckyCostStickTaskRedDotEvent>([this] {
        const auto* q = Query<IOperationActivityQueries>();
        SentRedDot(SignLuckyCostStickTask(), q && q->CostStickRewardIsReceive());
    });
    RegisterEvent<SignLuckyWelfareRedDotEvent>([this] {
        const auto* q = Query<IOperationActivityQueries>();
        SentRedDot(SignLuckyWelfare(), q && q->IsFreeOfChargeWelfare());
    });
    // 38, 39
    RegisterEvent<ArenaDayRewardRedDotEvent>([this] {
        const auto* q = Query<IArenaQueries>();
        SentRedDot(ArenaDayReward(), q && q->IsContentDayReeward());
    });
    RegisterEvent<ArenaWeekRewardRedDotEvent>([this] {
        const auto* q = Query<IArenaQueries>();
        SentRedDot(ArenaWeekReward(), q && q->IsContentWeekReeward());
    });
    // 40, 41: a flag the bag lacks counts 0.
    RegisterEvent<ChallengeTokenRedDotEvent>([this] {
        const cfg::Tables* t = Tables();
        const std::int64_t limit =
            t && t->Vertical() ? t->Vertical()->Row().ArenaChallengeTokenContentLimit : 0;
        SentRedDot(ArenaChallengeTokenReward(),
                   CountOfFlag(ItemFlag::ChallengeToken) >= limit && Open(Unlock::UnlockArena));
    });
    RegisterEvent<ArtifactDungeonTrailReelChangeEvent>([this] {
        const cfg::Tables* t = Tables();
        const std::int64_t limit = t && t->Vertical() ? t->Vertical()->Row().EverydayTrialReelLimit : 0;
        SentRedDot(ArtifactDungeon(),
                   CountOfFlag(ItemFlag::TrialReel) >= limit && Open(Unlock::UnlockArtifactDungeon));
    });
    // 42: from floor 4 on.
    RegisterEvent<GodWarDungeonCanFastChallengeEvent>([this] {
        const auto* q = Query<IGodWarDungeonQueries>();
        const cfg::GodWarDungeonCfg* highest = q ? q->HighestGodWarDungeonCfg() : nullptr;
        SentRedDot(GodWarDungeonQuickChanllenge(), Open(Unlock::UnlockGodWarDungeon) && q &&
                                                       !q->TodayIsChallenge() && highest &&
                                                       highest->DungeonID - 2 > 1);
    });
    // 43
    RegisterEvent<CanUpPubicRegionRedDotEvent>([this] {
        const auto* q = Query<IVeinQueries>();
        const cfg::Tables* t = Tables();
        const cfg::PubicRegionLevelCfg* row = q && t && t->PubicRegionLevel()
                                                  ? t->PubicRegionLevel()->GetOrDefault(q->PubicRegionLevel())
                                                  : nullptr;
        SentRedDot(PubicRegion(),
                   row && q->CurPunchHoleCount() >= row->NeedPunchHoleNum &&
                       ItemManager::Instance()->IsEnough(row->UpLevelCost.Id, row->UpLevelCost.Num) &&
                       !q->IsUpdatingPubicRegionLevel());
    });
    // 44 to 47
    RegisterEvent<ArenaTokenRedDotEvent>([this] {
        const auto* q = Query<IArenaQueries>();
        SentRedDot(ArenaTokenReward(), q && q->IsArenaTokenReward());
    });
    RegisterEvent<VeinGrowthFundRedDotEvent>([this] {
        const auto* q = Query<IVeinQueries>();
        SentRedDot(VeinGrowthFundReward(), q && q->IsGrowthFundReward());
    });
    RegisterEvent<LavaSecretGrowthFundRedDotEvent>([this] {
        const auto* q = Query<ILavaSecretDungeonQueries>();
        SentRedDot(LavaSecretGrowthFundReward(), q && q->IsGrowthFundReward());
    });
    RegisterEvent<GodWarDungeonGrowthFundRedDotEvent>([this] {
        const auto* q = Query<IGodWarDungeonQueries>();
        SentRedDot(GodWarDungeonGrowthFundReward(), q && q->IsGrowthFundReward());
    });
}

}  // namespace App::Runtime::Common
