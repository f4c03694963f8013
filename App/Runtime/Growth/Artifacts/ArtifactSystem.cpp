/*
 * Checks artifact actions locally, sends them to the server and writes the answers into the model,
 * then announces the change through events. OnInit has to run first: it fetches the model and
 * registers for server pushes, bag changes and the item popup; ClearData takes those registrations
 * back. Reply callbacks store the server's values before they send events, because listeners read
 * the state back through the queries here. Those queries join the model's entries with the design
 * tables, lean on cfg::Rules for the game rules, and give neutral results such as 0, null or an
 * empty map when the model or a row is absent.
 */
#include "App/Runtime/Growth/Artifacts/ArtifactSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ArtifactRules.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Growth/Artifacts/ArtifactEvents.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactTipsView.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/CheckedMath.h"

namespace App::Runtime::Growth::Artifacts {

namespace {

using cfg::Role::AttrType;

constexpr std::int32_t kArtifactFunction = 24;
constexpr std::int32_t kArtifactItemType = 5;

// Null while no tables are loaded, and a single table in it can be null too, so callers test both
// before a lookup.
const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// Design data and server counts are outside input: sums saturate rather than wrap.
constexpr auto SatAdd = &Vell::Lang::CheckedMath::SaturatingAdd;

// Find returns a pointer to the index slot, which is itself a pointer, so it is dereferenced only
// after the null test. A star without a skill entry gives null.
const cfg::ArtifactSkillItem* SkillOf(const cfg::ArtifactCfg& row, std::int32_t star) {
    const cfg::ArtifactSkillItem* const* skill = row.Skills_Index.Find(star);
    return skill ? *skill : nullptr;
}

const cfg::ArtifactUpLevelCfg* LevelRow(std::int32_t level) {
    const cfg::Tables* t = Tables();
    return t && t->ArtifactUpLevel() ? t->ArtifactUpLevel()->GetOrDefault(level) : nullptr;
}

// Copies the name out of the table, so the result stays valid if the tables are swapped. A null
// row or an unresolved item reference gives an empty name.
std::string ItemName(const cfg::ArtifactCfg* row) {
    return row && row->ItemId_Ref ? std::string(row->ItemId_Ref->Name.view()) : std::string();
}

ArtifactSystemHooks RealHooks() {
    ArtifactSystemHooks h;
    h.OpenTips = [](std::int32_t id) { ArtifactTipsView::Open(id); };
    h.Track = [](const std::string& name, const Oru::App::Stats::StatsProperties& props) {
        Common::Track(name, &props);
    };
    h.UserSet = [](const Oru::App::Stats::StatsProperties& props) { Common::UserSet(props); };
    return h;
}

// Only for entries found in the model, since Owned is set unconditionally. An artifact the player
// lacks is described by a default OwnedArtifact instead.
cfg::Rules::OwnedArtifact AsOwned(const ArtifactInfo& info) {
    return {.Owned = true,
            .Level = info.Level,
            .Star = info.Star,
            .SkillLevel = info.SkillLevel,
            .Copies = info.Num};
}

// Passed to the rule functions as their way to ask the bag, which keeps ItemManager out of the
// rules.
bool BagIsEnough(std::int32_t id, std::int64_t num) {
    return Common::ItemManager::Instance()->IsEnough(id, num);
}

}  // namespace

ArtifactSystem::ArtifactSystem() : Hooks(RealHooks()), _api(std::make_unique<ArtifactApi>()) {}

ArtifactSystem::~ArtifactSystem() {
    *alive_ = false;
}

void ArtifactSystem::OnInit() {
    _artifactModel = GetModel<ArtifactModel>();
    // Dropping earlier subscriptions first keeps a repeated OnInit from handling one push twice.
    subscriptions_.Clear();
    // The callbacks hold only a weak reference: the system owns the one strong reference, so
    // lock() fails once the system is destroyed and the captured this is not touched.
    std::weak_ptr<bool> alive = alive_;
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::AddArtifactResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (msg && alive.lock()) OnAddArtifact(*msg);
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::AddArtifactSkillLevelResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (msg && alive.lock()) UpdateArtifactSkillLevel(*msg);
        }));
    // Both callbacks are stored in members because ClearData has to pass the same objects back
    // when it unregisters them.
    balanceListener_ = Common::ItemManager::ValueListener([this, alive](std::int64_t) {
        if (alive.lock()) SendCanUpEvent();
    });
    showAction_ =
        Common::ItemManager::ShowAction([this, alive](std::int32_t id, std::int64_t num,
                                                      const std::vector<std::int32_t>& special, bool before) {
            if (alive.lock()) ShowArtifact(id, num, special, before);
        });
    auto bag = Common::ItemManager::Instance();
    // Gold and debris balances feed the level and star checks through the bag, so a change in
    // either calls for a new look at what can be raised.
    bag->RegisterOnValueChanged(Common::ItemFlag::Gold, balanceListener_);
    bag->RegisterOnValueChanged(Common::ItemFlag::ArtifactDebris, balanceListener_);
    bag->RegisterItemTypeShowAction(kArtifactItemType, showAction_);
    registered_ = true;
}

