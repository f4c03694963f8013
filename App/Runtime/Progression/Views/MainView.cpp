#include "App/Runtime/Progression/Views/MainView.h"

#include <cmath>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PushGiftQueries.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/GrowthQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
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

namespace App::Runtime::Progression {
namespace {

using Common::RegisterUntilDestroyed;
using Common::SetShown;
using Common::StaticHelper;
using Oru::Core::Manager::ResManager;
using Oru::Core::UI::UIManager;

constexpr const char* kBagFull = "装备背包已满请清理后再试!";
constexpr const char* kGray = "UIGray";
constexpr const char* kNotBuilt = "该功能暂未解锁，敬请期待！";
constexpr const char* kModeChangeSkeleton = "ChapterModeChange";
constexpr const char* kTaskSkeleton = "TaskBtnSpine";
constexpr const char* kTaskAnimation = "PGFX_103";
// The idle box opens from this span on, in single precision as the rule is written.
constexpr float kHangUpMinMinutes = 1.016f;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

const cfg::VerticalDefine* Vertical() {
    const cfg::Tables* t = Tables();
    return t && t->Vertical() ? &t->Vertical()->Row() : nullptr;
}

bool PaidEntriesAllowed() {
    return StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed();
}

template <class T>
T* Utility() {
    return GameArchitecture::Interface().GetUtility<T>();
}

void SetText(const Vell::Ref<Vell::UI::Text>& text, const std::string& value) {
    if (text.IsAlive()) text->text(value);
}

void Bind(const Vell::Ref<Vell::Button>& button, std::function<void()> action) {
    StaticHelper::BtnAddlistener(button, std::move(action));
}

void Bind(const Vell::Ref<Common::CanHideBtn>& button, std::function<void()> action) {
    if (button.IsAlive()) StaticHelper::BtnAddlistener(&button->onClick, std::move(action));
}

std::string ChapterTitle(std::int32_t id) {
    return "第" + StaticHelper::NumberToChinese(id) + "章";
}

}  // namespace

ORU_REGISTER_VIEW(MainView);

void MainView::InstallHooks() {
    BattleModes::Hooks().openUnlockFunctionView = &UnLockFunctionView::Open;
    BattleModes::Hooks().isMainViewOpen = [] {
        const auto view = UIManager::Instance()->GetSingletonView<MainView>();
        return view && view->IsInitialized;
    };
    // A battle takes the whole screen and gives it back to the frame and this screen.
    BattleModes::Hooks().closeAllViews = [](bool) {
        // No guide overlay is built, so both closings keep the same screens.
        std::vector<Oru::Core::UI::ViewType> keep{typeid(Oru::App::Views::WaitingView)};
        for (const std::type_index& view : Common::DeveloperViews()) keep.emplace_back(view);
        UIManager::Instance()->CloseAllView(&keep, true);
    };
    BattleModes::Hooks().openCommonView = []() -> Vell::Task<void> {
        co_await UIManager::Instance()->OpenView(typeid(Common::CommonView));
    };
    BattleModes::Hooks().openMainView = [] { UIManager::Instance()->OpenView(typeid(MainView)).Forget(); };
}

MainView::~MainView() {
    cancel_.Cancel();
}

Vell::Task<void> MainView::OnPreload() {
    co_await UIView::OnPreload();
    // A failed load is reported and the screen opens without it, rather than never.
    auto pending = std::make_shared<int>(1);  // the atlas
    if (!_nilMaterial.IsSet()) {
        ++*pending;
        std::weak_ptr<MainView> weak = std::static_pointer_cast<MainView>(shared_from_this());
        ResManager::LoadAssetAsync<Vell::Material>(kGray, [weak, pending](Vell::Ref<Vell::Material> gray) {
            --*pending;
            if (!gray.IsSet()) Vell::Log::Error("MainView: the material \"UIGray\" could not be loaded");
            if (const auto self = weak.lock()) self->_nilMaterial = gray;
        });
    }
    ResManager::LoadSpriteAtlasAsync(
        Common::ConstantField::MainViewAtlas, [pending](Vell::Ref<Vell::SpriteAtlas> atlas) {
            --*pending;
            if (!atlas.IsSet()) Vell::Log::Error("MainView: the atlas \"MainViewAtlas\" could not be loaded");
        });
    const std::function<bool()> loaded = [pending] { return *pending == 0; };
    co_await Vell::WaitUntil(loaded);
}

void MainView::OnCreate() {
    UIView::OnCreate();
    Create(std::static_pointer_cast<MainView>(shared_from_this())).Forget();
}

Vell::Task<void> MainView::Create(std::weak_ptr<MainView> weak) {
    auto self = weak.lock();
    if (!self) co_return;
    const Vell::Ref<MainViewController> controller =
        self->ControllerAs<MainViewController>("MainViewController");
    if (!controller.IsSet()) co_return;
    MainViewController& c = *controller;
    GameArchitecture& game = GameArchitecture::Interface();
    self->_chapterModle = game.GetModel<ChapterModle>();
    self->_chapterSystem = game.GetSystem<ChapterSystem>();
    self->_playerSystem = game.GetSystem<PlayerSystem>();
    self->_playerModel = game.GetModel<PlayerModel>();
    self->_combatPrepareSystem = game.GetSystem<CombatPrepareSystem>();
    self->_individuationModel = game.GetModel<IndividuationModel>();
    self->_eliteChapterModel = game.GetModel<EliteChapterModel>();
    self->_eliteChapterSystem = game.GetSystem<EliteChapterSystem>();
    self->BindButtons(c);
    self->RegisterEvents(c);
    if (c.ChangeModeSpine.IsAlive()) {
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
    Oru::Core::Manager::MonoUpdateProviderExtension::AddUpdateListener(
        self.get(), Oru::Core::Action<>::Bind<&MainView::OnUpdate>(self.get()));
    self->updateRegistered_ = true;
    // No charge-gift feature answers yet, so the first-buy entry stays closed.
    if (c.FirstBuyBtn.IsAlive()) c.FirstBuyBtn->SetCheackFunc([] { return false; });
    // No growth-card data is kept yet.
    SetShown(c.GrowthGoldBtn, false);
    bool cardOpen = false;
    if (PaidEntriesAllowed()) {
        const Vell::CancellationToken token = self->cancel_.Token();
        self.reset();
        cardOpen = co_await Oru::App::Api::FunctionApi::Instance().CanUnlockFunction(
            ::Oru::GameFunction_MonthCard, false);
        self = weak.lock();
        if (!self || token.IsCancellationRequested() || !controller.IsAlive()) co_return;
    }
    SetShown(c.CardBtn, cardOpen);
    Common::WXReport::ReportedSceneDataById(1004);
    if (const cfg::VerticalDefine* v = Vertical()) {
        SetText(c.NorChapterCostTxt, "X" + std::to_string(v->ChanllengeTiLiCost));
        SetText(c.NorSweepChapterCostTxt, "X" + std::to_string(v->ChanllengeTiLiCost));
        SetText(c.EliteChapterCostTxt, "X" + std::to_string(v->EliteChapterChallengeCost));
    }
}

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
    if (const auto* features = Utility<Common::MainScreenEntries>())
        for (const Common::MainScreenEntry& entry : features->entries) BindEntry(c, entry);
    // The settings belong to the app, not to a feature.
    Bind(c.SettingBtn,
         [] { Oru::App::Views::UIManagerExtension::ShowSetting(UIManager::Instance()).Forget(); });
}

void MainView::RegisterEvents(MainViewController& c) {
    const Vell::Ref<Vell::GameObject> owner = c.gameObject();
    RegisterUntilDestroyed<ChangeChapterEvent>(owner,
                                               [this](const ChangeChapterEvent&) { RefreshChapterShow(); });
    RegisterUntilDestroyed<RefreshChapterRewardEvent>(
        owner, [this](const RefreshChapterRewardEvent&) { RefreshChapterReward(); });
    RegisterUntilDestroyed<RefreshPassHighestChapterEvent>(
        owner, [this](const RefreshPassHighestChapterEvent&) {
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
    RegisterUntilDestroyed<Common::SuccessReceiveTaskRewardEvent>(
        owner, [this](const Common::SuccessReceiveTaskRewardEvent&) { RefreshTaskEffect(); });
    RegisterUntilDestroyed<Common::TaskProgressChangeEvent>(
        owner, [this](const Common::TaskProgressChangeEvent&) { RefreshTaskEffect(); });
    RegisterUntilDestroyed<Common::RefreshPushGiftEvent>(
        owner, [this](const Common::RefreshPushGiftEvent&) { PushGiftPackShow(); });
}

void MainView::OnShow() {
    UIView::OnShow();
    if (_chapterSystem) _chapterType = _chapterSystem->ChapterType;
    if (_chapterModle) _chapterModle->SelectedChapter = _chapterModle->PassingChapter();
    if (_eliteChapterModel) {
        const std::int32_t passing = _eliteChapterModel->PassingChapter();
        const cfg::EliteChapterCfg* row = _eliteChapterModel->GetEliteChapterCfg(passing);
        const bool reachable =
            row && _chapterModle && _chapterModle->PassHighestChapter() >= row->UnlockChapterid;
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
    game.SendEvent(Common::ShopBoxFreeNumChangeEvent{});
    game.SendEvent(Common::ShopXingShangRedDotStatusChangeEvent{});
    game.SendEvent(Common::CheckWingRedDotEvent{});
    game.SendEvent(Common::DailyTaskRewardReceiveStatusChangeEvent{});
    game.SendEvent(Common::MainLineTaskRewardReceiveStatusChangeEvent{});
    game.SendEvent(Common::ArtifactCanUpLevelOrStarEvent{});
    game.SendEvent(Common::GetNewArtifactEvent{});
    game.SendEvent(Common::TodayNotEnterEnergyEvent{});
    // The activity system's one-second check joins here once that feature exists.
    game.SendEvent(Common::VeinGiftUpdateEvent{});
    game.SendEvent(Common::HaveLavaSecretRewardCanReceiveEvent{});
    game.SendEvent(Common::ChallengeTokenRedDotEvent{});
    game.SendEvent(Common::ArtifactDungeonTrailReelChangeEvent{});
    game.SendEvent(Common::GodWarDungeonCanFastChallengeEvent{});
    game.SendEvent(Common::CanUpPubicRegionRedDotEvent{});
    SetEverydayGiftOpenState();
    RefreshRechargeRebates();
    RefreshEliteChapterAutoTouchState();
    RefreshIosScoreRewardBtnState();
}

void MainView::OnFocus() {
    UIView::OnFocus();
    // The seven-day celebration is not kept yet: its entry stays closed.
    if (const auto c = controller(); c.IsAlive()) SetShown(c->SevenDayCelebrationBtn, false);
}

void MainView::OnDestroy() {
    UIView::OnDestroy();
    cancel_.Cancel();
    _pushGiftTimer.Cancel();
    for (const std::string& key : chapterResList) ResManager::Unload(key);
    for (const auto& [key, effect] : _chapterParticleDic) ResManager::Unload(key);
    ResManager::Unload(Common::ConstantField::MainViewAtlas);
    chapterResList.clear();
    if (updateRegistered_) {
        Oru::Core::Manager::MonoUpdateProviderExtension::RemoveUpdateListener(
            this, Oru::Core::Action<>::Bind<&MainView::OnUpdate>(this));
        updateRegistered_ = false;
    }
}

// --- chapter panel -----------------------------------------------------------

void MainView::RefreshChapterShow() {
    std::optional<ArtWait> art = RefreshChapterPanel();
    if (art)
        WaitForArt(std::static_pointer_cast<MainView>(shared_from_this()), std::move(*art), cancel_.Token())
            .Forget();
}

std::optional<MainView::ArtWait> MainView::RefreshChapterPanel() {
    if (!_chapterModle || !_eliteChapterModel) return std::nullopt;
    const Vell::Ref<MainViewController> controller = this->controller();
    if (!controller.IsAlive()) return std::nullopt;
    MainViewController& c = *controller;
    ShowPrepareUnlock();
    const bool elite = _chapterType == ChapterType::EliteChapter;
    ChapterModle& chapters = *_chapterModle;
    EliteChapterModel& elites = *_eliteChapterModel;
    SetShown(c.NorChapterSKillRoot, false);
    SetShown(c.EliteChapterRewardRect, false);
    const std::pair<bool, std::int32_t> eliteLock =
        StaticHelper::IsUnlockFunctionAndUnChapter(Common::ConstantField::UnlockEliteChapter);
    const bool eliteUnlocked = eliteLock.first;
    if (c.EquipStepTxt.IsAlive()) {
        const cfg::EliteChapterCfg* passing = elites.GetEliteChapterCfg(elites.PassingChapter());
        c.EquipStepTxt->text("通关本章后商城解锁<color=#7DD93F>" +
                             std::to_string(passing ? passing->ShopEquipStep : 0) + "阶装备宝箱</color>");
    }
    SetShown(c.EliteLockGme, !eliteUnlocked);
    SetShown(c.EliteChapterSpine, eliteUnlocked && elite);
    SetShown(c.EliteAutoTouchGme, elite);
    std::int32_t chapter = 0;
    bool challengeAllowed = true;
    if (!elite) {
        chapter = chapters.SelectedChapter;
        const cfg::Chapter::ChaptersCfg* row = chapters.GetChapterCfg(chapter);
        if (row == nullptr) return std::nullopt;
        RefreshNorChapterSkill();
        const bool sweep = chapter == chapters.PassingChapter() && chapters.PassHighestChapter() > 0;
        SetText(c.NorChapterTitleTxt, ChapterTitle(row->ID));
        SetShown(c.ChapterRewardBtn, true);
        SetShown(c.HangUpGainBtn, true);
        SetShown(c.SweepBtn, sweep);
        SetShown(c.LeftChangeChapterBtn, chapter > 1);
        SetShown(c.RightChangeChapterBtn, chapter < chapters.PassingChapter());
        SetText(c.NorChapterGainText,
                "章节收益：<color=#77DC32>" +
                    StaticHelper::LongFormat(chapters.ChapterHangUpGoldGainAndPJ(), false, false) +
                    "金币/分钟</color>");
        SetText(c.NorSweepChapterTxt, "第" + std::to_string(chapters.PassHighestChapter()) + "章");
        SetShown(c.EquipStepTipGme, false);
    } else {
        chapter = elites.SelectedChapter;
        const cfg::EliteChapterCfg* row = elites.GetEliteChapterCfg(chapter);
        if (row == nullptr) return std::nullopt;
        RefreshEliteChapterReward();
        SetText(c.EliteChapterTitleTxt, ChapterTitle(row->ID));
        SetShown(c.SweepBtn, false);
        SetShown(c.LeftChangeChapterBtn, chapter > 1);
        SetShown(c.RightChangeChapterBtn, chapter < elites.MaxChapter);
        std::string tip;
        if (!eliteUnlocked) {
            tip = "通关普通关卡第" + std::to_string(eliteLock.second) + "章开启";
        } else if (chapters.PassHighestChapter() < row->UnlockChapterid) {
            tip = "通关普通章节第" + std::to_string(row->UnlockChapterid) + "章开启";
        } else if (elites.PassingChapter() < chapter) {
            tip = "通关精英章节第" + std::to_string(chapter - 1) + "章开启";
        }
        challengeAllowed = tip.empty();
        if (!challengeAllowed) SetText(c.EliteLockTip, tip);
        if (c.EliteChapterChallengeBtn.IsAlive())
            SetGray(c.EliteChapterChallengeBtn->gameObject(), !challengeAllowed);
        const bool card = _eliteChapterSystem && _eliteChapterSystem->EliteAutoTouchIsUnlock();
        SetShown(c.EliteAutoTouchBtn, card);
        SetShown(c.EliteAutoTouchLockBtn, !card);
        SetShown(c.EquipStepTipGme, challengeAllowed && chapter == elites.PassingChapter() &&
                                        elites.PassHighestChapter < elites.MaxChapter);
    }
    ApplyMode(elite, challengeAllowed);

    // Elite chapter n shows the art of normal chapter n.
    const cfg::Chapter::ChaptersCfg* art = chapters.GetChapterCfg(chapter);
    if (art == nullptr) {
        SetShown(c.ChapterSpine, false);
        SetShown(c.ChapterSpineBookImg, false);
        return std::nullopt;
    }
    ArtWait wait{chapter, std::string(art->MainViewChapterParticle), std::make_shared<bool>(false)};
    ShowChapterArt(chapter, wait.animationDone, wait.particleKey);
    return wait;
}

Vell::Task<void> MainView::WaitForArt(std::weak_ptr<MainView> weak, ArtWait art,
                                      Vell::CancellationToken token) {
    // The wait ends with the screen, and a missing effect or animation does
    // not hold it: what failed to load is simply not shown.
    if (auto self = weak.lock()) ++self->pendingRefreshes_;
    const PendingRefresh pending{weak};
    // A cancelled token (the screen's destruction) ends the wait with OperationCanceled.
    const std::function<bool()> ready = [&weak, &art] {
        const auto v = weak.lock();
        return !v || (*art.animationDone &&
                      (art.particleKey.empty() || v->_chapterParticleDic.contains(art.particleKey)));
    };
    co_await Vell::WaitUntil(ready, token);
    const auto self = weak.lock();
    if (!self || !self->_chapterModle || !self->_eliteChapterModel) co_return;
    const std::int32_t selected = self->_chapterType == ChapterType::EliteChapter
                                      ? self->_eliteChapterModel->SelectedChapter
                                      : self->_chapterModle->SelectedChapter;
    if (art.chapter != selected || art.particleKey.empty()) co_return;
    const auto effect = self->_chapterParticleDic.find(art.particleKey);
    if (effect == self->_chapterParticleDic.end() || !effect->second.IsAlive()) co_return;
    self->_showParticle = effect->second;
    self->_showParticle->SetActive(true);
}

MainView::PendingRefresh::~PendingRefresh() {
    if (auto v = view.lock()) --v->pendingRefreshes_;
}

void MainView::ShowChapterArt(std::int32_t chapter, const std::shared_ptr<bool>& animationDone,
                              const std::string& particleKey) {
    const Vell::Ref<MainViewController> c = controller();
    const cfg::Chapter::ChaptersCfg* row = _chapterModle->GetChapterCfg(chapter);
    SetShown(c->ChapterSpineBookImg, false);
    SetShown(c->ChapterSpine, false);
    SetShown(_showParticle, false);
    std::weak_ptr<MainView> weak = std::static_pointer_cast<MainView>(shared_from_this());
    if (!particleKey.empty() && !_chapterParticleDic.contains(particleKey)) {
        ResManager::LoadAssetAsync<Vell::GameObject>(particleKey, [weak, particleKey](
                                                                      Vell::Ref<Vell::GameObject> prefab) {
            const auto self = weak.lock();
            if (!self || self->_chapterParticleDic.contains(particleKey)) return;
            const Vell::Ref<MainViewController> controller = self->controller();
            if (!prefab.IsSet() || !controller.IsAlive()) {
                Vell::Log::Error("MainView: the chapter effect \"" + particleKey + "\" could not be loaded");
                // Kept as an empty entry so that the refresh's wait ends.
                self->_chapterParticleDic[particleKey] = {};
                return;
            }
            Vell::Ref<Vell::GameObject> effect =
                Vell::GameObject::Instantiate(prefab, controller->ChapterAniRoot);
            effect->SetActive(false);
            self->_chapterParticleDic[particleKey] = effect;
        });
    }
    const std::string spineKey = row->MainViewChapterSkeleton;
    if (c->ChapterSpine.IsAlive() && !spineKey.empty()) {
        Vell::Ref<Vell::SkeletonGraphic> art = c->ChapterSpine->GetComponent<Vell::SkeletonGraphic>();
        if (!art.IsSet()) art = c->ChapterSpine->AddComponent<Vell::SkeletonGraphic>();
        chapterResList.insert(spineKey);
        const Vell::Ref<Vell::GameObject> node = c->ChapterSpine;
        art->SetData(spineKey, [node, art, animationDone](bool loaded) {
            if (!loaded || !art.IsAlive()) {
                *animationDone = true;
                return;
            }
            node->SetActive(true);
            art->Initialize(true);
            try {
                art->SetAnimation(0, "01_chuxing", false)->Complete.Add([animationDone](Vell::TrackEntry&) {
                    *animationDone = true;
                });
            } catch (const Vell::ArgumentError&) {
                // Art without the entry animation shows as it is.
                *animationDone = true;
            }
        });
    } else {
        *animationDone = true;
    }
    const std::string bookKey = row->MainViewChapterSkeletonBook;
    if (!bookKey.empty() && c->ChapterSpineBookImg.IsAlive()) {
        chapterResList.insert(bookKey);
        const Vell::Ref<Vell::Image> book = c->ChapterSpineBookImg;
        ResManager::LoadAssetAsync<Vell::Sprite>(bookKey, [book](Vell::Ref<Vell::Sprite> sprite) {
            if (!book.IsAlive() || !sprite.IsSet()) return;
            book->sprite(sprite);
            book->gameObject()->SetActive(true);
        });
    }
}

void MainView::ApplyMode(bool elite, bool challengeAllowed) {
    const Vell::Ref<MainViewController> c = controller();
    SetShown(c->SkillTitle, c->NorChapterSKillRoot.IsAlive() && c->NorChapterSKillRoot->activeSelf());
    SetShown(c->RewardTitle,
             c->EliteChapterRewardRect.IsAlive() && c->EliteChapterRewardRect->gameObject()->activeSelf());
    SetShown(c->TitleBG, (c->SkillTitle.IsAlive() && c->SkillTitle->activeSelf()) ||
                             (c->RewardTitle.IsAlive() && c->RewardTitle->activeSelf()));
    SetShown(c->NorChapterTitleDec, !elite);
    SetShown(c->NorChapterTitleTxt, !elite);
    SetShown(c->NorChapterChallengeBtn, !elite);
    SetShown(c->NorTitleImg, !elite);
    SetShown(c->EliteChapterTitleDec, elite);
    SetShown(c->EliteChapterTitleTxt, elite);
    SetShown(c->EliteChapterChallengeBtn, elite);
    SetShown(c->EliteTitleImg, elite);
    const auto tab = [this](const Vell::Ref<Vell::Button>& button, bool selected) {
        if (!button.IsAlive()) return;
        if (auto own = button->GetComponent<Vell::Graphic>(); own.IsSet())
            own->material = selected ? Vell::Ref<Vell::Object>() : _nilMaterial;
        const Vell::Ref<Vell::Transform> t = button->transform();
        if (t->childCount() > 0)
            if (auto first = t->GetChild(0)->GetComponent<Vell::Graphic>(); first.IsSet())
                first->color(selected ? Vell::Color(1, 1, 1, 1) : Vell::Color(0.5f, 0.5f, 0.5f, 1));
    };
    tab(c->NorChapterBtn, !elite);
    tab(c->EliteChapterBtn, elite);
    SetShown(c->EliteLockTipGme, elite && !challengeAllowed);
    if (elite) SetShown(c->SweepBtn, false);
    SetShown(c->HangUpGainBtn, !elite);
    SetShown(c->NorChapterGainGme, !elite);
    SetShown(c->ChapterRewardBtn, !elite);
}

void MainView::SetGray(const Vell::Ref<Vell::GameObject>& root, bool gray) const {
    if (!root.IsAlive()) return;
    for (const Vell::Ref<Vell::Graphic>& g : root->GetComponentsInChildren<Vell::Graphic>(true))
        g->material = gray ? _nilMaterial : Vell::Ref<Vell::Object>();
}

void MainView::RefreshNorChapterSkill() {
    const Vell::Ref<MainViewController> c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !t || !t->FFHeroSkills() || !_chapterModle) return;
    std::vector<const cfg::Combat::FFHeroSkillsCfg*> found;
    for (const auto* s : t->FFHeroSkills()->DataList())
        if (s->Level == 1 && s->SkillChapterCondition == _chapterModle->SelectedChapter + 1)
            found.push_back(s);
    SetShown(c->NorChapterSKillRoot, !found.empty());
    if (found.empty()) return;
    const cfg::Combat::FFHeroSkillsCfg* skills[3] = {nullptr, nullptr, nullptr};
    for (const auto* s : found) {
        if (s->SkillPosition == 1 && !skills[0]) skills[0] = s;
        if (s->SkillPosition == 2 && !skills[1]) skills[1] = s;
    }
    if (skills[0]) skills[2] = t->FFHeroSkills()->GetOrDefault(skills[0]->SupperSkill);
    const Vell::Ref<Vell::Transform> slots[3] = {c->NorChapterSkill1, c->NorChapterSkill2,
                                                 c->NorChapterSkill3};
    for (int i = 0; i < 3; ++i) {
        if (!slots[i].IsAlive()) continue;
        // Design data without this skill leaves its slot empty rather than stale.
        SetShown(slots[i], skills[i] != nullptr);
        if (!skills[i]) continue;
        if (slots[i]->childCount() > 0)
            StaticHelper::SetImageSpriteByRes(slots[i]->GetChild(0)->GetComponent<Vell::Image>(),
                                              Common::ConstantField::SkillIconAtlas, skills[i]->Icon);
        const std::int32_t id = skills[i]->ID;
        Bind(slots[i]->GetComponent<Vell::Button>(), [this, id] { ShowSkillTipView(id); });
    }
}

void MainView::ShowSkillTipView(std::int32_t Skillid) {
    auto p = std::make_shared<Common::SkillTipViewParams>();
    p->SkillId = Skillid;
    UIManager::Instance()->OpenView(typeid(Common::SkillTipView), p).Forget();
}

void MainView::RefreshEliteChapterReward() {
    const Vell::Ref<MainViewController> c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !t || !t->EliteChapterReward() || !_eliteChapterModel) return;
    const cfg::EliteChapterRewardCfg* row =
        t->EliteChapterReward()->GetOrDefault(_eliteChapterModel->SelectedChapter);
    if (row == nullptr) return;
    if (c->EliteChapterRewardRect.IsAlive()) c->EliteChapterRewardRect->horizontalNormalizedPosition(0);
    SetShown(c->EliteChapterRewardRect, !row->EliteChapterRewardItems.empty());
    StaticHelper::SetTranChild(c->EliteChapterRewardRoot,
                               static_cast<std::int32_t>(row->EliteChapterRewardItems.size()));
    if (!c->EliteChapterRewardRoot.IsAlive()) return;
    for (std::size_t i = 0; i < row->EliteChapterRewardItems.size(); ++i) {
        if (static_cast<int>(i) >= c->EliteChapterRewardRoot->childCount()) break;
        const auto& item = row->EliteChapterRewardItems[i];
        const Vell::Ref<Vell::Transform> cell = c->EliteChapterRewardRoot->GetChild(static_cast<int>(i));
        const cfg::Items::ItemCfg* cfg = item.Id_Ref;
        const std::int32_t id = item.Id;
        const std::int32_t type = cfg ? cfg->Type : 0;
        Bind(cell->GetComponent<Vell::Button>(),
             [id, type] { Common::ItemManager::Instance()->ShowItem(id, type, {}, 1, true); });
        if (cfg) {
            if (auto bg = cell->Find("bg"); bg.IsSet())
                Common::ItemCfgEx::SetItemCubeBgKyeSprite(*cfg, bg->GetComponent<Vell::Image>());
            if (auto icon = cell->Find("Icon"); icon.IsSet())
                Common::ItemCfgEx::SetItemIconSprite(*cfg, icon->GetComponent<Vell::Image>());
        }
        SetShown(cell->Find("received"), false);
        if (auto step = cell->Find("Step/Step"); step.IsSet())
            SetText(step->GetComponent<Vell::UI::Text>(), std::to_string(item.Step) + "阶");
        SetShown(cell->Find("Step"), item.Step > 0);
        const std::int32_t quality = cfg ? static_cast<std::int32_t>(cfg->Quality) : 0;
        SetShown(cell->Find("SSRSpine"), quality == 3);
        SetShown(cell->Find("URSpine"), quality > 3);
    }
}

void MainView::ShowPrepareUnlock() {
    const Vell::Ref<MainViewController> c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive()) return;
    const cfg::Chapter::MainViewLockBtnCfg* next = nullptr;
    if (t && t->MainViewLockBtn())
        for (const auto* r : t->MainViewLockBtn()->DataList())
            if (r->IsPrepareShow && !StaticHelper::IsUnlockFunction(r->ID) &&
                (!next || r->UnlockYear < next->UnlockYear))
                next = r;
    SetShown(c->PrepareShowRoot, next != nullptr);
    if (!next) return;
    SetText(c->PrepareShowName, next->FunctionName);
    StaticHelper::SetImageSpriteByRes(c->PrepareShowIcon, next->IconAtlasName, next->IconName);
    const std::string year = std::to_string(next->UnlockYear);
    SetText(c->PrepareShowTip, next->UnlockDay < 1 ? "通关第" + year + "章后解锁"
                                                   : "通关第" + year + "章后解锁\r\n或者第" +
                                                         std::to_string(next->UnlockDay) + "日登录解锁");
}

void MainView::NorChapterBtnOnclick() {
    if (_chapterType == ChapterType::NormalChapter) return;
    _chapterType = ChapterType::NormalChapter;
    if (_chapterSystem) _chapterSystem->ChapterType = _chapterType;
    PlayModeChange(ChapterType::NormalChapter, "PuTong");
    RefreshChapterShow();
}

void MainView::EliteChapterBtnOnclick() {
    if (_chapterType == ChapterType::EliteChapter) return;
    const auto [unlocked, chapter] =
        StaticHelper::IsUnlockFunctionAndUnChapter(Common::ConstantField::UnlockEliteChapter);
    if (!unlocked) {
        StaticHelper::ShowToast("通关第" + std::to_string(chapter) + "章解锁该功能！");
        return;
    }
    _chapterType = ChapterType::EliteChapter;
    if (_chapterSystem) _chapterSystem->ChapterType = _chapterType;
    PlayModeChange(ChapterType::EliteChapter, "JingYing");
    RefreshChapterShow();
}

void MainView::PlayModeChange(ChapterType mode, const char* animation) {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive() || !c->ChangeModeSpine.IsAlive()) return;
    const Vell::Ref<Vell::GameObject> node = c->ChangeModeSpine;
    const Vell::Ref<Vell::SkeletonGraphic> art = node->GetComponent<Vell::SkeletonGraphic>();
    node->SetActive(true);
    if (art.IsSet()) art->Initialize(true);
    if (!art.IsSet() || !art->valid()) {
        // Art that has not loaded shows nothing, rather than a frozen picture.
        node->SetActive(false);
        return;
    }
    std::weak_ptr<MainView> weak = std::static_pointer_cast<MainView>(shared_from_this());
    art->SetAnimation(0, animation, false)->Complete.Add([weak, node, mode](Vell::TrackEntry&) {
        const auto self = weak.lock();
        // A switch back meanwhile plays its own animation and hides it itself.
        if (self && self->_chapterType == mode && node.IsAlive()) node->SetActive(false);
    });
}

