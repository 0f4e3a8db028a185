/*
 * Opens a window or an off-screen surface through SDL, puts a renderer on it, then builds the draw
 * target, the text service and the sprite service in that order, as each takes the earlier ones by
 * reference. Once attached to a world, Run draws a frame in the Render stage unless that is
 * switched off; RenderFrame can also be called directly. Input is separate: the owner polls
 * PumpEvents, which hands out pointer positions with the origin at the bottom left. ReadPixel and
 * SavePng flush the target before they read the picture back. The shared state sits in Impl, whose
 * destructor also cleans up after a Create that gave up halfway.
 */
#include "engine/render/Graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SdlDrawTarget.h"
#include "engine/render/SpriteService.h"
#include "engine/render/TextService.h"

namespace engine {

// Pointers stay null until Create reaches their step. A finished Graphics has either a window or a
// surface, and IsWindow and PumpEvents tell the two modes apart by `window` alone.
struct Graphics::Impl {
  GraphicsOptions options;
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the off-screen picture
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<DesktopWindow> desktop;  // the window's link to its window system, when known
  std::unique_ptr<SdlDrawTarget> target;
  std::unique_ptr<SdlTextService> text;
  std::unique_ptr<SdlSpriteService> sprites;
  RenderPipeline pipeline;
  RenderWorld world;
  bool record = false;
  bool drawEveryFrame = true;
  std::vector<DrawnItem> lastDraws;

