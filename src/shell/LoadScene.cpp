// Scene loads by a name set on the object, and the character choice.
#include "shell/LoadScene.h"

#include "core/StoredKeys.h"
#include "engine/Registry.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

SALON_COMPONENT(LoadScene);

void LoadScene::fields(engine::Fields& f) {
  f("_SceneName", _SceneName);
}

void LoadScene::methods(engine::Methods& m) {
  m("LoadNextScene", &LoadScene::LoadNextScene);
  m("LoadMomDress", &LoadScene::LoadMomDress);
  m("SelectCharacter", &LoadScene::SelectCharacter);
}

void LoadScene::LoadNextScene() {
  load(_SceneName, "LoadNextScene");
}

void LoadScene::LoadMomDress() {
  load(_SceneName, "LoadMomDress");
}

void LoadScene::SelectCharacter(int index) {
  engine::prefs().setInt(stored_keys::Selected_Ch, index);
  // No operation names the level a character leads to, so an empty shared name would load
  // nothing; the object's own scene is the level then.
  const std::string& level = _LevelName.get();
  load(level.empty() ? _SceneName : level, "SelectCharacter");
}

void LoadScene::load(const std::string& name, const char* operation) {
  if (name.empty()) {
    platform::log::error("LoadScene.{}: no scene name set on {}", operation, gameObject().path());
    return;
  }
  engine::loadScene(name);
}
