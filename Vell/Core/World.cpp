/*
 * Owns the game objects and scenes and drives behaviour hooks through the engine's frame phases.
 * Enabling a behaviour puts it in pending_ and, until it has started, in starts_; the next Pass
 * runs the starts, moves pending_ into list_ and calls the phase hook on each listed behaviour.
 * Destruction is queued and carried out in the Cleanup phase, though a scene unload destroys its
 * objects at once. Hooks may change the world while it is being walked, so state flags are set
 * before a hook is called and checked again after it, and loops work on copies or by index.
 * Destroyed objects wait in graveyard_ until a pass ends, which keeps plain pointers in running
 * loops valid.
 */
#include "Vell/Core/World.h"

#include <algorithm>
#include <string_view>

#include "Vell/Async/Routine.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Guard.h"
#include "Vell/Core/HierarchyCache.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/StartupMethods.h"
#include "Vell/Core/Time.h"

namespace Vell {
namespace {

// This form holds a reference to each node, for callers whose nodes must outlive their removal
// from objects_. Walk hands out const nodes, so the constness is cast away to get the shared
// pointer.
void CollectTree(GameObject& g, std::vector<Ref<GameObject>>& out) {
    g.Walk(true, [&](const GameObject& node) {
        out.push_back(Ref<GameObject>(
            std::static_pointer_cast<GameObject>(std::const_pointer_cast<Object>(node.shared_from_this()))));
        return true;
    });
}

// Plain pointers, for walks that rely on the graveyard to keep destroyed nodes in memory.
void CollectTree(GameObject& g, std::vector<GameObject*>& out) {
    g.Walk(true, [&](const GameObject& node) {
        out.push_back(const_cast<GameObject*>(&node));
        return true;
    });
}

constexpr const char* kDontDestroyOnLoad = "DontDestroyOnLoad";

// The world joins the frame at start-up, never from inside a phase (adding a
// phase callback while that phase runs would move the callback being run).
[[maybe_unused]] const bool g_joined = (World::Get(), true);

}  // namespace

// Built on the first call, which g_joined makes during static initialisation of this file at the
// latest.
World& World::Get() {
    static World w;
    return w;
}

World::World() {
    // Scene handles count upwards from nextSceneHandle_, so -1 cannot clash with one of them. This
    // scene also stays out of scenes_, which is why scene loads and unloads pass it by.
    dontDestroy_.handle = -1;
    dontDestroy_.name = kDontDestroyOnLoad;
    CreateStartScene();
    // Component hooks run first in their phases; other subsystems use other orders.
    Engine::AddPhaseCallback(FramePhase::FixedStep, 0, [this] { Pass(&Behaviour::FixedUpdate); });
    Engine::AddPhaseCallback(FramePhase::Update, 0, [this] { Pass(&Behaviour::Update); });
    Engine::AddPhaseCallback(FramePhase::LateUpdate, 0, [this] { Pass(&Behaviour::LateUpdate); });
    Engine::AddPhaseCallback(FramePhase::Cleanup, 0, [this] { Cleanup(); });
    Engine::AddResetHook([this] { Reset(); });
}

// Sets activeScene_ directly, so activeSceneChanged does not fire for the start scene. AddRoot
// falls back on the first entry of scenes_, so this has to run before any object is registered.
void World::CreateStartScene() {
    SceneData s;
    s.handle = nextSceneHandle_++;
    s.name = "Untitled";
    scenes_.push_back(std::move(s));
    activeScene_ = scenes_.back().handle;
}

void World::Reset() {
    // Lookups cached from the hierarchy count as stale once this number moves, so code that
    // changes parents or component lists has to bump it.
    ++HierarchyCacheVersion::value;
    // No hooks: the test that made these objects is over and what they captured may be gone.
    for (const Ref<GameObject>& g : objects_) {
        for (const Ref<Component>& c : g->components_) {
            // References held elsewhere can outlive the reset; they then find a destroyed
            // component without an owner, not a pointer to a freed object.
            c->destroyed_ = true;
            c->owner_ = nullptr;
            if (auto* t = ComponentAs<Transform>(c.get())) {
                // Transforms link to each other by plain pointer, so the links are cut before
                // objects_ lets go of the nodes.
                t->parent_ = nullptr;
                t->children_.clear();
            }
        }
        g->destroyed_ = true;
        g->components_.clear();
    }
    objects_.clear();
    // These entries are plain pointers to behaviours, so they go together with the objects, and
    // the hole count has to return to zero with them.
    list_.clear();
    holes_ = 0;
    pending_.clear();
    starts_.clear();
    destroyQueue_.clear();
    timedDestroys_.clear();
    graveyard_.clear();
    scenes_.clear();
    dontDestroy_.roots.clear();
    factories_.clear();
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    activeSceneChanged.Clear();
    nextSceneHandle_ = 1;
    // Zero means that no scene is being built; new objects then go to the active scene. Real
    // handles restart at 1, so the two cannot be confused.
    buildScene_ = 0;
    CreateStartScene();
}

// Gives null for an unknown handle. Use the pointer only until scenes_ next changes, since adding
// or erasing a scene may move the entries.
World::SceneData* World::FindScene(int handle) {
    if (handle == dontDestroy_.handle) return &dontDestroy_;
    for (SceneData& s : scenes_)
        if (s.handle == handle) return &s;
    return nullptr;
}

// While a scene factory runs, new objects belong to the scene it builds, even if another scene is
// the active one.
void World::Register(const Ref<GameObject>& g) {
    objects_.push_back(g);
    AddRoot(*g, buildScene_ != 0 ? buildScene_ : activeScene_);
}

// Puts g among a scene's roots and stamps the scene's handle on its whole tree. With three roots,
// index 0 to 3 inserts at that place, while -1 or 4 appends. g must not be listed as a root
// elsewhere, so callers remove it first.
void World::AddRoot(GameObject& g, int sceneHandle, int index) {
    SceneData* s = FindScene(sceneHandle);
    if (!s) s = &scenes_.front();
    auto& roots = s->roots;
    if (index < 0 || index > static_cast<int>(roots.size()))
        roots.push_back(&g);
    else
        roots.insert(roots.begin() + index, &g);
    // Read back from the scene found, as an unknown sceneHandle ends up in the first scene and the
    // nodes must carry that one's handle.
    const int handle = s->handle;
    g.Walk(true, [handle](const GameObject& node) {
        const_cast<GameObject&>(node).sceneHandle_ = handle;
        return true;
    });
}

// Finds the list through g's current sceneHandle_, so call it before the handle is overwritten.
// Nothing happens if g is not among the roots.
void World::RemoveRoot(GameObject& g) {
    if (SceneData* s = FindScene(g.sceneHandle_)) std::erase(s->roots, &g);
}

void World::Wake(Behaviour& b) {
    // Set before the hook, so that an Awake which switches its own object off and on does not get
    // a second Awake.
    b.awoken_ = true;
    Guard([&] { b.Awake(); });
}

// The caller checks that b is alive, enabled and active, and that enableCalled_ is still false.
// Both queues are filled before OnEnable runs, so an OnEnable that disables the behaviour again
// finds it in pending_ and can take it out.
void World::Enable(Behaviour& b) {
    b.enableCalled_ = true;
    b.slot_ = Behaviour::kPending;
    Ref<Behaviour> self = b.SelfAs<Behaviour>();
    pending_.push_back(self);
    // Enabling, disabling and enabling again before the first Start leaves two entries here.
    // RunStarts checks started_, so Start still runs once.
    if (!b.started_) starts_.push_back(std::move(self));
    Guard([&] { b.OnEnable(); });
}

// The flag is cleared and the list entry dropped before OnDisable, so a hook that disables the
// same behaviour again does not come back here through SetEnabled.
void World::Disable(Behaviour& b) {
    b.enableCalled_ = false;
    Unlist(b);
    Guard([&] { b.OnDisable(); });
}

// list_ holds plain pointers, so a behaviour must be taken out before it can be freed. A listed
// one leaves a null instead of being erased, because Pass may be walking list_ by index: [A, B, C]
// without B becomes [A, null, C] with one hole, and A and C keep their slots until Pass closes the
// gap.
void World::Unlist(Behaviour& b) {
    if (b.slot_ >= 0) {
        list_[static_cast<std::size_t>(b.slot_)] = nullptr;
        ++holes_;
    } else if (b.slot_ == Behaviour::kPending) {
        std::erase_if(pending_, [&](const Ref<Behaviour>& p) { return p.get() == &b; });
    }
    b.slot_ = Behaviour::kNotListed;
}

// Owner and component list are set before any hook, so Awake can already find its object and
// siblings. On an inactive object nothing is called; ActivationChanged wakes the behaviour later.
void World::Attach(GameObject& g, const Ref<Component>& c) {
    ++HierarchyCacheVersion::value;
    c->owner_ = &g;
    g.components_.push_back(c);
    auto* b = ComponentAs<Behaviour>(c.get());
    if (!b || !g.activeInHierarchy()) return;
    Wake(*b);
    // Awake may have destroyed or disabled this behaviour, switched its object off, or already led
    // to its OnEnable, so everything is checked again.
    if (b->IsAlive() && b->enabled_ && !b->enableCalled_ && g.IsAlive() && g.activeInHierarchy()) Enable(*b);
}

// Swaps the transform in place: the new one takes over the hierarchy links and the old one's
// position in components_. The reference old stays valid while components_ is rewritten because
// g.transform_ still holds it until the last step.
void World::ReplaceTransform(GameObject& g, const Ref<Transform>& t) {
    ++HierarchyCacheVersion::value;
    Transform& old = *g.transform_;
    t->owner_ = &g;
    t->TakePlaceOf(old);
    for (Ref<Component>& c : g.components_)
        if (c.get() == &old) c = t;
    old.destroyed_ = true;
    old.owner_ = nullptr;
    // Kept to the end of the pass, as a destroyed component is: walks may hold it.
    graveyard_.push_back(std::exchange(g.transform_, t));
}

void World::SetEnabled(Behaviour& b, bool value) {
    if (b.enabled_ == value) return;
    // Stored even when the object is inactive, as ActivationChanged reads it when the object is
    // switched on.
    b.enabled_ = value;
    if (!b.IsAlive() || !b.owner_ || !b.owner_->activeInHierarchy()) return;
    if (value && !b.enableCalled_) {
        // Needed when another component's hook enables this one before the activation walk has
        // reached it.
        if (!b.awoken_) Wake(b);
        Enable(b);
    } else if (!value && b.enableCalled_) {
        Disable(b);
    }
}

// Hooks run only if the effective state changes. Under an inactive parent this just records
// activeSelf_, which takes effect when the parent is switched on.
void World::SetActive(GameObject& g, bool value) {
    if (g.activeSelf_ == value) return;
    const bool before = g.activeInHierarchy();
    g.activeSelf_ = value;
    const bool after = g.activeInHierarchy();
    if (before != after) ActivationChanged(g, after);
}

// Replaces the contents of out. Hooks may add or remove components, which would upset a loop over
// components_ itself.
void World::Snapshot(const GameObject& g, std::vector<Component*>& out) {
    out.clear();
    for (const Ref<Component>& c : g.components_) out.push_back(c.get());
}

void World::ActivationChanged(GameObject& root, bool nowActive) {
    // Plain pointers: whatever a hook destroys meanwhile stays in the graveyard
    // until the pass ends, and a shared count per node and component costs an
    // atomic pair each for every object a screen switches.
    std::vector<GameObject*> tree = rawNodeSpare_.Take();
    root.Walk(true, [&](const GameObject& node) {
        // A child that is inactive itself keeps its state whatever its parents do.
        if (&node != &root && !node.activeSelf_) return true;
        tree.push_back(const_cast<GameObject*>(&node));
        return true;
    });
    // Each node's components as they were before its hooks ran; one buffer for the whole tree.
    std::vector<Component*> components = rawComponentSpare_.Take();
    for (GameObject* g : tree) {
        // A hook of an earlier node may have destroyed this one.
        if (!g->IsAlive()) continue;
        Snapshot(*g, components);
        for (Component* c : components) {
            auto* b = ComponentAs<Behaviour>(c);
            if (!b || !b->IsAlive()) continue;
            if (nowActive) {
                // An earlier hook may have switched this object off again, or it may sit below a
                // child that is itself inactive; its remaining components are then left alone.
                if (!g->activeInHierarchy()) break;
                if (!b->awoken_) Wake(*b);
                // Awake runs on disabled behaviours too; OnEnable needs enabled_ and is checked
                // after Awake, which may have changed any of this.
                if (b->IsAlive() && b->enabled_ && !b->enableCalled_ && g->activeInHierarchy()) Enable(*b);
            } else if (b->enableCalled_) {
                Disable(*b);
            }
        }
        // Routines stop with their object's deactivation, as the engine does.
        if (!nowActive)
            for (Component* c : components) StopAllRoutines(c);
    }
    rawComponentSpare_.Give(components);
    rawNodeSpare_.Give(tree);
}

// Moves t under newParent, or among the roots of its present scene when newParent is null.
// newParent must not lie in t's own tree. The index counts places after t has been taken out: in
// [A, B, C], moving A to index 2 first leaves [B, C] and then gives [B, C, A].
void World::SetParent(Transform& t, Transform* newParent, int index) {
    ++HierarchyCacheVersion::value;
    GameObject& g = *t.owner_;
    // Taken before the links change, to be compared with the state after the move.
    const bool before = g.activeInHierarchy();
    Transform* old = t.parent_;
    if (old)
        std::erase(old->children_, &t);
    else
        RemoveRoot(g);
    t.parent_ = newParent;
    if (newParent) {
        auto& siblings = newParent->children_;
        if (index < 0 || index > static_cast<int>(siblings.size()))
            siblings.push_back(&t);
        else
            siblings.insert(siblings.begin() + index, &t);
        // The tree joins the scene of its new parent, and later root removals go by this handle.
        const int handle = newParent->owner_->sceneHandle_;
        g.Walk(true, [handle](const GameObject& node) {
            const_cast<GameObject&>(node).sceneHandle_ = handle;
            return true;
        });
    } else {
        AddRoot(g, g.sceneHandle_, index);
    }
    // Reordering under the same parent calls no hooks. Otherwise the moved tree hears first, then
    // the old parent, then the new one, all with the links already in their new state.
    if (old != newParent) {
        std::vector<GameObject*> tree = rawNodeSpare_.Take();
        CollectTree(g, tree);
        std::vector<Component*> components = rawComponentSpare_.Take();
        for (GameObject* node : tree) {
            Snapshot(*node, components);
            for (Component* c : components) Guard([&] { c->OnTransformParentChanged(); });
        }
        rawComponentSpare_.Give(components);
        rawNodeSpare_.Give(tree);
        if (old) ChildrenChanged(*old);
        if (newParent) ChildrenChanged(*newParent);
    }
    const bool after = g.activeInHierarchy();
    // Moving an active tree under an inactive parent disables it, and moving it out again enables
    // it.
    if (before != after) ActivationChanged(g, after);
}

// Parents without a live owner are skipped. Callers update children_ first, so the hooks see the
// new list.
void World::ChildrenChanged(Transform& parent) {
    if (!parent.owner_ || !parent.owner_->IsAlive()) return;
    std::vector<Component*> components = rawComponentSpare_.Take();
    Snapshot(*parent.owner_, components);
    for (Component* c : components) Guard([&] { c->OnTransformChildrenChanged(); });
    rawComponentSpare_.Give(components);
}

void World::RunStarts() {
    // By index: a Start may enable others, whose Start then runs in this same pass.
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        Behaviour* b = starts_[i].get();
        // A behaviour disabled before its Start is dropped here with started_ still false, so its
        // next Enable queues it again.
        if (!b->IsAlive() || !b->enableCalled_ || b->started_) continue;
        b->started_ = true;
        Guard([&] { b->Start(); });
    }
    starts_.clear();
}

