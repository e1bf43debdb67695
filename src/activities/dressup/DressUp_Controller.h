// The dress-up tray: category tabs switch the panel of choices, and each pick puts the garment
// on both sprites of its pair (the girl and her reflection) with sparkles and a sound. The first
// pick of a category pays coins once; a shirt and a frock take each other's place. Once
// trousers, a top, shoes and a band are on, a cheer plays and the next button shows.
#pragma once

#include <vector>

#include "engine/Assets.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

class DressUp_Controller : public engine::Behaviour {
 public:
  using Pair = std::vector<engine::Ref<engine::SpriteRenderer>>;
  using Pictures = std::vector<engine::SpriteAsset>;

  // The category panels, in the order of the tabs; one shows at a time.
  std::vector<engine::Ref<engine::GameObject>> SubGrid;

  // Each garment: two sprites that always show the same picture, and its choices.
  Pair pajama;
  Pictures pajama_Sprite;
  Pair shoes;
  Pictures shoessprite;
  Pair shirt;
  Pictures shirt_sprite;
  Pair frok;
  Pictures froksprite;
  Pair band;
  Pictures Bandsprite;
  // The shirt's and the frock's objects, shown or hidden as a whole.
  std::vector<engine::Ref<engine::GameObject>> shirtobject;
  std::vector<engine::Ref<engine::GameObject>> frokobject;

  // Sparkles moved onto the changed garment at every pick.
  engine::Ref<engine::ParticleSystem> hit;
  engine::Ref<engine::ParticleSystem> hit1;

  // Picked at least once; a frock counts as the top too.
  bool _pjama = false, _Shirt = false, _Band = false, _Shoes = false;
  engine::Ref<engine::GameObject> NextBtn;
  // The cheer when the outfit becomes complete.
  engine::Ref<engine::AudioSource> audio;
  // Category still pays its coins: 1 trousers, 2 shoes, 3 shirt, 4 frock, 5 band.
  bool SubmitCoin1 = true, SubmitCoin2 = true, SubmitCoin3 = true, SubmitCoin4 = true,
       SubmitCoin5 = true;
  // Shown at every pick and hidden a second later.
  engine::Ref<engine::GameObject> Panel;

  // Tray buttons; `a` is the 1-based position of the choice in its list.
  void OnclickPajama(int a);
  void OnClickShoes(int a);
  void OnclickShirt(int a);
  void OnclickFrok(int a);
  void OnClickBand(int a);
  void OnClickSubGrid(int a);

  void Nextbtnmethod();
  void WaitPanel();
  void GiveCoin(engine::Transform& pos);
  void onclickNext();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Start() override;

 private:
  // One pick: sound, the one-time coins at `at`, the pair's picture, sparkles, the flag, the
  // completion check and the cheer panel. `swap` runs between the coins and the picture.
  void pick(const Pair& pair, const char* name, const Pictures& pictures, int a,
            engine::Transform& at, bool& coinFlag, bool& pickedFlag,
            void (*swap)(DressUp_Controller&));
  static void wearShirt(DressUp_Controller& self);
  static void wearFrock(DressUp_Controller& self);
};
