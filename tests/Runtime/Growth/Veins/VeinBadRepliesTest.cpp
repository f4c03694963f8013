/*
 * Feeds the vein model and system with replies holding extreme times, counts, ids and list sizes,
 * and checks what they leave behind. Each scenario names a way to deliver a case, a check made
 * from Sent flags, and a reset to a known state. Delivery is a direct load of the login data, an
 * answer to a request recorded by the fixture, or a push through ApiManager without a request.
 * Veins, Gifts and Fund build the lists of a case, and Faults then compares the model with the
 * same case, so both sides must derive ids and values alike.
 */
#include <algorithm>
#include <limits>
#include <set>

#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/App/Net/ApiManager.h"
#include "tests/Runtime/Growth/Veins/VeinFixture.h"
#include "tests/Support/BadReplies.h"

namespace App::Runtime::Growth::Test {
namespace {

using Oru::Test::BadReply;
using Oru::Test::Narrow;

class VeinBadRepliesTest : public VeinTest {
protected:
    // The case's veins: every id (of the three rows, or unknown) dressed, and one pending, with the case's
    // count as level and attribute values and its entries as attribute lines too.
    static google::protobuf::RepeatedPtrField<::App::VeinDataInfo> Veins(const BadReply& c) {
        // Copies of an entry share its OnlyId, which makes them true duplicates. Known ids cycle
        // through the rows 1, 2, 3, and every fourth entry is undressed: four entries give rows 1,
        // 2, 3, 1 with the last one pending.
        google::protobuf::RepeatedPtrField<::App::VeinDataInfo> out;
        for (int i = 0; i < c.entries; ++i)
            for (int k = 0; k < c.copies; ++k) {
                ::App::VeinDataInfo v = VeinInfo(1 + i, c.unknownId ? Oru::Test::kUnknownId + i : 1 + i % 3,
                                                 i % 4 != 3, {{1, c.count}}, {{12, c.count}});
                // The level goes through Narrow while the attribute values take the full count;
                // Faults applies the same Narrow to what it expects.
                v.set_level(Narrow(c.count));
                if (i == 0)
                    for (int l = 0; l < std::min(c.entries, Common::kReplyListLimit + 1); ++l)
                        *v.add_secondaryattr() = v.secondaryattr(0);
                *out.Add() = v;
            }
        return out;
    }
    static google::protobuf::RepeatedPtrField<::App::VeinGiftRecordDataInfo> Gifts(const BadReply& c) {
        // Known ids alternate between the gifts 10 and 11, so a third entry already repeats an id.
        // All records carry the same count, so it does not matter to the check which duplicate is
        // kept.
        google::protobuf::RepeatedPtrField<::App::VeinGiftRecordDataInfo> out;
        for (int i = 0; i < c.entries; ++i)
            for (int k = 0; k < c.copies; ++k) {
                auto* r = out.Add();
                r->set_id(c.unknownId ? Oru::Test::kUnknownId + i : 10 + i % 2);
                r->set_boughtnum(Narrow(c.count));
            }
        return out;
    }
    static google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData> Fund(const BadReply& c) {
        // Known keys cycle through the fund rows 100, 101 and 102, again with one value for all,
        // so duplicates cannot disagree.
        google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData> out;
        for (int i = 0; i < c.entries; ++i)
            for (int k = 0; k < c.copies; ++k) {
                auto* d = out.Add();
                d->set_key(c.unknownId ? Oru::Test::kUnknownId + i : 100 + i % 3);
                d->set_value(Narrow(c.count));
            }
        return out;
    }

    // What a path sets as sent (each flag names the fields it must carry the case's values).
    enum Sent {
        // The values are single bits, so that a scenario can combine them with |.
        kLevels = 1,   // vein level, experience and punch count
        kDantian = 2,  // dantian level and punch count
        kRealm = 4,
        kGifts = 8,
        kFund = 16,
        // Read from the pending vein only, so it suits a path that leaves the case's vein in
        // AdditionalVein.
        kVeinLevel = 32,  // the veins' own levels
        // Compared with the number carried by the reward event, not with a field of the model.
        kDecompose = 64,
    };