// The order matters: starts run before pending_ is emptied, so a behaviour enabled by a Start
// still gets this phase's hook, after its own Start.
void World::Pass(void (Behaviour::*hook)()) {
    RunStarts();
    for (const Ref<Behaviour>& p : pending_) {
        if (p->slot_ != Behaviour::kPending) continue;
        p->slot_ = static_cast<int>(list_.size());
        list_.push_back(p.get());
    }
    pending_.clear();
    // Behaviours enabled during the pass wait in pending_ for the next pass.
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Read afresh for each index, since an earlier hook may have nulled this entry through
        // Unlist.
        Behaviour* b = list_[i];
        if (b) Guard([&] { (b->*hook)(); });
    }
    // Only now, when the loop is done, may destroyed objects be freed.
    graveyard_.clear();
    if (holes_ > 0) {
        // Closes the gaps in place and keeps the order. The write index never overtakes the read
        // position, and each moved behaviour gets its new slot: [A, null, C] becomes [A, C] and
        // C's slot goes from 2 to 1.
        std::size_t out = 0;
        for (Behaviour* b : list_) {
            if (!b) continue;
            b->slot_ = static_cast<int>(out);
            list_[out++] = b;
        }
        list_.resize(out);
        holes_ = 0;
    }
}

// Null, dead and already queued objects are ignored, so repeated requests count once. A transform
// is refused while its game object lives.
void World::QueueDestroy(const Ref<Object>& o) {
    if (!o.IsSet() || !o->IsAlive() || o->destroyPending_) return;
    if (auto* t = dynamic_cast<Transform*>(o.get()); t && t->owner_ && t->owner_->IsAlive()) {
        Log::Error("Can't destroy Transform component of '" + t->owner_->name() +
                   "'. If you want to destroy the game object, please call 'Destroy' on the game object "
                   "instead. Destroying the transform component is not allowed.");
        return;
    }
    o->destroyPending_ = true;
    destroyQueue_.push_back(o);
}

