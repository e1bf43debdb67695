// Choosing a shade, opening the cap and leaving the colour level.
#include "activities/colour/Mainhaircolor_Controller.h"

#include <stdexcept>
#include <string>

#include "core/LevelRewards.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "sound/Sound_Effect.h"

// Turns a shade button's number into one index and uses it in a set of parallel lists, so that the
// pieces of the level take matching pictures and material. fields() compares the list lengths
// beforehand, so an index that fits one list fits the others. The shade click also swaps the board
// for the bowl; the cap click starts the cap's animator and enables the bottle's box. The chosen
// shade is not stored: the sprites themselves carry it.
SALON_COMPONENT(Mainhaircolor_Controller);

namespace {

// `field` serves just the error texts, so a scene mistake is reported under the field's own name.
engine::SpriteRenderer& spriteOf(const engine::Ref<engine::GameObject>& object, const char* field) {
  auto* sprite = required(object, field).getComponent<engine::SpriteRenderer>();
  if (!sprite) throw std::runtime_error(std::string(field) + " has no SpriteRenderer");
  return *sprite;
}

}  // namespace

void Mainhaircolor_Controller::fields(engine::Fields& f) {
  f("Shadeboard", Shadeboard);
  f("Bowel", Bowel);
  f("cap", cap);
  f("bottle", bottle);
  f("capsprite", capsprite);
  f("bottlesprite", bottlesprite);
  f("colordrop", colordrop);
  f("ColorMaterial", ColorMaterial);
  f("mixer", mixer);
  f("mixersprite", mixersprite);
  f("bottleobject", bottleobject);
  f("brush", brush);
  f("brushsprite", brushsprite);
  f("mixercomplete", mixercomplete);
  f("mixercompletesprite", mixercompletesprite);
  f("Hair", Hair);
  f("HairSprite", HairSprite);
  f("HairBack", HairBack);
  f("HairBackSprite", HairBackSprite);
  // One entry per shade button in every list: a short list would leave a shade half dressed.
  const std::size_t shades = capsprite.size();
  const std::pair<const char*, std::size_t> lists[] = {
      {"bottlesprite", bottlesprite.size()},
      {"ColorMaterial", ColorMaterial.size()},
      {"mixersprite", mixersprite.size()},
      {"brushsprite", brushsprite.size()},
      {"mixercompletesprite", mixercompletesprite.size()},
      {"HairSprite", HairSprite.size()},
      {"HairBackSprite", HairBackSprite.size()}};
  // capsprite sets the expected length. With 6 caps and 5 brush pictures, brushsprite is reported;
  // if capsprite alone is short, each of the other lists is reported instead.
  for (const auto& [name, size] : lists)
    if (size != shades)
      f.error(name, "has " + std::to_string(size) + " entries, capsprite has " +
                        std::to_string(shades) + " (one per shade)");
}

void Mainhaircolor_Controller::methods(engine::Methods& m) {
  m("Onclickcolorbtn", &Mainhaircolor_Controller::Onclickcolorbtn);
  m("OnclickCapMethod", &Mainhaircolor_Controller::OnclickCapMethod);
  m("OnClickNext", &Mainhaircolor_Controller::OnClickNext);
}

void Mainhaircolor_Controller::Onclickcolorbtn(int a) {
  // Button 1 gives index 0. A 0 would turn into the largest size_t, which at() below answers with
  // an exception instead of a read outside the list.
  const std::size_t i = static_cast<std::size_t>(a - 1);
  Sound_Effect::Find().Click_SoundPlay();
  required(Shadeboard, "Shadeboard").setActive(false);
  required(Bowel, "Bowel").setActive(true);
  spriteOf(cap, "cap").sprite = capsprite.at(i);
  spriteOf(bottle, "bottle").sprite = bottlesprite.at(i);
  required(colordrop, "colordrop").setMaterial(ColorMaterial.at(i));
  required(mixer, "mixer").sprite = mixersprite.at(i);
  required(brush, "brush").sprite = brushsprite.at(i);
  required(mixercomplete, "mixercomplete").sprite = mixercompletesprite.at(i);
  required(Hair, "Hair").sprite = HairSprite.at(i);
  required(HairBack, "HairBack").sprite = HairBackSprite.at(i);
}

void Mainhaircolor_Controller::OnclickCapMethod() {
  auto* animator = required(cap, "cap").getComponent<engine::Animator>();
  if (!animator) throw std::runtime_error("cap has no Animator");
  animator->setEnabled(true);
  // Reached only if the cap has an Animator. CappedBottle and HintWhenReady poll a collider's
  // enabled() in Update, so one that watches this box reacts without a call from here.
  required(bottleobject, "bottleobject").setEnabled(true);
  Sound_Effect::Find().Click_SoundPlay();
}

void Mainhaircolor_Controller::OnClickNext() {
  level_rewards::openLevelComplete();
}
