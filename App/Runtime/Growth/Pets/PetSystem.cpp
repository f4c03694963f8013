/*
 * Decides whether pets can level, sends the level-up and battle-pet requests and works out what
 * the pets add to the player. After the login data has filled PetModel, it is written only from
 * successful replies and server pushes, and the events follow the write so that their listeners
 * read the new state. OnInit also hooks into the gold count and the pet items' show action;
 * Release undoes this for OnInit, ClearData and the destructor. Without a model the queries answer
 * false, empty or zero.
 */
#include "App/Runtime/Growth/Pets/PetSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/PetRules.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Growth/Pets/PetEvents.h"
#include "App/Runtime/Growth/Pets/PetModel.h"
#include "App/Runtime/Growth/Pets/Views/PetTipsView.h"
#include "Oru/App/Api/UserApi.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Growth {

namespace {

constexpr std::int32_t kPetItemType = 7;

// Toast and Track are called without a test for empty, so a replacement has to fill both; GoldHeld
// and OpenPetTips may be left empty.
PetSystemHooks RealHooks() {
    PetSystemHooks h;
    h.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    h.GoldHeld = []() -> std::optional<std::int64_t> {
        const Common::Item* gold = Common::ItemManager::Instance()->GetItemByFlag(Common::ItemFlag::Gold);
        return gold ? std::optional<std::int64_t>(gold->LeftNum()) : std::nullopt;
    };
    h.Track = [](const std::string& name, const Oru::App::Stats::StatsProperties& props) {
        Common::Track(name, &props);
    };
    h.OpenPetTips = [](std::int32_t id) { PetTipsView::Open(id); };
    return h;
}

// Two qualities are in use: this one comes from the item row, the one in PetQuality from the pet
// row. A missing row gives the enum's zero value, so such pets can still be compared.
cfg::TypeQuality ItemQuality(const PetData& pet) {
    const cfg::Pets::PetCfg* cfg = pet.GetCfg();
    return cfg && cfg->ItemID_Ref ? cfg->ItemID_Ref->Quality : cfg::TypeQuality{};
}

cfg::TypeQuality PetQuality(const PetData& pet) {
    const cfg::Pets::PetCfg* cfg = pet.GetCfg();
    return cfg ? cfg->PetQuality : cfg::TypeQuality{};
}

// trunc(f x v + v) in single precision.
std::int64_t WrappingAdd(std::int64_t a, std::int64_t b) {
    // Signed overflow is undefined in C++, so the sum is made in unsigned numbers and wraps: the
    // largest int64 plus 1 gives the smallest.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

}  // namespace

PetSystem::PetSystem() : Hooks(RealHooks()), _petApi(std::make_unique<PetApi>()) {}

PetSystem::~PetSystem() {
    Release();
}

void PetSystem::OnInit() {
    // Drops what an earlier init registered, so a second one does not leave two sets of listeners.
    Release();
    _petModel = GetModel<PetModel>();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::PetGenerateResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (const auto* push = dynamic_cast<const ::Server::PetGenerateResponse*>(msg.get()))
                PetGenerate(*push);
        }));
    // Without a pet reply in the login data the model stays empty, and later updates find no pet
    // to change.
    if (const auto login =
            Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetAllPetDataResponse>();
        login && _petModel) {
        _petModel->InitPetData(&login->petinfodata());
        SendEvent(PetLevelUpRedDotEvent{});
    }
    goldListener_ = Common::ItemHasEvent::ValueListener([this](std::int64_t count) { OnGoldChange(count); });
    showTips_ = decltype(showTips_)(this, &PetSystem::OnShowTips);
    auto bag = Common::ItemManager::Instance();
    bag->RegisterOnValueChanged(Common::ItemFlag::Gold, goldListener_);
    bag->RegisterItemTypeShowAction(kPetItemType, showTips_);
    // Set only after both registrations, so that Release knows there is something to undo.
    listening_ = true;
}

