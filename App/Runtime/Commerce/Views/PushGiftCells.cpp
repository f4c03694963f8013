/*
 * Supplies the shared parts of push-gift offers: config lookup, price text, reward cells and a
 * countdown. PushGiftRowsOf turns an offer's ids into config rows, and its package row is what the
 * price and reward functions take. PushGiftCountdown works apart from them: Start runs a timer
 * that passes the remaining time to Show, which writes the text.
 */
#include "App/Runtime/Commerce/Views/PushGiftCells.h"

#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Commerce/MallSystem.h"
#include "App/Runtime/Commerce/PushGiftModel.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PriceText.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Commerce {
namespace {

// Ends both forms of the countdown, the one with days and the one written in place.
constexpr const char* kSuffix = "后消失";

}  // namespace

// Each row may be null on its own, so callers check the one they need. The package is reached
// through the reward row's PackageId, so without a reward there is no package either.
PushGiftRows PushGiftRowsOf(const PushGiftDataInfo& data) {
    PushGiftRows rows;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (t == nullptr) return rows;
    rows.Gift = t->PushGift() ? t->PushGift()->GetOrDefault(data.GiftId) : nullptr;
    rows.Reward = t->PushGiftReward() ? t->PushGiftReward()->GetById(data.RewardId) : nullptr;
    const auto* mall = GameArchitecture::Interface().GetSystem<MallSystem>();
    if (rows.Reward && mall) rows.Mall = mall->GetMallItemCfg(std::string(rows.Reward->PackageId));
    return rows;
}

std::string PushGiftPriceText(const cfg::MallItemCfg* mall) {
    if (mall == nullptr || mall->ProductId_Ref == nullptr) return {};
    return Common::PriceText(mall->ProductId_Ref->Cents) + "元";
}

void FillPushGiftRewards(const Vell::Ref<Vell::Transform>& parent,
                         const Vell::Ref<Vell::GameObject>& templateCell, const cfg::MallItemCfg* mall) {
    if (!parent.IsAlive()) return;
    // Goes from the last child to the first, so removing one cannot shift the index of those still
    // to come.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        Vell::Object::Destroy(parent->GetChild(i)->gameObject());
    // Tested only after the old cells are removed, so a null package leaves the parent empty
    // instead of showing the previous rewards.
    if (mall == nullptr || !templateCell.IsAlive()) return;
    // Holds pointers into the package row, which are used only during this call.
    std::vector<const cfg::item::Simple*> rewards;
    for (const cfg::item::Simple& r : mall->GiftContent) rewards.push_back(&r);
    // An id of 0 means the package gives no privilege experience, so no cell is made for it.
    if (mall->VipExp.Id != 0) rewards.push_back(&mall->VipExp);
    const auto bag = Common::ItemManager::Instance();
    for (const cfg::item::Simple* reward : rewards) {
        const Vell::Ref<Vell::GameObject> cell = Vell::GameObject::Instantiate(templateCell, parent);
        cell->SetActive(true);
        const Vell::Ref<Vell::Transform> root = cell->transform();
        const cfg::Items::ItemCfg* item = bag ? bag->GetItemCfg(reward->Id) : nullptr;
        if (const auto btn = cell->GetComponent<Vell::Button>(); btn.IsSet())
            Common::StaticHelper::BtnAddlistener(
                btn, [id = reward->Id, type = item ? static_cast<std::int32_t>(item->Type) : 0,
                      special = std::vector<std::int32_t>(reward->SpecialFuncIds.begin(),
                                                          reward->SpecialFuncIds.end()),
                      num = reward->Num] {
                    if (const auto items = Common::ItemManager::Instance())
                        items->ShowItem(id, type, special, num, true);
                });
        if (item) {
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, Common::ChildAs<Vell::Image>(root, "Quality"));
            Common::ItemCfgEx::SetItemIconSprite(*item, Common::ChildAs<Vell::Image>(root, "Icon"));
        }
        if (const auto count = Common::ChildAs<Vell::UI::Text>(root, "Count"); count.IsAlive())
            count->text(Common::StaticHelper::LongFormat(bag ? bag->GetSpecialTypeNumBySimple(*reward)
                                                             : reward->Num));
        // SSR gets one effect and any quality above it the other, so a cell never shows both. An
        // unknown item shows neither.
        const auto quality = item ? static_cast<std::int32_t>(item->Quality) : 0;
        Common::SetShown(Common::ChildObject(root, "SSRSpine"),
                         item && item->Quality == cfg::TypeQuality::SSR);
        Common::SetShown(Common::ChildObject(root, "URSpine"),
                         item && quality > static_cast<std::int32_t>(cfg::TypeQuality::SSR));
    }
}

// The clock is read once here; after that the time left is this remainder minus the timer's
// elapsed real time.
void PushGiftCountdown::Start(double endTime, Vell::Ref<Vell::UI::Text> text, Vell::Owner owner) {
    const double remaining = endTime - Oru::Core::Utils::TimeUtil::CurrentUnixTime();
    if (!(remaining > 0.0)) return;
    Cancel();
    text_ = std::move(text);
    // Show never computes a negative second, so -1 makes its first call write the text.
    shown_ = -1;
    line_.reserve(32);
    timer_ = Vell::Timer::Start(
        static_cast<float>(remaining), [this] { timer_.Cancel(); },
        Vell::TimerSettings()
            .On(Vell::TimeKind::Realtime)
            .OnUpdate([this, remaining](float elapsed) { Show(remaining - elapsed); })
            .OwnedBy(std::move(owner)));
}

// Also run by the destructor, because the timer's callbacks hold a pointer to this object.
void PushGiftCountdown::Cancel() {
    timer_.Cancel();
    timer_ = {};
}

void PushGiftCountdown::Show(double left) {
    // Clamps at zero and drops the fraction: 59.9 shows as 59. Repeated calls within the same
    // second return on the next line without touching the text.
    const auto seconds = static_cast<std::int64_t>(left > 0.0 ? left : 0.0);
    if (seconds == shown_ || !text_.IsAlive()) return;
    shown_ = seconds;
    // From a full day up the text comes from SecondsToCD. Below that the hours are at most 23, so
    // two digits are enough.
    if (seconds >= 86400) return text_->text(Common::StaticHelper::SecondsToCD(seconds, kSuffix));
    // Written in place, so that a running countdown allocates nothing once warm.
    const auto two = [this](std::int64_t v) {
        line_.push_back(static_cast<char>('0' + v / 10));
        line_.push_back(static_cast<char>('0' + v % 10));
    };
    // Clearing keeps the reserved capacity. For 3725 seconds the steps below write 01, 02 and 05,
    // giving 01:02:05 before the suffix.
    line_.clear();
    two(seconds / 3600);
    line_.push_back(':');
    two(seconds % 3600 / 60);
    line_.push_back(':');
    two(seconds % 60);
    line_ += kSuffix;
    text_->text(line_);
}

}  // namespace App::Runtime::Commerce
