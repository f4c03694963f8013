/*
 * Stores the first and last login times and the ids of the bought child gifts, and looks up the
 * configured offer. Init loads them from the login reply; later the system overwrites the bought
 * list and the last login time through the setters.
 */
#include "App/Runtime/Commerce/EverydayGiftModel.h"

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/GiftRules.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {
const cfg::EverydayGiftCfg* EverydayGiftModel::GiftCfg() {
    const auto tables = Oru::App::Config::ConfigManager::Tables();
    // Missing tables or a missing gift table give null, which callers have to treat as no offer.
    return tables && tables->EverydayGift() ? cfg::Rules::EverydayBundle(*tables->EverydayGift()) : nullptr;
}

Vell::Lang::DateTime EverydayGiftModel::GetNowTime() {
    return Oru::Core::Utils::TimeUtil::LocalNow();
}

void EverydayGiftModel::OnInit() {
    LoadData(
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetEverydayGiftDataResponse>().get());
}

void EverydayGiftModel::LoadData(const ::Server::GetEverydayGiftDataResponse* data) {
    // Without a login reply the fields keep the values they had.
    if (data == nullptr) {
        Vell::Log::Error("每日特惠礼包数据不存在");
        return;
    }
    FirstLoginTime = data->firstlogintime();
    SetLastLoginTime(data->lastlogintime());
    SetBought(data->alreadybuygift());
}

void EverydayGiftModel::SetBought(const google::protobuf::RepeatedField<std::int32_t>& ids) {
    // The returned length may be shorter than the list; only the first n ids are copied.
    const int n = Common::ReplyListLength(ids.size(), "everyday gift: {} bought ids, {} kept");
    AlreadyBuyChildGift.assign(ids.begin(), ids.begin() + n);
}

void EverydayGiftModel::SetLastLoginTime(std::int64_t time) {
    LastLoginTime = time;
}

bool EverydayGiftModel::IsBought(std::int32_t id) const {
    return std::find(AlreadyBuyChildGift.begin(), AlreadyBuyChildGift.end(), id) != AlreadyBuyChildGift.end();
}

void EverydayGiftModel::Reset() {
    FirstLoginTime = 0;
    // Zero lies on a day long past, so a day check made before new data arrives sees a different
    // day.
    LastLoginTime = 0;
    AlreadyBuyChildGift.clear();
}

}  // namespace App::Runtime::Commerce
