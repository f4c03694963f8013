/*
 * Holds the talent lists the server reports and answers questions about them. A reply, from the
 * login data or a push, replaces both id lists and the combined copy the shared rules take, then
 * sends TalentRefreshEvent. Single queries go from an id to its design row, then to the kind of
 * its bean and the effect of that kind; sums over the active talents are left to the shared rules
 * and give zero while the tables are missing. Hero and pet levels are read at the time of the
 * query and not stored here.
 */
#include "App/Runtime/Heroes/TalentSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/HeroRules.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Heroes {

namespace T = cfg::Talent;

namespace {

// Ids are kept as sent (a sum skips one without a row); a list past any
// design data's size is cut.
std::vector<std::int32_t> Bounded(const google::protobuf::RepeatedField<std::int32_t>& ids,
                                  const char* name) {
    // A list of 10,003 ids keeps its first 10,000 and logs a warning; one of 10,000 or fewer is
    // copied whole, silently.
    const std::size_t kept =
        std::min<std::size_t>(static_cast<std::size_t>(ids.size()), TalentSystem::kMaxTalents);
    if (kept < static_cast<std::size_t>(ids.size()))
        Vell::Log::Warning(fmt::format("talents: {} lists {} ids, {} kept", name, ids.size(), kept));
    return {ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(kept)};
}

}  // namespace

// Clearing first keeps a second init from leaving two subscriptions. The login data then goes
// through the same handler as a push, so the lists are filled at once when the login already
// carried them.
void TalentSystem::OnInit() {
    subscriptions_.Clear();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::GetActivatedTalentResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (msg) OnGetActivatedTalentResponse(*msg);
        }));
    if (const auto login =
            Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetActivatedTalentResponse>())
        OnGetActivatedTalentResponse(*login);
}

// Ends the push subscription; OnInit adds it again.
void TalentSystem::ClearData() {
    subscriptions_.Clear();
}

void TalentSystem::OnGetActivatedTalentResponse(const google::protobuf::Message& msg) {
    // The handler takes the general message type, so a message of another class is dropped here
    // and the lists stay as they were.
    const auto* reply = dynamic_cast<const ::Server::GetActivatedTalentResponse*>(&msg);
    if (!reply) return;
    _alreadyTalentList = Bounded(reply->talentidlist(), "the active list");
    _alreadyIsBattleTalentList = Bounded(reply->talentidisbattlelist(), "the in-battle list");
    // Built from the lists just stored and before the event goes out, so listeners that query on
    // TalentRefreshEvent see one consistent state. Code that changes either list must rebuild this
    // too.
    _active = {_alreadyTalentList, _alreadyIsBattleTalentList};
    SendEvent(TalentRefreshEvent{});
}

TalentKind TalentSystem::KindOf(const T::TalentSkillType* bean) {
    // The null test must come first: typeid on a dereferenced null pointer throws std::bad_typeid.
    if (bean == nullptr) return TalentKind::None;
    // Exact classes: a bean counts only for its own kind.
    const std::type_info& t = typeid(*bean);
    if (t == typeid(T::UpLevelAddAttr)) return TalentKind::UpLevelAddAttr;
    if (t == typeid(T::AddAttrToHeroId)) return TalentKind::AddAttrToHeroId;
    if (t == typeid(T::AddAttrToPet)) return TalentKind::AddAttrToPet;
    if (t == typeid(T::AddHurtToSkill)) return TalentKind::AddHurtToSkill;
    if (t == typeid(T::GetHurtReboundDamage)) return TalentKind::GetHurtReboundDamage;
    if (t == typeid(T::AttackHealthGainedToHurt)) return TalentKind::AttackHealthGainedToHurt;
    if (t == typeid(T::ProbabilityOfAttackHurt)) return TalentKind::ProbabilityOfAttackHurt;
    if (t == typeid(T::GetHurtHealthGained)) return TalentKind::GetHurtHealthGained;
    if (t == typeid(T::AddAttrToEquipMainValue)) return TalentKind::AddAttrToEquipMainValue;
    if (t == typeid(T::PassGoldBonus)) return TalentKind::PassGoldBonus;
    if (t == typeid(T::InLevelRefreshCheatsEnhance)) return TalentKind::InLevelRefreshCheatsEnhance;
    if (t == typeid(T::DropSSREquipEnhance)) return TalentKind::DropSSREquipEnhance;
    if (t == typeid(T::HangUpGoldEnhance)) return TalentKind::HangUpGoldEnhance;
    if (t == typeid(T::PetUpLevelAddHeroCritAttr)) return TalentKind::PetUpLevelAddHeroCritAttr;
    return TalentKind::None;
}

