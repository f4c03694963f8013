/*
 * Fakes of the view interfaces, which let battle logic run without a display and note what it asks
 * for. A FakeFactory makes FakeAgents and owns them, and each agent carries its own
 * FakeEffectView, so a test can follow a request from the factory down to the view. Flags on the
 * factory and the agents choose between failing, view-less and delayed creation, and must be set
 * before the call they are to affect.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"

namespace App::Runtime::Battle::Test {

// A battle scene that shows nothing; test scenes override what they record.
struct QuietScene : IBattleScene {
    void OnBattleStart(BattleMode) override {}
    void OnFFBattleStart() override {}
    void InitRolePositions(const cfg::Combat::FFMonsterComboCfg*) override {}
    void AddRoleController(IElementController*) override {}
    void AddEffectController(IElementController*) override {}
    void RaiseMonsterDieEvent(Role*, int) override {}
    void RaisePopupTextEvent(cfg::PopupType, const std::string&, const std::string&, Role*, Role*, Vell::FP,
                             bool, Buff*, const std::string&, Skill*) override {}
    void ClearWallEffect() override {}
    bool IsRobot() const override { return false; }
};

// An effect view that records what the battle asks of it.
struct FakeEffectView : IEffectController {
    // Stop is the one method here that changes this flag. Suspend, Resume and Reset leave it
    // alone, so a stopped view stays stopped until a test sets it again.
    bool running = true;
    int stops = 0, resets = 0;
    ObjectAgent* agent = nullptr;
    // Both keep the last value they were given, with no history.
    Vell::Vector3 offset{}, reverse{};
    std::vector<std::string> hitSounds;

    bool IsRunning() const override { return running; }
    void SetPosition(const Vell::TSVector&) override {}
    void InitDirection() override {}
    void SetDirection(const Vell::TSVector&) override {}
    void Suspend() override {}
    void Resume() override {}
    void Highlight(bool) override {}
    void Stop() override {
        running = false;
        ++stops;
    }
    void Reset() override { ++resets; }
    void RemoveEffect(IElementController*) override {}
    void AddModelScaling(int) override {}
    void SetObjectAgent(ObjectAgent* oa) override { agent = oa; }
    ObjectAgent* GetObjectAgent() override { return agent; }
    void OnFrameUpdate(float) override {}
    void ApplyReverseRotate(Vell::Vector3 dir) override { reverse = dir; }
    void SetOffsetPos(Vell::Vector3 o) override { offset = o; }
    void PlayHitSound(Battle::Logic*, const std::string& s) override { hitSounds.push_back(s); }
};

// A scene object handle; loads at once unless `pending`.
struct FakeAgent : ObjectAgent {
    std::string name;
    bool hasView = true;
    bool pending = false;
    FakeEffectView view;
    std::vector<float> speeds;
    Vell::Vector3 pos{}, scale{};
    std::function<void(ObjectAgent&)> onLoad;

    // Unless pending is set, the action runs before this call returns, so the caller must have its
    // own state ready first. With pending set, the test finishes the load later by calling Load.
    void SetOnLoadAction(std::function<void(ObjectAgent&)> action) override {
        onLoad = std::move(action);
        if (!pending) Load();
    }
    void Load() {
        pending = false;
        // The action is kept after it has run, so calling Load again runs it again. With no action
        // set, Load just clears pending.
        if (onLoad) onLoad(*this);
    }
    void SetPosition(Vell::Vector3 p) override { pos = p; }
    void SetLocalScale(Vell::Vector3 s) override { scale = s; }
    IEffectController* GetEffectController(bool add) override {
        // Asking with add gives the agent a view for good: later calls without add find it too.
        // The view is a member, so the pointer is good as long as the agent lives.
        if (add) hasView = true;
        return hasView ? &view : nullptr;
    }
    void SetAnimatorSpeed(float s) override { speeds.push_back(s); }
};

// A view factory that hands out FakeAgents and records them.
struct FakeFactory : ICreateManager {
    // Holding agents by unique_ptr keeps their addresses fixed while the vector grows, as callers
    // keep raw pointers to them.
    std::vector<std::unique_ptr<FakeAgent>> agents;
    std::vector<ObjectAgent*> unspawned;
    // While this is set, both calls that create effects return null and no agent is recorded.
    bool fail = false;
    bool withView = true;

    FakeAgent* Make(const std::string& name) {
        agents.push_back(std::make_unique<FakeAgent>());
        agents.back()->name = name;
        // The flag is copied when the agent is made, so changing withView later affects new agents
        // only.
        agents.back()->hasView = withView;
        return agents.back().get();
    }
    void CreateRoleController(Role*) override {}
    void CreateEffectController(Missile*) override {}
    ObjectAgent* CreateEffect(const std::string& name, Vell::Vector3, Vell::Vector3, Vell::Vector3) override {
        return fail ? nullptr : Make(name);
    }
    ObjectAgent* CreateEffectController(const std::string& res, const Vell::TSVector&, const Vell::TSVector&,
                                        float, Element*, bool) override {
        return fail ? nullptr : Make(res);
    }
    // The agent is noted but not destroyed, so a test can still inspect it afterwards. Unspawning
    // it twice lists it twice.
    void Unspawn(ObjectAgent* agent) override { unspawned.push_back(agent); }
};

}  // namespace App::Runtime::Battle::Test
