// Small drawing helpers over SDL_RenderGeometry: textured or solid quads and fans through an
// affine map (so turned, scaled and flipped pictures are one draw each), colour conversion,
// and rounded boxes. While batching is on, consecutive draws with the same texture and blend
// mode are merged into one call (a software renderer pays for every call); call flush()
// before anything else touches the renderer's state (targets, clipping, copies).
#pragma once

#include <SDL.h>

#include "engine/Math.h"

namespace engine {

class Draw {
 public:
  // Where a picture lies in its texture (its box on an atlas page, or all of it) and where it
  // has anything to show: the part of the picture (0..1) outside which it is transparent.
  struct Area {
    Vec2 pageMin{0, 0}, pageMax{1, 1};
    Vec2 trimMin{0, 0}, trimMax{1, 1};
    Vec2 onPage(Vec2 uv) const {
      return {pageMin.x + (pageMax.x - pageMin.x) * uv.x,
              pageMin.y + (pageMax.y - pageMin.y) * uv.y};
    }
  };

  static SDL_Color color(Color c);

  // The rectangle [min, min + size] of a local frame, mapped to window pixels by `toScreen`,
  // with texture coordinates uv0 (top-left) to uv1 (bottom-right). Local y is up. A null
  // texture draws a solid colour with the renderer's draw blend mode.
  static void quad(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode mode, const Affine2& toScreen,
                   Vec2 min, Vec2 size, SDL_Color color, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  // A quad of part of a picture: picture coordinates uv0 (top-left) to uv1 (bottom-right);
  // uv1 may be less than uv0 (a flip). Only the part that shows anything is drawn.
  static void pictureQuad(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode mode, const Area& area,
                          const Affine2& toScreen, Vec2 min, Vec2 size, SDL_Color color,
                          Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  // A triangle fan around points[0] (local coordinates, at most 16 points), picture
  // coordinates taken from the position inside the rectangle [min, min + size].
  static void fan(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode mode, const Area& area,
                  const Affine2& toScreen, const Vec2* points, int count, Vec2 min, Vec2 size,
                  SDL_Color color);
  // A solid box with rounded corners, in window pixels.
  static void roundedBox(SDL_Renderer* r, SDL_FRect box, float radius, SDL_Color color);
  // Triangles as they are.
  static void geometry(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode mode,
                       const SDL_Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount);

  static void setBatching(bool on);
  static void flush(SDL_Renderer* r);
};

}  // namespace engine
