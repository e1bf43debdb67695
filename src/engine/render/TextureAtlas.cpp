// Shelf packing and uploads onto atlas pages.
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
constexpr int kBorder = 1;  // transparent pixels around every picture
}

TextureAtlas::~TextureAtlas() {
  clear();
}

void TextureAtlas::clear() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
  pages_.clear();
}

bool TextureAtlas::allocate(Page& page, int w, int h, int& x, int& y) {
  // The first shelf that is tall enough without wasting much of its height.
  for (Shelf& s : page.shelves) {
    if (h > s.height || h * 4 < s.height * 3 || s.x + w > kPageSize) continue;
    x = s.x;
    y = s.y;
    s.x += w;
    return true;
  }
  if (page.nextY + h > kPageSize || w > kPageSize) return false;
  page.shelves.push_back({page.nextY, h, w});
  x = 0;
  y = page.nextY;
  page.nextY += h;
  return true;
}

bool TextureAtlas::addPage() {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     kPageSize, kPageSize);
  if (!t) return false;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  pages_.push_back({t, {}, 0});
  return true;
}

void TextureAtlas::reserve(std::size_t pixels) {
  // The room the pages have at best (the rest of every shelf and what is below the last);
  // when even that is too little, a new page will surely be needed.
  std::size_t room = 0;
  for (const Page& p : pages_) {
    room += std::size_t(kPageSize - p.nextY) * std::size_t(kPageSize);
    for (const Shelf& shelf : p.shelves)
      room += std::size_t(kPageSize - shelf.x) * std::size_t(shelf.height);
  }
  // Each page made is needed: without it even the best packing would not hold them all.
  const std::size_t page = std::size_t(kPageSize) * std::size_t(kPageSize);
  while ((pages_.empty() || room < pixels) && addPage()) room += page;
}

std::size_t TextureAtlas::footprint(int width, int height) {
  if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) return 0;
  return std::size_t(width + 2 * kBorder) * std::size_t(height + 2 * kBorder);
}

bool TextureAtlas::place(const SDL_Surface* s, Placement& out) {
  if (s->w > kLargest || s->h > kLargest || s->format->format != SDL_PIXELFORMAT_ABGR8888)
    return false;
  const int w = s->w + 2 * kBorder, h = s->h + 2 * kBorder;
  int x = 0, y = 0;
  Page* page = nullptr;
  for (Page& p : pages_)
    if (allocate(p, w, h, x, y)) {
      page = &p;
      break;
    }
  if (!page) {
    if (!addPage()) return false;
    page = &pages_.back();
    if (!allocate(*page, w, h, x, y)) return false;
  }
  // The picture straight from its surface, then its border, so that the border is
  // transparent whatever the page held (no bordered copy of the picture is made).
  const std::vector<Uint32> clear(std::size_t(std::max(w, h)), 0);
  const SDL_Rect picture{x + kBorder, y + kBorder, s->w, s->h};
  const SDL_Rect border[] = {{x, y, w, kBorder},
                             {x, y + h - kBorder, w, kBorder},
                             {x, y + kBorder, kBorder, s->h},
                             {x + w - kBorder, y + kBorder, kBorder, s->h}};
  if (SDL_UpdateTexture(page->texture, &picture, s->pixels, s->pitch) != 0) return false;
  for (const SDL_Rect& edge : border)
    if (SDL_UpdateTexture(page->texture, &edge, clear.data(), edge.w * 4) != 0) return false;
  const float size = float(kPageSize);
  out.page = page->texture;
  out.uvMin = {float(x + kBorder) / size, float(y + kBorder) / size};
  out.uvMax = {float(x + kBorder + s->w) / size, float(y + kBorder + s->h) / size};
  return true;
}

}  // namespace engine
