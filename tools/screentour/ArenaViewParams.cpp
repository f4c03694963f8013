#include "tools/screentour/ArenaViewParams.h"

#include <memory>
#include <string>
#include <utility>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Arena/LeaderboardSystem.h"
#include "App/Runtime/Arena/Views/LeaderboardView.h"
#include "App/Runtime/Common/GameArchitecture.h"

namespace ScreenTour {
namespace {

namespace Arena = App::Runtime::Arena;

// The play server keeps no rankings: the tour's board is answered here, at once.
class SampleBoards final : public Arena::LeaderBoardApi {
public:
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
            e->set_rankvalue(1860 - 120 * i);
            e->set_uid(9000 + i);
            // Shipped portraits and frames, so every entry shows a picture.
            e->set_headportrait(50001 + i);
            e->set_headwin(51001 + i % 3);
            e->set_herocid(1);
            e->set_skincid(1);
            e->set_weaponcid(1);
            e->set_petcid(3001);
        }
        ::App::LeaderboardRankItem* own = r->mutable_myrankinfo();
        own->set_name("我");
        own->set_rankvalue(1000);
        own->set_headportrait(50001);
        own->set_headwin(51001);
        if (cb) cb(m);
    }
};

}  // namespace

std::shared_ptr<Oru::Core::UI::UIViewParam> ArenaParamFor(const std::string& viewName) {
    if (viewName != "LeaderboardView") return nullptr;
    if (auto* boards = App::Runtime::GameArchitecture::Interface().GetSystem<Arena::LeaderboardSystem>())
        boards->SetApi(std::make_unique<SampleBoards>());
    auto p = std::make_shared<Arena::LeaderboardViewParam>();
    p->LeaderboardType = Arena::LeaderboardType::Arena;
    return p;
}

}  // namespace ScreenTour
