// Shelf packing, pages sized to a batch, and uploads onto atlas pages.
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {
constexpr int kBorder = 1;  // transparent pixels around every picture
}

TextureAtlas::~TextureAtlas() {
  clear();
}

void TextureAtlas::clear() {
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pages_.clear();
}

std::size_t TextureAtlas::pageBytes() const {
  std::size_t n = 0;
  for (const Page& p : pages_) n += std::size_t(p.width) * std::size_t(p.height) * 4;
  return n;
}

std::size_t TextureAtlas::usedBytes() const {
  std::size_t n = 0;
  for (const Page& p : pages_) n += p.used * 4;
  return n;
}

std::set<SDL_Texture*> TextureAtlas::dropPagesExcept(const std::set<SDL_Texture*>& kept) {
  std::set<SDL_Texture*> dropped;
  std::erase_if(pages_, [&](const Page& p) {
    if (kept.count(p.texture)) return false;
    dropped.insert(p.texture);
    SDL_DestroyTexture(p.texture);
    return true;
  });
  return dropped;
}

bool TextureAtlas::allocate(Page& page, int w, int h, int& x, int& y) const {
  // The first shelf that is tall enough without wasting much of its height; a batch comes
  // tallest first, so the shelves it opened take any of its later (shorter) pictures.
  for (Shelf& s : page.shelves) {
    if (h > s.height || (s.batch != batch_ && h * 4 < s.height * 3) || s.x + w > page.width)
      continue;
    x = s.x;
    y = s.y;
    s.x += w;
    return true;
  }
  if (page.nextY + h > page.height || w > page.width) return false;
  page.shelves.push_back({page.nextY, h, w, batch_});
  x = 0;
  y = page.nextY;
  page.nextY += h;
  return true;
}

std::vector<TextureAtlas::Page> TextureAtlas::packNew(const std::vector<SDL_Point>& sizes,
                                                      int width, std::vector<Spot>& spots) const {
  std::vector<Page> pages;
  spots.assign(sizes.size(), {});
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    Spot& spot = spots[i];
    bool found = false;
    for (std::size_t p = 0; p < pages.size() && !found; ++p)
      if (allocate(pages[p], sizes[i].x, sizes[i].y, spot.x, spot.y)) {
        spot.page = p;
        found = true;
      }
    if (found) continue;
    Page fresh;
    fresh.width = width;
    pages.push_back(fresh);
    spot.page = pages.size() - 1;
    allocate(pages.back(), sizes[i].x, sizes[i].y, spot.x, spot.y);  // fits an empty page
  }
  // Each only as tall as the shelves on it.
  for (Page& page : pages) {
    const int rows = (page.nextY + kRowStep - 1) / kRowStep * kRowStep;
    page.height = std::clamp(rows, kLeastHeight, kPageSize);
  }
  return pages;
}

SDL_Texture* TextureAtlas::makePage(int width, int height) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     width, height);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

