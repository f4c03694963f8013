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
        heroes->Hooks.Toast = [](const std::string&) {};
        heroes->Hooks.ToastWith = [](const Oru::Core::UI::UIToastParam&) {};
        heroes->Hooks.UserSet = [](const std::string&, std::int32_t) {};
        heroes->Hooks.PlaySound = [](const char*) {};
        std::vector<T::TalentSkillCfg> rows;
        rows.push_back(Talent<T::HangUpGoldEnhance>(1, [](T::HangUpGoldEnhance& b) { b.Value = 1; }));
        rows.push_back(Talent<T::HangUpGoldEnhance>(2, [](T::HangUpGoldEnhance& b) { b.Value = 2; }));
        LoadTables(std::move(rows));
    }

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
        auto* t = r.add_ownedtalentdatalist();
        t->set_level(n);
        *r.add_heroattrdata() = Attr(AttrType::Attack, c.count);
        *r.add_nextattrdata() = Attr(AttrType::Attack, std::numeric_limits<std::int64_t>::max());
        return r;
    }

    template <class Reply>
    static Reply HeroList(const BadReply& c) {
        Reply reply;
        for (int i = 0; i < c.entries; ++i)
            for (int k = 0; k < c.copies; ++k) *reply.add_herodatalist() = BadRecord(c, i);
        return reply;
    }

    // What the model kept that it must not have.
    std::string HeroFaults() const {
        if (model->HeroDict.Count() > HeroModel::kMaxHeroes) return "an unbounded hero list";
        for (const auto& [id, hero] : model->HeroDict) {
            if (!hero->HeroBaseCfg()) return fmt::format("hero {}, which the catalogue lacks", id);
            const auto& d = hero->Data;
            if (d.level() < 0 || d.maxlevel() < 0 || d.starlevel() < 0 || d.skinstar() < 0)
                return fmt::format("a negative level or star on hero {}", id);
            for (const auto& t : d.ownedtalentdatalist())
                if (t.level() < 0) return "a negative talent level";
            // Reading the attributes must not trip on extreme values.
            (void)hero->GetCurToNextAddAttrTypeValue(AttrType::Attack);
        }
        if (model->BattleHeroId != 0 && !model->Find(model->BattleHeroId) &&
            model->BattleHeroId >= Oru::Test::kUnknownId)
            return "an unknown battle hero";
        return "";
    }

    void Reset() {
        model->HeroDict = {};
        model->BattleHeroId = 0;
        Activate({});
    }
};

TEST_F(HeroBadRepliesTest, EveryApplyPathRefusesWhatAReplyMustNotLeaveBehind) {
    const std::vector<Oru::Test::ApplyPath> paths = {
        {"the hero list",
         [this](const BadReply& c) {
             heroes->OnGetHeroDataListResponse(HeroList<::Server::GetHeroDataListResponse>(c));
         },
         [this](const BadReply&) { return HeroFaults(); }, [this] { Reset(); }},
        {"an unlock",
         [this](const BadReply& c) {
             heroes->OnUnLockHeroResponse(HeroList<::Server::UnLockHeroResponse>(c));
         },
         [this](const BadReply&) { return HeroFaults(); }, [this] { Reset(); }},
        {"a level-up and a star-up",
         [this](const BadReply& c) {
             model->CreateHero(Record(200001));
             ::Server::UpHeroLevelResponse level;
             *level.mutable_heroinfodata() = BadRecord(c, 0);
             level.set_ishasupskill(true);
             for (int i = 0; i < c.entries; ++i)
                 for (int k = 0; k < c.copies; ++k) level.add_skillupdata()->set_curid(i);
             heroes->OnUpHeroLevelResponse(level);
             ::Server::UpHeroStarResponse star;
             *star.mutable_heroinfodata() = BadRecord(c, 0);
             *star.mutable_skillupdata() = level.skillupdata();
             heroes->OnUpHeroStarResponse(star);
         },
         [this](const BadReply&) { return HeroFaults(); }, [this] { Reset(); }},
        {"the battle hero",
         [this](const BadReply& c) {
             const std::int32_t id = c.unknownId ? Oru::Test::kUnknownId : Narrow(c.count);
             ::Server::GetBattleHeroIdResponse battle;
             battle.set_gointobattleheroid(id);
             heroes->OnGetBattleHeroIdResponse(battle);
             ::Server::ChangeGoIntoBattleResponse change;
             change.set_gointobattleheroid(id);
             heroes->OnChangeGoIntoBattleResponse(change);
         },
         [this](const BadReply&) {
             const std::int32_t id = model->BattleHeroId;
             return id == 0 || id == 200001 || id == 200002 ? "" : fmt::format("battle hero {} kept", id);
         },
         [this] { Reset(); }},
        {"the talent lists",
         [this](const BadReply& c) {
             ::Server::GetActivatedTalentResponse r;
             for (int i = 0; i < c.entries; ++i)
                 for (int k = 0; k < c.copies; ++k) {
                     const std::int32_t id = c.unknownId ? Oru::Test::kUnknownId + i : 1 + i % 2;
                     r.add_talentidlist(id);
                     r.add_talentidisbattlelist(id);
                 }
             talents->OnGetActivatedTalentResponse(r);
         },
         [this](const BadReply&) -> std::string {
             const std::vector<std::int32_t> inBattle = talents->AlreadyIsBattleTalentList();
             for (const auto* list : {&talents->AlreadyTalentList(), &inBattle}) {
                 if (list->size() > TalentSystem::kMaxTalents) return "an unbounded talent list";
                 for (const std::int32_t id : *list)
                     if (id != 1 && id != 2) return fmt::format("talent {}, which the design data lacks", id);
             }
             return "";
         },
         [this] { Reset(); }},
    };
    Oru::Test::ExpectBadRepliesBounded(paths);
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test
