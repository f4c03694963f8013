/*
 * Shows dropped items as falling icons while the controller is initialised. Init loads the root
 * object and subscribes to the drop event; each event then lays out one child of that root per
 * distinct item and starts its fall. Disable ends the subscription and destroys the root, after
 * which Init can be run again.
 */
#include "App/Runtime/Battle/Controllers/BattleDropRewardCtrl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattleDropRewardItem.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"
#include "Vell/Math/Random.h"

namespace App::Runtime::Battle::Controllers {

using Oru::Core::Manager::ResManager;

// The registered action holds a plain this pointer, so it must not outlive the controller. After
// Disable the handle is empty and nothing is unregistered twice.
BattleDropRewardCtrl::~BattleDropRewardCtrl() {
    if (handle_) handle_->Unregister();
}

Vell::Task<void> BattleDropRewardCtrl::Init() {
    const Vell::Ref<Vell::GameObject> asset =
        co_await ResManager::LoadAssetAsync<Vell::GameObject>(RewardRoot);
    if (asset.IsAlive()) {
        GmeRoot = Vell::GameObject::Instantiate(asset);
        GmeRoot->transform()->position(Vell::Vector3::zero());
    } else {
        Vell::Log::Error(fmt::format("The drop reward root could not be loaded: {}", RewardRoot));
    }
    // A repeated Init drops the earlier subscription first, otherwise one event would be shown
    // twice. The event is registered even when the root failed to load; ShowDropRewardItem then
    // returns at its GmeRoot test.
    if (handle_) handle_->Unregister();
    handle_ = GameArchitecture::Interface().RegisterEvent<Controllers::ShowDropRewardItem>(
        Oru::Core::Action<const Controllers::ShowDropRewardItem&>(
            [this](const Controllers::ShowDropRewardItem& e) { ShowDropRewardItem(e); }));
    IsInit = true;
}

// Does nothing until Init has run to its end, and nothing on a second call.
void BattleDropRewardCtrl::Disable() {
    if (!IsInit) return;
    if (handle_) handle_->Unregister();
    handle_.reset();
    if (GmeRoot.IsAlive()) Vell::Object::Destroy(GmeRoot);
    GmeRoot = {};
    IsInit = false;
}

void BattleDropRewardCtrl::ShowDropRewardItem(const Controllers::ShowDropRewardItem& e) {
    if (e.Itemids.empty() || !GmeRoot.IsAlive()) return;
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    std::vector<int> ids;
    std::vector<const cfg::Items::ItemCfg*> items;
    for (const std::int32_t id : e.Itemids) {
        // A repeated id gets one icon, in the place of its first appearance. An id without a
        // config row stays in the list as null, so ids and items keep the same length.
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        ids.push_back(id);
        items.push_back(tables != nullptr && tables->Item() ? tables->Item()->GetOrDefault(id) : nullptr);
    }
    const int n = static_cast<int>(ids.size());
    Vell::Ref<Vell::Camera> camera = BattleCamera::Instance != nullptr
                                         ? BattleCamera::Instance->Camera
                                         : Vell::Ref<Vell::Camera>{};
    if (!camera.IsAlive()) return;
    const Vell::Vector3 c = camera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f});
    const Vell::Vector3 top = camera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    Common::StaticHelper::SetTranChild(GmeRoot->transform(), n);

    // n + 1 slots, left and right by turns from the centre out, the left first.
    const float step = (std::fabs(c.x - top.x) - 0.5f) / static_cast<float>(n);
    std::vector<float> sides[2];
    // With a half width of 5.5 and four items, step is (5.5 - 0.5) / 4 = 1.25: the left gets 1.25,
    // 2.5 and 3.75 from the centre, the right 1.25 and 2.5. The spare slot lets either side begin.
    for (int k = 0; k < n + 1; ++k) {
        const int along = k / 2 + 1;
        if (k % 2 == 0) {
            sides[0].push_back(c.x - static_cast<float>(along) * step);
        } else {
            sides[1].push_back(c.x + static_cast<float>(along) * step);
        }
    }
    // Used as an index into sides, so it has to be 0 or 1.
    int side = Vell::Random::Range(0, 2);
    const float startY = c.y + std::fabs(c.y - top.y);
    for (int i = 0; i < n; ++i) {
        std::vector<float>& slots = sides[side];
        if (slots.empty()) break;
        const int pick = Vell::Random::Range(0, static_cast<int>(slots.size()));
        const float x = slots[static_cast<std::size_t>(pick)];
        // A used slot is taken out, so two icons never fall in the same column.
        slots.erase(slots.begin() + pick);
        const Vell::Ref<Vell::Transform> child = GmeRoot->transform()->GetChild(i);
        if (const Vell::Ref<BattleDropRewardItem> icon =
                child.IsSet() ? child->gameObject()->GetComponent<BattleDropRewardItem>()
                              : Vell::Ref<BattleDropRewardItem>{};
            icon.IsSet())
            icon->Run(items[static_cast<std::size_t>(i)], {x, startY, -10.0f}, {x, c.y - 0.5f, -10.0f},
                      camera);
        side = 1 - side;
    }
}

}  // namespace App::Runtime::Battle::Controllers
