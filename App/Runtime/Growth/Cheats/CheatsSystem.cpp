/*
 * Runs the cheat books' rules between the model, the server and the rest of the game. An upgrade
 * is first checked locally against the intensify table, the spare copies and the bag; the request
 * then goes out, and the model changes when a successful reply arrives. Pushed gains enter the
 * model through a subscription. Every path that changes books ends with a combat capacity event,
 * so that dependent values can be recomputed. Bag checks, sound, tracking and the tip go through
 * Hooks, which can be replaced one by one.
 */
#include "App/Runtime/Growth/Cheats/CheatsSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/CheatRules.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Growth/Cheats/CheatsEvents.h"
#include "App/Runtime/Growth/Cheats/CheatsModel.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/CheckedMath.h"

namespace App::Runtime::Growth {

namespace {

constexpr std::int32_t kCheatsItemType = 1;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// In-app notice: the book tip is another screen's; until it is installed a log stands in.
void OpenCheatsTipsSeam(std::int32_t id, bool isShowAfterAttr) {
    Vell::Log::Info(fmt::format("cheats: the first-look tip of book {} (next level {}) is not installed", id,
                                isShowAfterAttr));
}

CheatsSystemHooks RealHooks() {
    CheatsSystemHooks h;
    h.IsEnough = [](std::int32_t id, std::int64_t num) {
        // The bag is looked up on each call rather than captured, and without one nothing counts
        // as affordable.
        const auto bag = Common::ItemManager::Instance();
        return bag && bag->IsEnough(id, num);
    };
    h.PlayUpgradeSound = [] {
        if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
            audio->PlayOneShot(Common::AudioPathHelper::UpgradeFX, {}, Oru::Core::Audio::AudioLoadType::AA)
                .Forget();
    };
    h.Track = [](const std::string& name, const Oru::App::Stats::StatsProperties& props) {
        Common::Track(name, &props);
    };
    // A default that CheatsTipsOpener overwrites when the feature is installed.
    h.OpenTips = &OpenCheatsTipsSeam;
    return h;
}

std::string ItemName(const cfg::Cheatsment::CheatsCfg* cfg) {
    return cfg && cfg->ItemID_Ref ? std::string(cfg->ItemID_Ref->Name) : std::string();
}

// The row of a level holds the price of leaving that level, so callers pass the book's current
// level. Null when the table or the row is missing.
const cfg::Cheatsment::CheatsIntensifyCfg* IntensifyRow(std::int32_t level) {
    const cfg::Tables* t = Tables();
    return t && t->CheatsIntensify() ? t->CheatsIntensify()->GetOrDefault(level) : nullptr;
}

// The rule's level check; false without the table, as the row lookups beside it are.
bool CanIntensify(std::int32_t level) {
    const cfg::Tables* t = Tables();
    return t && t->CheatsIntensify() && cfg::Rules::CheatCanIntensify(*t->CheatsIntensify(), level);
}

// The currency one-key intensify has planned so far, in order of first appearance.
struct RunningTotal {
    std::vector<std::pair<std::int32_t, std::int64_t>> items;

    // The sign only chooses between adding and taking back. An entry taken back to zero stays in
    // the list, so the affordability check still visits it.
    void Add(const cfg::item::Simple& cost, std::int64_t sign) {
        const auto it =
            std::find_if(items.begin(), items.end(), [&](const auto& e) { return e.first == cost.Id; });
        const std::int64_t amount = sign > 0 ? cost.Num : -cost.Num;
        if (it == items.end())
            items.emplace_back(cost.Id, amount);
        else
            it->second = Vell::Lang::CheckedMath::SaturatingAdd(it->second, amount);
    }
};

}  // namespace

CheatsSystem::CheatsSystem() : Hooks(RealHooks()), _api(std::make_unique<CheatsApi>()) {}

CheatsSystem::~CheatsSystem() {
    // The push handler and the bag action both refer to this object, so they have to be gone
    // before it is.
    Release();
}

void CheatsSystem::OnInit() {
    // Drops earlier registrations, so that a repeated init does not apply each push twice.
    Release();
    _model = GetModel<CheatsModel>();
    if (!_api) _api = std::make_unique<CheatsApi>();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::AddCheatsResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (const auto* push = dynamic_cast<const ::Server::AddCheatsResponse*>(msg.get()))
                OnAddEuip(*push);
        }));
    // Kept as a member because Release has to hand the same listener back to the bag to unregister
    // it.
    showTips_ = decltype(showTips_)(this, &CheatsSystem::ShowTips);
    if (auto bag = Common::ItemManager::Instance()) {
        bag->RegisterItemTypeShowAction(kCheatsItemType, showTips_);
        listening_ = true;
    }
}

