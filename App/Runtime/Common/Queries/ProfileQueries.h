#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "Oru/Core/UI/UIViewParam.h"

// The player profile as other features see it: the events its system sends
// when the name or the worn look changes, and the card record that the
// leaderboards and the arena fill for another player.
namespace App::Runtime::Common {

struct SuccessRenameEvent {};
struct SuccessReplaceHeadPortraitEvent {};
struct SuccessReplaceHeadFrameEvent {};
struct SuccessReplaceNickNameEvent {};
// The owned frames or nicknames lost their expired entries.
struct HeadFrameRefreshEvent {};
struct NickNameRefreshEvent {};

// An owned artifact with its design row.
struct ArtifactInfo : LoadoutArtifact {
    const cfg::ArtifactCfg* Cfg = nullptr;
};

// What a profile card shows of a loadout.
struct IndividuationViewData {
    std::vector<LoadoutEquipItem> EquipItemDatas;
    std::vector<LoadoutPart> EquipPartDatas;
    std::optional<LoadoutPet> PetData;
    std::optional<ArtifactInfo> WearArtifactInfo;
    const cfg::WingCfg* WearWingCfg = nullptr;
    const cfg::WingCfg* HighWingCfg = nullptr;
    std::optional<::App::HeroInfoData> Hero;
    std::string Name;
    std::int64_t Power = 0;
    std::int64_t Userid = 0;
    std::int32_t NickName = 0;
    std::int32_t Head = 0;
    std::int32_t HeadWin = 0;
};

// The card of another player; without it the card shows the player's own.
class IndividuationViewParams : public Oru::Core::UI::UIViewParam {
public:
    std::optional<IndividuationViewData> Data;
    bool IsSelf = true;
};

}  // namespace App::Runtime::Common