void World::QueueDestroy(const Ref<Object>& o, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        QueueDestroy(o);
        return;
    }
    if (!o.IsSet() || !o->IsAlive()) return;
    // Asked for at time 10 with a delay of 2.5, the object is due at 12.5 and goes in the first
    // Cleanup at or after that time. If it dies earlier, QueueDestroy ignores it then.
    timedDestroys_.push_back({o, Time::time + delaySeconds});
}

void World::Cleanup() {
    // Timers come first, so an object that has just fallen due is destroyed in this same Cleanup.
    if (!timedDestroys_.empty()) {
        std::erase_if(timedDestroys_, [this](const Timed& t) {
            if (Time::time < t.due) return false;
            QueueDestroy(t.object);
            return true;
        });
    }
    // By index: OnDestroy may destroy more, which goes in this same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // A copy, not a reference: an OnDestroy that queues more may make destroyQueue_
        // reallocate.
        const Ref<Object> o = destroyQueue_[i];
        DestroyNow(o);
    }
    destroyQueue_.clear();
    graveyard_.clear();
}

// dying_ stops a second destroy from inside the object's own hooks, when it still counts as alive.
// Objects that are neither game objects nor components have no hooks and are just marked.
void World::DestroyNow(const Ref<Object>& o) {
    if (!o.IsSet() || !o->IsAlive() || o->dying_) return;
    if (auto* g = dynamic_cast<GameObject*>(o.get()))
        DestroyGameObject(*g);
    else if (auto* c = dynamic_cast<Component*>(o.get()))
        DestroyComponent(*c);
    else
        o->destroyed_ = true;
}

