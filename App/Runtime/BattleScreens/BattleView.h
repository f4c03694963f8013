#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/BattleModes/SkillItem.h"
#include "App/Runtime/BattleScreens/ArenaProgressArea.h"
#include "App/Runtime/BattleScreens/BattleCheatsGrid.h"
#include "App/Runtime/BattleScreens/BattleProgressArea.h"
#include "App/Runtime/Common/Queries/BattleModeQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Tween.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Battle {
class Role;
}

namespace App::Runtime::BattleScreens {

class BattleViewParam : public Oru::Core::UI::UIViewParam {
public:
    Common::IBaseBattleSystem* BattleSystem = nullptr;
};

class BattleViewController : public Oru::Core::UI::UIControllerOf<BattleViewController> {
public:
    ORU_WIDGET(BattleScreens::BattleProgressArea, BattleProgressArea, "Top/BattleProgressArea");
    ORU_WIDGET(BattleScreens::BattleCheatsGrid, BattleCheats, "Right/BattleCheats");
    ORU_WIDGET(BattleScreens::ArenaProgressArea, ArenaProgressArea, "Top/ArenaProgressArea");
    ORU_WIDGET(Vell::GameObject, Combo, "Combo");
    ORU_WIDGET(Vell::Button, AttrBtn, "Left/AttrBtn");
    ORU_WIDGET(Vell::Button, BossAttrBtn, "BossHpBarRoot/BossAttrBtn");
    ORU_WIDGET(Vell::Button, ArenaPlayer2AttrBtn, "Top/ArenaPlayer2AttrBtn");
    ORU_WIDGET(Vell::Transform, SkillRoot, "Bottom/SkillRoot");
    ORU_WIDGET(Vell::Transform, EffectPoint, "EffectPoint");
    ORU_WIDGET(Vell::Transform, GetSupperSkill, "GetSupperSkill");
    ORU_WIDGET(Vell::Image, SupperSkillIcon, "GetSupperSkill/SupperSkillIcon");
    ORU_WIDGET(Vell::GameObject, SupperSKillSpine, "GetSupperSkill/SupperSKillSpine");
    ORU_WIDGET(Vell::GameObject, BossHpBarRoot, "BossHpBarRoot");
    ORU_WIDGET(Vell::Image, BossHpBar, "BossHpBarRoot/BossHpBar");
    ORU_WIDGET(Vell::UI::Text, BossHpTxt, "BossHpBarRoot/BossHpTxt");
    ORU_WIDGET(Vell::Transform, ChallengeTips, "ChallengeTips");
    ORU_WIDGET(Vell::UI::Text, ChallengeTime, "ChallengeTips/ChallengeTime");
    ORU_WIDGET(Vell::GameObject, GoalBg, "Top/GoalBg");
    ORU_WIDGET(Vell::UI::Text, GoalContent, "Top/GoalBg/GoalContent");
    ORU_WIDGET(Vell::GameObject, KillGoalBarRoot, "Top/KillGoalBarRoot");
    ORU_WIDGET(Vell::Image, KillGoalProgress, "Top/KillGoalBarRoot/KillGoalProgress");
    ORU_WIDGET(Vell::UI::Text, KillGoalBarTxt, "Top/KillGoalBarRoot/KillGoalBarTxt");
    ORU_WIDGET(Vell::Button, EliteAutoTouchbtn, "Left/EliteAutoTouchbtn");
    ORU_WIDGET(Vell::GameObject, EliteAutoTouchSpine, "Left/EliteAutoTouchbtn/EliteAutoTouchSpine");
    ORU_WIDGET(Vell::GameObject, EliteAutoTouchbtnLock, "Left/EliteAutoTouchbtn/EliteAutoTouchbtnLock");
    ORU_WIDGET(Vell::Button, HurtStateBtn, "Left/HurtStateBtn");
    ORU_WIDGET(Vell::Button, SpeedBattleBtn, "Left/SpeedBattleBtn");
    ORU_WIDGET(Vell::GameObject, NormalSpeedGme, "Left/SpeedBattleBtn/NormalSpeedGme");
    ORU_WIDGET(Vell::GameObject, DoubleSpeedGme, "Left/SpeedBattleBtn/DoubleSpeedGme");
    ORU_WIDGET(Vell::Transform, UnlockSkillTran, "UnlockSkillTran");
    ORU_WIDGET(Vell::Transform, UnlockSkillContent, "UnlockSkillTran/UnlockSkillContent");
    ORU_WIDGET(Vell::GameObject, EliteBoxSkeletonGraphicRoot, "EliteBoxSkeletonGraphicRoot");
    ORU_WIDGET(Vell::GameObject, HeroExclusiveSkillRoot, "HeroExclusiveSkillRoot");
    ORU_WIDGET(Vell::GameObject, HeroExclusiveSkillSpine, "HeroExclusiveSkillRoot/HeroExclusiveSkillSpine");
    ORU_WIDGET(Vell::RectTransform, HeroExclusiveSkillNameRect,
               "HeroExclusiveSkillRoot/HeroExclusiveSkillNameRect");
    ORU_WIDGET(Vell::Image, HeroExclusiveSkillNameImg,
               "HeroExclusiveSkillRoot/HeroExclusiveSkillNameRect/HeroExclusiveSkillNameImg");