void ArtifactSystem::ClearData() {
    subscriptions_.Clear();
    // The flag makes a second ClearData, or one before OnInit, stop here rather than unregister
    // listeners that are not in the bag.
    if (!registered_) return;
    registered_ = false;
    auto bag = Common::ItemManager::Instance();
    bag->UnRegisterOnValueChanged(Common::ItemFlag::Gold, balanceListener_);
    bag->UnRegisterOnValueChanged(Common::ItemFlag::ArtifactDebris, balanceListener_);
    bag->UnRegisterItemTypeShowAction(kArtifactItemType, showAction_);
}

bool ArtifactSystem::IsUnlock() const {
    return Common::StaticHelper::IsUnlockFunction(kArtifactFunction);
}

bool ArtifactSystem::IsHaveNewArtifact() const {
    return _artifactModel && _artifactModel->IsHaveNewArtifact;
}

// True means stop: callers read the reply only after a false result. A reply that reports failure
// is logged with the server's own message; the text in what is used only when there was no reply
// at all.
bool ArtifactSystem::Failed(const Oru::App::ReplyPtr& reply, const char* what) {
    if (Common::Succeeded(reply)) return false;
    Vell::Log::Error(reply ? reply->result().errmsg() : fmt::format("artifacts: {} got no reply", what));
    return true;
}

// The event carries no verdict. Listeners ask HaveArtifactCanUpLevelOrStar for the current answer,
// so it may also be sent when nothing turned out to change.
void ArtifactSystem::SendCanUpEvent() const {
    SendEvent(ArtifactCanUpLevelOrStarEvent{});
}

// The local check only saves a request that would be refused; level, star and count change when
// the reply arrives, and to the server's values rather than to a locally computed level + 1.
void ArtifactSystem::ArtifactUpLevel(std::int32_t id) {
    ArtifactInfo* info = _artifactModel ? _artifactModel->GetArtifactById(id) : nullptr;
    if (!info || !ArtifactIsCanUpLevel(*info)) return;
    // Measured before the request because the reply overwrites the level that this value is
    // computed from.
    const std::int64_t before = GetArtifactAttrValue(id);
    std::weak_ptr<bool> alive = alive_;
    _api->ArtifactUpLevel(id, [this, alive, id, before](const Oru::App::ReplyPtr& reply) {
        if (!alive.lock() || Failed(reply, "a level-up")) return;
        // Looked up again instead of capturing the outer pointer: a Reset during the wait clears
        // the map and would leave that pointer dangling. An artifact that has gone by then ends in
        // the warning below.
        ArtifactInfo* info = _artifactModel ? _artifactModel->GetArtifactById(id) : nullptr;
        if (!info || !reply->has_artifactuplevelresponse() ||
            !reply->artifactuplevelresponse().has_artifact()) {
            Vell::Log::Warning(fmt::format("artifacts: a level-up reply for {} without its artifact", id));
            return;
        }
        const ::App::ArtifactDataInfo& r = reply->artifactuplevelresponse().artifact();
        // Skill level is not taken from this reply; it arrives through the pushes. These writes
        // must come before the event, whose second value is computed from the new level.
        info->Level = r.level();
        info->Star = r.star();
        info->Num = r.num();
        SendEvent(ArtifactUpLevelSuccessEvent{id, static_cast<float>(before),
                                              static_cast<float>(GetArtifactAttrValue(id))});
        SendCanUpEvent();
        SendEvent(Common::CombatCapacityChangeEvent{});
        Oru::App::Stats::StatsProperties props;
        props.Add("artifact", ItemName(info->Cfg));
        props.Add("level", std::to_string(info->Level));
        Hooks.Track("artifact_upgrade", props);
        UpLoadArtifact();
    });
}

