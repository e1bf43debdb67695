// Image fills, text placement and clipping of the UI draw list.
#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Draw.h"
#include "engine/render/DrawHash.h"
#include "engine/render/ParticleDrawer.h"
#include "engine/render/ScreenRects.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Measures the transformed edges by length, so a rotated node asks for the same texture size as an
// upright one.
Vec2 pixelSizeOf(const Affine2& toScreen, Vec2 size) {
  return {toScreen.applyVector({size.x, 0}).length(), toScreen.applyVector({0, size.y}).length()};
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out;
  // SDL leaves no usable overlap here, so a zero-sized box is returned, which draw() takes as a
  // reason to skip the node.
  if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
  return out;
}

bool hasParticles(const UiSystem::Node& n) {
  return n.particles && n.particles->particleCount() > 0;
}

// The point where a ray from the centre of a box at `angle` (radians, measured in the box
// squashed to a square) meets the box's edge.
Vec2 edgePoint(Vec2 centre, Vec2 half, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  // Stretches the direction until its larger part is 1, which puts it on the side of the square.
  // At 0 that is the middle of the right side; at a quarter of pi, k is about 1.414 and the point
  // is a corner. Sine and cosine are not zero together, so the division holds.
  float k = 1.f / std::max(std::abs(c), std::abs(s));
  return {centre.x + c * k * half.x, centre.y + s * k * half.y};
}

}  // namespace

// The textures belong to the painter and are tied to its renderer, so the painter has to go before
// the renderer does.
UiPainter::~UiPainter() {
  for (const HeldPicture& p : pictures_) SDL_DestroyTexture(p.texture);
}

// Textures are matched by the identity of the picture object, not its content: the pixels are
// uploaded once, on first use. The list holds pictures weakly, so it does not keep them alive, and
// an expired entry cannot match a new picture that reuses the old address.
SDL_Texture* UiPainter::pictureTexture(const std::shared_ptr<const RgbPicture>& picture) {
  for (const HeldPicture& p : pictures_)
    if (p.picture.lock() == picture) return p.texture;
  // A buffer shorter than its stated size would make the upload below read past its end.
  if (picture->empty() || picture->rgb.size() < picture->byteCount()) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC,
                                     picture->width, picture->height);
  if (!t) return nullptr;
  // Rows are packed at three bytes a pixel without padding, so a picture 100 wide has rows of 300
  // bytes.
  SDL_UpdateTexture(t, nullptr, picture->rgb.data(), picture->width * 3);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  pictures_.push_back({picture, t});
  return t;
}

// Frees the texture of a picture once its last owner has let go. draw() calls this before it
// queues anything, so no quad of the current pass can still use a texture freed here.
void UiPainter::forgetUnheldPictures() {
  std::erase_if(pictures_, [](const HeldPicture& p) {
    if (!p.picture.expired()) return false;
    SDL_DestroyTexture(p.texture);
    return true;
  });
}

// Gives the box the image really covers. Without preserveAspect that is the node's whole
// rectangle; with it, the largest centred box of the picture's shape.
void UiPainter::pictureRect(const UiSystem::Node& n, Vec2& min, Vec2& size) {
  min = n.rectMin;
  size = n.rectSize;
  const Image& img = *n.image;
  if (!img.preserveAspect) return;
  Vec2 natural;
  if (img.picture()) {
    natural = {float(img.picture()->width), float(img.picture()->height)};
  } else {
    if (img.sprite.empty()) return;
    natural = textures_.naturalSize(img.sprite.path);
  }
  // With an unknown picture size there is no shape to keep, so the whole rectangle stands. This
  // also keeps the divisions below from dividing by zero.
  if (natural.x <= 0 || natural.y <= 0 || size.x <= 0 || size.y <= 0) return;
  // A 200 by 100 picture in a 300 by 300 rectangle gets s = 1.5, so it covers 300 by 150 and
  // starts 75 above the rectangle's lower edge.
  float s = std::min(size.x / natural.x, size.y / natural.y);
  Vec2 fit = natural * s;
  min = min + (size - fit) / 2;
  size = fit;
}

// Asks for what the nodes need without drawing. The size must be worked out as in drawImage(), or
// a texture of another step would be queued. Alpha is not looked at, so a fully transparent image
// gets its texture before it fades in.
void UiPainter::request(const std::vector<UiSystem::Node>& nodes) {
  const Affine2 toCanvasScreen = UiSystem::canvasToScreen();
  for (const UiSystem::Node& n : nodes) {
    if (hasParticles(n)) {
      ParticleDrawer::Mapping m;
      if (ParticleDrawer::inCanvas(*n.particles, toCanvasScreen * n.matrix, m))
        particles_.request(*n.particles, m);
    }
    if (!n.image || n.image->sprite.empty() || n.image->picture()) continue;
    Vec2 min, size;
    pictureRect(n, min, size);
    Vec2 px = pixelSizeOf(toCanvasScreen * n.matrix, size);
    // Called for its side effect: a picture without a fitting texture is queued for the cache's
    // next load().
    textures_.find(n.image->sprite.path, px.x, px.y);
  }
}

