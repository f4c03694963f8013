// The shipped content: every address a table or a prefab names is in the
// catalog, every reference between tables resolves (item ids included), the
// items the client fixes by id sit on those ids, every sprite a table names is
// in its atlas, and every placeholder asset loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "App/Runtime/Common/ItemIDFlag.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/CommonTopBaseData.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Assets/Catalog.h"
#include "Vell/Assets/ResourceLocation.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Content/ContentLint.h"
#include "tests/Support/RepoFiles.h"

namespace {

namespace fs = std::filesystem;
using content::AssetIndex;
using content::SchemaModel;
using content::TableRows;
using nlohmann::json;

using Oru::Test::ReadText;
using Oru::Test::Root;

// The string's iterators do not convert to a byte, so the braces pick the vector's range
// constructor and copy one byte per char, leaving the bit pattern of binary files as ReadText
// returned it.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    const std::string s = ReadText(file);
    return {s.begin(), s.end()};
}

// Loaded once: the schema, every table source, the rules and the catalog.
struct Shipped {
    SchemaModel schema;
    TableRows rows;
    json rules;
    // Shared ownership, because the loading test below hands this pointer on inside each
    // ResourceLocation.
    std::shared_ptr<const Vell::Catalog> catalog;
    AssetIndex assets;

    // The order matters: the schema's table list decides which config files are read, and the
    // catalog's entries decide which atlases are opened. Malformed JSON throws out of the
    // constructor instead of leaving a half-filled object.
    Shipped() {
        // The directory is walked in no particular order, so every schema file is fed to the one
        // model before its tables are used.
        for (const auto& e : fs::directory_iterator(Root() / "App/Config/Schema"))
            if (e.path().extension() == ".schema") schema.Parse(ReadText(e.path()));
        // Each table needs a source file named after its block name: items_item is read from
        // assets/config/items_item.json and stored under the same key, which the tests below use
        // with rows.at.
        for (const auto& t : schema.tables)
            rows[t.blockName] = json::parse(ReadText(Root() / "assets/config" / (t.blockName + ".json")));
        rules = json::parse(ReadText(Root() / "tools/artgen/rules.json"));
        catalog = std::make_shared<const Vell::Catalog>(Vell::Catalog::Load(Root() / "assets/catalog.json"));
        for (const auto& e : catalog->entries()) {
            assets.kinds[e.address] = e.kind;
            // Other kinds are known by address and kind alone; just the atlases are opened here,
            // for their sprite names.
            if (e.kind != "atlas") continue;
            // Indexing creates the set before any sprite is read, so an atlas with no sprites is
            // still listed, with an empty set, and differs from an atlas that is unknown.
            auto& sprites = assets.atlasSprites[e.address];
            const json atlas = json::parse(ReadText(Root() / "assets" / e.file));
            for (const json& sprite : atlas.at("sprites"))
                sprites.insert(sprite.at("name").get<std::string>());
        }
    }
    // The local static is built on the first call and shared by all tests that follow, so they
    // must treat it as read-only. If the constructor throws, the static stays unbuilt and the next
    // test to ask tries again and fails on its own.
    static const Shipped& Get() {
        static const Shipped s;
        return s;
    }
};

// Ends every problem with a newline and yields an empty string for none, so a test can compare
// with "" and a failure prints the whole list. Two problems "a" and "b" become "a\nb\n".
std::string Lines(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += p + "\n";
    return out;
}

// The rules go in beside the schema because they add references the schema does not annotate; the
// fixture for CheckReferences below does this with the Effects field.
TEST(ShippedContent, EveryReferenceBetweenTablesResolves) {
    const Shipped& s = Shipped::Get();
    EXPECT_EQ(Lines(content::CheckReferences(s.schema, s.rows, s.rules)), "");
}

// The client names these items by id, not by flag: a table that moved one would leave its counts,
// costs and shortage offers on an item nobody owns.
TEST(ShippedContent, TheItemsTheClientFixesByIdCarryTheirFlagsOnThoseIds) {
    namespace Common = App::Runtime::Common;
    // Maps a flag to the ids of all items carrying it, in row order. Items without a flag gather
    // under the empty string, which the comparison below does not ask for.
    std::map<std::string, std::vector<std::int64_t>> carriers;
    for (const json& item : Shipped::Get().rows.at("items_item"))
        carriers[item.value("Flag", "")].push_back(item.at("ID"));
    const std::pair<std::string, std::int64_t> fixed[] = {
        {Common::ItemFlag::Gold, Common::ItemIDFlag::Gold},
        {Common::ItemFlag::JLMedicine, Common::ItemIDFlag::JLMedicine},
        {Common::ItemFlag::PhoenixFire, Common::ItemIDFlag::PhoenixFire}};
    // Comparing with a one-element list checks two things at once: the flag sits on the expected
    // id and on no other item. A flag nobody carries is created here as an empty list and fails as
    // well.
    for (const auto& [flag, id] : fixed)
        EXPECT_EQ(carriers[flag], std::vector<std::int64_t>{id}) << "the items flagged \"" << flag << "\"";
}

TEST(ShippedContent, EveryAddressATableNamesIsInTheCatalog) {
    const Shipped& s = Shipped::Get();
    EXPECT_EQ(Lines(content::CheckTableAddresses(s.rows, s.rules, s.assets)), "");
}

