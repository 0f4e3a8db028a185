/*
 * Answers small geometric questions about numbers, points, lines and segments, in float and in
 * double, without keeping any state, so calls may come in any order. The side tests rest on one
 * signed distance, a cross product divided by the edge's length: positive to the left of p1-p2
 * with y up, negative to the right, and compared with a tolerance band. The crossing tests first
 * project the second segment's ends onto the first; when both lie on its line, their positions
 * along it decide. Otherwise they solve for the crossing's fraction along each segment and snap
 * values near 0 or 1 before the range check.
 */
#include "geometry/UtilitieMath2D.h"

#include <cmath>
#include <functional>

#include "geometry/M2Primitives.h"

namespace zonehold {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDeg2RadF = 0.017453292f;
constexpr double kDeg2RadD = 0.01745329238474369;
// Half-width, in coordinate units, of the strip along a line where the single precision tests
// count a point as on it.
constexpr float kBandF = 0.1f;  // KOF_POGRESH_THSNIZ

// Twice the signed area of p1, p2, q: for (0,0), (10,0), (5,2) it is 10*2 - 0*5 = 20, and DistF
// divides by the length 10 to get the distance 2.
float CrossF(Vec2 p1, Vec2 p2, Vec2 q) { return (p2.x - p1.x) * (q.y - p1.y) - (p2.y - p1.y) * (q.x - p1.x); }
// With p1 equal to p2 this is 0/0, a NaN, so comparisons with it are false: such a point is
// neither left, right nor centre.
float DistF(Vec2 p1, Vec2 p2, Vec2 q) { return CrossF(p1, p2, q) / Vec2::Distance(p1, p2); }
double DistD(DVector2 p1, DVector2 p2, DVector2 q) {
  return ((p2.x - p1.x) * (q.y - p1.y) - (p2.y - p1.y) * (q.x - p1.x)) / DVector2::Distance(p1, p2);
}
// A vector too short to have a direction becomes zero, so projections onto it are 0 and the foot
// falls on p1 instead of being NaN.
Vec2 UnitF(Vec2 v) {
  const float l = v.Length();
  return l > 1e-5f ? v / l : Vec2{};
}
// `snapped` is only set, never cleared, so one flag can gather the result of several calls; the
// caller starts it at false.
void SnapF(float& v, float e, bool* snapped = nullptr) {
  if (-e < v && v < e) {
    v = 0;
    if (snapped) *snapped = true;
  } else if (1 - e < v && v < 1 + e) {
    v = 1;
    if (snapped) *snapped = true;
  }
}
void SnapD(double& v, double e) {
  if (-e < v && v < e) v = 0;
  else if (1 - e < v && v < 1 + e) v = 1;
}

// The double crossing test shared by LineCross and LineCrossTHIS; `parity` selects the
// counting form (collinear does not cross, ends count only at the start).
bool LineCrossD(DVector2 p1, DVector2 p2, DVector2 p3, DVector2 p4, bool parity) {
  const double k = static_cast<double>(Config::k_Epsilon);
  const double kSqr = static_cast<double>(Config::k_Epsilon_sqr);
  DVector2 d = p2 - p1;
  // With unit length, the dot products below are distances along p1-p2 and compare directly with k
  // and len.
  d.Normalize();
  const double t3 = DVector2::Dot(p3 - p1, d), t4 = DVector2::Dot(p4 - p1, d);
  const double off3 = DVector2::SqrMagnitude(p3 - (p1 + d * t3));
  const double off4 = DVector2::SqrMagnitude(p4 - (p1 + d * t4));
  const double len = DVector2::Distance(p1, p2);
  if (off3 <= kSqr && off4 <= kSqr) {
    if (parity) return false;
    // On one line, the segments miss only when both ends lie beyond the same end. With len 10, t3
    // = -5 and t4 = 15 pass both checks, since the second segment covers the first.
    if (t3 < -k && t4 < -k) return false;
    if (t3 > len + k && t4 > len + k) return false;
    return true;
  }
  const double D = (p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x);
  // Parallel but not on the same line, so there is no crossing; this also keeps the divisions
  // below away from zero.
  if (-kSqr < D && D < kSqr) return false;
  double ua = ((p1.y - p3.y) * (p4.x - p3.x) - (p1.x - p3.x) * (p4.y - p3.y)) / D;
  double ub = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / D;
  // Turns the distance tolerance into a fraction of p1-p2's length, the scale ua is measured in.
  const double r = k / len;
  SnapD(ua, r);
  SnapD(ub, r);
  // Half-open ranges make a vertex shared by two consecutive edges count once: it is 1 on the edge
  // that ends there and 0 on the one that starts. Snapping must come first, or rounding could
  // count it twice or not at all.
  if (parity) return 0 <= ua && ua < 1 && 0 <= ub && ub < 1;
  return 0 <= ua && ua <= 1 && 0 <= ub && ub <= 1;
}

}  // namespace

