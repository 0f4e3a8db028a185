/*
 * Keeps 32 layer names and, for each layer, a 32-bit mask of the layers it collides with. The
 * masks mirror each other: bit b of row a equals bit a of row b, because the constructor fills
 * every row and SetCollides then writes both sides. FromJson starts from the default table and
 * takes the names before the ignored pairs, since the pairs are looked up by name.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/EditorData.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Guards array accesses and shifts alike: shifting a 32-bit value by a negative count or by 32 or
// more is undefined.
bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kMaxLayers; }
}  // namespace

PhysicsLayers::PhysicsLayers() {
  names_[0] = "Default";
  collide_.fill(kAllLayers);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // An empty name marks a free slot; without this test "" would return the first free one.
  if (name.empty()) return -1;
  for (int i = 0; i < kMaxLayers; ++i)
    if (names_[i] == name) return i;
  return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
  static const std::string none;
  return InRange(layer) ? names_[layer] : none;
}

bool PhysicsLayers::SetName(int layer, std::string name) {
  if (!InRange(layer)) {
    Log::Warning("PhysicsLayers: layer {} is out of range for \"{}\"", layer, name);
    return false;
  }
  int used = NameToLayer(name);
  // An empty name is never found, so several slots can be cleared; giving a layer its own name
  // again succeeds.
  if (used >= 0 && used != layer) {
    Log::Warning("PhysicsLayers: \"{}\" already names layer {}", name, used);
    return false;
  }
  names_[layer] = std::move(name);
  return true;
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
  // Names on layers 0 and 3 give 1 | 8 = 9; with no known name the mask stays 0.
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int l = NameToLayer(n);
    if (l < 0)
      Log::Warning("PhysicsLayers: no layer named \"{}\"", n);
    else
      mask |= 1u << l;
  }
  return mask;
}

bool PhysicsLayers::Collides(int a, int b) const {
  return InRange(a) && InRange(b) && (collide_[a] >> b & 1u);
}

void PhysicsLayers::SetCollides(int a, int b, bool collide) {
  if (!InRange(a) || !InRange(b)) return;
  if (collide) {
    collide_[a] |= 1u << b;
    collide_[b] |= 1u << a;
  } else {
    collide_[a] &= ~(1u << b);
    collide_[b] &= ~(1u << a);
  }
}

uint32_t PhysicsLayers::CollisionMask(int layer) const { return InRange(layer) ? collide_[layer] : 0; }

PhysicsLayers PhysicsLayers::FromJson(const nlohmann::json& j, const std::string& file, DataReport& report) {
  PhysicsLayers out;
  auto problem = [&](const std::string& key, const std::string& what) {
    report.Problem(file + ": key \"" + key + "\" " + what + "; the entry is skipped");
  };
  if (!j.is_object()) {
    report.Problem(file + ": not an object; the default layers are used");
    return out;
  }
  // Each list is read whole here; the reader notes both keys as read.
  const DataReader r(j, file, report);
  if (const nlohmann::json* given = r.Member("layers")) {
    const auto& layers = *given;
    if (!layers.is_array()) {
      problem("layers", "is not an array");
    } else {
      if (layers.size() > static_cast<size_t>(kMaxLayers))
        problem("layers", "has more than " + std::to_string(kMaxLayers) + " entries");
      // The constructor's "Default" must go first, or a file that puts "Default" on another layer
      // would be reported as repeating it.
      out.names_[0].clear();
      for (size_t i = 0; i < layers.size() && i < static_cast<size_t>(kMaxLayers); ++i) {
        std::string key = "layers[" + std::to_string(i) + "]";
        if (!layers[i].is_string()) {
          problem(key, "is not a text");
          // The position is the layer number, so a skipped entry leaves its slot free and later
          // ones do not shift: in ["Default", 5, "Hero"], Hero is layer 2.
          continue;
        }
        std::string name = layers[i].get<std::string>();
        if (name.empty()) continue;
        if (out.NameToLayer(name) >= 0) {
          problem(key, "repeats the layer name \"" + name + "\"");
          continue;
        }
        out.names_[i] = std::move(name);
      }
      // Objects start on layer 0; it keeps its usual name when the file leaves it free.
      if (out.names_[0].empty() && out.NameToLayer("Default") < 0) out.names_[0] = "Default";
    }
  }
  if (const nlohmann::json* given = r.Member("ignore")) {
    const auto& ignore = *given;
    if (!ignore.is_array()) problem("ignore", "is not an array");
    for (size_t i = 0; ignore.is_array() && i < ignore.size(); ++i) {
      std::string key = "ignore[" + std::to_string(i) + "]";
      const auto& pair = ignore[i];
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
        problem(key, "is not a pair of layer names");
        continue;
      }
      std::string a = pair[0].get<std::string>(), b = pair[1].get<std::string>();
      // -2 means every layer, while -1 is NameToLayer's answer for an unknown name.
      int la = a == "*" ? -2 : out.NameToLayer(a);
      int lb = b == "*" ? -2 : out.NameToLayer(b);
      if (la == -1 || lb == -1) {
        problem(key, "names an unknown layer \"" + (la == -1 ? a : b) + "\"");
        continue;
      }
      // With Forest on layer 3, ["Forest", "*"] runs x = 3 against y = 0 to 31: row 3 becomes 0
      // and the other rows lose bit 3. Forest then ignores itself too, and slots without a name
      // are covered as well.
      for (int x = 0; x < kMaxLayers; ++x) {
        if (la != -2 && x != la) continue;
        for (int y = 0; y < kMaxLayers; ++y)
          if (lb == -2 || y == lb) out.SetCollides(x, y, false);
      }
    }
  }
  return out;
}

PhysicsLayers PhysicsLayers::Load(EditorData& data, const char* file) {
  auto j = data.Load(file);
  if (!j) return PhysicsLayers();
  return FromJson(*j, file, data.Report());
}

void PhysicsLayers::RegisterDataCheck(EditorData& data) {
  // Load reports into the editor data report that the check run collects.
  data.RegisterCheck("physics layers", [](EditorData& d) { Load(d, kDataFile); });
  data.RegisterCheck("3D physics layers", [](EditorData& d) { Load(d, kDataFile3D); });
}

}  // namespace engine
