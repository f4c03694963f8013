#include "App/Runtime/Progression/IndividuationModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/App/Api/UserApi.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {
namespace {

// 9999-12-30T00:00:00Z: any local zone still lands inside the calendar.
constexpr std::int64_t kLatestTime = 253'402'041'600;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

std::int64_t BoundedTime(std::int64_t t, std::int32_t id, std::string_view what) {
    const std::int64_t kept = std::clamp<std::int64_t>(t, 0, kLatestTime);
    if (kept != t) Vell::Log::Warning(fmt::format("{}: entry {} ends at {} s; {} kept", what, id, t, kept));
    return kept;
}

// Both records have the same three fields.
template <class Info, class Known>
void Fill(std::map<std::int32_t, Info>& to, const google::protobuf::RepeatedPtrField<Info>& from, Known known,
          std::string_view what) {
    to.clear();
    const int n = Common::ReplyListLength(from.size());
    if (from.size() > n)
        Vell::Log::Warning(fmt::format("{}: a list of {}, the first {} read", what, from.size(), n));
    int refused = 0;
    for (int i = 0; i < n; ++i) {
        const Info& in = from.Get(i);
        if (!known(in.id()) || to.contains(in.id())) {
            ++refused;
            continue;
        }
        Info& kept = to[in.id()];
        kept.set_id(in.id());
        kept.set_isforever(in.isforever());
        kept.set_endtime(BoundedTime(in.endtime(), in.id(), what));
    }
    if (refused > 0)
        Vell::Log::Warning(fmt::format("{}: {} unknown or repeated entries left out", what, refused));
}

}  // namespace

void IndividuationModel::OnInit() {
    LoadData(
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetIndividuationDataResponse>().get());
}

void IndividuationModel::Clear() {
    Name.clear();
    CurrHeadPortrait = CurrHeadFrame = CurrNickName = 0;
    TodayCanRenameNum = 0;
    IsChangedName = false;
    AlreadyHaveHeadPortrait.clear();
    AlreadyHaveHeadFrame.clear();
    AlreadyHaveNickName.clear();
    LastLoginTime = 0;
}

void IndividuationModel::LoadData(const ::Server::GetIndividuationDataResponse* msg) {
    Clear();
    if (msg == nullptr || !msg->has_individuationdata()) {
        Vell::Log::Error("个性化数据不存在");
        return;
    }
    constexpr std::string_view what = "profile start state";
    const ::App::IndividuationDataInfo& data = msg->individuationdata();
    SetName(data.name());
    // A worn id no table row stands behind shows nothing rather than a stale picture.
    CurrHeadPortrait = IsKnownHeadPortrait(data.currheadportrait()) ? data.currheadportrait() : 0;
    CurrHeadFrame = IsKnownHeadFrame(data.currheadframe()) ? data.currheadframe() : 0;
    CurrNickName = IsKnownNickName(data.currnickname()) ? data.currnickname() : 0;
    TodayCanRenameNum = std::max(0, data.todaycanrenamenum());
    IsChangedName = data.ischangedname();
    AddHeadPortraits(data.alreadyhaveheadportrait(), what);
    SetHeadFrames(data.alreadyhaveheadframe(), what);
    SetNickNames(data.alreadyhavenickname(), what);
    LastLoginTime = std::clamp<std::int64_t>(data.lastlogintime(), 0, kLatestTime);
}

void IndividuationModel::AddHeadPortraits(const google::protobuf::RepeatedField<std::int32_t>& ids,
                                          std::string_view what) {
    const int n = Common::ReplyListLength(ids.size());
    if (ids.size() > n)
        Vell::Log::Warning(fmt::format("{}: a list of {}, the first {} read", what, ids.size(), n));
    std::set<std::int32_t> held(AlreadyHaveHeadPortrait.begin(), AlreadyHaveHeadPortrait.end());
    int refused = 0;
    for (int i = 0; i < n; ++i) {
        const std::int32_t id = ids.Get(i);
        // Portraits never expire, so a repeat adds nothing but length.
        if (!IsKnownHeadPortrait(id) || !held.insert(id).second ||
            !Common::ReplyStoreHasRoom(AlreadyHaveHeadPortrait.size())) {
            ++refused;
            continue;
        }
        AlreadyHaveHeadPortrait.push_back(id);
    }
    if (refused > 0)
        Vell::Log::Warning(fmt::format("{}: {} unknown or already owned portraits left out", what, refused));
}

void IndividuationModel::SetHeadFrames(
    const google::protobuf::RepeatedPtrField<::App::HeadFrameDataInfo>& frames, std::string_view what) {
    Fill(AlreadyHaveHeadFrame, frames, &IsKnownHeadFrame, what);
}

void IndividuationModel::SetNickNames(
    const google::protobuf::RepeatedPtrField<::App::NickNameDataInfo>& nickNames, std::string_view what) {
    Fill(AlreadyHaveNickName, nickNames, &IsKnownNickName, what);
}

void IndividuationModel::SetName(const std::string& name) {
    if (name.size() <= kNameBytesLimit) {
        Name = name;
        return;
    }
    Vell::Log::Warning(
        fmt::format("profile: a name of {} bytes; the first {} kept", name.size(), kNameBytesLimit));
    std::size_t cut = kNameBytesLimit;
    // Never inside a character.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    Name = name.substr(0, cut);
}

bool IndividuationModel::IsKnownHeadPortrait(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return id == 0 || (t && t->HeadPortrait() && t->HeadPortrait()->GetOrDefault(id));
}

bool IndividuationModel::IsKnownHeadFrame(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return id == 0 || (t && t->HeadFrame() && t->HeadFrame()->GetOrDefault(id));
}

bool IndividuationModel::IsKnownNickName(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return id == 0 || (t && t->NickName() && t->NickName()->GetOrDefault(id));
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
