// The run's level, its cheat draws and picks, and the in-battle shop.
#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/BaseRules.h"
#include "App/Config/Rules/ChapterRules.h"
#include "App/Config/Rules/CheatRules.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/BattleModes/CombatApi.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/RandomHelper.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Progression/BaseChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::System {

using namespace App::Runtime::Battle;
using namespace App::Runtime::Progression;
using Common::RandomHelper;

namespace {
// Lets the free helpers below read the tables without an instance of the battle system.
const cfg::Tables& Tables() {
    return BattleSystemBase::Tables();
}

// Null when the cheat's row, its item or the quality's row is missing; callers hand that null on
// to CheatStarNeed.
const cfg::Cheatsment::CheatsQualityCfg* QualityOf(const cfg::Cheatsment::CheatsCfg* cfg) {
    if (cfg == nullptr || cfg->ItemID_Ref == nullptr) return nullptr;
    return Tables().CheatsQuality()->GetOrDefault(cfg->ItemID_Ref->Quality);
}

// A cheat without a row or item falls under the enum's zero value, so it is drawn only if the
// level lists that quality.
cfg::TypeQuality QualityKey(const BattleModes::BattleCheats& c) {
    return c.cfg && c.cfg->ItemID_Ref ? c.cfg->ItemID_Ref->Quality : cfg::TypeQuality{};
}

template <class T>
std::vector<T> Draw(std::vector<RandomHelper::WeightObject<T>>& list, int size) {
    // A draw never asks for more than the list holds.
    size = std::min(size, static_cast<int>(list.size()));
    // An empty list or a size of zero or less ends here, before the sampler is called.
    if (size <= 0) return {};
    return RandomHelper::SampleWeightSize(list, size);
}

bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

int LearnedCount(const std::vector<BattleModes::BattleCheats>& cheats) {
    return static_cast<int>(std::count_if(cheats.begin(), cheats.end(),
                                          [](const BattleModes::BattleCheats& c) { return c.IsLearned(); }));
}
}  // namespace

// ---- Run level ----

void ChapterBattleSystemBase::OnBattleExpChange(const BattleExpChangeEvent& evt) {
    // One event raises the run by one level at most. With 100 needed, 90 held and 250 gained, the
    // level goes up by 1 and 240 stay in HeroExp, to be tested again at the next event. At the top
    // level the experience just adds up.
    BaseChapterBattleModel& m = chapterModel();
    m.HeroExp(m.HeroExp() + evt.addExp);
    const auto& levels = Tables().FFHeroLevel()->DataList();
    if (_heroLevelCfg != nullptr && !levels.empty() && m.HeroExp() >= _heroLevelCfg->NeedExp &&
        m.HeroLevel() < levels.back()->Level) {
        m.HeroExp(m.HeroExp() - _heroLevelCfg->NeedExp);
        m.HeroLevel(m.HeroLevel() + 1);
        freeRefreshCheatsAndSkillNum_ += Tables().Vertical()->BattleRefreshCheatsAndSkillNum();
        // Fetched after the level has risen: this row gives the next NeedExp and the quality
        // ratings of the cheat draws.
        _heroLevelCfg = Tables().FFHeroLevel()->GetOrDefault(m.HeroLevel());
        SendEvent(BattleLevelUpEvent{m.HeroLevel()});
    }
    SendEvent(BattleViewRefreshEvent{});
}

std::tuple<int, int, float> ChapterBattleSystemBase::GetExpPair() const {
    const int exp = chapterModel().HeroExp();
    const int need = _heroLevelCfg ? _heroLevelCfg->NeedExp : 0;
    // 30 of 120 gives 0.25. Without a level row or a need, the ratio is 1, which avoids a division
    // by zero and shows a full bar.
    return {exp, need, need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 1.0f};
}

std::string ChapterBattleSystemBase::GetExpStatusText() {
    return "Lv." + std::to_string(chapterModel().HeroLevel());
}

float ChapterBattleSystemBase::GetExpStatusValue() {
    return std::get<2>(GetExpPair());
}

