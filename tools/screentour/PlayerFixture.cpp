/*
 * Turns a JSON description of a prepared player into the records a play server store keeps for one
 * user. Load checks the file strictly, hands each larger block to a Read method that fills the
 * fixture's own fields, and throws on the first thing it cannot accept. ApplyTo later walks those
 * fields and saves one serialized record per block that was given, leaving the store alone for
 * blocks that were not. The two halves share no state but the fixture, so Load must have finished
 * before ApplyTo has anything to write. Design tables are read in ApplyTo, for hero attributes and
 * profile defaults.
 */
#include "tools/screentour/PlayerFixture.h"

#include <google/protobuf/util/json_util.h>
#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Protobuf/Server.pb.h"
#include "tools/playserver/PlayServer.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"
#include "tools/playserver/Services/ProgressionService.h"
#include "tools/playserver/Services/Service.h"

namespace ScreenTour {
namespace {

// Hands out the design tables from the play server's default options, or null when the loader
// returns null, so callers test the pointer before use.
const cfg::Tables* ServerTables() {
    // The static shared pointer loads the tables on the first call and keeps them until the
    // process ends. That makes the raw pointer returned below valid for callers to hold, and makes
    // the call inside the hero loop cheap. A null result is kept as well and is not tried again.
    static const std::shared_ptr<const cfg::Tables> server =
        PlayServer::Services::LoadDesignData(PlayServer::Options{}.designData);
    return server.get();
}

}  // namespace

// Dispatches on each top-level key and builds the fixture by value, so a throw halfway leaves the
// caller with no half-filled player. A key that is absent keeps the default from the struct, which
// ApplyTo reads as nothing to save.
PlayerFixture PlayerFixture::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // The false argument turns off the parser's own exceptions: bad or empty input comes back as a
    // discarded value instead. The check below can then throw an error that names the file.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw std::runtime_error(file.string() + ": not a JSON object");
    PlayerFixture fixture;
    // The library's default object type is sorted by key, so the blocks arrive in alphabetical
    // order and not in file order. No branch may therefore rely on another key having been read
    // before it.
    for (const auto& [key, value] : doc.items()) {
        if (key == "comment") continue;
        if (key == "chapters") {
            fixture.ReadChapters(file, value);
            continue;
        }
        if (key == "heroes" || key == "equipment" || key == "equipmentParts" || key == "decorations" ||
            key == "artifacts" || key == "pets" || key == "wings") {
            fixture.ReadHeroesAndEquipment(file, key, value);
            continue;
        }
        if (key == "veins") {
            fixture.ReadVeins(file, value);
            continue;
        }
        // The record is parsed here just to prove that it fits the message, and the parsed copy is
        // dropped. The parser rejects unknown fields by default, so a misspelt field name stops
        // the load. What is kept is the JSON text, which ApplyTo parses again.
        if (key == "godWar") {
            ::App::GodWarDungeonDataInfo record;
            if (!value.is_object() ||
                !google::protobuf::util::JsonStringToMessage(value.dump(), &record).ok())
                throw std::runtime_error(file.string() +
                                         ": \"godWar\" is not a tower record: " + value.dump());
            fixture.godWar = value.dump();
            continue;
        }
        if (key == "profile") {
            fixture.ReadProfile(file, value);
            continue;
        }
        if (key == "guideGroups") {
            if (!value.is_array())
                throw std::runtime_error(file.string() + ": \"guideGroups\" is not a list of group ids");
            // Ids must lie between 1 and INT32_MAX; the comparison is made in 64 bits before
            // narrowing, so an id such as 4294967297 is refused and cannot turn into 1. Repeated
            // ids are kept as they come.
            for (const nlohmann::json& id : value) {
                if (!id.is_number_integer() || id.get<std::int64_t>() < 1 ||
                    id.get<std::int64_t>() > INT32_MAX)
                    throw std::runtime_error(file.string() + ": \"guideGroups\" holds " + id.dump());
                fixture.guideGroups.push_back(id.get<std::int32_t>());
            }
            continue;
        }
        if (key == "guideTasksReceived") {
            if (!value.is_boolean())
                throw std::runtime_error(file.string() + ": \"guideTasksReceived\" is not true or false");
            fixture.guideTasksReceived = value.get<bool>();
            continue;
        }
        // Zero is accepted and has the same effect as leaving the key out, because ApplyTo acts on
        // values above zero. The upper bound of 100000 minutes is a little over 69 days.
        if (key == "idleMinutes") {
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                value.get<std::int64_t>() > 100000)
                throw std::runtime_error(file.string() +
                                         ": \"idleMinutes\" is not a whole number of minutes");
            fixture.idleMinutes = value.get<std::int32_t>();
            continue;
        }
        // Every other known key has ended in a continue by now, so what is left is either "items"
        // or a mistake. A branch for a new key has to stand above this line, or the key is
        // rejected as unknown.
        if (key != "items") throw std::runtime_error(file.string() + ": unknown key \"" + key + "\"");
        if (!value.is_array()) throw std::runtime_error(file.string() + ": \"items\" is not a list");
        for (const nlohmann::json& row : value) {
            // Calling find on a value that is not an object gives end(), so these two lookups can
            // come before the is_object check. The condition below tests for end() before it
            // dereferences either iterator.
            const auto id = row.find("id");
            const auto count = row.find("count");
            if (!row.is_object() || id == row.end() || count == row.end() || !id->is_number_integer() ||
                !count->is_number_integer())
                throw std::runtime_error(file.string() +
                                         ": an item needs a whole \"id\" and \"count\": " + row.dump());
            const auto n = count->get<std::int64_t>();
            const auto i = id->get<std::int64_t>();
            // The id has to fit 32 bits, while the count stays 64 bits wide and just has to be
            // positive. An entry of id 7 and count 5000000000 is therefore fine, and a count of 0
            // is an error, not a skipped row.
            if (n <= 0 || i <= 0 || i > std::numeric_limits<std::int32_t>::max())
                throw std::runtime_error(file.string() +
                                         ": item id and count must be positive: " + row.dump());
            fixture.items.emplace_back(static_cast<std::int32_t>(i), n);
        }
    }
    return fixture;
}

