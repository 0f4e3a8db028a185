/*
 * Defines small value types whose arithmetic returns new values, with only compound assignment and
 * the writable at() changing them in place. By default a vector is zero, a quaternion or matrix is
 * the identity and a colour is opaque white. Rotations and matrices act on a vector placed to
 * their right, so in a chain of products the rightmost factor applies first. TRS is the step from
 * vectors and a quaternion to a matrix.
 */
#pragma once
// Single-precision vectors, quaternions, colours and 4x4 matrices of the engine layer.
// Angles in the public API are degrees; rotations are left-multiplied quaternions.
#include <cmath>
#include <ostream>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison: values that differ in the last bit are unequal, and a NaN component makes a
  // vector unequal even to itself.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  // (3, 4) gives (0.6, 0.8). A length of 1e-5 or less gives the zero vector, which avoids a
  // division by 0.
  Vec2 Normalized() const { float l = Length(); return l > 1e-5f ? *this / l : Vec2{}; }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // t is not clamped: from 10 to 20, t = 1.5 gives 25.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and gets z = 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  // Short vectors become exactly zero, and LookRotation tests for that to detect a missing
  // direction.
  Vec3 Normalized() const { float l = Length(); return l > 1e-5f ? *this / l : Vec3{}; }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: x cross y is +z, and swapping the arguments negates the result.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

/// A unit quaternion (x, y, z, w).
struct Quat {
  // x, y, z hold the axis times the sine of half the angle, and w holds the cosine. The default is
  // therefore no rotation, not four zeros.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quat&) const = default;
  static constexpr Quat Identity() { return {}; }
  /// Rotation of `degrees` about `axis`.
  static Quat AngleAxis(float degrees, Vec3 axis);
  /// Rotation by Euler angles in degrees, applied z, then x, then y.
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  /// Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  // a * b turns by b first and then by a.
  Quat operator*(const Quat& o) const;
  Vec3 operator*(Vec3 v) const;
  // The conjugate, which equals the inverse only at unit length; nothing is normalised here.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  // Goes the shorter way round and returns a unit quaternion. t is not clamped, and 0 and 1 give
  // the rotations of a and b.
  static Quat Slerp(Quat a, Quat b, float t);
  /// The rotation whose forward axis (+z) points along `forward`, with +y toward `up` where it can.
  static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Channels are divided by 255 without clamping: 128 becomes about 0.502, and 300 becomes about
  // 1.18.
  static constexpr Color Rgba8(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // Alpha is blended like the other channels, and t may lie outside 0 to 1.
  static constexpr Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

/// A column-major 4x4 matrix: m[col * 4 + row].
struct Mat4 {
  // The translation sits in m[12], m[13] and m[14], not in every fourth element as a row-major
  // layout would have it.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
  // The near and far values are positive distances along -z. Transform points with MultiplyPoint,
  // since the other two skip the divide by w that makes the perspective.
  static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;        // with perspective divide
  Vec3 MultiplyPoint3x4(Vec3 p) const;     // affine part only
  // For directions and offsets: the translation column is left out, while rotation and scale still
  // apply.
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;
  // at(1, 3) is m[3 * 4 + 1] = m[13], the y translation.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
};

// Needs lo <= hi. NaN fails both comparisons and is returned unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Rounding in b - a can make the result at t = 1 differ slightly from b.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

std::ostream& operator<<(std::ostream& o, Vec2 v);
std::ostream& operator<<(std::ostream& o, Vec3 v);
std::ostream& operator<<(std::ostream& o, Color c);

}  // namespace engine
