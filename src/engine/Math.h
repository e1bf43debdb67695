// Small value types of the runtime: vectors, colours, rectangles and the 2D affine transform.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

// Provides plain values for positions, colours, rectangles and 2D transforms, with no state shared
// between them. A Vec2 converts implicitly to a Vec3 with z 0, and xy() goes back. Affine2 is
// built from translation, rotation and scale, chained by multiplication with the outer transform
// on the left, and applied to points; inverse() leads back to local coordinates.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Compares exactly, so values that differ only by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  // `t` is not clamped: from 0 to 10, a `t` of 1.5 gives 15.
  static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static Color lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  // "#RRGGBB" or "#RRGGBBAA"; returns false on anything else.
  static bool parseHex(const std::string& text, Color& out);
  static constexpr Color white() { return {1, 1, 1, 1}; }
  // White with no alpha, so blending with white() changes the alpha alone.
  static constexpr Color clear() { return {1, 1, 1, 0}; }
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: lower-left corner in world units
  // All four edges count as inside, so a point on a shared border lies in both rectangles.
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// 2D affine transform: [a c tx; b d ty]. Maps local x-y to parent (or world) x-y.
struct Affine2 {
  // The defaults form the identity.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine2 trs(Vec2 t, float rotDeg, Vec2 s) {
    if (rotDeg == 0) return {s.x, 0, 0, s.y, t.x, t.y};  // most transforms: no sine to take
    float r = rotDeg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    // Scales first, then rotates, then moves: at 90 degrees with scale (2, 1), the point (1, 0)
    // lands near (0, 2) before `t` is added.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  // `o` acts first: (p * o).apply(v) matches p.apply(o.apply(v)) up to rounding, so swapping the
  // operands changes the result.
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, as suits directions and offsets.
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis has no inverse; the identity is returned instead of dividing by
    // zero.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone in inverted axes: scale 2 with tx 10 gives ia 0.5 and a new tx of
    // -5, so 12 maps back to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

inline float clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace engine
