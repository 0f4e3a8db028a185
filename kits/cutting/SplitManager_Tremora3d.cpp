/*
 * Copies a column out of one mesh into another, and animates a temporary bulge in a mesh. For the
 * animation, NewMesh_Anim stores the starting vertices and a weight for each, then queues two
 * tweens whose setter calls SetAnim with the current height. SetAnim rebuilds the vertices from
 * that stored state, which is shared by the whole service, so one shake runs at a time.
 */
#include "kits/cutting/SplitManager_Tremora3d.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/MeshRenderer.h"
#include "kits/cutting/Fun_CatMesh.h"
#include "kits/cutting/Fun_Mesh.h"

namespace zonehold {

using engine::Object;
using engine::Vec3;

void SplitManager_Tremora3d::Inject(engine::Container& container) {
  AbstractService<ISplitManager_Tremora3d>::Inject(container);
  // NewMesh_Anim uses this pointer without a test, so Inject must run before it. NewMesh does not
  // need it.
  tweens_ = &container.Resolve<engine::TweenManager>();
}

void SplitManager_Tremora3d::NewMesh(Object& GOB_oldMesh, Object& GOB_newMesh, Vec3 pointCentr, float width) {
  auto* from = GOB_oldMesh.GetComponent<engine::MeshRenderer>();
  auto* to = GOB_newMesh.GetComponent<engine::MeshRenderer>();
  if (!from || !from->GetMesh() || !to) {
    engine::Log::Warning("{}: no column to copy: a mesh renderer is missing", from ? GOB_newMesh.Path() : GOB_oldMesh.Path());
    return;
  }
  SplitMeshInfo info = Fun_Mesh::Write_SplitMeshInfo(*from->GetMesh());
  // Centre x 3 and width 2 keep x between 1 and 5, both ends excluded. The y limits are finite
  // too, so vertices at or beyond 10000 up or down are left out.
  if (!Fun_CatMesh::Diapozon_onlyOldVertices(info, {pointCentr.x - width, -10000, pointCentr.z - width},
                                             {pointCentr.x + width, 10000, pointCentr.z + width})) {
    engine::Log::Warning("{}: no column to copy: {}", GOB_oldMesh.Path(), Fun_Mesh::Problem(info));
    return;
  }
  Fun_Mesh::Creat_mesh(info, to->OwnMesh());
  if (auto* c = GOB_newMesh.GetComponent<engine::MeshCollider3D>()) c->SetMesh(to->OwnMesh());
}

void SplitManager_Tremora3d::NewMesh_Anim(Object& GOB_Mesh, Vec3 pointCentr, float width, float height, float dur,
                                          const engine::Curve& widthCurve) {
  // The running shake ends before the checks, so it stops even if the new object has no mesh. It
  // also must not call SetAnim while the stored state is replaced.
  mySequence.Kill();
  auto* renderer = GOB_Mesh.GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->GetMesh()) {
    engine::Log::Warning("{}: nothing to shake: no mesh renderer or no mesh", GOB_Mesh.Path());
    return;
  }
  from_Mesh = &GOB_Mesh;
  meshCollider = GOB_Mesh.GetComponent<engine::MeshCollider3D>();
  verticesBase = renderer->OwnMesh().vertices;
  verticesNow = verticesBase;
  countV = static_cast<int>(verticesBase.size());
  forceWhere.assign(verticesBase.size(), 0);
  for (size_t i = 0; i < verticesBase.size(); ++i) {
    const float dx = verticesBase[i].x - pointCentr.x, dz = verticesBase[i].z - pointCentr.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // The two end tests keep a width of 0 from reaching the division. With width 4, a vertex at
    // distance 1 gives 0.25, and the curve is read at 0.75.
    const float f = d <= 0 ? 0.0f : (d >= width ? 1.0f : d / width);
    forceWhere[i] = widthCurve.Evaluate(1 - f);
  }
  // The sequence belongs to the shaken object; it reaches this service by handle, so a service
  // that went first is simply no longer called.
  auto lift = std::make_shared<float>(0.0f);
  engine::Handle<SplitManager_Tremora3d> self = this;
  // Both tweens read and write one shared float, so the second can continue from the height the
  // first reached. The closures keep it alive after this method returns.
  auto get = [lift] { return *lift; };
  auto set = [lift, self](float v) {
    *lift = v;
    if (SplitManager_Tremora3d* s = self.Get()) s->SetAnim(v);
  };
  mySequence = tweens_->Sequence(GOB_Mesh);
  // A tenth of the time goes to the rise and the rest to the fall: 2 seconds split into 0.2 and
  // 1.8.
  mySequence.Append(tweens_->To(GOB_Mesh, get, set, height, dur * 0.1f));
  mySequence.Append(tweens_->To(GOB_Mesh, get, set, 0.0f, dur * 0.9f));
}

void SplitManager_Tremora3d::SetAnim(float value) {
  Object* o = from_Mesh.Get();
  auto* renderer = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer) return;
  engine::Mesh& mesh = renderer->OwnMesh();
  // The base positions and weights match the mesh by index, so a different vertex count ends the
  // step.
  if (mesh.vertices.size() != verticesBase.size()) return;  // rewritten since the shake began
  // Each step starts from the base positions, so offsets do not add up. A value of 2 and a weight
  // of 0.5 lift a vertex by 1.
  for (size_t i = 0; i < verticesBase.size(); ++i) verticesNow[i] = verticesBase[i] + Vec3{0, value * forceWhere[i], 0};
  mesh.SetVertices(verticesNow);
  mesh.RecalculateNormals();
  // The collider is given the mesh again at every step so that it follows the moving surface.
  if (engine::MeshCollider3D* c = meshCollider.Get()) c->SetMesh(mesh);
}

}  // namespace zonehold
