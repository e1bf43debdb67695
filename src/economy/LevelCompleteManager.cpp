// The sprite-button level-complete screen.
#include "economy/LevelCompleteManager.h"

#include <string>

#include "economy/RewardRandom.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sprite/SpriteButton.h"
#include "engine/tween/Tween.h"
#include "platform/Log.h"

// Runs a level-complete screen built from sprites. Start publishes the screen as Instance, draws a
// puppy, starts the bounce and the sound, and schedules changePuppySprt by the name that methods()
// registers. The two other registered methods handle the next button: ActiveNextBtn shows and
// enables it, OnClickNextBtn disables it and shrinks the panel away.
SALON_COMPONENT(LevelCompleteManager);

namespace {

void setButtonEnabled(engine::GameObject& o, bool on) {
  if (auto* button = o.getComponent<engine::SpriteButton>()) button->setEnabled(on);
}

}  // namespace

void LevelCompleteManager::fields(engine::Fields& f) {
  f("_PuppyObj", _PuppyObj);
  f("_PuppySprt1", _PuppySprt1);
  f("_PuppySprt2", _PuppySprt2);
  f("_DisAbleBtn", _DisAbleBtn);
  f("_NextBtn", _NextBtn);
}

void LevelCompleteManager::methods(engine::Methods& m) {
  m("changePuppySprt", &LevelCompleteManager::changePuppySprt);
  m("OnClickNextBtn", &LevelCompleteManager::OnClickNextBtn);
  m("ActiveNextBtn", &LevelCompleteManager::ActiveNextBtn);
}

void LevelCompleteManager::Start() {
  Instance = engine::Ref<LevelCompleteManager>(this);
  // Kept 1-based, from 1 to 4, so the lookup below subtracts one: a draw of 3 takes index 2 of the
  // list.
  _ActivePuppy = RewardRandom::Range(1, 4);
  if (engine::GameObject* off = _DisAbleBtn.get()) setButtonEnabled(*off, false);
  engine::Vec3 s = transform().localScale();
  engine::Tween::scale(gameObject(), engine::Vec3{1.32f, 1.32f, s.z}, 1.f)
      .ease(engine::Ease::OutBounce);
  platform::log::info("Call");
  required(_PuppyObj, "_PuppyObj").sprite =
      _PuppySprt1.at(static_cast<std::size_t>(_ActivePuppy - 1));
  // Counted from the same moment as the 1 s bounce, so the picture changes about 0.4 s after the
  // bounce ends.
  invoke("changePuppySprt", 1.4f);
  int k = RewardRandom::Range(1, 12);
  if (engine::GameObject* sound = engine::find("particle" + std::to_string(k)))
    if (auto* source = sound->getComponent<engine::AudioSource>()) source->play();
}

void LevelCompleteManager::changePuppySprt() {
  // Draws 0, 1 or 2 directly as an index; at() throws if the list holds fewer pictures.
  required(_PuppyObj, "_PuppyObj").sprite =
      _PuppySprt2.at(static_cast<std::size_t>(RewardRandom::Range(0, 2)));
}

void LevelCompleteManager::OnClickNextBtn() {
  // Off before the shrink starts, so a second press cannot restart the tween during its half
  // second.
  if (engine::GameObject* next = _NextBtn.get()) setButtonEnabled(*next, false);
  engine::GameObject& panel = transform().child(0)->gameObject();
  engine::Vec3 s = panel.transform().localScale();
  engine::Tween::scale(panel, engine::Vec3{0, 0, s.z}, 0.5f).ease(engine::Ease::OutBounce);
}

void LevelCompleteManager::ActiveNextBtn() {
  engine::GameObject* next = _NextBtn.get();
  if (!next) return;
  setButtonEnabled(*next, true);
  if (auto* look = next->getComponent<engine::SpriteRenderer>()) look->setEnabled(true);
}
