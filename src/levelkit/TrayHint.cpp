// Moving the tray's pointing hand to the next thing to tap.
#include "levelkit/TrayHint.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

SALON_COMPONENT(TrayHint);

namespace {

// The fingertip of the hand picture, from the picture's centre (canvas pixels, y up).
constexpr engine::Vec2 kFingertip{-42, 64};

engine::UiRect& rectOf(engine::GameObject& o) {
  auto* rect = o.getComponent<engine::UiRect>();
  if (!rect) throw std::runtime_error(o.path() + " is not a UI item");
  return *rect;
}

}  // namespace

void TrayHint::fields(engine::Fields& f) {
  f("hand", hand);
  f("tabs", tabs);
  f("panels", panels);
  f("choices", choices);
  f("pause", pause);
  f("finished", finished);
  if (tabs.size() != panels.size() || tabs.size() != choices.size())
    f.error("tabs", "tabs, panels and choices need one entry per category (" +
                        std::to_string(tabs.size()) + ", " + std::to_string(panels.size()) + ", " +
                        std::to_string(choices.size()) + ")");
}

void TrayHint::methods(engine::Methods& m) {
  m("Done", &TrayHint::Done);
}

void TrayHint::Awake() {
  done_.assign(tabs.size(), false);
}

void TrayHint::Done(int category) {
  done_.at(static_cast<std::size_t>(category - 1)) = true;
}

engine::GameObject* TrayHint::pointingAt() const {
  if (finished && finished->activeSelf()) return nullptr;
  std::size_t next = 0;
  while (next < done_.size() && done_[next]) ++next;
  if (next == done_.size()) return nullptr;
  for (std::size_t i = 0; i < panels.size(); ++i)
    if (required(panels[i], "panels").activeSelf())
      return done_[i] ? &required(tabs[next], "tabs") : &required(choices[i], "choices");
  return &required(tabs[next], "tabs");
}

void TrayHint::Update() {
  engine::GameObject& picture = required(hand, "hand");
  engine::GameObject* target = pointingAt();
  const bool resting = pause && pause->activeSelf();
  picture.setActive(target && !resting);
  if (!target || resting) return;
  // Both are laid out on the same canvas: move the hand by what separates its fingertip from
  // the target's centre, measured on a fresh layout so the move never counts twice.
  if (auto* ui = engine::Runtime::current().system<engine::UiSystem>()) ui->layout();
  engine::UiRect& own = rectOf(picture);
  const engine::Vec2 gap = rectOf(*target).canvasCenter() - (own.canvasCenter() + kFingertip);
  own.setAnchoredPosition(own.anchoredPosition() + gap);
}
