/*
 * Reads and writes the player's finished tutorial groups on the server, through an endpoint object
 * that a replaceable maker can supply.
 */
#include "App/Runtime/Tutorial/GuideApi.h"

#include "App/Protobuf/Client.pb.h"
#include "App/Runtime/Tutorial/GuideTempModel.h"
#include "Vell/Core/Engine.h"

namespace App::Runtime::Tutorial {
namespace {

GuideApi::Maker& MakerSlot() {
    // Allocated once and never freed, so the reset hook's pointer stays valid; the reset brings
    // back the default endpoint.
    static GuideApi::Maker* slot = [] {
        auto* p = new GuideApi::Maker(nullptr);
        Vell::Engine::AddResetHook([p] { *p = nullptr; });
        return p;
    }();
    return *slot;
}

}  // namespace

std::unique_ptr<GuideApi> GuideApi::Instance() {
    if (const Maker make = MakerSlot()) return make();
    return std::make_unique<GuideApi>();
}

void GuideApi::SetMaker(Maker maker) {
    MakerSlot() = maker;
}

Vell::Task<Oru::App::ReplyPtr> GuideApi::GetGuideData() {
    return SendAsync(Oru::Endpoints::kGetGuideData.path, ::Client::GetGuideDataRequest{});
}

void GuideApi::UpdateGuideData(const std::vector<std::int32_t>& list) {
    ::Client::UpdateGuideDataRequest req;
    // The whole list is packed into one field, so each call sends full state.
    req.set_completedgroupids(GuideTempModel::Write(list));
    Send(Oru::Endpoints::kUpdateGuideData, req, nullptr);
}

}  // namespace App::Runtime::Tutorial
