/*
 * Keeps the process-wide ad provider in one slot, filled with a DefaultAd on first use and emptied
 * by the engine's reset hook, and implements the two providers that play no real video.
 */
#include "Oru/App/Ads/IAd.h"

#include "Vell/Core/Engine.h"

namespace Oru::App::Ads {

namespace {

std::shared_ptr<IAd>& Slot() {
    static std::shared_ptr<IAd>* slot = [] {
        auto* s = new std::shared_ptr<IAd>();
        Vell::Engine::AddResetHook([s] { s->reset(); });
        return s;
    }();
    return *slot;
}

}  // namespace

std::shared_ptr<IAd> IAd::Current() {
    std::shared_ptr<IAd>& slot = Slot();
    if (!slot) slot = std::make_shared<DefaultAd>();
    return slot;
}

// A null provider empties the slot, so the next Current makes a DefaultAd again.
void IAd::SetCurrent(std::shared_ptr<IAd> provider) {
    Slot() = std::move(provider);
}

void DefaultAd::ShowVideoAd(RewardCallback onReward, std::string, std::string, Callback, Callback) {
    if (onReward) onReward(true);
}

void FakeAd::ShowVideoAd(RewardCallback onReward, std::string adPlacementId, std::string adName,
                         Callback onPlay, Callback onClick) {
    shown.push_back({std::move(adPlacementId), std::move(adName)});
    if (onPlay) onPlay();
    (void)onClick;
    switch (outcome) {
        case Outcome::Reward:
            if (onReward) onReward(true);
            break;
        case Outcome::NoReward:
            if (onReward) onReward(false);
            break;
        case Outcome::Hold:
            // Stored even when empty, so Finish still counts this video and returns true for it.
            held_.push_back(std::move(onReward));
            break;
    }
}

bool FakeAd::Finish(bool rewarded) {
    if (held_.empty()) return false;
    // Taken out of held_ before it runs, so a callback that holds another video cannot disturb the
    // erase.
    RewardCallback cb = std::move(held_.front());
    held_.erase(held_.begin());
    if (cb) cb(rewarded);
    return true;
}

}  // namespace Oru::App::Ads
