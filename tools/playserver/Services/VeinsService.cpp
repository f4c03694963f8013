#include "tools/playserver/Services/VeinsService.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "tools/playserver/Services/Draws.h"

namespace PlayServer::Services {
namespace {

using State = ::Server::GetPlayerVeinDataInfoResponse;
using Veins = google::protobuf::RepeatedPtrField<::App::VeinDataInfo>;

// The player's local calendar day, as the client counts it.
std::int32_t FirstLevel(const auto* table) {
    return table && !table->DataList().empty() ? table->DataList().front()->Level : 0;
}
std::int32_t LastLevel(const auto* table) {
    return table && !table->DataList().empty() ? table->DataList().back()->Level : 0;
}

::App::VeinDataInfo* Pending(State& s) {
    for (::App::VeinDataInfo& v : *s.mutable_haveveins())
        if (!v.isdressed()) return &v;
    return nullptr;
}

void Remove(State& s, std::int64_t onlyId) {
    Veins& list = *s.mutable_haveveins();
    for (int i = 0; i < list.size(); ++i)
        if (list.Get(i).onlyid() == onlyId) {
            list.DeleteSubrange(i, 1);
            return;
        }
}

::App::VeinGiftRecordDataInfo* GiftRecord(State& s, std::int32_t id) {
    for (::App::VeinGiftRecordDataInfo& r : *s.mutable_playerveindata()->mutable_buygiftrecords())
        if (r.id() == id) return &r;
    return nullptr;
}

::App::DictionaryKeyIntValueIntData* FundState(State& s, std::int32_t id, bool create) {
    for (::App::DictionaryKeyIntValueIntData& d : *s.mutable_growthfundrewardstate())
        if (d.key() == id) return &d;
    if (!create) return nullptr;
    ::App::DictionaryKeyIntValueIntData* d = s.add_growthfundrewardstate();
    d->set_key(id);
    d->set_value(0);
    return d;
}

}  // namespace

struct VeinsService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;

    bool Ready(ServiceCall& c) {
        const cfg::Tables* t = tables.get();
        return DesignDataReady(c,
                               t && t->Vein() && !t->Vein()->DataList().empty() && t->VeinQualityType() &&
                                   t->VeinLevel() && !t->VeinLevel()->DataList().empty() &&
                                   t->PubicRegionLevel() && !t->PubicRegionLevel()->DataList().empty() &&
                                   t->VeinPunchHoleRate() && t->VeinRealm() &&
                                   !t->VeinRealm()->DataList().empty() && t->Vertical(),
                               "vein");
    }
    const cfg::VerticalDefine& Vertical() const { return tables->Vertical()->Row(); }

    State Load(std::int64_t userId) {
        if (auto found = FindIntact(store, userId, Records::kVeins, "veins")) return *found;
        State s;
        ::App::PlayerVeinDataInfo* p = s.mutable_playerveindata();
        p->set_pubicregionlevel(FirstLevel(tables->PubicRegionLevel()));
        p->set_veinlevel(FirstLevel(tables->VeinLevel()));
        p->set_realmlevel(FirstLevel(tables->VeinRealm()));
        p->set_punchholerate(1);
        return s;
    }

    // The uid the next kept vein gets and the punch draws taken, kept per player.
    struct Counters {
        std::int64_t nextOnlyId = 1;
        std::uint64_t drawsTaken = 0;
    };
    Counters LoadCounters(std::int64_t userId) {
        Counters k;
        if (auto text = store.Find(userId, Records::kVeinCounters)) {
            std::istringstream in(*text);
            Counters read;
            if (in >> read.nextOnlyId >> read.drawsTaken && read.nextOnlyId > 0) k = read;
        }
        return k;
    }
    void SaveCounters(std::int64_t userId, const Counters& k) {
        store.Save(userId, Records::kVeinCounters,
                   std::to_string(k.nextOnlyId) + " " + std::to_string(k.drawsTaken));
    }

    // A new day clears the day's gifts; true when it did.
    bool RollDay(State& s, std::int64_t now) {
        ::App::PlayerVeinDataInfo* p = s.mutable_playerveindata();
        if (p->lastlogintime() >= now || SameLocalDay(p->lastlogintime(), now)) return false;
        p->set_lastlogintime(now);
        p->clear_buygiftrecords();
        return true;
    }

