/*
 * Names the dots by path and carries values and feature handlers to the red-dot tree. Nearly every
 * path is its parent's path plus one segment, so the writer of a dot and the widget showing it
 * agree by calling the same function. Features queue blocks with AddHandlers before OnInit, which
 * sorts and runs them; the handlers a block passes to RegisterEvent also land in
 * InitRefreshAction, from which InitRefresh gives the dots their first values. Writes go through
 * SetAndSentRedDot, which needs a live tree.
 */
#include "App/Runtime/Common/RedDotSystem.h"

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/Core/RedDot/RedDotMananger.h"

namespace App::Runtime::Common {
namespace {

using Oru::RedDot::Runtime::RedDotMananger;

}  // namespace

const cfg::Tables* RedDotSystem::Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

bool RedDotSystem::IsOpen(int function) {
    return StaticHelper::IsUnlockFunction(function);
}

std::int64_t RedDotSystem::CountOfFlag(const char* flag) {
    const Item* item = ItemManager::Instance()->GetItemByFlag(flag);
    return item ? item->LeftNum() : 0;
}

std::string RedDotSystem::Card() {
    return root() + "/权益卡";
}
// Also the parent of ChouKa() and XingShang(): changing this segment moves their paths too, as
// with the other paths that serve as parents here.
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
// Shares its last segment with Weapon() but not its parent: this one is "Main/英雄主城页签/装备/武器", the
// other "Main/英雄主城页签/装扮按钮/武器". The two dots stay apart only through the full path.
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
// A suffix rather than a full path: SevenDayCelebrationDayTaskReward appends it to a day's path.
// Passed to the tree alone it would lack the "Main" root.
std::string RedDotSystem::SevenDayCelebrationTaskReward() {
    return "/TaskReward";
}
// A suffix like SevenDayCelebrationTaskReward(), completed by SevenDayCelebrationDayWelfareReward.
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
// Groups the day and week rewards one level below Arena(); the two token dots hang directly from
// Arena() beside it.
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

// One leaf per hero, the id joined to the last segment: hero 7 gives "Main/英雄主城页签/英雄详情按钮/属性/升级7".
std::string RedDotSystem::HeroLevelUp(std::int32_t heroId) {
    return HeroAttr() + "/升级" + std::to_string(heroId);
}
std::string RedDotSystem::HeroStarUp(std::int32_t heroId) {
    return HeroStar() + "/升星" + std::to_string(heroId);
}
std::string RedDotSystem::SevenDayCelebrationDay(std::int32_t day) {
    return SevenDayCelebrationDayReward() + "第" + std::to_string(day) + "天";
}
// The day number appears twice, in the day's part and in the leaf: day 3 gives
// "Main/七日庆典/DayReward第3天/TaskReward第3天". Code that builds this path by hand must repeat both.
std::string RedDotSystem::SevenDayCelebrationDayTaskReward(std::int32_t day) {
    return SevenDayCelebrationDay(day) + SevenDayCelebrationTaskReward() + "第" + std::to_string(day) + "天";
}
std::string RedDotSystem::SevenDayCelebrationDayWelfareReward(std::int32_t day) {
    return SevenDayCelebrationDay(day) + SevenDayCelebrationWelfareReward() + "第" + std::to_string(day) +
           "天";
}
// Node 2 gives "Main/七日庆典/NodeReward/节点2", outside the per-day paths.
std::string RedDotSystem::SevenDayCelebrationNode(std::int32_t id) {
    return SevenDayCelebrationNodeReward() + "/节点" + std::to_string(id);
}

// Handlers given to Keep sit on other buses, so they are unregistered here; otherwise they could
// be called after the system is gone. Empty handles are skipped.
RedDotSystem::~RedDotSystem() {
    for (auto& handle : kept_)
        if (handle) handle->Unregister();
}

void RedDotSystem::SentRedDot(std::string_view Path, bool isShow) {
    SetAndSentRedDot(Path, isShow ? 1 : 0);
}

// With no live tree the value is dropped, not queued, so the dot needs another write once the tree
// exists. The value is passed on unchanged: a count such as 5 still shows the dot, and RedDotNumUI
// prints it.
void RedDotSystem::SetAndSentRedDot(std::string_view Path, std::int32_t value) {
    if (auto tree = RedDotMananger::Instance(); tree.IsAlive()) tree->ChangeValue(Path, value);
}

// The list is moved to a local first, so a handler that calls RegisterEvent while running cannot
// invalidate the loop. What it adds stays for the next call, and a second call with nothing
// registered in between does nothing. The event subscriptions themselves are not affected.
void RedDotSystem::InitRefresh() {
    std::vector<std::function<void()>> handlers = std::move(InitRefreshAction);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before the
    // handlers can add to it.
    InitRefreshAction.clear();
    for (const auto& h : handlers) h();
}

void RedDotSystem::OnInit() {
    // Running the blocks again would subscribe each handler twice and add it twice to
    // InitRefreshAction.
    if (_init) return;
    RegisterHandlers();
    _init = true;
}

// Only stores the block. It has to arrive before OnInit, the one place that runs the blocks.
void RedDotSystem::AddHandlers(int place, Handlers handlers) {
    handlers_.emplace_back(place, std::move(handlers));
}

void RedDotSystem::Keep(Oru::Core::EventSystems::UnregisterHandle handle) {
    kept_.push_back(std::move(handle));
}

// The sort is stable, so blocks with equal places keep the order they were added in: places 20,
// 10, 10 run as the first 10, the second 10, then 20.
void RedDotSystem::RegisterHandlers() {
    std::stable_sort(handlers_.begin(), handlers_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // A block must not call AddHandlers on this system: growing handlers_ would invalidate this
    // loop.
    for (const auto& block : handlers_) block.second(*this);
}

}  // namespace App::Runtime::Common
