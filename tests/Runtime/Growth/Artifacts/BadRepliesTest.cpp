/*
 * Feeds malformed server data into the artifact model and checks that it is kept as sent without
 * the list growing past its bound. Each path in the test pairs a step that builds a response from
 * a BadReply case and delivers it with a check that returns a fault text, empty when all is well,
 * and a reset that restores three owned artifacts. Sending and checking derive ids and clamped
 * values through the same helpers, so what is expected always follows from the case itself.
 */
#include <algorithm>
#include <limits>
#include <string>

#include "App/Runtime/Common/ReplyLists.h"
#include "tests/Runtime/Growth/Artifacts/ArtifactsFixture.h"
#include "tests/Support/BadReplies.h"

namespace App::Runtime::Growth::Artifacts::Test {
namespace {

using Oru::Test::BadReply;

class ArtifactBadRepliesTest : public ArtifactsTest {
protected:
    // Clamps rather than casts, since the 64-bit count also has to fill 32-bit fields:
    // 5,000,000,000 becomes 2,147,483,647 instead of wrapping to 705,032,704, while -5 stays -5.
    static std::int32_t Narrow(std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    }
    // Known ids cycle through three values, so entry 3 names the same artifact as entry 0; unknown
    // ids differ for each entry and can push the list towards its bound. The checks ask for entry
    // 0, the first one sent.
    static std::int32_t IdOf(const BadReply& c, int i) {
        return c.unknownId ? Oru::Test::kUnknownId + i : kSword + i % 3;
    }
    static ::App::ArtifactDataInfo BadRecord(const BadReply& c, int i) {
        const std::int32_t n = Narrow(c.count);
        return Record(IdOf(c, i), n, n, c.count, n);
    }
    template <class Add>
    static void Fill(const BadReply& c, Add add) {
        // Copies of an entry follow one another with the same id and values, so the check passes
        // whichever duplicate is kept. `add` must return a pointer to a newly appended record.
        for (int i = 0; i < c.entries; ++i)
            for (int k = 0; k < c.copies; ++k) *add() = BadRecord(c, i);
    }

    // What the model kept against what the case sent: artifact `id` holds the
    // case's values (all of them, or level, star and copies for a reply), and
    // no more artifacts than the bound.
    std::string Faults(const BadReply& c, std::int32_t id, bool skill) const {
        if (model->Artifacts().size() > static_cast<std::size_t>(Common::kReplyListLimit))
            return fmt::format("{} artifacts kept", model->Artifacts().size());
        const ArtifactInfo* a = model->GetArtifactById(id);
        const std::int32_t n = Narrow(c.count);
        if (!a) return fmt::format("artifact {} not kept", id);
        if (a->Level != n || a->Star != n || a->Num != c.count || (skill && a->SkillLevel != n))
            return fmt::format("artifact {} kept level {} star {} copies {} skill {} of {} sent", id,
                               a->Level, a->Star, a->Num, a->SkillLevel, c.count);
        // The sums and the red dot must not trip on what was kept.
        (void)system->GetAllAttrTotalValue();
        (void)system->HaveArtifactCanUpLevelOrStar();
        (void)system->GetCurrBattleArtifactTreasureId();
        return "";
    }

