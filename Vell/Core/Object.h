#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Vell/Core/Ref.h"

namespace Vell {

class GameObject;
class Transform;
class Component;

// Base of every engine object. Destroy is deferred to the end of the frame:
// until then the object is still alive and findable; afterwards every engine
// member throws InvalidOperationError while plain data stays readable.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    std::uint64_t serial() const { return serial_; }
    bool IsAlive() const { return !destroyed_; }
    // Whether Destroy was asked and the end of the frame has not come yet.
    bool IsDestroyPending() const { return destroyPending_; }

    virtual std::string name() const { return std::string(nameView()); }
    virtual void name(std::string value);
    // The object's own name without a copy, for lookups that compare it per node.
    std::string_view nameView() const { return name_ ? std::string_view(*name_) : std::string_view(); }

    // Marks the object for destruction at the end of the frame (a game object
    // with its whole subtree). A second call, or one on a dead object, does nothing.
    static void Destroy(const Ref<Object>& object);
    // The same once `delaySeconds` of scaled game time have passed (0 or less: this frame).
    static void Destroy(const Ref<Object>& object, float delaySeconds);
    // Destroys at once, running OnDisable and OnDestroy now.
    static void DestroyImmediate(const Ref<Object>& object);
    // Moves a root object (or a component's root object) out of scene switches.
    static void DontDestroyOnLoad(const Ref<Object>& object);

    // Throws InvalidOperationError naming the type when the object is destroyed.
    void CheckAlive() const;

protected:
    Object();
    // A copy is a new object: a fresh serial, alive, nothing pending.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    template <class T>
    Ref<T> SelfAs() const {
        return Ref<T>(std::static_pointer_cast<T>(std::const_pointer_cast<Object>(shared_from_this())));
    }

private:
    friend class World;
    std::uint64_t serial_;
    // Shared with the object's copies until one is renamed: a screen's copy
    // names thousands of objects after its prefab's.
    std::shared_ptr<const std::string> name_;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool dying_ = false;  // its OnDisable/OnDestroy are running
};

}  // namespace Vell