// Follows the same path as ArtifactUpLevel, but its success event carries only the id, so no value
// is measured beforehand.
void ArtifactSystem::ArtifactUpStar(std::int32_t id) {
    ArtifactInfo* info = _artifactModel ? _artifactModel->GetArtifactById(id) : nullptr;
    if (!info || !ArtifactIsCanUpStar(*info)) return;
    std::weak_ptr<bool> alive = alive_;
    _api->ArtifactUpStar(id, [this, alive, id](const Oru::App::ReplyPtr& reply) {
        if (!alive.lock() || Failed(reply, "a star-up")) return;
        ArtifactInfo* info = _artifactModel ? _artifactModel->GetArtifactById(id) : nullptr;
        if (!info || !reply->has_artifactupstarresponse() ||
            !reply->artifactupstarresponse().has_artifact()) {
            Vell::Log::Warning(fmt::format("artifacts: a star-up reply for {} without its artifact", id));
            return;
        }
        // The level and the copy count are taken along with the star, so the model matches the
        // server's record whatever the star-up consumed. Events follow only after these writes.
        const ::App::ArtifactDataInfo& r = reply->artifactupstarresponse().artifact();
        info->Level = r.level();
        info->Star = r.star();
        info->Num = r.num();
        SendEvent(ArtifactUpStarSuccessEvent{id});
        SendCanUpEvent();
        SendEvent(Common::CombatCapacityChangeEvent{});
        UpLoadArtifact();
    });
}

// Choosing an artifact that is not owned, or the one already in battle, ends here without a
// request.
void ArtifactSystem::ToBattle(std::int32_t id) {
    if (!_artifactModel || !_artifactModel->IsHave(id) || id == _artifactModel->CurrBattleArtifact) return;
    std::weak_ptr<bool> alive = alive_;
    _api->ArtifactToBattle(id, [this, alive](const Oru::App::ReplyPtr& reply) {
        if (!alive.lock() || Failed(reply, "taking an artifact into battle") || !_artifactModel) return;
        if (!reply->has_artifacttobattleresponse()) {
            Vell::Log::Warning("artifacts: a to-battle reply without its message");
            return;
        }
        // The server's answer decides which artifact is current, not the id that was requested.
        _artifactModel->CurrBattleArtifact = reply->artifacttobattleresponse().currtobattleartifact();
        SendEvent(ArtifactToBattleEvent{});
        UpLoadArtifact();
    });
}

// Asks the server only while the new-artifact flag is set, so entering again after it is cleared
// costs no request.
void ArtifactSystem::EnterArtifact() {
    if (!_artifactModel || !_artifactModel->IsHaveNewArtifact) return;
    std::weak_ptr<bool> alive = alive_;
    _api->EnterArtifact([this, alive](const Oru::App::ReplyPtr& reply) {
        if (!alive.lock() || Failed(reply, "entering the artifacts") || !_artifactModel) return;
        if (!reply->has_enterartifactresponse()) {
            Vell::Log::Warning("artifacts: an enter reply without its message");
            return;
        }
        _artifactModel->IsHaveNewArtifact = reply->enterartifactresponse().ishavenewartifact();
        // Sent even when the flag has just become false, since listeners use it to read the flag
        // again, and that is how the red dot goes out.
        SendEvent(GetNewArtifactEvent{});
    });
}

// Accepts either kind of id. One that is already an artifact row's id is used as it stands;
// otherwise the first row with that ItemId supplies its own Id. For example, item 5001 belonging
// to row 7 opens the tips for 7, provided no artifact row has id 5001. An id that matches neither
// is passed on unchanged.
void ArtifactSystem::ShowArtifact(std::int32_t id, std::int64_t, const std::vector<std::int32_t>&, bool) {
    // The bag shows items by their item id; the tips take the artifact's own.
    const cfg::Tables* t = Tables();
    if (t && t->Artifact() && !t->Artifact()->GetOrDefault(id))
        for (const cfg::ArtifactCfg* row : t->Artifact()->DataList())
            if (row->ItemId == id) {
                id = row->Id;
                break;
            }
    if (Hooks.OpenTips) Hooks.OpenTips(id);
}