// Loads the owned cheats into the run, dropping records that have no table row. The entries are
// appended, so the list has to be empty on entry: a second copy of an id would never be reached by
// AddCheatInternal, which takes the first match.
Vell::Task<bool> ChapterBattleSystemBase::InitCheats() {
    const std::vector<BattleModes::IBattleGrowth::CheatsInfoData> owned = co_await Growth().GetBattleCheats();
    for (const BattleModes::IBattleGrowth::CheatsInfoData& record : owned) {
        const auto* row = Tables().Cheats()->GetOrDefault(record.Id);
        if (row == nullptr) continue;
        const auto* quality = QualityOf(row);
        BattleModes::BattleCheats c;
        c.id = record.Id;
        c.level = record.Level;
        c.max = cfg::Rules::CheatStarNeed(quality, 0);
        c.cfg = row;
        // Worked out for star 1 in advance, with the same call AddCheatInternal makes once the
        // first star is reached.
        c.value = Vell::FP::FromDouble(Growth().GetCheatsFinalAttr(record.Id, record.Level, 1));
        chapterModel().Cheats().push_back(c);
    }
    co_return true;
}

// The rating of the first matching entry, or 0 when the level has no row or does not list the
// quality.
float ChapterBattleSystemBase::GetCheatsQualityRefreshRatio(cfg::TypeQuality quality) const {
    if (_heroLevelCfg == nullptr) return 0;
    for (const cfg::EquipRefreshPair& p : _heroLevelCfg->RefreshRatings)
        if (p.Quality == quality) return p.Rating;
    return 0;
}

// Draws in two stages: first up to maxCount qualities by the level's ratings, then cheats among
// those qualities. Cheats of the other rated qualities only fill in when the chosen ones hold too
// few. The result may be shorter than maxCount, or empty when no level row is set. The refreshed
// shop and the elite box both draw through here.
std::vector<int> ChapterBattleSystemBase::GetNewCheatsInternal(
    const std::vector<const BattleModes::BattleCheats*>& cheatsPool, int maxCount) {
    if (_heroLevelCfg == nullptr) return {};
    std::vector<cfg::TypeQuality> listed;
    std::vector<RandomHelper::WeightObject<cfg::TypeQuality>> qualities;
    for (const cfg::EquipRefreshPair& p : _heroLevelCfg->RefreshRatings) {
        // A quality rated zero or less enters neither list, so its cheats cannot come up even as a
        // fallback.
        if (p.Rating <= 0) continue;
        listed.push_back(p.Quality);
        qualities.push_back({p.Quality, p.Rating});
    }
    const std::vector<cfg::TypeQuality> chosen =
        Draw(qualities, std::min(static_cast<int>(qualities.size()), maxCount));
    auto has = [](const std::vector<cfg::TypeQuality>& list, cfg::TypeQuality q) {
        return std::find(list.begin(), list.end(), q) != list.end();
    };
    std::vector<RandomHelper::WeightObject<int>> primary, secondary;
    for (const BattleModes::BattleCheats* c : cheatsPool) {
        if (c->IsMax()) continue;  // a maxed cheat has nothing left to give
        // The enhancement counts in ten-thousandths on top of a base weight of 1: 2500 gives 1.25.
        const std::int64_t t = c->cfg ? Growth().GetInLevelRefreshCheatsEnhance(c->cfg->Fetter) : 0;
        RandomHelper::WeightObject<int> entry{c->id, 1.0f + static_cast<float>(t) / 10000.0f};
        const cfg::TypeQuality q = QualityKey(*c);
        if (has(chosen, q))
            primary.push_back(entry);
        else if (has(listed, q))
            secondary.push_back(entry);
    }
    // Once merged, both groups compete on equal terms. With maxCount 3, two cheats of chosen
    // qualities and five others, three are drawn from all seven, so the first two are not
    // guaranteed a place.
    if (static_cast<int>(primary.size()) < maxCount)
        primary.insert(primary.end(), secondary.begin(), secondary.end());
    if (static_cast<int>(primary.size()) > maxCount) return Draw(primary, maxCount);
    // At most maxCount entries are left, so all are taken in list order without a draw.
    std::vector<int> out;
    for (const auto& e : primary) out.push_back(e.Data);
    return out;
}

