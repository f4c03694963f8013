/*
 * Runs the real pet and wing models and systems in a small architecture of their own, with fakes
 * for what they ask of other features. Requests end up in `sent` with their callbacks, while
 * toasts, tracking and events go into the single list `log`, so a test can check their order
 * against each other. A test sets the fakes, `gold` and `bag`, calls a system, then uses Answer to
 * play the server. Extra tables and wing tasks must be given before SetUp runs, because it loads
 * the tables first.
 */
#pragma once
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/CheatQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Growth/Pets/PetEvents.h"
#include "App/Runtime/Growth/Pets/PetModel.h"
#include "App/Runtime/Growth/Pets/PetSystem.h"
#include "App/Runtime/Growth/Wings/WingEvents.h"
#include "App/Runtime/Growth/Wings/WingModel.h"
#include "App/Runtime/Growth/Wings/WingSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Growth/GrowthReply.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Growth::Test {

using cfg::TypeQuality;
using cfg::Role::AttrType;

// The pets and wings alone, with what they read of other features faked.
class GrowthArchitecture : public Oru::Core::Architecture::Architecture<GrowthArchitecture> {
protected:
    void Init() override {
        // Each reads the other through the query it answers as, as the installs register them.
        auto wings = std::make_shared<WingModel>();
        // The same object is registered as a model and as a query, so what the other side reads is
        // always the live state and not a copy.
        auto pets = std::make_shared<PetModel>();
        RegisterModel(wings);
        RegisterModel(pets);
        RegisterUtility<Common::IHighestWingQueries>(wings);
        RegisterUtility<Common::IPetCountQueries>(pets);
        RegisterUtility<Common::IPetLevelQueries>(pets);
        // Systems come after the models and queries, so these are already registered when a system
        // is added.
        RegisterSystem(std::make_shared<WingSystem>());
        RegisterSystem(std::make_shared<PetSystem>());
    }
};

// A pet without an entry adds 0, so a test names only the pets it cares about.
struct FakeTalents final : Common::IPetTalentQueries {
    std::map<std::int32_t, float> crit;
    float GetPetUpLevelAddHeroCritAttr(std::int32_t petId) const override {
        const auto it = crit.find(petId);
        return it == crit.end() ? 0.0f : it->second;
    }
};

// One object answers both queries from plain fields. A change a test makes shows at the next call,
// and the untouched fake means no suit and zero levels.
struct FakeEquip final : Common::IEquipWingTaskQueries, Common::IEquipSuitPieceQueries {
    std::vector<Common::SuitPiece> pieces;  // the selected suit
    std::int32_t strength = 0;
    std::int32_t resonance = 0;
    std::int32_t SumStrengthLevel() const override { return strength; }
    std::int32_t ResonanceLevel() const override { return resonance; }
    std::vector<Common::SuitPiece> SelectSuitPieces() const override { return pieces; }
};

// The chapter being played is the one after the highest passed: 4 passed gives 4 and 5, and the
// default gives 0 and 1.
struct FakeChapters final : Common::IChapterQueries {
    std::int32_t passed = 0;
    std::int32_t PassHighestChapter() const override { return passed; }
    std::int32_t PassingChapter() const override { return passed + 1; }
};

// The count comes from the list, so the two queries cannot disagree: levels {3, 1} give a count of
// 2.
struct FakeCheats final : Common::ICheatsCountQueries, Common::ICheatsLevelQueries {
    std::vector<std::int32_t> levels;
    std::vector<std::int32_t> OwnedCheatLevels() const override { return levels; }
    std::int32_t GetAlreadyHaveCheatsCount() const override {
        return static_cast<std::int32_t>(levels.size());
    }
};

// One request as the server would get it, and its callback.
struct SentRequest {
    // The request name, then its argument if it has one, as in "PetLevelUp 3".
    std::string what;
    Oru::App::ReplyCallback callback;
};