// Takes down g and everything below it in fixed steps: mark, OnDisable for the whole tree,
// OnDestroy for the whole tree, detach, cut the links, hand over to the graveyard. No node's
// OnDestroy thus runs before the others have had their OnDisable, and hooks still find owners and
// parents in place.
void World::DestroyGameObject(GameObject& g) {
    ++HierarchyCacheVersion::value;
    std::vector<Ref<GameObject>> tree = nodeSpare_.Take();
    CollectTree(g, tree);
    // Mark first so that hooks see the tree as going and cannot destroy it again.
    for (const Ref<GameObject>& node : tree) {
        node->destroyPending_ = true;
        node->dying_ = true;
    }
    // Each node's components as they were before its hooks ran; one buffer for the whole tree.
    // Plain pointers, as for activation: the tree and what its hooks destroy stay alive meanwhile.
    std::vector<Component*> components = rawComponentSpare_.Take();
    for (const Ref<GameObject>& node : tree) {
        Snapshot(*node, components);
        for (Component* c : components)
            if (auto* b = ComponentAs<Behaviour>(c); b && b->IsAlive() && b->enableCalled_ && !b->dying_)
                Disable(*b);
    }
    // Components are listed anew, because the OnDisable hooks may have added or removed some.
    for (const Ref<GameObject>& node : tree) {
        Snapshot(*node, components);
        for (Component* c : components)
            // A component whose own destroy is running has had its OnDestroy.
            if (auto* b = ComponentAs<Behaviour>(c); b && b->IsAlive() && b->awoken_ && !b->dying_)
                Guard([&] { b->OnDestroy(); });
    }
    rawComponentSpare_.Give(components);
    // Only g is linked from outside the tree, so only g has to be removed from a parent or a root
    // list.
    Transform& t = *g.transform_;
    if (Transform* parent = t.parent_) {
        std::erase(parent->children_, &t);
        ChildrenChanged(*parent);
    } else {
        RemoveRoot(g);
    }
    for (const Ref<GameObject>& node : tree) {
        for (const Ref<Component>& c : node->components_) {
            StopAllRoutines(c.get());
            // A hook may have enabled a behaviour again. It is unlisted without another OnDisable,
            // since list_ must not keep a pointer to it.
            if (auto* b = ComponentAs<Behaviour>(c.get()); b && b->enableCalled_) {
                b->enableCalled_ = false;
                Unlist(*b);
            }
            c->destroyed_ = true;
            c->owner_ = nullptr;
        }
        node->transform_->parent_ = nullptr;
        node->transform_->children_.clear();
        node->destroyed_ = true;
        node->destroyPending_ = false;
    }
    // The tree has left its parent: what was found up from it no longer holds.
    ++HierarchyCacheVersion::value;
    std::erase_if(objects_, [](const Ref<GameObject>& r) { return !r->IsAlive(); });
    // The references move to the graveyard, so plain pointers in hooks and loops still on the
    // stack stay valid until the pass ends.
    for (Ref<GameObject>& node : tree) graveyard_.push_back(std::move(node));
    nodeSpare_.Give(tree);
}

