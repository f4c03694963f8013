// Golden blocks of the stage, dungeon and activity tables, written byte by
// byte from their field tables: a field out of order, a wrong width, a
// missing presence flag or a wrong type id in the schema shows up here.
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

// Returns text, not bytes, so runs of zero fields can be joined with other hex text before Hex
// converts the whole. The spaces at both ends keep the neighbouring bytes apart.
std::string Zeros(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += " 00";
    return s + " ";
}

// The table's constructor consumes the block. Leftover bytes are reported without ending the test,
// so the later field checks can still show where the reading went wrong. When a record is
// malformed the constructor throws, and the check on the remaining bytes isn't reached.
template <class T>
std::unique_ptr<T> ReadAll(const cfg::Bytes& block) {
    cfg::TableBuffer b(block);
    auto table = std::make_unique<T>(b);
    EXPECT_EQ(b.Remaining(), 0) << T::kBlockName << ": bytes left after the last record";
    return table;
}

// The counterpart of ReadAll: row count first, then each row through the free Write function. A
// test that compares the result with its input block also covers fields it doesn't check by name,
// since one wrong width or a swapped pair changes the bytes.
template <class T>
cfg::Bytes Rewrite(const T& table) {
    cfg::BlockWriter w;
    w.WriteSize(static_cast<std::int32_t>(table.DataList().size()));
    for (const auto* r : table.DataList()) Write(w, *r);
    return w.Take();
}

using ConfigTest::LoaderOf;

// Builds a block with one row for each key, in the given order, and leaves the other fields as the
// row type's constructor sets them. The member pointer says which field is the key, because the
// tables name it differently (ID or Id). It is meant for tables that only serve as targets of
// references.
template <class R, class K>
cfg::Bytes RowsKeyed(std::initializer_list<K> keys, K R::*key) {
    std::vector<R> rows(keys.size());
    std::size_t i = 0;
    for (const K& k : keys) rows[i++].*key = k;
    return cfg::WriteTable(rows);
}

}  // namespace

TEST(StageTables, ChapterRowReadsEveryFieldInOrder) {
    // Integers grow with their value: below 128 one byte, then BA 98 = 0x3A98 = 15000 in two and
    // C1 86 A0 = 0x0186A0 = 100000 in three. The 64-bit HP ratio F1 00 00 00 00 is five bytes with
    // a 1 above the low 32 bits, so 2^32, and -1 needs FF and eight more bytes. The single-byte
    // values near the end all differ, so two swapped fields can't pass unnoticed.
    const cfg::Bytes block =
        Hex("01"
            "03 02 63 33"                       // ID 3, ChapterName "c3"
            "00 BA 98 F1 00 00 00 00"           // CheatCheckAttack 0, attack ratio 15000, HP ratio 2^32
            "00 00 B5 42"                       // ChallengeTime 90.5
            "01 73 01 70 01 62 01 4C"           // skeleton "s", particle "p", book "b", Scene "L"
            "02 81 2C 0A 81 2D 0A"              // Elites [{300, 10}, {301, 10}]
            "01 01 81 F4"                       // ElitesExtraAttrs [{Attack, 500}]
            "A3 28"                             // Boss 9000
            "01 02 FF FF FF FF FF FF FF FF FF"  // BossExtraAttrs [{HP, -1}]
            "07 06 04 0C 0D 81 2C"              // treasure, cheat limit, step, arena points, token gift
            "C1 86 A0");                        // BuyGemEssenceGetNum 100000
    const auto chapters = ReadAll<cfg::Chapter::Chapters>(block);
    const cfg::Chapter::ChaptersCfg& c = chapters->Get(3);

    EXPECT_EQ(c.ChapterName, "c3");
    EXPECT_EQ(c.MonsterAttkStrengthRatio, 15000);
    // The value doesn't fit in 32 bits, so a field narrowed to int32 would fail here.
    EXPECT_EQ(c.MonsterHPStrengthRatio, 4294967296LL);
    EXPECT_FLOAT_EQ(c.ChallengeTime, 90.5f);
    EXPECT_EQ(c.MainViewChapterSkeleton, "s");
    EXPECT_EQ(c.MainViewChapterParticle, "p");
    EXPECT_EQ(c.MainViewChapterSkeletonBook, "b");
    EXPECT_EQ(c.Scene, "L");
    ASSERT_EQ(c.Elites.size(), 2u);
    // The second elite is checked because its place depends on the first one having read both of
    // its integers.
    EXPECT_EQ(c.Elites[1].MonsterId, 301);
    EXPECT_EQ(c.Elites[1].Time, 10);
    ASSERT_EQ(c.ElitesExtraAttrs.size(), 1u);
    EXPECT_EQ(c.ElitesExtraAttrs[0].Value, 500);
    EXPECT_EQ(c.Boss, 9000);
    ASSERT_EQ(c.BossExtraAttrs.size(), 1u);
    EXPECT_EQ(c.BossExtraAttrs[0].Type, cfg::Role::AttrType::HP);
    // A negative value takes the longest form, so this also checks that the reader consumes all
    // nine bytes before the treasure field.
    EXPECT_EQ(c.BossExtraAttrs[0].Value, -1);
    EXPECT_EQ(c.BossExtraTreasure, 7);
    EXPECT_EQ(c.InLevelCheatsCountLimit, 6);
    EXPECT_EQ(c.EquipStep, 4);
    EXPECT_EQ(c.ArenaCheatsPoint, 12);
    EXPECT_EQ(c.ArenaSkillPoint, 13);
    EXPECT_EQ(c.TreasureTokenGiftId, 300);
    EXPECT_EQ(c.BuyGemEssenceGetNum, 100000);
    EXPECT_EQ(Rewrite(*chapters), block);
}

