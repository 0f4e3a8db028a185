#pragma once
// Small 2D predicates and formulas of the region geometry, in single and double precision, the
// crossing-test record and a double-precision rectangle.
//
// For a line from p1 to p2 and a point q: the raw cross c = (p2 - p1) x (q - p1), and the signed
// distance d = c / |p1 - p2| (positive when q is left of the direction p1 to p2). Triangle and
// quadrilateral tests expect clockwise corners (inside is right of every edge).
#include "engine/core/Math.h"
#include "geometry/DVector2.h"

namespace zonehold {

struct UtilitieMath {
  static bool Identical_dVektor(DVector2 a, DVector2 b, double p);
  static bool Identical_vektor(engine::Vec2 a, engine::Vec2 b, float p);
  static bool Identical_vektor(engine::Vec3 a, engine::Vec3 b, float p);
  static bool Identical_float(float f1, float f2, float p) { return f2 - p < f1 && f1 < f2 + p; }
  static bool Identical_double(double f1, double f2, double p) { return f2 - p < f1 && f1 < f2 + p; }
  static bool Identical_float0(float f1, float p) { return -p < f1 && f1 < p; }
  static bool Identical_double0(double f1, double p) { return -p < f1 && f1 < p; }
  static float Get_Y2(float X1, float X2, float X3, float Y1, float Y3);
  static double Get_Y2(double X1, double X2, double X3, double Y1, double Y3);
  /// (cos a, sin a) * radius, angle in degrees.
  static engine::Vec2 Get_posOnCirkl(float radius, float angle);
  static DVector2 Get_posOnCirklD(double radius, double angle);
  /// The single-precision point, each component truncated toward zero.
  static void Get_posOnCirklInt(float radius, float angle, int& x, int& y);
  static engine::Vec2 Get_posOnOval(float radiusX, float radiusY, float angle);
  static DVector2 Get_posOnOval(double radiusX, double radiusY, double angle);
  static double Lerp(double a, double b, double t) { return a + (b - a) * DVector2::Clamp01(t); }
  static double Clamp01(double v) { return DVector2::Clamp01(v); }
};

/// What the single-precision crossing test found.
struct Math2DLineCross {
  bool isStandart = false;
  bool isOnPoint = false;
  bool isParal = false;
  bool isParal_sameDirection = false;
  float kofLine1 = 0;
  float kofLine2 = 0;
};

struct UtilitieMath2D {
  using V = engine::Vec2;
  // single precision
  static bool IsPointToLeft(V p1, V p2, V q);
  static bool IsPointToLeft(V p1, V p2, V q, float koff);
  static bool IsPointToLeftCenter(V p1, V p2, V q);
  static bool IsPointToLeftCenter(V p1, V p2, V q, float koff);
  static bool IsPointToRight(V p1, V p2, V q);
  static bool IsPointToRightCenter(V p1, V p2, V q);
  /// d <= koff (the same band as the form without koff, widened or narrowed).
  static bool IsPointToRightCenter(V p1, V p2, V q, float koff);
  static bool IsPointToRightCenter_plus1(V p1, V p2, V q);
  static bool IsPointToRightCenterJust(V p1, V p2, V q);
  static bool IsPointToLeftJust(V p1, V p2, V q);
  static bool IsPointToCenter(V p1, V p2, V q);
  static bool IsPointToCenter(V p1, V p2, V q, float kof_pogresh_THSNIZ);
  /// Within k of the segment p1-p2 (to k beyond its ends); the foot goes to pointOnLine.
  static bool IsPointToCenter(V p1, V p2, V q, float kof_pogresh_THSNIZ, V& pointOnLine);
  static bool IsPointToTopCenter(V p1, V p2, V q);
  static bool IsPointInTriangle_withotOnLine(V p1, V p2, V p3, V q);
  static bool IsPointInTriangle_plus1(V p1, V p2, V p3, V q);
  static bool IsPointInTriangleJust(V p1, V p2, V p3, V q);
  static bool IsPointInKvadratJust(V p1, V p2, V p3, V p4, V q);
  static bool IsPointInsideOval(V center, float radiusX, float radiusY, V q);
  static bool IsPointInsideOval(V center, float radiusX, float radiusY, float x, float y);
  static V GetPointAlongLine(V p1, V p2, float u);
  /// Do segments p1p2 and p3p4 touch or cross (band 0.1).
  static bool LineCross(V p1, V p2, V p3, V p4);
  static bool LineCross(V p1, V p2, V p3, V p4, Math2DLineCross& result, float KOF, float KOF_sqr);