// Draws the nodes in list order, so later ones cover earlier ones. `current` follows the clip set
// on the renderer, and the clip changes only when a node needs a different one.
void UiPainter::draw(const std::vector<UiSystem::Node>& nodes, const SDL_Rect& view) {
  drawn_ = 0;
  forgetUnheldPictures();
  const Affine2 toCanvasScreen = UiSystem::canvasToScreen();
  SDL_Rect current = view;
  SDL_RenderSetClipRect(renderer_, &current);
  for (const UiSystem::Node& n : nodes) {
    const bool particles = hasParticles(n);
    if (!n.image && !n.text && !particles) continue;
    SDL_Rect clip = view;
    if (n.clipped) {
      // The canvas has y pointing up and the screen down, so the clip's upper edge, y + h, gives
      // the top left corner on screen. The clip is in canvas units and does not pass through the
      // node's own matrix.
      Vec2 a = toCanvasScreen.apply({n.clip.x, n.clip.y + n.clip.h});
      Vec2 b = toCanvasScreen.apply({n.clip.x + n.clip.w, n.clip.y});
      SDL_Rect box{int(std::floor(a.x)), int(std::floor(a.y)), int(std::ceil(b.x - a.x)),
                   int(std::ceil(b.y - a.y))};
      clip = intersect(view, box);
      if (clip.w <= 0 || clip.h <= 0) continue;
    }
    if (!SDL_RectEquals(&clip, &current)) {
      // Quads gathered so far belong to the old clip and must go out before it changes.
      Draw::flush(renderer_);
      current = clip;
      SDL_RenderSetClipRect(renderer_, &current);
    }
    const Affine2 toScreen = toCanvasScreen * n.matrix;
    if (n.image) drawImage(n, toScreen);
    if (n.text) drawText(n, toScreen);
    // Counts nodes with an image or text, even when those turn out transparent or have no texture
    // yet; nodes with particles alone are not counted.
    if (n.image || n.text) ++drawn_;
    // After the object's own graphics: a burst on an item sparkles over it.
    if (particles) drawParticles(n, toScreen);
  }
  Draw::flush(renderer_);
  // The clip is left at the view rather than switched off, and only after the last flush.
  SDL_RenderSetClipRect(renderer_, &view);
}

