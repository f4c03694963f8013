/*
 * Gives each engine object its serial, name and liveness check, and passes destruction and
 * enabling on to the World, which owns that state. Components answer for their owner: name,
 * transform and game object are read through owner_ once CheckAlive has passed. RefRemap, also
 * here, maps serials to copies and recycles its buffer per thread.
 */
#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "Vell/Core/World.h"

namespace Vell {
namespace {

// Never reset, not even by ResetForTest: a serial names one object for the process's life.
std::atomic<std::uint64_t> g_nextSerial{1};

// Walks the length-prefixed parts and keeps the last: N4Vell9TransformE gives "Vell", then
// "Transform", and stops at E. A name with no such part is returned raw.
std::string TypeName(const Object& o) {
    const char* n = typeid(o).name();
    // Itanium names: skip the length prefixes of nested names for a readable type.
    std::string s(n);
    std::string out;
    std::size_t i = 0;
    if (!s.empty() && s[0] == 'N') ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        std::size_t len = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            len = len * 10 + static_cast<std::size_t>(s[i++] - '0');
        out = s.substr(i, len);
        i += len;
    }
    return out.empty() ? s : out;
}

}  // namespace

// The remap buffer between copies; a copy made while another runs (from a
// Clone or a Remap) starts with an empty one.
std::vector<RefRemap::Entry>& RefRemap::Spare() {
    thread_local std::vector<Entry> spare;
    return spare;
}

RefRemap::RefRemap() {
    entries_.swap(Spare());
}

// Clearing first keeps the spare empty for its next taker. The larger of the two buffers stays as
// the spare, so nested copies do not replace a big buffer with a small one.
RefRemap::~RefRemap() {
    entries_.clear();
    if (Spare().capacity() < entries_.capacity()) Spare().swap(entries_);
}

// Sorts on the first lookup only, then searches by halves; this holds as long as sorted_ is false
// whenever the entries are out of order. An unknown serial gives null.
Object* RefRemap::Find(std::uint64_t serial) const {
    const auto bySerial = [](const Entry& a, const Entry& b) { return a.serial < b.serial; };
    if (!sorted_) {
        std::sort(entries_.begin(), entries_.end(), bySerial);
        sorted_ = true;
    }
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), Entry{serial, nullptr}, bySerial);
    return it != entries_.end() && it->serial == serial ? it->copy : nullptr;
}

// A rename points to a new string and never edits the old one, which copies of this object may
// still share. An empty name is held as null.
void Object::name(std::string value) {
    name_ = value.empty() ? nullptr
                          : std::allocate_shared<std::string>(PoolAllocator<std::string>{}, std::move(value));
}

// Relaxed order is enough: the counter has to give distinct numbers, not order other memory.
Object::Object() : serial_(g_nextSerial.fetch_add(1, std::memory_order_relaxed)) {}
// The destroy flags are left out on purpose of the list and start false; a member added to Object
// is copied only if it is named here.
Object::Object(const Object& other)
    : std::enable_shared_from_this<Object>(other),
      serial_(g_nextSerial.fetch_add(1, std::memory_order_relaxed)),
      name_(other.name_) {}

void Object::CheckAlive() const {
    if (destroyed_)
        throw InvalidOperationError("The object of type '" + TypeName(*this) +
                                    "' has been destroyed but you are still trying to access it.");
}

void Object::Destroy(const Ref<Object>& object) {
    World::Get().QueueDestroy(object);
}
void Object::Destroy(const Ref<Object>& object, float delaySeconds) {
    World::Get().QueueDestroy(object, delaySeconds);
}
void Object::DestroyImmediate(const Ref<Object>& object) {
    World::Get().DestroyNow(object);
}

// Dead or empty handles are ignored, as is an object that is neither a game object nor a
// component.
void Object::DontDestroyOnLoad(const Ref<Object>& object) {
    if (!object.IsAlive()) return;
    if (auto* g = dynamic_cast<GameObject*>(object.get()))
        World::Get().DontDestroyOnLoad(*g);
    else if (auto* c = dynamic_cast<Component*>(object.get()))
        World::Get().DontDestroyOnLoad(*c->gameObject());
}

Ref<GameObject> Component::gameObject() const {
    CheckAlive();
    return owner_->SelfAs<GameObject>();
}

Ref<Transform> Component::transform() const {
    CheckAlive();
    return owner_->transform_;
}

// Without an owner the component falls back to a name of its own.
std::string Component::name() const {
    CheckAlive();
    return owner_ ? owner_->name() : Object::name();
}

void Component::name(std::string value) {
    CheckAlive();
    if (owner_)
        owner_->name(std::move(value));
    else
        Object::name(std::move(value));
}

Ref<Component> Component::Clone() const {
    throw InvalidOperationError("Component of type '" + TypeName(*this) +
                                "' cannot be copied: derive it from Cloneable to take part in Instantiate.");
}

void Behaviour::enabled(bool value) {
    CheckAlive();
    World::Get().SetEnabled(*this, value);
}

// Tests liveness itself instead of calling CheckAlive, so a destroyed component answers false here
// rather than throwing.
bool Behaviour::isActiveAndEnabled() const {
    return IsAlive() && enabled_ && owner() && owner()->activeInHierarchy();
}

}  // namespace Vell