    const cfg::VeinQualityTypeCfg* QualityRow(std::int32_t veinId) const {
        const cfg::VeinCfg* row = tables->Vein()->GetOrDefault(veinId);
        return row ? tables->VeinQualityType()->GetOrDefault(row->VeinQuality) : nullptr;
    }

    // What decomposing a vein gives: its quality's return.
    Rewards DecomposeGain(const ::App::VeinDataInfo& vein) const {
        Rewards r;
        if (const cfg::VeinQualityTypeCfg* q = QualityRow(vein.id()))
            Merge(r, q->DecomposeGetRes.Id, q->DecomposeGetRes.Num);
        return r;
    }

    // A vein rolled at the player's dantian level.
    ::App::VeinDataInfo Roll(const State& s, Draws& draws) const {
        const cfg::PubicRegionLevelCfg* level =
            tables->PubicRegionLevel()->GetOrDefault(s.playerveindata().pubicregionlevel());
        std::int64_t total = 0;
        if (level)
            for (const std::int32_t w : level->VeinQualityWeightList) total += std::max(w, 0);
        int quality = 0;
        if (total > 0) {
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
        if (pool.empty()) pool.push_back(tables->Vein()->DataList().front());
        const cfg::VeinCfg* row = pool[draws.Below(pool.size())];
        ::App::VeinDataInfo v;
        v.set_id(row->Id);
        v.set_level(1);
        v.set_isdressed(false);
        if (const cfg::VeinQualityTypeCfg* q = tables->VeinQualityType()->GetOrDefault(row->VeinQuality)) {
            for (const cfg::AttrTypeRange& r : q->BaseAttrTypeRange) {
                ::App::VeinAttrDataInfo* a = v.add_mainattr();
                a->set_type(static_cast<std::int32_t>(r.Type));
                a->set_value(draws.Between(r.Min, r.Max));
            }
            // Entry i of AttrNumRate is the chance of an (i + 1)th secondary line.
            std::vector<const cfg::AttrTypeRange*> left;
            for (const cfg::AttrTypeRange& r : q->AttrTypeRangeList) left.push_back(&r);
            for (const float rate : q->AttrNumRate) {
                if (left.empty() || draws.Unit() >= rate) break;
                const auto i = static_cast<std::size_t>(draws.Below(left.size()));
                ::App::VeinAttrDataInfo* a = v.add_secondaryattr();
                a->set_type(static_cast<std::int32_t>(left[i]->Type));
                a->set_value(draws.Between(left[i]->Min, left[i]->Max));
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        return v;
    }

    // The automatic punch's keep rules: the switched-on conditions, the two
    // attribute ones joined by "or" or "and"; with none on every vein is kept.
    bool Keep(const ::App::PlayerVeinDataInfo& p, const ::App::VeinDataInfo& v) const {
        const cfg::VeinCfg* row = tables->Vein()->GetOrDefault(v.id());
        if (p.isreserveveinquality() && (!row || static_cast<int>(row->VeinQuality) < p.reserveveinquality()))
            return false;
        auto has = [&](std::int32_t type) {
            if (type == -1) return v.secondaryattr_size() > 0;
            for (const auto& a : v.secondaryattr())
                if (a.type() == type) return true;
            return false;
        };
        const bool on1 = p.isreserveattr1(), on2 = p.isreserveattr2();
        if (!on1 && !on2) return true;
        const bool h1 = has(p.reserveattrtype1()), h2 = has(p.reserveattrtype2());
        if (on1 && on2) return p.isor() ? h1 || h2 : h1 && h2;
        return on1 ? h1 : h2;
    }

    // Experience in, levels out, up to the realm's cap.
    void GainExp(::App::PlayerVeinDataInfo& p, std::int64_t gain) const {
        const cfg::VeinRealmCfg* realm = tables->VeinRealm()->GetOrDefault(p.realmlevel());
        const std::int32_t cap = realm ? realm->UnlockVeinLevel : std::numeric_limits<std::int32_t>::max();
        std::int64_t exp = std::max<std::int64_t>(p.veinexp(), 0) + std::max<std::int64_t>(gain, 0);
        std::int32_t level = p.veinlevel();
        for (;;) {
            const cfg::VeinLevelCfg* row = tables->VeinLevel()->GetOrDefault(level);
            if (!row || row->NeedExpValue <= 0) break;
            const bool more = tables->VeinLevel()->GetOrDefault(level + 1) != nullptr && level < cap;
            if (!more) {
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

    bool AutoOpen(ServiceCall& c, const State& s) {
        if (s.playerveindata().veinlevel() >= Vertical().UnlockAutoPunchVeinLevel) return true;
        Refuse(
            c.reply, ::Oru::ErrorCode_LevelLow,
            "automatic punching opens at vein level " + std::to_string(Vertical().UnlockAutoPunchVeinLevel));
        return false;
    }

    // --- requests ------------------------------------------------------------

    void Punch(ServiceCall& c) {
        if (!Ready(c)) return;
        const bool isAuto = c.request.punchholerequest().isauto();
        State s = Load(c.userId);
        ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
        if (Pending(s))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "a rolled vein waits to be dressed or decomposed");
        if (isAuto && !AutoOpen(c, s)) return;
        const std::int32_t key = isAuto && p.isselectpunchholerate() ? p.punchholerate() : 1;
        const cfg::VeinPunchHoleRateCfg* rate = tables->VeinPunchHoleRate()->GetOrDefault(key);
        if (!rate) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no punch rate " + std::to_string(key));
        const std::int64_t cost = std::max<std::int64_t>(rate->Cost.Num, 0);
        if (HeldCount(store, c.userId, rate->Cost.Id) < cost)
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "the punch's cost is not held");
        Counters k = LoadCounters(c.userId);
        Draws draws(store.Seed(c.userId), "veins", k.drawsTaken);
        ::App::VeinDataInfo vein = Roll(s, draws);
        k.drawsTaken = draws.Taken();
        const bool kept = !isAuto || Keep(p, vein);
        Rewards gain;
        if (kept) {
            vein.set_onlyid(k.nextOnlyId++);
            *s.add_haveveins() = vein;
        } else {
            gain = DecomposeGain(vein);
        }
        GainExp(p, std::int64_t{Vertical().VeinPunchHoleGainExp} * std::max(key, 1));
        if (p.curpunchholecount() < std::numeric_limits<std::int32_t>::max())
            p.set_curpunchholecount(std::max(p.curpunchholecount(), 0) + 1);
        store.Atomically([&] {
            if (cost > 0 && !store.Spend(c.userId, rate->Cost.Id, cost))
                throw std::runtime_error("punch cost not held");
            if (!gain.empty()) store.Grant(c.userId, gain);
            store.Save(c.userId, Records::kVeins, s);
            SaveCounters(c.userId, k);
        });
        auto* r = c.reply.mutable_punchholeresponse();
        *r->mutable_newvein() = vein;
        r->set_curpunchholecount(p.curpunchholecount());
        r->set_veinlevel(p.veinlevel());
        r->set_veinexp(p.veinexp());
        Rewards changed = gain;
        Merge(changed, rate->Cost.Id, std::max<std::int64_t>(cost, 1));
        ReportBalances(store, c.reply, c.userId, changed);
        if (!gain.empty()) {
            c.reply.mutable_getdecomposeveinrewardresponse()->set_id(gain.front().first);
            c.reply.mutable_getdecomposeveinrewardresponse()->set_num(gain.front().second);
        }
        Succeed(c.reply);
    }

    void Dress(ServiceCall& c) {
        if (!Ready(c)) return;
        State s = Load(c.userId);
        ::App::VeinDataInfo* pending = Pending(s);
        if (!pending) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no rolled vein to dress");
        const cfg::VeinCfg* row = tables->Vein()->GetOrDefault(pending->id());
        if (!row) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the rolled vein has no row");
        const std::int64_t dressing = pending->onlyid();
        std::optional<std::int64_t> replaced;
        for (const ::App::VeinDataInfo& v : s.haveveins()) {
            const cfg::VeinCfg* r = tables->Vein()->GetOrDefault(v.id());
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
        if (replaced && s.playerveindata().isafterreplacetodecompose()) Remove(s, *replaced);
        store.Atomically([&] {
            if (!gain.empty()) store.Grant(c.userId, gain);
            store.Save(c.userId, Records::kVeins, s);
        });
        *c.reply.mutable_dressveinresponse()->mutable_haveveins() = s.haveveins();
        Decomposed(c, gain);
        Succeed(c.reply);
    }

    void Decompose(ServiceCall& c) {
        if (!Ready(c)) return;
        State s = Load(c.userId);
        ::App::VeinDataInfo* pending = Pending(s);
        if (!pending) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no rolled vein to decompose");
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

    void Decomposed(ServiceCall& c, const Rewards& gain) {
        if (gain.empty()) return;
        ReportBalances(store, c.reply, c.userId, gain);
        c.reply.mutable_getdecomposeveinrewardresponse()->set_id(gain.front().first);
        c.reply.mutable_getdecomposeveinrewardresponse()->set_num(gain.front().second);
    }

    void ReplaceToDecompose(ServiceCall& c) {
        if (!Ready(c)) return;
        const bool state = c.request.changeveinreplacetodecomposerequest().state();
        State s = Load(c.userId);
        s.mutable_playerveindata()->set_isafterreplacetodecompose(state);
        store.Save(c.userId, Records::kVeins, s);
        c.reply.mutable_changeveinreplacetodecomposeresponse()->set_state(state);
        Succeed(c.reply);
    }

    void Option(ServiceCall& c) {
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

    void Switch(ServiceCall& c) {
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
                // The server keeps no privilege level beyond the first, so only a threshold of 0 opens it.
                if (on && Vertical().UnlockPunchHoleUpSpeedVipLevel > 0)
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

    void Combination(ServiceCall& c) {
        if (!Ready(c)) return;
        State s = Load(c.userId);
        ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
        p.set_isor(!p.isor());
        store.Save(c.userId, Records::kVeins, s);
        c.reply.mutable_reserveattrconditionchangeresponse()->set_isor(p.isor());
        Succeed(c.reply);
    }

    void StartUpgrade(ServiceCall& c) {
        if (!Ready(c)) return;
        State s = Load(c.userId);
        ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
        if (p.pubicregionlevel() >= LastLevel(tables->PubicRegionLevel()))
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "the dantian is at its last level");
        if (p.isupdatingpubicregionlevel())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "an upgrade is running");
        const cfg::PubicRegionLevelCfg* row = tables->PubicRegionLevel()->GetOrDefault(p.pubicregionlevel());
        if (!row) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no dantian row");
        if (p.curpunchholecount() < row->NeedPunchHoleNum)
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit,
                          std::to_string(p.curpunchholecount()) + " of " +
                              std::to_string(row->NeedPunchHoleNum) + " punches");
        const std::int64_t cost = std::max<std::int64_t>(row->UpLevelCost.Num, 0);
        if (HeldCount(store, c.userId, row->UpLevelCost.Id) < cost)
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "the upgrade's cost is not held");
        const std::int64_t now = clock();
        const std::int64_t span = std::clamp<std::int64_t>(row->UpLevelNeedTime, 0, 100LL * 365 * 86400);
        p.set_isupdatingpubicregionlevel(true);
        p.set_pubicregionuplevelendtime(now + span);
        store.Atomically([&] {
            if (cost > 0 && !store.Spend(c.userId, row->UpLevelCost.Id, cost))
                throw std::runtime_error("upgrade cost not held");
            store.Save(c.userId, Records::kVeins, s);
        });
        c.reply.mutable_pubicregionstartuplevelresponse()->set_isupdatingpubicregionlevel(true);
        c.reply.mutable_pubicregionstartuplevelresponse()->set_pubicregionuplevelendtime(
            p.pubicregionuplevelendtime());
        ReportBalances(store, c.reply, c.userId, {{row->UpLevelCost.Id, 1}});
        Succeed(c.reply);
    }

    void SpeedUp(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int64_t n = c.request.reducepubicregionupleveltimerequest().costnum();
        State s = Load(c.userId);
        ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
        if (!p.isupdatingpubicregionlevel())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no upgrade is running");
        const std::int64_t per = Vertical().PhoenixFireReduceTime;
        const std::int64_t now = clock();
        const std::int64_t remaining = p.pubicregionuplevelendtime() - now;
        if (per <= 0 || remaining <= 0)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "nothing left to shorten");
        if (n < 1) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "a count below 1");
        // The client offers one item more than the wait needs, never further.
        if (n > remaining / per + 1)
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "more items than the wait takes");
        std::int32_t item = 0;
        for (const auto* row : tables->Item()->DataList())
            if (row->Flag == "PhoenixFire") item = row->ID;
        if (item == 0 || HeldCount(store, c.userId, item) < n)
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "the speed-up items are not held");
        p.set_pubicregionuplevelendtime(std::max(now, p.pubicregionuplevelendtime() - n * per));
        store.Atomically([&] {
            if (!store.Spend(c.userId, item, n)) throw std::runtime_error("speed-up items not held");
            store.Save(c.userId, Records::kVeins, s);
        });
        c.reply.mutable_reducepubicregionupleveltimeresponse()->set_pubicregionuplevelendtime(
            p.pubicregionuplevelendtime());
        ReportBalances(store, c.reply, c.userId, {{item, n}});
        Succeed(c.reply);
    }

