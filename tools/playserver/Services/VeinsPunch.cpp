/*
 * Rolls veins for punches and handles what follows: dressing, decomposing and the automatic punch
 * settings. A vein that is kept but not dressed is pending, and Punch refuses to roll while one
 * exists, so Dress or Decompose has to settle it first. Automatic punches pass each roll through
 * the player's filters and decompose what fails them. The random draws and vein ids continue from
 * counters stored beside the vein state, so Punch saves both records together.
 */
#include "tools/playserver/Services/VeinsServiceImpl.h"

#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace PlayServer::Services {
namespace {

::App::VeinDataInfo* Pending(State& s) {
    // Besides a fresh roll this also finds a vein that Dress has just taken off, which then waits
    // for a decision in the same way.
    for (::App::VeinDataInfo& v : *s.mutable_haveveins())
        if (!v.isdressed()) return &v;
    return nullptr;
}

// Deletes the vein with this id, or does nothing if it is not there. Pointers and iterators into
// the list must not be used afterwards.
void Remove(State& s, std::int64_t onlyId) {
    Veins& list = *s.mutable_haveveins();
    for (int i = 0; i < list.size(); ++i)
        if (list.Get(i).onlyid() == onlyId) {
            list.DeleteSubrange(i, 1);
            return;
        }
}

}  // namespace

VeinsService::Impl::Counters VeinsService::Impl::LoadCounters(std::int64_t userId) {
    Counters k;
    // The record is two numbers in text, the next vein id and the draws taken. They are read into
    // a separate object, so a damaged record or an id below 1 gives the defaults and not a
    // half-read pair.
    if (auto text = store.Find(userId, Records::kVeinCounters)) {
        std::istringstream in(*text);
        Counters read;
        if (in >> read.nextOnlyId >> read.drawsTaken && read.nextOnlyId > 0) k = read;
    }
    return k;
}

void VeinsService::Impl::SaveCounters(std::int64_t userId, const Counters& k) {
    // The order and the separating space must match what LoadCounters reads.
    store.Save(userId, Records::kVeinCounters,
               std::to_string(k.nextOnlyId) + " " + std::to_string(k.drawsTaken));
}

Rewards VeinsService::Impl::DecomposeGain(const ::App::VeinDataInfo& vein) const {
    Rewards r;
    // A vein without a quality row yields nothing, so callers must expect an empty list.
    if (const cfg::VeinQualityTypeCfg* q = QualityRow(vein.id()))
        Merge(r, q->DecomposeGetRes.Id, q->DecomposeGetRes.Num);
    return r;
}

