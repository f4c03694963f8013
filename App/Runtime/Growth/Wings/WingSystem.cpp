/*
 * Sends the player's wing actions to the server, applies successful replies to WingModel and then
 * announces the change through events. Nothing is changed ahead of a reply. Questions about tasks,
 * limits and red dots are answered from the model, the bag and other features' queries, with the
 * decisions left to cfg::Rules. OnInit supplies the model and registers bag listeners that capture
 * this system, so Release has to unregister them before it goes away.
 */
#include "App/Runtime/Growth/Wings/WingSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Config/Rules/WingRules.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/CheatQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Growth/Wings/WingEvents.h"
#include "App/Runtime/Growth/Wings/WingModel.h"
#include "Oru/App/Api/UserApi.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/CheckedMath.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Growth {

namespace {

// Each lambda looks up its service when called, not when the hooks are built, so creating them
// touches no singleton.
WingSystemHooks RealHooks() {
    WingSystemHooks h;
    h.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    h.ToastOneByOne = [](const std::vector<std::string>& texts, float startHeight) {
        Common::StaticHelper::ShowToastDelayOneByOne(texts, startHeight);
    };
    h.ItemCount = [](std::int32_t id) { return Common::ItemManager::Instance()->GetItemCount(id); };
    h.Track = [](const std::string& name, const Oru::App::Stats::StatsProperties& props) {
        Common::Track(name, &props);
    };
    return h;
}

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

const cfg::WingSpiritItemCfg* Spirit(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return t && t->WingSpiritItem() ? t->WingSpiritItem()->GetOrDefault(id) : nullptr;
}

// Gives an empty list when the tables are not there, so loops over it need no check of their own.
std::vector<const cfg::WingSpiritItemCfg*> Spirits() {
    std::vector<const cfg::WingSpiritItemCfg*> out;
    const cfg::Tables* t = Tables();
    if (t && t->WingSpiritItem())
        for (const cfg::WingSpiritItemCfg* row : t->WingSpiritItem()->DataList()) out.push_back(row);
    return out;
}

// Design data times a count, held at the 64-bit ends rather than overflowing.
constexpr auto Times = &Vell::Lang::CheckedMath::SaturatingMultiply;

}  // namespace

WingSystem::WingSystem() : Hooks(RealHooks()), _wingApi(std::make_unique<WingApi>()) {}

WingSystem::~WingSystem() {
    Release();
}

void WingSystem::OnInit() {
    // A repeated init drops the earlier listeners first; otherwise each item change would send its
    // event twice.
    Release();
    _wingModel = GetModel<WingModel>();
    // The model is filled before the listeners are registered, so a red dot check they set off
    // already sees the login counts.
    if (const auto login =
            Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetWingDataResponse>();
        login && _wingModel)
        _wingModel->InitWingData(login.get());
    auto bag = Common::ItemManager::Instance();
    for (const cfg::WingSpiritItemCfg* spirit : Spirits()) {
        if (!spirit->ItemID_Ref) continue;
        // The new count is ignored because the event only asks for a recheck; SpiritRedDot reads
        // the counts itself.
        Common::ItemHasEvent::ValueListener listener(
            [this](std::int64_t) { SendEvent(CheckWingSpiritRedDotEvent{}); });
        const std::string flag(spirit->ItemID_Ref->Flag);
        bag->RegisterOnValueChangedWithInitValue(flag, listener);
        // Flag and listener are kept together because unregistering needs both again.
        _spiritListeners.emplace_back(flag, std::move(listener));
    }
}

// With nothing registered it returns before reaching for the ItemManager, so destroying a system
// that was never initialised does not involve the bag. Clearing the list makes a second call do
// nothing.
void WingSystem::Release() {
    if (_spiritListeners.empty()) return;
    auto bag = Common::ItemManager::Instance();
    for (const auto& [flag, listener] : _spiritListeners) bag->UnRegisterOnValueChanged(flag, listener);
    _spiritListeners.clear();
}

// The bag listeners stay off after this until OnInit runs again.
void WingSystem::ClearData() {
    Release();
    // Another account's wings must not stay worn until its start state comes.
    if (_wingModel) _wingModel->Reset();
}

// The callback runs only after a successful reply that names a wing; on failure the caller hears
// nothing through it. It comes before WearWingEvent, and both see the updated model.
void WingSystem::WearWing(std::int32_t cid, std::function<void(std::int32_t)> callback) {
    _wingApi->WearWing(cid, [this, callback](const Oru::App::ReplyPtr& reply) {
        if (!Common::Succeeded(reply) || !_wingModel) return;
        // Protobuf reads an unset message as its defaults, so without this check such a reply
        // would set the worn wing to 0 and take it off.
        if (!reply->has_wearwingresponse()) {
            Vell::Log::Warning("wings: a wear reply without its wing; nothing changed");
            return;
        }
        // The id in the reply counts, not the cid that was asked for.
        _wingModel->WearWing(reply->wearwingresponse().wearwingcid());
        if (callback) callback(_wingModel->WearWingCid);
        SendEvent(WearWingEvent{});
    });
}