// Fields typed with one reward subclass carry its fields only, no type id.
TEST(StageTables, ChapterRewardsHoldConcreteRewardsWithoutTypeIds) {
    // The idle reward starts directly with item id 62 = 98; through the base type an F0 id would
    // come first. The second milestone, 3C 00, has an empty item list, so its count byte ends the
    // block.
    const cfg::Bytes block =
        Hex("01 01"
            "01 62 0A 00 00 00 80 3F"     // idle rewards [{{98, 10, []}, 1.0}]
            "02 03"                       // idle equipment pool 2, jewel pool 3
            "00 04 05"                    // no drops, drop pools 4 and 5
            "02 1E 01 05 01 00  3C 00");  // milestones [{30, [{5, 1, []}]}, {60, []}]
    const auto rewards = ReadAll<cfg::Chapter::ChapterReward>(block);
    const cfg::Chapter::ChapterRewardCfg& r = rewards->Get(1);

    ASSERT_EQ(r.HangUpSimpleReward.size(), 1u);
    EXPECT_EQ(r.HangUpSimpleReward[0].Item.Id, 98);
    EXPECT_EQ(r.HangUpSimpleReward[0].Item.Num, 10);
    EXPECT_FLOAT_EQ(r.HangUpSimpleReward[0].Probability, 1.0f);
    EXPECT_EQ(r.HangUpEquipReward, 2);
    EXPECT_EQ(r.HangUpJewelReward, 3);
    // The empty drop list is a single zero byte. The pools 4 and 5 behind it would shift if the
    // list read anything more.
    EXPECT_TRUE(r.InLevelDropReward.empty());
    EXPECT_EQ(r.InLevelEquipReward, 4);
    EXPECT_EQ(r.InLevelJewelReward, 5);
    ASSERT_EQ(r.FirstProcessReward.size(), 2u);
    EXPECT_EQ(r.FirstProcessReward[0].Process, 30);
    ASSERT_EQ(r.FirstProcessReward[0].Items.size(), 1u);
    EXPECT_EQ(r.FirstProcessReward[0].Items[0].Id, 5);
    // Reaching 60 shows that the first milestone read its whole item, including the empty list
    // inside it.
    EXPECT_EQ(r.FirstProcessReward[1].Process, 60);
    EXPECT_EQ(Rewrite(*rewards), block);
}

TEST(StageTables, RangeMaxIsReadOnlyBehindItsFlag) {
    // After Min comes a flag byte, and Max follows only when it is 1. In the second row, 0B 00 01
    // 05 01 00 means Min 11, no Max, then one reward {5, 1, []}. A reader that took Max regardless
    // of the flag would use up the 01 that is the reward count.
    const cfg::Bytes block =
        Hex("02"
            "01 01 01 03 00"          // Id 1, ranks 1 to 3, no rewards
            "02 0B 00 01 05 01 00");  // Id 2, ranks from 11 up, rewards [{5, 1, []}]
    const auto ranks = ReadAll<cfg::ArenaRankDayReward>(block);

    const cfg::ArenaRankDayRewardCfg& top = ranks->Get(1);
    EXPECT_EQ(top.Rank.Min, 1);
    EXPECT_EQ(top.Rank.Max, 3);
    const cfg::ArenaRankDayRewardCfg& rest = ranks->Get(2);
    EXPECT_EQ(rest.Rank.Min, 11);
    // An open upper end is an empty optional, not 0 or a large number, so code that uses the range
    // has to test for a value first.
    EXPECT_FALSE(rest.Rank.Max.has_value());
    ASSERT_EQ(rest.Rewards.size(), 1u);
    EXPECT_EQ(rest.Rewards[0].Id, 5);
    // Writing must put the flag back as 0 and leave Max out, or the second row would grow by a
    // byte.
    EXPECT_EQ(Rewrite(*ranks), block);
}