void MainView::OnLeftChangeChapterBtnOnClick() {
    if (_chapterType == ChapterType::EliteChapter) {
        if (_eliteChapterSystem) _eliteChapterSystem->ChangeChapter(-1);
    } else if (_chapterSystem) {
        _chapterSystem->ChangeChapter(-1);
    }
}

void MainView::OnRightChangeChapterBtnOnClick() {
    if (_chapterType == ChapterType::EliteChapter) {
        if (_eliteChapterSystem) _eliteChapterSystem->ChangeChapter(1);
    } else if (_chapterSystem) {
        _chapterSystem->ChangeChapter(1);
    }
}

bool MainView::ChallengeRefusedForFullBag() const {
    // No equipment bag is kept yet, so it is never full.
    return false;
}

void MainView::EnterNorChapterBattleBtnClick() {
    if (ChallengeRefusedForFullBag()) {
        StaticHelper::ShowToast(kBagFull);
        return;
    }
    if (!_combatPrepareSystem || !_chapterModle) return;
    ChapterModle* chapters = _chapterModle;
    ChapterSystem* system = _chapterSystem;
    _combatPrepareSystem->ChapterChallenge(chapters->SelectedChapter, [chapters,
                                                                       system](std::int32_t chapterid) {
        if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
            audio->PlayOneShot(Common::AudioPathHelper::EnterBattleFx, Oru::Core::Audio::AudioLoadType::AA)
                .Forget();
        auto* battle = GameArchitecture::Interface().GetSystem<ChapterBattleSystem>();
        if (!battle) return;
        const auto enter = [battle, chapterid](bool quick) {
            battle->EnterBattle(chapterid, quick).Forget();
        };
        const auto [offer, minute] = system ? system->IsQuickBattle(chapters->SelectedChapter)
                                            : std::pair<bool, std::int32_t>{false, 0};
        auto* dialogs = Oru::App::AppDialogs::Current();
        if (!offer || dialogs == nullptr) {
            enter(false);
            return;
        }
        Oru::App::AlertParam alert;
        alert.title = "快速挑战";
        alert.content = "当前章节可以快速挑战至<color=#28D051>第" + std::to_string(minute) +
                        "分钟</color>\r\n是否开启快速挑战？";
        alert.onlyOneButton = false;
        alert.btnCancelIcon = std::string(Common::ConstantField::CommonAtlas) + "/Common_Btn_1_2_M";
        alert.btnConfirmIcon = std::string(Common::ConstantField::CommonAtlas) + "/Common_Btn_1_1_M";
        alert.btnConfirmCallback = [enter] { enter(true); };
        alert.btnCancelCallback = [enter] { enter(false); };
        dialogs->ShowAlert(std::move(alert));
    });
}