// Can be called repeatedly: once listening_ is false, a call only clears the subscriptions. The
// stored goldListener_ and showTips_ are what was registered, so neither may be reassigned while
// listening_ is true.
void PetSystem::Release() {
    subscriptions_.Clear();
    if (!listening_) return;
    listening_ = false;
    auto bag = Common::ItemManager::Instance();
    bag->UnRegisterOnValueChanged(Common::ItemFlag::Gold, goldListener_);
    bag->UnRegisterItemTypeShowAction(kPetItemType, showTips_);
}

// Ends the push, gold and show-action handling until OnInit runs again; the model keeps its pets.
void PetSystem::ClearData() {
    Release();
}

void PetSystem::PetGenerate(const ::Server::PetGenerateResponse& push) {
    if (!_petModel) return;
    // Has to come before the events, because the red-dot handler calls IsContentLevelUpPet, which
    // reads the model.
    _petModel->UpdatePetDatas(&push.petinfodata());
    SendEvent(PetLevelUpRedDotEvent{});
    SendEvent(Common::CombatCapacityChangeEvent{});
}

// The new count is not needed: the check behind the red dot reads the held gold again through
// Hooks.GoldHeld.
void PetSystem::OnGoldChange(std::int64_t) {
    SendEvent(PetLevelUpRedDotEvent{});
}

void PetSystem::OnShowTips(std::int32_t id, std::int64_t, const std::vector<std::int32_t>&, bool) {
    // The item id is used directly as a pet id, so only items whose id is also a pet's Cid open
    // the tips.
    if (!_petModel || !_petModel->GetPetData(id)) {
        Vell::Log::Warning(fmt::format("pets: item {} is shown as a pet, which the pet table lacks", id));
        return;
    }
    if (Hooks.OpenPetTips) Hooks.OpenPetTips(id);
}

// Needs _petModel to be set; callers take the pet from the model and so have tested it. The top
// level is tested first, so a pet there gives AtMax even when tables are missing.
cfg::Rules::PetLevelUpCheck PetSystem::LevelUpCheck(const PetData& pet) const {
    using cfg::Rules::PetLevelUpCheck;
    if (pet.Level >= _petModel->PetMaxLevel) return PetLevelUpCheck::AtMax;
    const cfg::Pets::PetCfg* cfg = pet.GetCfg();
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (!cfg || !t || !t->PetLevelUpAttr() || !t->PetLevelUpCost()) return PetLevelUpCheck::ShortOfResources;
    // No gold item differs from 0 gold: with nullopt the test below fails even for a need of 0,
    // which a held 0 would pass.
    const std::optional<std::int64_t> gold = Hooks.GoldHeld ? Hooks.GoldHeld() : std::nullopt;
    return cfg::Rules::CanLevelPet(*t->PetLevelUpAttr(), *t->PetLevelUpCost(), pet.Level, cfg->PetQuality,
                                   pet.Count, [gold](std::int64_t need) { return gold && *gold >= need; });
}

bool PetSystem::IsPetLevelUp(std::int32_t cid) const {
    const PetData* pet = _petModel ? _petModel->GetPetData(cid) : nullptr;
    return pet && LevelUpCheck(*pet) == cfg::Rules::PetLevelUpCheck::Ok;
}

void PetSystem::PetLevelUp(std::int32_t cid, std::function<void(bool)>) {
    const PetData* pet = _petModel ? _petModel->GetPetData(cid) : nullptr;
    if (!pet) return;
    // A failed check ends in a toast, and no request is sent.
    if (const auto check = LevelUpCheck(*pet); check != cfg::Rules::PetLevelUpCheck::Ok)
        return Hooks.Toast(cfg::Rules::PetLevelUpToast(check));
    // The lambda keeps the cid rather than the pet pointer, which a rebuild of the model could
    // have invalidated before the reply arrives.
    _petApi->PetLevelUp(cid, [this, cid](const Oru::App::ReplyPtr& reply) {
        if (!Common::Succeeded(reply) || !_petModel) return;
        if (!reply->has_petlevelupresponse()) {
            Vell::Log::Warning("pets: a level-up reply without its record; nothing changed");
            return;
        }
        const ::Server::PetLevelUpResponse& r = reply->petlevelupresponse();
        // A response without a pet record leaves the model as it is, yet the events still go out.
        _petModel->UpdatePetData(r.has_petinfodata() ? &r.petinfodata() : nullptr);
        SendEvent(PetLevelUpEvent{});
        SendEvent(PetLevelUpRedDotEvent{});
        SendEvent(Common::CombatCapacityChangeEvent{});
        // Looked up after the update, so the tracked level is the new one.
        const PetData* levelled = _petModel->GetPetData(cid);
        const cfg::Pets::PetCfg* cfg = levelled ? levelled->GetCfg() : nullptr;
        if (!cfg) return;
        Oru::App::Stats::StatsProperties props;
        props.Add("pet", std::string(cfg->Name));
        props.Add("level", std::to_string(levelled->Level));
        Hooks.Track("pet_upgrade", props);
    });
}

