#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Activities/ActivityApi.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/ActivitySystemQueries.h"
#include "App/Runtime/Common/Queries/ChargeGiftQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Cancellation.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Timer.h"

namespace App::Runtime::Activities {

class ActivityModel;

// What the activities ask of the screens and services around them; each is
// the real one unless a test replaces it.
struct ActivitySystemHooks {
    std::function<bool()> IsCanPay;
    std::function<bool()> IsAuditPassed;
    std::function<bool(std::int32_t id)> IsUnlockFunction;
    std::function<std::int32_t()> PassHighestChapter;
    // The tutorial guide and its overlay, a pushed gift pack popping up, the
    // function-unlock popup, the seven-day login keeping its time: each holds
    // the daily gift back.
    std::function<bool()> IsGuideShowing;
    std::function<bool()> IsGuideViewOpen;
    std::function<bool()> IsPushGiftPopping;
    std::function<bool()> IsShowFunctionLockView;
    std::function<bool()> IsSevenDayLoginTimeKeep;
    // The main screen has finished its set-up; none while it is not open.
    std::function<std::optional<bool>()> MainViewInitialized;
    // The server's store-rating switch.
    std::function<Vell::Task<bool>()> IsOpenIosScoreReward;
    // Completes once the screen is open (at once when it is not built).
    std::function<Vell::Task<void>(std::string name)> OpenView;
    // The logged-in user, whose preference keys the daily gift keeps.
    std::function<std::int64_t()> UserId;
};

// The first-recharge gift, the questionnaire and the store-rating reward: the
// server's function list and activity states, the entries' answers, the daily
// and post-loss gift popups and the store-rating popup.
class ActivitySystem final : public Oru::Core::Architecture::AbstractSystem,
                             public Common::IClearData,
                             public Common::IActivitySystemQueries,
                             public Common::IChargeGiftQueries {
public:
    static constexpr std::int32_t kChargeGiftUnlockId = 12;
    static constexpr float kCheckSeconds = 1.0f;

    ActivitySystem();
    ~ActivitySystem() override;

    ActivitySystemHooks Hooks;
    void SetApi(std::unique_ptr<ActivityApi> api) { _api = std::move(api); }
    ActivityApi* GetApi() const { return _api.get(); }

    void Register() override;
    bool HasFunction(cfg::FunctionType function) const override;
    bool CheckFirstRechargeGift() const override;
    const ::Server::ChargeGiftData* ChargeGiftData() const override;
    bool ChargeGiftIsEnd() const;
    bool QuestionnaireIsEnd() const override { return true; }
    void GoToView(std::int32_t viewType);
    void GoToQuestionnaire(std::function<void()> callBack);
    void ReceiveQuestionnaire(std::int32_t qId, std::int32_t activityId);
    Vell::Task<bool> CheckIosScoreReward() override;
    Vell::Task<void> AutoOpenIosScoreRewardView(std::int32_t chapterID);
    void SetScoreIosScoreReward();
    void ReceiveIosScoreReward();
    void ToIosAppStoreScore();
    void OpenFirstRechargeGift(const Common::OpenFirstRechargeGiftEvent& e);
    // One timer tick's check of the daily gift popup.
    void CheckFunc();
    void ClearData() override;

    // The store-rating row of the function table: the first of its activity type.
    static const cfg::FunctionCfg* IosScoreRewardFunction();
    // The preference keys of the daily gift popup for a user.
    static std::string PopupTimeKey(std::int64_t userId);
    static std::string PopupShownKey(std::int64_t userId);

    double ChargeGiftPopupUnixTime = 0;
    bool IsNeedChargeGiftPopup = false;
    bool IsShowIosScoreRewardView = false;
    double TempQuestionnaireTime = 0;

protected:
    void OnInit() override;

private:
    void ApplyChargeGift(const ::Server::GetChargeGiftActivityResponse& msg);
    void ApplyQuestionnaire(const ::Server::GetQuestionnaireDataResponse& msg);
    void ApplyIosScoreReward(const ::Server::GetIosScoreRewardDataResponse& msg);
    void ApplyFunctionDataList(const ::Server::GetFunctionDataListResponse& msg);
    void CheckAllActivityData();
    void ArmChargeGiftPopup();
    void ShowChargeGiftPopup();
    static Vell::Task<void> PopupWhenMainViewReady(std::weak_ptr<ActivitySystem*> weak,
                                                   Vell::CancellationToken token);
    static Vell::Task<void> OpenAfterBattle(std::weak_ptr<ActivitySystem*> weak,
                                            std::function<bool()> isOverBattleAct,
                                            Vell::CancellationToken token);
    static Vell::Task<bool> CheckIosScoreReward(std::weak_ptr<ActivitySystem*> weak);
    static Vell::Task<void> AutoOpen(std::weak_ptr<ActivitySystem*> weak, std::int32_t chapterID);
    bool IosScoreRewardAvailable() const;

    ActivityModel* _model = nullptr;
    std::unique_ptr<ActivityApi> _api;
    Common::Subscriptions _subscriptions;
    Vell::Timer _timer;
    Vell::CancellationTokenSource _cancel;
    bool _isRegister = false;
    std::shared_ptr<ActivitySystem*> _self = std::make_shared<ActivitySystem*>(this);
};

}  // namespace App::Runtime::Activities