TEST(ShippedContent, EverySpriteATableNamesIsInItsAtlas) {
    const Shipped& s = Shipped::Get();
    EXPECT_EQ(Lines(content::CheckTableSprites(s.rows, s.rules, s.assets)), "");
}

TEST(ShippedContent, EveryAddressAPrefabNamesIsInTheCatalog) {
    const Shipped& s = Shipped::Get();
    // Collected over all prefabs and compared once at the end, so a single run names every bad
    // address and not just those of the first prefab.
    std::vector<std::string> problems;
    for (const auto& e : s.catalog->entries()) {
        if (e.kind != "prefab") continue;
        const fs::path file = Root() / "assets" / e.file;
        if (!fs::exists(file)) continue;  // reported by the file check below
        // The returned vector lives as long as the loop, so its strings may be moved out. The
        // parsed prefab is a temporary that can be gone by then, which is harmless because the
        // messages own their text.
        for (auto& p :
             content::CheckPrefabAddresses(e.address, json::parse(ReadText(file)), s.rules, s.assets))
            problems.push_back(std::move(p));
    }
    EXPECT_EQ(Lines(problems), "");
}

TEST(ShippedContent, EveryCatalogFileExistsAndThePlaceholderArtLoads) {
    const Shipped& s = Shipped::Get();
    // The three kinds are registered ahead of the loop, since the first Decode call happens inside
    // it.
    Vell::Material::RegisterAssetKind();
    Vell::SkeletonDataAsset::RegisterAssetKind();
    Vell::PrefabLoader::RegisterAssetKind();
    const fs::path assets = Root() / "assets";
    // Lets a decoder fetch further files by their path under assets. A missing file comes back as
    // nullopt, so the decoder decides whether that is an error. It captures the assets path by
    // reference and must not outlive this test.
    auto sibling = [&](std::string_view file) -> std::optional<std::vector<std::uint8_t>> {
        const fs::path p = assets / file;
        if (!fs::exists(p)) return std::nullopt;
        return ReadBytes(p);
    };
    for (const auto& e : s.catalog->entries()) {
        // An entry without a file is accepted for scenes alone. The loop must move on here, since
        // joining an empty name to the assets path would name the folder itself and pass the
        // existence check.
        if (e.file.empty()) {
            EXPECT_EQ(e.kind, "scene") << e.address;
            continue;
        }
        // An assertion, not an expectation: the first missing file ends the test, so the entries
        // after it are not looked at in that run. A decoding failure below is recorded and the
        // loop goes on.
        ASSERT_TRUE(fs::exists(assets / e.file)) << e.address << ": " << e.file;
        // Screens' prefabs need their controllers registered; the generated ones need none.
        const bool generated = e.file.rfind("art/", 0) == 0 || e.file.rfind("audio/", 0) == 0 ||
                               e.file.rfind("skeletons/", 0) == 0 || e.file.rfind("fx/", 0) == 0;
        // Files outside the four folders are checked for existence and no further. The rfind calls
        // with position 0 match at the start of the path, so "art/a.png" counts as generated and
        // "ui/art/a.png" does not.
        if (!generated) continue;
        // Holds the address of the catalog's own entry, which stays valid because the loop
        // variable is a reference and the shared catalog is kept alive by the static Shipped
        // object.
        const Vell::ResourceLocation location{e.file, e.address, s.catalog, &e};
        EXPECT_NO_THROW(Vell::AssetDecoders::Decode(ReadBytes(assets / e.file), location, sibling))
            << e.address;
    }
}

TEST(ShippedContent, ReachableSkillsExerciseEveryActionEffectDecisionSpecialEffectFlightAndFollowRule) {
    // Only records that a unit's kit or a hero skill's treasure can reach count: a kind
    // used by an orphan row would never run in a battle.
    const Shipped& s = Shipped::Get();
    // Walked once before the scan; the set of kinds it returns is what every declared subclass is
    // held against.
    const content::Reach reach = content::WalkKits(s.rows);
    std::string missing;
    // Subclasses of a family are declared as "record <Sub> : <Family>"; the model keeps only names, so
    // the schema is scanned again for the families the battle dispatches on.
    for (const auto& e : fs::directory_iterator(Root() / "App/Config/Schema")) {
        std::istringstream in(ReadText(e.path()));
        // Splits each line at white space. "record Round : Shape id=1" yields record, Round, the
        // colon and Shape, and the rest is ignored; "record BuffCfg" runs out of words and is
        // skipped. The colon must stand alone between spaces to be recognised.
        for (std::string line; std::getline(in, line);) {
            std::istringstream w(line);
            std::string record, name, colon, family;
            if (!(w >> record >> name >> colon >> family) || record != "record" || colon != ":") continue;
            // The names are compared exactly as the schema spells them, including the lower-case
            // first letter of followType. A family the battle newly dispatches on has to be added
            // here, or its subclasses go unchecked.
            static const std::set<std::string> families{"ActionType",     "EffectType", "DecisionType",
                                                        "SpecialEffects", "FlyMode",    "followType"};
            // Works in one direction: a declared subclass that no kit reaches is listed, while a
            // reached kind that no schema line declares is not reported here.
            if (families.contains(family) && !reach.kinds.contains(name)) missing += name + " ";
        }
    }
    EXPECT_EQ(missing, "");
}

