// Shared texture pages for the smaller pictures. Drawing switches textures far less when the
// buttons, icons, coins and character layers of a screen live on one page, and a software
// renderer pays dearly for every switch. Pictures are packed on shelves; each keeps a
// transparent border so filtering never bleeds into a neighbour. Only the part of a picture
// that has anything to show is stored (layered art is mostly empty): its box on the page
// reaches past what is stored, where the picture is transparent, and is never drawn there.
//
// Pictures come in batches (all those a scene's first frame decodes, or what the background
// threads finished): those that fit on a page made before go there, and the rest go on new
// pages only as tall as what they hold, so a page costs the memory of its pictures rather
// than a whole square. A page stays until none of the pictures a scene can show lies on it
// (a page cannot give back a part).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "engine/Math.h"

namespace engine {

class TextureAtlas {
 public:
  static constexpr int kPageSize = 2048;    // the widest and tallest page
  static constexpr int kLargest = 1024;     // larger pictures get textures of their own
  static constexpr int kRowStep = 64;       // page heights are whole steps of this many rows
  static constexpr int kLeastHeight = 128;  // so later small batches find room on the page

  struct Placement {
    SDL_Texture* page = nullptr;
    // The whole picture's box on the page, texture coordinates; only the part kept is stored.
    Vec2 uvMin, uvMax;
  };
  struct Picture {
    const SDL_Surface* surface = nullptr;
    SDL_Rect keep{0, 0, 0, 0};  // the part of the surface stored; empty: all of it
  };

  explicit TextureAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // Copies ABGR8888 surfaces (the part of each to keep) onto pages, one placement per
  // picture; none for a null surface, one too large or in another format, or when no page can
  // be made.
  std::vector<std::optional<Placement>> placeAll(const std::vector<Picture>& pictures);
  // Destroys every page not in `kept`; the pages destroyed.
  std::set<SDL_Texture*> dropPagesExcept(const std::set<SDL_Texture*>& kept);
  void clear();
  std::size_t pageCount() const { return pages_.size(); }
  // Texture bytes of the pages, and of the pictures placed on them (with their borders).
  std::size_t pageBytes() const;
  std::size_t usedBytes() const;

 private:
  struct Shelf {
    int y, height, x;
    std::uint64_t batch;  // the batch that opened it
  };
  struct Page {
    SDL_Texture* texture = nullptr;  // null while a batch is being packed onto a new page
    int width = kPageSize;
    int height = kPageSize;  // rows shelves may take
    std::vector<Shelf> shelves;
    int nextY = 0;
    std::size_t used = 0;  // pixels placed
  };
  bool allocate(Page& page, int w, int h, int& x, int& y) const;
  struct Spot {
    std::size_t page = 0;
    int x = 0, y = 0;
  };
  // Packs pictures (w x h with borders, in this order) onto new pages `width` wide: the
  // pages, and each picture's spot (pages counted from 0).
  std::vector<Page> packNew(const std::vector<SDL_Point>& sizes, int width,
                            std::vector<Spot>& spots) const;
  SDL_Texture* makePage(int width, int height);

  SDL_Renderer* renderer_;
  std::vector<Page> pages_;
  std::uint64_t batch_ = 0;
};

}  // namespace engine
