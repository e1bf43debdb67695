// Makes textures of decoded pictures: the smaller ones of a batch go onto shared atlas pages
// together (only the part of each that shows anything, its trim box), the rest get textures of
// their own. The upload owns the atlas; the texture cache keeps the table of what was made.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/CachedTexture.h"
#include "engine/render/DecodeJob.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

class TextureUpload {
 public:
  explicit TextureUpload(SDL_Renderer* renderer) : renderer_(renderer), atlas_(renderer) {}

  // Places the surfaces of the jobs with `wanted[i]` on atlas pages, as one batch (a new page
  // is only as tall as the batch needs); a placement per job, none for those left out or too
  // large for a page.
  std::vector<std::optional<TextureAtlas::Placement>> place(const std::vector<DecodeJob>& jobs,
                                                            const std::vector<bool>& wanted);
  // A texture of the job's surface: its place on a page when it has one, else a texture of its
  // own. Frees the surface. The texture is null when none could be made, with `error`.
  CachedTexture make(DecodeJob& job, const std::optional<TextureAtlas::Placement>& place,
                     std::string& error);

  TextureAtlas& atlas() { return atlas_; }
  const TextureAtlas& atlas() const { return atlas_; }

 private:
  SDL_Renderer* renderer_;
  TextureAtlas atlas_;
};

}  // namespace engine