void WingSystem::UnlockWing(std::int32_t cid, std::function<void(std::int32_t)> callback) {
    _wingApi->UnlockWing(cid, [this, callback](const Oru::App::ReplyPtr& reply) {
        if (!Common::Succeeded(reply) || !_wingModel) return;
        // As with wearing, an unset message would read as 0 and wipe out the highest unlocked
        // wing.
        if (!reply->has_unlockwingresponse()) {
            Vell::Log::Warning("wings: an unlock reply without its wing; nothing changed");
            return;
        }
        // The reply's level field is used directly as a wing id and becomes the new highest one.
        _wingModel->UnlockWing(reply->unlockwingresponse().winghighestlevel());
        if (callback) callback(_wingModel->WingHighestCid);
        // The model is already updated here, so handlers read the new state. The red dot is
        // rechecked because IsWingRedDot depends on the highest id.
        SendEvent(UnlockWingEvent{});
        SendEvent(CheckWingRedDotEvent{});
        SendEvent(Common::CombatCapacityChangeEvent{});
        const cfg::WingCfg* highest = _wingModel->GetHighestWingCfg();
        // Only the tracking below needs the config row; an id the table lacks still gets its
        // callback and events.
        if (!highest) return;
        Oru::App::Stats::StatsProperties props;
        // Step 3 with Level 5 is tracked as "3阶5星".
        props.Add("wings_level", fmt::format("{}阶{}星", highest->Level.Step, highest->Level.Level));
        Hooks.Track("wings_upgrade", props);
    });
}

// Without a wing table it answers true, so callers see nothing further to unlock. Without a model
// the highest id is taken as 0.
bool WingSystem::IsMaxLevel() const {
    const cfg::Tables* t = Tables();
    if (!t || !t->Wing()) return true;
    return cfg::Rules::WingAtTop(*t->Wing(), _wingModel ? _wingModel->WingHighestCid : 0);
}

// Gathered afresh on each call, so there is no cached progress to invalidate. A feature whose
// query is not available leaves its fields at their defaults instead of failing the whole check.
cfg::Rules::WingProgress WingSystem::Progress() const {
    cfg::Rules::WingProgress p;
    if (const auto* suit = GetUtility<Common::IEquipSuitPieceQueries>())
        p.EquipSet = suit->SelectSuitPieces();
    if (const auto* equip = GetUtility<Common::IEquipWingTaskQueries>()) {
        p.StrengthLevelSum = equip->SumStrengthLevel();
        p.ResonanceLevel = equip->ResonanceLevel();
    }
    if (const auto* cheats = GetUtility<Common::ICheatsLevelQueries>())
        p.CheatLevels = cheats->OwnedCheatLevels();
    if (const auto* chapters = GetUtility<Common::IChapterQueries>())
        p.HighestChapter = chapters->PassHighestChapter();
    if (const auto* pets = GetUtility<Common::IPetCountQueries>()) p.PetsOwned = pets->OwnedPetCount();
    // Every pet of the table counts, owned or not.
    const cfg::Tables* t = Tables();
    // A pet for which the query returns no level is left out, not added as 0, so PetLevels can be
    // shorter than the pet table and its positions do not match the rows.
    if (const auto* levels = GetUtility<Common::IPetLevelQueries>(); levels && t && t->Pet())
        for (const cfg::Pets::PetCfg* row : t->Pet()->DataList())
            if (const std::optional<std::int32_t> level = levels->PetLevelOf(row->ID))
                p.PetLevels.push_back(*level);
    return p;
}

// The pairs are returned even when the wing cannot be unlocked yet, so a caller can show progress
// such as (3, 5).
std::pair<bool, WingSystem::TaskPairs> WingSystem::WingTaskIsUnlock(std::int32_t cid) const {
    const cfg::WingCfg* wing = _wingModel ? _wingModel->GetWingCfg(cid) : nullptr;
    if (!wing) {
        Vell::Log::Warning(fmt::format("wings: the tasks of wing {}, which the wing table lacks", cid));
        return {false, {}};
    }
    const cfg::Rules::WingCheck check = cfg::Rules::CheckWingTasks(*wing, Progress());
    TaskPairs pairs;
    // Both sides of a pair come from 32-bit counts and fields.
    for (const auto& [current, required] : check.Pairs)
        pairs.emplace_back(static_cast<std::int32_t>(current), static_cast<std::int32_t>(required));
    return {check.Unlockable, std::move(pairs)};
}

