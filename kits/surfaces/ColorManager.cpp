/*
 * Gives the registered renderers a new material in one of their slots, using one random index for
 * them all. AddColor registers its entry on creation and the manager draws in OnStart, so an entry
 * that arrives after the draw keeps its material until Set_RandomMaterial is called again.
 */
#include "kits/surfaces/ColorManager.h"

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "framework/util/ArrayExtensions.h"
#include "kits/surfaces/AddColor.h"

namespace zonehold {

void ColorManager::Reg_ObjColor(const std::any& objColor) {
  // The pointer form of any_cast gives null for another type instead of throwing.
  const ObjColor* entry = std::any_cast<ObjColor>(&objColor);
  if (!entry) {
    engine::Log::Warning("ColorManager.Reg_ObjColor: the value is not a ColorManager::ObjColor; ignored");
    return;
  }
  objColorS = ArrayExtensions::Add(objColorS, *entry);
}

void ColorManager::Set_RandomMaterial() {
  if (objColorS.empty()) return;
  // The first entry sets the range for all: if it has four alternatives and index 3 is drawn, an
  // entry with three is skipped.
  int index = rand().Int(static_cast<int>(objColorS[0].otherMaterials.size()));
  for (size_t i = 0; i < objColorS.size(); ++i) {
    ObjColor& e = objColorS[i];
    if (index >= static_cast<int>(e.otherMaterials.size())) {
      engine::Log::Warning("ColorManager: entry {} has {} alternatives, none of index {}; skipped", i,
                           e.otherMaterials.size(), index);
      continue;
    }
    engine::MeshRenderer* renderer = e.myRenderer.Get();
    if (!renderer) {
      engine::Log::Warning("ColorManager: entry {} has no renderer (or it was destroyed); skipped", i);
      continue;
    }
    // This is a copy, so the renderer is untouched until the whole list is assigned back below.
    std::vector<engine::Material> mats = renderer->Materials();
    if (e.nMaterial < 0 || e.nMaterial >= static_cast<int>(mats.size())) {
      engine::Log::Warning("ColorManager: entry {} names material slot {} of {}; skipped", i, e.nMaterial, mats.size());
      continue;
    }
    mats[size_t(e.nMaterial)] = e.otherMaterials[size_t(index)];
    renderer->Materials() = mats;
  }
}

void AddColor::Inject(engine::Container& c) {
  colorManager = &c.Resolve<IColorManager>();
}

void AddColor::OnCreate() {
  colorManager->Reg_ObjColor(ColorManager::ObjColor{object().GetComponent<engine::MeshRenderer>(), nMaterial, otherMaterials});
}

}  // namespace zonehold