// The walk runs on the same rows that are then checked, so the ids in the reach belong to the
// records CheckReachedRecords looks up.
TEST(ShippedContent, ReachableSkillsHitAndTheirEffectsTrigger) {
    const Shipped& s = Shipped::Get();
    EXPECT_EQ(Lines(content::CheckReachedRecords(s.rows, content::WalkKits(s.rows))), "");
}

TEST(ShippedContent, ChaptersAndDungeonsRunInSecondsAndChaptersPayIdleGold) {
    EXPECT_EQ(Lines(content::CheckChapters(Shipped::Get().rows)), "");
}

TEST(ShippedContent, HeroSkillLinesHandTreasuresLevelByLevel) {
    EXPECT_EQ(Lines(content::CheckHeroSkills(Shipped::Get().rows)), "");
}

TEST(ShippedContent, EverySkillOfAUnitsKitHasItsTimelineForThatUnit) {
    // The action table is keyed by the casting unit and the skill's action name.
    const Shipped& s = Shipped::Get();
    // Gives the action name for a skill id, which is the second half of the key into the action
    // table.
    std::map<std::int64_t, std::string> actionOf;
    for (const json& skill : s.rows.at("combat_ffskill"))
        actionOf[skill.at("ID")] = skill.value("ActionName", "");
    // Holds the pairs that have a timeline. The unit is part of the key, so a timeline named
    // "attack" for unit 1 does not serve unit 2.
    std::set<std::pair<std::int64_t, std::string>> timelines;
    for (const json& a : s.rows.at("combat_ffskillaction"))
        timelines.emplace(a.at("HeroId"), a.at("ActionName"));
    std::string missing;
    // Skill id 0, or no SkillID at all, marks a group row without a skill and is passed over. An
    // id missing from the skill table gets an empty action name through the indexing and is
    // reported as a cast without "", unless the unit has a timeline with an empty name.
    for (const json& g : s.rows.at("combat_ffskillgroup")) {
        const std::int64_t unit = g.at("HeroId"), skill = g.value("SkillID", 0);
        if (skill != 0 && !timelines.contains({unit, actionOf[skill]}))
            missing += std::to_string(unit) + " casts " + std::to_string(skill) + " without \"" +
                       actionOf[skill] + "\"\n";
    }
    EXPECT_EQ(missing, "");
}

TEST(ShippedContent, EveryCountAScreenReadsByItemFlagIsOneShippedItemsOwn) {
    namespace Common = App::Runtime::Common;
    const Shipped& s = Shipped::Get();
    std::map<std::string, std::vector<std::int64_t>> carriers;
    // Keeps the flag of every item, empty ones included, because the hero level check below starts
    // from an item id and asks which flag it has.
    std::map<std::int64_t, std::string> flagOf;
    for (const json& item : s.rows.at("items_item")) {
        const std::string flag = item.value("Flag", "");
        flagOf[item.at("ID")] = flag;
        // Unflagged items are left out, so an empty flag turning up among the counted ones would
        // be reported as carried by 0 items.
        if (!flag.empty()) carriers[flag].push_back(item.at("ID"));
    }
    // The flags the screens count by name, and those of the top bars' cells.
    std::set<std::string> counted = {
        Common::ItemFlag::Gold,          Common::ItemFlag::Energy,         Common::ItemFlag::ArtifactDebris,
        Common::ItemFlag::JLMedicine,    Common::ItemFlag::PhoenixFire,    Common::ItemFlag::CollegeBadge,
        Common::ItemFlag::CharteredBook, Common::ItemFlag::ChallengeToken, Common::ItemFlag::TrialReel,
        Common::ItemFlag::XuanYuan,      Common::ItemFlag::ChiYang};
    // Adds the flags of the CommonItem cells found in prefabs to the fixed list above. The set
    // drops repeats, so a flag shown on many screens is checked and reported once.
    for (const auto& e : s.catalog->entries()) {
        if (e.kind != "prefab" || !fs::exists(Root() / "assets" / e.file)) continue;
        // A stack of nodes still to visit, starting at the prefab's root. It replaces recursion,
        // and the visiting order does not matter because the flags end up in a set.
        std::vector<json> open{json::parse(ReadText(Root() / "assets" / e.file))};
        while (!open.empty()) {
            // The node is moved out before the pop, since the pushes below may reallocate the
            // stack and would leave a reference into it dangling.
            const json node = std::move(open.back());
            open.pop_back();
            // A node without components or children yields an empty array, so leaves need no
            // special case. A cell that states no ItemType is counted as Gold.
            for (const json& c : node.value("components", json::array()))
                if (c.value("type", "") == "CommonItem")
                    counted.insert(Common::FlagOf(static_cast<Common::CommonItemEnum>(
                        c.value("ItemType", static_cast<int>(Common::CommonItemEnum::Gold)))));
            for (const json& child : node.value("children", json::array())) open.push_back(child);
        }
    }
    std::string problems;
    // Both ends fail: a flag with no item adds an empty list through the indexing and reads as 0
    // items, and a flag on items 1 and 7 reads as 2 items.
    for (const std::string& flag : counted)
        if (carriers[flag].size() != 1)
            problems +=
                "\"" + flag + "\" is the flag of " + std::to_string(carriers[flag].size()) + " items\n";
    // The hero screen counts a level's first cost by "XuanYuan" and its second by "ChiYang".
    for (const json& level : s.rows.at("hero_herouplevel")) {
        const json cost = level.value("Consumable", json::array());
        // Costs past the second are not compared, and a level with one cost is checked against
        // "XuanYuan" alone. A level without Consumable has an empty array and passes.
        for (std::size_t i = 0; i < cost.size() && i < 2; ++i) {
            const std::string want = i == 0 ? Common::ItemFlag::XuanYuan : Common::ItemFlag::ChiYang;
            const std::int64_t id = cost[i].at("Id");
            // An id that no item has gets an empty flag from the indexing, so a cost naming an
            // unknown item is reported by the same line as one naming the wrong item.
            if (flagOf[id] != want)
                problems += "hero level " + std::to_string(level.at("Level").get<int>()) + ": cost " +
                            std::to_string(i) + " is item " + std::to_string(id) + ", which is not the \"" +
                            want + "\" item the screen counts\n";
        }
    }
    EXPECT_EQ(problems, "");
}

