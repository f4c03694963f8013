/*
 * Connects the vein handlers to their endpoints and adds the vein state to the login reply. All
 * routes share one Impl, which holds the store, tables and clock, while the player's state is
 * loaded anew for each request.
 */
#include "tools/playserver/Services/VeinsServiceImpl.h"

#include <exception>
#include <string>
#include <utility>

namespace PlayServer::Services {

VeinsService::VeinsService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                           std::function<std::int64_t()> clock)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock)})) {}

std::vector<Route> VeinsService::Routes() {
    // Each route copies this shared pointer, so the Impl lives as long as any route does, even
    // after the service object is gone.
    auto i = impl_;
    namespace E = Oru::Endpoints;
    return {
        {E::kPunchHole, [i](ServiceCall& c) { i->Punch(c); }},
        {E::kChangeDecomposeState, [i](ServiceCall& c) { i->ReplaceToDecompose(c); }},
        {E::kDressVein, [i](ServiceCall& c) { i->Dress(c); }},
        {E::kDecomposeAdditionalVein, [i](ServiceCall& c) { i->Decompose(c); }},
        {E::kSetAutoPunchHoleOption, [i](ServiceCall& c) { i->Option(c); }},
        {E::kChangeAutoPunchHoleState, [i](ServiceCall& c) { i->Switch(c); }},
        {E::kReserveAttrConditionChange, [i](ServiceCall& c) { i->Combination(c); }},
        {E::kPubicRegionStartUpLevel, [i](ServiceCall& c) { i->StartUpgrade(c); }},
        {E::kReducePubicRegionUpLevelTime, [i](ServiceCall& c) { i->SpeedUp(c); }},
        {E::kPubicRegionUpLevel, [i](ServiceCall& c) { i->CompleteUpgrade(c); }},
        {E::kPromoteRealm, [i](ServiceCall& c) { i->Realm(c); }},
        {E::kReceiveFreeGift, [i](ServiceCall& c) { i->Gift(c); }},
        {E::kVeinEnterNewDay, [i](ServiceCall& c) { i->NewDay(c); }},
        {E::kReceiveVeinGrowthFundReward, [i](ServiceCall& c) { i->FundClaim(c); }},
        {E::kQuickReceiveVeinGrowthFundReward, [i](ServiceCall& c) { i->FundQuick(c); }},
    };
}

void VeinsService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    // Without these tables the login goes on and the reply has no vein part.
    if (!impl_->tables || !impl_->tables->VeinRealm() || !impl_->tables->VeinLevel() ||
        !impl_->tables->PubicRegionLevel())
        return;
    try {
        // The login counts the day, so a new player or a new day starts with the day's gifts.
        State s = impl_->Load(player.userId);
        // Stored only when the day rolled, so further logins on the same day write nothing here.
        if (impl_->RollDay(s, impl_->clock())) impl_->store.Save(player.userId, Records::kVeins, s);
        *reply.mutable_getplayerveindatainforesponse() = std::move(s);
    } catch (const std::exception& e) {
        // A failure in the vein data is logged and not passed on, so it costs the player the vein
        // part of the reply but not the login.
        Log(std::string("login without veins: ") + e.what());
    }
}

}  // namespace PlayServer::Services