void CheatsSystem::Release() {
    subscriptions_.Clear();
    // Makes Release repeatable: ClearData and the destructor may both run it, and the second call
    // finds nothing left to unregister.
    if (!listening_) return;
    listening_ = false;
    if (auto bag = Common::ItemManager::Instance())
        bag->UnRegisterItemTypeShowAction(kCheatsItemType, showTips_);
}

void CheatsSystem::ClearData() {
    Release();
}

void CheatsSystem::OnAddEuip(const ::Server::AddCheatsResponse& push) {
    const auto& list = push.cheatslist();
    if (!_model || list.empty()) return;
    const int n = Common::ReplyListLength(list.size(), "cheats: a push lists {} books, the first {} applied");
    // Sorting is asked for on the last entry alone, so a push of 20 books sorts once. AddCheats
    // reaches its sort even when it refuses that last book.
    for (int i = 0; i < n; ++i) _model->AddCheats(list.Get(i).id(), list.Get(i).num(), i == n - 1);
    SendEvent(Common::CombatCapacityChangeEvent{});
}

void CheatsSystem::ShowTips(std::int32_t id, std::int64_t, const std::vector<std::int32_t>&,
                            bool isBeforeGet) {
    // The bag shows items; a book whose id is not its item id is found by its item.
    const cfg::Cheatsment::CheatsCfg* book = nullptr;
    if (_model)
        for (const auto* row : _model->GetCheatsCfgDic())
            if (row->ItemID == id) book = row;
    // Falls back to reading the number as a book id, after the item search so that a matching item
    // takes precedence.
    if (!book && _model) book = _model->GetCheatsCfg(id);
    if (!book) {
        Vell::Log::Warning(
            fmt::format("cheats: item {} is shown as a book, which the cheats table lacks", id));
        return;
    }
    // The flag is inverted on the way: a book shown before it is obtained is opened with false.
    if (Hooks.OpenTips) Hooks.OpenTips(book->ID, !isBeforeGet);
}

// The row count doubles as the top level, which relies on one row per level starting at 1: ten
// rows make 10 the cap. Without the table it is 0, and IsLevelUplimit is then true for any book of
// level 0 or higher.
std::int32_t CheatsSystem::MaxLevel() const {
    const cfg::Tables* t = Tables();
    return t && t->CheatsIntensify() ? static_cast<std::int32_t>(t->CheatsIntensify()->DataList().size()) : 0;
}

// Despite the parameter's name, the upgrade code passes the current level here and gets the
// currency price of the next step. Null covers a book not owned, a missing row or item, and a
// quality the row has no price for, so callers must test it.
const CheatsSystem::Simple* CheatsSystem::GetTargetLevelIntensifyCost(std::int32_t id,
                                                                      std::int32_t targetLevel) const {
    const cfg::Cheatsment::CheatsCfg* cfg = _model ? _model->GetCheatsCfg(id) : nullptr;
    if (!cfg || !cfg->ItemID_Ref || !_model->GetCheatsById(id)) return nullptr;
    const cfg::Cheatsment::CheatsIntensifyCfg* row = IntensifyRow(targetLevel);
    return row ? cfg::Rules::IntensifyCostOf(*row, cfg->ItemID_Ref->Quality) : nullptr;
}

bool CheatsSystem::CostIsEnough(std::int32_t id, std::int64_t num) const {
    return Hooks.IsEnough && Hooks.IsEnough(id, num);
}

bool CheatsSystem::CostIsEnough(const std::vector<Simple>* costs) const {
    // No list means nothing to pay. Entries are checked one by one, not summed, so a currency has
    // to appear once with its full amount.
    if (!costs) return true;
    return std::all_of(costs->begin(), costs->end(),
                       [this](const Simple& c) { return CostIsEnough(c.Id, c.Num); });
}

bool CheatsSystem::IsLevelUplimit(const ::App::CheatsInfoData& Cheats) const {
    return Cheats.level() >= MaxLevel();
}

// Looks the row up in the tables directly, so it also answers for books not owned and before the
// model is set.
float CheatsSystem::GetCheatsFinalAttr(std::int32_t id, std::int32_t level, std::int32_t star) const {
    const cfg::Tables* t = Tables();
    return GetCheatsFinalAttr(t && t->Cheats() ? t->Cheats()->GetOrDefault(id) : nullptr, level, star);
}