const T::TalentSkillCfg* TalentSystem::GetTalentSkillCfgById(std::int32_t talentId) const {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    const T::TalentSkill* table = tables ? tables->TalentSkill() : nullptr;
    return table ? table->GetOrDefault(talentId) : nullptr;
}

bool TalentSystem::Counts(const T::TalentSkillCfg& row) const {
    return cfg::Rules::TalentCounts(row, _alreadyIsBattleTalentList);
}

// None can mean an id without a row, a row that does not count at present, or a bean of no listed
// class; callers cannot tell these apart.
TalentKind TalentSystem::GetTalentTypeById(std::int32_t talentId) const {
    const T::TalentSkillCfg* row = GetTalentSkillCfgById(talentId);
    if (!row || !Counts(*row)) return TalentKind::None;
    return KindOf(row->TalentSkillType.get());
}

// Filters the active list by kind, in the server's order and with repeats kept. Talents that do
// not count come back from GetTalentTypeById as None, which is why asking for None returns early
// instead of collecting them.
std::vector<std::int32_t> TalentSystem::GetAlreadyTalentIdByType(TalentKind kind) const {
    std::vector<std::int32_t> out;
    if (kind == TalentKind::None) return out;
    for (const std::int32_t id : _alreadyTalentList)
        if (GetTalentTypeById(id) == kind) out.push_back(id);
    return out;
}

// Does not ask whether the talent is active or counts, so it also gives the effect of one that is
// not in force. No value means no row or no bean.
std::optional<TalentAdditionData> TalentSystem::GetTalentEffectById(std::int32_t talentId) const {
    const T::TalentSkillCfg* row = GetTalentSkillCfgById(talentId);
    if (!row) return std::nullopt;
    return GetTalentEffectByType(row->TalentSkillType.get());
}