    // Returns the first fault as text, or an empty string when there is none. The flags in sent
    // switch only the comparisons of kept values; the bounds, slots and attribute lines are
    // checked for every path.
    std::string Faults(const BadReply& c, int sent) const {
        // Bounds and slots: a dressed vein needs its row's type for a slot.
        if (model->DressedVein.size() > 8) return fmt::format("{} dressed veins", model->DressedVein.size());
        // Collects the ids across slots, so one vein sitting in two slots is found even if each
        // slot looks right by itself.
        std::set<std::int64_t> uids;
        for (const auto& [type, v] : model->DressedVein) {
            // Has to come before the type comparison, which reads through Cfg.
            if (!v->Cfg) return fmt::format("dressed vein {} without its row", v->OnlyId);
            if (v->Cfg->VeinType != type) return fmt::format("vein {} in another type's slot", v->OnlyId);
            if (!uids.insert(v->OnlyId).second) return fmt::format("vein {} dressed twice", v->OnlyId);
        }
        // The first vein's lines: as sent up to the bound every reply list has.
        const auto lines = static_cast<std::size_t>(
            std::min(1 + std::min(c.entries, Common::kReplyListLimit + 1), Common::kReplyListLimit));
        // Only the vein with OnlyId 1 gets extra secondary lines in Veins: its own one plus one
        // for each entry, cut at the limit. Five entries give 1 + 5 = 6 lines, and a count past
        // the limit gives exactly the limit. It is of row 1, so it is looked for as the pending
        // vein and in the Vein1 slot.
        for (const auto& v : {model->AdditionalVein, model->GetVeinDataByType(cfg::VeinType::Vein1)}) {
            // On paths that send no veins the model still holds vein 90 from Fresh, which has no
            // such lines and is passed over.
            if (!v || v->OnlyId != 1) continue;
            if (v->MainAttr.size() != 1 || v->SecondaryAttr.size() != lines)
                return fmt::format("vein {} with {} and {} lines for 1 and {}", v->OnlyId, v->MainAttr.size(),
                                   v->SecondaryAttr.size(), lines);
        }
        for (const auto& [what, t] :
             {std::pair{"day", model->LastLoginTime}, {"upgrade end", model->PubicRegionUpLevelEndTime}})
            if (t < -62'135'596'800.0 || t > 253'402'300'799.0) return fmt::format("{} at {}", what, t);
        // Many distinct unknown ids could each add a record, so the size of both maps is capped as
        // well.
        if (model->BuyGiftRecords.size() > 10'000 || model->GrowthFundRewardState.size() > 10'000)
            return "an unbounded record list";
        // Values kept as sent.
        const std::int32_t n = Narrow(c.count);
        // Gives an empty string when the path does not claim the flag or the values agree. Both
        // sides are 64 bits wide, so the decompose reward can be compared without narrowing.
        const auto expect = [&](int flag, const char* what, std::int64_t got,
                                std::int64_t want) -> std::string {
            return (sent & flag) && got != want ? fmt::format("{} {} kept for {}", what, got, want) : "";
        };
        // Zero means that the ids are known; the lookups then use 10 and 100, the ids that entry 0
        // gets in Gifts and Fund. With unknown ids entry 0 has kUnknownId itself.
        const std::int32_t firstId = c.unknownId ? Oru::Test::kUnknownId : 0;
        // Uses find rather than the index operator, so that looking does not add the record it
        // looks for. A missing record is reported as -1.
        const auto gift = model->BuyGiftRecords.find(firstId ? firstId : 10);
        const auto fund = model->GrowthFundRewardState.find(firstId ? firstId : 100);
        const VeinPtr anyVein = model->AdditionalVein;
        for (const std::string& f :
             {expect(kLevels, "vein level", model->VeinLevel, n),
              expect(kLevels, "vein experience", model->VeinExp, n),
              expect(kLevels | kDantian, "punch count", model->CurPunchHoleCount, n),
              expect(kDantian, "dantian level", model->PubicRegionLevel, n),
              expect(kRealm, "realm", model->RealmLevel, n),
              expect(kGifts, "gift count", gift == model->BuyGiftRecords.end() ? -1 : gift->second, n),
              expect(kFund, "fund state", fund == model->GrowthFundRewardState.end() ? -1 : fund->second, n),
              expect(kVeinLevel, "a vein's level", anyVein ? anyVein->Level : -1, n),
              expect(kDecompose, "a decompose reward", decomposedNum, c.count)})
            if (!f.empty()) return f;
        // Reading the sums must not trip on what was applied.
        (void)veins->GetAllVeinAttrValue();
        (void)veins->IsGrowthFundReward();
        (void)veins->GetToIndex();
        return "";
    }