void World::DestroyComponent(Component& c) {
    ++HierarchyCacheVersion::value;
    GameObject* g = c.owner_;
    if (g && g->IsAlive() && g->transform_.get() == &c) {
        Log::Error("Can't destroy Transform component of '" + g->name() +
                   "'. If you want to destroy the game object, please call 'Destroy' on the game object "
                   "instead. Destroying the transform component is not allowed.");
        // QueueDestroy ignores objects with this flag set, so a refused request must not leave it
        // behind.
        c.destroyPending_ = false;
        return;
    }
    // Tells DestroyGameObject to skip this component's hooks if one of them destroys the whole
    // object.
    c.dying_ = true;
    if (auto* b = ComponentAs<Behaviour>(&c)) {
        if (b->enableCalled_) Disable(*b);
        if (b->awoken_ && b->IsAlive()) Guard([&] { b->OnDestroy(); });
        // OnDestroy may have enabled the behaviour again, which would leave it listed.
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            Unlist(*b);
        }
    }
    StopAllRoutines(&c);
    // Stored before components_ drops its reference below, which could otherwise free c while it
    // is still in use.
    graveyard_.push_back(c.SelfAs<Object>());
    c.destroyed_ = true;
    c.destroyPending_ = false;
    c.owner_ = nullptr;
    if (g) std::erase_if(g->components_, [&](const Ref<Component>& r) { return r.get() == &c; });
}