// The first pet that can level triggers a single request for all, and the callback then waits for
// the reply; a failed reply, or one without its list, never calls it. If no pet can level, the
// callback runs at once with 0 or -1.
void PetSystem::PetQuickLevelUp(std::function<void(int)> callback) {
    const std::vector<PetData*> pets = GetAllPetDataBySort();
    // An empty table leaves nothing to level: reported as all at the top.
    int result = pets.empty() ? 0 : 1;
    for (const PetData* pet : pets) {
        if (IsPetLevelUp(pet->Cid)) {
            _petApi->PetQuickLevelUp([this, callback](const Oru::App::ReplyPtr& reply) {
                if (!Common::Succeeded(reply) || !_petModel) return;
                if (!reply->has_petquicklevelupresponse()) {
                    Vell::Log::Warning("pets: a one-key level-up reply without its list; nothing changed");
                    return;
                }
                const auto& list = reply->petquicklevelupresponse().petinfodata();
                _petModel->UpdatePetDatas(&list);
                SendEvent(PetLevelUpEvent{});
                SendEvent(PetLevelUpRedDotEvent{});
                if (callback) callback(1);
                SendEvent(Common::CombatCapacityChangeEvent{});
                std::string names;
                std::string levels;
                // Names and levels grow in step: levels 3 and 5 give "3,5,", whose last comma is
                // dropped below. A pet without its config row is left out of both, so the two
                // lists still match.
                for (int i = 0, n = Common::ReplyListLength(list.size()); i < n; ++i) {
                    const PetData* p = _petModel->GetPetData(list.Get(i).cid());
                    const cfg::Pets::PetCfg* cfg = p ? p->GetCfg() : nullptr;
                    if (!cfg) continue;
                    names += std::string(cfg->Name) + ",";
                    levels += fmt::format("{},", p->Level);
                }
                // If no listed pet was found, names is empty, and pop_back on an empty string is
                // undefined.
                if (names.size() < 2) return;
                names.pop_back();
                levels.pop_back();
                Oru::App::Stats::StatsProperties props;
                props.Add("pet", names);
                props.Add("level", levels);
                Hooks.Track("pet_upgrade", props);
            });
            return;
        }
        // Reached only for pets that cannot level. With a top level of 10, levels 10, 8 and 10
        // give 0, -1 and -1: one pet below the top fixes the result at -1.
        result = result == -1 || pet->Level < _petModel->PetMaxLevel ? -1 : 0;
    }
    if (callback) callback(result);
}

void PetSystem::SetBattlePet(std::int32_t cid) {
    const PetData* pet = _petModel ? _petModel->GetPetData(cid) : nullptr;
    // Sends nothing for the pet already in battle. Ownership is not tested here; the model's
    // SetBattlePet ignores a locked pet.
    if (!pet || pet == _petModel->BattlePet) return;
    _petApi->SetBattlePet(cid, [this](const Oru::App::ReplyPtr& reply) {
        if (!Common::Succeeded(reply) || !_petModel) return;
        if (!reply->has_setbattlepetresponse()) {
            Vell::Log::Warning("pets: a battle-pet reply without its pet; nothing changed");
            return;
        }
        // Takes the pet from the reply, not from the request, so the server's answer decides.
        _petModel->SetBattlePet(reply->setbattlepetresponse().petcid());
        SendEvent(SetBattlePetEvent{});
        SendEvent(Common::CombatCapacityChangeEvent{});
    });
}

