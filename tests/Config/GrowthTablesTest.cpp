// Golden blocks of the character-growth tables, written byte by byte from
// their field tables, so that a field out of order, a wrong width or a wrong
// type id in the schema shows up here and not as a misaligned table at load.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Config/BlockWriter.h"
#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableFormatError.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "tests/Config/ConfigFixtures.h"
#include "tests/Config/TableLoaders.h"

namespace {

using ConfigTest::Hex;

std::string Zeros(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += " 00";
    return s + " ";
}

// The last record must end exactly where the block ends: a field of the
// wrong width leaves bytes over or runs short.
template <class T>
std::unique_ptr<T> ReadAll(const cfg::Bytes& block) {
    cfg::TableBuffer b(block);
    auto table = std::make_unique<T>(b);
    EXPECT_EQ(b.Remaining(), 0) << T::kBlockName << ": bytes left after the last record";
    return table;
}

// The generated writer must give back the golden bytes.
template <class T>
cfg::Bytes Rewrite(const T& table) {
    cfg::BlockWriter w;
    w.WriteSize(static_cast<std::int32_t>(table.DataList().size()));
    for (const auto* r : table.DataList()) Write(w, *r);
    return w.Take();
}

using ConfigTest::LoaderOf;

template <class R>
cfg::Bytes RowsKeyed(std::initializer_list<std::int32_t> keys, std::int32_t R::*key) {
    std::vector<R> rows(keys.size());
    std::size_t i = 0;
    for (const std::int32_t k : keys) rows[i++].*key = k;
    return cfg::WriteTable(rows);
}

// One talent whose special effect is the given bytes (type id and fields),
// followed by fields that only line up when the kind read exactly its own.
std::string TalentWithKind(const std::string& kind) {
    return "01 01 00 00"  // ID 1, Name "", IsBattleEffect 0
           " 01 " +       // the effect is present
           kind +
           " 00"      // AddAttrs []
           " 2A"      // TreasureId 42
           " 00 00"   // Des, AltasName
           " 01 78";  // Icon "x"
}

template <class K>
std::function<void(const cfg::Talent::TalentSkillType&)> ValueIs(std::int32_t value) {
    return
        [value](const cfg::Talent::TalentSkillType& t) { EXPECT_EQ(dynamic_cast<const K&>(t).Value, value); };
}

}  // namespace

TEST(GrowthTables, AttrDictionaryReadsEveryFieldAndIndexesIdAndKey) {
    const cfg::Bytes block =
        Hex("02"
            // ID 1, Name "Atk", Key Attack, KeyName "", MaxValue -1, BitKey AttackP,
            // Desc "d1", IsPercentage 0, IsInBattle 1
            "01 03 41 74 6B 01 00 F0 FF FF FF FF 06 02 64 31 00 01"
            // ID 300, Name "HP", Key HP, KeyName "khp", MaxValue 100000, BitKey HPP,
            // Desc "", IsPercentage 1, IsInBattle 0
            "81 2C 02 48 50 02 03 6B 68 70 C1 86 A0 07 00 01 00");
    const auto attr = ReadAll<cfg::Role::Attr>(block);

    ASSERT_EQ(attr->DataList().size(), 2u);
    const cfg::Role::AttrCfg& atk = *attr->DataList()[0];
    EXPECT_EQ(atk.ID, 1);
    EXPECT_EQ(atk.Name, "Atk");
    EXPECT_EQ(atk.Key, cfg::Role::AttrType::Attack);
    EXPECT_EQ(atk.KeyName, "");
    EXPECT_EQ(atk.MaxValue, -1);
    EXPECT_EQ(atk.BitKey, cfg::Role::AttrType::AttackP);
    EXPECT_EQ(atk.Desc, "d1");
    EXPECT_EQ(atk.IsPercentage, 0);
    EXPECT_EQ(atk.IsInBattle, 1);

    const cfg::Role::AttrCfg* hp = attr->GetByKey(cfg::Role::AttrType::HP);
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp, attr->GetByID(300));
    EXPECT_EQ(hp->KeyName, "khp");
    EXPECT_EQ(hp->MaxValue, 100000);
    EXPECT_EQ(hp->BitKey, cfg::Role::AttrType::HPP);
    EXPECT_EQ(hp->IsPercentage, 1);
    EXPECT_EQ(attr->GetByID(2), nullptr);
    EXPECT_EQ(attr->GetByKey(cfg::Role::AttrType::GJSY), nullptr);
    EXPECT_EQ(Rewrite(*attr), block);
}

