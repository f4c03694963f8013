#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PlayServer {
class PlayerStore;
}

namespace ScreenTour {

// The prepared player the tour shows every screen over.
struct PlayerFixture {
    struct ChapterProgress {
        std::int32_t chapter = 0, seconds = 0, claimedMask = 0;
    };
    struct Hero {
        std::int32_t heroId = 0, level = 1, starLevel = 0;
        bool battle = false;
        std::int32_t skinId = 0;  // 0: the own look
    };
    struct Decoration {
        std::int32_t id = 0, kind = 1, star = 1, debris = 0;
    };
    struct Equipment {
        std::int32_t cid = 0, level = 0;
        bool wear = false, lock = false;
    };
    // A part's star level stays with the slot, not with the piece worn there.
    struct EquipmentPart {
        std::int32_t part = 0, starLevel = 0;
    };
    std::vector<std::pair<std::int32_t, std::int64_t>> items;
    std::int32_t passHighestChapter = 0;
    // Idle time already built up at the first login.
    std::int32_t idleMinutes = 0;
    std::vector<ChapterProgress> chapters;
    std::vector<Hero> heroes;
    std::vector<Equipment> equipment;
    std::vector<EquipmentPart> equipmentParts;
    std::vector<Decoration> decorations;
    struct Artifact {
        std::int32_t id = 0, level = 0, star = 1, copies = 0;
        bool battle = false;
    };
    std::vector<Artifact> artifacts;
    // The veins block: levels, the dantian's punches, and every vein held, each
    // attribute a pair of attribute type number and value.
    struct Vein {
        std::int32_t id = 0, level = 1;
        bool dressed = false;
        std::vector<std::pair<std::int32_t, std::int64_t>> main, secondary;
    };
    struct Veins {
        bool given = false;
        std::int32_t veinLevel = 1, veinExp = 0, realmLevel = 1, pubicRegionLevel = 1, punchCount = 0;
        std::vector<Vein> have;
    } veins;
    // A pet's copies are its items in "items".
    struct Pet {
        std::int32_t id = 0, level = 0;
        bool battle = false;
    };
    std::vector<Pet> pets;
    struct Wings {
        std::int32_t highest = 0, worn = 0;
    };
    std::optional<Wings> wings;
    // Portraits, frames and titles owned besides a new player's defaults; a
    // frame or title with hours runs out that long after the first login.
    struct Owned {
        std::int32_t id = 0, hours = 0;  // hours 0: never runs out
    };
    struct Profile {
        bool given = false;
        std::vector<std::int32_t> portraits;
        std::vector<Owned> frames, nickNames;
        std::int32_t wornPortrait = 0, wornFrame = 0, wornNickName = 0;  // 0: the default
    } profile;

    // The tutorial's guide groups recorded as completed.
    std::vector<std::int32_t> guideGroups;
    // The god-war tower's record as the server stores it, in the message's JSON form; empty: none.
    std::string godWar;
    // The guide-task chain already received, as a grown player has it.
    bool guideTasksReceived = false;
    // Throws std::runtime_error naming the file and what is wrong with it.
    static PlayerFixture Load(const std::filesystem::path& file);
    void ApplyTo(PlayServer::PlayerStore& store, std::int64_t userId, std::int64_t now) const;

private:
    void ReadChapters(const std::filesystem::path& file, const nlohmann::json& value);
    void ReadHeroesAndEquipment(const std::filesystem::path& file, const std::string& key,
                                const nlohmann::json& value);
    void ReadVeins(const std::filesystem::path& file, const nlohmann::json& value);
    void ReadProfile(const std::filesystem::path& file, const nlohmann::json& value);
};

}  // namespace ScreenTour
