/*
 * Cuts a piece out of a mesh: the vertices inside a box plus the triangles that touch them.
 * Get_VerticesOldNew picks the vertices, and CreatMesh sorts the triangles by their outside
 * corners, pulls those corners in, adds back and side walls on request and finds the extreme
 * points for the collider. WriteMesh then loads the result into a render mesh. The VerticesOldNew
 * map links the steps: it gives each new index its old vertex, and CreatMesh extends it with the
 * outside corners.
 */
#include "kits/breaking/BreakMeshBuilder.h"

#include <cmath>
#include <limits>

#include "engine/core/Format.h"

namespace zonehold {

using engine::Vec2;
using engine::Vec3;

namespace {

// Both bounds are inclusive, so a vertex on the face shared by two boxes belongs to both pieces.
bool InBox(Vec3 v, Vec3 lo, Vec3 hi) {
  return v.x >= lo.x && v.x <= hi.x && v.y >= lo.y && v.y <= hi.y && v.z >= lo.z && v.z <= hi.z;
}

// The triangles of one sub-mesh that touch the piece, sorted by how many corners lie outside it.
struct SubLists {
  std::vector<int> kept;
  // Triangle m owns oneOutIn[2m], oneOutIn[2m + 1] and oneOut[m], all in the new numbering.
  std::vector<int> oneOutIn, oneOut;   // two inside corners / the outside corner per triangle
  std::vector<int> twoOutIn, twoOut;   // the inside corner / two outside corners per triangle
};

// Outside corner -> inside partner, recorded once per corner in the order of recording.
class Partners {
 public:
  explicit Partners(int total) : has_(static_cast<size_t>(total), false) {}
  void Record(int out, int in) {
    // The first partner wins, so the order in which triangles are passed in decides where a shared
    // corner goes.
    if (has_[static_cast<size_t>(out)]) return;
    has_[static_cast<size_t>(out)] = true;
    pairs_.push_back({out, in});
  }
  // The pair step of a two-out triangle: out1 gets in1, then out2 gets in2.
  void CatTreugolnik(int in1, int out1, int in2, int out2) {
    Record(out1, in1);
    Record(out2, in2);
  }
  void CatTreugolnik2(int in1, int out1) { Record(out1, in1); }
  struct Pair {
    int out, in;
  };
  const std::vector<Pair>& Pairs() const { return pairs_; }

