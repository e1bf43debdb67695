// Sending the bath's bubbles: the repeating burst call, its end, and one burst.
#include "activities/bath/BubbleEffect.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "activities/bath/BubbleRandom.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/Required.h"

SALON_COMPONENT(BubbleEffect);

namespace {

constexpr float kFirstBurst = 0.2f;
constexpr float kBurstPeriod = 3.f;
// Cancelled before the repeating call's sixth turn at 15.2 s: five bursts in all.
constexpr float kBubblingSeconds = 15.f;

// Counts a burst as under way for as long as its routine lives, however it ends (finished,
// or stopped with its object). The runtime may free a stopped routine after its behaviour, so
// the count is shared rather than a member the routine would reach through the behaviour.
class BurstUnderWay {
 public:
  explicit BurstUnderWay(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
  ~BurstUnderWay() { --*count_; }
  BurstUnderWay(const BurstUnderWay&) = delete;
  BurstUnderWay& operator=(const BurstUnderWay&) = delete;

 private:
  std::shared_ptr<int> count_;
};

}  // namespace

void BubbleEffect::fields(engine::Fields& f) {
  f("_SpawnPoint", _SpawnPoint);
  f("_Bubble_Pref", _Bubble_Pref);
  f("_KissSprt", _KissSprt);
  if (f.mode() == engine::Fields::Mode::Read) {
    if (_SpawnPoint.size() < 2)
      f.error("_SpawnPoint", "needs at least 2 spawn points (index 0 is never used)");
    if (_Bubble_Pref.empty()) f.error("_Bubble_Pref", "needs at least 1 bubble template");
  }
}

void BubbleEffect::methods(engine::Methods& m) {
  m("StartBubbleForBathScene", &BubbleEffect::StartBubbleForBathScene);
  m("StartInvoking", &BubbleEffect::StartInvoking);
  m("StopInvoking", &BubbleEffect::StopInvoking);
  m("StarBubbling", &BubbleEffect::StarBubbling);
  m("InstantiateBubble", &BubbleEffect::InstantiateBubble);
}

void BubbleEffect::Start() {
  Instance = engine::Ref<BubbleEffect>(this);
  StartBubbleForBathScene();
}

void BubbleEffect::StartBubbleForBathScene() {
  StartInvoking();
  invoke("StopInvoking", kBubblingSeconds);
}

void BubbleEffect::StartInvoking() {
  invokeRepeating("StarBubbling", kFirstBurst, kBurstPeriod);
}

void BubbleEffect::StopInvoking() {
  cancelInvoke("StarBubbling");
}

void BubbleEffect::StarBubbling() {
  startRoutine("InstantiateBubble");
}

bool BubbleEffect::Bubbling() const {
  return *burstsUnderWay_ > 0 || isInvoking("StarBubbling");
}

engine::Routine BubbleEffect::InstantiateBubble() {
  BurstUnderWay underWay(burstsUnderWay_);
  const int n = static_cast<int>(_SpawnPoint.size());
  if (n < 2) throw std::runtime_error("_SpawnPoint needs at least 2 spawn points");
  if (_Bubble_Pref.empty()) throw std::runtime_error("_Bubble_Pref has no bubble template");

  const int k = BubbleRandom::Range(1, n - 1);
  for (int i = k; i >= 1; --i) {
    const int pick = BubbleRandom::Range(0, static_cast<int>(_Bubble_Pref.size()) - 1);
    engine::GameObject* bubble =
        engine::instantiate(_Bubble_Pref.at(static_cast<std::size_t>(pick)));
    if (!bubble)
      throw std::runtime_error("bubble template " + _Bubble_Pref.at(pick).name + " made nothing");
    bubble->setActive(true);

    const float s = BubbleRandom::Range(0.8f, 1.3f);
    bubble->transform().setLocalScale({s, s, 0});

    const engine::Vec3 from =
        required(_SpawnPoint.at(static_cast<std::size_t>(i)), "_SpawnPoint").transform().position();
    // The template's own height is where bubbles appear (the foam); the spawn point's height
    // is where they drift to.
    bubble->transform().setPosition({from.x, bubble->transform().position().y, 0});

    const int towards = BubbleRandom::Range(1, n - 1);
    const float toX = required(_SpawnPoint.at(static_cast<std::size_t>(towards)), "_SpawnPoint")
                          .transform()
                          .position()
                          .x;
    engine::Tween::move(*bubble, {toX, from.y, 0}, BubbleRandom::Range(10.f, 12.f))
        .ease(engine::Ease::Linear);

    co_await engine::wait(BubbleRandom::Range(0.01f, 1.f));
  }
}
