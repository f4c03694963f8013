#include "App/Runtime/Activities/SevenDayLoginModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "App/Runtime/Common/RedDotEvents.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {
namespace {
constexpr double kLatestTime = 253402300799.0;  // 9999-12-31 23:59:59 UTC
}

Vell::Lang::DateTime SevenDayLoginModel::GetNowTime() {
    return Oru::Core::Utils::TimeUtil::LocalNow();
}

void SevenDayLoginModel::OnInit() {
    ThisTimeHaveShown = false;
    LoadData(
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetSevenDayLoginDataResponse>().get());
}

void SevenDayLoginModel::SetTodayIsReceived(bool received) {
    _todayIsReceived = received;
    if (auto* game = GetArchitecture())
        game->SendEvent(Common::SevenDayLoginRewardReceiveStatusChangeEvent{});
}

void SevenDayLoginModel::LoadData(const ::Server::GetSevenDayLoginDataResponse* data) {
    if (data == nullptr) return;
    // A reply without the record is the state of nothing received.
    Apply(data->sevendaylogindata());
    ThisTimeHaveShown = _todayIsReceived;
}

void SevenDayLoginModel::EnterNewDay(const ::Server::SevenDayLoginEnterNewDayResponse* resp) {
    if (resp == nullptr || !resp->has_sevendaylogindata()) return;
    Apply(resp->sevendaylogindata());
}

void SevenDayLoginModel::SetCurrReceiveDay(std::int32_t count) {
    CurrReceiveDay = count;
}

void SevenDayLoginModel::Apply(const ::App::SevenDayLoginDataInfo& info) {
    SetCurrReceiveDay(info.currreceiveday());
    double last = info.lastlogintime();
    // A time no calendar date holds is pinned at the nearer bound.
    if (std::isnan(last) || last < 0 || last > kLatestTime) {
        Vell::Log::Error("seven-day login: the last login time is out of range; pinned at the bound");
        last = last > kLatestTime ? kLatestTime : 0;
    }
    LastLoginTime = last;
    SetTodayIsReceived(info.todayisreceived());
}

void SevenDayLoginModel::Reset() {
    CurrReceiveDay = 0;
    LastLoginTime = 0;
    ThisTimeHaveShown = false;
    _todayIsReceived = false;
}

}  // namespace App::Runtime::Activities
