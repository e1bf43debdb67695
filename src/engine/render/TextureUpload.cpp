// Decoded surfaces to textures and atlas pages.
#include "engine/render/TextureUpload.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The result keeps the order of the jobs, so index i here belongs with job i when the caller
// passes it on to make(). Jobs left out still add an empty picture to the batch to hold their
// place.
std::vector<std::optional<TextureAtlas::Placement>> TextureUpload::place(
    const std::vector<DecodeJob>& jobs, const std::vector<bool>& wanted) {
  std::vector<TextureAtlas::Picture> onPages;
  onPages.reserve(jobs.size());
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const DecodeJob& job = jobs[i];
    TextureAtlas::Picture p;
    if (i < wanted.size() && wanted[i] && job.surface) {
      const float w = float(job.surface->w), h = float(job.surface->h);
      // Trim corners are fractions of the surface. On a 200 pixel wide surface, 0.25 to 0.75
      // becomes columns 50 to 150, a box 100 wide.
      const int x0 = int(std::lround(job.trimMin.x * w)), y0 = int(std::lround(job.trimMin.y * h));
      const int x1 = int(std::lround(job.trimMax.x * w)), y1 = int(std::lround(job.trimMax.y * h));
      p.surface = job.surface;
      // A trim box that rounds to nothing still keeps one pixel each way.
      p.keep = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    }
    onPages.push_back(p);
  }
  return atlas_.placeAll(onPages);
}

CachedTexture TextureUpload::make(DecodeJob& job,
                                  const std::optional<TextureAtlas::Placement>& place,
                                  std::string& error) {
  CachedTexture tex;
  if (place) {
    tex.texture = place->page;
    tex.pageMin = place->uvMin;
    tex.pageMax = place->uvMax;
    tex.shared = true;
  } else {
    tex.texture = SDL_CreateTextureFromSurface(renderer_, job.surface);
    if (tex.texture) {
      SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
    }
  }
  // The size is that of the whole surface even when the page holds just the trim box, and it must
  // be read before the surface is freed below.
  tex.width = job.surface->w;
  tex.height = job.surface->h;
  tex.trimMin = job.trimMin;
  tex.trimMax = job.trimMax;
  tex.opaque = job.opaque;
  SDL_FreeSurface(job.surface);
  job.surface = nullptr;
  if (!tex.texture) error = SDL_GetError();
  return tex;
}

}  // namespace engine