void MainView::EliteChapterChallengeBtnClick() {
    if (ChallengeRefusedForFullBag()) {
        StaticHelper::ShowToast(kBagFull);
        return;
    }
    const auto [unlocked, unlockChapter] =
        StaticHelper::IsUnlockFunctionAndUnChapter(Common::ConstantField::UnlockEliteChapter);
    if (!unlocked) {
        StaticHelper::ShowToast("通关普通关卡第" + std::to_string(unlockChapter) + "章开启！");
        return;
    }
    if (!_eliteChapterModel || !_chapterModle || !_combatPrepareSystem) return;
    const std::int32_t s = _eliteChapterModel->SelectedChapter;
    const cfg::EliteChapterCfg* row = _eliteChapterModel->GetEliteChapterCfg(s);
    const std::int32_t u = row ? row->UnlockChapterid : 0;
    if (_chapterModle->PassHighestChapter() < u) {
        StaticHelper::ShowToast("通关普通章节第" + std::to_string(u) + "章开启");
    } else if (_eliteChapterModel->PassingChapter() >= s) {
        _combatPrepareSystem->EliteChapterChallenge(s, [](std::int32_t) {
            if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
                audio
                    ->PlayOneShot(Common::AudioPathHelper::EnterBattleFx, Oru::Core::Audio::AudioLoadType::AA)
                    .Forget();
            // The elite battle mode enters from the challenge reply once it is built.
        });
    } else {
        StaticHelper::ShowToast("通关精英章节第" + std::to_string(s - 1) + "章开启");
    }
}

