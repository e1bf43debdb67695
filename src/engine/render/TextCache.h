// Rendered texts for drawing: Comic Neue Bold (fonts/ in the assets, read through the asset
// reader) through SDL_ttf, one texture per distinct text,
// pixel size, wrap width, line alignment and colours (the fill's alpha is applied when drawn,
// so fading a text costs nothing). Textures unused for a few seconds of frames are freed, and
// past kMaxKept textures or kMaxKeptBytes the least recently used go at the end of a frame.
// Texts are bounded: past kMaxTextBytes a text is cut, and the lines and columns that would
// fall outside a kMaxSide square are left out; each such text logs one error, once, and a text
// that cannot be rendered at all is remembered as failed rather than tried again each frame.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/AssetReader.h"

namespace engine {

class TextCache {
 public:
  enum class LineAlign { Left, Center, Right };
  struct Style {
    std::string_view text;
    int pixelSize = 32;
    int wrapWidth = 0;  // pixels; 0: lines break only at '\n'
    LineAlign align = LineAlign::Center;
    SDL_Color fill{255, 255, 255, 255};  // the alpha is ignored here
    SDL_Color outline{0, 0, 0, 255};
    int outlinePixels = 0;
  };
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int outlinePixels = 0;  // the fill starts this far inside the texture's edges
    std::uint64_t lastUsed = 0;
  };

  static constexpr const char* kFontAsset = "fonts/ComicNeue-Bold.otf";
  static constexpr std::size_t kMaxTextBytes = 4096;
  static constexpr int kMaxSide = 4096;  // pixels; well inside every renderer's texture limit
  // At the end of a frame at most this many textures (and texture bytes) are kept: a text
  // that changes every frame (a count-up) would otherwise keep one texture per value for as
  // long as unused ones are kept. The least recently used go first; those of this frame stay.
  static constexpr std::size_t kMaxKept = 64;
  static constexpr std::size_t kMaxKeptBytes = 32u << 20;

  TextCache(SDL_Renderer* renderer, AssetReader assets);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of a text, rendered now when it is not cached; null for an empty text, when
  // no font could be opened, or when the text could not be rendered (logged once).
  const Texture* get(const Style& style);
  // Frees textures unused for a while; call once a frame.
  void endFrame();
  // Frees every texture (they are rendered again when next asked for); the fonts stay open.
  void clear();
  std::size_t textureCount() const { return textures_.size(); }
  std::size_t textureBytes() const { return bytes_; }
  std::size_t renderCount() const { return renders_; }  // texts rendered so far

 private:
  using Key = std::tuple<std::string, int, int, int, std::uint32_t, std::uint32_t, int>;
  using KeyView = std::tuple<std::string_view, int, int, int, std::uint32_t, std::uint32_t, int>;
  struct Less {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return view(a) < view(b);
    }
    static KeyView view(const Key& k) {
      return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k),
              std::get<4>(k), std::get<5>(k), std::get<6>(k)};
    }
    static const KeyView& view(const KeyView& k) { return k; }
  };

  TTF_Font* font(int pixelSize);
  SDL_Surface* render(TTF_Font* f, const Style& s);
  // The part of the text that fits the bounds; `cut` tells whether anything was left out.
  static std::string fitted(TTF_Font* f, const Style& s, bool& cut);

  SDL_Renderer* renderer_;
  AssetReader assets_;
  std::string fontBytes_;  // the font file; the open fonts read from it
  bool ttfStarted_ = false;
  bool fontMissing_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Texture, Less> textures_;
  std::uint64_t frame_ = 1;
  std::size_t renders_ = 0;
  std::size_t bytes_ = 0;  // of every kept texture, 4 a pixel
};

}  // namespace engine