    void CompleteUpgrade(ServiceCall& c) {
        if (!Ready(c)) return;
        State s = Load(c.userId);
        ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
        if (!p.isupdatingpubicregionlevel())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no upgrade is running");
        if (clock() < p.pubicregionuplevelendtime())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the upgrade has not ended");
        p.set_isupdatingpubicregionlevel(false);
        p.set_pubicregionlevel(p.pubicregionlevel() + 1);
        p.set_curpunchholecount(0);
        store.Save(c.userId, Records::kVeins, s);
        auto* r = c.reply.mutable_pubicregionuplevelresponse();
        r->set_isupdatingpubicregionlevel(false);
        r->set_pubicregionlevel(p.pubicregionlevel());
        r->set_curpunchholecount(0);
        Succeed(c.reply);
    }

    void Realm(ServiceCall& c) {
        if (!Ready(c)) return;
        State s = Load(c.userId);
        ::App::PlayerVeinDataInfo& p = *s.mutable_playerveindata();
        const cfg::VeinRealmCfg* current = tables->VeinRealm()->GetOrDefault(p.realmlevel());
        const cfg::VeinRealmCfg* next = nullptr;
        for (const cfg::VeinRealmCfg* row : tables->VeinRealm()->DataList())
            if (row->Level > p.realmlevel()) {
                next = row;
                break;
            }
        if (!current || !next)
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "the realm is at its last");
        const std::int32_t elite = store.Load(c.userId, Records::kEliteChapters).passhighestchapter();
        if (p.veinlevel() < current->Condition1 || elite < current->Condition3)
            return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "the realm's conditions are not met");
        p.set_realmlevel(next->Level);
        store.Save(c.userId, Records::kVeins, s);
        c.reply.mutable_veinrealmpromoteresponse()->set_realmlevel(next->Level);
        Succeed(c.reply);
    }

    void Gift(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.receiveveingiftrewardrequest().id();
        const auto* gifts = tables->VeinEveryDayGift();
        const cfg::VeinEveryDayGiftCfg* row = gifts ? gifts->GetOrDefault(id) : nullptr;
        if (!row)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "gift " + std::to_string(id) + " is no vein gift");
        if (!row->IsFree) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "a paid gift comes with its payment");
        State s = Load(c.userId);
        RollDay(s, clock());
        ::App::VeinGiftRecordDataInfo* record = GiftRecord(s, id);
        if (record && record->boughtnum() >= 1)
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "the gift was taken today");
        if (!record) {
            record = s.mutable_playerveindata()->add_buygiftrecords();
            record->set_id(id);
        }
        record->set_boughtnum(1);
        Rewards rewards;
        for (const auto& item : row->GiftContent) Merge(rewards, item.Id, item.Num);
        store.Atomically([&] {
            if (!rewards.empty()) store.Grant(c.userId, rewards);
            store.Save(c.userId, Records::kVeins, s);
        });
        *c.reply.mutable_receiveveingiftrewardresponse()->mutable_buygiftrecords() =
            s.playerveindata().buygiftrecords();
        ReportGranted(store, c.reply, c.userId, rewards, rewards);
        Succeed(c.reply);
    }

    void NewDay(ServiceCall& c) {
        if (!Ready(c)) return;
        State s = Load(c.userId);
        if (RollDay(s, clock())) store.Save(c.userId, Records::kVeins, s);
        auto* r = c.reply.mutable_veinenternewdayresponse();
        r->set_lastlogintime(s.playerveindata().lastlogintime());
        *r->mutable_buygiftrecords() = s.playerveindata().buygiftrecords();
        Succeed(c.reply);
    }

    // The fund reward of a row and index, when the player may claim it now.
    std::optional<Rewards> Claimable(const State& s, const cfg::VeinGrowthFundRewardCfg& row,
                                     std::int32_t index, std::string* why) const {
        auto no = [why](std::string text) -> std::optional<Rewards> {
            if (why) *why = std::move(text);
            return std::nullopt;
        };
        if (index != 0 && index != 1)
            return no("index " + std::to_string(index) + " is neither free nor paid");
        if (index == 1 && !s.growthfundisunlock()) return no("the paid fund is not bought");
        if (s.playerveindata().pubicregionlevel() < row.Level)
            return no("the row's dantian level is not reached");
        for (const auto& d : s.growthfundrewardstate())
            if (d.key() == row.Id && ((d.value() >> index) & 1)) return no("the reward was claimed");
        Rewards r;
        if (index == 0)
            Merge(r, row.FreeReward.Id, row.FreeReward.Num);
        else
            for (const auto& item : row.PaidReward) Merge(r, item.Id, item.Num);
        return r;
    }

    void FundClaim(ServiceCall& c) {
        if (!Ready(c)) return;
        const auto& req = c.request.receiveveingrowthfundrewardrequest();
        const auto* fund = tables->VeinGrowthFundReward();
        const cfg::VeinGrowthFundRewardCfg* row = fund ? fund->GetOrDefault(req.tokenid()) : nullptr;
        if (!row)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no fund row " + std::to_string(req.tokenid()));
        State s = Load(c.userId);
        std::string why;
        const std::optional<Rewards> rewards = Claimable(s, *row, req.index(), &why);
        if (!rewards) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, why);
        ::App::DictionaryKeyIntValueIntData* d = FundState(s, row->Id, true);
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

    void FundQuick(ServiceCall& c) {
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
                        d->set_value((d->value() & 3) | (1 << index));
                    }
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
};

