/*
 * Fills the profile look from server messages, starting with the one found in the login data. The
 * lists go through bounded fills: portraits are appended to a plain vector, while frames and
 * nicknames replace the contents of a map keyed by id. The known-id checks read the config tables
 * and stand apart from the fills, which do not call them.
 */
#include "App/Runtime/Progression/IndividuationModel.h"

#include <fmt/format.h>

#include <algorithm>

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

// Limits a time to the range 0 to kLatestTime and logs only when that changed it: -5 is kept as 0,
// and a time inside the range passes silently.
std::int64_t BoundedTime(std::int64_t t, std::int32_t id, std::string_view what) {
    const std::int64_t kept = std::clamp<std::int64_t>(t, 0, kLatestTime);
    if (kept != t) Vell::Log::Warning(fmt::format("{}: entry {} ends at {} s; {} kept", what, id, t, kept));
    return kept;
}

// Both records have the same three fields; the owned list keeps the order sent.
template <class Info>
void Fill(Vell::Lang::OrderedMap<std::int32_t, Info>& to,
          const google::protobuf::RepeatedPtrField<Info>& from, std::string_view what) {
    // The old entries go even when the new list is empty, so a fill is a replacement and not a
    // merge.
    to.Clear();
    const int n = Common::ReplyListLength(from.size());
    if (from.size() > n)
        Vell::Log::Warning(fmt::format("{}: a list of {}, the first {} read", what, from.size(), n));
    int repeated = 0;
    for (int i = 0; i < n; ++i) {
        const Info& in = from.Get(i);
        // The first entry of an id wins. For ids 7, 9, 7 the map ends with 7 and 9, the first 7
        // keeps its end time, and repeated is 1.
        if (to.ContainsKey(in.id())) {
            ++repeated;
            continue;
        }
        // Indexing creates the entry, so the test for a repeat has to come before it.
        Info& kept = to[in.id()];
        kept.set_id(in.id());
        kept.set_isforever(in.isforever());
        kept.set_endtime(BoundedTime(in.endtime(), in.id(), what));
    }
    if (repeated > 0) Vell::Log::Warning(fmt::format("{}: {} repeated entries left out", what, repeated));
}

}  // namespace

void IndividuationModel::OnInit() {
    // The reply holder is a temporary that lives until this call ends; LoadData copies what it
    // needs and keeps no pointer into it.
    LoadData(
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetIndividuationDataResponse>().get());
}

void IndividuationModel::Clear() {
    Name.clear();
    CurrHeadPortrait = CurrHeadFrame = CurrNickName = 0;
    TodayCanRenameNum = 0;
    IsChangedName = false;
    AlreadyHaveHeadPortrait.clear();
    AlreadyHaveHeadFrame.Clear();
    AlreadyHaveNickName.Clear();
    LastLoginTime = 0;
}

void IndividuationModel::LoadData(const ::Server::GetIndividuationDataResponse* msg) {
    // Clearing comes before the null check, so a missing message cannot leave the values of an
    // earlier login in place. It also matters for the portraits, whose fill appends.
    Clear();
    if (msg == nullptr || !msg->has_individuationdata()) {
        Vell::Log::Error("个性化数据不存在");
        return;
    }
    constexpr std::string_view what = "profile start state";
    const ::App::IndividuationDataInfo& data = msg->individuationdata();
    SetName(data.name());
    CurrHeadPortrait = data.currheadportrait();
    CurrHeadFrame = data.currheadframe();
    CurrNickName = data.currnickname();
    TodayCanRenameNum = data.todaycanrenamenum();
    IsChangedName = data.ischangedname();
    AddHeadPortraits(data.alreadyhaveheadportrait(), what);
    SetHeadFrames(data.alreadyhaveheadframe(), what);
    SetNickNames(data.alreadyhavenickname(), what);
    // Bounded like the end times, but without a log line.
    LastLoginTime = std::clamp<std::int64_t>(data.lastlogintime(), 0, kLatestTime);
}

void IndividuationModel::AddHeadPortraits(const google::protobuf::RepeatedField<std::int32_t>& ids,
                                          std::string_view what) {
    const int n = Common::ReplyListLength(ids.size());
    if (ids.size() > n)
        Vell::Log::Warning(fmt::format("{}: a list of {}, the first {} read", what, ids.size(), n));
    int refused = 0;
    for (int i = 0; i < n; ++i) {
        // Appended as sent, repeats too; the owned list only stops at its bound.
        if (!Common::ReplyStoreHasRoom(AlreadyHaveHeadPortrait.size())) {
            // Room does not return within the loop, so the entry at i and those after it are
            // refused together: with n = 5 and the list full at i = 3, refused is 2.
            refused = n - i;
            break;
        }
        AlreadyHaveHeadPortrait.push_back(ids.Get(i));
    }
    if (refused > 0)
        Vell::Log::Warning(fmt::format("{}: the owned portraits are full; {} left out", what, refused));
}

void IndividuationModel::SetHeadFrames(
    const google::protobuf::RepeatedPtrField<::App::HeadFrameDataInfo>& frames, std::string_view what) {
    Fill(AlreadyHaveHeadFrame, frames, what);
}

void IndividuationModel::SetNickNames(
    const google::protobuf::RepeatedPtrField<::App::NickNameDataInfo>& nickNames, std::string_view what) {
    Fill(AlreadyHaveNickName, nickNames, what);
}

void IndividuationModel::SetName(const std::string& name) {
    Name = name;
}

// With the tables not loaded, only id 0 passes. The same holds for the frame and nickname checks
// below.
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

// A linear search, so repeats in the list do no harm. Id 0 has no special meaning here and counts
// as owned only if the server listed it.
bool IndividuationModel::IsHaveHeadPortrait(std::int32_t id) const {
    return std::find(AlreadyHaveHeadPortrait.begin(), AlreadyHaveHeadPortrait.end(), id) !=
           AlreadyHaveHeadPortrait.end();
}

// The result points into the owned map, so it must not be kept across SetNickNames or Clear, which
// empty that map.
const ::App::NickNameDataInfo* IndividuationModel::GetNickNameInfo(std::int32_t id) const {
    return AlreadyHaveNickName.Find(id);
}

}  // namespace App::Runtime::Progression
