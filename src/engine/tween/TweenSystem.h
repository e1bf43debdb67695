// The tween phase (after physics): every running tween advances by the frame's game time
// (or real time when unscaled) and writes its property. Rules:
// - A tween takes its start value when it starts, after its delay (a `from` tween when it is
//   set up, and it shows its start value at once).
// - When a tween starts, running tweens of the same property on the same object end, without
//   their completion (position replaces position, scale replaces scale, alpha replaces the
//   alpha of a colour tween...). Tweens of one position axis only replace tweens that move
//   that axis.
// - Completion (the named-method message, the function, the scene call) comes once, when the
//   last cycle ends; a tween that loops for ever never completes. Stopped tweens do not
//   complete, and a tween whose object is destroyed ends silently.
// - Tweens keep running on inactive objects; tweens made during this phase start next frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/System.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class GameObject;
class TweenAnimation;

class TweenSystem final : public System {
 public:
  explicit TweenSystem(Runtime& rt);
  ~TweenSystem() override;

  // The tween system of the current runtime; throws when there is none.
  static TweenSystem& current();
  static TweenSystem* currentOrNull();

  // A new tween of `property` on `target` (null for a free value driver) towards `to`.
  TweenHandle create(GameObject* target, TweenProperty property, TweenRecord::Value to,
                     float seconds);
  // A float from `from` to `to` handed to `fn` every frame; it ends with `owner` if given.
  TweenHandle createValue(GameObject* owner, float from, float to, float seconds,
                          std::function<void(float)> fn);

  // Reads the property's current value on the record's target.
  TweenRecord::Value read(const TweenRecord& r) const;
  // Shows the value at once and takes over the property (the start of a `from` tween).
  void begin(TweenRecord& r);

  void stopAll(const GameObject& target);
  int stopById(std::string_view id);
  bool isTweening(const GameObject& target) const;
  int playById(std::string_view id);
  std::size_t runningCount() const;

  void add(TweenAnimation& animation);
  void remove(TweenAnimation& animation);

  TweenRecord* record(std::uint32_t index, std::uint32_t serial);

  void onPhase(Phase phase) override;

 private:
  void advance(std::uint32_t index, float dt, float unscaledDt);
  // Writes the value at `eased` progress on `target` (the record's, looked up by the caller).
  void apply(TweenRecord& r, GameObject* target, float eased, float linear);
  void complete(std::uint32_t index);
  void kill(TweenRecord& r) { r.alive = false; }

  // Records in blocks that never move, so a record stays put while callbacks add more, and
  // a frame walks records made one after another through neighbouring memory.
  class Records {
   public:
    TweenRecord& operator[](std::uint32_t i) { return (*blocks_[i / kBlock])[i % kBlock]; }
    const TweenRecord& operator[](std::uint32_t i) const {
      return (*blocks_[i / kBlock])[i % kBlock];
    }
    std::size_t size() const { return size_; }
    // A fresh record at the end.
    void grow() {
      if (size_ % kBlock == 0)
        blocks_.push_back(std::make_unique<std::array<TweenRecord, kBlock>>());
      ++size_;
    }

   private:
    static constexpr std::size_t kBlock = 32;
    std::vector<std::unique_ptr<std::array<TweenRecord, kBlock>>> blocks_;
    std::size_t size_ = 0;
  };

  Records records_;
  std::vector<std::uint32_t> order_;  // live records in creation order
  std::vector<std::uint32_t> free_;
  std::uint32_t nextSerial_ = 1;
  std::vector<TweenAnimation*> animations_;
};

}  // namespace engine
