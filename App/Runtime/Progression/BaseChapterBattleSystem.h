#pragma once
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/BattleModes/BaseBattleSystem.h"
#include "App/Runtime/BattleModes/BattleShopCtrls.h"
#include "App/Runtime/Progression/ChapterBattleFlow.h"
#include "App/Runtime/Progression/ChapterBattleModel.h"
#include "App/Runtime/Progression/ChapterMonsterGrowup.h"
#include "App/Runtime/Progression/IChapterCfg.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::System {

// What the normal and the elite chapter battles share: the entry and exit,
// the chapter's clock and spawning, the result check with its revive offer,
// the run's level and picks, the shop and the elite box.
class ChapterBattleSystemBase : public virtual BattleSystemBase,
                                public BattleModes::IBattleCheatsShopCtrl,
                                public BattleModes::IBattleSkillShopCtrl,
                                public BattleModes::IEliteBoxCtrl,
                                public BattleModes::IOwedPicks,
                                public Progression::ChapterBattleFlow {
public:
    ChapterBattleSystemBase();
    ~ChapterBattleSystemBase() override;

    // The screens' faces.
    std::int64_t GetCheatsLimit() override;
    bool IsShowChallengeStartTip() override { return true; }
    float GetChallengeTime() override;
    bool IsShowExpStatus() override { return true; }
    std::string GetExpStatusText() override;
    float GetExpStatusValue() override;
    std::string ProcessTimeText() override;
    const std::string& ProcessTimeRatioText() override;
    std::int64_t ProgressStamp() const override;

    // Run level and experience.
    void OnBattleExpChange(const Battle::BattleExpChangeEvent& evt);
    std::tuple<int, int, float> GetExpPair() const;
    Vell::Task<bool> InitCheats();
    std::vector<int> GetNewCheatsInternal(const std::vector<const BattleModes::BattleCheats*>& cheatsPool,
                                          int maxCount);
    float GetCheatsQualityRefreshRatio(cfg::TypeQuality quality) const;
    std::pair<bool, std::vector<std::pair<int, int>>> AddCheatInternal(int id);
    bool IsCanUpFetter(const std::vector<int>& fetters);

    // IBattleShopCtrl, IBattleCheatsShopCtrl, IBattleSkillShopCtrl
    int FreeRefreshCheatsAndSkillNum() const override { return freeRefreshCheatsAndSkillNum_; }
    const cfg::item::Simple* GetShopRefreshCost(BattleModes::RefreshShopType type) override;
    std::vector<int>& GetShopCheats() override { return chapterModel().ShopCheats(); }
    std::vector<BattleModes::BattleCheats>& GetOwnCheats() override { return chapterModel().Cheats(); }
    bool BuyCheats(int id) override;
    Vell::Task<bool> RefreshShopCheats(bool isNeedCost) override;
    int GetHeroLevel() override { return chapterModel().HeroLevel(); }
    bool AllCheatsIsFull() override;
    Vell::Task<bool> RefreshShopSkill(bool isNeedCost) override;
    bool BuySkill(int id) override;
    std::vector<int>& GetShopSkills() override { return chapterModel().ShopSkills(); }
    int GetSkillLevelStep() override { return chapterModel().SkillLevelStep; }
    Vell::Task<bool> DoRefreshCost(BattleModes::RefreshShopType type);
    bool IsEnoughRefresh(BattleModes::RefreshShopType type);
    bool IsEnoughRefreshByFreeNum() const { return freeRefreshCheatsAndSkillNum_ > 0; }
    std::vector<const BattleModes::BattleCheats*> GetRefreshCheats();
    std::vector<const cfg::Combat::FFHeroSkillsCfg*> GetRefreshSkillsCfgs();
    bool CanBuySkill();
    void BuySkillOrCheatsEnd();
    // The level-up panel's tests: a cheat or a skill pick is owed.
    bool IsBuyCheats() override;
    bool IsBuySkill() { return IsBuySkill(chapterModel().SkillLevelStep); }
    bool IsBuySkill(int skillLevelStep) override;

    // IEliteBoxCtrl
    std::vector<int>& GetBoxCheats() override { return chapterModel().EliteBoxCheats(); }
    void RefreshEliteBox() override;
    void GetBoxReward() override;
    // A quick battle starts at the minute its best time earns: the level, the
    // clock, the boss, the free refreshes and the elites of that minute.
    void SetHeroLevelByQuickBattle();

    virtual void InitPrepareSkill() {}
    virtual BattleModes::ChapterType GetChpaterType() const = 0;

    void checkFFBattleResultFunction(int TimeMS) override;
    void OnBattleUpdate(Vell::FP fixedDeltaTime) override;
    void OnBossDie(const Battle::BossDieEvent& evt);
    void OnEliteBorn(const Battle::EliteBornEvent& evt);
    void OnEliteDie(const Battle::EliteDieEvent& evt);
    // Preloads the hero and the first wave's monster.
    void LoadFirstRes();
    using BattleSystemBase::SpanMonster;
    using Progression::ChapterBattleFlow::SpanMonster;
    // Leaves the battle; the flag is the modes' to read.
    Vell::Task<void> ExitBattle(bool IsContinueBattle) override;

    std::vector<int> OldSkillGroup;
    int AddStarCheat = -1;
    int MaxShopCheatsCount = 0;
    std::vector<int> _newOrStarRiseCheats;
    std::vector<int> UpLevelFetterList;

protected:
    // Enters a chapter battle; false, leaving nothing behind, when a battle
    // runs or the entry fails.
    Vell::Task<bool> EnterBattle(std::unique_ptr<Progression::IChapterCfg> chapterCfg,
                                 std::unique_ptr<Progression::IMonsterGrowupCfg> monsterGrowupCfg);
    void ResetData();
    Progression::BaseChapterBattleModel& chapterModel() const { return *chapterModel_; }
    // Battle seconds of the chapter's clock, which a quick battle starts at the minutes it skips.
    double ChapterSeconds() const;
    // The hero's chapter income bonus (attribute CGSYP).
    std::int64_t HeroGoldGain() const;

    Progression::BaseChapterBattleModel* chapterModel_ = nullptr;
    const cfg::Combat::FFHeroLevelCfg* _heroLevelCfg = nullptr;
    std::unique_ptr<Progression::ChapterMonsterGrowup> _chapterMonsterGrowup;
    std::unique_ptr<Progression::IChapterCfg> _currChapterCfg;
    // The monster growth table of the running battle, which _chapterMonsterGrowup reads.
    std::unique_ptr<Progression::IMonsterGrowupCfg> _currMonsterGrowupCfg;
    bool _boosIsDie = false;
    bool _isFirstSkill = false;
    int freeRefreshCheatsAndSkillNum_ = 0;
    int _useCollegeRefreshSkillNum = 0;
    int _useCollegeRefreshCheatNum = 0;
    std::int32_t battleResult_ = 999;
    // Bumped by every exit: a result wait of a battle already left ends quietly.
    int battleSerial_ = 0;

    // Raises the result under `type` and, once the server has answered, opens
    // the result screen with its sound.
    Vell::Task<void> AwaitResultAndOpen(Battle::BattleChapterType type, bool success);

private:
    void RegisterEvents();
    void UnregisterEvents();

    Common::Subscriptions battleEvents_;
    std::string ratioText_;
    // The boss warning on screen, put away when the boss comes.
    Vell::Ref<Vell::GameObject> bossWarnEffect_;
};

// A chapter battle mode over its model T; the chapter body, shared by both
// chapter models, is the chapter base's.
template <class T>
requires std::derived_from<T, Progression::BaseChapterBattleModel>
class BaseChapterBattleSystem : public BaseBattleSystem<T>, public ChapterBattleSystemBase {
protected:
    void OnInit() override {
        chapterModel_ = GetModel<T>();
        BaseBattleSystem<T>::Init();
        _chapterMonsterGrowup = std::make_unique<Progression::ChapterMonsterGrowup>();
    }
};

}  // namespace App::Runtime::System
