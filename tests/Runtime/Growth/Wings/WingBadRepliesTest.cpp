/*
 * Feeds the wing code odd server replies and checks that it keeps what was sent without growing
 * past a bound. Each entry of the one test names a reply, a step that delivers it for a given
 * case, a check of the model and a reset. The cases come from ExpectBadRepliesBounded, and Ready
 * puts model, bag and requests back to a known state.
 */
#include <algorithm>
#include <limits>

#include "App/Runtime/Common/ReplyLists.h"
#include "tests/Runtime/Growth/GrowthFixture.h"
#include "tests/Support/BadReplies.h"

namespace App::Runtime::Growth::Test {
namespace {

using Oru::Test::BadReply;
using Oru::Test::Narrow;

class WingBadRepliesTest : public GrowthTest {
protected:
    // Known ids alternate between 201 and 202, unknown ones count up from kUnknownId. Three
    // entries with two copies give 201, 201, 202, 202, 201, 201. All pairs carry the same count,
    // so the expected result does not depend on which duplicate wins.
    static google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData> Pairs(const BadReply& c) {
        google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData> out;
        for (int i = 0; i < c.entries; ++i)
            for (int k = 0; k < c.copies; ++k)
                *out.Add() = Uses(c.unknownId ? Oru::Test::kUnknownId + i : 201 + i % 2, Narrow(c.count));
        return out;
    }
    // The case's count doubles as the wing id, so extreme counts also become extreme ids.
    static std::int32_t WingIdOf(const BadReply& c) {
        return c.unknownId ? Oru::Test::kUnknownId : Narrow(c.count);
    }

    // What the model kept against what the case sent: every row id and use
    // count as sent, unknown spirits too, and no more spirits than the bound.
    enum Sent { kWorn = 1, kHighest = 2, kSpirits = 4 };
    // Returns the first fault as text, or an empty string when there is none. The mask picks which
    // fields the reply was meant to set; the bound on the number of spirits is checked whatever
    // the mask.
    std::string Faults(const BadReply& c, int what) const {
        for (const auto& [flag, id] :
             {std::pair{kWorn, wingModel->WearWingCid}, {kHighest, wingModel->WingHighestCid}})
            if ((what & flag) && id != WingIdOf(c))
                return fmt::format("wing {} kept for {} sent", id, WingIdOf(c));
        if (wingModel->SpiritUseData.size() > static_cast<std::size_t>(Common::kReplyListLimit))
            return fmt::format("{} spirits kept", wingModel->SpiritUseData.size());
        if (what & kSpirits) {
            // Only the first id is compared. Pairs puts it at the front of the list, which also
            // suits the reply that carries a single pair.
            const std::int32_t first = c.unknownId ? Oru::Test::kUnknownId : 201;
            if (wingModel->GetSpiritUseCount(first) != Narrow(c.count))
                return fmt::format("spirit {} used {} times of {} sent", first,
                                   wingModel->GetSpiritUseCount(first), Narrow(c.count));
        }
        (void)wings->GetAllSpiritAttr();
        (void)wings->GetSpiritAttrByShow(201);
        (void)wings->IsWingRedDot();
        (void)wings->QuickSpirit();
        // The results of the four calls above are thrown away. They run the readers over the kept
        // values, so a crash on an odd id or count shows up here.
        return "";
    }

    // The bag holds nine of each spirit and the use counts are reset, so both spirit requests have
    // something to use. The ids 3 and 1 differ from the 2 that the unlock and wear steps ask for.
    void Ready() {
        wingModel->Reset();
        wingModel->WearWingCid = 3;
        wingModel->WingHighestCid = 1;
        bag = {{201, 9}, {202, 9}};
        sent.clear();
    }
};

TEST_F(WingBadRepliesTest, EveryWingReplyIsKeptAsSentAndBounded) {
    const auto check = [this](int what) {
        return [this, what](const BadReply& c) { return Faults(c, what); };
    };
    const auto reset = [this] { Ready(); };
    Oru::Test::ExpectBadRepliesBounded({
        {"the start state",
         [this](const BadReply& c) {
             ::Server::GetWingDataResponse r;
             r.set_wearwingcid(WingIdOf(c));
             r.set_winghighestcid(WingIdOf(c));
             *r.mutable_wingspiritdatas() = Pairs(c);
             wingModel->InitWingData(&r);
         },
         check(kWorn | kHighest | kSpirits), reset},
        {"the spirit reply",
         [this](const BadReply& c) {
             // The request goes out first so that Answer has a callback to run. The reply has room
             // for one pair, hence Get(0), which needs a case with at least one entry.
             wings->UseSpirit(201);
             const auto list = Pairs(c);
             Answer(Reply([&](::Server::ServerMessage& m) {
                 *m.mutable_usewingspirititemresponse()->mutable_wingspiritdata() = list.Get(0);
             }));
         },
         check(kSpirits), reset},
        {"the one-key spirit reply",
         [this](const BadReply& c) {
             wings->QuickSpirit();
             const auto list = Pairs(c);
             Answer(Reply([&](::Server::ServerMessage& m) {
                 *m.mutable_quickusewingspirititemresponse()->mutable_wingspiritdatas() = list;
             }));
         },
         check(kSpirits), reset},
        {"the unlock reply",
         [this](const BadReply& c) {
             wings->UnlockWing(2);
             Answer(Reply([&](::Server::ServerMessage& m) {
                 // The field is named a level, but its value ends up in WingHighestCid and is
                 // checked as an id.
                 m.mutable_unlockwingresponse()->set_winghighestlevel(WingIdOf(c));
             }));
         },
         check(kHighest), reset},
        {"the wear reply",
         [this](const BadReply& c) {
             wings->WearWing(2);
             Answer(Reply([&](::Server::ServerMessage& m) {
                 m.mutable_wearwingresponse()->set_wearwingcid(WingIdOf(c));
             }));
         },
         check(kWorn), reset},
    });
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
