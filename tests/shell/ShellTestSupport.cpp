// Helpers for the shell and sound stories.
#include "ShellTestSupport.h"

#include <unistd.h>

#include "engine/Registry.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "sound/Sound_Effect.h"
#include "support/Fixtures.h"

// Builds the small worlds the shell and sound tests run in and feeds them input. The probe
// component in the fixture scenes adds to a process-wide count as it wakes, and tests read or
// clear that count through sceneLoads(). The other helpers return references to objects owned by
// the runtime passed in, so these are good only while that runtime and the object's scene last.
SALON_COMPONENT(ShellSceneProbe);

void ShellSceneProbe::Awake() {
  ++shell_test::sceneLoads()[gameObject().runtime().sceneName()];
}

namespace shell_test {

std::filesystem::path fixture() {
  return std::filesystem::path(SALON_SOURCE_DIR) / "tests" / "fixtures" / "shell_flow";
}

engine::Runtime::Options flowOptions() {
  engine::Runtime::Options o;
  o.assetsDir = fixture();
  return o;
}

engine::Runtime::Options gameOptions() {
  return test_support::gameOptions();
}

std::filesystem::path freshDataDir(const std::string& name) {
  return test_support::scratchDir(name);
}

// A function-local static is made on first use and lives until the process ends, so counts carry
// over from test to test unless the caller clears the returned map.
std::map<std::string, int>& sceneLoads() {
  static std::map<std::string, int> loads;
  return loads;
}

Sound_Effect& addSoundManager(engine::Runtime& rt) {
  engine::GameObject& manager = rt.createObject("Sound_Manager");
  auto& source = manager.addComponent<engine::AudioSource>();
  // Without play on awake the source is silent until an effect is asked for, so isPlaying() can
  // serve as proof of a click.
  source.setPlayOnAwake(false);
  auto& effects = manager.addComponent<Sound_Effect>();
  effects.Click_Sound = {{"sounds/click.ogg"}};
  return effects;
}

// The object must have an AudioSource, since the result is dereferenced unchecked.
engine::AudioSource& sourceOf(engine::GameObject& object) {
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

void tap(engine::Runtime& rt, engine::GameObject& item) {
  auto* ui = rt.system<engine::UiSystem>();
  // Layout runs first so that the centre is right even for an item added or moved since the last
  // frame. The tap then takes two ticks, so time moves on by two frames.
  ui->layout();
  engine::Vec2 pixel = item.getComponent<engine::UiRect>()->screenCenter();
  auto* input = rt.system<engine::Input>();
  input->pushPointer(engine::PointerAction::Down, pixel);
  rt.tick(1 / 60.f);
  input->pushPointer(engine::PointerAction::Up, pixel);
  rt.tick(1 / 60.f);
}

}  // namespace shell_test
