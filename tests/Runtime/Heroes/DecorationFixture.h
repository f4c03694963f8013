/*
 * Gives the decoration tests a small world of known heroes, skins, weapons and star rows, so that
 * results can be compared as exact strings and numbers. SetUp loads the tables and then attaches
 * to an architecture, which puts a recording API and logging hooks on its system. From then on
 * requests land in `sent`, toasts and events in `log` in the order they happen, and preview data
 * in `previews`. Server records enter through the system's own reply handler, while worn ids are
 * written straight into the hero. Looks are flattened to one line of text for comparison.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Heroes/DecorationApi.h"
#include "App/Runtime/Heroes/DecorationSystem.h"
#include "App/Runtime/Heroes/HeroEvents.h"
#include "tests/Runtime/Heroes/HeroesFixture.h"

namespace App::Runtime::Heroes::Test {

// The kind is a plain integer so that a test can also send kinds such as 0 or 3, which are neither
// skin (1) nor weapon (2). Decoration(5, 1, 2, 25) is skin 5 at star 2 with 25 shards, unlocked.
inline ::Server::DecorationData Decoration(std::int32_t id, std::int32_t kind, std::int32_t star = 1,
                                           std::int64_t debris = 0, bool unlocked = true) {
    ::Server::DecorationData d;
    d.set_decorationid(id);
    d.set_decorationtype(kind);
    d.set_star(star);
    d.set_debrisnum(debris);
    d.set_isunlock(unlocked);
    return d;
}

// The wear and star-up requests as "path id type hero".
class RecordingDecorationApi final : public DecorationApi {
public:
    // The vector is borrowed, so it must outlive this object.
    explicit RecordingDecorationApi(std::vector<std::string>* sent) : sent_(sent) {}
    void PutOnDecoration(const DecorationDataInfo& info, bool isPutOn) override {
        // A take-off is written with id 1 in place of the decoration's own, while type and hero
        // stay: weapon 6 of hero 200001 gives "put-on 1 2 200001".
        sent_->push_back(fmt::format("put-on {} {} {}", isPutOn ? info.Id : 1, info.Type, info.HeroId));
    }
    void UpStarDecoration(const DecorationDataInfo& info, Oru::App::ReplyCallback callBack) override {
        sent_->push_back(fmt::format("up-star {} {} {}", info.Id, info.Type, info.HeroId));
        // The callback is kept instead of called, so the test decides when the reply comes and
        // with which code. A later request replaces it.
        lastCallback = std::move(callBack);
    }
    // Empty until the first star-up request.
    Oru::App::ReplyCallback lastCallback;

private:
    std::vector<std::string>* sent_;
};

// Lets a test choose the worn wing by setting `wingId`, where 0 stands for no wing.
class FakeWornWing final : public Common::IWornWingQueries {
public:
    const cfg::WingCfg* GetWearWingCfg() const override {
        const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
        // The row is looked up at each call, so it comes from the tables loaded at that moment. No
        // wing, no tables or no wing table all give null.
        return wingId && t && t->Wing() ? t->Wing()->GetOrDefault(wingId) : nullptr;
    }
    std::int32_t WornWingCid() const override { return wingId; }
    std::int32_t wingId = 0;
};

// An empty `cid` means that no pet goes into battle.
class FakeBattlePet final : public Common::IBattlePetQueries {
public:
    std::optional<std::int32_t> BattlePetCid() const override { return cid; }
    std::optional<std::int32_t> cid;
};

// Hero 200001 ("风", body "Hero/Feng", own weapon "Weapon/Feng" at
// "RightWeapon") owns skins 5 (three stars, effect at the head) and 7 (no
// up-star record) and weapon 6 (two stars, effects inside the blade and at the
// head); hero 200002 ("雷") owns skin 8 and weapon 8. Star s of skin 5 costs 10 x s shards
// and grants talent 900 + s; wing 3 hangs at "wingpos".
class DecorationTest : public HeroesTest {
protected:
    // The tables go in before Attach, because Attach ends by creating hero 200001 and the hero's
    // rows should be there by then.
    void SetUp() override {
        HeroesTest::SetUp();
        LoadDecorationTables();
        Attach(HeroesArchitecture::Interface());
    }
    // Takes the feature's objects, hooks and events from an architecture.
    template <class Arch>
    void Attach(Arch& arch) {
        // Attach can run more than once, as the screen tests do to move to the game's
        // architecture. Without this step the handlers of the earlier architecture would go on
        // writing to the same log.
        for (auto& s : subs) s->Unregister();
        subs.clear();
        model = arch.template GetModel<HeroModel>();
        heroes = arch.template GetSystem<HeroSystem>();
        talents = arch.template GetSystem<TalentSystem>();
        // Both fakes are shared between the architectures attached in turn, so a test sets `wing`
        // or `pet` once, whichever system asks.
        arch.template RegisterUtility<Common::IWornWingQueries>(wing);
        arch.template RegisterUtility<Common::IBattlePetQueries>(pet);
        decorations = arch.template GetModel<DecorationModel>();
        system = arch.template GetSystem<DecorationSystem>();
        auto api = std::make_unique<RecordingDecorationApi>(&sent);
        // The raw pointer is taken before ownership moves to the system; after the move `api` is
        // empty.
        recordingApi = api.get();
        system->SetApi(std::move(api));
        // Hooks and events write to one log, so a test can check their order against each other,
        // such as a toast before "model".
        system->Hooks.Toast = [this](const std::string& t) { log.push_back("toast " + t); };
        system->Hooks.CloseUpStarView = [this] { log.push_back("close up-star"); };
        system->Hooks.OpenTip = [this](std::int32_t id, std::int32_t kind, std::int32_t hero) {
            log.push_back(fmt::format("tip {} {} {}", id, kind, hero));
        };
        subs.push_back(
            arch.template RegisterEvent<RefreshModelEvent>([this](const auto&) { log.push_back("model"); }));
        subs.push_back(arch.template RegisterEvent<CombatCapacityChangeEvent>(
            [this](const auto&) { log.push_back("power"); }));
        subs.push_back(arch.template RegisterEvent<DecorationRedDotEvent>(
            [this](const auto&) { log.push_back("red dot"); }));
        subs.push_back(arch.template RegisterEvent<RefreshUpStarDecorationEvent>(
            [this](const RefreshUpStarDecorationEvent& e) {
                log.push_back(fmt::format("up-star {}", e.DecorationId));
            }));
        // Previews are kept out of the log, so a test can look into the data and still require
        // that nothing else was reported.
        subs.push_back(arch.template RegisterEvent<SelectTempModelEvent>(
            [this](const SelectTempModelEvent& e) { previews.push_back(e.Data); }));
        ::App::HeroInfoData r = Record(200001);
        // Id 1 stands for the hero's own body and own weapon, so the hero starts with no
        // decoration worn.
        r.set_skinid(1);
        r.set_weaponid(1);
        model->CreateHero(r);
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are removed before the base class takes its
        // part down.
        for (auto& s : subs) s->Unregister();
        HeroesTest::TearDown();
    }

    using StarEdit = std::function<void(std::vector<cfg::SkinUpStarCfg>&, std::vector<cfg::WeaponUpStarCfg>&)>;
    // `editStars` changes the star rows before they are written.
    void LoadDecorationTables(std::vector<T::TalentSkillCfg> talentRows = {}, const StarEdit& editStars = {}) {
        std::vector<cfg::Hero::HeroBaseCfg> base(2);
        base[0].ID = 200001;
        base[0].HeroName = "风";
        base[0].ResName = "Hero/Feng";
        base[0].WeaponRes = "Weapon/Feng";
        base[0].WeaponPosRes = "RightWeapon";
        base[0].Position = {1, 2, 3};
        base[0].Scale = {2, 2, 2};
        base[0].BattleHeroId = 1001;
        base[0].DebrisId = 210001;
        // The fashion ids differ in every table (11 and 12 here, 51, 61 and 31 below), so a wrong
        // source shows up as a wrong number.
        base[0].RoleFashionId = 11;
        base[0].WeaponFashionId = 12;
        base[1].ID = 200002;
        base[1].HeroName = "雷";
        base[1].ResName = "Hero/Lei";
        base[1].WeaponRes = "Weapon/Lei";
        base[1].WeaponPosRes = "RightWeapon";
        base[1].DebrisId = 210002;

        std::vector<cfg::SkinBaseCfg> skins(4);
        skins[0].Id = 5;
        skins[0].HeroId = 200001;
        skins[0].MdoelRes = "Skin/Five";
        skins[0].FashionId = 51;
        skins[0].ItemId = 5;
        skins[1].Id = 7;
        skins[1].HeroId = 200001;
        skins[1].MdoelRes = "Skin/Seven";
        skins[1].ItemId = 7;
        // Skin 8 has no item row, and its id is also a weapon's. The item bag test uses it to see
        // which table is asked first.
        skins[2].Id = 8;
        skins[2].HeroId = 200002;
        skins[2].MdoelRes = "Skin/Eight";
        skins[3].Id = 9;  // of a hero the catalogue lacks
        skins[3].HeroId = 300000;
        skins[3].ItemId = 9;
        std::vector<cfg::WeaponBaseCfg> weapons(2);
        weapons[0].Id = 6;
        weapons[0].HeroId = 200001;
        weapons[0].MdoelRes = "Weapon/Six";
        weapons[0].ModelMapPoint = "LeftWeapon";
        weapons[0].FashionId = 61;
        weapons[0].ItemId = 6;
        weapons[1].Id = 8;  // also a skin's id
        weapons[1].HeroId = 200002;
        weapons[1].MdoelRes = "Weapon/Eight";
        weapons[1].ModelMapPoint = "RightWeapon";

        // Builds the row of star s. For s = 2 that is talent 902, a cost of 20, current texts
        // "+20", "+21", "+22" and next texts "+30", "+31", "+32". The cost in row s is the price
        // of reaching star s, so a skin at star 2 reads its price, 30, from row 3.
        auto star = [](std::int32_t s, std::int32_t shardItem) {
            cfg::DecorationData d;
            d.Star = s;
            d.Desc = fmt::format("第{}星", s);
            d.TalentId.push_back(900 + s);
            cfg::item::Simple& c = d.Consumables.emplace_back();
            c.Id = shardItem;
            c.Num = 10 * s;
            for (int i = 0; i < 3; ++i) {
                d.AttrTitle.push_back(cfg::Text(fmt::format("属性{}", i + 1)));
                d.CurAttrDesc.push_back(cfg::Text(fmt::format("+{}", s * 10 + i)));
                d.NextAttrDesc.push_back(cfg::Text(fmt::format("+{}", (s + 1) * 10 + i)));
            }
            return d;
        };
        // Effects are appended, so a star can carry several, in the order of the calls.
        auto effect = [](cfg::DecorationData& d, cfg::DecorationPosType pos, std::string name) {
            cfg::DecorationEffectData& e = d.Effects.emplace_back();
            e.PosType = pos;
            e.EffectName = name;
        };
        std::vector<cfg::SkinUpStarCfg> skinStars(2);
        skinStars[0].Id = 5;
        for (int s = 1; s <= 3; ++s) {
            // The reference points into StarData and holds until the next emplace_back, so each
            // star gets its effect before the next star is added.
            cfg::DecorationData& d = skinStars[0].StarData.emplace_back(star(s, 5));
            effect(d, cfg::DecorationPosType::DecorationHead, fmt::format("Fx/Head{}", s));
        }
        // The own body's stars, which only another player's look shows.
        skinStars[1].Id = 1;
        for (int s = 1; s <= 2; ++s) {
            cfg::DecorationData& d = skinStars[1].StarData.emplace_back(star(s, 1));
            effect(d, cfg::DecorationPosType::DecorationBody, fmt::format("Fx/Body{}", s));
        }
        std::vector<cfg::WeaponUpStarCfg> weaponStars(1);
        weaponStars[0].Id = 6;
        for (int s = 1; s <= 2; ++s) {
            cfg::DecorationData& d = weaponStars[0].StarData.emplace_back(star(s, 6));
            // Each weapon star has two effects at different places, so a look that carries just
            // one of them fails the comparison.
            effect(d, cfg::DecorationPosType::DecorationLeftWeapon, fmt::format("blade{}", s));
            effect(d, cfg::DecorationPosType::DecorationLeftHand, fmt::format("Fx/Hand{}", s));
        }
        // The rows are written into table blocks further down, so this is the last point where an
        // edit still counts.
        if (editStars) editStars(skinStars, weaponStars);
        std::vector<cfg::WingCfg> wings(1);
        wings[0].Id = 3;
        wings[0].WingMdoel = "Wing/Three";
        wings[0].ModelMapPoint = "wingpos";
        wings[0].FashionId = 31;
        std::vector<cfg::Items::ItemCfg> items(4);
        // Names and ids are matched by position, and the loop's bound must fit both arrays and
        // `items`. The fourth pair is the item of skin 9, whose hero has no base row.
        const char* names[] = {"风之衣", "风之刃", "风之影", "无主之衣"};
        const std::int32_t ids[] = {5, 6, 7, 9};
        for (int i = 0; i < 4; ++i) {
            items[i].ID = ids[i];
            items[i].Name = names[i];
            items[i].Type = DecorationSystem::kDecorationItemType;
            items[i].Quality = cfg::TypeQuality::SSR;
            items[i].AltasName = "ItemAtlas";
            items[i].Icon = fmt::format("Item_{}", ids[i]);
        }
        // The decoration function, open from chapter 3.
        std::vector<cfg::Chapter::MainViewLockBtnCfg> functions(1);
        functions[0].ID = 30;
        functions[0].FunctionName = "装扮";
        functions[0].UnlockYear = 3;
        LoadTables(std::move(talentRows),
                   {{cfg::Hero::HeroBase::kBlockName, cfg::WriteTable(base)},
                    {cfg::SkinBase::kBlockName, cfg::WriteTable(skins)},
                    {cfg::WeaponBase::kBlockName, cfg::WriteTable(weapons)},
                    {cfg::SkinUpStar::kBlockName, cfg::WriteTable(skinStars)},
                    {cfg::WeaponUpStar::kBlockName, cfg::WriteTable(weaponStars)},
                    {cfg::Wing::kBlockName, cfg::WriteTable(wings)},
                    {cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
                    {cfg::Chapter::MainViewLockBtn::kBlockName, cfg::WriteTable(functions)}});
    }

    // With `pushed` false the list counts as the login answer, with true as a later push from the
    // server. The red dot counters react to the second.
    void Push(std::vector<::Server::DecorationData> list, bool pushed) {
        ::Server::GetDecorationDataResponse r;
        for (auto& d : list) *r.add_datas() = std::move(d);
        system->OnGetDecorationData(r, pushed);
    }
    // Changes the worn ids without a request, a reply or an event, so `sent` and `log` stay as
    // they were. Hero 200001 must exist, which Attach sees to.
    void Wear(std::int32_t skin, std::int32_t weapon) {
        Hero* hero = model->Find(200001);
        hero->Data.set_skinid(skin);
        hero->Data.set_weaponid(weapon);
    }

    // Owned by the system and valid as long as the system keeps this API; Attach sets a new one.
    RecordingDecorationApi* recordingApi = nullptr;
    std::shared_ptr<FakeWornWing> wing = std::make_shared<FakeWornWing>();
    std::shared_ptr<FakeBattlePet> pet = std::make_shared<FakeBattlePet>();
    DecorationModel* decorations = nullptr;
    DecorationSystem* system = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> sent;
    std::vector<std::shared_ptr<HeroAnimationData>> previews;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

// The look's parts as "body | bone models | effects", each map in its order.
inline std::string Look(const std::shared_ptr<HeroAnimationData>& d) {
    // The two bars are written even when a map is empty, so a hero in its own body and weapon
    // reads "Hero/Feng | Weapon/Feng@RightWeapon |". The order of the parts follows the maps and
    // counts in a comparison.
    if (!d) return "null";
    std::string out = d->RoleModelName + " |";
    for (const auto& [res, bone] : d->BoneModelResDict) out += " " + res + "@" + bone;
    out += " |";
    for (const auto& [pos, fx] : d->DecorationEffectDic) out += " " + pos + "=" + fx;
    return out;
}

}  // namespace App::Runtime::Heroes::Test
