#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "App/Runtime/Commerce/EverydayGiftApi.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/RebateQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Timer.h"

namespace App::Runtime::Commerce {

class EverydayGiftModel;

// The daily bargain bundle: each child gift once a day, or the whole bundle while no child was bought; the
// purchases go through the mall, and the server starts the feature's new day when asked.
class EverydayGiftSystem final : public Oru::Core::Architecture::AbstractSystem,
                                 public Common::IClearData,
                                 public Common::IEverydayGiftQueries {
public:
    static constexpr float kCheckSeconds = 5.0f;
    static constexpr std::int32_t kMaxFailures = 10;

    EverydayGiftSystem();
    ~EverydayGiftSystem() override;

    // The mall purchase; a test replaces it.
    std::function<void(const std::string& packageId)> PayBuyProduct;
    void SetApi(std::unique_ptr<EverydayGiftApi> api) { _api = std::move(api); }

    bool IsUnlock() const override;
    bool IsHaveBoughtAllGift() const override;
    void BuyChildGift(std::int32_t childId);
    void BuyAllGift();
    void BuyGift(const std::string& packageId);
    void SetTimerState(bool running) override;
    bool IsTimerRunning() const;
    void ClearData() override;

    // The day check the timer runs every five seconds.
    void OnTimeChange();
    std::int32_t ExceptionCount() const { return _exceptionCount; }

protected:
    void OnInit() override;

private:
    void OnBuyEverydayGift(const google::protobuf::Message* msg);
    void OnEnterNewDay(const Oru::App::ReplyPtr& reply);

    EverydayGiftModel* _model = nullptr;
    std::unique_ptr<EverydayGiftApi> _api;
    Vell::Timer _timer;
    std::int32_t _exceptionCount = 0;
    Common::Subscriptions _subscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Commerce