::App::VeinDataInfo VeinsService::Impl::Roll(const State& s, Draws& draws) const {
    const cfg::PubicRegionLevelCfg* level =
        tables->PubicRegionLevel()->GetOrDefault(s.playerveindata().pubicregionlevel());
    // Negative weights count as zero here and in the walk below. The two must agree, or the pick
    // could run past the last entry.
    std::int64_t total = 0;
    if (level)
        for (const std::int32_t w : level->VeinQualityWeightList) total += std::max(w, 0);
    int quality = 0;
    if (total > 0) {
        // Walks the weights until the pick falls below zero. With weights 70, 25 and 5 a pick of
        // 80 leaves 10 after the first and -15 after the second, so the quality is 1.
        std::int64_t pick = draws.Between(0, total - 1);
        for (std::size_t i = 0; i < level->VeinQualityWeightList.size(); ++i) {
            pick -= std::max(level->VeinQualityWeightList[i], 0);
            if (pick < 0) {
                quality = static_cast<int>(i);
                break;
            }
        }
    }
    std::vector<const cfg::VeinCfg*> pool;
    // The highest quality the data has at or below the roll.
    for (int q = quality; q >= 0 && pool.empty(); --q)
        for (const cfg::VeinCfg* row : tables->Vein()->DataList())
            if (static_cast<int>(row->VeinQuality) == q) pool.push_back(row);
    // With no vein at or below the rolled quality the first row of the table is used, so the draw
    // below always has something to choose from. The vein table itself must not be empty.
    if (pool.empty()) pool.push_back(tables->Vein()->DataList().front());
    const cfg::VeinCfg* row = pool[draws.Below(pool.size())];
    ::App::VeinDataInfo v;
    v.set_id(row->Id);
    v.set_level(1);
    v.set_isdressed(false);
    if (const cfg::VeinQualityTypeCfg* q = tables->VeinQualityType()->GetOrDefault(row->VeinQuality)) {
        // Every main range gives one line, whatever the rates below say.
        for (const cfg::AttrTypeRange& r : q->BaseAttrTypeRange) {
            ::App::VeinAttrDataInfo* a = v.add_mainattr();
            a->set_type(static_cast<std::int32_t>(r.Type));
            a->set_value(draws.Between(r.Min, r.Max));
        }
        // Entry i of AttrNumRate is the chance of an (i + 1)th secondary line.
        std::vector<const cfg::AttrTypeRange*> left;
        // The ranges not used yet; each secondary line takes one out.
        for (const cfg::AttrTypeRange& r : q->AttrTypeRangeList) left.push_back(&r);
        for (const float rate : q->AttrNumRate) {
            // The first miss ends the list, so later lines depend on the earlier ones: with rates
            // 1, 0.5 and 0.2 a third line comes in 0.5 * 0.2 = 10% of rolls. The number of draws
            // therefore differs from roll to roll.
            if (left.empty() || draws.Unit() >= rate) break;
            const auto i = static_cast<std::size_t>(draws.Below(left.size()));
            ::App::VeinAttrDataInfo* a = v.add_secondaryattr();
            a->set_type(static_cast<std::int32_t>(left[i]->Type));
            a->set_value(draws.Between(left[i]->Min, left[i]->Max));
            // Taking the entry out keeps one range from giving two lines.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return v;
}

// Decides whether an automatic roll is kept; false sends it to decomposition. The quality filter
// must pass first, then the attribute filters that are switched on.
bool VeinsService::Impl::Keep(const ::App::PlayerVeinDataInfo& p, const ::App::VeinDataInfo& v) const {
    const cfg::VeinCfg* row = tables->Vein()->GetOrDefault(v.id());
    // A vein without a row has no known quality and fails this filter.
    if (p.isreserveveinquality() && (!row || static_cast<int>(row->VeinQuality) < p.reserveveinquality()))
        return false;
    auto has = [&](std::int32_t type) {
        // Type -1 accepts any secondary attribute, so only a vein with none fails.
        if (type == -1) return v.secondaryattr_size() > 0;
        for (const auto& a : v.secondaryattr())
            if (a.type() == type) return true;
        return false;
    };
    const bool on1 = p.isreserveattr1(), on2 = p.isreserveattr2();
    if (!on1 && !on2) return true;
    const bool h1 = has(p.reserveattrtype1()), h2 = has(p.reserveattrtype2());
    // With both filters on, isor picks between either and both. For wanted types 5 and 7, a vein
    // that has only 5 is kept when isor is set and given up when it is not.
    if (on1 && on2) return p.isor() ? h1 || h2 : h1 && h2;
    return on1 ? h1 : h2;
}

// Adds experience and carries it through as many levels as it pays for. With 100 needed per level,
// 250 at level 1 ends at level 3 with 50 left.
void VeinsService::Impl::GainExp(::App::PlayerVeinDataInfo& p, std::int64_t gain) const {
    const cfg::VeinRealmCfg* realm = tables->VeinRealm()->GetOrDefault(p.realmlevel());
    // The realm limits the level, and a realm without a row sets no limit.
    const std::int32_t cap = realm ? realm->UnlockVeinLevel : std::numeric_limits<std::int32_t>::max();
    std::int64_t exp = std::max<std::int64_t>(p.veinexp(), 0) + std::max<std::int64_t>(gain, 0);
    std::int32_t level = p.veinlevel();
    for (;;) {
        const cfg::VeinLevelCfg* row = tables->VeinLevel()->GetOrDefault(level);
        // Stops at a level without a row or without a positive requirement, which would otherwise
        // be passed for free.
        if (!row || row->NeedExpValue <= 0) break;
        const bool more = tables->VeinLevel()->GetOrDefault(level + 1) != nullptr && level < cap;
        if (!more) {
            // At the realm's cap or the last level, experience fills up to the requirement and the
            // surplus is lost. After a promotion lifts the cap, the next gain can raise the level
            // from that full bar.
            exp = std::min<std::int64_t>(exp, row->NeedExpValue);
            break;
        }
        if (exp < row->NeedExpValue) break;
        exp -= row->NeedExpValue;
        ++level;
    }
    p.set_veinlevel(level);
    p.set_veinexp(
        static_cast<std::int32_t>(std::min<std::int64_t>(exp, std::numeric_limits<std::int32_t>::max())));
}

// Writes the refusal itself when the level is too low, so callers just return on false.
bool VeinsService::Impl::AutoOpen(ServiceCall& c, const State& s) {
    if (s.playerveindata().veinlevel() >= Vertical().UnlockAutoPunchVeinLevel()) return true;
    Refuse(c.reply, ::Oru::ErrorCode_LevelLow,
           "automatic punching opens at vein level " + std::to_string(Vertical().UnlockAutoPunchVeinLevel()));
    return false;
}

void VeinsService::Impl::Punch(ServiceCall& c) {
    if (!Ready(c)) return;
    const bool isAuto = c.request.punchholerequest().isauto();
    State s = Load(c.userId);
    ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
    if (Pending(s))
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "a rolled vein waits to be dressed or decomposed");
    if (isAuto && !AutoOpen(c, s)) return;
    // The rate applies only to automatic punches with the setting on; a manual punch uses row 1.
    // The key is also the experience multiplier below.
    const std::int32_t key = isAuto && p.isselectpunchholerate() ? p.punchholerate() : 1;
    const cfg::VeinPunchHoleRateCfg* rate = tables->VeinPunchHoleRate()->GetOrDefault(key);
    if (!rate) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no punch rate " + std::to_string(key));
    const std::int64_t cost = std::max<std::int64_t>(rate->Cost.Num, 0);
    if (HeldCount(store, c.userId, rate->Cost.Id) < cost)
        return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "the punch's cost is not held");
    Counters k = LoadCounters(c.userId);
    // Draws resume at the stored count, and the count reached after the roll is stored again, so
    // the next punch goes on where this one ended.
    Draws draws(store.Seed(c.userId), "veins", k.drawsTaken);
    ::App::VeinDataInfo vein = Roll(s, draws);
    k.drawsTaken = draws.Taken();
    // A manual roll is always kept; the filters concern automatic punches only.
    const bool kept = !isAuto || Keep(p, vein);
    Rewards gain;
    if (kept) {
        // The id is set before the copy, so the stored vein and the one in the reply share it. A
        // decomposed roll uses up no id.
        vein.set_onlyid(k.nextOnlyId++);
        *s.add_haveveins() = vein;
    } else {
        gain = DecomposeGain(vein);
    }
    // Experience scales with the rate while the punch count below rises by one: with a base of 10
    // and rate 3, one punch gives 30 experience and counts once.
    GainExp(p, std::int64_t{Vertical().VeinPunchHoleGainExp()} * std::max(key, 1));
    // The count stops at the largest 32-bit value instead of overflowing, and a negative stored
    // count starts again from zero.
    if (p.curpunchholecount() < std::numeric_limits<std::int32_t>::max())
        p.set_curpunchholecount(std::max(p.curpunchholecount(), 0) + 1);
    store.Atomically([&] {
        if (cost > 0 && !store.Spend(c.userId, rate->Cost.Id, cost))
            throw std::runtime_error("punch cost not held");
        if (!gain.empty()) store.Grant(c.userId, gain);
        store.Save(c.userId, Records::kVeins, s);
        // Saved in the same block as the vein state. If the counters fell behind, a later punch
        // would repeat draws and hand out an id already in use.
        SaveCounters(c.userId, k);
    });
    auto* r = c.reply.mutable_punchholeresponse();
    *r->mutable_newvein() = vein;
    r->set_curpunchholecount(p.curpunchholecount());
    r->set_veinlevel(p.veinlevel());
    r->set_veinexp(p.veinexp());
    Rewards changed = gain;
    // The cost item is listed with a count of at least 1, so it enters the report even when the
    // punch was free.
    Merge(changed, rate->Cost.Id, std::max<std::int64_t>(cost, 1));
    ReportBalances(store, c.reply, c.userId, changed);
    if (!gain.empty()) {
        c.reply.mutable_getdecomposeveinrewardresponse()->set_id(gain.front().first);
        c.reply.mutable_getdecomposeveinrewardresponse()->set_num(gain.front().second);
    }
    Succeed(c.reply);
}

