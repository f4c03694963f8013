/*
 * Opens the hero screens on a logged-in client and checks what their nodes show: the skill and
 * talent tips, the grid of all heroes and the shard conversion. The fixture writes its own skill
 * and talent tables, and PreparedHeroes builds the one hero list that goes to both the server's
 * store and the client, so the expected texts follow from those two places. Each test calls Login
 * before it opens a screen, because the screens show the hero that Login puts into the model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/Views/HeroAllAttrView.h"
#include "App/Runtime/Heroes/Views/HeroConversionView.h"
#include "App/Runtime/Heroes/Views/HeroSkillTipsView.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Vell/Core/Engine.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Heroes::Test {
namespace {

using cfg::Role::AttrType;

::App::AttrData Attr(AttrType type, std::int64_t value) {
    ::App::AttrData a;
    a.set_attrtype(static_cast<std::int32_t>(type));
    a.set_value(value);
    return a;
}

// Hero 1 holds skill 8 (slot 1, level 2 of 3 steps unlocked at hero levels
// 1, 10 and 20) and the locked skill 9 (slot 2, 2 steps at levels 5 and 15);
// talent 51 (slot 1, step 1 of 2: stars 1 and 3) is activated, talent 52
// (slot 2, its only step: star 2) is not.
class HeroScreensTest : public Progression::Test::SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        std::vector<cfg::Hero::HeroExclusiveKillUpCfg> kills(1);
        kills[0].ID = 1;
        // Adds one skill slot whose step n is unlocked at hero level unLevels[n - 1]. The name
        // carries slot and step, so slot 1 with {1, 10, 20} yields 剑意1-1 to 剑意1-3, and a test can
        // see from the name alone which step a tip picked.
        auto slot = [&](std::int32_t site, std::vector<std::int32_t> unLevels) {
            cfg::Hero::SkillDataS& s = kills[0].TalentSkillData.emplace_back();
            s.SiteId = site;
            for (std::size_t i = 0; i < unLevels.size(); ++i) {
                cfg::Hero::LevelUpSkillS& step = s.LevelUpSkill.emplace_back();
                step.Level = static_cast<std::int32_t>(i + 1);
                step.UnLevel = unLevels[i];
                step.Name = "剑意" + std::to_string(site) + "-" + std::to_string(i + 1);
                step.Desc = "剑气伤害提升";
                step.Icon = "Skill_10001";
            }
        };
        slot(1, {1, 10, 20});
        slot(2, {5, 15});
        std::vector<cfg::Hero::HeroTalentCfg> talents(1);
        talents[0].ID = 1;
        // Here UnLevel holds a star and not a hero level, and each step is a talent of its own:
        // slot 1 goes from talent 51 at star 1 to talent 53 at star 3. Each id needs a row in the
        // talent table below, where the tip's name comes from.
        auto talentSlot = [&](std::int32_t site, std::vector<std::pair<std::int32_t, std::int32_t>> steps) {
            cfg::Hero::SkillData& s = talents[0].TalentSkillData.emplace_back();
            s.SiteId = site;
            for (const auto& [id, star] : steps) {
                cfg::Hero::LevelUpSkill& step = s.LevelUpSkill.emplace_back();
                step.Id = id;
                step.UnLevel = star;
            }
        };
        talentSlot(1, {{51, 1}, {53, 3}});
        talentSlot(2, {{52, 2}});
        std::vector<cfg::Talent::TalentSkillCfg> rows;
        for (const std::int32_t id : {51, 52, 53}) {
            cfg::Talent::TalentSkillCfg& t = rows.emplace_back();
            t.ID = id;
            t.Name = "天赋" + std::to_string(id);
            t.Des = "攻击提升";
            t.AltasName = "TalentSkillAtlas";
            t.Icon = "Talent_1";
        }
        Oru::App::Config::ConfigManager::SetTables(ConfigTest::ContainerTablesWith(
            ORU_PLAYSERVER_DESIGN_DATA, {{cfg::Hero::HeroExclusiveKillUp::kBlockName, cfg::WriteTable(kills)},
                                         {cfg::Hero::HeroTalent::kBlockName, cfg::WriteTable(talents)},
                                         {cfg::Talent::TalentSkill::kBlockName, cfg::WriteTable(rows)}}));
        // The list is built when the hook runs, not here, so it takes the value heroUnlocked has
        // at that moment. The stored record is the serialized reply message itself.
        prepare = [this](PlayServer::PlayerStore& store, std::int64_t userId) {
            store.SaveRecord(userId, PlayServer::Records::kHeroes.key, PreparedHeroes().SerializeAsString());
        };
    }

    // The server fills a hero's skill and talent lists from its own design
    // data; the tips here explain this fixture's, so the client is handed the
    // prepared list as the server's reply once logged in.
    void Login() {
        SideScreensFixture::Login();
        GameArchitecture::Interface().GetSystem<HeroSystem>()->OnGetHeroDataListResponse(PreparedHeroes());
    }

    ::Server::GetHeroDataListResponse PreparedHeroes() const {
        ::Server::GetHeroDataListResponse list;
        ::App::HeroInfoData& h = *list.add_herodatalist();
        h.set_heroid(1);
        h.set_level(12);
        h.set_maxlevel(30);
        h.set_unlock(heroUnlocked);
        h.set_starlevel(2);
        h.set_isgointobattle(true);
        *h.add_heroattrdata() = Attr(AttrType::Attack, 232);
        *h.add_heroattrdata() = Attr(AttrType::HP, 2320);
        auto skill = [&](std::int32_t site, std::int32_t id, std::int32_t level, bool unlocked) {
            auto* s = h.add_exclusivekilldatalist();
            s->set_siteid(site);
            s->set_skillid(id);
            s->set_level(level);
            s->set_isunlock(unlocked);
        };
        skill(1, 8, 2, true);
        // Skill 9 is locked although hero level 12 is past its first step at level 5, and talent
        // 52 below is inactive although star level 2 meets its star 2. The tips therefore have to
        // follow the flags of the record and not a comparison with the tables.
        skill(2, 9, 0, false);
        auto talent = [&](std::int32_t site, std::int32_t id, std::int32_t level, bool activated) {
            auto* t = h.add_ownedtalentdatalist();
            t->set_siteid(site);
            t->set_talentid(id);
            t->set_level(level);
            t->set_isactivate(activated);
        };
        talent(1, 51, 1, true);
        talent(2, 52, 0, false);
        return list;
    }

    static std::shared_ptr<HeroSkillTipsViewParam> Tip(std::int32_t type, std::int32_t id,
                                                       std::int32_t site) {
        // Type 1 asks for a skill and 2 for a talent. subType and UpTipItemData are left alone
        // here; the raise cases fill them in afterwards to pick the left or right icon.
        auto p = std::make_shared<HeroSkillTipsViewParam>();
        p->HeroId = 1;
        p->iType = type;
        p->Id = id;
        p->SiteId = site;
        return p;
    }
    static float Height(const std::shared_ptr<Oru::Core::UI::UIView>& view) {
        return Find(view, "Bg")->GetComponent<Vell::RectTransform>()->sizeDelta().y;
    }
    static float DescHeight(const std::shared_ptr<Oru::Core::UI::UIView>& view) {
        return Find(view, "Bg/SkillDesc")->GetComponent<Vell::UI::Text>()->preferredHeight();
    }
    static void Bag(std::int64_t shards) {
        ::Server::GetItemInfoDataListResponse list;
        auto* r = list.add_iteminfodatalist();
        r->set_id(HeroSystem::kUniversalShardId);
        r->set_num(shards);
        // The item manager has to take the new list before the event goes out, because the event
        // makes an open screen read the count again. The other way round it would redraw the old
        // one.
        Common::ItemManager::Instance()->OnItemInfoDataList(list);
        Oru::Core::EventSystems::TypeEventSystem::Global().Send(Common::UpdateItemDataEvent{});
    }

    bool heroUnlocked = true;
};

// Height of the tip's Bg when the description has its authored height and the condition line is
// hidden. Showing that line adds kLine.
constexpr float kAuthored = 300;
constexpr float kLine = HeroSkillTipsView::kTipsLineHeight;

TEST_F(HeroScreensTest, ATipExplainsItsSkillOrTalentAndItsNextStep) {
    Login();
    auto row = [](std::int32_t left, std::int32_t right, bool unlocked) {
        UpTipItemData r;
        r.LeftLevel = left;
        r.RightLevel = right;
        r.IsUnLock = unlocked;
        r.HeroId = 1;
        r.SiteId = 1;
        return r;
    };
    const struct Case {
        const char* name;
        std::shared_ptr<HeroSkillTipsViewParam> param;
        const char* level;  // null: hidden
        const char* tips;   // null: the condition line and its separator hidden
        bool lock, talentLock;
        bool grey;  // the icon in the controller's grey material
        const char* name_;
    } cases[] = {
        {"an open skill below its last level", Tip(1, 8, 1), "Lv.2", "当英雄等级达到Lv.20效果提升", false,
         false, false, "<color=#FE7A2B>剑意1-2</color>"},
        {"a locked skill", Tip(1, 9, 2), "<color=#ff0000>未解锁</color>", "当英雄等级达到Lv.5解锁", false,
         false, true, "<color=#FE7A2B>剑意2-1</color>"},
        {"a raise's right icon at the last level",
         [&] {
             // Id stays 0 for a raise: the site and the level picked by subType are enough to find
             // the step. subType 2 takes RightLevel, here 3, which is the last step, so there is
             // no further condition to show.
             auto p = Tip(1, 0, 1);
             p->UpTipItemData = row(2, 3, true);
             p->subType = 2;
             return p;
         }(),
         "Lv.3", nullptr, false, false, false, "<color=#FE7A2B>剑意1-3</color>"},
        {"a raise's left icon",
         [&] {
             // subType 1 takes LeftLevel, here 2, so the tip reads like that of the open skill at
             // level 2: step 3 comes next and needs hero level 20.
             auto p = Tip(1, 0, 1);
             p->UpTipItemData = row(2, 3, true);
             p->subType = 1;
             return p;
         }(),
         "Lv.2", "当英雄等级达到Lv.20效果提升", false, false, false, "<color=#FE7A2B>剑意1-2</color>"},
        {"a level past the table's last step",
         [&] {
             // Slot 1 has 3 steps, so level 5 finds none. The level is still shown, the name is
             // empty between its colour tags, and no next step is announced.
             auto p = Tip(1, 0, 1);
             p->UpTipItemData = row(4, 5, true);
             p->subType = 2;
             return p;
         }(),
         "Lv.5", nullptr, false, false, false, "<color=#FE7A2B></color>"},
        {"a negative level sent for an open skill",
         [&] {
             // A level below the first step has to behave like one past the last: -1 is shown as
             // sent, but it finds no step and must not become an index into the list.
             auto p = Tip(1, 0, 1);
             p->UpTipItemData = row(-1, 0, true);
             p->subType = 1;
             return p;
         }(),
         "Lv.-1", nullptr, false, false, false, "<color=#FE7A2B></color>"},
        {"an activated talent", Tip(2, 51, 1), nullptr, "当英雄等级达到Lv.3效果提升", false, false, false,
         "<color=#F5B834>天赋51</color>"},
        {"a talent not activated, its slot's last step", Tip(2, 52, 2), "<color=#FF0000>未解锁</color>",
         nullptr, true, true, true, "<color=#F5B834>天赋52</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = Open<HeroSkillTipsView>(c.param);
        ASSERT_TRUE(view);
        EXPECT_EQ(TextAt(view, "Bg/SkillName"), c.name_);
        EXPECT_EQ(Shown(view, "Bg/SkillLevel"), c.level != nullptr);
        if (c.level) {
            EXPECT_EQ(TextAt(view, "Bg/SkillLevel"), c.level);
        }
        EXPECT_EQ(Shown(view, "Bg/TipsText"), c.tips != nullptr);
        EXPECT_EQ(Shown(view, "Bg/XianObj"), c.tips != nullptr);
        if (c.tips) {
            EXPECT_EQ(TextAt(view, "Bg/TipsText"), c.tips);
        }
        // Both lock marks belong to talents: the locked skill is grey and says 未解锁 but shows
        // neither of them.
        EXPECT_EQ(Shown(view, "Bg/SkillIcon/SuoObj"), c.lock);
        EXPECT_EQ(Shown(view, "Bg/TalentLock"), c.talentLock);
        const Vell::Ref<Vell::Object> material =
            Find(view, "Bg/SkillIcon")->GetComponent<Vell::Image>()->material;
        EXPECT_EQ(material.IsSet() ? material->name() : "none", c.grey ? "UIGray" : "none");
        if (c.talentLock) {
            EXPECT_EQ(TextAt(view, "Bg/TalentLock/TalentLockText"), "2星解锁");
        }
        // The panel grows by the text's preferred height, cut to a whole number, minus the
        // authored height; a preferred height of 47.8 would count as 47. The cut has to come
        // before the subtraction here too, since the heights are compared exactly.
        const float desc = static_cast<float>(static_cast<std::int32_t>(DescHeight(view))) -
                           HeroSkillTipsView::kAuthoredDescHeight;
        EXPECT_EQ(Height(view), kAuthored + (c.tips ? kLine : 0) + desc);
        // An open tip is shown again by the next Open instead of being made anew, so each case
        // closes its own and gives the closing two frames.
        view->Close(true);
        Frames(2);
    }
}

TEST_F(HeroScreensTest, ATipShownAgainKeepsItsPanelHeight) {
    Login();
    const auto first = Open<HeroSkillTipsView>(Tip(1, 8, 1));
    ASSERT_TRUE(first);
    const float height = Height(first);
    // Without growth the comparison below would prove nothing. A tip that added its extra height
    // to the current panel, and not to the authored height, would be taller the second time.
    EXPECT_GT(height, kAuthored);
    const auto again = Open<HeroSkillTipsView>(Tip(1, 8, 1));
    ASSERT_EQ(again, first) << "the open tip is shown again";
    EXPECT_EQ(Height(again), height);
    again->Close(true);
    Frames(2);
    // A hero the model lacks shows nothing and the panel at its authored height.
    auto unknown = Tip(1, 8, 1);
    unknown->HeroId = 99;
    const auto empty = Open<HeroSkillTipsView>(unknown);
    ASSERT_TRUE(empty);
    EXPECT_EQ(Height(empty), kAuthored);
    EXPECT_EQ(TextAt(empty, "Bg/SkillName"), "");
}

TEST_F(HeroScreensTest, TheGridShowsEveryHeroOfTheTableAndALockedOneGreyWithoutValues) {
    Login();
    // The pointers belong to the grid's holders, so they are fetched again after the view is
    // reopened. The cast relies on the grid holding nothing but HeroAttrItem cells.
    auto cells = [](const std::shared_ptr<HeroAllAttrView>& view) {
        std::vector<HeroAttrItem*> out;
        const auto grid = Find(view, "Bg/GridView")->GetComponent<HeroAllAttrGridView>();
        for (const auto& h : grid->visibleHolders()) out.push_back(static_cast<HeroAttrItem*>(h.get()));
        return out;
    };
    auto view = Open<HeroAllAttrView>();
    ASSERT_TRUE(view);
    auto shown = cells(view);
    ASSERT_EQ(shown.size(), 1u) << "one cell per hero of the hero table";
    const HeroAttrItem& open = *shown[0];
    EXPECT_EQ(TextAt(open, "Level"), "Lv.12");
    EXPECT_EQ(TextAt(open, "AttrContent/SkillLevel/Value"), "Lv.2");
    EXPECT_EQ(TextAt(open, "AttrContent/Attack/Value"), "232");
    EXPECT_EQ(TextAt(open, "AttrContent/HP/Value"), "2320");
    // With one unlocked hero the totals equal that hero's own values.
    EXPECT_EQ(TextAt(view, "Bg/AllHeroAttack/Value"), "232");
    EXPECT_EQ(TextAt(view, "Bg/AllHeroHP/Value"), "2320");
    // Star level 2 lights the first star but not the second.
    for (const auto& [path, on] : std::vector<std::pair<std::string, bool>>{{"StarList", true},
                                                                            {"StarList/Star1/star", true},
                                                                            {"StarList/Star2/star", false},
                                                                            {"HeroIconBg/Suo", false},
                                                                            {"LevelTips", false},
                                                                            {"AttrContent", true}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Shown(open, path), on);
    }
    EXPECT_FALSE(open.HeroIcon->material.IsSet());
    Click(view, "Bg/SureBtn");
    Frames(2);
    EXPECT_FALSE(IsOpen<HeroAllAttrView>());

    // The flag is changed in the model directly and no event is sent, so the new state can show
    // only because a view opened afterwards reads the model again.
    GameArchitecture::Interface().GetModel<HeroModel>()->Find(1)->Data.set_unlock(false);
    view = Open<HeroAllAttrView>();
    ASSERT_TRUE(view);
    shown = cells(view);
    ASSERT_EQ(shown.size(), 1u);
    const HeroAttrItem& locked = *shown[0];
    for (const auto& [path, on] : std::vector<std::pair<std::string, bool>>{{"StarList", false},
                                                                            {"Level", false},
                                                                            {"HeroIconBg/Suo", true},
                                                                            {"LevelTips", true},
                                                                            {"AttrContent", false}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Shown(locked, path), on);
    }
    ASSERT_TRUE(locked.HeroIcon->material.IsSet());
    EXPECT_EQ(locked.HeroIcon->material->name(), "UIGray") << "the grey the icon carries in the asset";
    EXPECT_EQ(TextAt(view, "Bg/AllHeroAttack/Value"), "0") << "a locked hero counts for nothing";
}

// The conversions the hero system sends.
struct RecordingApi : HeroApi {
    // Borrowed, not owned: the list has to outlive the last request made through this api.
    std::vector<std::pair<std::int32_t, std::int32_t>>* sent;
    explicit RecordingApi(std::vector<std::pair<std::int32_t, std::int32_t>>* s) : sent(s) {}
    void HeroConversionRequest(std::int32_t debris, std::int32_t count) override {
        sent->emplace_back(debris, count);
    }
};

TEST_F(HeroScreensTest, ConversionCountsTheUniversalShardsAndRefusesWithoutEnough) {
    Login();
    auto* heroes = GameArchitecture::Interface().GetSystem<HeroSystem>();
    std::vector<std::pair<std::int32_t, std::int32_t>> sent;
    std::vector<std::string> toasts;
    // Replaced after Login, so neither list holds anything from logging in.
    heroes->SetApi(std::make_unique<RecordingApi>(&sent));
    heroes->Hooks.Toast = [&toasts](const std::string& text) { toasts.push_back(text); };
    auto param = std::make_shared<HeroConversionViewParam>();
    param->Hero = *GameArchitecture::Interface().GetModel<HeroModel>()->HeroDict.Find(1);
    const auto view = Open<HeroConversionView>(param);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Bg/NumText"), "剩余万能碎片数量：0");
    // The left button converts one shard and the right one ten. With none held, both are refused
    // before a request is made.
    Click(view, "Bg/LeftBtn");
    Click(view, "Bg/RightBtn");
    EXPECT_EQ(toasts, (std::vector<std::string>{"万能碎片不足", "万能碎片不足"}));
    EXPECT_TRUE(sent.empty());

    Bag(7);
    EXPECT_EQ(TextAt(view, "Bg/NumText"), "剩余万能碎片数量：7") << "an item update refreshes the count";
    // Seven shards cover the one but not the ten, so only the left click sends. The right click
    // adds the third toast to the two from the clicks at zero.
    Click(view, "Bg/LeftBtn");
    Click(view, "Bg/RightBtn");
    // Hero 1's shards are item 103.
    EXPECT_EQ(sent, (std::vector<std::pair<std::int32_t, std::int32_t>>{{103, 1}}));
    EXPECT_EQ(toasts.size(), 3u) << "ten of seven is refused";
}

TEST_F(HeroScreensTest, IdleFramesWithTheScreensOpenAllocateNothing) {
    Login();
    auto conversion = std::make_shared<HeroConversionViewParam>();
    conversion->Hero = *GameArchitecture::Interface().GetModel<HeroModel>()->HeroDict.Find(1);
    ASSERT_TRUE(Open<HeroAllAttrView>());
    ASSERT_TRUE(Open<HeroConversionView>(conversion));
    ASSERT_TRUE(Open<HeroSkillTipsView>(Tip(1, 8, 1)));
    // Opening a screen allocates, so counting starts only once the screens have settled and two
    // more frames have passed.
    ASSERT_TRUE(Settled());
    Frames(2);
    using Progression::Test::ThreadAllocations;
    // The result counts steps and not single allocations: 0 means that none of the 120 steps
    // allocated.
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test
