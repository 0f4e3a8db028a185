#pragma once
// A simple burst of particles: Play() throws `count` particles out from the object's position in the
// xy plane; each flies, falls with `gravity`, shrinks and fades over its lifetime, drawn as a square
// facing the camera. Particles live in world space (moving the object later does not move them).
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct BurstSettings {
  int count = 24;
  float speedMin = 1, speedMax = 3;  // world units per second
  float lifetime = 0.8f;             // seconds
  float sizeStart = 0.3f, sizeEnd = 0;
  Color colorStart = Color::White();
  Color colorEnd = Color::White().WithAlpha(0);
  Vec3 gravity;
  TextureId texture = 0;
  bool playOnEnable = false;
};

class ParticleBurst : public Renderer {
 public:
  ParticleBurst() { WantCallbacks(kUpdate); }

  BurstSettings settings;

  /// Emits `settings.count` particles.
  void Play() { Emit(settings.count); }
  void Emit(int count);
  void Clear() { particles_.clear(); }
  /// Reseeds the directions and speeds (a burst is reproducible from its seed).
  void Seed(uint32_t seed) { random_.seed(seed); }
  int AliveCount() const { return static_cast<int>(particles_.size()); }

  void OnEnable() override;
  void Update() override;
  void Draw(const CameraView& view, IDrawTarget& target) override;

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
  };
  /// Moves and ages every particle by `dt` seconds, dropping those past their lifetime.
  void Advance(float dt);

  std::vector<Particle> particles_;
  std::minstd_rand random_{1};
};

}  // namespace engine
