/*
 * Runs the main screen from loading to teardown. OnPreload waits for the grey material and the
 * sprite atlas, then OnCreate starts Create, which looks up the models and systems, binds the
 * buttons, subscribes to events and joins the per-frame update. OnShow first settles which
 * chapters are selected and then redraws from them, while the event handlers repeat single parts
 * of that redraw as state changes. Tick drives three clocks: the idle box, the lucky-draw
 * countdown and the delay before the guide task opens. OnDestroy cancels what is still waiting,
 * unloads assets and leaves the update loop.
 */
#include "App/Runtime/Progression/Views/MainView.h"

#include <cmath>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/EverydayGiftCommands.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PushGiftQueries.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Common/Queries/ActivitySystemQueries.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/GrowthCardQueries.h"
#include "App/Runtime/Common/Queries/GuideTaskQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/ProfileQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/RebateQueries.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/Queries/TutorialQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/AtlasWait.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "App/Runtime/Common/Views/DeveloperViews.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Common/WXReport.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/EliteChapterSystem.h"
#include "App/Runtime/Progression/IndividuationModel.h"
#include "App/Runtime/Progression/PlayerModel.h"
#include "App/Runtime/Progression/PlayerSystem.h"
#include "App/Runtime/Progression/Views/MainViewParts.h"
#include "App/Runtime/Progression/Views/UnLockFunctionView.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/App/Views/WaitingView.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/Manager/UpdateManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Graphic.h"