void MainView::OnSweepBtnClick() {
    if (ChallengeRefusedForFullBag()) {
        StaticHelper::ShowToast(kBagFull);
        return;
    }
    if (!_combatPrepareSystem || !_chapterModle) return;
    const std::int32_t chapter = _chapterModle->PassHighestChapter();
    _combatPrepareSystem->ChapterSweep(
        chapter, [chapter](std::shared_ptr<const ::Server::CommonReward> reward) {
            auto p = std::make_shared<Common::CommonGainRewardParam>();
            p->Reward = std::move(reward);
            p->Chapterid = chapter;
            p->IsShowDoubleSweepReward = true;
            UIManager::Instance()->OpenView(typeid(Common::CommonGainRewardView), p).Forget();
        });
}

void MainView::OnHangUpGainBtnOnClick() {
    const double minutes = _playerModel ? _playerModel->HangUpSpan().TotalMinutes() : 0.0;
    if (minutes < static_cast<double>(kHangUpMinMinutes)) {
        StaticHelper::ShowToast("挂机时间过短");
        return;
    }
    if (ChallengeRefusedForFullBag()) {
        StaticHelper::ShowToast(kBagFull);
        return;
    }
    OpenFeature("HangUpGainView");
}

void MainView::OnChapterRewardBtnOnClick() {
    OpenFeature("ChapterPassGainView");
}

