#pragma once
#include <cstdint>

#include "App/Protobuf/Server.pb.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/DateTime.h"

namespace App::Runtime::Activities {

// The seven-day login as the server last described it.
class SevenDayLoginModel final : public Oru::Core::Architecture::AbstractModel {
public:
    std::int32_t CurrReceiveDay = 0;
    // Unix seconds; a time outside 0 .. year 9999 is kept as 0.
    double LastLoginTime = 0;
    bool ThisTimeHaveShown = false;

    bool TodayIsReceived() const { return _todayIsReceived; }
    // Every assignment, changed or not, raises the status event.
    void SetTodayIsReceived(bool received);

    static Vell::Lang::DateTime GetNowTime();
    void LoadData(const ::Server::GetSevenDayLoginDataResponse* data);
    void EnterNewDay(const ::Server::SevenDayLoginEnterNewDayResponse* resp);
    void SetCurrReceiveDay(std::int32_t count);
    // The row position of today's reward; wide, as the count is kept as sent.
    std::int64_t TodaySlot() const {
        return _todayIsReceived ? std::int64_t{CurrReceiveDay} - 1 : CurrReceiveDay;
    }
    // Account change: nothing of the previous account's is kept.
    void Reset();

protected:
    void OnInit() override;

private:
    void Apply(const ::App::SevenDayLoginDataInfo& info);

    bool _todayIsReceived = false;
};

}  // namespace App::Runtime::Activities