// The main screen's life: loading, binding, showing, closing and the per-frame
// idle-box and lucky-draw clocks.
namespace App::Runtime::Progression {

using namespace MainViewParts;

ORU_REGISTER_VIEW(MainView);

// Fills the slots through which battle code reaches these screens. The closures capture no view
// and look one up on each call, so they stay valid while MainView instances come and go.
void MainView::InstallHooks() {
    BattleModes::Hooks().openUnlockFunctionView = &UnLockFunctionView::Open;
    BattleModes::Hooks().isMainViewOpen = [] {
        const auto view = UIManager::Instance()->GetSingletonView<MainView>();
        // Existing is not enough: a view whose IsInitialized is still false counts as not open.
        return view && view->IsInitialized;
    };
    // A battle takes the whole screen and gives it back to the frame and this screen.
    BattleModes::Hooks().closeAllViews = [](bool keepGuide) {
        // The waiting screen and the developer views are spared on each call. The guide overlay is
        // spared only when keepGuide is set and a view is registered under its name. The list is a
        // local passed by pointer, so it serves this one call.
        std::vector<Oru::Core::UI::ViewType> keep{typeid(Oru::App::Views::WaitingView)};
        for (const std::type_index& view : Common::DeveloperViews()) keep.emplace_back(view);
        // The tutorial overlay is found by its name: it is built above this floor.
        if (const auto* guide = Oru::Core::UI::UIViewRegistry::FindByName("GuideTempView");
            keepGuide && guide)
            keep.emplace_back(guide->type);
        UIManager::Instance()->CloseAllView(&keep, true);
    };
    // Returns a task, so the caller can wait until the open has finished. The openMainView hook
    // below drops its task and returns without waiting.
    BattleModes::Hooks().openCommonView = []() -> Vell::Task<void> {
        co_await UIManager::Instance()->OpenView(typeid(Common::CommonView));
    };
    BattleModes::Hooks().openMainView = [] { UIManager::Instance()->OpenView(typeid(MainView)).Forget(); };
}

// Covers a view that is freed without OnDestroy having run.
MainView::~MainView() {
    cancel_.Cancel();
}

Vell::Task<void> MainView::OnPreload() {
    co_await UIView::OnPreload();
    // A failed material is reported and the screen opens without it, rather than never.
    auto pending = std::make_shared<int>(0);
    // With the material already held, nothing is requested, the counter stays at 0 and the last
    // wait below passes at once. Otherwise the request starts before the atlas wait, so the two
    // loads overlap.
    if (!_nilMaterial.IsSet()) {
        ++*pending;
        std::weak_ptr<MainView> weak = std::static_pointer_cast<MainView>(shared_from_this());
        // The callback shares the counter and holds the view only weakly, so it can run after the
        // view is gone without keeping it alive. It counts down before looking at the result: a
        // failed load must still lower the counter, or the wait at the end of OnPreload would
        // never finish.
        ResManager::LoadAssetAsync<Vell::Material>(kGray, [weak, pending](Vell::Ref<Vell::Material> gray) {
            --*pending;
            if (!gray.IsSet()) Vell::Log::Error("MainView: the material \"UIGray\" could not be loaded");
            if (const auto self = weak.lock()) self->_nilMaterial = gray;
        });
    }
    // One that never loads opens the screen without its art, rather than never.
    co_await Common::WaitForSpriteAtlas(Common::ConstantField::MainViewAtlas, "MainView");
    const std::function<bool()> loaded = [pending] { return *pending == 0; };
    co_await Vell::WaitUntil(loaded);
}

void MainView::OnCreate() {
    UIView::OnCreate();
    // The task is not awaited, so OnCreate can return while Create is still asking about the month
    // card. Whatever follows that question may therefore land after OnCreate is over, and code run
    // from OnShow cannot count on it.
    Create(std::static_pointer_cast<MainView>(shared_from_this())).Forget();
}

// Takes the view weakly and locks it only for stretches that run without waiting. The part before
// the co_await sets up everything the handlers need; the part after it fills in the card button,
// the guide timer and the cost labels.
Vell::Task<void> MainView::Create(std::weak_ptr<MainView> weak) {
    auto self = weak.lock();
    if (!self) co_return;
    const Vell::Ref<MainViewController> controller =
        self->ControllerAs<MainViewController>("MainViewController");
    // Without its controller the screen stays unbound: no buttons, no events and no update
    // listener. OnDestroy allows for this through updateRegistered_.
    if (!controller.IsSet()) co_return;
    MainViewController& c = *controller;
    // These lookups come before BindButtons and RegisterEvents because the handlers bound there
    // read the pointers.
    self->_chapterModle = ModelOf<ChapterModle>();
    self->_chapterSystem = SystemOf<ChapterSystem>();
    self->_playerSystem = SystemOf<PlayerSystem>();
    self->_playerModel = ModelOf<PlayerModel>();
    self->_combatPrepareSystem = SystemOf<CombatPrepareSystem>();
    self->_individuationModel = ModelOf<IndividuationModel>();
    self->_eliteChapterModel = ModelOf<EliteChapterModel>();
    self->_eliteChapterSystem = SystemOf<EliteChapterSystem>();
    self->BindButtons(c);
    self->RegisterEvents(c);
    if (c.ChangeModeSpine.IsAlive()) {
        // Reuses the skeleton component if the object already carries one and adds it otherwise,
        // so the object does not end up with two.
        Vell::Ref<Vell::SkeletonGraphic> change = c.ChangeModeSpine->GetComponent<Vell::SkeletonGraphic>();
        if (!change.IsSet()) change = c.ChangeModeSpine->AddComponent<Vell::SkeletonGraphic>();
        change->SetData(kModeChangeSkeleton);
        c.ChangeModeSpine->SetActive(false);
    }
    if (c.TaskSpine.IsAlive()) {
        Vell::Ref<Vell::SkeletonGraphic> task = c.TaskSpine->GetComponent<Vell::SkeletonGraphic>();
        if (!task.IsSet()) task = c.TaskSpine->AddComponent<Vell::SkeletonGraphic>();
        // Data that arrives after the first show starts the animation then.
        task->SetData(kTaskSkeleton, [weak](bool loaded) {
            if (const auto view = weak.lock(); view && loaded) view->RefreshTaskEffect();
        });
    }
    // The listener holds a raw pointer to the view, so it has to be removed before the view goes.
    // OnDestroy does that with the same pointer and the same bound method, and the flag records
    // that there is something to remove.
    Oru::Core::Manager::MonoUpdateProviderExtension::AddUpdateListener(
        self.get(), Oru::Core::Action<>::Bind<&MainView::OnUpdate>(self.get()));
    self->updateRegistered_ = true;
    // The true marks this first call made during setup; the GrowthCardEvent handler passes false.
    self->OnGrowthCardEvent(true);
    // The first-buy entry is open while a first-charge gift is offered and not bought.
    if (c.FirstBuyBtn.IsAlive()) c.FirstBuyBtn->SetCheackFunc(FirstRechargeGiftOffered);
    bool cardOpen = false;
    // When paid entries are not allowed, the question is never asked, cardOpen stays false and the
    // card button is hidden.
    if (PaidEntriesAllowed()) {
        // The token is copied out while the view is still held, because self is dropped on the
        // next line. Keeping self across the co_await would hold a closed view in memory until the
        // answer came.
        const Vell::CancellationToken token = self->cancel_.Token();
        self.reset();
        cardOpen = co_await Oru::App::Api::FunctionApi::Instance().CanUnlockFunction(
            ::Oru::GameFunction_MonthCard, false);
        self = weak.lock();
        // Three separate endings are possible during the wait: the view was freed, it was
        // destroyed but something still holds it, or its widgets are gone. The reference c is used
        // again below, so the controller has to be alive.
        if (!self || token.IsCancellationRequested() || !controller.IsAlive()) co_return;
    }
    SetShown(c.CardBtn, cardOpen);
    if (const auto* chain = UtilityOf<Common::IGuideTaskQueries>();
        chain && chain->CurrentTaskCfg() && !chain->IsGuideComplete()) {
        // Tick advances this timer only while the flag is set, so a player with no current guide
        // task, or with the chain complete, never starts the delay here.
        self->_guideTaskTimer = 0.0;
        self->_isRegisterGuideTaskUpdate = true;
    }
    Common::WXReport::ReportedSceneDataById(1004);
    // The sweep label uses the same cost as the normal challenge. A cost of 5 reads "X5"; without
    // the config row the labels keep the text they had.
    if (const cfg::Vertical* v = Vertical()) {
        SetText(c.NorChapterCostTxt, "X" + std::to_string(v->ChanllengeTiLiCost()));
        SetText(c.NorSweepChapterCostTxt, "X" + std::to_string(v->ChanllengeTiLiCost()));
        SetText(c.EliteChapterCostTxt, "X" + std::to_string(v->EliteChapterChallengeCost()));
    }
}

// The handlers capture a raw this, so a bound button must not be clickable after the view is
// freed.
void MainView::BindButtons(MainViewController& c) {
    Bind(c.HangUpGainBtn, [this] { OnHangUpGainBtnOnClick(); });
    Bind(c.ChapterRewardBtn, [this] { OnChapterRewardBtnOnClick(); });
    Bind(c.LeftChangeChapterBtn, [this] { OnLeftChangeChapterBtnOnClick(); });
    Bind(c.RightChangeChapterBtn, [this] { OnRightChangeChapterBtnOnClick(); });
    Bind(c.NorChapterChallengeBtn, [this] { EnterNorChapterBattleBtnClick(); });
    Bind(c.EliteChapterChallengeBtn, [this] { EliteChapterChallengeBtnClick(); });
    Bind(c.SweepBtn, [this] { OnSweepBtnClick(); });
    Bind(c.NorChapterBtn, [this] { NorChapterBtnOnclick(); });
    Bind(c.EliteChapterBtn, [this] { EliteChapterBtnOnclick(); });

    // Every feature button is its feature's: its install gave its path and what it does.
    if (const auto* features = UtilityOf<Common::MainScreenEntries>())
        for (const Common::MainScreenEntry& entry : features->entries) BindEntry(c, entry);
    // The settings belong to the app, not to a feature.
    Bind(c.SettingBtn,
         [] { Oru::App::Views::UIManagerExtension::ShowSetting(UIManager::Instance()).Forget(); });
}

// Each subscription is tied to the controller's game object and ends with it, which is why
// OnDestroy has no unsubscribing to do. Most handlers redraw just the part of the screen their
// event touches.
void MainView::RegisterEvents(MainViewController& c) {
    const Vell::Ref<Vell::GameObject> owner = c.gameObject();
    RegisterUntilDestroyed<ChangeChapterEvent>(owner,
                                               [this](const ChangeChapterEvent&) { RefreshChapterShow(); });
    RegisterUntilDestroyed<RefreshChapterRewardEvent>(
        owner, [this](const RefreshChapterRewardEvent&) { RefreshChapterReward(); });
    RegisterUntilDestroyed<RefreshPassHighestChapterEvent>(
        owner, [this](const RefreshPassHighestChapterEvent&) {
            // The selection moves to the chapter now being played before the redraw, since
            // RefreshChapterShow would otherwise draw the previous choice.
            if (_chapterModle) _chapterModle->SelectedChapter = _chapterModle->PassingChapter();
            RefreshChapterShow();
        });
    RegisterUntilDestroyed<RefreshPassHighestEliteChapterEvent>(
        owner, [this](const RefreshPassHighestEliteChapterEvent&) {
            if (_eliteChapterModel)
                _eliteChapterModel->SelectedChapter = _eliteChapterModel->PassingChapter();
            RefreshChapterShow();
        });
    RegisterUntilDestroyed<Common::UnlockWingEvent>(
        owner, [this](const Common::UnlockWingEvent&) { RefreshWing(); });
    RegisterUntilDestroyed<RefreshIsOpenAutoTouchEvent>(
        owner, [this](const RefreshIsOpenAutoTouchEvent&) { RefreshEliteChapterAutoTouchState(); });
    RegisterUntilDestroyed<Common::BuyMonthCardEvent>(
        owner, [this](const Common::BuyMonthCardEvent&) { RefreshEliteChapterAutoTouchStateByCard(); });
    RegisterUntilDestroyed<Common::SuccessReceiveTaskRewardEvent>(
        owner, [this](const Common::SuccessReceiveTaskRewardEvent&) { RefreshTaskEffect(); });
    // The name, portrait and frame shown are the profile's.
    RegisterUntilDestroyed<Common::SuccessRenameEvent>(
        owner, [this](const Common::SuccessRenameEvent&) { RefreshPlayerInfo(); });
    RegisterUntilDestroyed<Common::SuccessReplaceHeadPortraitEvent>(
        owner, [this](const Common::SuccessReplaceHeadPortraitEvent&) { RefreshPlayerInfo(); });
    RegisterUntilDestroyed<Common::SuccessReplaceHeadFrameEvent>(
        owner, [this](const Common::SuccessReplaceHeadFrameEvent&) { RefreshPlayerInfo(); });
    RegisterUntilDestroyed<Common::HeadFrameRefreshEvent>(
        owner, [this](const Common::HeadFrameRefreshEvent&) { RefreshPlayerInfo(); });
    RegisterUntilDestroyed<Common::PrivilegeLevelUp>(
        owner, [this](const Common::PrivilegeLevelUp&) { RefreshPlayerInfo(); });
    // The card's power follows a change made on a screen over this one, which
    // gives this screen its focus back but no new show.
    RegisterUntilDestroyed<Common::CombatCapacityChangeEvent>(
        owner, [this](const Common::CombatCapacityChangeEvent&) { RefreshPlayerInfo(); });
    RegisterUntilDestroyed<Common::TaskProgressChangeEvent>(
        owner, [this](const Common::TaskProgressChangeEvent&) { RefreshTaskEffect(); });
    RegisterUntilDestroyed<Common::RefreshPushGiftEvent>(
        owner, [this](const Common::RefreshPushGiftEvent&) { PushGiftPackShow(); });
    RegisterUntilDestroyed<Common::GrowthCardEvent>(
        owner, [this](const Common::GrowthCardEvent&) { OnGrowthCardEvent(false); });
    RegisterUntilDestroyed<Common::RefreshChargeGiftUIEvent>(
        owner, [this](const Common::RefreshChargeGiftUIEvent&) {
            // The controller is fetched when the event arrives, not captured at registration, so a
            // dead one is simply skipped. While paying is unavailable the button is left as it
            // stands.
            if (const auto view = controller(); view.IsAlive() && StaticHelper::IsCanPay())
                SetShown(view->FirstBuyBtn, FirstRechargeGiftOffered());
        });
    RegisterUntilDestroyed<Common::RefreshIosScoreRewardEvent>(
        owner, [this](const Common::RefreshIosScoreRewardEvent&) { RefreshIosScoreRewardBtnState(); });
    RegisterUntilDestroyed<Common::SuccessBuyEverydayGiftEvent>(
        owner, [this](const Common::SuccessBuyEverydayGiftEvent&) { SetEverydayGiftOpenState(); });
    RegisterUntilDestroyed<Common::EverydayGiftRefreshTimeEvent>(
        owner, [this](const Common::EverydayGiftRefreshTimeEvent&) { SetEverydayGiftOpenState(); });
    RegisterUntilDestroyed<Common::ReceiveRechargeRebatesRewardEvent>(
        owner, [this](const Common::ReceiveRechargeRebatesRewardEvent&) { RefreshRechargeRebates(); });
    RegisterUntilDestroyed<Common::GuideTaskProgressChangeEvent>(
        owner, [this](const Common::GuideTaskProgressChangeEvent&) { RefreshGuideTask(); });
    RegisterUntilDestroyed<Common::SuccessReceiveGuideTaskRewardEvent>(
        owner, [this](const Common::SuccessReceiveGuideTaskRewardEvent&) { RefreshGuideTask(); });
    RegisterUntilDestroyed<Common::CurrGuideTaskChangeEvent>(
        owner, [this](const Common::CurrGuideTaskChangeEvent&) { RefreshGuideTask(); });
    // Only restarts the count. The flag that lets Tick advance it stays set, so the delay begins
    // again from zero.
    RegisterUntilDestroyed<Common::StopGuideTaskEvent>(
        owner, [this](const Common::StopGuideTaskEvent&) { _guideTaskTimer = 0.0; });
}

// The selected chapters are settled first, because the refreshes after them draw from the models.
// Each show therefore discards a chapter the player had browsed to and returns to the current one.
void MainView::OnShow() {
    UIView::OnShow();
    if (_chapterSystem) _chapterType = _chapterSystem->ChapterType;
    if (_chapterModle) _chapterModle->SelectedChapter = _chapterModle->PassingChapter();
    if (_eliteChapterModel) {
        const std::int32_t passing = _eliteChapterModel->PassingChapter();
        // There may be no row for this number, in which case the chapter counts as unreachable and
        // the one before it is chosen.
        const cfg::EliteChapterCfg* row = _eliteChapterModel->GetEliteChapterCfg(passing);
        const bool reachable =
            row && _chapterModle && _chapterModle->PassHighestChapter() >= row->UnlockChapterid;
        // Elite chapters open by normal progress. If elite 6 needs chapter 30 and the highest
        // passed is 28, elite 5 is selected; once 30 is passed, elite 6 is. An unreachable elite 1
        // would give 0, which the next line lifts to 1.
        _eliteChapterModel->SelectedChapter = reachable ? passing : passing - 1;
        if (_eliteChapterModel->SelectedChapter < 1) _eliteChapterModel->SelectedChapter = 1;
    }
    if (_chapterModle && _chapterModle->SelectedChapter < 1) _chapterModle->SelectedChapter = 1;
    PushGiftPackShow();
    RefreshChapterShow();
    RefreshTaskEffect();
    RefreshChapterReward();
    ShowSevenDayLogin();
    RefreshWing();
    RefreshGuideTask();
    RefreshPlayerInfo();
    GameArchitecture& game = GameArchitecture::Interface();
    // These events go out on every show, whether or not anything changed, and are sent with no
    // values filled in, so that listeners bring their state up to date with the screen.
    game.SendEvent(Common::ShopBoxFreeNumChangeEvent{});
    game.SendEvent(Common::ShopXingShangRedDotStatusChangeEvent{});
    game.SendEvent(Common::CheckWingRedDotEvent{});
    game.SendEvent(Common::DailyTaskRewardReceiveStatusChangeEvent{});
    game.SendEvent(Common::MainLineTaskRewardReceiveStatusChangeEvent{});
    game.SendEvent(Common::ArtifactCanUpLevelOrStarEvent{});
    game.SendEvent(Common::GetNewArtifactEvent{});
    game.SendEvent(Common::TodayNotEnterEnergyEvent{});
    // Runs again on every show, so Register has to tolerate repeated calls.
    if (auto* activities = UtilityOf<Common::IActivitySystemQueries>()) activities->Register();
    game.SendEvent(Common::VeinGiftUpdateEvent{});
    game.SendEvent(Common::HaveLavaSecretRewardCanReceiveEvent{});
    game.SendEvent(Common::ChallengeTokenRedDotEvent{});
    game.SendEvent(Common::ArtifactDungeonTrailReelChangeEvent{});
    game.SendEvent(Common::GodWarDungeonCanFastChallengeEvent{});
    game.SendEvent(Common::CanUpPubicRegionRedDotEvent{});
    SetEverydayGiftOpenState();
    GameArchitecture::Interface().SendCommand(Common::EnterEverydayGiftCommand{});
    RefreshRechargeRebates();
    RefreshEliteChapterAutoTouchState();
    RefreshIosScoreRewardBtnState();
}

// The celebration button is checked here and not in OnShow because coming back from a screen on
// top brings focus without a new show. With no celebration service the button is hidden.
void MainView::OnFocus() {
    UIView::OnFocus();
    const auto* celebration = UtilityOf<Common::ISevenDayCelebrationQueries>();
    if (const auto c = controller(); c.IsAlive())
        SetShown(c->SevenDayCelebrationBtn, PaidEntriesAllowed() && celebration && celebration->IsOpen());
}

void MainView::OnDestroy() {
    UIView::OnDestroy();
    // Cancelled first, so a Create still waiting on the month card answer stops when it resumes,
    // even if something keeps the view object alive.
    cancel_.Cancel();
    _pushGiftTimer.Cancel();
    for (const std::string& key : chapterResList) ResManager::Unload(key);
    for (const auto& [key, effect] : _chapterParticleDic) ResManager::Unload(key);
    ResManager::Unload(Common::ConstantField::MainViewAtlas);
    chapterResList.clear();
    // Create may have returned before adding the listener, so removal happens only if the flag
    // says it was added.
    if (updateRegistered_) {
        Oru::Core::Manager::MonoUpdateProviderExtension::RemoveUpdateListener(
            this, Oru::Core::Action<>::Bind<&MainView::OnUpdate>(this));
        updateRegistered_ = false;
    }
}

// --- per frame ---------------------------------------------------------------

void MainView::OnUpdate() {
    Tick(Vell::Time::deltaTime);
}

void MainView::Tick(float deltaTime) {
    const Vell::Ref<MainViewController>& c = controller();
    if (!c.IsAlive()) return;
    _hangUpCheckTime += deltaTime;
    if (_hangUpCheckTime >= _hangUpCheckStep) {
        // Keeps the overshoot so that checks do not drift. With a step of 1, an accumulated 1.25
        // leaves 0.25; a long stall that reaches 3.5 leaves 0.5 and still causes only one check.
        _hangUpCheckTime = std::fmod(_hangUpCheckTime, _hangUpCheckStep);
        const double minutes = _playerSystem ? _playerSystem->GetHangUpSpan().TotalMinutes() : 0.0;
        // The three ranges meet without overlapping, so exactly one picture is chosen: 0.5 minutes
        // gives the plain image, exactly 1 the box and exactly 60 the high box. A missing player
        // system counts as 0 minutes.
        SetShown(c->HangUpImg, minutes < 1.0);
        SetShown(c->HangUpBoxSpine, minutes >= 1.0 && minutes < 60.0);
        SetShown(c->HangUpBoxHighSpine, minutes >= 60.0);
    }
    // Called every frame; it limits itself to one text change per second.
    RefreshLuckySignCountdown();
    if (_isRegisterGuideTaskUpdate) OnGuideDelayTimeChange(deltaTime);
}

void MainView::OnGuideDelayTimeChange(float deltaTime) {
    const auto* tutorial = UtilityOf<Common::ITutorialQueries>();
    // A running tutorial only pauses the count, keeping the time gathered so far. Another view on
    // top, tested below, resets it to zero, so the delay measures unbroken time on the main
    // screen.
    if (tutorial && tutorial->IsGuideShowing()) return;
    const auto ui = UIManager::Instance();
    const Oru::Core::UI::ViewPtr top = ui.IsAlive() ? ui->GetTopView() : nullptr;
    if (!top || top->Name != "MainView") {
        _guideTaskTimer = 0.0;
        return;
    }
    _guideTaskTimer += deltaTime;
    // The count restarts once the delay is exceeded, whether or not the guide gets opened. A guide
    // that is already open is left alone, and the next delay starts from zero.
    if (_guideTaskTimer <= kGuideDelaySeconds) return;
    _guideTaskTimer = 0.0;
    if (auto* chain = UtilityOf<Common::IGuideTaskQueries>(); chain && !chain->IsOpenGuide())
        chain->IsOpenGuide(true);
}

// Without a lucky-draw service or an end time the label is left untouched. The caller has already
// checked that the controller is alive, which the text update relies on.
void MainView::RefreshLuckySignCountdown() {
    const auto* lucky = UtilityOf<Common::ILuckyDrawQueries>();
    const std::optional<std::int64_t> end = lucky ? lucky->LuckyDrawEndTime() : std::nullopt;
    if (!end) return;
    // Rounding down makes all frames within one second agree: 100.2 and 100.9 both give 100, so
    // the comparison below can skip rebuilding the text.
    const auto now = static_cast<std::int64_t>(std::floor(Oru::Core::Utils::TimeUtil::CurrentUnixTime()));
    const std::int64_t left = *end - now;
    if (left == luckySignSecond_) return;
    luckySignSecond_ = left;
    // Past the end the countdown rests at 0:0:0.
    const std::int64_t s = left > 0 ? left : 0;
    const Vell::Ref<MainViewController>& c = controller();
    // The parts are not padded and hours are not split into days: 3725 seconds left reads "1:2:5",
    // and 90000 reads "25:0:0".
    SetText(c->SignLuckyTimeText,
            std::to_string(s / 3600) + ":" + std::to_string(s / 60 % 60) + ":" + std::to_string(s % 60));
}

}  // namespace App::Runtime::Progression