// ---- UtilitieMath ----

bool UtilitieMath::Identical_dVektor(DVector2 a, DVector2 b, double p) {
  return Identical_double(a.x, b.x, p) && Identical_double(a.y, b.y, p);
}
bool UtilitieMath::Identical_vektor(Vec2 a, Vec2 b, float p) {
  return Identical_float(a.x, b.x, p) && Identical_float(a.y, b.y, p);
}
bool UtilitieMath::Identical_vektor(Vec3 a, Vec3 b, float p) {
  return Identical_float(a.x, b.x, p) && Identical_float(a.y, b.y, p) && Identical_float(a.z, b.z, p);
}
// Linear interpolation at X2, held to Y1 and Y3 outside the range: X 0, 5, 20 with Y 10 and 50
// gives 10 + 5*40/20 = 20. The two early returns also leave X3 - X1 positive for the division.
float UtilitieMath::Get_Y2(float X1, float X2, float X3, float Y1, float Y3) {
  if (X1 >= X2) return Y1;
  if (X2 >= X3) return Y3;
  return Y1 + (X2 - X1) * (Y3 - Y1) / (X3 - X1);
}
double UtilitieMath::Get_Y2(double X1, double X2, double X3, double Y1, double Y3) {
  if (X1 >= X2) return Y1;
  if (X2 >= X3) return Y3;
  return Y1 + (X2 - X1) * (Y3 - Y1) / (X3 - X1);
}
// Degrees from +x towards +y, around the origin; the caller adds the centre.
Vec2 UtilitieMath::Get_posOnCirkl(float radius, float angle) {
  const float a = angle * kDeg2RadF;
  return {std::cos(a) * radius, std::sin(a) * radius};
}
DVector2 UtilitieMath::Get_posOnCirklD(double radius, double angle) {
  const double a = angle * kDeg2RadD;
  return {std::cos(a) * radius, std::sin(a) * radius};
}
// The casts cut towards zero, so -2.7 becomes -2 and not -3.
void UtilitieMath::Get_posOnCirklInt(float radius, float angle, int& x, int& y) {
  const Vec2 p = Get_posOnCirkl(radius, angle);
  x = static_cast<int>(p.x);
  y = static_cast<int>(p.y);
}
// The angle is the ellipse's parameter, not the direction seen from the centre: radii 4 and 2 at
// 45 degrees give about (2.83, 1.41), which lies at about 27 degrees.
Vec2 UtilitieMath::Get_posOnOval(float radiusX, float radiusY, float angle) {
  const float a = angle * kDeg2RadF;
  return {std::cos(a) * radiusX, std::sin(a) * radiusY};
}
DVector2 UtilitieMath::Get_posOnOval(double radiusX, double radiusY, double angle) {
  const double a = angle * kDeg2RadD;
  return {std::cos(a) * radiusX, std::sin(a) * radiusY};
}

// ---- UtilitieMath2D, single precision ----

