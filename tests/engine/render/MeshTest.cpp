// The editable mesh (sub-meshes, normals, bounds, checks) and how a mesh renderer draws it.
#include <gmock/gmock.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestSupport.h"

using namespace engine;
using render_test::Near;
using ::testing::ElementsAre;

namespace {

Material Colored(Color c) {
  Material m;
  m.color = c;
  return m;
}

// Four outward-wound faces over vertices 0 to 3, 12 indices in all. Vertex 4 at (2, 2, 2) belongs
// to no face; the normal, bounds and check tests below rely on it staying unused.
Mesh Tetra() {
  Mesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 2, 2}};
  m.triangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  return m;
}

TEST(Mesh, SubMeshesShareOneIndexList) {
  Mesh m = Tetra();
  EXPECT_EQ(m.SubMeshCount(), 1);  // no descriptors: the whole list
  EXPECT_EQ(m.SubMesh(0).indexCount, 12);
  // Without descriptors the whole list counts as sub-mesh 0, so this call replaces all 12 indices
  // and leaves the one descriptor {0, 6}.
  m.SetTriangles(std::vector<int>{0, 2, 1, 0, 1, 3});
  EXPECT_THAT(m.subMeshes, ElementsAre(SubMeshDescriptor{0, 6}));
  // An index equal to the current count adds a sub-mesh behind the others: this one starts at 6,
  // the next at 9.
  ASSERT_TRUE(m.SetTriangles(std::vector<int>{0, 3, 2}, 1));   // appended
  ASSERT_TRUE(m.SetTriangles(std::vector<int>{1, 2, 3}, 2));
  // Replacing a middle sub-mesh with more indices moves the later ones along.
  ASSERT_TRUE(m.SetTriangles(std::vector<int>{0, 3, 2, 1, 2, 3}, 1));
  // Sub-mesh 1 grew from 3 to 6 indices, so the start of sub-mesh 2 moves from 9 to 12 while its
  // contents stay the same.
  EXPECT_THAT(m.subMeshes, ElementsAre(SubMeshDescriptor{0, 6}, SubMeshDescriptor{6, 6}, SubMeshDescriptor{12, 3}));
  EXPECT_THAT(m.Indices(2), ElementsAre(1, 2, 3));
  EXPECT_THAT(m.Indices(1), ElementsAre(0, 3, 2, 1, 2, 3));
  // Only sub-meshes 0 to 2 exist, and writing number 5 would leave a gap, so the call is refused;
  // the empty Problem below shows the mesh is still sound.
  EXPECT_FALSE(m.SetTriangles(std::vector<int>{0, 1, 2}, 5));
  EXPECT_TRUE(m.Indices(7).empty());
  EXPECT_EQ(m.Problem(), "");
  m.Optimize();  // keeps every order
  EXPECT_THAT(m.Indices(2), ElementsAre(1, 2, 3));
  m.Clear();
  // Unlike the fresh mesh above, which had no descriptors but did have indices, an emptied mesh
  // has no implicit sub-mesh.
  EXPECT_EQ(m.SubMeshCount(), 0);
  EXPECT_EQ(m.bounds, Bounds{});
}

TEST(Mesh, NormalsFollowTheFacesAndBoundsEveryVertex) {
  Mesh box = Mesh::Box({2, 4, 6}, {1, 0, 0});
  // Kept as the reference, because the recalculation overwrites the normals in place.
  std::vector<Vec3> given = box.normals;
  box.RecalculateNormals();
  ASSERT_EQ(box.normals.size(), given.size());
  for (size_t i = 0; i < given.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Vec3::Distance(box.normals[i], given[i]), 0, 1e-5);
  }
  // Shared corners average their faces by area; an unused vertex gets none.
  Mesh t = Tetra();
  t.RecalculateNormals();
  EXPECT_NEAR(t.normals[1].Length(), 1, 1e-5);
  // No face adds to vertex 4, so its sum has zero length; it must stay zero rather than become NaN
  // through normalising.
  EXPECT_EQ(t.normals[4], Vec3{});
  // The faces at vertex 0 point along -x, -y and -z with area 1/2 each, so their sum (-0.5, -0.5,
  // -0.5) normalises to -0.577 on each axis.
  EXPECT_NEAR(t.normals[0].x, -1 / std::sqrt(3.0f), 1e-5);  // three equal faces, all pointing away
  t.RecalculateBounds();
  EXPECT_EQ(t.bounds.Min(), (Vec3{0, 0, 0}));
  // Vertex 4 counts although no triangle uses it; the four used vertices alone would end at (1, 1,
  // 1).
  EXPECT_EQ(t.bounds.Max(), (Vec3{2, 2, 2}));
  EXPECT_EQ(t.bounds.Size(), (Vec3{2, 2, 2}));
  EXPECT_EQ(t.bounds.center, (Vec3{1, 1, 1}));
  // The quad faces the default camera (-z).
  Mesh q = Mesh::Quad({1, 1});
  q.RecalculateNormals();
  EXPECT_EQ(q.normals[0], (Vec3{0, 0, -1}));
}