// The checks themselves, on small fixtures.
constexpr const char* kSchema = R"(
family Shape
record Round : Shape id=1
  Buff int -> Combat.FFBuff
end
record item.Simple id=2
  Id int -> Items.Item
  Num long
end
record BuffCfg
  ID int
end
record ItemCfg
  ID int
  Icon string
  AltasName string
end
record SkillCfg
  ID int
  Buffs list<int> -> Combat.FFBuff   # a list of keys
  Cost list<item.Simple>
  Shape Shape
  Maybe int? -> Items.Item
  Effects list<int>
end
table Combat.FFBuff load=1 map BuffCfg key=ID
table Items.Item load=2 map ItemCfg key=ID
table Combat.FFSkill load=3 map SkillCfg key=ID
)";

// Covers a reference in a plain list, in a list of records, inside a family value, in an optional
// field and in a field named by the rules alone. The paths differ: a list annotated in the schema
// reports its index, as in Buffs[1], while the rule on Effects names just the field.
TEST(ContentLint, ReportsEachDanglingReferenceWhereverItIsNested) {
    SchemaModel schema;
    schema.Parse(kSchema);
    // The schema leaves Effects a bare list<int>, so this rule alone makes its numbers keys of
    // Combat.FFBuff.
    const json rules = {
        {"references", {{{"table", "combat_ffskill"}, {"field", "Effects"}, {"to", {"Combat.FFBuff"}}}}}};
    TableRows rows;
    // Buff 7 and item 1 are the sole keys, so any other number in a case dangles, apart from 0,
    // which the first case expects to pass as no reference.
    rows["combat_ffbuff"] = json::parse(R"([{"ID": 7}])");
    rows["items_item"] = json::parse(R"([{"ID": 1}])");
    struct Case {
        const char* skill;
        const char* problem;
    } cases[] = {
        {R"({"ID": 1, "Buffs": [7, 0], "Cost": [{"Id": 1}], "Shape": {"$type": "Round", "Buff": 7}, "Effects": [7]})",
         ""},
        {R"({"ID": 1, "Buffs": [7, 8]})", "combat_ffskill[0].Buffs[1]: 8 is not a key of Combat.FFBuff\n"},
        {R"({"ID": 1, "Cost": [{"Id": 1}, {"Id": 2}]})",
         "combat_ffskill[0].Cost[1].Id: 2 is not a key of Items.Item\n"},
        {R"({"ID": 1, "Shape": {"$type": "Round", "Buff": 9}})",
         "combat_ffskill[0].Shape.Buff: 9 is not a key of Combat.FFBuff\n"},
        {R"({"ID": 1, "Maybe": 3})", "combat_ffskill[0].Maybe: 3 is not a key of Items.Item\n"},
        {R"({"ID": 1, "Effects": [7, 4]})", "combat_ffskill[0].Effects: 4 is not a key of Combat.FFBuff\n"},
    };
    // The single skill row is replaced for each case, which is why every expected path starts with
    // combat_ffskill[0]. Fields a case leaves out must produce no problem.
    for (const Case& c : cases) {
        rows["combat_ffskill"] = json::array({json::parse(c.skill)});
        EXPECT_EQ(Lines(content::CheckReferences(schema, rows, rules)), c.problem) << c.skill;
    }
}

