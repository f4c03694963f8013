#include "Oru/Core/Utils/Easing/EaseProvider.h"

#include <cmath>

#include "Vell/Math/Mathf.h"

namespace Oru::Utils::Provider {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kElastic = 20.420353f;  // 13 * PI / 2

float Pow2(float x) {
    return std::pow(2.0f, x);
}
bool Near(float a, float b) {
    return Vell::Mathf::Approximately(a, b);
}

// The sine-based back term shared by the three Back curves.
float BackTerm(float f) {
    return f * f * f - f * std::sin(f * kPi);
}

}  // namespace

EaseFunc EaseProvider::Get(Ease type) {
    switch (type) {
        case Ease::InBack:
            return &InBack;
        case Ease::InBounce:
            return &InBounce;
        case Ease::InCirc:
            return &InCirc;
        case Ease::InCubic:
            return &InCubic;
        case Ease::InElastic:
            return &InElastic;
        case Ease::InExpo:
            return &InExpo;
        case Ease::InQuad:
            return &InQuad;
        case Ease::InQuart:
            return &InQuart;
        case Ease::InQuint:
            return &InQuint;
        case Ease::InSine:
            return &InSine;
        case Ease::OutBack:
            return &OutBack;
        case Ease::OutBounce:
            return &OutBounce;
        case Ease::OutCirc:
            return &OutCirc;
        case Ease::OutCubic:
            return &OutCubic;
        case Ease::OutElastic:
            return &OutElastic;
        case Ease::OutExpo:
            return &OutExpo;
        case Ease::OutQuad:
            return &OutQuad;
        case Ease::OutQuart:
            return &OutQuart;
        case Ease::OutQuint:
            return &OutQuint;
        case Ease::OutSine:
            return &OutSine;
        case Ease::InOutBack:
            return &InOutBack;
        case Ease::InOutBounce:
            return &InOutBounce;
        case Ease::InOutCirc:
            return &InOutCirc;
        case Ease::InOutCubic:
            return &InOutCubic;
        case Ease::InOutElastic:
            return &InOutElastic;
        case Ease::InOutExpo:
            return &InOutExpo;
        case Ease::InOutQuad:
            return &InOutQuad;
        case Ease::InOutQuart:
            return &InOutQuart;
        case Ease::InOutQuint:
            return &InOutQuint;
        case Ease::InOutSine:
            return &InOutSine;
        default:
            return &Linear;
    }
}

float EaseProvider::Linear(float t) {
    return t;
}

float EaseProvider::InQuad(float t) {
    return t * t;
}
float EaseProvider::OutQuad(float t) {
    return -((t - 2.0f) * t);
}
float EaseProvider::InOutQuad(float t) {
    if (t < 0.5f) return 2.0f * t * t;
    return 4.0f * t - 2.0f * t * t - 1.0f;
}

float EaseProvider::InCubic(float t) {
    return t * t * t;
}
float EaseProvider::OutCubic(float t) {
    const float f = t - 1.0f;
    return f * f * f + 1.0f;
}
float EaseProvider::InOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    const float f = 2.0f * t - 2.0f;
    return 0.5f * f * f * f + 1.0f;
}

float EaseProvider::InQuart(float t) {
    return t * t * t * t;
}
float EaseProvider::OutQuart(float t) {
    const float f = t - 1.0f;
    return f * f * f * (1.0f - t) + 1.0f;
}
float EaseProvider::InOutQuart(float t) {
    if (t < 0.5f) return 8.0f * t * t * t * t;
    const float f = t - 1.0f;
    return -8.0f * f * f * f * f + 1.0f;
}

float EaseProvider::InQuint(float t) {
    return t * t * t * t * t;
}
float EaseProvider::OutQuint(float t) {
    const float f = t - 1.0f;
    return f * f * f * f * f + 1.0f;
}
float EaseProvider::InOutQuint(float t) {
    if (t < 0.5f) return 16.0f * t * t * t * t * t;
    const float f = 2.0f * t - 2.0f;
    return 0.5f * f * f * f * f * f + 1.0f;
}

float EaseProvider::InSine(float t) {
    return std::sin((t - 1.0f) * kHalfPi) + 1.0f;
}
float EaseProvider::OutSine(float t) {
    return std::sin(t * kHalfPi);
}
float EaseProvider::InOutSine(float t) {
    return 0.5f * (1.0f - std::cos(t * kPi));
}

float EaseProvider::InCirc(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
float EaseProvider::OutCirc(float t) {
    return std::sqrt((2.0f - t) * t);
}
float EaseProvider::InOutCirc(float t) {
    if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
    return 0.5f * (std::sqrt(-((2.0f * t - 3.0f) * (2.0f * t - 1.0f))) + 1.0f);
}

float EaseProvider::InExpo(float t) {
    return Near(t, 0.0f) ? t : Pow2(10.0f * (t - 1.0f));
}
float EaseProvider::OutExpo(float t) {
    return Near(t, 1.0f) ? t : 1.0f - Pow2(-10.0f * t);
}
float EaseProvider::InOutExpo(float v) {
    if (Near(v, 0.0f) || Near(v, 1.0f)) return v;
    if (v < 0.5f) return 0.5f * Pow2(20.0f * v - 10.0f);
    return 1.0f - 0.5f * Pow2(10.0f - 20.0f * v);
}

float EaseProvider::InElastic(float t) {
    return std::sin(kElastic * t) * Pow2(10.0f * (t - 1.0f));
}
float EaseProvider::OutElastic(float t) {
    return std::sin(-kElastic * (t + 1.0f)) * Pow2(-10.0f * t) + 1.0f;
}
float EaseProvider::InOutElastic(float t) {
    if (t < 0.5f) return 0.5f * std::sin(kElastic * (2.0f * t)) * Pow2(10.0f * (2.0f * t - 1.0f));
    const float a = 2.0f * t - 1.0f;
    return 0.5f * (std::sin(-kElastic * (a + 1.0f)) * Pow2(-10.0f * a) + 2.0f);
}

float EaseProvider::InBack(float t) {
    return BackTerm(t);
}
float EaseProvider::OutBack(float t) {
    return 1.0f - BackTerm(1.0f - t);
}
float EaseProvider::InOutBack(float t) {
    if (t < 0.5f) return 0.5f * BackTerm(2.0f * t);
    return 0.5f * (1.0f - BackTerm(1.0f - (2.0f * t - 1.0f))) + 0.5f;
}

float EaseProvider::OutBounce(float t) {
    if (t < 4.0f / 11.0f) return t * 121.0f * t * 0.0625f;
    if (t < 8.0f / 11.0f) return 363.0f / 40.0f * t * t - 99.0f / 10.0f * t + 17.0f / 5.0f;
    if (t < 0.9f) return 4356.0f / 361.0f * t * t - 35442.0f / 1805.0f * t + 16061.0f / 1805.0f;
    return 54.0f / 5.0f * t * t - 513.0f / 25.0f * t + 268.0f / 25.0f;
}
float EaseProvider::InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
float EaseProvider::InOutBounce(float t) {
    if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
    return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
}

}  // namespace Oru::Utils::Provider