// Accepts roots only, and does nothing if g has already been moved. RemoveRoot must come first, as
// it needs the old scene handle that AddRoot replaces.
void World::DontDestroyOnLoad(GameObject& g) {
    if (g.transform_->parent_) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    if (g.sceneHandle_ == dontDestroy_.handle) return;
    RemoveRoot(g);
    AddRoot(g, dontDestroy_.handle);
}

// Listeners run after the switch. During a Single load the previous handle names a scene that has
// already been removed.
void World::SetActiveScene(int handle) {
    if (handle == activeScene_) return;
    const Scene before(activeScene_);
    activeScene_ = handle;
    activeSceneChanged.Invoke(before, Scene(handle));
}

void World::DestroySceneObjects(int handle) {
    SceneData* s = FindScene(handle);
    if (!s) return;
    // A copy, as each destroy erases its root from the scene's list. Hooks may destroy other roots
    // too, hence the check in the loop.
    const std::vector<GameObject*> roots = s->roots;
    for (GameObject* r : roots)
        if (r->IsAlive()) DestroyGameObject(*r);
}

// Builds a scene by running its registered factory before returning. An unknown name logs an error
// and gives an empty Scene, leaving the loaded scenes as they are.
Scene World::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!Engine::IsTesting()) StartupMethods::RunBeforeSceneLoad();
    auto f = factories_.find(name);
    if (f == factories_.end()) {
        Log::Error(
            "Scene '" + std::string(name) +
            "' couldn't be loaded because it has not been added to the build settings or the AssetBundle "
            "has not been loaded.");
        return Scene();
    }
    // Copied, so that the factory can change factories_ while it runs.
    const SceneManager::Factory build = f->second;
    if (mode == LoadSceneMode::Single) {
        // Handles are gathered first because scenes_ shrinks below. The objects of all old scenes
        // are destroyed before the first sceneUnloaded fires.
        std::vector<int> old;
        for (const SceneData& s : scenes_) old.push_back(s.handle);
        for (int h : old) DestroySceneObjects(h);
        for (int h : old) {
            std::erase_if(scenes_, [h](const SceneData& s) { return s.handle == h; });
            sceneUnloaded.Invoke(Scene(h));
        }
    }
    SceneData s;
    s.handle = nextSceneHandle_++;
    s.name = std::string(name);
    scenes_.push_back(std::move(s));
    const int handle = scenes_.back().handle;
    if (mode == LoadSceneMode::Single) SetActiveScene(handle);
    // A factory may load another scene; restoring the outer handle sends the objects it makes
    // afterwards to its own scene again.
    const int outer = buildScene_;
    buildScene_ = handle;
    Guard(build);
    buildScene_ = outer;
    // The factory may itself have replaced this scene with a Single load, in which case there is
    // nothing to announce.
    if (FindScene(handle)) sceneLoaded.Invoke(Scene(handle), mode);
    return Scene(handle);
}