TEST(ContentLint, ReportsMissingAddressesWrongKindsAndMissingSprites) {
    TableRows rows;
    // Problems count rows from 0 while the IDs start at 1, so items_item[1] is the item with ID 2.
    // Its Model names an address of another kind and its Icon a sprite the atlas lacks; the third
    // row's empty Model must stay silent.
    rows["items_item"] = json::parse(R"([{"ID": 1, "Icon": "Gold", "AltasName": "ItemAtlas", "Model": "Coin"},
                                         {"ID": 2, "Icon": "Gem", "AltasName": "ItemAtlas", "Model": "Gold"},
                                         {"ID": 3, "Icon": "Gold", "AltasName": "NoAtlas", "Model": ""}])");
    const json rules =
        json::parse(R"({"addresses": [{"table": "items_item", "field": "Model", "kind": "skeleton"}],
        "sprites": [{"table": "items_item", "field": "Icon", "atlasField": "AltasName"}],
        "prefabFields": {"material": "material"}})");
    AssetIndex assets;
    assets.kinds = {
        {"Coin", "skeleton"}, {"Gold", "texture"}, {"ItemAtlas", "atlas"}, {"UIGray", "material"}};
    assets.atlasSprites["ItemAtlas"] = {"Gold"};
    EXPECT_EQ(Lines(content::CheckTableAddresses(rows, rules, assets)),
              "items_item[1].Model: \"Gold\" is a texture, not a skeleton\n");
    // An address under a folder, as written, as a screen loads its artifact's.
    const json folder = json::parse(
        R"({"addresses": [{"table": "items_item", "field": "Model", "kind": "prefab", "prefix": "artifact/"}]})");
    assets.kinds["artifact/Coin"] = "prefab";
    // A near miss on purpose: the prefix is joined to "Gold" without changing its case, so the
    // lower-case entry must not satisfy the lookup.
    assets.kinds["artifact/gold"] = "prefab";
    EXPECT_EQ(Lines(content::CheckTableAddresses(rows, folder, assets)),
              "items_item[1].Model: \"artifact/Gold\" is not in the catalog\n");
    // When the atlas itself is unknown, the problem names the atlas and not the sprite, though it
    // is still filed under the Icon field.
    EXPECT_EQ(Lines(content::CheckTableSprites(rows, rules, assets)),
              "items_item[1].Icon: the atlas \"ItemAtlas\" has no sprite \"Gem\"\n"
              "items_item[2].Icon: the atlas \"NoAtlas\" is not in the catalog\n");
    // Two components of the same type on a nested node, one with a known material and one without.
    // The expected line shows that the node path starts at the root's name and that the offending
    // value tells the two apart.
    const json prefab = json::parse(R"({"name": "View", "children": [{"name": "Icon", "components": [
        {"type": "Image", "material": "UIGray"}, {"type": "Image", "material": "UIGlow"}]}]})");
    EXPECT_EQ(
        Lines(content::CheckPrefabAddresses("View", prefab, rules, assets)),
        "View: node 'View/Icon' component 'Image' names \"UIGlow\", which is no material in the catalog\n");
}

TEST(ContentLint, LooksPooledNamesUpAsThePoolsFormTheirAddresses) {
    // The pools lower-case the name after its folder; the catalog compares exactly.
    struct Case {
        const char* name;
        // The folder put before the name. It keeps its capitals while the name is lowered:
        // "Monster_Bat" with "Units/" is looked up as "Units/monster_bat". With an empty pool,
        // "Missile_3" is found as "missile_3" and "fx_Burst" as "Effect/fx_burst".
        const char* pool;
        const char* problem;
    } cases[] = {
        {"Missile_3", "", ""},
        {"Hit_10004", "", "combat_ffskill[0].HitEffect: \"hit_10004\" is not in the catalog\n"},
        {"fx_Burst", "", ""},
        {"Artifact_1", "artifact/", ""},
        {"Monster_Bat", "Units/", ""},
        {"Monster_Wolf", "Units/",
         "combat_ffskill[0].HitEffect: \"Units/monster_wolf\" is not in the catalog\n"},
        {"Artifact_2", "artifact/",
         "combat_ffskill[0].HitEffect: \"artifact/artifact_2\" is not in the catalog\n"},
    };
    AssetIndex assets;
    // Three entries keep capitals in the name itself: Hit_10004, Units/Monster_Wolf and
    // artifact/Artifact_2. A lookup that used the name as written, or ignored case, would find
    // them and hide the expected problems.
    assets.kinds = {{"missile_3", "prefab"},          {"Hit_10004", "prefab"},
                    {"Effect/fx_burst", "prefab"},    {"artifact/artifact_1", "prefab"},
                    {"Units/monster_bat", "prefab"},  {"Units/Monster_Wolf", "prefab"},
                    {"artifact/Artifact_2", "prefab"}};
    for (const Case& c : cases) {
        TableRows rows;
        rows["combat_ffskill"] = json::array({{{"ID", 1}, {"HitEffect", c.name}}});
        json rules;
        rules["addresses"] = json::array(
            {{{"table", "combat_ffskill"}, {"field", "HitEffect"}, {"kind", "prefab"}, {"pool", c.pool}}});
        EXPECT_EQ(Lines(content::CheckTableAddresses(rows, rules, assets)), c.problem) << c.name;
    }
}

TEST(ContentLint, ReportsARowWithoutThePictureItsScreenShows) {
    TableRows rows;
    // Row 0 names a sprite, row 1 has an empty name and row 2 lacks the field. With "required"
    // set, the last two count as the same problem.
    rows["wing"] =
        json::parse(R"([{"Id": 0, "WingWinRes": "Wing_0"}, {"Id": 1, "WingWinRes": ""}, {"Id": 2}])");
    const json rules = json::parse(
        R"({"sprites": [{"table": "wing", "field": "WingWinRes", "atlas": "A", "required": true}]})");
    AssetIndex assets;
    // Just the sprite set is filled, not the kinds, and row 0 still passes: here the atlas is
    // found by its sprites. Its name comes from the rule, not from a field of the row.
    assets.atlasSprites["A"] = {"Wing_0"};
    EXPECT_EQ(Lines(content::CheckTableSprites(rows, rules, assets)),
              "wing[1].WingWinRes: names no sprite, and its screen shows one\n"
              "wing[2].WingWinRes: names no sprite, and its screen shows one\n");
}

}  // namespace