// Takes the whole chapter block. Unlike most other blocks it has no fallbacks:
// "passHighestChapter", "progress" and the three numbers in each progress row must all be there,
// even when they are 0.
void PlayerFixture::ReadChapters(const std::filesystem::path& file, const nlohmann::json& value) {
    auto whole = [&file](const nlohmann::json& row, const char* name) {
        const auto it = row.find(name);
        if (it == row.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0 ||
            it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            throw std::runtime_error(file.string() + ": \"chapters\" needs a whole \"" + name +
                                     "\" of 0 or more: " + row.dump());
        return static_cast<std::int32_t>(it->get<std::int64_t>());
    };
    // The order of these tests matters: the const operator[] of the JSON library may not be used
    // for a key that is missing, so contains has to pass first. An empty "progress" list is
    // accepted.
    if (!value.is_object() || !value.contains("progress") || !value["progress"].is_array())
        throw std::runtime_error(file.string() +
                                 ": \"chapters\" needs \"passHighestChapter\" and a \"progress\" list");
    passHighestChapter = whole(value, "passHighestChapter");
    for (const nlohmann::json& row : value["progress"]) {
        if (!row.is_object())
            throw std::runtime_error(file.string() + ": a chapter's progress is not an object");
        chapters.push_back({whole(row, "chapter"), whole(row, "seconds"), whole(row, "claimedMask")});
    }
}

// Reads one of seven blocks, chosen by key, with shared checks. It is called once per key found in
// the file, and each call touches just the list that belongs to its key. Names in a row that no
// lookup asks for are ignored.
void PlayerFixture::ReadHeroesAndEquipment(const std::filesystem::path& file, const std::string& key,
                                           const nlohmann::json& value) {
    // A fallback of 0 or more makes the field optional, and a negative one makes it required. With
    // (low 1, fallback -1) a missing "heroId" throws, while with (low 1, fallback 1) a missing
    // "level" gives 1 and a written 0 still throws. The fallback itself is not compared with low.
    auto whole = [&](const nlohmann::json& row, const char* name, std::int64_t low, std::int32_t fallback) {
        const auto it = row.find(name);
        if (it == row.end() && fallback >= 0) return fallback;
        if (it == row.end() || !it->is_number_integer() || it->get<std::int64_t>() < low ||
            it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            throw std::runtime_error(file.string() + ": \"" + key + "\" needs a whole \"" + name + "\" of " +
                                     std::to_string(low) + " or more: " + row.dump());
        return static_cast<std::int32_t>(it->get<std::int64_t>());
    };
    // A missing flag counts as false, but a value of another type, such as 1 or "yes", is an error
    // and is not converted.
    auto flag = [&](const nlohmann::json& row, const char* name) {
        const auto it = row.find(name);
        if (it != row.end() && !it->is_boolean())
            throw std::runtime_error(file.string() + ": \"" + name +
                                     "\" is not true or false: " + row.dump());
        return it != row.end() && it->get<bool>();
    };
    // This block is a single object where the others are lists, so it has to be handled before the
    // list check below. Assigning the optional marks the block as given, so even an empty object
    // leads to a saved record with both ids 0.
    if (key == "wings") {
        if (!value.is_object()) throw std::runtime_error(file.string() + ": \"wings\" is not an object");
        wings = {whole(value, "highest", 0, 0), whole(value, "worn", 0, 0)};
        return;
    }
    if (!value.is_array()) throw std::runtime_error(file.string() + ": \"" + key + "\" is not a list");
    for (const nlohmann::json& row : value) {
        if (!row.is_object()) throw std::runtime_error(file.string() + ": not an object: " + row.dump());
        // The braces fill the structs by position, so the order of the lookups must follow the
        // order of the fields in the header; swapping two integers there would still compile. The
        // last two branches serve "equipmentParts": the part number is read in the condition,
        // throws above 5, and stays in scope for the final else, which stores it. A new key
        // handled here needs its branch before those two.
        if (key == "heroes")
            heroes.push_back({whole(row, "heroId", 1, -1), whole(row, "level", 1, 1),
                              whole(row, "starLevel", 0, 0), flag(row, "battle"),
                              whole(row, "skinId", 0, 0)});
        else if (key == "decorations")
            decorations.push_back({whole(row, "id", 2, -1), whole(row, "kind", 1, 1),
                                   whole(row, "star", 0, 1), whole(row, "debris", 0, 0)});
        else if (key == "equipment")
            equipment.push_back(
                {whole(row, "cid", 1, -1), whole(row, "level", 0, 0), flag(row, "wear"), flag(row, "lock")});
        else if (key == "artifacts")
            artifacts.push_back({whole(row, "id", 1, -1), whole(row, "level", 0, 0), whole(row, "star", 1, 1),
                                 whole(row, "num", 0, 0), flag(row, "battle")});
        else if (key == "pets")
            pets.push_back({whole(row, "id", 1, -1), whole(row, "level", 0, 0), flag(row, "battle")});
        else if (const std::int32_t part = whole(row, "part", 0, -1); part > 5)
            throw std::runtime_error(file.string() + ": \"equipmentParts\" has no part " +
                                     std::to_string(part) + " (0 to 5): " + row.dump());
        else
            equipmentParts.push_back({part, whole(row, "starLevel", 0, 0)});
    }
}

// Fills the veins block in place. A missing level gives 1 and a missing count or experience gives
// 0, the same values the struct starts with.
void PlayerFixture::ReadVeins(const std::filesystem::path& file, const nlohmann::json& value) {
    // This helper throws on every call, so the code after a failed check can go on to use the
    // iterator or value without a return of its own.
    auto fail = [&file](const std::string& what, const nlohmann::json& row) {
        throw std::runtime_error(file.string() + ": \"veins\" " + what + ": " + row.dump());
    };
    // Here a missing field returns the fallback whatever its sign, unlike the helper for heroes
    // and equipment. A required field has to be checked by the caller, as the vein id is below.
    auto whole = [&](const nlohmann::json& row, const char* name, std::int64_t low, std::int32_t fallback) {
        const auto it = row.find(name);
        if (it == row.end()) return fallback;
        if (!it->is_number_integer() || it->get<std::int64_t>() < low ||
            it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            fail(std::string("needs a whole \"") + name + "\" of " + std::to_string(low) + " or more", row);
        return static_cast<std::int32_t>(it->get<std::int64_t>());
    };
    // Reads a list such as [[3, 500], [4, 20]] into the pairs (3, 500) and (4, 20). The type must
    // be 0 to 127 and the value 0 or more; a missing list gives no attributes. Order and repeated
    // types are kept.
    auto attrs = [&](const nlohmann::json& row, const char* name) {
        std::vector<std::pair<std::int32_t, std::int64_t>> out;
        const auto it = row.find(name);
        if (it == row.end()) return out;
        if (!it->is_array()) fail(std::string("\"") + name + "\" is not a list", row);
        for (const nlohmann::json& a : *it) {
            if (!a.is_array() || a.size() != 2 || !a[0].is_number_integer() || !a[1].is_number_integer() ||
                a[0].get<std::int64_t>() < 0 || a[0].get<std::int64_t>() > 127 ||
                a[1].get<std::int64_t>() < 0)
                fail("has an attribute that is not a [type, value] pair of whole numbers", row);
            out.emplace_back(a[0].get<std::int32_t>(), a[1].get<std::int64_t>());
        }
        return out;
    };
    if (!value.is_object()) fail("is not an object", value);
    // Marks the block as present even when it is an empty object, so ApplyTo saves a record of
    // default levels. Without the block no vein record is written at all.
    veins.given = true;
    veins.veinLevel = whole(value, "veinLevel", 1, 1);
    veins.veinExp = whole(value, "veinExp", 0, 0);
    veins.realmLevel = whole(value, "realmLevel", 1, 1);
    veins.pubicRegionLevel = whole(value, "pubicRegionLevel", 1, 1);
    veins.punchCount = whole(value, "punchCount", 0, 0);
    const auto have = value.find("have");
    if (have == value.end()) return;
    if (!have->is_array()) fail("\"have\" is not a list", value);
    for (const nlohmann::json& row : *have) {
        if (!row.is_object()) fail("holds a vein that is not an object", row);
        const auto dressed = row.find("dressed");
        if (dressed != row.end() && !dressed->is_boolean()) fail("\"dressed\" is not true or false", row);
        veins.have.push_back({whole(row, "id", 1, -1), whole(row, "level", 1, 1),
                              dressed != row.end() && dressed->get<bool>(), attrs(row, "main"),
                              attrs(row, "secondary")});
        // Catches the -1 that stands for a missing id. The entry is already in the list by then,
        // which does no harm because the throw discards the whole fixture.
        if (veins.have.back().id < 1) fail("holds a vein without an \"id\"", row);
    }
}

void PlayerFixture::ReadProfile(const std::filesystem::path& file, const nlohmann::json& value) {
    auto fail = [&file](const std::string& what, const nlohmann::json& row) {
        throw std::runtime_error(file.string() + ": \"profile\" " + what + ": " + row.dump());
    };
    // As for heroes, a negative fallback makes the field required. Where low is 1 and the fallback
    // 0, the field may be left out but may not be written as 0, so "0" in this block comes from
    // absence alone.
    auto whole = [&](const nlohmann::json& row, const char* name, std::int64_t low, std::int32_t fallback) {
        const auto it = row.find(name);
        if (it == row.end() && fallback >= 0) return fallback;
        if (it == row.end() || !it->is_number_integer() || it->get<std::int64_t>() < low ||
            it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            fail(std::string("needs a whole \"") + name + "\" of " + std::to_string(low) + " or more", row);
        return static_cast<std::int32_t>(it->get<std::int64_t>());
    };
    // Returns a copy, and an empty array when the name is missing, so the loops below need no case
    // for an absent list. The range-for keeps that temporary alive for as long as it runs.
    auto list = [&](const char* name) {
        const auto it = value.find(name);
        if (it == value.end()) return nlohmann::json::array();
        if (!it->is_array()) fail(std::string("\"") + name + "\" is not a list", value);
        return *it;
    };
    if (!value.is_object()) fail("is not an object", value);
    profile.given = true;
    for (const nlohmann::json& id : list("portraits")) {
        if (!id.is_number_integer() || id.get<std::int64_t>() < 1 ||
            id.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            fail("holds a portrait that is not a whole id of 1 or more", id);
        profile.portraits.push_back(id.get<std::int32_t>());
    }
    // Frames and nicknames have the same row shape, so one loop fills both through a pointer to
    // the target list. A row without "hours" gets 0, which ApplyTo turns into an entry that lasts
    // forever.
    for (const auto& [name, to] :
         {std::pair{"frames", &profile.frames}, std::pair{"nickNames", &profile.nickNames}})
        for (const nlohmann::json& row : list(name)) {
            if (!row.is_object()) fail(std::string("holds in \"") + name + "\" what is not an object", row);
            to->push_back({whole(row, "id", 1, -1), whole(row, "hours", 1, 0)});
        }
    // Each worn id is optional and stays 0 when absent. The ids are taken as given, without a look
    // at the lists of owned ones above.
    if (const auto worn = value.find("wear"); worn != value.end()) {
        if (!worn->is_object()) fail("\"wear\" is not an object", *worn);
        profile.wornPortrait = whole(*worn, "portrait", 1, 0);
        profile.wornFrame = whole(*worn, "frame", 1, 0);
        profile.wornNickName = whole(*worn, "nickName", 1, 0);
    }
}

// Writes the fixture into the store for one user. The time now is in seconds and serves as the
// moment of login, from which idle time is counted back and expiry times forward. Blocks are
// independent of each other, except that the chapter block must stay last because it can return
// early.
void PlayerFixture::ApplyTo(PlayServer::PlayerStore& store, std::int64_t userId, std::int64_t now) const {
    if (!items.empty()) store.Grant(userId, items);
    if (idleMinutes > 0) {
        ::Server::PlayerInfoDataResponse player;
        player.set_createplayertime(now);
        player.set_energylasttime(now);
        // Puts the start of idling in the past: with 90 idle minutes it is now minus 5400. The two
        // other times are set to now, so just the idle clock has run.
        player.set_hangupstarttime(now - std::int64_t{idleMinutes} * 60);
        store.SaveRecord(userId, "player", player.SerializeAsString());
    }
    // Kept where the login reply finds them; no hero or equipment service changes them yet.
    if (!heroes.empty()) {
        ::Server::GetHeroDataListResponse list;
        std::int64_t sid = 0;
        for (const Hero& h : heroes) {
            ::App::HeroInfoData* d = list.add_herodatalist();
            // Ids are handed out as 1, 2, 3 in fixture order, so two entries with the same heroId
            // still become two distinct heroes.
            d->set_herosid(++sid);
            d->set_heroid(h.heroId);
            d->set_level(h.level);
            d->set_starlevel(h.starLevel);
            d->set_unlock(true);
            d->set_isgointobattle(h.battle);
            // The attack and HP of its level, as the server reports them from its design data.
            const cfg::Tables* t = ServerTables();
            // Attributes depend on the level alone, not on the hero or its stars. When the tables
            // or the row for that level are missing, the hero is saved without attributes instead
            // of failing.
            if (const auto* row = t && t->HeroUpLevel() ? t->HeroUpLevel()->GetOrDefault(h.level) : nullptr) {
                for (const auto& [type, value] : {std::pair{cfg::Role::AttrType::Attack, row->Attack},
                                                  std::pair{cfg::Role::AttrType::HP, row->HP}}) {
                    ::App::AttrData* a = d->add_heroattrdata();
                    a->set_attrtype(static_cast<std::int32_t>(type));
                    a->set_value(value);
                }
            }
            if (h.skinId > 0) d->set_skinid(h.skinId);
        }
        store.SaveRecord(userId, "heroes", list.SerializeAsString());
    }
    if (!decorations.empty()) {
        ::Server::GetDecorationDataResponse all;
        for (const Decoration& e : decorations) {
            ::Server::DecorationData* d = all.add_datas();
            d->set_decorationid(e.id);
            d->set_decorationtype(e.kind);
            d->set_isunlock(true);
            d->set_star(e.star);
            d->set_debrisnum(e.debris);
        }
        store.SaveRecord(userId, "decorations", all.SerializeAsString());
    }
    // Pieces and part levels share one record, so either list is enough to write it, and both must
    // be added before the single save.
    if (!equipment.empty() || !equipmentParts.empty()) {
        ::Server::GetPlayerEquipDataResponse all;
        std::int64_t uid = 0;
        for (const Equipment& e : equipment) {
            ::App::EquipInfoData* d = all.add_equipdatas();
            // The running uid identifies the piece and also links it to the suit entry below, so
            // it has to be raised before that entry is made.
            d->set_uid(++uid);
            d->set_cid(e.cid);
            d->set_level(e.level);
            d->set_iswear(e.wear);
            d->set_islock(e.lock);
            // A worn piece is worn in the first suit, where the equipment screen shows it.
            if (e.wear) {
                ::App::EquipSuitInfoData* worn = all.add_equipsuitdata();
                worn->set_suitindex(0);
                worn->set_equipuid(uid);
            }
        }
        for (const EquipmentPart& p : equipmentParts) {
            ::App::EquipPartInfoData* d = all.add_equippartinfodatas();
            d->set_parttype(p.part);
            d->set_awakelevel(p.starLevel);
        }
        // Past the first resonance level, so its success popup steps up from a level that has a row.
        all.set_resonancelevel(1);
        store.SaveRecord(userId, "equipment", all.SerializeAsString());
    }
    if (!artifacts.empty()) {
        ::Server::GetArtifactDataResponse all;
        for (const Artifact& a : artifacts) {
            ::App::ArtifactDataInfo* d = all.add_artifacts();
            d->set_id(a.id);
            d->set_level(a.level);
            d->set_star(a.star);
            d->set_num(a.copies);
            // The record has room for one artifact in battle. If several are flagged, the last in
            // the list wins; if none is, the field keeps its default.
            if (a.battle) all.set_currbattleartifact(a.id);
        }
        store.SaveRecord(userId, "artifacts", all.SerializeAsString());
    }
    if (veins.given) {
        ::Server::GetPlayerVeinDataInfoResponse record;
        ::App::PlayerVeinDataInfo* p = record.mutable_playerveindata();
        p->set_lastlogintime(now);
        p->set_veinlevel(veins.veinLevel);
        p->set_veinexp(veins.veinExp);
        p->set_realmlevel(veins.realmLevel);
        p->set_pubicregionlevel(veins.pubicRegionLevel);
        p->set_curpunchholecount(veins.punchCount);
        p->set_punchholerate(1);
        std::int64_t onlyId = 0;
        for (const Vein& v : veins.have) {
            ::App::VeinDataInfo* d = record.add_haveveins();
            // Numbers the veins held from 1 in fixture order, which keeps two veins with the same
            // id apart.
            d->set_onlyid(++onlyId);
            d->set_id(v.id);
            d->set_level(v.level);
            d->set_isdressed(v.dressed);
            for (const auto& [type, amount] : v.main) {
                ::App::VeinAttrDataInfo* a = d->add_mainattr();
                a->set_type(type);
                a->set_value(amount);
            }
            for (const auto& [type, amount] : v.secondary) {
                ::App::VeinAttrDataInfo* a = d->add_secondaryattr();
                a->set_type(type);
                a->set_value(amount);
            }
        }
        store.SaveRecord(userId, PlayServer::Records::kVeins.key, record.SerializeAsString());
    }
    if (!pets.empty()) {
        ::Server::GetAllPetDataResponse all;
        for (const Pet& p : pets) {
            ::App::PetInfoData* d = all.add_petinfodata();
            d->set_cid(p.id);
            d->set_level(p.level);
            d->set_isbattle(p.battle);
        }
        store.SaveRecord(userId, "pets", all.SerializeAsString());
    }
    if (wings) {
        ::Server::GetWingDataResponse record;
        record.set_winghighestcid(wings->highest);
        record.set_wearwingcid(wings->worn);
        store.SaveRecord(userId, "wings", record.SerializeAsString());
    }
    if (profile.given) {
        // What a new player starts with (the profile service's defaults), then the fixture's own.
        const cfg::Tables* server = ServerTables();
        const cfg::Vertical* vertical =
            server ? server->Vertical() : nullptr;
        // Zero stands for no default, either because the tables are missing or because the table
        // says so. The code below then adds no entry for it.
        const std::int32_t defaultPortrait = vertical ? vertical->PlayerDefaultHeadPortrait() : 0;
        const std::int32_t defaultFrame = vertical ? vertical->PlayerDefaultHeadFrame() : 0;
        ::App::IndividuationDataInfo p;
        p.set_name(PlayServer::Services::DefaultName(userId));
        // A negative count in the table is raised to 0.
        p.set_todaycanrenamenum(vertical ? std::max(vertical->PlayerNameChangeCount(), 0) : 0);
        p.set_lastlogintime(now);
        if (defaultPortrait != 0) p.add_alreadyhaveheadportrait(defaultPortrait);
        // The default was added just above, so it is skipped here to keep it from appearing twice.
        // Repeats among the fixture's own ids are not filtered.
        for (const std::int32_t id : profile.portraits)
            if (id != defaultPortrait) p.add_alreadyhaveheadportrait(id);
        // Works for frames and nicknames alike, since both entry types have the same three
        // setters. With 24 hours the end is now plus 86400; with 0 the entry is forever and its
        // end time is 0. The product is taken in 64 bits because a large hour count times 3600
        // would overflow 32.
        auto own = [now](auto* entry, std::int32_t id, std::int32_t hours) {
            entry->set_id(id);
            entry->set_isforever(hours == 0);
            entry->set_endtime(hours == 0 ? 0 : now + std::int64_t{hours} * 3600);
        };
        if (defaultFrame != 0) own(p.add_alreadyhaveheadframe(), defaultFrame, 0);
        // A default frame listed in the fixture is dropped even if it has hours, so the permanent
        // entry above stands.
        for (const Owned& f : profile.frames)
            if (f.id != defaultFrame) own(p.add_alreadyhaveheadframe(), f.id, f.hours);
        for (const Owned& n : profile.nickNames) own(p.add_alreadyhavenickname(), n.id, n.hours);
        p.set_currheadportrait(profile.wornPortrait != 0 ? profile.wornPortrait : defaultPortrait);
        p.set_currheadframe(profile.wornFrame != 0 ? profile.wornFrame : defaultFrame);
        // There is no default nickname, so 0 goes into the record as it is.
        p.set_currnickname(profile.wornNickName);
        store.SaveRecord(userId, PlayServer::Records::kProfile.key, p.SerializeAsString());
    }
    if (guideTasksReceived) store.SaveRecord(userId, PlayServer::Records::kGuideTasksReceived.key, "1");
    // Load stores at least "{}" when the block is given, so an empty text means it was absent.
    if (!godWar.empty()) {
        ::Server::GetGodWarDungeonDataResponse record;
        ::App::GodWarDungeonDataInfo* tower = record.mutable_godwardungeondata();
        if (!google::protobuf::util::JsonStringToMessage(godWar, tower).ok())
            throw std::runtime_error("the god-war record no longer parses");
        // Today's run, so the login does not start the day over.
        tower->set_lastlogintime(now);
        store.SaveRecord(userId, PlayServer::Records::kGodWarDungeon.key, record.SerializeAsString());
    }
    // Stored as completed, not paid: a grown player has had what the tutorial hands out.
    if (!guideGroups.empty())
        store.SaveRecord(userId, PlayServer::Records::kGuideGroups.key, nlohmann::json(guideGroups).dump());
    // Nothing to record when both are at their defaults. This return ends the method, so a step
    // for a new block has to be placed above it or it would be skipped for players without
    // chapters.
    if (passHighestChapter == 0 && chapters.empty()) return;
    ::Server::ChapterDataResponse record;
    record.set_passhighestchapter(passHighestChapter);
    for (const ChapterProgress& c : chapters) {
        ::App::ChapterInfoData* info = record.add_chapterdata();
        info->set_chapterid(c.chapter);
        info->set_processstate(c.seconds);
        info->set_rewardreceivestate(c.claimedMask);
    }
    store.SaveRecord(userId, "chapter", record.SerializeAsString());
}

}  // namespace ScreenTour
