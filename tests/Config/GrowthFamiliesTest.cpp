// The two polymorphic families of the growth tables: every kind is found by
// its type id and reads exactly its own fields, so the field after the family
// value lands where the block puts it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Config/BlockWriter.h"
#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableFormatError.h"

namespace {

// Pairs hex digits into bytes and skips white space, so the blocks below can be grouped freely.
// The value -1 in high means that no first digit is waiting: for 2C it becomes 2, then C adds 12,
// giving 2 * 16 + 12 = 44. The text must hold nothing but hex digits, in pairs, and white space.
cfg::Bytes Hex(std::string_view text) {
    cfg::Bytes out;
    int high = -1;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

// Reads a whole table and reports leftover bytes, which hint at a field read too short. That check
// does not stop the test, so the table is returned all the same. Callers use the rows after the
// local buffer is gone, so the table has to keep alive whatever its rows refer to. A format error
// passes through to the caller, which the tests for unknown ids rely on.
template <class T>
std::unique_ptr<T> ReadAll(const cfg::Bytes& block) {
    cfg::TableBuffer b(block);
    auto table = std::make_unique<T>(b);
    EXPECT_EQ(b.Remaining(), 0) << T::kBlockName << ": bytes left after the last record";
    return table;
}

// Writes the row count and then the rows in DataList order. The result can equal the source block
// only if that block uses the shortest form of each number, since those are the forms the writer
// chooses.
template <class T>
cfg::Bytes Rewrite(const T& table) {
    cfg::BlockWriter w;
    w.WriteSize(static_cast<std::int32_t>(table.DataList().size()));
    for (const auto* r : table.DataList()) r->Write(w);
    return w.Take();
}

// One talent whose special effect is the given bytes (type id and fields),
// followed by fields that only line up when the kind read exactly its own.
std::string TalentWithKind(const std::string& kind) {
    // The first 01 is the row count and the second the ID. If a kind left its last byte unread,
    // that byte would be taken as the AddAttrs count: a leftover 0D would claim thirteen bonuses.
    // TreasureId 42 and Icon "x" are non-zero so that a shift in the fields shows in them.
    return "01 01 00 00"  // ID 1, Name "", IsBattleEffect 0
           " 01 " +       // the effect is present
           kind +
           " 00"      // AddAttrs []
           " 2A"      // TreasureId 42
           " 00 00"   // Des, AltasName
           " 01 78";  // Icon "x"
}

// Makes the check for a kind whose only field under test is Value. The cast to a reference throws
// std::bad_cast when the object is of another kind, which fails the test. The expected number is
// captured by value, because the returned function is called long after this one has ended.
template <class K>
std::function<void(const cfg::Talent::TalentSkillType&)> ValueIs(std::int32_t value) {
    return
        [value](const cfg::Talent::TalentSkillType& t) { EXPECT_EQ(dynamic_cast<const K&>(t).Value, value); };
}

}  // namespace

TEST(GrowthFamilies, EveryTalentKindDispatchesByTypeIdAndReadsItsFields) {
    using namespace cfg::Talent;
    using cfg::Role::AttrType;
    struct Case {
        const char* kind;
        std::int32_t typeId;
        const char* bytes;  // type id, then the kind's fields
        std::function<void(const TalentSkillType&)> check;
    };
    // The two spaces in the byte strings separate the type id from the fields. Values of different
    // widths are mixed in: 83 E8 is 0x3E8, or 1000, and A7 10 is 0x2710, or 10000. That way a
    // field must be read as a compact int and not as a single byte.
    const std::vector<Case> cases = {
        {"UpLevelAddAttr", -1510560373, "F0 A5 F6 AD 8B  02 81 2C 02 F0 FF FF FF FF",
         [](const TalentSkillType& t) {
             const auto& k = dynamic_cast<const UpLevelAddAttr&>(t);
             EXPECT_EQ(k.Level, 2);
             EXPECT_EQ(k.HeroId, 300);
             EXPECT_EQ(k.Type, AttrType::HP);
             EXPECT_EQ(k.Value, -1);
         }},
        {"AddAttrToHeroId", 848228448, "F0 32 8E F0 60  07 01 C1 86 A0",
         [](const TalentSkillType& t) {
             const auto& k = dynamic_cast<const AddAttrToHeroId&>(t);
             EXPECT_EQ(k.HeroId, 7);
             EXPECT_EQ(k.Type, AttrType::Attack);
             EXPECT_EQ(k.Value, 100000);
         }},
        {"AddAttrToEquipMainValue", 1559594899, "F0 5C F5 87 93  05 80 FA",
         [](const TalentSkillType& t) {
             const auto& k = dynamic_cast<const AddAttrToEquipMainValue&>(t);
             EXPECT_EQ(k.EquipPartType, cfg::item::EquipPartType::PartSix);
             EXPECT_EQ(k.Value, 250);
         }},
        {"HangUpGoldEnhance", 546550975, "F0 20 93 B4 BF  83 E8", ValueIs<HangUpGoldEnhance>(1000)},
        {"InLevelRefreshCheatsEnhance", -2024855696, "F0 87 4F 27 70  03 A7 10",
         [](const TalentSkillType& t) {
             const auto& k = dynamic_cast<const InLevelRefreshCheatsEnhance&>(t);
             EXPECT_EQ(k.FetterId, 3);
             EXPECT_EQ(k.Value, 10000);
         }},
        {"PetUpLevelAddHeroCritAttr", -1446071078, "F0 A9 CE B4 DA  05 09 14",
         [](const TalentSkillType& t) {
             const auto& k = dynamic_cast<const PetUpLevelAddHeroCritAttr&>(t);
             EXPECT_EQ(k.LevelStep, 5);
             EXPECT_EQ(k.PetId, 9);
             EXPECT_EQ(k.Value, 20);
         }},
        {"AddAttrToPet", -823174316, "F0 CE EF 5B 54  07 32",
         [](const TalentSkillType& t) {
             const auto& k = dynamic_cast<const AddAttrToPet&>(t);
             EXPECT_EQ(k.Type, AttrType::HPP);
             EXPECT_EQ(k.Value, 50);
         }},
        {"AddHurtToSkill", 2121698152, "F0 7E 76 8B 68  C0 40 00 01",
         [](const TalentSkillType& t) {
             const auto& k = dynamic_cast<const AddHurtToSkill&>(t);
             EXPECT_EQ(k.SkillId, 16384);
             EXPECT_EQ(k.Value, 1);
         }},
        // Below 2^28, so its id takes the four-byte form.
        {"AttackHealthGainedToHurt", 261894862, "EF 9C 32 CE  0B", ValueIs<AttackHealthGainedToHurt>(11)},
        {"DropSSREquipEnhance", -1207322465, "F0 B8 09 B8 9F  0C", ValueIs<DropSSREquipEnhance>(12)},
        {"GetHurtHealthGained", -871546115, "F0 CC 0D 42 FD  0D", ValueIs<GetHurtHealthGained>(13)},
        {"GetHurtReboundDamage", 1210895799, "F0 48 2C CD B7  0E", ValueIs<GetHurtReboundDamage>(14)},
        {"PassGoldBonus", 627174668, "F0 25 61 ED 0C  0F", ValueIs<PassGoldBonus>(15)},
        {"ProbabilityOfAttackHurt", 1490408833, "F0 58 D5 D5 81  10", ValueIs<ProbabilityOfAttackHurt>(16)},
    };
    for (const Case& c : cases) {
        // The lambdas do not know which case they belong to, so the trace adds the kind's name to
        // their failures.
        SCOPED_TRACE(c.kind);
        const cfg::Bytes block = Hex(TalentWithKind(c.bytes));
        const auto talents = ReadAll<TalentSkill>(block);
        // Get looks the row up by its ID, which TalentWithKind sets to 1; it is not a position in
        // the list.
        const TalentSkillCfg& talent = talents->Get(1);
        // Must stop the test here, since the lines below dereference the pointer.
        ASSERT_NE(talent.TalentSkillType, nullptr);
        EXPECT_EQ(talent.TalentSkillType->GetTypeId(), c.typeId);
        c.check(*talent.TalentSkillType);
        // TreasureId and Icon come after the effect in the block, so they are right only if the
        // kind consumed exactly its own bytes.
        EXPECT_EQ(talent.TreasureId, 42);
        EXPECT_EQ(talent.Icon, "x");
        EXPECT_EQ(Rewrite(*talents), block);
    }
}

TEST(GrowthFamilies, AbsentTalentKindIsFollowedDirectlyByTheBonuses) {
    // ID 1, Name "", IsBattleEffect 1, no effect, AddAttrs [{HP, 300}], TreasureId 0, three texts
    const cfg::Bytes block = Hex("01  01 00 01  00  01 02 81 2C  00 00 00 00");
    // The flag 00 has no type id behind it. The next 01 is therefore the number of bonuses, and 02
    // 81 2C is the single one, HP with 300. A reader that looked for an id after the flag would
    // take these bytes for it.
    const auto talents = ReadAll<cfg::Talent::TalentSkill>(block);
    const cfg::Talent::TalentSkillCfg& talent = talents->Get(1);
    EXPECT_EQ(talent.TalentSkillType, nullptr);
    ASSERT_EQ(talent.AddAttrs.size(), 1u);
    EXPECT_EQ(talent.AddAttrs[0].Type, cfg::Role::AttrType::HP);
    EXPECT_EQ(talent.AddAttrs[0].Value, 300);
    EXPECT_EQ(Rewrite(*talents), block);
}

TEST(GrowthFamilies, UnknownKindIdsFailTheLoad) {
    // A record's own id is not a kind, nor is a wing task's id a talent kind.
    EXPECT_THROW(ReadAll<cfg::Talent::TalentSkill>(Hex(TalentWithKind("F0 60 2B 4A A1  05"))),
                 cfg::TableFormatError);
    // The same id stands for EquipLevelUp in the wing block further down, so it is a known kind,
    // only in the other family.
    EXPECT_THROW(ReadAll<cfg::Talent::TalentSkill>(Hex(TalentWithKind("F0 6B 71 2F ED  05"))),
                 cfg::TableFormatError);
    // One wing with zeros up to its task list, then one task with the id and the two fields of
    // AddAttrToPet. Those bytes are a valid talent effect in the cases above and still must not
    // pass as a wing task.
    const std::string wingWithTask = "01 01 00 00 00 00 01  F0 CE EF 5B 54 07 32";
    EXPECT_THROW(ReadAll<cfg::Wing>(Hex(wingWithTask)), cfg::TableFormatError);
}

// Every element of the wing's task list starts with its own type id.
TEST(GrowthFamilies, WingTasksReadEachKindInListOrder) {
    // The first 01 is the row count and 09 the number of tasks. Kinds with one field and with two
    // are mixed, so a kind that reads the wrong number of fields makes the next task start at a
    // byte that is not its id.
    const cfg::Bytes block =
        Hex("01"
            "01 00 03 00 02"  // Id 1, Level {Step 0, Level 3}, WingName "", Quality SR
            "09"
            "F0 61 41 19 CC 03 06"     // WearEquipQuality SSR, 6
            "F0 B5 20 28 A5 02 04"     // WearEquipStar 2, 4
            "F0 68 B1 92 31 05"        // CheatsCount 5
            "F0 CD A7 55 E1 02 07"     // CheatsLevelUp 2, level 7
            "F0 DE 0A D4 BD 1E"        // ThroughLevel 30
            "F0 6D 03 F3 9E 01 0A"     // PetLevelUp 1, level 10
            "F0 6B 71 2F ED 81 2C"     // EquipLevelUp 300
            "F0 59 24 7B 2E 03"        // PetCount 3
            "F0 BC F6 09 68 04"        // EquipResonanceLevel 4
            "00 0A 32"                 // no descriptions, PropertyEnhance 10, UnBattlePropertyEnhance 50
            "00 00 00 00 01 6D 00 00"  // four resources, WingMdoel "m", ModelMapPoint, FashionId
            "00 00 C0 3F");            // UseSpiritItemLimitRatio 1.5
    const auto wings = ReadAll<cfg::Wing>(block);
    const cfg::WingCfg& wing = wings->Get(1);

    // These are the four bytes behind F0 taken as a signed number, high byte first: B5 20 28 A5
    // has its top bit set and is therefore negative. They stand in the order of the block.
    const std::vector<std::int32_t> ids = {1631656396, -1256183643, 1756467761, -844671519, -569715523,
                                           1828975518, 1802579949,  1495563054, -1124726424};
    // The indexes used below, up to 8, are valid only if the list has its full length.
    ASSERT_EQ(wing.WingTasks.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(wing.WingTasks[i]->GetTypeId(), ids[i]) << "task " << i;

    // The cast goes through the referenced object, so a task of another kind raises std::bad_cast
    // instead of giving a null pointer to read from.
    const auto& quality = dynamic_cast<const cfg::WingTask::WearEquipQuality&>(*wing.WingTasks[0]);
    EXPECT_EQ(quality.Quality, cfg::TypeQuality::SSR);
    EXPECT_EQ(quality.Count, 6);
    const auto& cheats = dynamic_cast<const cfg::WingTask::CheatsLevelUp&>(*wing.WingTasks[3]);
    EXPECT_EQ(cheats.Count, 2);
    EXPECT_EQ(cheats.Level, 7);
    // 81 2C is 300, a level that takes two bytes in the middle of the list; the tasks after it
    // would go astray if only one were read.
    EXPECT_EQ(dynamic_cast<const cfg::WingTask::EquipLevelUp&>(*wing.WingTasks[6]).Level, 300);
    EXPECT_EQ(dynamic_cast<const cfg::WingTask::EquipResonanceLevel&>(*wing.WingTasks[8]).Level, 4);

    // Level lies before the task list and the other three fields behind it, so together they show
    // that the list began and ended where it should.
    EXPECT_EQ(wing.Level.Level, 3);
    EXPECT_EQ(wing.UnBattlePropertyEnhance, 50);
    EXPECT_EQ(wing.WingMdoel, "m");
    EXPECT_FLOAT_EQ(wing.UseSpiritItemLimitRatio, 1.5f);
    // Rewriting covers the tasks not looked at one by one above: their ids, fields and order must
    // all come back as the same bytes.
    EXPECT_EQ(Rewrite(*wings), block);
}
