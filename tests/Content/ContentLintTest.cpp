// The shipped content: every address a table or a prefab names is in the
// catalog, every reference between tables resolves, every sprite a table
// names is in its atlas, and every placeholder asset loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Assets/Catalog.h"
#include "Vell/Assets/ResourceLocation.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Content/ContentLint.h"

namespace {

namespace fs = std::filesystem;
using content::AssetIndex;
using content::SchemaModel;
using content::TableRows;
using nlohmann::json;

fs::path Root() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? fs::path(root) : fs::current_path();
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    const std::string s = ReadText(file);
    return {s.begin(), s.end()};
}

// Loaded once: the schema, every table source, the rules and the catalog.
struct Shipped {
    SchemaModel schema;
    TableRows rows;
    json rules;
    std::shared_ptr<const Vell::Catalog> catalog;
    AssetIndex assets;

    Shipped() {
        for (const auto& e : fs::directory_iterator(Root() / "App/Config/Schema"))
            if (e.path().extension() == ".schema") schema.Parse(ReadText(e.path()));
        for (const auto& t : schema.tables)
            rows[t.blockName] = json::parse(ReadText(Root() / "assets/config" / (t.blockName + ".json")));
        rules = json::parse(ReadText(Root() / "tools/artgen/rules.json"));
        catalog = std::make_shared<const Vell::Catalog>(Vell::Catalog::Load(Root() / "assets/catalog.json"));
        for (const auto& e : catalog->entries()) {
            assets.kinds[e.address] = e.kind;
            if (e.kind != "atlas") continue;
            auto& sprites = assets.atlasSprites[e.address];
            const json atlas = json::parse(ReadText(Root() / "assets" / e.file));
            for (const json& sprite : atlas.at("sprites"))
                sprites.insert(sprite.at("name").get<std::string>());
        }
    }
    static const Shipped& Get() {
        static const Shipped s;
        return s;
    }
};

std::string Lines(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += p + "\n";
    return out;
}

TEST(ShippedContent, EveryReferenceBetweenTablesResolves) {
    const Shipped& s = Shipped::Get();
    EXPECT_EQ(Lines(content::CheckReferences(s.schema, s.rows, s.rules)), "");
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
    std::vector<std::string> problems;
    for (const auto& e : s.catalog->entries()) {
        if (e.kind != "prefab") continue;
        const fs::path file = Root() / "assets" / e.file;
        if (!fs::exists(file)) continue;  // reported by the file check below
        for (auto& p :
             content::CheckPrefabAddresses(e.address, json::parse(ReadText(file)), s.rules, s.assets))
            problems.push_back(std::move(p));
    }
    EXPECT_EQ(Lines(problems), "");
}

TEST(ShippedContent, EveryCatalogFileExistsAndThePlaceholderArtLoads) {
    const Shipped& s = Shipped::Get();
    Vell::Material::RegisterAssetKind();
    Vell::SkeletonDataAsset::RegisterAssetKind();
    Vell::PrefabLoader::RegisterAssetKind();
    const fs::path assets = Root() / "assets";
    auto sibling = [&](std::string_view file) -> std::optional<std::vector<std::uint8_t>> {
        const fs::path p = assets / file;
        if (!fs::exists(p)) return std::nullopt;
        return ReadBytes(p);
    };
    for (const auto& e : s.catalog->entries()) {
        if (e.file.empty()) {
            EXPECT_EQ(e.kind, "scene") << e.address;
            continue;
        }
        ASSERT_TRUE(fs::exists(assets / e.file)) << e.address << ": " << e.file;
        // Screens' prefabs need their controllers registered; the generated ones need none.
        const bool generated = e.file.rfind("art/", 0) == 0 || e.file.rfind("audio/", 0) == 0 ||
                               e.file.rfind("skeletons/", 0) == 0 || e.file.rfind("fx/", 0) == 0;
        if (!generated) continue;
        const Vell::ResourceLocation location{e.file, e.address, s.catalog, &e};
        EXPECT_NO_THROW(Vell::AssetDecoders::Decode(ReadBytes(assets / e.file), location, sibling))
            << e.address;
    }
}