TEST(Mesh, ProblemNamesWhatDoesNotFit) {
  const float nan = std::nanf("");
  // Each spoil breaks a fresh Tetra in one way, and want is a part of the expected message. For
  // example, index 5 is one past the last of 5 vertices, and the descriptor {6, 9} ends at 15 in a
  // list of 12.
  struct Case {
    const char* want;
    std::function<void(Mesh&)> spoil;
  } cases[] = {
      {"", [](Mesh&) {}},
      {"not a multiple of 3", [](Mesh& m) { m.triangles.push_back(0); }},
      {"outside 5 vertices", [](Mesh& m) { m.triangles[0] = 5; }},
      {"outside 5 vertices", [](Mesh& m) { m.triangles[0] = -1; }},
      {"UVs for 5 vertices", [](Mesh& m) { m.uv.resize(2); }},
      {"normals for 5 vertices", [](Mesh& m) { m.normals.resize(4); }},
      {"sub-mesh 1 covers", [](Mesh& m) { m.subMeshes = {{0, 6}, {6, 9}}; }},
      {"sub-mesh 0 covers", [](Mesh& m) { m.subMeshes = {{-3, 3}}; }},
      {"sub-mesh 0 has 4 indices", [](Mesh& m) { m.subMeshes = {{0, 4}}; }},
      {"vertex 2 is not a finite point", [nan](Mesh& m) { m.vertices[2].y = nan; }},
      {"UV 1 is not finite", [nan](Mesh& m) { m.uv.assign(5, {}); m.uv[1].x = INFINITY; }},
      {"normal 0 is not finite", [nan](Mesh& m) { m.normals.assign(5, {}); m.normals[0].z = nan; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    Mesh m = Tetra();
    c.spoil(m);
    // The empty case needs an exact comparison, since every string contains the empty one.
    if (*c.want)
      EXPECT_THAT(m.Problem(), ::testing::HasSubstr(c.want));
    else
      EXPECT_EQ(m.Problem(), "");
  }
}

TEST(Mesh, MaterialVectorsByName) {
  Material m;
  // "_Color" reaches the color field itself; other names are stored under their name, and one
  // never set reads as clear.
  m.SetVector("_Color", {0.1f, 0.2f, 0.3f, 0});
  EXPECT_EQ(m.color, (Color{0.1f, 0.2f, 0.3f, 0}));
  m.SetVector("_Tint", {1, 2, 3, 4});
  EXPECT_EQ(m.GetVector("_Tint"), (Color{1, 2, 3, 4}));
  EXPECT_EQ(m.GetVector("_Nothing"), Color::Clear());
}

TEST(MeshRendererSharing, OwnMeshAndMaterialsAreCopiedOnce) {
  testing_support::TestRuntime rt;
  Scene& scene = rt.EmptyScene();
  auto shared = std::make_shared<const Mesh>(Mesh::Quad({1, 1}));
  auto materials = std::make_shared<const std::vector<Material>>(1, Colored(Color::Black()));
  auto& a = scene.CreateObject("a").AddComponent<MeshRenderer>();
  auto& b = scene.CreateObject("b").AddComponent<MeshRenderer>();
  for (MeshRenderer* r : {&a, &b}) {
    r->SetMesh(shared);
    r->SetSharedMaterials(materials);
  }
  // The first call gives the renderer a private copy and later calls return that same object, so
  // edits add up and a held reference stays the mesh in use.
  Mesh& own = a.OwnMesh();
  EXPECT_EQ(&own, &a.OwnMesh());  // once
  own.vertices[0].x = 9;
  EXPECT_NE(shared->vertices[0].x, 9);
  EXPECT_EQ(b.GetMesh(), shared);
  EXPECT_EQ(a.GetMesh().get(), &own);
  // Writing through material() must leave the shared list alone, as b still reads from it.
  a.material().color = Color::White();
  EXPECT_EQ(b.SharedMaterials()[0].color, Color::Black());
  EXPECT_EQ(materials->at(0).color, Color::Black());
  EXPECT_EQ(&a.Materials(), &a.Materials());
}

// A perspective camera at (0, 0, -10) looking along +z: the origin is the picture's centre.
Camera& Front(Scene& scene) {
  Object& o = scene.CreateObject("camera");
  o.transform().SetPosition({0, 0, -10});
  auto& cam = o.AddComponent<Camera>();
  cam.projection = Camera::Projection::Perspective;
  // In the square 200-pixel picture, half the view at distance 10 is 10 * tan(20°) = 3.64 units,
  // so a unit at the origin spans about 27 pixels.
  cam.fieldOfView = 40;
  cam.background = Color::Black();
  return cam;
}

MeshRenderer& Draw(Scene& scene, Mesh mesh, Vec3 at, std::vector<Material> mats) {
  Object& o = scene.CreateObject("mesh");
  o.transform().SetPosition(at);
  auto& r = o.AddComponent<MeshRenderer>();
  r.SetMesh(std::move(mesh));
  r.SetSharedMaterials(std::make_shared<const std::vector<Material>>(std::move(mats)));
  return r;
}

TEST(MeshRendererDraw, BackFacesAreCulledUnlessTwoSided) {
  render_test::World w;
  Scene& scene = w.Scene();
  Front(scene);
  Mesh away = Mesh::Quad({2, 2});
  // Reversing the whole list turns each triple around as well, which flips the winding: a b c d e
  // f becomes f e d c b a.
  std::reverse(away.triangles.begin(), away.triangles.end());  // faces +z, away from the camera
  MeshRenderer& r = Draw(scene, away, {}, {Colored(Color::White())});
  w.rt->Step();
  EXPECT_TRUE(Near(w.Pixel(100, 100), Color::Black()));
  r.material().twoSided = true;
  w.rt->Step();
  EXPECT_TRUE(Near(w.Pixel(100, 100), Color::White()));  // its back, shaded as a face turned this way
}

TEST(MeshRendererDraw, TrianglesGoFarToNearAndEachSubMeshTakesItsMaterial) {
  render_test::World w;
  Scene& scene = w.Scene();
  Front(scene);
  // Two squares in one mesh: the near one (z = -1) listed first, the far one (z = 1) second.
  Mesh m = Mesh::Quad({2, 2}, {0, 0, -1});
  Mesh far = Mesh::Quad({4, 4}, {0, 0, 1});
  // The far square's indices count from its own first vertex, so they are shifted by the near
  // square's vertex count, taken before the append.
  int base = static_cast<int>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), far.vertices.begin(), far.vertices.end());
  // Only positions are appended, and UVs that no longer match the vertex count would be a Problem.
  m.uv.clear();
  std::vector<int> farTris;
  for (int i : far.triangles) farTris.push_back(i + base);
  // A copy, because SetTriangles rewrites m.triangles.
  std::vector<int> nearTris = m.triangles;
  m.SetTriangles(nearTris);
  m.SetTriangles(farTris, 1);
  const Color red = Color::Rgba8(220, 30, 30), green = Color::Rgba8(30, 200, 40);
  Draw(scene, m, {}, {Colored(red), Colored(green)});
  w.rt->Step();
  EXPECT_TRUE(Near(w.Pixel(100, 100), red));  // the near square covers the far one
  // The near square, 9 units away, reaches about 31 pixels from the centre and the far one, 11
  // away, about 50; 42 pixels out, only the far one shows.
  EXPECT_TRUE(Near(w.Pixel(100, 142), green));
}

TEST(MeshRendererDraw, FacesAreShadedByTheirNormals) {
  render_test::World w;
  Scene& scene = w.Scene();
  Camera& cam = Front(scene);
  cam.transform().SetPosition({-4, 6, -10});
  // Looks from the camera's position straight at the origin, so the box's -z, +y and -x sides are
  // all in view.
  cam.transform().SetRotation(Quat::LookRotation(Vec3{4, -6, 10}));
  Draw(scene, Mesh::Box({3, 3, 3}), {}, {Colored(Color::White())});
  w.rt->Step();
  // The top, the front and the left side of the box each show one shade.
  Color front = w.Pixel(100, 80), top = w.Pixel(100, 128), left = w.Pixel(75, 95);
  EXPECT_TRUE(Near(front, Color::White()));
  EXPECT_LT(top.r, 0.95f);
  EXPECT_GT(top.r, left.r + 0.05f);
  // The background is black, so this also shows that the sample hit the box.
  EXPECT_GT(left.r, 0.3f);
}

}  // namespace