bool WingSystem::IsWingRedDot() const {
    const cfg::Tables* t = Tables();
    // Progress is the costly part and comes last, so it is not gathered when the model or the
    // table is missing.
    return _wingModel && t && t->Wing() &&
           cfg::Rules::WingHint(*t->Wing(), _wingModel->WingHighestCid, Progress());
}

// The limit is worked out for the worn wing, not the highest unlocked one, so wearing another wing
// can change it. A missing model, table or spirit gives 0, meaning no use is allowed.
std::int32_t WingSystem::GetSpiritUseMaxCount(std::int32_t spiritId) const {
    const cfg::Tables* t = Tables();
    const cfg::WingSpiritItemCfg* spirit = Spirit(spiritId);
    if (!_wingModel || !t || !t->Wing() || !spirit) return 0;
    return cfg::Rules::SpiritUseLimit(*t->Wing(), _wingModel->WearWingCid, *spirit);
}

// Needs a worn wing the table knows, at least one item in the bag and a use left. With a limit of
// 10, a spirit used 9 times passes and one used 10 times does not. The spirit's id also serves as
// its item id in the bag.
bool WingSystem::SpiritIsUse(std::int32_t spiritId) const {
    if (!_wingModel || !_wingModel->GetWingCfg(_wingModel->WearWingCid) || !Spirit(spiritId)) return false;
    return Hooks.ItemCount(spiritId) > 0 &&
           _wingModel->GetSpiritUseCount(spiritId) < GetSpiritUseMaxCount(spiritId);
}

void WingSystem::UseSpirit(std::int32_t spiritId) {
    // A spirit that cannot be used is dropped silently: no request and no toast.
    if (!SpiritIsUse(spiritId)) return;
    _wingApi->UseWingSpiritItem(spiritId, [this, spiritId](const Oru::App::ReplyPtr& reply) {
        if (!Common::Succeeded(reply) || !_wingModel) return;
        // Both levels have to be present, because an unset pair would read as key 0 with value 0
        // and be stored as a spirit of its own.
        if (!reply->has_usewingspirititemresponse() ||
            !reply->usewingspirititemresponse().has_wingspiritdata()) {
            Vell::Log::Warning("wings: a spirit reply without its count; nothing changed");
            return;
        }
        _wingModel->UpdateSpiritData(reply->usewingspirititemresponse().wingspiritdata());
        // The model holds the new total, while the toast shows the gain of this single use, hence
        // the count of 1.
        Hooks.Toast(GetAttrShowTxt(spiritId, 1));
        SendEvent(UseSpiritEvent{});
        SendEvent(Common::CombatCapacityChangeEvent{});
    });
}

void WingSystem::QuickSpirit() {
    const cfg::Tables* t = Tables();
    // Without the tables or the model no spirit has a use left.
    if (!t || !t->Wing() || !t->WingSpiritItem() || !_wingModel) return Hooks.Toast("已达最大使用次数！");
    // The pairs carry no spirit id, so each row adds one in table order, even a spirit with none
    // held; skipping a row would shift those after it.
    std::vector<std::pair<std::int32_t, std::int32_t>> heldAndUsed;
    for (const cfg::WingSpiritItemCfg* spirit : t->WingSpiritItem()->DataList()) {
        // Past the 32-bit top the uses left bound the count anyway.
        const std::int64_t have = std::clamp<std::int64_t>(Hooks.ItemCount(spirit->Id), 0,
                                                           std::numeric_limits<std::int32_t>::max());
        // The clamp makes this cast lossless: 3,000,000,000 held goes in as 2,147,483,647, and a
        // negative count as 0.
        heldAndUsed.emplace_back(static_cast<std::int32_t>(have), _wingModel->GetSpiritUseCount(spirit->Id));
    }
    const cfg::Rules::OneKeySpiritUse use =
        cfg::Rules::OneKeySpirits(*t->Wing(), *t->WingSpiritItem(), _wingModel->WearWingCid, heldAndUsed);
    // An empty plan sends no request, and the rule itself supplies the text that tells the player
    // why.
    if (use.Uses.empty()) return Hooks.Toast(use.Toast);
    // Ids and counts are copied out because the reply arrives after this function has returned and
    // its locals are gone.
    std::vector<std::pair<std::int32_t, std::int64_t>> plan;
    for (const cfg::Rules::SpiritUse& u : use.Uses) plan.emplace_back(u.SpiritId, u.Uses);
    _wingApi->QuickUseWingSpiritItem([this, plan](const Oru::App::ReplyPtr& reply) {
        if (!Common::Succeeded(reply) || !_wingModel) return;
        if (!reply->has_quickusewingspirititemresponse()) {
            Vell::Log::Warning("wings: a one-key spirit reply without its counts; nothing changed");
            return;
        }
        _wingModel->UpdateSpiritDatas(&reply->quickusewingspirititemresponse().wingspiritdatas());
        // The toasts tell what was planned before sending, not what the server did.
        std::vector<std::string> texts;
        texts.reserve(plan.size());
        for (const auto& [id, n] : plan) texts.push_back(GetAttrShowTxt(id, n));
        Hooks.ToastOneByOne(texts, 0.5f);
        SendEvent(UseSpiritEvent{});
        SendEvent(Common::CombatCapacityChangeEvent{});
    });
}

