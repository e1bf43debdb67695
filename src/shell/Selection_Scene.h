// The selection screen: one level button per level, each passing its 1-based number, and the
// level list's entrance animation, frozen in its pose after 3 seconds.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace engine {
class Animator;
}

class Selection_Scene : public engine::Behaviour {
 public:
  // Scene of level button 1, 2, ...
  std::vector<std::string> scenestring;
  engine::Ref<engine::Animator> Content;

  void OnClickScneLoad(int a);
  void Waitcontent();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Start() override;
};