// Records and returns without running the callback, so the system stays in its waiting state until
// the test answers.
class RecordingPetApi final : public PetApi {
public:
    explicit RecordingPetApi(std::vector<SentRequest>* sent) : sent_(sent) {}
    void GetAllPetData(Oru::App::ReplyCallback cb) override {
        sent_->push_back({"GetAllPetData", std::move(cb)});
    }
    void PetLevelUp(std::int32_t cid, Oru::App::ReplyCallback cb) override {
        sent_->push_back({fmt::format("PetLevelUp {}", cid), std::move(cb)});
    }
    void SetBattlePet(std::int32_t cid, Oru::App::ReplyCallback cb) override {
        sent_->push_back({fmt::format("SetBattlePet {}", cid), std::move(cb)});
    }
    void PetQuickLevelUp(Oru::App::ReplyCallback cb) override {
        sent_->push_back({"PetQuickLevelUp", std::move(cb)});
    }

private:
    std::vector<SentRequest>* sent_;
};

class RecordingWingApi final : public WingApi {
public:
    // The fixture hands this the same list as the pet recorder, so the order of requests across
    // both features can be seen.
    explicit RecordingWingApi(std::vector<SentRequest>* sent) : sent_(sent) {}
    void WearWing(std::int32_t cid, Oru::App::ReplyCallback cb) override {
        sent_->push_back({fmt::format("WearWing {}", cid), std::move(cb)});
    }
    void UnlockWing(std::int32_t cid, Oru::App::ReplyCallback cb) override {
        sent_->push_back({fmt::format("UnlockWing {}", cid), std::move(cb)});
    }
    void UseWingSpiritItem(std::int32_t id, Oru::App::ReplyCallback cb) override {
        sent_->push_back({fmt::format("UseWingSpiritItem {}", id), std::move(cb)});
    }
    void QuickUseWingSpiritItem(Oru::App::ReplyCallback cb) override {
        sent_->push_back({"QuickUseWingSpiritItem", std::move(cb)});
    }

private:
    std::vector<SentRequest>* sent_;
};

// `cid` is the pet's own id, not that of its item: pet 1 goes with item 101.
inline ::App::PetInfoData Pet(std::int32_t cid, std::int32_t level, std::int64_t count, bool battle = false) {
    ::App::PetInfoData p;
    p.set_cid(cid);
    p.set_level(level);
    p.set_count(count);
    p.set_isbattle(battle);
    return p;
}

// One entry of the spirit uses as the message carries them: the key is the spirit id, the value
// how often it was used. Uses(201, 3) equals that spirit's UseCount in the table.
inline ::App::DictionaryKeyIntValueIntData Uses(std::int32_t spirit, std::int32_t count) {
    ::App::DictionaryKeyIntValueIntData d;
    d.set_key(spirit);
    d.set_value(count);
    return d;
}

// Pets 1 (R, item quality R), 2 (SR) and 3 (SSR, item quality SR, no talent row) at levels 0
// to 5, each step costing one copy and 100 x (level + 1) gold of its colour
// column times the quality; wings 0 to 3 (青羽, 赤羽, 金羽, 紫羽; two a step); spirits 201 (attack 50 a use,
// three uses) and 202 (crit damage 15 hundredths of a percent a use, two uses).
class GrowthTest : public Vell::Test::EngineTest {
protected:
    // Levels start at 0, so there are six attribute rows but only five cost rows.
    static constexpr std::int32_t kMaxLevel = 5;

