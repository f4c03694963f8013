/*
 * Runs the real equipment model and system on small in-memory tables, with the server and the rest
 * of the game replaced by recorders. SetUp loads the tables, registers the model and the system,
 * and puts the hooks and the recording api in place before the system's Init. A test then logs in
 * with built pieces, acts on the system, reads what it asked of the server in `sent`, and calls
 * Answer to run the stored callback with a reply of its choice. The hooks capture the fixture, so
 * a change to members such as `bag` or `chapter` counts from the next call.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Common/AttributeComposer.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/VeinQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Equipment/EquipApi.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "App/Runtime/Equipment/EquipValues.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Equipment::Test {

using cfg::item::EquipPartType;
using cfg::Role::AttrType;

// Takes each request instead of sending it; a test answers it by index.
class RecordingEquipApi final : public EquipApi {
public:
    // Holds a unique_ptr, so an entry can be moved but not copied; tests work with `sent` in place
    // and by index.
    struct Sent {
        std::string path;
        std::unique_ptr<google::protobuf::Message> request;
        CallBack cb;
    };
    // The vector is borrowed and must outlive the api. The pointer is to the vector itself, not to
    // an element, so it stays valid while entries are added.
    explicit RecordingEquipApi(std::vector<Sent>* sent) : sent_(sent) {}

protected:
    // The callback is stored and not run here, so a test can check the state while a request is
    // still pending.
    void Send(const Oru::Endpoints::Endpoint& endpoint, const google::protobuf::Message& request,
              CallBack cb) override {
        // New() gives an empty message of the request's concrete type, though only the base class
        // is known here, and CopyFrom fills it. The caller's message is passed by reference and
        // may be gone by the time a test reads the entry. Keeping the concrete type is what lets
        // Request<T> cast back.
        std::unique_ptr<google::protobuf::Message> copy(request.New());
        copy->CopyFrom(request);
        sent_->push_back({endpoint.path, std::move(copy), std::move(cb)});
    }

private:
    std::vector<Sent>* sent_;
};

// Every other feature's share query, answered from plain maps.
struct FakeSources final : Common::IHeroAttrQueries,
                           Common::ITalentQueries,
                           Common::IPetQueries,
                           Common::IVeinAttrQueries,
                           Common::IArtifactBattleQueries,
                           Common::IWingQueries {
    // `hero` feeds HeroAttackAndHp and `talentFinal` feeds GetAttrValueByAttrType. Maps left empty
    // stand for features that add nothing.
    std::map<AttrType, float> hero, talentFinal;
    std::map<EquipPartType, float> talentPart;
    std::pair<std::int64_t, std::int64_t> pet{0, 0};
    std::map<AttrType, double> vein;
    std::map<AttrType, std::int64_t> artifact, artifactFinal, wing;

    // A missing key gives the zero of the value type, so a test sets just the shares it cares
    // about. The lookup uses find because operator[] would need a map that can change.
    template <class M>
    static auto At(const M& m, typename M::key_type k) {
        const auto it = m.find(k);
        return it == m.end() ? typename M::mapped_type{} : it->second;
    }
    // Returns the entries in key order. The range constructor turns the map's pairs with const
    // keys into the plain pairs that the queries return.
    template <class M>
    static std::vector<std::pair<AttrType, typename M::mapped_type>> List(const M& m) {
        return {m.begin(), m.end()};
    }
    std::pair<std::int64_t, std::int64_t> HeroAttackAndHp() const override {
        return {ToInt64(At(hero, AttrType::Attack)), ToInt64(At(hero, AttrType::HP))};
    }
    float GetHangUpGoldEnhance() const override { return 0.0f; }
    float GetAddAttrToEquipMainValueTalent(EquipPartType p) const override { return At(talentPart, p); }
    float GetAttrValueByAttrType(AttrType t) const override { return At(talentFinal, t); }
    bool IsContentLevelUpPet() const override { return false; }
    std::pair<std::int64_t, std::int64_t> GetPetFinalAttackAndHp() const override { return pet; }
    std::vector<std::pair<AttrType, float>> GetAllPetFinalAttr() const override { return {}; }
    std::vector<std::pair<AttrType, double>> GetAllVeinAttrValue() const override { return List(vein); }
    // Joins the two lists without summing. With Attack 5 in `artifact` and Attack 7 in
    // `artifactFinal` the result holds two Attack entries, not one of 12, so whoever reads it has
    // to add up repeats.
    AttrTotals AllArtifactAttrTotals() const override {
        AttrTotals all = List(artifact);
        all.insert(all.end(), artifactFinal.begin(), artifactFinal.end());
        return all;
    }
    std::optional<Common::BattleArtifactState> BattleArtifact() const override { return std::nullopt; }
    std::int32_t BattleArtifactTreasureId() const override { return 0; }
    bool IsWingRedDot() const override { return false; }
    bool SpiritRedDot() const override { return false; }
    std::vector<std::pair<AttrType, std::int64_t>> GetAllSpiritAttr() const override { return List(wing); }
    const cfg::WingCfg* GetWearWingCfg() const override { return nullptr; }
};

// Builds a piece in the form the server sends. Part, step and quality are not stored on it: they
// belong to the table row that `cid` names, so 1101 makes a part one, step 3, SR piece.
inline ::App::EquipInfoData Piece(std::int64_t uid, std::int32_t cid, std::int32_t level,
                                  cfg::EquipSuitType suit = cfg::EquipSuitType::None,
                                  std::vector<AttrType> lines = {}) {
    ::App::EquipInfoData p;
    p.set_uid(uid);
    p.set_cid(cid);
    p.set_level(level);
    p.set_suittype(static_cast<std::int32_t>(suit));
    // Lines are numbered from 0 in the order given, so {Attack, CritRate} gets the indexes 0 and
    // 1.
    std::int32_t index = 0;
    for (const AttrType t : lines) {
        ::App::EquipSecondaryAttrInfoData* line = p.add_secondattrs();
        line->set_attrtype(static_cast<std::int32_t>(t));
        line->set_index(index++);
    }
    return p;
}

// The design data of golden/final_attrs.py: six rows, one per part (steps 3
// and 4), their base values and ratios, three star rows, two jewels, suit
// bonuses of 2, 4 and 6 pieces, resonance rows for levels 1 and 2, and the
// strength, wash and enhance costs of step 3.
class EquipWorld : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes before the model and the system exist, so that a lookup made during their Init
        // finds these tables. It runs from SetUp and not from a constructor because the virtual
        // call to Tables would not reach a derived class's override during construction.
        LoadTables();
        sources = std::make_shared<FakeSources>();
        auto& game = GameArchitecture::Interface();
        auto madeModel = std::make_shared<EquipModel>();
        game.RegisterModel(madeModel);
        madeModel->Init();
        // The shared_ptr handed to the registration owns the object; `model`, like `system` below,
        // is a borrowed pointer that is valid while the object stays registered.
        model = madeModel.get();
        auto madeSystem = std::make_shared<EquipSystem>();
        game.RegisterSystem(madeSystem);
        // The composer reads the worn suit's share here, as the install registers it.
        game.RegisterUtility<Common::IEquipQueries>(madeSystem);
        system = madeSystem.get();
        // Hooks and api go in before Init, so whatever Init calls already lands in the fixture. A
        // test that wants another behaviour replaces a single member of system->Hooks afterwards.
        system->Hooks = Hooks();
        system->SetApi(std::make_unique<RecordingEquipApi>(&sent));
        system->Init();
    }

    // An override gets the default blocks, already written, under their block names. Assigning to
    // a name replaces that whole table and merges no rows, so default rows that are still wanted
    // must be written again.
    virtual void Tables(std::map<std::string, cfg::Bytes>&) {}

    void LoadTables() {
        std::vector<cfg::VerticalDefine> vertical(1);
        // Enhance progress is measured against this count: a piece at level 2 is 2 / 5 = 40% of
        // the way to the next quality.
        vertical[0].EquipEnhanceQualityCount = 5;
        vertical[0].EquipStrengthBaseValueRatio = 0.03f;
        vertical[0].EquipEnhanceDisassembleRatio = 0.5f;
        // Read once, during SetUp. A derived fixture has to set synthesisCount earlier, in its
        // constructor for example, as a change in the test body no longer reaches the table.
        vertical[0].EquipJewelSynthesisCount = synthesisCount;
        vertical[0].EquipResonanceUnlockChapterID = 5;
        vertical[0].EquipAttrList.emplace_back(AttrType::Attack);
        vertical[0].EquipAttrList.emplace_back(AttrType::HP);

        // Only Attack and HP have a row here. A test that shows the name of another attribute has
        // to replace this block.
        std::vector<cfg::Role::AttrCfg> attrs(2);
        attrs[0].ID = 1;
        attrs[0].Name = "攻击";
        attrs[0].Key = AttrType::Attack;
        attrs[1].ID = 2;
        attrs[1].Name = "生命";
        attrs[1].Key = AttrType::HP;

        struct Row {
            std::int32_t id;
            EquipPartType part;
            std::int32_t step;
            cfg::TypeQuality quality;
            AttrType main;
        };
        // The second digit of the ID follows the part, from 1101 for part one to 1601 for part
        // six. Part six has CritRate as its main attribute, while the base value rows below hold
        // attack and HP alone.
        const Row rowsIn[] = {{1101, EquipPartType::PartOne, 3, cfg::TypeQuality::SR, AttrType::Attack},
                              {1201, EquipPartType::PartTwo, 3, cfg::TypeQuality::SSR, AttrType::HP},
                              {1301, EquipPartType::PartThree, 3, cfg::TypeQuality::UR, AttrType::Attack},
                              {1401, EquipPartType::PartFour, 3, cfg::TypeQuality::R, AttrType::HP},
                              {1501, EquipPartType::PartFive, 4, cfg::TypeQuality::N, AttrType::Attack},
                              {1601, EquipPartType::PartSix, 4, cfg::TypeQuality::SR, AttrType::CritRate}};
        std::vector<cfg::Equip::EquipItemCfg> rows;
        for (const Row& r : rowsIn) {
            cfg::Equip::EquipItemCfg& c = rows.emplace_back();
            c.ID = r.id;
            c.PartType = r.part;
            c.Step = r.step;
            c.Quality = r.quality;
            c.MainAttrType = r.main;
            c.WearJewelCount = 2;
            c.DisassembleGainItem.Id = 100030;
            c.DisassembleGainItem.Num = 10;
        }
        std::vector<cfg::Equip::EquipBaseValueCfg> base(2);
        base[0] = {};
        base[0].EquipStep = 3;
        // The values run green, blue, purple, orange, red. SR is the purple column, so row 1101
        // (step 3, SR, attack) starts from 2300.
        SetBase(base[0], {1000, 1500, 2300, 3400, 5100}, {10000, 15000, 23000, 34000, 51000});
        base[1].EquipStep = 4;
        SetBase(base[1], {1300, 1950, 2990, 4420, 6630}, {13000, 19500, 29900, 44200, 66300});
        std::vector<cfg::Equip::EquipSecondaryRatioCfg> ratio(2);
        ratio[0].EquipStep = 3;
        // Same colour order as the base values. The ratio multiplies a secondary line's own value:
        // CritRate 200 on an SR piece of step 3 at enhance level 0 is 200 * 1.5 = 300.
        SetRatio(ratio[0], {1.0f, 1.2f, 1.5f, 1.8f, 2.2f});
        ratio[1].EquipStep = 4;
        SetRatio(ratio[1], {1.1f, 1.3f, 1.6f, 1.9f, 2.4f});
        std::vector<cfg::Equip::EquipSecondaryValueCfg> secondary;
        for (const auto& [t, v] :
             std::vector<std::pair<AttrType, std::int64_t>>{{AttrType::Attack, 300},
                                                            {AttrType::HP, 3000},
                                                            {AttrType::CritRate, 200},
                                                            {AttrType::EquipMainAttrP, 500},
                                                            {AttrType::GJSYP, 250}}) {
            auto& s = secondary.emplace_back();
            s.AttrType = t;
            s.AttrValue = v;
        }
        std::vector<cfg::Equip::EquipLevelStarCfg> stars(3);
        // BaseValueEnhance is the whole percentage at that star, not the gain over the star
        // before: at star 2 a main value of 2300 grows by 20%, which is 460.
        for (int i = 0; i < 3; ++i) {
            stars[i].AwakeLevel = i + 1;
            stars[i].Star = i + 1;
            stars[i].QualityName = "紫";
            stars[i].BaseValueEnhance = std::vector<int>{10, 20, 35}[i];
        }
        std::vector<cfg::Equip::EquipJewelCfg> jewels(3);
        jewels[0].ID = 501;
        jewels[0].AttrType = AttrType::Attack;
        jewels[0].AttrValue = 120;
        jewels[0].Level = 1;
        jewels[1].ID = 502;
        jewels[1].AttrType = AttrType::HP;
        jewels[1].AttrValue = 1300;
        jewels[1].Level = 1;
        // Levels jump from 1 to 10 with no row between them.
        jewels[2].ID = 510;
        jewels[2].AttrType = AttrType::Attack;
        jewels[2].AttrValue = 9000;
        jewels[2].Level = 10;
        std::vector<cfg::Equip::EquipSuitEnhanceAttrCfg> bonus(3);
        // Rows are the bonuses for 2, 4 and 6 pieces, columns are attack, HP and GJSYP. The attack
        // suit's entry for 4 pieces is therefore values[1][0] = 900.
        const std::int32_t values[3][3] = {{400, 5000, 5}, {900, 11000, 12}, {2000, 24000, 20}};
        for (int i = 0; i < 3; ++i) {
            bonus[i].SuitCount = 2 * (i + 1);
            bonus[i].AttackSuit.Type = AttrType::Attack;
            bonus[i].AttackSuit.Value = values[i][0];
            bonus[i].HpSuit.Type = AttrType::HP;
            bonus[i].HpSuit.Value = values[i][1];
            bonus[i].RichSuit.Type = AttrType::GJSYP;
            bonus[i].RichSuit.Value = values[i][2];
        }
        std::vector<cfg::Equip::EquipSuitEnhanceStepAttrCfg> stepRatio(2);
        stepRatio[0].Step = 3;
        stepRatio[0].EnhanceRatio = 1.15f;
        stepRatio[1].Step = 4;
        stepRatio[1].EnhanceRatio = 1.3f;
        std::vector<cfg::Equip::EquipResonanceCfg> resonance(2);
        // Level 1 sets no condition, so those fields keep their defaults; level 2 names both a
        // strength count and a quality condition.
        resonance[0].Level = 1;
        resonance[0].FinalAttr = 3.0f;
        resonance[1].Level = 2;
        resonance[1].FinalAttr = 5.0f;
        resonance[1].NeedEquipStrengthCount = 50;
        resonance[1].QualityCondition.Step = 3;
        resonance[1].QualityCondition.Quality = cfg::TypeQuality::SSR;
        resonance[1].QualityCondition.Count = 2;
        std::vector<cfg::Equip::EquipStrengthCostCfg> strengthCost(3);
        for (int i = 0; i < 3; ++i) {
            strengthCost[i].Level = i + 1;
            auto& c = strengthCost[i].StrengthCost.emplace_back();
            c.Id = 100001;
            c.Num = 100 * (i + 1);
        }
        // Step 3 fills the purple limit alone, so an SR piece of that step is capped at 20. The
        // step 4 row exists but leaves its limits unset.
        std::vector<cfg::Equip::EquipStrengthLimitCfg> strengthLimit(2);
        strengthLimit[0].EquipStep = 3;
        strengthLimit[0].PurpleStrengthLimitLevel = 20;
        strengthLimit[1].EquipStep = 4;

        // Wash and enhance costs exist for step 3 alone; the step 4 rows 1501 and 1601 have no
        // cost row to match.
        std::vector<cfg::Equip::EquipWashCostCfg> wash(1);
        wash[0].EquipStep = 3;
        for (const auto& [id, num] : {std::pair{100001, 50}, std::pair{100060, 2}}) {
            auto& c = wash[0].CostItem.emplace_back();
            c.Id = id;
            c.Num = num;
        }
        std::vector<cfg::Equip::EquipEnhanceCostCfg> enhance(1);
        enhance[0].EquipStep = 3;
        enhance[0].PurpleEnhanceCost.Id = 100070;
        enhance[0].PurpleEnhanceCost.Num = 5;
        std::vector<cfg::Equip::EquipLevelStarItemEnhanceRatioCfg> catalysts(1);
        catalysts[0].ID = 100080;
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::Equip::EquipLevelStarItemEnhanceRatio::kBlockName, cfg::WriteTable(catalysts)},
            {cfg::Equip::EquipWashCost::kBlockName, cfg::WriteTable(wash)},
            {cfg::Equip::EquipEnhanceCost::kBlockName, cfg::WriteTable(enhance)},
            {cfg::Vertical::kBlockName, cfg::WriteTable(vertical)},
            {cfg::Role::Attr::kBlockName, cfg::WriteTable(attrs)},
            {cfg::Equip::Equips::kBlockName, cfg::WriteTable(rows)},
            {cfg::Equip::EquipBaseValue::kBlockName, cfg::WriteTable(base)},
            {cfg::Equip::EquipSecondaryRatio::kBlockName, cfg::WriteTable(ratio)},
            {cfg::Equip::EquipSecondaryValue::kBlockName, cfg::WriteTable(secondary)},
            {cfg::Equip::EquipLevelStar::kBlockName, cfg::WriteTable(stars)},
            {cfg::Equip::EquipJewel::kBlockName, cfg::WriteTable(jewels)},
            {cfg::Equip::EquipSuitEnhanceAttr::kBlockName, cfg::WriteTable(bonus)},
            {cfg::Equip::EquipSuitEnhanceStepAttr::kBlockName, cfg::WriteTable(stepRatio)},
            {cfg::Equip::EquipResonance::kBlockName, cfg::WriteTable(resonance)},
            {cfg::Equip::EquipStrengthCost::kBlockName, cfg::WriteTable(strengthCost)},
            {cfg::Equip::EquipStrengthLimit::kBlockName, cfg::WriteTable(strengthLimit)}};
        // The last point at which the data can change: the defaults are complete, and the next
        // lines move `blocks` into the loader.
        Tables(blocks);
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        // The tables are installed globally, so every SetUp loads its own set and does not build
        // on the rows of an earlier test.
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // The lambdas hold `this`, so they must not be called once the fixture is gone. They read the
    // members at call time, not at the time they are made.
    EquipSystemHooks Hooks() {
        EquipSystemHooks h;
        h.Toast = [this](const std::string& t) { toasts.push_back(t); };
        // operator[] counts an unknown id as 0 and adds that entry to `bag`. A need of 0 therefore
        // passes for an unknown item and a need of 1 fails.
        h.IsEnough = [this](std::int32_t id, std::int64_t num) { return bag[id] >= num; };
        h.ItemType = [](std::int32_t id) { return id == 100001 ? 98 : 1; };
        // The chapter is 7 whichever function is asked about; only the open flag can be changed by
        // a test.
        h.UnlockFunctionAndChapter = [this](std::int32_t) { return std::pair{functionOpen, 7}; };
        h.IsUnlockFunction = [this](std::int32_t) { return functionOpen; };
        h.PassHighestChapter = [this] { return chapter; };
        h.EquipStep = [this] { return equipStep; };
        h.ShopEquipStep = [] { return 0; };
        h.EquipContentLimit = [this] { return bagLimit; };
        // Keeps the last value for a path, so a test sees the final state of a dot and not how
        // often it was set.
        h.SetRedDot = [this](const std::string& path, std::int32_t v) { dots[path] = v; };
        h.Track = [this](const std::string& name, const Oru::App::Stats::StatsProperties& p) {
            tracked.emplace_back(name, p);
        };
        h.UserSet = [this](const Oru::App::Stats::StatsProperties& p) { userSets.push_back(p); };
        h.PlayUpgradeSound = [] {};
        h.OpenItemTip = [this](const EquipTipRequest& r) { tips.push_back(r); };
        h.OpenLevelStarTip = [this] { ++starTips; };
        h.ShowPlainItem = [this](std::int32_t id) { plainItems.push_back(id); };
        // Counts the offer and runs `done` at once, so the code waiting behind the offer continues
        // within the same call.
        h.PushGiftCheckProp = [this](std::vector<std::int32_t>, std::function<void()> done) {
            ++goldOffers;
            done();
        };
        h.WatchAdGetGoldNum = [] { return 0; };
        h.OpenBuyTreasureToken = [](std::int32_t) {};
        h.ShowWatchAdToast = [](std::int32_t) {};
        h.ItemTypeShowAction = [this](std::int32_t type, bool add) { showActions.emplace_back(type, add); };
        return h;
    }

    // Both lists need five values in the order green, blue, purple, orange, red; the indexes are
    // not checked.
    static void SetBase(cfg::Equip::EquipBaseValueCfg& r, std::vector<std::int64_t> a,
                        std::vector<std::int64_t> h) {
        r.GreenBaseAttackValue = a[0];
        r.BlueBaseAttackValue = a[1];
        r.PurpleBaseAttackValue = a[2];
        r.OrangeBaseAttackValue = a[3];
        r.RedBaseAttackValue = a[4];
        r.GreenBaseHPValue = h[0];
        r.BlueBaseHPValue = h[1];
        r.PurpleBaseHPValue = h[2];
        r.OrangeBaseHPValue = h[3];
        r.RedBaseHPValue = h[4];
    }
    static void SetRatio(cfg::Equip::EquipSecondaryRatioCfg& r, std::vector<float> v) {
        r.GreenSecondaryRatio = v[0];
        r.BlueSecondaryRatio = v[1];
        r.PurpleSecondaryRatio = v[2];
        r.OrangeSecondaryRatio = v[3];
        r.RedSecondaryRatio = v[4];
    }

    // SetUp does not call this, so a test that needs the other features' shares calls it itself.
    // One object stands behind all six interfaces, and later changes to its maps show in the next
    // query.
    void RegisterSources() {
        auto& game = GameArchitecture::Interface();
        game.RegisterUtility<Common::IHeroAttrQueries>(sources);
        game.RegisterUtility<Common::ITalentQueries>(sources);
        game.RegisterUtility<Common::IPetQueries>(sources);
        game.RegisterUtility<Common::IVeinAttrQueries>(sources);
        game.RegisterUtility<Common::IArtifactBattleQueries>(sources);
        game.RegisterUtility<Common::IWingQueries>(sources);
    }

    void Login(const ::Server::GetPlayerEquipDataResponse& data) { model->InitPlayerEquipData(data); }

    // The totals the screen shows and the battle takes.
    static std::pair<std::int64_t, std::int64_t> Totals() {
        return Common::AttributeComposer(GameArchitecture::Interface()).FinalAttackAndHp();
    }

    // Answers request `i` with `reply` (success unless it says otherwise).
    void Answer(std::size_t i, ::Server::ServerMessage reply = {}) {
        // A failed ASSERT in a helper ends the helper alone; the test body carries on after the
        // call.
        ASSERT_LT(i, sent.size());
        auto shared = std::make_shared<const ::Server::ServerMessage>(std::move(reply));
        // The entry stays in `sent` after the answer, so later requests keep counting up until a
        // test clears the vector. An entry without a callback is passed over.
        if (sent[i].cb) sent[i].cb(shared);
    }
    // Throws on misuse: std::out_of_range if there is no request `i`, std::bad_cast if it is of
    // another type. The reference is into the stored copy and ends when `sent` is cleared.
    template <class T>
    const T& Request(std::size_t i) const {
        return dynamic_cast<const T&>(*sent.at(i).request);
    }

    std::shared_ptr<FakeSources> sources;
    EquipModel* model = nullptr;
    EquipSystem* system = nullptr;
    std::vector<RecordingEquipApi::Sent> sent;
    std::vector<std::string> toasts;
    std::map<std::int32_t, std::int64_t> bag;
    std::map<std::string, std::int32_t> dots;
    std::vector<std::pair<std::string, Oru::App::Stats::StatsProperties>> tracked;
    std::vector<Oru::App::Stats::StatsProperties> userSets;
    std::vector<EquipTipRequest> tips;
    std::vector<std::int32_t> plainItems;
    std::vector<std::pair<std::int32_t, bool>> showActions;
    int starTips = 0;
    int goldOffers = 0;
    // The defaults describe an advanced player: functions are open, and chapter 10 lies beyond the
    // resonance unlock chapter of 5 in the tables.
    bool functionOpen = true;
    std::int32_t chapter = 10;
    std::int32_t synthesisCount = 3;
    std::int32_t equipStep = 4;
    std::int32_t bagLimit = 100;
};

}  // namespace App::Runtime::Equipment::Test
