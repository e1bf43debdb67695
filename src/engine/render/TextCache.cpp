// Text rendering with SDL_ttf, outlines and the texture table.
#include "engine/render/TextCache.h"

#include <algorithm>

#include "platform/Log.h"

namespace engine {
namespace {

constexpr std::uint64_t kKeepFrames = 300;
constexpr const char* kFontName = "ComicNeue-Bold.otf";
constexpr const char* kSystemFont = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";

std::uint32_t pack(SDL_Color c, bool withAlpha) {
  return (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) |
         (withAlpha ? c.a : 255u);
}

int wrappedAlign(TextCache::LineAlign a) {
  switch (a) {
    case TextCache::LineAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextCache::LineAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
}

}  // namespace

std::filesystem::path TextCache::fontPath() {
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / "fonts" / kFontName;
    SDL_free(base);
    if (std::filesystem::exists(beside)) return beside;
  }
  return kSystemFont;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_Init() != 0) {
    platform::log::error("text: cannot start SDL_ttf: {}", TTF_GetError());
    fontMissing_ = true;
    return;
  }
  ttfStarted_ = true;
  fontFile_ = fontPath();
}

TextCache::~TextCache() {
  for (auto& [key, tex] : textures_) SDL_DestroyTexture(tex.texture);
  textures_.clear();
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize) {
  if (fontMissing_) return nullptr;
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
  if (!f) {
    platform::log::error("text: cannot open the font {}: {}", fontFile_.string(), TTF_GetError());
    fontMissing_ = true;
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_.emplace(pixelSize, f);
  return f;
}

SDL_Surface* TextCache::render(TTF_Font* f, const Style& s) {
  std::string text(s.text);
  SDL_Color fill{s.fill.r, s.fill.g, s.fill.b, 255};
  TTF_SetFontWrappedAlign(f, wrappedAlign(s.align));
  // A wrap width of 0 breaks lines only at '\n'.
  auto draw = [&](SDL_Color c, int wrap) {
    return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, Uint32(std::max(wrap, 0)));
  };
  SDL_Surface* inner = draw(fill, s.wrapWidth);
  if (!inner) return nullptr;
  if (s.outlinePixels <= 0) return inner;
  // The outline is the same text stroked; the stroke widens every glyph by the outline on
  // each side, so the wrap width grows by the same amount and the lines break alike.
  TTF_SetFontOutline(f, s.outlinePixels);
  SDL_Surface* outer = draw(s.outline, s.wrapWidth > 0 ? s.wrapWidth + 2 * s.outlinePixels : 0);
  TTF_SetFontOutline(f, 0);
  if (!outer) return inner;
  SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
  SDL_Rect at{s.outlinePixels, s.outlinePixels, inner->w, inner->h};
  SDL_BlitSurface(inner, nullptr, outer, &at);
  SDL_FreeSurface(inner);
  return outer;
}

const TextCache::Texture* TextCache::get(const Style& s) {
  if (s.text.empty()) return nullptr;
  const int px = std::clamp(s.pixelSize, 4, 512);
  const bool outlined = s.outlinePixels > 0 && s.outline.a > 0;
  KeyView kv{s.text,
             px,
             s.wrapWidth,
             int(s.align),
             pack(s.fill, false),
             outlined ? pack(s.outline, true) : 0u,
             outlined ? s.outlinePixels : 0};
  if (auto it = textures_.find(kv); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = font(px);
  if (!f) return nullptr;
  Style style = s;
  style.pixelSize = px;
  style.outlinePixels = outlined ? s.outlinePixels : 0;
  SDL_Surface* surface = render(f, style);
  ++renders_;
  if (!surface) {
    platform::log::error("text: cannot render \"{}\": {}", std::string(s.text), TTF_GetError());
    return nullptr;
  }
  Texture tex;
  tex.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  tex.width = surface->w;
  tex.height = surface->h;
  tex.outlinePixels = style.outlinePixels;
  tex.lastUsed = frame_;
  SDL_FreeSurface(surface);
  if (!tex.texture) return nullptr;
  SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
  Key key{std::string(s.text), px, s.wrapWidth, int(s.align), std::get<4>(kv), std::get<5>(kv),
          std::get<6>(kv)};
  return &textures_.emplace(std::move(key), tex).first->second;
}

void TextCache::endFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