TEST(ShippedContent, SkillsExerciseEveryActionEffectSpecialEffectFlightAndFollowRule) {
    const Shipped& s = Shipped::Get();
    std::set<std::string> used;
    std::vector<const json*> open;
    for (const char* t : {"combat_ffskillaction", "combat_ffskilleffect", "combat_ffbuff", "combat_ffmissile",
                          "combat_ffpitfall"})
        open.push_back(&s.rows.at(t));
    while (!open.empty()) {
        const json& v = *open.back();
        open.pop_back();
        if (v.is_object() && v.contains("$type") && v["$type"].is_string())
            used.insert(v["$type"].get<std::string>());
        if (v.is_structured())
            for (const auto& x : v) open.push_back(&x);
    }
    std::string missing;
    // Subclasses of a family are declared as "record <Sub> : <Family>"; the model keeps only names, so
    // the schema is scanned again for the five families the battle dispatches on.
    for (const auto& e : fs::directory_iterator(Root() / "App/Config/Schema")) {
        std::istringstream in(ReadText(e.path()));
        for (std::string line; std::getline(in, line);) {
            std::istringstream w(line);
            std::string record, name, colon, family;
            if (!(w >> record >> name >> colon >> family) || record != "record" || colon != ":") continue;
            static const std::set<std::string> families{"ActionType", "EffectType", "SpecialEffects",
                                                        "FlyMode", "followType"};
            if (families.contains(family) && !used.contains(name)) missing += name + " ";
        }
    }
    EXPECT_EQ(missing, "");
}

TEST(ShippedContent, EverySkillOfAUnitsKitHasItsTimelineForThatUnit) {
    // The action table is keyed by the casting unit and the skill's action name.
    const Shipped& s = Shipped::Get();
    std::map<std::int64_t, std::string> actionOf;
    for (const json& skill : s.rows.at("combat_ffskill"))
        actionOf[skill.at("ID")] = skill.value("ActionName", "");
    std::set<std::pair<std::int64_t, std::string>> timelines;
    for (const json& a : s.rows.at("combat_ffskillaction"))
        timelines.emplace(a.at("HeroId"), a.at("ActionName"));
    std::string missing;
    for (const json& g : s.rows.at("combat_ffskillgroup")) {
        const std::int64_t unit = g.at("HeroId"), skill = g.value("SkillID", 0);
        if (skill != 0 && !timelines.contains({unit, actionOf[skill]}))
            missing += std::to_string(unit) + " casts " + std::to_string(skill) + " without \"" +
                       actionOf[skill] + "\"\n";
    }
    EXPECT_EQ(missing, "");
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

TEST(ContentLint, ReportsEachDanglingReferenceWhereverItIsNested) {
    SchemaModel schema;
    schema.Parse(kSchema);
    const json rules = {
        {"references", {{{"table", "combat_ffskill"}, {"field", "Effects"}, {"to", {"Combat.FFBuff"}}}}}};
    TableRows rows;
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
    for (const Case& c : cases) {
        rows["combat_ffskill"] = json::array({json::parse(c.skill)});
        EXPECT_EQ(Lines(content::CheckReferences(schema, rows, rules)), c.problem) << c.skill;
    }
}

TEST(ContentLint, ReportsMissingAddressesWrongKindsAndMissingSprites) {
    TableRows rows;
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
    EXPECT_EQ(Lines(content::CheckTableSprites(rows, rules, assets)),
              "items_item[1].Icon: the atlas \"ItemAtlas\" has no sprite \"Gem\"\n"
              "items_item[2].Icon: the atlas \"NoAtlas\" is not in the catalog\n");
    const json prefab = json::parse(R"({"name": "View", "children": [{"name": "Icon", "components": [
        {"type": "Image", "material": "UIGray"}, {"type": "Image", "material": "UIGlow"}]}]})");
    EXPECT_EQ(
        Lines(content::CheckPrefabAddresses("View", prefab, rules, assets)),
        "View: node 'View/Icon' component 'Image' names \"UIGlow\", which is no material in the catalog\n");
}

}  // namespace
