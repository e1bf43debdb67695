// Sounds of scene objects played by name.
#include "sound/SoundHalper.h"

#include <random>

#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "platform/Log.h"

// Each sound call looks its object up by name again and acts on the audio source found there, so
// no source is cached between calls. A name that gives no source is logged and the call ends
// quietly. The laugh method builds such a name from a random number, while the pop-up method works
// on its own bound object.
SALON_COMPONENT(SoundHalper);

namespace {
constexpr int kLaughs = 20;

// Seeded once, on the first laugh, and shared by all instances of this class.
std::mt19937& generator() {
  static std::mt19937 g{std::random_device{}()};
  return g;
}
}  // namespace

void SoundHalper::fields(engine::Fields& f) {
  f("_WatchVideoPopUp", _WatchVideoPopUp);
}

void SoundHalper::methods(engine::Methods& m) {
  m("PlaySound", &SoundHalper::PlaySound);
  m("PlaySoundOnce", &SoundHalper::PlaySoundOnce);
  m("StopSound", &SoundHalper::StopSound);
  m("PlayBabyLaugh", &SoundHalper::PlayBabyLaugh);
  m("ClosePopUpWatchVideo", &SoundHalper::ClosePopUpWatchVideo);
}

engine::AudioSource* SoundHalper::sourceOf(const std::string& name) {
  engine::GameObject* object = engine::find(name);
  // A missing object and an object without an audio source both end as null, so callers need one
  // check.
  engine::AudioSource* source = object ? object->getComponent<engine::AudioSource>() : nullptr;
  if (!source) platform::log::info("Sound Not Found: {}", name);
  return source;
}

void SoundHalper::PlaySound(std::string _SoundObjName) {
  platform::log::info("SoundObj name: {}", _SoundObjName);
  engine::AudioSource* source = sourceOf(_SoundObjName);
  if (source && !source->isPlaying()) source->play();
}

void SoundHalper::PlaySoundOnce(std::string _SoundObjName) {
  if (engine::AudioSource* source = sourceOf(_SoundObjName)) source->playOneShot(source->clip());
}

void SoundHalper::StopSound(std::string _SoundObjName) {
  if (engine::AudioSource* source = sourceOf(_SoundObjName)) source->stop();
}

void SoundHalper::PlayBabyLaugh() {
  // Both ends are included, so 1 and 20 can come up; a draw of 7 plays "laugh7".
  std::uniform_int_distribution<int> pick(1, kLaughs);
  // A scene without that laugh gets the same log as the other by-name sounds.
  if (engine::AudioSource* source = sourceOf("laugh" + std::to_string(pick(generator()))))
    source->play();
}

void SoundHalper::ClosePopUpWatchVideo() {
  engine::GameObject& popup = required(_WatchVideoPopUp, "_WatchVideoPopUp");
  popup.setActive(false);
  engine::GameObject& holder = popup.transform().child(1)->child(2)->gameObject();
  // The button component is destroyed, not its object, so a later close finds no button and skips
  // this.
  if (auto* button = holder.getComponent<engine::Button>()) engine::destroy(button);
}