// Adds one copy of an owned cheat to the run and raises its star when enough copies are in. The
// first value is false, with nothing changed, when the cheat has no row, is not owned, is maxed or
// would exceed the limit. The second lists the fetters and levels that CheckAndAddFetter reported.
std::pair<bool, std::vector<std::pair<int, int>>> ChapterBattleSystemBase::AddCheatInternal(int id) {
    auto& cheats = chapterModel().Cheats();
    const auto it = std::find_if(cheats.begin(), cheats.end(),
                                 [id](const BattleModes::BattleCheats& c) { return c.id == id; });
    const auto* row = Tables().Cheats()->GetOrDefault(id);
    if (row == nullptr || it == cheats.end() || it->IsMax()) return {false, {}};
    BattleModes::BattleCheats& e = *it;
    // The limit holds back only cheats not yet learned; a learned one can go on rising in a full
    // run.
    if (!e.IsLearned() && LearnedCount(cheats) >= GetCheatsLimit()) {
        SendEvent(CheatsFullEvent{});
        return {false, {}};
    }
    e.num += 1;
    std::vector<std::pair<int, int>> fetters;
    // With max 3 and num 2, this copy makes 3: the star goes up, num returns to 0 and max becomes
    // the need of the next star. Subtracting, rather than zeroing, keeps surplus copies.
    if (e.num >= e.max) {
        e.star += 1;
        e.num -= e.max;
        // The id is listed once, however many stars it gains before BuySkillOrCheatsEnd reports
        // and clears the list.
        if (!Contains(_newOrStarRiseCheats, id)) _newOrStarRiseCheats.push_back(id);
        // The first star means the cheat is new; a star rise is reported from the second on.
        if (e.star >= 2) AddStarCheat = id;
        const auto* quality = QualityOf(row);
        e.max = cfg::Rules::CheatStarNeed(quality, e.star);
        e.value = Vell::FP::FromDouble(Growth().GetCheatsFinalAttr(id, e.level, e.star));
        // Has to follow the new star, which the fetters are checked against through the same model
        // list.
        fetters = CheckAndAddFetter();
        for (const auto& [fetter, level] : fetters)
            if (!Contains(UpLevelFetterList, fetter)) UpLevelFetterList.push_back(fetter);
    }
    chapterModel().BattleCheatAttrCache().Reset();
    return {true, std::move(fetters)};
}

// The base is the model's count, which ResetData sets to 0, so it has to be filled in for each run
// before cheats are added.
std::int64_t ChapterBattleSystemBase::GetCheatsLimit() {
    return ApplyTraitEffect(cfg::TraitType::InLevelCheatsCountLimit, chapterModel().InLevelCheatsMaxCount);
}

// True when the limit is reached and no learned cheat can rise further. With a limit of 8, eight
// learned and seven finished, it is still false.
bool ChapterBattleSystemBase::AllCheatsIsFull() {
    int learned = 0, maxed = 0;
    for (const BattleModes::BattleCheats& c : chapterModel().Cheats()) {
        if (!c.IsLearned()) continue;
        ++learned;
        // A need of 0 copies for the next star marks a finished cheat.
        if (c.max == 0) ++maxed;
    }
    return learned >= GetCheatsLimit() && maxed >= learned;
}

// Tells whether one more learned cheat would lift any of these fetters to its next step. With
// steps 2, 4 and 6, three learned cheats give true, as the fourth reaches step 4; two give false,
// and so do six, which have no step left.
bool ChapterBattleSystemBase::IsCanUpFetter(const std::vector<int>& fetters) {
    for (int f : fetters) {
        int b = 0;
        for (const BattleModes::BattleCheats& c : chapterModel().Cheats())
            if (c.IsLearned() && c.cfg &&
                std::find(c.cfg->Fetter.begin(), c.cfg->Fetter.end(), f) != c.cfg->Fetter.end())
                ++b;
        const auto* row = Tables().CheatsFetter()->GetOrDefault(f);
        if (row == nullptr) continue;
        int top = -1;
        // The last step that is met wins, so the steps have to be in rising order.
        for (std::size_t i = 0; i < row->FettersNum.size(); ++i)
            if (b >= row->FettersNum[i]) top = static_cast<int>(i);
        if (top + 1 < static_cast<int>(row->FettersNum.size()) &&
            b + 1 >= row->FettersNum[static_cast<std::size_t>(top + 1)])
            return true;
    }
    return false;
}

// ---- Picks owed ----

bool ChapterBattleSystemBase::IsBuyCheats() {
    // The model's count starts at 1, so a run at level 4 with a count of 2 still owes two picks. A
    // run with nothing left to raise owes none.
    return chapterModel().BuyCheatsCount < chapterModel().HeroLevel() && !AllCheatsIsFull();
}