    void SetUp() override {
        EngineTest::SetUp();
        LoadTables();
        auto& a = GrowthArchitecture::Interface();
        // The fakes are registered before MakeSureArchitecture, so the queries can be found once
        // the architecture is up.
        a.RegisterUtility<Common::IPetTalentQueries>(talents);
        // The same fake goes in under both interfaces; two objects would let strength and suit
        // pieces drift apart.
        a.RegisterUtility<Common::IEquipWingTaskQueries>(equip);
        a.RegisterUtility<Common::IEquipSuitPieceQueries>(equip);
        a.RegisterUtility<Common::IChapterQueries>(chapters);
        a.RegisterUtility<Common::ICheatsCountQueries>(cheats);
        a.RegisterUtility<Common::ICheatsLevelQueries>(cheats);
        GrowthArchitecture::MakeSureArchitecture();
        petModel = a.GetModel<PetModel>();
        pets = a.GetSystem<PetSystem>();
        wingModel = a.GetModel<WingModel>();
        wings = a.GetSystem<WingSystem>();
        pets->SetApi(std::make_unique<RecordingPetApi>(&sent));
        wings->SetApi(std::make_unique<RecordingWingApi>(&sent));
        PetSystemHooks& p = pets->Hooks;
        p.Toast = [this](const std::string& t) { log.push_back("toast " + t); };
        // Reads the member at each call, so a test can change `gold` after SetUp.
        p.GoldHeld = [this] { return gold; };
        // Gives one line such as "track name key=value", with the properties in the order the
        // container yields them.
        p.Track = [this](const std::string& name, const Oru::App::Stats::StatsProperties& props) {
            std::string line = "track " + name;
            for (const auto& [k, v] : props) line += " " + k + "=" + Oru::App::Stats::ToText(v);
            log.push_back(line);
        };
        WingSystemHooks& w = wings->Hooks;
        // Copies the pet hook, so it must follow the assignment above. Toasts of both features
        // therefore look alike in the log.
        w.Toast = p.Toast;
        // Texts shown one by one make a single line, with the height first: height 1.5 and texts a
        // and b give "toasts 1.5: a b".
        w.ToastOneByOne = [this](const std::vector<std::string>& texts, float height) {
            std::string line = fmt::format("toasts {}:", height);
            for (const auto& t : texts) line += " " + t;
            log.push_back(line);
        };
        // Indexing adds a zero entry for an unknown id, so merely asking for an item can make
        // `bag` grow.
        w.ItemCount = [this](std::int32_t id) { return bag[id]; };
        w.Track = p.Track;
        // Listening begins after the architecture is made, so events raised during its start do
        // not reach the log.
        Listen<PetLevelUpEvent>("level event");
        Listen<PetLevelUpRedDotEvent>("pet dot");
        Listen<SetBattlePetEvent>("battle pet event");
        Listen<Common::CombatCapacityChangeEvent>("power");
        Listen<WearWingEvent>("wear event");
        Listen<UnlockWingEvent>("unlock event");
        Listen<CheckWingRedDotEvent>("wing dot");
        Listen<UseSpiritEvent>("spirit event");
    }

    void TearDown() override {
        // The handlers hold `this`. Left registered, a later event would write into the log of a
        // fixture that is gone.
        for (auto& s : subs) s->Unregister();
        EngineTest::TearDown();
    }

    // The event type must be spelled out at the call, as no argument gives it away. Only the label
    // is logged; the event's contents are dropped.
    template <class E>
    void Listen(std::string name) {
        // The label is captured by value because the parameter ends with this call.
        subs.push_back(GrowthArchitecture::Interface().RegisterEvent<E>(
            [this, name](const E&) { log.push_back(name); }));
    }