void ArtifactSystem::OnAddArtifact(const google::protobuf::Message& msg) {
    // A message of another type casts to null and is ignored.
    const auto* push = dynamic_cast<const ::Server::AddArtifactResponse*>(&msg);
    if (!push || !_artifactModel) return;
    // Records and flag are both stored before the first event, because listeners query them at
    // once. The new-artifact event comes after the can-upgrade event, so its more permissive red
    // dot rule has the last word.
    _artifactModel->UpdateArtifacts(push->artifacts());
    _artifactModel->IsHaveNewArtifact = push->ishavenewartifact();
    SendCanUpEvent();
    // The user property is refreshed only for pushes that bring something new; combat capacity is
    // announced either way, because known artifacts may have changed too.
    if (push->ishavenewartifact()) {
        SendEvent(GetNewArtifactEvent{});
        UpLoadArtifact();
    }
    SendEvent(Common::CombatCapacityChangeEvent{});
}

void ArtifactSystem::UpdateArtifactSkillLevel(const google::protobuf::Message& msg) {
    const auto* push = dynamic_cast<const ::Server::AddArtifactSkillLevelResponse*>(&msg);
    if (!push || !_artifactModel) return;
    // The model skips ids it does not hold, so a skill level arriving ahead of its artifact is not
    // remembered.
    _artifactModel->UpdateArtifactSkillLevel(push->artifactskillleveldata());
    SendEvent(Common::CombatCapacityChangeEvent{});
}

// Quality belongs to the artifact's item, not to its own row; an unresolved item reference counts
// as the lowest case used here, N.
cfg::TypeQuality ArtifactSystem::QualityOf(const cfg::ArtifactCfg& row) {
    return row.ItemId_Ref ? row.ItemId_Ref->Quality : cfg::TypeQuality::N;
}

const cfg::ArtifactLevelStarData* ArtifactSystem::GetArtifactLevelStarData(std::int32_t star,
                                                                           cfg::TypeQuality quality) {
    const cfg::Tables* t = Tables();
    if (!t || !t->ArtifactUpStar()) return nullptr;
    return cfg::Rules::ArtifactStarRules(t->ArtifactUpStar()->GetOrDefault(star), quality);
}

// The span only borrows its entries, so use it at once and do not keep it across a wait, during
// which the tables may be swapped.
std::span<const cfg::item::Simple> ArtifactSystem::GetUpLevelCostByQualityAndLevel(cfg::TypeQuality quality,
                                                                                   std::int32_t currLevel) {
    return cfg::Rules::ArtifactLevelCost(LevelRow(currLevel), quality);
}

// Every cost must be covered: with costs of 100 and 5 against holdings of 100 and 4 the result is
// false. An empty list counts as affordable, so it cannot tell a free step from a step without
// cost data.
bool ArtifactSystem::CostsIsEnough(std::span<const cfg::item::Simple> costs) {
    auto bag = Common::ItemManager::Instance();
    for (const cfg::item::Simple& c : costs)
        if (!bag->IsEnough(c.Id, c.Num)) return false;
    return true;
}

std::int32_t ArtifactSystem::MaxStar() {
    const cfg::Tables* t = Tables();
    return t && t->ArtifactUpStar() ? cfg::Rules::ArtifactMaxStar(*t->ArtifactUpStar()) : 0;
}

// Also answers for an artifact the player lacks, as not owned and at level 0, so a screen can show
// it. Only a missing row gives a plain 0.
std::int64_t ArtifactSystem::GetArtifactAttrValue(std::int32_t id) const {
    const cfg::Tables* t = Tables();
    const cfg::ArtifactCfg* row = t && t->Artifact() ? t->Artifact()->GetOrDefault(id) : nullptr;
    if (!row) return 0;
    const ArtifactInfo* owned = _artifactModel ? _artifactModel->GetArtifactById(id) : nullptr;
    cfg::Rules::OwnedArtifact held;
    held.Owned = owned != nullptr;
    held.Level = owned ? owned->Level : 0;
    return cfg::Rules::ArtifactMainValue(*row, held);
}

