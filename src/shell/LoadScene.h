// Buttons and messages that load a scene named on their object, and the character choice.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"

class LoadScene : public engine::Behaviour {
 public:
  std::string _SceneName;
  // The scene a character choice leads to, one value for the whole run. Nothing sets it yet,
  // so a choice falls back to `_SceneName`.
  static inline engine::Shared<std::string> _LevelName{std::string()};

  void LoadNextScene();
  // Also reached as a message from unlocked item buttons.
  void LoadMomDress();
  // Remembers the chosen character under "Selected_Ch" and loads the level.
  void SelectCharacter(int index);

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 private:
  void load(const std::string& name, const char* operation);
};
