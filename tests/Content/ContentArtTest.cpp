// The shipped placeholder art reads as a game's: what a widget writes its
// text over is plain, and an item's icon shows a symbol inside the frame of
// the item's quality.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <sstream>
#include <string>

#include "Vell/Platform/Image/ImageDecoder.h"
#include "tests/Support/RepoFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Oru::Test::ReadText;
using Oru::Test::Root;

// One sprite of a shipped atlas, with y counted from the sprite's top.
struct Tile {
    Vell::PixelBuffer atlas;
    int x = 0, y = 0, size = 0;

    std::array<int, 4> At(int px, int py) const {
        const std::uint8_t* c = atlas.At(x + px, y + py);
        return {c[0], c[1], c[2], c[3]};
    }
};

Tile LoadTile(const std::string& atlasName, const std::string& sprite) {
    const fs::path dir = Root() / "assets/art/atlas";
    const json atlas = json::parse(ReadText(dir / (atlasName + ".json")));
    const std::string png = ReadText(dir / atlas.at("texture").get<std::string>());
    Tile t;
    t.atlas = Vell::ImageDecoder::DecodePng(
        std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    for (const json& s : atlas.at("sprites"))
        if (s.at("name") == sprite) {
            const auto& r = s.at("rect");
            t.size = r[2].get<int>();
            t.x = r[0].get<int>();
            // Sprite rects count from the bottom of the texture.
            t.y = t.atlas.height - r[1].get<int>() - r[3].get<int>();
        }
    return t;
}

int Difference(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST(ContentArt, ArtAWidgetWritesItsTextOverCarriesNoMarks) {
    // Buttons with a label, bars and backgrounds behind texts.
    const std::pair<const char*, const char*> cases[] = {
        {"CommonAtlas", "Common_Btn_1_1_S"},
        {"CommonAtlas", "Common_Btn_1_1_M"},
        {"CommonAtlas", "Common_Btn_1_2_S"},
        {"CommonAtlas", "Common_Btn_1_2_M"},
        {"BattleAtlas", "Battle_Rank_Bg_1_2"},
        {"CommonAtlas", "Battle_Skill_Bg_1_4"},
        {"SettingViewAtlas", "ToggleOn"},
        {"MainViewAtlas", "MainView_Bg"},
        {"ArenaViewAtlas", "ArenaView_Placeholder"},
    };
    for (const auto& [atlas, sprite] : cases) {
        SCOPED_TRACE(std::string(atlas) + "/" + sprite);
        const Tile t = LoadTile(atlas, sprite);
        ASSERT_GT(t.size, 8);
        // Inside its edge each row is one colour: nothing is drawn on it.
        int marked = 0;
        for (int y = 4; y < t.size - 4; ++y)
            for (int x = 4; x < t.size - 4; ++x) marked += Difference(t.At(x, y), t.At(4, y)) > 6;
        EXPECT_EQ(marked, 0);
    }
}

TEST(ContentArt, AnItemsIconShowsASymbolInsideItsQualitysFrame) {
    const json rules = json::parse(ReadText(Root() / "tools/artgen/rules.json"));
    const json items = json::parse(ReadText(Root() / "assets/config/items_item.json"));
    // Icons named by items of one quality only: their frame is that quality's.
    std::map<std::string, std::set<std::string>> qualities;
    std::map<std::string, std::string> atlases;
    for (const json& row : items) {
        qualities[row.at("Icon")].insert(row.at("Quality").get<std::string>());
        atlases[row.at("Icon")] = row.at("AltasName");
    }
    int checked = 0;
    for (const auto& [icon, q] : qualities) {
        if (q.size() != 1) continue;
        SCOPED_TRACE(icon + " of quality " + *q.begin());
        const Tile t = LoadTile(atlases[icon], icon);
        ASSERT_GT(t.size, 32);
        const json& c = rules.at("qualityColours").at(*q.begin());
        const std::array<int, 4> frame{c[0].get<int>(), c[1].get<int>(), c[2].get<int>(), 255};
        for (const auto& [x, y] : {std::pair{3, t.size / 2}, std::pair{t.size / 2, 3},
                                   std::pair{t.size - 4, t.size / 2}, std::pair{t.size / 2, t.size - 4}})
            EXPECT_LE(Difference(t.At(x, y), frame), 6) << "frame at " << x << "," << y;
        // The symbol stands out of the ground at the icon's centre.
        const int half = t.size / 2;
        EXPECT_GT(Difference(t.At(half, half), t.At(10, half)), 120);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
