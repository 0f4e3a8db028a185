/*
 * Carries out cuts on a target's mesh. Each operation reads the mesh into a working copy, cuts
 * that copy with Fun_CatMesh, closes or flattens the cut where needed, and hands the result to
 * Apply for a new piece or for the target itself. The cut has to come before the hole steps, which
 * work on the records it leaves. Refusals and a failed piece creation return before the target is
 * written to. The extra material from CutMaterials pairs with the sub-mesh that Fill_hole or
 * CreatNewSub_from_CrushHole appends.
 */
#include "kits/cutting/SplitManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Collider3D.h"
#include "kits/cutting/Fun_CatMesh.h"
#include "kits/cutting/Fun_Collider.h"
#include "kits/cutting/Fun_Mesh.h"

namespace zonehold {

using engine::Object;

// Success also guarantees the renderer and mesh pointers that CutMaterials and MaxOnAxis
// dereference without a test, so callers must run this first.
std::optional<SplitMeshInfo> SplitManager::Read(ISplitTarget& target, std::initializer_list<float> planes) {
  Object& o = target.Get_GameObject();
  engine::MeshRenderer* filter = target.Get_MeshFilter();
  if (!filter || !target.Get_Renderer() || !filter->GetMesh()) {
    engine::Log::Warning("{}: nothing to cut: no mesh renderer or no mesh", o.Path());
    return std::nullopt;
  }
  for (float p : planes)
    if (!std::isfinite(p)) {
      engine::Log::Warning("{}: nothing to cut: the plane {} is not a number", o.Path(), p);
      return std::nullopt;
    }
  const engine::Mesh& mesh = *filter->GetMesh();
  std::string problem = mesh.Problem();
  if (problem.empty() && mesh.triangles.empty()) problem = "the mesh has no triangles";
  if (!problem.empty()) {
    engine::Log::Warning("{}: nothing to cut: {}", o.Path(), problem);
    return std::nullopt;
  }
  return Fun_Mesh::Write_SplitMeshInfo(mesh);
}

Object* SplitManager::NewPiece(ISplitTarget& target) {
  Object& from = target.Get_GameObject();
  Object* made = nullptr;
  // An exception while the template is instantiated becomes a logged null, which callers turn into
  // their own empty result.
  try {
    made = &runtime().Instantiate(Prefab_PieceFood, nullptr, &from.scene());
  } catch (const std::exception& e) {
    engine::Log::Error("{}: no piece to cut into: {}", from.Path(), e.what());
    return nullptr;
  }
  Object& piece = *made;
  piece.transform().SetPosition(from.transform().Position());
  piece.transform().SetRotation(from.transform().Rotation());
  // The piece is drawn at the size of the part it was cut from.
  piece.transform().SetLocalScale(from.transform().LossyScale());
  return &piece;
}

std::vector<engine::Material> SplitManager::CutMaterials(ISplitTarget& target, float valueSplit) {
  // The list is a copy, so adding the cut material leaves the renderer's own list alone.
  std::vector<engine::Material> m = target.Get_Renderer()->SharedMaterials();
  m.push_back(target.Get_MaterialSplit(valueSplit));
  return m;
}

// The drawn shape and the collider shape are separate arguments because Crush_2piece gives them
// different proportions.
void SplitManager::Apply(Object& o, const SplitMeshInfo& drawn, const SplitMeshInfo& collider,
                         const std::vector<engine::Material>& materials) {
  if (auto* renderer = o.GetComponent<engine::MeshRenderer>()) {
    Fun_Mesh::Creat_mesh(drawn, renderer->OwnMesh());
    renderer->Materials() = materials;
  } else {
    engine::Log::Warning("{}: a cut piece without a mesh renderer shows nothing", o.Path());
  }
  if (auto* c = o.GetComponent<engine::MeshCollider3D>()) {
    engine::Mesh light;
    Fun_Collider::Creat_meshCollider_light(collider, light);
    // A piece with nothing in it (a cut at the mesh's top, an empty slab, a side with nothing) is a
    // result, not a fault: it has no collider shape.
    if (light.triangles.empty())
      c->ClearMesh();
    else
      c->SetMesh(light);
  }
}

float SplitManager::MaxOnAxis(ISplitTarget& target, KordinataSplit axis) {
  // Works on a full copy so that the bounds can be recomputed from the vertices without changing
  // the target's mesh.
  engine::Mesh mesh = *target.Get_MeshFilter()->GetMesh();
  mesh.RecalculateBounds();
  return AxisOf(mesh.bounds.Max(), axis);
}

Object* SplitManager::Cat_2part(ISplitTarget& target, KordinataSplit axis, float valueSplit) {
  auto upper = Read(target, {valueSplit});
  if (!upper) return nullptr;
  // Copied before the first cut, because cutting rewrites the info and the lower half needs the
  // whole mesh.
  SplitMeshInfo lower = *upper;
  // Read once, before Apply replaces the target's materials, so both halves get the same list with
  // one cut material added.
  const std::vector<engine::Material> materials = CutMaterials(target, valueSplit);
  // The piece is made before the target is changed, so a failure here leaves the target whole.
  Object* piece = NewPiece(target);
  if (!piece) return nullptr;
  Fun_CatMesh::OneSide_newVertices(*upper, axis, valueSplit, true);
  Fun_Mesh::Fill_hole(*upper, axis);
  Apply(*piece, *upper, *upper, materials);
  Fun_CatMesh::OneSide_newVertices(lower, axis, valueSplit, false);
  Fun_Mesh::Fill_hole(lower, axis);
  Apply(target.Get_GameObject(), lower, lower, materials);
  return piece;
}

Object* SplitManager::Crush_1piece(ISplitTarget& target, KordinataSplit axis, float valueSplit) {
  auto info = Read(target, {valueSplit});
  // The info is tested first because MaxOnAxis needs a mesh. The comparison is strict: with the
  // top at 2, a plane at 2.1 is refused, while one at exactly 2 goes on.
  if (!info || MaxOnAxis(target, axis) < valueSplit) return nullptr;
  const std::vector<engine::Material> materials = CutMaterials(target, valueSplit);
  Object* piece = NewPiece(target);
  if (!piece) return nullptr;
  Fun_CatMesh::OneSide_newVertices(*info, axis, valueSplit, true);
  // Flattening must precede the next step, which copies the band's vertices. Copies made earlier
  // would stay at the old height, since Crush_hole moves only the recorded cut vertices. The
  // height axis is YYY whichever axis was cut.
  Fun_Mesh::Crush_hole(*info, KordinataSplit::YYY, 0);
  Fun_Mesh::CreatNewSub_from_CrushHole(*info, axis);
  Apply(*piece, *info, *info, materials);
  return piece;
}

Object* SplitManager::Crush_2piece(ISplitTarget& target, KordinataSplit axis, float valueSplit_min,
                                   float valueSplit_max) {
  auto info = Read(target, {valueSplit_min, valueSplit_max});
  if (!info) return nullptr;
  // The plain materials suffice here, as neither cut is capped and no sub-mesh is appended.
  const std::vector<engine::Material> materials = target.Get_Renderer()->SharedMaterials();
  Object* piece = NewPiece(target);
  if (!piece) return nullptr;
  // The second cut works on what the first one left, so only the part between the planes remains.
  Fun_CatMesh::OneSide_newVertices(*info, axis, valueSplit_max, false);
  Fun_CatMesh::OneSide_newVertices(*info, axis, valueSplit_min, true);
  // Only the collider's copy is stretched, measured from the local origin: a vertex at (1, 0.5, 2)
  // moves to (1, 2.5, 1.6). The drawn mesh keeps its shape.
  SplitMeshInfo stretched = *info;
  Fun_Mesh::IncreaseCoordinate(stretched, KordinataSplit::YYY, 5);
  Fun_Mesh::IncreaseCoordinate(stretched, KordinataSplit::ZZZ, 0.8f);
  Apply(*piece, *info, stretched, materials);
  return piece;
}

bool SplitManager::Crush_3pieceMain(ISplitTarget& target, KordinataSplit axis, float valueSplit) {
  auto info = Read(target, {valueSplit});
  if (!info || MaxOnAxis(target, axis) < valueSplit) return false;
  // The material list is taken before Apply overwrites the one on the same renderer.
  const std::vector<engine::Material> materials = CutMaterials(target, valueSplit);
  Fun_CatMesh::OneSide_newVertices(*info, axis, valueSplit, false);
  Fun_Mesh::Fill_hole(*info, axis);
  Apply(target.Get_GameObject(), *info, *info, materials);
  return true;
}

}  // namespace zonehold
