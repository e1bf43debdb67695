// The renderer: owns the window and the SDL renderer and draws each frame at the render
// phase: the world through the orthographic camera (sprites and particles by sorting layer,
// then order, then hierarchy order; masked sprites composed with the sprite masks), then the
// UI canvases by their sorting order, then the toast over everything, letterboxed to 16:9
// with black bars. A particle system under a canvas is drawn with that canvas, in its place
// in the canvas's draw list (see UiSystem), not in the world. It reads the scene and never
// changes it.
//
// Only a runtime made with options().render opens a window (hidden when headless; with no
// video driver chosen, a headless runtime uses SDL's offscreen driver); otherwise the renderer
// is a no-op that still keeps track of sprites and masks.
//
// Sprite masks: every enabled SpriteMask of an active object is drawn into one coverage
// texture (their union). A run of consecutive sprites in draw order that are VisibleInside-
// (or VisibleOutside-) Mask is drawn into a layer texture of its own, multiplied by the
// coverage (or its complement) with a custom blend mode and laid over the frame; only the box
// where the run and the masks meet is touched. A mask affects every masked sprite, whatever
// their sorting.
// Both are kept from frame to frame: the coverage is drawn again only when the masks changed
// (which are on, their pictures, their places on screen) or a masked sprite reaches past the
// part drawn last time, and a run's layer only when its sprites or the coverage changed. A
// level holds its spots still for most frames (all of them on while it rests after a tool),
// and on a software GL composing those areas every frame is a large share of the frame.
//
// Only what changed is drawn. The frame is drawn into a window-sized target that keeps it from
// frame to frame, and copied to the window. Each frame lists what it would draw (FrameDamage);
// the boxes of what changed since the last frame are drawn again, each a pass over the draw
// list cut to its box, and the rest of the target is left as it is. A frame in which nothing
// changed draws and presents nothing. Screenshots (capture()) always read the whole picture.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/HierarchyOrder.h"
#include "engine/Math.h"
#include "engine/Sorting.h"
#include "engine/System.h"
#include "engine/render/FrameDamage.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class GameObject;
class SpriteRenderer;
class SpriteMask;
class ParticleSystem;
class ParticleDrawer;
class TextureCache;
class TextCache;
class UiPainter;