// A picture set on the image wins over its sprite. With neither, the texture stays null and the
// box is drawn in plain colour.
void UiPainter::drawImage(const UiSystem::Node& n, const Affine2& toScreen) {
  const Image& img = *n.image;
  Color c = multiply(img.color, n.tint);
  if (c.a <= 0) return;
  Vec2 min, size;
  pictureRect(n, min, size);
  SDL_Color col = Draw::color(c);
  SDL_Texture* tex = nullptr;
  Draw::Area area;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  if (img.picture()) {
    tex = pictureTexture(img.picture());
    if (!tex) return;
  } else if (!img.sprite.empty()) {
    Vec2 px = pixelSizeOf(toScreen, size);
    const TextureCache::Texture* t = textures_.find(img.sprite.path, px.x, px.y);
    // Nothing is drawn for a sprite until the cache has some texture for it.
    if (!t || !t->texture) return;
    tex = t->texture;
    area = t->area();
    mode = t->modeFor(col);
  }
  const float amount = img.fillAmount();
  if (img.fillMethod == FillMethod::None || amount >= 1) {
    Draw::pictureQuad(renderer_, tex, mode, area, toScreen, min, size, col);
    return;
  }
  if (amount <= 0) return;
  switch (img.fillMethod) {
    case FillMethod::Horizontal: {
      // The picture is cropped, not squeezed: box and texture coordinates shrink together. A box
      // 200 wide filled to 0.25 from the right covers 150 to 200 and shows u from 0.75 to 1.
      bool fromRight = img.fillOrigin == 1;
      Vec2 m = min, s{size.x * amount, size.y};
      if (fromRight) m.x = min.x + size.x - s.x;
      Vec2 uv0{fromRight ? 1 - amount : 0, 0}, uv1{fromRight ? 1 : amount, 1};
      Draw::pictureQuad(renderer_, tex, mode, area, toScreen, m, s, col, uv0, uv1);
      break;
    }
    case FillMethod::Vertical: {
      // Texture v runs down while canvas y runs up, so a fill of 0.25 from the bottom takes the
      // lowest quarter of the box and v from 0.75 to 1.
      bool fromTop = img.fillOrigin == 1;
      Vec2 m = min, s{size.x, size.y * amount};
      if (fromTop) m.y = min.y + size.y - s.y;
      Vec2 uv0{0, fromTop ? 0 : 1 - amount}, uv1{1, fromTop ? amount : 1};
      Draw::pictureQuad(renderer_, tex, mode, area, toScreen, m, s, col, uv0, uv1);
      break;
    }
    case FillMethod::Radial360: {
      // Start angles by fillOrigin: bottom, right, top, left.
      static constexpr float kOrigins[4] = {-kPi / 2, 0, kPi / 2, kPi};
      const float start = kOrigins[std::clamp(img.fillOrigin, 0, 3)];
      // Positive angles turn counterclockwise on the canvas, hence the minus for a clockwise fill.
      const float sweep = amount * 2 * kPi * (img.fillClockwise ? -1.f : 1.f);
      const Vec2 half = size / 2, centre = min + half;
      // At most eight are used: the centre, the two ends of the sweep and up to five from the
      // loop.
      Vec2 points[16];
      int count = 0;
      points[count++] = centre;
      points[count++] = edgePoint(centre, half, start);
      // The box's corners inside the sweep keep the edges straight.
      const float step = kPi / 2;
      float dir = sweep < 0 ? -1.f : 1.f;
      // Corners lie at odd multiples of a quarter of pi. This finds the last one at or before the
      // start; a counterclockwise sweep begins with the one after it. From the bottom,
      // counterclockwise at 0.5, the corners at -pi/4 and pi/4 are added, and the next lies past
      // the sweep.
      float next = std::floor((start - kPi / 4) / step) * step + kPi / 4;
      if (dir > 0) next += step;
      for (int i = 0; i < 5; ++i, next += dir * step) {
        float into = (next - start) * dir;
        // A corner that coincides with either end of the sweep is left out, since that end adds
        // the same point itself.
        if (into <= 1e-4f) continue;
        if (into >= std::abs(sweep) - 1e-4f) break;
        points[count++] = edgePoint(centre, half, next);
      }
      points[count++] = edgePoint(centre, half, start + sweep);
      Draw::fan(renderer_, tex, mode, area, toScreen, points, count, min, size, col);
      break;
    }
    default:
      break;
  }
}

void UiPainter::drawParticles(const UiSystem::Node& n, const Affine2& toScreen) {
  ParticleDrawer::Mapping m;
  if (ParticleDrawer::inCanvas(*n.particles, toScreen, m)) particles_.draw(*n.particles, m, n.tint);
}

// Used by both drawText() and footprint(), so the two agree on texture and box. The outputs are
// set only when a texture is returned.
const TextCache::Texture* UiPainter::placeText(const UiSystem::Node& n, Vec2& min, Vec2& size,
                                               SDL_Color& color) {
  const Text& t = *n.text;
  Color c = multiply(t.color, n.tint);
  if (t.text.empty() || c.a <= 0) return nullptr;
  // Rendered at the window's scale of the canvas, so it is sharp at any window size.
  const float scale = Screen::view().h / Screen::kCanvasHeight;
  TextCache::Style style;
  style.text = t.text;
  style.pixelSize = std::max(1, int(std::lround(float(t.fontSize) * scale)));
  style.wrapWidth = t.wrap ? std::max(1, int(std::lround(n.rectSize.x * scale))) : 0;
  // The alignment value counts along rows of three, so 5 means column 2, row 1: right, middle.
  // This relies on the order of the enum's values.
  int column = int(t.alignment) % 3, row = int(t.alignment) / 3;
  style.align = column == 0   ? TextCache::LineAlign::Left
                : column == 1 ? TextCache::LineAlign::Center
                              : TextCache::LineAlign::Right;
  style.fill = Draw::color(c);
  // The tint's alpha is left out, because the alpha handed back in `color` fades the whole
  // texture, outline included.
  Color outline = multiply(t.outlineColor, {n.tint.r, n.tint.g, n.tint.b, 1});
  style.outline = Draw::color(outline);
  style.outlinePixels =
      t.outlineWidth > 0 ? std::max(1, int(std::lround(t.outlineWidth * scale))) : 0;
  const TextCache::Texture* tex = texts_.get(style);
  if (!tex) return nullptr;
  // Texture size in canvas pixels; the fill sits `o` inside the outline's edges.
  size = {float(tex->width) / scale, float(tex->height) / scale};
  // An outline of 4 pixels at scale 0.5 is 8 canvas pixels. The box is pushed out by that much at
  // an aligned edge, so the letters themselves and not their outline meet the rectangle; centred
  // text needs no shift.
  float o = float(tex->outlinePixels) / scale;
  Vec2 rmin = n.rectMin, rs = n.rectSize;
  float x = column == 0   ? rmin.x - o
            : column == 1 ? rmin.x + (rs.x - size.x) / 2
                          : rmin.x + rs.x - size.x + o;
  float y = row == 0   ? rmin.y + rs.y - size.y + o
            : row == 1 ? rmin.y + (rs.y - size.y) / 2
                       : rmin.y - o;
  min = {x, y};
  // The texture already carries its colours, so the quad adds only alpha.
  color = {255, 255, 255, Draw::color(c).a};
  return tex;
}

