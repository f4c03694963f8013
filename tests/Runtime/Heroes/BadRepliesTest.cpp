/*
 * Feeds replies with extreme counts, unknown ids and repeated entries to the hero and talent
 * systems, then checks what they kept. Each path in the table joins a name, a step that builds and
 * applies a reply, a check that returns a fault text, and a reset. The reply and the expectation
 * are built from the same BadReply, so the check can work out afresh what was sent.
 * ExpectBadRepliesBounded receives the whole table, and an empty text from a check means that the
 * case passed.
 */
#include <algorithm>
#include <limits>
#include <string>

#include "tests/Runtime/Heroes/HeroesFixture.h"
#include "tests/Support/BadReplies.h"

namespace App::Runtime::Heroes::Test {
namespace {

using Oru::Test::BadReply;

class HeroBadRepliesTest : public HeroesTest {
protected:
    void SetUp() override {
        HeroesTest::SetUp();
        // Empty handlers take the place of toasts, stored settings and sounds, so applying a reply
        // has no effect outside the state under test.
        heroes->Hooks.Toast = [](const std::string&) {};
        heroes->Hooks.ToastWith = [](const Oru::Core::UI::UIToastParam&) {};
        heroes->Hooks.UserSet = [](const std::string&, std::int32_t) {};
        heroes->Hooks.PlaySound = [](const char*) {};
        // Talents 1 and 2 are the ids that the talent path sends as known ones, so both need a row
        // in the table.
        std::vector<T::TalentSkillCfg> rows;
        rows.push_back(Talent<T::HangUpGoldEnhance>(1, [](T::HangUpGoldEnhance& b) { b.Value = 1; }));
        rows.push_back(Talent<T::HangUpGoldEnhance>(2, [](T::HangUpGoldEnhance& b) { b.Value = 2; }));
        LoadTables(std::move(rows));
    }

    // Clamps instead of casting, so an extreme count stays extreme: 4294967296 becomes 2147483647,
    // where a plain cast would turn it into a harmless 0.
    static std::int32_t Narrow(std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    }

    // A hero record of the case: its level, cap and stars the case's count.
    static ::App::HeroInfoData BadRecord(const BadReply& c, int i) {
        ::App::HeroInfoData r = Record(c.unknownId ? Oru::Test::kUnknownId + i : 200001 + i % 2);
        const std::int32_t n = Narrow(c.count);
        r.set_level(n);
        r.set_maxlevel(n);
        r.set_starlevel(n);
        r.set_skinstar(n);
        // The record also carries an attribute pair, the count now and the largest 64-bit value
        // next. With a negative count the difference between the two no longer fits in 64 bits,
        // which is what the attribute reader in HeroFaults is put up against.
        auto* t = r.add_ownedtalentdatalist();
        t->set_level(n);
        *r.add_heroattrdata() = Attr(AttrType::Attack, c.count);
        *r.add_nextattrdata() = Attr(AttrType::Attack, std::numeric_limits<std::int64_t>::max());
        return r;
    }

    template <class Reply>
    static Reply HeroList(const BadReply& c) {
        Reply reply;
        // Sends entries times copies records. Known ids alternate, so entries 0, 1 and 2 are
        // heroes 200001, 200002 and 200001 again, while unknown ids differ for each entry. The
        // copies repeat a record exactly.
        for (int i = 0; i < c.entries; ++i)
            for (int k = 0; k < c.copies; ++k) *reply.add_herodatalist() = BadRecord(c, i);
        return reply;
    }

    // What the model kept against what the case sent: the case's first
    // record whole (an unknown hero, negative levels and stars included), and
    // no more heroes than the bound.
    std::string HeroFaults(const BadReply& c) const {
        // The bound is tested before anything else, so an overgrown list is reported as such. The
        // rest expects record 0 to be held, which takes a case with at least one entry and one
        // copy.
        if (model->HeroDict.Count() > HeroModel::kMaxHeroes) return "an unbounded hero list";
        const ::App::HeroInfoData want = BadRecord(c, 0);
        const Hero* held = model->Find(want.heroid());
        if (!held) return fmt::format("hero {} not kept", want.heroid());
        const auto& d = held->Data;
        if (d.level() != want.level() || d.maxlevel() != want.maxlevel() ||
            d.starlevel() != want.starlevel() ||
            d.ownedtalentdatalist(0).level() != want.ownedtalentdatalist(0).level())
            return fmt::format("hero {} kept level {} star {} of {} sent", want.heroid(), d.level(),
                               d.starlevel(), want.level());
        for (const auto& [id, hero] : model->HeroDict) {
            // Reading the hero must not trip on extreme values.
            (void)hero->GetCurToNextAddAttrTypeValue(AttrType::Attack);
            (void)hero->GetUpNextLevelExpend();
            (void)heroes->GetUpSkillList(id);
            (void)heroes->GetUpTalentList(id);
        }
        // An empty text means no fault.
        return "";
    }

