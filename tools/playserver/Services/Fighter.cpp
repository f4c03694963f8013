/*
 * Works out a player's final attack, HP and combat power from the stored records. RecordsSource
 * reads everything in its constructor into its own members; its overrides then answer the power
 * rules from those members and the design tables, without going back to the store. StoredFighter
 * builds one such source, asks it for attack and HP first and feeds both into the combat power.
 * The source keeps a reference to the tables and pointers to their rows, so the tables must
 * outlive it.
 */
#include "tools/playserver/Services/Fighter.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/PowerRules.h"
#include "tools/playserver/Records.h"
#include "tools/playserver/Services/Armoury.h"
#include "tools/playserver/Services/Roster.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {
namespace {

using cfg::Rules::TypedValues;

// The shares as the records the login hands the client give them, read
// the way the client's models read those records.
class RecordsSource final : public cfg::Rules::GrowthSource {
public:
    // The store is used only during construction and not kept. The callbacks set in ReadHeroes
    // look at the pets, which ReadPets fills afterwards; this works because they run only when a
    // rule asks, after the constructor is done.
    RecordsSource(PlayerStore& store, const cfg::Tables& t, std::int64_t userId) : t_(t) {
        ReadHeroes(store, userId);
        ReadPets(store, userId);
        ReadVeins(store, userId);
        ReadArtifacts(store, userId);
        const ::Server::GetAllCheatsDataResponse books = CheatBooks(store, t, userId);
        for (const ::App::CheatsInfoData& b : books.cheatslist()) cheats_.emplace_back(b.id(), b.level());
        const ::Server::GetDecorationDataResponse decorations = StoredDecorations(store, userId);
        // Only decoration types 1 and 2 are kept, and a negative star counts as 0.
        for (const ::Server::DecorationData& d : decorations.datas())
            if (d.decorationtype() == 1 || d.decorationtype() == 2)
                decorations_.push_back({d.decorationtype(), d.decorationid(), std::max(d.star(), 0)});
        ReadSuit(store, userId);
    }

