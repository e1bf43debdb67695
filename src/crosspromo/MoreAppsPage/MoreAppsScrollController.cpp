// Adding copies of the item template to the list, and clearing it.
#include "crosspromo/MoreAppsPage/MoreAppsScrollController.h"

#include <vector>

#include "crosspromo/MoreAppsPage/ItemView.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lumen61::MoreAppsPage {

// Builds the visible list out of clones. AddItem copies the template under the object holding
// _fitter and fills the copy through its ItemView; ClearList destroys that object's children. The
// item count is kept by hand in both, not read from the children.
SALON_COMPONENT(MoreAppsScrollController);

void MoreAppsScrollController::fields(engine::Fields& f) {
  f("_itemPrefab", _itemPrefab);
  f("_fitter", _fitter);
}

void MoreAppsScrollController::AddItem(const ItemContainer& itemData) {
  engine::GameObject& list = required(_fitter, "_fitter").gameObject();
  engine::GameObject& prefab = required(_itemPrefab, "_itemPrefab");
  engine::GameObject* copy = engine::instantiate(prefab, &list.transform());
  ItemView* view = copy->getComponent<ItemView>();
  if (!view) throw std::runtime_error("_itemPrefab " + prefab.name + " carries no ItemView");
  required(view->btn, "ItemView.btn").addListener(itemData.btnAction);
  required(view->appName, "ItemView.appName").text = itemData.appName;
  required(view->icon, "ItemView.icon").sprite = itemData.sprite;
  // Gives the copy unit scale under its new parent, whatever scale the template carries.
  copy->transform().setLocalScale({1, 1, 1});
  // The template waits switched off; its copies show.
  copy->setActive(true);
  ++_itemCount;
}

void MoreAppsScrollController::ClearList() {
  _itemCount = 0;
  engine::GameObject& list = required(_fitter, "_fitter").gameObject();
  // Read without required(): an unset template matches no child, so clearing then removes them
  // all.
  const engine::GameObject* prefab = _itemPrefab.get();
  // Collected first, so the children are not being walked while items are destroyed.
  std::vector<engine::GameObject*> items;
  for (engine::Transform* child : list.transform().children())
    if (&child->gameObject() != prefab) items.push_back(&child->gameObject());
  for (engine::GameObject* item : items) engine::destroy(item);
}

}  // namespace Lumen61::MoreAppsPage
