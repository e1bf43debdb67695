// Helpers for the shell and sound stories.
#include "support/ShellFixture.h"

#include "engine/Registry.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "sound/Sound_Effect.h"
#include "support/Fixtures.h"

// Counts scene loads and builds small objects in code for the shell and sound tests. The probe
// adds to a map shared by the whole process each time it awakes, under the runtime's current scene
// name, and tests read that same map. The other helpers put components on new objects in the
// caller's runtime and return references to them.
SALON_COMPONENT(ShellSceneProbe);

void ShellSceneProbe::Awake() {
  // A scene name not seen before starts at 0, so its first load makes it 1.
  ++test_support::sceneLoads()[gameObject().runtime().sceneName()];
}

namespace test_support {

engine::Runtime::Options flowOptions() {
  return fixtureOptions("shell_flow");
}

std::map<std::string, int>& sceneLoads() {
  // Counts carry over between runtimes in one process, so a test that expects exact numbers must
  // clear the map first.
  static std::map<std::string, int> loads;
  return loads;
}

Sound_Effect& addSoundManager(engine::Runtime& rt) {
  engine::GameObject& manager = rt.createObject("Sound_Manager");
  auto& source = manager.addComponent<engine::AudioSource>();
  source.setPlayOnAwake(false);
  auto& effects = manager.addComponent<Sound_Effect>();
  effects.Click_Sound = {{"sounds/click.ogg"}};
  return effects;
}

engine::AudioSource& sourceOf(engine::GameObject& object) {
  // The object must already have an AudioSource, since the result is dereferenced unchecked.
  return *object.getComponent<engine::AudioSource>();
}

engine::GameObject& addCanvas(engine::Runtime& rt) {
  engine::GameObject& canvas = rt.createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  return canvas;
}

engine::GameObject& addUiItem(engine::Runtime& rt, engine::GameObject& parent,
                              const std::string& name, engine::Vec2 at, engine::Vec2 size) {
  engine::GameObject& item = rt.createObject(name, &parent.transform());
  auto& rect = item.addComponent<engine::UiRect>();
  rect.sizeDelta = size;
  rect.setAnchoredPosition(at);
  item.addComponent<engine::Image>();
  return item;
}

}  // namespace test_support