namespace {

using content::TableRows;
using nlohmann::json;

// One unit whose normal attack lays a trap, whose trap casts a skill with an
// effect, whose effect follows on to a buff-giving effect.
TableRows SmallKit() {
    TableRows rows;
    rows["combat_ffskillgroup"] = json::parse(R"([{"ID": 1, "HeroId": 1, "SkillID": 10}])");
    // Unit 2 has a basic skill but no row in the skill groups, so the walk must not start from it.
    // Skill 99 and effect 82 hang on that unit alone and serve as the unreachable part.
    rows["combat_ffhero"] = json::parse(R"([{"ID": 1, "BasicSkill": [10]}, {"ID": 2, "BasicSkill": [99]}])");
    // Skill 10 leads to trap 60 and missile 50. Skill 11 is in no kit and is reached through the
    // trap's TriggerAction. Both use the action name "attack" and so share unit 1's one timeline.
    rows["combat_ffskill"] = json::parse(R"([
        {"ID": 10, "ActiveType": "Active", "ActionName": "attack", "AttackType": "PAtt", "AttackNum": 1,
         "BaseRatio": 10000, "TilePitfallID": 60, "MissileId": 50, "CastType": ["Shoot"]},
        {"ID": 11, "ActiveType": "None", "ActionName": "attack", "AttackType": "PAtt", "BaseRatio": 5000,
         "AdditionalEffects": [80]},
        {"ID": 99, "ActiveType": "Active", "ActionName": "attack", "AttackType": "PAtt", "BaseRatio": 1,
         "AdditionalEffects": [82]}])");
    rows["combat_ffskillaction"] = json::parse(R"([{"HeroId": 1, "ActionName": "attack", "Events": [
        {"ActionType": {"$type": "playsound"}}, {"ActionType": {"$type": "attackpoint"}}]}])");
    rows["combat_ffmissile"] = json::parse(R"([{"Id": 50, "FlyMode": {"$type": "FlyMode0"}}])");
    rows["combat_ffpitfall"] =
        json::parse(R"([{"ID": 60, "FollowType": {"$type": "followType2"}, "TriggerAction": 11}])");
    // Effect 80 leads to 81 through FollowSkillEffect, and 81 leads to buff 70 through the Id
    // inside its EffectType, so the walk has to look into the family value as well as the plain
    // fields.
    rows["combat_ffskilleffect"] = json::parse(R"([
        {"ID": 80, "OccursNode": 2, "EffectType": {"$type": "EffectType102"}, "FollowSkillEffect": 81,
         "DecisionType": {"$type": "DecisionTypeNone"}},
        {"ID": 81, "OccursNode": 2, "EffectType": {"$type": "EffectType104", "Id": 70},
         "DecisionType": {"$type": "DecisionTypeCamp"}},
        {"ID": 82, "OccursNode": 2, "EffectType": {"$type": "EffectType117"}}])");
    rows["combat_ffbuff"] = json::parse(R"([{"ID": 70, "SpecialEffects": {"$type": "SpecialEffects1004"}}])");
    return rows;
}

TEST(ContentLint, WalksFromKitsThroughTrapsEffectsAndFollowOnsButNotToUnitsWithoutAKit) {
    const content::Reach reach = content::WalkKits(SmallKit());
    // Compared as a whole set, so a kind too many fails as well as one too few. EffectType117 must
    // be absent, since it belongs to the effect of unit 2's skill.
    EXPECT_EQ(reach.kinds, (std::set<std::string>{"playsound", "attackpoint", "FlyMode0", "followType2",
                                                  "EffectType102", "DecisionTypeNone", "EffectType104",
                                                  "DecisionTypeCamp", "SpecialEffects1004"}));
    // The trap's skill 11 is paired with unit 1, whose skill laid the trap.
    EXPECT_EQ(reach.skills, (std::set<std::pair<std::int64_t, std::int64_t>>{{1, 10}, {1, 11}}));
    EXPECT_EQ(reach.effects, (std::set<std::int64_t>{80, 81}));
}

