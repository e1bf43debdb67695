// Text rendering with SDL_ttf, outlines and the texture table.
#include "engine/render/TextCache.h"

#include <algorithm>

#include "platform/Excerpt.h"
#include "platform/Log.h"

namespace engine {
namespace {

constexpr std::uint64_t kKeepFrames = 300;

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

// The byte offset of the `n`th character (code point) of UTF-8 text, or its size.
std::size_t byteOfCharacter(std::string_view text, int n) {
  std::size_t i = 0;
  for (; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && n-- == 0) break;
  return i;
}

// A cut that does not split a UTF-8 sequence.
std::size_t characterBoundary(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return std::min(at, text.size());
}

// The top-left part of a surface that fits `side` square; the original when it fits.
SDL_Surface* cropped(SDL_Surface* s, int side) {
  if (s->w <= side && s->h <= side) return s;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::min(s->w, side), std::min(s->h, side),
                                                    32, s->format->format);
  if (out) {
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(s, nullptr, out, nullptr);
  }
  SDL_FreeSurface(s);
  return out;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, AssetReader assets)
    : renderer_(renderer), assets_(std::move(assets)) {
  if (TTF_Init() != 0) {
    platform::log::error("text: cannot start SDL_ttf: {}", TTF_GetError());
    fontMissing_ = true;
    return;
  }
  ttfStarted_ = true;
}

TextCache::~TextCache() {
  clear();
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize) {
  if (fontMissing_) return nullptr;
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  if (fontBytes_.empty()) {
    // Read when the first text is drawn: a scene with no text needs no font.
    std::string error;
    auto bytes = assets_.tryBytes(kFontAsset, error);
    if (!bytes || bytes->empty()) {
      platform::log::error("text: no font: {}",
                           bytes ? kFontAsset + std::string(" is empty") : error);
      fontMissing_ = true;
      return nullptr;
    }
    fontBytes_ = std::move(*bytes);
  }
  // Every size reads the same bytes, which live as long as the fonts.
  SDL_RWops* rw = SDL_RWFromConstMem(fontBytes_.data(), int(fontBytes_.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!f) {
    platform::log::error("text: cannot open the font {}: {}", kFontAsset, TTF_GetError());
    fontMissing_ = true;
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_.emplace(pixelSize, f);
  return f;
}

std::string TextCache::fitted(TTF_Font* f, const Style& s, bool& cut) {
  std::string_view text = s.text;
  cut = text.size() > kMaxTextBytes;
  if (cut) text = text.substr(0, characterBoundary(text, kMaxTextBytes));
  const int inner = std::max(1, kMaxSide - 2 * s.outlinePixels);
  const int maxLines = std::max(1, inner / std::max(1, TTF_FontLineSkip(f)));
  const int wrap = s.wrapWidth > 0 ? std::min(s.wrapWidth, inner) : 0;
  std::string out;
  int lines = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view line =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // Walk the line as the renderer will lay it out: in pieces of the wrap width, or as one
    // piece no wider than the bound. (Wrapping breaks at spaces, so it may take a few more
    // lines than this counts; the texture is cropped to the bound after drawing.)
    std::size_t used = 0;
    do {
      if (lines == maxLines) {
        cut = true;
        return out;
      }
      const std::string piece(line.substr(used));
      int extent = 0, count = 0;
      TTF_MeasureUTF8(f, piece.c_str(), wrap > 0 ? wrap : inner, &extent, &count);
      std::size_t take = byteOfCharacter(piece, std::max(count, 1));
      if (wrap > 0) {
        out.append(piece, 0, take);
      } else {
        if (take < piece.size()) cut = true;
        out.append(piece, 0, take);
        take = piece.size();
      }
      used += take;
      ++lines;
    } while (used < line.size());
    if (nl == std::string_view::npos) break;
    out += '\n';
    start = nl + 1;
  }
  return out;
}

SDL_Surface* TextCache::render(TTF_Font* f, const Style& s) {
  bool cut = false;
  std::string text = fitted(f, s, cut);
  if (cut)
    platform::log::error("text: \"{}\" is too long to draw whole; drawing what fits in {} px",
                         platform::excerpt(s.text, 40), kMaxSide);
  SDL_Color fill{s.fill.r, s.fill.g, s.fill.b, 255};
  TTF_SetFontWrappedAlign(f, wrappedAlign(s.align));
  // A wrap width of 0 breaks lines only at '\n'.
  auto draw = [&](SDL_Color c, int wrap) {
    return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, Uint32(std::max(wrap, 0)));
  };
  const int wrap = s.wrapWidth > 0 ? std::min(s.wrapWidth, kMaxSide - 2 * s.outlinePixels) : 0;
  SDL_Surface* inner = draw(fill, wrap);
  if (!inner) return nullptr;
  if (s.outlinePixels <= 0) return cropped(inner, kMaxSide);
  // The outline is the same text stroked; the stroke widens every glyph by the outline on
  // each side, so the wrap width grows by the same amount and the lines break alike.
  TTF_SetFontOutline(f, s.outlinePixels);
  SDL_Surface* outer = draw(s.outline, wrap > 0 ? wrap + 2 * s.outlinePixels : 0);
  TTF_SetFontOutline(f, 0);
  if (!outer) return cropped(inner, kMaxSide);
  SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
  SDL_Rect at{s.outlinePixels, s.outlinePixels, inner->w, inner->h};
  SDL_BlitSurface(inner, nullptr, outer, &at);
  SDL_FreeSurface(inner);
  return cropped(outer, kMaxSide);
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
    return it->second.texture ? &it->second : nullptr;  // a failure is not tried again
  }
  TTF_Font* f = font(px);
  if (!f) return nullptr;
  Style style = s;
  style.pixelSize = px;
  style.outlinePixels = std::min(outlined ? s.outlinePixels : 0, kMaxSide / 4);
  SDL_Surface* surface = render(f, style);
  ++renders_;
  Texture tex;
  tex.outlinePixels = style.outlinePixels;
  tex.lastUsed = frame_;
  if (!surface) {
    platform::log::error("text: cannot render \"{}\": {}", platform::excerpt(s.text, 40),
                         TTF_GetError());
  } else {
    tex.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    tex.width = surface->w;
    tex.height = surface->h;
    SDL_FreeSurface(surface);
    if (!tex.texture)
      platform::log::error("text: cannot make a texture of \"{}\" ({}x{} px): {}",
                           platform::excerpt(s.text, 40), tex.width, tex.height, SDL_GetError());
  }
  if (tex.texture) {
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
  }
  // Failures are kept too (without a texture), so a text that cannot be drawn costs one try
  // and one error line, not one of each every frame.
  Key key{std::string(s.text), px, s.wrapWidth, int(s.align), std::get<4>(kv), std::get<5>(kv),
          std::get<6>(kv)};
  if (tex.texture) bytes_ += std::size_t(tex.width) * std::size_t(tex.height) * 4;
  const Texture& kept = textures_.emplace(std::move(key), tex).first->second;
  return kept.texture ? &kept : nullptr;
}

void TextCache::clear() {
  for (auto& [key, tex] : textures_)
    if (tex.texture) SDL_DestroyTexture(tex.texture);
  textures_.clear();
  bytes_ = 0;  // else the bound would count textures long gone and evict early ever after
}

void TextCache::endFrame() {
  auto drop = [this](auto it) {
    if (it->second.texture) {
      bytes_ -= std::size_t(it->second.width) * std::size_t(it->second.height) * 4;
      SDL_DestroyTexture(it->second.texture);
    }
    return textures_.erase(it);
  };
  // Over the bounds, the least recently used go; what this frame drew stays (its pointers
  // were handed out this frame).
  while (textures_.size() > kMaxKept || bytes_ > kMaxKeptBytes) {
    auto oldest = textures_.end();
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
      if (it->second.lastUsed < frame_ &&
          (oldest == textures_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == textures_.end()) break;
    drop(oldest);
  }
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames)
      it = drop(it);
    else
      ++it;
  }
}

}  // namespace engine
