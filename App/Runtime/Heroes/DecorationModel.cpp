/*
 * Keeps the latest server record of each held skin and weapon and raises a stored red-dot counter
 * when a new one arrives. SetDecorationData splits a batch by kind between two setters, which
 * share Store for the copy, the room check and the answer whether the id is new. The counters live
 * both in the fields and in PlayerPrefs; OnInit reads them back, and loading or storing one sends
 * DecorationRedDotEvent.
 */
#include "App/Runtime/Heroes/DecorationModel.h"
#include "App/Runtime/Common/ReplyLists.h"

#include <fmt/format.h>

#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Heroes {

using Oru::Core::Storage::PlayerPrefs;

void DecorationModel::OnInit() {
    SkinRedCount = PlayerPrefs::GetInt(kSkinRedKey, 0);
    WeaponRedCount = PlayerPrefs::GetInt(kWeaponRedKey, 0);
    SendEvent(DecorationRedDotEvent{});
}

void DecorationModel::SetDecorationData(
    const google::protobuf::RepeatedPtrField<::Server::DecorationData>& dataList, bool isCheckRedPoint) {
    for (const ::Server::DecorationData& data : dataList) {
        // Records of a kind other than 1 or 2 are dropped here without a log line.
        if (data.decorationtype() == 1)
            SetSkinDecorationData(data, isCheckRedPoint);
        else if (data.decorationtype() == 2)
            SetWeaponDecorationData(data, isCheckRedPoint);
    }
}

bool DecorationModel::Store(DecorationMap& map, const ::Server::DecorationData& data, bool& added) {
    ::Server::DecorationData kept = data;
    added = false;
    // A held id is replaced in place before the room check, so a full map still takes updates and
    // refuses only new ids.
    if (::Server::DecorationData* held = map.Find(kept.decorationid())) {
        *held = std::move(kept);
        return true;
    }
    if (!Common::ReplyStoreHasRoom(map.Count())) {
        Vell::Log::Warning(
            fmt::format("decoration {} refused: {} of its kind held", kept.decorationid(), map.Count()));
        return false;
    }
    // The id is read out before the move, because a moved-from record need not hold it any more.
    const std::int32_t id = kept.decorationid();
    map.Add(id, std::move(kept));
    added = true;
    return true;
}

void DecorationModel::SetSkinDecorationData(const ::Server::DecorationData& data, bool isCheckRedPoint) {
    bool added = false;
    if (!Store(SkinDecorationDataDict, data, added) || !added || !isCheckRedPoint) return;
    // Set before SetRedDot sends its event, so a listener that reads the field already sees 1.
    SkinRedCount = 1;
    SetRedDot(kSkinRedKey, 1);
}

void DecorationModel::SetWeaponDecorationData(const ::Server::DecorationData& data, bool isCheckRedPoint) {
    bool added = false;
    if (!Store(WeaponDecorationDataDict, data, added) || !added || !isCheckRedPoint) return;
    WeaponRedCount = 1;
    SetRedDot(kWeaponRedKey, 1);
}

void DecorationModel::SetRedDot(const char* key, int value) {
    PlayerPrefs::SetInt(key, value);
    SendEvent(DecorationRedDotEvent{});
}

std::int32_t DecorationModel::StarOf(std::int32_t kind, std::int32_t id) const {
    const DecorationMap& map = kind == 1 ? SkinDecorationDataDict : WeaponDecorationDataDict;
    const ::Server::DecorationData* held = map.Find(id);
    return held ? held->star() : 0;
}

}  // namespace App::Runtime::Heroes