TEST(GrowthTables, HeroStarRowsCarryTheirCostAndIndexByStarLevel) {
    const cfg::Bytes block =
        Hex("01 0A 02"  // one hero (ID 10) with two star rows
                        // StarLevel 0, Attack +5, HP +10, cost {100027, 1, []}, cap 20, no treasure, no halo
            "00 05 0A C1 86 BB 01 00 14 00 00"
            // StarLevel 1, Attack +15, HP +20, cost {300, 2^32, [1, 2]}, cap 30,
            // treasure 500, halo 3
            "01 0F 14 81 2C F1 00 00 00 00 02 01 02 1E 81 F4 03");
    const auto stars = ReadAll<cfg::Hero::HeroUpStar>(block);

    const cfg::Hero::HeroUpStarCfg& hero = stars->Get(10);
    ASSERT_EQ(hero.UpStarData.size(), 2u);
    const cfg::Hero::UpStarData* const* first = hero.UpStarData_Index.Find(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)->AttackAddition, 5);
    EXPECT_EQ((*first)->HpAddition, 10);
    EXPECT_EQ((*first)->Consumables.Id, 100027);
    EXPECT_EQ((*first)->LevelLimit, 20);

    const cfg::Hero::UpStarData* const* second = hero.UpStarData_Index.Find(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((*second)->Consumables.Id, 300);
    EXPECT_EQ((*second)->Consumables.Num, 4294967296LL);
    EXPECT_EQ((*second)->Consumables.SpecialFuncIds, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ((*second)->LevelLimit, 30);
    EXPECT_EQ((*second)->AdditionID, 500);
    EXPECT_EQ((*second)->HaloSkinID, 3);
    EXPECT_EQ(hero.UpStarData_Index.Find(2), nullptr);
    EXPECT_EQ(Rewrite(*stars), block);
}

// StarUnLock follows the indexed list; the index is by Level, not by Id.
TEST(GrowthTables, ExclusiveSlotIndexesLevelsAndReadsStarUnlockLast) {
    const cfg::Bytes block =
        Hex("01 01 01"  // hero 1, one slot
            "02 01"     // SiteId 2, one level
            // Id 300, UnLevel 5, one bonus {Attack, 100000}, Desc "d", Icon "i", Name "n",
            // Level 3, treasures [7, 999]
            "81 2C 05 01 01 C1 86 A0 01 64 01 69 01 6E 03 02 07 83 E7"
            "09");  // StarUnLock
    const auto slots = ReadAll<cfg::Hero::HeroExclusiveKillUp>(block);

    const cfg::Hero::HeroExclusiveKillUpCfg& hero = slots->Get(1);
    const cfg::Hero::SkillDataS* const* slot = hero.TalentSkillData_Index.Find(2);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ((*slot)->StarUnLock, 9);
    const cfg::Hero::LevelUpSkillS* const* level = (*slot)->LevelUpSkill_Index.Find(3);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ((*level)->Id, 300);
    EXPECT_EQ((*level)->UnLevel, 5);
    ASSERT_EQ((*level)->AddAttrList.size(), 1u);
    EXPECT_EQ((*level)->AddAttrList[0].Type, cfg::Role::AttrType::Attack);
    EXPECT_EQ((*level)->AddAttrList[0].Value, 100000);
    EXPECT_EQ((*level)->Desc, "d");
    EXPECT_EQ((*level)->Icon, "i");
    EXPECT_EQ((*level)->Name, "n");
    EXPECT_EQ((*level)->TreasureId, (std::vector<std::int32_t>{7, 999}));
    EXPECT_EQ((*slot)->LevelUpSkill_Index.Find(300), nullptr);
    EXPECT_EQ(Rewrite(*slots), block);
}

TEST(GrowthTables, BaseValuesAreLongColumns) {
    const cfg::Bytes block =
        Hex("01 01"                       // EquipStep 1
            "81 2C"                       // Green attack 300
            "F1 00 00 00 00"              // Blue attack 2^32
            "FF FF FF FF FF FF FF FF FF"  // Purple attack -1
            "00 00"                       // Orange, Red attack
            "FD 00 00 00 00 00 00"        // Green HP 2^48
            "00 00 00 C1 86 A0");         // Blue, Purple, Orange HP; Red HP 100000
    const auto values = ReadAll<cfg::Equip::EquipBaseValue>(block);

    const cfg::Equip::EquipBaseValueCfg& step = values->Get(1);
    EXPECT_EQ(step.GreenBaseAttackValue, 300);
    EXPECT_EQ(step.BlueBaseAttackValue, 4294967296LL);
    EXPECT_EQ(step.PurpleBaseAttackValue, -1);
    EXPECT_EQ(step.GreenBaseHPValue, 281474976710656LL);
    EXPECT_EQ(step.RedBaseHPValue, 100000);
    EXPECT_EQ(Rewrite(*values), block);
}

TEST(GrowthTables, GrowthFundFindsRowsByIdAndByPackage) {
    const cfg::Bytes block =
        Hex("02"
            // Id 1, Name "F", BgRes, TitleRes, DescRes "", gifts [{5, 10, []}],
            // VipExp {92, 300, []}, Desc "", PackageId "p1", ProductId "x"
            "01 01 46 00 00 00 01 05 0A 00 5C 81 2C 00 00 02 70 31 01 78"
            // Id 2, everything empty, PackageId "p2"
            "02 00 00 00 00 00 00 00 00 00 02 70 32 00");
    const auto funds = ReadAll<cfg::VeinGrowthFund>(block);

    const cfg::VeinGrowthFundCfg* first = funds->GetByPackageId("p1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, funds->GetById(1));
    EXPECT_EQ(first->Name, "F");
    ASSERT_EQ(first->GiftContent.size(), 1u);
    EXPECT_EQ(first->GiftContent[0].Num, 10);
    EXPECT_EQ(first->VipExp.Id, 92);
    EXPECT_EQ(first->VipExp.Num, 300);
    EXPECT_EQ(first->ProductId, "x");
    EXPECT_EQ(funds->GetByPackageId("p2"), funds->GetById(2));
    EXPECT_EQ(funds->GetByPackageId("p3"), nullptr);
    EXPECT_EQ(Rewrite(*funds), block);
}

// The unread range lists sit on both sides of the pictures; a slip there
// moves every picture name.
TEST(GrowthTables, VeinQualityReadsRangesAroundItsPictures) {
    const cfg::Bytes block =
        Hex("01 13 01 71"                       // VeinQuality20, TypeName "q"
            "02 01 61 01 62"                    // ColorStr ["a", "b"]
            "01 01 81 2C F1 00 00 00 00"        // BaseAttrTypeRange [{Attack, 300, 2^32}]
            "02 00 00 00 3F 00 00 80 3F"        // AttrNumRate [0.5, 1]
            "05 02 00"                          // DecomposeGetRes {5, 2, []}
            "01 73 01 6E 00 00 00 00 00 01 72"  // skeleton "s", animation "n", five empty, RateFrameIcon "r"
            "00 00 C0 3F"                       // SkePunchResPlayTime 1.5
            "01 02 00 0A");                     // AttrTypeRangeList [{HP, 0, 10}]
    const auto qualities = ReadAll<cfg::VeinQualityType>(block);
    const cfg::VeinQualityTypeCfg& q = qualities->Get(cfg::VeinTypeQuality::VeinQuality20);

    EXPECT_EQ(q.ColorStr, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(q.BaseAttrTypeRange.size(), 1u);
    EXPECT_EQ(q.BaseAttrTypeRange[0].Min, 300);
    EXPECT_EQ(q.BaseAttrTypeRange[0].Max, 4294967296LL);
    EXPECT_EQ(q.AttrNumRate, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(q.DecomposeGetRes.Num, 2);
    EXPECT_EQ(q.SkeletonName, "s");
    EXPECT_EQ(q.AnimationName, "n");
    EXPECT_EQ(q.RateFrameAtlas, "");
    EXPECT_EQ(q.RateFrameIcon, "r");
    EXPECT_FLOAT_EQ(q.SkePunchResPlayTime, 1.5f);
    ASSERT_EQ(q.AttrTypeRangeList.size(), 1u);
    EXPECT_EQ(q.AttrTypeRangeList[0].Type, cfg::Role::AttrType::HP);
    EXPECT_EQ(q.AttrTypeRangeList[0].Max, 10);
    EXPECT_EQ(Rewrite(*qualities), block);

    // An enum value that names no member is kept as it is.
    const cfg::Bytes veins = Hex("01 01 00 09 00 00 00");
    const auto vein = ReadAll<cfg::Vein>(veins);
    EXPECT_EQ(static_cast<int>(vein->Get(1).VeinType), 9);
    EXPECT_EQ(Rewrite(*vein), veins);
}

// Each case is a block that differs from a loading one only in the repeated
// key, so the failure can only come from the duplicate check.
TEST(GrowthTables, RepeatedKeysFailTheLoad) {
    struct Case {
        const char* what;
        std::function<void(const cfg::Bytes&)> read;
        std::string loads;
        std::string fails;
    };
    const std::string attrRow = " 00 00 00 00 00 00 ";           // KeyName .. IsInBattle after Name
    const std::string star = " 00 00 01 01 00 00 00 00 ";        // after StarLevel
    const std::string decoration = " 00 00 03 00 00 00 00 00 ";  // Star 3
    // Id 1, then zero up to the skills: seven scalars and a name, Scale,
    // Offset, Rotation, EquipViewScale.
    const std::string artifactHead = "01 01" + Zeros(7) + Zeros(4 + 12 + 12 + 4);
    const std::vector<Case> cases = {
        {"Role.Attr: a second Key with another ID", [](const cfg::Bytes& b) { ReadAll<cfg::Role::Attr>(b); },
         "02 01 00 01" + attrRow + "02 00 02" + attrRow, "02 01 00 01" + attrRow + "02 00 01" + attrRow},
        {"Role.Attr: a second ID with another Key", [](const cfg::Bytes& b) { ReadAll<cfg::Role::Attr>(b); },
         "02 01 00 01" + attrRow + "02 00 02" + attrRow, "02 01 00 01" + attrRow + "01 00 02" + attrRow},
        {"Hero.HeroUpStar: StarLevel 2 twice in one hero",
         [](const cfg::Bytes& b) { ReadAll<cfg::Hero::HeroUpStar>(b); }, "01 01 02 02" + star + "03" + star,
         "01 01 02 02" + star + "02" + star},
        {"Hero.HeroExclusiveKillUp: one Level twice in a slot (one Id twice is fine)",
         [](const cfg::Bytes& b) { ReadAll<cfg::Hero::HeroExclusiveKillUp>(b); },
         "01 01 01 01 02  07 00 00 00 00 00 01 00  07 00 00 00 00 00 02 00  00",
         "01 01 01 01 02  07 00 00 00 00 00 03 00  08 00 00 00 00 00 03 00  00"},
        {"Hero.HeroTalent: one SiteId twice in a hero",
         [](const cfg::Bytes& b) { ReadAll<cfg::Hero::HeroTalent>(b); }, "01 01 02  01 00  02 00",
         "01 01 02  01 00  01 00"},
        {"SkinUpStar: Star 3 twice in one skin", [](const cfg::Bytes& b) { ReadAll<cfg::SkinUpStar>(b); },
         "01 01 02" + decoration + " 00 00 04 00 00 00 00 00", "01 01 02" + decoration + decoration},
        {"Pets.PetTalent: one TalentId twice in a pet",
         [](const cfg::Bytes& b) { ReadAll<cfg::Pets::PetTalent>(b); }, "01 01 02  05 01 00  06 02 01",
         "01 01 02  05 01 00  05 02 01"},
        {"Artifact: one skill Star twice", [](const cfg::Bytes& b) { ReadAll<cfg::Artifact>(b); },
         artifactHead + " 02  01 00 00 00 00  02 00 00 00 00",
         artifactHead + " 02  01 00 00 00 00  01 00 00 00 00"},
        {"VeinGrowthFund: one PackageId for two Ids",
         [](const cfg::Bytes& b) { ReadAll<cfg::VeinGrowthFund>(b); },
         "02  01 00 00 00 00 00 00 00 00 00 01 70 00  02 00 00 00 00 00 00 00 00 00 01 71 00",
         "02  01 00 00 00 00 00 00 00 00 00 01 70 00  02 00 00 00 00 00 00 00 00 00 01 70 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NO_THROW(c.read(Hex(c.loads)));
        EXPECT_THROW(c.read(Hex(c.fails)), cfg::TableFormatError);
    }
}

// References resolve through the registry, also to tables loaded later, and
// a key that names no row leaves a null in its place.
TEST(GrowthTables, ReferencesResolveOrStayNull) {
    cfg::Tables tables;
    tables.Load(LoaderOf({
        {"items_item", RowsKeyed<cfg::Items::ItemCfg>({100027}, &cfg::Items::ItemCfg::ID)},
        {"combat_fftreasure", RowsKeyed<cfg::Combat::FFTreasureCfg>({7}, &cfg::Combat::FFTreasureCfg::Key)},
        {"combat_fffashion", RowsKeyed<cfg::Combat::FFFashionCfg>({5}, &cfg::Combat::FFFashionCfg::Key)},
        {"hero_herobase", Hex("01"
                              "01 01 61 00 00 00"                    // ID 1, HeroName "a", three empty names
                              "00 00 80 3F 00 00 00 3F 00 00 80 BF"  // Position (1, 0.5, -1)
                              "00 00 00 40 00 00 00 40 00 00 00 40"  // Scale (2, 2, 2)
                              "00 00 03"                             // IconRes, SkinId, HeroRank SSR
                              "C1 86 BB 81 2C 02 05 06")},           // ItemID, BattleHeroId, DebrisId,
                                                                     // RoleFashionId, WeaponFashionId
        {"hero_heroupstar", Hex("01 01 02  00 00 00 C1 86 BB 01 00 00 00 00  01 00 00 81 2C 01 00 00 00 00")},
        {"hero_heroexclusivekillup", Hex("01 01 01 01 01  01 00 00 00 00 00 01 02 07 83 E7  00")},
        // ID 1, Fetter [3, 0], AddAttr Attack, ItemID 100027, DungeonCostPoint 2
        {"cheatsment_cheats", Hex("01 01 02 03 00 01 C1 86 BB 02")},
        // Id 3, FetterType 1, Name "", Position Attack, three empty lists, AltasName, Icon
        {"cheatsment_cheatsfetter", Hex("01 03 01 00 01 00 00 00 00 00")},
        // PetID 4 (no such pet), no talents
        {"pets_pettalent", Hex("01 04 00")},
    }));

    const cfg::Hero::HeroBaseCfg& hero = tables.HeroBase()->Get(1);
    EXPECT_EQ(hero.HeroName, "a");
    EXPECT_FLOAT_EQ(hero.Position.x, 1.0f);
    EXPECT_FLOAT_EQ(hero.Position.y, 0.5f);
    EXPECT_FLOAT_EQ(hero.Position.z, -1.0f);
    EXPECT_FLOAT_EQ(hero.Scale.z, 2.0f);
    EXPECT_EQ(hero.HeroRank, cfg::TypeQuality::SSR);
    EXPECT_EQ(hero.BattleHeroId, 300);
    EXPECT_EQ(hero.ItemID_Ref, tables.Item()->GetOrDefault(100027));
    EXPECT_NE(hero.ItemID_Ref, nullptr);
    EXPECT_EQ(hero.DebrisId_Ref, nullptr);
    EXPECT_EQ(hero.RoleFashionId_Ref, tables.FFFashion()->GetOrDefault(5));
    EXPECT_NE(hero.RoleFashionId_Ref, nullptr);
    EXPECT_EQ(hero.WeaponFashionId_Ref, nullptr);

    const cfg::Hero::HeroUpStarCfg& stars = tables.HeroUpStar()->Get(1);
    EXPECT_NE(stars.UpStarData[0].Consumables.Id_Ref, nullptr);
    EXPECT_EQ(stars.UpStarData[1].Consumables.Id_Ref, nullptr);

    const cfg::Hero::LevelUpSkillS& level =
        tables.HeroExclusiveKillUp()->Get(1).TalentSkillData[0].LevelUpSkill[0];
    ASSERT_EQ(level.TreasureId_Ref.size(), 2u);
    EXPECT_EQ(level.TreasureId_Ref[0], tables.FFTreasure()->GetOrDefault(7));
    EXPECT_NE(level.TreasureId_Ref[0], nullptr);
    EXPECT_EQ(level.TreasureId_Ref[1], nullptr);

    const cfg::Cheatsment::CheatsCfg& cheat = tables.Cheats()->Get(1);
    ASSERT_EQ(cheat.Fetter_Ref.size(), 2u);
    EXPECT_EQ(cheat.Fetter_Ref[0], tables.CheatsFetter()->GetOrDefault(3));
    EXPECT_NE(cheat.Fetter_Ref[0], nullptr);
    EXPECT_EQ(cheat.Fetter_Ref[1], nullptr);
    EXPECT_NE(cheat.ItemID_Ref, nullptr);
    EXPECT_EQ(tables.CheatsFetter()->Get(3).Position, cfg::CheatsPosition::Attack);

    EXPECT_EQ(tables.PetTalent()->Get(4).PetID_Ref, nullptr);
}

// The two families: every kind is found by its type id and reads exactly its
// own fields, so the field after the family value lands where the block puts it.
TEST(GrowthFamilies, EveryTalentKindDispatchesByTypeIdAndReadsItsFields) {
    using namespace cfg::Talent;
    using cfg::Role::AttrType;
    struct Case {
        const char* kind;
        std::int32_t typeId;
        const char* bytes;  // type id, then the kind's fields
        std::function<void(const TalentSkillType&)> check;
    };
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
        SCOPED_TRACE(c.kind);
        const cfg::Bytes block = Hex(TalentWithKind(c.bytes));
        const auto talents = ReadAll<TalentSkill>(block);
        const TalentSkillCfg& talent = talents->Get(1);
        ASSERT_NE(talent.TalentSkillType, nullptr);
        EXPECT_EQ(talent.TalentSkillType->GetTypeId(), c.typeId);
        c.check(*talent.TalentSkillType);
        EXPECT_EQ(talent.TreasureId, 42);
        EXPECT_EQ(talent.Icon, "x");
        EXPECT_EQ(Rewrite(*talents), block);
    }
}

TEST(GrowthFamilies, AbsentTalentKindIsFollowedDirectlyByTheBonuses) {
    // ID 1, Name "", IsBattleEffect 1, no effect, AddAttrs [{HP, 300}], TreasureId 0, three texts
    const cfg::Bytes block = Hex("01  01 00 01  00  01 02 81 2C  00 00 00 00");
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
    EXPECT_THROW(ReadAll<cfg::Talent::TalentSkill>(Hex(TalentWithKind("F0 6B 71 2F ED  05"))),
                 cfg::TableFormatError);
    const std::string wingWithTask = "01 01 00 00 00 00 01  F0 CE EF 5B 54 07 32";
    EXPECT_THROW(ReadAll<cfg::Wing>(Hex(wingWithTask)), cfg::TableFormatError);
}

// Every element of the wing's task list starts with its own type id.
TEST(GrowthFamilies, WingTasksReadEachKindInListOrder) {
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

    const std::vector<std::int32_t> ids = {1631656396, -1256183643, 1756467761, -844671519, -569715523,
                                           1828975518, 1802579949,  1495563054, -1124726424};
    ASSERT_EQ(wing.WingTasks.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(wing.WingTasks[i]->GetTypeId(), ids[i]) << "task " << i;

    const auto& quality = dynamic_cast<const cfg::WingTask::WearEquipQuality&>(*wing.WingTasks[0]);
    EXPECT_EQ(quality.Quality, cfg::TypeQuality::SSR);
    EXPECT_EQ(quality.Count, 6);
    const auto& cheats = dynamic_cast<const cfg::WingTask::CheatsLevelUp&>(*wing.WingTasks[3]);
    EXPECT_EQ(cheats.Count, 2);
    EXPECT_EQ(cheats.Level, 7);
    EXPECT_EQ(dynamic_cast<const cfg::WingTask::EquipLevelUp&>(*wing.WingTasks[6]).Level, 300);
    EXPECT_EQ(dynamic_cast<const cfg::WingTask::EquipResonanceLevel&>(*wing.WingTasks[8]).Level, 4);

    EXPECT_EQ(wing.Level.Level, 3);
    EXPECT_EQ(wing.UnBattlePropertyEnhance, 50);
    EXPECT_EQ(wing.WingMdoel, "m");
    EXPECT_FLOAT_EQ(wing.UseSpiritItemLimitRatio, 1.5f);
    EXPECT_EQ(Rewrite(*wings), block);
}
