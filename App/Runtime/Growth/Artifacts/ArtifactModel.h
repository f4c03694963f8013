#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "App/Runtime/Growth/Artifacts/ArtifactInfo.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Growth::Artifacts {

// The client's copy of the player's artifacts, written only from the server's
// records. A record the design data cannot stand behind (an unknown id, a
// negative count, a star without a row) is logged and left out.
class ArtifactModel final : public Oru::Core::Architecture::AbstractModel,
                            public Common::IArtifactStarQueries {
public:
    using Records = google::protobuf::RepeatedPtrField<::App::ArtifactDataInfo>;
    using SkillLevels = google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>;

    // Nodes are stable: a reply writes into the object that was tested.
    const std::map<std::int32_t, ArtifactInfo>& Artifacts() const { return _artifacts; }
    std::int32_t CurrBattleArtifact = 0;
    bool IsHaveNewArtifact = false;

    // Back to no artifacts, for a new account's login state.
    void Reset();
    // The login state; none leaves the model empty.
    void Load(const ::Server::GetArtifactDataResponse* data);
    void UpdateArtifacts(const Records& records);
    void UpdateArtifactSkillLevel(const SkillLevels& pairs);
    ArtifactInfo* GetArtifactById(std::int32_t id);
    const ArtifactInfo* GetArtifactById(std::int32_t id) const;
    bool IsHave(std::int32_t id) const { return _artifacts.contains(id); }
    std::vector<std::int32_t> ArtifactStars() const override;

protected:
    void OnInit() override;

private:
    std::map<std::int32_t, ArtifactInfo> _artifacts;
};

}  // namespace App::Runtime::Growth::Artifacts
