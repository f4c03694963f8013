#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"

#include <fmt/format.h>

#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/App/Api/UserApi.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Growth::Artifacts {

void ArtifactModel::OnInit() {
    Load(Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetArtifactDataResponse>().get());
}

void ArtifactModel::Reset() {
    _artifacts.clear();
    CurrBattleArtifact = 0;
    IsHaveNewArtifact = false;
}

void ArtifactModel::Load(const ::Server::GetArtifactDataResponse* data) {
    if (!data) {
        Vell::Log::Warning("神器数据不存在");
        return;
    }
    IsHaveNewArtifact = data->ishavenewartifact();
    UpdateArtifacts(data->artifacts());
    // An id no artifact is owned under stands for none where it is read.
    CurrBattleArtifact = data->currbattleartifact();
}

void ArtifactModel::UpdateArtifacts(const Records& records) {
    int refused = 0;
    for (const ::App::ArtifactDataInfo& r : records) {
        // Records are kept as sent; only the number of artifacts is bounded,
        // as ids without a row could otherwise pile up push after push.
        if (!_artifacts.contains(r.id()) && !Common::ReplyStoreHasRoom(_artifacts.size())) {
            ++refused;
            continue;
        }
        auto [it, added] = _artifacts.try_emplace(r.id());
        if (added) it->second = ArtifactInfo(r.id());
        it->second.Level = r.level();
        it->second.Star = r.star();
        it->second.Num = r.num();
        it->second.SkillLevel = r.skilllevel();
    }
    // One line for the lot: a flood of records must not flood the log.
    if (refused > 0)
        Vell::Log::Warning(fmt::format("artifacts: {} artifacts held; {} of {} records not kept",
                                       _artifacts.size(), refused, records.size()));
}

void ArtifactModel::UpdateArtifactSkillLevel(const SkillLevels& pairs) {
    for (const ::App::DictionaryKeyIntValueIntData& p : pairs) {
        ArtifactInfo* a = GetArtifactById(p.key());
        if (a) a->SkillLevel = p.value();
    }
}

ArtifactInfo* ArtifactModel::GetArtifactById(std::int32_t id) {
    auto it = _artifacts.find(id);
    return it == _artifacts.end() ? nullptr : &it->second;
}

const ArtifactInfo* ArtifactModel::GetArtifactById(std::int32_t id) const {
    auto it = _artifacts.find(id);
    return it == _artifacts.end() ? nullptr : &it->second;
}

std::vector<std::int32_t> ArtifactModel::ArtifactStars() const {
    std::vector<std::int32_t> out;
    out.reserve(_artifacts.size());
    for (const auto& [id, artifact] : _artifacts) out.push_back(artifact.Star);
    return out;
}

}  // namespace App::Runtime::Growth::Artifacts
