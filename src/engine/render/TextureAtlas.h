// Shared texture pages for the smaller pictures. Drawing switches textures far less when the
// buttons, icons, coins and character layers of a screen live on one page, and a software
// renderer pays dearly for every switch. Pictures are packed on shelves and stay until the
// atlas is cleared; each keeps a transparent border so filtering never bleeds into a
// neighbour.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/Math.h"

namespace engine {

class TextureAtlas {
 public:
  static constexpr int kPageSize = 2048;
  static constexpr int kLargest = 1024;  // larger pictures get textures of their own

  struct Placement {
    SDL_Texture* page = nullptr;
    Vec2 uvMin, uvMax;  // the picture's box on the page, texture coordinates
  };

  explicit TextureAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // Copies an ABGR8888 surface onto a page; false when it is too large or no page can be made.
  bool place(const SDL_Surface* surface, Placement& out);
  // Makes the pages that pictures of `pixels` (with their borders) will surely need beyond
  // those there are: making a page is slow on a software GL (a 16 MB texture cleared), and a
  // caller can do it while its pictures still decode.
  void reserve(std::size_t pixels);
  // Pixels of a picture on a page, with its border; 0 when it is too large for one.
  static std::size_t footprint(int width, int height);
  void clear();
  std::size_t pageCount() const { return pages_.size(); }

 private:
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    SDL_Texture* texture;
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  bool allocate(Page& page, int w, int h, int& x, int& y);
  bool addPage();

  SDL_Renderer* renderer_;
  std::vector<Page> pages_;
};

}  // namespace engine
