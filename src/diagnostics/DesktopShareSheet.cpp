// Opening the share dialog.
#include "diagnostics/DesktopShareSheet.h"

#include "diagnostics/ShareDialog.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/Log.h"

// Turns a share request into an open dialog: it closes one still open, instantiates the template
// and hands the request to its ShareDialog. Without a running game, or without that component, it
// logs an error and returns.
void DesktopShareSheet::show(const platform::ShareSheet::Request& request) {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  if (!rt) {
    platform::log::error("share sheet: the game is not running; nothing shared");
    return;
  }
  if (auto* open = rt->findObjectOfType<ShareDialog>()) open->Close();
  engine::GameObject* dialog = rt->instantiate(engine::Prefab{kTemplate});
  ShareDialog* view = dialog ? dialog->getComponent<ShareDialog>() : nullptr;
  if (!view) {
    platform::log::error("share sheet: the template {} has no ShareDialog", kTemplate);
    return;
  }
  view->Show(request);
}
