/*
 * Simulates and draws short-lived particles. Emitting appends them at the object's current
 * position, each update moves them and erases the expired, and drawing builds one quad per visible
 * particle and submits them all in a single call. Speed is fixed at emission, but gravity,
 * lifetime, sizes and colours are read live, so changing them affects particles already in flight.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleBurst::Emit(int count) {
  if (count <= 0) return;
  // The cap is per call; repeated calls can hold more particles in total.
  count = std::min(count, 10000);
  std::uniform_real_distribution<float> angle(0, 2 * kPi);
  // The distribution requires its lower bound first, so limits set the wrong way round are
  // swapped.
  std::uniform_real_distribution<float> speed(std::min(settings.speedMin, settings.speedMax),
                                              std::max(settings.speedMin, settings.speedMax));
  Vec3 origin = transform().Position();
  for (int i = 0; i < count; ++i) {
    float a = angle(random_), s = speed(random_);
    particles_.push_back({origin, {std::cos(a) * s, std::sin(a) * s, 0}, 0});
  }
}

void ParticleBurst::OnEnable() {
  Renderer::OnEnable();
  if (settings.playOnEnable) Play();
}

void ParticleBurst::Update() { Advance(time().deltaTime); }

void ParticleBurst::Advance(float dt) {
  float life = settings.lifetime;
  for (Particle& p : particles_) {
    // Velocity changes before position, so a step already feels its own gravity: speed 2, gravity
    // -10 and dt 0.1 give speed 1 and a move of 0.1.
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  // With a lifetime of zero or less, every particle goes on the first advance.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [&](const Particle& p) { return p.age >= life; }),
                   particles_.end());
}

void ParticleBurst::Draw(const CameraView& view, IDrawTarget& target) {
  if (particles_.empty()) return;
  ScreenProjector project = view.Projector(Mat4::Identity());
  Vec3 up = view.camera.transform().Up();
  float life = settings.lifetime > 0 ? settings.lifetime : 1;
  // These buffers are shared scratch; whatever an earlier renderer left would be drawn again.
  view.vertices.clear();
  view.indices.clear();
  for (const Particle& p : particles_) {
    Vec3 c = project(p.position);
    if (view.Perspective() && c.z < view.camera.nearClip) continue;
    float t = Clamp01(p.age / life);
    float size = Lerp(settings.sizeStart, settings.sizeEnd, t);
    // The on-screen half size: how far half the world size reaches across the screen there.
    Vec3 edge = project(p.position + up * (size / 2));
    float h = Vec2::Distance(c.xy(), edge.xy());
    if (h <= 0.01f) continue;
    Color col = Color::Lerp(settings.colorStart, settings.colorEnd, t);
    // Indices count from this particle's first vertex: the third quad starts at 8 and uses 8, 9,
    // 10 and 8, 10, 11.
    int a = static_cast<int>(view.vertices.size());
    view.vertices.push_back({{c.x - h, c.y + h}, col, {0, 0}});
    view.vertices.push_back({{c.x + h, c.y + h}, col, {1, 0}});
    view.vertices.push_back({{c.x + h, c.y - h}, col, {1, 1}});
    view.vertices.push_back({{c.x - h, c.y - h}, col, {0, 1}});
    view.indices.insert(view.indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
  }
  if (!view.indices.empty())
    target.DrawTriangles(view.vertices.data(), static_cast<int>(view.vertices.size()), view.indices.data(),
                         static_cast<int>(view.indices.size()), settings.texture);
}

}  // namespace engine