bool ChapterBattleSystemBase::IsBuySkill(int skillLevelStep) {
    const BaseChapterBattleModel& m = chapterModel();
    // With a step of 5 and the starting count of 1, the first skill is due at level 6 and the next
    // at level 11. The step of 999 left by ResetData puts it off to level 1000. The 64-bit product
    // cannot overflow.
    return static_cast<std::int64_t>(m.BuySkillCount) * skillLevelStep < m.HeroLevel() && CanBuySkill();
}

// Looks for any slot that could still take something, so that no pick is owed when all are
// finished. Unlike GetRefreshSkillsCfgs it ignores the chapter conditions.
bool ChapterBattleSystemBase::CanBuySkill() {
    const auto* rules = Tables().FFSupperSkillRule();
    const BattleModes::BattleHeroSkills& slots = model().BattleHeroSkills();
    for (const BattleModes::BattleSkillInfo* s : slots.CommonSkill1()) {
        if (s->Id < 1) return true;
        // A slot that already holds a skill with a row in this table has reached its last form and
        // offers nothing more.
        if (rules->GetOrDefault(s->Id) != nullptr) continue;
        if (s->Level < BaseChapterBattleModel::CommonSkillMaxLevel) return true;
        // A first-row skill at full level still counts when a second-row skill shares its
        // SupperSkill, since the two can lead to a replacement.
        for (const BattleModes::BattleSkillInfo* d : slots.CommonSkill2())
            if (d->Cfg && s->Cfg && d->Cfg->SupperSkill == s->Cfg->SupperSkill) return true;
    }
    if (slots.HeroSkill()->Level < BaseChapterBattleModel::ExclusiveSkillMaxLevel) return true;
    for (const BattleModes::BattleSkillInfo* s : slots.CommonSkill2())
        if (s->Id < 1 || s->Level < BaseChapterBattleModel::CommonSkillMaxLevel) return true;
    return false;
}

// ---- Refresh price ----

const cfg::item::Simple* ChapterBattleSystemBase::GetShopRefreshCost(BattleModes::RefreshShopType type) {
    const cfg::List<cfg::GradientCostItem>* list = nullptr;
    int n = 0;
    if (type == BattleModes::RefreshShopType::Cheats) {
        list = &Tables().Vertical()->CheatsShopRefreshCollegeBadge();
        // The number of the purchase about to be made: after two paid refreshes this asks for the
        // price of the third. Cheats and skills count apart.
        n = _useCollegeRefreshCheatNum + 1;
    } else if (type == BattleModes::RefreshShopType::Skill) {
        list = &Tables().Vertical()->SkillShopRefreshCollegeBadge();
        n = _useCollegeRefreshSkillNum + 1;
    }
    return list ? cfg::Rules::PriceOfPurchase(*list, n) : nullptr;
}

bool ChapterBattleSystemBase::IsEnoughRefresh(BattleModes::RefreshShopType type) {
    if (IsEnoughRefreshByFreeNum()) return true;
    const cfg::item::Simple* cost = GetShopRefreshCost(type);
    return cost != nullptr && Common::ItemManager::Instance()->IsEnough(cost->Id, cost->Num, true);
}

// Takes a free refresh if one is left, otherwise pays through the server and waits for the answer.
// False means nothing was counted as used, so the next price stays the same.
Vell::Task<bool> ChapterBattleSystemBase::DoRefreshCost(BattleModes::RefreshShopType type) {
    if (freeRefreshCheatsAndSkillNum_ >= 1) {
        --freeRefreshCheatsAndSkillNum_;
        co_return true;
    }
    const cfg::item::Simple* cost = GetShopRefreshCost(type);
    if (cost == nullptr || !Common::ItemManager::Instance()->IsEnough(cost->Id, cost->Num, true))
        co_return false;
    // Shared by the callback and the wait below, so the slot lives as long as either needs it. The
    // optional tells an answer that has not come from one that came as a null pointer.
    auto reply = std::make_shared<std::optional<Oru::App::ReplyPtr>>();
    BattleModes::CombatApi api;
    api.BattleShopRefresh(cost->Id, cost->Num, [reply](const Oru::App::ReplyPtr& r) { *reply = r; });
    std::function<bool()> came = [reply] { return reply->has_value(); };
    co_await Vell::WaitUntil(std::move(came));
    if (!Common::Succeeded(**reply)) {
        Vell::Log::Error("battle shop refresh refused: " +
                         (**reply ? (**reply)->result().errmsg() : std::string("no reply")));
        co_return false;
    }
    // Counted only after the server agreed; free refreshes return earlier and do not raise the
    // price.
    if (type == BattleModes::RefreshShopType::Cheats)
        ++_useCollegeRefreshCheatNum;
    else
        ++_useCollegeRefreshSkillNum;
    co_return true;
}

