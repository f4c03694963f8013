/*
 * Drives the guide: joins the table's groups to registered condition functions, then polls them in
 * the late frame and opens the overlay for the first that holds. Conditions must be added before
 * the driver initialises, because the join happens once. The showing flag admits one group at a
 * time; it is set before the overlay opens and cleared when the overlay ends or fails to open.
 * Once all groups are completed, the driver destroys its own object.
 */
#include "Oru/App/Views/GuideSystem.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "Oru/App/Storage/StorageManager.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"

namespace Oru::App::Views {
namespace {

// Null when there are no tables, which callers must handle.
const cfg::TbGuide* Groups() {
    const cfg::Tables* tables = Config::ConfigManager::Tables();
    return tables ? tables->TbGuide() : nullptr;
}

// A function-local static is built on first use, so catalogues may be added during static
// initialisation. Unlike the current driver's slot, it has no reset hook here.
std::vector<GuideSystem::Condition>& Catalogues() {
    static std::vector<GuideSystem::Condition> all;
    return all;
}

// Returns the slot by reference so that callers can assign to it; an engine reset sets it back to
// null.
GuideSystem*& CurrentSlot() {
    static GuideSystem** slot = [] {
        auto* p = new GuideSystem*(nullptr);
        Vell::Engine::AddResetHook([p] { *p = nullptr; });
        return p;
    }();
    return *slot;
}

}  // namespace

// Null groups give an empty list, which is not an error. With groups 1 "A", 2 "B" and 3 "A", the
// third pass finds "A" under id 1, logs ids 1 and 3, and returns nullopt, dropping the whole
// result.
std::optional<std::vector<std::pair<std::string, std::int32_t>>> GuideConditionGroups(
    const cfg::TbGuide* groups, std::string_view driver) {
    std::vector<std::pair<std::string, std::int32_t>> out;
    if (groups == nullptr) return out;
    for (const cfg::GuideGroup* g : groups->DataList()) {
        std::string name(g->Condition.view());
        for (const auto& [other, id] : out)
            if (other == name) {
                Vell::Log::Error("TbGuide: groups " + std::to_string(id) + " and " + std::to_string(g->Id) +
                                 " share the condition \"" + name + "\"; no " + std::string(driver) +
                                 " runs");
                return std::nullopt;
            }
        out.emplace_back(std::move(name), g->Id);
    }
    return out;
}

void GuideSystem::AddConditions(std::span<const Condition> catalogue) {
    Catalogues().insert(Catalogues().end(), catalogue.begin(), catalogue.end());
}

GuideSystem* GuideSystem::Current() {
    return CurrentSlot();
}

void GuideSystem::OnSingletonInit() {
    if (started_) return;
    started_ = true;
    // Set before the table is checked, so Current finds this driver even when it never becomes
    // ready.
    CurrentSlot() = this;
    const auto conditionGroups = GuideConditionGroups(Groups(), "guide");
    // With a shared condition ready_ stays false, and both LateUpdate and Start then do nothing.
    if (!conditionGroups) return;
    // The save has to know the class before the model is requested from it.
    GuideModel::Register();
    model_ = Storage::StorageManager::GetStorageModel<GuideModel>();
    if (model_ == nullptr) {
        // No local save runs: the progress lasts as long as this driver.
        own_ = std::make_unique<GuideModel>();
        model_ = own_.get();
    }
    // Groups form the outer loop, so table order decides priority. The first catalogue entry with
    // the name wins. A group without an entry gets no check, yet still counts in IsGuideComplete.
    for (const auto& [name, id] : *conditionGroups)
        for (const Condition& c : Catalogues())
            if (c.name == name && c.check) {
                checks_.push_back({c.check, id});
                break;
            }
    ready_ = true;
}

void GuideSystem::OnDestroy() {
    // Clears the slot only if it is still this driver's, so a newer driver is not lost.
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
    MonoSingleton::OnDestroy();
}

bool GuideSystem::IsCompleted(std::int32_t groupId) const {
    if (model_ == nullptr) return false;
    const auto& done = model_->completedGroupIds;
    return std::find(done.begin(), done.end(), groupId) != done.end();
}

// No table counts as complete, so a ready driver without one removes itself.
bool GuideSystem::IsGuideComplete() const {
    const cfg::TbGuide* groups = Groups();
    if (!groups) return true;
    for (const cfg::GuideGroup* g : groups->DataList())
        if (!IsCompleted(g->Id)) return false;
    return true;
}

void GuideSystem::LateUpdate() {
    if (showing_ || !ready_) return;
    if (IsGuideComplete()) {
        UIManagerExtension::CloseGuide();
        Vell::Object::Destroy(gameObject());
        return;
    }
    // At most one group starts per frame. If group 1 is completed and the checks of 2 and 3 both
    // hold, 2 starts and 3 waits until showing_ is cleared.
    for (const Check& c : checks_) {
        if (IsCompleted(c.groupId)) continue;
        bool holds = false;
        try {
            holds = c.check();
        } catch (const std::exception& e) {
            // A condition that throws counts as not holding, and the later ones still get their
            // turn.
            Vell::Log::Exception(std::string("A guide condition failed: ") + e.what());
        }
        if (!holds) continue;
        Start(SelfAs<GuideSystem>(), c.groupId).Forget();
        return;
    }
}

Vell::Task<void> GuideSystem::StartGuide(std::int32_t groupId) {
    return Start(SelfAs<GuideSystem>(), groupId);
}

// Static, with the reference passed by value, because the driver may be destroyed while the
// coroutine waits; members are reached only through self.
Vell::Task<void> GuideSystem::Start(Vell::Ref<GuideSystem> self, std::int32_t groupId) {
    if (groupId <= 0 || !self.IsAlive() || !self->ready_ || self->IsCompleted(groupId)) co_return;
    // Set before the wait, or the next late frame would start a group again while the overlay is
    // loading.
    self->showing_ = true;
    auto param = std::make_shared<GuideViewParam>();
    param->groupId = groupId;
    UIManagerExtension::ViewPtr view;
    try {
        const auto ui = Core::UI::UIManager::Instance();
        if (ui.IsAlive()) view = co_await UIManagerExtension::ShowGuide(ui, std::move(param));
    } catch (const std::exception& e) {
        Vell::Log::Exception(std::string("The guide overlay did not open: ") + e.what());
    }
    // Must come before any use of a member after the wait.
    if (!self.IsAlive()) co_return;
    if (view == nullptr) {
        // A group never shown is not completed, and showing on would hold every later one back.
        self->showing_ = false;
        if (self->openFailures_++ == 0)
            Vell::Log::Error("The guide overlay did not open for group " + std::to_string(groupId));
        co_return;
    }
    self->openFailures_ = 0;
    // Recorded when the overlay opens, not when the player finishes it. showing_ stays true until
    // the guide is ended.
    self->model_->completedGroupIds.push_back(groupId);
}

void GuideSystem::EndGuide(std::int32_t groupId) {
    (void)groupId;
    showing_ = false;
}

}  // namespace Oru::App::Views