    // Runs once per engine frame, paused battle or not.
    std::function<void()> OnUpdate;

protected:
    void Update() override {
        if (OnUpdate) OnUpdate();
    }
};

// The heads-up display over every battle: skills, progress, the boss bar,
// the start banner and the boss warning, and the doors to the popups.
class BattleView : public Oru::Core::UI::UIViewOf<BattleViewController, BattleViewParam> {
public:
    static constexpr const char* kBossEarlyWarnEffect = "UI_BossEarlyWarn";

    ~BattleView() override;

    // Tracked boss or elite; null when none was born with a bar.
    Battle::Role* TrackedBoss() const { return _boss; }
    bool IsShowBossHpBar() const { return _isShowBossHpBar; }
    bool IsChallengeTipsRunning() const { return !_isShowChallengeTipsEnd; }
    // Real seconds a bought skill's slot stays lit.
    static constexpr double kBuySkillHighlight = 2.8;
    static constexpr const char* kEliteBoxData = "fx_XinFaBox_box_SkeletonData";

    // The box an elite drops plays at its place, then its screen opens.
    void ShowEliteBoxView(Battle::Role* role);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void OnUpdateRefresh();
    void OnPlayTimeEnd();
    void InitSkillItem();
    void RefreshSkillInfo();
    void RefreshIsOpenAutoTouch();
    void EliteAutoTouchbtnOnclcik();
    void StartSkill(int skillId);
    void PlayExclusiveSkill(int index);
    void EndExclusiveSkill();
    Vell::Ref<Vell::Sprite> ExclusiveSkillName(std::string_view name);
    void RefreshLevel();
    void RefreshBattleBtnState();
    void ShowChallengeTips();
    void ShowUnlockSkill();
    void ShowSKillChangeEffect();
    void ShowSupperSkill(const cfg::Combat::FFSupperSkillRuleCfg& rule);
    static Vell::Task<void> ReleaseEliteBoxArt(std::weak_ptr<Oru::Core::UI::UIView> weak, int drop);
    std::vector<BattleModes::BattleSkillInfo*> SlotSkills() const;
    void ShowBossEarlyWarn(std::function<void(void*)> shown);
    void ShowReviveView();
    void ShowAddCheatsToast(int cheatId, const std::vector<std::pair<int, int>>& fetters);
    void SetBossHpBar(bool on);
    void OnShowAttr(Battle::Role* role, bool playerFilter);
    void SubscribeBattle();

    Common::IBaseBattleSystem* _battleSystem = nullptr;
    Battle::Role* _boss = nullptr;
    // Elite boxes dropped; the art of one goes unless another has dropped since.
    int _eliteBoxDrops = 0;
    std::vector<std::unique_ptr<BattleModes::SkillItem>> _skillItems;
    std::vector<int> _oldSkills;
    std::vector<Vell::Ref<Vell::GameObject>> _playingSkill;
    bool _isPlaying = false;
    double _playTime = 0;
    // The HP pair the boss text shows, so the text is rebuilt only when it changes.
    std::pair<std::int64_t, std::int64_t> _shownBossHp{-1, -1};
    bool _isShowBossHpBar = false;
    bool isInit = false;
    bool _isShowChallengeGoal = false;
    bool _isShowKillGoalBar = false;
    bool IsShowChallengeStartTip = false;
    bool _isShowedUnlockSkill = false;
    bool _isPlayCompleteChallengeTips = false;
    bool _isShowChallengeTipsEnd = true;
    Vell::Ref<Vell::GameObject> _bossEarlyWarnEffectGme;
    // The exclusive-skill name atlas loaded last, released with the screen.
    std::string _battleHeroSkillNameAtlas;
    // The exclusive skill's animation address and name atlas as loaded, for the casts after the first.
    Vell::Ref<Vell::SpriteAtlas> _exclusiveSkillNames;
    // The names asked of that atlas, by sprite name, for the casts after the first.
    std::vector<std::pair<std::string, Vell::Ref<Vell::Sprite>>> _exclusiveSkillNameSprites;
    // The atlas those names were made from: a cast that loads it again reuses them.
    Vell::Ref<Vell::SpriteAtlas> _exclusiveSkillNameSpritesFrom;
    // The name strip's slide: its step holds only this view, killed with it.
    Vell::Tween _exclusiveSkillNameSlide;
    float _exclusiveSkillNameSlideFrom = 0.0f;
    Common::Subscriptions _subscriptions;
    bool _playTimeEndRegistered = false;
    Common::Subscriptions _battleSubscriptions;
};

// "坚持{0}秒" with the challenge seconds in general format (90, 92.5).
std::string ChallengeTipsText(const std::string& goal, float challengeTime);
// The toasts of a cheat raised to more than one star and of the fetter steps it reached.
std::vector<std::string> AddCheatsToasts(const std::string& cheatName, int star, const std::string& attrName,
                                         double percent, const std::vector<std::pair<int, int>>& fetters);

}  // namespace App::Runtime::BattleScreens