    // The raises of the main attributes come in from the caller; the worn pieces and the resonance
    // level are the stored ones.
    cfg::Rules::EquipShare Equip(const std::array<float, 6>& mainRaise) const override {
        return cfg::Rules::WornSuitShare(t_, suit_, mainRaise, resonance_);
    }
    std::pair<std::int64_t, std::int64_t> Heroes() const override {
        return cfg::Rules::HeroesAttackAndHp(t_, heroes_, battleHero_, cfg::Rules::kDefaultHeroId, talents_,
                                             reads_);
    }
    float HeroAttr(cfg::Role::AttrType type) const override {
        return cfg::Rules::HeroesAttr(t_, heroes_, type, talents_, reads_);
    }
    // wing_ may be null here, when the player's highest wing has no row.
    std::pair<std::int64_t, std::int64_t> Pets() const override {
        return cfg::Rules::PetsAttackAndHp(t_, pets_, wing_);
    }
    // Pets give a single typed value, CritHurtP. The callback lets the pet rule ask for the
    // talents' share of each pet without knowing about talents itself.
    TypedValues<float> PetAttrs() const override {
        return {{cfg::Role::AttrType::CritHurtP, cfg::Rules::PetsCritHurt(pets_, [this](std::int32_t pet) {
                     return cfg::Rules::TalentPetCrit(t_, talents_, reads_, pet);
                 })}};
    }
    TypedValues<double> Veins() const override { return cfg::Rules::VeinTotals(t_, veins_, realm_); }
    TypedValues<std::int64_t> Artifacts() const override {
        return cfg::Rules::ArtifactTotals(t_, artifacts_);
    }
    // One star per admitted artifact, in ascending artifact id, as ReadArtifacts leaves them.
    std::vector<std::int32_t> ArtifactStars() const override {
        std::vector<std::int32_t> stars;
        for (const cfg::Rules::HeldArtifact& a : artifacts_) stars.push_back(a.State.Star);
        return stars;
    }
    // A spirit without a stored entry counts as used 0 times.
    TypedValues<std::int64_t> WingSpirits() const override {
        return cfg::Rules::WingSpiritTotals(t_, [this](std::int32_t spirit) {
            const auto it = spiritUses_.find(spirit);
            return it == spiritUses_.end() ? 0 : it->second;
        });
    }
    float TalentEquipMain(cfg::item::EquipPartType part) const override {
        return cfg::Rules::TalentEquipMainRaise(t_, talents_, part);
    }
    float TalentAttr(cfg::Role::AttrType type) const override {
        return cfg::Rules::TalentAttrTotal(t_, talents_, type);
    }
    // Each book is resolved by id and level through the callback; a book without a row reaches
    // CheatFinalAttr as null.
    TypedValues<float> Cheats() const override {
        return cfg::Rules::CheatShares(t_, cheats_, [this](std::int32_t id, std::int32_t level) {
            return cfg::Rules::CheatFinalAttr(t_, t_.Cheats() ? t_.Cheats()->GetOrDefault(id) : nullptr,
                                              level, 1);
        });
    }
    float DecorationAttr(cfg::Role::AttrType type) const override {
        return cfg::Rules::DecorationAttr(t_, decorations_, type);
    }

private:
    // Fills the heroes, the battle hero, the talents and the level lookups from one completed hero
    // list, so that all of them describe the same roster.
    void ReadHeroes(PlayerStore& store, std::int64_t userId) {
        const ::Server::GetHeroDataListResponse list = CompletedHeroes(store, t_, userId);
        battleHero_ = BattleHeroOf(list);
        for (const ::App::HeroInfoData& d : list.herodatalist()) {
            heroes_.push_back(cfg::Rules::HeldHeroOf(d));
            // emplace keeps the first level given for a hero id, should the list name it twice.
            heroLevels_.emplace(d.heroid(), d.level());
        }
        // Talents are derived from the hero list and the decorations instead of being read as a
        // record of their own.
        const ::Server::GetActivatedTalentResponse talents =
            TalentsInForce(t_, list, StoredDecorations(store, userId));
        talents_.Active.assign(talents.talentidlist().begin(), talents.talentidlist().end());
        talents_.InBattle.assign(talents.talentidisbattlelist().begin(),
                                 talents.talentidisbattlelist().end());
        // An empty result means the hero isn't held, which a level of 0 could not express. Both
        // callbacks capture this, so a copied or moved RecordsSource would still read the members
        // of the old object.
        reads_.HeroLevel = [this](std::int32_t hero) -> std::optional<std::int32_t> {
            const auto it = heroLevels_.find(hero);
            return it == heroLevels_.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
        };
        // Searches pets_ at the time of the call, and the first entry with the id gives the level.
        reads_.PetLevel = [this](std::int32_t pet) -> std::optional<std::int32_t> {
            for (const cfg::Rules::HeldPet& p : pets_)
                if (p.Cid == pet) return p.Level;
            return std::nullopt;
        };
    }

    void ReadPets(PlayerStore& store, std::int64_t userId) {
        const ::Server::GetAllPetDataResponse pets = PetRoster(store, t_, userId);
        for (const ::App::PetInfoData& p : pets.petinfodata())
            pets_.push_back({p.cid(), p.level(), p.count(), p.isbattle()});
        const ::Server::GetWingDataResponse wings = LoadIntact(store, userId, Records::kWings, "wings");
        // Only the highest wing gives a share. The pointer goes into the tables and is null
        // without the table or the row.
        wing_ = t_.Wing() ? t_.Wing()->GetOrDefault(wings.winghighestcid()) : nullptr;
        // With a spirit listed twice, try_emplace lets the first entry stand.
        for (const ::App::DictionaryKeyIntValueIntData& d : wings.wingspiritdatas())
            spiritUses_.try_emplace(d.key(), d.value());
    }

