// Textures of the game's pictures. SVG art is rasterised at the size it is drawn (in steps of
// a quarter octave, so a sprite that grows a little keeps its texture and one drawn twice as
// big gets a sharper one); PNG pictures load once at their own size.
//
// Decoding stays off the frame wherever it can: a picture that has no texture at all is
// decoded when a frame first needs it (all such pictures of a frame together, in parallel),
// but a scene prepares every picture it can show when it loads (prepare()), and a sharper
// texture of a picture that already has one is decoded on background threads while the one
// it has stands in; finished ones become textures at the start of a later frame, a few
// megabytes a frame. With a raster cache (the data folder), rasterised SVGs are kept between
// runs and read back instead of rasterised again. Files are read through the asset reader on
// the main thread, once per picture; the decoding threads only get bytes.
//
// This is the table of pictures and their textures, and what is decoded when. The work is
// done by its parts: PictureDecoder (one picture, by way of the raster cache), FrameDecode
// (a frame's pictures on every core), DecodeWorkers (the background threads) and
// TextureUpload (textures and atlas pages).
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/AssetReader.h"
#include "engine/Math.h"
#include "engine/render/CachedTexture.h"
#include "engine/render/DecodeJob.h"
#include "engine/render/DecodeWorkers.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureUpload.h"

namespace engine {

class TextureCache {
 public:
  using Texture = CachedTexture;

  // `raster`: where rasterised pictures are kept between runs (one without a folder: nowhere).
  TextureCache(SDL_Renderer* renderer, AssetReader assets, RasterCache raster = RasterCache());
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
  // Makes textures of what the background threads finished (a few megabytes' worth), then
  // decodes the queued pictures that have no texture yet, now and in parallel; a sharper
  // texture of a picture that has one goes to the background threads. With `everything`
  // (a scene's first frame) every queued and finished picture is done before this returns.
  void load(bool everything = false);
  bool hasQueued() const { return !queue_.empty(); }
  // Queues each picture of `assets` that has no texture yet, at its own size on this screen
  // (see setReferenceScale), to be decoded by the next load().
  void prepare(const std::vector<std::string>& assets);
  // Whether every picture with a texture is one of `assets`.
  bool holdsOnly(const std::set<std::string>& assets) const;
  // Frees the textures of their own (not on an atlas page) of every picture not in `assets`,
  // and every atlas page none of `assets` lies on (with all the pictures on it); true when
  // any went. Pointers from find() hold no longer.
  bool dropExcept(const std::set<std::string>& assets);
  // A picture a later scene shows, and the size it draws it at in screen pixels ((0, 0): its
  // own size on this screen).
  struct Wanted {
    std::string asset;
    Vec2 pixels;
  };
  // Rasterises `pictures` at those sizes on the background threads, once the next load() has
  // done the frame's own pictures, and only keeps the rasters in the raster cache (no texture
  // is made: the later scene's first frame reads them back); without a raster cache they
  // become textures there.
  void prepareOnDisk(const std::vector<Wanted>& pictures);
  // SVG rasterisations so far (pictures read back from the raster cache are not counted).
  std::size_t rasterised() const { return decoder_.rasterised(); }
  // Pictures queued on the background threads or finished there and not yet textures.
  std::size_t inBackground() const;
  // Waits for the background threads and makes textures of everything they did.
  void finishBackground();

  // The picture's own size in pixels (SVG width/height, PNG size); (0, 0) when unknown.
  Vec2 naturalSize(const std::string& asset);
  std::size_t textureCount() const;
  std::size_t atlasPages() const { return upload_.atlas().pageCount(); }
  const TextureAtlas& atlas() const { return upload_.atlas(); }
  // Texture bytes of the pictures with textures of their own (not on an atlas page).
  std::size_t ownBytes() const;
  // Bytes of decoded pictures waiting to become textures (queued or finished in background).
  std::size_t decodedBytes() const;
  // Goes up whenever a texture is made or freed: what was found before may have changed.
  std::uint64_t generation() const { return generation_; }
  void clear();

  // Rasterisation step for a drawn scale: the picture is rendered at 2^(step/4) of its size.
  static int stepFor(float scale);
  static float scaleOf(int step) { return std::exp2(float(step) / 4.f); }

 private:
  using Job = DecodeJob;
  struct Variant {
    int step;  // DecodeJob::kNatural for pictures that are not rasterised by size
    Texture tex;
  };
  struct Picture {
    Vec2 natural;
    bool failed = false;
    std::shared_ptr<const std::string> bytes;  // the file, kept while sizes may be wanted
    std::vector<Variant> variants;
  };
  static constexpr int kNatural = DecodeJob::kNatural;
  // Textures made from background work in one frame, at most (pixels times four).
  static constexpr std::size_t kUploadBytesPerFrame = 8u << 20;

  Picture& picture(const std::string& asset);
  // A job for one size of a picture, holding the picture's bytes (read on this thread).
  Job job(const std::string& asset, int step, int width);
  void queue(const std::string& asset, int step, int width);
  // The step a picture drawn that many pixels is rasterised at (see find()), and its width.
  int stepAt(const Picture& pic, float pixelWidth, float pixelHeight) const;
  static int widthAt(const Picture& pic, int step);
  // The step and width of a picture at its own size on this screen.
  bool ownSize(const std::string& asset, int& step, int& width);
  // The frame's part of load().
  void loadNow(bool everything);
  // Hands the jobs kept for after the frame to the background threads.
  void handOverAfterFrame();
  // Makes textures of decoded jobs and enters them in the table.
  void uploadAll(std::vector<Job>& jobs);
  // Whether the picture has a texture of that step.
  bool has(const Picture& pic, int step) const;

  AssetReader assets_;
  int maxTextureSize_ = 4096;
  float referenceScale_ = 0;
  std::uint64_t generation_ = 0;
  std::unordered_map<std::string, Picture> pictures_;
  std::vector<Job> queue_;
  std::vector<Job> afterFrame_;  // background work waiting for the next load() to finish
  std::set<std::pair<std::string, int>> inFlight_;  // asset and step, waiting or finished
  PictureDecoder decoder_;
  TextureUpload upload_;
  // Last: its threads use the decoder, and end before anything else goes.
  DecodeWorkers workers_;
};

}  // namespace engine
