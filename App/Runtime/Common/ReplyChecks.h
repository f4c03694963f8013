#pragma once
#include <memory>
#include <string_view>

#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Stats/StatsService.h"

namespace App::Runtime::Common {

// A reply that came and says success; a missing envelope is a failure.
inline bool Succeeded(const Oru::App::ReplyPtr& reply) {
    return reply && reply->result().errcode() == 0;
}

// The envelope's common reward, kept alive with it; null without one.
inline std::shared_ptr<const ::Server::CommonReward> RewardOf(const Oru::App::ReplyPtr& reply) {
    if (!reply || !reply->has_commonreward()) return nullptr;
    return std::shared_ptr<const ::Server::CommonReward>(reply, &reply->commonreward());
}

inline void Track(std::string_view name, const Oru::App::Stats::StatsProperties* props = nullptr) {
    Vell::Ref<Oru::App::Stats::StatsService> stats = Oru::App::Stats::StatsService::Instance();
    if (stats.IsAlive()) stats->Track(name, props);
}

inline void UserSet(const Oru::App::Stats::StatsProperties& props) {
    Vell::Ref<Oru::App::Stats::StatsService> stats = Oru::App::Stats::StatsService::Instance();
    if (stats.IsAlive()) stats->UserSet(props);
}

}  // namespace App::Runtime::Common
