// The makeup tray's choices, category switches and the way to the level-complete pop-up.
#include "activities/makeup/Makeup_Controller.h"

#include <stdexcept>
#include <string>

#include "core/LevelRewards.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "levelkit/TrayActions.h"
#include "sound/Sound_Effect.h"

// Turns presses of the tray's buttons into pictures on the face and remembers which kinds of
// makeup have been tried. The six choice handlers only pick layers, picture lists and a pair of
// flags; choose does the work for all of them, in the order pictures, sparkles, sound, coins, used
// flag, next button, panel. Coin flags and used flags are separate members, so paying once and
// unlocking the next button do not depend on each other.
SALON_COMPONENT(Makeup_Controller);

namespace {

// Hides are not merged: with choices at 0 s and 0.4 s, WaitPanel runs at 1 s and again at 1.4 s.
constexpr float kPanelSeconds = 1.f;

// Pictures paired by position must come in lists of the same length, or some choice would show
// on one layer and fail on the other.
void checkPaired(engine::Fields& f, const char* name, std::size_t size, const char* other,
                 std::size_t otherSize) {
  // With 5 upper and 4 lower pictures, choice 5 would read index 4, which exists in the first list
  // and is out of range in the second.
  if (size != otherSize)
    f.error(name, "has " + std::to_string(size) + " pictures but " + other + " has " +
                      std::to_string(otherSize) + "; they are paired by position");
}

}  // namespace

void Makeup_Controller::fields(engine::Fields& f) {
  f("SubGrid", SubGrid);
  f("blusher", blusher);
  f("blusher_Sprite", blusher_Sprite);
  f("lipstick", lipstick);
  f("lipsticksprite", lipsticksprite);
  f("lens", lens);
  f("lens_sprite", lens_sprite);
  f("eyebrow", eyebrow);
  f("Eyebrowsprite", Eyebrowsprite);
  f("eyeline", eyeline);
  f("bottomeyeliner", bottomeyeliner);
  f("eyeline_Sprite", eyeline_Sprite);
  f("bottomeyeliner_Sprite", bottomeyeliner_Sprite);
  f("eyeshadow", eyeshadow);
  f("eyeshadow_close", eyeshadow_close);
  f("eyeshadow_sprite", eyeshadow_sprite);
  f("eyeshadow_spriteClose", eyeshadow_spriteClose);
  f("hit", hit);
  f("hit1", hit1);
  f("nextbtn", nextbtn);
  f("_blusher", _blusher);
  f("_lipstick", _lipstick);
  f("_lens", _lens);
  f("_eyebow", _eyebow);
  f("_eyeline", _eyeline);
  f("_eyeshade", _eyeshade);
  f("SetCoin1", SetCoin1);
  f("SetCoin2", SetCoin2);
  f("SetCoin3", SetCoin3);
  f("SetCoin4", SetCoin4);
  f("SetCoin5", SetCoin5);
  f("SetCoin6", SetCoin6);
  f("panel", panel);
  // The sizes are compared after the f calls, so the check sees the lists as f has left them.
  checkPaired(f, "bottomeyeliner_Sprite", bottomeyeliner_Sprite.size(), "eyeline_Sprite",
              eyeline_Sprite.size());
  checkPaired(f, "eyeshadow_spriteClose", eyeshadow_spriteClose.size(), "eyeshadow_sprite",
              eyeshadow_sprite.size());
}

void Makeup_Controller::methods(engine::Methods& m) {
  m("OnclickBlusher", &Makeup_Controller::OnclickBlusher);
  m("OnClickLipStick", &Makeup_Controller::OnClickLipStick);
  m("OnclickLens", &Makeup_Controller::OnclickLens);
  m("OnclickEyebrow", &Makeup_Controller::OnclickEyebrow);
  m("OnclickEyeline", &Makeup_Controller::OnclickEyeline);
  m("onckickeyeshadow", &Makeup_Controller::onckickeyeshadow);
  m("OnClickSubGrid", &Makeup_Controller::OnClickSubGrid);
  m("waitnextmethod", &Makeup_Controller::waitnextmethod);
  // choose passes this same string to invoke, so the two must be changed together.
  m("WaitPanel", &Makeup_Controller::WaitPanel);
  m("OnClickNextbtn", &Makeup_Controller::OnClickNextbtn);
}

