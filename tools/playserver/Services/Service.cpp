#include "tools/playserver/Services/Service.h"

#include <cstdio>

#include "App/Config/Gen/TableClasses.h"

namespace PlayServer::Services {

void Log(const std::string& line) {
    std::fprintf(stderr, "playserver: %s\n", line.c_str());
}

void Succeed(::Server::ServerMessage& reply) {
    reply.mutable_result()->set_errcode(::Oru::ErrorCode_Success);
}

void Refuse(::Server::ServerMessage& reply, ::Oru::ErrorCode code, const std::string& message) {
    reply.mutable_result()->set_errcode(code);
    if (!message.empty()) reply.mutable_result()->set_errmsg(message);
}

void Merge(Rewards& into, std::int32_t id, std::int64_t count) {
    if (count <= 0) return;
    for (auto& [i, c] : into)
        if (i == id) {
            c += count;
            return;
        }
    into.emplace_back(id, count);
}

void ReportGrant(::Server::ServerMessage& reply, const std::vector<::App::ItemInfoData>& balances,
                 const Rewards& granted) {
    for (const ::App::ItemInfoData& b : balances) *reply.mutable_updateitemdata()->add_items() = b;
    for (const auto& [id, count] : granted) {
        ::App::ItemInfoData* r = reply.mutable_commonreward()->add_items();
        r->set_id(id);
        r->set_num(count);
    }
}

void ReportBalances(PlayerStore& store, ::Server::ServerMessage& reply, std::int64_t userId,
                    const Rewards& changed) {
    for (const ::App::ItemInfoData& i : store.Items(userId))
        for (const auto& [id, count] : changed)
            if (id == i.id()) {
                *reply.mutable_updateitemdata()->add_items() = i;
                break;
            }
}

void ReportGranted(PlayerStore& store, ::Server::ServerMessage& reply, std::int64_t userId,
                   const Rewards& granted, const Rewards& listed) {
    ReportBalances(store, reply, userId, granted);
    auto* common = reply.mutable_commonreward();
    for (const auto& [id, count] : listed) {
        ::App::ItemInfoData* r = common->add_items();
        r->set_id(id);
        r->set_num(count);
    }
}

std::string ItemFlag(const cfg::Tables* tables, std::int32_t itemId) {
    const auto* row = tables && tables->Item() ? tables->Item()->GetOrDefault(itemId) : nullptr;
    return row ? row->Flag : std::string();
}

void SetItemFlags(const cfg::Tables* tables, google::protobuf::RepeatedPtrField<::App::ItemInfoData>& items) {
    for (::App::ItemInfoData& item : items)
        if (std::string flag = ItemFlag(tables, item.id()); !flag.empty()) item.set_flag(flag);
}

}  // namespace PlayServer::Services
