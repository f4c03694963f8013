/*
 * Maps the equipment endpoints to the handlers of a shared Impl and adds the stored equipment to
 * the login reply. Each route first runs Ready, which refuses the call when the design data is
 * missing or the player's record cannot be read, so handlers may rely on both.
 */
#include "tools/playserver/Services/EquipmentServiceImpl.h"

namespace PlayServer::Services {

// The Impl keeps a reference to the store, so the store must outlive the service and its routes.
EquipmentService::EquipmentService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                                   bool developer)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), developer})) {}

std::vector<Route> EquipmentService::Routes() {
    namespace E = Oru::Endpoints;
    // Every route captures a copy of this pointer, which keeps the Impl alive even after the
    // service object is gone.
    std::shared_ptr<Impl> i = impl_;
    // No route serves a player while the design data is missing.
    auto guarded = [i](void (Impl::*f)(ServiceCall&)) {
        return [i, f](ServiceCall& c) {
            if (!i->Ready(c)) return;
            (i.get()->*f)(c);
        };
    };
    return {
        {E::kEquipGenerate, guarded(&Impl::Generate)},
        {E::kEquipWear, guarded(&Impl::Wear)},
        {E::kEquipUnload, guarded(&Impl::Unload)},
        {E::kQuickWearEquip, guarded(&Impl::QuickWear)},
        {E::kEquipSetSuitIndex, guarded(&Impl::SetSuit)},
        {E::kEquipLevelUp,
         [i](ServiceCall& c) {
             // LevelUp takes an extra flag and does not fit the signature guarded expects, so its
             // two routes call Ready themselves.
             if (i->Ready(c)) i->LevelUp(c, false);
         }},
        {E::kEquipQuickLevelUp,
         [i](ServiceCall& c) {
             if (i->Ready(c)) i->LevelUp(c, true);
         }},
        {E::kEquipLevelStar, guarded(&Impl::LevelStar)},
        {E::kEquipWash, guarded(&Impl::Wash)},
        {E::kEquipLock, guarded(&Impl::Lock)},
        {E::kSetEquipSecondaryAttrLock, guarded(&Impl::LineLock)},
        {E::kEquipEnhance, guarded(&Impl::Enhance)},
        {E::kEquipDecompose, guarded(&Impl::Decompose)},
        {E::kEquipResonanceLevelUp, guarded(&Impl::Resonance)},
        {E::kWearEquipJewel, guarded(&Impl::WearJewel)},
        {E::kUnWearEquipJewel, guarded(&Impl::UnWearJewel)},
        {E::kSynthesisJewel, guarded(&Impl::Synthesis)},
    };
}

// Ready does not run at login, so the record is checked here. A player without one, or with an
// unreadable one, gets no equipment response and the rest of the reply is left as it was.
void EquipmentService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    if (!impl_->store.Record(player.userId, Records::kEquipment.key)) return;
    Armoury a(impl_->store, impl_->tables, player.userId);
    if (!a.Unreadable()) *reply.mutable_getplayerequipdataresponse() = a.State();
}

}  // namespace PlayServer::Services
