/*
 * Plain payloads for battle notifications, such as entering and leaving, purchases, births, deaths
 * and results. They carry values, raw role pointers or callbacks and have no behaviour of their
 * own. `Role` is only forward declared, so code that looks inside one must include its definition.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace App::Runtime::Battle {

class Role;

enum class BattleChapterType : int {
    None = 0,
    NormalChapter = 1,
    EliteChapter = 2,
    ArtifactDungeon = 3,
    GodWarDungeon = 4,
    LavaSecretDungeon = 5,
    Arena = 6,
};

struct EnterBattleEvent {
    int ChapterId = 0;
    BattleChapterType ChapterType = BattleChapterType::None;
};
struct ExitBattleEvent {
    int ChapterId = 0;
    BattleChapterType ChapterType = BattleChapterType::None;
};
struct BattleExpChangeEvent {
    int addExp = 0;
};
struct BattleViewRefreshEvent {};
struct BattleLevelUpEvent {
    int Level = 0;
};
struct BattleBuyCheatsEvent {
    int id = 0;
    // Starts at -1 rather than 0, so an event left at its default differs from one that names 0.
    int AddStarCheat = -1;
    std::vector<std::pair<int, int>> UpLevelFetterList;
};
struct BattleBuySkillEvent {
    int id = 0;
};
struct BossBornEvent {
    Role* Boss = nullptr;
};
struct EliteBornEvent {
    Role* Elite = nullptr;
};
struct BossDieEvent {
    int Bossid = 0;
};
struct EliteDieEvent {
    Role* Elite = nullptr;
};
struct NormalMonsterDieEvent {};
struct ShowBossEarlyWarnEvent {
    // Empty by default, and calling an empty `std::function` throws, so test it first.
    std::function<void(void*)> ShowCallBack;
};
struct SkillFullEvent {
    int SkillPosition = 0;
};
struct ShopRefreshResNotEnoughEvent {};
struct ExitSkillShopEvent {};
struct BuyCheatsEndEvent {
    std::vector<int> NewOrStarRiseCheats;
    std::vector<int> UpLevelFetters;
};
struct BattleReviveEvent {};
struct CheatsFullEvent {};
struct ArenaBattleResult {
    bool IsVictory = false;
    std::int64_t SelfArenaID = 0;
    std::int64_t ChallengeArenaID = 0;
};
struct ChallengeResultEvent {
    BattleChapterType ChapterType = BattleChapterType::None;
    // The type is qualified because the member takes the same name.
    Battle::ArenaBattleResult ArenaBattleResult;
    std::function<void()> CallBack;
    bool IsSuc = false;
};

}  // namespace App::Runtime::Battle
