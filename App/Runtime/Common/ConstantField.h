/*
 * Gathers compile-time constants that screens would otherwise repeat as bare strings and numbers.
 * They are static members, so they are read through the struct's name and no object is needed. The
 * struct holds no state and runs no code.
 */
#pragma once

namespace App::Runtime::Common {

// The shared sprite atlases' addresses, the function-unlock row ids and the
// item table's types the screens test for.
struct ConstantField {
    // Each atlas constant is a plain character pointer, so comparing two with == compares
    // addresses and not text; convert to a string or string view to compare contents.
    static constexpr const char* CommonAtlas = "CommonAtlas";
    static constexpr const char* WingViewAtlas = "WingViewAtlas";
    static constexpr const char* IconItemAtlas = "IconItemAtlas";
    static constexpr const char* BattleAtlas = "BattleAtlas";
    static constexpr const char* CheatsIconAtlas = "CheatsIconAtlas";
    static constexpr const char* EquipIconAtlas = "EquipIconAtlas";
    static constexpr const char* IconFetterAtlas = "IconFetterAtlas";
    static constexpr const char* MainViewAtlas = "MainViewAtlas";
    static constexpr const char* PetIconAtlas = "PetIconAtlas";
    static constexpr const char* SkillIconAtlas = "SkillIconAtlas";
    static constexpr const char* TalentSkillAtlas = "TalentSkillAtlas";
    static constexpr const char* OperationActivityAtlas = "OperationActivityAtlas";
    static constexpr const char* SevenDayCelebrationAtlas = "SevenDayCelebrationAtlas";
    static constexpr const char* DungeonViewAtlas = "DungeonViewAtlas";
    static constexpr const char* ArtifactDungeonViewAtlas = "ArtifactDungeonViewAtlas";
    static constexpr const char* EquipForgViewAtlas = "EquipForgViewAtlas";
    static constexpr const char* ArenaViewAtlas = "ArenaViewAtlas";
    static constexpr const char* EquipViewAtlas = "EquipViewAtlas";
    static constexpr const char* QualityFrameAtlas = "QualityFrameAtlas";
    static constexpr const char* SignLuckyViewAtlas = "SignLuckyViewAtlas";
    static constexpr const char* HeroIconAtlas = "HeroIconAtlas";

    // Ids 8 and 10 are not used.
    static constexpr int UnlockShop = 1;
    // The unlock ids are written out one by one instead of being counted by an enum, so adding or
    // moving a line cannot shift the others. Changing a number makes the name refer to a different
    // row.
    static constexpr int UnlockEquip = 2;
    static constexpr int UnlockCheats = 3;
    static constexpr int UnlockChapterReward = 4;
    static constexpr int UnlockHangupReward = 5;
    static constexpr int UnlockTask = 6;
    static constexpr int UnlockStickToken = 7;
    static constexpr int UnlockPrivilege = 9;
    static constexpr int UnlockDungeon = 11;
    static constexpr int UnlockFirstRecharge = 12;
    static constexpr int UnlockCollegeBadge = 13;
    static constexpr int UnlockGuideTask = 14;
    static constexpr int UnlockHero = 15;
    static constexpr int UnlockPet = 16;
    static constexpr int UnlockWing = 17;
    static constexpr int UnlockEliteChapter = 18;
    static constexpr int UnlockJewel = 19;
    static constexpr int UnlockArena = 20;
    static constexpr int UnlockEquipEnhance = 21;
    static constexpr int UnlockGodWarDungeon = 22;
    static constexpr int UnlockVein = 23;
    static constexpr int UnlockArtifact = 24;
    static constexpr int UnlockArtifactDungeon = 25;
    static constexpr int UnlockLavaSecretDungeon = 26;
    static constexpr int UnlockEquipLevelStar = 27;
    static constexpr int UnlockSignLucky = 28;
    static constexpr int UnlockLeaderboard = 29;
    static constexpr int UnlockDecorate = 30;
    // The highest id in the list: 1 to 31 without the two gaps makes 29 constants.
    static constexpr int UnlockEquipResonance = 31;

    // An item type and not an unlock id, so it shares the value 6 with UnlockTask without any
    // connection between them.
    static constexpr int EquipItemType = 6;
};

}  // namespace App::Runtime::Common
