/*
 * Builds the ranking requests and hands them to the inherited Send, one endpoint for each method.
 * The three methods fill the same GetLeaderboardRequest message and differ in the fields they set,
 * so the endpoint and the filled fields have to match. The reply is not read here: it goes to the
 * callback, which is moved into Send.
 */
#include "App/Runtime/Arena/LeaderBoardApi.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"

namespace App::Runtime::Arena {

using Oru::App::ReplyCallback;
namespace E = Oru::Endpoints;

void LeaderBoardApi::GetLeaderBoardByRange(std::int32_t leaderboardType, std::int32_t Serverid,
                                           std::int64_t Arenaid, std::int32_t Start, std::int32_t End,
                                           ReplyCallback CallBack) {
    ::Client::GetLeaderboardRequest req;
    req.set_leaderboardtype(leaderboardType);
    req.set_arenaid(Arenaid);
    req.set_serverid(Serverid);
    // Start and End go out as given, with no check of their order or range; LeaderboardSystem
    // passes 1 and 100.
    req.set_start(Start);
    req.set_end(End);
    Send(E::kGetLeaderBoardByRange, req, std::move(CallBack));
}

void LeaderBoardApi::GetLeaderBoardByIDs(std::int32_t leaderboardType, std::int32_t Serverid,
                                         std::span<const std::int64_t> Arenaids, ReplyCallback CallBack) {
    ::Client::GetLeaderboardRequest req;
    req.set_leaderboardtype(leaderboardType);
    req.set_serverid(Serverid);
    // The ids are copied into the request before Send, and an empty span leaves the list empty.
    // The single arenaid field stays unset on this path.
    for (const std::int64_t id : Arenaids) req.add_arenaids(id);
    Send(E::kGetLeaderBoardByIDs, req, std::move(CallBack));
}

void LeaderBoardApi::GetLeaderBoard(std::int32_t leaderboardType, std::int32_t Serverid, std::int64_t Arenaid,
                                    ReplyCallback CallBack) {
    ::Client::GetLeaderboardRequest req;
    req.set_leaderboardtype(leaderboardType);
    req.set_arenaid(Arenaid);
    req.set_serverid(Serverid);
    Send(E::kGetLeaderBoard, req, std::move(CallBack));
}

}  // namespace App::Runtime::Arena
