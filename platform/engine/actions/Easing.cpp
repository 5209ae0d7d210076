/*
 * Holds the easing curves as stateless functions from progress to eased progress. ActionEase
 * reaches them through apply on each update, and through opposite when it is reversed. With a
 * positive rate they run from 0 at t = 0 to 1 at t = 1, though the back curves leave that range in
 * between.
 */
#include "engine/actions/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine::easing {
namespace {
// At zero, backIn would be plain t cubed; larger values pull further back.
constexpr float kOvershoot = 1.70158f;
constexpr float kInOutOvershoot = kOvershoot * 1.525f;
}  // namespace

float backIn(float t) { return t * t * ((kOvershoot + 1.0f) * t - kOvershoot); }

float backOut(float t) {
    const float u = t - 1.0f;
    return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
}

float backInOut(float t) {
    const float s = kInOutOvershoot;
    float u = t * 2.0f;
    if (u < 1.0f) return (u * u * ((s + 1.0f) * u - s)) / 2.0f;
    // The second half counts up from -1 to 0, and both halves meet at 0.5.
    u -= 2.0f;
    return (u * u * ((s + 1.0f) * u + s)) / 2.0f + 1.0f;
}

float circleIn(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }

float circleOut(float t) {
    const float u = t - 1.0f;
    return std::sqrt(std::max(0.0f, 1.0f - u * u));
}

float in(float t, float rate) { return std::pow(t, rate); }

// Undoes in for the same positive rate: with rate 3, in turns 0.5 into 0.125 and this turns it
// back.
float out(float t, float rate) { return rate == 0.0f ? 1.0f : std::pow(t, 1.0f / rate); }

float inOut(float t, float rate) {
    const float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * std::pow(u, rate);
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

float apply(EaseCurve curve, float t, float rate) {
    switch (curve) {
        case EaseCurve::BackIn: return backIn(t);
        case EaseCurve::BackOut: return backOut(t);
        case EaseCurve::BackInOut: return backInOut(t);
        case EaseCurve::CircleIn: return circleIn(t);
        case EaseCurve::CircleOut: return circleOut(t);
        case EaseCurve::In: return in(t, rate);
        case EaseCurve::Out: return out(t, rate);
        case EaseCurve::InOut: return inOut(t, rate);
    }
    // Reached only by a value outside the enumerators, which leaves progress linear.
    return t;
}

EaseCurve opposite(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::BackIn: return EaseCurve::BackOut;
        case EaseCurve::BackOut: return EaseCurve::BackIn;
        case EaseCurve::CircleIn: return EaseCurve::CircleOut;
        case EaseCurve::CircleOut: return EaseCurve::CircleIn;
        case EaseCurve::In: return EaseCurve::Out;
        case EaseCurve::Out: return EaseCurve::In;
        // These two are symmetric about the middle, so each is its own opposite.
        case EaseCurve::BackInOut:
        case EaseCurve::InOut: return curve;
    }
    return curve;
}

}  // namespace engine::easing