// ---- Cheats offer ----

std::vector<const BattleModes::BattleCheats*> ChapterBattleSystemBase::GetRefreshCheats() {
    // The pool points into the model's list, so it has to be used before that list changes. Maxed
    // cheats stay in it and are skipped by GetNewCheatsInternal.
    const auto& cheats = chapterModel().Cheats();
    // The same "learned" as the limit's: a full run is offered only what it can raise.
    const bool full = LearnedCount(cheats) >= GetCheatsLimit();
    std::vector<const BattleModes::BattleCheats*> pool;
    for (const BattleModes::BattleCheats& c : cheats)
        if (!full || c.IsLearned()) pool.push_back(&c);
    return pool;
}

Vell::Task<bool> ChapterBattleSystemBase::RefreshShopCheats(bool isNeedCost) {
    if (isNeedCost && !co_await DoRefreshCost(BattleModes::RefreshShopType::Cheats)) {
        SendEvent(ShopRefreshResNotEnoughEvent{});
        co_return false;
    }
    // Gathered after the payment wait, so that no pointer into the model's list is held while the
    // coroutine is suspended.
    std::vector<int> offer = GetNewCheatsInternal(GetRefreshCheats(), MaxShopCheatsCount);
    std::vector<int>& shop = chapterModel().ShopCheats();
    // Refilled in place, because the screens hold this list. An empty offer still counts as a
    // refresh.
    shop.clear();
    shop.insert(shop.end(), offer.begin(), offer.end());
    co_return true;
}

bool ChapterBattleSystemBase::BuyCheats(int id) {
    // Only a cheat of the offer that the run takes uses up a pick.
    if (!chapterModel().IsInCheatsShop(id)) return false;
    // Cleared first, so that the event below carries a star rise of this pick or -1, not one left
    // from an earlier pick.
    AddStarCheat = -1;
    auto [added, fetters] = AddCheatInternal(id);
    if (!added) return false;
    chapterModel().BuyCheatsCount += 1;
    // An emptied shop makes IsInCheatsShop fail, so one offer gives one pick.
    chapterModel().ShopCheats().clear();
    SetHPFull();
    SendEvent(BattleBuyCheatsEvent{id, AddStarCheat, std::move(fetters)});
    // The round ends when neither kind of pick is owed: at level 5 a count of 4 leaves one cheat
    // to take, a count of 5 leaves none. Both counts have to be up to date here.
    if (!IsBuySkill() && chapterModel().HeroLevel() - chapterModel().BuyCheatsCount < 1)
        BuySkillOrCheatsEnd();
    DoRefreshAttribute();
    return true;
}

// Closes a round of picks, and the elite box's reward as well. The lists are cleared after the
// event is sent, so the next round reports only its own changes.
void ChapterBattleSystemBase::BuySkillOrCheatsEnd() {
    SendEvent(BuyCheatsEndEvent{_newOrStarRiseCheats, UpLevelFetterList});
    _newOrStarRiseCheats.clear();
    UpLevelFetterList.clear();
}

// ---- Skills offer ----

