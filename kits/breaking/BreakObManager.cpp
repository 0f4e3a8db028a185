/*
 * Turns one mesh into pooled fragments, box by box. Begin copies the mesh and lays out the boxes
 * in a Break, and MakeOne cuts one box into one fragment. RunImmediate loops over all boxes in one
 * call, while Advance stops early and is resumed by Update from the saved cursor. Vertices taken
 * by cubes collect in the Break, so BuildRemnant has to come after the last cube. A prepared break
 * leaves its results in its handle, and FinishStep, reached from both Advance and
 * BreakObject_LazyFinish, applies them.
 */
#include "kits/breaking/BreakObManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/MeshRenderer.h"
#include "kits/breaking/BreakMeshBuilder.h"
#include "kits/breaking/BreakObTarget.h"

namespace zonehold {

using engine::Object;
using engine::Vec3;

// The working values of one break, read when it starts.
struct BreakObManager::Break {
  std::shared_ptr<HandleLazyBreakOb> handle;  // null for an immediate break
  // Can outlive the object, so Advance tests it before each stretch; `target` is a component of
  // the same object and is read only after that test.
  engine::Handle<Object> gob;
  IBreakObTarget* target = nullptr;
  TypeBreakOb type = TypeBreakOb::part;
  // A copy: every box and the remnant are cut from the same source, whatever happens to the
  // object's own mesh between stretches.
  engine::Mesh mesh;
  std::vector<engine::Material> materials;
  Vec3 S{1, 1, 1};  // the object's scale with its parent's
  float L = 0;      // the box edge in mesh units
  std::vector<Vec3> centres;  // part: cube centres in order
  Vec3 gridMin{}, gridStep{};
  int gridN = 0;
  size_t cursor = 0;
  // Old indices taken by the cubes so far; a vertex on a face shared by two cubes appears twice.
  std::vector<int> Buf_ListAllVerticesOld;
  bool isOblomok = false;
  int BallWait = 0;
  uint64_t lastFrame = 0;

  size_t Count() const {
    return type == TypeBreakOb::part ? centres.size() : static_cast<size_t>(gridN) * gridN * gridN;
  }
};

BreakObManager::BreakObManager() : BreakObManager(false) {}
BreakObManager::BreakObManager(bool slab) : slab_(slab) { WantCallbacks(kUpdate); }
BreakObManager::~BreakObManager() = default;

// Has to run before the first break, because MakeOne uses the factory without a null test.
void BreakObManager::Inject(engine::Container& container) {
  AbstractService<IBreakObManager>::Inject(container);
  breakObFactory_ = &container.Resolve<AbstractBreakOb::Factory>();
}

// Each sweep hands its remaining reach to the next, so n = 1 gives only `c` and n = 2 gives 7
// centres: `c` and its six neighbours. With slabCount = 20 the offsets along Y and Z run to 19
// either way, which makes 39 * 39 = 1521 centres for every X column. An n of 0 or less gives none.
std::vector<Vec3> BreakObManager::PartCentres(Vec3 c, float L, int n, int slabCount) {
  std::vector<Vec3> out;
  const Vec3 X{L, 0, 0}, Y{0, L, 0}, Z{0, 0, L};
  auto poZ = [&](Vec3 q, int k) {
    if (slabCount > 0) k = slabCount;
    for (int l = 1; l < k; ++l) {
      out.push_back(q + Z * static_cast<float>(l));
      out.push_back(q - Z * static_cast<float>(l));
    }
  };
  auto poY = [&](Vec3 p, int m) {
    if (slabCount > 0) m = slabCount;
    for (int j = 0; j < m; ++j) {
      if (j == 0) {
        poZ(p, m);
        continue;
      }
      const Vec3 up = p + Y * static_cast<float>(j), down = p - Y * static_cast<float>(j);
      out.push_back(up);
      out.push_back(down);
      poZ(up, m - j);
      poZ(down, m - j);
    }
  };
  for (int i = 0; i < n; ++i) {
    if (i == 0) {
      out.push_back(c);
      poY(c, n);
      continue;
    }
    const Vec3 right = c + X * static_cast<float>(i), left = c - X * static_cast<float>(i);
    out.push_back(right);
    out.push_back(left);
    poY(right, n - i);
    poY(left, n - i);
  }
  return out;
}

// Undoes translation, then rotation, then scale. Without rotation, an object at x = 1 with S.x = 2
// maps a hit at x = 3 to (3 - 1) / 2 = 1. No component of S may be zero; Begin checks that before
// calling.
Vec3 BreakObManager::ImpactInMesh(Vec3 position, engine::Quat rotation, Vec3 S, Vec3 posMirBoom) {
  const Vec3 d = rotation.Inverse() * (posMirBoom - position);
  return {d.x / S.x, d.y / S.y, d.z / S.z};
}

namespace {

bool Usable(Vec3 s) {
  return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) && s.x != 0 && s.y != 0 && s.z != 0;
}

}  // namespace

