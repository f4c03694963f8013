/*
 * Hands out the free daily gift and the growth fund's rewards, both kept in the player's vein
 * state. Gift records last one local day: RollDay clears them, and every path that reads or
 * reports them here rolls the day first. Fund claims are kept for good as two bits per fund row.
 * Rewards are granted and the claim saved within one Atomically block, and the reply then reports
 * what was granted.
 */
#include "tools/playserver/Services/VeinsServiceImpl.h"

#include <algorithm>

#include "App/Config/Rules/VeinRules.h"

namespace PlayServer::Services {
namespace {

::App::VeinGiftRecordDataInfo* GiftRecord(State& s, std::int32_t id) {
    for (::App::VeinGiftRecordDataInfo& r : *s.mutable_playerveindata()->mutable_buygiftrecords())
        if (r.id() == id) return &r;
    return nullptr;
}

::App::DictionaryKeyIntValueIntData* FundState(State& s, std::int32_t id, bool create) {
    // A fund row with no entry has had nothing claimed, so a new entry starts at 0.
    for (::App::DictionaryKeyIntValueIntData& d : *s.mutable_growthfundrewardstate())
        if (d.key() == id) return &d;
    if (!create) return nullptr;
    ::App::DictionaryKeyIntValueIntData* d = s.add_growthfundrewardstate();
    d->set_key(id);
    d->set_value(0);
    return d;
}

}  // namespace

// Changes only the state passed in and returns whether it did, so the caller has to save it.
bool VeinsService::Impl::RollDay(State& s, std::int64_t now) {
    ::App::PlayerVeinDataInfo* p = s.mutable_playerveindata();
    // A stored time at or after now does not roll, so a clock set back does not open the same
    // gifts again.
    if (p->lastlogintime() >= now || SameLocalDay(p->lastlogintime(), now)) return false;
    p->set_lastlogintime(now);
    p->clear_buygiftrecords();
    return true;
}

void VeinsService::Impl::Gift(ServiceCall& c) {
    if (!Ready(c)) return;
    const std::int32_t id = c.request.receiveveingiftrewardrequest().id();
    const auto* gifts = tables->VeinEveryDayGift();
    const cfg::VeinEveryDayGiftCfg* row = gifts ? gifts->GetOrDefault(id) : nullptr;
    if (!row)
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "gift " + std::to_string(id) + " is no vein gift");
    if (!row->IsFree) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "a paid gift comes with its payment");
    State s = Load(c.userId);
    // The day rolls before the record is looked up, otherwise yesterday's record would block
    // today's gift. The result can be ignored because the state is saved below in any case.
    RollDay(s, clock());
    ::App::VeinGiftRecordDataInfo* record = GiftRecord(s, id);
    // A negative stored count reads as none bought, as the client's model reads it.
    if (!cfg::Rules::VeinGiftTakable(record ? std::max(record->boughtnum(), 0) : 0))
        return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "the gift was taken today");
    if (!record) {
        record = s.mutable_playerveindata()->add_buygiftrecords();
        record->set_id(id);
    }
    record->set_boughtnum(1);
    Rewards rewards;
    for (const auto& item : row->GiftContent) Merge(rewards, item.Id, item.Num);
    store.Atomically([&] {
        // A gift with no content skips the grant but is still saved as taken.
        if (!rewards.empty()) store.Grant(c.userId, rewards);
        store.Save(c.userId, Records::kVeins, s);
    });
    *c.reply.mutable_receiveveingiftrewardresponse()->mutable_buygiftrecords() =
        s.playerveindata().buygiftrecords();
    ReportGranted(store, c.reply, c.userId, rewards, rewards);
    Succeed(c.reply);
}

void VeinsService::Impl::NewDay(ServiceCall& c) {
    if (!Ready(c)) return;
    State s = Load(c.userId);
    // Writes only when the day changed. A repeated request on the same day gets the same reply
    // without a save.
    if (RollDay(s, clock())) store.Save(c.userId, Records::kVeins, s);
    auto* r = c.reply.mutable_veinenternewdayresponse();
    r->set_lastlogintime(s.playerveindata().lastlogintime());
    *r->mutable_buygiftrecords() = s.playerveindata().buygiftrecords();
    Succeed(c.reply);
}

void VeinsService::Impl::FundClaim(ServiceCall& c) {
    if (!Ready(c)) return;
    const auto& req = c.request.receiveveingrowthfundrewardrequest();
    const auto* fund = tables->VeinGrowthFundReward();
    const cfg::VeinGrowthFundRewardCfg* row = fund ? fund->GetOrDefault(req.tokenid()) : nullptr;
    if (!row) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no fund row " + std::to_string(req.tokenid()));
    State s = Load(c.userId);
    std::string why;
    // No value means the claim is refused and `why` holds the reason. An empty list is a valid
    // claim that grants nothing.
    const std::optional<Rewards> rewards = Claimable(s, *row, req.index(), &why);
    if (!rewards) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, why);
    ::App::DictionaryKeyIntValueIntData* d = FundState(s, row->Id, true);
    // The index is the bit number, and the mask keeps the two claim bits. With index 0 already
    // claimed the state is 1, and claiming index 1 gives 1 | 2 = 3.
    d->set_value((d->value() & 3) | (1 << req.index()));
    store.Atomically([&] {
        if (!rewards->empty()) store.Grant(c.userId, *rewards);
        store.Save(c.userId, Records::kVeins, s);
    });
    c.reply.mutable_receiveveingrowthfundrewardresponse()->set_growthrewardid(row->Id);
    c.reply.mutable_receiveveingrowthfundrewardresponse()->set_growthrewardstate(d->value());
    ReportGranted(store, c.reply, c.userId, *rewards, *rewards);
    Succeed(c.reply);
}

// Claims whatever is open across all fund rows, both indexes of each, with one grant and one save.
void VeinsService::Impl::FundQuick(ServiceCall& c) {
    if (!Ready(c)) return;
    const auto* fund = tables->VeinGrowthFundReward();
    State s = Load(c.userId);
    Rewards all;
    if (fund)
        for (const cfg::VeinGrowthFundRewardCfg* row : fund->DataList())
            for (std::int32_t index = 0; index < 2; ++index)
                if (const auto r = Claimable(s, *row, index, nullptr)) {
                    for (const auto& [id, n] : *r) Merge(all, id, n);
                    ::App::DictionaryKeyIntValueIntData* d = FundState(s, row->Id, true);
                    // The bit is set in the working state at once, so the check of the row's
                    // second index already sees the first as claimed.
                    d->set_value((d->value() & 3) | (1 << index));
                }
    // Leaving here drops the working state, so no bit set in the loop is stored unless there is
    // something to grant.
    if (all.empty()) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "no fund reward to claim");
    store.Atomically([&] {
        store.Grant(c.userId, all);
        store.Save(c.userId, Records::kVeins, s);
    });
    *c.reply.mutable_quickreceiveveingrowthfundrewardresponse()->mutable_tokenrewardstates() =
        s.growthfundrewardstate();
    ReportGranted(store, c.reply, c.userId, all, all);
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