void VeinsService::Impl::Dress(ServiceCall& c) {
    if (!Ready(c)) return;
    State s = Load(c.userId);
    ::App::VeinDataInfo* pending = Pending(s);
    if (!pending) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no rolled vein to dress");
    const cfg::VeinCfg* row = tables->Vein()->GetOrDefault(pending->id());
    if (!row) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the rolled vein has no row");
    // Held by value, as the loops below compare ids and the list may shrink before the end.
    const std::int64_t dressing = pending->onlyid();
    std::optional<std::int64_t> replaced;
    for (const ::App::VeinDataInfo& v : s.haveveins()) {
        const cfg::VeinCfg* r = tables->Vein()->GetOrDefault(v.id());
        // One vein of each type is worn, so a dressed vein of the same type is the one to replace.
        // The pending vein is not dressed and cannot match itself.
        if (v.isdressed() && r && r->VeinType == row->VeinType) replaced = v.onlyid();
    }
    Rewards gain;
    for (::App::VeinDataInfo& v : *s.mutable_haveveins()) {
        if (v.onlyid() == dressing) v.set_isdressed(true);
        if (replaced && v.onlyid() == *replaced) {
            if (s.playerveindata().isafterreplacetodecompose())
                gain = DecomposeGain(v);
            else
                v.set_isdressed(false);
        }
    }
    // Removed only after the loop, since deleting inside it would shift the elements being walked.
    if (replaced && s.playerveindata().isafterreplacetodecompose()) Remove(s, *replaced);
    store.Atomically([&] {
        if (!gain.empty()) store.Grant(c.userId, gain);
        store.Save(c.userId, Records::kVeins, s);
    });
    *c.reply.mutable_dressveinresponse()->mutable_haveveins() = s.haveveins();
    Decomposed(c, gain);
    Succeed(c.reply);
}