  // double precision
  static bool IsPointToLeft(DVector2 p1, DVector2 p2, DVector2 q);
  static bool IsPointToRight(DVector2 p1, DVector2 p2, DVector2 q);
  /// d <= 0.001; a zero-length edge counts as outside.
  static bool IsPointToRightCenter(DVector2 p1, DVector2 p2, DVector2 q);
  /// |d| < 0.001 (the single-precision quantum widened).
  static bool IsPointToCenter(DVector2 p1, DVector2 p2, DVector2 q);
  /// Right of (or on, to 0.001) each edge of the clockwise triangle.
  static bool IsPointInTriangle(DVector2 p1, DVector2 p2, DVector2 p3, DVector2 q);
  static bool IsPointBetweenTwoPoints(DVector2 q, DVector2 a, DVector2 b);
  /// Foot of q on the infinite line p1p2.
  static DVector2 GetPointClosedLine(DVector2 p1, DVector2 p2, DVector2 q);
  /// Do segments p1p2 and p3p4 touch or cross (ends snapped within 0.001).
  static bool LineCross(DVector2 p1, DVector2 p2, DVector2 p3, DVector2 p4);
  /// As LineCross, but collinear segments do not cross and a crossing counts only at the start
  /// of either segment, not at its end (for parity counting).
  static bool LineCrossTHIS(DVector2 p1, DVector2 p2, DVector2 p3, DVector2 p4);
};

struct DRect2 {
  double m_XMin = 0, m_YMin = 0, m_Width = 0, m_Height = 0;

  DRect2() = default;
  DRect2(double x, double y, double width, double height) : m_XMin(x), m_YMin(y), m_Width(width), m_Height(height) {}
  DRect2(DVector2 position, DVector2 size) : DRect2(position.x, position.y, size.x, size.y) {}
  void Set(double x, double y, double width, double height) { *this = DRect2(x, y, width, height); }
  static DRect2 zero() { return {}; }
  static DRect2 MinMaxRect(double xmin, double ymin, double xmax, double ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  double x() const { return m_XMin; }
  double y() const { return m_YMin; }
  double width() const { return m_Width; }
  double height() const { return m_Height; }
  double xMin() const { return m_XMin; }
  double yMin() const { return m_YMin; }
  double left() const { return m_XMin; }
  double top() const { return m_YMin; }
  double xMax() const { return m_XMin + m_Width; }
  double yMax() const { return m_YMin + m_Height; }
  double right() const { return xMax(); }
  double bottom() const { return yMax(); }
  DVector2 position() const { return {m_XMin, m_YMin}; }
  DVector2 size() const { return {m_Width, m_Height}; }
  DVector2 min() const { return position(); }
  DVector2 max() const { return {xMax(), yMax()}; }
  DVector2 center() const { return {m_XMin + m_Width / 2, m_YMin + m_Height / 2}; }

  void set_x(double v) { m_XMin = v; }
  void set_y(double v) { m_YMin = v; }
  void set_position(DVector2 v) { m_XMin = v.x; m_YMin = v.y; }
  void set_width(double v) { m_Width = v; }
  void set_height(double v) { m_Height = v; }
  void set_size(DVector2 v) { m_Width = v.x; m_Height = v.y; }
  void set_center(DVector2 c) { m_XMin = c.x - m_Width / 2; m_YMin = c.y - m_Height / 2; }
  /// Moves the low edge, keeping the high edge.
  void set_xMin(double v) { const double hi = xMax(); m_XMin = v; m_Width = hi - v; }
  void set_yMin(double v) { const double hi = yMax(); m_YMin = v; m_Height = hi - v; }
  void set_min(DVector2 v) { set_xMin(v.x); set_yMin(v.y); }
  void set_xMax(double v) { m_Width = v - m_XMin; }
  void set_yMax(double v) { m_Height = v - m_YMin; }
  void set_max(DVector2 v) { set_xMax(v.x); set_yMax(v.y); }

  /// Low edges inclusive, high edges exclusive.
  bool Contains(DVector2 p) const {
    return m_XMin <= p.x && p.x < xMax() && m_YMin <= p.y && p.y < yMax();
  }
  static DRect2 OrderMinMax(DRect2 r);
  /// Strict: rectangles that only touch do not overlap.
  bool Overlaps(const DRect2& o) const {
    return m_XMin < o.xMax() && o.m_XMin < xMax() && m_YMin < o.yMax() && o.m_YMin < yMax();
  }
  bool Overlaps(const DRect2& o, bool allowInverse) const {
    if (!allowInverse) return Overlaps(o);
    return OrderMinMax(*this).Overlaps(OrderMinMax(o));
  }
  bool operator==(const DRect2& o) const {
    return m_XMin == o.m_XMin && m_YMin == o.m_YMin && m_Width == o.m_Width && m_Height == o.m_Height;
  }
  bool operator!=(const DRect2& o) const { return !(*this == o); }
  /// Field-by-field equality in which two NaNs count as equal.
  bool Equals(const DRect2& o) const;
  size_t Hash() const;
};

}  // namespace zonehold