float CheatsSystem::GetCheatsFinalAttr(const cfg::Cheatsment::CheatsCfg* cfg, std::int32_t level,
                                       std::int32_t star) {
    const cfg::Tables* t = Tables();
    return t ? cfg::Rules::CheatFinalAttr(*t, cfg, level, star) : 0.0f;
}

CheatsSystem::CfgList CheatsSystem::GetFetterCheatss(std::int32_t partId) const {
    CfgList out;
    if (!_model) return out;
    // Goes over the whole table, so books the player lacks are listed too.
    for (const auto* row : _model->GetCheatsCfgDic())
        if (std::find(row->Fetter.begin(), row->Fetter.end(), partId) != row->Fetter.end())
            out.push_back(row);
    return out;
}

CheatsSystem::FetterList CheatsSystem::GetPartsByType(std::int32_t type) const {
    FetterList out;
    const cfg::Tables* t = Tables();
    if (!t || !t->CheatsFetter()) return out;
    for (const auto* row : t->CheatsFetter()->DataList())
        if (row->FetterType == type) out.push_back(row);
    return out;
}

bool CheatsSystem::HaveCanIntensifyCheats() const {
    if (!_model) return false;
    // One upgradable book settles it. All four conditions have to hold for the same book: a known
    // price, enough currency, enough spare copies and a level that may rise.
    for (const ::App::CheatsInfoData* c : _model->GetAlreadyHaveCheats()) {
        const Simple* cost = GetTargetLevelIntensifyCost(c->id(), c->level());
        const auto* row = IntensifyRow(c->level());
        if (cost && row && CostIsEnough(cost->Id, cost->Num) && c->num() >= row->CostSelfNum &&
            CanIntensify(c->level()))
            return true;
    }
    return false;
}

bool CheatsSystem::IsIntensifyCostNotEnough() const {
    if (!_model) return false;
    for (const ::App::CheatsInfoData* c : _model->GetAlreadyHaveCheats()) {
        const Simple* cost = GetTargetLevelIntensifyCost(c->id(), c->level());
        const auto* row = IntensifyRow(c->level());
        // Finds a book held back by currency alone. With 3 spare copies, 2 needed, and 50 in the
        // bag against a price of 100, the answer is true; with 1 spare copy the book is passed
        // over.
        if (cost && row && CanIntensify(c->level()) && c->num() >= row->CostSelfNum &&
            !CostIsEnough(cost->Id, cost->Num))
            return true;
    }
    return false;
}

void CheatsSystem::IntensifyCheats(std::int32_t id) {
    const ::App::CheatsInfoData* book = _model ? _model->GetCheatsById(id) : nullptr;
    if (!book || !CanIntensify(book->level()) || !_model->GetCheatsCfg(id)) return;
    const cfg::Cheatsment::CheatsIntensifyCfg* row = IntensifyRow(book->level());
    const Simple* cost = GetTargetLevelIntensifyCost(id, book->level());
    // The request is sent only when level, currency and copies all suffice; otherwise the call
    // ends silently, with no event.
    if (!row || !cost || !CostIsEnough(cost->Id, cost->Num) || book->num() < row->CostSelfNum) return;
    _api->IntensifyCheats(id, [this, id](const Oru::App::ReplyPtr& reply) {
        if (!Common::Succeeded(reply) || !_model) return;
        ::App::CheatsInfoData* owned = _model->GetCheatsById(id);
        if (!owned) return;
        // Adding 1 to the largest value would overflow a signed integer.
        if (owned->level() == std::numeric_limits<std::int32_t>::max()) {
            Vell::Log::Warning(fmt::format("cheats: book {} is at the largest level; the reply raises nothing", id));
            return;
        }
        // Read before the level goes up, since the price belongs to the level being left. A level
        // 3 book with 5 copies and a self cost of 2 becomes level 4 with 3 copies. The bag's
        // currency is not changed here.
        const cfg::Cheatsment::CheatsIntensifyCfg* spent = IntensifyRow(owned->level());
        if (!spent)
            Vell::Log::Warning(fmt::format(
                "cheats: level {} of book {} has no intensify row; no copies taken", owned->level(), id));
        const std::int64_t selfCost = spent ? spent->CostSelfNum : 0;
        owned->set_level(owned->level() + 1);
        owned->set_num(Vell::Lang::CheckedMath::SaturatingAdd(owned->num(), -selfCost));
        SendEvent(CheatsIntensifySuccessEvent{});
        if (Hooks.PlayUpgradeSound) Hooks.PlayUpgradeSound();
        Oru::App::Stats::StatsProperties props;
        props.Add("esoterica", ItemName(_model->GetCheatsCfg(id)));
        // Taken after the raise, so the new level is reported.
        props.Add("level", std::to_string(owned->level()));
        if (Hooks.Track) Hooks.Track("esoterica_upgrade", props);
        SendEvent(Common::CombatCapacityChangeEvent{});
    });
}

