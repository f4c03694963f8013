#pragma once
#include <concepts>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "App/Runtime/Battle/Controllers/BattleDropRewardCtrl.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/BattleModes/BattleModeEvents.h"
#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/BattleModes/ChapterBattleResManager.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/BattleModes/IBattleSceneHost.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/Architecture/AbstractBases.h"

// The growth systems are only fetched here, by their registration keys, which
// need no definition: this floor stays below theirs.
namespace App::Runtime::Growth {
class CheatsSystem;
class PetSystem;
class VeinSystem;
class WingSystem;
}  // namespace App::Runtime::Growth
namespace App::Runtime::Growth::Artifacts {
class ArtifactSystem;
}
namespace App::Runtime::Heroes {
class DecorationSystem;
class HeroSystem;
class TalentSystem;
}  // namespace App::Runtime::Heroes
namespace App::Runtime::Equipment {
class EquipSystem;
}

namespace App::Runtime::System {

// What every battle mode shares: the battle scene around the simulation,
// the player's fighter, the per-tick work, pauses, speed and revives. The
// mode supplies its entry, per-tick rules, result check and end.
class BattleSystemBase : public Oru::Core::Architecture::AbstractSystem,
                         public Common::IClearData,
                         public BattleModes::IBaseBattleSystem {
public:
    using AttrMap = BattleModes::IBaseBattleSystem::AttrMap;

    BattleSystemBase();
    ~BattleSystemBase() override;

    // IClearData
    void ClearData() final;

    // IBaseBattleSystem: the base's own answers.
    std::vector<Model::BattleCheats>& GetCheats() final { return model().Cheats(); }
    const std::vector<Model::BattleSkillInfo*>& GetCommonSkill1() final;
    Model::BattleSkillInfo* GetHeroSkill() final;
    const std::vector<Model::BattleSkillInfo*>& GetCommonSkill2() final;
    void OpenNeedPauseView(std::type_index viewType) final;
    void CloseNeedPauseView(std::type_index viewType) final;
    const std::vector<std::type_index>& GetNeedPauseView() const final { return _openViewTypes; }
    Battle::Role* GetPlayer() final { return _logic ? _logic->MainGamePlayer() : nullptr; }
    int GetFetterNum(int partId) final;
    void Resume() final;
    void Revive() final;
    void CancelRevive() final;
    bool IsBattleReady() const override { return isBattle_; }
    std::pair<int, int> GetReviveTimes() final { return {reviveTimes, totalReviveTimes}; }
    BattleModes::IBattleLevelUpPanelCtrl* GetLevelUpPanelCtrl() final { return LevelUpPanelCtrl.get(); }
    BattleModes::IHurtStatisticsCtrl* GetHurtStatisticsCtrl() final { return HurtStatisticsCtrl.get(); }
    int GetOenSkillLevel(int skillGroupId) final;
    bool FetterIsCanUp(int fetterId) final;
    Battle::BattleRoleData GetHeroBattleRoleData(const AttrMap* enhances) override;

    // The loaded design data, which a battle only reads.
    static const cfg::Tables& Tables();

    bool IsRunning() const { return isRunning_; }
    Battle::Logic* GetLogic() const { return _logic; }
    const BattleModes::ChapterBattleResManager* BattleResManager() const {
        return _chapterBattleResManager.get();
    }

    void PauseBattle();
    bool IsPause() const;
    void SwitchPause();
    void ShowReviveView();
    // The player regains half its maximum HP, never beyond the maximum.
    void SetHPFull();
    void SetBattleResult(Battle::BATTLE_RESULT result);
    Battle::BATTLE_RESULT GetBattleResult() const;
    // Seconds of battle time.
    Vell::FP TotalTime() const { return _logic ? _logic->PassTime : Vell::FP{}; }
    void SetPassTime(Vell::FP passTime);
    void KillAllEnemies();
    void SetRoundEnd();
    int GetEnemyCount() const;
    std::int64_t GetHeroAttr(cfg::Role::AttrType type) const;
    std::int64_t GetHeroBasicAttr(cfg::Role::AttrType type) const;
    const std::vector<Model::BattleSkillInfo*>& GetAllSkills();
    void DoRefreshAttribute();
    Battle::Role* SpanMonster(int monsterId, const Battle::RoleConfig& roleConfig,
                              const Battle::TSVector& offset, const Battle::HeroAttr& extraAttr, bool atFloor,
                              int sideType, const std::vector<Battle::ArtifactInfo>* artiList);
    Battle::Role* SpanArenaEnemy(Battle::BattleRoleData& hinfo, const Battle::RoleConfig& roleConfig,
                                 const Battle::TSVector& offset, const Battle::HeroAttr& extraAttr);
    std::string GetElementCount();
    void SetTimeScale(const BattleModes::SetDoubleSpeedBattleEvent& e = {});
    // Turns the player toward the side with more enemies and closes a small gap.
    void AutoChangePlayerFace();

    // Loadout and fetters.
    void InitHeroExclusiveData();
    void InitHeroExclusiveDataByLevel();
    static void InitHeroExclusiveDataInternal(Model::BattleSkillInfo& skillInfo,
                                              const std::vector<std::pair<int, int>>& skillList,
                                              int heroExclusiveSkillLevel);
    void AddTreasureToMainGamePlayer(int treasureId);
    static std::vector<std::pair<int, int>> CheckAndAddFetter(Battle::Role& role,
                                                              const std::vector<Model::BattleCheats>& cheats,
                                                              std::set<std::string>& activeFetter);
    std::vector<std::pair<int, int>> CheckAndAddFetter();
    static int GetFetterNum(const std::vector<Model::BattleCheats>& cheats, int partId);
    static int GetActiveFetterNum(const std::vector<Model::BattleCheats>& Cheats, int FetterType);
    static void ModifyAttr(const Battle::Role& role, Model::BattleCheatAttrCache& cheatAttrCache,
                           Battle::AttributeDataRoleBase& attrs1);
    std::int64_t ApplyTraitEffect(cfg::TraitType traitType, std::int64_t origValue) const;
    static void CheckAndCastSkill(Battle::Role& role, Model::BattleHeroSkills& battleHeroSkills,
                                  Vell::FP fixedDeltaTime);

    // The mode's own faces of the battle.
    virtual void checkFFBattleResultFunction(int TimeMS) = 0;
    virtual void OnBattleUpdate(Vell::FP fixedDeltaTime) = 0;
    virtual void OnEnterBattleEndStateFunction() = 0;

protected:
    void OnInit() override = 0;
    // Apart from the architecture's Init, which runs OnInit: the tag's default keeps the
    // two signatures distinct, so every mode's OnInit can call Init() for the base's set-up.
    struct BaseSetUp {};
    void Init(BaseSetUp = {});
    void ResetData();
    void InitReviveTimes(int times);
    Vell::Task<void> LoadScene(std::string sceneName);
    void StartBattle(const AttrMap* enhances);
    Vell::Task<void> UnloadBattle();
    // Loads the scene and starts the simulation, for a mode whose exit counts its battles in `current`.
    // False when the battle was left while the scene loaded (`serial` is no longer `current`): what came
    // up goes too, unless a new battle runs. Throws when the scene brings no simulation.
    Vell::Task<bool> LoadAndStart(std::string sceneName, int serial, const int& current);
    void StopBattle() { isBattle_ = false; }
    // The fanfare of a won or lost battle.
    static void PlayResultSound(bool won);
    // "mm:ss" of whole seconds into `text`, rewritten only when `t` is not `shown`; no frame allocates.
    static void MinutesSecondsText(std::int32_t t, std::int32_t& shown, std::string& text);
    Model::BaseBattleModel& model() const { return *model_; }
    BattleModes::IBattleGrowth& Growth() const;
    BattleModes::IBattleSceneHost& SceneHost() const;

    void BattleUpdateFunc(Vell::FP fixedDeltaTime);
    void checkFFBattleResultEndFunction();
    void RoundEndingUpdateFunc(int TimeMS);

    Battle::Logic* _logic = nullptr;
    float backTimeScale;
    Model::BaseBattleModel* model_ = nullptr;
    std::unique_ptr<BattleModes::IBattleLevelUpPanelCtrl> LevelUpPanelCtrl;
    std::unique_ptr<Battle::Controllers::BattleDropRewardCtrl> DropRewardCtrl;
    std::unique_ptr<BattleModes::IHurtStatisticsCtrl> HurtStatisticsCtrl;
    std::unique_ptr<BattleModes::ChapterBattleResManager> _chapterBattleResManager;
    int heroId = 0;
    int HeroExclusiveSkillLevel = 1;
    bool isRunning_ = false;
    std::vector<std::type_index> _openViewTypes;
    int _checkHeroFaceInterval = 0;
    int reviveTimes = 0;
    int totalReviveTimes = 0;
    bool isReviving = false;
    bool isBattle_ = false;
    int objectPoolResizeUpdateFrame = 0;
    int AutoChangePlayerFaceFrame = 0;
    std::set<std::string> activeFetter;
    // In the order the roles are met, so that the text lists them that way.
    std::vector<std::pair<std::string, int>> ttt;
    Growth::CheatsSystem* _CheatsSystem = nullptr;
    Heroes::HeroSystem* _HeroSystem = nullptr;
    Heroes::TalentSystem* _TalentSystem = nullptr;
    Growth::VeinSystem* _VeinSystem = nullptr;
    Heroes::DecorationSystem* _DecorationSystem = nullptr;
    Growth::Artifacts::ArtifactSystem* _ArtifactSystem = nullptr;
    Growth::PetSystem* _petSystem = nullptr;
    Equipment::EquipSystem* _equipSystem = nullptr;
    Growth::WingSystem* _wingSystem = nullptr;

private:
    Common::Subscriptions subscriptions_;
    BattleModes::DefaultBattleGrowth defaultGrowth_;
    BattleModes::BattleSceneHost defaultHost_;
};

// A battle mode over its model T. The body is shared by every model, so it
// is not a template; a chapter mode reaches it a second time through the
// chapter base, hence the virtual base.
template <class T>
requires std::derived_from<T, Model::BaseBattleModel>
class BaseBattleSystem : public virtual BattleSystemBase {
public:
    T* BattleModel() const { return _battleModel; }

protected:
    void Init(BaseSetUp = {}) {
        _battleModel = GetModel<T>();
        model_ = _battleModel;
        BattleSystemBase::Init();
    }

    T* _battleModel = nullptr;
};

}  // namespace App::Runtime::System
