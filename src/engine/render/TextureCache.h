// Textures of the game's pictures. SVG art is rasterised at the size it is drawn (in steps of
// a quarter octave, so a sprite that grows a little keeps its texture and one drawn twice as
// big gets a sharper one); PNG pictures load once at their own size. Pictures missing this
// frame are collected first and decoded together on worker threads, so a new scene's art
// loads in parallel. Files are read through the asset reader on the main thread, once per
// picture; the workers decode bytes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AssetReader.h"
#include "engine/Math.h"
#include "engine/render/Draw.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

class TextureCache {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;  // null when the picture could not be loaded
    int width = 0, height = 0;
    // The box (texture coordinates, 0..1, y down) outside which the picture is transparent:
    // drawing only that part spares filling empty pixels (layered art is mostly empty).
    Vec2 trimMin{0, 0}, trimMax{1, 1};
    bool opaque = false;  // every pixel opaque: drawn without blending when not faded
    // Where the picture lies in `texture`: all of it, or its box on a shared atlas page.
    Vec2 pageMin{0, 0}, pageMax{1, 1};
    bool shared = false;

    // The blend mode for a draw in `color`: an opaque picture of its own drawn unfaded needs
    // none. (Atlas pages always blend, so that their draws merge.)
    SDL_BlendMode modeFor(SDL_Color color) const {
      return !shared && opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    }
    Draw::Area area() const { return {pageMin, pageMax, trimMin, trimMax}; }
  };

  TextureCache(SDL_Renderer* renderer, AssetReader assets);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A texture of `asset` good for drawing it `pixelWidth` x `pixelHeight` pixels on screen,
  // or null when there is none yet; then the picture is queued for the next load(). The
  // pointer holds until the next load().
  const Texture* find(const std::string& asset, float pixelWidth, float pixelHeight);
  // Screen pixels per art pixel when a picture is drawn at its own size (art is made for the
  // 1080p screen). SVGs are never rasterised below that: a sprite that grows from nothing (a
  // pop-in tween) keeps one texture instead of needing a new one every few frames, and one
  // drawn smaller is minified from it.
  void setReferenceScale(float screenPixelsPerArtPixel) {
    referenceScale_ = screenPixelsPerArtPixel;
  }
  // Decodes every queued picture (in parallel) and uploads the textures.
  void load();
  bool hasQueued() const { return !queue_.empty(); }

  // The picture's own size in pixels (SVG width/height, PNG size); (0, 0) when unknown.
  Vec2 naturalSize(const std::string& asset);
  std::size_t textureCount() const;
  std::size_t atlasPages() const { return atlas_.pageCount(); }
  void clear();

  // Rasterisation step for a drawn scale: the picture is rendered at 2^(step/4) of its size.
  static int stepFor(float scale);
  static float scaleOf(int step) { return std::exp2(float(step) / 4.f); }

 private:
  struct Variant {
    int step;  // kNatural for pictures that are not rasterised by size
    Texture tex;
  };
  struct Picture {
    Vec2 natural;
    bool failed = false;
    std::shared_ptr<const std::string> bytes;  // the file, kept while sizes may be wanted
    std::vector<Variant> variants;
  };
  struct Job {
    std::string asset;
    int step = 0;
    int width = 0;  // pixels to rasterise; 0: natural size
    std::shared_ptr<const std::string> bytes;
    SDL_Surface* surface = nullptr;
    std::string error;
    Vec2 trimMin{0, 0}, trimMax{1, 1};
    bool opaque = false;
  };
  static constexpr int kNatural = -1000;

  Picture& picture(const std::string& asset);
  void queue(const std::string& asset, int step, int width);

  SDL_Renderer* renderer_;
  AssetReader assets_;
  std::unordered_map<std::string, Picture> pictures_;
  std::vector<Job> queue_;
  TextureAtlas atlas_;
  int maxTextureSize_ = 4096;
  float referenceScale_ = 0;
};

}  // namespace engine
