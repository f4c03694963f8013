/*
 * Turns each cheats call into a protobuf request and passes it, with its endpoint and the moved
 * callback, to the inherited Send. No reply is read here, so checking for success is left to the
 * callback.
 */
#include "App/Runtime/Growth/Cheats/CheatsApi.h"
#include "App/Protobuf/Endpoints.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"

namespace App::Runtime::Growth {

void CheatsApi::GetAllCheatsData(Oru::App::ReplyCallback callBack) {
    Send(Oru::Endpoints::kGetAllCheatsData, ::Client::GetAllCheatsDataRequest(), std::move(callBack));
}

void CheatsApi::IntensifyCheats(std::int32_t id, Oru::App::ReplyCallback callBack) {
    ::Client::IntensifyCheatsRequest req;
    req.set_cheatsid(id);
    Send(Oru::Endpoints::kIntensifyCheats, req, std::move(callBack));
}

void CheatsApi::OneKeyIntensifyCheats(const std::vector<::App::CheatsIntensifyInfoData>& cheats,
                                      Oru::App::ReplyCallback callBack) {
    ::Client::OneKeyIntensifyCheatsRequest req;
    // Each entry is copied into the request, so the caller's vector need not outlive this call.
    for (const auto& c : cheats) *req.add_cheatsintensifyinfodata() = c;
    Send(Oru::Endpoints::kOneKeyIntensifyCheats, req, std::move(callBack));
}

void CheatsApi::GetAlreadyHaveCheats(Oru::App::ReplyCallback callBack) {
    Send(Oru::Endpoints::kGetAlreadyHaveCheatss, ::Client::GetAlreadyHaveCheatssRequest(),
         std::move(callBack));
}

}  // namespace App::Runtime::Growth
