/*
 * Runs automatic steps for screens, each looked up by event type. ExecuteNode starts RunNode,
 * which notes the screen's press count, waits a second, waits on while the screen is in the pause
 * list but not last in it, and hands over to Fire. Fire runs the action only if the press count is
 * unchanged. Init has to come first, since without the node table ExecuteNode does nothing.
 */
#include "App/Runtime/BattleModes/AutoTouchBase.h"

#include <algorithm>

#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::BattleModes {

namespace {
std::string ViewName(std::type_index type) {
    const auto* entry = Oru::Core::UI::UIViewRegistry::Find(type);
    return entry ? entry->info.Name : std::string(type.name());
}

bool Contains(const std::vector<std::type_index>& list, std::type_index type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}
}  // namespace

void AutoTouchBase::Init() {
    _autoTouchNodes = std::make_unique<std::unordered_map<std::type_index, AutoTouchNode>>();
    _touchIndex.clear();
}

void AutoTouchBase::Disable() {
    if (_autoTouchNodes) _autoTouchNodes->clear();
    _touchIndex.clear();
    _autoTouchNodes.reset();
    events_.Clear();
}

std::int32_t AutoTouchBase::GetTouchIndex(std::type_index type) {
    // Reading also stores 0 for a new screen, so a press after the read moves it to 1 and the
    // waiting step is dropped.
    return _touchIndex.try_emplace(type, 0).first->second;
}

void AutoTouchBase::AddTouchIndex(std::type_index type) {
    // A screen's first press leaves it at 0, so a step that never read it still acts.
    auto [it, added] = _touchIndex.try_emplace(type, -1);
    ++it->second;
}

void AutoTouchBase::ExecuteBtnOnclick(const ButtonRef& btn) {
    if (btn.IsAlive()) btn->onClick.Invoke();
}

void AutoTouchBase::ExecuteNode(std::type_index event, std::string eventName,
                                const std::vector<std::type_index>& PauseView, std::type_index viewType) {
    if (!_autoTouchNodes) return;
    const auto node = _autoTouchNodes->find(event);
    if (node == _autoTouchNodes->end()) return;
    // The step runs on by itself and keeps this object alive through shared_from_this, so the
    // object must be owned by a shared_ptr. The node is copied, but PauseView goes in by address
    // and has to outlive the step.
    RunNode(shared_from_this(), node->second, std::move(eventName), &PauseView, viewType).Forget();
}

Vell::Task<void> AutoTouchBase::RunNode(std::shared_ptr<AutoTouchBase> self, AutoTouchNode node,
                                        std::string eventName, const std::vector<std::type_index>* pauseView,
                                        std::type_index viewType) {
    const std::int32_t index = self->GetTouchIndex(viewType);
    Vell::Log::Info("开始时间等待：" + eventName);
    // Real time: a pause screen sets the time scale to 0.
    co_await Vell::DelayRealtime(1.0f);
    Vell::Log::Info("完成时间等待：" + eventName);
    if (Contains(*pauseView, viewType)) {
        Vell::Log::Info("开始界面等待：" + eventName);
        // Only trivially destructible captures: this compiler may destroy an awaited temporary twice.
        auto resumable = [pauseView, viewType] {
            // Reads the live list on each check: with A, B listed, a step for A waits until B is
            // removed or A leaves. Contains comes first, so back() is not reached on an empty
            // list.
            return !Contains(*pauseView, viewType) || pauseView->back() == viewType;
        };
        co_await Vell::WaitUntil(resumable);
        Vell::Log::Info("完成界面等待：" + eventName);
    }
    Fire(self, node, eventName, index, viewType);
}

void AutoTouchBase::Fire(const std::shared_ptr<AutoTouchBase>& base, const AutoTouchNode& node,
                         const std::string& eventName, std::int32_t index, std::type_index viewType) {
    const std::int32_t current = base->GetTouchIndex(viewType);
    // A count of 2 at the start and 3 now means the screen was pressed during the wait, so the
    // step is logged and dropped.
    if (current != index) {
        Vell::Log::Info("执行事件失败：index:" + std::to_string(index) + " curindex:" +
                        std::to_string(current) + " type:" + eventName + " ViewType :" + ViewName(viewType));
        return;
    }
    Vell::Log::Info("执行事件：" + eventName);
    // Held for the call: the action may remove the auto-play that runs it.
    if (node.Execute) node.Execute();
}

}  // namespace App::Runtime::BattleModes