  ~Impl() {
    // Services release their textures on the target, the target before its renderer.
    sprites.reset();
    text.reset();
    target.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    // SDL counts the starts of a subsystem, so this must undo only a start that succeeded here.
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

// Logs before the text is moved into `error`. The constant false lets a caller fail and return in
// one expression, as SavePng does.
bool Fail(std::string* error, std::string text) {
  Log::Error("graphics: {}", text);
  if (error) *error = std::move(text);
  return false;
}

// Left and right modifiers share one name, and the keypad's Enter counts as Return. A key without
// a name becomes Other; its raw code still reaches the sink in `key`.
WindowEvent::NamedKey NameOf(SDL_Keycode k) {
  using K = WindowEvent::NamedKey;
  switch (k) {
    case SDLK_BACKSPACE: return K::Backspace;
    case SDLK_DELETE: return K::Delete;
    case SDLK_RETURN: case SDLK_KP_ENTER: return K::Return;
    case SDLK_ESCAPE: return K::Escape;
    case SDLK_LEFT: return K::Left;
    case SDLK_RIGHT: return K::Right;
    case SDLK_HOME: return K::Home;
    case SDLK_END: return K::End;
    case SDLK_LCTRL: case SDLK_RCTRL: return K::Ctrl;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return K::Shift;
    case SDLK_LALT: case SDLK_RALT: return K::Alt;
    case SDLK_n: return K::N;
    case SDLK_m: return K::M;
    default: return K::Other;
  }
}

// A PNG of `surface` into `out`, through a stream that appends to it.
bool EncodePng(SDL_Surface* surface, std::vector<uint8_t>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  // The sink lives on this stack frame, which is long enough: the stream is closed before
  // EncodePng returns.
  struct Sink {
    std::vector<uint8_t>* bytes;
    size_t at;
  } sink{&out, 0};
  rw->hidden.unknown.data1 = &sink;
  rw->size = [](SDL_RWops* ops) -> Sint64 {
    return static_cast<Sint64>(static_cast<Sink*>(ops->hidden.unknown.data1)->bytes->size());
  };
  rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
    auto* k = static_cast<Sink*>(ops->hidden.unknown.data1);
    // With 10 bytes written and the position at 4, an offset of -3 from the end moves to 7, while
    // -5 from the current position would give -1 and is refused with the position unchanged.
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(k->at)
                                          : static_cast<Sint64>(k->bytes->size());
    if (base + offset < 0) return -1;
    k->at = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(k->at);
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ops, const void* p, size_t size, size_t count) -> size_t {
    auto* k = static_cast<Sink*>(ops->hidden.unknown.data1);
    size_t n = size * count;
    // Grows only by what passes the end, so a write after seeking back overwrites in place: 4
    // bytes at position 8 of 10 make the size 12. A gap left by seeking past the end is filled
    // with zeros.
    if (k->bytes->size() < k->at + n) k->bytes->resize(k->at + n);
    std::memcpy(k->bytes->data() + k->at, p, n);
    k->at += n;
    // SDL expects the number of objects written, not of bytes.
    return count;
  };
  // Frees the stream alone; the bytes stay with the caller, because the sink only points at them.
  rw->close = [](SDL_RWops* ops) -> int {
    SDL_FreeRW(ops);
    return 0;
  };
  // The 1 hands the stream over to be closed, on failure too, so `rw` must not be touched or freed
  // after this call.
  return IMG_SavePNG_RW(surface, rw, 1) == 0 && !out.empty();
}

}  // namespace

Graphics::Graphics(std::unique_ptr<Impl> impl) : WorldService("graphics", Stage::Render), impl_(std::move(impl)) {}

std::unique_ptr<Graphics> Graphics::Create(const GraphicsOptions& options, std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  // Out-of-range sizes are pulled in rather than refused: 0 becomes 16 and 10000 becomes 8192.
  int w = std::clamp(options.width, 16, 8192), h = std::clamp(options.height, 16, 8192);
  if (options.window) {
    // Before video starts: a window closed from outside then ends the run instead of the process.
    DesktopWindow::CatchErrors();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Fail(error, std::string("cannot start video (no display?): ") + SDL_GetError());
      return nullptr;
    }
    impl->videoStarted = true;
    // Without a display SDL falls back to its offscreen driver on its own: a window nobody can see.
    // Say so instead, unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    // Null when unset, hence the test before the comparison. SDL_VIDEODRIVER=dummy with the dummy
    // driver running goes on; the same driver with the variable unset is an error.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") &&
        !(asked && std::string_view(asked) == driver)) {
      Fail(error, "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset)");
      return nullptr;
    }
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE);
    if (!impl->window) {
      Fail(error, std::string("cannot open a window: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SysWMinfo wm;
    // SDL reads the version to learn which layout of the struct the caller was built with, so it
    // has to be filled in before the query.
    SDL_VERSION(&wm.version);
    // Under another window system `desktop` stays null, and PumpEvents then skips its check for a
    // lost window.
    if (SDL_GetWindowWMInfo(impl->window, &wm) && wm.subsystem == SDL_SYSWM_X11) {
#if defined(SDL_VIDEO_DRIVER_X11)
      impl->desktop = std::make_unique<DesktopWindow>(wm.info.x11.display, static_cast<uint64_t>(wm.info.x11.window));
#endif
    }
    Uint32 flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    impl->renderer = SDL_CreateRenderer(impl->window, -1, flags | SDL_RENDERER_ACCELERATED);
    // Second try for machines without an accelerated renderer; the vsync flag is kept.
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, flags | SDL_RENDERER_SOFTWARE);
  } else {
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface) {
      Fail(error, std::string("cannot make a picture surface: ") + SDL_GetError());
      return nullptr;
    }
    // This renderer draws into the surface's own memory, so the surface must outlive it; ~Impl
    // frees them in that order.
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  }
  if (!impl->renderer) {
    Fail(error, std::string("cannot make a renderer: ") + SDL_GetError());
    return nullptr;
  }
  impl->target = std::make_unique<SdlDrawTarget>(impl->renderer);
  if (impl->surface) impl->target->SetDirectSurface(impl->surface);
  impl->text = std::make_unique<SdlTextService>(*impl->target);
  impl->sprites = std::make_unique<SdlSpriteService>(*impl->target, *impl->text);
  // The constructor is private, which rules out std::make_unique here.
  return std::unique_ptr<Graphics>(new Graphics(std::move(impl)));
}

// Has to happen here and not in the base destructor: Unbind is an override that reads impl_, and
// both are gone by the time the base is destroyed.
Graphics::~Graphics() { Detach(); }

