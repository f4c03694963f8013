#pragma once
#include <cstdint>
#include <string>

#include "App/Config/Gen/Records.h"
#include "Vell/Async/Owner.h"
#include "Vell/Async/Timer.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Text.h"

// What the push-gift list rows and the popup share: the rows they read, the
// price, the reward cells and the countdown.
namespace App::Runtime::Commerce {

class PushGiftDataInfo;

struct PushGiftRows {
    const cfg::PushGiftCfg* Gift = nullptr;
    const cfg::PushGiftRewardCfg* Reward = nullptr;
    const cfg::MallItemCfg* Mall = nullptr;
};
PushGiftRows PushGiftRowsOf(const PushGiftDataInfo& data);

// "{0}元" of the package's product, empty without one.
std::string PushGiftPriceText(const cfg::MallItemCfg* mall);

// The package's contents, then its privilege experience, as copies of
// `templateCell` under `parent` (whose children are replaced).
void FillPushGiftRewards(const Vell::Ref<Vell::Transform>& parent,
                         const Vell::Ref<Vell::GameObject>& templateCell, const cfg::MallItemCfg* mall);

// The time left to an offer's end in a text, "hh:mm:ss后消失", written only
// when the whole second changes. A gift already ended leaves the text as it is.
class PushGiftCountdown {
public:
    PushGiftCountdown() = default;
    PushGiftCountdown(const PushGiftCountdown&) = delete;
    PushGiftCountdown& operator=(const PushGiftCountdown&) = delete;
    ~PushGiftCountdown() { Cancel(); }

    void Start(double endTime, Vell::Ref<Vell::UI::Text> text, Vell::Owner owner);
    void Cancel();

private:
    void Show(double left);

    Vell::Timer timer_;
    Vell::Ref<Vell::UI::Text> text_;
    std::int64_t shown_ = -1;
    std::string line_;
};

}  // namespace App::Runtime::Commerce
