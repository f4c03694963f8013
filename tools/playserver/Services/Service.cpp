/*
 * Gives handlers their shared steps: shaping replies, reading the bag, paying and granting, and
 * testing calendar days, unlocks and privileges. None of it keeps state; what it needs comes from
 * the store, the design tables and the reply passed in. Balance tests go through CountOf or
 * HeldCount, so a missing or negative balance counts as zero. Affords only tests a cost, while Pay
 * takes it line by line and throws at the first refusal, so Pay has to run inside a unit that can
 * undo the earlier lines. The Report functions append to a reply and are meant to run once the
 * store holds the final balances.
 */
#include "tools/playserver/Services/Service.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/UnlockRules.h"

namespace PlayServer::Services {

void Log(const std::string& line) {
    std::fprintf(stderr, "playserver: %s\n", line.c_str());
}

void Succeed(::Server::ServerMessage& reply) {
    reply.mutable_result()->set_errcode(::Oru::ErrorCode_Success);
}

void Refuse(::Server::ServerMessage& reply, ::Oru::ErrorCode code, const std::string& message) {
    reply.mutable_result()->set_errcode(code);
    // An empty text leaves errmsg unset, so the client has only the code to go by.
    if (!message.empty()) reply.mutable_result()->set_errmsg(message);
}

void Merge(Rewards& into, std::int32_t id, std::int64_t count) {
    if (count <= 0) return;
    // A linear search keeps the list order: merging 3 of item 5 into {(5, 2), (7, 1)} gives {(5,
    // 5), (7, 1)}.
    for (auto& [i, c] : into)
        if (i == id) {
            c += count;
            return;
        }
    into.emplace_back(id, count);
}

void ReportGrant(::Server::ServerMessage& reply, const std::vector<::App::ItemInfoData>& balances,
                 const Rewards& granted) {
    // Both reply fields are created inside their loops, so an empty list leaves its field absent.
    for (const ::App::ItemInfoData& b : balances) *reply.mutable_updateitemdata()->add_items() = b;
    for (const auto& [id, count] : granted) {
        ::App::ItemInfoData* r = reply.mutable_commonreward()->add_items();
        r->set_id(id);
        r->set_num(count);
    }
}

void ReportBalances(PlayerStore& store, ::Server::ServerMessage& reply, std::int64_t userId,
                    const Rewards& changed) {
    // Walks the bag rather than the changed ids, so an id the bag does not list is not reported.
    for (const ::App::ItemInfoData& i : store.Items(userId))
        for (const auto& [id, count] : changed)
            if (id == i.id()) {
                *reply.mutable_updateitemdata()->add_items() = i;
                // Lists a bag entry once even when `changed` names its id several times.
                break;
            }
}

void ReportGranted(PlayerStore& store, ::Server::ServerMessage& reply, std::int64_t userId,
                   const Rewards& granted, const Rewards& listed) {
    ReportBalances(store, reply, userId, granted);
    // Taking the field before the loop is what creates it when nothing is listed.
    auto* common = reply.mutable_commonreward();
    for (const auto& [id, count] : listed) {
        ::App::ItemInfoData* r = common->add_items();
        r->set_id(id);
        r->set_num(count);
    }
}

bool SameLocalDay(std::int64_t a, std::int64_t b) {
    const time_t ta = static_cast<time_t>(a), tb = static_cast<time_t>(b);
    tm la{}, lb{};
    localtime_r(&ta, &la);
    localtime_r(&tb, &lb);
    // The day of the year alone would match across years, so the year is compared too.
    return la.tm_year == lb.tm_year && la.tm_yday == lb.tm_yday;
}

bool SameLocalWeek(std::int64_t a, std::int64_t b) {
    // Each time's Monday at midnight, compared as a calendar day.
    auto monday = [](std::int64_t at) {
        const time_t t = static_cast<time_t>(at);
        tm l{};
        localtime_r(&t, &l);
        // Days since Monday: Wednesday (3) steps back 2, Sunday (0) steps back 6. The result may
        // drop below 1, which mktime carries into the month before: Wednesday 1 January becomes
        // -1, that is 30 December.
        l.tm_mday -= (l.tm_wday + 6) % 7;
        l.tm_hour = 12;  // midday: a daylight-saving change cannot move it to another day
        l.tm_min = l.tm_sec = 0;
        // The flag read for the original day may not hold on its Monday, so mktime works it out
        // anew.
        l.tm_isdst = -1;
        return static_cast<std::int64_t>(mktime(&l));
    };
    return SameLocalDay(monday(a), monday(b));
}

void AddRewards(google::protobuf::RepeatedPtrField<::Oru::RewardsInfo>& out, const Rewards& rewards) {
    for (const auto& [id, count] : rewards) {
        ::Oru::RewardsInfo* r = out.Add();
        r->set_itemid(id);
        r->set_itemcount(count);
    }
}

// On false the reply already carries the refusal, so the handler can return at once.
bool DesignDataReady(ServiceCall& c, bool present, const std::string& feature) {
    if (present) return true;
    Refuse(c.reply, ::Oru::ErrorCode_Fail,
           feature.empty() ? "no design data" : "no " + feature + " design data");
    return false;
}

Held HeldItems(PlayerStore& store, std::int64_t userId) {
    Held held;
    // Amounts are copied as stored, even negative ones; CountOf does the clamping when they are
    // read.
    for (const ::App::ItemInfoData& item : store.Items(userId)) held[item.id()] = item.num();
    return held;
}

std::int64_t CountOf(const Held& held, std::int32_t id) {
    const auto it = held.find(id);
    return it == held.end() ? 0 : std::max<std::int64_t>(it->second, 0);
}

std::int64_t HeldCount(PlayerStore& store, std::int64_t userId, std::int32_t itemId) {
    for (const ::App::ItemInfoData& item : store.Items(userId))
        if (item.id() == itemId) return std::max<std::int64_t>(item.num(), 0);
    return 0;
}

bool Affords(const Held& held, const Rewards& cost) {
    // Each line is tested alone against the whole balance, so a cost needs one line per id, as
    // Merge builds it. An empty cost is affordable.
    return std::all_of(cost.begin(), cost.end(),
                       [&](const auto& c) { return CountOf(held, c.first) >= c.second; });
}

bool Affords(PlayerStore& store, std::int64_t userId, const Rewards& cost) {
    return Affords(HeldItems(store, userId), cost);
}

cfg::Rules::Holding Holds(Held held) {
    // The closure owns its copy of the bag, so it answers from that moment and does not see later
    // spending or grants.
    return [held = std::move(held)](std::int32_t id) { return CountOf(held, id); };
}

cfg::Rules::Enough HoldsEnough(Held held) {
    return [held = std::move(held)](std::int32_t id, std::int64_t num) { return CountOf(held, id) >= num; };
}

void Pay(PlayerStore& store, std::int64_t userId, const Rewards& cost) {
    for (const auto& [id, count] : cost)
        if (!store.Spend(userId, id, count))
            throw std::runtime_error("cost not held: item " + std::to_string(id));
}

std::string DefaultName(std::int64_t userId) {
    return std::string(kDefaultNamePrefix) + std::to_string(userId);
}

::App::IndividuationDataInfo StoredProfile(PlayerStore& store, std::int64_t userId) {
    // Find yields nothing for a missing record and for one that does not decode, so neither case
    // throws here, unlike in LoadIntact.
    if (std::optional<::App::IndividuationDataInfo> p = store.Find(userId, Records::kProfile)) return *p;
    ::App::IndividuationDataInfo p;
    p.set_name(DefaultName(userId));
    return p;
}

std::string ItemFlag(const cfg::Tables* tables, std::int32_t itemId) {
    // Missing tables, a missing item table and an unknown id all end as an empty flag.
    const auto* row = tables && tables->Item() ? tables->Item()->GetOrDefault(itemId) : nullptr;
    return row ? row->Flag : std::string();
}

// An item whose row has no flag keeps the flag it came with.
void SetItemFlags(const cfg::Tables* tables, google::protobuf::RepeatedPtrField<::App::ItemInfoData>& items) {
    for (::App::ItemInfoData& item : items)
        if (std::string flag = ItemFlag(tables, item.id()); !flag.empty()) item.set_flag(flag);
}

void GrantAndKeep(PlayerStore& store, ServiceCall& c, const Rewards& granted,
                  const std::function<void()>& keep) {
    // Lives outside the unit so that the reply is filled only after the unit returns; an exception
    // leaving it reports no reward.
    std::vector<::App::ItemInfoData> balances;
    store.Atomically([&] {
        keep();
        // With nothing to grant, what `keep` stores is still kept.
        if (!granted.empty()) balances = store.Grant(c.userId, granted);
    });
    ReportGrant(c.reply, balances, granted);
}

bool FunctionUnlocked(PlayerStore& store, const cfg::Tables* tables, std::int64_t userId,
                      std::int32_t function) {
    // Without the table the function counts as closed.
    if (!tables || !tables->MainViewLockBtn()) return false;
    const cfg::Rules::UnlockState s{
        .HighestChapter = store.Load(userId, Records::kChapters).passhighestchapter(),
        .LoginCount = store.Load(userId, Records::kPlayer).logincount(),
        .StoreChecked = true};
    return cfg::Rules::EntryUnlocked(*tables->MainViewLockBtn(), function, s);
}

std::int64_t BattleSpeedAllowance(PlayerStore& store, std::int64_t userId) {
    return store.Load(userId, Records::kCards).ishavepermanentcard() ? 2 : 1;
}

const cfg::Shop::PrivilegeCfg* PrivilegeRow(PlayerStore& store, const cfg::Tables* tables,
                                            std::int64_t userId) {
    if (!tables || !tables->Privilege() || !tables->Item()) return nullptr;
    // The experience item is found by its flag, not by a fixed id, and the first such row wins.
    // When no row carries the flag, the id stays 0 and the lookup runs with a balance of 0.
    std::int32_t exp = 0;
    for (const auto* row : tables->Item()->DataList())
        if (row->Flag == "VipExp") {
            exp = row->ID;
            break;
        }
    return cfg::Rules::VipRow(*tables->Privilege(), exp ? HeldCount(store, userId, exp) : 0);
}

}  // namespace PlayServer::Services
