#include "tools/playserver/Services/EquipmentService.h"

#include <set>
#include <utility>

#include "App/Config/Gen/TableClasses.h"

namespace PlayServer::Services {

EquipmentService::EquipmentService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables)
    : store_(store), tables_(std::move(tables)) {}

void EquipmentService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    const auto record = store_.Record(player.userId, Records::kEquipment.key);
    if (!record) return;
    ::Server::GetPlayerEquipDataResponse* data = reply.mutable_getplayerequipdataresponse();
    if (!data->ParseFromString(*record)) {
        reply.clear_getplayerequipdataresponse();
        return;
    }
    data->clear_equipsuitdata();
    data->set_suitindex(0);
    std::set<std::int32_t> worn;
    for (::App::EquipInfoData& piece : *data->mutable_equipdatas()) {
        if (!piece.iswear()) continue;
        const cfg::Equip::EquipItemCfg* row =
            tables_ && tables_->Equips() ? tables_->Equips()->GetOrDefault(piece.cid()) : nullptr;
        const auto part = row ? static_cast<std::int32_t>(row->PartType) : -1;
        if (row == nullptr || !worn.insert(part).second) {
            piece.set_iswear(false);
            continue;
        }
        ::App::EquipSuitInfoData* entry = data->add_equipsuitdata();
        entry->set_parttype(part);
        entry->set_equipuid(piece.uid());
        entry->set_suitindex(0);
    }
}

}  // namespace PlayServer::Services