// Gives one bean's effect, before any sum. The two hero kinds fill Attrs, the others fill Value. A
// hero or pet that is not found leaves the empty default, which is still a result and not a
// missing value.
std::optional<TalentAdditionData> TalentSystem::GetTalentEffectByType(const T::TalentSkillType* type) const {
    if (type == nullptr) return std::nullopt;
    TalentAdditionData d;
    const HeroModel* heroes = GetModel<HeroModel>();
    // KindOf matches exact classes, so each static_cast below is to the bean's real type.
    switch (KindOf(type)) {
        case TalentKind::UpLevelAddAttr: {
            const auto& b = static_cast<const T::UpLevelAddAttr&>(*type);
            // The bonus follows the hero's present level, so it can change without a new talent
            // reply.
            if (const Hero* hero = heroes ? heroes->Find(b.HeroId) : nullptr)
                d.Attrs[b.Type] = cfg::Rules::UpLevelAttrBonus(b, hero->Data.level());
            break;
        }
        case TalentKind::AddAttrToHeroId: {
            const auto& b = static_cast<const T::AddAttrToHeroId&>(*type);
            if (heroes && heroes->Find(b.HeroId)) d.Attrs[b.Type] = b.Value;
            break;
        }
        case TalentKind::PetUpLevelAddHeroCritAttr: {
            const auto& b = static_cast<const T::PetUpLevelAddHeroCritAttr&>(*type);
            std::optional<std::int32_t> level;
            // The PetLevel hook, when set, wins outright: if it gives no level, the pet query is
            // not asked and the value stays 0.
            if (PetLevel)
                level = PetLevel(b.PetId);
            else if (const auto* pets = GetUtility<Common::IPetLevelQueries>())
                level = pets->PetLevelOf(b.PetId);
            if (level) d.Value = cfg::Rules::PetCritBonus(b, *level);
            break;
        }
        case TalentKind::AddAttrToPet:
            d.Value = static_cast<const T::AddAttrToPet&>(*type).Value;
            break;
        case TalentKind::AddHurtToSkill:
            d.Value = static_cast<const T::AddHurtToSkill&>(*type).Value;
            break;
        case TalentKind::GetHurtReboundDamage:
            d.Value = static_cast<const T::GetHurtReboundDamage&>(*type).Value;
            break;
        case TalentKind::AttackHealthGainedToHurt:
            d.Value = static_cast<const T::AttackHealthGainedToHurt&>(*type).Value;
            break;
        case TalentKind::ProbabilityOfAttackHurt:
            d.Value = static_cast<const T::ProbabilityOfAttackHurt&>(*type).Value;
            break;
        case TalentKind::GetHurtHealthGained:
            d.Value = static_cast<const T::GetHurtHealthGained&>(*type).Value;
            break;
        case TalentKind::AddAttrToEquipMainValue:
            d.Value = static_cast<const T::AddAttrToEquipMainValue&>(*type).Value;
            break;
        case TalentKind::PassGoldBonus:
            d.Value = static_cast<const T::PassGoldBonus&>(*type).Value;
            break;
        case TalentKind::InLevelRefreshCheatsEnhance:
            d.Value = static_cast<const T::InLevelRefreshCheatsEnhance&>(*type).Value;
            break;
        case TalentKind::DropSSREquipEnhance:
            d.Value = static_cast<const T::DropSSREquipEnhance&>(*type).Value;
            break;
        case TalentKind::HangUpGoldEnhance:
            d.Value = static_cast<const T::HangUpGoldEnhance&>(*type).Value;
            break;
        case TalentKind::None:
            break;
    }
    return d;
}

const cfg::Rules::ActiveTalents& TalentSystem::Active() const {
    return _active;
}

// Packs the level lookups as callables for the shared rules, each giving no value when the hero or
// pet cannot be found. They read live data through captured raw pointers, so they must not be kept
// past the life of this system or its hero model.
cfg::Rules::TalentReads TalentSystem::Reads() const {
    const HeroModel* heroes = GetModel<HeroModel>();
    cfg::Rules::TalentReads reads;
    reads.HeroLevel = [heroes](std::int32_t heroId) -> std::optional<std::int32_t> {
        const Hero* hero = heroes ? heroes->Find(heroId) : nullptr;
        return hero ? std::optional<std::int32_t>(hero->Data.level()) : std::nullopt;
    };
    reads.PetLevel = [this](std::int32_t petId) -> std::optional<std::int32_t> {
        // Same precedence as in GetTalentEffectByType; the two must agree, or a single talent's
        // effect and the sums would use different levels.
        if (PetLevel) return PetLevel(petId);
        const auto* pets = GetUtility<Common::IPetLevelQueries>();
        return pets ? pets->PetLevelOf(petId) : std::nullopt;
    };
    return reads;
}

// Bean picks the class that is summed; the shared rules go through the active talents and call
// back here per bean. With counted AddHurtToSkill beans of 5 and 7 on one skill and a third bean
// on another, the sum for the first skill is 12.
template <class Bean, class Filter, class Take>
float TalentSystem::Sum(TalentKind, Filter filter, Take take) const {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    if (!tables) return 0.0f;
    return cfg::Rules::SumTalents<Bean>(*tables, Active(), filter, [&](const Bean& bean) -> std::int64_t {
        const std::optional<TalentAdditionData> effect = GetTalentEffectByType(&bean);
        return effect ? take(*effect, bean) : 0;
    });
}

namespace {
constexpr auto kAll = [](const auto&) { return true; };
// Fits only the kinds whose effect fills Value; for those that fill Attrs it would add 0.
constexpr auto kValue = [](const TalentAdditionData& d, const auto&) { return d.Value; };
}  // namespace

