/*
 * Holds the longer quaternion and matrix routines, written for column vectors, so the right-hand
 * factor of a product acts first. Angles come in as degrees and become half-angle quaternions; TRS
 * carries a rotation into a matrix by turning the three basis axes. Apart from TRS, which fills
 * the array directly, the matrix code goes through at(row, col).
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

// A quaternion stores half the angle: 90 degrees about y gives h = 45 degrees and (0, 0.707, 0,
// 0.707).
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 a = axis.Normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // The order of application is z, then x, then y: q = qy * qx * qz.
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// The expanded form of q * v * inverse(q), valid for unit quaternions only. For 90 degrees about y
// and v = (0, 0, 1), t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last cross product adds (0,
// 0, -1), giving (1, 0, 0).
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 q{x, y, z};
  Vec3 t = Vec3::Cross(q, v) * 2.0f;
  return v + t * w + Vec3::Cross(q, t);
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  // fmod keeps the sign of its input, so -90 arrives here as -90 and becomes 270.
  if (a < 0) a += 360.0f;
  // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in float, which must come out
  // as 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the sine slightly past 1, where asin returns NaN.
  sinX = Clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // With x near 90 or -90 degrees, the y and z turns share one axis and cannot be told apart. z is
  // set to 0 and y takes the whole turn: Euler(90, 30, 10) reads back as (90, 20, 0), the same
  // rotation.
  if (std::fabs(sinX) > 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg * -1.0f;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // b and -b are the same rotation; flipping the sign picks the shorter way round.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  float k0, k1;
  // For nearly equal rotations sin(th) approaches 0 and the division below would lose its
  // precision, so plain linear weights are used and the result is normalised at the end.
  if (d > 0.9995f) { k0 = 1 - t; k1 = t; }
  else {
    float th = std::acos(d), s = std::sin(th);
    k0 = std::sin((1 - t) * th) / s;
    k1 = std::sin(t * th) / s;
  }
  Quat r{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1};
  float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  return {r.x / n, r.y / n, r.z / n, r.w / n};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() == 0) return Identity();
  // When forward and up are nearly parallel, their cross product gives no usable right axis.
  // Looking along +y with the default up therefore uses +z as up; a forward close to the z axis
  // falls back to +x.
  if (std::fabs(Vec3::Dot(f, up.Normalized())) > 0.999f) up = std::fabs(f.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  Vec3 r = Vec3::Cross(up, f).Normalized();
  Vec3 u = Vec3::Cross(f, r);
  // The rotation matrix has columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  // Each branch solves for a component that is well away from 0 and divides by four times it. Here
  // that is w: no rotation has a trace of 3, so s = 4 and w = 1.
  if (tr > 0) {
    float s = std::sqrt(tr + 1) * 2;
    return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4};
  }
  if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1 + m00 - m11 - m22) * 2;
    return {s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  }
  // A half turn about y has the diagonal (-1, 1, -1) and lands here with s = 4 and y = 1.
  if (m11 > m22) {
    float s = std::sqrt(1 + m11 - m00 - m22) * 2;
    return {(m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s};
  }
  float s = std::sqrt(1 + m22 - m00 - m11) * 2;
  return {(m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s};
}

// The columns are the rotated axes times their scale, then the translation, so a point is scaled,
// rotated and moved in that order.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  Vec3 cx = q * Vec3{1, 0, 0} * s.x, cy = q * Vec3{0, 1, 0} * s.y, cz = q * Vec3{0, 0, 1} * s.z;
  r.m[0] = cx.x; r.m[1] = cx.y; r.m[2] = cx.z; r.m[3] = 0;
  r.m[4] = cy.x; r.m[5] = cy.y; r.m[6] = cy.z; r.m[7] = 0;
  r.m[8] = cz.x; r.m[9] = cz.y; r.m[10] = cz.z; r.m[11] = 0;
  r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z; r.m[15] = 1;
  return r;
}

// Maps the box to -1..1 on each axis, looking down -z: z = -n gives -1 and z = -f gives 1.
Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.at(0, 0) = 2 / (r - l); o.at(1, 1) = 2 / (t - b); o.at(2, 2) = -2 / (f - n);
  o.at(0, 3) = -(r + l) / (r - l); o.at(1, 3) = -(t + b) / (t - b); o.at(2, 3) = -(f + n) / (f - n);
  return o;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 p;
  float c = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  p.at(0, 0) = c / aspect; p.at(1, 1) = c; p.at(2, 2) = -(f + n) / (f - n);
  // Row 3 makes w equal to -z, which MultiplyPoint then divides by. The identity's 1 in the corner
  // must be cleared for that.
  p.at(2, 3) = -2 * f * n / (f - n); p.at(3, 2) = -1; p.at(3, 3) = 0;
  return p;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
      r.at(rr, c) = s;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // At w = 0 there is no finite point, and the coordinates are returned undivided.
  if (w != 0 && w != 1) { x /= w; y /= w; z /= w; }
  return {x, y, z};
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::Inverse() const {
  // Gauss-Jordan with partial pivoting, in double for stability.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = at(r, c);
      a[r][c + 4] = r == c ? 1 : 0;
    }
  for (int c = 0; c < 4; ++c) {
    int piv = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
    // A column without a usable pivot means the matrix has no inverse; the caller gets the
    // identity and no other signal.
    if (std::fabs(a[piv][c]) < 1e-12) return Identity();
    if (piv != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[piv][k]);
    // Copied first, because the loop overwrites a[c][c] on its way; f below is copied for the same
    // reason.
    double d = a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] /= d;
    for (int r = 0; r < 4; ++r)
      if (r != c) {
        double f = a[r][c];
        for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
      }
  }
  Mat4 inv;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) inv.at(r, c) = static_cast<float>(a[r][c + 4]);
  return inv;
}

std::ostream& operator<<(std::ostream& o, Vec2 v) { return o << '(' << v.x << ", " << v.y << ')'; }
std::ostream& operator<<(std::ostream& o, Vec3 v) { return o << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }
std::ostream& operator<<(std::ostream& o, Color c) {
  return o << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