AttrValueMap ArtifactSystem::GetPassiveArtifactSkillAttr(std::int32_t cid) const {
    AttrValueMap map;
    const cfg::Tables* t = Tables();
    const cfg::ArtifactCfg* row = t && t->Artifact() ? t->Artifact()->GetOrDefault(cid) : nullptr;
    if (!row) return map;
    const ArtifactInfo* owned = _artifactModel ? _artifactModel->GetArtifactById(cid) : nullptr;
    for (const auto& [type, value] :
         cfg::Rules::ArtifactPassiveAttrs(*row, owned ? AsOwned(*owned) : cfg::Rules::OwnedArtifact{}))
        map[type] = value;
    return map;
}

AttrValueMap ArtifactSystem::GetAllAttrTotalValue() const {
    const cfg::Tables* t = Tables();
    if (!_artifactModel || !t) return {};
    std::vector<cfg::Rules::HeldArtifact> held;
    // The model keeps ids that have no design row, and those have nothing to contribute.
    for (const auto& [id, info] : _artifactModel->Artifacts())
        if (info.Cfg) held.push_back({id, AsOwned(info)});
    const auto totals = cfg::Rules::ArtifactTotals(*t, held);
    return {totals.begin(), totals.end()};
}

// An artifact can count twice: through its main attribute and through its passive skill. If one
// gives 100 and 20 of this type and another gives only a passive 5, the total goes 100, 120, 125.
// Sums stop at the limit of the type instead of wrapping to a negative value.
std::int64_t ArtifactSystem::GetAttrTotalValueByType(AttrType attrType) const {
    std::int64_t total = 0;
    if (!_artifactModel) return total;
    for (const auto& [id, info] : _artifactModel->Artifacts()) {
        if (!info.Cfg) continue;
        if (info.Cfg->AddAttrType == attrType) total = SatAdd(total, GetArtifactAttrValue(id));
        const AttrValueMap skill = GetPassiveArtifactSkillAttr(id);
        if (auto it = skill.find(attrType); it != skill.end()) total = SatAdd(total, it->second);
    }
    return total;
}

// The level rule reads the star table as well, so the answer is false while either table is
// absent.
bool ArtifactSystem::ArtifactIsCanUpLevel(const ArtifactInfo& info) const {
    const cfg::Tables* t = Tables();
    if (!info.Cfg || !t || !t->ArtifactUpLevel() || !t->ArtifactUpStar()) return false;
    return cfg::Rules::CanLevelArtifact(*t->ArtifactUpLevel(), *t->ArtifactUpStar(), QualityOf(*info.Cfg),
                                        AsOwned(info), BagIsEnough);
}

bool ArtifactSystem::ArtifactIsCanUpStar(const ArtifactInfo& info) const {
    const cfg::Tables* t = Tables();
    if (!info.Cfg || !t || !t->ArtifactUpStar()) return false;
    return cfg::Rules::CanStarArtifact(*t->ArtifactUpStar(), QualityOf(*info.Cfg), AsOwned(info),
                                       BagIsEnough);
}

// Stops at the first hit, but walks the whole collection when nothing can be raised. The red dot
// asks this on each balance change, so keep the two checks cheap.
bool ArtifactSystem::HaveArtifactCanUpLevelOrStar() const {
    if (!_artifactModel) return false;
    for (const auto& [id, info] : _artifactModel->Artifacts())
        if (ArtifactIsCanUpLevel(info) || ArtifactIsCanUpStar(info)) return true;
    return false;
}

std::vector<Common::LoadoutArtifact> ArtifactSystem::AllArtifacts() const {
    std::vector<Common::LoadoutArtifact> out;
    if (!_artifactModel) return out;
    out.reserve(_artifactModel->Artifacts().size());
    // The model's map is sorted by id, which gives the id order that the interface promises.
    for (const auto& [id, a] : _artifactModel->Artifacts())
        out.push_back({.Id = a.Id, .Level = a.Level, .Star = a.Star, .Num = a.Num});
    return out;
}

std::int32_t ArtifactSystem::CurrBattleArtifact() const {
    return _artifactModel ? _artifactModel->CurrBattleArtifact : 0;
}