    // All paths share one fixture, so heroes, the battle hero or talents left by one case would
    // otherwise be judged as part of the next.
    void Reset() {
        model->HeroDict = {};
        model->BattleHeroId = 0;
        Activate({});
    }
};

TEST_F(HeroBadRepliesTest, EveryApplyPathKeepsWhatItIsSentWithinBounds) {
    const std::vector<Oru::Test::ApplyPath> paths = {
        {"the hero list",
         [this](const BadReply& c) {
             heroes->OnGetHeroDataListResponse(HeroList<::Server::GetHeroDataListResponse>(c));
         },
         [this](const BadReply& c) { return HeroFaults(c); }, [this] { Reset(); }},
        {"an unlock",
         [this](const BadReply& c) {
             heroes->OnUnLockHeroResponse(HeroList<::Server::UnLockHeroResponse>(c));
         },
         [this](const BadReply& c) { return HeroFaults(c); }, [this] { Reset(); }},
        {"a level-up and a star-up",
         [this](const BadReply& c) {
             // A level-up changes a hero that is already held, so hero 200001 is created first. It
             // is also the known id that record 0 carries.
             model->CreateHero(Record(200001));
             ::Server::UpHeroLevelResponse level;
             *level.mutable_heroinfodata() = BadRecord(c, 0);
             level.set_ishasupskill(true);
             // The skill ids run from 0 to entries - 1, each repeated once per copy, and the star
             // reply takes over the same list.
             for (int i = 0; i < c.entries; ++i)
                 for (int k = 0; k < c.copies; ++k) level.add_skillupdata()->set_curid(i);
             heroes->OnUpHeroLevelResponse(level);
             ::Server::UpHeroStarResponse star;
             *star.mutable_heroinfodata() = BadRecord(c, 0);
             *star.mutable_skillupdata() = level.skillupdata();
             // Applied on top of the level reply with an equal record, so the one check below
             // covers the state after both.
             heroes->OnUpHeroStarResponse(star);
         },
         [this](const BadReply& c) -> std::string {
             // A reply for a hero not held lands nowhere.
             if (c.unknownId) return model->Find(Oru::Test::kUnknownId) ? "a hero added by a level-up" : "";
             return HeroFaults(c);
         },
         [this] { Reset(); }},
        {"the battle hero",
         [this](const BadReply& c) {
             // For known cases the count itself serves as the id, so the battle hero may be
             // negative or as large as 32 bits allow.
             const std::int32_t id = c.unknownId ? Oru::Test::kUnknownId : Narrow(c.count);
             ::Server::GetBattleHeroIdResponse battle;
             battle.set_gointobattleheroid(id);
             heroes->OnGetBattleHeroIdResponse(battle);
             ::Server::ChangeGoIntoBattleResponse change;
             change.set_gointobattleheroid(id);
             // Both replies that can set the battle hero are applied with the same id, and the
             // check sees the state after the second.
             heroes->OnChangeGoIntoBattleResponse(change);
         },
         [this](const BadReply& c) -> std::string {
             const std::int32_t sent = c.unknownId ? Oru::Test::kUnknownId : Narrow(c.count);
             if (model->BattleHeroId != sent)
                 return fmt::format("battle hero {} kept for {}", model->BattleHeroId, sent);
             for (const auto& [id, hero] : model->HeroDict)
                 if (hero->Data.isgointobattle() != (id == sent))
                     return fmt::format("hero {} marked wrongly", id);
             return "";
         },
         [this] { Reset(); }},
        {"the talent lists",
         [this](const BadReply& c) {
             ::Server::GetActivatedTalentResponse r;
             for (int i = 0; i < c.entries; ++i)
                 for (int k = 0; k < c.copies; ++k) {
                     // Known ids alternate between 1 and 2, so more than two entries repeat a
                     // talent even without copies.
                     const std::int32_t id = c.unknownId ? Oru::Test::kUnknownId + i : 1 + i % 2;
                     r.add_talentidlist(id);
                     r.add_talentidisbattlelist(id);
                 }
             talents->OnGetActivatedTalentResponse(r);
         },
         [this](const BadReply& c) -> std::string {
             // Kept in a named variable so that the loop below can take its address alongside that
             // of the other list.
             const std::vector<std::int32_t> inBattle = talents->AlreadyIsBattleTalentList();
             // Each factor is widened before the multiplication, so the product is not formed in
             // int.
             const std::size_t sent =
                 static_cast<std::size_t>(c.entries) * static_cast<std::size_t>(c.copies);
             for (const auto* list : {&talents->AlreadyTalentList(), &inBattle}) {
                 if (list->size() > TalentSystem::kMaxTalents) return "an unbounded talent list";
                 // Ids are kept as sent, unknown and repeated ones too, up to the bound.
                 if (list->size() != std::min(sent, TalentSystem::kMaxTalents))
                     return fmt::format("{} of {} talents kept", list->size(), sent);
                 // Reading the front needs a list that is not empty, which the size check above
                 // ensures as long as the case sends at least one id.
                 if (list->front() != (c.unknownId ? Oru::Test::kUnknownId : 1))
                     return fmt::format("talent {} first", list->front());
             }
             (void)talents->GetTreasureIds();
             return "";
         },
         [this] { Reset(); }},
    };
    Oru::Test::ExpectBadRepliesBounded(paths);
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test
