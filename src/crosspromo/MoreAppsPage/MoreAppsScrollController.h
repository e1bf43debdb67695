// The more-apps page's scrolling list: copies of the item template laid out by the list's grid
// (its content-size fitter, whose object holds the items), added one by one and cleared
// whole. The template itself may sit inside the list (switched off); clearing passes it over.
#pragma once

#include "crosspromo/MoreAppsPage/ItemContainer.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class GridLayout;
}

namespace Lumen61::MoreAppsPage {

class MoreAppsScrollController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _itemPrefab;
  engine::Ref<engine::GridLayout> _fitter;

  void fields(engine::Fields& f) override;

  void AddItem(const ItemContainer& itemData);
  void ClearList();
  int ItemCount() const { return _itemCount; }

 private:
  int _itemCount = 0;
};

}  // namespace Lumen61::MoreAppsPage