class Renderer final : public System {
 public:
  struct Capture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel
  };
  struct Stats {
    int sprites = 0;             // sprites drawn
    int particles = 0;           // particles drawn, in the world and in canvases
    int masks = 0;               // masks in the coverage
    bool masksComposed = false;  // the coverage was drawn this frame (not reused)
    int maskedRuns = 0;          // runs of masked sprites laid over the frame
    int maskedRunsRedrawn = 0;   // of those, composed again this frame (not reused)
    int uiItems = 0;             // UI images and texts drawn
    bool toast = false;          // a toast was drawn
    // Whether anything was drawn (and is presented): false when the frame looked as the last.
    bool drawn = false;
    int passes = 0;             // boxes of the window drawn again (one: all of it)
    long long drawnPixels = 0;  // window pixels in those boxes
    // Wall time of the render phase (building the draw list, sending it, presenting), not
    // the GPU's own time after it: benchmarks split a frame into logic and drawing with it.
    double renderSeconds = 0;
  };

  // Bytes of the textures the game made, by kind (4 a pixel): what it can free or shrink,
  // apart from the GL driver's own memory.
  struct TextureBytes {
    std::size_t pictures = 0;    // pictures with textures of their own
    std::size_t atlasPages = 0;  // shared pages, whole
    std::size_t atlasUsed = 0;   // of those, the pictures placed on them
    std::size_t maskLayers = 0;  // the mask coverage and the masked runs' layers
    std::size_t texts = 0;
    std::size_t decoded = 0;  // decoded pictures not yet textures (memory, not textures)
    std::size_t total() const { return pictures + atlasPages + maskLayers + texts + decoded; }
  };

  explicit Renderer(Runtime& rt);
  ~Renderer() override;
  void onPhase(Phase phase) override;

  // Whether a window and renderer are open (options().render).
  bool active() const { return renderer_ != nullptr; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  const char* driverName() const;

  // Draws the frame into the back buffer; present() shows it. The render phase does both.
  void drawFrame();
  void present();
  // Waits until the GPU has carried out every draw sent so far. A software GL (Mesa when
  // offscreen) defers the work until pixels are read back, so a frame timed without this
  // leaves the drawing out.
  void finish();
  // The frame as it is drawn now, window-sized RGB. Without a window, a black picture of
  // Screen's size (so callers work the same in tests that draw nothing).
  Capture capture();
  // Writes capture() as a PNG (folders are made); false, with the reason logged, on failure.
  bool savePng(const std::filesystem::path& file);

  void setFullscreen(bool on);
  bool fullscreen() const;
  // Reads the window's size into Screen (done every frame as well).
  void syncWindowSize();

  const Stats& lastFrame() const { return stats_; }
  // Render phases that drew and presented a frame, and those that found nothing changed.
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  std::uint64_t framesSkipped() const { return framesSkipped_; }
  // Off: every frame is drawn whole, straight into the window, and presented, as a renderer
  // that keeps nothing between frames would (tests compare the two).
  void setIncremental(bool on);
  bool incremental() const { return incremental_; }
  TextureBytes textureBytes() const;
  // Asks for every cached texture (pictures, atlas pages, texts, render targets) to be made
  // again before the next frame; safe from any thread. A device reset does it, and so does
  // low memory (what the next frames do not draw is not made again).
  void requestRebuild() { rebuildRequested_ = true; }
  int rebuildCount() const { return rebuilds_; }
  // The objects of the world's sprites and particle systems in the order the last frame drew
  // them (bottom first).
  std::vector<const GameObject*> drawnObjects() const;
  TextureCache* textures() const { return textures_.get(); }
  TextCache* texts() const { return texts_.get(); }

  // Drawing membership (SpriteRenderer and SpriteMask call these in OnEnable/OnDisable).
  void add(SpriteRenderer& s);
  void remove(SpriteRenderer& s);
  void add(SpriteMask& m);
  void remove(SpriteMask& m);
  std::size_t spriteCount() const { return sprites_.size(); }
  std::size_t maskCount() const { return masks_.size(); }

 private:
  struct Item {
    DrawRank rank;       // the one draw order (Sorting.h)
    std::uint32_t kind;  // 0 sprite, 1 particles (a sprite of the same object draws first)
    const void* what;
    Affine2 toScreen;  // unit quad [-0.5, 0.5]^2 to window pixels (sprites)
    SDL_Rect box;      // window-pixel bounds
  };
  struct MaskItem {
    const SpriteMask* mask;
    Affine2 toScreen;
  };
  // A masked run composed: its sprites on a clear layer, multiplied by the coverage.
  struct Layer {
    SDL_Texture* texture = nullptr;
    bool known = false;  // holds the run of `signature`
    std::uint64_t signature = 0;
  };
  // Runs kept composed from frame to frame, each on its own layer (the size of the part of the
  // window masked sprites lie in); later runs share one more layer and are composed every
  // frame. Drawing into the kept frame, every run shares one layer (see layerFor()).
  static constexpr std::size_t kKeptRuns = 3;

  void open();
  void close();
  // Textures lose what they hold when the GL context does (an Android app sent to the
  // background, a lost device): SDL then sends SDL_RENDER_TARGETS_RESET or
  // SDL_RENDER_DEVICE_RESET, and before the next frame every texture is made again.
  // The same watch notes window events (shown, exposed, resized): the next frame is drawn and
  // presented whole.
  static int onTargetsLost(void* renderer, SDL_Event* event);
  void rebuildTextures();
  // Makes the coverage and layers cover `need` (window pixels); with `refit`, no more than
  // about it. False when masks cannot be composed.
  bool ensureTargets(const SDL_Rect& need, bool refit);
  // Window pixels to the targets' pixels.
  SDL_Rect onTargets(const SDL_Rect& r) const;
  Affine2 shiftedOntoTargets(Affine2 m) const;
  void dropTargets();
  std::size_t maskLayerBytes() const;
  // The composed masks and layers no longer match what they were made from.
  void forgetComposed();
  Layer* layerFor(std::size_t run);
  void collect(const Affine2& worldToScreen, const SDL_Rect& view, const UiSystem* ui);
  // Queues every picture the scene just loaded can show (its first frame decodes them).
  void prepareScene(const Affine2& worldToScreen);
  // False when its picture is still loading.
  bool drawSprite(const Item& item);
  void drawMaskedRun(std::size_t first, std::size_t last, std::size_t run, const SDL_Rect& clip);
  // Lists this frame's drawing for the damage (what it is, a hash of what its pixels depend
  // on, its box).
  void listForDamage(const Affine2& toScreen, const std::vector<UiSystem::Node>* nodes, bool toast);
  // The window-sized target the frame is kept in; false when there can be none.
  bool ensureFrameTarget();
  void dropFrameTarget();
  // Back to drawing the frame (its target, or the window), cut to drawClip_.
  void backToFrame();
  // One pass of the draw list, cut to `clip`.
  void drawPass(const SDL_Rect& clip, const SDL_Rect& view, const Affine2& toScreen,
                const std::vector<UiSystem::Node>* nodes, bool whole);
  std::uint64_t runSignature(std::size_t first, std::size_t last, bool inside,
                             const SDL_Rect& area);
  void composeMasks(const SDL_Rect& view);
  std::uint64_t maskSignature();
  bool masksAsSeen() const;
  bool drawMasks();

  std::unique_ptr<HierarchyOrder> order_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoStarted_ = false;
  bool setDriverHint_ = false;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<ParticleDrawer> particles_;
  std::unique_ptr<UiPainter> painter_;
  SDL_Texture* coverage_ = nullptr;  // union of the masks' alpha
  std::vector<Layer> layers_;        // by the run's place in the frame
  int targetW_ = 0, targetH_ = 0;
  SDL_Rect targetBox_{0, 0, 0, 0};             // the part of the window the targets cover
  int targetScreenW_ = 0, targetScreenH_ = 0;  // the window's size when they were made
  SDL_BlendMode keepInside_{}, keepOutside_{}, premultipliedOver_{};
  bool masksWork_ = false;
  bool warnedMasks_ = false;
  int screenW_ = 0, screenH_ = 0;
  int previousScreenW_, previousScreenH_;

  std::vector<SpriteRenderer*> sprites_;
  std::vector<SpriteMask*> masks_;
  std::vector<Item> items_;
  std::vector<MaskItem> maskItems_;
  // The masks as they were when maskSignature() last worked the signature out: while they
  // are the same masks at the same places with the same pictures, and no texture was made
  // since, the signature is the one kept.
  struct MaskSeen {
    const SpriteMask* mask;
    std::uint32_t generation;
    Affine2 toScreen;
    std::string path;
  };
  std::vector<MaskSeen> masksSeen_;
  std::uint64_t masksSeenTextures_ = 0;
  std::uint64_t masksSeenSignature_ = 0;
  bool masksSeenKnown_ = false;
  SDL_Rect maskBox_{0, 0, 0, 0};               // this frame's masks, window pixels
  SDL_Rect coverageUsed_{0, 0, 0, 0};          // what the coverage texture holds masks in
  std::atomic<bool> rebuildRequested_{false};  // set by the event watch, on any thread
  int rebuilds_ = 0;
  bool watching_ = false;
  // What the coverage holds: the masks it was drawn from (a signature of the set, their
  // pictures and their places on screen), and the box inside which it is their whole union
  // (outside coverageUsed_ it is empty, which is right wherever no mask lies).
  bool coverageKnown_ = false;
  std::uint64_t coverageSignature_ = 0;
  SDL_Rect coverageArea_{0, 0, 0, 0};
  int coverageMasks_ = 0;
  Stats stats_;
  std::uint64_t sceneDrawn_ = ~std::uint64_t(0);  // sceneLoads() at the last frame drawn
  // The frame kept between frames, and what tells which parts of it to draw again.
  SDL_Texture* frame_ = nullptr;
  int frameW_ = 0, frameH_ = 0;
  bool incremental_ = true;
  FrameDamage damage_;
  SDL_Rect damageView_{0, 0, 0, 0};   // the view and texture generation the kept frame was
  std::uint64_t damageTextures_ = 0;  // drawn with
  SDL_Rect drawClip_{0, 0, 0, 0};     // where the pass being drawn may touch
  bool windowHolds_ = false;  // the window's back buffer holds the frame (not yet presented)
  std::atomic<bool> windowChanged_{false};
  std::uint64_t toastFrames_ = 0;
  std::uint64_t framesDrawn_ = 0, framesSkipped_ = 0;
  std::vector<std::string> scenePictures_;  // what the scene can show
};

}  // namespace engine
