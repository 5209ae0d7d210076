#pragma once
#include <cmath>

namespace engine {

// A 2-D affine transform [a c tx; b d ty], for bone and attachment placement.
struct SkeletalTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale, then rotate (degrees, counter-clockwise), then translate.
    static SkeletalTransform make(float x, float y, float rotation, float scaleX, float scaleY) {
        const float radians = rotation * 3.14159265358979f / 180.0f;
        const float cosine = std::cos(radians), sine = std::sin(radians);
        return {cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, x, y};
    }

    SkeletalTransform operator*(const SkeletalTransform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // The nearest position / rotation / scale (a shear, which our files never make, is lost).
    float rotation() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
    float scaleX() const { return std::sqrt(a * a + b * b); }
    float scaleY() const {
        const float sx = scaleX();
        return sx == 0 ? std::sqrt(c * c + d * d) : (a * d - b * c) / sx;
    }
};

}  // namespace engine
