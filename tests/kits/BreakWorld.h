/*
 * Builds a small physics scene for tests to break objects in, and cuts a ready-made set of
 * fragment meshes. SetUp registers two templates and makes the scene and ground before a test body
 * runs. A test then calls Pool, which creates the factory object and resolves the factory from the
 * scene's container, so factory and installer are null until that call. Pieces needs no scene, and
 * Steps moves the world on by whole fixed steps.
 */
#pragma once
// A world with 3D physics, a ground and a pool of fragments, for the breaking kit's tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/MeshRenderer.h"
#include "kits/breaking/BreakMeshBuilder.h"
#include "kits/breaking/BreakObFactory.h"
#include "kits/breaking/BreakOb_goZ.h"
#include "kits/breaking/BreakOb_std.h"
#include "support/TestRuntime.h"

namespace break_test {

using engine::Mesh;
using engine::Object;
using engine::Quat;
using engine::Vec3;
using zonehold::AbstractBreakOb;
using zonehold::ParamBreakObFactory;
using zonehold::ParamMeshBreakOb;

// A world with 3D physics, a ground, and a pool of fragments of either kind.
class BreakWorld : public ::testing::Test {
 protected:
  testing_support::TestRuntime rt;
  // Members are initialised in the order they are declared, so rt has to stay above this line.
  engine::Physics3D* physics = &engine::Physics3D::Install(rt.runtime);
  engine::Scene* scene = nullptr;
  AbstractBreakOb::Factory* factory = nullptr;
  zonehold::BreakObFactory* installer = nullptr;

  void SetUp() override {
    // Captures goZ by value because the registered templates outlive this call; the two differ
    // only in the component on the root.
    auto recipe = [](bool goZ) {
      return [goZ](Object& root, const nlohmann::json&) {
        if (goZ)
          root.AddComponent<zonehold::BreakOb_goZ>();
        else
          root.AddComponent<zonehold::BreakOb_std>();
        Object& piece = root.scene().CreateObject("piece", &root);
        piece.AddComponent<engine::Body3D>(engine::BodyType3D::Kinematic);
        piece.AddComponent<engine::MeshCollider3D>();
        piece.AddComponent<engine::MeshRenderer>();
      };
    };
    rt.runtime.RegisterTemplate("BreakOb", recipe(false));
    rt.runtime.RegisterTemplate("BreakOb_goZ", recipe(true));
    scene = &rt.EmptyScene();
    Object& ground = scene->CreateObject("ground");
    // The box is 1 high and centred at y -0.5, which puts its top face at y 0.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::Body3D>(engine::BodyType3D::Static);
    ground.AddComponent<engine::BoxCollider3D>().SetSize({40, 1, 40});
  }

  // The prefab must be one of the two names registered in SetUp. A second call repoints factory
  // and installer at the newer pool.
  AbstractBreakOb::Factory& Pool(const char* prefab = "BreakOb") {
    Object& o = scene->CreateObject(prefab + std::string(" pool"));
    installer = &o.AddComponent<zonehold::BreakObFactory>(2);
    installer->PrefabBreakOb = prefab;
    // Has to run before the Resolve below, which looks up what is bound here.
    installer->InstallBindings(scene->container());
    return *(factory = &scene->container().Resolve<AbstractBreakOb::Factory>());
  }

  // The eight pieces of a turned box broken by a 2 x 2 x 2 grid, each its own fragment mesh.
  static std::vector<ParamMeshBreakOb> Pieces() {
    // Corners lie at 0.5 on each axis, so after the turn none is more than about 0.87 from the
    // centre and the grid from -1 to 1 still encloses the box.
    Mesh box = Mesh::Box({1, 1, 1});
    const Quat turn = Quat::Euler({30, 40, 10});
    for (Vec3& v : box.vertices) v = turn * v;
    std::vector<ParamMeshBreakOb> out;
    engine::RandomStreams streams{3};
    zonehold::Rand rand{streams};
    for (int i = 0; i < 8; ++i) {
      // Bits 0, 1 and 2 of i pick the lower or upper half on x, y and z. For i = 5, lo is (0, -1,
      // 0) and the cell ends at (1, 0, 1).
      const Vec3 lo{i & 1 ? 0.f : -1.f, i & 2 ? 0.f : -1.f, i & 4 ? 0.f : -1.f};
      auto map = zonehold::BreakMeshBuilder::Get_VerticesOldNew(box.vertices, lo, lo + Vec3{1, 1, 1});
      if (map.Empty()) continue;
      auto piece = zonehold::BreakMeshBuilder::CreatMesh(box, map, zonehold::Razrezaem::random_3_7,
                                                         zonehold::TypeBackWall::fat, true, 0.1f, rand);
      // Cells with no mesh, or whose collider points are not solid, are left out, so callers
      // should go by the size of the result.
      if (piece && AbstractBreakOb::Solid(piece->verticesForCol)) out.push_back(*piece);
    }
    return out;
  }
  void Steps(int n) {
    // n counts fixed steps, not seconds or frames.
    for (int i = 0; i < n; ++i) rt.Step(rt.runtime.time().fixedDeltaTime);
  }
};


}  // namespace break_test
