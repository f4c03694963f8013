/*
 * Declares the ranking queries that LeaderboardSystem sends on a cache miss; each takes a callback
 * for the reply and returns nothing itself.
 */
#pragma once
#include <cstdint>
#include <span>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Arena {

// The ranking queries; `leaderboardType` is a cfg::LeaderboardType value.
class LeaderBoardApi : public Oru::App::ApiBase {
public:
    // LeaderboardSystem owns its api through a LeaderBoardApi pointer, so the virtual destructor
    // lets SetApi take a derived class that overrides the queries.
    virtual ~LeaderBoardApi() = default;
    virtual void GetLeaderBoardByRange(std::int32_t leaderboardType, std::int32_t Serverid,
                                       std::int64_t Arenaid, std::int32_t Start, std::int32_t End,
                                       Oru::App::ReplyCallback CallBack);
    // The span is only read during the call, so the caller's ids need not outlive it.
    virtual void GetLeaderBoardByIDs(std::int32_t leaderboardType, std::int32_t Serverid,
                                     std::span<const std::int64_t> Arenaids,
                                     Oru::App::ReplyCallback CallBack);
    virtual void GetLeaderBoard(std::int32_t leaderboardType, std::int32_t Serverid, std::int64_t Arenaid,
                                Oru::App::ReplyCallback CallBack);
};

}  // namespace App::Runtime::Arena
