/*
 * Supplies small value types for vectors, rotations, colours, rectangles and boxes, together with
 * their arithmetic. They are plain aggregates passed by value, and their comparisons are exact,
 * component by component, so computed results may need a tolerance instead of ==. Rotations are
 * expected to be unit quaternions, which normalized() restores after rounding has drifted.
 */
#pragma once
// Left-handed, y-up maths: forward is +z, Euler angles in degrees applied Z, then X, then Y.
#include <cmath>
#include <cstdint>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
  float x{}, y{};
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  float length() const { return std::sqrt(x * x + y * y); }
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x{}, y{}, z{};
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  friend constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  // A vector no longer than 1e-6 gives the zero vector instead of a division by almost nothing.
  // Callers detect that case by testing the result's length, as lookRotation does.
  Vec3 normalized() const { float l = length(); return l > 1e-6f ? *this / l : Vec3{}; }
  friend constexpr bool operator==(Vec3, Vec3) = default;
};

constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the arguments sets the sign: cross(up, forward) is right, (1,0,0), and swapping
// them gives (-1,0,0).
constexpr Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// t is not clamped, so values outside 0 to 1 extrapolate: lerp(2, 6, 1.5) is 8.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

struct Quat {
  // w starts at 1, so a default Quat is the identity rotation.
  float x{}, y{}, z{}, w{1};
  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat axisAngle(Vec3 axis, float degrees);
  static Quat euler(Vec3 degrees);
  static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
  // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  Vec3 eulerAngles() const;  // each in [0, 360)
  // This is the conjugate, which equals the inverse only at unit length.
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  // The right operand acts first: (a * b) * v turns v by b and then by a.
  constexpr Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const;
  friend constexpr bool operator==(Quat, Quat) = default;
};

Quat slerp(Quat a, Quat b, float t);
// Ranges from 0 to 180, and q and -q count as the same rotation.
float angleBetween(Quat a, Quat b);  // degrees

struct Color {
  // Alpha starts at 1, so a default Color is opaque black, unlike clear().
  float r{}, g{}, b{}, a{1};
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  friend constexpr bool operator==(Color, Color) = default;
};
constexpr Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

struct Color32 {
  std::uint8_t r{}, g{}, b{}, a{255};
  // Dividing by 255 maps 0 to 0 and 255 to exactly 1.
  constexpr Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
  friend constexpr bool operator==(Color32, Color32) = default;
};

struct Rect {
  float x{}, y{}, width{}, height{};
  // All four edges are inside, so a point on the border shared by two adjacent rectangles belongs
  // to both. With x = 0 and width = 10, p.x = 10 is contained.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend constexpr bool operator==(Rect, Rect) = default;
};

struct Bounds {
  // size is the full extent, not half of it: center 0 and size 2 span -1 to 1.
  Vec3 center, size;
  Vec3 min() const { return center - size * 0.5f; }
  Vec3 max() const { return center + size * 0.5f; }
  bool intersects(const Bounds& o) const;
};

}  // namespace eng