// Returns null, after a warning, when there is nothing to cut; the object is not changed here in
// either case.
std::unique_ptr<BreakObManager::Break> BreakObManager::Begin(Object& gob, Vec3 posMirBoom, IBreakObTarget& target) {
  auto* renderer = gob.GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->GetMesh()) {
    engine::Log::Warning("{}: nothing to break: no mesh renderer or no mesh", gob.Path());
    return nullptr;
  }
  auto b = std::make_unique<Break>();
  b->mesh = *renderer->GetMesh();
  if (std::string p = b->mesh.Problem(); !p.empty() || b->mesh.triangles.empty()) {
    engine::Log::Warning("{}: nothing to break: {}", gob.Path(), p.empty() ? "the mesh has no triangles" : p);
    return nullptr;
  }
  const Vec3 own = gob.transform().LocalScale();
  const Vec3 parent = gob.Parent() ? gob.Parent()->transform().LocalScale() : Vec3{1, 1, 1};
  b->S = Vec3::Scale(own, parent);
  // The box length is in world units along X: 1.5 with an X scale of 3 gives 0.5 in the mesh. The
  // edge is equal on all mesh axes, so an uneven scale stretches the boxes in the world. A zero
  // scale gives a non-finite or NaN value here, which the next test rejects.
  b->L = target.LENGTH_POWER_BOX() / b->S.x;
  if (!Usable(b->S) || !std::isfinite(target.LENGTH_POWER_BOX()) || target.LENGTH_POWER_BOX() == 0 ||
      !std::isfinite(b->L)) {
    engine::Log::Warning("{}: nothing to break: scale {} and box length {} give no boxes", gob.Path(), b->S,
                         target.LENGTH_POWER_BOX());
    return nullptr;
  }
  b->gob = &gob;
  b->target = &target;
  b->type = target.TYPE_BREAK_OB();
  b->materials = renderer->SharedMaterials();
  b->lastFrame = runtime().time().frameCount;
  if (b->type == TypeBreakOb::part) {
    int n = target.COUNT_POWER_BOX();
    if (n > kMaxCountPowerBox) {
      engine::Log::Warning("{}: {} boxes asked for, {} made", gob.Path(), n, kMaxCountPowerBox);
      n = kMaxCountPowerBox;
    }
    const Vec3 at = ImpactInMesh(gob.transform().Position(), gob.transform().Rotation(), b->S, posMirBoom);
    b->centres = PartCentres(at, b->L, n, slab_ ? kSlabCount : 0);
  } else {
    b->mesh.RecalculateBounds();
    const engine::Bounds bounds = b->mesh.bounds;
    const Vec3 size = bounds.Size();
    // Only the X size picks the cell count, and all three axes share it. A size of (6, 3, 1.5)
    // with L = 2.5 gives ceil(2.4) = 3 cells per axis and a step of (2, 1, 0.5), so the grid fills
    // the bounds exactly.
    const float cells = std::ceil(size.x / b->L);
    // Clamped as a float before the cast, since a huge count would not fit an int; one above the
    // cap is kept so that the test below still notices the excess. A mesh flat along X gives 0
    // cells and no fragments.
    int N = cells > 0 ? static_cast<int>(std::min<float>(cells, kMaxCellsPerAxis + 1)) : 0;
    if (N > kMaxCellsPerAxis) {
      engine::Log::Warning("{}: a grid of {} cells per axis asked for, {} made", gob.Path(), cells, kMaxCellsPerAxis);
      N = kMaxCellsPerAxis;
    }
    b->gridN = N;
    b->gridMin = bounds.Min();
    if (N > 0) b->gridStep = size / static_cast<float>(N);
  }
  return b;
}