void VeinsService::Impl::Decompose(ServiceCall& c) {
    if (!Ready(c)) return;
    State s = Load(c.userId);
    ::App::VeinDataInfo* pending = Pending(s);
    if (!pending) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no rolled vein to decompose");
    // The gain is worked out before Remove, because `pending` points into the list.
    const Rewards gain = DecomposeGain(*pending);
    Remove(s, pending->onlyid());
    store.Atomically([&] {
        if (!gain.empty()) store.Grant(c.userId, gain);
        store.Save(c.userId, Records::kVeins, s);
    });
    *c.reply.mutable_decomposeadditionalveinresponse()->mutable_haveveins() = s.haveveins();
    Decomposed(c, gain);
    Succeed(c.reply);
}

void VeinsService::Impl::Decomposed(ServiceCall& c, const Rewards& gain) {
    // The entry read below does not exist in an empty list. DecomposeGain merges a single item, so
    // the first entry is the whole gain.
    if (gain.empty()) return;
    ReportBalances(store, c.reply, c.userId, gain);
    c.reply.mutable_getdecomposeveinrewardresponse()->set_id(gain.front().first);
    c.reply.mutable_getdecomposeveinrewardresponse()->set_num(gain.front().second);
}

// Only stores the choice. Dress reads it the next time a vein is replaced, and veins already held
// are not touched.
void VeinsService::Impl::ReplaceToDecompose(ServiceCall& c) {
    if (!Ready(c)) return;
    const bool state = c.request.changeveinreplacetodecomposerequest().state();
    State s = Load(c.userId);
    s.mutable_playerveindata()->set_isafterreplacetodecompose(state);
    store.Save(c.userId, Records::kVeins, s);
    c.reply.mutable_changeveinreplacetodecomposeresponse()->set_state(state);
    Succeed(c.reply);
}

