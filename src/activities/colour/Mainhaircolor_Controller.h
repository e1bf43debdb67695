// The colour level's shade board and cap: a shade button dresses every piece of the level in
// that shade (cap, bottle, drops, mixture, brush, finished mixture and the coloured hair) and
// brings the bowl out; tapping the cap pops it off so the colour bottle can be picked up. The
// next button opens the level-complete pop-up.
#pragma once

#include <vector>

#include "engine/Assets.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/particles/ParticleMaterial.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class Mainhaircolor_Controller : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Shadeboard;
  engine::Ref<engine::GameObject> Bowel;
  // The cap (a sprite and an animator that takes it off) and the colour bottle it closes.
  engine::Ref<engine::GameObject> cap;
  engine::Ref<engine::GameObject> bottle;
  std::vector<engine::SpriteAsset> capsprite;
  std::vector<engine::SpriteAsset> bottlesprite;
  engine::Ref<engine::ParticleSystem> colordrop;
  std::vector<engine::ParticleMaterial> ColorMaterial;
  engine::Ref<engine::SpriteRenderer> mixer;
  std::vector<engine::SpriteAsset> mixersprite;
  // The colour bottle's grab box: off until the cap is open.
  engine::Ref<engine::BoxCollider2D> bottleobject;
  engine::Ref<engine::SpriteRenderer> brush;
  std::vector<engine::SpriteAsset> brushsprite;
  engine::Ref<engine::SpriteRenderer> mixercomplete;
  std::vector<engine::SpriteAsset> mixercompletesprite;
  // The coloured front hair, and (the character is layered) the coloured back hair.
  engine::Ref<engine::SpriteRenderer> Hair;
  std::vector<engine::SpriteAsset> HairSprite;
  engine::Ref<engine::SpriteRenderer> HairBack;
  std::vector<engine::SpriteAsset> HairBackSprite;

  // Shade button `a`, 1-based.
  void Onclickcolorbtn(int a);
  void OnclickCapMethod();
  void OnClickNext();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;
};