void UiPainter::drawText(const UiSystem::Node& n, const Affine2& toScreen) {
  Vec2 min, size;
  SDL_Color col;
  const TextCache::Texture* tex = placeText(n, min, size, col);
  if (!tex) return;
  Draw::quad(renderer_, tex->texture, SDL_BLENDMODE_BLEND, toScreen, min, size, col);
}

// Hashes what the node's drawing depends on and gives the screen box it may touch. A new input to
// drawImage() or placeText() has to be mixed in here too, or a change in it would leave the hash
// the same. The clip is hashed, but the box is not cut to it.
std::uint64_t UiPainter::footprint(const UiSystem::Node& n, const Affine2& toCanvasScreen,
                                   SDL_Rect& box) {
  using namespace draw_hash;
  box = {0, 0, 0, 0};
  const Affine2 toScreen = toCanvasScreen * n.matrix;
  auto boundsOfRect = [&](Vec2 min, Vec2 size) {
    // All four corners are taken, so the bounds hold for a rotated node.
    const Vec2 p[4] = {toScreen.apply(min), toScreen.apply({min.x + size.x, min.y}),
                       toScreen.apply(min + size), toScreen.apply({min.x, min.y + size.y})};
    return screen_rects::boundsOf(p, 4);
  };
  std::uint64_t h = mixAffine(mixColor(0, n.tint), toScreen);
  h = mix(h, std::uint64_t(n.clipped));
  if (n.clipped)
    for (float f : {n.clip.x, n.clip.y, n.clip.w, n.clip.h}) h = mixFloat(h, f);
  if (n.image) {
    const Image& img = *n.image;
    Color c = multiply(img.color, n.tint);
    // The same tests as in drawImage(): an image that shows nothing adds neither hash nor box, so
    // changes to its sprite go unnoticed while it is hidden.
    if (c.a > 0 && (img.fillMethod == FillMethod::None || img.fillAmount() > 0)) {
      Vec2 min, size;
      pictureRect(n, min, size);
      h = mixColor(h, c);
      h = mix(h, std::hash<std::string>{}(img.sprite.path));
      // Packed without overlap: the method in the low 8 bits, the origin from bit 8, the direction
      // at bit 40.
      h = mix(h, std::uint64_t(img.fillMethod) | std::uint64_t(img.fillOrigin) << 8 |
                     std::uint64_t(img.fillClockwise) << 40);
      h = mixFloat(h, img.fillAmount());
      for (float f : {min.x, min.y, size.x, size.y}) h = mixFloat(h, f);
      if (!img.sprite.empty()) {
        Vec2 px = pixelSizeOf(toScreen, size);
        const TextureCache::Texture* t = textures_.find(img.sprite.path, px.x, px.y);
        h = mixPointer(h, t);
        if (t) {
          // Many pictures share an atlas page, so the page's pointer alone does not tell them
          // apart; the place on the page and the trim box are mixed in too.
          h = mixPointer(h, t->texture);
          for (float f : {t->pageMin.x, t->pageMin.y, t->pageMax.x, t->pageMax.y, t->trimMin.x,
                          t->trimMin.y, t->trimMax.x, t->trimMax.y})
            h = mixFloat(h, f);
        }
      }
      // The whole box counts even for a partial fill.
      box = boundsOfRect(min, size);
    }
  }
  if (n.text) {
    Vec2 min, size;
    SDL_Color col;
    if (const TextCache::Texture* tex = placeText(n, min, size, col)) {
      // The string is mixed in besides the pointer, as a new texture may get the address of a
      // freed one.
      h = mix(mixPointer(h, tex->texture), std::hash<std::string>{}(n.text->text));
      h = mixColor(mixColor(h, n.text->color), n.text->outlineColor);
      for (float f : {min.x, min.y, size.x, size.y}) h = mixFloat(h, f);
      // Text can reach beyond the image, so the box grows to hold both.
      box = screen_rects::unite(box, boundsOfRect(min, size));
    }
  }
  if (hasParticles(n)) {
    ParticleDrawer::Mapping m;
    if (ParticleDrawer::inCanvas(*n.particles, toScreen, m)) {
      SDL_Rect particles{0, 0, 0, 0};
      h = mix(h, particles_.footprint(*n.particles, m, n.tint, particles));
      box = screen_rects::unite(box, particles);
    }
  }
  return h;
}

}  // namespace engine