void CheatsSystem::OneKeyIntensify() {
    // The flag stays set from here until the reply has been handled, so a second press meanwhile
    // does nothing. Each way out from here on has to clear it, or one-key intensify would stay
    // blocked.
    if (_beUpdating || !_model) return;
    _beUpdating = true;
    const std::int32_t top = MaxLevel();
    // Shared by all books in the loop, so the plan as a whole has to be affordable, not just each
    // book alone. Books earlier in model order get the currency first.
    RunningTotal total;
    std::vector<::App::CheatsIntensifyInfoData> plan;
    const auto affordable = [&] {
        return std::all_of(total.items.begin(), total.items.end(),
                           [this](const auto& e) { return CostIsEnough(e.first, e.second); });
    };
    for (const ::App::CheatsInfoData* c : _model->GetAlreadyHaveCheats()) {
        const std::int32_t level = c->level();
        const Simple* tentative = GetTargetLevelIntensifyCost(c->id(), level);
        const auto* row = IntensifyRow(level);
        // A book whose quality has no cost column is not planned.
        if (!tentative || !row) continue;
        // The next step's price is added before it is known to be affordable, and the loop then
        // tests the total including it.
        total.Add(*tentative, 1);
        std::int64_t need = row->CostSelfNum;
        std::int32_t i = 0;
        // Take level 1, top 10, 5 copies, and each step costing 100 currency and 2 copies, with
        // 250 in the bag. Totals of 100 and 200 pass with 2 and 4 copies needed, raising i to 2;
        // 300 fails, 100 is taken back, and the final level is 3.
        while (tentative && affordable() && c->num() >= need && level + i < top) {
            ++i;
            tentative = GetTargetLevelIntensifyCost(c->id(), level + i);
            const auto* next = IntensifyRow(level + i);
            if (!tentative || !next) {
                // Null tells the line after the loop that this step's price was never added, so
                // nothing is taken back. The raise already counted in i stands.
                tentative = nullptr;
                break;
            }
            total.Add(*tentative, 1);
            need = Vell::Lang::CheckedMath::SaturatingAdd(need, next->CostSelfNum);
        }
        // Takes back the step on which the loop stopped, so the next book starts from what is
        // really planned.
        if (tentative) total.Add(*tentative, -1);
        if (i > 0) {
            ::App::CheatsIntensifyInfoData& e = plan.emplace_back();
            e.set_id(c->id());
            e.set_finallevel(level + i);
        }
    }
    if (plan.empty()) {
        // No request goes out, so no reply would clear the flag.
        _beUpdating = false;
        return;
    }
    _api->OneKeyIntensifyCheats(plan, [this](const Oru::App::ReplyPtr& reply) {
        // A reply can succeed and still lack its list; then no book changes, but the flag is
        // cleared as on failure.
        if (!Common::Succeeded(reply) || !reply->has_onekeyintensifycheatsresponse() || !_model) {
            if (Common::Succeeded(reply))
                Vell::Log::Warning("cheats: a one-key intensify reply without its list; nothing changed");
            _beUpdating = false;
            return;
        }
        const auto& list = reply->onekeyintensifycheatsresponse().cheatsinfodata();
        CheatsOneKeyIntensifySuccessEvent done;
        std::string names;
        std::string levels;
        for (int i = 0, n = Common::ReplyListLength(
                            list.size(), "cheats: a one-key reply lists {} books, the first {} applied");
             i < n; ++i) {
            const ::App::CheatsInfoData& r = list.Get(i);
            done.SuccessUpLevelCheats.push_back(r.id());
            ::App::CheatsInfoData* owned = _model->GetCheatsById(r.id());
            if (!owned) continue;
            const std::int32_t level = r.level();
            // Computed while the record still has its old level; after the next line the span
            // would be empty.
            const std::int64_t consumed = GetCurrLevelToTargetLevelCostSelfNum(r.id(), owned->level(), level);
            owned->set_level(level);
            // The level comes from the server, the copies from the local table, so the difference
            // is floored: 5 held and 4 consumed leaves 1, 3 held leaves 0.
            owned->set_num(std::max<std::int64_t>(owned->num() - consumed, 0));
            names += ItemName(_model->GetCheatsCfg(r.id())) + ",";
            levels += fmt::format("{},", level);
        }
        SendEvent(done);
        if (Hooks.PlayUpgradeSound) Hooks.PlayUpgradeSound();
        // Cleared after the success event, so a listener that asks for another one-key intensify
        // while the event is being sent is ignored.
        _beUpdating = false;
        // Drops the trailing comma of both lists, turning "A,B," into "A,B".
        if (names.size() > 1) {
            names.pop_back();
            levels.pop_back();
        }
        Oru::App::Stats::StatsProperties props;
        props.Add("esoterica", names);
        props.Add("level", levels);
        if (Hooks.Track) Hooks.Track("esoterica_upgrade", props);
        SendEvent(Common::CombatCapacityChangeEvent{});
    });
}