// The total is the value of one use times the uses so far: 50 per use and 3 uses give 150. An
// unknown spirit gives NU with 0.
std::pair<cfg::Role::AttrType, std::int64_t> WingSystem::GetSpiritAttr(std::int32_t spiritId) const {
    const cfg::WingSpiritItemCfg* spirit = Spirit(spiritId);
    if (!spirit) return {cfg::Role::AttrType::NU, 0};
    return {spirit->AddAttr,
            Times(spirit->AttrValue, _wingModel ? _wingModel->GetSpiritUseCount(spiritId) : 0)};
}

std::vector<std::pair<cfg::Role::AttrType, std::int64_t>> WingSystem::GetAllSpiritAttr() const {
    const cfg::Tables* t = Tables();
    if (!t) return {};
    // The rule gets the use counts through a function, so it needs no knowledge of the model;
    // without a model each spirit counts as unused.
    return cfg::Rules::WingSpiritTotals(*t, [this](std::int32_t spiritId) {
        return _wingModel ? _wingModel->GetSpiritUseCount(spiritId) : 0;
    });
}

std::string WingSystem::ValueText(const cfg::WingSpiritItemCfg& spirit, std::int64_t count) const {
    const cfg::Tables* t = Tables();
    const cfg::Role::AttrCfg* attr = t && t->Attr() ? t->Attr()->GetByKey(spirit.AddAttr) : nullptr;
    const std::int64_t value = Times(spirit.AttrValue, count);
    // Percentage attributes are stored in hundredths of a percent and shown with at most one
    // decimal: 125 per use and 2 uses make 250, shown as "2.5%". An attribute missing from the
    // table is shown as a plain number.
    if (attr && attr->IsPercentage == 1)
        return Vell::Lang::StringFormat::Format("{0:0.#}%", static_cast<float>(value) / 100.0f);
    return Common::StaticHelper::LongFormat(value);
}

// An unknown spirit gives an empty text. If only the attribute's row is missing, the name is left
// out but the "+" and the value remain.
std::string WingSystem::GetAttrShowTxt(std::int32_t spiritId, std::int64_t count) const {
    const cfg::WingSpiritItemCfg* spirit = Spirit(spiritId);
    if (!spirit) return "";
    const cfg::Tables* t = Tables();
    const cfg::Role::AttrCfg* attr = t && t->Attr() ? t->Attr()->GetByKey(spirit->AddAttr) : nullptr;
    return (attr ? std::string(attr->Name) : std::string()) + "+" + ValueText(*spirit, count);
}

// Returns name and value apart, without the "+" of GetAttrShowTxt, and takes the count from the
// model instead of the caller.
std::pair<std::string, std::string> WingSystem::GetSpiritAttrByShow(std::int32_t spiritId) const {
    const cfg::WingSpiritItemCfg* spirit = Spirit(spiritId);
    if (!spirit) return {"", ""};
    const cfg::Tables* t = Tables();
    const cfg::Role::AttrCfg* attr = t && t->Attr() ? t->Attr()->GetByKey(spirit->AddAttr) : nullptr;
    return {attr ? std::string(attr->Name) : std::string(),
            ValueText(*spirit, _wingModel ? _wingModel->GetSpiritUseCount(spiritId) : 0)};
}

bool WingSystem::SpiritRedDot() const {
    for (const cfg::WingSpiritItemCfg* spirit : Spirits()) {
        // Computed in 64 bits, since counts are stored as sent and a 32-bit subtraction could
        // overflow. The result can be negative: a limit of 5 with 8 uses gives -3.
        const std::int64_t left = std::int64_t{GetSpiritUseMaxCount(spirit->Id)} -
                                  (_wingModel ? _wingModel->GetSpiritUseCount(spirit->Id) : 0);
        // The smaller of items held and uses left is what could be used now; one spirit with at
        // least 1 is enough to light the dot.
        if (std::min(Hooks.ItemCount(spirit->Id), left) >= 1) return true;
    }
    return false;
}

const cfg::WingCfg* WingSystem::GetWearWingCfg() const {
    return _wingModel ? _wingModel->GetWearWingCfg() : nullptr;
}

}  // namespace App::Runtime::Growth