 private:
  std::vector<bool> has_;
  std::vector<Pair> pairs_;
};

// Pairs the corners of one two-out triangle through the first one-out triangle sharing an edge.
void PairTwoOut(const SubLists& l, size_t j, Partners& partners) {
  const int I = l.twoOutIn[j], A = l.twoOut[2 * j], B = l.twoOut[2 * j + 1];
  for (size_t m = 0; m < l.oneOut.size(); ++m) {
    const int O = l.oneOut[m], U0 = l.oneOutIn[2 * m], U1 = l.oneOutIn[2 * m + 1];
    if (O == A && I == U0) return partners.CatTreugolnik(I, B, U1, A);
    if (O == A && I == U1) return partners.CatTreugolnik(I, B, U0, A);
    if (O == B && I == U0) return partners.CatTreugolnik(I, A, U1, B);
    if (O == B && I == U1) return partners.CatTreugolnik(I, A, U0, B);
  }
  // Without such a neighbour both outside corners move toward the one inside corner.
  partners.CatTreugolnik(I, A, I, B);
}

}  // namespace

VerticesOldNew BreakMeshBuilder::Get_VerticesOldNew(const std::vector<Vec3>& verticesOld, Vec3 OtDoMin,
                                                    Vec3 OtDoMax) {
  VerticesOldNew map;
  for (size_t i = 0; i < verticesOld.size(); ++i)
    if (InBox(verticesOld[i], OtDoMin, OtDoMax)) map.Add(static_cast<int>(i));
  return map;
}

VerticesOldNew BreakMeshBuilder::Get_VerticesOldNew(const std::vector<Vec3>& verticesOld, Vec3 OtDoMin,
                                                    Vec3 OtDoMax, std::vector<int>& buf_ListAllVerticesOld) {
  VerticesOldNew map = Get_VerticesOldNew(verticesOld, OtDoMin, OtDoMax);
  // Appends without clearing or removing duplicates, so one buffer can collect the vertices of
  // several boxes.
  buf_ListAllVerticesOld.insert(buf_ListAllVerticesOld.end(), map.OldIndices().begin(), map.OldIndices().end());
  return map;
}

// Returns an empty string when the input is usable. The index check lets CreatMesh use the map's
// numbers as subscripts directly. An empty map passes and gives a piece without vertices.
std::string BreakMeshBuilder::Problem(const engine::Mesh& oldMesh, const VerticesOldNew& map, float widthWall) {
  if (std::string p = oldMesh.Problem(); !p.empty()) return p;
  if (oldMesh.triangles.empty()) return "the mesh has no triangles";
  for (int k : map.OldIndices())
    if (k < 0 || static_cast<size_t>(k) >= oldMesh.vertices.size())
      return engine::Format("vertex {} of the piece is outside the mesh's {} vertices", k, oldMesh.vertices.size());
  if (!std::isfinite(widthWall)) return "the wall width is not a number";
  return {};
}

std::optional<ParamMeshBreakOb> BreakMeshBuilder::CreatMesh(const engine::Mesh& oldMesh, VerticesOldNew& map,
                                                            Razrezaem razrezaem, TypeBackWall typeBackWall,
                                                            bool isChangeCenter, float widthWall,
                                                            const Rand& rand) {
  // Bad input is refused before the map is touched.
  if (!Problem(oldMesh, map, widthWall).empty()) return std::nullopt;
  const std::vector<Vec3>& positions = oldMesh.vertices;
  const std::vector<int>& tris = oldMesh.triangles;
  const int subCount = oldMesh.SubMeshCount();
  std::vector<size_t> ends(static_cast<size_t>(subCount));
  for (int s = 0; s < subCount; ++s) {
    const engine::SubMeshDescriptor d = oldMesh.SubMesh(s);
    ends[static_cast<size_t>(s)] = static_cast<size_t>(d.indexStart) + static_cast<size_t>(d.indexCount);
  }

  // Membership of the inside set, and the new numbering (inside vertices first, as given).
  std::vector<char> inside(positions.size(), 0);
  std::vector<int> newOf(positions.size(), -1);
  for (int n = 0; n < map.Count(); ++n) {
    inside[static_cast<size_t>(map.OldOf(n))] = 1;
    newOf[static_cast<size_t>(map.OldOf(n))] = n;
  }
  int next = map.Count();
  std::vector<int> added;  // outside corners in the order they were first met

  std::vector<SubLists> lists(static_cast<size_t>(subCount));
  // The sub-mesh counter only moves forward, so the ranges must be in ascending order. With ends
  // {6, 6, 12}, the triangle at p = 6 skips the empty second sub-mesh and lands in the third.
  size_t s = 0;
  for (size_t p = 0; p + 2 < tris.size(); p += 3) {
    // Empty sub-meshes are passed over, so the triangles after one count to the right sub-mesh.
    while (s + 1 < ends.size() && p >= ends[s]) ++s;
    const int corner[3] = {tris[p], tris[p + 1], tris[p + 2]};
    int outCount = 0;
    for (int c : corner) outCount += inside[static_cast<size_t>(c)] ? 0 : 1;
    if (outCount == 3) continue;
    SubLists& l = lists[s];
    int n[3];
    for (int i = 0; i < 3; ++i) {
      int& slot = newOf[static_cast<size_t>(corner[i])];
      if (slot < 0) {
        // An outside corner gets the next free number when first met and keeps it for later
        // triangles; with 4 inside vertices the first one becomes 4.
        slot = next++;
        added.push_back(corner[i]);
      }
      n[i] = slot;
      l.kept.push_back(slot);
    }
    if (outCount == 1) {
      for (int i = 0; i < 3; ++i) (inside[static_cast<size_t>(corner[i])] ? l.oneOutIn : l.oneOut).push_back(n[i]);
    } else if (outCount == 2) {
      for (int i = 0; i < 3; ++i) (inside[static_cast<size_t>(corner[i])] ? l.twoOutIn : l.twoOut).push_back(n[i]);
    }
  }
  // Must follow the order of numbering above, so that OldOf(n) finds the old vertex of each new
  // number.
  for (int k : added) map.Add(k);
  const int total = map.Count();
  const bool shell = typeBackWall == TypeBackWall::thin || typeBackWall == TypeBackWall::fat;

  if (shell) {
    for (SubLists& l : lists) {
      const size_t front = l.kept.size();
      l.kept.reserve(front * 2);
      // Back faces use the vertex copies at n + total, and walking backwards flips their winding:
      // {0, 1, 2} with total 10 adds {12, 11, 10}.
      for (size_t i = front; i-- > 0;) l.kept.push_back(l.kept[i] + total);
    }
  }

  Partners partners(total);
  // Two-out triangles go first because Record keeps the first partner; the one-out pass below only
  // fills corners still unpaired.
  for (const SubLists& l : lists)
    for (size_t j = 0; j < l.twoOutIn.size(); ++j) PairTwoOut(l, j, partners);
  for (const SubLists& l : lists)
    for (size_t m = 0; m < l.oneOut.size(); ++m) partners.CatTreugolnik2(l.oneOutIn[2 * m + 1], l.oneOut[m]);

  if (typeBackWall == TypeBackWall::fat) {
    for (SubLists& l : lists) {
      for (size_t j = 0; j < l.twoOutIn.size(); ++j) {
        const int A = l.twoOut[2 * j], B = l.twoOut[2 * j + 1], A2 = A + total, B2 = B + total;
        // Joins the cut edge A-B to its back copy with a quad, written in both windings so it
        // shows from either side. This runs after the mirroring above, which would otherwise
        // duplicate the walls too.
        l.kept.insert(l.kept.end(), {A, B, A2, B, B2, A2, B, A, A2, B2, B, A2});
      }
    }
  }

  ParamMeshBreakOb r;
  size_t start = 0;
  r.newSubMesh.reserve(lists.size());
  for (const SubLists& l : lists) {
    r.newTriangles.insert(r.newTriangles.end(), l.kept.begin(), l.kept.end());
    // A sub-mesh with no triangles left still gets its empty range, so the sub-mesh numbers stay
    // those of the old mesh.
    r.newSubMesh.push_back({static_cast<int>(start), static_cast<int>(l.kept.size())});
    start += l.kept.size();
  }

  const size_t count = static_cast<size_t>(total) * (shell ? 2 : 1);
  r.newVertices.assign(count, Vec3{});
  r.newUV1.assign(count, Vec2{});
  for (int n = 0; n < total; ++n) {
    const size_t k = static_cast<size_t>(map.OldOf(n));
    r.newVertices[static_cast<size_t>(n)] = positions[k];
    if (k < oldMesh.uv.size()) r.newUV1[static_cast<size_t>(n)] = oldMesh.uv[k];
  }

  for (const Partners::Pair& pair : partners.Pairs()) {
    // Each pair draws its own random share, in recording order; rovno_5 draws none. An outside
    // corner at x = 4 with its partner at x = 2 and t = 0.5 ends at x = 3. Partners are inside
    // vertices and never move here, so one pull cannot affect another.
    float t = razrezaem == Razrezaem::rovno_5 ? 0.5f : rand.Float(0.3f, 0.7f);
    t = engine::Clamp01(t);
    Vec3& o = r.newVertices[static_cast<size_t>(pair.out)];
    o = o + (r.newVertices[static_cast<size_t>(pair.in)] - o) * t;
  }

  if (shell) {
    const bool fat = typeBackWall == TypeBackWall::fat;
    // Moves a coordinate toward the mesh origin's plane, not the piece's centre: with width 0.1, 2
    // becomes 1.9 and -2 becomes -1.9. Copying after the pull gives the back the same cut outline.
    auto inset = [&](float c) { return c < 0 ? c + widthWall : c - widthWall; };
    for (size_t n = 0; n < static_cast<size_t>(total); ++n) {
      Vec3 v = r.newVertices[n];
      if (fat) v = {inset(v.x), inset(v.y), inset(v.z)};
      r.newVertices[static_cast<size_t>(total) + n] = v;
      r.newUV1[static_cast<size_t>(total) + n] = r.newUV1[n];
    }
  }

  // Extreme points: the trackers start beyond every finite coordinate, so a piece anywhere in the
  // mesh's space finds its true extremes; an untouched tracker leaves its point at zero.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  float lo[3] = {kInf, kInf, kInf}, hi[3] = {-kInf, -kInf, -kInf};
  Vec3 loPt[3] = {}, hiPt[3] = {};
  for (const Vec3& v : r.newVertices) {
    const float c[3] = {v.x, v.y, v.z};
    for (int a = 0; a < 3; ++a) {
      // The comparison is strict, so the first vertex wins a tie, and one vertex may be the
      // extreme on several axes.
      if (c[a] < lo[a]) lo[a] = c[a], loPt[a] = v;
      if (c[a] > hi[a]) hi[a] = c[a], hiPt[a] = v;
    }
  }
  if (isChangeCenter) {
    // This is the middle of the bounding box: x from 2 to 6 gives 4, and the vertices then run
    // from -2 to 2. The fragment puts the offset back as its child's local position.
    r.offsetCenter = {(loPt[0].x + hiPt[0].x) / 2, (loPt[1].y + hiPt[1].y) / 2, (loPt[2].z + hiPt[2].z) / 2};
    for (Vec3& v : r.newVertices) v -= r.offsetCenter;
  }
  for (int a = 0; a < 3; ++a) {
    // These points were copied before the vertices were recentred, so the offset has to come off
    // here as well.
    r.verticesForCol[static_cast<size_t>(a)] = loPt[a] - r.offsetCenter;
    r.verticesForCol[static_cast<size_t>(a + 3)] = hiPt[a] - r.offsetCenter;
  }
  return r;
}

void BreakMeshBuilder::WriteMesh(const ParamMeshBreakOb& piece, engine::Mesh& mesh) {
  mesh.Clear();
  mesh.SetVertices(piece.newVertices);
  mesh.triangles = piece.newTriangles;
  mesh.SetSubMeshes(piece.newSubMesh);
  mesh.SetUVs(piece.newUV1);
  // The piece carries no normals, so they are computed from the vertices and triangles just set.
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  mesh.Optimize();
}

}  // namespace zonehold