// Binds objects that Impl owns. Unbind lists the same six types, and a type added here needs its
// line there, or it would stay bound after Impl is gone.
void Graphics::Bind(Container& c) {
  Impl& m = *impl_;
  c.Bind<IDrawTarget>(*m.target);
  c.Bind<ITextService>(*m.text);
  c.Bind<ISpriteService>(*m.sprites);
  c.Bind<RenderPipeline>(m.pipeline);
  c.Bind<RenderWorld>(m.world);
  c.Bind<Graphics>(*this);
}

void Graphics::Unbind(Container& c) {
  Impl& m = *impl_;
  c.Unbind<IDrawTarget>(*m.target);
  c.Unbind<ITextService>(*m.text);
  c.Unbind<ISpriteService>(*m.sprites);
  c.Unbind<RenderPipeline>(m.pipeline);
  c.Unbind<RenderWorld>(m.world);
  c.Unbind<Graphics>(*this);
}

void Graphics::RenderFrame() {
  Impl& m = *impl_;
  m.text->BeginFrame();
  m.target->SetClip(std::nullopt);
  m.target->Clear(m.options.clearColor);
  m.world.CheckVisibility();
  if (m.record) {
    // Wraps the target for this one run of the pipeline and forwards the drawing to it. Take comes
    // after Run, and its list replaces that of the previous recorded frame.
    DrawRecorder recorder(*m.target);
    m.pipeline.Run(recorder);
    m.lastDraws = recorder.Take();
  } else {
    m.pipeline.Run(*m.target);
  }
  m.target->SetClip(std::nullopt);  // flushes the last batch
  // Must follow the flush above, or the last batched triangles would miss this picture.
  SDL_RenderPresent(m.renderer);
}

void Graphics::Run() {
  if (impl_->drawEveryFrame) RenderFrame();
}

void Graphics::SetDrawEveryFrame(bool on) { impl_->drawEveryFrame = on; }

// Switching on fills nothing until the next frame is drawn; switching off drops the old list at
// once, so LastDraws does not go on showing a stale frame.
void Graphics::RecordDraws(bool on) {
  impl_->record = on;
  if (!on) impl_->lastDraws.clear();
}

// Refers to the live list, which the next recorded frame replaces; copy it to compare frames.
const std::vector<DrawnItem>& Graphics::LastDraws() const { return impl_->lastDraws; }

// Drains the whole queue: a quit event does not stop the loop, so events queued behind it still
// reach the sink before false is returned. The result speaks for this call alone, as `open` starts
// true each time. Off-screen there is nothing to read and the answer is true.
bool Graphics::PumpEvents(const std::function<void(const WindowEvent&)>& sink) {
  Impl& m = *impl_;
  if (!m.window) return true;
  // A window destroyed from outside ends the run as its close button does.
  if (m.desktop && m.desktop->Lost()) {
    if (sink) {
      WindowEvent quit;
      quit.kind = WindowEvent::Kind::Quit;
      sink(quit);
    }
    return false;
  }
  bool open = true;
  int winW = 0, winH = 0;
  SDL_GetWindowSize(m.window, &winW, &winH);
  // Flips y from top-down to bottom-up: in a window 960 high, y 100 becomes 860. The height is
  // captured by reference, so a resize in the queue counts for the events after it.
  auto fromWindow = [&](float x, float y) { return Vec2{x, static_cast<float>(winH) - y}; };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    WindowEvent out;
    SDL_Keymod mods = SDL_GetModState();
    out.shift = mods & KMOD_SHIFT;
    out.ctrl = mods & KMOD_CTRL;
    out.alt = mods & KMOD_ALT;
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        out.kind = WindowEvent::Kind::Quit;
        break;
      case SDL_WINDOWEVENT:
        // Here `continue` goes on to the next event without calling the sink.
        if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) continue;
        SDL_GetWindowSize(m.window, &winW, &winH);
        out.kind = WindowEvent::Kind::Resized;
        out.size = Size();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) continue;  // the finger events report it
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp;
        out.button = e.button.button;
        out.position = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
        out.kind = WindowEvent::Kind::PointerMove;
        // A move reports 1 while the left button is held and 0 otherwise; other held buttons do
        // not show.
        out.button = e.motion.state & SDL_BUTTON_LMASK ? 1 : 0;
        out.position = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) continue;
        int x = 0, y = 0;
        // The pointer's position is asked for separately, in the same window coordinates as the
        // button events.
        SDL_GetMouseState(&x, &y);
        out.kind = WindowEvent::Kind::Wheel;
        out.wheel = {e.wheel.preciseX, e.wheel.preciseY};
        out.position = fromWindow(static_cast<float>(x), static_cast<float>(y));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        out.kind = e.type == SDL_FINGERDOWN ? WindowEvent::Kind::PointerDown
                   : e.type == SDL_FINGERUP ? WindowEvent::Kind::PointerUp
                                            : WindowEvent::Kind::PointerMove;
        out.pointerId = static_cast<int64_t>(e.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window: (0.25, 0.25) in 540 by 960
        // becomes (135, 720).
        out.position = {e.tfinger.x * static_cast<float>(winW), (1 - e.tfinger.y) * static_cast<float>(winH)};
        break;
      case SDL_TEXTINPUT:
        out.kind = WindowEvent::Kind::Text;
        out.text = e.text.text;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
        out.key = e.key.keysym.sym;
        out.namedKey = NameOf(e.key.keysym.sym);
        break;
      default:
        continue;
    }
    // Without a sink the events are still taken off the queue, and a quit still shows in the
    // result.
    if (sink) sink(out);
  }
  return open;
}