// The child's localisation key comes before its name; the children's index
// keeps their list order, not key order.
TEST(StageTables, EverydayGiftReadsTheNameKeyFirstAndKeepsChildOrder) {
    // The name is stored as two texts, key and then text: 01 6B 02 6E 31 is "k" and "n1". The
    // second child has a zero byte for its empty key, so the key is written even when there is
    // none. The two enum bytes, 02 and 01, follow the items they belong to.
    const cfg::Bytes block =
        Hex("01 01 03 61 6C 6C 01 70"  // Id 1, PackageId "all", ProductId "p"
            "02"
            "14 01 63 00 01 6B 02 6E 31"  // ChildId 20, PackageId "c", ProductId "", key "k", Name "n1"
            "01 05 01 00 02"              // ChildGift [{{5, 1, []}, NeedChangeReward}]
            "0A 00 00 00 02 6E 32 00"     // ChildId 10, key "", Name "n2", no items
            "01 06 02 00 01");            // PackageContent [{{6, 2, []}, NoDouAndNotChangeRe}]
    auto gifts = ReadAll<cfg::EverydayGift>(block);
    const cfg::EverydayGiftCfg& gift = gifts->Get(1);

    EXPECT_EQ(gift.PackageId, "all");
    EXPECT_EQ(gift.ProductId, "p");
    ASSERT_EQ(gift.ChildGiftContent.size(), 2u);
    const cfg::EverydayGiftContent& first = gift.ChildGiftContent[0];
    EXPECT_EQ(first.PackageId, "c");
    EXPECT_EQ(first.Name_l10n_key(), "k");
    EXPECT_EQ(first.Name, "n1");
    ASSERT_EQ(first.ChildGift.size(), 1u);
    EXPECT_EQ(first.ChildGift[0].SellType, cfg::ShopResType::NeedChangeReward);
    // Walking the index gives 20 before 10, as in the block; a map sorted by key would give 10
    // first.
    std::vector<std::int32_t> order;
    for (const auto& [id, child] : gift.ChildGiftContent_Index) order.push_back(child->ChildId);
    EXPECT_EQ(order, (std::vector<std::int32_t>{20, 10}));
    ASSERT_EQ(gift.PackageContent.size(), 1u);
    EXPECT_EQ(gift.PackageContent[0].GiftContent.Num, 2);
    EXPECT_EQ(gift.PackageContent[0].SellType, cfg::ShopResType::NoDouAndNotChangeRe);
    // This comparison has to come before TranslateText, which replaces the names.
    EXPECT_EQ(Rewrite(*gifts), block);

    // The callback gets the key and the current text, and its result becomes the new Name. It runs
    // for an empty key too, so "n2" turns into "|n2". The rows are changed in place, which is why
    // gifts isn't const and why the gift reference taken earlier sees the new names.
    gifts->TranslateText([](const std::string& key, const std::string& text) { return key + "|" + text; });
    EXPECT_EQ(gift.ChildGiftContent[0].Name, "k|n1");
    EXPECT_EQ(gift.ChildGiftContent[1].Name, "|n2");
}

TEST(StageTables, LavaFloorsFindRowsByLevelIdAndByFloor) {
    // Row 301 gives only id and floor; the zeros must match the rest of the layout exactly. 16
    // bytes cover Scene, the cheat check, the first-pass list, seven integers from points to wave
    // cooldown, two ratios, the monster and three empty fields from BaseAttrs on. 36 bytes are the
    // nine floats of three vectors, and the last byte is RecommendCombat. A new field in the table
    // needs its zero bytes here.
    const cfg::Bytes block =
        Hex("02"
            "81 2C 01 01 73 00"     // ID 300, floor 1, Scene "s", CheatCheckAttack 0
            "01 05 01 00"           // FirstPassReward [{5, 1, []}]
            "03 04 1E 78 01 05 02"  // points 3, stars 4, kills 30, 120 s, boss floor, 5 a wave, every 2 s
            "BA 98 A7 10 81 F4"     // attack ratio 15000, HP ratio 10000, monster 500
            "01 01 83 E8 00 00"     // BaseAttrs [{Attack, 1000}], no extras, no treasure
            "00 00 80 3F 00 00 80 3F 00 00 80 3F"  // MonsterScale (1, 1, 1)
            "00 00 00 00 00 00 34 43 00 00 00 00"  // MonsterRotate (0, 180, 0)
            "00 00 48 41 00 00 20 C0 00 00 00 00"  // MonsterPosition (12.5, -2.5, 0)
            "F1 00 00 00 00"                       // RecommendCombat 2^32
            "81 2D 02" +
            Zeros(16 + 36 + 1));  // ID 301, floor 2, all else zero
    const auto floors = ReadAll<cfg::LavaSecretDungeon>(block);

    // The table has two lookups, by floor and by level id. Comparing the pointers shows that both
    // lead to the same row object, not to two equal copies.
    const cfg::LavaSecretDungeonCfg* first = floors->GetByDungeonID(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, floors->GetByID(300));
    EXPECT_EQ(first->Scene, "s");
    EXPECT_EQ(first->KillMonsterCount, 30);
    EXPECT_EQ(first->PersistTime, 120);
    EXPECT_TRUE(first->IsBoss);
    EXPECT_EQ(first->WaveCooldown, 2);
    EXPECT_EQ(first->MonsterHPStrengthRatio, 10000);
    EXPECT_EQ(first->MonsterId, 500);
    ASSERT_EQ(first->BaseAttrs.size(), 1u);
    EXPECT_EQ(first->BaseAttrs[0].Value, 1000);
    // The vectors are plain little-endian floats, four bytes each: 00 00 34 43 is 180. Checking y
    // rather than x also proves the order of the components.
    EXPECT_FLOAT_EQ(first->MonsterRotate.y, 180.0f);
    EXPECT_FLOAT_EQ(first->MonsterPosition.x, 12.5f);
    EXPECT_FLOAT_EQ(first->MonsterPosition.y, -2.5f);
    // RecommendCombat follows the 36 bytes of floats, so a wrong vector width would already show
    // in this value.
    EXPECT_EQ(first->RecommendCombat, 4294967296LL);
    EXPECT_FALSE(floors->GetByDungeonID(2)->IsBoss);
    // A floor without a row gives null, so callers of this lookup must test the result.
    EXPECT_EQ(floors->GetByDungeonID(3), nullptr);
    EXPECT_EQ(Rewrite(*floors), block);
}

