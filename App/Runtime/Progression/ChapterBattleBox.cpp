// The elite box and the level a quick battle starts at.
#include <algorithm>
#include <limits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Common/RandomHelper.h"
#include "App/Runtime/Progression/BaseChapterBattleSystem.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

using namespace App::Runtime::Battle;
using Common::RandomHelper;

void ChapterBattleSystemBase::RefreshEliteBox() {
    const auto& ratings = Tables().FFVertical()->EliteBoxRating();
    std::vector<RandomHelper::WeightObject<int>> sizes;
    for (const cfg::EliteBoxRandomRating& r : ratings)
        if (r.Weight > 0) sizes.push_back({r.Num, static_cast<float>(r.Weight)});
    std::vector<int>& box = chapterModel().EliteBoxCheats();
    box.clear();
    if (sizes.empty()) {
        // Nothing to draw the box's size from: the box stays empty.
        Vell::Log::Error("elite box: no box size has a weight");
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

void ChapterBattleSystemBase::ApplyQuickBattleLevel(int minute, int level) {
    const cfg::Tables& t = Tables();
    chapterModel().HeroLevel(level);
    SetPassTime(Vell::FP(minute * 60));
    // The free refreshes of the levels skipped, by the row's level; held in range against odd design data.
    const std::int64_t skipped =
        std::int64_t{t.Vertical()->BattleRefreshCheatsAndSkillNum()} * (std::int64_t{level} - 1);
    freeRefreshCheatsAndSkillNum_ = static_cast<int>(
        std::clamp<std::int64_t>(freeRefreshCheatsAndSkillNum_ + skipped, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max()));
    _heroLevelCfg = t.FFHeroLevel()->GetOrDefault(chapterModel().HeroLevel());
    SendEvent(BattleLevelUpEvent{chapterModel().HeroLevel()});
    SendEvent(BattleViewRefreshEvent{});
}

}  // namespace App::Runtime::Progression