void MainView::RefreshChapterReward() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive() || !_chapterModle) return;
    const bool ready = _chapterModle->IsCanReciveChapterReward();
    SetShown(c->ChapterRewardImg, !ready);
    SetShown(c->ChapterRewardSpine, ready);
}

// --- feature buttons ---------------------------------------------------------

void MainView::RefreshPlayerInfo() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive()) return;
    const cfg::Tables* t = Tables();
    if (_individuationModel && t) {
        if (t->HeadPortrait())
            if (const auto* portrait = t->HeadPortrait()->GetOrDefault(_individuationModel->CurrHeadPortrait);
                portrait && portrait->ItemId_Ref && c->HeadPortraitBtn.IsAlive())
                StaticHelper::SetImageSpriteByRes(c->HeadPortraitBtn->GetComponent<Vell::Image>(),
                                                  portrait->ItemId_Ref->AltasName,
                                                  portrait->ItemId_Ref->Icon);
        const auto* frame =
            t->HeadFrame() ? t->HeadFrame()->GetOrDefault(_individuationModel->CurrHeadFrame) : nullptr;
        SetShown(c->HeadFrame, frame != nullptr);
        if (frame && frame->ItemId_Ref)
            StaticHelper::SetImageSpriteByRes(c->HeadFrame, frame->ItemId_Ref->AltasName,
                                              frame->ItemId_Ref->Icon);
    }
    SetText(c->Name, _individuationModel ? _individuationModel->Name : std::string());
    // Combat power comes from the arena feature once it is kept.
    SetText(c->BattleValue, StaticHelper::LongFormat(0, false, true));
    const auto* privilege = Utility<Common::IPrivilegeQueries>();
    SetText(c->VipLevel, "VIP" + std::to_string(privilege ? privilege->PrivilegeLevel() : 0));
}