// Whatever the flags held before, the level begins with no category used and all six still paying.
void Makeup_Controller::Start() {
  _blusher = _lipstick = _lens = _eyebow = _eyeline = _eyeshade = false;
  SetCoin1 = SetCoin2 = SetCoin3 = SetCoin4 = SetCoin5 = SetCoin6 = true;
}

void Makeup_Controller::OnclickBlusher(int a) {
  choose({{blusher, blusher_Sprite, "blusher"}}, a, SetCoin1, _blusher);
}

void Makeup_Controller::OnClickLipStick(int a) {
  choose({{lipstick, lipsticksprite, "lipstick"}}, a, SetCoin2, _lipstick);
}

void Makeup_Controller::OnclickLens(int a) {
  choose({{lens, lens_sprite, "lens"}}, a, SetCoin3, _lens);
}

void Makeup_Controller::OnclickEyebrow(int a) {
  choose({{eyebrow, Eyebrowsprite, "eyebrow"}}, a, SetCoin4, _eyebow);
}

// Order matters: eyeline comes first, so the sparkles and coins appear at the upper liner.
void Makeup_Controller::OnclickEyeline(int a) {
  choose({{eyeline, eyeline_Sprite, "eyeline"},
          {bottomeyeliner, bottomeyeliner_Sprite, "bottomeyeliner"}},
         a, SetCoin5, _eyeline);
}

void Makeup_Controller::onckickeyeshadow(int a) {
  choose({{eyeshadow, eyeshadow_sprite, "eyeshadow"},
          {eyeshadow_close, eyeshadow_spriteClose, "eyeshadow_close"}},
         a, SetCoin6, _eyeshade);
}

void Makeup_Controller::choose(std::initializer_list<Layer> layers, int a, bool& coinFlag,
                               bool& usedFlag) {
  // Choice 3 reads index 2. For a = 0 the cast turns -1 into the largest size_t and at() throws,
  // as it does past the end; that happens before the coins and flags, so such a call pays nothing
  // and does not count.
  for (const Layer& layer : layers)
    required(layer.sprite, layer.name).sprite = layer.images.at(static_cast<std::size_t>(a - 1));
  engine::Transform& at = required(layers.begin()->sprite, layers.begin()->name).transform();
  TrayActions::sparkle(hit, hit1, at.position());
  Sound_Effect::Find().effect_SoundPlay();
  if (coinFlag) {
    // The flag drops only after GiveCoin returns, so if it throws the category can still pay
    // later.
    GiveCoin(at);
    coinFlag = false;
  }
  // Must be set before waitnextmethod, or the sixth category would not bring up the button until
  // another choice.
  usedFlag = true;
  waitnextmethod();
  required(panel, "panel").setActive(true);
  // Every choice hides the panel a second after itself; an earlier hide is left to run.
  invoke("WaitPanel", kPanelSeconds);
}

// Sets no used flag: opening a tab does not count towards the next button. Here a is passed on
// unshifted, while choose subtracts 1.
void Makeup_Controller::OnClickSubGrid(int a) {
  Sound_Effect::Find().Click_SoundPlay();
  TrayActions::showOnly(SubGrid, a);
}

// Only ever switches the button on, and the order in which the categories were used does not
// matter.
void Makeup_Controller::waitnextmethod() {
  if (_blusher && _lipstick && _lens && _eyebow && _eyeline && _eyeshade)
    required(nextbtn, "nextbtn").setActive(true);
}

void Makeup_Controller::WaitPanel() {
  required(panel, "panel").setActive(false);
}

void Makeup_Controller::GiveCoin(engine::Transform& pos) {
  level_rewards::giveCoinAt(pos);
}

void Makeup_Controller::OnClickNextbtn() {
  level_rewards::openLevelComplete();
}