std::vector<PetData*> PetSystem::GetAllPetDataBySort() const {
    std::vector<PetData*> pets = _petModel ? _petModel->GetAllPetDatas() : std::vector<PetData*>{};
    std::sort(pets.begin(), pets.end(), [](const PetData* a, const PetData* b) {
        // Owned pets come first. Of two owned pets with the same item quality at levels 4 and 7,
        // the one at 7 leads; at equal levels the higher Cid does.
        if (a->IsUnLock() != b->IsUnLock()) return a->IsUnLock();
        if (ItemQuality(*a) == ItemQuality(*b)) {
            if (a->Level != b->Level) return a->Level > b->Level;
            return a->Cid > b->Cid;
        }
        // Falls back to the id where the two qualities disagree, so the order stays total.
        if (PetQuality(*a) != PetQuality(*b)) return PetQuality(*a) > PetQuality(*b);
        return a->Cid > b->Cid;
    });
    return pets;
}

const cfg::WingCfg* PetSystem::HighestWing() const {
    const auto* wings = GetUtility<Common::IHighestWingQueries>();
    const cfg::WingCfg* wing = wings ? wings->GetHighestWingCfg() : nullptr;
    if (wing) return wing;
    const std::int32_t id = wings ? wings->HighestWingCid() : 0;
    // Warns when the id differs from the last one reported: ids 3, 3, 5 give two warnings. The
    // start value -1 lets id 0, used when there are no wing queries, be reported too.
    if (_reportedMissingWing != id) {
        _reportedMissingWing = id;
        Vell::Log::Warning(fmt::format("pets: the wing table lacks the highest wing {}; no wing bonus", id));
    }
    return nullptr;
}

std::vector<cfg::Rules::HeldPet> PetSystem::HeldPets() const {
    std::vector<cfg::Rules::HeldPet> out;
    if (_petModel)
        for (const PetData* pet : _petModel->GetAllPetDatas())
            out.push_back({pet->Cid, pet->Level, pet->Count, pet->IsBattle});
    return out;
}

PetSystem::AttackAndHp PetSystem::GetBattlePetAttackAndHp() const {
    const PetData* pet = _petModel ? _petModel->BattlePet : nullptr;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (!pet || !t) return {0, 0};
    // A copy in the rule's own type; the pointer passed below is valid only during the call.
    const cfg::Rules::HeldPet held{pet->Cid, pet->Level, pet->Count, pet->IsBattle};
    return cfg::Rules::BattlePetShare(*t, &held, HighestWing());
}

PetSystem::AttackAndHp PetSystem::GetUnBattlePetAttackAndHp() const {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (!_petModel || !t) return {0, 0};
    // Passes all pets, the battle pet included and marked by its IsBattle flag.
    return cfg::Rules::BenchPetsShare(*t, HeldPets(), HighestWing());
}

PetSystem::AttackAndHp PetSystem::GetPetFinalAttackAndHp() const {
    const auto [ba, bh] = GetBattlePetAttackAndHp();
    const auto [ua, uh] = GetUnBattlePetAttackAndHp();
    return {WrappingAdd(ba, ua), WrappingAdd(bh, uh)};
}

std::vector<std::pair<cfg::Role::AttrType, float>> PetSystem::GetAllPetFinalAttr() const {
    const auto* talents = GetUtility<Common::IPetTalentQueries>();
    const float crit =
        talents ? cfg::Rules::PetsCritHurt(
                      HeldPets(),
                      [talents](std::int32_t petId) { return talents->GetPetUpLevelAddHeroCritAttr(petId); })
                : 0.0f;
    // The list has its one entry even without talent queries, with a value of 0.
    return {{cfg::Role::AttrType::CritHurtP, crit}};
}

// Stops at the first pet that can level, which is enough for the red dot. It runs again on each
// gold change, through the event OnGoldChange sends.
bool PetSystem::IsContentLevelUpPet() const {
    if (!_petModel) return false;
    for (const PetData* pet : _petModel->GetAllPetDatas())
        if (IsPetLevelUp(pet->Cid)) return true;
    return false;
}

}  // namespace App::Runtime::Growth