std::vector<const cfg::Combat::FFHeroSkillsCfg*> ChapterBattleSystemBase::GetRefreshSkillsCfgs() {
    // Collects the skill rows that may be offered now: upgrades of held skills, new ones for empty
    // slots, and those due by FFSupperSkillRule. Without the chapter queries, only skills open
    // from chapter 1 are considered.
    const Common::IChapterQueries* chapters = GetUtility<Common::IChapterQueries>();
    const int c = chapters ? chapters->PassingChapter() : 1;
    const auto& rows = Tables().FFHeroSkills()->DataList();
    const BattleModes::BattleHeroSkills& slots = model().BattleHeroSkills();
    std::vector<const cfg::Combat::FFHeroSkillsCfg*> out;
    // Adds the next level of the held group, or nothing when that row is absent or its chapter has
    // not been reached.
    auto upgrade = [&](const BattleModes::BattleSkillInfo* s) {
        for (const auto* r : rows)
            if (r->GroupId == s->GroupId && r->Level == s->Level + 1 && r->SkillChapterCondition <= c) {
                out.push_back(r);
                return;
            }
    };
    auto rowSkills = [&](const std::vector<BattleModes::BattleSkillInfo*>& row, int position) {
        bool empty = false;
        for (const BattleModes::BattleSkillInfo* s : row) {
            if (s->Id < 1)
                empty = true;
            else
                upgrade(s);
        }
        // New level 1 skills come up only while the row has an empty slot, and never from a group
        // it already holds.
        if (!empty) return;
        for (const auto* r : rows) {
            const bool inRow =
                std::any_of(row.begin(), row.end(), [r](const BattleModes::BattleSkillInfo* s) {
                    return s->Id >= 1 && s->GroupId == r->GroupId;
                });
            if (r->IsShowInShop == 1 && !inRow && r->SkillType == 0 && r->SkillPosition == position &&
                r->Level == 1 && r->SkillChapterCondition <= c)
                out.push_back(r);
        }
    };
    auto firstOf = [](const std::vector<BattleModes::BattleSkillInfo*>& row,
                      int group) -> const BattleModes::BattleSkillInfo* {
        for (const BattleModes::BattleSkillInfo* s : row)
            if (s->Id >= 1 && s->GroupId == group) return s;
        return nullptr;
    };
    rowSkills(slots.CommonSkill1(), 1);
    // Runs after the first row's skills are listed, because it also takes out what that step may
    // have added too early.
    for (const auto* r : Tables().FFSupperSkillRule()->DataList()) {
        const BattleModes::BattleSkillInfo* s1 = firstOf(slots.CommonSkill1(), r->SkillGroup1);
        const BattleModes::BattleSkillInfo* s2 = firstOf(slots.CommonSkill2(), r->SkillGroup2);
        // Both skills have to be held and the first has to reach Level1. The second passes at
        // Level2, and also when its level is 0.
        const bool due = s1 && s2 && s1->Level >= r->Level1 && (s2->Level == 0 || s2->Level >= r->Level2);
        const bool listed =
            std::any_of(out.begin(), out.end(), [r](const auto* x) { return x->ID == r->ID; });
        if (due) {
            if (!listed && r->ID_Ref != nullptr) out.push_back(r->ID_Ref);
        } else {
            out.erase(std::remove_if(out.begin(), out.end(), [r](const auto* x) { return x->ID == r->ID; }),
                      out.end());
        }
    }
    if (slots.HeroSkill()->GroupId != 0) upgrade(slots.HeroSkill());
    rowSkills(slots.CommonSkill2(), 2);
    // These groups were replaced by BuySkill; without this step, their level 1 rows would come
    // back as new skills.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [this](const auto* x) { return Contains(OldSkillGroup, x->GroupId); }),
              out.end());
    return out;
}

// Builds the offer before charging, so a run with nothing to offer pays nothing. The shop list
// changes only after the payment went through.
Vell::Task<bool> ChapterBattleSystemBase::RefreshShopSkill(bool isNeedCost) {
    const std::vector<const cfg::Combat::FFHeroSkillsCfg*> cfgs = GetRefreshSkillsCfgs();
    const bool mainChapter = GetChpaterType() == BattleModes::ChapterType::NormalChapter;
    // The per-chapter limit exists for normal chapters only; elsewhere the null turns off the
    // preset skill too.
    const cfg::ChapterCommonSkillLimitCfg* limit =
        mainChapter && _currChapterCfg
            ? Tables().ChapterCommonSkillLimit()->GetOrDefault(_currChapterCfg->GetChapterId())
            : nullptr;
    std::vector<RandomHelper::WeightObject<const cfg::Combat::FFHeroSkillsCfg*>> candidates;
    for (const cfg::Rules::SkillOffer& o :
         cfg::Rules::SkillOfferPool(cfgs, limit, mainChapter, _isFirstSkill))
        candidates.push_back({o.Skill, static_cast<float>(o.Weight)});
    std::vector<int> offer;
    // With three rows or fewer, whatever SkillOfferPool returned is offered without a draw.
    if (cfgs.size() <= 3) {
        for (const auto& w : candidates) offer.push_back(w.Data->ID);
    } else {
        for (const auto* r : Draw(candidates, 3)) offer.push_back(r->ID);
    }
    if (_isFirstSkill && limit != nullptr) cfg::Rules::ApplyPresetSkill(offer, limit->FirstRefreshSkill);
    // Cleared only after the pool and the preset have read it.
    _isFirstSkill = false;
    if (offer.empty()) {
        SendEvent(SkillFullEvent{0});
        co_return false;
    }
    if (isNeedCost && !co_await DoRefreshCost(BattleModes::RefreshShopType::Skill)) {
        SendEvent(ShopRefreshResNotEnoughEvent{});
        co_return false;
    }
    std::vector<int>& shop = chapterModel().ShopSkills();
    shop.clear();
    shop.insert(shop.end(), offer.begin(), offer.end());
    co_return true;
}