// Returns false for an unknown handle, the persistent scene and the last loaded scene.
bool World::UnloadScene(int handle) {
    SceneData* s = FindScene(handle);
    if (!s || handle == dontDestroy_.handle) return false;
    if (scenes_.size() == 1) {
        Log::Warning("Unloading the last loaded scene " + s->name + ", is not supported.");
        return false;
    }
    DestroySceneObjects(handle);
    std::erase_if(scenes_, [handle](const SceneData& d) { return d.handle == handle; });
    // The first remaining scene becomes active before sceneUnloaded fires, so listeners do not see
    // the removed one as active.
    if (activeScene_ == handle) SetActiveScene(scenes_.front().handle);
    sceneUnloaded.Invoke(Scene(handle));
    return true;
}

// Copies a node and, by recursion, its children, without running hooks or touching objects_. Since
// children_ holds plain pointers, nodes is what keeps the copies alive until Instantiate registers
// them; parents come before their children in it. Each old serial is recorded in remap with its
// copy.
Ref<GameObject> World::CopyNode(const GameObject& original, RefRemap& remap,
                                std::vector<Ref<GameObject>>& nodes) {
    ++HierarchyCacheVersion::value;
    Ref<GameObject> g = MakeRef<GameObject>(GameObject::Token{});
    g->name_ = original.name_;
    g->activeSelf_ = original.activeSelf_;
    g->layer_ = original.layer_;
    g->hideFlags = original.hideFlags;
    g->components_.reserve(original.components_.size());
    for (const Ref<Component>& c : original.components_) {
        Ref<Component> k = c->Clone();
        k->owner_ = g.get();
        remap.Add(c->serial(), k.get());
        // The clone of the transform is the copy's transform too. It starts without parent or
        // children, so the links are made below.
        if (c.get() == original.transform_.get())
            g->transform_ = Ref<Transform>(std::static_pointer_cast<Transform>(k.shared()));
        g->components_.push_back(std::move(k));
    }
    remap.Add(original.serial(), g.get());
    nodes.push_back(g);
    g->transform_->children_.reserve(original.transform_->children_.size());
    for (Transform* child : original.transform_->children_) {
        Ref<GameObject> copy = CopyNode(*child->owner_, remap, nodes);
        copy->transform_->parent_ = g->transform_.get();
        g->transform_->children_.push_back(copy->transform_.get());
    }
    return g;
}