    // Builds each table as rows, writes them to bytes and loads them as one set. The row vectors
    // are linked by ids, so changing an id in one means changing it in those that name it.
    void LoadTables() {
        std::vector<cfg::Items::ItemCfg> items(5);
        // The order matters: the first three are the pets' items and the last two the spirits',
        // and the code below picks them by index. Item 103 is SR while pet 3 is SSR, so a test can
        // tell which of the two qualities a rule reads.
        const std::pair<std::int32_t, TypeQuality> itemRows[] = {{101, TypeQuality::R},
                                                                 {102, TypeQuality::SR},
                                                                 {103, TypeQuality::SR},
                                                                 {201, TypeQuality::R},
                                                                 {202, TypeQuality::R}};
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].ID = itemRows[i].first;
            items[i].Quality = itemRows[i].second;
            items[i].Type = i < 3 ? 7 : 0;  // the pets' items are of the pet kind
        }
        items[3].Flag = "WingSpiritA";
        items[4].Flag = "WingSpiritB";
        std::vector<cfg::Pets::PetCfg> petRows(3);
        const char* names[] = {"火狐", "雷鸟", "冰龙"};
        for (int i = 0; i < 3; ++i) {
            petRows[i].ID = i + 1;
            petRows[i].ItemID = 101 + i;
            petRows[i].Name = names[i];
            // Relies on R, SR and SSR having the values 1, 2 and 3.
            petRows[i].PetQuality = static_cast<TypeQuality>(i + 1);
        }
        // Pets 1 and 2 show the shipped placeholder model; pet 3 has none.
        petRows[0].ModelRes = petRows[1].ModelRes = "Pet_FireFox";
        std::vector<cfg::Pets::PetLevelUpAttrCfg> attrs(kMaxLevel + 1);
        std::vector<cfg::Pets::PetLevelUpCostCfg> costs(kMaxLevel);
        for (int l = 0; l <= kMaxLevel; ++l) {
            auto& a = attrs[l];
            a.PetLevel = l;
            // Each value is the column's base times (level + 1), and HP is ten times attack. At
            // level 2 purple has attack 900 and HP 9000.
            a.GreenPetAttack = 100 * (l + 1), a.GreenPetHP = 1000 * (l + 1);
            a.BluePetAttack = 200 * (l + 1), a.BluePetHP = 2000 * (l + 1);
            a.PurplePetAttack = 300 * (l + 1), a.PurplePetHP = 3000 * (l + 1);
            a.OrangePetAttack = 400 * (l + 1), a.OrangePetHP = 4000 * (l + 1);
            // The top level has no next step and so no cost row.
            if (l == kMaxLevel) continue;
            auto& c = costs[l];
            // The row is keyed by the level the step starts from: going from 2 to 3 reads row 2
            // and costs 300 green, 600 blue, 900 purple or 1200 orange.
            c.PetLevel = l;
            c.CostPetCount = 1;
            c.CostGreenQualityGold = 100 * (l + 1), c.CostBlueQualityGold = 200 * (l + 1);
            c.CostPurpleQualityGold = 300 * (l + 1), c.CostOrangeQualityGold = 400 * (l + 1);
        }
        std::vector<cfg::Pets::PetTalentCfg> talentRows(2);
        talentRows[0].PetID = 1;
        // Only the first element names its type; the others take it from there. The last talent
        // opens at level 5, the top level, so pet 1 has all three only when fully raised.
        for (const auto& [id, level] : {std::pair{11, 2}, {12, 3}, {13, 5}}) {
            auto& t = talentRows[0].LockTalent.emplace_back();
            t.TalentId = id;
            t.UnLockLevel = level;
        }
        talentRows[1].PetID = 2;
        talentRows[1].LockTalent.emplace_back().TalentId = 21;
        talentRows[1].LockTalent.back().UnLockLevel = 1;

        // One plain and one percentage attribute, the same two that the spirits below add.
        std::vector<cfg::Role::AttrCfg> attrTypes(2);
        attrTypes[0].ID = 1, attrTypes[0].Key = AttrType::Attack, attrTypes[0].Name = "攻击";
        attrTypes[1].ID = 13, attrTypes[1].Key = AttrType::CritHurtP, attrTypes[1].Name = "暴伤";
        attrTypes[1].IsPercentage = 1;

        std::vector<cfg::WingCfg> wingRows(4);
        const char* wingNames[] = {"青羽", "赤羽", "金羽", "紫羽"};
        for (int id = 0; id < 4; ++id) {
            wingRows[id].Id = id;
            // Ids count from 0 and fill each step in turn: id 1 is step 0 level 2, id 2 is step 1
            // level 1.
            wingRows[id].Level.Step = id / 2;
            wingRows[id].Level.Level = id % 2 + 1;
            // Gives 1.0, 1.5, 2.0 and 2.5, so each wing changes the ratio.
            wingRows[id].UseSpiritItemLimitRatio = 1.0f + 0.5f * static_cast<float>(id);
            wingRows[id].WingName = wingNames[id];
            wingRows[id].WingMdoel = cfg::Text(fmt::format("WingModel{}", id));
            wingRows[id].WingWinRes = id == 0 ? "Wing_None" : "Wing_QingYu";
            wingRows[id].WingHalfRes = "WingView_Placeholder";
        }
        // The four numbers all differ, so a result shows which wing and which of its two fields
        // went in. Wings 0 and 3 keep the default.
        wingRows[1].PropertyEnhance = 20;
        wingRows[1].UnBattlePropertyEnhance = 50;
        wingRows[2].PropertyEnhance = 30;
        wingRows[2].UnBattlePropertyEnhance = 60;
        // The key is used as an index without a check, so it must be 0 to 3. The tasks are moved
        // out, which is why the map is cleared afterwards; loading a second time would give rows
        // without tasks.
        for (auto& row : wingTasks) wingRows[row.first].WingTasks = std::move(row.second);
        wingTasks.clear();
        for (auto& row : wingTaskTexts) wingRows[row.first].WingTasksDescripts = std::move(row.second);
        wingTaskTexts.clear();

        std::vector<cfg::WingSpiritItemCfg> spirits(2);
        spirits[0].Id = 201, spirits[0].ItemID = 201, spirits[0].UseCount = 3;
        spirits[0].AddAttr = AttrType::Attack, spirits[0].AttrValue = 50;
        spirits[1].Id = 202, spirits[1].ItemID = 202, spirits[1].UseCount = 2;
        spirits[1].AddAttr = AttrType::CritHurtP, spirits[1].AttrValue = 15;

        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
            {cfg::Pets::Pet::kBlockName, cfg::WriteTable(petRows)},
            {cfg::Pets::PetLevelUpAttr::kBlockName, cfg::WriteTable(attrs)},
            {cfg::Pets::PetLevelUpCost::kBlockName, cfg::WriteTable(costs)},
            {cfg::Pets::PetTalent::kBlockName, cfg::WriteTable(talentRows)},
            {cfg::Role::Attr::kBlockName, cfg::WriteTable(attrTypes)},
            {cfg::Wing::kBlockName, cfg::WriteTable(wingRows)},
            {cfg::WingSpiritItem::kBlockName, cfg::WriteTable(spirits)}};
        // merge keeps the entry already in `blocks`, so a test can add tables this way but not
        // replace one of those above. It works on a copy, so `extraBlocks` stays whole.
        blocks.merge(std::map<std::string, cfg::Bytes>(extraBlocks));
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // Fills the model without a request. The log is cleared afterwards, so a test sees only what
    // its own steps cause; `sent` is left as it is.
    void HoldPets(std::vector<::App::PetInfoData> records) {
        ::Server::GetAllPetDataResponse r;
        for (auto& p : records) *r.add_petinfodata() = std::move(p);
        petModel->InitPetData(&r.petinfodata());
        log.clear();
    }

    // Answers the only request sent so far and forgets it.
    void Answer(const Oru::App::ReplyPtr& reply) {
        ASSERT_EQ(sent.size(), 1u);
        auto cb = std::move(sent.front().callback);
        // Cleared before the callback runs, so that a request sent from inside it stays on the
        // list for the next Answer.
        sent.clear();
        ASSERT_TRUE(cb);
        // The reply is passed on as given, so a test can also hand over a null one.
        cb(reply);
    }

    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.what);
        return out;
    }

    // Other tables a test gives before the tables load.
    std::map<std::string, cfg::Bytes> extraBlocks;
    // Tasks a test gives the wing rows before the tables load: row id -> tasks.
    std::map<int, cfg::List<cfg::FamilyPtr<cfg::WingTaskType>>> wingTasks;
    // And their texts, one per task.
    std::map<int, cfg::List<cfg::Text>> wingTaskTexts;
    // Created with the fixture, so they exist when SetUp registers them. The architecture shares
    // these very objects, and setting a field here changes what the systems read.
    std::shared_ptr<FakeTalents> talents = std::make_shared<FakeTalents>();
    std::shared_ptr<FakeEquip> equip = std::make_shared<FakeEquip>();
    std::shared_ptr<FakeChapters> chapters = std::make_shared<FakeChapters>();
    std::shared_ptr<FakeCheats> cheats = std::make_shared<FakeCheats>();
    // Borrowed from the architecture, as are the three below, and null until SetUp has run.
    PetModel* petModel = nullptr;
    PetSystem* pets = nullptr;
    WingModel* wingModel = nullptr;
    WingSystem* wings = nullptr;
    std::vector<SentRequest> sent;
    std::vector<std::string> log;
    // Nothing in the fixture spends this; a test that wants less gold after a level-up lowers it
    // itself.
    std::int64_t gold = 0;
    std::map<std::int32_t, std::int64_t> bag;
    // Kept only so that TearDown can take the listeners off again.
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

}  // namespace App::Runtime::Growth::Test