Vec2 Graphics::Size() const { return impl_->target->Size(); }
bool Graphics::IsWindow() const { return impl_->window != nullptr; }

std::optional<Color> Graphics::ReadPixel(int x, int y) {
  Impl& m = *impl_;
  Vec2 size = Size();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (x < 0 || y < 0 || x >= w || y >= h) return std::nullopt;
  // Triangles may still wait in the target's batch; without the flush the read would miss them.
  m.target->Flush();
  // SDL counts rows from the top: in a picture 960 high, y 0 is row 959.
  SDL_Rect r{x, h - 1 - y, 1, 1};
  Uint32 px = 0;
  if (SDL_RenderReadPixels(m.renderer, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return std::nullopt;
  // The pixel is packed as ARGB from the high byte down: 0xFF102030 gives red 0x10, green 0x20,
  // blue 0x30 and alpha 0xFF.
  return Color::Rgba8((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF, (px >> 24) & 0xFF);
}

// Reads, encodes and writes in turn; each step runs only if the one before succeeded, so `why`
// names the first failure.
bool Graphics::SavePng(const std::string& path, std::string* error) {
  Impl& m = *impl_;
  Vec2 size = Size();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  m.target->Flush();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return Fail(error, std::string("cannot make the screenshot surface: ") + SDL_GetError());
  bool ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  std::string why = ok ? "" : std::string("cannot read the picture: ") + SDL_GetError();
  // Encoded in memory, then written through a temporary file that is checked before it takes the
  // name: a full disk or a device at `path` is a failure, never an empty picture.
  std::vector<uint8_t> png;
  if (ok && !EncodePng(shot, png)) {
    ok = false;
    why = std::string("cannot encode the picture: ") + IMG_GetError();
  }
  // Reached on success and failure alike; the error text was copied into `why` before this.
  SDL_FreeSurface(shot);
  std::string writeWhy;
  if (ok && !Files::WriteAtomic(path, png.data(), png.size(), &writeWhy)) {
    ok = false;
    why = "cannot write " + Shortened(path) + ": " + writeWhy;
  }
  // Fail runs only when `ok` is false, and its own false becomes the result.
  return ok || Fail(error, why);
}

// This and the accessors below return references into Impl, valid only as long as this Graphics
// lives.
IDrawTarget& Graphics::target() { return *impl_->target; }
SdlDrawTarget& Graphics::sdlTarget() { return *impl_->target; }
SdlTextService& Graphics::text() { return *impl_->text; }
SdlSpriteService& Graphics::sprites() { return *impl_->sprites; }
RenderPipeline& Graphics::pipeline() { return impl_->pipeline; }
RenderWorld& Graphics::world() { return impl_->world; }

}  // namespace engine
