/*
 * Keeps the login state that the server's replies carry. The login copy and the new-day reply both
 * go through Apply, which sets the received flag last: setting it raises the status event, and a
 * listener must already find the new day count and login time.
 */
#include "App/Runtime/Activities/SevenDayLoginModel.h"

#include "App/Runtime/Common/RedDotEvents.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/Core/Utils/TimeUtil.h"

namespace App::Runtime::Activities {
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
    // Read after Apply, so a reward already received at login counts as shown. A new-day reply
    // leaves this mark alone.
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
    LastLoginTime = info.lastlogintime();
    SetTodayIsReceived(info.todayisreceived());
}

// Writes the flag directly instead of through SetTodayIsReceived, so a reset raises no status
// event.
void SevenDayLoginModel::Reset() {
    CurrReceiveDay = 0;
    LastLoginTime = 0;
    ThisTimeHaveShown = false;
    _todayIsReceived = false;
}

}  // namespace App::Runtime::Activities
