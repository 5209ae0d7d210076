/*
 * Value types for points, sizes, rectangles, affine maps and colours, with no shared mutable
 * state. A Rect is built from a Vec2 and a Size, and AffineTransform maps Vec2 points, from which
 * it also derives transformed boxes. Colours convert between byte channels (0 to 255) and float
 * channels (nominally 0 to 1). Equality compares floats exactly throughout, so values that differ
 * only by rounding count as different.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    // Squares are summed before the root, so (3, 4) gives 5.
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Only declared here: a constexpr member of type Vec2 needs the complete type, so the
    // definitions follow the struct.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};
// inline lets every source file that includes this header share one definition instead of clashing
// at link time.
inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    static const Size ZERO;
};
inline constexpr Size Size::ZERO{0.0f, 0.0f};

struct Rect {
    // The origin is the minimum corner only while the size is not negative. With x 0 and width -5,
    // containsPoint() would need x >= 0 and x <= -5, so it matches nothing.
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    // Edges count as inside.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y && p.y <= origin.y + size.height;
    }
    // Looks for a gap on either axis and negates the result. The comparisons are strict, so
    // touching edges intersect: spans 0 to 10 and 10 to 20 meet at 10.
    constexpr bool intersectsRect(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    constexpr bool equals(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator==(const Rect& o) const { return equals(o); }
    static const Rect ZERO;
};
inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct AffineTransform {
    // The defaults form the identity. Braced lists below fill these fields by position (a, b, c,
    // d, tx, ty), so reordering them would silently change the meaning of each transform built
    // that way.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform applied after `inner`: result(p) = this(inner(p)).
    constexpr AffineTransform operator*(const AffineTransform& inner) const {
        // Order matters: translation(10, 0) * scaling(2, 2) scales first and sends (1, 1) to (12,
        // 2), while scaling(2, 2) * translation(10, 0) moves first and sends it to (22, 2).
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    AffineTransform inverse() const {
        const float det = a * d - b * c;
        // A zero determinant means the map flattens the plane to a line or a point and cannot be
        // undone. The identity is returned then, which a caller cannot tell from a genuine
        // identity inverse.
        if (det == 0.0f) return {};
        const float inv = 1.0f / det;
        // The last two terms are the original translation, negated and passed through the inverted
        // matrix. Scaling by 2 with translation (10, 6) has determinant 4 and inverts to scaling
        // by 0.5 with translation (-5, -3), which brings (12, 8) back to (1, 1).
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    // The axis-aligned bounding box of `rect` after the transform.
    Rect applyToRect(const Rect& rect) const {
        // Rotation, skew or mirroring can make any corner the extreme one, so all four are mapped.
        // Mirroring x on a 10 by 5 box at the origin gives x from -10 to 0, still with width 10.
        const Vec2 p[4] = {apply(rect.origin), apply({rect.getMaxX(), rect.getMinY()}),
                           apply({rect.getMaxX(), rect.getMaxY()}), apply({rect.getMinX(), rect.getMaxY()})};
        // Seeded from a real corner rather than zero, which would stretch the box to reach the
        // coordinate origin.
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const Vec2& q : p) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static const AffineTransform IDENTITY;
};
inline constexpr AffineTransform AffineTransform::IDENTITY{};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, MAGENTA, GRAY;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};
// Lighter than the midpoint 128, and without a counterpart among the Color4B and Color4F
// constants.
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

// Color4B names this type in a constructor before it is defined; a reference to an incomplete type
// is enough for the declaration.
struct Color4F;

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Not explicit, so a Color3B can be passed where a Color4B is expected and becomes fully
    // opaque.
    constexpr Color4B(const Color3B& c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr explicit Color4B(const Color4F& c);
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static const Color4B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, MAGENTA, TRANSPARENT_BLACK;
};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::RED{255, 0, 0, 255};
inline constexpr Color4B Color4B::GREEN{0, 255, 0, 255};
inline constexpr Color4B Color4B::BLUE{0, 0, 255, 255};
inline constexpr Color4B Color4B::YELLOW{255, 255, 0, 255};
inline constexpr Color4B Color4B::MAGENTA{255, 0, 255, 255};
inline constexpr Color4B Color4B::TRANSPARENT_BLACK{0, 0, 0, 0};

// Channels are stored unclamped: values below 0 or above 1 survive here and are cut to range only
// on conversion to Color4B.
struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Dividing by 255 maps 255 to exactly 1. Converting back restores the same byte: 128 becomes
    // about 0.502, which rounds to 128 again.
    constexpr explicit Color4F(const Color4B& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr explicit Color4F(const Color3B& c, float a_ = 1.0f)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(a_) {}
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static const Color4F WHITE, BLACK, RED, GREEN, BLUE, YELLOW, MAGENTA;
};
inline constexpr Color4F Color4F::WHITE{1, 1, 1, 1};
inline constexpr Color4F Color4F::BLACK{0, 0, 0, 1};
inline constexpr Color4F Color4F::RED{1, 0, 0, 1};
inline constexpr Color4F Color4F::GREEN{0, 1, 0, 1};
inline constexpr Color4F Color4F::BLUE{0, 0, 1, 1};
inline constexpr Color4F Color4F::YELLOW{1, 1, 0, 1};
inline constexpr Color4F Color4F::MAGENTA{1, 0, 1, 1};

namespace detail {
// Clamps first, because converting a float outside the byte range is undefined, then adds 0.5 so
// that truncation rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
constexpr uint8_t unitToByte(float v) {
    return static_cast<uint8_t>((v <= 0.0f ? 0.0f : v >= 1.0f ? 1.0f : v) * 255.0f + 0.5f);
}
}  // namespace detail

// Defined down here because it reads the fields of Color4F, which must be complete by now.
constexpr Color4B::Color4B(const Color4F& c)
    : r(detail::unitToByte(c.r)), g(detail::unitToByte(c.g)), b(detail::unitToByte(c.b)), a(detail::unitToByte(c.a)) {}

}  // namespace engine