std::vector<std::optional<TextureAtlas::Placement>> TextureAtlas::placeAll(
    const std::vector<Picture>& pictures) {
  // What is stored of each: the part to keep, inside the surface.
  std::vector<SDL_Rect> kept(pictures.size(), SDL_Rect{0, 0, 0, 0});
  std::vector<const SDL_Surface*> surfaces(pictures.size(), nullptr);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const SDL_Surface* s = pictures[i].surface;
    if (!s) continue;
    const SDL_Rect all{0, 0, s->w, s->h};
    SDL_Rect part = pictures[i].keep;
    if (part.w <= 0 || part.h <= 0 || !SDL_IntersectRect(&part, &all, &kept[i]))
      kept[i] = pictures[i].keep.w <= 0 || pictures[i].keep.h <= 0 ? all : SDL_Rect{0, 0, 1, 1};
    surfaces[i] = s;
  }
  std::vector<std::optional<Placement>> out(pictures.size());
  ++batch_;
  std::vector<std::optional<Spot>> spots(pictures.size());
  // Tallest first: shelves then waste the least height.
  std::vector<std::size_t> order(pictures.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return kept[a].h > kept[b].h; });
  // Pages made before first; what does not fit them goes on new pages.
  const std::size_t made = pages_.size();
  std::vector<std::size_t> rest;
  std::vector<SDL_Point> restSizes;
  int widest = 0;
  for (std::size_t i : order) {
    const SDL_Surface* s = surfaces[i];
    if (!s || s->w > kLargest || s->h > kLargest || s->format->format != SDL_PIXELFORMAT_ABGR8888)
      continue;
    const int w = kept[i].w + 2 * kBorder, h = kept[i].h + 2 * kBorder;
    Spot spot;
    bool found = false;
    for (std::size_t p = 0; p < made && !found; ++p)
      if (allocate(pages_[p], w, h, spot.x, spot.y)) {
        spot.page = p;
        found = true;
      }
    if (found) {
      spots[i] = spot;
    } else {
      rest.push_back(i);
      restSizes.push_back({w, h});
      widest = std::max(widest, w);
    }
  }
  if (!rest.empty()) {
    // The page width whose pages take the fewest pixels: a small batch on a narrow page.
    std::vector<Page> best;
    std::vector<Spot> bestSpots;
    std::size_t bestArea = ~std::size_t(0);
    for (int width = kPageSize; width >= kRowStep && width >= widest; width /= 2) {
      std::vector<Spot> tried;
      std::vector<Page> pages = packNew(restSizes, width, tried);
      std::size_t area = 0;
      for (const Page& p : pages) area += std::size_t(p.width) * std::size_t(p.height);
      if (area < bestArea) {
        bestArea = area;
        best = std::move(pages);
        bestSpots = std::move(tried);
      }
    }
    for (std::size_t k = 0; k < rest.size(); ++k)
      spots[rest[k]] = Spot{made + bestSpots[k].page, bestSpots[k].x, bestSpots[k].y};
    for (Page& p : best) pages_.push_back(std::move(p));
  }
  std::vector<bool> usable(pages_.size(), true);
  for (std::size_t p = made; p < pages_.size(); ++p) {
    pages_[p].texture = makePage(pages_[p].width, pages_[p].height);
    usable[p] = pages_[p].texture != nullptr;
  }
  std::vector<Uint32> clear;
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    if (!spots[i] || !usable[spots[i]->page]) continue;
    const SDL_Surface* s = surfaces[i];
    const SDL_Rect& k = kept[i];
    Page& page = pages_[spots[i]->page];
    const int w = k.w + 2 * kBorder, h = k.h + 2 * kBorder, x = spots[i]->x, y = spots[i]->y;
    // The part kept straight from its surface, then its border, so that the border is
    // transparent whatever the page held (no bordered copy of the picture is made).
    const SDL_Rect picture{x + kBorder, y + kBorder, k.w, k.h};
    const SDL_Rect border[] = {{x, y, w, kBorder},
                               {x, y + h - kBorder, w, kBorder},
                               {x, y + kBorder, kBorder, k.h},
                               {x + w - kBorder, y + kBorder, kBorder, k.h}};
    clear.assign(std::size_t(std::max(w, h)) * std::size_t(kBorder), 0);
    const Uint8* from = static_cast<const Uint8*>(s->pixels) +
                        std::size_t(k.y) * std::size_t(s->pitch) + std::size_t(k.x) * 4;
    if (SDL_UpdateTexture(page.texture, &picture, from, s->pitch) != 0) continue;
    bool bordered = true;
    for (const SDL_Rect& edge : border)
      if (SDL_UpdateTexture(page.texture, &edge, clear.data(), edge.w * 4) != 0) bordered = false;
    if (!bordered) continue;
    page.used += std::size_t(w) * std::size_t(h);
    // Where the whole picture would lie for the part kept to land where it is stored.
    const float pw = float(page.width), ph = float(page.height);
    const float left = float(x + kBorder - k.x), top = float(y + kBorder - k.y);
    out[i] = Placement{
        page.texture, {left / pw, top / ph}, {(left + float(s->w)) / pw, (top + float(s->h)) / ph}};
  }
  // A page that could not be made holds nothing.
  for (std::size_t p = pages_.size(); p-- > made;)
    if (!usable[p]) pages_.erase(pages_.begin() + std::ptrdiff_t(p));
  return out;
}

}  // namespace engine