// The task condition is the shared task family: its type id, then its fields.
TEST(StageTables, CelebrationTaskCarriesATaskCondition) {
    // The three leading ones are the row count, the row's Id and the number of tasks. Since the
    // condition is typed with the base, its F0 id 78 B4 2B 9A = 2025073562 comes before Num, while
    // the reward is a plain item and starts with its own id.
    const cfg::Bytes block =
        Hex("01 01 01"
            "03 7B 30 7D"           // Desc "{0}"
            "F0 78 B4 2B 9A 81 2C"  // Condition CostStick, Num 300
            "05 01 00");            // Reward {5, 1, []}
    const auto days = ReadAll<cfg::SevenDayCelebrationTaskData>(block);
    const cfg::Task::ConditionAndRewardByDesc& task = days->Get(1).ConditionAndReward.at(0);

    EXPECT_EQ(task.Desc, "{0}");
    ASSERT_NE(task.Condition, nullptr);
    EXPECT_EQ(task.Condition->GetTypeId(), 2025073562);
    // A condition of another kind would make this cast throw std::bad_cast, so the value is read
    // only from the right type.
    EXPECT_EQ(dynamic_cast<const cfg::Task::CostStick&>(*task.Condition).Num, 300);
    // The reward comes after the condition, so its id is right only if the condition consumed
    // exactly its own bytes.
    EXPECT_EQ(task.Reward.Id, 5);
    EXPECT_EQ(Rewrite(*days), block);
}