    // Owns all three, each ready for a level-up and a star-up, so the replies have somewhere to land.
    void Ready() {
        Own({Record(kSword, 0, 1, 2), Record(kShield, 0, 1, 2), Record(kCrown, 0, 1, 2)});
        Bag({{kGold, 1'000'000}, {kDebris, 1'000}});
        // Cleared last, so that a case starts with no recorded calls from before it.
        api->calls.clear();
    }
};

TEST_F(ArtifactBadRepliesTest, EveryApplyPathKeepsWhatItIsSentWithinBounds) {
    std::vector<Oru::Test::ApplyPath> paths;
    auto check = [this](const BadReply& c) { return Faults(c, IdOf(c, 0), true); };
    auto reset = [this] { Ready(); };
    paths.push_back({"the login state",
                     [this](const BadReply& c) {
                         ::Server::GetArtifactDataResponse login;
                         login.set_currbattleartifact(IdOf(c, 0));
                         Fill(c, [&] { return login.add_artifacts(); });
                         // Drops the artifacts Ready put in, so that the check sees only what this
                         // login state brought.
                         model->Reset();
                         model->Load(&login);
                     },
                     [this](const BadReply& c) -> std::string {
                         if (model->CurrBattleArtifact != IdOf(c, 0))
                             return fmt::format("battle artifact {} kept", model->CurrBattleArtifact);
                         return Faults(c, IdOf(c, 0), true);
                     },
                     reset});
    paths.push_back({"a new-artifact push",
                     [this](const BadReply& c) {
                         ::Server::AddArtifactResponse push;
                         Fill(c, [&] { return push.add_artifacts(); });
                         system->OnAddArtifact(push);
                     },
                     check, reset});
    paths.push_back({"a skill-level push",
                     [this](const BadReply& c) {
                         ::Server::AddArtifactSkillLevelResponse push;
                         for (int i = 0; i < c.entries; ++i)
                             for (int k = 0; k < c.copies; ++k) {
                                 // The pairs are a repeated field and not a map, so one key can be
                                 // sent several times over.
                                 auto* p = push.add_artifactskillleveldata();
                                 p->set_key(IdOf(c, i));
                                 p->set_value(Narrow(c.count));
                             }
                         system->UpdateArtifactSkillLevel(push);
                     },
                     [this](const BadReply& c) -> std::string {
                         // Pairs for artifacts not owned are ignored; owned ones take the level as sent.
                         const ArtifactInfo* a = model->GetArtifactById(IdOf(c, 0));
                         // Faults does not fit here: the push carries skill levels alone, so an
                         // owned artifact still has the level 0, star 1 and 2 copies that Ready
                         // gave it.
                         if (c.unknownId) return a ? "an unowned artifact's skill level kept" : "";
                         if (!a || a->SkillLevel != Narrow(c.count))
                             return fmt::format("skill level {} kept", a ? a->SkillLevel : 0);
                         return "";
                     },
                     reset});
    paths.push_back({"level-up and star-up replies",
                     [this](const BadReply& c) {
                         // Both requests go out before either is answered, and the replies follow
                         // in the same order. With unknown ids, neither reply's record names the
                         // artifact that was asked for.
                         system->ArtifactUpLevel(kSword);
                         system->ArtifactUpStar(kShield);
                         auto level = Ok();
                         *level->mutable_artifactuplevelresponse()->mutable_artifact() = BadRecord(c, 0);
                         Answer(level);
                         auto star = Ok();
                         *star->mutable_artifactupstarresponse()->mutable_artifact() = BadRecord(c, 1);
                         Answer(star);
                     },
                     [this](const BadReply& c) -> std::string {
                         // The replies land on the artifacts asked for, whatever id their record names.
                         for (const std::int32_t id : {kSword, kShield})
                             if (std::string f = Faults(c, id, false); !f.empty()) return f;
                         return "";
                     },
                     reset});
    paths.push_back({"a to-battle reply",
                     [this](const BadReply& c) {
                         system->ToBattle(kShield);
                         auto battle = Ok();
                         // This reply holds a bare id and no record, so with known ids the count
                         // itself serves as the id: a count of -1 tells the model that artifact -1
                         // is in battle, not the kShield requested.
                         battle->mutable_artifacttobattleresponse()->set_currtobattleartifact(
                             c.unknownId ? Oru::Test::kUnknownId : Narrow(c.count));
                         Answer(battle);
                     },
                     [this](const BadReply& c) -> std::string {
                         // Worked out again because the check is given only the case; the
                         // expression must stay the same as in the apply step. The id is expected
                         // back as sent, even if no owned artifact has it.
                         const std::int32_t sent = c.unknownId ? Oru::Test::kUnknownId : Narrow(c.count);
                         if (model->CurrBattleArtifact != sent)
                             return fmt::format("battle artifact {} kept for {}", model->CurrBattleArtifact,
                                                sent);
                         (void)system->GetCurrBattleArtifactTreasureId();
                         return "";
                     },
                     reset});
    Oru::Test::ExpectBadRepliesBounded(paths);
}

}  // namespace
}  // namespace App::Runtime::Growth::Artifacts::Test
