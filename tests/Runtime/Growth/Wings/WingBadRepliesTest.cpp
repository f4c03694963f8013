#include <algorithm>
#include <limits>

#include "tests/Runtime/Growth/GrowthFixture.h"
#include "tests/Support/BadReplies.h"

namespace App::Runtime::Growth::Test {
namespace {

using Oru::Test::BadReply;
using Oru::Test::Narrow;

class WingBadRepliesTest : public GrowthTest {
protected:
    static google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData> Pairs(const BadReply& c) {
        google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData> out;
        for (int i = 0; i < c.entries; ++i)
            for (int k = 0; k < c.copies; ++k)
                *out.Add() = Uses(c.unknownId ? Oru::Test::kUnknownId + i : 201 + i % 2, Narrow(c.count));
        return out;
    }
    static std::int32_t WingIdOf(const BadReply& c) {
        return c.unknownId ? Oru::Test::kUnknownId : Narrow(c.count);
    }

    std::string Faults() const {
        for (const std::int32_t id : {wingModel->WearWingCid, wingModel->WingHighestCid})
            if (id != 0 && !wingModel->GetWingCfg(id))
                return fmt::format("wing {}, which the table lacks", id);
        if (wingModel->SpiritUseData.size() > 2)
            return fmt::format("{} spirits for a table of 2", wingModel->SpiritUseData.size());
        for (const auto& [id, n] : wingModel->SpiritUseData) {
            if (id != 201 && id != 202) return fmt::format("spirit {}, which the table lacks", id);
            if (n < 0) return fmt::format("spirit {} used {} times", id, n);
        }
        (void)wings->GetAllSpiritAttr();
        (void)wings->GetSpiritAttrByShow(201);
        (void)wings->IsWingRedDot();
        return "";
    }

    void Ready() {
        wingModel->Reset();
        wingModel->WearWingCid = 3;
        wingModel->WingHighestCid = 1;
        bag = {{201, 9}, {202, 9}};
        sent.clear();
    }
};

TEST_F(WingBadRepliesTest, EveryWingReplyIsBounded) {
    const auto check = [this](const BadReply&) { return Faults(); };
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
         check, reset},
        {"the spirit reply",
         [this](const BadReply& c) {
             wings->UseSpirit(201);
             const auto list = Pairs(c);
             Answer(Reply([&](::Server::ServerMessage& m) {
                 *m.mutable_usewingspirititemresponse()->mutable_wingspiritdata() = list.Get(0);
             }));
         },
         check, reset},
        {"the one-key spirit reply",
         [this](const BadReply& c) {
             wings->QuickSpirit();
             const auto list = Pairs(c);
             Answer(Reply([&](::Server::ServerMessage& m) {
                 *m.mutable_quickusewingspirititemresponse()->mutable_wingspiritdatas() = list;
             }));
         },
         check, reset},
        {"the unlock reply",
         [this](const BadReply& c) {
             wings->UnlockWing(2);
             Answer(Reply([&](::Server::ServerMessage& m) {
                 m.mutable_unlockwingresponse()->set_winghighestlevel(WingIdOf(c));
             }));
         },
         check, reset},
        {"the wear reply",
         [this](const BadReply& c) {
             wings->WearWing(2);
             Answer(Reply([&](::Server::ServerMessage& m) {
                 m.mutable_wearwingresponse()->set_wearwingcid(WingIdOf(c));
             }));
         },
         check, reset},
    });
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
