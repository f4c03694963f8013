/*
 * Gives the hero screen tests a running game architecture with a small catalogue, and records what
 * the screens cause. SetUp loads the tables, creates the architecture, settles other features'
 * daily state and then swaps the server API and the screen hooks for recorders. A test feeds state
 * in through Heroes and Bag, which go through the same response handlers as server data, opens a
 * screen and works it by widget path. Effects appear in sent, toasts, tips and modelShown.
 * TearDown undoes the shared state and fails the test if errors were logged.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/Endpoints.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/SwitchAccountManager.h"
#include "App/Runtime/Heroes/HeroApi.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/Views/HeroMainViewHooks.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/RecyclingListView.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Activities/SevenDayLoginDayOfToday.h"
#include "tests/Runtime/Activities/StoreRatingSwitchClosed.h"
#include "tests/Runtime/Commerce/ShopDayOfToday.h"
#include "tests/Runtime/Dungeons/GodWarDayOfToday.h"
#include "tests/Runtime/Growth/Veins/VeinDayOfToday.h"
#include "tests/Runtime/Heroes/HeroesRegistrations.h"
#include "tests/Runtime/Profile/ProfileOfToday.h"
#include "tests/Runtime/Tasks/TaskDayOfToday.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ShippedScreens.h"

namespace App::Runtime::Heroes::Test {

// The requests the hero service would get.
class SentHeroApi final : public HeroApi {
public:
    // Only the pointer is kept; the vector remains the caller's, and requests are appended to it
    // in the order they are made.
    explicit SentHeroApi(std::vector<std::string>* sent) : sent_(sent) {}
    void ChangeGoIntoBattleRequest(std::int32_t id) override {
        Note(Oru::Endpoints::kChangeGoIntoBattle.path, id);
    }
    void UpHeroLevelRequest(std::int32_t id) override { Note(Oru::Endpoints::kUpHeroLevel.path, id); }
    void UpHeroStarRequest(std::int32_t id) override { Note(Oru::Endpoints::kUpHeroStar.path, id); }

private:
    // An entry is the endpoint's path, a space and the hero id, so one string comparison checks
    // both the kind of request and its target.
    void Note(const char* path, std::int32_t id) { sent_->push_back(fmt::format("{} {}", path, id)); }
    std::vector<std::string>* sent_;
};

constexpr std::int32_t kWind = 200001, kThunder = 200002, kFire = 200003;
constexpr std::int32_t kSkillA = 3001, kSkillB = 3002, kTalent = 4001;

// The game's architecture with the heroes feature, the shipped hero screens
// and a small catalogue: three heroes, levels 1..10 priced in the two hero
// currencies, stars 0..5 for the first hero, two exclusive-skill slots and a
// talent slot.
class HeroMainFixture : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Oru::Test::UseShippedScreens();
        Vell::RecyclingListView::bindAllMode(true);
        // The tables are in force before the architecture is created below, so models and systems
        // started there already find these rows.
        LoadTables();
        // SetUp runs for every test and registers this patch each time. The check for an existing
        // HeroSystem keeps a repeated run from installing the hero models and systems twice.
        GameArchitecture::OnRegisterPatch([](GameArchitecture& a) {
            if (a.GetSystem<HeroSystem>()) return;
            InstallHeroModels(a);
            InstallHeroSystems(a);
        });
        GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
        Profile::Test::HoldProfileOfToday();
        Dungeons::Test::HoldGodWarDayOfToday();
        Activities::Test::HoldSevenDayLoginDayOfToday();
        Activities::Test::HoldStoreRatingSwitchClosed();
        Commerce::Test::HoldShopDayOfToday();
        Tasks::Test::HoldTaskDayOfToday();
        Growth::Test::HoldVeinDayOfToday();
        heroes = GameArchitecture::Interface().GetSystem<HeroSystem>();
        ASSERT_TRUE(heroes);
        // From here on, requests end up in sent and none reaches a server. No response comes back
        // by itself either, so a test has to feed the new state in.
        heroes->SetApi(std::make_unique<SentHeroApi>(&sent));
        heroes->Hooks.Toast = [this](const std::string& t) { toasts.push_back(t); };
        heroes->Hooks.PlaySound = [](const char*) {};
        // These hooks are shared by the screens and capture this fixture, which is why TearDown
        // replaces them with empty ones.
        HeroScreens().OpenSkillTips = [this](const HeroSkillTipsArgs& a) { tips.push_back(a); };
        HeroScreens().ShowHeroModel = [this](const Vell::Ref<Vell::GameObject>&, std::int32_t id) {
            modelShown.push_back(id);
        };
        // An empty map still creates records for the three items, each with a count of 0.
        Bag({});
        // Other features' start-up complaints are not these screens'.
        logsBefore = Vell::Log::Entries().size();
    }
    void TearDown() override {
        HeroScreens() = HeroScreenHooks{};
        auto& switcher = Common::SwitchAccountManager::Instance();
        // Each registered holder of account data is cleared, as its state would otherwise carry
        // over into the next test. Emptying the list afterwards lets the next test start without
        // old registrations.
        for (Common::IClearData* c : switcher.ClearDatas) c->ClearData();
        switcher.ClearDatas.clear();
        const auto& log = Vell::Log::Entries();
        // An error in the log fails a test even when its own expectations hold. The scan comes
        // after the clearing above, so errors raised there count too. ADD_FAILURE does not stop
        // the loop, so each error is listed and the base class is still torn down.
        for (std::size_t i = logsBefore; i < log.size(); ++i)
            if (log[i].level >= Vell::LogLevel::Error) ADD_FAILURE() << log[i].text;
        EngineTest::TearDown();
    }

    // `levels` gives each level's cost; by default 10×level of the first
    // currency and level of the second.
    void LoadTables(std::function<void(std::vector<cfg::Hero::HeroUpLevelCfg>&)> levelsEdit = {}) {
        std::vector<cfg::Role::AttrCfg> attrs(2);
        attrs[0].ID = 1;
        attrs[0].Key = cfg::Role::AttrType::Attack;
        attrs[0].BitKey = cfg::Role::AttrType::AttackP;
        attrs[1].ID = 2;
        attrs[1].Key = cfg::Role::AttrType::HP;
        attrs[1].BitKey = cfg::Role::AttrType::HPP;
        std::vector<cfg::Hero::HeroBaseCfg> base(3);
        const std::int32_t ids[] = {kWind, kThunder, kFire};
        const char* names[] = {"风", "雷", "火"};
        for (int i = 0; i < 3; ++i) {
            base[i].ID = ids[i];
            base[i].HeroName = names[i];
            base[i].IconRes = "HeroIcon_Placeholder";
            // The ids run from 210001 to 210003, but only the first has an item row and a bag
            // record, so fragments can be counted for Wind alone.
            base[i].DebrisId = 210001 + i;
        }
        std::vector<cfg::Hero::HeroUpLevelCfg> levels(10);
        for (int i = 0; i < 10; ++i) {
            levels[i].Level = i + 1;
            levels[i].TagRes = "HeroLevelIcon_Placeholder";
            levels[i].RankName = fmt::format("练气{}层", i + 1);
            levels[i].RankColor = {"#FFFFFF", "#FF8437"};
            // Index 1 is level 2, so the even levels have a spine and the odd ones an empty name;
            // both forms of a level are therefore available.
            levels[i].LevelSpine = i % 2 ? "HeroLevelSpine" : "";
            // Level 3, for example, costs 30 of item 100008 and 3 of item 100009.
            levels[i].Consumable.push_back(Cost(100008, 10 * (i + 1)));
            levels[i].Consumable.push_back(Cost(100009, i + 1));
        }
        // The edit sees the finished default rows and runs before they are written out, so a test
        // needs to change only the fields it cares about.
        if (levelsEdit) levelsEdit(levels);
        // Thunder's rows are Wind's; only Wind has a talent.
        std::vector<cfg::Hero::HeroUpStarCfg> stars(2);
        stars[0].ID = kWind;
        stars[1].ID = kThunder;
        // Star 1, for example, has a cost of 20, a level limit of 20, 5 attack and 6 HP. Both
        // heroes pay with item 210001. Fire gets no row at all.
        for (cfg::Hero::HeroUpStarCfg& row : stars)
            for (int s = 0; s <= 5; ++s) {
                cfg::Hero::UpStarData& d = row.UpStarData.emplace_back();
                d.StarLevel = s;
                d.Consumables = Cost(210001, 10 * (s + 1));
                d.LevelLimit = 10 * (s + 1);
                d.AttackAddition = 5 * s;
                d.HpAddition = 6 * s;
            }
        std::vector<cfg::Hero::HeroExclusiveKillUpCfg> kills(1);
        kills[0].ID = kWind;
        for (int site = 1; site <= 2; ++site) {
            cfg::Hero::SkillDataS& slot = kills[0].TalentSkillData.emplace_back();
            slot.SiteId = site;
            // The skill id stays the same over all six steps of a slot; the level alone tells the
            // steps apart.
            for (int level = 1; level <= 6; ++level) {
                cfg::Hero::LevelUpSkillS& step = slot.LevelUpSkill.emplace_back();
                step.Id = site == 1 ? kSkillA : kSkillB;
                step.Level = level;
                step.UnLevel = level;
                step.Name = site == 1 ? "剑气" : "雷击";
                step.Icon = "SkillIcon_Placeholder";
            }
        }
        std::vector<cfg::Hero::HeroTalentCfg> talents(1);
        talents[0].ID = kWind;
        cfg::Hero::SkillData& tslot = talents[0].TalentSkillData.emplace_back();
        tslot.SiteId = 1;
        cfg::Hero::LevelUpSkill& tstep = tslot.LevelUpSkill.emplace_back();
        // The step's id is also the key of the talent skill row below, which supplies the icon.
        tstep.Id = kTalent;
        tstep.UnLevel = 3;
        tstep.Level = 1;
        std::vector<cfg::Talent::TalentSkillCfg> talentRows(1);
        talentRows[0].ID = kTalent;
        talentRows[0].AltasName = "SkillIconAtlas";
        talentRows[0].Icon = "SkillIcon_Placeholder";
        std::vector<cfg::Items::ItemCfg> items;
        for (const auto& [id, flag] : std::vector<std::pair<int, const char*>>{
                 {100008, "XuanYuan"}, {100009, "ChiYang"}, {210001, ""}, {210010, ""}}) {
            cfg::Items::ItemCfg& item = items.emplace_back();
            item.ID = id;
            item.Flag = flag;
            item.AltasName = "IconItemAtlas";
            item.Icon = "IconItem_Placeholder";
        }
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::Role::Attr::kBlockName, cfg::WriteTable(attrs)},
            {cfg::Hero::HeroBase::kBlockName, cfg::WriteTable(base)},
            {cfg::Hero::HeroUpLevel::kBlockName, cfg::WriteTable(levels)},
            {cfg::Hero::HeroUpStar::kBlockName, cfg::WriteTable(stars)},
            {cfg::Hero::HeroExclusiveKillUp::kBlockName, cfg::WriteTable(kills)},
            {cfg::Hero::HeroTalent::kBlockName, cfg::WriteTable(talents)},
            {cfg::Talent::TalentSkill::kBlockName, cfg::WriteTable(talentRows)},
            {cfg::Items::Item::kBlockName, cfg::WriteTable(items)}};
        auto tables = std::make_shared<cfg::Tables>();
        // The rows are serialised and loaded again through the normal loader, so a test reads them
        // the way the game reads its tables. A second LoadTables call replaces the whole set, not
        // just the levels.
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    static cfg::item::Simple Cost(std::int32_t id, std::int64_t num) {
        cfg::item::Simple s;
        s.Id = id;
        s.Num = num;
        return s;
    }
    // The defaults describe an unlocked hero at level 1 and star 1. The maximum level of 10 equals
    // the number of level rows, so a screen finds a row for each level up to it.
    static ::App::HeroInfoData Record(std::int32_t id, std::int32_t level = 1, std::int32_t star = 1,
                                      bool unlock = true, std::int32_t maxLevel = 10) {
        ::App::HeroInfoData d;
        d.set_heroid(id);
        d.set_level(level);
        d.set_maxlevel(maxLevel);
        d.set_starlevel(star);
        d.set_unlock(unlock);
        return d;
    }
    static void Skill(::App::HeroInfoData& d, std::int32_t site, std::int32_t level, bool unlocked) {
        ::App::HeroExclusiveKillData* k = d.add_exclusivekilldatalist();
        k->set_siteid(site);
        k->set_level(level);
        // The skill id follows from the slot as in the tables: slot 1 has kSkillA and any other
        // kSkillB.
        k->set_skillid(site == 1 ? kSkillA : kSkillB);
        k->set_isunlock(unlocked);
    }
    // Heroes in this order, the first in battle.
    void Heroes(std::vector<::App::HeroInfoData> records) {
        ::Server::GetHeroDataListResponse list;
        for (std::size_t i = 0; i < records.size(); ++i) {
            // This overwrites whatever flag a record came with, so exactly one hero is in battle
            // unless the list is empty. The records were passed by value, so the caller's copies
            // keep theirs.
            records[i].set_isgointobattle(i == 0);
            *list.add_herodatalist() = records[i];
        }
        heroes->OnGetHeroDataListResponse(list);
    }
    // Each call sends all three records and gives 0 to those not named, so counts from an earlier
    // call do not linger. Bag({{100008, 30}}) leaves 30, 0 and 0. An id outside the three is
    // ignored.
    void Bag(std::map<std::int32_t, std::int64_t> counts) {
        ::Server::GetItemInfoDataListResponse list;
        for (const auto& [id, flag] : std::vector<std::pair<int, const char*>>{
                 {100008, "XuanYuan"}, {100009, "ChiYang"}, {210001, ""}}) {
            ::App::ItemInfoData* r = list.add_iteminfodatalist();
            r->set_id(id);
            r->set_num(counts.contains(id) ? counts[id] : 0);
            r->set_flag(flag);
        }
        Common::ItemManager::Instance()->OnItemInfoDataList(list);
    }

    template <class T>
    std::shared_ptr<T> Open(std::shared_ptr<Oru::Core::UI::UIViewParam> param = {}) {
        return Oru::Test::OpenScreen<T>(std::move(param));
    }
    static std::string TextAt(const Oru::Core::UI::ViewPtr& v, const std::string& path) {
        return Oru::Test::WidgetText(v, path);
    }
    static bool Shown(const Oru::Core::UI::ViewPtr& v, const std::string& path) {
        return Oru::Test::WidgetShown(v, path);
    }
    static void Click(const Oru::Core::UI::ViewPtr& v, const std::string& path) {
        const auto node = Oru::Test::FindWidget(v, path);
        // A failed assertion here returns from Click only; the test is marked as failed but goes
        // on with its next line.
        ASSERT_TRUE(node.IsSet()) << path;
        node->GetComponent<Vell::Button>()->onClick.Invoke();
    }
    // The animation a UI skeleton at the path is playing, or "".
    static std::string Playing(const Vell::Ref<Vell::GameObject>& node) {
        // Activity is tested over the whole hierarchy, so a skeleton under a hidden parent counts
        // as playing nothing, even if it has an animation set.
        if (!node.IsSet() || !node->activeInHierarchy()) return "";
        const auto skeleton = node->GetComponent<Vell::SkeletonGraphic>();
        return skeleton.IsSet() && skeleton->valid() ? skeleton->currentAnimationName() : "";
    }
    static bool Grey(const Oru::Core::UI::ViewPtr& v, const std::string& path) {
        const auto node = Oru::Test::FindWidget(v, path);
        // A widget counts as grey when its image has a material assigned. A path that finds
        // nothing gives false, so expecting "not grey" does not prove that the widget exists.
        return node.IsSet() && node->GetComponent<Vell::Image>()->material.IsSet();
    }

    HeroSystem* heroes = nullptr;
    std::vector<std::string> sent;
    std::vector<std::string> toasts;
    std::vector<HeroSkillTipsArgs> tips;
    std::vector<std::int32_t> modelShown;
    std::size_t logsBefore = 0;
};

}  // namespace App::Runtime::Heroes::Test