VeinsService::VeinsService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                           std::function<std::int64_t()> clock)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock)})) {}

std::vector<Route> VeinsService::Routes() {
    auto i = impl_;
    namespace E = Oru::Endpoints;
    return {
        {E::kPunchHole, [i](ServiceCall& c) { i->Punch(c); }},
        {E::kChangeDecomposeState, [i](ServiceCall& c) { i->ReplaceToDecompose(c); }},
        {E::kDressVein, [i](ServiceCall& c) { i->Dress(c); }},
        {E::kDecomposeAdditionalVein, [i](ServiceCall& c) { i->Decompose(c); }},
        {E::kSetAutoPunchHoleOption, [i](ServiceCall& c) { i->Option(c); }},
        {E::kChangeAutoPunchHoleState, [i](ServiceCall& c) { i->Switch(c); }},
        {E::kReserveAttrConditionChange, [i](ServiceCall& c) { i->Combination(c); }},
        {E::kPubicRegionStartUpLevel, [i](ServiceCall& c) { i->StartUpgrade(c); }},
        {E::kReducePubicRegionUpLevelTime, [i](ServiceCall& c) { i->SpeedUp(c); }},
        {E::kPubicRegionUpLevel, [i](ServiceCall& c) { i->CompleteUpgrade(c); }},
        {E::kPromoteRealm, [i](ServiceCall& c) { i->Realm(c); }},
        {E::kReceiveFreeGift, [i](ServiceCall& c) { i->Gift(c); }},
        {E::kVeinEnterNewDay, [i](ServiceCall& c) { i->NewDay(c); }},
        {E::kReceiveVeinGrowthFundReward, [i](ServiceCall& c) { i->FundClaim(c); }},
        {E::kQuickReceiveVeinGrowthFundReward, [i](ServiceCall& c) { i->FundQuick(c); }},
    };
}

void VeinsService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    if (!impl_->tables || !impl_->tables->VeinRealm() || !impl_->tables->VeinLevel() ||
        !impl_->tables->PubicRegionLevel())
        return;
    try {
        // The login counts the day, so a new player or a new day starts with the day's gifts.
        State s = impl_->Load(player.userId);
        if (impl_->RollDay(s, impl_->clock())) impl_->store.Save(player.userId, Records::kVeins, s);
        *reply.mutable_getplayerveindatainforesponse() = std::move(s);
    } catch (const std::exception& e) {
        Log(std::string("login without veins: ") + e.what());
    }
}

}  // namespace PlayServer::Services
