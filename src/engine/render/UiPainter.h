// Draws the UI system's draw list: images (pictures or solid boxes, with their fill methods),
// texts and the canvases' particle systems, each through its item's matrix, cut to the
// letterboxed view and to the scroll views around it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/RgbPicture.h"
#include "engine/render/TextCache.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class TextureCache;
class ParticleDrawer;

class UiPainter {
 public:
  UiPainter(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts,
            ParticleDrawer& particles)
      : renderer_(renderer), textures_(textures), texts_(texts), particles_(particles) {}
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Asks the texture cache for every picture the list needs (before TextureCache::load()).
  void request(const std::vector<UiSystem::Node>& nodes);
  void draw(const std::vector<UiSystem::Node>& nodes, const SDL_Rect& view);
  // A hash of everything `n` draws (its picture or text, fill, colours, place, clipping and
  // its particles), and the window box that drawing touches (empty: nothing).
  std::uint64_t footprint(const UiSystem::Node& n, const Affine2& toCanvasScreen, SDL_Rect& box);
  // Images and texts drawn by the last draw() (particles are counted by the drawer).
  int drawnLastFrame() const { return drawn_; }

 private:
  void drawImage(const UiSystem::Node& n, const Affine2& toScreen);
  void drawText(const UiSystem::Node& n, const Affine2& toScreen);
  // The text's texture and its rectangle in the item's frame; null when nothing shows.
  const TextCache::Texture* placeText(const UiSystem::Node& n, Vec2& min, Vec2& size,
                                      SDL_Color& color);
  void drawParticles(const UiSystem::Node& n, const Affine2& toScreen);
  // The picture's rectangle inside the item (the whole item unless preserveAspect).
  void pictureRect(const UiSystem::Node& n, Vec2& min, Vec2& size);
  // The texture of an image's run-time picture, made on first use; pictures no image holds
  // any more are let go at each draw.
  SDL_Texture* pictureTexture(const std::shared_ptr<const RgbPicture>& picture);
  void forgetUnheldPictures();

  struct HeldPicture {
    std::weak_ptr<const RgbPicture> picture;
    SDL_Texture* texture = nullptr;
  };
  std::vector<HeldPicture> pictures_;

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextCache& texts_;
  ParticleDrawer& particles_;
  int drawn_ = 0;
};

}  // namespace engine
