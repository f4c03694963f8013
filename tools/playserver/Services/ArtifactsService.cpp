/*
 * Answers four artifact requests and fills the artifact part of the login reply. Each handler
 * loads the player's whole artifact record, changes that copy in memory and saves it back, so
 * nothing is kept between calls. The two upgrades first look up the design rows, then the limit,
 * then the bag, and take payment in the same transaction that saves the record. A refusal returns
 * before the record is saved, so the changed copy is simply dropped.
 */
#include "tools/playserver/Services/ArtifactsService.h"

#include <cstdint>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ArtifactRules.h"
#include "tools/playserver/Records.h"

namespace PlayServer::Services {

namespace {
constexpr const char* kNotOwned = "未拥有该神器";
constexpr const char* kLacking = "道具不足";
constexpr const char* kAtLimit = "已达上限";
// Thrown inside UpLevel's transaction when an item cannot be spent, and caught just outside it. It
// carries nothing, since the one catch already knows what to answer.
struct Short {};

// Owned is set without a test, so call this only with a record that was found in the player's
// list.
cfg::Rules::OwnedArtifact AsOwned(const ::App::ArtifactDataInfo& a) {
    return {
        .Owned = true, .Level = a.level(), .Star = a.star(), .SkillLevel = a.skilllevel(), .Copies = a.num()};
}
}  // namespace

ArtifactsService::ArtifactsService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables)
    : store_(store), tables_(std::move(tables)) {}

std::vector<Route> ArtifactsService::Routes() {
    return {{Oru::Endpoints::kArtifactUpLevel, [this](ServiceCall& c) { UpLevel(c); }},
            {Oru::Endpoints::kArtifactUpStar, [this](ServiceCall& c) { UpStar(c); }},
            {Oru::Endpoints::kArtifactToBattle, [this](ServiceCall& c) { ToBattle(c); }},
            {Oru::Endpoints::kEnterArtifact, [this](ServiceCall& c) { Enter(c); }}};
}

void ArtifactsService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    *reply.mutable_getartifactdataresponse() = store_.Load(player.userId, Records::kArtifacts);
}

::App::ArtifactDataInfo* ArtifactsService::Owned(::Server::GetArtifactDataResponse& data,
                                                 std::int32_t id) const {
    // The pointer leads into the caller's message: a change through it is what a later save of
    // that message writes, and it lives no longer than the message does.
    for (::App::ArtifactDataInfo& a : *data.mutable_artifacts())
        if (a.id() == id) return &a;
    return nullptr;
}

void ArtifactsService::UpLevel(ServiceCall& c) {
    const std::int32_t id = c.request.artifactuplevelrequest().id();
    auto data = store_.Load(c.userId, Records::kArtifacts);
    ::App::ArtifactDataInfo* a = Owned(data, id);
    const cfg::ArtifactCfg* row =
        tables_ && tables_->Artifact() ? tables_->Artifact()->GetOrDefault(id) : nullptr;
    // A missing table, an unknown id and a row without its item are all answered like an artifact
    // the player does not own. Past this line the pointers a, row and ItemId_Ref can be used.
    if (!a || !row || !row->ItemId_Ref) return Refuse(c.reply, ::Oru::ErrorCode_Fail, kNotOwned);
    const cfg::TypeQuality quality = row->ItemId_Ref->Quality;
    // The current star and the item's quality together pick the level limit. With UnlockLevelLimit
    // 20, level 19 may still rise to 20, and level 20 is refused until the star goes up.
    const cfg::ArtifactLevelStarData* star =
        cfg::Rules::ArtifactStarRules(tables_->ArtifactUpStar()->GetOrDefault(a->star()), quality);
    const cfg::ArtifactUpLevelCfg* level = tables_->ArtifactUpLevel()->GetOrDefault(a->level());
    if (!star || !level || a->level() >= star->UnlockLevelLimit)
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, kAtLimit);
    // Checked against the bag before the transaction opens; the spending below still tests each
    // item itself.
    if (!cfg::Rules::CanLevelArtifact(*tables_->ArtifactUpLevel(), *tables_->ArtifactUpStar(), quality,
                                      AsOwned(*a), HoldsEnough(HeldItems(store_, c.userId))))
        return Refuse(c.reply, ::Oru::ErrorCode_LackItems, kLacking);
    Rewards costs;
    for (const cfg::item::Simple& s : cfg::Rules::ArtifactLevelCost(level, quality))
        Merge(costs, s.Id, s.Num);
    // Set inside the catch and read after it, so the refusal is written once the transaction has
    // been left.
    bool paid = true;
    try {
        store_.Atomically([&] {
            for (const auto& [item, n] : costs)
                // Throwing rolls back what was taken already.
                if (!store_.Spend(c.userId, item, n)) throw Short{};
            // Reached only when every cost was spent. Since a points into data, the save on the
            // next line writes the new level.
            a->set_level(a->level() + 1);
            store_.Save(c.userId, Records::kArtifacts, data);
        });
    } catch (const Short&) {
        paid = false;
    }
    if (!paid) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, kLacking);
    ReportBalances(store_, c.reply, c.userId, costs);
    *c.reply.mutable_artifactuplevelresponse()->mutable_artifact() = *a;
    Succeed(c.reply);
}

