#pragma once
#include <functional>

#include "Vell/Core/Event.h"

namespace Vell {

// A widget's listener list (onClick, onValueChanged...). AddListener returns
// the id RemoveListener takes; a failing listener is logged and the rest run.
template <class... Args>
class ListenerList {
public:
    int AddListener(std::function<void(Args...)> listener) { return event_.Add(std::move(listener)); }
    bool RemoveListener(int id) { return event_.Remove(id); }
    void RemoveAllListeners() { event_.Clear(); }
    void Invoke(Args... args) const { event_.Invoke(args...); }
    int GetPersistentEventCount() const { return 0; }
    int listenerCount() const { return static_cast<int>(event_.size()); }

private:
    Event<Args...> event_;
};

}  // namespace Vell