bool UtilitieMath2D::IsPointToLeft(V p1, V p2, V q) { return DistF(p1, p2, q) > kBandF; }
bool UtilitieMath2D::IsPointToLeft(V p1, V p2, V q, float koff) { return DistF(p1, p2, q) > koff; }
// The Center forms take in the band: a point 0.05 off the line passes both the left and right
// Center tests, but neither plain one.
bool UtilitieMath2D::IsPointToLeftCenter(V p1, V p2, V q) { return DistF(p1, p2, q) >= -kBandF; }
bool UtilitieMath2D::IsPointToLeftCenter(V p1, V p2, V q, float koff) { return DistF(p1, p2, q) >= -koff; }
bool UtilitieMath2D::IsPointToRight(V p1, V p2, V q) { return DistF(p1, p2, q) < -kBandF; }
bool UtilitieMath2D::IsPointToRightCenter(V p1, V p2, V q) { return DistF(p1, p2, q) <= kBandF; }
bool UtilitieMath2D::IsPointToRightCenter(V p1, V p2, V q, float koff) { return DistF(p1, p2, q) <= koff; }
bool UtilitieMath2D::IsPointToRightCenter_plus1(V p1, V p2, V q) { return DistF(p1, p2, q) <= 1.0f; }
// The Just forms use the bare sign with no band and no division; a point exactly on the line fails
// both.
bool UtilitieMath2D::IsPointToRightCenterJust(V p1, V p2, V q) { return CrossF(p1, p2, q) < 0; }
bool UtilitieMath2D::IsPointToLeftJust(V p1, V p2, V q) { return CrossF(p1, p2, q) > 0; }
// Measures to the endless line, so a point far past p2 can still pass.
bool UtilitieMath2D::IsPointToCenter(V p1, V p2, V q) {
  const float d = DistF(p1, p2, q);
  return -kBandF < d && d < kBandF;
}
bool UtilitieMath2D::IsPointToCenter(V p1, V p2, V q, float k) {
  const float d = DistF(p1, p2, q);
  return -k < d && d < k;
}
// Unlike the overloads above, this one also asks that q lie along the segment, lengthened by k at
// both ends.
bool UtilitieMath2D::IsPointToCenter(V p1, V p2, V q, float k, V& pointOnLine) {
  const Vec2 u = UnitF(p2 - p1);
  const float L = (p2 - p1).Length();
  const float s = Vec2::Dot(q - p1, u);
  if (s < -k || s > L + k) return false;
  // Written before the last check, so it can change even when the answer is false.
  pointOnLine = p1 + u * s;
  return std::fabs(pointOnLine.x - q.x) < k && std::fabs(pointOnLine.y - q.y) < k;
}
// Tests a ray: q may lie any distance past p2, but not more than the band behind p1.
bool UtilitieMath2D::IsPointToTopCenter(V p1, V p2, V q) {
  const Vec2 u = UnitF(p2 - p1);
  const float s = Vec2::Dot(q - p1, u);
  if (s < -kBandF) return false;
  const Vec2 foot = p1 + u * s;
  return std::fabs(foot.x - q.x) < kBandF && std::fabs(foot.y - q.y) < kBandF;
}
// Corners must run clockwise with y up, which puts the inside to the right of each edge; points
// within the band of an edge are left out.
bool UtilitieMath2D::IsPointInTriangle_withotOnLine(V p1, V p2, V p3, V q) {
  return IsPointToRight(p1, p2, q) && IsPointToRight(p2, p3, q) && IsPointToRight(p3, p1, q);
}
bool UtilitieMath2D::IsPointInTriangle_plus1(V p1, V p2, V p3, V q) {
  return IsPointToRightCenter_plus1(p1, p2, q) && IsPointToRightCenter_plus1(p2, p3, q) &&
         IsPointToRightCenter_plus1(p3, p1, q);
}
bool UtilitieMath2D::IsPointInTriangleJust(V p1, V p2, V p3, V q) {
  return CrossF(p1, p2, q) < 0 && CrossF(p2, p3, q) < 0 && CrossF(p3, p1, q) < 0;
}
// Holds for a convex quadrilateral with clockwise corners; edges are left out.
bool UtilitieMath2D::IsPointInKvadratJust(V p1, V p2, V p3, V p4, V q) {
  return CrossF(p1, p2, q) < 0 && CrossF(p2, p3, q) < 0 && CrossF(p3, p4, q) < 0 && CrossF(p4, p1, q) < 0;
}
bool UtilitieMath2D::IsPointInsideOval(V c, float rx, float ry, V q) { return IsPointInsideOval(c, rx, ry, q.x, q.y); }
bool UtilitieMath2D::IsPointInsideOval(V c, float rx, float ry, float x, float y) {
  return (x - c.x) * (x - c.x) / (rx * rx) + (y - c.y) * (y - c.y) / (ry * ry) <= 1.0f;
}
Vec2 UtilitieMath2D::GetPointAlongLine(V p1, V p2, float u) {
  u = u < 0 ? 0 : (u > 1 ? 1 : u);
  return p1 + (p2 - p1) * u;
}

