// The pointing hand of a tray level, for a player who cannot read: it points at a choice of the
// open category until that category has been used, then at the tab of the next category still
// to do, and goes away once every category is done or `finished` (the next button) shows. It
// rests while `pause` (the short cheer over the board) is up. The choice buttons tell it with
// Done(category), 1-based; a choice that stands for several categories calls it for each.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

class TrayHint : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> hand;
  // Per category, in the order of the tabs: its tab, its panel and the choice to point at.
  std::vector<engine::Ref<engine::GameObject>> tabs;
  std::vector<engine::Ref<engine::GameObject>> panels;
  std::vector<engine::Ref<engine::GameObject>> choices;
  engine::Ref<engine::GameObject> pause;
  engine::Ref<engine::GameObject> finished;

  void Done(int category);
  // What the hand points at now, or null when it is away.
  engine::GameObject* pointingAt() const;

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<bool> done_;
};
