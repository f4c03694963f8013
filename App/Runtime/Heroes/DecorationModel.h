#pragma once
#include <cstdint>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/OrderedMap.h"

namespace App::Runtime::Heroes {

// A red-dot counter of the decorations was loaded or stored; the shared red
// dots listen for it.
using Common::DecorationRedDotEvent;

// The player's skins (kind 1) and weapons (kind 2) as the server last sent
// them, owned copies, and the device-wide counters of newly gained ones.
class DecorationModel final : public Oru::Core::Architecture::AbstractModel {
public:
    using DecorationMap = Vell::Lang::OrderedMap<std::int32_t, ::Server::DecorationData>;

    static constexpr const char* kSkinRedKey = "Decoration_Red_Skin";
    static constexpr const char* kWeaponRedKey = "Decoration_Red_Weapon";
    // No design data holds as many decorations of one kind.
    static constexpr std::size_t kMaxPerKind = Common::kReplyListLimit;

    DecorationMap SkinDecorationDataDict;
    DecorationMap WeaponDecorationDataDict;
    int SkinRedCount = 0;
    int WeaponRedCount = 0;

    void SetDecorationData(const google::protobuf::RepeatedPtrField<::Server::DecorationData>& dataList,
                           bool isCheckRedPoint);
    void SetSkinDecorationData(const ::Server::DecorationData& data, bool isCheckRedPoint);
    void SetWeaponDecorationData(const ::Server::DecorationData& data, bool isCheckRedPoint);
    void SetRedDot(const char* key, int value);
    // The star of a held skin (kind 1) or weapon (kind 2); 0 when not held.
    std::int32_t StarOf(std::int32_t kind, std::int32_t id) const;

protected:
    void OnInit() override;

private:
    // False when the record was refused.
    bool Store(DecorationMap& map, const ::Server::DecorationData& data, bool& added);
};

}  // namespace App::Runtime::Heroes