float TalentSystem::GetUpLevelAddAttrByHeroId(std::int32_t heroId, cfg::Role::AttrType attrType) const {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    // The shared rule does the whole sum here, with Reads supplying the levels, since Sum with
    // kValue would miss effects held in Attrs.
    return tables ? cfg::Rules::TalentUpLevelRaise(*tables, Active(), Reads(), heroId, attrType) : 0.0f;
}

float TalentSystem::GetDecorationAddAttrByHeroId(std::int32_t heroId, cfg::Role::AttrType attrType) const {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables ? cfg::Rules::TalentDecorationRaise(*tables, Active(), Reads(), heroId, attrType) : 0.0f;
}

float TalentSystem::GetTalentBySkillId(std::int32_t skillId) const {
    return Sum<T::AddHurtToSkill>(
        TalentKind::AddHurtToSkill, [skillId](const T::AddHurtToSkill& b) { return b.SkillId == skillId; },
        kValue);
}

float TalentSystem::GetAddAttrToEquipMainValueTalent(cfg::item::EquipPartType part) const {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables ? cfg::Rules::TalentEquipMainRaise(*tables, Active(), part) : 0.0f;
}

float TalentSystem::GetHurtReboundDamage() const {
    return Sum<T::GetHurtReboundDamage>(TalentKind::GetHurtReboundDamage, kAll, kValue);
}
float TalentSystem::GetAttackHealthGainedToHurt() const {
    return Sum<T::AttackHealthGainedToHurt>(TalentKind::AttackHealthGainedToHurt, kAll, kValue);
}
float TalentSystem::GetProbabilityOfAttackHurt() const {
    return Sum<T::ProbabilityOfAttackHurt>(TalentKind::ProbabilityOfAttackHurt, kAll, kValue);
}
float TalentSystem::GetToHurtHealthGained() const {
    return Sum<T::GetHurtHealthGained>(TalentKind::GetHurtHealthGained, kAll, kValue);
}
float TalentSystem::GetAddPassGoldBonus() const {
    return Sum<T::PassGoldBonus>(TalentKind::PassGoldBonus, kAll, kValue);
}
float TalentSystem::GetInLevelRefreshCheatsEnhance(std::span<const std::int32_t> fetterIds) const {
    return Sum<T::InLevelRefreshCheatsEnhance>(
        TalentKind::InLevelRefreshCheatsEnhance,
        [fetterIds](const T::InLevelRefreshCheatsEnhance& b) {
            // Takes beans whose fetter is among those passed, so an empty span gives 0. The span
            // is only a view, and its data must stay valid for the call.
            return std::find(fetterIds.begin(), fetterIds.end(), b.FetterId) != fetterIds.end();
        },
        kValue);
}
float TalentSystem::GetDropSSREquipEnhance() const {
    return Sum<T::DropSSREquipEnhance>(TalentKind::DropSSREquipEnhance, kAll, kValue);
}
float TalentSystem::GetHangUpGoldEnhance() const {
    return Sum<T::HangUpGoldEnhance>(TalentKind::HangUpGoldEnhance, kAll, kValue);
}
float TalentSystem::GetPetUpLevelAddHeroCritAttr(std::int32_t petId) const {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    // Goes through Reads, so a PetLevel hook also governs this sum.
    return tables ? cfg::Rules::TalentPetCrit(*tables, Active(), Reads(), petId) : 0.0f;
}

float TalentSystem::GetAttrValueByAttrType(cfg::Role::AttrType attrType) const {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables ? cfg::Rules::TalentAttrTotal(*tables, Active(), attrType) : 0.0f;
}

std::vector<std::int32_t> TalentSystem::GetTreasureIds() const {
    std::vector<std::int32_t> out;
    for (const std::int32_t id : _alreadyTalentList) {
        const T::TalentSkillCfg* row = GetTalentSkillCfgById(id);
        // A TreasureId of 0 means the row adds nothing. The null test stands first because the
        // others read the row. Counting talents with treasure ids 0, 5 and 5 give 5 and 5: repeats
        // are kept.
        if (!row || row->TreasureId == 0 || !Counts(*row)) continue;
        out.push_back(row->TreasureId);
    }
    return out;
}

}  // namespace App::Runtime::Heroes