// Makes the fragment of the box at the cursor; false when the box holds no vertex or the builder
// refuses the piece. The object must be alive, and the caller moves the cursor.
bool BreakObManager::MakeOne(Break& b) {
  VerticesOldNew map;
  if (b.type == TypeBreakOb::part) {
    const Vec3 c = b.centres[b.cursor], h{b.L / 2, b.L / 2, b.L / 2};
    map = BreakMeshBuilder::Get_VerticesOldNew(b.mesh.vertices, c - h, c + h, b.Buf_ListAllVerticesOld);
  } else {
    const size_t N = static_cast<size_t>(b.gridN);
    // Reads the cursor as three digits in base N, with Z running fastest: for N = 3, cursor 14 is
    // cell (1, 1, 2).
    const Vec3 idx{static_cast<float>(b.cursor / (N * N)), static_cast<float>((b.cursor / N) % N),
                   static_cast<float>(b.cursor % N)};
    const Vec3 lo = b.gridMin + Vec3::Scale(idx, b.gridStep);
    map = BreakMeshBuilder::Get_VerticesOldNew(b.mesh.vertices, lo, lo + b.gridStep);
  }
  if (map.Empty()) return false;
  // Fragments are re-centred; the remnant is not, because it goes back into an object whose
  // transform stays put.
  auto piece = BreakMeshBuilder::CreatMesh(b.mesh, map, Razrezaem::random_3_7, b.target->TYPE_BACK_WALL_OSKOL(),
                                           true, b.target->WIDTH_WALL(), rand());
  if (!piece) return false;
  Object& gob = *b.gob.Get();
  // Cubes and grid cells alike take the object's scale with its parent's.
  AbstractBreakOb& frag = breakObFactory_->Create(ParamBreakObFactory(
      std::move(*piece), gob.transform().Position(), gob.transform().Rotation(), b.S, b.materials));
  // Parked fragments are also listed in the handle, which is where FinishStep finds them to show.
  if (b.handle) {
    frag.LazyStart();
    b.handle->ListBreakOb.Add(frag);
  } else {
    frag.ShowOnScane();
  }
  listActivBreakOb_.Add(frag);
  b.isOblomok = true;
  return true;
}

// Marks the taken vertices and numbers the others in index order, so repeats in the buffer do no
// harm: 5 vertices with {1, 3, 1} taken leave 0, 2, 4.
std::optional<ParamMeshBreakOb> BreakObManager::BuildRemnant(Break& b) {
  std::vector<char> taken(b.mesh.vertices.size(), 0);
  for (int k : b.Buf_ListAllVerticesOld) taken[static_cast<size_t>(k)] = 1;
  VerticesOldNew rest;
  for (size_t k = 0; k < taken.size(); ++k)
    if (!taken[k]) rest.Add(static_cast<int>(k));
  return BreakMeshBuilder::CreatMesh(b.mesh, rest, Razrezaem::random_3_7, b.target->TYPE_BACK_WALL_STAND(), false,
                                     b.target->WIDTH_WALL(), rand());
}

void BreakObManager::WriteRemnant(Object& gob, const ParamMeshBreakOb& stand) {
  if (auto* renderer = gob.GetComponent<engine::MeshRenderer>()) BreakMeshBuilder::WriteMesh(stand, renderer->OwnMesh());
  // The settings interface can only be read, so the shells are switched off just for objects whose
  // settings are a BreakObTarget.
  if (auto* settings = gob.GetComponent<BreakObTarget>()) {
    settings->typeBackWallOskol = TypeBackWall::not_;
    settings->typeBackWallStand = TypeBackWall::not_;
  }
}

void BreakObManager::RunImmediate(Break& b) {
  for (b.cursor = 0; b.cursor < b.Count(); ++b.cursor) MakeOne(b);
  Object& gob = *b.gob.Get();
  // Destroyed only after the loop, because each fragment takes its position and rotation from the
  // object.
  if (b.target->IS_NEED_DEL_OB()) {
    gob.Destroy();
    return;
  }
  // A whole break leaves no remnant, and a partial one that made no fragment leaves the object as
  // it was.
  if (b.type != TypeBreakOb::part || !b.isOblomok) return;
  if (auto stand = BuildRemnant(b)) {
    WriteRemnant(gob, *stand);
    if (slab_) {
      if (auto* collider = gob.GetComponent<engine::Collider3D>()) collider->SetTrigger(false);
      gob.SetLayer(kStandLayer);
    }
  }
}

void BreakObManager::BreakObject(Object& GOB, Vec3 posMirBoom) {
  auto* target = GOB.GetComponent<IBreakObTarget>();
  if (!target) return;
  if (target->TYPE_BREAK_OB() != TypeBreakOb::part && target->TYPE_BREAK_OB() != TypeBreakOb::all) {
    engine::Log::Warning("{}: unknown kind of break {}", GOB.Path(), static_cast<int>(target->TYPE_BREAK_OB()));
    return;
  }
  if (auto b = Begin(GOB, posMirBoom, *target)) RunImmediate(*b);
}