bool UtilitieMath2D::LineCross(V p1, V p2, V p3, V p4) {
  const Vec2 u = UnitF(p2 - p1);
  const float L = Vec2::Distance(p1, p2);
  const float s3 = Vec2::Dot(p3 - p1, u), s4 = Vec2::Dot(p4 - p1, u);
  const float d3 = (p3 - (p1 + u * s3)).SqrLength(), d4 = (p4 - (p1 + u * s4)).SqrLength();
  if (d3 <= Config::KOF_POGRESH_THSNIZ_sqr && d4 <= Config::KOF_POGRESH_THSNIZ_sqr) {
    if (s3 < -kBandF && s4 < -kBandF) return false;
    if (s3 > L + kBandF && s4 > L + kBandF) return false;
    return true;
  }
  const float D = (p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x);
  // Parallel and apart; also guards the divisions by D.
  if (-0.001f < D && D < 0.001f) return false;
  // For L = 50 this is 0.002, so t = 1.0015 snaps to 1 and counts as a touch.
  const float e = kBandF / L;
  float t = ((p1.y - p3.y) * (p4.x - p3.x) - (p1.x - p3.x) * (p4.y - p3.y)) / D;
  float r = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / D;
  SnapF(t, e);
  SnapF(r, e);
  return 0 <= t && t <= 1 && 0 <= r && r <= 1;
}

// `out` is written only when the answer is true; after false it keeps its former values.
bool UtilitieMath2D::LineCross(V p1, V p2, V p3, V p4, Math2DLineCross& out, float KOF, float KOF_sqr) {
  const Vec2 u = UnitF(p2 - p1);
  const float L = Vec2::Distance(p1, p2);
  const float s3 = Vec2::Dot(p3 - p1, u), s4 = Vec2::Dot(p4 - p1, u);
  const float d3 = (p3 - (p1 + u * s3)).SqrLength(), d4 = (p4 - (p1 + u * s4)).SqrLength();
  if (d3 <= KOF_sqr && d4 <= KOF_sqr) {
    if ((s3 < -KOF && s4 < -KOF) || (s3 > L + KOF && s4 > L + KOF)) return false;
    auto atStart = [&](float s) { return -KOF < s && s < KOF; };
    auto atEnd = [&](float s) { return L - KOF < s && s < L + KOF; };
    out.isOnPoint = atStart(s3) || atEnd(s3) || atStart(s4) || atEnd(s4);
    out.isStandart = false;
    out.isParal = true;
    // In the collinear case both fractions are measured along p1-p2, for p3 and p4, and may fall
    // outside 0..1: L = 10, s3 = 4, s4 = 15 give 0.4 and 1.5, rising, so the direction is the
    // same.
    out.kofLine1 = atEnd(s3) ? 1.0f : (atStart(s3) ? 0.0f : s3 / L);
    out.kofLine2 = atEnd(s4) ? 1.0f : (atStart(s4) ? 0.0f : s4 / L);
    out.isParal_sameDirection = out.kofLine1 < out.kofLine2;
    return true;
  }
  const float D = (p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x);
  if (-0.001f < D && D < 0.001f) return false;
  const float e = KOF / L;
  bool snapped = false;
  float r = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / D;
  SnapF(r, e, &snapped);
  if (!(0 <= r && r <= 1)) return false;
  float t = ((p1.y - p3.y) * (p4.x - p3.x) - (p1.x - p3.x) * (p4.y - p3.y)) / D;
  SnapF(t, e, &snapped);
  if (!(0 <= t && t <= 1)) return false;
  out.isParal = false;
  out.isParal_sameDirection = false;
  // Here, unlike the collinear case, each fraction belongs to its own segment: t along p1-p2, r
  // along p3-p4.
  out.kofLine1 = t;
  out.kofLine2 = r;
  // Any snap means the crossing sits at an end of one of the segments.
  out.isOnPoint = snapped;
  out.isStandart = !snapped;
  return true;
}