TEST(ContentLint, ReportsReachedSkillsThatCannotHitEffectsWithoutATriggerPointAndTrapsThatNeverTrigger) {
    struct Case {
        // A JSON object naming the parts of SmallKit to alter: skill, timeline, effect, trap or
        // missile. Empty means the kit is checked as it stands and must pass.
        const char* change;
        const char* problem;
    } cases[] = {
        {"", ""},
        // A share written where the strike count goes.
        {R"({"skill": {"AttackNum": 10000, "BaseRatio": 0}})",
         "skill 10 of 1: deals damage with no BaseRatio\n"
         "skill 10 of 1: AttackNum 10000 is a strike count, not a share\n"},
        {R"({"skill": {"MissileId": 0}})", "skill 10 of 1: casts a projectile without a MissileId\n"},
        {R"({"skill": {"PitfallId": 60, "TilePitfallID": 0}})",
         "skill 10 of 1: a missile skill lays its trap through TilePitfallID, not PitfallId\n"},
        {R"({"timeline": [{"ActionType": {"$type": "dash"}}]})",
         "skill 10 of 1: its timeline \"attack\" has no attack point\n"},
        {R"({"effect": {"OccursNode": 0}})", "effect 80: OccursNode 0 is no trigger point\n"},
        {R"({"skill": {"MissileType": 2}})",
         "skill 10 of 1: throws missile 50 as a boomerang without a FlySpeed\n"},
        {R"({"skill": {"MissileType": 2}, "missile": {"FlySpeed": 900}})", ""},
        {R"({"missile": {"FlyMode": {"$type": "FlyMode100", "FlyParams1": 60}}})",
         "missile 50: a bobbing line (FlyMode100) without FlyParams0\n"},
        {R"({"missile": {"FlyMode": {"$type": "FlyMode100", "FlyParams0": 300}}})", ""},
        // A radius written where the role pick goes.
        {R"({"trap": {"TriggerActionRange": 200}})",
         "trap 60: TriggerActionRange 200 picks no role, its trigger never hits\n"},
    };
    for (const Case& c : cases) {
        // A fresh kit for each case, so no change carries over into the next.
        TableRows rows = SmallKit();
        // Looks for the terminating zero first, because json::parse throws on empty text.
        const json change = c.change[0] ? json::parse(c.change) : json::object();
        // Merges into row 0, skill 10: the named keys are overwritten and the others stay. The
        // merge is one level deep, so a new FlyMode in a missile change replaces the old object
        // whole.
        if (change.contains("skill")) rows["combat_ffskill"][0].update(change["skill"]);
        // Replaces the event list instead of merging, so the attack point is gone. Skill 11 uses
        // the same timeline, but its ActiveType is "None" and the case expects a problem for skill
        // 10 alone.
        if (change.contains("timeline")) rows["combat_ffskillaction"][0]["Events"] = change["timeline"];
        if (change.contains("effect")) rows["combat_ffskilleffect"][0].update(change["effect"]);
        if (change.contains("trap")) rows["combat_ffpitfall"][0].update(change["trap"]);
        if (change.contains("missile")) rows["combat_ffmissile"][0].update(change["missile"]);
        // The reach is walked again from the changed rows, because a change can cut a path: with
        // MissileId 0, missile 50 is no longer reached through skill 10.
        EXPECT_EQ(Lines(content::CheckReachedRecords(rows, content::WalkKits(rows))), c.problem) << c.change;
    }
}

TEST(ContentLint, ReportsBattleTimesInMillisecondsMissingIdleGoldAndUnorderedMilestones) {
    // Returns a new, valid set of rows on each call, so each group of changes starts from data
    // known to pass.
    auto base = [] {
        TableRows rows;
        rows["chapter_chapters"] =
            json::parse(R"([{"ID": 1, "ChallengeTime": 180.0, "Elites": [{"MonsterId": 5, "Time": 90}]}])");
        rows["combat_ffwaverule"] = json::parse(R"([{"ID": 1, "TimeRage": [0, 60], "WaveCooldown": 8}])");
        rows["godwardungeon"] = json::parse(
            R"([{"ID": 1, "PersistTime": 120, "WaveCooldown": 6, "KillMonsterCount": 1, "MonsterId": 5}])");
        rows["artifactdungeonlevel"] = json::parse(R"([{"ID": 1, "Boss": 5}])");
        rows["combat_ffchaptermonsters"] =
            json::parse(R"([{"ChapterId": 1, "WaveRuleId": 1, "MonsterId": 5}])");
        // Monster 5 is the one unit with a skill here, so pointing a battle at any other monster
        // triggers the missing-skill problem.
        rows["combat_ffskillgroup"] = json::parse(R"([{"ID": 1, "HeroId": 5, "SkillID": 20}])");
        rows["items_item"] = json::parse(R"([{"ID": 1, "Flag": "Gold"}, {"ID": 7, "Flag": "GoldGuaJi"}])");
        // The last milestone, 180, equals the chapter's ChallengeTime and must pass, so the limit
        // is inclusive.
        rows["chapter_chapterreward"] = json::parse(R"([{"ID": 1,
            "HangUpSimpleReward": [{"Item": {"Id": 1, "Num": 60}}],
            "FirstProcessReward": [{"Process": 60}, {"Process": 180}]}])");
        rows["chapter_mainviewlockbtn"] = json::parse(R"([{"FunctionName": "Pet", "UnlockYear": 1}])");
        return rows;
    };
    // Shows that the base data has no problems of its own; without this, the lines expected below
    // could not be put down to the changes.
    EXPECT_EQ(Lines(content::CheckChapters(base())), "");
    TableRows rows = base();
    rows["chapter_chapters"][0]["Elites"][0]["Time"] = 90000;
    rows["combat_ffwaverule"][0]["TimeRage"] = {0, 60000};
    // Set to 80000 and not 8000 because the window was just stretched to 60000: a wave every 8000
    // would still repeat inside it.
    rows["combat_ffwaverule"][0]["WaveCooldown"] = 80000;
    rows["godwardungeon"][0]["PersistTime"] = 120000;
    rows["godwardungeon"][0]["KillMonsterCount"] = 0;
    rows["godwardungeon"][0]["MonsterId"] = 6;
    rows["artifactdungeonlevel"][0]["Boss"] = 6;
    // Item 7 is flagged "GoldGuaJi", so this shows that an entry of an item with a similar flag
    // does not count as idle gold.
    rows["chapter_chapterreward"][0]["HangUpSimpleReward"][0]["Item"]["Id"] = 7;
    rows["chapter_chapterreward"][0]["FirstProcessReward"] =
        json::parse(R"([{"Process": 60}, {"Process": 3}])");
    rows["chapter_mainviewlockbtn"][0]["UnlockYear"] = 4;
    // The whole text is compared, so the order is checked too: chapters, wave rules, the two
    // dungeons, rewards, then unlocks.
    EXPECT_EQ(Lines(content::CheckChapters(rows)),
              "chapter_chapters 1: an elite at 90000 s comes after the challenge time\n"
              "combat_ffwaverule 1: TimeRage ends at 60000 s, after every challenge\n"
              "combat_ffwaverule 1: a wave every 80000 s never repeats in its window\n"
              "godwardungeon 1: a wave every 6 s in a battle of 120000 s\n"
              "godwardungeon 1: a kill goal of 0 is won before a monster comes\n"
              "godwardungeon 1: monster 6 has no skill to fight with\n"
              "artifactdungeonlevel 1: boss 6 has no skill to fight with\n"
              "chapter 1: no idle gold (an entry of the item flagged \"Gold\")\n"
              "chapter 1: milestone at 3 s is not after 60 s\n"
              "function Pet opens after chapter 4, which does not exist\n");
    rows = base();
    // With no monster rows at all, one line for the chapter is expected, and none for wave rule 1
    // on top of it.
    rows["combat_ffchaptermonsters"] = json::array();
    rows["chapter_chapterreward"] = json::array();
    EXPECT_EQ(Lines(content::CheckChapters(rows)), "chapter 1: no wave monsters\nchapter 1: no reward row\n");
    rows = base();
    // The second rule has valid times but no monster row for chapter 1, so the missing pair is the
    // one problem it adds.
    rows["combat_ffwaverule"].push_back(
        json::parse(R"({"ID": 2, "TimeRage": [60, 120], "WaveCooldown": 6})"));
    rows["chapter_chapters"][0]["Boss"] = 9;
    EXPECT_EQ(Lines(content::CheckChapters(rows)),
              "chapter 1: no monster for wave rule 2\nchapter 1: monster 9 has no skill to fight with\n");
}

