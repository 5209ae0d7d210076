#pragma once

namespace engine {

// The curves an ease action can run its inner action through.
enum class EaseCurve { BackIn, BackOut, BackInOut, CircleIn, CircleOut, In, Out, InOut };

// Easing functions: each maps progress 0 to 0 and 1 to 1 (the back curves overshoot between).
namespace easing {

// Pulls back a little before moving: overshoot 1.70158.
float backIn(float t);
// Overshoots a little, then settles.
float backOut(float t);
// backIn over the first half, backOut over the second, with a wider overshoot (1.70158 * 1.525).
float backInOut(float t);
float circleIn(float t);
float circleOut(float t);
// t to the power rate: slow at the start.
float in(float t, float rate);
// t to the power 1 / rate; 1 everywhere for rate 0.
float out(float t, float rate);
// in over the first half, mirrored over the second.
float inOut(float t, float rate);

// The curve's value at t; rate is used by In, Out and InOut only.
float apply(EaseCurve curve, float t, float rate);
// The curve that runs this one backwards: the in and out forms swap, the in-out ones stay.
EaseCurve opposite(EaseCurve curve);

}  // namespace easing
}  // namespace engine