    // Puts back a state in which the requests of the scenarios can be made: a pending vein to
    // dress or decompose, items to pay with, and vein level 5 with elite 9 for realm 1, which asks
    // for 5 and 2. The level is set after Hold, because Hold loads level 1.
    void Fresh() {
        Hold({VeinInfo(90, 1, false)}, [](auto& p) {
            p.set_isupdatingpubicregionlevel(true);
            p.set_curpunchholecount(9);
        });
        bag = {{kMedicine, 100}, {kGold, 100000}, {kPhoenix, 100}};
        elite = 9;
        model->VeinLevel = 5;
        // Drops requests left unanswered, since Answer serves the oldest one and would otherwise
        // hand a reply to an earlier case's callback.
        sent.clear();
        decomposedNum = 0;
    }

    // Filled by the listener registered in the test; Fresh sets it to zero so that one case's
    // reward cannot pass for the next one's.
    std::int64_t decomposedNum = 0;
};

TEST_F(VeinBadRepliesTest, EveryVeinReplyIsKeptAsSentAndBounded) {
    // The listener captures this fixture, so its handle goes into subs, which TearDown
    // unregisters.
    subs.push_back(VeinArchitecture::Interface().RegisterEvent<GetDecomposeVeinRewardEvent>(
        [this](const GetDecomposeVeinRewardEvent& e) { decomposedNum = e.Num; }));
    // The flags are captured by value, as the returned check runs long after this call has ended.
    const auto check = [this](int sent) {
        return [this, sent](const BadReply& c) { return Faults(c, sent); };
    };
    const auto reset = [this] { Fresh(); };
    // Delivers a message as one the server sends unasked: no request is recorded, and Answer has
    // no part in it.
    const auto push = [](const std::function<void(::Server::ServerMessage&)>& fill) {
        Oru::App::ApiManager::SendProtoMsg(Reply(fill));
    };
    Oru::Test::ExpectBadRepliesBounded({
        {"the start state",
         [this](const BadReply& c) {
             ::Server::GetPlayerVeinDataInfoResponse login;
             auto* p = login.mutable_playerveindata();
             p->set_lastlogintime(c.time);
             p->set_pubicregionuplevelendtime(c.time);
             // One number goes into five fields, so that Faults can compare each of them with the
             // same n.
             const std::int32_t n = Narrow(c.count);
             p->set_pubicregionlevel(n);
             p->set_veinexp(n);
             p->set_veinlevel(n);
             p->set_curpunchholecount(n);
             p->set_realmlevel(n);
             *p->mutable_buygiftrecords() = Gifts(c);
             *login.mutable_haveveins() = Veins(c);
             *login.mutable_growthfundrewardstate() = Fund(c);
             model->LoadData(&login);
         },
         check(kLevels | kDantian | kRealm | kGifts | kFund), reset},
        {"the punch reply",
         [this](const BadReply& c) {
             // Removes vein 90, whose level is 1, so that the level check afterwards reads the
             // vein from the reply.
             model->AdditionalVein = nullptr;
             veins->PunchHole(false);
             // Get(0) below needs a case with at least one entry and one copy.
             const auto list = Veins(c);
             Answer(Reply([&](::Server::ServerMessage& m) {
                 auto* r = m.mutable_punchholeresponse();
                 *r->mutable_newvein() = list.Get(0);
                 // Entry 0 is built as dressed; a newly punched vein has to be pending to end up
                 // in AdditionalVein.
                 r->mutable_newvein()->set_isdressed(false);
                 r->set_curpunchholecount(Narrow(c.count));
                 r->set_veinlevel(Narrow(c.count));
                 r->set_veinexp(Narrow(c.count));
             }));
         },
         check(kLevels | kVeinLevel), reset},
        {"the dress reply",
         [this](const BadReply& c) {
             // Relies on the pending vein 90 from Fresh. Without a recorded request Answer would
             // fail on its first assertion.
             veins->DressVein();
             const auto list = Veins(c);
             Answer(Reply([&](auto& m) { *m.mutable_dressveinresponse()->mutable_haveveins() = list; }));
         },
         check(0), reset},
        {"the decompose reply",
         [this](const BadReply& c) {
             veins->DecomposeAdditionalVein();
             const auto list = Veins(c);
             Answer(Reply(
                 [&](auto& m) { *m.mutable_decomposeadditionalveinresponse()->mutable_haveveins() = list; }));
         },
         check(0), reset},
        {"the pushed day change and gifts",
         [&](const BadReply& c) {
             // One message fills two responses with the same gift list, so the kept counts do not
             // depend on which is handled first.
             push([&](auto& m) {
                 m.mutable_veinenternewdayresponse()->set_lastlogintime(c.time);
                 *m.mutable_veinenternewdayresponse()->mutable_buygiftrecords() = Gifts(c);
                 *m.mutable_receiveveingiftrewardresponse()->mutable_buygiftrecords() = Gifts(c);
             });
         },
         check(kGifts), reset},
        {"the dantian start and speed-up replies",
         [this](const BadReply& c) {
             // Fresh leaves an upgrade running, which has to be off for a new one to start. Three
             // punches are what dantian level 1 asks for.
             model->IsUpdatingPubicRegionLevel = false;
             model->CurPunchHoleCount = 3;
             veins->PubicRegionStartUpLevel();
             Answer(Reply([&](auto& m) {
                 m.mutable_pubicregionstartuplevelresponse()->set_isupdatingpubicregionlevel(true);
                 m.mutable_pubicregionstartuplevelresponse()->set_pubicregionuplevelendtime(c.time);
             }));
             // Made only after the start has been answered, because that reply marks the upgrade
             // as running again.
             veins->ReducePubicRegionUpLevelTime(1);
             Answer(Reply([&](auto& m) {
                 m.mutable_reducepubicregionupleveltimeresponse()->set_pubicregionuplevelendtime(c.time);
             }));
         },
         check(0), reset},
        {"the pushed dantian completion and decompose reward",
         [&](const BadReply& c) {
             push([&](auto& m) {
                 m.mutable_pubicregionuplevelresponse()->set_pubicregionlevel(Narrow(c.count));
                 m.mutable_pubicregionuplevelresponse()->set_curpunchholecount(Narrow(c.count));
                 m.mutable_getdecomposeveinrewardresponse()->set_id(c.unknownId ? Oru::Test::kUnknownId : 1);
                 // The full 64-bit count is sent, and Faults compares it with c.count rather than
                 // with the narrowed n.
                 m.mutable_getdecomposeveinrewardresponse()->set_num(c.count);
             });
         },
         check(kDantian | kDecompose), reset},
        {"the realm reply",
         [this](const BadReply& c) {
             // Passes the realm's conditions only through the vein level and elite chapter set by
             // Fresh.
             veins->PromoteRealm();
             Answer(Reply(
                 [&](auto& m) { m.mutable_veinrealmpromoteresponse()->set_realmlevel(Narrow(c.count)); }));
         },
         check(kRealm), reset},
        {"the fund claim replies",
         [this](const BadReply& c) {
             // Level 3 reaches the fund rows 100 and 101, which ask for levels 1 and 2, so there
             // is something to claim.
             model->PubicRegionLevel = 3;
             veins->ReceiveTokenReward(100, 0);
             Answer(Reply([&](auto& m) {
                 m.mutable_receiveveingrowthfundrewardresponse()->set_growthrewardid(
                     c.unknownId ? Oru::Test::kUnknownId : 100);
                 m.mutable_receiveveingrowthfundrewardresponse()->set_growthrewardstate(Narrow(c.count));
             }));
             // Forgets the single claim, so that row 100 is open again for the quick claim and the
             // final check reads only the states from the second reply.
             model->GrowthFundRewardState.clear();
             veins->QuickReceiveTokenReward();
             const auto list = Fund(c);
             Answer(Reply([&](auto& m) {
                 *m.mutable_quickreceiveveingrowthfundrewardresponse()->mutable_tokenrewardstates() = list;
             }));
         },
         check(kFund), reset},
    });
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