void ArtifactsService::UpStar(ServiceCall& c) {
    const std::int32_t id = c.request.artifactupstarrequest().id();
    auto data = store_.Load(c.userId, Records::kArtifacts);
    ::App::ArtifactDataInfo* a = Owned(data, id);
    const cfg::ArtifactCfg* row =
        tables_ && tables_->Artifact() ? tables_->Artifact()->GetOrDefault(id) : nullptr;
    if (!a || !row || !row->ItemId_Ref) return Refuse(c.reply, ::Oru::ErrorCode_Fail, kNotOwned);
    const cfg::ArtifactLevelStarData* star = cfg::Rules::ArtifactStarRules(
        tables_->ArtifactUpStar()->GetOrDefault(a->star()), row->ItemId_Ref->Quality);
    // The row of the highest star may exist, but there is no star after it to rise to.
    if (!star || a->star() >= cfg::Rules::ArtifactMaxStar(*tables_->ArtifactUpStar()))
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, kAtLimit);
    if (!cfg::Rules::CanStarArtifact(*tables_->ArtifactUpStar(), row->ItemId_Ref->Quality, AsOwned(*a),
                                     HoldsEnough(HeldItems(store_, c.userId))))
        return Refuse(c.reply, ::Oru::ErrorCode_LackItems, kLacking);
    bool paid = true;
    store_.Atomically([&] {
        // There is at most one item to spend, and it comes first, so a plain return is enough
        // here: nothing has been taken that would need a rollback. A cost of zero skips the
        // spending.
        if (star->Cost.Num > 0 && !store_.Spend(c.userId, star->Cost.Id, star->Cost.Num)) {
            paid = false;
            return;
        }
        // The copies come off the artifact's own record, not the bag. With 7 copies and an
        // OriginNum of 5, 2 are left while the star goes up by one.
        a->set_num(a->num() - star->OriginNum);
        a->set_star(a->star() + 1);
        store_.Save(c.userId, Records::kArtifacts, data);
    });
    if (!paid) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, kLacking);
    // The entry names the item whose balance is reported; its 1 is not the price paid.
    ReportBalances(store_, c.reply, c.userId, {{star->Cost.Id, 1}});
    *c.reply.mutable_artifactupstarresponse()->mutable_artifact() = *a;
    Succeed(c.reply);
}

void ArtifactsService::ToBattle(ServiceCall& c) {
    const std::int32_t id = c.request.artifacttobattlerequest().id();
    auto data = store_.Load(c.userId, Records::kArtifacts);
    // Tested before anything is written, so asking for an artifact not owned leaves the current
    // choice as it was.
    if (!Owned(data, id)) return Refuse(c.reply, ::Oru::ErrorCode_Fail, kNotOwned);
    data.set_currbattleartifact(id);
    store_.Save(c.userId, Records::kArtifacts, data);
    c.reply.mutable_artifacttobattleresponse()->set_currtobattleartifact(id);
    Succeed(c.reply);
}

// Clears the new-artifact flag in the stored record as well as in the reply, so the next login
// does not show it again.
void ArtifactsService::Enter(ServiceCall& c) {
    auto data = store_.Load(c.userId, Records::kArtifacts);
    data.set_ishavenewartifact(false);
    store_.Save(c.userId, Records::kArtifacts, data);
    c.reply.mutable_enterartifactresponse()->set_ishavenewartifact(false);
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
