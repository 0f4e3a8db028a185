#pragma once
// The SDL_Renderer side of drawing: an IDrawTarget on one renderer (a window's or a software
// renderer on a surface) and the table of textures it owns. Internal to the render layer: game code
// draws through IDrawTarget and names textures by id.
#include <cstdint>
#include <memory>
#include <utility>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderApi.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

class SdlDrawTarget : public IDrawTarget {
 public:
  /// Draws on `renderer`, which it does not own. Textures it made are freed with it.
  explicit SdlDrawTarget(SDL_Renderer* renderer);
  ~SdlDrawTarget() override;
  SdlDrawTarget(const SdlDrawTarget&) = delete;
  SdlDrawTarget& operator=(const SdlDrawTarget&) = delete;

  Vec2 Size() const override;
  void DrawTriangles(const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount,
                     TextureId texture) override;
  void SetClip(std::optional<RectF> clip) override;
  void Fill(RectF r, Color c) override;
  /// Hands the triangles gathered so far to SDL. Consecutive draws with one texture are sent as one
  /// batch; anything that changes state, reads pixels or presents flushes first, and so does the
  /// start of a pass. A batch SDL refuses (it draws none of it) is an error line naming the pass
  /// and SDL's reason, once per pass and reason; every one is counted in `refusedBatches`.
  void Flush();
  void BeginPass(std::string_view name) override;

  /// Fills the whole target with `c` (ignores the clip).
  void Clear(Color c);

  /// A texture of RGBA8 pixels, row 0 at the top; 0 when it could not be made (logged).
  TextureId CreateTexture(int width, int height, const uint8_t* rgba);
  /// A texture with the pixels of `surface` (which stays the caller's); 0 on failure (logged).
  /// `drawnScaled`: the texture is mostly drawn at other sizes (sprites); off-screen, its pixels are
  /// then kept so that each size it is drawn at is stretched once rather than at every draw.
  TextureId CreateTexture(SDL_Surface* surface, bool drawnScaled = false);
  void ReleaseTexture(TextureId id);
  /// The pixel size of a texture; zero for an unknown id.
  Vec2 TextureSize(TextureId id) const;
  size_t TextureCount() const { return live_; }

  SDL_Renderer* renderer() const { return renderer_; }
  /// The surface the renderer draws on, when it is a software renderer on a surface: solid
  /// triangles and fills are then drawn straight into its pixels, which is several times faster
  /// than the renderer's own software path. Textured drawing still goes through the renderer.
  void SetDirectSurface(SDL_Surface* surface) { direct_ = surface; }
  /// Triangle submissions since the last ResetStats (benchmarks).
  uint64_t drawCalls = 0;
  /// Draws that named a texture this target does not have (freed, or never made); drawn untextured.
  uint64_t unknownTextureDraws = 0;
  /// Batches SDL refused to draw (see Flush).
  uint64_t refusedBatches = 0;
  void ResetStats() { drawCalls = 0; }

 private:
  SDL_Texture* Find(TextureId id) const;
  void RasteriseBatch();
  /// Sets every pixel of `r` (inside the surface) to `pixel`.
  void FillDirect(const SDL_Rect& r, uint32_t pixel);
  /// One triangle of the batch, by the indices of its corners.
  void RasteriseTriangle(int a, int b, int c);
  /// Draws a textured quad as DrawQuad makes it straight into the direct surface when it maps the
  /// texture pixel for pixel (cached labels, sprites at natural size), at whole or fractional
  /// positions, placed on whole pixels as the renderer places it; false when it does not, and
  /// nothing is drawn.
  bool BlitQuad(const Vertex2D* v, const int* indices, TextureId texture, float height);
  /// True for an axis-aligned opaque quad of one colour, as DrawQuad lays one out; `bounds` are its own.
  static bool SolidQuad(const Vertex2D* v, const int* indices, RectF& bounds);
  /// True when `r` covers the whole target and the clip hides none of it.
  bool CoversTarget(const RectF& r) const;
  /// Makes SDL carry out what it queued, before pixels are written directly.
  void SyncRenderer();
  TextureId Adopt(SDL_Texture* t);

  SDL_Renderer* renderer_;
  std::vector<SDL_Texture*> textures_;  // index id - 1; null: released
  // The colour (0xRRGGBB) of the last opaque clear while nothing has been drawn since.
  std::optional<uint32_t> untouchedClear_;
  /// The pixels of a texture that are not fully transparent, in the direct surface's format, packed
  /// run by run (text is mostly gaps between strokes: those are neither kept nor read).
  struct PixelCopy {
    struct Run {
      int first, last;  // [first, last) columns of the row
      int offset;       // of its first pixel in `pixels`
    };
    bool kept = false;
    int width = 0, height = 0;
    uint32_t textureFormat = 0;    // the renderer's pixel format of the texture (its blending follows it)
    std::vector<int> rowRuns;      // the runs of row y: runs[rowRuns[y]] .. runs[rowRuns[y + 1] - 1]
    std::vector<Run> runs;
    std::vector<uint32_t> pixels;
    /// For a texture drawn scaled: its pixels in its own format, and the stretches made of it so far
    /// (each as the renderer stretches it before blending, in the direct surface's format).
    std::shared_ptr<SDL_Surface> source;
    std::vector<std::pair<std::pair<int, int>, std::shared_ptr<const PixelCopy>>> stretched;
  };
  /// Packs the pixels of an ARGB8888 surface into `c` run by run.
  static void KeepRuns(SDL_Surface* argb, PixelCopy& c);
  /// The copy of a texture stretched to `width` x `height` as the renderer stretches it; null when
  /// it cannot be made.
  const PixelCopy* Stretched(PixelCopy& copy, int width, int height);
  std::vector<PixelCopy> copies_;  // same index as textures_
  size_t live_ = 0;
  std::vector<SDL_Vertex> batch_;
  std::vector<int> batchIndices_;
  struct FixedPoint {
    int64_t x = 0, y = 0;  // in 1/16 pixel
    bool finite = false;
  };
  std::vector<FixedPoint> fixed_;  // the batch's vertices in fixed point, while it is rasterised
  SDL_Texture* batchTexture_ = nullptr;
  bool batchOpaque_ = true;  // every vertex colour opaque: blending can be skipped
  SDL_Surface* direct_ = nullptr;
  bool rendererPending_ = false;  // SDL holds queued drawing not yet in the surface
  std::optional<RectF> clip_;     // in SDL's top-left pixels
  bool warnedUnknownTexture_ = false;
  std::string pass_;                                     // the pass drawing now ("" outside the passes)
  std::set<std::pair<std::string, std::string>> refusalsLogged_;  // (pass, reason) named once
  bool warnedBadIndex_ = false;
};

}  // namespace engine