void MainView::RefreshGuideTask() {
    // No guide task is kept yet.
    if (const auto c = controller(); c.IsAlive()) SetShown(c->GuideTaskBtn, false);
}

void MainView::RefreshTaskEffect() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive()) return;
    const auto* tasks = Utility<Common::ITaskQueries>();
    const bool ready = tasks && tasks->HaveCanReceiveRewardTask(false, cfg::TaskType::Daily);
    SetShown(c->TaskIcon, !ready);
    SetShown(c->TaskSpine, ready);
    if (!ready || !c->TaskSpine.IsAlive()) return;
    const Vell::Ref<Vell::SkeletonGraphic> art = c->TaskSpine->GetComponent<Vell::SkeletonGraphic>();
    if (!art.IsSet()) return;
    art->Initialize(true);
    if (art->valid()) art->SetAnimation(0, kTaskAnimation, true);
}

void MainView::RefreshWing() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive()) return;
    const auto* wings = Utility<Common::IHighestWingQueries>();
    const cfg::WingCfg* wing = wings ? wings->GetHighestWingCfg() : nullptr;
    // Without the wing feature, or before its rows, the entry has nothing to show.
    SetShown(c->WingBtn, wing != nullptr);
    if (!wing) return;
    // A row without its picture keeps the button's own.
    if (!wing->WingWinRes.empty())
        StaticHelper::SetImageSpriteByRes(c->WingImg, "CommonAtlas", std::string(wing->WingWinRes));
    SetText(c->WingName, std::string(wing->WingName));
    StaticHelper::SetTranChild(c->WingStar, wing->Level.Level);
}

