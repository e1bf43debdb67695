// The share sheet of the desktop: each request opens the game's own share dialog
// (prefab:ShareDialog) over the current scene, replacing one that is still open.
#pragma once

#include "platform/ShareSheet.h"

class DesktopShareSheet final : public platform::ShareSheet::Backend {
 public:
  static constexpr const char* kTemplate = "ShareDialog";

  void show(const platform::ShareSheet::Request& request) override;
};
