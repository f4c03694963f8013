#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"

#include <fmt/format.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "Oru/App/Api/UserApi.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Growth::Artifacts {

namespace {
const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}
}  // namespace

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
    CurrBattleArtifact = data->currbattleartifact();
    if (CurrBattleArtifact != 0 && !IsHave(CurrBattleArtifact)) {
        Vell::Log::Warning(
            fmt::format("artifacts: battle artifact {} is not owned; none kept", CurrBattleArtifact));
        CurrBattleArtifact = 0;
    }
}

bool ArtifactModel::Admissible(const ::App::ArtifactDataInfo& r, const char** why) {
    const cfg::Tables* t = Tables();
    if (!t || !t->Artifact() || !t->Artifact()->GetOrDefault(r.id())) {
        *why = "an artifact the design data lacks";
        return false;
    }
    if (r.level() < 0 || r.num() < 0 || r.skilllevel() < 0) {
        *why = "a negative level, count or skill level";
        return false;
    }
    if (!t->ArtifactUpStar() || !t->ArtifactUpStar()->GetOrDefault(r.star())) {
        *why = "a star without a star row";
        return false;
    }
    return true;
}

void ArtifactModel::UpdateArtifacts(const Records& records) {
    int refused = 0;
    const char* why = nullptr;
    for (const ::App::ArtifactDataInfo& r : records) {
        const char* reason = nullptr;
        if (!Admissible(r, &reason)) {
            // One line for the lot: a flood of bad records must not flood the log.
            if (refused++ == 0) why = reason;
            continue;
        }
        auto [it, added] = _artifacts.try_emplace(r.id());
        if (added) it->second = ArtifactInfo(r.id());
        it->second.Level = r.level();
        it->second.Star = r.star();
        it->second.Num = r.num();
        it->second.SkillLevel = r.skilllevel();
    }
    if (refused > 0)
        Vell::Log::Warning(fmt::format("artifacts: {} of {} records left out, the first for {}", refused,
                                       records.size(), why));
}

void ArtifactModel::UpdateArtifactSkillLevel(const SkillLevels& pairs) {
    for (const ::App::DictionaryKeyIntValueIntData& p : pairs) {
        ArtifactInfo* a = GetArtifactById(p.key());
        if (!a) continue;
        if (p.value() < 0) {
            Vell::Log::Warning(fmt::format("artifacts: a negative skill level for {}; ignored", p.key()));
            continue;
        }
        a->SkillLevel = p.value();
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
