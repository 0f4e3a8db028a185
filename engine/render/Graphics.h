#pragma once
// The render layer as one piece: a window (resizable, vsync) or an off-screen software surface, the
// draw target, text and sprite services, the frame's pipeline and the world of cameras and renderers.
// Attach(world) (WorldService) binds the services in the project container and draws every frame in the
// Render stage.
// No SDL type shows through this header.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/RenderApi.h"
#include "engine/render/WindowEvent.h"

namespace engine {

class Runtime;
class RenderWorld;
class SdlDrawTarget;
class SdlTextService;
class SdlSpriteService;

struct GraphicsOptions {
  int width = 540;
  int height = 960;
  /// A window on the display; otherwise an off-screen surface drawn by the software renderer.
  bool window = false;
  bool vsync = true;
  std::string title = "Zonehold";
  /// Colour the frame is cleared to before its passes.
  Color clearColor = Color::Black();
};

class Graphics : public WorldService {
 public:
  /// Opens the window or the surface; null with `error` set when it cannot (no display, say).
  static std::unique_ptr<Graphics> Create(const GraphicsOptions& options, std::string* error = nullptr);
  /// Leaves the world it serves, if that still lives; renderers still attached are let go.
  ~Graphics() override;
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Attach(world) binds IDrawTarget, ITextService, ISpriteService, RenderPipeline, RenderWorld and
  // this in the project container and draws a frame in the Render stage of every frame.

  /// Clears, runs the pipeline and shows the picture (a window waits for vsync here).
  void RenderFrame();
  /// Reads the window's events; `sink` gets each one. False once the window was asked to close.
  bool PumpEvents(const std::function<void(const WindowEvent&)>& sink);

  Vec2 Size() const;
  bool IsWindow() const;
  /// The colour of a pixel of the last drawn frame (origin bottom-left); none outside the picture.
  std::optional<Color> ReadPixel(int x, int y);
  /// Off: the frames' Render stage draws nothing (a check that steps many frames and draws a few of
  /// them with RenderFrame); on again: every frame is drawn.
  void SetDrawEveryFrame(bool on);
  /// Keeps a list of each frame's drawn items from now on (on) or no longer (off).
  void RecordDraws(bool on);
  /// The items of the last frame drawn while recording, in drawing order (empty otherwise).
  const std::vector<DrawnItem>& LastDraws() const;
  /// Writes the last drawn frame as a PNG; false with `error` set when it cannot.
  bool SavePng(const std::string& path, std::string* error = nullptr);

  IDrawTarget& target();
  SdlDrawTarget& sdlTarget();
  SdlTextService& text();
  SdlSpriteService& sprites();
  RenderPipeline& pipeline();
  RenderWorld& world();

 private:
  void Bind(Container& c) override;
  void Unbind(Container& c) override;
  void Run() override;

  struct Impl;
  explicit Graphics(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