void MainView::PushGiftPackShow() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive()) return;
    _pushGiftTimer.Cancel();
    _pushGiftTimer = {};
    pushGiftSecond_ = -1;
    const auto* gifts = Utility<Common::IPushGiftPackQueries>();
    // One clock reading picks the pack and measures it: a pack that ends at
    // this very moment is over, so the countdown is never restarted on it.
    const double now = Oru::Core::Utils::TimeUtil::CurrentUnixTime();
    const std::optional<Common::PushGiftPack> gift =
        PaidEntriesAllowed() && gifts ? gifts->GetMinTimeNoEndPackGift(now) : std::nullopt;
    const double remaining = gift ? gift->EndTime - now : 0.0;
    if (!(remaining > 0.0)) {
        SetShown(c->GiftPackBtn, false);
        return;
    }
    SetShown(c->GiftPackBtn, true);
    ShowPushGiftSecondsLeft(remaining);
    const std::weak_ptr<MainView> weak = std::static_pointer_cast<MainView>(shared_from_this());
    const Vell::Ref<MainViewController> owner = c;
    _pushGiftTimer = Vell::Timer::Start(
        static_cast<float>(remaining),
        [weak] {
            if (const auto self = weak.lock()) self->PushGiftPackShow();
        },
        Vell::TimerSettings()
            .On(Vell::TimeKind::Realtime)
            .OnUpdate([weak, remaining](float elapsed) {
                if (const auto self = weak.lock()) self->ShowPushGiftSecondsLeft(remaining - elapsed);
            })
            .OwnedBy({this, [owner] { return owner.IsAlive(); }}));
}