// Stores the value of an automatic punch setting, while Switch stores whether that setting is
// applied. Types 0 to 3 mean the same setting in both.
void VeinsService::Impl::Option(ServiceCall& c) {
    if (!Ready(c)) return;
    const auto& req = c.request.setautopunchholeoptionrequest();
    State s = Load(c.userId);
    if (!AutoOpen(c, s)) return;
    ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
    const std::int32_t option = req.option();
    switch (req.autopunchtype()) {
        case 0: {
            const cfg::PubicRegionLevelCfg* row =
                tables->PubicRegionLevel()->GetOrDefault(p.pubicregionlevel());
            // The current dantian level decides which qualities can be chosen: five weights allow
            // 0 to 4. Without a row the count is 0 and every choice is refused.
            const auto n = row ? static_cast<std::int32_t>(row->VeinQualityWeightList.size()) : 0;
            if (option < 0 || option >= n)
                return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                              "quality " + std::to_string(option) + " is not offered");
            p.set_reserveveinquality(option);
            break;
        }
        case 1:
        case 2: {
            const auto* kinds = tables->VeinRandomAttrType();
            const auto* kind =
                kinds ? kinds->GetOrDefault(static_cast<cfg::Role::AttrType>(option)) : nullptr;
            // -1 is let through because Keep reads it as any secondary attribute. Main attributes
            // are refused, as Keep looks only at secondary lines.
            if (option != -1 && (!kind || kind->IsMainAttr))
                return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                              "attribute " + std::to_string(option) + " is no secondary vein attribute");
            req.autopunchtype() == 1 ? p.set_reserveattrtype1(option) : p.set_reserveattrtype2(option);
            break;
        }
        case 3: {
            const cfg::VeinPunchHoleRateCfg* rate = tables->VeinPunchHoleRate()->GetOrDefault(option);
            if (!rate)
                return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no punch rate " + std::to_string(option));
            // Checked when the rate is chosen; Punch then uses the stored rate without looking at
            // the level again.
            if (p.veinlevel() < rate->UnlockVeinLevel)
                return Refuse(c.reply, ::Oru::ErrorCode_LevelLow,
                              "punch rate " + std::to_string(option) + " opens at vein level " +
                                  std::to_string(rate->UnlockVeinLevel));
            p.set_punchholerate(option);
            break;
        }
        default:
            return Refuse(
                c.reply, ::Oru::ErrorCode_Fail,
                "automatic punch setting " + std::to_string(req.autopunchtype()) + " has no option");
    }
    store.Save(c.userId, Records::kVeins, s);
    c.reply.mutable_setautopunchholeoptionresponse()->set_autopunchtype(req.autopunchtype());
    c.reply.mutable_setautopunchholeoptionresponse()->set_option(option);
    Succeed(c.reply);
}

void VeinsService::Impl::Switch(ServiceCall& c) {
    if (!Ready(c)) return;
    const auto& req = c.request.setautopunchholestaterequest();
    State s = Load(c.userId);
    if (!AutoOpen(c, s)) return;
    ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
    const bool on = req.state();
    switch (req.autopunchtype()) {
        case 0:
            p.set_isreserveveinquality(on);
            break;
        case 1:
            p.set_isreserveattr1(on);
            break;
        case 2:
            p.set_isreserveattr2(on);
            break;
        case 3:
            p.set_isselectpunchholerate(on);
            break;
        case 4:
            // The privilege is needed only to switch the speed on, so switching off works at any
            // level. A player without a privilege row counts as level 0.
            if (const cfg::Shop::PrivilegeCfg* vip = PrivilegeRow(store, tables.get(), c.userId);
                on && (vip ? vip->Level : 0) < Vertical().UnlockPunchHoleUpSpeedVipLevel())
                return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "double speed needs a privilege level");
            p.set_isaddpunchholespeed(on);
            break;
        default:
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "no automatic punch setting " + std::to_string(req.autopunchtype()));
    }
    store.Save(c.userId, Records::kVeins, s);
    c.reply.mutable_setautopunchholestateresponse()->set_autopunchtype(req.autopunchtype());
    c.reply.mutable_setautopunchholestateresponse()->set_state(on);
    Succeed(c.reply);
}

void VeinsService::Impl::Combination(ServiceCall& c) {
    if (!Ready(c)) return;
    State s = Load(c.userId);
    ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
    // Flips the stored value, so sending the same request twice brings back the first state.
    p.set_isor(!p.isor());
    store.Save(c.userId, Records::kVeins, s);
    c.reply.mutable_reserveattrconditionchangeresponse()->set_isor(p.isor());
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
