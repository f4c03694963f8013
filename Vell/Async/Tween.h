#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "Vell/Async/Ease.h"
#include "Vell/Async/Owner.h"
#include "Vell/Async/Timer.h"

// Tweens animate a value over time through a setter, in FramePhase::AfterUpdate
// from the frame after they are made. Property tweens (position, one-axis move,
// scale, rotation, alpha of a graphic or a canvas group) are thin helpers over
// Tween::To with that property's getter and setter:
//
//   Vell::Tween::To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, 0.3f)
//       .SetUpdate(Vell::TimeKind::Realtime)
//       .OnComplete([] { ... });
//
// A tween reads its start value when it starts (for a sequence's tween: when the
// sequence reaches it), so consecutive tweens of one property chain up. Setters
// and callbacks that fail are logged and the tween goes on.

namespace Vell {

struct TweenAccess;

namespace Detail {

inline float TweenLerp(float a, float b, float e) {
    return a + (b - a) * e;
}
inline double TweenLerp(double a, double b, float e) {
    return a + (b - a) * static_cast<double>(e);
}
inline int TweenLerp(int a, int b, float e) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * e));
}
// 64-bit counters (currencies, scores): the step is exact at both ends.
inline std::int64_t TweenLerp(std::int64_t a, std::int64_t b, float e) {
    if (e == 1.0f) return b;
    const double span = static_cast<double>(b) - static_cast<double>(a);
    return a + static_cast<std::int64_t>(std::llround(span * static_cast<double>(e)));
}
// Vector-like values: the type's own arithmetic.
template <class T>
T TweenLerp(const T& a, const T& b, float e) {
    return a + (b - a) * e;
}

}  // namespace Detail

// A handle to a tween or a sequence; copies name the same one. A default
// handle, or one whose tween ended, names none and its calls do nothing.
class Tween {
public:
    Tween() = default;

    // Calls apply with the eased progress (0 to 1) at every step.
    static Tween Custom(float duration, std::function<void(float eased)> apply);

    // From the getter's value at the start to `end`.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

    // From `from` to `to` (counters).
    template <class T>
    static Tween FromTo(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> setter);

    Tween& SetEase(Ease ease, float overshoot = kBackOvershoot);
    Tween& SetUpdate(TimeKind time);
    // Killed without completing once the owner is no longer alive; KillAll by its key.
    Tween& SetOwner(Owner owner);
    // After every step (after the setter), and once at the end.
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    bool IsActive() const;
    bool IsPlaying() const;
    float Duration() const;
    float Elapsed() const;

    void Pause() const;
    void Play() const;
    // Ends the tween; with complete, it first jumps to its end (values and
    // callbacks of the end, in timeline order). A tween inside a sequence is
    // controlled through its sequence: killing it alone does nothing.
    void Kill(bool complete = false) const;

    // Kills every tween and sequence (not those inside a sequence) owned by this key.
    static void KillAll(const void* ownerKey, bool complete = false);
    // Kills every running tween and sequence, whoever owns it.
    static void KillEvery(bool complete = false);

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend struct TweenAccess;
    Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0: none
};

// A timeline of tweens. Append puts a tween after everything so far, Join runs
// it together with the last appended one, AppendInterval adds a pause and
// AppendCallback a call at the current end. Tweens handed to a sequence stop
// running on their own; the sequence drives them.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    using Tween::Tween;
};

template <class T>
Tween Tween::To(std::type_identity_t<std::function<T()>> getter,
                std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return Custom(duration, [getter = std::move(getter), setter = std::move(setter), end = std::move(end),
                             start = std::optional<T>()](float e) mutable {
        if (!start) start.emplace(getter());
        setter(Detail::TweenLerp(*start, end, e));
    });
}

template <class T>
Tween Tween::FromTo(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> setter) {
    return Custom(duration, [from = std::move(from), to = std::move(to), setter = std::move(setter)](
                                float e) { setter(Detail::TweenLerp(from, to, e)); });
}

}  // namespace Vell