void MainView::ShowPushGiftSecondsLeft(double left) {
    const auto seconds = static_cast<std::int64_t>(left > 0.0 ? left : 0.0);
    if (seconds == pushGiftSecond_) return;
    pushGiftSecond_ = seconds;
    if (const Vell::Ref<MainViewController>& c = controller(); c.IsAlive())
        SetText(c->PushGiftTimeText, StaticHelper::SecondsToCD(seconds, ""));
}

void MainView::ShowSevenDayLogin() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive()) return;
    const auto* celebration = Utility<Common::ISevenDayCelebrationQueries>();
    const bool shown =
        _chapterModle && _chapterModle->PassHighestChapter() >= 1 && !(celebration && celebration->IsOpen());
    // Without the seven-day login feature its screen is missing and its entry stays closed.
    const auto* screen = Oru::Core::UI::UIViewRegistry::FindByName("SevenDayLoginView");
    auto* login = Utility<Common::ISevenDayLoginQueries>();
    SetShown(c->SevenDayLoginBtn, shown && screen != nullptr && login != nullptr);
    if (!shown || !screen || !login) return;
    if ((_chapterSystem && _chapterSystem->IsShowFunctionLockView) || login->TodayIsReceived() ||
        login->ThisTimeHaveShown())
        return;
    // No tutorial guide is kept yet, so none holds the screen back.
    if (auto* gifts = Utility<Common::IPushGiftPackQueries>()) gifts->AddStopPopupNum();
    login->EnterSevenDayLogin();
    UIManager::Instance()->OpenView(screen->type).Forget();
    login->SetThisTimeHaveShown();
}

void MainView::SetEverydayGiftOpenState() {
    if (const auto c = controller(); c.IsAlive()) SetShown(c->EverydayGiftBtn, false);
}

void MainView::RefreshRechargeRebates() {
    if (const auto c = controller(); c.IsAlive()) SetShown(c->RechargeRebatesBtn, false);
}

void MainView::RefreshIosScoreRewardBtnState() {
    if (const auto c = controller(); c.IsAlive()) SetShown(c->IosScoreRewardBtn, false);
}

void MainView::RefreshEliteChapterAutoTouchState() {
    const Vell::Ref<MainViewController> c = controller();
    if (!c.IsAlive() || !_eliteChapterModel) return;
    const bool on = _eliteChapterModel->IsOpenAutoTouch && _eliteChapterSystem &&
                    _eliteChapterSystem->EliteAutoTouchIsUnlock();
    SetShown(c->EliteAutoTouchSpine, on);
    if (c->EliteAutoTouchBtn.IsAlive())
        if (auto image = c->EliteAutoTouchBtn->GetComponent<Vell::Image>(); image.IsSet())
            image->material = on ? Vell::Ref<Vell::Object>() : _nilMaterial;
}

void MainView::RefreshEliteChapterAutoTouchStateByCard() {
    const Vell::Ref<MainViewController> c = controller();
    SetShown(c->EliteAutoTouchBtn, true);
    SetShown(c->EliteAutoTouchLockBtn, false);
}

void MainView::BindEntry(const MainViewController& c, const Common::MainScreenEntry& entry) {
    const Vell::Ref<Vell::Transform> node = c.transform()->Find(entry.path);
    if (!node.IsSet()) {
        Vell::Log::Error("MainView: no button at \"" + entry.path + "\" for a feature's entry");
        return;
    }
    std::function<void()> press = [action = entry.action, screen = entry.screen] {
        if (action) action();
        if (!screen.empty()) OpenFeature(screen);
    };
    // A lock-tied button takes the press only while unlocked, as its own widget would.
    if (const auto locked = node->GetComponent<Common::CanLockBtn>(); locked.IsSet())
        StaticHelper::BtnAddlistener(&locked->onClick, std::move(press));
    else
        StaticHelper::BtnAddlistener(node->GetComponent<Vell::Button>(), std::move(press));
}

void MainView::OpenFeature(const std::string& name) {
    if (!UIManager::OpenByName(name)) StaticHelper::ShowToast(kNotBuilt);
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
        _hangUpCheckTime = std::fmod(_hangUpCheckTime, _hangUpCheckStep);
        const double minutes = _playerSystem ? _playerSystem->GetHangUpSpan().TotalMinutes() : 0.0;
        SetShown(c->HangUpImg, minutes < 1.0);
        SetShown(c->HangUpBoxSpine, minutes >= 1.0 && minutes < 60.0);
        SetShown(c->HangUpBoxHighSpine, minutes >= 60.0);
    }
    RefreshLuckySignCountdown();
}

void MainView::RefreshLuckySignCountdown() {
    const auto* lucky = Utility<Common::ILuckyDrawQueries>();
    const std::optional<std::int64_t> end = lucky ? lucky->LuckyDrawEndTime() : std::nullopt;
    if (!end) return;
    const auto now = static_cast<std::int64_t>(std::floor(Oru::Core::Utils::TimeUtil::CurrentUnixTime()));
    const std::int64_t left = *end - now;
    if (left == luckySignSecond_) return;
    luckySignSecond_ = left;
    // Past the end the countdown rests at 0:0:0.
    const std::int64_t s = left > 0 ? left : 0;
    const Vell::Ref<MainViewController>& c = controller();
    SetText(c->SignLuckyTimeText,
            std::to_string(s / 3600) + ":" + std::to_string(s / 60 % 60) + ":" + std::to_string(s % 60));
}

}  // namespace App::Runtime::Progression
