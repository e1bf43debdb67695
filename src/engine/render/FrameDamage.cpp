// The comparison of two frames' draw lists and the merging of what changed into a few boxes.
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <utility>

#include "engine/render/ScreenRects.h"

namespace engine {

using namespace screen_rects;

namespace {

long long areaOf(const SDL_Rect& r) {
  return r.w > 0 && r.h > 0 ? (long long)r.w * r.h : 0;
}

}  // namespace

void FrameDamage::begin() {
  now_.clear();
  nowMasks_.clear();
}

void FrameDamage::add(std::uint64_t key, std::uint64_t hash, const SDL_Rect& box) {
  now_.push_back({key, hash, box});
}

void FrameDamage::addMask(std::uint64_t key, std::uint64_t hash, const SDL_Rect& box) {
  nowMasks_.push_back({key, hash, box});
}

void FrameDamage::damage(const SDL_Rect& in) {
  // Filtering and the edges of turned quads may reach a pixel past the box.
  SDL_Rect box{in.x - 1, in.y - 1, in.w + 2, in.h + 2};
  if (in.w <= 0 || in.h <= 0) return;
  rects_.push_back(box);
}

long long FrameDamage::area() const {
  long long sum = 0;
  for (const SDL_Rect& r : rects_) sum += areaOf(r);
  return sum;
}

const std::vector<SDL_Rect>& FrameDamage::finish(const SDL_Rect& window, bool whole) {
  rects_.clear();
  whole_ = whole || !known_;
  if (!whole_) {
    // The draw list: what the two frames share must come in the same order.
    index_.clear();
    for (std::size_t i = 0; i < last_.size(); ++i) index_.emplace(last_[i].key, i);
    seen_.assign(last_.size(), 0);
    std::size_t previous = 0;
    bool first = true;
    for (const Entry& e : now_) {
      auto it = index_.find(e.key);
      if (it == index_.end()) {
        damage(e.box);
        continue;
      }
      const std::size_t at = it->second;
      if (seen_[at] || (!first && at < previous)) {
        whole_ = true;
        break;
      }
      seen_[at] = 1;
      previous = at;
      first = false;
      const Entry& before = last_[at];
      if (before.hash != e.hash || !SDL_RectEquals(&before.box, &e.box)) {
        damage(before.box);
        damage(e.box);
      }
    }
    for (std::size_t i = 0; !whole_ && i < last_.size(); ++i)
      if (!seen_[i]) damage(last_[i].box);
  }
  if (!whole_) {
    // A mask changes the picture only where it lies, before and after.
    index_.clear();
    for (std::size_t i = 0; i < lastMasks_.size(); ++i) index_.emplace(lastMasks_[i].key, i);
    seen_.assign(lastMasks_.size(), 0);
    for (const Entry& e : nowMasks_) {
      auto it = index_.find(e.key);
      if (it == index_.end()) {
        damage(e.box);
        continue;
      }
      const Entry& before = lastMasks_[it->second];
      seen_[it->second] = 1;
      if (before.hash != e.hash || !SDL_RectEquals(&before.box, &e.box)) {
        damage(before.box);
        damage(e.box);
      }
    }
    for (std::size_t i = 0; i < lastMasks_.size(); ++i)
      if (!seen_[i]) damage(lastMasks_[i].box);
  }
  std::swap(last_, now_);
  std::swap(lastMasks_, nowMasks_);
  known_ = true;
  if (whole_) {
    rects_.assign(1, window);
    return rects_;
  }
  for (SDL_Rect& r : rects_) r = meet(r, window);
  rects_.erase(std::remove_if(rects_.begin(), rects_.end(),
                              [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }),
               rects_.end());
  // Boxes that overlap become one (a pixel is drawn once); then, while there are too many,
  // the two whose union adds the fewest pixels are joined.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects_.size() && !merged; ++j)
        if (SDL_HasIntersection(&rects_[i], &rects_[j])) {
          rects_[i] = unite(rects_[i], rects_[j]);
          rects_.erase(rects_.begin() + std::ptrdiff_t(j));
          merged = true;
        }
    if (!merged && rects_.size() > kMaxRects) {
      std::size_t bi = 0, bj = 1;
      long long best = -1;
      for (std::size_t i = 0; i < rects_.size(); ++i)
        for (std::size_t j = i + 1; j < rects_.size(); ++j) {
          const long long grow =
              areaOf(unite(rects_[i], rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
          if (best < 0 || grow < best) best = grow, bi = i, bj = j;
        }
      rects_[bi] = unite(rects_[bi], rects_[bj]);
      rects_.erase(rects_.begin() + std::ptrdiff_t(bj));
      merged = true;
    }
  }
  // Most of the window changed: one pass over all of it is cheaper than several.
  if (area() * 4 >= areaOf(window) * 3) rects_.assign(1, window), whole_ = true;
  return rects_;
}

}  // namespace engine
