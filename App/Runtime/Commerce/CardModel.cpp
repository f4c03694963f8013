/*
 * Keeps the card state the server last sent: a whole snapshot from the login data at init, then
 * one card's fields per change message. Both paths send their times, in seconds, through Time
 * before storing them. The change setters store first and send their event last, so a listener
 * that reads the model sees the new values; loading the snapshot sends no event.
 */
#include "App/Runtime/Commerce/CardModel.h"

#include <fmt/format.h>

#include <cmath>

#include "Oru/App/Api/UserApi.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {
namespace {

// A reply's time that no calendar holds is pinned at the calendar's bounds (not a
// number reads as 0), so the date conversions of the claims and run-out hold.
double Time(double t, const char* what) {
    if (std::isfinite(t) && t >= 0 && t <= CardModel::kLatestTime) return t;
    // Not a number compares false here and becomes 0, as does -5; positive infinity compares
    // greater and becomes kLatestTime.
    const double pinned = t > CardModel::kLatestTime ? CardModel::kLatestTime : 0;
    Vell::Log::Warning(fmt::format("cards: {} of {} s; taken as {}", what, t, pinned));
    return pinned;
}

}  // namespace

void CardModel::OnInit() {
    // The reset comes first because LoadData returns early without login data and would otherwise
    // leave an earlier account's cards in place.
    Reset();
    LoadData(Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetCardDataResponse>().get());
}

// Sends no event. A claim time of 0 lies on the epoch's day, so a card gained afterwards counts as
// not yet claimed today.
void CardModel::Reset() {
    month_ = false;
    permanent_ = false;
    MonthCardEndTime = 0;
    LastReceiveMonthCardRewardTime = 0;
    IsHaveCharteredBookCard = false;
    LastReceiveCharteredBookCardRewardTime = 0;
    LastReceivePermanentCardRewardTime = 0;
    IsHaveFreeAdCard = false;
}

Vell::Lang::DateTime CardModel::GetNowTime() {
    return Oru::Core::Utils::TimeUtil::LocalNow();
}

void CardModel::LoadData(const ::Server::GetCardDataResponse* data) {
    if (data == nullptr) return;
    month_ = data->ishavemonthcard();
    MonthCardEndTime = Time(data->monthcardendtime(), "a month card's end");
    LastReceiveMonthCardRewardTime = Time(data->lastreceivemonthcardrewardtime(), "a month-card claim");
    permanent_ = data->ishavepermanentcard();
    LastReceivePermanentCardRewardTime =
        Time(data->lastreceivepermanentcardrewardtime(), "a permanent-card claim");
    IsHaveFreeAdCard = data->ishavefreeadcard();
    IsHaveCharteredBookCard = data->ishavecharteredbookcard();
    LastReceiveCharteredBookCardRewardTime =
        Time(data->lastreceivecharteredbookcardrewardtime(), "a chartered-book claim");
}

void CardModel::SetMonthCard(const google::protobuf::Message& msg) {
    const auto* change = dynamic_cast<const ::Server::MonthCardChangeResponse*>(&msg);
    if (change == nullptr) return;
    month_ = change->ishavemonthcard();
    MonthCardEndTime = Time(change->monthcardendtime(), "a month card's end");
    LastReceiveMonthCardRewardTime = Time(change->lastreceivemonthcardrewardtime(), "a month-card claim");
    // Without an architecture the fields above are still stored, but no listener is told.
    if (auto* game = GetArchitecture()) game->SendEvent(MonthCardChangeEvent{});
}

void CardModel::SetPermanentCard(const google::protobuf::Message& msg) {
    const auto* change = dynamic_cast<const ::Server::PermanentCardChangeResponse*>(&msg);
    if (change == nullptr) return;
    permanent_ = change->ishavepermanentcard();
    LastReceivePermanentCardRewardTime =
        Time(change->lastreceivepermanentcardrewardtime(), "a permanent-card claim");
    if (auto* game = GetArchitecture()) game->SendEvent(PermanentCardChangeEvent{});
}

void CardModel::SetCharteredBookCard(const google::protobuf::Message& msg) {
    const auto* change = dynamic_cast<const ::Server::CharteredBookCardChangeResponse*>(&msg);
    if (change == nullptr) return;
    IsHaveCharteredBookCard = change->ishavecharteredbookcard();
    // The cast brings this message's time to the double that Time takes.
    LastReceiveCharteredBookCardRewardTime =
        Time(static_cast<double>(change->lastreceivecharteredbookcardrewardtime()), "a chartered-book claim");
    if (auto* game = GetArchitecture()) game->SendEvent(CharteredBookCardChangeEvent{});
}

// This card has no end or claim time, so the flag is its whole state.
void CardModel::SetFreeAdCard(const google::protobuf::Message& msg) {
    const auto* change = dynamic_cast<const ::Server::FreeAdCardChangeResponse*>(&msg);
    if (change == nullptr) return;
    IsHaveFreeAdCard = change->ishavefreeadcard();
    if (auto* game = GetArchitecture()) game->SendEvent(FreeAdCardChangeEvent{});
}

}  // namespace App::Runtime::Commerce
