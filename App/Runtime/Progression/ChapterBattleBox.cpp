// The elite box and the level a quick battle starts at.
#include <algorithm>
#include <limits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ChapterRules.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Common/RandomHelper.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/BaseChapterBattleSystem.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::System {

using namespace App::Runtime::Battle;
using namespace App::Runtime::Progression;
using Common::RandomHelper;

void ChapterBattleSystemBase::RefreshEliteBox() {
    const auto& ratings = Tables().FFVertical()->EliteBoxRating();
    std::vector<RandomHelper::WeightObject<int>> sizes;
    for (const cfg::EliteBoxRandomRating& r : ratings) sizes.push_back({r.Num, static_cast<float>(r.Weight)});
    std::vector<int>& box = chapterModel().EliteBoxCheats();
    box.clear();
    if (sizes.empty()) {
        // Nothing to draw the box's size from: the box stays empty.
        Vell::Log::Error("elite box: no box sizes to draw from");
        return;
    }
    const int n = RandomHelper::SampleWeight(sizes);
    std::vector<const BattleModes::BattleCheats*> pool;
    // A copy gathered short of its first star does not count: the box rises starred cheats only.
    for (const BattleModes::BattleCheats& c : chapterModel().Cheats())
        if (c.star > 0) pool.push_back(&c);
    const std::vector<int> drawn = GetNewCheatsInternal(pool, n);
    box.insert(box.end(), drawn.begin(), drawn.end());
}

void ChapterBattleSystemBase::GetBoxReward() {
    std::vector<int>& box = chapterModel().EliteBoxCheats();
    for (int id : box) AddCheatInternal(id);
    box.clear();
    BuySkillOrCheatsEnd();
}

void ChapterBattleSystemBase::SetHeroLevelByQuickBattle() {
    if (GetChpaterType() != BattleModes::ChapterType::NormalChapter || !_currChapterCfg) return;
    const cfg::Tables& t = Tables();
    const ChapterModle* chapters = GetModel<ChapterModle>();
    const std::int32_t seconds = chapters ? chapters->GetChapterProcess(_currChapterCfg->GetChapterId()) : 0;
    const cfg::Rules::QuickBattlePlan plan = cfg::Rules::PlanQuickBattle(*t.QuickBattleData(), seconds);
    if (!plan.Offered) return;
    const std::int32_t minute = plan.Minute;
    chapterModel().HeroLevel(plan.Level);
    ProcessTime = Vell::FP::FromInt64(std::int64_t{minute} * 60000);
    SetPassTime(Vell::FP(minute * 60));
    BossOutTime -= ProcessTime;
    // The free refreshes of the levels skipped, by the row's level; held in range against odd design data.
    const std::int64_t skipped =
        std::int64_t{t.Vertical()->BattleRefreshCheatsAndSkillNum()} * (std::int64_t{plan.Level} - 1);
    freeRefreshCheatsAndSkillNum_ = static_cast<int>(
        std::clamp<std::int64_t>(freeRefreshCheatsAndSkillNum_ + skipped, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max()));
    _heroLevelCfg = t.FFHeroLevel()->GetOrDefault(chapterModel().HeroLevel());
    _nextEliteRefreshCfg = cfg::Rules::FirstEliteFrom(_currChapterCfg->GetElites(), minute * 60);
    SendEvent(BattleLevelUpEvent{chapterModel().HeroLevel()});
    SendEvent(BattleViewRefreshEvent{});
}

}  // namespace App::Runtime::System
