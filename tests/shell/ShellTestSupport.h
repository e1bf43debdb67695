// Helpers for the shell and sound stories: runtimes on the small flow fixture (a few empty
// scenes that count their loads, and two clips) or on the game's own assets, a sound manager
// built in code, and taps on UI items through the real input path.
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

namespace shell_test {

std::filesystem::path fixture();
// Scenes "Main_Menu", "Selection", "Hair", "Makeup" (each only a probe), and the clips
// "sounds/click.ogg" (0.07 s) and "sounds/well_done.ogg" (1 s).
engine::Runtime::Options flowOptions();
// The game's own assets folder: its scenes and templates.
engine::Runtime::Options gameOptions();
// A data folder of its own for a test that restarts the game.
std::filesystem::path freshDataDir(const std::string& name);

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
// A finger tap on the centre of a UI item: down in one frame, up in the next.
void tap(engine::Runtime& rt, engine::GameObject& item);

}  // namespace shell_test
