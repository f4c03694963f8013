#include "tools/screentour/ArenaViewParams.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Arena/ArenaBattleSystem.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/LeaderboardSystem.h"
#include "App/Runtime/Arena/Views/LeaderboardView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "Oru/Core/Utils/TimeUtil.h"

namespace ScreenTour {
namespace {

namespace Arena = App::Runtime::Arena;

// The play server keeps no rankings: the tour's board is answered here, at once.
class SampleBoards final : public Arena::LeaderBoardApi {
public:
    // Ignores the range and type asked for and runs the callback before returning, so the caller
    // must be ready for the reply while still inside its request.
    void GetLeaderBoardByRange(std::int32_t, std::int32_t, std::int64_t, std::int32_t, std::int32_t,
                               Oru::App::ReplyCallback cb) override {
        auto m = std::make_shared<::Server::ServerMessage>();
        auto* r = m->mutable_getleaderboardresponse();
        const char* names[] = {"烈焰刀客", "青云剑仙", "踏雪无痕", "风中追风", "夜半钟声"};
        for (int i = 0; i < 5; ++i) {
            ::App::LeaderboardRankItem* e = r->add_ranklist();
            e->set_id(100 + i);
            e->set_rank(i + 1);
            e->set_name(names[i]);
            // Falls by 120 a rank: 1860, 1740, 1620, 1500, 1380.
            e->set_rankvalue(1860 - 120 * i);
            e->set_uid(9000 + i);
            // Shipped portraits and frames, so every entry shows a picture.
            e->set_headportrait(50001 + i);
            // Three frames go round five entries: 51001, 51002, 51003, 51001, 51002.
            e->set_headwin(51001 + i % 3);
            // Shipped titles under the names, one entry without.
            if (i < 4) e->set_nickname(52001 + i % 3);
            e->set_herocid(1);
            e->set_skincid(1);
            e->set_weaponcid(1);
            e->set_petcid(3001);
        }
        ::App::LeaderboardRankItem* own = r->mutable_myrankinfo();
        // The player's own row has no rank or id set, so both read as 0; its value of 1000 lies
        // below the fifth entry's 1380.
        own->set_name("我");
        own->set_rankvalue(1000);
        own->set_headportrait(50001);
        own->set_headwin(51001);
        if (cb) cb(m);
    }
};

::App::LeaderboardRankItem Entry(std::int64_t id, std::int32_t rank, const char* name, std::int64_t value) {
    ::App::LeaderboardRankItem e;
    e.set_id(id);
    e.set_rank(rank);
    e.set_name(name);
    e.set_rankvalue(value);
    // Portrait and frame follow from the id, so an entry looks the same on every run: id 11 gives
    // 50002 and 51003.
    e.set_headportrait(50001 + static_cast<std::int32_t>(id % 5));
    e.set_headwin(51001 + static_cast<std::int32_t>(id % 3));
    e.set_herocid(1);
    e.set_skincid(1);
    e.set_weaponcid(1);
    return e;
}

cfg::item::Simple Item(std::int32_t id, std::int64_t num) {
    cfg::item::Simple s;
    s.Id = id;
    s.Num = num;
    return s;
}

// The arena as a player a week in holds it: opponents, a podium, defences and a settled day.
void SeedArena() {
    // Without the model nothing is seeded, yet ArenaParamFor still returns its param.
    auto* m = App::Runtime::GameArchitecture::Interface().GetModel<Arena::ArenaModel>();
    if (!m) return;
    m->WeeklyBuffId = 1;
    m->SetSelfRankItem(Entry(1, 8, "我", 1012));
    // The third opponent has rank 0, unlike the other two, so the page shows that case as well.
    m->SetChallengePlayerRankItems(std::vector<::App::LeaderboardRankItem>{
        Entry(11, 5, "烈焰刀客", 1106), Entry(12, 7, "青云剑仙", 1050), Entry(13, 0, "踏雪无痕", 980)});
    // Given in the order 2, 1, 3, not sorted by rank.
    m->SetExcellentPlayerRankItems(std::vector<::App::LeaderboardRankItem>{
        Entry(21, 2, "风中追风", 1640), Entry(22, 1, "夜半钟声", 1820), Entry(23, 3, "孤城落日", 1502)});
    const auto now = static_cast<std::int64_t>(Oru::Core::Utils::TimeUtil::CurrentUnixTime());
    std::vector<::App::ArenaBattleHistoryPlayerInfoData> history;
    const char* names[] = {"烈焰刀客", "青云剑仙", "孤城落日"};
    for (int i = 0; i < 3; ++i) {
        ::App::ArenaBattleHistoryPlayerInfoData h;
        h.set_challengeid(31 + i);
        h.set_challengename(names[i]);
        h.set_challengeheadportrait(50002 + i);
        h.set_challengeheadframe(51001 + i);
        h.set_challengepower(123456 * (i + 1));
        h.set_iswin(i != 1);
        // The sign runs against iswin: the entries come to -12, 15 and -14, with only the middle
        // one not won.
        h.set_targetrankvalueoffset(i != 1 ? -(12 + i) : 15);
        // Ten minutes ago, then one and two whole days before that, reckoned from the current time
        // so the history never looks old.
        h.set_challengetime(now - i * 86400 - 600);
        history.push_back(h);
    }
    m->SetBattleHistory(history);
    // Leaves the daily reward still to be claimed, with the rank and items below to show for it.
    m->IsReceivedDailyReward = false;
    m->LastDayRank = 8;
    // The list is appended to, so without the clear each further arena page would double the
    // rewards.
    m->DayRewards.clear();
    m->DayRewards.push_back(Item(2, 50));
    m->DayRewards.push_back(Item(100001, 12000));
}

}  // namespace

// Returns null for a view it doesn't know. The seeding and the api swap happen during this call,
// so it has to run before the view opens.
std::shared_ptr<Oru::Core::UI::UIViewParam> ArenaParamFor(const std::string& viewName) {
    if (viewName == "ArenaView" || viewName == "ArenaNotifactionView" || viewName == "ArenaRewardView" ||
        viewName == "ArenaCostTipView") {
        SeedArena();
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    }
    if (viewName == "ArenaMatchView") {
        auto p = std::make_shared<Arena::ArenaMatchViewParams>();
        p->Name1 = "我";
        p->Name2 = "烈焰刀客";
        p->Head1 = 50001;
        p->Head2 = 50002;
        // The reply never comes while the tour looks.
        p->WaitAct = [] { return false; };
        // Set to do nothing, so the param holds a callable here and not an empty function.
        p->Callback = [] {};
        return p;
    }
    if (viewName == "ArenaBattleResultView") {
        auto p = std::make_shared<Arena::ArenaBattleResultViewParams>();
        p->IsVictory = true;
        p->Head1 = 50001;
        p->Head2 = 50002;
        p->HeadWin1 = 51001;
        p->HeadWin2 = 51002;
        p->Name1 = "我";
        p->Name2 = "烈焰刀客";
        p->RankValue1 = "1030";
        p->RankValue2 = "1088";
        // The two offsets mirror each other: what the winner gains, the loser gives up.
        p->RankValueOffset1 = 18;
        p->RankValueOffset2 = -18;
        auto* bag = App::Runtime::Common::ItemManager::Instance().get();
        // Each reward carries its item's config row beside the id and number, looked up here.
        for (const auto& [id, num] : {std::pair{100001, 200}, std::pair{2, 20}}) {
            App::Runtime::BattleModes::BattleReward r;
            r.cid = id;
            r.Cfg = bag->GetItemCfg(id);
            r.Num = num;
            p->Rewards.push_back(r);
        }
        return p;
    }
    if (viewName != "LeaderboardView") return nullptr;
    // The system takes ownership of the sample api and goes on using it, so later board requests
    // get the same sample reply.
    if (auto* boards = App::Runtime::GameArchitecture::Interface().GetSystem<Arena::LeaderboardSystem>())
        boards->SetApi(std::make_unique<SampleBoards>());
    auto p = std::make_shared<Arena::LeaderboardViewParam>();
    p->LeaderboardType = Arena::LeaderboardType::Arena;
    return p;
}

}  // namespace ScreenTour
