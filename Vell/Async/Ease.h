#pragma once
#include <cstdint>

namespace Vell {

// Easing curves over normalised time t in [0, 1]; each maps 0 to 0 and 1 to 1.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
};

// The back curves' standard overshoot (about 10 % past the end).
inline constexpr float kBackOvershoot = 1.70158f;
// What a tween uses unless told otherwise: a quick start that settles softly.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t, float overshoot = kBackOvershoot);

}  // namespace Vell
