#include "App/Runtime/Progression/IndividuationModel.h"

#include <algorithm>

#include "Oru/App/Api/UserApi.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

void IndividuationModel::OnInit() {
    LoadData(
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetIndividuationDataResponse>().get());
}

void IndividuationModel::LoadData(const ::Server::GetIndividuationDataResponse* msg) {
    if (msg == nullptr) {
        Vell::Log::Error("个性化数据不存在");
        return;
    }
    const ::App::IndividuationDataInfo& data = msg->individuationdata();
    Name = data.name();
    CurrHeadPortrait = data.currheadportrait();
    CurrHeadFrame = data.currheadframe();
    CurrNickName = data.currnickname();
    TodayCanRenameNum = data.todaycanrenamenum();
    IsChangedName = data.ischangedname();
    AlreadyHaveHeadPortrait.insert(AlreadyHaveHeadPortrait.end(), data.alreadyhaveheadportrait().begin(),
                                   data.alreadyhaveheadportrait().end());
    for (const ::App::HeadFrameDataInfo& f : data.alreadyhaveheadframe()) AlreadyHaveHeadFrame[f.id()] = f;
    for (const ::App::NickNameDataInfo& n : data.alreadyhavenickname()) AlreadyHaveNickName[n.id()] = n;
    LastLoginTime = data.lastlogintime();
}

bool IndividuationModel::IsHaveHeadPortrait(std::int32_t id) const {
    return std::find(AlreadyHaveHeadPortrait.begin(), AlreadyHaveHeadPortrait.end(), id) !=
           AlreadyHaveHeadPortrait.end();
}

const ::App::NickNameDataInfo* IndividuationModel::GetNickNameInfo(std::int32_t id) const {
    const auto it = AlreadyHaveNickName.find(id);
    return it == AlreadyHaveNickName.end() ? nullptr : &it->second;
}

}  // namespace App::Runtime::Progression
