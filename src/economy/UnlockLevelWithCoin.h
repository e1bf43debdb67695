// The unlock pop-up shared by every level lock of a scene. Opening it from a lock rewires its
// OK button to pay for that lock: the old button goes, and 0.1 s later a fresh one is added
// whose only handler pays for the lock that opened the pop-up last.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}
class LevelLock;

class UnlockLevelWithCoin : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _CoinText;
  engine::Ref<engine::GameObject> _OkBtn;
  engine::Ref<engine::GameObject> _PopUp;
  engine::Ref<LevelLock> _LevelL;  // the lock that opened the pop-up last

  void SetBtn(engine::GameObject& _FunClass);
  engine::Routine ChangeBtn(engine::GameObject& button);
  void AddBtn(engine::GameObject& _Btn);
  void ClosePopUp();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 private:
  engine::RoutineHandle rewiring_;
};
