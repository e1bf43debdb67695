// One-shot effects on the "Sound_Manager" object.
#include "sound/Sound_Effect.h"

#include <random>
#include <stdexcept>
#include <string>

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "sound/Sound_Script.h"

// Plays its effects through the one audio source on this object, so the loop flag is state they
// all share. Pool methods draw a random clip, single effects fire a fixed clip, and the looping
// group also sets the flag, which stays set until StopLoopTime. Awake restores the stored mute
// state before Start caches the source; calls that arrive before Start get the source by a direct
// lookup.
SALON_COMPONENT(Sound_Effect);

namespace {
// One generator for all instances, seeded on first use, so a play draws the next number instead of
// seeding again.
std::mt19937& generator() {
  static std::mt19937 g{std::random_device{}()};
  return g;
}
}  // namespace

void Sound_Effect::fields(engine::Fields& f) {
  f("Drag_sound", Drag_sound);
  f("Click_Sound", Click_Sound);
  f("Effect_Sound", Effect_Sound);
  f("Fruite_Cutting", Fruite_Cutting);
  f("Water_Pour", Water_Pour);
  f("Machine_Pour", Machine_Pour);
  f("Drinking_Eating", Drinking_Eating);
  f("Slush_Pour", Slush_Pour);
  f("LevelComplete", LevelComplete);
  f("StrawAdd", StrawAdd);
  f("OvenStart", OvenStart);
  f("OvenComplete", OvenComplete);
  f("Blender", Blender);
}

void Sound_Effect::methods(engine::Methods& m) {
  m("Click_SoundPlay", &Sound_Effect::Click_SoundPlay);
  m("Drag_SoundPlay", &Sound_Effect::Drag_SoundPlay);
  m("effect_SoundPlay", &Sound_Effect::effect_SoundPlay);
  m("fruiteCut_Method", &Sound_Effect::fruiteCut_Method);
  m("OvenCompllteMethod", &Sound_Effect::OvenCompllteMethod);
  m("strawAdd_Method", &Sound_Effect::strawAdd_Method);
  m("LevelComplete_Method", &Sound_Effect::LevelComplete_Method);
  m("BlenderMethod", &Sound_Effect::BlenderMethod);
  m("OvenStart_Method", &Sound_Effect::OvenStart_Method);
  m("WaterPouring_Method", &Sound_Effect::WaterPouring_Method);
  m("MachinePornig_Method", &Sound_Effect::MachinePornig_Method);
  m("DinkEating_Sound", &Sound_Effect::DinkEating_Sound);
  m("SlushPouring_Method", &Sound_Effect::SlushPouring_Method);
  m("StopLoopTime", &Sound_Effect::StopLoopTime);
}

Sound_Effect& Sound_Effect::Find() {
  engine::GameObject* manager = engine::find("Sound_Manager");
  // A missing object and a missing component end in the same exception, so callers need no null
  // check on the result.
  Sound_Effect* effects = manager ? manager->getComponent<Sound_Effect>() : nullptr;
  if (!effects) throw std::runtime_error("no Sound_Manager with a Sound_Effect in the scene");
  return *effects;
}

void Sound_Effect::Awake() {
  // Every scene with buttons has a sound manager, so the first one to wake brings back the
  // player's mute switch from the last run, before the scene's sounds start.
  Sound_Script::ApplyStoredState();
}

void Sound_Effect::Start() {
  audio = gameObject().getComponent<engine::AudioSource>();
}

// Looks the component up on each call instead of using the cached reference, and throws rather
// than return nothing.
engine::AudioSource& Sound_Effect::ownSource() const {
  auto* source = gameObject().getComponent<engine::AudioSource>();
  if (!source) throw std::runtime_error("Sound_Manager has no AudioSource");
  return *source;
}

engine::AudioSource& Sound_Effect::lookedUpSource() const {
  // Another behaviour may ask for a sound in its own Start, before this one has started.
  if (engine::AudioSource* source = audio.get()) return *source;
  // The result is not stored here, so the lookup repeats until Start fills the reference.
  return ownSource();
}

void Sound_Effect::playRandom(engine::AudioSource& source,
                              const std::vector<engine::AudioClipAsset>& pool, const char* field) {
  // Checked first because size() - 1 on an empty pool would wrap around to the largest size_t; the
  // field argument puts the pool's name into the message.
  if (pool.empty()) throw std::out_of_range(std::string(field) + " has no clip to pick");
  // Both bounds are inclusive: a pool of 3 clips draws 0, 1 or 2.
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  source.playOneShot(pool.at(pick(generator())));
}

// The loop flag belongs to the source, not to the clip, so it remains on for whatever uses the
// source next.
void Sound_Effect::playLooping(const engine::AudioClipAsset& clip) {
  engine::AudioSource& source = lookedUpSource();
  source.playOneShot(clip);
  source.setLoop(true);
}

void Sound_Effect::Click_SoundPlay() {
  playRandom(ownSource(), Click_Sound, "Click_Sound");
}
void Sound_Effect::Drag_SoundPlay() {
  playRandom(ownSource(), Drag_sound, "Drag_sound");
}
void Sound_Effect::effect_SoundPlay() {
  playRandom(ownSource(), Effect_Sound, "Effect_Sound");
}
void Sound_Effect::fruiteCut_Method() {
  playRandom(lookedUpSource(), Fruite_Cutting, "Fruite_Cutting");
}
void Sound_Effect::OvenCompllteMethod() {
  lookedUpSource().playOneShot(OvenComplete);
}
void Sound_Effect::strawAdd_Method() {
  lookedUpSource().playOneShot(StrawAdd);
}
void Sound_Effect::LevelComplete_Method() {
  lookedUpSource().playOneShot(LevelComplete);
}
void Sound_Effect::BlenderMethod() {
  playLooping(Blender);
}
void Sound_Effect::OvenStart_Method() {
  playLooping(OvenStart);
}
void Sound_Effect::WaterPouring_Method() {
  playLooping(Water_Pour);
}
void Sound_Effect::MachinePornig_Method() {
  playLooping(Machine_Pour);
}
void Sound_Effect::DinkEating_Sound() {
  playLooping(Drinking_Eating);
}
void Sound_Effect::SlushPouring_Method() {
  playLooping(Slush_Pour);
}
// Clears only the loop flag; it does not call stop on the source.
void Sound_Effect::StopLoopTime() {
  lookedUpSource().setLoop(false);
}