    void ReadVeins(PlayerStore& store, std::int64_t userId) {
        const std::optional<::Server::GetPlayerVeinDataInfoResponse> stored =
            FindIntact(store, userId, Records::kVeins, "veins");
        // A player without a vein record stands at the first realm, as its login says.
        const auto* realms = t_.VeinRealm();
        // Without a record the level of the first realm row is used, or 0 when there are no realm
        // rows.
        realm_ = stored ? stored->playerveindata().realmlevel()
                        : (realms && !realms->DataList().empty() ? realms->DataList().front()->Level : 0);
        // The realm has to be set before this return, because it counts towards the vein totals
        // even with no vein dressed.
        if (!stored) return;
        // The slots already taken. The insert comes last in the test below, so a vein that is
        // undressed or has no row does not use up its slot for a dressed one after it.
        std::set<cfg::VeinType> slots;
        for (const ::App::VeinDataInfo& v : stored->haveveins()) {
            const cfg::VeinCfg* row = t_.Vein() ? t_.Vein()->GetOrDefault(v.id()) : nullptr;
            // The first dressed vein of a slot counts, as the client places them.
            if (!v.isdressed() || !row || !slots.insert(row->VeinType).second) continue;
            cfg::Rules::DressedVein& d = veins_.emplace_back();
            d.Slot = row->VeinType;
            for (const ::App::VeinAttrDataInfo& a : v.mainattr()) d.Main.emplace_back(a.type(), a.value());
            for (const ::App::VeinAttrDataInfo& a : v.secondaryattr())
                d.Secondary.emplace_back(a.type(), a.value());
        }
    }

    // Collects the artifacts by id before listing them, so each id appears once and in ascending
    // order.
    void ReadArtifacts(PlayerStore& store, std::int64_t userId) {
        std::map<std::int32_t, cfg::Rules::HeldArtifact> byId;
        const ::Server::GetArtifactDataResponse owned = store.Load(userId, Records::kArtifacts);
        for (const ::App::ArtifactDataInfo& a : owned.artifacts()) {
            // What the client's artifact model admits: a row, counts not below 0, a star row.
            if (!t_.Artifact() || !t_.Artifact()->GetOrDefault(a.id()) || a.level() < 0 || a.num() < 0 ||
                a.skilllevel() < 0 || !t_.ArtifactUpStar() || !t_.ArtifactUpStar()->GetOrDefault(a.star()))
                continue;
            // A later admitted entry with the same id replaces the earlier one whole: star 1
            // followed by star 2 leaves star 2. Rejected entries never get this far and so can't
            // displace an admitted one.
            cfg::Rules::HeldArtifact& held = byId[a.id()];
            held.Id = a.id();
            held.State = {.Owned = true,
                          .Level = a.level(),
                          .Star = a.star(),
                          .SkillLevel = a.skilllevel(),
                          .Copies = a.num()};
        }
        for (const auto& [id, held] : byId) artifacts_.push_back(held);
    }

