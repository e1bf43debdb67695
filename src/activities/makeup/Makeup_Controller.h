// The makeup tray: category tabs switch the panel of choices, and each choice puts its picture
// on the matching face layer (both layers for the eyeliner and the eyeshadow) with sparkles and
// a sound. The first choice of a category pays coins once; once all six categories have been
// used the next button shows, and it opens the level-complete pop-up.
#pragma once

#include <vector>

#include "engine/Assets.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

class Makeup_Controller : public engine::Behaviour {
 public:
  // The category panels, in the order of the tabs; one shows at a time.
  std::vector<engine::Ref<engine::GameObject>> SubGrid;

  engine::Ref<engine::SpriteRenderer> blusher;
  std::vector<engine::SpriteAsset> blusher_Sprite;
  engine::Ref<engine::SpriteRenderer> lipstick;
  std::vector<engine::SpriteAsset> lipsticksprite;
  engine::Ref<engine::SpriteRenderer> lens;
  std::vector<engine::SpriteAsset> lens_sprite;
  engine::Ref<engine::SpriteRenderer> eyebrow;
  std::vector<engine::SpriteAsset> Eyebrowsprite;
  // Upper and lower eyeliner; their pictures are paired by position.
  engine::Ref<engine::SpriteRenderer> eyeline;
  engine::Ref<engine::SpriteRenderer> bottomeyeliner;
  std::vector<engine::SpriteAsset> eyeline_Sprite;
  std::vector<engine::SpriteAsset> bottomeyeliner_Sprite;
  // Eyeshadow on the open eyes and on the closed-eye picture, paired by position.
  engine::Ref<engine::SpriteRenderer> eyeshadow;
  engine::Ref<engine::SpriteRenderer> eyeshadow_close;
  std::vector<engine::SpriteAsset> eyeshadow_sprite;
  std::vector<engine::SpriteAsset> eyeshadow_spriteClose;

  // Sparkles moved onto the changed layer at every choice.
  engine::Ref<engine::ParticleSystem> hit;
  engine::Ref<engine::ParticleSystem> hit1;
  engine::Ref<engine::GameObject> nextbtn;

  // Category used at least once in this level.
  bool _blusher = false, _lipstick = false, _lens = false, _eyebow = false, _eyeline = false,
       _eyeshade = false;
  // Category still pays its coins: 1 blush, 2 lipstick, 3 lens, 4 brows, 5 eyeliner, 6 shadow.
  bool SetCoin1 = true, SetCoin2 = true, SetCoin3 = true, SetCoin4 = true, SetCoin5 = true,
       SetCoin6 = true;

  // Shown at every choice and hidden a second later.
  engine::Ref<engine::GameObject> panel;

  // Tray buttons; `a` is the 1-based position of the choice in its list.
  void OnclickBlusher(int a);
  void OnClickLipStick(int a);
  void OnclickLens(int a);
  void OnclickEyebrow(int a);
  void OnclickEyeline(int a);
  void onckickeyeshadow(int a);
  void OnClickSubGrid(int a);

  void waitnextmethod();
  void WaitPanel();
  void GiveCoin(engine::Transform& pos);
  void OnClickNextbtn();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Start() override;

 private:
  // One face layer and the list its picture comes from.
  struct Layer {
    const engine::Ref<engine::SpriteRenderer>& sprite;
    const std::vector<engine::SpriteAsset>& images;
    const char* name;
  };
  // A choice of one category: every layer takes its a-th picture, the first layer gets the
  // sparkles and the coins.
  void choose(std::initializer_list<Layer> layers, int a, bool& coinFlag, bool& usedFlag);
};