Ref<GameObject> World::Instantiate(const GameObject& original, const InstantiateOptions& options,
                                   RefRemap& remap) {
    const Vector3 worldPos = original.transform_->position();
    const Quaternion worldRot = original.transform_->rotation();
    const Vector3 worldScale = original.transform_->lossyScale();
    // The whole copy exists before the world sees it: a component that cannot
    // be copied throws here and leaves nothing behind.
    std::vector<Ref<GameObject>> nodes = nodeSpare_.Take();
    Ref<GameObject> root = CopyNode(original, remap, nodes);
    // Waits until the whole tree is copied, since a component may refer to one in a later node.
    for (const Ref<GameObject>& node : nodes)
        for (const Ref<Component>& c : node->components_) Guard([&] { c->Remap(remap); });
    constexpr std::string_view kCopySuffix = "(Clone)";
    // A copy of "Door" is named "Door(Clone)".
    std::string copyName;
    copyName.reserve(root->nameView().size() + kCopySuffix.size());
    copyName.append(root->nameView()).append(kCopySuffix);
    root->Object::name(std::move(copyName));
    for (const Ref<GameObject>& node : nodes) objects_.push_back(node);
    if (Transform* parent = options.parent) {
        parent->children_.push_back(root->transform_.get());
        root->transform_->parent_ = parent;
        const int handle = parent->owner_->sceneHandle_;
        for (const Ref<GameObject>& node : nodes) node->sceneHandle_ = handle;
        // As for SetParent: rectangles lay out against the new parent.
        std::vector<Component*> components = rawComponentSpare_.Take();
        for (const Ref<GameObject>& node : nodes) {
            Snapshot(*node, components);
            for (Component* c : components) Guard([&] { c->OnTransformParentChanged(); });
        }
        rawComponentSpare_.Give(components);
        ChildrenChanged(*parent);
    } else {
        AddRoot(*root, buildScene_ != 0 ? buildScene_ : activeScene_);
    }
    Transform& t = *root->transform_;
    // An explicit position or rotation takes precedence over worldSpace; if just one is given, the
    // other keeps its copied local value. With none of the three, the local values apply under the
    // new parent.
    if (options.position || options.rotation) {
        if (options.position) t.position(*options.position);
        if (options.rotation) t.rotation(*options.rotation);
    } else if (options.worldSpace) {
        t.position(worldPos);
        t.rotation(worldRot);
        if (Transform* parent = options.parent) {
            const Vector3 ps = parent->lossyScale();
            // Divides out the parent's scale to keep the world scale: 2 under a parent of 4 gives
            // 0.5. An axis where the parent's scale is 0 gets 0, which avoids a division by zero.
            t.localScale({ps.x != 0.0f ? worldScale.x / ps.x : 0.0f,
                          ps.y != 0.0f ? worldScale.y / ps.y : 0.0f,
                          ps.z != 0.0f ? worldScale.z / ps.z : 0.0f});
        } else {
            t.localScale(worldScale);
        }
    }
    nodeSpare_.Give(nodes);
    // Comes last, so that Awake and OnEnable see the copy named, parented and in its final place.
    if (root->activeInHierarchy()) ActivationChanged(*root, true);
    return root;
}

template <class F>
void World::Broadcast(F&& call) {
    // Gathered with references before the first call, because a hook may create or destroy objects
    // and so change objects_. Behaviours enabled meanwhile are left out, and those destroyed
    // meanwhile are skipped.
    std::vector<Ref<Behaviour>> targets;
    for (const Ref<GameObject>& g : objects_)
        for (const Ref<Component>& c : g->components_)
            if (auto* b = ComponentAs<Behaviour>(c.get()); b && b->enableCalled_)
                targets.push_back(c.As<Behaviour>());
    for (const Ref<Behaviour>& b : targets)
        if (b->IsAlive()) Guard([&] { call(*b); });
}

void World::BroadcastQuit() {
    Broadcast([](Behaviour& b) { b.OnApplicationQuit(); });
}
void World::BroadcastFocus(bool hasFocus) {
    Broadcast([hasFocus](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}
void World::BroadcastPause(bool paused) {
    Broadcast([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

}  // namespace Vell
