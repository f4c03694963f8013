#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Commerce/CardApi.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Timer.h"
#include "Vell/Lang/DateTime.h"

namespace App::Runtime::Commerce {

class CardModel;

// The four cards: their purchases through the mall, the daily claims, the
// report of a month card that ran out and the red dot's new day. The server
// decides ownership, end times and claims and sends each card's change.
class CardSystem final : public Oru::Core::Architecture::AbstractSystem,
                         public Common::IClearData,
                         public Common::ICardQueries,
                         public Common::ICardOffers {
public:
    static constexpr std::int32_t MonthCardId = 50001;
    static constexpr std::int32_t PermanentCardId = 50002;
    static constexpr std::int32_t FreeAdCardId = 50003;
    static constexpr std::int32_t CharteredBookCardId = 50004;
    static constexpr float kTickSeconds = 5.0f;
    // Consecutive failed expiry reports after which none is sent again.
    static constexpr std::int32_t kMaxOverdueFailures = 10;

    // The card rows, looked up on each call so that none is held across a
    // table swap; null without the row.
    static const cfg::CardCfg* CardCfgOf(std::int32_t id);
    const cfg::CardCfg* MonthCardCfg() const { return CardCfgOf(MonthCardId); }
    const cfg::CardCfg* PermanentCardCfg() const { return CardCfgOf(PermanentCardId); }

    CardSystem();
    ~CardSystem() override;

    // The mall's purchase; a test replaces it.
    std::function<void(const std::string& packageId)> PayBuyProduct;

    void SetApi(std::unique_ptr<CardApi> api) { _api = std::move(api); }
    CardApi* Api() const { return _api.get(); }

    void BuyMonthCard();
    void BuyPermanentCard();
    void BuyFreeAdCard() override;
    void BuyCharteredBookCard() override;
    void ReceiveMonthCardReward();
    void ReceivePermanentCardReward();
    void ReceiveCharteredBookCardReward();
    bool IsCanReceiveMonthCardReward() const;
    bool IsCanReceivePermanentCardReward() const;
    bool IsCanReceiveCharteredBookCardReward() const;
    // ICardQueries
    bool HaveCanReceiveReward() const override;
    Vell::Task<bool> IsHaveFreeAdCard() override;
    std::string FreeAdCardName() const override;
    // ICardOffers
    const cfg::CardCfg* FreeAdCardCfg() const override { return CardCfgOf(FreeAdCardId); }
    const cfg::CardCfg* CharteredBookCardCfg() const override { return CardCfgOf(CharteredBookCardId); }
    bool IsHaveFreeAdCard() const override;
    bool IsHaveCharteredBookCard() const override;

    static Vell::Lang::DateTime GetNowTime();
    // The 5-second tick: the expiry report, then the day check.
    void Tick();
    void ClearData() override;
    // Applies a month-card change as the subscription does.
    void OnMonthCardChange(const google::protobuf::Message& msg);

protected:
    void OnInit() override;

private:
    CardModel* Model() const;
    void Buy(std::int32_t id, bool owned);
    void Claim(bool can, void (CardApi::*send)(Oru::App::ReplyCallback));
    // Whether the tick goes on to its day check.
    bool ReportOverdue();
    void DayCheck();

    std::unique_ptr<CardApi> _api;
    double _lastLoginTime = 0;
    Vell::Timer _timer;
    std::int32_t _exceptionCount = 0;
    Common::Subscriptions subscriptions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Commerce
