// What changed on screen since the last drawn frame. Each frame the renderer lists everything
// it draws, in draw order, as a key (what it is), a hash of all its drawing depends on and its
// box in window pixels; the masks come as a second list, whose order does not matter. Against
// the list of the frame before, the boxes of what appeared, went, or changed (before and after)
// are the parts of the window to draw again: a few rectangles, or none when the frame would
// look as the last one did. Things drawn in another order than before (a sprite brought to the
// front) need the whole window again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class FrameDamage {
 public:
  // More rectangles than this are merged: each is a pass over the draw list.
  static constexpr std::size_t kMaxRects = 4;

  // Starts this frame's lists.
  void begin();
  void add(std::uint64_t key, std::uint64_t hash, const SDL_Rect& box);
  void addMask(std::uint64_t key, std::uint64_t hash, const SDL_Rect& box);
  // Compares with the last finished frame and keeps this one for the next. `whole`: the
  // window is drawn again whatever changed (a first frame, a resize, every texture made again).
  // The rectangles lie inside `window`; empty when nothing changed.
  const std::vector<SDL_Rect>& finish(const SDL_Rect& window, bool whole);
  // The last finish() asked for the whole window.
  bool wasWhole() const { return whole_; }
  // The window pixels in the last finish()'s rectangles.
  long long area() const;
  // Forgets the last frame: the next finish() draws the whole window.
  void reset() { known_ = false; }

 private:
  struct Entry {
    std::uint64_t key, hash;
    SDL_Rect box;
  };
  void damage(const SDL_Rect& box);

  std::vector<Entry> last_, now_, lastMasks_, nowMasks_;
  std::unordered_map<std::uint64_t, std::size_t> index_;
  std::vector<char> seen_;
  std::vector<SDL_Rect> rects_;
  bool known_ = false;
  bool whole_ = false;
};

}  // namespace engine