// An empty optional means no price can be given: the book is unknown or not owned, a table is
// missing, or the start level is at the cap. That differs from a list with no entries.
std::optional<std::vector<CheatsSystem::Simple>> CheatsSystem::GetCurrLevelToTargetLevelCost(
    std::int32_t id, std::int32_t startLevel, std::int32_t endLevel) const {
    const cfg::Cheatsment::CheatsCfg* cfg = _model ? _model->GetCheatsCfg(id) : nullptr;
    const cfg::Tables* t = Tables();
    if (!cfg || !cfg->ItemID_Ref || !_model->GetCheatsById(id) || !t || !t->CheatsIntensify() ||
        startLevel >= MaxLevel())
        return std::nullopt;
    return cfg::Rules::IntensifySpanCost(*t->CheatsIntensify(), cfg->ItemID_Ref->Quality, startLevel,
                                         endLevel)
        .Items;
}

// Unlike the currency version this does not ask for ownership, and it answers 0 where that one
// gives an empty optional, so the result can be subtracted directly.
std::int64_t CheatsSystem::GetCurrLevelToTargetLevelCostSelfNum(std::int32_t id, std::int32_t startLevel,
                                                                std::int32_t endLevel) const {
    const cfg::Cheatsment::CheatsCfg* cfg = _model ? _model->GetCheatsCfg(id) : nullptr;
    const cfg::Tables* t = Tables();
    if (!cfg || !cfg->ItemID_Ref || !t || !t->CheatsIntensify() || startLevel >= MaxLevel()) return 0;
    return cfg::Rules::IntensifySpanCost(*t->CheatsIntensify(), cfg->ItemID_Ref->Quality, startLevel,
                                         endLevel)
        .SelfCopies;
}

// Asks the server for the books instead of reading the model, and leaves the model untouched. A
// failed reply yields an empty list, which a caller cannot tell from a player without books.
Vell::Task<std::vector<Common::BattleCheatState>> CheatsSystem::GetBattleCheats() const {
    struct Pending {
        std::vector<Common::BattleCheatState> books;
        bool done = false;
    };
    // Shared by the callback, the wait condition and the coroutine, so a late reply still writes
    // to live memory if the coroutine has gone.
    auto pending = std::make_shared<Pending>();
    _api->GetAlreadyHaveCheats([pending](const Oru::App::ReplyPtr& reply) {
        // Set before the success check, so that a failed reply also ends the wait below.
        pending->done = true;
        if (!Common::Succeeded(reply)) {
            if (reply && !reply->result().errmsg().empty()) Vell::Log::Error(reply->result().errmsg());
            return;
        }
        const auto& list = reply->getalreadyhavecheatssresponse().cheatslist();
        for (int i = 0, n = Common::ReplyListLength(
                            list.size(), "cheats: the battle's book list has {} books, the first {} taken");
             i < n; ++i) {
            const ::App::CheatsInfoData& r = list.Get(i);
            pending->books.push_back({r.id(), r.level(), r.num()});
        }
    });
    std::function<bool()> arrived = [pending] { return pending->done; };
    co_await Vell::WaitUntil(std::move(arrived));
    co_return std::move(pending->books);
}

CheatsSystem::CfgList CheatsSystem::GetCheatsCfgsByQuality(cfg::TypeQuality quality) const {
    return _model ? _model->GetCheatsCfgListByQuality(quality) : CfgList{};
}

bool CheatsSystem::IsHave(std::int32_t id) const {
    return _model && _model->GetCheatsById(id) != nullptr;
}

}  // namespace App::Runtime::Growth