std::shared_ptr<HandleLazyBreakOb> BreakObManager::BreakObject_LazyStart(Object& GOB, Vec3 posMirBoom) {
  auto* target = GOB.GetComponent<IBreakObTarget>();
  if (!target) return nullptr;
  auto handle = std::make_shared<HandleLazyBreakOb>();
  handle->Init(target, GOB);
  if (target->TYPE_BREAK_OB() != TypeBreakOb::part && target->TYPE_BREAK_OB() != TypeBreakOb::all) {
    // Not registered: finishing it does nothing, and nothing waits for it.
    engine::Log::Warning("{}: unknown kind of break {}", GOB.Path(), static_cast<int>(target->TYPE_BREAK_OB()));
    return handle;
  }
  auto b = Begin(GOB, posMirBoom, *target);
  // This handle is not registered either, so finishing it later does nothing.
  if (!b) return handle;
  b->handle = handle;
  handlesLazy_.push_back(handle);
  // A short break may be fully built here; its working values then go at once and only the handle
  // stays pending.
  if (!Advance(*b)) running_.push_back(std::move(b));
  return handle;
}

bool BreakObManager::Advance(Break& b) {
  b.lastFrame = runtime().time().frameCount;
  if (!b.gob) {
    // The object went before its break was built: nothing is left to cut from.
    b.handle->isAllMeshRedy = true;
    FinishStep(b.handle);
    return true;
  }
  while (b.cursor < b.Count()) {
    const bool made = MakeOne(b);
    // Moved on before the possible return, so the next stretch starts at the following box.
    ++b.cursor;
    bool test = true;
    if (made)
      b.BallWait += 5;
    else if (b.type == TypeBreakOb::part)
      b.BallWait += 1;
    else
      b.BallWait += 1, test = false;
    // Five fragments end a stretch (25 points), as do four and an empty cube (21). Points from
    // empty grid cells still add up, so after 30 of them the next fragment ends it. Once the
    // caller has finished the break, no stretch ends early and the rest is built in one go.
    if (test && b.BallWait >= 21 && b.handle->isLazyActiv) {
      b.BallWait = 0;
      return false;
    }
  }
  if (b.type == TypeBreakOb::part && !b.target->IS_NEED_DEL_OB() && b.isOblomok) {
    if (auto stand = BuildRemnant(b)) {
      // Kept in the handle, not written yet: the object has to look whole until the finish.
      b.handle->paramMeshBreakOb_stand = std::move(*stand);
      b.handle->isMeshStand = true;
    }
  }
  b.handle->isAllMeshRedy = true;
  FinishStep(b.handle);
  return true;
}

void BreakObManager::Update() {
  const uint64_t frame = runtime().time().frameCount;
  for (size_t i = 0; i < running_.size(); ++i) {
    Break& b = *running_[i];
    if (b.lastFrame == frame) continue;  // started this frame: its first stretch has run
    // Only emptied here and erased after the loop, so the indices of the other breaks do not
    // shift.
    if (Advance(b)) running_[i].reset();
  }
  std::erase_if(running_, [](const std::unique_ptr<Break>& b) { return !b; });
}

bool BreakObManager::Pending(const HandleLazyBreakOb* handle) const {
  return std::any_of(handlesLazy_.begin(), handlesLazy_.end(),
                     [handle](const std::shared_ptr<HandleLazyBreakOb>& h) { return h.get() == handle; });
}

void BreakObManager::BreakObject_LazyFinish(const std::shared_ptr<HandleLazyBreakOb>& handle) {
  if (!handle || !Pending(handle.get())) return;
  // If boxes are still missing, FinishStep returns at once and the next Advance builds them all
  // and finishes.
  handle->isLazyActiv = false;
  FinishStep(handle);
}

void BreakObManager::FinishStep(const std::shared_ptr<HandleLazyBreakOb>& handle) {
  // Called on both events and passes on the later one; the pending test keeps a break from
  // finishing twice.
  if (!Pending(handle.get()) || !handle->isAllMeshRedy || handle->isLazyActiv) return;
  for (AbstractBreakOb* frag : handle->ListBreakOb.Live()) frag->LazyFinish_ShowOnScane();
  // The object is tested before its settings are read, as they are its component; when it is gone,
  // only the fragments are shown.
  if (Object* gob = handle->GOB.Get()) {
    if (handle->breakObTarget->IS_NEED_DEL_OB())
      gob->Destroy();
    else if (handle->isMeshStand)
      WriteRemnant(*gob, handle->paramMeshBreakOb_stand);
  }
  // `handle` must not refer to an element of this list, since erasing moves elements while they
  // are being compared with it.
  std::erase_if(handlesLazy_, [&](const std::shared_ptr<HandleLazyBreakOb>& h) { return h == handle; });
}

}  // namespace zonehold