// The stored id is whatever the server sent, so it may name nothing the player owns; the lookup
// turns that into null. The pointer leads into the model's map and ends with a Reset.
const ArtifactInfo* ArtifactSystem::GetCurrBattleArtifact() const {
    return _artifactModel ? _artifactModel->GetArtifactById(_artifactModel->CurrBattleArtifact) : nullptr;
}

// The treasure changes with the star. No battle artifact, no design row or no skill entry for that
// star gives 0.
std::int32_t ArtifactSystem::GetCurrBattleArtifactTreasureId() const {
    const ArtifactInfo* battle = GetCurrBattleArtifact();
    const cfg::ArtifactSkillItem* skill =
        battle && battle->Cfg ? SkillOf(*battle->Cfg, battle->Star) : nullptr;
    return skill ? skill->TreasureId : 0;
}

// An artifact not yet owned is previewed at star 1 with skill level 0: with a limit of 10 at star
// 1 that is {0, 10}. An owned one at skill level 4, whose star allows 20, gives {4, 20}.
std::pair<std::int32_t, std::int32_t> ArtifactSystem::GetSkillAndLevelAndLevelLimit(std::int32_t cid) const {
    const cfg::Tables* t = Tables();
    const cfg::ArtifactCfg* row = t && t->Artifact() ? t->Artifact()->GetOrDefault(cid) : nullptr;
    if (!row) return {0, 0};
    const ArtifactInfo* owned = _artifactModel ? _artifactModel->GetArtifactById(cid) : nullptr;
    const cfg::ArtifactSkillItem* skill = SkillOf(*row, owned ? owned->Star : 1);
    return {owned ? owned->SkillLevel : 0, skill ? skill->SkillLevelLimit : 0};
}

std::string ArtifactSystem::ArtifactSummary() const {
    std::string text;
    const cfg::Tables* t = Tables();
    if (!t || !t->Artifact()) return text;
    // Sorts a copy of the row pointers, as the table is read-only.
    std::vector<const cfg::ArtifactCfg*> rows(t->Artifact()->DataList().begin(),
                                              t->Artifact()->DataList().end());
    if (!_artifactListOrder.empty()) {
        // An id missing from the order gets the order's size as its rank, behind every listed id.
        // With order {3, 1}, rows 1, 2, 3 rank 1, 2, 0 and come out as 3, 1, 2. Unlisted rows tie,
        // so the sort must be stable to keep them in file order.
        const auto rank = [this](std::int32_t id) {
            return std::find(_artifactListOrder.begin(), _artifactListOrder.end(), id) -
                   _artifactListOrder.begin();
        };
        std::stable_sort(rows.begin(), rows.end(),
                         [&rank](const cfg::ArtifactCfg* a, const cfg::ArtifactCfg* b) {
                             return rank(a->Id) < rank(b->Id);
                         });
    }
    for (const cfg::ArtifactCfg* row : rows) {
        const ArtifactInfo* owned = _artifactModel ? _artifactModel->GetArtifactById(row->Id) : nullptr;
        text += owned ? fmt::format("{}:{},", ItemName(row), owned->Level) : ItemName(row) + ":未获得,";
    }
    // Each row ends in a one-byte comma, so this drops just the last separator: "A:3,B:4," becomes
    // "A:3,B:4".
    if (text.size() >= 2) text.pop_back();
    return text;
}

// Sends the full summary each time rather than a difference, so call it after the model has been
// updated.
void ArtifactSystem::UpLoadArtifact() const {
    Oru::App::Stats::StatsProperties props;
    props.Add("artifact", ArtifactSummary());
    if (Hooks.UserSet) Hooks.UserSet(props);
}

Common::IArtifactBattleQueries::AttrTotals ArtifactSystem::AllArtifactAttrTotals() const {
    const AttrValueMap map = GetAllAttrTotalValue();
    return {map.begin(), map.end()};
}

std::optional<Common::BattleArtifactState> ArtifactSystem::BattleArtifact() const {
    const ArtifactInfo* a = GetCurrBattleArtifact();
    if (!a) return std::nullopt;
    // Filled by position, so the values must stay in the field order of BattleArtifactState. It is
    // a copy, and later model changes do not reach it.
    return Common::BattleArtifactState{a->Id, a->Level, a->Star, a->Num, a->SkillLevel};
}

}  // namespace App::Runtime::Growth::Artifacts