// Places a skill from the offer in a slot, by replacement, upgrade or filling an empty one, then
// adds its treasure and counts the pick.
bool ChapterBattleSystemBase::BuySkill(int id) {
    // Bought entries are set to 0 in the shop, so 0 would be found there; the first test keeps it
    // out.
    if (id <= 0 || !chapterModel().IsInSkillShop(id)) return false;
    const auto* row = Tables().FFHeroSkills()->GetOrDefault(id);
    if (row == nullptr) return false;
    BattleModes::BattleHeroSkills& slots = model().BattleHeroSkills();
    BattleModes::BattleSkillInfo* changed = nullptr;
    // A skill with a rule takes over the slot of SkillGroup1; the skill of the second group keeps
    // its own slot.
    if (const auto* rule = Tables().FFSupperSkillRule()->GetOrDefault(id)) {
        for (BattleModes::BattleSkillInfo* s : slots.AllSkills())
            if (s->GroupId == rule->SkillGroup1) {
                if (s->Level >= rule->Level1) {
                    // The old group has to be saved before the slot is overwritten two lines down.
                    OldSkillGroup.push_back(s->GroupId);
                    s->Id = row->ID;
                    s->GroupId = row->GroupId;
                    s->Cfg = row;
                    s->Level = row->Level;
                    changed = s;
                }
                break;
            }
    } else {
        BattleModes::BattleSkillInfo* slot = nullptr;
        if (row->SkillType == 1) {
            slot = slots.HeroSkill();
            if (slot->IsMax) return false;
        } else {
            const auto& line = row->SkillPosition == 1 ? slots.CommonSkill1() : slots.CommonSkill2();
            // A slot of the same group is looked for before an empty one; otherwise an upgrade
            // could land in a second slot.
            for (BattleModes::BattleSkillInfo* s : line)
                if (s->Id >= 1 && s->GroupId == row->GroupId) {
                    slot = s;
                    break;
                }
            if (slot == nullptr)
                for (BattleModes::BattleSkillInfo* s : line)
                    if (s->Id == 0) {
                        slot = s;
                        break;
                    }
            // Returns before the count goes up, so the pick is still owed.
            if (slot == nullptr) {
                SendEvent(SkillFullEvent{row->SkillPosition});
                return false;
            }
        }
        if (slot->Id == 0) {
            slot->Id = row->ID;
            slot->GroupId = row->GroupId;
            slot->Cfg = row;
            slot->Level = 1;
        } else if (slot->GroupId == row->GroupId) {
            slot->Id = row->ID;
            slot->Cfg = row;
            // An upgrade moves up one level at a time, in step with the offer, which lists only
            // the row one level above.
            slot->Level += 1;
        }
        changed = slot;
    }
    if (row->TreatureId > 0) {
        AddTreasureToMainGamePlayer(row->TreatureId);
        DoRefreshAttribute();
        const auto* t = Tables().FFTreasure()->GetOrDefault(row->TreatureId);
        // The treasure has to be on the player before its first skill can be looked up and linked
        // to the slot.
        if (t && !t->AddSkills.empty() && changed != nullptr)
            if (Role* p = GetPlayer()) changed->LinkSkill = p->GetSkillById(t->AddSkills[0], false);
    }
    auto& shop = chapterModel().ShopSkills();
    // Set to 0 rather than erased, so the other entries keep their positions.
    if (auto it = std::find(shop.begin(), shop.end(), id); it != shop.end()) *it = 0;
    SendEvent(BattleBuySkillEvent{id});
    // Raised before the test below, which would otherwise count this pick as still owed.
    chapterModel().BuySkillCount += 1;
    if (!IsBuySkill()) BuySkillOrCheatsEnd();
    return true;
}

}  // namespace App::Runtime::System
