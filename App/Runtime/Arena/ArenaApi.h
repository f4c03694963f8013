/*
 * Declares the server requests of the arena as virtual methods, so a caller needs only an ArenaApi
 * pointer. Requests that carry a list take it as a span, and their replies arrive later through a
 * ReplyCallback. ActiveArenaToken instead hands its reply back through an awaitable task, and
 * RecordPlayerHistoryHighPower gives the caller no reply.
 */
#pragma once
#include <cstdint>
#include <span>

#include "Oru/App/Net/ApiBase.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Arena {

// The arena's requests. Every reply goes to the callback of its request; the
// virtual calls let a test answer in place of the transport.
class ArenaApi : public Oru::App::ApiBase {
public:
    virtual ~ArenaApi() = default;
    // The span only views the caller's ids. An override that answers later must copy them before
    // it returns, since the caller's vector may be gone by then.
    virtual void GetAreanPlayerBattleData(std::span<const std::int64_t> ids,
                                          Oru::App::ReplyCallback callback);
    virtual void GetPlayerBattleData(std::int64_t uid, Oru::App::ReplyCallback callback);
    virtual void RecordArenaPrepareCheats(std::span<const std::int32_t> cheats,
                                          Oru::App::ReplyCallback callback);
    virtual void RecordArenaPreparSkill(std::span<const std::int32_t> skills,
                                        Oru::App::ReplyCallback callback);
    virtual void InitBattlePlayerData(Oru::App::ReplyCallback callback);
    virtual void RefreshBattlePlayerData(bool isfreeofcharge, Oru::App::ReplyCallback callback);
    virtual void ArenaReceivedDayOrWeeklyReward(std::int32_t type, Oru::App::ReplyCallback callback);
    virtual void ArenaExchangeChallengeToken(Oru::App::ReplyCallback callback);
    virtual void GetBattleHistory(Oru::App::ReplyCallback callback);
    virtual void UpdateNewDayData(Oru::App::ReplyCallback callback);
    virtual void UpdateDayReward(Oru::App::ReplyCallback callback);
    virtual void UpdateWeekReward(Oru::App::ReplyCallback callback);
    virtual void UpdateWeekReset(Oru::App::ReplyCallback callback);
    virtual void TestPower(Oru::App::ReplyCallback callback);
    // Fire and forget: nothing reads the reply.
    virtual void RecordPlayerHistoryHighPower(std::int64_t power);
    // Has no callback: the caller awaits the task and must check the ReplyPtr itself.
    virtual Vell::Task<Oru::App::ReplyPtr> ActiveArenaToken();
    virtual void ReceiveArenaTokenReward(std::int32_t id, std::int32_t index,
                                         Oru::App::ReplyCallback callback);
    virtual void QuickReceiveArenaTokenReward(Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Arena
