// Idle effects and the burst of a big coin.
#include "economy/CoinMethod.h"

#include "economy/CoinHandler.h"
#include "economy/RewardRandom.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "platform/Log.h"

// Gives a landed big coin its idle motion and turns a tap into a reward. CoinHandler calls
// AssignEffect after the drop, which picks among five behaviours, one of which leaves the coin
// still. DestroyCoin hides the face, plays the sparkle, reports to the live CoinHandler, which
// starts the flights and counts the tap, and then removes the whole coin.
SALON_COMPONENT(CoinMethod);

using engine::Ease;
using engine::Loop;
using engine::Tween;

void CoinMethod::methods(engine::Methods& m) {
  m("AssignEffect", &CoinMethod::AssignEffect);
  m("CoinBehave1", &CoinMethod::CoinBehave1);
  m("CoinBehave2", &CoinMethod::CoinBehave2);
  m("CoinBehave3", &CoinMethod::CoinBehave3);
  m("CoinBehave4", &CoinMethod::CoinBehave4);
  m("CoinBehave5", &CoinMethod::CoinBehave5);
  m("DestroyCoin", &CoinMethod::DestroyCoin);
}

void CoinMethod::AssignEffect() {
  switch (RewardRandom::Range(1, 5)) {
    case 1:
      CoinBehave1();
      break;
    case 2:
      CoinBehave2();
      break;
    case 3:
      CoinBehave3();
      break;
    case 4:
      CoinBehave4();
      break;
    default:
      CoinBehave5();
      break;
  }
}

void CoinMethod::CoinBehave1() {
  engine::Vec3 s = transform().localScale();
  float f = s.x * 0.8f;
  Tween::scale(gameObject(), engine::Vec3{f, f, s.z}, 0.5f).ease(Ease::Linear).loop(Loop::PingPong);
}

void CoinMethod::CoinBehave2() {
  Tween::rotateZ(gameObject(), 180.f, 2.f).ease(Ease::Linear).loop(Loop::PingPong);
}

void CoinMethod::CoinBehave3() {
  // The height is taken from where the coin is now, so this must run after the drop has ended.
  Tween::moveY(gameObject(), transform().position().y + 0.2f, 0.7f)
      .ease(Ease::Linear)
      .loop(Loop::PingPong);
}

void CoinMethod::CoinBehave4() {}

void CoinMethod::CoinBehave5() {
  // Looked up by name, so a build without that behaviour logs an error and the coin merely stays
  // still.
  if (!engine::Registry::has("jellyeffect")) {
    platform::log::error("CoinMethod: no jellyeffect behaviour to wobble {}", gameObject().path());
    return;
  }
  gameObject().addComponent("jellyeffect");
}

engine::Routine CoinMethod::DestroyCoin() {
  // A second tap while the first one's flights start would pay twice and open the counter
  // early; the coin bursts once.
  if (burst_) co_return;
  // Set before the first wait, since a second tap can arrive during it.
  burst_ = true;
  if (auto* face = gameObject().getComponent<engine::Image>()) face->setEnabled(false);
  if (transform().childCount() > 0)
    if (auto* sparkle = transform().child(0)->gameObject().getComponent<engine::ParticleSystem>())
      sparkle->play();
  co_await engine::wait(0.1f);
  required(CoinHandler::Instance.get(), "CoinHandler.Instance").GenerateCoinForBigCoin(transform());
  // The parent is destroyed because it holds this face and its sparkle; the one-second delay
  // leaves the particles time to play.
  if (engine::Transform* whole = transform().parent())
    engine::destroy(&whole->gameObject(), 1.f);
  else
    engine::destroy(&gameObject(), 1.f);
}
