// Helpers for the shell and sound stories: runtimes on the small flow fixture (a few empty
// scenes that count their loads, and two clips), a sound manager built in code, and UI items
// to tap (support/Pointer.h taps them through the real input path).
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"

class Sound_Effect;

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

// Sits in each fixture scene and counts how many times that scene was loaded.
class ShellSceneProbe : public engine::Behaviour {
 protected:
  void Awake() override;
};

namespace test_support {

// Scenes "Main_Menu", "Selection", "Hair", "Makeup" (each only a probe), and the clips
// "sounds/click.ogg" (0.07 s) and "sounds/well_done.ogg" (1 s).
engine::Runtime::Options flowOptions();
// Loads of each scene name since the last reset.
std::map<std::string, int>& sceneLoads();

// "Sound_Manager" with an audio source and a Sound_Effect that clicks with click.ogg.
Sound_Effect& addSoundManager(engine::Runtime& rt);
engine::AudioSource& sourceOf(engine::GameObject& object);

// A full-window canvas; UI items go under it.
engine::GameObject& addCanvas(engine::Runtime& rt);
// A tappable UI item of `size` canvas pixels centred at `at` (canvas pixels from the centre).
engine::GameObject& addUiItem(engine::Runtime& rt, engine::GameObject& parent,
                              const std::string& name, engine::Vec2 at,
                              engine::Vec2 size = {200, 200});

}  // namespace test_support
