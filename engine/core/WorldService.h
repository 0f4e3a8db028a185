#pragma once
// A world service: an engine piece that serves a whole world (input, UI events, drawing, tasks and
// tweens, the platform stand-ins). This is the one way a service plugs into the frame:
//
//   service.Attach(world)  binds what it offers in the world's project container (Bind) and, when it
//                          has a stage, runs Run() in that stage of every frame;
//   service.Detach()       unbinds and leaves the frame; a service's destructor calls it (each
//                          derived class in its own destructor, while Unbind still works), and a world
//                          that is destroyed first detaches what is still attached (after its scenes
//                          closed, so they close with every service alive), newest first.
//
// Stages hold one service each and run in the world's stage list (Runtime.h), never in the order
// services attach. The game's own services (AbstractService) are scene components bound in their
// scene's container; they get frame time through component callbacks and the scene-state stack,
// not through a stage.
#include <string>

namespace engine {

class Container;
class Runtime;
enum class Stage;

class WorldService {
 public:
  virtual ~WorldService();
  WorldService(const WorldService&) = delete;
  WorldService& operator=(const WorldService&) = delete;

  /// Joins `world` (leaving the one it served first). A stage already held by another service is
  /// refused (logged): that service keeps it.
  void Attach(Runtime& world);
  void Detach();
  /// The world served, or null.
  Runtime* world() const { return world_; }
  const std::string& ServiceName() const { return name_; }

 protected:
  /// `stage`: the stage whose work Run() does; `hasStage` false for services without frame work.
  WorldService(std::string name, Stage stage, bool hasStage = true) : name_(std::move(name)), stage_(stage), hasStage_(hasStage) {}
  explicit WorldService(std::string name);

  /// Binds what the service offers in the project container.
  virtual void Bind(Container&) {}
  /// Withdraws what Bind bound.
  virtual void Unbind(Container&) {}
  /// The service's work in its stage, once a frame (once a fixed step for the Physics stage).
  virtual void Run() {}

 private:
  friend class Runtime;
  std::string name_;
  Stage stage_;
  bool hasStage_;
  Runtime* world_ = nullptr;
};

}  // namespace engine