    // Joins the suit entries to the held pieces by uid, and each piece to its part through the
    // design row, then adds the part's levels and jewels.
    void ReadSuit(PlayerStore& store, std::int64_t userId) {
        const ::Server::GetPlayerEquipDataResponse e = store.Load(userId, Records::kEquipment);
        resonance_ = e.resonancelevel();
        std::map<std::int32_t, const ::App::EquipPartInfoData*> parts;
        // These pointers lead into e, so the map is only valid while e lives. The last record of a
        // part type stands.
        for (const ::App::EquipPartInfoData& p : e.equippartinfodatas()) parts[p.parttype()] = &p;
        std::map<std::int32_t, std::vector<std::int32_t>> jewels;
        // The first entry of a jewel uid decides, even when it isn't worn: an unworn entry
        // followed by a worn one with the same uid gives no jewel.
        std::set<std::int64_t> jewelUids;
        for (const ::App::EquipJewelInfoData& j : e.equipjewelinfodatas())
            if (jewelUids.insert(j.uid()).second && j.iswear()) jewels[j.parttype()].push_back(j.cid());
        std::map<std::int32_t, std::int64_t> worn;  // part -> uid, the last entry of a part standing
        for (const ::App::EquipSuitInfoData& entry : e.equipsuitdata()) {
            if (entry.suitindex() != e.suitindex()) continue;
            // The part is taken from the row of the piece, not from the suit entry. If uids 11 and
            // 12 are both of one part, the later entry, say 12, is the one worn. A piece without a
            // row is left out.
            for (const ::App::EquipInfoData& piece : e.equipdatas())
                if (piece.uid() == entry.equipuid())
                    if (const auto* row = t_.Equips() ? t_.Equips()->GetOrDefault(piece.cid()) : nullptr)
                        worn[static_cast<std::int32_t>(row->PartType)] = piece.uid();
        }
        // Walks the parts in ascending order and adds one suit piece for each, stopping at the
        // first held piece with the uid.
        for (const auto& [part, uid] : worn)
            for (const ::App::EquipInfoData& piece : e.equipdatas()) {
                if (piece.uid() != uid) continue;
                cfg::Rules::SuitPiece& p = suit_.emplace_back();
                p.Cid = piece.cid();
                p.Level = std::max(piece.level(), 0);
                p.SuitType = static_cast<cfg::EquipSuitType>(piece.suittype());
                for (const ::App::EquipSecondaryAttrInfoData& line : piece.secondattrs())
                    p.Lines.push_back(static_cast<cfg::Role::AttrType>(line.attrtype()));
                // Says whether the part type is in range, not whether a part record exists;
                // without a record the two levels below keep their defaults.
                p.HasPart = part >= 0 && part < Armoury::kParts;
                if (const auto it = parts.find(part); it != parts.end()) {
                    p.StrengthLevel = std::max(it->second->strengthlevel(), 0);
                    p.AwakeLevel = std::max(it->second->awakelevel(), 0);
                }
                // operator[] gives an empty list for a part without jewels.
                p.Jewels = jewels[part];
                break;
            }
    }

    const cfg::Tables& t_;
    std::vector<cfg::Rules::HeldHero> heroes_;
    std::int32_t battleHero_ = 0;
    std::map<std::int32_t, std::int32_t> heroLevels_;
    cfg::Rules::ActiveTalents talents_;
    cfg::Rules::TalentReads reads_;
    std::vector<cfg::Rules::HeldPet> pets_;
    // Points to a row in t_, or is null when there is no such row.
    const cfg::WingCfg* wing_ = nullptr;
    std::map<std::int32_t, std::int32_t> spiritUses_;
    std::vector<cfg::Rules::DressedVein> veins_;
    std::int32_t realm_ = 0;
    std::vector<cfg::Rules::HeldArtifact> artifacts_;
    std::vector<std::pair<std::int32_t, std::int32_t>> cheats_;
    std::vector<cfg::Rules::HeldDecoration> decorations_;
    std::vector<cfg::Rules::SuitPiece> suit_;
    std::int32_t resonance_ = 0;
};

}  // namespace

// Attack and HP must be final before the power is computed, since PowerInputsOf takes them as
// input. Both steps use one source, so they rest on the same reading of the records.
Fighter StoredFighter(PlayerStore& store, const cfg::Tables& tables, std::int64_t userId) {
    const RecordsSource source(store, tables, userId);
    Fighter f;
    std::tie(f.Attack, f.Hp) = cfg::Rules::FinalAttackAndHp(source);
    f.Power = cfg::Rules::CombatPower(cfg::Rules::PowerInputsOf(source, {f.Attack, f.Hp}));
    return f;
}

}  // namespace PlayServer::Services
