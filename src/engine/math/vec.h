/*
 * Small value types for vectors, colours and rectangles, with the arithmetic the camera and
 * drawing code build on. Operators work component by component and return new values; the compound
 * ones change their left side. Sums and interpolations are not clamped, so colours may leave 0..1
 * on the way and are brought back by ToByte when they become bytes.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
  // k must not be zero: the components would become infinite or NaN.
  constexpr Vec2 operator/(float k) const { return {x / k, y / k}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact comparison, so results of different calculations may differ by rounding alone.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // t is not clamped: from (0, 0) to (10, 20), t = 0.25 gives (2.5, 5) and t = 2 gives (20, 40).
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Explicit, so a Vec2 gains a z only where the code asks for it.
  constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;

  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
};

// r, g, b, a in 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  // Alpha defaults to 1 here, whereas a default-constructed Color is fully transparent.
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Scales alpha together with r, g and b.
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }

  // Exact equality of all four channels.
  constexpr bool operator==(const Color&) const = default;

  // The engine's tolerant colour comparison: the squared distance over r, g, b, a is below 9.9999994e-11.
  constexpr bool ApproximatelyEquals(Color o) const {
    // Being a squared distance, the limit allows about 0.00001 in a single channel, far less than
    // one byte step (1/255, about 0.0039).
    float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
  }

  // The weights add up to 1, so white gives about 1; alpha plays no part.
  constexpr float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

  static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * t; }

  // Channel as a byte, rounded and clamped.
  static constexpr unsigned char ToByte(float v) {
    // Clamped before the cast, because converting a float outside the byte's range is undefined.
    float c = v < 0 ? 0 : (v > 1 ? 1 : v);
    // Adding a half turns truncation into rounding: 0.5 becomes 127.5, then 128; 1 becomes 255.5,
    // then 255.
    return static_cast<unsigned char>(c * 255.0f + 0.5f);
  }
};

// An axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so a point on a shared edge is in both rectangles.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  // Strict comparisons: rectangles that only touch, such as x 0..1 and 1..2, do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace engine
