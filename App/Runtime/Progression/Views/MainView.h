/*
 * Binds the home screen's widgets by hierarchy path and declares the view that fills them and
 * answers their buttons. A tab or arrow press changes the mode or the selected chapter, which the
 * view reads when it redraws the chapter panel. A redraw sets texts and visibility at once, then
 * leaves a coroutine waiting for the chapter's entry animation and effect. Asynchronous work holds
 * the view weakly and looks again at the current mode and chapter when it resumes, because both
 * may have changed by then.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "App/Runtime/Common/Views/CanLockBtn.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Cancellation.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Timer.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/ScrollRect.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {
// A forward declaration is enough here because BindEntry takes the entry by reference.
struct MainScreenEntry;
}

namespace App::Runtime::Progression {

// These classes appear below as pointers, so their headers stay out of this one. ChapterSystem is
// included in full because the view names its nested MainChapterType.
class ChapterModle;
class EliteChapterModel;
class EliteChapterSystem;
class CombatPrepareSystem;
class PlayerModel;
class PlayerSystem;
class IndividuationModel;

// Each path is written out from the same root, so a child's path repeats its parent's. Moving or
// renaming a parent node means editing the paths of the nodes under it as well. Code using these
// references tests IsAlive or goes through helpers such as SetShown and SetText.
class MainViewController : public Oru::Core::UI::UIControllerOf<MainViewController> {
public:
    // Chapter panel.
    ORU_WIDGET(Vell::Button, NorChapterBtn, "Chapter/Tabs/NorChapterBtn");
    // Takes presses even while elite chapters are locked: the handler answers with a toast naming
    // the chapter to pass.
    ORU_WIDGET(Vell::Button, EliteChapterBtn, "Chapter/Tabs/EliteChapterBtn");
    // Follows the unlock state alone, so it is also shown on the tab while the normal mode is
    // selected.
    ORU_WIDGET(Vell::GameObject, EliteLockGme, "Chapter/Tabs/EliteChapterBtn/EliteLockGme");
    ORU_WIDGET(Vell::GameObject, NorChapterTitleDec, "Chapter/NorChapterTitleDec");
    ORU_WIDGET(Vell::GameObject, EliteChapterTitleDec, "Chapter/EliteChapterTitleDec");
    ORU_WIDGET(Vell::GameObject, NorTitleImg, "Chapter/NorTitleImg");
    ORU_WIDGET(Vell::GameObject, EliteTitleImg, "Chapter/EliteTitleImg");
    ORU_WIDGET(Vell::UI::Text, NorChapterTitleTxt, "Chapter/NorChapterTitleTxt");
    ORU_WIDGET(Vell::UI::Text, EliteChapterTitleTxt, "Chapter/EliteChapterTitleTxt");
    // Parent of the chapter effects that ShowChapterArt instantiates. They stay under it,
    // inactive, for reuse when their chapter is shown again.
    ORU_WIDGET(Vell::Transform, ChapterAniRoot, "Chapter/Art/ChapterAniRoot");
    // Hidden at the start of an art change and activated once its skeleton data has loaded. The
    // SkeletonGraphic component is added on first use if the node has none.
    ORU_WIDGET(Vell::GameObject, ChapterSpine, "Chapter/Art/ChapterSpine");
    ORU_WIDGET(Vell::Image, ChapterSpineBookImg, "Chapter/Art/ChapterSpineBookImg");
    // Active while a mode-switch animation runs; PlayModeChange turns it on and the animation's
    // end turns it off.
    ORU_WIDGET(Vell::GameObject, ChangeModeSpine, "Chapter/Art/ChangeModeSpine");
    ORU_WIDGET(Vell::GameObject, EliteChapterSpine, "Chapter/Art/EliteChapterSpine");
    ORU_WIDGET(Vell::Button, LeftChangeChapterBtn, "Chapter/LeftChangeChapterBtn");
    ORU_WIDGET(Vell::Button, RightChangeChapterBtn, "Chapter/RightChangeChapterBtn");
    ORU_WIDGET(Vell::Button, NorChapterChallengeBtn, "Chapter/NorChapterChallengeBtn");
    ORU_WIDGET(Vell::UI::Text, NorChapterCostTxt, "Chapter/NorChapterChallengeBtn/NorChapterCostTxt");
    ORU_WIDGET(Vell::Button, EliteChapterChallengeBtn, "Chapter/EliteChapterChallengeBtn");
    ORU_WIDGET(Vell::UI::Text, EliteChapterCostTxt, "Chapter/EliteChapterChallengeBtn/EliteChapterCostTxt");
    // A normal-mode button, offered on the chapter the player is currently passing. It sweeps the
    // highest passed chapter, so its label can name another chapter than the panel's title.
    ORU_WIDGET(Vell::Button, SweepBtn, "Chapter/SweepBtn");
    ORU_WIDGET(Vell::UI::Text, NorSweepChapterTxt, "Chapter/SweepBtn/NorSweepChapterTxt");
    ORU_WIDGET(Vell::UI::Text, NorSweepChapterCostTxt, "Chapter/SweepBtn/NorSweepChapterCostTxt");
    ORU_WIDGET(Common::CanHideBtn, HangUpGainBtn, "Chapter/HangUpGainBtn");
    ORU_WIDGET(Vell::GameObject, HangUpImg, "Chapter/HangUpGainBtn/HangUpImg");
    ORU_WIDGET(Vell::GameObject, HangUpBoxSpine, "Chapter/HangUpGainBtn/HangUpBoxSpine");
    ORU_WIDGET(Vell::GameObject, HangUpBoxHighSpine, "Chapter/HangUpGainBtn/HangUpBoxHighSpine");
    ORU_WIDGET(Common::CanHideBtn, ChapterRewardBtn, "Chapter/ChapterRewardBtn");
    // Shown while no chapter reward can be received; ChapterRewardSpine takes its place when one
    // can.
    ORU_WIDGET(Vell::GameObject, ChapterRewardImg, "Chapter/ChapterRewardBtn/ChapterRewardImg");
    ORU_WIDGET(Vell::GameObject, ChapterRewardSpine, "Chapter/ChapterRewardBtn/ChapterRewardSpine");
    ORU_WIDGET(Vell::GameObject, NorChapterGainGme, "Chapter/NorChapterGainGme");
    ORU_WIDGET(Vell::UI::Text, NorChapterGainText, "Chapter/NorChapterGainGme/NorChapterGainText");
    // ApplyMode reads this node's active flag to decide whether the skill title is shown, so the
    // flag has to be settled before that call.
    ORU_WIDGET(Vell::GameObject, NorChapterSKillRoot, "Chapter/NorChapterSKillRoot");
    ORU_WIDGET(Vell::Transform, NorChapterSkill1, "Chapter/NorChapterSKillRoot/NorChapterSkill1");
    ORU_WIDGET(Vell::Transform, NorChapterSkill2, "Chapter/NorChapterSKillRoot/NorChapterSkill2");
    // Holds the skill that slot 1's skill names as its SupperSkill, not a skill chosen by its own
    // position.
    ORU_WIDGET(Vell::Transform, NorChapterSkill3, "Chapter/NorChapterSKillRoot/NorChapterSkill3");
    ORU_WIDGET(Vell::ScrollRect, EliteChapterRewardRect, "Chapter/EliteChapterRewardRect");
    // Its children are reused as reward cells. Each is looked up by child names: bg, Icon,
    // received, Step, Step/Step, SSRSpine and URSpine.
    ORU_WIDGET(Vell::Transform, EliteChapterRewardRoot,
               "Chapter/EliteChapterRewardRect/EliteChapterRewardRoot");
    // Backdrop shared by the skill and reward titles, shown when either of them is active.
    ORU_WIDGET(Vell::GameObject, TitleBG, "Chapter/TitleBG");
    ORU_WIDGET(Vell::GameObject, SkillTitle, "Chapter/TitleBG/SkillTitle");
    ORU_WIDGET(Vell::GameObject, RewardTitle, "Chapter/TitleBG/RewardTitle");
    // Shown in elite mode when the selected chapter may not be challenged; EliteLockTip then gives
    // the first unmet condition.
    ORU_WIDGET(Vell::GameObject, EliteLockTipGme, "Chapter/EliteLockTipGme");
    ORU_WIDGET(Vell::UI::Text, EliteLockTip, "Chapter/EliteLockTipGme/EliteLockTip");
    // The shop-step hint, shown in elite mode on the chapter being passed, as long as it may be
    // challenged and the highest elite chapter has not been passed.
    ORU_WIDGET(Vell::GameObject, EquipStepTipGme, "Chapter/EquipStepTipGme");
    ORU_WIDGET(Vell::UI::Text, EquipStepTxt, "Chapter/EquipStepTipGme/EquipStepTxt");
    ORU_WIDGET(Vell::GameObject, EliteAutoTouchGme, "Chapter/EliteAutoTouchGme");
    // Takes turns with EliteAutoTouchLockBtn: one is shown when automatic touch is unlocked, the
    // other when it is not.
    ORU_WIDGET(Vell::Button, EliteAutoTouchBtn, "Chapter/EliteAutoTouchGme/EliteAutoTouchBtn");
    ORU_WIDGET(Vell::GameObject, EliteAutoTouchSpine,
               "Chapter/EliteAutoTouchGme/EliteAutoTouchBtn/EliteAutoTouchSpine");
    ORU_WIDGET(Vell::Button, EliteAutoTouchLockBtn, "Chapter/EliteAutoTouchGme/EliteAutoTouchLockBtn");
    // The teaser for the next function to unlock, hidden when no marked function is still locked.
    ORU_WIDGET(Vell::GameObject, PrepareShowRoot, "Chapter/PrepareShowRoot");
    ORU_WIDGET(Vell::Image, PrepareShowIcon, "Chapter/PrepareShowRoot/PrepareShowIcon");
    ORU_WIDGET(Vell::UI::Text, PrepareShowName, "Chapter/PrepareShowRoot/PrepareShowName");
    ORU_WIDGET(Vell::UI::Text, PrepareShowTip, "Chapter/PrepareShowRoot/PrepareShowTip");

    // Player card and settings.
    ORU_WIDGET(Vell::Button, HeadPortraitBtn, "Player/HeadPortraitBtn");
    ORU_WIDGET(Vell::Image, HeadFrame, "Player/HeadPortraitBtn/HeadFrame");
    ORU_WIDGET(Vell::UI::Text, Name, "Player/Name");
    ORU_WIDGET(Vell::UI::Text, BattleValue, "Player/BattleValue");
    ORU_WIDGET(Vell::UI::Text, VipLevel, "Player/VipLevel");
    ORU_WIDGET(Vell::Button, SettingBtn, "Player/SettingBtn");

    // Feature buttons.
    ORU_WIDGET(Common::CanHideBtn, FirstBuyBtn, "Left/Row/FirstBuyBtn");
    ORU_WIDGET(Common::CanHideBtn, GrowthGoldBtn, "Left/Row/GrowthGoldBtn");
    ORU_WIDGET(Vell::Button, GiftPackBtn, "Left/Row/GiftPackBtn");
    ORU_WIDGET(Vell::UI::Text, PushGiftTimeText, "Left/Row/GiftPackBtn/PushGiftTimeText");
    ORU_WIDGET(Vell::Button, EverydayGiftBtn, "Left/Row/EverydayGiftBtn");
    ORU_WIDGET(Vell::Button, RechargeRebatesBtn, "Left/Row/RechargeRebatesBtn");
    ORU_WIDGET(Vell::Button, IosScoreRewardBtn, "Left/Row/IosScoreRewardBtn");
    ORU_WIDGET(Vell::Button, SevenDayLoginBtn, "Left/Row/SevenDayLoginBtn");
    ORU_WIDGET(Vell::Button, SevenDayCelebrationBtn, "Left/Row/SevenDayCelebrationBtn");
    ORU_WIDGET(Common::CanHideBtn, CardBtn, "Right/Row/CardBtn");
    ORU_WIDGET(Common::CanHideBtn, PrivilegeBtn, "Right/Row/PrivilegeBtn");
    ORU_WIDGET(Common::CanHideBtn, HeiShiBtn, "Right/Row/HeiShiBtn");
    ORU_WIDGET(Common::CanHideBtn, SignLuckyBtn, "Right/Row/SignLuckyBtn");
    ORU_WIDGET(Vell::UI::Text, SignLuckyTimeText, "Right/Row/SignLuckyBtn/SignLuckyTimeText");
    ORU_WIDGET(Common::CanHideBtn, LeaderboardBtn, "Right/Row/LeaderboardBtn");
    ORU_WIDGET(Vell::Button, ActiveBtn, "Right/Row/ActiveBtn");
    ORU_WIDGET(Common::CanHideBtn, TaskBtn, "Bottom/TaskBtn");
    ORU_WIDGET(Vell::GameObject, TaskIcon, "Bottom/TaskBtn/TaskIcon");
    ORU_WIDGET(Vell::GameObject, TaskSpine, "Bottom/TaskBtn/TaskSpine");
    ORU_WIDGET(Vell::Button, WingBtn, "Bottom/WingBtn");
    ORU_WIDGET(Vell::Image, WingImg, "Bottom/WingBtn/WingImg");
    ORU_WIDGET(Vell::UI::Text, WingName, "Bottom/WingBtn/WingName");
    ORU_WIDGET(Vell::Transform, WingStar, "Bottom/WingBtn/WingStar");
    ORU_WIDGET(Common::CanHideBtn, GuideTaskBtn, "Bottom/GuideTaskBtn");
    ORU_WIDGET(Vell::Image, GuideTaskRewardBg, "Bottom/GuideTaskBtn/GuideTaskRewardBg");
    ORU_WIDGET(Vell::Image, GuideTaskRewardIcon, "Bottom/GuideTaskBtn/GuideTaskRewardIcon");
    ORU_WIDGET(Vell::UI::Text, GuideTaskRewardNum, "Bottom/GuideTaskBtn/GuideTaskRewardNum");
    ORU_WIDGET(Vell::UI::Text, GuideTaskDesc, "Bottom/GuideTaskBtn/GuideTaskDesc");
    ORU_WIDGET(Vell::Image, GuideTaskProgress, "Bottom/GuideTaskBtn/GuideTaskProgress");
    ORU_WIDGET(Vell::UI::Text, GuideTaskProgressNum, "Bottom/GuideTaskBtn/GuideTaskProgressNum");
    ORU_WIDGET(Vell::GameObject, GuideTaskReadyAni, "Bottom/GuideTaskBtn/GuideTaskReadyAni");
    ORU_WIDGET(Vell::GameObject, GuideTaskSSREffect, "Bottom/GuideTaskBtn/GuideTaskSSREffect");
    ORU_WIDGET(Vell::GameObject, GuideTaskUREffect, "Bottom/GuideTaskBtn/GuideTaskUREffect");
};

// The home screen: the chapter panel (normal or elite chapters, challenge,
// sweep, idle box, pass rewards, the next function to unlock) and the player
// card and feature buttons around it.
class MainView : public Oru::Core::UI::UIViewOf<MainViewController> {
public:
    using ChapterType = ChapterSystem::MainChapterType;

    ~MainView() override;

    // Gives chapter progression the function-unlock popup, tells it when
    // the main screen is up (it holds the popup back until then), and lets a
    // battle close every screen and reopen the frame and this screen after it.
    static void InstallHooks();

    // The mode the panel shows. The tab handlers change it before redrawing and copy it into
    // ChapterSystem::ChapterType, so the two have to be changed together.
    ChapterType _chapterType = ChapterType::NormalChapter;
    // Keys of the skeletons and book pictures the panel has asked for. Being a set, it gains
    // nothing when a chapter is shown a second time.
    std::set<std::string> chapterResList;
    // Chapter effects by resource key. An empty reference records a load that failed, so the
    // presence of a key means "finished" and not "usable". A key that is present is not loaded
    // again, whatever it holds.
    std::map<std::string, Vell::Ref<Vell::GameObject>> _chapterParticleDic;
    // The effect last activated. ShowChapterArt hides it before bringing in the next chapter's
    // art; the object itself stays in _chapterParticleDic.
    Vell::Ref<Vell::GameObject> _showParticle;
    // Material given to unselected tabs and to a challenge button that is not allowed. Assigning
    // an empty reference in its place ends that look.
    Vell::Ref<Vell::Object> _nilMaterial;
    float _hangUpCheckStep = 1.0f;
    float _hangUpCheckTime = 1.0f;
    Vell::Timer _pushGiftTimer;
    // Game seconds the main screen has stayed on top since the guide timer last restarted.
    double _guideTaskTimer = 0.0;
    bool _isRegisterGuideTaskUpdate = false;

    // Chapter panel handlers.
    void NorChapterBtnOnclick();
    void EliteChapterBtnOnclick();
    // The arrows pass a step of -1 or +1 to the system of the current mode.
    void OnLeftChangeChapterBtnOnClick();
    void OnRightChangeChapterBtnOnClick();
    void EnterNorChapterBattleBtnClick();
    void EliteChapterChallengeBtnClick();
    void OnSweepBtnClick();
    void OnHangUpGainBtnOnClick();
    void OnChapterRewardBtnOnClick();
    // Opens the tip for one skill id; the skill slots are bound to it with the id they currently
    // show.
    void ShowSkillTipView(std::int32_t Skillid);

    // Refreshers.
    void RefreshChapterShow();
    void RefreshChapterReward();
    void RefreshNorChapterSkill();
    void RefreshEliteChapterReward();
    void ShowPrepareUnlock();
    void RefreshPlayerInfo();
    void RefreshGuideTask();
    // Per frame while the chain has a task to guide: arms the finger guide once
    // the main screen has stayed on top for more than kGuideDelaySeconds.
    void OnGuideDelayTimeChange(float deltaTime);
    static constexpr double kGuideDelaySeconds = 5.0;
    void RefreshTaskEffect();
    void RefreshWing();
    void PushGiftPackShow();
    // At creation the button is hidden without payments; later lists change it only with payments.
    void OnGrowthCardEvent(bool creation);
    void ShowSevenDayLogin();
    void SetEverydayGiftOpenState();
    void RefreshRechargeRebates();
    void RefreshIosScoreRewardBtnState();
    void RefreshEliteChapterAutoTouchState();
    void RefreshEliteChapterAutoTouchStateByCard();

    // Per frame: the idle box once a second and the lucky-sign countdown.
    void OnUpdate();
    // The frame's step; OnUpdate passes the engine's delta.
    void Tick(float deltaTime);

    // Runs of the chapter-panel refresh still waiting for their art; the
    // screen's destruction ends them.
    int PendingChapterRefreshes() const { return pendingRefreshes_; }

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnFocus() override;
    void OnDestroy() override;

private:
    void BindButtons(MainViewController& c);
    static void BindEntry(const MainViewController& c, const Common::MainScreenEntry& entry);
    void RegisterEvents(MainViewController& c);
    static Vell::Task<void> Create(std::weak_ptr<MainView> weak);
    // What a panel refresh waits for before it shows the chapter's effect.
    struct ArtWait {
        // Compared with the selected chapter when the wait ends, so a run for a chapter the player
        // has left shows nothing.
        std::int32_t chapter = 0;
        // Key into _chapterParticleDic. An empty key means the chapter has no effect, and then the
        // animation alone is waited for.
        std::string particleKey;
        // Shared between the waiting coroutine and the skeleton's callbacks, either of which can
        // outlast the other.
        std::shared_ptr<bool> animationDone;
    };
    // Lowers the pending count when it goes out of scope, so an early return and an exception are
    // both counted off. It holds the view weakly because a wait can end after the screen is gone.
    // The destructor is defined where MainView is complete.
    struct PendingRefresh {
        std::weak_ptr<MainView> view;
        ~PendingRefresh();
    };
    // Redraws the panel synchronously. An empty result means there is no art to wait for, because
    // a model, the controls or a config row is missing.
    std::optional<ArtWait> RefreshChapterPanel();
    // Static and given a weak pointer, so a suspended wait does not keep the screen alive.
    static Vell::Task<void> WaitForArt(std::weak_ptr<MainView> weak, ArtWait art,
                                       Vell::CancellationToken token);
    void ShowChapterArt(std::int32_t chapter, const std::shared_ptr<bool>& animationDone,
                        const std::string& particleKey);
    // Run it after the skills or elite rewards have been refreshed, since it derives the titles
    // from what they left visible.
    void ApplyMode(bool elite, bool challengeAllowed);
    // Plays the animation of the switch to `mode`, hidden when it ends while the mode still holds.
    void PlayModeChange(ChapterType mode, const char* animation);
    void SetGray(const Vell::Ref<Vell::GameObject>& root, bool gray) const;
    // Opens a screen by its registered name; a screen not built yet says so.
    static void OpenFeature(const std::string& name);
    // True when the equipment bag is full. Without an equipment query service nothing is refused.
    bool ChallengeRefusedForFullBag() const;
    void RefreshLuckySignCountdown();
    void ShowPushGiftSecondsLeft(double left);

    // These start null. The handlers and the panel refresh test the ones they need and then
    // return, or take a fallback such as "locked" or zero minutes.
    ChapterModle* _chapterModle = nullptr;
    ChapterSystem* _chapterSystem = nullptr;
    PlayerSystem* _playerSystem = nullptr;
    PlayerModel* _playerModel = nullptr;
    CombatPrepareSystem* _combatPrepareSystem = nullptr;
    IndividuationModel* _individuationModel = nullptr;
    EliteChapterModel* _eliteChapterModel = nullptr;
    EliteChapterSystem* _eliteChapterSystem = nullptr;

    // RefreshChapterShow hands this source's token to each wait it starts, so one cancel reaches
    // the waits of earlier redraws too.
    Vell::CancellationTokenSource cancel_;
    // Raised as WaitForArt starts and lowered by PendingRefresh. It can exceed one, because a new
    // redraw does not stop the wait of the one before.
    int pendingRefreshes_ = 0;
    bool updateRegistered_ = false;
    // The countdown's last written second, so the text is rebuilt only when it changes.
    std::int64_t luckySignSecond_ = -1;
    // Likewise for the pushed gift's countdown.
    std::int64_t pushGiftSecond_ = -1;
};

}  // namespace App::Runtime::Progression
