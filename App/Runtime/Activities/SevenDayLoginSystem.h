#pragma once
#include <cstdint>
#include <memory>

#include "App/Runtime/Activities/SevenDayLoginApi.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Timer.h"

namespace App::Runtime::Activities {

class SevenDayLoginModel;

// The seven-day login: claims today's reward and asks the server for a new
// day once the local date has moved past the last counted login.
class SevenDayLoginSystem final : public Oru::Core::Architecture::AbstractSystem,
                                  public Common::IClearData,
                                  public Common::ISevenDayLoginQueries {
public:
    static constexpr float kCheckSeconds = 5.0f;
    static constexpr std::int32_t kMaxFailures = 10;

    ~SevenDayLoginSystem() override;

    // True while the popup is open.
    bool IsTimeKeep = false;

    void SetApi(std::unique_ptr<SevenDayLoginApi> api) { _api = std::move(api); }
    void ReceiveReward();
    void SetTimeKeepStatus(bool isOpen);
    bool IsTimerRunning() const { return _timer.IsActive() && !_timer.IsPaused(); }
    void ClearData() override;

    // The day check the timer runs every five seconds.
    void OnTimeChange();
    std::int32_t ExceptionCount() const { return _exceptionCount; }

    bool TodayIsReceived() const override;
    bool ThisTimeHaveShown() const override;
    void SetThisTimeHaveShown() override;
    void EnterSevenDayLogin() override { SetTimeKeepStatus(true); }

protected:
    void OnInit() override;

private:
    void OnEnterNewDay(const google::protobuf::Message* msg);

    SevenDayLoginModel* _model = nullptr;
    std::unique_ptr<SevenDayLoginApi> _api;
    Vell::Timer _timer;
    std::int32_t _exceptionCount = 0;
    Common::Subscriptions _subscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Activities
