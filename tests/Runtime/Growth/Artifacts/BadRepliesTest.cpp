#include <algorithm>
#include <limits>
#include <string>

#include "tests/Runtime/Growth/Artifacts/ArtifactsFixture.h"
#include "tests/Support/BadReplies.h"

namespace App::Runtime::Growth::Artifacts::Test {
namespace {

using Oru::Test::BadReply;

class ArtifactBadRepliesTest : public ArtifactsTest {
protected:
    static std::int32_t Narrow(std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    }
    static std::int32_t IdOf(const BadReply& c, int i) {
        return c.unknownId ? Oru::Test::kUnknownId + i : kSword + i % 3;
    }
    static ::App::ArtifactDataInfo BadRecord(const BadReply& c, int i) {
        const std::int32_t n = Narrow(c.count);
        return Record(IdOf(c, i), n, n, c.count, n);
    }
    template <class Add>
    static void Fill(const BadReply& c, Add add) {
        for (int i = 0; i < c.entries; ++i)
            for (int k = 0; k < c.copies; ++k) *add() = BadRecord(c, i);
    }

    std::string Faults() const {
        if (model->Artifacts().size() > 3) return "more artifacts than the design data has";
        for (const auto& [id, a] : model->Artifacts()) {
            if (!a.Cfg) return fmt::format("artifact {}, which the design data lacks", id);
            if (a.Level < 0 || a.Num < 0 || a.SkillLevel < 0)
                return fmt::format("a negative count on {}", id);
            if (a.Star < 1 || a.Star > 3) return fmt::format("star {} on {}, which has no row", a.Star, id);
        }
        if (model->CurrBattleArtifact != 0 && !model->IsHave(model->CurrBattleArtifact))
            return "a battle artifact not owned";
        // The sums and the red dot must not trip on what was kept.
        (void)system->GetAllAttrTotalValue();
        (void)system->HaveArtifactCanUpLevelOrStar();
        return "";
    }

    // Owns all three, each ready for a level-up and a star-up, so the replies have somewhere to land.
    void Ready() {
        Own({Record(kSword, 0, 1, 2), Record(kShield, 0, 1, 2), Record(kCrown, 0, 1, 2)});
        Bag({{kGold, 1'000'000}, {kDebris, 1'000}});
        api->calls.clear();
    }
};

TEST_F(ArtifactBadRepliesTest, EveryApplyPathKeepsOnlyWhatTheDesignDataBacks) {
    std::vector<Oru::Test::ApplyPath> paths;
    auto check = [this](const BadReply&) { return Faults(); };
    auto reset = [this] { Ready(); };
    paths.push_back({"the login state",
                     [this](const BadReply& c) {
                         ::Server::GetArtifactDataResponse login;
                         login.set_currbattleartifact(IdOf(c, 0));
                         Fill(c, [&] { return login.add_artifacts(); });
                         model->Reset();
                         model->Load(&login);
                     },
                     check, reset});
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
                                 auto* p = push.add_artifactskillleveldata();
                                 p->set_key(IdOf(c, i));
                                 p->set_value(Narrow(c.count));
                             }
                         system->UpdateArtifactSkillLevel(push);
                     },
                     check, reset});
    paths.push_back({"level-up and star-up replies",
                     [this](const BadReply& c) {
                         system->ArtifactUpLevel(kSword);
                         system->ArtifactUpStar(kShield);
                         auto level = Ok();
                         *level->mutable_artifactuplevelresponse()->mutable_artifact() = BadRecord(c, 0);
                         Answer(level);
                         auto star = Ok();
                         *star->mutable_artifactupstarresponse()->mutable_artifact() = BadRecord(c, 1);
                         Answer(star);
                     },
                     check, reset});
    paths.push_back({"a to-battle reply",
                     [this](const BadReply& c) {
                         system->ToBattle(kShield);
                         auto battle = Ok();
                         battle->mutable_artifacttobattleresponse()->set_currtobattleartifact(
                             c.unknownId ? Oru::Test::kUnknownId : Narrow(c.count));
                         Answer(battle);
                     },
                     check, reset});
    Oru::Test::ExpectBadRepliesBounded(paths);
}

}  // namespace
}  // namespace App::Runtime::Growth::Artifacts::Test