TEST(ContentLint, ReportsHeroSkillGapsEmptyTreasuresHalfPresentedChaptersAndHeroesWithoutExclusiveSkill) {
    TableRows rows;
    // Treasure 3 is empty, and the buff alone in treasure 2 is enough to count as giving
    // something. Treasures 4 and 5 exist for the skills they hand out. No treasure has key 9,
    // which hero skill 4 names.
    rows["combat_fftreasure"] = json::parse(R"([{"Key": 1, "AddSkills": [10]}, {"Key": 2, "Buff": [70]},
                                               {"Key": 3}, {"Key": 4, "AddSkills": [11]},
                                               {"Key": 5, "AddSkills": [12, 10]}])");
    // Skill 10 is the valid form: manual, with its own id as TriggerParam. Skill 11 is not manual
    // and skill 12 carries -3. Treasure 5 hands out 12 and 10, and just 12 may be reported.
    rows["combat_ffskill"] = json::parse(R"([{"ID": 10, "TriggerType": "Manual", "TriggerParam": 10},
                                            {"ID": 11, "TriggerType": "Auto"},
                                            {"ID": 12, "TriggerType": "Manual", "TriggerParam": -3}])");
    rows["hero_herobase"] =
        json::parse(R"([{"ID": 1, "BattleHeroId": 1001}, {"ID": 2, "BattleHeroId": 1002}])");
    rows["combat_ffheroskills"] = json::parse(R"([
        {"ID": 1, "GroupId": 1, "Level": 1, "TreatureId": 1},
        {"ID": 2, "GroupId": 1, "Level": 3, "TreatureId": 2},
        {"ID": 3, "GroupId": 2, "Level": 1, "TreatureId": 3, "SkillType": 1, "User": 1001},
        {"ID": 4, "GroupId": 2, "Level": 2, "TreatureId": 9, "SkillType": 1, "User": 1001},
        {"ID": 5, "GroupId": 3, "Level": 1, "TreatureId": 1, "SkillPosition": 2, "SkillChapterCondition": 2},
        {"ID": 6, "GroupId": 4, "Level": 1, "TreatureId": 1, "SkillPosition": 1, "SkillChapterCondition": 3,
         "SupperSkill": 99},
        {"ID": 7, "GroupId": 5, "Level": 1, "TreatureId": 1, "SkillPosition": 1, "SkillChapterCondition": 4,
         "SupperSkill": 5},
        {"ID": 8, "GroupId": 6, "Level": 1, "TreatureId": 1, "SkillPosition": 2, "SkillChapterCondition": 4},
        {"ID": 9, "GroupId": 7, "Level": 1, "TreatureId": 4},
        {"ID": 10, "GroupId": 8, "Level": 1, "TreatureId": 5}])");
    // Problems of single skills come first, then gaps in the lines, then chapters, then heroes.
    // The SupperSkill of row 7 is 5, an existing hero skill, so just row 6 with 99 is listed.
    EXPECT_EQ(Lines(content::CheckHeroSkills(rows)),
              "hero skill 3: treasure 3 gives no skill or buff\n"
              "hero skill 4: its level hands no treasure\n"
              "hero skill 9: skill 11 is cast by its slot but is not a manual skill\n"
              "hero skill 10: skill 12 is cast by its slot by its id, but its trigger parameter is -3\n"
              "hero skill line 1: level 3 where level 2 belongs\n"
              "chapter 2: no new skill on line 1\n"
              "chapter 3: no new skill on line 2\n"
              "chapter 3: new skill 6 leads to super skill 99, which is not a hero skill\n"
              "hero 2: battle unit 1002 has no exclusive skill\n");
}

}  // namespace
