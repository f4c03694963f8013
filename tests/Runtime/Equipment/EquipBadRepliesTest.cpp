/*
 * Feeds the equipment system replies with repeated uids, unknown ids and odd numbers, then checks
 * what the model kept. Each path in the table has a name, a step that applies one bad reply, a
 * check that returns a description of what went wrong, and a reset through Fresh. Pushes are
 * handed straight to the system, while answers go through a recorded request that the test must
 * first provoke. ExpectBadRepliesBounded runs the whole table.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/Runtime/Equipment/EquipFixture.h"
#include "tests/Support/BadReplies.h"

namespace App::Runtime::Equipment::Test {
namespace {

using Oru::Test::BadReply;
using Oru::Test::Narrow;

// Sword 1 worn in suit 0 and jewel 70 free, so every reply has its piece.
class EquipBadRepliesTest : public EquipWorld {
protected:
    // Logging in replaces the equipment held before, so nothing from the previous bad reply
    // carries over. The suit entry sets no index and therefore means suit 0; the jewel does not
    // set its worn flag and stays free.
    void Fresh() {
        ::Server::GetPlayerEquipDataResponse d;
        *d.add_equipdatas() = Piece(1, 1101, 0);
        d.add_equipsuitdata()->set_equipuid(1);
        ::App::EquipJewelInfoData* j = d.add_equipjewelinfodatas();
        j->set_uid(70);
        j->set_cid(501);
        Login(d);
        bag = {{100001, 1'000'000}, {100060, 1'000'000}, {100070, 1'000'000}};
        // Reply insists on exactly one recorded request, so whatever was recorded up to here has
        // to go.
        sent.clear();
    }
    // Sends with `send`, then answers the request with what `fill` writes.
    void Reply(const std::function<void()>& send, const std::function<void(::Server::ServerMessage&)>& fill) {
        // Answers entry 0 and expects it to be the only one, so a path that sends several requests
        // must clear `sent` between them. A failed assertion leaves only this helper; the caller's
        // later steps still run.
        send();
        ASSERT_EQ(sent.size(), 1u);
        ::Server::ServerMessage m;
        fill(m);
        Answer(0, m);
    }
    // Bounded stores, and a repeated piece uid kept once (pieces are found by uid; jewels are not merged).
    std::string Sound() const {
        std::set<std::int64_t> uids;
        for (const auto& p : model->GetAllEquipData()) {
            // insert reports false in `second` when the uid was already in the set.
            if (!uids.insert(p->Uid).second) return "a piece kept twice";
        }
        if (uids.size() > 10'000) return "an unbounded bag";
        if (model->GetJewelDatas().size() > 10'000) return "an unbounded jewel list";
        // Readers of the model must not trip on what it kept.
        (void)system->IsEquipResonanceLevelUp();
        system->IsEquipRedDot();
        return {};
    }
};

TEST_F(EquipBadRepliesTest, EveryReplyPathKeepsWhatItIsSentWithinBounds) {
    // Unknown ids differ from entry to entry, while the known case gives every entry the same cid.
    auto cid = [](const BadReply& c, std::size_t i) {
        return c.unknownId ? Oru::Test::kUnknownId + static_cast<std::int32_t>(i) : 1201;
    };
    // Integer division puts the copies of a uid side by side: with 3 copies, entries 0 to 2 get
    // uid 100 and entries 3 to 5 get 101. Starting at 100 keeps clear of the pieces and jewels the
    // tests add by hand.
    auto uid = [](const BadReply& c, std::size_t i) { return static_cast<std::int64_t>(i) / c.copies + 100; };
    const std::vector<Oru::Test::ApplyPath> paths = {
        {"the pushed pieces",
         [&](const BadReply& c) {
             ::Server::EquipGenerateResponse push;
             for (std::size_t i = 0; i < static_cast<std::size_t>(c.entries * c.copies); ++i) {
                 ::App::EquipInfoData* p = push.add_equipdatas();
                 *p = Piece(uid(c, i), cid(c, i), Narrow(c.count));
                 // The cost takes the count as it is, while the level above goes through Narrow
                 // first.
                 p->set_enhancelevelcost(c.count);
             }
             system->OnEquipGenerate(push);
         },
         [&](const BadReply& c) -> std::string {
             // Piece 100 is the first entry, so it must survive even when the bound cuts the list
             // short. If unknown ids come with copies, the copies of uid 100 carry different cids,
             // and the check asks for the first one.
             const EquipItemPtr p = model->GetEquipItemData(100);
             if (!p || p->Cid != cid(c, 0) || p->Level != Narrow(c.count))
                 return "piece 100 not kept as sent";
             return Sound();
         },
         [&] { Fresh(); }},
        {"the pushed jewels",
         [&](const BadReply& c) {
             ::Server::EquipJewelGenerateResponse push;
             for (std::size_t i = 0; i < static_cast<std::size_t>(c.entries * c.copies); ++i) {
                 ::App::EquipJewelInfoData* j = push.add_equipjewelinfodatas();
                 j->set_uid(uid(c, i));
                 j->set_cid(cid(c, i));
                 j->set_parttype(Narrow(c.count));
                 // Marks the jewel as worn while its part number comes from the count, so it may
                 // name a part that does not exist.
                 j->set_iswear(true);
             }
             system->OnEquipJewelGenerate(push);
         },
         [&](const BadReply& c) -> std::string {
             // Every jewel as sent, repeats too, up to the bound (jewel 70 held before).
             const std::size_t sent = static_cast<std::size_t>(c.entries * c.copies) + 1;
             // 3 entries of 2 copies make 3 * 2 + 1 = 7 jewels, while 20,000 entries stop at
             // 10,000.
             if (model->GetJewelDatas().size() != std::min<std::size_t>(sent, 10'000))
                 return fmt::format("{} of {} jewels kept", model->GetJewelDatas().size(), sent);
             const auto jewel = model->GetEquipJewelData(100);
             if (!jewel || jewel->Cid != cid(c, 0)) return "jewel 100 not kept as sent";
             return Sound();
         },
         [&] { Fresh(); }},
        {"the quick-wear reply",
         [&](const BadReply& c) {
             system->OnEquipDecomposeEquips(std::vector<std::int64_t>{1});  // a free part to fill
             ::Server::EquipGenerateResponse push;
             *push.add_equipdatas() = Piece(2, 1101, 0);
             // Piece 2 has the cid of the piece just removed and is not worn, so quick wear has a
             // candidate and Reply finds its request.
             system->OnEquipGenerate(push);
             Reply([&] { system->QuickWearEquip(nullptr); },
                   [&](::Server::ServerMessage& m) {
                       for (std::size_t i = 0; i < static_cast<std::size_t>(c.entries * c.copies); ++i) {
                           ::App::EquipSuitInfoData* e =
                               m.mutable_quickwearequipresponse()->add_equipsuitdatas();
                           // In the known case every entry names piece 2, which is owned;
                           // otherwise the uids start at 100, and the bag holds no such pieces.
                           e->set_equipuid(c.unknownId ? uid(c, i) : 2);
                           e->set_suitindex(Narrow(c.count));
                       }
                   });
         },
         [&](const BadReply&) { return Sound(); }, [&] { Fresh(); }},
        {"the strength, star, resonance and suit replies",
         [&](const BadReply& c) {
             Reply([&] { system->EquipLevelUp(1, nullptr); },
                   [&](::Server::ServerMessage& m) {
                       m.mutable_equiplevelupresponse()->set_level(Narrow(c.count));
                   });
             sent.clear();
             // Added for this path only: Fresh assigns the whole bag again, which drops the item
             // before the next reply.
             bag[100080] = 1;
             Reply([&] { system->EquipResonanceLevelUp(nullptr); },
                   [&](::Server::ServerMessage& m) {
                       m.mutable_equipresonancelevelupresponse()->set_resonancelevel(Narrow(c.count));
                   });
             sent.clear();
             Reply([&] { system->SetSelectEquipSuitIndex(1, nullptr); },
                   [&](::Server::ServerMessage& m) {
                       m.mutable_equipsetsuitindexresponse()->set_suitindex(Narrow(c.count));
                   });
             ::Server::EquipLevelStarResponse star;
             star.set_parttype(static_cast<std::int32_t>(EquipPartType::PartTwo));
             star.set_awakelevel(Narrow(c.count));
             star.set_ehanceratio(Narrow(c.count));
             // Handed to the model directly, so this reply needs no request and leaves `sent`
             // alone.
             model->EquipLevelStar(star);
         },
         [&](const BadReply& c) -> std::string {
             const std::int32_t n = Narrow(c.count);
             if (model->GetResonanceLevel() != n)
                 return fmt::format("resonance {} kept", model->GetResonanceLevel());
             // The request asked for suit 1, but the model is expected to hold the number from the
             // reply.
             if (model->SelectEquipSuitIndex != n)
                 return fmt::format("suit {} kept", model->SelectEquipSuitIndex);
             const EquipPartData* part = model->GetEquipPartData(EquipPartType::PartTwo);
             if (part->AwakeLevel != n || part->LevelStarEnhanceRatio != n)
                 return "part star not kept as sent";
             return Sound();
         },
         [&] { Fresh(); }},
        {"the enhance and synthesis replies",
         [&](const BadReply& c) {
             Reply([&] { system->EquipEnhance(1, nullptr); },
                   [&](::Server::ServerMessage& m) {
                       ::Server::EquipEnhanceResponse* r = m.mutable_equipenhanceresponse();
                       r->set_equipuid(1);
                       r->set_equipcid(cid(c, 0));
                       r->set_level(Narrow(c.count));
                       r->set_enhancelevelcost(c.count);
                       // The number of secondary lines follows `entries` alone; `copies` plays no
                       // part here.
                       for (int i = 0; i < c.entries; ++i)
                           r->add_secondaryattr()->set_attrtype(Narrow(c.count));
                   });
             ::Server::SynthesisJewelResponse synthesis;
             for (std::size_t i = 0; i < static_cast<std::size_t>(c.entries * c.copies); ++i)
                 synthesis.add_desjeweluids(uid(c, i));
             sent.clear();
             ::Server::ServerMessage m;
             *m.mutable_synthesisjewelresponse() = synthesis;
             // These three join jewel 70 from Fresh, giving four free jewels of cid 501 before
             // synthesis is asked for.
             for (const std::int64_t j : {71, 72, 73}) {
                 ::Server::EquipJewelGenerateResponse push;
                 push.add_equipjewelinfodatas()->set_uid(j);
                 push.mutable_equipjewelinfodatas(0)->set_cid(501);
                 system->OnEquipJewelGenerate(push);
             }
             system->SynthesisJewel(AttrType::Attack);
             // `sent` was cleared before the pushes, so a count of one also shows that the pushes
             // sent nothing themselves.
             ASSERT_EQ(sent.size(), 1u);
             Answer(0, m);
         },
         [&](const BadReply&) { return Sound(); }, [&] { Fresh(); }},
    };
    Oru::Test::ExpectBadRepliesBounded(paths);
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