TEST(StageTables, RepeatedKeysFailTheLoad) {
    // Pairs two blocks of the same layout: loads has distinct keys and fails repeats one. The good
    // twin shows that the layout is right, so the exception in the bad one comes from the repeated
    // key and not from a miscounted byte.
    struct Case {
        const char* what;
        std::function<void(const cfg::Bytes&)> read;
        std::string loads;
        std::string fails;
    };
    // The six zeros after the kind are GiftLevel, two counts, two texts and Duration. Each case
    // then adds the reward list, such as 02 01 05 02 05 for {1, 5} and {2, 5}. Only the first
    // number of an entry is the key, so the repeated 5 is fine, whereas 01 twice isn't.
    const std::string pushHead = "01 01" + Zeros(6) + " F0 C5 A4 C0 AF" + Zeros(6);  // a daily offer
    // One zero fewer than in the floor test, because the cases write Scene themselves.
    const std::string lavaTail = Zeros(15 + 36 + 1);  // after ID, floor and Scene
    // The keys that must not repeat lie in different places. For push gifts, child gifts and shop
    // goods it is a key inside one row's list. For the lava floors and the arena tokens the row
    // ids differ and a second field repeats, so the table must check that one as well.
    const std::vector<Case> cases = {
        {"PushGift: one RewardId twice in an offer", [](const cfg::Bytes& b) { ReadAll<cfg::PushGift>(b); },
         pushHead + " 02 01 05 02 05", pushHead + " 02 01 05 01 06"},
        {"EverydayGift: one ChildId twice in a bundle",
         [](const cfg::Bytes& b) { ReadAll<cfg::EverydayGift>(b); },
         "01 01 00 00 02  0A 00 00 00 00 00  0B 00 00 00 00 00  00",
         "01 01 00 00 02  0A 00 00 00 00 00  0A 00 00 00 00 00  00"},
        {"ArtifactDungeonShop: one goods Id twice in a shop",
         [](const cfg::Bytes& b) { ReadAll<cfg::ArtifactDungeonShop>(b); },
         "01 01 02  07 00 00 00 01 00 00 00  08 00 00 00 01 00 00 00",
         "01 01 02  07 00 00 00 01 00 00 00  07 00 00 00 01 00 00 00"},
        {"LavaSecretDungeon: one floor for two level ids",
         [](const cfg::Bytes& b) { ReadAll<cfg::LavaSecretDungeon>(b); },
         "02  01 01 00" + lavaTail + " 02 02 00" + lavaTail,
         "02  01 01 00" + lavaTail + " 02 01 00" + lavaTail},
        {"Activitys.ChargeGiftActivity: one ChargeGiftId for two packages",
         [](const cfg::Bytes& b) { ReadAll<cfg::Activitys::ChargeGiftActivity>(b); },
         "02  01" + Zeros(4) + "01 61" + Zeros(6) + " 02" + Zeros(4) + "01 62" + Zeros(6),
         "02  01" + Zeros(4) + "01 61" + Zeros(6) + " 01" + Zeros(4) + "01 62" + Zeros(6)},
        {"ArenaToken: one PackageId for two tiers", [](const cfg::Bytes& b) { ReadAll<cfg::ArenaToken>(b); },
         "02  01" + Zeros(7) + "01 61 00  02" + Zeros(7) + "01 62 00",
         "02  01" + Zeros(7) + "01 61 00  02" + Zeros(7) + "01 61 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reader also runs ReadAll's check on leftover bytes, so a good block that is too long
        // fails here as well.
        EXPECT_NO_THROW(c.read(Hex(c.loads)));
        // The exception must be TableFormatError; another type, or a silently dropped row, fails
        // the case.
        EXPECT_THROW(c.read(Hex(c.fails)), cfg::TableFormatError);
    }
}

// References resolve through the registry, also to tables loaded later; an
// id without a row keeps a null in its place, and list references keep
// their length and order.
TEST(StageTables, ReferencesResolveOrStayNull) {
    // The product table is keyed by a text, unlike the other reference targets here, which use
    // integers. Its one row "p" is what the everyday gift further down points to.
    std::vector<cfg::Mall::ProductCfg> products(1);
    products[0].ID = "p";
    cfg::Tables tables;
    // Each entry pairs a table's block name with its bytes. The targets hold just the keys that
    // should be found; the other ids used in the blocks (skill 8, pool 3, monster 301, activity
    // 51, jump action 9) are left out on purpose so that their references stay null. Adding one of
    // them as a row would break the null checks below.
    tables.Load(LoaderOf({
        {"items_item", RowsKeyed<cfg::Items::ItemCfg, std::int32_t>({5}, &cfg::Items::ItemCfg::ID)},
        {"mall_product", cfg::WriteTable(products)},
        {"combat_ffheroskills",
         RowsKeyed<cfg::Combat::FFHeroSkillsCfg, std::int32_t>({7}, &cfg::Combat::FFHeroSkillsCfg::ID)},
        {"combat_ffmonsterloot",
         RowsKeyed<cfg::Combat::FFMonsterLootCfg, std::int32_t>({300}, &cfg::Combat::FFMonsterLootCfg::ID)},
        {"task_taskjumpaction",
         RowsKeyed<cfg::Task::TaskJumpActionCfg, std::int32_t>({4}, &cfg::Task::TaskJumpActionCfg::Id)},
        // Chapter 1: shop skills [7, 8], start skills [8, 7], first offer 7
        {"chaptercommonskilllimit", Hex("01 01 02 07 08 02 08 07 07")},
        // Chapter 1, no idle rewards, idle pools 2 (present) and 3 (absent), nothing else
        {"chapter_chapterreward", Hex("01 01 00 02 03 00 00 00 00")},
        {"chapter_chapterequippool", Hex("01 02 00 00 00 3F 01 01 04 05 00 00 80 3E")},
        // Chapter 1 with one elite, monster 300 (present), and boss 301 (absent)
        {"chapter_chapters", Hex("01 01 00 00 00 00" + Zeros(8) + "01 81 2C 00 00 81 2D 00" + Zeros(7))},
        // Dungeon 1 with currency item 5
        {"artifactdungeon", Hex("01 01 00 00 00 00 00 05 00")},
        // Shop of dungeon 1 selling goods 7 for item 5
        {"artifactdungeonshop", Hex("01 01 01 07 05 01 00 03 05 02 00")},
        {"everydaygift", Hex("01 01 00 01 70 01 0A 00 00 00 00 00 00")},
        // Operation activity 50 of kind ActivityTask, forever
        {"operationactivity", Hex("01 32 00 06 00 00 00 F0 CE 65 C7 4C F0 CE 65 C7 4C 00 00 00")},
        // Task 1 of activity 50 (present) jumping to 4 (present); task 2 of activity 51 jumping to 9
        {"signlucky_activitytask",
         Hex("02  01 32 00 F0 78 B4 2B 9A 01 05 01 00 04  02 33 00 F0 78 B4 2B 9A 01 05 01 00 09")},
    }));

    const cfg::ChapterCommonSkillLimitCfg& skills = tables.ChapterCommonSkillLimit()->Get(1);
    const cfg::Combat::FFHeroSkillsCfg* seven = tables.FFHeroSkills()->GetOrDefault(7);
    // Without this check, a failed lookup would make the comparisons below expect null in every
    // place.
    ASSERT_NE(seven, nullptr);
    // The ids are [7, 8] and 8 has no row. The null stays in second place, so position i of the
    // reference list still belongs to position i of the id list.
    EXPECT_EQ(skills.EnhanceShopSkilRatiolD_Ref,
              (std::vector<const cfg::Combat::FFHeroSkillsCfg*>{seven, nullptr}));
    // The same two ids in the opposite order, [8, 7], show that the gap follows the id's place and
    // isn't moved to the end.
    EXPECT_EQ(skills.BattleSkillDatas_Ref,
              (std::vector<const cfg::Combat::FFHeroSkillsCfg*>{nullptr, seven}));
    EXPECT_EQ(skills.FirstRefreshSkill_Ref, seven);

    const cfg::Chapter::ChapterRewardCfg& reward = tables.ChapterReward()->Get(1);
    // The equality alone would also hold if both sides were null, so the next line checks that the
    // reference is set. The elite, shop, product and activity checks below use the same pairing.
    EXPECT_EQ(reward.HangUpEquipReward_Ref, tables.ChapterEquipPool()->GetOrDefault(2));
    EXPECT_NE(reward.HangUpEquipReward_Ref, nullptr);
    // Pool 3 has no row. The load still succeeds, so code that follows a reference must be ready
    // for null.
    EXPECT_EQ(reward.HangUpJewelReward_Ref, nullptr);
    // The pool block is checked field by field because this test never writes it back: 00 00 00 3F
    // is 0.5, and the bytes 04 05 are quality UR and step 5.
    const cfg::Chapter::ChapterEquipPoolCfg& pool = tables.ChapterEquipPool()->Get(2);
    EXPECT_FLOAT_EQ(pool.Probability, 0.5f);
    ASSERT_EQ(pool.EquipPool.size(), 1u);
    EXPECT_EQ(pool.EquipPool[0].Quality, cfg::TypeQuality::UR);
    EXPECT_EQ(pool.EquipPool[0].Step, 5);

    // In this block the eight zeros after the HP ratio are the four-byte ChallengeTime and four
    // empty texts. The elite {300, 0} follows, then no extra attributes, boss 301, none for the
    // boss either, and seven zero integers.
    const cfg::Chapter::ChaptersCfg& chapter = tables.Chapters()->Get(1);
    // The reference sits on an element inside the Elites list, so resolving has to go into the
    // rows' lists as well as their own fields.
    EXPECT_EQ(chapter.Elites.at(0).MonsterId_Ref, tables.FFMonsterLoot()->GetOrDefault(300));
    EXPECT_NE(chapter.Elites.at(0).MonsterId_Ref, nullptr);
    EXPECT_EQ(chapter.Boss_Ref, nullptr);

    const cfg::ArtifactDungeonShopCfg& shop = tables.ArtifactDungeonShop()->Get(1);
    // The shop's own key is also its reference: shop 1 belongs to dungeon 1.
    EXPECT_EQ(shop.ID_Ref, tables.ArtifactDungeon()->GetOrDefault(1));
    EXPECT_NE(shop.ID_Ref, nullptr);
    // The index key is the goods' own Id, 7, and not the item sold, which is 5.
    const cfg::ArtifactDungeonShopExchangeItem* const* goods = shop.ExchangeItem_Index.Find(7);
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ((*goods)->ExchangeCount, 3);
    // The reference to the sold item lies two levels down, in an item within a goods entry, and
    // has to be filled too.
    EXPECT_NE((*goods)->Itemid.Id_Ref, nullptr);
    EXPECT_EQ((*goods)->ExchangeCostItem.Num, 2);
    EXPECT_NE(tables.ArtifactDungeon()->Get(1).Currency_Ref, nullptr);

    const cfg::EverydayGiftCfg& gift = tables.EverydayGift()->Get(1);
    EXPECT_EQ(gift.ProductId_Ref, tables.Product()->GetOrDefault("p"));
    EXPECT_NE(gift.ProductId_Ref, nullptr);
    // The child's product id matches no product row. Parent and child are resolved separately, so
    // the null here doesn't affect the parent.
    EXPECT_EQ(gift.ChildGiftContent.at(0).ProductId_Ref, nullptr);

    // Task 1 uses activity 50, jump action 4 and reward item 5, all of which have rows. The reward
    // is nested in ConditionAndReward, so its reference shows that resolving reaches that part
    // too.
    const cfg::SignLucky::ActivityTaskCfg& known = tables.ActivityTask()->Get(1);
    EXPECT_EQ(known.ActivityId_Ref, tables.OperationActivity()->GetOrDefault(50));
    EXPECT_NE(known.ActivityId_Ref, nullptr);
    EXPECT_NE(known.JumpAction_Ref, nullptr);
    EXPECT_NE(known.ConditionAndReward.Reward.Id_Ref, nullptr);
    // Task 2 names activity 51 and jump action 9, which have no rows. The row itself stays in the
    // table with its references null, rather than being dropped or failing the load.
    const cfg::SignLucky::ActivityTaskCfg& unknown = tables.ActivityTask()->Get(2);
    EXPECT_EQ(unknown.ActivityId_Ref, nullptr);
    EXPECT_EQ(unknown.JumpAction_Ref, nullptr);
}

// The families: each type id the tables quote selects its subclass, which
// reads exactly its own fields.
TEST(StageFamilies, ChapterRewardKindsDispatchByTheirQuotedIds) {
    using namespace cfg::Chapter;
    // The type id is given as a signed int32 and the bytes as hex, so each case checks one against
    // the other: 29 B6 BA 3A is 699841082, and B2 5E 2D 0D has its top bit set and so reads as a
    // negative number.
    struct Case {
        const char* kind;
        std::int32_t typeId;
        const char* bytes;
        std::function<void(const ChapterItemReward&)> check;
    };
    // Behind the id, the three kinds lay out their fields differently: an item and a probability,
    // a process of 30 with an item list, or quality, count and probability. A wrongly chosen
    // subclass would therefore misread the bytes or leave some over.
    const std::vector<Case> cases = {
        {"ChapterSimpleReward", -1302450931, "F0 B2 5E 2D 0D  05 02 00  00 00 80 3F",
         [](const ChapterItemReward& r) {
             const auto& k = dynamic_cast<const ChapterSimpleReward&>(r);
             EXPECT_EQ(k.Item.Id, 5);
             EXPECT_EQ(k.Item.Num, 2);
             EXPECT_FLOAT_EQ(k.Probability, 1.0f);
         }},
        {"ChapterFirstProcessReward", 699841082, "F0 29 B6 BA 3A  1E 01 05 01 00",
         [](const ChapterItemReward& r) {
             const auto& k = dynamic_cast<const ChapterFirstProcessReward&>(r);
             EXPECT_EQ(k.Process, 30);
             ASSERT_EQ(k.Items.size(), 1u);
             EXPECT_EQ(k.Items[0].Id, 5);
         }},
        {"ChapterEquipReward", 323653747, "F0 13 4A 90 73  03 02 00 00 00 3F",
         [](const ChapterItemReward& r) {
             const auto& k = dynamic_cast<const ChapterEquipReward&>(r);
             EXPECT_EQ(k.Quality, cfg::TypeQuality::SSR);
             EXPECT_EQ(k.Num, 2);
             EXPECT_FLOAT_EQ(k.Probability, 0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        cfg::TableBuffer b(Hex(c.bytes));
        // Release passes ownership on to the local unique_ptr, so the reward is freed at the end
        // of each pass through the loop. The table classes read this family through the same kind
        // of id, but here it is called directly, with no row around it.
        const std::unique_ptr<ChapterItemReward> reward =
            ChapterItemReward::DeserializeChapterItemReward(b).Release();
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->GetTypeId(), c.typeId);
        c.check(*reward);
        EXPECT_EQ(b.Remaining(), 0);
    }
    // A pool entry is a plain bean, not a member of the family.
    cfg::TableBuffer pool(Hex("F0 E8 D3 0D C3  03 00 00 00 3F"));
    EXPECT_THROW(ChapterItemReward::DeserializeChapterItemReward(pool), cfg::TableFormatError);
}

// One offer per kind; GiftLevel right after the kind shows where it ended.
TEST(StageFamilies, PushGiftKindsDispatchAndTheDailyKindReadsNothingMore) {
    // As the kinds are fields of PushGift, the loop wraps each one in a full row; bytes holds only
    // the id and the kind's own fields.
    struct Case {
        const char* kind;
        std::int32_t typeId;
        const char* bytes;
        std::function<void(const cfg::PushGiftType&)> check;
    };
    // Several kinds have a single integer and differ only in their id and in what the value means,
    // so the cast in each check, not the number, tells them apart. The equipment kind has two, 04
    // for UR and 05 for the stars.
    const std::vector<Case> cases = {
        {"PushGiftFuBenDiff", 428325623, "F0 19 87 BA F7  03 02",
         [](const cfg::PushGiftType& t) {
             const auto& k = dynamic_cast<const cfg::PushGiftFuBenDiff&>(t);
             EXPECT_EQ(k.DungeonID, 3);
             EXPECT_EQ(k.Diff, 2);
         }},
        {"PushGiftProp", -1555229171, "F0 A3 4D 16 0D  C1 86 BB",
         [](const cfg::PushGiftType& t) {
             EXPECT_EQ(dynamic_cast<const cfg::PushGiftProp&>(t).ItemId, 100027);
         }},
        {"PushGiftEliteChapter", -1077458204, "F0 BF C7 4A E4  04",
         [](const cfg::PushGiftType& t) {
             EXPECT_EQ(dynamic_cast<const cfg::PushGiftEliteChapter&>(t).ChapterId, 4);
         }},
        {"PushGiftDaily", -979058513, "F0 C5 A4 C0 AF",
         [](const cfg::PushGiftType& t) { EXPECT_NE(dynamic_cast<const cfg::PushGiftDaily*>(&t), nullptr); }},
        {"PushGiftEquip", -977646906, "F0 C5 BA 4A C6  04 05",
         [](const cfg::PushGiftType& t) {
             const auto& k = dynamic_cast<const cfg::PushGiftEquip&>(t);
             EXPECT_EQ(k.TypeQuality, cfg::TypeQuality::UR);
             EXPECT_EQ(k.StarNum, 5);
         }},
        {"PushGiftChapter", -971763357, "F0 C6 14 11 63  0C",
         [](const cfg::PushGiftType& t) {
             EXPECT_EQ(dynamic_cast<const cfg::PushGiftChapter&>(t).ChapterId, 12);
         }},
        {"PushGiftTower", -963851873, "F0 C6 8C C9 9F  81 2C",
         [](const cfg::PushGiftType& t) {
             EXPECT_EQ(dynamic_cast<const cfg::PushGiftTower&>(t).Hierarchy, 300);
         }},
        {"PushGiftMystery", -183237035, "F0 F5 14 06 55  07",
         [](const cfg::PushGiftType& t) {
             EXPECT_EQ(dynamic_cast<const cfg::PushGiftMystery&>(t).Hierarchy, 7);
         }},
        {"PushGiftVeinLevel", -61172890, "F0 FC 5A 93 66  09",
         [](const cfg::PushGiftType& t) {
             EXPECT_EQ(dynamic_cast<const cfg::PushGiftVeinLevel&>(t).Level, 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Id 1 and six texts, the kind, GiftLevel 42, two counts, two texts,
        // Duration 3600, RewardData [{8, 2}]
        const cfg::Bytes block = Hex("01 01" + Zeros(6) + c.bytes + " 2A 00 00 00 00 8E 10 01 08 02");
        const auto gifts = ReadAll<cfg::PushGift>(block);
        const cfg::PushGiftCfg& gift = gifts->Get(1);
        // The check stops the test here, since the lines below dereference PushType.
        ASSERT_NE(gift.PushType, nullptr);
        EXPECT_EQ(gift.PushType->GetTypeId(), c.typeId);
        c.check(*gift.PushType);
        EXPECT_EQ(gift.GiftLevel, 42);
        EXPECT_EQ(gift.Duration, 3600);
        const cfg::PushGiftRewardData* const* reward = gift.RewardData_Index.Find(8);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ((*reward)->ChapterId, 2);
        // For the daily kind this shows that writing puts out the type id and nothing else before
        // GiftLevel.
        EXPECT_EQ(Rewrite(*gifts), block);
    }
    EXPECT_THROW(ReadAll<cfg::PushGift>(Hex("01 01" + Zeros(6) + "07" + Zeros(8))), cfg::TableFormatError);
}

// A schedule field typed with the base carries the kind's id; the rebate
// window, typed with WorldDay itself, carries its six ints only.
TEST(StageFamilies, ScheduleKindsReadThroughTheBaseAndWorldDayDirectly) {
    // 87 EA 0C 1F 17 3B 3B is 2026, 12, 31, 23, 59, 59. The year is the only part above 127 and so
    // the only one that takes two bytes. Row 51 has an empty name and zeros after its times, so
    // the bytes of its two kinds stand out.
    const cfg::Bytes activities =
        Hex("02"
            "32 01 61 05 00 02 02"                 // ID 50, "a", LuckyDraw, Stage, sort 2, group 2
            "F0 CE 65 C7 4C"                       // StartTime Forever
            "F0 30 F4 FA 95 01 0C 1E 00"           // OverTime StartDay day 1, 12:30:00
            "00 0A 01"                             // Duration, OpenCondition 10, IsIOSCheck
            "33 00 03 00 00 01"                    // ID 51, "", AccruedRecharge, Stage, sort, group 1
            "F0 E4 A1 15 65 87 EA 0C 1F 17 3B 3B"  // StartTime WorldDay 2026-12-31 23:59:59
            "F0 CE 65 C7 4C"                       // OverTime Forever
            "00 00 00");
    const auto schedule = ReadAll<cfg::OperationActivity>(activities);

    const cfg::OperationActivityCfg& lucky = schedule->Get(50);
    EXPECT_EQ(lucky.ActivityType, cfg::OperationActivityType::LuckyDraw);
    EXPECT_EQ(lucky.StartTime->GetTypeId(), -832190644);
    const auto& start = dynamic_cast<const cfg::ActivityOpenType::StartDay&>(*lucky.OverTime);
    EXPECT_EQ(start.GetTypeId(), 821361301);
    EXPECT_EQ(start.Day, 1);
    EXPECT_EQ(start.Hour, 12);
    EXPECT_EQ(start.Minute, 30);
    EXPECT_EQ(lucky.OpenCondition, 10);
    EXPECT_TRUE(lucky.IsIOSCheck);

    const cfg::OperationActivityCfg& accrued = schedule->Get(51);
    // The cast to a reference throws on a wrong kind, whereas the pointer cast further down gives
    // null, which EXPECT_NE reports without leaving the test.
    const auto& world = dynamic_cast<const cfg::ActivityOpenType::WorldDay&>(*accrued.StartTime);
    EXPECT_EQ(world.GetTypeId(), -459205275);
    EXPECT_EQ(world.Year, 2026);
    EXPECT_EQ(world.Second, 59);
    EXPECT_NE(dynamic_cast<const cfg::ActivityOpenType::Forever*>(accrued.OverTime.get()), nullptr);
    EXPECT_FALSE(accrued.IsIOSCheck);
    // Writing through the base must put each kind's id back in front of its fields, or the rows
    // could not be read again.
    EXPECT_EQ(Rewrite(*schedule), activities);

    // ID 1, 2026-01-01 00:00:00 to 2026-01-07 23:59:59, claimable
    const cfg::Bytes rebates = Hex("01 01  87 EA 01 01 00 00 00  87 EA 01 07 17 3B 3B  01");
    const auto windows = ReadAll<cfg::RechargeRebates>(rebates);
    const cfg::RechargeRebatesCfg& window = windows->Get(1);
    EXPECT_EQ(window.StartTime.Year, 2026);
    EXPECT_EQ(window.StartTime.Month, 1);
    EXPECT_EQ(window.EndTime.Day, 7);
    EXPECT_EQ(window.EndTime.Hour, 23);
    EXPECT_TRUE(window.IsCanReceive);
    // The writer has to leave the id out here too, since the field's type already fixes the kind.
    EXPECT_EQ(Rewrite(*windows), rebates);
}