// ---- UtilitieMath2D, double precision ----

bool UtilitieMath2D::IsPointToLeft(DVector2 p1, DVector2 p2, DVector2 q) { return DistD(p1, p2, q) > Config::d_Epsilon; }
bool UtilitieMath2D::IsPointToRight(DVector2 p1, DVector2 p2, DVector2 q) { return DistD(p1, p2, q) < -Config::d_Epsilon; }
bool UtilitieMath2D::IsPointToRightCenter(DVector2 p1, DVector2 p2, DVector2 q) {
  return DistD(p1, p2, q) <= Config::d_Epsilon;  // NaN (zero-length edge) is false
}
bool UtilitieMath2D::IsPointToCenter(DVector2 p1, DVector2 p2, DVector2 q) {
  const double d = DistD(p1, p2, q);
  const double k = static_cast<double>(Config::k_Epsilon);
  return -k < d && d < k;
}
bool UtilitieMath2D::IsPointInTriangle(DVector2 p1, DVector2 p2, DVector2 p3, DVector2 q) {
  return IsPointToRightCenter(p1, p2, q) && IsPointToRightCenter(p2, p3, q) && IsPointToRightCenter(p3, p1, q);
}
bool UtilitieMath2D::IsPointBetweenTwoPoints(DVector2 q, DVector2 a, DVector2 b) {
  // Equals the distance from the line times the length of a-b, so the longer the segment, the
  // closer q must be to pass.
  const double c = (q.y - a.y) * (a.x - b.x) - (q.x - a.x) * (a.y - b.y);
  if (std::fabs(c) > Config::d_Epsilon) return false;
  return (a.x <= q.x && q.x <= b.x) || (b.x <= q.x && q.x <= a.x);
}
// The foot of the perpendicular on the endless line, not held to the segment: (0,0), (10,0) and q
// (15,3) give (15,0).
DVector2 UtilitieMath2D::GetPointClosedLine(DVector2 p1, DVector2 p2, DVector2 q) {
  const DVector2 u = (p2 - p1).normalized();
  return p1 + u * DVector2::Dot(q - p1, u);
}
bool UtilitieMath2D::LineCross(DVector2 p1, DVector2 p2, DVector2 p3, DVector2 p4) {
  return LineCrossD(p1, p2, p3, p4, false);
}
bool UtilitieMath2D::LineCrossTHIS(DVector2 p1, DVector2 p2, DVector2 p3, DVector2 p4) {
  return LineCrossD(p1, p2, p3, p4, true);
}

// ---- DRect2 ----

DRect2 DRect2::OrderMinMax(DRect2 r) {
  if (r.m_Width < 0) {
    // The corner must move before the width changes sign: XMin 10 with width -4 becomes XMin 6
    // with width 4, the same area.
    r.m_XMin += r.m_Width;
    r.m_Width = -r.m_Width;
  }
  if (r.m_Height < 0) {
    r.m_YMin += r.m_Height;
    r.m_Height = -r.m_Height;
  }
  return r;
}

bool DRect2::Equals(const DRect2& o) const {
  // NaN counts as equal to NaN, so a rectangle holding one still equals itself.
  auto eq = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  return eq(m_XMin, o.m_XMin) && eq(m_YMin, o.m_YMin) && eq(m_Width, o.m_Width) && eq(m_Height, o.m_Height);
}

size_t DRect2::Hash() const {
  std::hash<double> h;
  // The differing shifts keep equal fields, such as XMin and YMin of the same value, from
  // cancelling out in the xor.
  return h(m_XMin) ^ (h(m_Width) << 2) ^ (h(m_YMin) >> 2) ^ (h(m_Height) >> 1);
}

}  // namespace zonehold
