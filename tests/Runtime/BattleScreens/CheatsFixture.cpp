/*
 * Builds the small set of books and fetters that the cheat screens are tested on, and turns what a
 * node shows into values a test can compare. SetUp lays two made-up tables over the shipped design
 * data and installs the result in ConfigManager. Own looks its book up in whatever tables are
 * installed, so they have to be set before it is called. The books it adds are the ones
 * GetFetterNum counts.
 */
#include "tests/Runtime/BattleScreens/CheatsFixture.h"

#include <fstream>
#include <iterator>

#include "App/Config/ConfigContainer.h"
#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/UI/Graphic.h"
#include "tests/Config/TableLoaders.h"

namespace App::Runtime::BattleScreens::Test {
std::shared_ptr<cfg::Tables> ShippedTablesWith(const std::map<std::string, cfg::Bytes>& blocks) {
    return ConfigTest::ContainerTablesWith(ORU_PLAYSERVER_DESIGN_DATA, blocks);
}

namespace {

cfg::Cheatsment::CheatsCfg Cheat(int id, std::initializer_list<int> fetters, cfg::Role::AttrType attr,
                                 int item) {
    cfg::Cheatsment::CheatsCfg c;
    c.ID = id;
    c.Fetter = fetters;
    c.AddAttr = attr;
    c.ItemID = item;
    return c;
}

cfg::Cheatsment::CheatsFetterCfg Fetter(int id, const char* name, std::initializer_list<int> steps,
                                        std::initializer_list<cfg::Text> descs) {
    cfg::Cheatsment::CheatsFetterCfg f;
    f.Id = id;
    f.Name = name;
    f.FettersNum = steps;
    f.FetterSkillDescs = descs;
    f.AltasName = "IconFetterAtlas";
    f.Icon = "IconFetter_Placeholder";
    return f;
}

}  // namespace

int FakeCheatsBattle::GetFetterNum(int partId) {
    int n = 0;
    // A book counts once however its fetters are ordered, and two entries with the same id count
    // twice. Books not yet learned, or with no table row, are passed over.
    for (const auto& c : own)
        if (c.IsLearned() && c.cfg &&
            std::find(c.cfg->Fetter.begin(), c.cfg->Fetter.end(), partId) != c.cfg->Fetter.end())
            ++n;
    return n;
}

BattleModes::BattleCheats& FakeCheatsBattle::Own(int id, int star, int num, int max) {
    BattleModes::BattleCheats c;
    c.id = id;
    c.level = 1;
    c.star = star;
    c.num = num;
    c.max = max;
    // Worked out in fixed point: star 3 gives 15/100, that is 0.15.
    c.value = Vell::FP(star * 5) / Vell::FP(100);
    c.cfg = Oru::App::Config::ConfigManager::Tables()->Cheats()->GetOrDefault(id);
    own.push_back(c);
    // The reference points into the vector, so a later Own may leave it dangling when the storage
    // grows. Finish changing one book before adding the next.
    return own.back();
}

void CheatsFixture::SetUp() {
    ScreensFixture::SetUp();
    using cfg::Role::AttrType;
    std::vector<cfg::Cheatsment::CheatsCfg> cheats;
    cheats.push_back(Cheat(11, {100, 200}, AttrType::AttackP, 30003));
    cheats.push_back(Cheat(12, {100, 300}, AttrType::HPP, 30001));
    cheats.push_back(Cheat(13, {300, 100}, AttrType::AttackP, 30005));
    cheats.push_back(Cheat(14, {200, 300}, AttrType::HPP, 30002));
    cheats.push_back(Cheat(15, {100, 200}, AttrType::Attack, 30001));
    cheats.push_back(Cheat(16, {300, 200}, AttrType::HPP, 2));
    cheats.push_back(Cheat(17, {300, 200}, AttrType::HPP, 100001));
    std::vector<cfg::Cheatsment::CheatsFetterCfg> fetters;
    fetters.push_back(Fetter(100, "刚猛", {2, 4, 6}, {"甲", "乙", "丙"}));
    fetters.push_back(Fetter(200, "坚韧", {2}, {"丁"}));
    fetters.push_back(Fetter(300, "灵动", {1}, {"戊"}));
    Oru::App::Config::ConfigManager::SetTables(
        ShippedTablesWith({{"cheatsment_cheats", cfg::WriteTable(cheats)},
                           {"cheatsment_cheatsfetter", cfg::WriteTable(fetters)}}));
}

std::string CheatsFixture::Playing(const Vell::Ref<Vell::GameObject>& fx) {
    if (!fx.IsSet() || !fx->activeSelf()) return {};
    const auto skeleton = fx->GetComponent<Vell::SkeletonGraphic>();
    if (!skeleton.IsSet() || !skeleton->valid()) return {};
    // Track 0 is the one read; with nothing playing there the entry is null and the result is
    // empty.
    const auto entry = skeleton->animationState()->GetCurrent(0);
    return entry ? entry->animationName() + (entry->loop ? " loop" : " once") : std::string();
}

bool CheatsFixture::Grey(const Vell::Ref<Vell::GameObject>& node) {
    if (!node.IsSet()) return false;
    const auto g = node->GetComponent<Vell::Graphic>();
    // Any material set on the graphic counts as grey; which material it is goes unchecked.
    return g.IsSet() && g->material.IsSet();
}

}  // namespace App::Runtime::BattleScreens::Test
